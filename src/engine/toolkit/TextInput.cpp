#include "engine/toolkit/TextInput.h"

#include "core/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/internal/TextLayout.h"

namespace Toolkit {

TextInput::TextInput() {
    set_touchable(true);
    set_autoSize(AutoSize::None);
    onTouchBegin().Add([](EventContext& context) {
        if (const Ref<Stage> stage = Stage::Find())
            stage->set_focus(Cast<Widget>(context.sender));
    });
}

void TextInput::TypeText(std::string_view typed) {
    std::string value = text();
    bool submitted = false;
    size_t offset = 0;
    while (offset < typed.size()) {
        const size_t start = offset;
        const char32_t c = text::DecodeNext(typed, offset);
        if (c == U'\b') {
            // One character, not one byte.
            size_t end = value.size();
            while (end > 0 && (static_cast<unsigned char>(value[end - 1]) & 0xC0) == 0x80)
                --end;
            value.erase(end > 0 ? end - 1 : 0);
            continue;
        }
        if ((c == U'\n' || c == U'\r') && singleLine()) {
            submitted = true;
            continue;
        }
        if (maxLength > 0) {
            size_t count = 0;
            for (size_t at = 0; at < value.size(); text::DecodeNext(value, at))
                ++count;
            if (static_cast<int>(count) >= maxLength)
                continue;
        }
        value.append(typed.substr(start, offset - start));
    }
    if (value != text()) {
        set_text(value);
        Dispatch(events::kChanged);
    }
    if (submitted)
        Dispatch("onSubmit");
}

void TextInput::OnUpdate() {
    const Ref<Stage> stage = Stage::Find();
    const bool focused = stage && stage->focus().get() == this;
    if (focused && !Input::inputString().empty())
        TypeText(Input::inputString());
    // The caret blinks twice a second while the field has the focus.
    const bool caret = focused && static_cast<int>(Time::unscaledTime() * 2) % 2 == 0;
    if (caret != m_caretShown) {
        m_caretShown = caret;
        InvalidateMesh();
    }
}

std::string TextInput::SourceText() const {
    const std::string& value = text();
    if (value.empty())
        return m_promptText;
    if (!m_password)
        return value;
    std::string hidden;
    for (size_t at = 0; at < value.size(); text::DecodeNext(value, at))
        hidden += "*";
    return hidden;
}

void TextInput::BuildMesh(VertexBuffer& buffer) {
    const bool prompt = text().empty() && !m_promptText.empty();
    TextField::BuildMesh(buffer);
    if (prompt)
        for (Vertex& vertex : buffer.vertices)
            vertex.color.a = static_cast<uint8_t>(vertex.color.a / 2);
    if (!m_caretShown)
        return;
    TextLayout& layout = Layout();
    const float x = prompt ? 0.0f : layout.width;
    const float top = layout.lines.empty() ? 0.0f : layout.lines.back().top;
    const float height = layout.lines.empty() ? static_cast<float>(fontSize()) : layout.lines.back().height;
    buffer.ink = Ink::Solid;
    buffer.AddQuad({x + 1, top, Mathf::Max(1.0f, static_cast<float>(fontSize()) / 16), height}, {}, buffer.vertexColor);
}

} // namespace Toolkit
