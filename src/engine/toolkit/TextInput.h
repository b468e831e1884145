#pragma once

#include "engine/toolkit/TextField.h"

namespace Toolkit {

/// A text that the player types. A touch gives it the stage's focus; typing goes to its end.
class TextInput : public TextField {
public:
    /// In characters; 0 for no limit.
    int maxLength = 0;

    TextInput();

    /// Shown faintly while the text is empty.
    SERIALIZED PROPERTY const std::string& promptText() const { return m_promptText; }
    PROPERTY void set_promptText(const std::string& value) { SetLayoutField(m_promptText, value); }
    SERIALIZED PROPERTY bool password() const { return m_password; }
    PROPERTY void set_password(bool value) { SetLayoutField(m_password, value); }

    /// Takes characters as the keyboard gives them: "\b" deletes one, and a line end submits a single line.
    void TypeText(std::string_view typed);

    PROPERTY EventListener& onChanged() { return Listener(events::kChanged); }
    PROPERTY EventListener& onSubmit() { return Listener("onSubmit"); }

protected:
    void OnUpdate() override;
    NATIVE_ONLY std::string SourceText() const override;
    NATIVE_ONLY void BuildMesh(VertexBuffer& buffer) override;

private:
    std::string m_promptText;
    bool m_password = false;
    bool m_caretShown = false;
};

} // namespace Toolkit
