#pragma once

#include <optional>
#include <string>

#include "core/Collections.h"
#include "core/Text.h"
#include "engine/io/Encoding.h"

class Sprite;
class Texture2D;

/// The one reader of data files: scripts, tables, maps and images. Paths are relative to the store's root, and a
/// missing file gives nothing. Main thread only.
class NetFiles {
public:
    /// How a file is stored; docs/formats/data-files.md describes each form.
    enum class LoadType {
        Raw = 0,
        DecryptCompress = 1,
        Compress = 2,
        SignDecryptCompress = 3,
        PackageRaw = 10,
        PackageDecryptCompress = 11,
        SignPackageDecryptCompress = 12,
        PackageSignDecryptCompress = 13,
    };

    /// An entry of the index.
    class ConfigItem final : public RefCounted {
    public:
        std::string url;
        LoadType loadType = LoadType::Raw;
        /// The zip package that holds the file; empty for a file of its own.
        std::string package;

        PROPERTY bool IsInPakage() const;
        PROPERTY bool NeedSignFile() const;
        PROPERTY bool NeedSignPackage() const;
        PROPERTY bool NeedSignPackageItem() const;
        PROPERTY bool NeedSign() const;
    };

    /// A cached image.
    class NetFileTexture final : public RefCounted {
    public:
        std::string path;
        Ref<Texture2D> texture;
        Ref<Sprite> sprite;
        bool keepInMemory = false;
    };

    static constexpr LoadType DefaultLoadType = LoadType::DecryptCompress;
    static constexpr const char* ItemConfigPath = "config.cfg";
    // The name scripts know it by, leading underscore included.
    static constexpr const char* _NetFiles = "NetFiles"; // NOLINT(bugprone-reserved-identifier)

    /// When off, files are read as they are and the index is not used. The roots stay where they were at first use.
    static inline bool ActiveBundleMode = true;

    PROPERTY static Bytes UTF8BomBytes();
    PROPERTY static std::string sLocalNetFilesPath();
    PROPERTY static std::string sStreamingNetFilesPath();

    /// Reads the index, in bundle mode.
    static void Init();
    static Ref<ConfigItem> GetLoadConfig(const std::string& path);

    /// In the local store, or in the package where the platform reads data files there.
    static std::string GetFilePath(const std::string& relativePath);
    static std::string GetDirPath(const std::string& relativePath);
    static bool FileExists(const std::string& filePath);

    static bool FileNeedSign(const std::string& filePath);
    static int FileSignOffset(const std::string& filePath);
    static int FileSignOffset(bool isSign);
    static bool VerifySign(const std::string& filePath);
    /// Keeps the package open for the reads that follow. False when it needs a signature and has no valid one.
    static bool VerifyAndLoadZipCache(const std::string& filePath);

    /// Reads the file as the index says it is stored.
    static std::optional<Bytes> LoadData(const std::string& filePath);
    static std::optional<Bytes> LoadDataByType(const std::string& filePath,
                                               LoadType loadType = LoadType::DecryptCompress);
    static std::optional<Bytes> LoadDataByType(const std::string& packagePath, const std::string& fileName,
                                               LoadType loadType = LoadType::PackageDecryptCompress);

    /// Always read as `DecryptCompress`, whatever the index says; a byte-order mark is dropped.
    static std::optional<std::string> LoadText(const std::string& filePath);
    /// Read as the index says; a byte-order mark is kept.
    static std::optional<std::string> LoadText(const std::string& filePath, const Encoding& encoding);
    static std::string GetUTF8String(ByteView bytes);
    static bool ContainsUTF8Bom(std::optional<ByteView> data, int index = 0);

    static List<std::string> GetNamesInZip(const std::string& packagePath);

    /// Images are cached by path, ignoring case. `format` is a `TextureFormat`; 4 is 32-bit RGBA.
    static Ref<Texture2D> LoadTexture(const std::string& filePath, int format = 4, bool mipmap = false,
                                      LoadType loadType = LoadType::Raw, bool keepInMemory = false);
    static Ref<Texture2D> LoadTexture(const std::string& packagePath, const std::string& fileName, int format = 4,
                                      bool mipmap = false, LoadType loadType = LoadType::PackageRaw,
                                      bool keepInMemory = false);
    static Ref<Sprite> LoadSprite(const std::string& filePath, int format = 4, bool mipmap = false,
                                  LoadType loadType = LoadType::Raw, bool keepInMemory = false);
    static Ref<Sprite> LoadSprite(const std::string& packagePath, const std::string& fileName, int format = 4,
                                  bool mipmap = false, LoadType loadType = LoadType::PackageRaw,
                                  bool keepInMemory = false);

    static void UnloadResource(const std::string& filePath);
    static void UnloadResource(const std::string& packagePath, const std::string& fileName);
    static void UnloadAllResources(bool forceUnloadKeepInMemory = false);
    static std::string GetPackageNetFileCachePath(std::optional<std::string> packagePath,
                                                  std::optional<std::string> fileName);

private:
    static void LoadConfig();

    static inline Map<std::string, Ref<ConfigItem>, text::IgnoreCaseHash, text::IgnoreCaseEqual> s_configMap;
    static inline Map<std::string, Ref<NetFileTexture>> sCachedTextureDic;
};
