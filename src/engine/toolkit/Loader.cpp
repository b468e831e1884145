/*
 * Shows the image that a URL names. A new URL first releases the old picture, then is looked up
 * among the packages or handed to LoadExternal, which answers through OnExternalLoadSuccess or
 * OnExternalLoadFailed. The m_external flag marks a texture that came that way, so Unload knows
 * when to call FreeExternal.
 */
#include "engine/toolkit/Loader.h"

#include "engine/assets/Resources.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/toolkit/Package.h"

namespace Toolkit {

Ref<Loader> Loader::Create() {
    if (creator)
        if (Ref<Loader> made = creator())
            return made;
    return New<Loader>();
}

void Loader::set_url(const std::string& value) {
    if (value == m_url)
        return;
    // Has to come first: it uses the texture still on show and m_external to decide whether
    // FreeExternal is due.
    Unload();
    m_url = value;
    m_loadFailed = false;
    if (m_url.empty())
        return;
    if (m_url.starts_with("ui://")) {
        if (const Ref<TextureRegion> image = Package::GetImageByUrl(m_url))
            Show(image);
        else
            m_loadFailed = true;
        return;
    }
    LoadExternal();
}

void Loader::set_texture(const Ref<TextureRegion>& value) {
    Unload();
    m_url.clear();
    m_loadFailed = false;
    Show(value);
}

void Loader::set_autoSize(bool value) {
    m_autoSize = value;
    if (m_autoSize && texture())
        SetSize(texture()->width(), texture()->height());
}

void Loader::LoadExternal() {
    const Ref<Object> asset = Resources::Load(url());
    if (const Ref<Texture2D> loaded = Cast<Texture2D>(asset))
        OnExternalLoadSuccess(New<TextureRegion>(*loaded));
    else if (const Ref<Sprite> sprite = Cast<Sprite>(asset))
        OnExternalLoadSuccess(New<TextureRegion>(*sprite));
    else
        OnExternalLoadFailed();
}

void Loader::OnExternalLoadSuccess(const Ref<TextureRegion>& loaded) {
    // A late report can reach a loader that is no longer alive; it is dropped.
    if (!IsAlive())
        return;
    m_external = true;
    m_loadFailed = false;
    Show(loaded);
}

void Loader::OnExternalLoadFailed() {
    if (!IsAlive())
        return;
    m_loadFailed = true;
    Show(nullptr);
}

Rect Loader::PictureRect() const {
    const Ref<TextureRegion> shown = texture();
    const Rect whole = ContentRect();
    if (!shown || m_fit == LoaderFit::Stretch || shown->width() <= 0 || shown->height() <= 0)
        return whole;
    Vector2 size(shown->width(), shown->height());
    if (m_fit == LoaderFit::Contain) {
        // The smaller ratio keeps both sides inside: 200 by 100 in an area of 100 by 100 gives
        // min(0.5, 1), so 100 by 50.
        const float factor = Mathf::Min(whole.width / size.x, whole.height / size.y);
        size = size * factor;
    }
    return {whole.center() - size / 2.0f, size};
}

void Loader::Show(const Ref<TextureRegion>& shown) {
    // Calls the base setter, because the override would unload and empty the URL.
    Picture::set_texture(shown);
    if (shown && m_autoSize)
        SetSize(shown->width(), shown->height());
}

void Loader::Unload() {
    const Ref<TextureRegion> shown = texture();
    if (m_external && shown)
        FreeExternal(shown);
    m_external = false;
    Picture::set_texture(nullptr);
}

} // namespace Toolkit
