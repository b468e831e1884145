#include "pack/DataStore.h"

#include "core/File.h"
#include "engine/io/ZipWriter.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/CryptoUtils.h"
#include "host/resources/manifest/ManifestTool.h"
#include "lua/LuaEnv.h"

namespace pack {
namespace {

using LoadType = NetFiles::LoadType;

constexpr std::string_view kFolder = "NetFiles/";
constexpr std::string_view kScripts = "NetFiles/Lua";

Bytes Signed(const Bytes& payload, const RsaKey& key) {
    Bytes data = key.Sign(payload);
    data.insert(data.end(), payload.begin(), payload.end());
    return data;
}

Bytes StoredForm(Bytes plain, LoadType type, const RsaKey& key) {
    switch (type) {
    case LoadType::Raw:
    case LoadType::PackageRaw:
        return plain;
    case LoadType::Compress:
        return CompressUtil::GZipCompress(plain);
    case LoadType::SignDecryptCompress:
    case LoadType::PackageSignDecryptCompress:
        return Signed(Seal(plain), key);
    default:
        return Seal(plain);
    }
}

/// Scripts form the signed package, which only a rule for that folder changes; images stay as they are, which is how
/// the image loader reads them unless told otherwise.
Treatment WithDefaultType(Treatment treatment, const std::string& path) {
    const std::string extension = text::ToLower(file::Extension(path));
    if (path.starts_with(std::string(kScripts) + "/") && !treatment.loadTypeFrom.starts_with(kScripts)) {
        treatment.loadType = LoadType::SignPackageDecryptCompress;
        treatment.loadTypeFrom = kScripts;
    } else if (!treatment.loadType) {
        const bool isImage = extension == ".png" || extension == ".jpg" || extension == ".jpeg";
        treatment.loadType = isImage ? LoadType::Raw : NetFiles::DefaultLoadType;
    }
    return treatment;
}

/// The plain bytes of a file, which must compile when it is a script.
Bytes ReadChecked(const Content& content, const std::string& path, LuaEnv& lua) {
    Bytes plain = content.Read(path);
    if ((path.ends_with(".lua") || path.ends_with(".lua.txt")) && content.TreatmentOf(path).checkSyntax.value_or(true))
        content.mistakes().Collect(path, [&] { lua.LoadString(text::StripBom(AsText(plain)), path); });
    return plain;
}

bool IsReserved(std::string_view url) {
    const std::string_view names[] = {NetFiles::ItemConfigPath, ManifestTool::ABManifestName,
                                      ManifestTool::ABManifestGZipName, kBasePatchUrl};
    return std::ranges::any_of(names, [&](std::string_view name) { return text::EqualsIgnoreCase(name, url); });
}

class DataStoreBuilder {
public:
    DataStoreBuilder(const Content& content, const RsaKey& key) : m_content(content), m_key(key) {}

    StoreFiles Build() {
        for (const std::string& path : m_content.Files("NetFiles"))
            Add(path, WithDefaultType(m_content.TreatmentOf(path), path));
        for (const auto& [url, package] : m_packages)
            Finish(url, package);

        const Ref<JObject> index = New<JObject>();
        index->Put("configs", m_index);
        m_files[NetFiles::ItemConfigPath] = {.bytes = Seal(AsBytes(index->ToJson())), .inPackage = true};
        return std::move(m_files);
    }

private:
    struct Package {
        LoadType type;
        archive::Entries entries;
    };

    void List(const std::string& url, LoadType type, const std::string& package) {
        const Ref<JObject> entry = New<JObject>();
        entry->Set("url", url);
        entry->Set("loadType", type);
        entry->Set("package", package);
        m_index->Append(entry);
    }

    void Add(const std::string& path, const Treatment& treatment) {
        const LoadType type = *treatment.loadType;
        const std::string url = path.substr(kFolder.size());
        const std::string package = IsPackaged(type) ? treatment.loadTypeFrom.substr(kFolder.size()) : "";
        const std::string& storedAs = package.empty() ? url : package;
        if (IsReserved(storedAs))
            m_content.mistakes().Add(path, "the store keeps the name " + storedAs + " for itself");
        const bool isFirst = !m_files.contains(storedAs);
        StoreFile& stored = m_files[storedAs];
        stored.Include(treatment, isFirst);

        Bytes bytes = StoredForm(ReadChecked(m_content, path, *m_lua), type, m_key);
        if (package.empty()) {
            stored.bytes = std::move(bytes);
        } else {
            m_packages[package].type = type;
            m_packages[package].entries[url.substr(package.size() + 1)] = std::move(bytes);
        }
        List(url, type, package);
    }

    void Finish(const std::string& url, const Package& package) {
        const auto inside = m_files.lower_bound(url + "/");
        if (inside != m_files.end() && inside->first.starts_with(url + "/"))
            m_content.mistakes().Add(std::string(kFolder) + inside->first,
                                     "lies in the zip package " + url + ", so it cannot have a load type of its own");
        Bytes& bytes = m_files[url].bytes = archive::WriteZip(package.entries);
        if (package.type == LoadType::SignPackageDecryptCompress) {
            bytes = Signed(bytes, m_key);
            List(url, package.type, "");
        }
    }

    const Content& m_content;
    const RsaKey& m_key;
    const Ref<LuaEnv> m_lua = New<LuaEnv>();
    const Ref<JArray> m_index = New<JArray>();
    std::map<std::string, Package> m_packages;
    StoreFiles m_files;
};

} // namespace

StoreFiles BuildDataStore(const Content& content, const RsaKey& key) {
    return DataStoreBuilder(content, key).Build();
}

std::optional<Bytes> BuildBasePatch(const Content& content) {
    const std::string path = file::Name(kBasePatchUrl);
    return content.Has(path) ? std::optional(Seal(ReadChecked(content, path, *New<LuaEnv>()))) : std::nullopt;
}

Bytes Seal(ByteView plain) {
    Bytes data = CompressUtil::GZipCompress(plain);
    if (!CryptoUtils::EncryptData(data))
        throw StateError("the cipher failed");
    return data;
}

} // namespace pack
