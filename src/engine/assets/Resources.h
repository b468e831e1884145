#pragma once

#include "engine/scene/Object.h"

/// The built-in resources: the files under the package's "Resources" folder and, beneath them, those embedded in
/// the executable under "Resources/". A path is relative to that folder, ignores case and may leave out the
/// extension: "UI/Base_pkg" finds "Resources/UI/Base_pkg.json".
class Resources {
public:
    /// The same object for as long as it is loaded. Nothing when no file of that path gives the type; a damaged file
    /// also logs an error. Without a type, the file's extension decides.
    static Ref<Object> Load(std::string_view path, Type type = nullptr);

    template <class T>
    NATIVE_ONLY static Ref<T> Load(std::string_view path) {
        return Cast<T>(Load(path, TypeOf<T>()));
    }

    /// Destroys an asset that was loaded from the resources or from a bundle; the next load reads it anew.
    static void UnloadAsset(const Ref<Object>& asset);
    /// Destroys every loaded asset, of the resources and of open bundles, that nothing refers to.
    static void UnloadUnusedAssets();
};
