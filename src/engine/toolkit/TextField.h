#pragma once

#include <map>
#include <memory>

#include "engine/toolkit/Graphic.h"

namespace Toolkit {

class TextLayout;

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

enum class AutoSize {
    None,
    /// The field takes the size of its text, which does not wrap.
    Both,
    Height,
    /// The text gets smaller until it fits.
    Shrink,
};

struct TextFormat {
    /// Empty for the default font.
    std::string font;
    /// Drawn as at least 1 and at most 256.
    int size = 24;
    Color color = Color::white;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    float letterSpacing = 0.0f;
    float lineSpacing = 0.0f;

    bool operator==(const TextFormat& other) const = default;
};

/// A text. Its measures depend neither on the screen nor on whether there are graphics.
class TextField : public Graphic {
public:
    TextField();
    ~TextField() override;

    SERIALIZED PROPERTY const std::string& text() const { return m_text; }
    PROPERTY void set_text(const std::string& value) { SetLayoutField(m_text, value); }
    /// What is shown: without markup, and with the variables filled in.
    PROPERTY std::string parsedText();

    /// Its colour is the widget's `color`.
    PROPERTY TextFormat textFormat() const;
    PROPERTY void set_textFormat(const TextFormat& value);
    SERIALIZED PROPERTY const std::string& font() const { return m_format.font; }
    PROPERTY void set_font(const std::string& value) { SetLayoutField(m_format.font, value); }
    SERIALIZED PROPERTY int fontSize() const { return m_format.size; }
    PROPERTY void set_fontSize(int value) { SetLayoutField(m_format.size, value); }
    SERIALIZED PROPERTY bool bold() const { return m_format.bold; }
    PROPERTY void set_bold(bool value) { SetLayoutField(m_format.bold, value); }
    SERIALIZED PROPERTY float letterSpacing() const { return m_format.letterSpacing; }
    PROPERTY void set_letterSpacing(float value) { SetLayoutField(m_format.letterSpacing, value); }
    SERIALIZED PROPERTY float lineSpacing() const { return m_format.lineSpacing; }
    PROPERTY void set_lineSpacing(float value) { SetLayoutField(m_format.lineSpacing, value); }

    SERIALIZED PROPERTY Align align() const { return m_align; }
    PROPERTY void set_align(Align value) { SetMeshField(m_align, value); }
    SERIALIZED PROPERTY VerticalAlign verticalAlign() const { return m_verticalAlign; }
    PROPERTY void set_verticalAlign(VerticalAlign value) { SetMeshField(m_verticalAlign, value); }
    SERIALIZED PROPERTY AutoSize autoSize() const { return m_autoSize; }
    PROPERTY void set_autoSize(AutoSize value) { SetLayoutField(m_autoSize, value); }
    SERIALIZED PROPERTY bool singleLine() const { return m_singleLine; }
    PROPERTY void set_singleLine(bool value) { SetLayoutField(m_singleLine, value); }
    /// Reads [b], [i], [u], [color=#rrggbb], [size=n] and [url=target].
    SERIALIZED PROPERTY bool markupEnabled() const { return m_markupEnabled; }
    PROPERTY void set_markupEnabled(bool value) { SetLayoutField(m_markupEnabled, value); }

    SERIALIZED PROPERTY float strokeWidth() const { return m_strokeWidth; }
    PROPERTY void set_strokeWidth(float value) { SetMeshField(m_strokeWidth, value); }
    SERIALIZED PROPERTY Color strokeColor() const { return m_strokeColor; }
    PROPERTY void set_strokeColor(Color value) { SetMeshField(m_strokeColor, value); }
    SERIALIZED PROPERTY Vector2 shadowOffset() const { return m_shadowOffset; }
    PROPERTY void set_shadowOffset(Vector2 value) { SetMeshField(m_shadowOffset, value); }
    SERIALIZED PROPERTY Color shadowColor() const { return m_shadowColor; }
    PROPERTY void set_shadowColor(Color value) { SetMeshField(m_shadowColor, value); }

    /// Gives "{name}" and "{name=default}" in the text a value, which shows at the next layout or `ApplyVars`.
    TextField& SetVar(const std::string& varName, const std::string& value);
    void ApplyVars();

    PROPERTY float textWidth();
    PROPERTY float textHeight();
    PROPERTY int lineCount();
    /// Of `parsedText`.
    PROPERTY int characterCount();
    /// Only so many characters are drawn; negative for all.
    PROPERTY int visibleCharacters() const { return m_visibleCharacters; }
    PROPERTY void set_visibleCharacters(int value) { SetMeshField(m_visibleCharacters, value); }
    /// The box of a character of `parsedText`, from the field's top left.
    Rect GetCharacterRect(int index);

    /// Lays the text out and builds its mesh now instead of before the next frame.
    void Redraw() { mesh(); }

protected:
    /// The text to lay out.
    NATIVE_ONLY virtual std::string SourceText() const;
    NATIVE_ONLY virtual bool ReadsHtml() const { return false; }
    NATIVE_ONLY TextLayout& Layout();
    NATIVE_ONLY void InvalidateLayout();

    NATIVE_ONLY void BuildMesh(VertexBuffer& buffer) override;
    NATIVE_ONLY Ref<Texture> MainTexture() const override;
    NATIVE_ONLY void OnResized() override;

    template <class T>
    NATIVE_ONLY void SetLayoutField(T& field, const T& value) {
        if (SetDrawingField(field, value))
            InvalidateLayout();
    }

private:
    std::string m_text;
    TextFormat m_format;
    Align m_align = Align::Left;
    VerticalAlign m_verticalAlign = VerticalAlign::Top;
    AutoSize m_autoSize = AutoSize::Both;
    bool m_singleLine = false;
    bool m_markupEnabled = false;
    float m_strokeWidth = 0.0f;
    Color m_strokeColor = Color::black;
    Vector2 m_shadowOffset;
    Color m_shadowColor = Color::black;
    int m_visibleCharacters = -1;
    std::map<std::string, std::string, std::less<>> m_vars;
    bool m_varsChanged = false;
    std::unique_ptr<TextLayout> m_layout;
    bool m_layoutValid = false;
    int m_layoutGeneration = 0;
    bool m_fitting = false;
};

/// A text with the tags <b>, <i>, <u>, <br>, <font color size> and <a href>. A click on a link bubbles `onClickLink`.
class RichTextField : public TextField {
protected:
    NATIVE_ONLY bool ReadsHtml() const override { return true; }
    NATIVE_ONLY void OnEvent(EventContext& context) override;
};

/// Uncovers a text one character at a time.
class TypingEffect : public RefCounted {
public:
    READONLY Ref<TextField> textField;

    explicit TypingEffect(TextField& field) : textField(&field) {}

    /// Hides every character.
    void Start();
    /// Shows one more; false when there was none left, or the field is disposed.
    bool Print();
    /// Shows them all.
    void Cancel();
};

} // namespace Toolkit
