/*
 * Turns marked-up text into runs of one format each, and runs into placed glyphs and lines.
 * ParseMarkup walks the source once with a stack of open tags, and the text between two tags takes
 * the format on top of that stack. TextLayout::Build measures the characters of such runs and
 * gathers them in a pending line, which it places at a line end, when the line grows too wide, and
 * once more after the last run. Glyphs name their run and their line by index, so Build replaces
 * the three lists together.
 */
#include "engine/toolkit/internal/TextLayout.h"

#include <charconv>
#include <cmath>

#include "core/HtmlColor.h"
#include "core/Text.h"
#include "engine/toolkit/internal/Glyphs.h"

namespace Toolkit {
namespace {

/// Characters that never begin a line.
bool ClosesLine(char32_t c) {
    // Build passes over a break in front of one of these, so the character before it moves down to
    // the next line as well.
    switch (c) {
    case U'。':
    case U'，':
    case U'、':
    case U'！':
    case U'？':
    case U'）':
    case U'」':
    case U'』':
    case U'】':
    case U'：':
    case U'；':
    case U'…':
    case U'ー':
    case U'っ':
    case U'ゃ':
    case U'ゅ':
    case U'ょ':
    case U'・':
    case U'.':
    case U',':
    case U'!':
    case U'?':
    case U')':
    case U':':
    case U';':
    case U'%':
        return true;
    default:
        return false;
    }
}

/// Scripts that are written without spaces, so a line may break between any two of their characters.
bool BreaksAnywhere(char32_t c) {
    // Hangul syllables (U+AC00 to U+D7A3) lie outside these ranges, so Korean text breaks at its
    // spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

std::optional<Color> ParseColorText(std::string_view value) {
    const std::optional<uint32_t> rgba = text::TryParseHtmlColor(value);
    if (!rgba)
        return std::nullopt;
    // Red sits in the top byte and alpha in the lowest: 0xFF8000FF gives 1.0, about 0.502, 0.0 and
    // 1.0.
    const auto channel = [&](int shift) { return static_cast<float>((*rgba >> shift) & 0xFF) / 255.0f; };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

int ParseInt(std::string_view text, int fallback) {
    int value = fallback;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "20px" gives 20. Text that is
    // empty, begins with something else (a plus sign too) or overflows an int gives the fallback.
    return result.ec == std::errc() ? value : fallback;
}

std::string AttributeOf(std::string_view tag, std::string_view name) {
    // A find counts when an equals sign follows it, after spaces or not; otherwise the search goes
    // on one character later. Case matters here, as the tag keeps the case of the source.
    size_t at = tag.find(name);
    while (at != std::string_view::npos) {
        size_t position = at + name.size();
        while (position < tag.size() && tag[position] == ' ')
            ++position;
        if (position < tag.size() && tag[position] == '=') {
            ++position;
            while (position < tag.size() && tag[position] == ' ')
                ++position;
            if (position < tag.size() && (tag[position] == '"' || tag[position] == '\'')) {
                const char quote = tag[position++];
                const size_t end = tag.find(quote, position);
                // With no closing quote the count is npos, and substr then takes the rest of the
                // tag.
                return std::string(tag.substr(position, end == std::string_view::npos ? end : end - position));
            }
            const size_t end = tag.find_first_of(" ", position);
            return std::string(tag.substr(position, end == std::string_view::npos ? end : end - position));
        }
        at = tag.find(name, at + 1);
    }
    return {};
}

} // namespace

std::vector<TextRun> ParseMarkup(const std::string& source, bool html, const TextFormat& base) {
    struct State {
        TextFormat format;
        bool hasColor;
        std::string link;
        std::string tag;
    };
    // The bottom entry holds the base format and is not popped, so stack.back() is valid
    // throughout.
    std::vector<State> stack{{base, false, {}, {}}};
    std::vector<TextRun> runs;
    const char open = html ? '<' : '[';
    const char close = html ? '>' : ']';
    std::string pending;
    // Text takes the state on top of the stack at this moment, so this has to run before each push
    // or pop. Empty text makes no run.
    auto flush = [&] {
        if (pending.empty())
            return;
        const State& state = stack.back();
        runs.push_back({std::move(pending), state.format, state.hasColor, state.link});
        pending.clear();
    };
    size_t position = 0;
    while (position < source.size()) {
        const size_t tagStart = source.find(open, position);
        if (tagStart == std::string::npos) {
            pending += source.substr(position);
            break;
        }
        const size_t tagEnd = source.find(close, tagStart + 1);
        if (tagEnd == std::string::npos) {
            // An opening mark without a closing one after it is plain text, and so is all that
            // follows it.
            pending += source.substr(position);
            break;
        }
        pending += source.substr(position, tagStart - position);
        const std::string_view tag(source.data() + tagStart + 1, tagEnd - tagStart - 1);
        position = tagEnd + 1;
        std::string name(tag.substr(0, tag.find_first_of(" =")));
        // std::tolower is undefined for negative values, which the bytes of non-ASCII characters
        // have where char is signed; hence the cast.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!name.empty() && name[0] == '/') {
            flush();
            const std::string closed = name.substr(1);
            // Closes the innermost open tag of this name together with those opened inside it:
            // after "[b][i]x[/b]" the italic has ended too. If no open tag has the name, the
            // formats stay and the closing tag leaves no text.
            for (size_t i = stack.size(); i-- > 1;)
                if (stack[i].tag == closed) {
                    stack.resize(i);
                    break;
                }
            continue;
        }
        if (html && (name == "br" || name == "br/")) {
            // The break joins the pending text, so it starts no new run and takes the format
            // around it.
            pending += '\n';
            continue;
        }
        // Starting from the enclosing state is what makes nested tags add up.
        State next = stack.back();
        next.tag = name;
        if (name == "b") {
            next.format.bold = true;
        } else if (name == "i") {
            next.format.italic = true;
        } else if (name == "u") {
            next.format.underline = true;
        } else if (!html && (name == "color" || name == "size" || name == "url")) {
            const std::string value(tag.substr(std::min(tag.size(), tag.find('=') + 1)));
            if (name == "color") {
                if (const std::optional<Color> color = ParseColorText(value)) {
                    next.format.color = *color;
                    next.hasColor = true;
                }
            } else if (name == "size") {
                // A size that doesn't parse keeps that of the enclosing text.
                next.format.size = ParseInt(value, next.format.size);
            } else {
                next.link = value;
            }
        } else if (html && name == "font") {
            if (const std::optional<Color> color = ParseColorText(AttributeOf(tag, "color"))) {
                next.format.color = *color;
                next.hasColor = true;
            }
            next.format.size = ParseInt(AttributeOf(tag, "size"), next.format.size);
        } else if (html && name == "a") {
            next.link = AttributeOf(tag, "href");
        } else {
            // Not a tag that this knows: it is text.
            pending.append(source, tagStart, tagEnd - tagStart + 1);
            continue;
        }
        // Runs while the old state is still on top, so the text in front of the tag keeps its
        // format.
        flush();
        stack.push_back(std::move(next));
    }
    flush();
    return runs;
}

void TextLayout::Build(std::vector<TextRun> newRuns, float maxWidth, float newScale) {
    runs = std::move(newRuns);
    scale = newScale;
    glyphs.clear();
    lines.clear();
    width = 0.0f;
    height = 0.0f;

    struct Pending {
        char32_t codePoint;
        float advance;
        int run;
        float ascent;
        float descent;
        float lineSpacing;
    };
    std::vector<Pending> line;
    float lineWidth = 0.0f;
    float top = 0.0f;
    // Line metrics of the first run stand for empty lines.
    const TextFormat& first = runs.empty() ? TextFormat() : runs[0].format;

    // Places the first `count` pending characters as one line and keeps the rest for the next. The
    // tallest ascent and descent among them set the line's height, so runs of mixed sizes share
    // one baseline.
    auto emit = [&](size_t count) {
        float ascent = 0.0f;
        float descent = 0.0f;
        float spacing = 0.0f;
        // Reached for a text without characters and after a final line end, so "a\n" makes two
        // lines.
        if (count == 0) {
            const glyphs::LineMetrics metrics =
                glyphs::Line(glyphs::FaceOf(*Font::Get(first.font), first.bold), std::clamp(first.size, 1, 256));
            ascent = metrics.ascent * scale;
            descent = metrics.descent * scale;
            spacing = first.lineSpacing;
        }
        for (size_t i = 0; i < count; ++i) {
            ascent = std::max(ascent, line[i].ascent);
            descent = std::max(descent, line[i].descent);
            spacing = std::max(spacing, line[i].lineSpacing);
        }
        Line placed;
        placed.top = top;
        placed.baseline = top + ascent;
        placed.height = ascent + descent;
        placed.firstGlyph = static_cast<int>(glyphs.size());
        float pen = 0.0f;
        for (size_t i = 0; i < count; ++i) {
            // The line is appended after its glyphs, so lines.size() is already its index here.
            glyphs.push_back({line[i].codePoint,
                              {pen, placed.baseline},
                              line[i].advance,
                              line[i].run,
                              static_cast<int>(lines.size())});
            pen += line[i].advance;
        }
        // Spaces at a wrapped line's end take no room.
        float trimmed = pen;
        for (size_t i = count; i-- > 0 && text::IsWhiteSpace(line[i].codePoint);)
            trimmed -= line[i].advance;
        placed.width = trimmed;
        placed.glyphCount = static_cast<int>(count);
        lines.push_back(placed);
        width = std::max(width, trimmed);
        // Leaves out the spacing below the line, which counts once another line follows.
        height = top + placed.height;
        top += placed.height + spacing;
        line.erase(line.begin(), line.begin() + static_cast<ptrdiff_t>(count));
        lineWidth = 0.0f;
        // Added up afresh from what is left, so rounding errors don't build up from line to line.
        for (const Pending& rest : line)
            lineWidth += rest.advance;
    };

    for (size_t runIndex = 0; runIndex < runs.size(); ++runIndex) {
        const TextRun& run = runs[runIndex];
        const int size = std::clamp(run.format.size, 1, 256);
        // A name in front of `::` is looked up among namespaces and types, so `glyphs::` means the
        // namespace and not the member of that name.
        glyphs::Face& face = glyphs::FaceOf(*Font::Get(run.format.font), run.format.bold);
        const glyphs::LineMetrics metrics = glyphs::Line(face, size);
        size_t offset = 0;
        while (offset < run.text.size()) {
            const char32_t c = text::DecodeNext(run.text, offset);
            // Dropped without a glyph, so a "\r\n" pair takes one index.
            if (c == U'\r')
                continue;
            if (c == U'\n') {
                // The line end itself is a glyph of no width, so that characters keep their indices.
                line.push_back({c, 0.0f, static_cast<int>(runIndex), metrics.ascent * scale, metrics.descent * scale,
                                run.format.lineSpacing});
                emit(line.size());
                continue;
            }
            const float advance = (glyphs::Advance(face, size, c) + run.format.letterSpacing) * scale;
            line.push_back({c, advance, static_cast<int>(runIndex), metrics.ascent * scale, metrics.descent * scale,
                            run.format.lineSpacing});
            lineWidth += advance;
            // White space may hang over the edge, and the next visible character then triggers the
            // wrap. A lone character stays even if it is too wide, as an empty line in its place
            // would gain nothing.
            if (maxWidth < 0 || lineWidth <= maxWidth || line.size() == 1 || text::IsWhiteSpace(c))
                continue;
            // Break at the last opportunity that leaves something on this line.
            size_t cut = 0;
            // With a width of 50 and advances of 10, "abc def" overflows at "e" with 60. The
            // search finds the space before "d", so cut is 4: "abc " is placed with a width of 30,
            // and "de" stays pending with 20.
            for (size_t i = line.size() - 1; i > 0; --i) {
                const char32_t before = line[i - 1].codePoint;
                const char32_t after = line[i].codePoint;
                if (ClosesLine(after))
                    continue;
                if (text::IsWhiteSpace(before) || BreaksAnywhere(before) || BreaksAnywhere(after)) {
                    cut = i;
                    break;
                }
            }
            // No break was found, as in a word longer than the line. Just the newest character
            // moves on, whatever it is, even one that ClosesLine names.
            if (cut == 0)
                cut = line.size() - 1;
            emit(cut);
        }
    }
    emit(line.size());
    if (glyphs.empty() && runs.empty())
        width = 0.0f;
}

} // namespace Toolkit
