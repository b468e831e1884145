/*
 * Previews an effect against the camera rig's clips. Awake stops what is already animating, lists
 * the clips and hides the effect; after that, Restart, from a button or the space key, launches
 * the Play coroutine. Play hides the subjects, lets the UI effect lead, then shows them, starts
 * the clip and sets m_playing. From then on Update counts elapsedTime up to clipLength and sets
 * the speed to 0 at the end. Speed is not stored here: it is read from and written to the global
 * time scale.
 */
#include "host/engineutil/behaviours/EffPreview.h"

#include "core/Format.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "host/engineutil/engine/EngineUtil.h"

namespace {

constexpr float kUiLeadSeconds = 2.0f / 3.0f;
constexpr float kMaxSpeed = 2.0f;
constexpr Vector2 kButtonSize(100.0f, 50.0f);
// Buttons are 50 high, so this leaves a gap of 5; the third clip's button starts at y = 110.
constexpr float kButtonPitch = 55.0f;
constexpr float kControlsLeft = 110.0f;

void PlayFromStart(const Ref<Animation>& animation, std::string_view clipName) {
    if (!animation)
        return;
    // Stopping first makes a clip that is still running begin again instead of carrying on.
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
        // Holds the rig still until Play sets the speed back to 1.
        animator->speed = 0.0f;
        clips = animator->runtimeAnimatorController()->animationClips().items();
    } else if (const auto animation = cameraRig->GetComponent<Animation>()) {
        animation->Stop();
        clips = animation->clips.items();
        // The default clip may be missing from the list, so it is put first. It may also be null,
        // which the loop below skips.
        if (!animation->clips.Contains(animation->clip))
            clips.insert(clips.begin(), animation->clip);
    }
    for (const Ref<AnimationClip>& clip : clips) {
        if (!clip)
            continue;
        clipNames.Add(clip->name());
        // Each pass overwrites the name and length, so the last clip remains: with clips of 1.5 s
        // and 3 s, clipLength is 3.
        m_clipName = clip->name();
        clipLength = clip->length();
    }
}

void EffPreview::DrawScreen() {
    for (int index = 0; index < clipNames.Count(); ++index) {
        if (DebugGui::Button({{0.0f, kButtonPitch * static_cast<float>(index)}, kButtonSize}, clipNames[index]))
            Restart(clipNames[index]);
    }
    if (DebugGui::Button({{kControlsLeft, 0.0f}, kButtonSize}, "Reset"))
        set_playSpeed(1.0f);
    DebugGui::Label({kControlsLeft, 55.0f, 100.0f, 24.0f}, "PlaySpeed:");
    // The slider shows the current time scale and writes it back each frame, so a scale of 3 set
    // elsewhere comes down to 2 here.
    set_playSpeed(DebugGui::Slider({kControlsLeft + 105.0f, 55.0f, 200.0f, 24.0f}, playSpeed(), 0.0f, kMaxSpeed));
    DebugGui::Label({kControlsLeft, 85.0f, 100.0f, 24.0f}, text::Format("{0:F2}", elapsedTime));
    DebugGui::Label({kControlsLeft + 105.0f, 85.0f, 200.0f, 24.0f}, text::Format("ClipLength:{0:F2}", clipLength));
}

void EffPreview::Update() {
    // Works before any button is pressed, because ListClips has already left a clip name behind.
    if (Input::GetKeyDown(KeyCode::Space))
        Restart(m_clipName);
    if (m_playing) {
        elapsedTime += Time::deltaTime();
        m_playing = elapsedTime < clipLength;
        // Runs once per playback, since m_playing is now false; the slider or Reset can then raise
        // the speed again.
        if (!m_playing)
            set_playSpeed(0.0f);
    }
    DrawScreen();
}

void EffPreview::Restart(const std::string& clipName) {
    m_clipName = clipName;
    // Keeps Update from counting time during the lead; Play sets it again once the clip starts.
    m_playing = false;
    elapsedTime = 0.0f;
    // Cancels a Play that is still waiting, so that two quick presses do not start the clip twice.
    StopAllCoroutines();
    StartCoroutine(Play());
}

Routine EffPreview::Play() {
    ShowSubjects(false);
    if (uiEffect)
        EngineUtil::ReActive(*uiEffect);
    co_yield New<WaitForSeconds>(kUiLeadSeconds);

    // The subjects must be active before their animations are started below.
    ShowSubjects(true);
    if (const auto animator = cameraRig ? cameraRig->GetComponent<Animator>() : nullptr) {
        animator->speed = 1.0f;
        // Time 0 starts the state from its beginning even when it is already the current one.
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
