#pragma once

#include <optional>
#include <string>

#include "core/Collections.h"
#include "core/Text.h"
#include "engine/io/Encoding.h"
#include "engine/io/ZipFile.h"

/// gzip of bytes, texts and files, and zip packages that begin at a byte offset. Damaged data is a `FormatError`.
/// The gzip operations may run on any thread; the package cache belongs to the main thread.
class CompressUtil {
public:
    static constexpr int BufferCount = 4096;
    static constexpr int GZipFirstByte = 0x1F;
    static constexpr int GZipSecondByte = 0x8B;
    static constexpr int GZipThirdByte = 8;

    PROPERTY static Ref<Encoding> nonBomUTF8();

    static bool IsGZipHeadFormat(std::optional<ByteView> bytes);

    /// Equal input and level give equal bytes. `level` is 0 to 9.
    static Bytes GZipCompress(ByteView bytes, int level = 6);
    static Bytes GZipCompressText(std::string_view text, int level = 6);
    static void GZipCompressToFile(ByteView bytes, const std::string& path, int level = 6);
    static void GZipCompressTextToFile(std::string_view text, const std::string& path, int level = 6);

    /// Nothing gives nothing, and empty gives empty.
    static std::optional<Bytes> GZipDecompress(std::optional<ByteView> bytes);
    static std::optional<std::string> GZipDecompressText(std::optional<ByteView> bytes);
    static Bytes GZipDecompressFromFile(const std::string& path);
    static std::string GZipDecompressTextFromFile(const std::string& path);

    /// Nothing when the file is missing.
    static Ref<ZipFile> LoadZipFile(const std::string& path, int signOffset = 0);
    /// Opens the package anew and keeps it open until it is unloaded.
    static Ref<ZipFile> LoadZipCache(const std::string& path, int signOffset = 0);
    static Ref<ZipFile> GetZipCache(const std::string& path);
    static bool UnloadZipCache(const std::string& path);
    static void UnloadAllZipCaches();

    /// These use the cached package where there is one, and then ignore `signOffset`.
    static bool ExistsInZipFile(const std::string& zipFilePath, std::string_view fileName, int signOffset = 0,
                                bool ignoreCase = true);
    static std::optional<Bytes> LoadZipFileData(const std::string& zipFilePath, std::string_view fileName,
                                                int signOffset = 0, bool ignoreCase = true);
    static std::optional<Bytes> LoadZipFileData(ZipFile& zipFile, std::string_view fileName, bool ignoreCase = true);
    /// Always read from the file, never from the cache.
    static List<std::string> GetZipFileNames(const std::string& zipFilePath, int signOffset = 0);

private:
    static inline Map<std::string, Ref<ZipFile>, text::IgnoreCaseHash, text::IgnoreCaseEqual> _cachedZipFiles;
};
