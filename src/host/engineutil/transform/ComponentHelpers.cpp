// The operations of both classes that work on other components than transforms.

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/physics/CharacterController.h"
#include "host/engineutil/transform/TransformExtension.h"
#include "host/engineutil/transform/TransformUtil.h"

namespace {

void ClearTrails(Transform& trans) {
    for (const Ref<TrailRenderer>& trail : trans.gameObject().GetComponentsInChildren<TrailRenderer>(true))
        trail->Clear();
}

// Yields the first clip of that name in the controller's list. A null animator or an empty name
// gives null before the controller is touched.
Ref<AnimationClip> FindClip(const Ref<Animator>& animator, std::string_view name) {
    if (!animator || name.empty())
        return nullptr;
    for (const Ref<AnimationClip>& clip : animator->runtimeAnimatorController()->animationClips()) {
        if (clip && clip->name() == name)
            return clip;
    }
    return nullptr;
}

} // namespace

void TransformExtension::SetCharacterY(CharacterController& cc, Transform& trans, float plus) {
    // Only the centre's y changes. Local height 1, radius 0.5 and `plus` 2 put it at 1 + 0.5 * 2 =
    // 2.
    cc.set_center({cc.center().x, trans.localPosition().y + cc.radius() * plus, cc.center().z});
}

void TransformExtension::ClearTrailRender(Transform& trans) {
    ClearTrails(trans);
}

float TransformExtension::GetClipLength(const Ref<Animator>& anim, std::string_view clip) {
    const Ref<AnimationClip> found = FindClip(anim, clip);
    return found ? found->length() : 0.0f;
}

float TransformExtension::GetClipLengthAndPlay(const Ref<Animator>& anim, std::string_view clip) {
    const Ref<AnimationClip> found = FindClip(anim, clip);
    if (!found)
        return 0.0f;
    // A clip was found, so `anim` cannot be null here. The clip's name is passed on as the state
    // to play, so the two names have to match.
    anim->Play(clip);
    return found->length();
}

Ref<Animator> TransformUtil::RefreshAnimator(SceneObject& go) {
    // Removal has to be immediate, so that the old animator is gone before the new one is added.
    // Nothing is carried over from the old one, so callers must set up the new one.
    Object::DestroyImmediate(go.GetComponent<Animator>());
    return go.AddComponent<Animator>();
}

void TransformUtil::ClearTrailRender(Transform& trans) {
    ClearTrails(trans);
}

void TransformUtil::ClearParticles(Transform& trans) {
    // The search already visits the particle systems of all descendants, so each one is told not
    // to clear its children again.
    for (const Ref<ParticleSystem>& particles : trans.gameObject().GetComponentsInChildren<ParticleSystem>(true))
        particles->Clear(false);
}

void TransformUtil::DestroyGObj(const Ref<SceneObject>& go) {
    Object::Destroy(go);
}
