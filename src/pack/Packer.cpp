#include "pack/Packer.h"

#include <sys/stat.h>

#include "core/File.h"
#include "engine/scene/Application.h"
#include "host/resources/files/CompressUtil.h"
#include "host/resources/files/SignatureUtil.h"
#include "host/resources/manifest/MD5Util.h"
#include "host/resources/manifest/ManifestTool.h"
#include "pack/BundleStore.h"
#include "pack/Configuration.h"
#include "pack/DataStore.h"
#include "pack/OutputFolder.h"

namespace pack {
namespace {

RsaKey LoadOrCreateKey(const std::string& path) {
    const int bits = SignatureUtil::SigLength * 8;
    if (!file::Exists(path)) {
        file::CreateDirectories(file::Parent(path));
        const std::string pem = RsaKey::Generate(bits).ToPrivatePem();
        const mode_t usualMask = umask(S_IRWXG | S_IRWXO);
        file::WriteAtomically(path, pem);
        umask(usualMask);
    }
    const std::optional<RsaKey> key = RsaKey::FromPrivatePem(file::ReadText(path));
    if (!key || key->bits() != bits)
        throw FormatError(path + ": an unencrypted 1024-bit RSA private key in PEM form expected");
    return *key;
}

void WriteJson(OutputFolder& output, const std::string& path, const JObject& members) {
    output.Write(path, AsBytes(members.ToJson(JsonFormatting::Indented) + "\n"));
}

/// One run: everything is built in memory before anything is written.
class Packer {
public:
    explicit Packer(const Options& options)
        : m_options(options), m_key(LoadOrCreateKey(options.key)), m_content(options.content, m_mistakes),
          m_settings(BuildPlayerSettings(m_content, m_key)), m_localConfig(BuildLocalConfig(m_content, options)),
          m_bundles(BuildBundleStore(m_content)), m_dataFiles(BuildDataStore(m_content, m_key)),
          m_basePatch(BuildBasePatch(m_content)) {
        m_mistakes.ThrowIfAny();
    }

    void WritePackage() const {
        OutputFolder package(m_options.package);
        for (const std::string& path : m_content.Files("Resources"))
            package.Write(path, m_content.Read(path));
        const auto isInPackage = [&](const StoreFile& stored) { return stored.inPackage || m_options.allInPackage; };
        for (const Store& store : Stores())
            package.Write(store.path + std::string(ManifestTool::ABManifestName),
                          WriteFiles(package, store, isInPackage));
        WriteJson(package, "Player.json", *m_settings);
        WriteJson(package, "Config.txt", *m_localConfig);
        package.RemoveStale("Resources");
        package.RemoveStale("AssetBundles");
    }

    /// A manifest comes after the files that it lists.
    void WriteServer() const {
        OutputFolder server(m_options.server);
        if (m_basePatch)
            server.Write(file::Join(kDataStorePath, kBasePatchUrl), *m_basePatch);
        for (const Store& store : Stores()) {
            const Bytes manifest = WriteFiles(server, store, [](const StoreFile&) { return true; });
            server.Write(store.path + std::string(ManifestTool::ABManifestGZipName),
                         CompressUtil::GZipCompress(manifest));
        }
        WriteJson(server, "api/basic/open/resource.json", *BuildServerConfig(m_content, m_options, *m_localConfig));
        server.RemoveStale(BundleStorePath());
        server.RemoveStale(std::string(kDataStorePath));
    }

private:
    struct Store {
        std::string path;
        const StoreFiles& files;
        bool isNetFile;
    };

    std::vector<Store> Stores() const {
        return {{BundleStorePath(), m_bundles, false}, {std::string(kDataStorePath), m_dataFiles, true}};
    }

    /// Gives the manifest of the files that it wrote.
    template <class Select>
    Bytes WriteFiles(OutputFolder& output, const Store& store, Select select) const {
        const Ref<ManifestTool::QxManifest> manifest = New<ManifestTool::QxManifest>();
        for (const auto& [url, stored] : store.files) {
            if (!select(stored))
                continue;
            if (stored.bytes.size() > INT32_MAX)
                throw RangeError(url + ": a manifest cannot list a file of 2 GiB or more");
            output.Write(store.path + url, stored.bytes);
            const Ref<ManifestTool::ResInfo> entry = New<ManifestTool::ResInfo>(store.isNetFile);
            entry->Name = file::Name(url);
            entry->URL = url;
            entry->MD5 = MD5Util::GetBufferMD5(stored.bytes);
            entry->Size = static_cast<int>(stored.bytes.size());
            // The steps that the repair pass gives, so that a repair does not fetch sound files again.
            entry->Step = stored.step.value_or(store.isNetFile ? -1 : 0);
            manifest->AddResInfo(*entry);
        }
        manifest->CreateSimple(m_content.commit, m_content.date, m_options.version.value_or(m_content.version),
                               manifest->resMap.Count());
        return manifest->ToByte();
    }

    const Options& m_options;
    const RsaKey m_key;
    Mistakes m_mistakes;
    const Content m_content;
    const Ref<JObject> m_settings;
    const Ref<JObject> m_localConfig;
    const StoreFiles m_bundles;
    const StoreFiles m_dataFiles;
    const std::optional<Bytes> m_basePatch;
};

} // namespace

void Pack(const Options& options) {
    // The content's "Resources" folder is read as a package's would be.
    Application::launch.packagePath = options.content;
    const Packer packer(options);
    packer.WritePackage();
    if (!options.server.empty())
        packer.WriteServer();
}

} // namespace pack
