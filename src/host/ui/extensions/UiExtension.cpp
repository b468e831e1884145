#include "host/ui/extensions/UiExtension.h"

#include <cmath>

#include "core/Format.h"
#include "core/HtmlColor.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/pointer/EventData.h"
#include "engine/scene/Time.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/ComboBox.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScenePanel.h"
#include "engine/toolkit/SceneWrapper.h"
#include "engine/toolkit/ScrollPane.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/StageCamera.h"
#include "engine/toolkit/SwipeGesture.h"
#include "engine/toolkit/Timers.h"
#include "engine/toolkit/TreeView.h"
#include "engine/tween/Tweens.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/scripthost/callbacks/Wrappers.h"
#include "host/scripthost/singleton/CoroutineManager.h"
#include "host/ui/input/Gestures.h"
#include "host/ui/manager/UIManager.h"
#include "host/ui/widgets/ArchScaleListData.h"
#include "host/ui/widgets/CenterAAPolygonMesh.h"
#include "host/ui/widgets/ComponentAnimHandler.h"
#include "host/ui/widgets/EmitComponent.h"
#include "host/ui/widgets/LayoutComponent.h"
#include "host/ui/widgets/OffsetListData.h"
#include "host/ui/widgets/RenderImage.h"
#include "lua/LuaReference.h"

using namespace Toolkit;

namespace {

/// Cancels the other touches' clicks before a click handler of a script runs.
class CancelOtherClicks final : public delegates::Native<void, EventContext&> {
public:
    void Run(EventContext& context) override {
        if (const Ref<Stage> stage = Stage::Find())
            stage->CancelOtherClicks(context.inputEvent->touchId);
    }
};

template <class T>
Ref<T> ChildAs(Panel& com, const std::string& childName) {
    return Cast<T>(com.GetChild(childName));
}

/// The colour that a widget shows: a graphic's own, or a label's or a button's title colour.
std::optional<Color> ColorOf(Widget& obj) {
    if (auto* graphic = dynamic_cast<Graphic*>(&obj))
        return graphic->color();
    if (auto* titled = dynamic_cast<TitledPanel*>(&obj))
        return titled->titleColor();
    return std::nullopt;
}

void SetColorOf(Widget& obj, Color color) {
    if (auto* graphic = dynamic_cast<Graphic*>(&obj))
        graphic->set_color(color);
    else if (auto* titled = dynamic_cast<TitledPanel*>(&obj))
        titled->set_titleColor(color);
}

std::optional<Color> ParseColor(const std::string& html) {
    const std::optional<uint32_t> rgba = text::TryParseHtmlColor(html);
    if (!rgba)
        return std::nullopt;
    const auto channel = [&](int shift) { return static_cast<float>((*rgba >> shift) & 0xFF) / 255.0f; };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

void SetShown(Widget& widget, const std::string& shown) {
    if (auto* titled = dynamic_cast<TitledPanel*>(&widget))
        titled->set_title(shown);
    else if (auto* field = dynamic_cast<TextField*>(&widget))
        field->set_text(shown);
}

template <class Visit>
void ForEachBelow(Widget& widget, const Visit& visit) {
    auto* panel = dynamic_cast<Panel*>(&widget);
    if (!panel)
        return;
    for (const Ref<Widget>& child : std::vector(panel->childList())) {
        visit(*child.get());
        ForEachBelow(*child.get(), visit);
    }
}

void SetVarPairs(TextField& field, const std::vector<std::string>& keyVars) {
    for (size_t i = 0; i + 1 < keyVars.size(); i += 2)
        field.SetVar(keyVars[i], keyVars[i + 1]);
}

} // namespace

Ref<Callable> UiExtension::GetSelfCallback(EventListener& listener, const Ref<LuaFunction>& callback,
                                           const Ref<LuaTable>& self) {
    if (!callback || !self)
        return nullptr;
    const bool cancels = cancelClickEvents.Contains(listener.type());
    return wrappers::FindOrCreate(callback, self, cancels ? Ref<Callable>(New<CancelOtherClicks>()) : nullptr);
}

void UiExtension::Add(const Ref<EventListener>& listener, const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
    if (!listener)
        return;
    if (const Ref<Callable> wrapper = GetSelfCallback(*listener, callback, self))
        listener->Add(EventHandler(wrapper));
}

void UiExtension::Remove(const Ref<EventListener>& listener, const Ref<LuaFunction>& callback,
                         const Ref<LuaTable>& self) {
    if (!listener || !callback || !self)
        return;
    if (const Ref<Callable> wrapper = wrappers::Take(callback, self))
        listener->Remove(EventHandler(wrapper));
}

void UiExtension::Set(const Ref<EventListener>& listener, const Ref<LuaFunction>& callback, const Ref<LuaTable>& self) {
    if (!listener)
        return;
    if (!callback) {
        listener->Clear();
        return;
    }
    if (const Ref<Callable> wrapper = GetSelfCallback(*listener, callback, self))
        listener->Set(EventHandler(wrapper));
}

Ref<LuaTable> UiExtension::Bind(Panel& com, const Ref<LuaTable>& self) {
    if (!self)
        return nullptr;
    if (!com.peerTable.IsNil()) {
        logging::Warning("the UI component is bound twice: " + com.name());
        return self;
    }
    if (const Ref<LuaFunction> preBind = self->GetFunction(Variant("OnPreBind")))
        preBind->Call<void>(Variant(self), Variant(Ref<Panel>(&com)));
    com.peerTable = Variant(self);
    self->Set(Variant("view"), Variant(Ref<Panel>(&com)));
    const Ref<LuaFunction> onCreate = self->GetFunction(Variant("_onCreate"));
    const Ref<LuaFunction> onDispose = self->GetFunction(Variant("_onDispose"));
    const Ref<LuaFunction> onShown = self->GetFunction(Variant("_onShown"));
    const Ref<LuaFunction> onHide = self->GetFunction(Variant("_onHide"));
    if (onDispose)
        com.onDispose().AddAction([onDispose, self] { onDispose->Call<void>(Variant(self)); });
    if (onShown)
        com.onAddedToStage().AddAction([onShown, self] { onShown->Call<void>(Variant(self)); });
    if (onHide)
        com.onRemovedFromStage().AddAction([onHide, self] { onHide->Call<void>(Variant(self)); });
    if (onCreate)
        onCreate->Call<void>(Variant(self));
    return self;
}

Ref<TextField> UiExtension::GetTextFieldChild(Panel& com, const std::string& childName) {
    return ChildAs<TextField>(com, childName);
}

Ref<RichTextField> UiExtension::GetRichTextFieldChild(Panel& com, const std::string& childName) {
    return ChildAs<RichTextField>(com, childName);
}

Ref<Button> UiExtension::GetButtonChild(Panel& com, const std::string& childName) {
    return ChildAs<Button>(com, childName);
}

Ref<Panel> UiExtension::GetComponentChild(Panel& com, const std::string& childName) {
    return ChildAs<Panel>(com, childName);
}

Ref<Shape> UiExtension::GetGraphChild(Panel& com, const std::string& childName) {
    return ChildAs<Shape>(com, childName);
}

Ref<Image> UiExtension::GetImageChild(Panel& com, const std::string& childName) {
    return ChildAs<Image>(com, childName);
}

Ref<Label> UiExtension::GetLabelChild(Panel& com, const std::string& childName) {
    return ChildAs<Label>(com, childName);
}

Ref<Loader> UiExtension::GetLoaderChild(Panel& com, const std::string& childName) {
    return ChildAs<Loader>(com, childName);
}

Ref<ProgressBar> UiExtension::GetProgressBarChild(Panel& com, const std::string& childName) {
    return ChildAs<ProgressBar>(com, childName);
}

Ref<Slider> UiExtension::GetSliderChild(Panel& com, const std::string& childName) {
    return ChildAs<Slider>(com, childName);
}

Ref<MovieClip> UiExtension::GetMovieClipChild(Panel& com, const std::string& childName) {
    return ChildAs<MovieClip>(com, childName);
}

Ref<ListView> UiExtension::GetListChild(Panel& com, const std::string& childName) {
    return ChildAs<ListView>(com, childName);
}

Ref<TreeView> UiExtension::GetTreeChild(Panel& com, const std::string& childName) {
    return ChildAs<TreeView>(com, childName);
}

Ref<ComboBox> UiExtension::GetComboBoxChild(Panel& com, const std::string& childName) {
    return ChildAs<ComboBox>(com, childName);
}

Ref<Group> UiExtension::GetGroupChild(Panel& com, const std::string& childName) {
    return ChildAs<Group>(com, childName);
}

Ref<Widget> UiExtension::GetChildInGroup(Group& group, const std::string& childName) {
    const Ref<Panel> parent = group.parent();
    if (!parent)
        return nullptr;
    for (const Ref<Widget>& child : parent->childList())
        if (child->name() == childName && child->group().get() == &group)
            return child;
    return nullptr;
}

Ref<TextInput> UiExtension::GetTextInputChild(Panel& com, const std::string& childName) {
    return ChildAs<TextInput>(com, childName);
}

List<Ref<Widget>> UiExtension::GetChildrenList(Panel& com) {
    return com.children();
}

List<Ref<Transition>> UiExtension::GetTransitionsList(Panel& com) {
    return com.transitions();
}

int UiExtension::GetTransitionCount(const Ref<Panel>& com) {
    return com && com->transitions() ? com->transitions().Count() : 0;
}

int UiExtension::GetControllerCount(const Ref<Panel>& component) {
    return component && component->controllers() ? component->controllers().Count() : 0;
}

bool UiExtension::SetVisible(const Ref<Widget>& obj, bool visible) {
    if (!obj || obj->visible() == visible)
        return false;
    obj->set_visible(visible);
    return true;
}

bool UiExtension::ReVisible(const Ref<Widget>& obj) {
    if (!obj)
        return false;
    const bool wasVisible = obj->visible();
    if (wasVisible)
        obj->set_visible(false);
    obj->set_visible(true);
    return wasVisible;
}

void UiExtension::SetTopMost(Widget& obj) {
    if (const Ref<Panel> parent = obj.parent())
        parent->AddChild(obj);
}

void UiExtension::SetBottomMost(Widget& obj) {
    if (const Ref<Panel> parent = obj.parent())
        parent->AddChildAt(obj, 0);
}

void UiExtension::AddToUiRoot(Widget& obj) {
    AddFullScreen(Root::inst(), obj);
}

void UiExtension::MakeFullScreenAndRelation(Widget& obj) {
    obj.MakeFullScreen();
    if (const Ref<Panel> parent = obj.parent())
        obj.AddRelation(*parent, Relation::Size);
}

void UiExtension::SetTextKeyVars(const Ref<TextField>& textField, const std::string& text,
                                 const std::vector<std::string>& keyVars) {
    if (!textField)
        return;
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
    if (text)
        text->set_text(value > 0 ? "+" + std::to_string(value) : std::to_string(value));
}

void UiExtension::SetTitleAndEN(Button& button, const std::string& title, const std::string& title_en,
                                float titleENSpacing) {
    button.set_title(title);
    if (const Ref<TextField> english = button.GetChildAs<TextField>("title_en")) {
        english->set_text(title_en);
        if (english->letterSpacing() != titleENSpacing)
            english->set_letterSpacing(titleENSpacing);
    }
    if (const Ref<Controller> controller = button.GetController("title_en"); controller && controller->pageCount() > 1)
        controller->set_selectedIndex(1);
}

void UiExtension::SetTitleENAndColor(Button& button, const std::string& title, const std::string& title_en,
                                     const std::string& titleColor, const std::string& enColor, float titleENSpacing) {
    SetTitleAndEN(button, title, title_en, titleENSpacing);
    if (const std::optional<Color> color = ParseColor(titleColor))
        button.set_titleColor(*color);
    if (const Ref<TextField> english = button.GetChildAs<TextField>("title_en"))
        if (const std::optional<Color> color = ParseColor(enColor))
            english->set_color(*color);
}

void UiExtension::SetStrokeOrShadowAlpha(TextField& text, float alpha) {
    if (text.strokeWidth() > 0)
        SetStrokeAlpha(text, alpha);
    else if (text.shadowOffset() != Vector2::zero)
        SetShadowAlpha(text, alpha);
}

void UiExtension::SetStrokeAlpha(TextField& text, float alpha) {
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
    const auto prefixFor = [preStr, plusThroughout](long long value) -> std::string {
        if (preStr)
            return *preStr;
        // A negative value carries its own sign, and no "+" before it.
        return value >= 0 && (plusThroughout || value > 0) ? "+" : "";
    };
    const long long first = std::llround(startNum);
    SetShown(label, prefixFor(first) + std::to_string(first));
    const Ref<Tweener> tweener = Toolkit::Tweens::To(startNum, endNum, duration);
    tweener->SetEase(easeType).SetTarget(Variant(Ref<Widget>(&label)));
    tweener->SetUserData(Variant(preStr ? *preStr : std::string(plusThroughout ? "+" : "")));
    const Weak<Widget> owner(&label);
    tweener->apply = [owner, prefixFor](Tweener& running) {
        if (const Ref<Widget> widget = owner.Lock()) {
            const long long value = std::llround(running.value.x);
            SetShown(*widget, prefixFor(value) + std::to_string(value));
        }
    };
    return tweener;
}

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
        const uint64_t digit = std::min<uint64_t>(9, n / unit);
        n -= digit * unit;
        if (const Ref<Widget>& field = textFields[static_cast<size_t>(i)])
            SetShown(*field, numberStrs[static_cast<int>(digit)]);
    }
}

Ref<TypingEffect> UiExtension::StartTypingEffect(TextField& textField) {
    const Ref<TypingEffect> effect = New<TypingEffect>(textField);
    effect->Start();
    return effect;
}

Ref<Coroutine> UiExtension::PrintAllUnscaledDuration(TypingEffect& typingEffect, float duration) {
    typingEffect.Start();
    const int count = typingEffect.textField ? typingEffect.textField->characterCount() : 0;
    const Ref<CoroutineManager> runner = CoroutineManager::Ins();
    if (count < 1 || !runner)
        return nullptr;
    return runner->StartCoroutine(TypingEffectPrint(&typingEffect, duration / static_cast<float>(count)));
}

Ref<Coroutine> UiExtension::PrintAllUnscaledTime(TypingEffect& typingEffect, float interval) {
    return Timers::StartCoroutine(TypingEffectPrint(&typingEffect, interval));
}

Routine UiExtension::TypingEffectPrint(Ref<TypingEffect> typingEffect, float interval) {
    while (typingEffect && typingEffect->Print())
        co_yield New<WaitForSecondsRealtime>(interval);
}

void UiExtension::SetColorRGBA32(Widget& obj, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SetColorOf(obj, Color32(r, g, b, a));
}

void UiExtension::GetColorRGBA32(Widget& obj, Out<uint8_t> r, Out<uint8_t> g, Out<uint8_t> b, Out<uint8_t> a) {
    const Color32 color = ColorOf(obj).value_or(Color::white);
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

void UiExtension::SetColorRGBA(Widget& obj, float r, float g, float b, float a) {
    SetColorOf(obj, {r, g, b, a});
}

void UiExtension::GetColorRGBA(Widget& obj, Out<float> r, Out<float> g, Out<float> b, Out<float> a) {
    const Color color = ColorOf(obj).value_or(Color::white);
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

void UiExtension::SetGradientColors(Graphic& gear, Color lbColor, Color ltColor, Color rtColor, Color rbColor) {
    const Color wanted[] = {lbColor, ltColor, rtColor, rbColor};
    const Array<Color> current = gear.gradientColors();
    if (current && current.Count() == 4) {
        bool changed = false;
        for (int i = 0; i < 4; ++i)
            if (!(current[i] == wanted[i])) {
                current[i] = wanted[i];
                changed = true;
            }
        if (changed)
            gear.set_gradientColors(current);
        return;
    }
    gear.set_gradientColors(Array<Color>({lbColor, ltColor, rtColor, rbColor}));
}

void UiExtension::SetGradientLR_RGBA(Graphic& obj, float lr, float lg, float lb, float la, float rr, float rg, float rb,
                                     float ra) {
    const Color left(lr, lg, lb, la);
    const Color right(rr, rg, rb, ra);
    SetGradientColors(obj, left, left, right, right);
}

void UiExtension::SetGradientTB_RGBA(Graphic& obj, float tr, float tg, float tb, float ta, float br, float bg, float bb,
                                     float ba) {
    const Color top(tr, tg, tb, ta);
    const Color bottom(br, bg, bb, ba);
    SetGradientColors(obj, bottom, top, top, bottom);
}

void UiExtension::SetGradient_RGBA(Graphic& obj, float lbr, float lbg, float lbb, float lba, float ltr, float ltg,
                                   float ltb, float lta, float rtr, float rtg, float rtb, float rta, float rbr,
                                   float rbg, float rbb, float rba) {
    SetGradientColors(obj, Color(lbr, lbg, lbb, lba), Color(ltr, ltg, ltb, lta), Color(rtr, rtg, rtb, rta),
                      Color(rbr, rbg, rbb, rba));
}

void UiExtension::ResetGradientColors(Graphic& obj) {
    SetGradientColors(obj, Color::white, Color::white, Color::white, Color::white);
}

void UiExtension::SetSkipInUiBatching(Widget& obj, bool skip, bool recursion) {
    obj.set_batchSubtree(skip);
    if (recursion)
        ForEachBelow(obj, [skip](Widget& widget) { widget.set_batchSubtree(skip); });
    obj.InvalidateBatching();
}

void UiExtension::SetClampInParentBatching(Widget& obj, bool clampInParent, bool recursion) {
    obj.set_clampInParent(clampInParent);
    if (recursion)
        ForEachBelow(obj, [clampInParent](Widget& widget) { widget.set_clampInParent(clampInParent); });
    obj.InvalidateBatching();
}

void UiExtension::SetTotalPerspective(Widget& gObject, bool perspective, float focalLength) {
    const auto apply = [perspective, focalLength](Widget& widget) {
        widget.set_perspective(perspective);
        widget.set_focalLength(focalLength);
    };
    apply(gObject);
    ForEachBelow(gObject, apply);
}

Ref<Material> UiExtension::SetCustomShader(Graphic& gObject, const std::string& shaderPath, bool setMat) {
    if (shaderPath.empty())
        return nullptr;
    if (!setMat) {
        gObject.set_shader(shaderPath);
        return nullptr;
    }
    const Ref<Shader> shader = UIManager::GetUIShader(shaderPath);
    if (!shader)
        return nullptr;
    const Ref<Material> material = New<Material>(*shader);
    material->set_name(shader->name());
    gObject.set_material(material);
    return material;
}

namespace {

void BindControllers(Panel& root, const std::string& controllerName, bool byPage) {
    const Ref<Controller> source = root.GetController(controllerName);
    if (!source)
        return;
    std::vector<Weak<Controller>> followers;
    ForEachBelow(root, [&](Widget& widget) {
        if (auto* panel = dynamic_cast<Panel*>(&widget))
            if (const Ref<Controller> follower = panel->GetController(controllerName))
                followers.emplace_back(follower);
    });
    const Weak<Controller> weakSource(source);
    const auto copy = [weakSource, followers, byPage] {
        const Ref<Controller> from = weakSource.Lock();
        if (!from)
            return;
        for (const Weak<Controller>& each : followers)
            if (const Ref<Controller> follower = each.Lock()) {
                if (byPage)
                    follower->set_selectedPage(from->selectedPage());
                else if (from->selectedIndex() < follower->pageCount())
                    follower->set_selectedIndex(from->selectedIndex());
            }
    };
    copy();
    source->onChanged().AddAction(copy);
}

} // namespace

void UiExtension::BindChildrenController(Panel& root, const std::string& controllerName) {
    BindControllers(root, controllerName, false);
}

void UiExtension::BindChildrenControllerPage(Panel& root, const std::string& controllerName) {
    BindControllers(root, controllerName, true);
}

void UiExtension::Replay(Transition& transition, int times, float delay, const Action& onComplete) {
    transition.Stop(false, false);
    transition.Play(times, delay, onComplete);
}

void UiExtension::Replay(Transition& transition, int times, float delay, float startTime, float endTime,
                         const Action& onComplete) {
    transition.Stop(false, false);
    transition.Play(times, delay, startTime, endTime, onComplete);
}

void UiExtension::PlayAllTransitions(Panel& component, int playTimes, float delay) {
    if (const List<Ref<Transition>> transitions = component.transitions())
        for (const Ref<Transition>& transition : std::vector(transitions.items()))
            transition->Play(playTimes, delay);
}

Ref<Transition> UiExtension::PlayTransition(Panel& component, const std::string& transName, int playTimes, float delay,
                                            const Action& onComplete) {
    const Ref<Transition> transition = component.GetTransition(transName);
    if (transition)
        transition->Play(playTimes, delay, onComplete);
    return transition;
}

Ref<Tweener> UiExtension::TweenMoveXY(Widget& gObject, float x, float y, float duration) {
    return gObject.TweenMove({x, y}, duration);
}

Ref<Tweener> UiExtension::TweenScaleXY(Widget& gObject, float x, float y, float duration) {
    return gObject.TweenScale({x, y}, duration);
}

Ref<Tweener> UiExtension::TweenResizeXY(Widget& gObject, float x, float y, float duration) {
    return gObject.TweenResize({x, y}, duration);
}

Ref<Tweener> UiExtension::TweenFillAmount(Picture& picture, float start, float end, float duration, EaseType ease,
                                          const Action& callback) {
    picture.set_fillAmount(start);
    const Ref<Tweener> tweener = Toolkit::Tweens::To(start, end, duration);
    const Weak<Picture> owner(&picture);
    tweener->apply = [owner](Tweener& running) {
        if (const Ref<Picture> target = owner.Lock())
            target->set_fillAmount(running.value.x);
    };
    tweener->SetEase(ease).SetTarget(Variant(Ref<Widget>(&picture))).OnComplete(callback);
    return tweener;
}

void UiExtension::OnStart1(Tweener& gTweener, const Delegate<void(Tweener&)>& callback) {
    gTweener.onStartWithTweener = callback;
}

void UiExtension::OnUpdate1(Tweener& gTweener, const Delegate<void(Tweener&)>& callback) {
    gTweener.onUpdateWithTweener = callback;
}

void UiExtension::OnComplete1(Tweener& gTweener, const Delegate<void(Tweener&)>& callback) {
    gTweener.onCompleteWithTweener = callback;
}

void UiExtension::ClearCallback(Tweener& gTweener) {
    gTweener.ClearCallbacks();
}

void UiExtension::OnUpdateInvalidBatchingState(Tweener& gTweener) {
    static const Delegate<void(Tweener&)> kRebatch = [](Tweener& tweener) {
        if (auto* widget = dynamic_cast<Widget*>(tweener.target.object()); widget && widget->IsAlive())
            widget->InvalidateBatching();
    };
    gTweener.onUpdateWithTweener = kRebatch;
}

bool UiExtension::IsActiveTweenTarget(const Ref<Widget>& gObject) {
    return gObject && gObject->alpha() > 0.01f && gObject->visible() && gObject->visibleInHierarchy() &&
           gObject->onStage();
}

bool UiExtension::IsTweenValidTransition(const Ref<TransitionItem>& item) {
    if (!item)
        return false;
    switch (item->kind) {
    case TransitionItemKind::Move:
    case TransitionItemKind::Size:
    case TransitionItemKind::Scale:
    case TransitionItemKind::Pivot:
        return IsActiveTweenTarget(item->target());
    default:
        return false;
    }
}

bool UiExtension::ContainsActiveTweener() {
    for (const Ref<Tweener>& tweener : Toolkit::Tweens::GetRunning()) {
        RefCounted* target = tweener->target.object();
        if (auto* widget = dynamic_cast<Widget*>(target)) {
            if (IsActiveTweenTarget(Ref<Widget>(widget)))
                return true;
        } else if (auto* transition = dynamic_cast<Transition*>(target)) {
            for (const Ref<TransitionItem>& item : transition->items())
                if (IsTweenValidTransition(item))
                    return true;
        } else if (auto* item = dynamic_cast<TransitionItem*>(target)) {
            if (IsTweenValidTransition(Ref<TransitionItem>(item)))
                return true;
        } else if (auto* gear = dynamic_cast<Gear*>(target)) {
            if (IsActiveTweenTarget(gear->owner()))
                return true;
        } else {
            logging::Warning("CHECK TWEEN NULL TARGET,联系客户端程序做兼容");
        }
    }
    return false;
}

bool UiExtension::ContainsActiveScrollPaneTweenerUpdate() {
    return std::exchange(ScrollPane::animationRan, false);
}

void UiExtension::ClearAllTweenerCallbacks() {
    for (const Ref<Tweener>& tweener : Toolkit::Tweens::GetRunning())
        tweener->ClearCallbacks();
}

void UiExtension::SetInvalidClickOnDrag(Widget& gObject) {
    gObject.onTouchMove().Add([](EventContext& context) {
        if (const Ref<Stage> stage = Stage::Find())
            stage->CancelClick(context.inputEvent->touchId);
    });
}

int UiExtension::GetEventID(const InputEvent& inputEvent) {
    return inputEvent.isMouse ? -1 - inputEvent.button : inputEvent.touchId;
}

int UiExtension::GetTouchID(const PointerEventData& eventData) {
    return eventData.pointerId < 0 ? 0 : eventData.pointerId;
}

void UiExtension::GetTouchPositionXY(Stage& stage, Out<float> x, Out<float> y) {
    const Vector2 position = stage.touchPosition();
    x = position.x;
    y = position.y;
}

void UiExtension::GetTouchPositionXY(Stage& stage, int touchID, Out<float> x, Out<float> y) {
    const Vector2 position = stage.GetTouchPosition(touchID);
    x = position.x;
    y = position.y;
}

void UiExtension::GetDelta(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.delta.x;
    y = gesture.delta.y;
}

void UiExtension::GetPosition(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.position.x;
    y = gesture.position.y;
}

void UiExtension::GetVelocity(const SwipeGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.velocity.x;
    y = gesture.velocity.y;
}

void UiExtension::GetDelta(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.delta.x;
    y = gesture.delta.y;
}

void UiExtension::GetStageDelta(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.stageDelta.x;
    y = gesture.stageDelta.y;
}

void UiExtension::GetPosition(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.position.x;
    y = gesture.position.y;
}

void UiExtension::GetStagePosition(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.stagePosition.x;
    y = gesture.stagePosition.y;
}

void UiExtension::GetVelocity(const TouchGesture& gesture, Out<float> x, Out<float> y) {
    x = gesture.velocity.x;
    y = gesture.velocity.y;
}

bool UiExtension::ContainsScrollX(Panel& com, bool ensureBounds) {
    const Ref<ScrollPane> pane = com.scrollPane();
    if (!pane)
        return false;
    if (ensureBounds)
        com.EnsureBounds();
    return pane->contentWidth() > pane->viewWidth();
}

bool UiExtension::ContainsScrollY(Panel& com, bool ensureBounds) {
    const Ref<ScrollPane> pane = com.scrollPane();
    if (!pane)
        return false;
    if (ensureBounds)
        com.EnsureBounds();
    return pane->contentHeight() > pane->viewHeight();
}

void UiExtension::FollowGList(Panel& followList, Panel& followToList) {
    const Ref<ScrollPane> pane = followToList.scrollPane();
    if (!pane)
        return;
    const Weak<Panel> follower(&followList);
    const Weak<Panel> leader(&followToList);
    pane->onScroll().AddAction([follower, leader] {
        const Ref<Panel> from = leader.Lock();
        const Ref<Panel> to = follower.Lock();
        if (from && to)
            to->set_contentPosition(from->contentPosition());
    });
}

void UiExtension::SetScrollPaneMaskMargin(Panel& gList, float left, float right, float top, float bottom) {
    gList.set_margin({left, right, top, bottom});
}

void UiExtension::GetScrollPaneMaskMargin(Panel& gList, Out<float> left, Out<float> right, Out<float> top,
                                          Out<float> bottom) {
    const Margin margin = gList.margin();
    left = margin.left;
    right = margin.right;
    top = margin.top;
    bottom = margin.bottom;
}

void UiExtension::GlobalToLocal(Widget& obj, float x, float y, Out<float> rx, Out<float> ry) {
    const Vector2 point = obj.GlobalToLocal({x, y});
    rx = point.x;
    ry = point.y;
}

void UiExtension::LocalToGlobal(Widget& obj, float x, float y, Out<float> rx, Out<float> ry) {
    const Vector2 point = obj.LocalToGlobal({x, y});
    rx = point.x;
    ry = point.y;
}

void UiExtension::WorldToLocal(Widget& obj, float x, float y, float z, Out<float> rx, Out<float> ry,
                               const Ref<Camera>& camera) {
    const Ref<Camera> viewer = camera ? camera : StageCamera::cachedMainCamera();
    if (!viewer)
        return;
    const Vector3 screen = viewer->WorldToScreenPoint({x, y, z});
    // The screen counts from the bottom left, the stage from the top left.
    const Vector2 point = obj.GlobalToLocal({screen.x, static_cast<float>(viewer->pixelHeight()) - screen.y});
    rx = point.x;
    ry = point.y;
}

void UiExtension::AddStageCameraToMainCamera() {
    const Ref<Camera> mainCamera = Camera::main();
    const Ref<Camera> stageCamera = StageCamera::main();
    if (mainCamera && stageCamera)
        EngineUtil::AddCameraStack(*mainCamera, *stageCamera);
}

void UiExtension::RemoveStageCameraFromMainCamera() {
    const Ref<Camera> mainCamera = Camera::main();
    const Ref<Camera> stageCamera = StageCamera::main();
    if (mainCamera && stageCamera)
        EngineUtil::RemoveCameraStack(*mainCamera, stageCamera);
}

void UiExtension::DrawCenterAAPolygon(Shape& graph, const std::vector<Vector2>& points, Color fillColor) {
    const Ref<CenterAAPolygonMesh> mesh = New<CenterAAPolygonMesh>();
    mesh->SetData(points, Color32(fillColor));
    graph.set_meshBuilder(mesh);
    graph.set_color(fillColor);
    graph.InvalidateMesh();
}

void UiExtension::DrawCenterAAPolygon(Shape& graph, float width, float height, const std::vector<Vector2>& points,
                                      Color fillColor) {
    graph.SetSize(width, height);
    DrawCenterAAPolygon(graph, points, fillColor);
}

void UiExtension::DrawCenterAAPolygonLine(Shape& graph, const std::vector<Vector2>& points, float lineSize,
                                          Color fillColor) {
    const Ref<CenterAAPolygonLineMesh> mesh = New<CenterAAPolygonLineMesh>();
    mesh->SetData(points, lineSize, Color32(fillColor));
    graph.set_meshBuilder(mesh);
    graph.set_color(fillColor);
    graph.InvalidateMesh();
}

void UiExtension::DrawCenterAAPolygonLine(Shape& graph, float width, float height, const std::vector<Vector2>& points,
                                          float lineSize, Color fillColor) {
    graph.SetSize(width, height);
    DrawCenterAAPolygonLine(graph, points, lineSize, fillColor);
}

Ref<ArchScaleListData> UiExtension::AddArchScale(ListView& gList, float edgeScale, float middleScale,
                                                 ArchScaleType archScaleType, EaseType scaleEase) {
    const Ref<ArchScaleListData> effect = New<ArchScaleListData>();
    effect->Init(gList, edgeScale, middleScale, archScaleType, scaleEase);
    effect->CheckOnUpdateCallback();
    return effect;
}

Ref<OffsetListData> UiExtension::AddOffsetItem(ListView& gList, float startOffset, float endOffset,
                                               EaseType offsetEase) {
    const Ref<OffsetListData> effect = New<OffsetListData>();
    effect->Init(gList, startOffset, endOffset, offsetEase);
    effect->CheckOnUpdateCallback();
    return effect;
}

namespace {

enum Axes { kX = 1, kY = 2 };

Ref<Tween> ShakeScale(Widget& widget, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                      int axes) {
    const Weak<Widget> owner(&widget);
    const Delegate<Vector3()> getter = [owner]() -> Vector3 {
        const Ref<Widget> target = owner.Lock();
        return target ? Vector3(target->scaleX(), target->scaleY(), 1.0f) : Vector3::one;
    };
    const Delegate<void(Vector3)> setter = [owner, axes](Vector3 value) {
        if (const Ref<Widget> target = owner.Lock())
            target->SetScale(axes & kX ? value.x : target->scaleX(), axes & kY ? value.y : target->scaleY());
    };
    return ::Tweens::Shake(getter, setter, duration, strength, vibrato, randomness, false, fadeOut);
}

Ref<Tween> ShakePosition(Widget& widget, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                         bool fadeOut, int axes) {
    const Weak<Widget> owner(&widget);
    const Delegate<Vector3()> getter = [owner]() -> Vector3 {
        const Ref<Widget> target = owner.Lock();
        return target ? Vector3(target->x(), target->y(), 0.0f) : Vector3::zero;
    };
    const Delegate<void(Vector3)> setter = [owner, axes, snapping](Vector3 value) {
        const Ref<Widget> target = owner.Lock();
        if (!target)
            return;
        const auto snap = [snapping](float v) { return snapping ? std::nearbyint(v) : v; };
        target->SetXY(axes & kX ? snap(value.x) : target->x(), axes & kY ? snap(value.y) : target->y());
    };
    return ::Tweens::Shake(getter, setter, duration, strength, vibrato, randomness, false, fadeOut);
}

} // namespace

Ref<Tween> UiExtension::DoShakeScaleX(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                      bool fadeOut) {
    return ShakeScale(gObject, duration, {strength, 0, 0}, vibrato, randomness, fadeOut, kX);
}

Ref<Tween> UiExtension::DoShakeScaleY(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                      bool fadeOut) {
    return ShakeScale(gObject, duration, {0, strength, 0}, vibrato, randomness, fadeOut, kY);
}

Ref<Tween> UiExtension::DoShakeScaleXY(Widget& gObject, float duration, float strengthX, float strengthY, int vibrato,
                                       float randomness, bool fadeOut) {
    return ShakeScale(gObject, duration, {strengthX, strengthY, 0}, vibrato, randomness, fadeOut, kX | kY);
}

Ref<Tween> UiExtension::DoShakePositionX(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                         bool snapping, bool fadeOut) {
    return ShakePosition(gObject, duration, {strength, 0, 0}, vibrato, randomness, snapping, fadeOut, kX);
}

Ref<Tween> UiExtension::DoShakePositionY(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                         bool snapping, bool fadeOut) {
    return ShakePosition(gObject, duration, {0, strength, 0}, vibrato, randomness, snapping, fadeOut, kY);
}

Ref<Tween> UiExtension::DoShakePositionXY(Widget& gObject, float duration, float strengthX, float strengthY,
                                          int vibrato, float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(gObject, duration, {strengthX, strengthY, 0}, vibrato, randomness, snapping, fadeOut, kX | kY);
}

Ref<Tween> UiExtension::DoShakeRotation(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                        bool fadeOut) {
    const Weak<Widget> owner(&gObject);
    const Delegate<Vector3()> getter = [owner]() -> Vector3 {
        const Ref<Widget> target = owner.Lock();
        return target ? Vector3(target->rotationX(), target->rotationY(), target->rotation()) : Vector3::zero;
    };
    const Delegate<void(Vector3)> setter = [owner](Vector3 value) {
        if (const Ref<Widget> target = owner.Lock())
            target->set_rotation(value.z);
    };
    return ::Tweens::Shake(getter, setter, duration, {0, 0, strength}, vibrato, randomness, false, fadeOut);
}

void UiExtension::BindBarToGrip(Slider& slider) {
    if (!slider.changeOnClick)
        return;
    const Weak<Slider> owner(&slider);
    slider.onTouchBegin().Add([owner](EventContext& context) {
        const Ref<Slider> bar = owner.Lock();
        const Ref<Widget> grip = bar ? bar->GetChild("grip") : nullptr;
        // Not for a touch that began on the grip itself, which has had it.
        if (!grip || context.initiator == Ref<EventDispatcher>(grip))
            return;
        grip->onTouchBegin().Call();
    });
}

Ref<Toolkit::UIPanel> UiExtension::GetOwnerPanel(const Ref<Widget>& displayObject) {
    const auto* container = dynamic_cast<const Toolkit::SceneContainer*>(displayObject.get());
    if (!container || !container->IsAlive() || !container->ownsSceneObject())
        return nullptr;
    const Ref<Toolkit::UIPanel> panel = container->panel();
    return panel && panel->IsAlive() ? panel : nullptr;
}

Ref<Toolkit::UIPanel> UiExtension::GetTopmostShownUIPanel() {
    const Ref<Stage> stage = Stage::Find();
    if (!stage)
        return nullptr;
    const std::vector<Ref<Widget>> children = stage->childList();
    for (size_t i = children.size(); i-- > 0;) {
        const Ref<Widget>& child = children[i];
        if (child.get() == &Root::inst())
            continue;
        const Ref<Toolkit::UIPanel> panel = GetOwnerPanel(child);
        if (!panel || !panel->isActiveAndEnabled())
            continue;
        if (const Ref<Panel> ui = panel->ui(); ui && ui->IsAlive() && ui->parent())
            return panel;
    }
    return nullptr;
}

Ref<Toolkit::BlurFilter> UiExtension::SetBlur(Widget& gObject, float blurSize) {
    Ref<Toolkit::BlurFilter> filter = gObject.filter();
    if (!filter) {
        filter = New<Toolkit::BlurFilter>();
        gObject.set_filter(filter);
    }
    filter->set_blurSize(blurSize);
    return filter;
}

void UiExtension::SetBlockColorRGBA(Widget& gObject, const Ref<MaterialPropertyBlock>& block, int propertyID, float r,
                                    float g, float b, float a) {
    const auto* wrapper = dynamic_cast<const Toolkit::SceneWrapper*>(&gObject.displayObject());
    const Ref<SceneObject> target = wrapper ? wrapper->wrapTarget() : nullptr;
    const Ref<MeshRenderer> renderer = target ? target->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer)
        return;
    const Ref<MaterialPropertyBlock> values = block ? block : New<MaterialPropertyBlock>();
    values->SetColor(propertyID, Color(r, g, b, a));
    renderer->SetPropertyBlock(values);
}

bool UiExtension::ChangeWrapTarget(Toolkit::SceneWrapper& wrapper, const Ref<SceneObject>& target, bool cloneMaterial) {
    const Ref<SceneObject> old = wrapper.wrapTarget();
    const Ref<SceneObject> next = target && target->IsAlive() ? target : nullptr;
    if (old == next)
        return false;
    wrapper.SetWrapTarget(next, cloneMaterial);
    if (old)
        Object::Destroy(old);
    return true;
}

void UiExtension::DestroyWrapTarget(Toolkit::SceneWrapper& wrapper, bool cloneMaterial) {
    ChangeWrapTarget(wrapper, nullptr, cloneMaterial);
}

Ref<Animator> UiExtension::GetWrapAnimator(Toolkit::SceneWrapper& wrapper) {
    const Ref<SceneObject> target = wrapper.wrapTarget();
    return target ? target->GetComponentInChildren<Animator>(true) : nullptr;
}

void UiExtension::SetWrapEffectUpdateModeInChildren(Toolkit::SceneWrapper& wrapper, bool unscaled, bool forceRefresh) {
    if (const Ref<SceneObject> target = wrapper.wrapTarget())
        EngineUtil::SetEffectsUpdateModeInChildren(target, unscaled, forceRefresh);
}
