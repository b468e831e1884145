#pragma once

#include "core/json/JToken.h"
#include "engine/scene/Scene.h"

/// Gives the asset at `path`, which a field of type `type` refers to; nothing, or an error, fails the load.
using AssetResolver = Delegate<Ref<Object>(const std::string& path, Type type)>;

/// Builds scenes, templates and data assets from JSON text; docs/formats/scenes.md describes it. An error is a
/// `FormatError` that names `fileName` and the field, and leaves no object behind.
class SceneLoader {
public:
    /// Reads a scene and opens it under the file's name without folder and extension.
    static Scene& LoadScene(std::string_view json, const std::string& fileName,
                            LoadSceneMode mode = LoadSceneMode::Additive, const AssetResolver& resolver = nullptr);
    /// The detached roots of a scene, for `SceneManager::OpenScene`.
    NATIVE_ONLY static std::vector<Ref<SceneObject>> ReadScene(std::string_view json, const std::string& fileName,
                                                               const AssetResolver& resolver = nullptr);

    /// A detached hierarchy for `Object::Instantiate`. Its owner destroys it when done with it.
    static Ref<SceneObject> ReadTemplate(std::string_view json, const std::string& fileName,
                                         const AssetResolver& resolver = nullptr);

    /// An asset of the class that the member "$type" names.
    static Ref<Object> ReadDataAsset(std::string_view json, const std::string& fileName,
                                     const AssetResolver& resolver = nullptr);
};
