/*
 * Makes a character's eyes and head follow a spot. Initialising finds the head bone, the face
 * renderer and the four eye shapes, and turns the component off when one of these searches fails.
 * `Update` places a helper frame at the head with the object's own rotation, and `LateUpdate`
 * measures angles in that frame, so it relies on `Update` having run. The eyes are driven through
 * blend-shape weights, the head through a rotation whose strength, `_slerpFactor`, is raised or
 * lowered by two coroutines. `HeadStep` swaps these whenever its gaze decision flips.
 */
#include "host/characters/RoleGazeController.h"

#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/engineutil/transform/TransformUtil.h"

namespace {

constexpr std::string_view kHeadBone = "Role_dorvheadBip001 Head";
/// The eye shapes, in the order of the index map.
constexpr std::string_view kShapes[] = {"眼球左转", "眼球右转", "眼球上提", "眼球下拉"};
// Indexes both `kShapes` and `blendShapeNameIndexMap`, so the order must stay the same in all
// three.
enum Shape { kLeft, kRight, kUp, kDown };
constexpr float kDegrees = 57.29578f;

struct Ranges {
    Vector2 gazeTurnMinMax;
    Vector2 eyeTurnMinMax;
    Vector2 headTurnMinMax;
};

/// A posture read from a table without its ranges has none: every range is then (0, 0).
Ranges RangesOf(const Ref<GazeTurnData>& turn) {
    if (!turn)
        return {};
    return {turn->gazeTurnMinMax, turn->eyeTurnMinMax, turn->headTurnMinMax};
}

// The bound on the angle's own side, as a magnitude. With (-10, 25), an angle of -5 gives 10 and
// one of 5 gives 25, so `Scaled` turns them into -0.5 and 0.2.
float Bound(float angle, Vector2 range) {
    return std::fabs(angle >= 0.0f ? range.y : range.x);
}

/// Held to -1 to 1; 0 when the bound is 0, as with a range that was never given.
float Scaled(float angle, Vector2 range) {
    const float bound = Bound(angle, range);
    return bound == 0.0f ? 0.0f : std::clamp(angle / bound, -1.0f, 1.0f);
}

float Lerp(float from, float to, float weight) {
    return from + (to - from) * std::clamp(weight, 0.0f, 1.0f);
}

} // namespace

Ref<RoleGazeController> RoleGazeController::BindGazeController(const std::string& modelId,
                                                               const Ref<Transform>& modelRoot,
                                                               const Ref<Transform>& gazespot) {
    if (!modelRoot)
        throw NullError("modelRoot");
    const Ref<RoleGazeController> controller =
        EngineUtil::GetOrAddComponent<RoleGazeController>(modelRoot->gameObject());
    controller->InitGazeController(modelId, modelRoot, gazespot);
    return controller;
}

void RoleGazeController::InitGazeController(const std::string& modelId, const Ref<Transform>& root,
                                            const Ref<Transform>& gazeSpot) {
    modleId = modelId;
    // `Awake` passes whatever `modelRoot` holds, which may be none; then just the model id is
    // kept.
    if (!root)
        return;
    modelRoot = root;
    const Ref<Transform> head = TransformUtil::FindChild(*root, kHeadBone, true, true);
    if (!head) {
        logging::Warning(root->name() + "can not find : " + std::string(kHeadBone));
        set_enabled(false);
        return;
    }
    headBone = head;
    for (const Ref<Renderer>& renderer : root->gameObject().GetComponentsInChildren<Renderer>(false)) {
        if (renderer->name().ends_with("_face")) {
            // The first renderer with this name ending settles the search, even when it is not a
            // skinned one; `faceSkin` then keeps what it held before.
            if (const Ref<SkinnedMeshRenderer> skinned = Cast<SkinnedMeshRenderer>(renderer))
                faceSkin = skinned;
            break;
        }
    }
    if (!faceSkin) {
        logging::Warning(root->name() + "can not find : faceSkin");
        set_enabled(false);
        return;
    }
    blendShapeNameIndexMap.clear();
    if (const Ref<Mesh> mesh = faceSkin->sharedMesh) {
        for (const std::string_view shape : kShapes)
            blendShapeNameIndexMap.push_back(mesh->GetBlendShapeIndex(shape));
        // Runs after all four indices are stored, so the map is complete even when a missing shape
        // ends the method before the gaze spot is taken over.
        for (size_t shape = 0; shape < std::size(kShapes); ++shape) {
            if (blendShapeNameIndexMap[shape] < 0) {
                logging::Warning(root->name() + " can not find BlendShape " + std::string(kShapes[shape]));
                set_enabled(false);
                return;
            }
        }
    }
    eyeGazeSpot = gazeSpot;
}

Ref<RoleGazeConfigData> RoleGazeController::gazeConfigData() {
    // Made on first use, so setting the configuration to none means a return to the defaults.
    if (!_gazeConfig)
        _gazeConfig = RoleGazeConfigData::GetDefaultData();
    return _gazeConfig;
}

void RoleGazeController::set_gazeConfigData(const Ref<RoleGazeConfigData>& value) {
    _gazeConfig = value;
}

void RoleGazeController::RefreshConfigData(const Ref<RoleGazeConfigData>& data) {
    // The gaze distance and the eye curves apply from the next step, but `nowGazeData` stays with
    // the earlier record until `ChangeGazeData` is called.
    _gazeConfig = data;
}

void RoleGazeController::ChangeGazeData(bool wetherStand) {
    const Ref<RoleGazeConfigData> config = gazeConfigData();
    nowGazeData = wetherStand ? config->StandGazeData : config->MoveGazeData;
}

void RoleGazeController::ForceStopHeadGaze() {
    forceStopHeadGaze = true;
}

void RoleGazeController::CancelStopForceHeadGaze() {
    forceStopHeadGaze = false;
}

void RoleGazeController::Awake() {
    nowGazeData = gazeConfigData()->StandGazeData;
    const Ref<SceneObject> frame = New<SceneObject>("supHeadBone");
    frame->transform().SetParent(&transform(), true);
    supHeadBoneTrans = &frame->transform();
    InitGazeController("temp", modelRoot, eyeGazeSpot);
    for (int index = 0; index < transform().childCount(); ++index) {
        Transform& child = transform().GetChild(index);
        if (child.name().ends_with("_skin")) {
            // Only the first child with this ending is looked at. Without an animator the tag test
            // in `HeadStep` fails, so the head does not engage while the eyes still can.
            _animator = child.gameObject().GetComponent<Animator>();
            break;
        }
    }
}

void RoleGazeController::OnEnable() {
    // With `_shouldHeadGaze` cleared, the next `HeadStep` sees a fresh rise if the spot is in view
    // and starts the routine again from a factor of 0.
    _shouldHeadGaze = _prevShouldHeadGaze = _invertInterpolation = false;
    _curCurve = nullptr;
    _slerpFactor = _nowHeadSpeed = 0.0f;
}

void RoleGazeController::OnDisable() {
    StopRoutine(_startGazeCoroutine);
    StopRoutine(_stopGazeCoroutine);
}

void RoleGazeController::OnDestroy() {
    if (supHeadBoneTrans)
        Object::Destroy(&supHeadBoneTrans->gameObject());
    // Cleared so that the update methods return early from here on.
    supHeadBoneTrans = nullptr;
}

void RoleGazeController::Update() {
    if (!headBone || !eyeGazeSpot || !supHeadBoneTrans)
        return;
    // The position follows the head but the rotation is the object's, so angles are measured
    // against the body and not against a head that is already turned.
    supHeadBoneTrans->SetPositionAndRotation(headBone->position(), transform().rotation());
}

void RoleGazeController::LateUpdate() {
    if (!headBone || !eyeGazeSpot || !supHeadBoneTrans || !nowGazeData)
        return;
    if (!stopEyeGaze)
        EyeStep();
    HeadStep();
}

bool RoleGazeController::GazeCondition() {
    if (!eyeGazeSpot->gameObject().activeInHierarchy())
        return false;
    // The negated comparison also rejects a distance that is not a number; the z test below works
    // the same way.
    if (!(Vector3::Distance(eyeGazeSpot->position(), transform().position()) < gazeConfigData()->GazeRange))
        return false;
    const Vector3 p = supHeadBoneTrans->InverseTransformPoint(eyeGazeSpot->position()).normalized();
    if (!(p.z > nowGazeData->zoffset))
        return false;
    // `p` is a direction of length 1, so its y and x are sines: an x of 0.5 gives 90 - 60 = 30
    // degrees. The clamps keep a rounding error just past 1 from giving no number. Both angles
    // stay within -90 to 90, so a wider range cuts nothing off, and `zoffset` decides about spots
    // behind.
    const float alt = std::asin(std::clamp(p.y, -1.0f, 1.0f)) * kDegrees;
    const float az = 90.0f - std::acos(std::clamp(p.x, -1.0f, 1.0f)) * kDegrees;
    const Vector2 vertical = RangesOf(nowGazeData->verticalTurnData).gazeTurnMinMax;
    const Vector2 horizontal = RangesOf(nowGazeData->horizontalTurnData).gazeTurnMinMax;
    return vertical.x < alt && alt < vertical.y && horizontal.x < az && az < horizontal.y;
}

float RoleGazeController::HorizontalAngle(Vector3 toSpot) const {
    return Vector3::SignedAngle(supHeadBoneTrans->forward(), Vector3::ProjectOnPlane(toSpot, Vector3::up), Vector3::up);
}

void RoleGazeController::EyeStep() {
    const Ranges across = RangesOf(nowGazeData->horizontalTurnData);
    const Ranges upright = RangesOf(nowGazeData->verticalTurnData);
    // New angles are measured only once the timer has passed `eyeCheckTime`; on the frames
    // between, the weights are written again from the last ones.
    if (eyeTickTime > eyeCheckTime) {
        eyeTickTime = 0.0f;
        if (GazeCondition()) {
            const Vector3 toSpot = eyeGazeSpot->position() - headBone->position();
            // Ranges come from script data and may put their minimum above their maximum, which this clamp takes.
            const float h = Mathf::Clamp(HorizontalAngle(toSpot), across.eyeTurnMinMax.x, across.eyeTurnMinMax.y);
            eyeAzimuth = Scaled(h, across.eyeTurnMinMax);
            eyeHorizontalAngle = h;
            const Vector3 right = supHeadBoneTrans->right();
            // Measured from the spot to forward, the reverse of the order in `HeadStep`, so a spot
            // above gives a positive angle here. The default curve turns that into a positive
            // weight, which selects the up shape.
            const float raw =
                Vector3::SignedAngle(Vector3::ProjectOnPlane(toSpot, right), supHeadBoneTrans->forward(), right);
            const float p = Mathf::Clamp(raw, -upright.eyeTurnMinMax.y, -upright.eyeTurnMinMax.x);
            eyeAltitude = Scaled(p, upright.eyeTurnMinMax);
            eyeverticalAngle = p;
        } else {
            eyeAzimuth = eyeAltitude = eyeHorizontalAngle = eyeverticalAngle = 0.0f;
        }
    } else {
        eyeTickTime += Time::deltaTime();
    }
    const Ref<RoleGazeConfigData> config = gazeConfigData();
    const float wH = std::clamp(
        config->eyeHorizontalCurve ? config->eyeHorizontalCurve->Evaluate(eyeHorizontalAngle) : 0.0f, -100.0f, 100.0f);
    const float wV = std::clamp(config->eyeVerticalCurve ? config->eyeVerticalCurve->Evaluate(eyeverticalAngle) : 0.0f,
                                -100.0f, 100.0f);
    if (!faceSkin)
        return;
    const int shapes = faceSkin->sharedMesh ? faceSkin->sharedMesh->blendShapeCount() : 0;
    // Each axis drives one shape by the weight's magnitude and sets the opposite one to 0, so that
    // an earlier look to the other side does not linger: a horizontal weight of -40 gives left 40
    // and right 0. The index is checked against the present mesh, which may not be the one it was
    // looked up in.
    const auto set = [&](Shape shape, float weight) {
        const int index =
            static_cast<size_t>(shape) < blendShapeNameIndexMap.size() ? blendShapeNameIndexMap[shape] : -1;
        if (index >= 0 && index < shapes)
            faceSkin->SetBlendShapeWeight(index, weight);
    };
    set(wH > 0.0f ? kRight : kLeft, std::fabs(wH));
    set(wH > 0.0f ? kLeft : kRight, 0.0f);
    set(wV > 0.0f ? kUp : kDown, std::fabs(wV));
    set(wV > 0.0f ? kDown : kUp, 0.0f);
}

void RoleGazeController::HeadStep() {
    _prevShouldHeadGaze = _shouldHeadGaze;
    static const int kGazeTag = Animator::StringToHash("gaze");
    const bool tagged = _animator && _animator->GetCurrentAnimatorStateInfo(0).tagHash == kGazeTag;
    _shouldHeadGaze = GazeCondition() && !forceStopHeadGaze && tagged;
    // Only a flip starts a routine. The opposite one is stopped first, as the two would otherwise
    // pull `_slerpFactor` both ways; the new one goes on from the value reached.
    if (_shouldHeadGaze && !_prevShouldHeadGaze) {
        StopRoutine(_stopGazeCoroutine);
        _startGazeCoroutine = StartCoroutine(StartGaze());
    } else if (!_shouldHeadGaze && _prevShouldHeadGaze) {
        StopRoutine(_startGazeCoroutine);
        _stopGazeCoroutine = StartCoroutine(StopGaze());
    }
    if (!headBone || !supHeadBoneTrans)
        return;

    const Ranges across = RangesOf(nowGazeData->horizontalTurnData);
    const Ranges upright = RangesOf(nowGazeData->verticalTurnData);
    const float dt = Time::deltaTime();
    const Quaternion h0 = headBone->rotation();
    // The bone's up axis is the one treated as the direction of the face and turned onto the aim.
    const Vector3 face = headBone->up();
    const Vector3 toSpot = eyeGazeSpot->position() - headBone->position();

    const float h = Mathf::Clamp(HorizontalAngle(toSpot), across.headTurnMinMax.x, across.headTurnMinMax.y);
    // Eased by speed times frame time: at speed 5 and 0.02 seconds, a tenth of the remaining
    // angle. This goes on while the head is not engaged, when `_slerpFactor` holds back the
    // effect.
    _anglexz = Lerp(_anglexz, h, nowGazeData->horizontalGazeSpeed * dt);
    const Vector3 yawFwd = Quaternion::AngleAxis(_anglexz, Vector3::up) * supHeadBoneTrans->forward();
    const Vector3 right = supHeadBoneTrans->right();
    const float raw = Vector3::SignedAngle(supHeadBoneTrans->forward(), Vector3::ProjectOnPlane(toSpot, right), right);
    // Pitch is positive downward here while the ranges count upward as positive, so the bounds are
    // negated and swapped: (-10, 25) allows -25 to 10.
    const float p = Mathf::Clamp(raw, -upright.headTurnMinMax.y, -upright.headTurnMinMax.x);
    _angleyz = Lerp(_angleyz, p, nowGazeData->verticalGazeSpeed * dt);
    _yzoffset = Lerp(_yzoffset, nowGazeData->defaulTargetOffset, nowGazeData->verticalGazeSpeed * dt);
    const Vector3 aim = Quaternion::AngleAxis(_yzoffset + _angleyz, right) * yawFwd;
    // Multiplied on the left, the turn acts in world space on top of the rotation the bone already
    // has this frame.
    const Quaternion target = Quaternion::FromToRotation(face, aim) * h0;
    headBone->set_rotation(Quaternion::Slerp(h0, target, Interpolate(_slerpFactor)));
}

float RoleGazeController::Interpolate(float t) const {
    if (!_curCurve)
        return t;
    // Stopping reads its curve backwards: at 0.25 the result is 1 - curve(0.75). As the factor
    // falls from 1 to 0, the curve is thus walked from its start to its end.
    return _invertInterpolation ? 1.0f - _curCurve->Evaluate(1.0f - t) : _curCurve->Evaluate(t);
}

Routine RoleGazeController::StartGaze() {
    // Read once, so a change of posture midway affects the speed only from the next routine on.
    _nowHeadSpeed = nowGazeData ? nowGazeData->startHeadSpeed : 0.0f;
    _curCurve = gazeConfigData()->startCurve;
    _invertInterpolation = false;
    const auto endOfFrame = New<WaitForEndOfFrame>();
    while (_slerpFactor < 1.0f) {
        // The step is added before the next test, so the factor can end slightly above 1, as with
        // 0.98 + 0.04 = 1.02, and a later stop counts down from there.
        _slerpFactor += _nowHeadSpeed * Time::deltaTime();
        co_yield endOfFrame;
    }
}

Routine RoleGazeController::StopGaze() {
    _nowHeadSpeed = nowGazeData ? nowGazeData->stopHeadSpeed : 0.0f;
    _curCurve = gazeConfigData()->stopCurve;
    _invertInterpolation = true;
    const auto endOfFrame = New<WaitForEndOfFrame>();
    while (_slerpFactor > 0.0f) {
        _slerpFactor -= _nowHeadSpeed * Time::deltaTime();
        co_yield endOfFrame;
    }
}

// Clears the caller's own handle through the reference, so stopping the same one twice does
// nothing the second time.
void RoleGazeController::StopRoutine(Ref<Coroutine>& routine) {
    if (routine)
        StopCoroutine(routine);
    routine = nullptr;
}
