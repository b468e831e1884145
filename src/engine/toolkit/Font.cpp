/*
 * Keeps fonts by name and rasterises their glyphs with FreeType into one atlas shared by all
 * faces. A Font holds a name, a file path and a bold option; FaceOf turns it, with the bold flag
 * and the preferred family suffix, into a cached Face. That Face answers for line metrics,
 * advances and glyph images, and remembers each answer by size and code point. Packing a glyph or
 * growing the atlas raises the atlas version, and AtlasTexture uploads the pixels when that
 * version differs from the last one uploaded. A glyph must therefore be drawn before the texture
 * is fetched to show up in it.
 */
#include "engine/toolkit/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <memory>

#include "core/Error.h"
#include "core/File.h"
#include "core/Log.h"
#include "core/Setting.h"
#include "core/Text.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/internal/Glyphs.h"
#include "engine/toolkit/internal/Redraw.h"

namespace Toolkit {
namespace {

const Setting<std::string> kUiFont("uiFont", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");

// The transparent comparator lets Get search with a string_view without building a string first.
std::map<std::string, Ref<Font>, std::less<>>& Registry() {
    static std::map<std::string, Ref<Font>, std::less<>> fonts;
    return fonts;
}

std::string& PreferredFace() {
    static std::string suffix = "SC";
    return suffix;
}

} // namespace

void Font::set_customBold(bool value) {
    if (value == m_customBold)
        return;
    // FaceOf reads this flag on each call, so a change can move bold text to another Face with
    // different advances.
    m_customBold = value;
    redraw::batchingDirty = true;
    ++redraw::textGeneration;
}

Ref<Font> Font::Get(std::string_view fontName) {
    if (fontName.empty())
        fontName = Config::defaultFont;
    auto& fonts = Registry();
    if (const auto found = fonts.find(fontName); found != fonts.end())
        return found->second;
    // An unknown name is stored at once with an empty path, which FaceOf takes as the system font.
    // A later Register fills in this same object, so references handed out earlier see the new
    // file.
    const Ref<Font> font = New<Font>();
    font->name = std::string(fontName);
    fonts.emplace(font->name, font);
    return font;
}

Ref<Font> Font::Register(std::string_view fontName, const std::string& filePath) {
    const Ref<Font> font = Get(fontName);
    font->path = filePath;
    ++redraw::textGeneration;
    return font;
}

void Font::PreferFace(const std::string& familySuffix) {
    if (PreferredFace() == familySuffix)
        return;
    // Faces already open stay cached. The suffix is part of the key in FaceOf, so the next lookup
    // finds or opens a different Face.
    PreferredFace() = familySuffix;
    ++redraw::textGeneration;
}

namespace glyphs {

class Face {
public:
    Face(const std::string& path, bool embolden) : m_embolden(embolden) {
        // The library is started once for all faces. If the lambda throws, the static stays
        // uninitialised and the next Face tries again.
        static FT_Library library = [] {
            FT_Library created = nullptr;
            if (FT_Init_FreeType(&created) != 0)
                throw IoError("the font library cannot start");
            return created;
        }();
        m_library = library;
        // Face 0 is opened first to learn how many faces the file holds. If that fails, m_face
        // stays null and the Face still works, with estimated metrics and default images.
        FT_Face probe = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &probe) != 0) {
            logging::Error("cannot open the font " + path);
            return;
        }
        // In a collection, take the face whose family name ends like the preferred one.
        const FT_Long count = probe->num_faces;
        // Face 0 is also the choice when no family name matches.
        FT_Long chosen = 0;
        for (FT_Long index = 0; index < count; ++index) {
            FT_Face each = nullptr;
            if (FT_New_Face(library, path.c_str(), index, &each) != 0)
                continue;
            const std::string family = each->family_name ? each->family_name : "";
            FT_Done_Face(each);
            if (family.ends_with(PreferredFace())) {
                chosen = index;
                break;
            }
        }
        FT_Done_Face(probe);
        if (FT_New_Face(library, path.c_str(), chosen, &m_face) != 0)
            m_face = nullptr;
    }
    ~Face() {
        if (m_face)
            FT_Done_Face(m_face);
    }
    // The destructor releases m_face, so a copy would release it twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Must succeed before any glyph is loaded, since the pixel size is state of the FreeType face.
    // The last size set is remembered to skip repeated calls.
    bool Select(int size) {
        if (!m_face)
            return false;
        if (size != m_size) {
            if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size)) != 0)
                return false;
            m_size = size;
        }
        return true;
    }

    LineMetrics Line(int size) {
        const auto found = m_lines.find(size);
        if (found != m_lines.end())
            return found->second;
        // Estimate for a face that cannot be used; the two parts add up to the size, as 17.6 and
        // 2.4 for size 20.
        LineMetrics metrics{static_cast<float>(size) * 0.88f, static_cast<float>(size) * 0.12f};
        if (Select(size) && m_face->units_per_EM > 0) {
            // From the design units, so that the line does not depend on hinting.
            const float scale = static_cast<float>(size) / static_cast<float>(m_face->units_per_EM);
            metrics.ascent = static_cast<float>(m_face->ascender) * scale;
            // FreeType gives the descender as negative below the baseline, and here it becomes a
            // positive distance. With 1000 units per em, a descender of -120 at size 20 gives 2.4.
            metrics.descent = -static_cast<float>(m_face->descender) * scale;
        }
        m_lines.emplace(size, metrics);
        return metrics;
    }

    float Advance(int size, char32_t codePoint) {
        // The size fills the upper 32 bits and the code point the lower, so no two pairs share a
        // key.
        const uint64_t key = (static_cast<uint64_t>(size) << 32) | codePoint;
        if (const auto found = m_advances.find(key); found != m_advances.end())
            return found->second;
        float advance = static_cast<float>(size) * 0.5f;
        if (Select(size) && FT_Load_Char(m_face, codePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            // linearHoriAdvance is 16.16 fixed point, so 65536 stands for one pixel. It is the
            // unhinted width.
            advance = static_cast<float>(m_face->glyph->linearHoriAdvance) / 65536.0f;
            if (m_embolden)
                advance += static_cast<float>(size) / 24.0f;
        }
        m_advances.emplace(key, advance);
        return advance;
    }

    GlyphImage Draw(int size, char32_t codePoint) {
        const uint64_t key = (static_cast<uint64_t>(size) << 32) | codePoint;
        if (const auto found = m_images.find(key); found != m_images.end())
            return found->second;
        GlyphImage image;
        if (Select(size) && FT_Load_Char(m_face, codePoint, FT_LOAD_NO_BITMAP) == 0) {
            FT_GlyphSlot slot = m_face->glyph;
            if (m_embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
                FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(size * 64 / 24));
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 && slot->bitmap.rows > 0)
                image = Pack(slot);
        }
        // Images without pixels, such as that of a space, are stored too, so they are not rendered
        // again.
        m_images.emplace(key, image);
        return image;
    }

private:
    // Fills the atlas in shelves: glyphs go from left to right, and a new shelf starts below the
    // tallest glyph of the last. The position is static because all faces write into the same
    // atlas.
    static GlyphImage Pack(FT_GlyphSlot slot) {
        Atlas& target = atlas();
        // Each glyph keeps an empty border of its own, so that a blur reaching that far spreads into nothing and
        // never into a neighbour; the quad that shows it takes the border in.
        constexpr int kBorder = kGlyphBorder;
        const int ink = static_cast<int>(slot->bitmap.width);
        const int rows = static_cast<int>(slot->bitmap.rows);
        const int width = ink + 2 * kBorder;
        const int height = rows + 2 * kBorder;
        constexpr int kGap = 1;
        static int shelfX = kGap;
        static int shelfY = kGap;
        static int shelfHeight = 0;
        // Wrapping comes before the height test, because it moves shelfY down and may itself make
        // the atlas too short.
        if (shelfX + width + kGap > target.width) {
            shelfX = kGap;
            shelfY += shelfHeight + kGap;
            shelfHeight = 0;
        }
        while (shelfY + height + kGap > target.height || width + 2 * kGap > target.width) {
            if (target.width >= 4096) {
                logging::Warning("the glyph atlas is full");
                return {};
            }
            Grow(target);
        }
        for (int row = 0; row < rows; ++row) {
            // Rows are copied one at a time, since the pitch of the bitmap can differ from its
            // width.
            const uint8_t* source = slot->bitmap.buffer + static_cast<ptrdiff_t>(row) * slot->bitmap.pitch;
            std::copy(source, source + ink,
                      target.pixels.begin() + static_cast<ptrdiff_t>(shelfY + kBorder + row) * target.width + shelfX +
                          kBorder);
        }
        GlyphImage image;
        image.atlasRect = Rect(static_cast<float>(shelfX), static_cast<float>(shelfY), static_cast<float>(width),
                               static_cast<float>(height));
        // bitmap_top counts upward from the baseline while y grows downward, hence the minus. The
        // border moves the corner further out: with a top of 18 and a border of 2, y is -20.
        image.offset =
            Vector2(static_cast<float>(slot->bitmap_left - kBorder), static_cast<float>(-slot->bitmap_top - kBorder));
        image.empty = false;
        shelfX += width + kGap;
        shelfHeight = std::max(shelfHeight, height);
        ++target.version;
        return image;
    }

    // Doubles both sides and copies each row to the same coordinates, so atlasRect values handed
    // out earlier, which are in pixels, still point at their glyphs.
    static void Grow(Atlas& target) {
        const int width = target.width * 2;
        const int height = target.height * 2;
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int row = 0; row < target.height; ++row)
            std::copy_n(target.pixels.begin() + static_cast<ptrdiff_t>(row) * target.width, target.width,
                        pixels.begin() + static_cast<ptrdiff_t>(row) * width);
        target.pixels = std::move(pixels);
        target.width = width;
        target.height = height;
        ++target.version;
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_embolden = false;
    int m_size = 0;
    std::map<int, LineMetrics> m_lines;
    std::map<uint64_t, float> m_advances;
    std::map<uint64_t, GlyphImage> m_images;
};

namespace {

// Turns "Some-Regular.ttc" into "Some-Bold.ttc", and gives an empty string when the name has no
// such part or the bold file does not exist.
std::string BoldFile(const std::string& path) {
    const size_t at = path.rfind("-Regular");
    if (at == std::string::npos)
        return {};
    std::string bold = path;
    bold.replace(at, 8, "-Bold");
    return file::IsFile(bold) ? bold : std::string();
}

} // namespace

Face& FaceOf(const Font& font, bool bold) {
    static std::map<std::string, std::unique_ptr<Face>> faces;
    const std::string path = font.path.empty() ? kUiFont.Get() : font.path;
    std::string file = path;
    bool embolden = false;
    if (bold) {
        // customBold skips the search for a bold file, so the regular outlines are thickened; they
        // are also thickened when no bold file is found.
        const std::string boldFile = font.customBold() ? std::string() : BoldFile(path);
        embolden = boldFile.empty();
        if (!boldFile.empty())
            file = boldFile;
    }
    // Everything that shapes a Face must be in the key, or a change of it would return the old
    // one. Thickened and plain use of one file differ by "|thick|".
    const std::string key = file + (embolden ? "|thick|" : "|") + PreferredFace();
    std::unique_ptr<Face>& face = faces[key];
    if (!face)
        face = std::make_unique<Face>(file, embolden);
    return *face;
}

LineMetrics Line(Face& face, int size) {
    return face.Line(size);
}

float Advance(Face& face, int size, char32_t codePoint) {
    return face.Advance(size, codePoint);
}

GlyphImage Draw(Face& face, int size, char32_t codePoint) {
    return face.Draw(size, codePoint);
}

Atlas& atlas() {
    static Atlas shared;
    return shared;
}

Ref<Texture2D> AtlasTexture() {
    static Ref<Texture2D> texture;
    static int uploaded = 0;
    if (!GraphicsDevice::isAvailable())
        return nullptr;
    const Atlas& source = atlas();
    if (!texture || texture->width() != source.width || texture->height() != source.height)
        texture = New<Texture2D>(source.width, source.height, TextureFormat::Alpha8);
    // Grow raises the version along with the size, so a texture made anew for a larger atlas is
    // filled here as well.
    if (uploaded != source.version) {
        texture->LoadRawTextureData(source.pixels);
        texture->Apply();
        uploaded = source.version;
    }
    return texture;
}

} // namespace glyphs
} // namespace Toolkit
