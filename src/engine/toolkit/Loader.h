#pragma once

#include "engine/toolkit/Image.h"

namespace Toolkit {

enum class LoaderFit {
    Stretch,
    /// As large as fits with its proportions kept, centred.
    Contain,
    /// At its own size, centred.
    Center,
};

/// Shows the image at a URL. It finds "ui://package/item" itself and leaves any other URL to `LoadExternal`.
class Loader : public Picture {
public:
    /// Makes the loaders of package items and of `Create`.
    static inline Delegate<Ref<Loader>()> creator;
    static Ref<Loader> Create();

    SERIALIZED PROPERTY const std::string& url() const { return m_url; }
    PROPERTY void set_url(const std::string& value);
    /// Shows a texture directly, and empties `url`.
    PROPERTY void set_texture(const Ref<TextureRegion>& value) override;
    /// The loader takes the size of its image.
    SERIALIZED PROPERTY bool autoSize() const { return m_autoSize; }
    PROPERTY void set_autoSize(bool value);
    SERIALIZED PROPERTY LoaderFit fit() const { return m_fit; }
    PROPERTY void set_fit(LoaderFit value) { SetMeshField(m_fit, value); }
    /// The image at `url` could not be loaded.
    PROPERTY bool loadFailed() const { return m_loadFailed; }

protected:
    /// Loads `url` and reports, now or later, with one of the two operations below. By default the URL is the path
    /// of a built-in resource.
    virtual void LoadExternal();
    /// The loader lets go of a texture that `OnExternalLoadSuccess` gave it.
    virtual void FreeExternal(const Ref<TextureRegion>& /*texture*/) {}
    void OnExternalLoadSuccess(const Ref<TextureRegion>& loaded);
    void OnExternalLoadFailed();

    NATIVE_ONLY Rect PictureRect() const override;
    NATIVE_ONLY void OnDisposing() override { Unload(); }

private:
    void Show(const Ref<TextureRegion>& shown);
    void Unload();

    std::string m_url;
    LoaderFit m_fit = LoaderFit::Stretch;
    bool m_autoSize = false;
    bool m_external = false;
    bool m_loadFailed = false;
};

} // namespace Toolkit
