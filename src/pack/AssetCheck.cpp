/*
 * Tries out the assets by importing them through the engine's store, and bakes navigation data
 * from the scenes. While `CheckAssets` imports, a callback shared by all stores records which file
 * uses which. Both functions wrap the work on each file in `Collect`, so that a failure is noted
 * against its path.
 */
#include "pack/AssetCheck.h"

#include "core/File.h"
#include "engine/assets/Store.h"
#include "engine/navigation/NavMeshBake.h"
#include "engine/scene/SceneObject.h"

namespace pack {
namespace {

/// Few enough to bound the memory, and enough for files that lie side by side to share what they use.
constexpr size_t kFilesBetweenSweeps = 64;

void ImportAll(assets::Store& store, const std::vector<std::string>& paths, Mistakes& mistakes) {
    for (size_t index = 0; index < paths.size(); ++index) {
        const std::string& path = paths[index];
        mistakes.Collect(path, [&] {
            if (!path.ends_with(assets::kSceneExtension)) {
                store.Load(path, nullptr);
                return;
            }
            if (file::Stem(path).find('.') != text::npos)
                throw FormatError("a scene's name must not have a dot before its extension");
            // The scene is read only to see that it can be and to report its references, so its
            // objects go at once.
            for (const Ref<SceneObject>& root : store.ReadScene(path))
                Object::DestroyImmediate(root);
        });
        // Sweeps after the files at index 0, 64, 128 and so on.
        if (index % kFilesBetweenSweeps == 0)
            assets::Store::UnloadUnused();
    }
}

} // namespace

References CheckAssets(const Content& content, const std::vector<std::string>& assetPaths) {
    References references;
    // The callback is static and refers to locals of this function, so it must be cleared before
    // the return.
    assets::Store::onReference = [&](const std::string& user, const std::string& used) {
        if (!used.starts_with("Assets/"))
            return;
        // `assetPaths` must be sorted for the binary search. A use of an unpacked file is left out
        // of the result, because the grouping of bundles looks up each used path and expects to
        // find it.
        if (!user.starts_with("Assets/"))
            content.mistakes().Add(user, "a built-in resource cannot use " + used + ", which lies in a bundle");
        else if (!std::ranges::binary_search(assetPaths, used))
            content.mistakes().Add(user, "uses " + used + ", which is not packed");
        else if (user != used)
            references[user].insert(used);
    };
    const Ref<assets::Store> store = assets::OpenFolder(content.folder(), "Assets");
    ImportAll(*store, assetPaths, content.mistakes());
    ImportAll(assets::BuiltInStore(), content.Files("Resources"), content.mistakes());
    store->Close(true);
    assets::BuiltInStore().Close(true);
    assets::Store::onReference = nullptr;
    return references;
}

std::map<std::string, Bytes> BakeNavigation(const Content& content, const std::vector<std::string>& assetPaths) {
    std::map<std::string, Bytes> baked;
    const Ref<assets::Store> store = assets::OpenFolder(content.folder(), "Assets");
    for (const std::string& path : assetPaths) {
        if (!path.ends_with(assets::kSceneExtension))
            continue;
        content.mistakes().Collect(path, [&] {
            const std::vector<Ref<SceneObject>> roots = store->ReadScene(path);
            navigation::BakeInput input;
            NavMeshBuildSettings settings;
            const bool marked = navigation::CollectScene(roots, input, settings);
            // The objects go before the bake, which works from `input` and `settings` alone.
            for (const Ref<SceneObject>& root : roots)
                Object::DestroyImmediate(root);
            if (marked) {
                const std::string stem = path.substr(0, path.size() - assets::kSceneExtension.size());
                baked[stem + std::string(kNavigationExtension)] = navigation::Bake(input, settings);
            }
        });
        assets::Store::UnloadUnused();
    }
    store->Close(true);
    return baked;
}

} // namespace pack
