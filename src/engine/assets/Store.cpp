/*
 * Finds files by path or name across the open stores, runs importers on them and keeps the results
 * until they are unloaded. Store::Load looks for an earlier run in m_loaded and otherwise calls
 * RunImporter, whose FileImport resolves references through Locate and may so re-enter Load on
 * another store. Each run is kept as one Loaded, with the main asset, the objects it owns and
 * their initial reference counts, which UnloadUnused compares with the present ones. The list of
 * open stores is shared by all of them and gives the search order.
 */
#include "engine/assets/Store.h"

#include <algorithm>
#include <filesystem>

#include "core/File.h"
#include "core/Log.h"
#include "engine/scene/Frame.h"
#include "engine/serialization/SceneLoader.h"

namespace assets {
namespace {

/// Imports nest on the native stack.
constexpr size_t kMaxNesting = 32;

// In order of opening, which is the order in which Locate searches. The references keep an open
// store alive until Close.
std::vector<Ref<Store>> g_openStores;

void CloseAll() {
    // Close takes the store off the list, which ends the loop. The temporary Ref is needed because
    // that removal destroys the list's own.
    while (!g_openStores.empty())
        Ref(g_openStores.back())->Close(true);
}

/// Before the devices close.
const frame::System kShutdown(frame::Phase::Shutdown, "assets", &CloseAll, -100);

/// The path and the part of "path#part".
std::pair<std::string, std::string> SplitPart(std::string_view reference) {
    // "Tank.glb#Wheel" gives "Tank.glb" and "Wheel"; without a mark the part is empty.
    const size_t mark = reference.find('#');
    return {std::string(reference.substr(0, mark)), std::string(mark == text::npos ? "" : reference.substr(mark + 1))};
}

std::string WithPart(const std::string& path, const std::string& part) {
    return part.empty() ? path : path + "#" + part;
}

/// "Units.hd/Tank.png" and "Units.sd/Tank.png" stand for each other.
std::string WithoutVariant(const std::string& path) {
    // Only the folder right above the file loses its extension: "Units.hd/Tank.png" becomes
    // "Units/Tank.png".
    const std::string folder = file::Parent(path);
    return file::Join(folder.substr(0, folder.size() - file::Extension(folder).size()), file::Name(path));
}

std::string ProjectPath(const std::string& reference, const std::string& user) {
    // Other references are relative to the folder of the file that uses them.
    if (reference.starts_with("Assets/") || reference.starts_with("Resources/"))
        return reference;
    return std::filesystem::path(file::Join(file::Parent(user), reference)).lexically_normal().string();
}

void CollectHierarchy(Transform& node, std::vector<Ref<Object>>& objects) {
    objects.emplace_back(&node.gameObject());
    objects.insert(objects.end(), node.gameObject().components().begin(), node.gameObject().components().end());
    for (Transform* child : node.children())
        CollectHierarchy(*child, objects);
}

/// Marks an import as running, which is how one that comes back to itself is found.
class NestedImport {
public:
    NestedImport(Importer::Function importer, const std::string& reference) {
        // The reference includes the part, so one file may be imported inside itself for another
        // part or by another importer. A throw from here leaves the list as it was, since the
        // destructor does not run for an object that was never constructed.
        if (std::ranges::find(s_running, std::pair(importer, reference)) != s_running.end())
            throw FormatError(reference + " refers back to itself");
        if (s_running.size() >= kMaxNesting)
            throw FormatError(reference + " lies at the end of too long a chain of references");
        s_running.emplace_back(importer, reference);
    }
    ~NestedImport() { s_running.pop_back(); }
    NestedImport(const NestedImport&) = delete;
    NestedImport& operator=(const NestedImport&) = delete;

private:
    static inline std::vector<std::pair<Importer::Function, std::string>> s_running;
};

} // namespace

class Store::FileImport final : public Import {
public:
    FileImport(Store& store, const std::string& filePath, std::optional<ByteView> content) : m_store(&store) {
        path = filePath;
        // `bytes` is only a view, of m_content or of the caller's data, which must then outlive
        // the import.
        if (!content)
            m_content = store.ReadFile(filePath);
        bytes = content.value_or(m_content);
    }

    /// What is still owned here belongs to an import that failed.
    ~FileImport() {
        // RunImporter empties `owned` when it succeeds, so this loop then has nothing to do.
        for (const Ref<Object>& object : owned)
            Object::DestroyImmediate(object);
    }

    Ref<Object> Load(std::string_view reference, Type wanted) override {
        const auto [target, targetPart] = SplitPart(reference);
        const auto found = Use(target);
        if (!found)
            throw FormatError("there is no file " + ProjectPath(target, path));
        // The located path can differ from the one asked for, when another variant of the folder
        // stands in. Loading through the store that holds the file also puts the asset into that
        // store's m_loaded.
        const std::string located = WithPart(found->second, targetPart);
        Ref<Object> asset = found->first->Load(located, wanted);
        if (!asset)
            throw FormatError(located + " is no " + (wanted ? wanted->name : "asset"));
        return asset;
    }

    std::optional<Bytes> Read(std::string_view reference) override {
        const auto found = Use(std::string(reference));
        return found ? std::optional(found->first->ReadFile(found->second)) : std::nullopt;
    }

    void Own(Object& object) override { owned.emplace_back(&object); }

    std::vector<Ref<Object>> owned;

private:
    std::optional<std::pair<Ref<Store>, std::string>> Use(const std::string& reference) {
        // The listener hears the path that was found, not the reference as written, and hears
        // nothing of a file that is missing.
        auto found = m_store->Locate(ProjectPath(reference, path));
        if (found && onReference)
            onReference(path, found->second);
        return found;
    }

    Ref<Store> m_store;
    Bytes m_content;
};

// The main asset is tried first, then the owned objects by type and name. An empty part takes the
// first owned object of the type, so a model asked for as a mesh gives its first mesh. Without a
// type only the main asset can match.
Ref<Object> Store::Loaded::Pick(const std::string& wantedPart, Type type) const {
    if (part == wantedPart && (!type || type->Matches(*asset)))
        return asset;
    for (const Ref<Object>& object : owned) {
        if (object && type && type->Matches(*object) && (wantedPart.empty() || object->name() == wantedPart))
            return object;
    }
    return nullptr;
}

// Has to run before the asset is handed out, or a user's reference would count as the run's own.
void Store::Loaded::CountOwnReferences() {
    std::vector<Ref<Object>> objects = owned;
    if (const Ref<SceneObject> root = Cast<SceneObject>(asset))
        CollectHierarchy(root->transform(), objects);
    else
        objects.push_back(asset);
    for (Ref<Object>& object : objects)
        ownCounts.emplace_back(std::move(object), 0);
    // Counting waits until the references have moved into ownCounts, so that the counts include
    // those held there and no temporary ones.
    for (auto& [object, count] : ownCounts)
        count = object.get()->ReferenceCount();
}

bool Store::Loaded::IsUsed() const {
    return std::ranges::any_of(ownCounts,
                               [](const auto& own) { return own.first && own.first->ReferenceCount() > own.second; });
}

void Store::Loaded::Destroy() const {
    Object::DestroyImmediate(asset);
    for (const Ref<Object>& object : owned)
        Object::DestroyImmediate(object);
}

void Store::SetFiles(std::vector<std::string> paths, std::string (*shortName)(std::string_view)) {
    // Locate uses binary search on m_paths, which needs this order.
    std::ranges::sort(paths);
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    m_paths = std::move(paths);
    for (size_t index = 0; index < m_paths.size(); ++index) {
        const std::string name = shortName(m_paths[index]);
        // "Resources/UI/Base.json" with the short name "UI/Base.json" is also entered as
        // "UI/Base". For a name without an extension the last two keys are equal, and the check of
        // `back` keeps the index from being entered twice.
        for (const std::string& key :
             {m_paths[index], name, name.substr(0, name.size() - file::Extension(name).size())}) {
            std::vector<size_t>& files = m_byName[key];
            if (files.empty() || files.back() != index)
                files.push_back(index);
        }
    }
}

std::vector<std::string> Store::FindByName(std::string_view name) const {
    const auto [fileName, part] = SplitPart(name);
    std::vector<std::string> references;
    if (const auto found = m_byName.find(fileName); found != m_byName.end()) {
        for (const size_t index : found->second) {
            // "Tank.png.import" without its extension is "Tank.png", so the settings would
            // otherwise turn up under the image's own name.
            if (!m_paths[index].ends_with(kImportSettingsExtension))
                references.push_back(WithPart(m_paths[index], part));
        }
    }
    return references;
}

Ref<Object> Store::LoadByName(std::string_view name, Type type) {
    const Ref<Store> keep = this;
    Ref<Object> asset;
    for (const std::string& reference : FindByName(name)) {
        // An error ends the search just as a find does; only a file that gives nothing lets the
        // next one be tried.
        if (!logging::Guarded([&] { asset = Load(reference, type); }) || asset)
            break;
    }
    return asset;
}

Ref<Object> Store::Load(const std::string& reference, Type type, std::optional<ByteView> content) {
    // A component is reached through the root object of its file, so the cached run is that of the
    // SceneObject.
    if (type && type->IsA(typeInfoOf<Component>)) {
        const Ref<SceneObject> root = Cast<SceneObject>(Load(reference, TypeOf<SceneObject>(), content));
        return root ? root->GetComponent(type) : nullptr;
    }
    const auto [path, part] = SplitPart(reference);
    const Importer::Function importer = Importer::For(path, type);
    if (!importer)
        return nullptr;

    for (auto [entry, end] = m_loaded.equal_range(path); entry != end; ++entry) {
        const Loaded& loaded = entry->second;
        // Runs are stored only with an asset, so an empty one here has been destroyed since, and
        // the file is imported anew.
        if (loaded.importer != importer || !loaded.asset)
            continue;
        // When the main asset is not of the wanted type, the parts lie among the owned objects of
        // this one run, and its answer is final even if it is nothing. A main asset of the right
        // type but for another part calls for a run of its own.
        if (loaded.part == part || (type && !type->Matches(*loaded.asset)))
            return loaded.Pick(part, type);
    }

    const Ref<Store> keep = this;
    Loaded loaded = RunImporter(importer, path, part, type, content);
    if (!loaded.asset)
        return nullptr;
    loaded.CountOwnReferences();
    // One path can have several entries, one for each importer and part.
    return m_loaded.emplace(path, std::move(loaded))->second.Pick(part, type);
}

Store::Loaded Store::RunImporter(Importer::Function importer, const std::string& path, const std::string& part,
                                 Type type, std::optional<ByteView> content) {
    const NestedImport nested(importer, WithPart(path, part));
    try {
        FileImport import(*this, path, content);
        import.part = part;
        import.type = type;
        Ref<Object> asset = importer(import);
        if (!asset)
            return {};
        if (asset->name().empty())
            asset->set_name(import.name());
        // The part is remembered only if the main asset is what was asked for. A model imported
        // for "Tank.glb#Wheel" as a mesh is stored under the empty part, and Pick finds the mesh
        // by name.
        const bool isPart = !type || type->Matches(*asset);
        return {importer, isPart ? part : "", std::move(asset), std::exchange(import.owned, {}), {}};
    } catch (const Error& error) {
        const std::string message = error.what();
        // Errors of nested imports gather the files on the way, as in "a.gltf: b.mat: ...", while
        // a message that already begins with this path is left alone.
        throw FormatError(message.starts_with(path) ? message : path + ": " + message);
    }
}

std::vector<Ref<SceneObject>> Store::ReadScene(const std::string& path, std::optional<ByteView> content) {
    // The scene itself is not entered in m_loaded; the assets it refers to are, by the stores that
    // load them.
    FileImport import(*this, path, content);
    return SceneLoader::ReadScene(AsText(import.bytes), path, [&](const std::string& reference, Type type) {
        return import.Load(reference, type);
    });
}

std::optional<std::pair<Ref<Store>, std::string>> Store::Locate(const std::string& path) {
    if (std::ranges::binary_search(m_paths, path))
        return std::pair(Ref(this), path);
    // Called for its side effect: the first call opens the built-in store, which puts it on the
    // list searched next.
    if (path.starts_with("Resources/"))
        BuiltInStore();
    for (const Ref<Store>& store : g_openStores) {
        if (std::ranges::binary_search(store->m_paths, path))
            return std::pair(store, path);
    }
    // A path without a variant folder has nothing that could stand in for it.
    if (WithoutVariant(path) == path)
        return std::nullopt;
    for (const Ref<Store>& store : g_openStores) {
        for (const std::string& candidate : store->FindByName(file::Name(path))) {
            if (WithoutVariant(candidate) == WithoutVariant(path))
                return std::pair(store, candidate);
        }
    }
    return std::nullopt;
}

void Store::Open() {
    g_openStores.emplace_back(this);
}

void Store::Close(bool destroyAssets) {
    // The list may hold the last reference, and the members are still needed below.
    const Ref<Store> keep = this;
    std::erase(g_openStores, keep);
    if (destroyAssets)
        UnloadWhere([](const Loaded&) { return true; });
    // Without destroyAssets the objects live on with whoever refers to them, but the store no
    // longer knows them.
    m_loaded.clear();
}

bool Store::UnloadWhere(const std::function<bool(const Loaded&)>& select) {
    // The entries leave the map before anything is destroyed, so that no iteration over m_loaded
    // is under way while Destroy runs.
    std::vector<Loaded> picked;
    for (auto entry = m_loaded.begin(); entry != m_loaded.end();) {
        if (select(entry->second))
            picked.push_back(std::move(m_loaded.extract(entry++).mapped()));
        else
            ++entry;
    }
    for (const Loaded& loaded : picked)
        loaded.Destroy();
    return !picked.empty();
}

void Store::Unload(const Object& asset) {
    // Compares with the main asset of a run, whose owned objects go with it. The copied list stays
    // valid if stores open or close meanwhile.
    for (const Ref<Store>& store : std::vector(g_openStores))
        store->UnloadWhere([&](const Loaded& loaded) { return loaded.asset == &asset; });
}

// If a prefab alone uses a material, the first pass takes the prefab and the second the material.
// Every repeat follows a pass that removed entries.
void Store::UnloadUnused() {
    // An asset that goes lets go of those that it used.
    for (bool again = true; again;) {
        again = false;
        for (const Ref<Store>& store : std::vector(g_openStores))
            again |= store->UnloadWhere([](const Loaded& loaded) { return !loaded.IsUsed(); });
    }
}

} // namespace assets
