#pragma once

#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "core/Collections.h"
#include "core/Text.h"
#include "host/services/util/DateTime.h"

/// The model of a manifest: the list of one store's files. docs/formats/manifests.md describes the text.
class ManifestTool {
public:
    /// A manifest's name in a local store and in the package.
    static constexpr std::string_view ABManifestName = "Manifest.txt";
    /// A manifest's name on the servers, where it is always gzip.
    static constexpr std::string_view ABManifestGZipName = "Manifest";
    /// The download-step table, appended to a store root.
    static constexpr std::string_view AssetStepConfig = "/AssetStepConfig.txt";
    /// The preference that holds the highest completed download step.
    static constexpr std::string_view RES_DOWNLOAD_COMPLETE_STEP_PERSISTENT_KEY = "RES_DOWNLOAD_COMPLETE_STEP";

    /// A manifest's first line.
    class ResHead final : public RefCounted {
    public:
        std::string Commit;
        std::string Date;
        /// The store's version: the only field that is ever compared.
        int Version = 0;
        int Count = 0;

        /// The difference of the versions. An absent head is less than any other.
        static int VersionCompare(const Ref<ResHead>& x, const Ref<ResHead>& y);
        bool operator<(const Ref<ResHead>& other) { return VersionCompare(this, other) < 0; }
        NATIVE_ONLY bool operator>(const Ref<ResHead>& other) { return VersionCompare(this, other) > 0; }

        /// False, and nothing changes, for fewer than four fields.
        bool LoadFromStr(std::string_view text);
        /// The line, with its CR LF.
        std::string ToString() const override;

        /// The earliest date when `Date` does not parse.
        DateTime GetDate() const;
        /// The earliest date, as text.
        static std::string GetDefaultTimeString();
    };

    /// One file of a store.
    class ResInfo final : public RefCounted {
    public:
        std::string Name;
        /// The path below the store root, and the entry's key.
        std::string URL;
        /// Compared between manifests as exact text.
        std::string MD5;
        int Size = 0;
        int Step = -1;
        /// A data file rather than a bundle.
        bool IsNetFile = false;

        explicit ResInfo(bool isNetFile);

        /// Needed before the game starts.
        PROPERTY bool IsRequired() const;

        /// False, and nothing changes, for a malformed line and for a `URL` that would leave the store.
        bool LoadFromStr(std::string_view text);
        /// The line, with its CR LF.
        std::string ToString() const override;
    };

    class QxManifest final : public RefCounted {
    public:
        std::string fullPath;
        /// The store root, with a slash at its end. Empty unless the manifest was loaded from a file.
        std::string parentDirPath;
        /// A text was parsed, even with faults, or the manifest was made from nothing.
        READONLY bool loadSuccess = false;
        Ref<ResHead> head = New<ResHead>();
        Map<std::string, Ref<ResInfo>, text::IgnoreCaseHash, text::IgnoreCaseEqual> resMap;
        /// The entries of each step in the order they were added. A list stays when it becomes empty.
        Map<int, List<Ref<ResInfo>>> stepResMap;

        /// Sets the paths even when the file is missing. A failure leaves no entries.
        bool LoadFromFile(const std::string& path, bool isNetFile, bool forceGZip = false);
        /// Reads a file of the package. A fault in the text leaves no entries.
        bool LoadFromStream(const std::string& path, bool isNetFile, bool forceGZip = false);
        /// True only when the head and every entry were read; the readable entries are kept either way.
        bool LoadFromBytes(std::optional<ByteView> data, bool isNetFile, bool forceGZip = false);
        void CreateSimple();
        void CreateSimple(const std::string& commit, const std::string& date, int version, int count);

        Bytes ToByte() const;
        /// Replaces the file at `fullPath` in one step.
        void SaveManifest() const;
        /// `SaveManifest` of the present content, written by a worker. Later loads and saves come after it.
        NATIVE_ONLY std::shared_future<void> SaveInBackground() const;
        /// `AddResInfo`, and the entry reaches the file too: as one more line where that gives a sound manifest,
        /// and otherwise by saving the whole.
        void AddAndSaveResInfo(ResInfo& ri);

        Map<std::string, Ref<ResInfo>, text::IgnoreCaseHash, text::IgnoreCaseEqual> GetMap() const;
        std::string GetDirectoryPath() const;

        void AddResInfo(ResInfo& ri);
        void UpdateOrAddResInfo(ResInfo& ri);
        void UpdateResInfo(ResInfo& ri);
        void Remove(ResInfo& ri);
        void Remove(const std::string& url);
        Ref<ResInfo> GetResInfo(const std::string& url) const;
        bool ContainsRes(const std::string& url) const;
        /// Whether `newRes` is missing here, or has another `MD5` or `Step`. False for no entry.
        bool CheckResDirty(const Ref<ResInfo>& newRes) const;

        /// There is more than one step.
        bool HasStepResInfo() const;
        /// -1 without steps.
        int GetMaxStep() const;
        /// The entries of steps 0 to `step`; when there is only one step, that step's own list.
        List<Ref<ResInfo>> GetDownloadResInfoByStep(int step) const;

        /// Takes over the package's entries and deletes their stored files, so that the package's copies serve.
        void UpdateResInfo(QxManifest& package);
        /// Removes the entries that the package lacks, with their files.
        void DelNoExitFileInManifest(QxManifest& package);
        /// The package's entries that must be copied into this store. Their outdated entries here are removed.
        List<Ref<ResInfo>> CompareStreaming(QxManifest& package);
        /// The server's entries that must be fetched.
        List<Ref<ResInfo>> CompareRemote(QxManifest& remote, const Ref<QxManifest>& package) const;
        /// One step of `CompareRemote`: the server's entry must be fetched.
        bool NeedsFetch(const ResInfo& served, const Ref<QxManifest>& package) const;
        /// The file is in this store, or the package holds the same one.
        bool FileReallyExist(ResInfo& ri, const Ref<QxManifest>& package) const;

    private:
        /// Where the entry's file lies; nothing without a store root, and for a `URL` that would leave it.
        std::optional<std::string> StoredPath(const ResInfo& ri) const;
        bool IsStored(const ResInfo& ri) const;
        void DeleteStored(const ResInfo& ri, std::string_view failureFormat) const;
    };
};
