#include "host/engineutil/behaviours/EffPreview.h"

#include "core/Format.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/Shape.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/ValueBar.h"
#include "host/engineutil/engine/EngineUtil.h"

namespace {

constexpr float kUiLeadSeconds = 2.0f / 3.0f;
constexpr float kMaxSpeed = 2.0f;
constexpr Vector2 kButtonSize(100.0f, 50.0f);
constexpr float kButtonPitch = 55.0f;
constexpr float kControlsLeft = 110.0f;
constexpr Color kButtonColor(0.15f, 0.17f, 0.2f, 0.85f);

template <class T>
Ref<T> AddWidget(Toolkit::Panel& parent, Rect area) {
    const Ref<T> widget = New<T>();
    widget->SetXY(area.x, area.y);
    widget->SetSize(area.width, area.height);
    parent.AddChild(*widget);
    return widget;
}

Ref<Toolkit::TextField> AddText(Toolkit::Panel& parent, Rect area, const std::string& text) {
    const auto field = AddWidget<Toolkit::TextField>(parent, area);
    field->set_fontSize(16);
    field->set_text(text);
    field->set_touchable(false);
    return field;
}

void AddButton(Toolkit::Panel& parent, Vector2 position, const std::string& title, const Action& action) {
    const auto face = AddWidget<Toolkit::Shape>(parent, {position, kButtonSize});
    face->set_color(kButtonColor);
    face->onClick().AddAction(action);
    AddText(parent, {position.x + 8.0f, position.y + 14.0f, kButtonSize.x - 16.0f, 22.0f}, title);
}

Ref<Toolkit::Slider> AddSlider(Toolkit::Panel& parent, Rect area) {
    const auto slider = AddWidget<Toolkit::Slider>(parent, area);
    AddWidget<Toolkit::Shape>(*slider, {Vector2::zero, area.size()})->set_color(kButtonColor);
    AddWidget<Toolkit::Shape>(*slider, {Vector2::zero, area.size()})->name = "bar";
    slider->set_max(kMaxSpeed);
    return slider;
}

void PlayFromStart(const Ref<Animation>& animation, std::string_view clipName) {
    if (!animation)
        return;
    animation->Stop();
    animation->Play(clipName);
}

} // namespace

float EffPreview::playSpeed() const {
    return Time::timeScale();
}

void EffPreview::set_playSpeed(float value) {
    Time::set_timeScale(Mathf::Clamp(value, 0.0f, kMaxSpeed));
}

void EffPreview::Awake() {
    if (const Ref<Animation> own = GetComponent<Animation>())
        own->Stop();
    if (cameraRig)
        ListClips();
    if (effect)
        effect->SetActive(false);
}

void EffPreview::ListClips() {
    std::vector<Ref<AnimationClip>> clips;
    if (const auto animator = cameraRig->GetComponent<Animator>()) {
        animator->speed = 0.0f;
        clips = animator->runtimeAnimatorController()->animationClips().items();
    } else if (const auto animation = cameraRig->GetComponent<Animation>()) {
        animation->Stop();
        clips = animation->clips.items();
        if (!animation->clips.Contains(animation->clip))
            clips.insert(clips.begin(), animation->clip);
    }
    for (const Ref<AnimationClip>& clip : clips) {
        if (!clip)
            continue;
        clipNames.Add(clip->name());
        m_clipName = clip->name();
        clipLength = clip->length();
    }
}

void EffPreview::OnEnable() {
    BuildScreen();
}

void EffPreview::OnDisable() {
    if (m_screen)
        m_screen->Dispose();
}

void EffPreview::BuildScreen() {
    const Ref<EffPreview> self = this;
    m_screen = AddWidget<Toolkit::Panel>(Toolkit::Root::inst(), Rect::zero);
    float y = 0.0f;
    for (const std::string& clipName : clipNames) {
        AddButton(*m_screen, {0.0f, y}, clipName, [self, clipName] { self->Restart(clipName); });
        y += kButtonPitch;
    }
    AddButton(*m_screen, {kControlsLeft, 0.0f}, "Reset", [self] { self->set_playSpeed(1.0f); });
    AddText(*m_screen, {kControlsLeft, kButtonPitch, 100.0f, 22.0f}, "PlaySpeed:");
    m_speedSlider = AddSlider(*m_screen, {kControlsLeft + 100.0f, kButtonPitch, 200.0f, 22.0f});
    m_speedSlider->onChanged().AddAction([self] { self->set_playSpeed(static_cast<float>(self->m_speedSlider->value())); });
    m_status = AddText(*m_screen, {kControlsLeft, kButtonPitch + 30.0f, 300.0f, 22.0f}, "");
}

void EffPreview::Update() {
    if (Input::GetKeyDown(KeyCode::Space))
        Restart(m_clipName);
    if (m_playing) {
        elapsedTime += Time::deltaTime();
        m_playing = elapsedTime < clipLength;
        if (!m_playing)
            set_playSpeed(0.0f);
    }
    if (!m_screen)
        return;
    m_speedSlider->set_value(playSpeed());
    m_status->set_text(text::Format("{0:F2}    ClipLength:{1:F2}", elapsedTime, clipLength));
}

void EffPreview::Restart(const std::string& clipName) {
    m_clipName = clipName;
    m_playing = false;
    elapsedTime = 0.0f;
    StopAllCoroutines();
    StartCoroutine(Play());
}

Routine EffPreview::Play() {
    ShowSubjects(false);
    if (uiEffect)
        EngineUtil::ReActive(*uiEffect);
    co_yield New<WaitForSeconds>(kUiLeadSeconds);

    ShowSubjects(true);
    if (const auto animator = cameraRig ? cameraRig->GetComponent<Animator>() : nullptr) {
        animator->speed = 1.0f;
        animator->Play(m_clipName, -1, 0.0f);
    } else if (cameraRig) {
        PlayFromStart(cameraRig->GetComponent<Animation>(), m_clipName);
    }
    PlayFromStart(GetComponent<Animation>(), "");
    m_playing = true;
}

void EffPreview::ShowSubjects(bool visible) {
    for (const Ref<SceneObject>& subject : {effect, cameraRig}) {
        if (subject)
            subject->SetActive(visible);
    }
}
