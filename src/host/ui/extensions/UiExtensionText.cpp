/*
 * Fills and styles text fields and titled panels, including template variables, fonts, strokes,
 * shadows, running numbers and typed-out text. The variable setters store their values on the
 * field first and call ApplyVars last. Numbers shown on general widgets go through SetShown, which
 * picks title or text by widget type. The two timed print methods run the same coroutine,
 * TypingEffectPrint, but only one of them starts the effect itself.
 */
#include "host/ui/extensions/UiExtension.h"

#include "core/Format.h"
#include "core/HtmlColor.h"
#include "core/Log.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Timers.h"
#include "engine/tween/Tweens.h"
#include "host/scripthost/singleton/CoroutineManager.h"

using namespace Toolkit;

namespace {

std::optional<Color> ParseColor(const std::string& html) {
    const std::optional<uint32_t> rgba = text::TryParseHtmlColor(html);
    if (!rgba)
        return std::nullopt;
    // Red sits in the top byte and alpha in the lowest, so 0xFF8000FF gives red 1, green about
    // 0.5, blue 0 and alpha 1.
    const auto channel = [&](int shift) { return static_cast<float>((*rgba >> shift) & 0xFF) / 255.0f; };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

// A widget that is neither a titled panel nor a text field is left as it is.
void SetShown(Widget& widget, const std::string& shown) {
    if (auto* titled = dynamic_cast<TitledPanel*>(&widget))
        titled->set_title(shown);
    else if (auto* field = dynamic_cast<TextField*>(&widget))
        field->set_text(shown);
}

void SetVarPairs(TextField& field, const std::vector<std::string>& keyVars) {
    // Testing i + 1 keeps an empty list and a last key without a value out of the loop.
    for (size_t i = 0; i + 1 < keyVars.size(); i += 2)
        field.SetVar(keyVars[i], keyVars[i + 1]);
}

} // namespace

void UiExtension::SetTextKeyVars(const Ref<TextField>& textField, const std::string& text,
                                 const std::vector<std::string>& keyVars) {
    if (!textField)
        return;
    // With an odd count the text is still shown, but no variable is set or applied.
    if (keyVars.size() % 2 != 0) {
        logging::Warning(text::Format("SetTextKeyVars需要key-value成对的参数:{0}", textField->name()));
        textField->set_text(text);
        return;
    }
    SetVarPairs(*textField, keyVars);
    textField->set_text(text);
    textField->ApplyVars();
}

void UiExtension::SetKeyVars(const Ref<TextField>& textField, const std::vector<std::string>& keyVars) {
    if (!textField)
        return;
    // Unlike in SetTextKeyVars, an odd count leaves the field wholly unchanged.
    if (keyVars.size() % 2 != 0) {
        logging::Warning(text::Format("SetKeyVars需要key-value成对的参数:{0}", textField->name()));
        return;
    }
    SetVarPairs(*textField, keyVars);
    textField->ApplyVars();
}

void UiExtension::SetTextVars(const Ref<TextField>& textField, const std::string& text,
                              const std::vector<std::string>& vars) {
    if (!textField)
        return;
    // The names are positions: the first value is stored as "0", the second as "1". Passing fewer
    // values than before does not remove the higher-numbered ones here.
    for (size_t i = 0; i < vars.size(); ++i)
        textField->SetVar(std::to_string(i), vars[i]);
    textField->set_text(text);
    textField->ApplyVars();
}

void UiExtension::SetVars(const Ref<TextField>& textField, const std::vector<std::string>& vars) {
    if (!textField)
        return;
    for (size_t i = 0; i < vars.size(); ++i)
        textField->SetVar(std::to_string(i), vars[i]);
    textField->ApplyVars();
}

void UiExtension::SetFont(const Ref<TextField>& textField, const std::string& font) {
    // A null field is ignored and an equal font skips the setter, so SetTextArrayFont and
    // SetTitleFont need no checks of their own.
    if (textField && textField->font() != font)
        textField->set_font(font);
}

void UiExtension::SetFontSize(const Ref<TextField>& textField, int fontSize) {
    if (textField && textField->fontSize() != fontSize)
        textField->set_fontSize(fontSize);
}

void UiExtension::SetFontAndSize(const Ref<TextField>& textField, const std::string& font, int fontSize) {
    SetFont(textField, font);
    SetFontSize(textField, fontSize);
}

void UiExtension::SetTextArrayFont(const std::vector<Ref<TextField>>& textFields, const std::string& font) {
    for (const Ref<TextField>& field : textFields)
        SetFont(field, font);
}

std::string UiExtension::GetTitleFont(TitledPanel& label) {
    const Ref<TextField> field = label.GetTextField();
    return field ? field->font() : std::string();
}

void UiExtension::SetTitleFont(TitledPanel& label, const std::string& font) {
    SetFont(label.GetTextField(), font);
}

// Copies style and layout settings but not the text itself; position and size follow only when
// asked for.
void UiExtension::CopyFrom(TextField& target, TextField& source, bool copyPos, bool copySize) {
    target.set_textFormat(source.textFormat());
    target.SetPivot(source.pivot().x, source.pivot().y, source.pivotAsAnchor());
    if (copyPos)
        target.set_position(source.position());
    if (copySize)
        target.set_size(source.size());
    target.set_align(source.align());
    target.set_verticalAlign(source.verticalAlign());
    target.set_autoSize(source.autoSize());
    target.set_strokeWidth(source.strokeWidth());
    target.set_shadowOffset(source.shadowOffset());
    target.set_strokeColor(source.strokeColor());
    target.set_shadowColor(source.shadowColor());
    target.set_singleLine(source.singleLine());
    target.set_markupEnabled(source.markupEnabled());
}

void UiExtension::SetTextNumber(const Ref<TextField>& text, int64_t value) {
    if (text)
        text->set_text(std::to_string(value));
}

void UiExtension::SetTextAdditionNumber(const Ref<TextField>& text, int64_t value) {
    // 5 gives "+5", 0 gives "0" and -5 gives "-5".
    if (text)
        text->set_text(value > 0 ? "+" + std::to_string(value) : std::to_string(value));
}

void UiExtension::SetTitleAndEN(Button& button, const std::string& title, const std::string& title_en,
                                float titleENSpacing) {
    button.set_title(title);
    // The child and the controller are both optional; a button without them just gets its title.
    if (const Ref<TextField> english = button.GetChildAs<TextField>("title_en")) {
        english->set_text(title_en);
        if (english->letterSpacing() != titleENSpacing)
            english->set_letterSpacing(titleENSpacing);
    }
    // Index 1 is valid only when the controller has at least two pages.
    if (const Ref<Controller> controller = button.GetController("title_en"); controller && controller->pageCount() > 1)
        controller->set_selectedIndex(1);
}

void UiExtension::SetTitleENAndColor(Button& button, const std::string& title, const std::string& title_en,
                                     const std::string& titleColor, const std::string& enColor, float titleENSpacing) {
    SetTitleAndEN(button, title, title_en, titleENSpacing);
    // A colour string that does not parse leaves the present colour in place.
    if (const std::optional<Color> color = ParseColor(titleColor))
        button.set_titleColor(*color);
    if (const Ref<TextField> english = button.GetChildAs<TextField>("title_en"))
        if (const std::optional<Color> color = ParseColor(enColor))
            english->set_color(*color);
}

// The stroke takes precedence: with both present only its alpha changes, and with neither nothing
// does.
void UiExtension::SetStrokeOrShadowAlpha(TextField& text, float alpha) {
    if (text.strokeWidth() > 0)
        SetStrokeAlpha(text, alpha);
    else if (text.shadowOffset() != Vector2::zero)
        SetShadowAlpha(text, alpha);
}

void UiExtension::SetStrokeAlpha(TextField& text, float alpha) {
    // Changes alpha on a copy to keep the RGB part, so the result has to go back through the
    // setter.
    Color color = text.strokeColor();
    color.a = alpha;
    text.set_strokeColor(color);
}

void UiExtension::SetStrokeRGB(TextField& text, float r, float g, float b) {
    text.set_strokeColor({r, g, b, text.strokeColor().a});
}

void UiExtension::SetStrokeRGBA(TextField& text, float r, float g, float b, float a) {
    text.set_strokeColor({r, g, b, a});
}

void UiExtension::SetShadowAlpha(TextField& text, float alpha) {
    Color color = text.shadowColor();
    color.a = alpha;
    text.set_shadowColor(color);
}

void UiExtension::SetShadowRGB(TextField& text, float r, float g, float b) {
    text.set_shadowColor({r, g, b, text.shadowColor().a});
}

void UiExtension::SetShadowRGBA(TextField& text, float r, float g, float b, float a) {
    text.set_shadowColor({r, g, b, a});
}

void UiExtension::SetShadowOffsetX(TextField& text, float x) {
    text.set_shadowOffset({x, text.shadowOffset().y});
}

void UiExtension::SetShadowOffsetY(TextField& text, float y) {
    text.set_shadowOffset({text.shadowOffset().x, y});
}

void UiExtension::SetShadowOffsetXY(TextField& text, float x, float y) {
    text.set_shadowOffset({x, y});
}

Ref<Tweener> UiExtension::TweenNumberText(Widget& label, float startNum, float endNum, float duration,
                                          EaseType easeType, const std::optional<std::string>& preStr) {
    // With no prefix given, a positive start shows "+" throughout; otherwise each value chooses its own.
    const bool plusThroughout = !preStr && startNum > 0;
    // Captured by value, because the tween calls it after this method has returned. Without a
    // given prefix, a start of -5 shows "-5", "0", "+3", while a start of 5 shows "+5" and then
    // "+0" at zero. A given prefix goes before each value, negative ones included.
    const auto prefixFor = [preStr, plusThroughout](long long value) -> std::string {
        if (preStr)
            return *preStr;
        // A negative value carries its own sign, and no "+" before it.
        return value >= 0 && (plusThroughout || value > 0) ? "+" : "";
    };
    const long long first = std::llround(startNum);
    // Shows the start value at once instead of waiting for the tween's first apply.
    SetShown(label, prefixFor(first) + std::to_string(first));
    const Ref<Tweener> tweener = Toolkit::Tweens::To(startNum, endNum, duration);
    tweener->SetEase(easeType).SetTarget(Variant(Ref<Widget>(&label)));
    // The stored prefix is empty when each value chooses its own sign.
    tweener->SetUserData(Variant(preStr ? *preStr : std::string(plusThroughout ? "+" : "")));
    // The tween may outlive the label, so apply locks a weak reference and does nothing once the
    // label is gone.
    const Weak<Widget> owner(&label);
    tweener->apply = [owner, prefixFor](Tweener& running) {
        if (const Ref<Widget> widget = owner.Lock()) {
            // Halves round away from zero, so 2.5 shows as 3 and -2.5 as -3.
            const long long value = std::llround(running.value.x);
            SetShown(*widget, prefixFor(value) + std::to_string(value));
        }
    };
    return tweener;
}

// Writes one digit per widget from the left, without a sign. 57 on four widgets puts 5 and 7 in
// the first two and leaves the others untouched. A number too long for the widgets shows all
// nines: 1234 on three gives 999.
void UiExtension::SetTextArrayNumStr(const std::vector<Ref<Widget>>& textFields, int64_t totalNum) {
    // The magnitude, as unsigned so that the most negative number has one too.
    uint64_t n = totalNum < 0 ? 0 - static_cast<uint64_t>(totalNum) : static_cast<uint64_t>(totalNum);
    int digits = 1;
    for (uint64_t rest = n; rest >= 10; rest /= 10)
        ++digits;
    const int shown = std::min(digits, static_cast<int>(textFields.size()));
    for (int i = 0; i < shown; ++i) {
        uint64_t unit = 1;
        for (int k = 0; k < shown - 1 - i; ++k)
            unit *= 10;
        // The cap makes a too long number saturate: for 1234 on three widgets, 1234 / 100 is 12
        // and becomes 9, leaving 334, whose 33 tens become 9 as well.
        const uint64_t digit = std::min<uint64_t>(9, n / unit);
        n -= digit * unit;
        // A null entry still uses up its digit, so the later widgets keep their places.
        if (const Ref<Widget>& field = textFields[static_cast<size_t>(i)])
            SetShown(*field, numberStrs[static_cast<int>(digit)]);
    }
}

Ref<TypingEffect> UiExtension::StartTypingEffect(TextField& textField) {
    const Ref<TypingEffect> effect = New<TypingEffect>(textField);
    effect->Start();
    return effect;
}

// Spreads the duration evenly over the characters: 2 seconds for 40 characters gives a delay of
// 0.05. Null means there was no character to print or no coroutine manager, though the effect has
// been started by then.
Ref<Coroutine> UiExtension::PrintAllUnscaledDuration(TypingEffect& typingEffect, float duration) {
    typingEffect.Start();
    const int count = typingEffect.textField ? typingEffect.textField->characterCount() : 0;
    const Ref<CoroutineManager> runner = CoroutineManager::Ins();
    if (count < 1 || !runner)
        return nullptr;
    return runner->StartCoroutine(TypingEffectPrint(&typingEffect, duration / static_cast<float>(count)));
}

// Does not call Start, so the caller must have started the effect, for example through
// StartTypingEffect.
Ref<Coroutine> UiExtension::PrintAllUnscaledTime(TypingEffect& typingEffect, float interval) {
    return Timers::StartCoroutine(TypingEffectPrint(&typingEffect, interval));
}

// Takes the effect as a Ref by value, so the coroutine keeps it alive between steps. It prints
// before the first wait and ends when Print returns false; the waits run in real time, whatever
// the time scale.
Routine UiExtension::TypingEffectPrint(Ref<TypingEffect> typingEffect, float interval) {
    while (typingEffect && typingEffect->Print())
        co_yield New<WaitForSecondsRealtime>(interval);
}
