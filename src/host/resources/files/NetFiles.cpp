#include "host/resources/files/NetFiles.h"

#include "core/File.h"
#include "core/Log.h"
#include "core/json/JsonMapper.h"
#include "engine/scene/Application.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/CryptoUtils.h"
#include "host/resources/files/SignatureUtil.h"
#include "host/resources/files/Utility.h"

namespace {

using LoadType = NetFiles::LoadType;

/// The open packages whose signature has passed, by path. One that was unloaded or opened anew no longer counts.
Map<std::string, Weak<ZipFile>, text::IgnoreCaseHash, text::IgnoreCaseEqual> g_verifiedPackages;

bool VerifyAndCache(const std::string& path) {
    if (!SignatureUtil::VerifyFile(path))
        return false;
    g_verifiedPackages.Set(path, CompressUtil::LoadZipCache(path, SignatureUtil::SigLength));
    return true;
}

bool IsVerifiedAndCached(const std::string& path) {
    const Ref<ZipFile> cached = CompressUtil::GetZipCache(path);
    return cached && g_verifiedPackages.GetOr(path, nullptr).Lock() == cached;
}

std::string LocateInStores(const std::string& relativePath, bool (*exists)(const std::string&)) {
    std::string local = NetFiles::sLocalNetFilesPath() + relativePath;
    if (Tessik::Utility::IsConfigsStreamingDecompress() || !NetFiles::ActiveBundleMode || exists(local))
        return local;
    return NetFiles::sStreamingNetFilesPath() + relativePath;
}

std::optional<Bytes> ReadIfPresent(const std::string& path) {
    return file::IsFile(path) ? std::optional(file::ReadBytes(path)) : std::nullopt;
}

/// The index is used in bundle mode only.
Ref<NetFiles::ConfigItem> IndexEntry(const std::string& filePath) {
    return NetFiles::ActiveBundleMode ? NetFiles::GetLoadConfig(filePath) : nullptr;
}

std::string NameInPackage(const std::string& filePath, const std::string& package) {
    return filePath.substr(std::min(filePath.size(), package.size() + 1));
}

/// Absent and empty data have no frame.
bool Decipher(std::optional<Bytes>& data, const std::string& label) {
    if (!data || data->empty() || CryptoUtils::DecryptData(*data))
        return true;
    logging::Warning("DecryptData Failed:" + label);
    return false;
}

std::nullopt_t Refuse(const std::string& warning) {
    logging::Warning(warning);
    return std::nullopt;
}

std::vector<Ref<NetFiles::ConfigItem>> ParseIndex(std::string_view json) {
    const Ref<JToken> configs = JObject::Parse(json)->Get("configs");
    if (!configs || configs->isNull())
        return {};
    return JsonMapper().Read<std::vector<Ref<NetFiles::ConfigItem>>>(*configs);
}

bool IsValidName(std::string_view name) {
    for (const std::string_view ending : {".manifest", ".meta", ".DS_Store", ".exe", ".sh", ".tmp"}) {
        if (name.ends_with(ending))
            return false;
    }
    return !name.starts_with('.');
}

/// A folder's files come before those of its subfolders.
void ListValidFiles(const std::string& folder, const std::string& prefix, const List<std::string>& names) {
    for (const std::string& name : file::List(folder)) {
        if (IsValidName(name))
            names.Add(text::Replace(prefix + name, "\\", "/"));
    }
    for (const std::string& name : file::ListDirectories(folder)) {
        if (IsValidName(name))
            ListValidFiles(file::Join(folder, name), prefix + name + "/", names);
    }
}

} // namespace

bool NetFiles::ConfigItem::IsInPakage() const {
    return !package.empty();
}

bool NetFiles::ConfigItem::NeedSignFile() const {
    return loadType == LoadType::SignDecryptCompress;
}

bool NetFiles::ConfigItem::NeedSignPackage() const {
    return loadType == LoadType::SignPackageDecryptCompress;
}

bool NetFiles::ConfigItem::NeedSignPackageItem() const {
    return loadType == LoadType::PackageSignDecryptCompress;
}

bool NetFiles::ConfigItem::NeedSign() const {
    return NeedSignFile() || NeedSignPackage() || NeedSignPackageItem();
}

Bytes NetFiles::UTF8BomBytes() {
    return {0xEF, 0xBB, 0xBF};
}

std::string NetFiles::sLocalNetFilesPath() {
    static const bool bundleMode = Tessik::Utility::ActiveBundleMode();
    return bundleMode ? Tessik::Utility::ConfigsPath() : Application::dataPath() + "/" + _NetFiles + "/";
}

std::string NetFiles::sStreamingNetFilesPath() {
    return Tessik::Utility::ConfigsStreamingAssetsPath();
}

void NetFiles::Init() {
    if (ActiveBundleMode)
        LoadConfig();
}

void NetFiles::LoadConfig() {
    s_configMap.Clear();
    const std::optional<std::string> json = LoadText(ItemConfigPath);
    if (!json || json->empty()) {
        logging::Warning("netfiles config not found.");
        return;
    }
    logging::Guarded([&] {
        for (const Ref<ConfigItem>& item : ParseIndex(*json)) {
            if (item && !item->package.empty() && !file::IsSafeRelativePath(item->package))
                logging::Error("netfiles config names a package outside the store:" + item->package);
            else if (item)
                s_configMap.Set(item->url, item);
        }
    });
}

Ref<NetFiles::ConfigItem> NetFiles::GetLoadConfig(const std::string& path) {
    return s_configMap.GetOr(path, nullptr);
}

std::string NetFiles::GetFilePath(const std::string& relativePath) {
    return LocateInStores(relativePath, &file::IsFile);
}

std::string NetFiles::GetDirPath(const std::string& relativePath) {
    return LocateInStores(relativePath, &file::IsDirectory);
}

bool NetFiles::FileExists(const std::string& filePath) {
    const Ref<ConfigItem> item = IndexEntry(filePath);
    if (!item || !item->IsInPakage())
        return file::IsFile(GetFilePath(filePath));
    return CompressUtil::ExistsInZipFile(GetFilePath(item->package), NameInPackage(filePath, item->package),
                                         FileSignOffset(item->NeedSignPackage()), true);
}

bool NetFiles::FileNeedSign(const std::string& filePath) {
    const Ref<ConfigItem> item = IndexEntry(filePath);
    return item && (item->NeedSignFile() || item->NeedSignPackage());
}

int NetFiles::FileSignOffset(const std::string& filePath) {
    return FileSignOffset(FileNeedSign(filePath));
}

int NetFiles::FileSignOffset(bool isSign) {
    return isSign ? SignatureUtil::SigLength : 0;
}

bool NetFiles::VerifySign(const std::string& filePath) {
    return !FileNeedSign(filePath) || SignatureUtil::VerifyFile(GetFilePath(filePath));
}

bool NetFiles::VerifyAndLoadZipCache(const std::string& filePath) {
    const std::string path = GetFilePath(filePath);
    if (FileNeedSign(filePath))
        return VerifyAndCache(path);
    CompressUtil::LoadZipCache(path, 0);
    return true;
}

std::optional<Bytes> NetFiles::LoadData(const std::string& filePath) {
    const Ref<ConfigItem> item = IndexEntry(filePath);
    if (!item)
        return LoadDataByType(filePath, DefaultLoadType);
    if (!item->IsInPakage())
        return LoadDataByType(filePath, item->loadType);
    const std::string package = item->package;
    return LoadDataByType(package, NameInPackage(filePath, package), item->loadType);
}

std::optional<Bytes> NetFiles::LoadDataByType(const std::string& filePath, LoadType loadType) {
    const std::string path = GetFilePath(filePath);
    std::optional<Bytes> data = ReadIfPresent(path);
    if (!data || !ActiveBundleMode)
        return data;
    switch (loadType) {
    case LoadType::SignDecryptCompress:
        if (!SignatureUtil::LoadAndVerify(data))
            return Refuse("VerifyData Failed:" + path);
        [[fallthrough]];
    case LoadType::DecryptCompress:
        if (!Decipher(data, path))
            return std::nullopt;
        [[fallthrough]];
    case LoadType::Compress:
        return CompressUtil::GZipDecompress(data);
    default:
        return data;
    }
}

std::optional<Bytes> NetFiles::LoadDataByType(const std::string& packagePath, const std::string& fileName,
                                              LoadType loadType) {
    const std::string label = packagePath + "/" + fileName;
    if (!ActiveBundleMode)
        return ReadIfPresent(GetFilePath(label));
    if (loadType < LoadType::PackageRaw || loadType > LoadType::PackageSignDecryptCompress)
        return std::nullopt;

    const std::string path = GetFilePath(packagePath);
    const bool signedPackage = loadType == LoadType::SignPackageDecryptCompress;
    if (signedPackage && !IsVerifiedAndCached(path) && !VerifyAndCache(path))
        return file::IsFile(path) ? Refuse("Sign Failed:" + label) : std::nullopt;

    std::optional<Bytes> data = CompressUtil::LoadZipFileData(path, fileName, FileSignOffset(signedPackage), true);
    if (loadType == LoadType::PackageRaw)
        return data;
    if (loadType == LoadType::PackageSignDecryptCompress && !SignatureUtil::LoadAndVerify(data))
        return Refuse("Sign Failed:" + label);
    // An entry that cannot be deciphered goes on as it is, and the gzip reader then raises its error.
    Decipher(data, label);
    return CompressUtil::GZipDecompress(data);
}

std::optional<std::string> NetFiles::LoadText(const std::string& filePath) {
    const std::optional<Bytes> data = LoadDataByType(filePath, LoadType::DecryptCompress);
    return data ? std::optional(GetUTF8String(*data)) : std::nullopt;
}

std::optional<std::string> NetFiles::LoadText(const std::string& filePath, const Encoding& encoding) {
    const std::optional<Bytes> data = LoadData(filePath);
    return data ? std::optional(encoding.GetString(*data)) : std::nullopt;
}

std::string NetFiles::GetUTF8String(ByteView bytes) {
    return Encoding::UTF8()->GetString(AsBytes(text::StripBom(AsText(bytes))));
}

bool NetFiles::ContainsUTF8Bom(std::optional<ByteView> data, int index) {
    if (data && index < 0)
        throw RangeError("the index is negative");
    return data && index < std::ssize(*data) && AsText(*data).substr(index).starts_with("\xEF\xBB\xBF");
}

List<std::string> NetFiles::GetNamesInZip(const std::string& packagePath) {
    if (ActiveBundleMode)
        return CompressUtil::GetZipFileNames(GetFilePath(packagePath), FileSignOffset(packagePath));
    std::string folder = GetDirPath(packagePath);
    folder.erase(folder.find_last_not_of("/\\") + 1);
    List<std::string> names;
    if (IsValidName(file::Name(folder)))
        ListValidFiles(folder, "", names);
    return names;
}
