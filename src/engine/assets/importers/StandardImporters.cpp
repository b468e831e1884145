/*
 * Turns the bytes of an asset into an engine object. The constants at the end pair each import
 * function with file extensions and the type it yields. The functions take their input from the
 * Import: its own bytes and path, Read for the raw bytes of a neighbouring file, and Load for
 * another asset as a finished object.
 */
#include "core/json/JsonMapper.h"
#include "engine/assets/Store.h"
#include "engine/assets/importers/TextureSettings.h"
#include "engine/graphics/ComputeShader.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/serialization/SceneLoader.h"

namespace assets {
namespace {

// A missing settings file gives the defaults, but one that exists must parse and fit
// TextureSettings in strict mode.
TextureSettings ReadSettings(Import& import) {
    const std::string path = import.path + std::string(kImportSettingsExtension);
    const std::optional<Bytes> json = import.Read(path);
    try {
        return json ? JsonMapper(JsonMapper::Mode::Strict).Read<TextureSettings>(*JToken::Parse(AsText(*json)))
                    : TextureSettings();
    } catch (const Error& error) {
        // Prefixes the path, so that the error names the settings file rather than the picture.
        throw FormatError(path + ": " + error.what());
    }
}

Ref<Object> ImportTexture(Import& import) {
    const TextureSettings settings = ReadSettings(import);
    const Ref<Texture2D> texture =
        Texture2D::FromPixels(image::Decode(import.bytes), settings.mipmaps, settings.linear);
    texture->filterMode = settings.filterMode;
    texture->set_wrapMode(settings.wrapMode);
    return texture;
}

// Loads the same path again as a Texture2D, the type kTextures pairs with ImportTexture, so the
// sprite's texture follows the same settings file.
Ref<Object> ImportSprite(Import& import) {
    return Sprite::Create(*Cast<Texture2D>(import.Load(import.path, TypeOf<Texture2D>())));
}

Ref<Object> ImportShader(Import& import) {
    return Shader::FromSourceWithIncludes(AsText(import.bytes), import.path, [&](const std::string& path) {
        // An include that cannot be read becomes nullopt, which leaves the response to the shader
        // code.
        const std::optional<Bytes> source = import.Read(path);
        return source ? std::optional<std::string>(AsText(*source)) : std::nullopt;
    });
}

Ref<Object> ImportComputeShader(Import& import) {
    return ComputeShader::FromSource(AsText(import.bytes), import.path);
}

Ref<Object> ImportMaterial(Import& import) {
    const MaterialResolver resolver{
        .shader = [&](const std::string& path) { return Cast<Shader>(import.Load(path, TypeOf<Shader>())); },
        .texture = [&](const std::string& path) { return Cast<Texture>(import.Load(path, TypeOf<Texture>())); },
    };
    return Material::FromJson(AsText(import.bytes), import.path, resolver);
}

// The resolver holds a reference to the import and must not outlive it.
AssetResolver ResolverOf(Import& import) {
    return [&import](const std::string& path, Type type) { return import.Load(path, type); };
}

Ref<Object> ImportTemplate(Import& import) {
    return SceneLoader::ReadTemplate(AsText(import.bytes), import.path, ResolverOf(import));
}

Ref<Object> ImportDataAsset(Import& import) {
    return SceneLoader::ReadDataAsset(AsText(import.bytes), import.path, ResolverOf(import));
}

const Importer kTextures({".png", ".jpg", ".jpeg"}, typeInfoOf<Texture2D>, &ImportTexture, 0);
const Importer kSprites({".png", ".jpg", ".jpeg"}, typeInfoOf<Sprite>, &ImportSprite, 1);
const Importer kShaders({".shader"}, typeInfoOf<Shader>, &ImportShader, 0);
const Importer kComputeShaders({".compute"}, typeInfoOf<ComputeShader>, &ImportComputeShader, 0);
const Importer kMaterials({".mat"}, typeInfoOf<Material>, &ImportMaterial, 0);
const Importer kTemplates({".prefab"}, typeInfoOf<SceneObject>, &ImportTemplate, 0);
const Importer kDataAssets({".asset"}, typeInfoOf<Object>, &ImportDataAsset, 0);

} // namespace
} // namespace assets
