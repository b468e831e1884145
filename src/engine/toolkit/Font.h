#pragma once

#include <string>
#include <string_view>

#include "core/Ref.h"

namespace Toolkit {

/// A typeface under the name by which texts ask for it.
class Font : public RefCounted {
public:
    READONLY std::string name;
    /// The font file; empty for the system's, which the `uiFont` setting names.
    READONLY std::string path;

    /// Bold text is drawn by thickening the outlines. Without it the face is drawn as it is.
    PROPERTY bool customBold() const { return m_customBold; }
    PROPERTY void set_customBold(bool value);

    /// The registered font; a name not seen before stands for the system's font. Empty is `Config.defaultFont`.
    static Ref<Font> Get(std::string_view fontName);
    /// Texts that are laid out from now on take the font from this file.
    static Ref<Font> Register(std::string_view fontName, const std::string& filePath);
    /// In a file with several faces, texts laid out from now on use the first whose family name ends like this.
    static void PreferFace(const std::string& familySuffix);

private:
    bool m_customBold = false;
};

} // namespace Toolkit
