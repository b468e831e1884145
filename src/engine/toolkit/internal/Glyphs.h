#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/toolkit/Font.h"

class Texture2D;

namespace Toolkit::glyphs {

class Face;

/// In pixels at the asked size; `descent` is positive below the baseline.
struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
};

/// The empty atlas pixels around each glyph's ink, inside its place; a blur of text reaches this far at most.
inline constexpr int kGlyphBorder = 8;

/// A glyph's place in the atlas, in atlas pixels, and where its top left lies from the pen on the baseline, in pixels
/// of the size it was drawn at.
struct GlyphImage {
    Rect atlasRect;
    Vector2 offset;
    bool empty = true;
};

/// The face that draws `font`, bold or not. It is opened once.
Face& FaceOf(const Font& font, bool bold);
LineMetrics Line(Face& face, int size);
/// Unhinted, so that it grows with the size in proportion.
float Advance(Face& face, int size, char32_t codePoint);
/// Rasterizes the glyph into the atlas when it is not there yet.
GlyphImage Draw(Face& face, int size, char32_t codePoint);

/// One channel of coverage; it only grows, so a glyph keeps its place.
struct Atlas {
    int width = 512;
    int height = 512;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(512 * 512);
    /// Goes up whenever pixels change.
    int version = 1;
};
Atlas& atlas();
/// The atlas as a texture, brought up to date; absent without graphics.
Ref<Texture2D> AtlasTexture();

} // namespace Toolkit::glyphs
