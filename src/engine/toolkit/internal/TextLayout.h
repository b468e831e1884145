#pragma once

#include <string>
#include <vector>

#include "engine/toolkit/TextField.h"

namespace Toolkit {

/// A stretch of text in one format, from markup.
struct TextRun {
    std::string text;
    TextFormat format;
    bool hasColor = false;
    std::string link;
};

/// Splits `source` into runs by its tags: [b]-style ones, or with `html` the <b>-style ones.
std::vector<TextRun> ParseMarkup(const std::string& source, bool html, const TextFormat& base);

/// Where each character of a text goes. Units are the text's own; y grows downward from the top of the first line.
class TextLayout {
public:
    struct Glyph {
        char32_t codePoint;
        /// Left end of the pen on the baseline.
        Vector2 pen;
        float advance;
        int run;
        int line;
    };
    struct Line {
        float top = 0.0f;
        float baseline = 0.0f;
        float height = 0.0f;
        float width = 0.0f;
        int firstGlyph = 0;
        int glyphCount = 0;
    };

    /// `maxWidth` below 0 does not wrap.
    void Build(std::vector<TextRun> runs, float maxWidth, float scale);

    std::vector<TextRun> runs;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;
};

} // namespace Toolkit
