#include "engine/graphics/Sprite.h"
#include "host/resources/files/NetFiles.h"

namespace {

using Entry = NetFiles::NetFileTexture;
using Cache = Map<std::string, Ref<Entry>>;

/// A file that is missing or is no image leaves the blank 2 x 2 texture. The entry is stored before the read, so a
/// read that raises an error leaves an entry without a texture, which answers until it is unloaded.
template <class Read>
Ref<Entry> CachedImage(const Cache& cache, const std::string& key, int format, bool mipmap, bool keepInMemory,
                       Read read) {
    Ref<Entry> entry = cache.GetOr(key, nullptr);
    if (!entry) {
        entry = New<Entry>();
        cache.Set(key, entry);
        entry->path = key;
        entry->keepInMemory = keepInMemory;
        const std::optional<Bytes> content = read();
        const auto texture = New<Texture2D>(2, 2, static_cast<TextureFormat>(format), mipmap);
        if (content)
            texture->LoadImage(*content);
        entry->texture = texture;
    }
    entry->keepInMemory = keepInMemory;
    return entry;
}

Ref<Sprite> SpriteOf(const Ref<Entry>& entry) {
    if (entry && entry->texture && !entry->sprite)
        entry->sprite = Sprite::Create(*entry->texture);
    return entry ? entry->sprite : nullptr;
}

void Evict(const Cache& cache, const std::string& key) {
    if (const Ref<Entry> entry = cache.GetOr(key, nullptr)) {
        Object::Destroy(entry->sprite);
        Object::DestroyImmediate(entry->texture);
    }
    cache.Remove(key);
}

} // namespace

Ref<Texture2D> NetFiles::LoadTexture(const std::string& filePath, int format, bool mipmap, LoadType loadType,
                                     bool keepInMemory) {
    const auto read = [&] { return LoadDataByType(filePath, loadType); };
    return CachedImage(sCachedTextureDic, text::ToLower(filePath), format, mipmap, keepInMemory, read)->texture;
}

Ref<Texture2D> NetFiles::LoadTexture(const std::string& packagePath, const std::string& fileName, int format,
                                     bool mipmap, LoadType loadType, bool keepInMemory) {
    const auto read = [&] { return LoadDataByType(packagePath, fileName, loadType); };
    const std::string key = GetPackageNetFileCachePath(packagePath, fileName);
    return CachedImage(sCachedTextureDic, key, format, mipmap, keepInMemory, read)->texture;
}

Ref<Sprite> NetFiles::LoadSprite(const std::string& filePath, int format, bool mipmap, LoadType loadType,
                                 bool keepInMemory) {
    LoadTexture(filePath, format, mipmap, loadType, keepInMemory);
    return SpriteOf(sCachedTextureDic.GetOr(text::ToLower(filePath), nullptr));
}

Ref<Sprite> NetFiles::LoadSprite(const std::string& packagePath, const std::string& fileName, int format, bool mipmap,
                                 LoadType loadType, bool keepInMemory) {
    LoadTexture(packagePath, fileName, format, mipmap, loadType, keepInMemory);
    return SpriteOf(sCachedTextureDic.GetOr(GetPackageNetFileCachePath(packagePath, fileName), nullptr));
}

void NetFiles::UnloadResource(const std::string& filePath) {
    Evict(sCachedTextureDic, text::ToLower(filePath));
}

void NetFiles::UnloadResource(const std::string& packagePath, const std::string& fileName) {
    Evict(sCachedTextureDic, GetPackageNetFileCachePath(packagePath, fileName));
}

void NetFiles::UnloadAllResources(bool forceUnloadKeepInMemory) {
    for (const auto& [key, entry] : sCachedTextureDic) {
        if (!entry || !entry->keepInMemory || forceUnloadKeepInMemory)
            Evict(sCachedTextureDic, key);
    }
}

std::string NetFiles::GetPackageNetFileCachePath(std::optional<std::string> packagePath,
                                                 std::optional<std::string> fileName) {
    return packagePath && fileName ? text::ToLower(*packagePath) + "#" + text::ToLower(*fileName) : "";
}
