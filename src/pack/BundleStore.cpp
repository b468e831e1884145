#include "pack/BundleStore.h"

#include "core/File.h"
#include "core/json/JsonMapper.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Store.h"
#include "engine/io/ZipWriter.h"
#include "host/resources/assets/Assets.h"
#include "host/resources/files/Utility.h"
#include "host/resources/manifest/MD5Util.h"
#include "pack/AssetCheck.h"
#include "pack/DataStore.h"

namespace pack {
namespace {

constexpr std::string_view kPlainSuffix = ".ab";

/// For each file, the folder or file whose bundle it goes into.
using Grouping = std::map<std::string, std::string>;

/// The settings of an image go wherever the image does.
std::string OwnerOf(const std::string& path) {
    return path.ends_with(assets::kImportSettingsExtension)
               ? path.substr(0, path.size() - assets::kImportSettingsExtension.size())
               : path;
}

References BetweenGroups(const Grouping& grouping, const References& references) {
    References result;
    for (const auto& [user, usedFiles] : references) {
        for (const std::string& used : usedFiles) {
            if (grouping.at(user) != grouping.at(used))
                result[grouping.at(user)].insert(grouping.at(used));
        }
    }
    return result;
}

bool ReachesItself(const std::string& group, const References& edges) {
    std::set<std::string> reached;
    for (std::vector<std::string> open{group}; !open.empty();) {
        const auto found = edges.find(open.back());
        open.pop_back();
        for (const std::string& next : found == edges.end() ? std::set<std::string>() : found->second) {
            if (reached.insert(next).second)
                open.push_back(next);
        }
    }
    return reached.contains(group);
}

/// A bundle a folder, and one for each scene. Bundles that hold each other would never be freed, so where folders
/// refer to each other in a circle, each of their files that refers to anything gets a bundle of its own.
Grouping GroupFiles(const std::vector<std::string>& paths, const References& references) {
    Grouping grouping;
    for (const std::string& path : paths)
        grouping[path] = path.ends_with(assets::kSceneExtension) ? path : file::Parent(path);

    const References edges = BetweenGroups(grouping, references);
    std::set<std::string> circular;
    for (const auto& [group, used] : edges) {
        if (ReachesItself(group, edges))
            circular.insert(group);
    }
    for (auto& [path, group] : grouping) {
        if (circular.contains(group) && references.contains(OwnerOf(path)))
            group = OwnerOf(path);
    }
    return grouping;
}

/// Only the dot before a variant may stay: the registry takes all that precedes the first dot for the base.
std::string BundleName(const std::string& group, bool isFolder) {
    const std::string variant = isFolder ? file::Extension(group) : "";
    const std::string base = text::Replace(group.substr(0, group.size() - variant.size()), ".", "_");
    return text::ToLower(base + (variant.empty() ? std::string(kPlainSuffix) : variant));
}

class BundleStoreBuilder {
public:
    explicit BundleStoreBuilder(const Content& content) : m_content(content) {}

    StoreFiles Build() {
        std::vector<std::string> paths = m_content.Files("Assets");
        const References references = CheckAssets(m_content, paths);
        AddBaked(paths);
        m_grouping = GroupFiles(paths, references);
        m_dependencies = BetweenGroups(m_grouping, references);

        std::map<std::string, std::vector<std::string>> groups;
        for (const auto& [path, group] : m_grouping)
            groups[group].push_back(path);
        for (const auto& [group, members] : groups)
            AddBundle(group, members);
        AddIndexes();
        return std::move(m_files);
    }

private:
    /// Baked files go into the bundle of their scene's folder, as if they lay there.
    void AddBaked(std::vector<std::string>& paths) {
        m_baked = BakeNavigation(m_content, paths);
        for (const auto& [path, bytes] : m_baked) {
            if (std::ranges::binary_search(paths, path))
                m_content.mistakes().Add(path, "is baked from its scene, so it cannot be a file of its own");
        }
        for (const auto& [path, bytes] : m_baked)
            paths.push_back(path);
        std::ranges::sort(paths);
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    }

    Bytes Read(const std::string& path) const {
        const auto found = m_baked.find(path);
        return found == m_baked.end() ? m_content.Read(path) : found->second;
    }

    std::string NameOf(const std::string& group) const { return BundleName(group, !m_grouping.contains(group)); }

    /// Bundles may share a base only as variants of each other.
    void Claim(const std::string& name, const std::string& group) {
        const auto [first, isNew] = m_groupByBase.try_emplace(name.substr(0, name.find('.')), group);
        const std::string other = NameOf(first->second);
        if (!isNew && (m_files.contains(name) || name.ends_with(kPlainSuffix) || other.ends_with(kPlainSuffix)))
            m_content.mistakes().Add(group, "its bundle cannot be told from that of " + first->second);
    }

    void AddBundle(const std::string& group, const std::vector<std::string>& members) {
        const std::string name = NameOf(group);
        Claim(name, group);
        StoreFile& bundle = m_files[name];
        archive::Entries entries;
        m_index += name + ":" + std::to_string(m_content.bundleOffset) + "\n";
        for (const std::string& path : members) {
            bundle.Include(m_content.TreatmentOf(OwnerOf(path)), entries.empty());
            entries[path] = Read(path);
            if (OwnerOf(path) == path)
                m_index += "\t" + path + "\n";
        }
        bundle.bytes = archive::WriteZip(entries);

        AssetBundleManifest::Entry entry{.hash = MD5Util::GetBufferMD5(bundle.bytes),
                                         .variant = !name.ends_with(kPlainSuffix)};
        for (const std::string& used : m_dependencies[group])
            entry.dependencies.Add(NameOf(used));
        m_manifest->Add(name, entry);
        bundle.bytes.insert(bundle.bytes.begin(), static_cast<size_t>(m_content.bundleOffset), 0);
    }

    /// Both are opened before any offset is known, so they have none.
    void AddIndexes() {
        const std::string indexName(Tessik::Assets::ManifestBundleName);
        const Bytes index =
            archive::WriteZip({{std::string(Tessik::Assets::ManifestAssetName), Seal(AsBytes(m_index))}});
        m_files[indexName] = {.bytes = index, .inPackage = true};
        // The set-up that does not block asks for "manifest", and finds it as a variant.
        m_manifest->Add(indexName, {.hash = MD5Util::GetBufferMD5(index), .variant = true});

        const Bytes manifest = ToBytes(JsonMapper().Write(m_manifest)->ToJson());
        m_files[Tessik::Utility::GetPlatformName()] = {
            .bytes = archive::WriteZip({{std::string(AssetBundleManifest::FileName), manifest}}), .inPackage = true};
    }

    const Content& m_content;
    std::map<std::string, Bytes> m_baked;
    Grouping m_grouping;
    References m_dependencies;
    std::map<std::string, std::string> m_groupByBase;
    const Ref<AssetBundleManifest> m_manifest = New<AssetBundleManifest>();
    std::string m_index;
    StoreFiles m_files;
};

} // namespace

StoreFiles BuildBundleStore(const Content& content) {
    return BundleStoreBuilder(content).Build();
}

} // namespace pack
