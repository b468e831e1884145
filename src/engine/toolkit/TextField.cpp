#include "engine/toolkit/TextField.h"

#include <cmath>

#include "core/Text.h"
#include "engine/graphics/Texture2D.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/internal/Glyphs.h"
#include "engine/toolkit/internal/Redraw.h"
#include "engine/toolkit/internal/TextLayout.h"

namespace Toolkit {

TextField::TextField() {
    set_touchable(false);
}

TextField::~TextField() = default;

std::string TextField::parsedText() {
    std::string plain;
    for (const TextRun& run : Layout().runs)
        plain += run.text;
    return plain;
}

TextFormat TextField::textFormat() const {
    TextFormat format = m_format;
    format.color = color();
    return format;
}

void TextField::set_textFormat(const TextFormat& value) {
    set_color(value.color);
    TextFormat stored = value;
    stored.color = Color::white;
    SetLayoutField(m_format, stored);
}

TextField& TextField::SetVar(const std::string& varName, const std::string& value) {
    m_vars[varName] = value;
    m_varsChanged = true;
    return *this;
}

void TextField::ApplyVars() {
    if (m_varsChanged) {
        m_varsChanged = false;
        InvalidateLayout();
    }
}

float TextField::textWidth() {
    return Layout().width;
}

float TextField::textHeight() {
    return Layout().height;
}

int TextField::lineCount() {
    return static_cast<int>(Layout().lines.size());
}

int TextField::characterCount() {
    return static_cast<int>(Layout().glyphs.size());
}

Rect TextField::GetCharacterRect(int index) {
    const TextLayout& layout = Layout();
    if (index < 0 || index >= static_cast<int>(layout.glyphs.size()))
        return {};
    const TextLayout::Glyph& glyph = layout.glyphs[static_cast<size_t>(index)];
    const TextLayout::Line& line = layout.lines[static_cast<size_t>(glyph.line)];
    return {glyph.pen.x, line.top, glyph.advance, line.height};
}

std::string TextField::SourceText() const {
    if (m_vars.empty() || m_text.find('{') == std::string::npos)
        return m_text;
    // "{name}" and "{name=default}" take the variable's value; other braces stay as they are.
    std::string result;
    size_t position = 0;
    while (position < m_text.size()) {
        const size_t open = m_text.find('{', position);
        const size_t close = open == std::string::npos ? open : m_text.find('}', open);
        if (close == std::string::npos) {
            result.append(m_text, position);
            break;
        }
        result.append(m_text, position, open - position);
        const std::string_view inside(m_text.data() + open + 1, close - open - 1);
        const size_t equals = inside.find('=');
        const std::string_view varName = inside.substr(0, equals);
        if (const auto found = m_vars.find(varName); found != m_vars.end())
            result += found->second;
        else if (equals != std::string_view::npos)
            result += inside.substr(equals + 1);
        else
            result.append(m_text, open, close - open + 1);
        position = close + 1;
    }
    return result;
}

TextLayout& TextField::Layout() {
    if (!m_layout)
        m_layout = std::make_unique<TextLayout>();
    if (m_layoutValid && m_layoutGeneration == redraw::textGeneration)
        return *m_layout;
    m_layoutValid = true;
    m_layoutGeneration = redraw::textGeneration;
    ++Statistics::textLayouts;
    TextFormat base = m_format;
    base.color = Color::white;
    const std::string source = SourceText();
    std::vector<TextRun> runs = m_markupEnabled || ReadsHtml() ? ParseMarkup(source, ReadsHtml(), base)
                                                               : std::vector<TextRun>{{source, base, false, {}}};
    if (m_singleLine)
        for (TextRun& run : runs)
            for (char& c : run.text)
                if (c == '\n' || c == '\r')
                    c = ' ';
    const bool wraps = m_autoSize != AutoSize::Both && !m_singleLine;
    m_layout->Build(runs, wraps ? width() : -1.0f, 1.0f);
    if (m_autoSize == AutoSize::Shrink) {
        // Smaller by steps until it fits, down to a tenth.
        float scale = 1.0f;
        while (scale > 0.1f && (m_layout->width > width() + 0.01f || m_layout->height > height() + 0.01f)) {
            scale -= 0.05f;
            m_layout->Build(runs, wraps ? width() / scale : -1.0f, scale);
        }
    }
    if (m_autoSize == AutoSize::Both || m_autoSize == AutoSize::Height) {
        const Vector2 wanted(m_autoSize == AutoSize::Both ? std::ceil(m_layout->width) : width(),
                             std::ceil(m_layout->height));
        m_fitting = true;
        try {
            set_size(wanted);
        } catch (...) {
            m_fitting = false;
            throw;
        }
        m_fitting = false;
    }
    return *m_layout;
}

void TextField::InvalidateLayout() {
    m_layoutValid = false;
    InvalidateMesh();
}

void TextField::OnResized() {
    if (!m_fitting && m_autoSize != AutoSize::Both)
        m_layoutValid = false;
    InvalidateMesh();
}

namespace {

Color32 Tinted(const TextRun& run, Color32 vertexColor) {
    if (!run.hasColor)
        return vertexColor;
    const Color base = vertexColor;
    return Color(run.format.color.r, run.format.color.g, run.format.color.b, run.format.color.a * base.a);
}

} // namespace

void TextField::BuildMesh(VertexBuffer& buffer) {
    TextLayout& layout = Layout();
    const Rect rect = buffer.contentRect;
    float offsetY = 0.0f;
    if (m_verticalAlign == VerticalAlign::Middle)
        offsetY = std::floor((rect.height - layout.height) / 2);
    else if (m_verticalAlign == VerticalAlign::Bottom)
        offsetY = rect.height - layout.height;
    // Glyphs are drawn at the pixel size that the stage shows them at, so that they stay sharp.
    const float pixelsPerUnit = Mathf::Max(Root::inst().scaleX(), 0.01f);
    buffer.ink = Ink::Glyph;
    int shown = 0;
    for (const TextLayout::Line& line : layout.lines) {
        float offsetX = 0.0f;
        if (m_align == Align::Center)
            offsetX = std::floor((rect.width - line.width) / 2);
        else if (m_align == Align::Right)
            offsetX = rect.width - line.width;
        for (int i = 0; i < line.glyphCount; ++i) {
            if (m_visibleCharacters >= 0 && shown >= m_visibleCharacters)
                return;
            ++shown;
            const TextLayout::Glyph& glyph =
                layout.glyphs[static_cast<size_t>(line.firstGlyph) + static_cast<size_t>(i)];
            if (text::IsWhiteSpace(glyph.codePoint) || glyph.codePoint == U'\n')
                continue;
            const TextRun& run = layout.runs[static_cast<size_t>(glyph.run)];
            const float unitSize = static_cast<float>(std::clamp(run.format.size, 1, 256)) * layout.scale;
            const int pixelSize = std::clamp(static_cast<int>(std::lround(unitSize * pixelsPerUnit)), 1, 512);
            const float unitsPerPixel = unitSize / static_cast<float>(pixelSize);
            const glyphs::GlyphImage image =
                glyphs::Draw(glyphs::FaceOf(*Font::Get(run.format.font), run.format.bold), pixelSize, glyph.codePoint);
            if (image.empty)
                continue;
            const Vector2 pen(offsetX + glyph.pen.x, offsetY + glyph.pen.y);
            const Rect quad(pen + image.offset * unitsPerPixel, image.atlasRect.size() * unitsPerPixel);
            const Color32 tint = Tinted(run, buffer.vertexColor);
            if (m_shadowOffset != Vector2::zero) {
                Color32 shadow = m_shadowColor;
                shadow.a = static_cast<uint8_t>(shadow.a * tint.a / 255);
                buffer.AddQuad({quad.position() + m_shadowOffset, quad.size()}, image.atlasRect, shadow);
            }
            if (m_strokeWidth > 0) {
                Color32 stroke = m_strokeColor;
                stroke.a = static_cast<uint8_t>(stroke.a * tint.a / 255);
                for (const Vector2 direction : {Vector2(-1, 0), Vector2(1, 0), Vector2(0, -1), Vector2(0, 1)})
                    buffer.AddQuad({quad.position() + direction * m_strokeWidth, quad.size()}, image.atlasRect, stroke);
            }
            buffer.AddQuad(quad, image.atlasRect, tint);
            if (run.format.underline || !run.link.empty()) {
                const Rect bar(pen.x, pen.y + unitSize * 0.12f, glyph.advance, Mathf::Max(1.0f, unitSize / 16));
                const glyphs::GlyphImage solid =
                    glyphs::Draw(glyphs::FaceOf(*Font::Get(run.format.font), false), pixelSize, U'_');
                if (!solid.empty) {
                    const Rect middle(solid.atlasRect.center() - Vector2(0.25f, 0.25f), Vector2(0.5f, 0.5f));
                    buffer.AddQuad(bar, middle, tint);
                }
            }
        }
    }
}

Ref<Texture> TextField::MainTexture() const {
    return glyphs::AtlasTexture();
}

void RichTextField::OnEvent(EventContext& context) {
    if (context.type != events::kClick)
        return;
    const Vector2 point = GlobalToLocal(context.inputEvent->position());
    TextLayout& layout = Layout();
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const std::string& link = layout.runs[static_cast<size_t>(layout.glyphs[i].run)].link;
        if (!link.empty() && GetCharacterRect(static_cast<int>(i)).Contains(point)) {
            Bubble("onClickLink", Variant(link));
            return;
        }
    }
}

void TypingEffect::Start() {
    if (textField && textField->IsAlive())
        textField->set_visibleCharacters(0);
}

bool TypingEffect::Print() {
    if (!textField || !textField->IsAlive())
        return false;
    const int shown = textField->visibleCharacters();
    const int total = textField->characterCount();
    if (shown < 0 || shown >= total)
        return false;
    textField->set_visibleCharacters(shown + 1);
    return true;
}

void TypingEffect::Cancel() {
    if (textField && textField->IsAlive())
        textField->set_visibleCharacters(-1);
}

} // namespace Toolkit
