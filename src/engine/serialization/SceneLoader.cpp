/*
 * Turns JSON text into scenes, templates and data assets by handing the parsed document to a fresh
 * `ObjectReader` for each call. Errors on the way come out as a `FormatError` that begins with the
 * file name.
 */
#include "engine/serialization/SceneLoader.h"

#include "core/File.h"
#include "core/Format.h"
#include "engine/serialization/internal/ObjectReader.h"

namespace {

template <class Read>
auto ReadFile(std::string_view json, const std::string& fileName, const AssetResolver& resolver, Read read) {
    try {
        const Ref<JObject> document = JObject::Parse(json);
        // The reader is a temporary: if reading throws, its destructor destroys the half-built
        // objects before the handler below runs.
        return std::invoke(read, serialization::ObjectReader(resolver), *document);
    } catch (const Error& error) {
        throw FormatError(text::Format("{0}: {1}", fileName, error.what()));
    }
}

} // namespace

Scene& SceneLoader::LoadScene(std::string_view json, const std::string& fileName, LoadSceneMode mode,
                              const AssetResolver& resolver) {
    // The file is read completely before `OpenScene` is called, so a faulty one opens no scene.
    return SceneManager::OpenScene(file::Stem(fileName), ReadScene(json, fileName, resolver), mode);
}

std::vector<Ref<SceneObject>> SceneLoader::ReadScene(std::string_view json, const std::string& fileName,
                                                     const AssetResolver& resolver) {
    return ReadFile(json, fileName, resolver, &serialization::ObjectReader::ReadScene);
}

Ref<SceneObject> SceneLoader::ReadTemplate(std::string_view json, const std::string& fileName,
                                           const AssetResolver& resolver) {
    Ref<SceneObject> root = ReadFile(json, fileName, resolver, &serialization::ObjectReader::ReadTemplate);
    // The file name is a fallback, set after the `OnAfterDeserialize` calls, which therefore still
    // see the empty name.
    if (root->name().empty())
        root->set_name(file::Stem(fileName));
    return root;
}

Ref<Object> SceneLoader::ReadDataAsset(std::string_view json, const std::string& fileName,
                                       const AssetResolver& resolver) {
    Ref<Object> asset = ReadFile(json, fileName, resolver, &serialization::ObjectReader::ReadDataAsset);
    // Empty unless the JSON has a "$name" or the object named itself.
    if (asset->name().empty())
        asset->set_name(file::Stem(fileName));
    return asset;
}
