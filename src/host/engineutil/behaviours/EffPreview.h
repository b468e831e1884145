#pragma once

#include "engine/scene/Behaviour.h"

/// A developer's tool for a test scene: plays an effect together with a clip of a camera rig, at a chosen speed.
/// It shows a button for each clip; the space key repeats the last one.
class EffPreview : public Behaviour {
public:
    /// Has an `Animator` or an `Animation`.
    Ref<SceneObject> cameraRig;
    Ref<SceneObject> effect;
    /// Optional; it starts 2/3 s before the rest.
    Ref<SceneObject> uiEffect;

    READONLY List<std::string> clipNames;
    /// Seconds: the length of the rig's last clip, and how long the preview has played.
    READONLY float clipLength = 0.0f;
    READONLY float elapsedTime = 0.0f;

    /// 0 to 2; it is the global time scale, and drops to 0 at the end of the clip.
    PROPERTY float playSpeed() const;
    PROPERTY void set_playSpeed(float value);

    void Restart(const std::string& clipName);

protected:
    void Awake() override;
    void Update() override;

private:
    void ListClips();
    void DrawScreen();
    void ShowSubjects(bool visible);
    Routine Play();

    std::string m_clipName;
    bool m_playing = false;
};
