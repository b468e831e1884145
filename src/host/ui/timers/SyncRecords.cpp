/*
 * Makes one object follow another, or a clock, through records that run once per pass of a
 * CustomTimers list. A static AddSync fills a new record and registers it through SyncDataBase,
 * whose timer callback then reaches the record's own Sync. Sync first calls CheckValidData, which
 * warns and unregisters the record when an object it needs is gone. In the position, scale,
 * rotation and camera records the source is the object written and the target the one read. Other
 * records carry world positions to widgets, widgets to the world, or the time of a shared group
 * clock to a progress display.
 */
#include "host/ui/timers/SyncRecords.h"

#include <cmath>
#include <map>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/ScenePanel.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/StageCamera.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/ValueBar.h"
#include "host/ui/manager/UIManager.h"

using Toolkit::Widget;

namespace {

// Uses the reference's own truth test rather than get(). The checks below still read a widget's
// name through get() after this has said no, so the two can differ.
bool Alive(const Ref<Widget>& widget) {
    return static_cast<bool>(widget);
}

float Snap(float value, bool snapping) {
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return snapping ? std::nearbyint(value) : value;
}

} // namespace

// The list is looked up once, here; an unknown order therefore means the normal late list. The
// callback is also built once, so that Exists and Remove are asked about the same one that was
// added. Sync is virtual, so the member pointer reaches the subclass's version.
SyncDataBase::SyncDataBase(int order) : _timers(CustomTimers::GetTimers(order)) {
    m_callback = TimerCallback(this, &SyncDataBase::Sync);
}

Ref<CustomTimers> SyncDataBase::timers() const {
    return _timers;
}

// Registering twice has no effect, but `immediately` still runs a Sync on each call. Needs a
// record already held by a Ref, as it makes another one from `this`.
void SyncDataBase::AddSync(bool immediately) {
    const Ref<SyncDataBase> self(this);
    if (!_timers->Exists(m_callback))
        _timers->AddUpdate(m_callback, Variant(self));
    // Comes after the registration on purpose: a Sync that finds its objects missing calls
    // RemoveSync, and that must find the entry to take it out.
    if (immediately)
        Sync(Variant(self));
}

bool SyncDataBase::RemoveSync() {
    return _timers->Remove(m_callback);
}

// Compares lists, not numbers, so two unknown orders count as the same place and give false. A
// record that was not registered stays so, but the result is still true and its next AddSync uses
// the new list.
bool SyncDataBase::ChangeSyncOrder(int order, bool immediately) {
    const Ref<CustomTimers> next = CustomTimers::GetTimers(order);
    if (next == _timers)
        return false;
    // Has to run before `_timers` changes, because RemoveSync looks in the current list; otherwise
    // the old entry would go on firing.
    const bool registered = RemoveSync();
    _timers = next;
    if (registered)
        AddSync(immediately);
    return true;
}

void SyncDataBase::Sync(const Variant& /*data*/) {}

bool SyncDataBase::CheckValidData(bool /*removeOnError*/) {
    return false;
}

// The result is false in every case, which lets the checks end with `|| Invalid(...)`. The warning
// is logged even when the record is kept.
bool SyncDataBase::Invalid(const std::string& warning, bool removeOnError) {
    logging::Warning(warning);
    if (removeOnError)
        RemoveSync();
    return false;
}

SyncPositionData::SyncPositionData(int order) : SyncDataBase(order) {}

Ref<SyncPositionData> SyncPositionData::AddSync(Transform& source, Transform& target) {
    return AddSync(DefaultOrder, source, target, false, Vector3::zero);
}

Ref<SyncPositionData> SyncPositionData::AddSync(Transform& source, Transform& target, bool local, Vector3 offset) {
    return AddSync(DefaultOrder, source, target, local, offset);
}

Ref<SyncPositionData> SyncPositionData::AddSync(int order, Transform& source, Transform& target, bool local,
                                                Vector3 offset) {
    const Ref<SyncPositionData> record = New<SyncPositionData>(order);
    record->sourceTransform = &source;
    record->targetTransform = &target;
    record->isLocal = local;
    record->delta = offset;
    // The base must be named, since the static overloads of this class hide its AddSync. The first
    // Sync happens inside this call, so the fields it reads have to be set above.
    record->SyncDataBase::AddSync(true);
    return record;
}

bool SyncPositionData::CheckValidData(bool removeOnError) {
    return (sourceTransform && targetTransform) ||
           Invalid("auto remove position sync data，did you forgot remove？", removeOnError);
}

// The offset is added along the world axes, or along the parent's axes when local; it does not
// turn with the target. A target at (1, 2, 0) with an offset of (0, 1, 0) puts the source at (1,
// 3, 0).
void SyncPositionData::Sync(const Variant& /*data*/) {
    if (!CheckValidData(true))
        return;
    if (isLocal)
        sourceTransform->set_localPosition(targetTransform->localPosition() + delta);
    else
        sourceTransform->set_position(targetTransform->position() + delta);
}

SyncScaleData::SyncScaleData(int order) : SyncDataBase(order) {}

Ref<SyncScaleData> SyncScaleData::AddSync(Transform& source, Transform& target) {
    return AddSync(DefaultOrder, source, target, Vector3::one);
}

Ref<SyncScaleData> SyncScaleData::AddSync(Transform& source, Transform& target, Vector3 factor) {
    return AddSync(DefaultOrder, source, target, factor);
}

Ref<SyncScaleData> SyncScaleData::AddSync(int order, Transform& source, Transform& target, Vector3 factor) {
    const Ref<SyncScaleData> record = New<SyncScaleData>(order);
    record->sourceTransform = &source;
    record->targetTransform = &target;
    record->delta = factor;
    record->SyncDataBase::AddSync(true);
    return record;
}

bool SyncScaleData::CheckValidData(bool removeOnError) {
    return (sourceTransform && targetTransform) ||
           Invalid("auto remove scale sync data，did you forgot remove？", removeOnError);
}

void SyncScaleData::Sync(const Variant& /*data*/) {
    if (!CheckValidData(true))
        return;
    // Multiplies axis by axis: a target scale of (2, 2, 2) and a factor of (1, 0.5, 1) give (2, 1,
    // 2). Just the local scales take part, so differently scaled parents still make the two look
    // different.
    sourceTransform->set_localScale(Vector3::Scale(targetTransform->localScale(), delta));
}

SyncRotationData::SyncRotationData(int order) : SyncDataBase(order) {}

Ref<SyncRotationData> SyncRotationData::AddSync(Transform& source, Transform& target, int eulerMode) {
    return AddSync(DefaultOrder, source, target, eulerMode);
}

// Mode 0 copies the whole rotation as a quaternion. Other values are a bit set of the axes to copy
// as angles: 1 for x, 2 for y, 4 for z, so 5 copies x and z and leaves y alone.
Ref<SyncRotationData> SyncRotationData::AddSync(int order, Transform& source, Transform& target, int eulerMode) {
    if (eulerMode == 0)
        return AddSync(order, source, target, false, false, Quaternion::identity);
    return AddSync(order, source, target, eulerMode, false, false, Vector3::zero, Vector3::one);
}

// Fills `deltaEuler` and `scaleEuler`, which Sync reads when the mode is not 0; `delta` plays no
// part then.
Ref<SyncRotationData> SyncRotationData::AddSync(int order, Transform& source, Transform& target, int eulerMode,
                                                bool sourceLocal, bool targetLocal, Vector3 offsetEuler,
                                                Vector3 scale) {
    const Ref<SyncRotationData> record = New<SyncRotationData>(order);
    record->sourceTransform = &source;
    record->targetTransform = &target;
    record->_eulerMode = eulerMode;
    record->isSourceLocal = sourceLocal;
    record->isTargetLocal = targetLocal;
    record->deltaEuler = offsetEuler;
    record->scaleEuler = scale;
    record->SyncDataBase::AddSync(true);
    return record;
}

// Fills `delta`, the offset that Sync uses in mode 0, and leaves the angle fields and the mode
// untouched.
Ref<SyncRotationData> SyncRotationData::AddSync(int order, Transform& source, Transform& target, bool sourceLocal,
                                                bool targetLocal, Quaternion offset) {
    const Ref<SyncRotationData> record = New<SyncRotationData>(order);
    record->sourceTransform = &source;
    record->targetTransform = &target;
    record->isSourceLocal = sourceLocal;
    record->isTargetLocal = targetLocal;
    record->delta = offset;
    record->SyncDataBase::AddSync(true);
    return record;
}

bool SyncRotationData::CheckValidData(bool removeOnError) {
    return (sourceTransform && targetTransform) ||
           Invalid("auto remove rotation sync data，did you forgot remove？", removeOnError);
}

void SyncRotationData::Sync(const Variant& /*data*/) {
    if (!CheckValidData(true))
        return;
    if (_eulerMode == 0) {
        // The offset stands on the right of the product, so it turns about the target's own axes
        // after the target's rotation.
        const Quaternion rotation =
            (isTargetLocal ? targetTransform->localRotation() : targetTransform->rotation()) * delta;
        if (isSourceLocal)
            sourceTransform->set_localRotation(rotation);
        else
            sourceTransform->set_rotation(rotation);
        return;
    }
    const Vector3 read = isTargetLocal ? targetTransform->localEulerAngles() : targetTransform->eulerAngles();
    // Scaling comes before the offset, so the offset itself is not scaled: 90 degrees with a scale
    // of 0.5 and an offset of 10 give 55.
    const Vector3 e = Vector3::Scale(read, scaleEuler) + deltaEuler;
    // Starts from the source's present angles, so that axes outside the mode are written back as
    // they were read.
    Vector3 s = isSourceLocal ? sourceTransform->localEulerAngles() : sourceTransform->eulerAngles();
    if (_eulerMode & 1)
        s.x = e.x;
    if (_eulerMode & 2)
        s.y = e.y;
    if (_eulerMode & 4)
        s.z = e.z;
    if (isSourceLocal)
        sourceTransform->set_localEulerAngles(s);
    else
        sourceTransform->set_eulerAngles(s);
}

SyncCameraData::SyncCameraData(int order) : SyncDataBase(order) {}

Ref<SyncCameraData> SyncCameraData::AddSync(Camera& source, Camera& target, Flags flags) {
    return AddSync(DefaultOrder, source, target, flags, false, Vector3::zero, Quaternion::identity);
}

Ref<SyncCameraData> SyncCameraData::AddSync(int order, Camera& source, Camera& target, Flags flags, bool local,
                                            Vector3 offsetPosition, Quaternion offsetRotation) {
    const Ref<SyncCameraData> record = New<SyncCameraData>(order);
    // Goes through the setters, not the fields, because they also fetch the transforms that
    // CheckValidData and Sync work with.
    record->set_sourceCamera(&source);
    record->set_targetCamera(&target);
    record->_flags = flags;
    record->isLocal = local;
    record->deltaPosition = offsetPosition;
    record->deltaRotation = offsetRotation;
    record->SyncDataBase::AddSync(true);
    return record;
}

Ref<Camera> SyncCameraData::targetCamera() const {
    return _targetCamera;
}

// Camera and transform change together. Setting null clears both, and the next Sync then warns and
// unregisters the record.
void SyncCameraData::set_targetCamera(const Ref<Camera>& value) {
    _targetCamera = value;
    targetTransform = value ? Ref<Transform>(&value->transform()) : nullptr;
}

Ref<Camera> SyncCameraData::sourceCamera() const {
    return _sourceCamera;
}

void SyncCameraData::set_sourceCamera(const Ref<Camera>& value) {
    _sourceCamera = value;
    sourceTransform = value ? Ref<Transform>(&value->transform()) : nullptr;
}

SyncCameraData::Flags SyncCameraData::flags() const {
    return _flags;
}

void SyncCameraData::set_flags(Flags value) {
    _flags = value;
}

// Looks at the transforms alone; Sync tests the cameras separately, just before it copies lens
// values.
bool SyncCameraData::CheckValidData(bool removeOnError) {
    return (sourceTransform && targetTransform) ||
           Invalid("auto remove camera sync data，did you forgot remove？", removeOnError);
}

void SyncCameraData::Sync(const Variant& /*data*/) {
    if (!CheckValidData(true))
        return;
    // The flags are bits and each block below stands alone, so one record can copy any mix of
    // position, rotation, field of view and clip planes.
    const int flags = static_cast<int>(_flags);
    if (flags & static_cast<int>(Flags::Position)) {
        if (isLocal)
            sourceTransform->set_localPosition(targetTransform->localPosition() + deltaPosition);
        else
            sourceTransform->set_position(targetTransform->position() + deltaPosition);
    }
    if (flags & static_cast<int>(Flags::Rotation)) {
        if (isLocal)
            sourceTransform->set_localRotation(targetTransform->localRotation() * deltaRotation);
        else
            sourceTransform->set_rotation(targetTransform->rotation() * deltaRotation);
    }
    // Without both cameras the lens values are skipped, while position and rotation keep
    // following.
    if (_sourceCamera && _targetCamera) {
        if (flags & static_cast<int>(Flags::FieldOfView))
            _sourceCamera->fieldOfView = _targetCamera->fieldOfView;
        if (flags & static_cast<int>(Flags::ClipPlane)) {
            _sourceCamera->nearClipPlane = _targetCamera->nearClipPlane;
            _sourceCamera->farClipPlane = _targetCamera->farClipPlane;
        }
    }
}

SyncLookTargetData::SyncLookTargetData(int order) : SyncDataBase(order) {}

Ref<SyncLookTargetData> SyncLookTargetData::AddSync(Transform& control, Transform& position, Transform& source,
                                                    Transform& target) {
    return AddSync(DefaultOrder, control, position, source, target, nullptr, Vector3::zero, Quaternion::identity);
}

// Four roles: `control` is the one moved, `position` says where to, and the line from `source` to
// `target` gives the direction to face. `upwards` may be null.
Ref<SyncLookTargetData> SyncLookTargetData::AddSync(int order, Transform& control, Transform& position,
                                                    Transform& source, Transform& target, const Ref<Transform>& upwards,
                                                    Vector3 offsetPosition, Quaternion offsetRotation) {
    const Ref<SyncLookTargetData> record = New<SyncLookTargetData>(order);
    record->controlTransform = &control;
    record->positionTransform = &position;
    record->sourceTransform = &source;
    record->targetTransform = &target;
    record->upwardsTransform = upwards;
    record->deltaPosition = offsetPosition;
    record->deltaRotation = offsetRotation;
    record->SyncDataBase::AddSync(true);
    return record;
}

// `upwardsTransform` is left out of the check because Sync has a fallback for it.
bool SyncLookTargetData::CheckValidData(bool removeOnError) {
    return (controlTransform && positionTransform && sourceTransform && targetTransform) ||
           Invalid("auto remove lookTarget sync data，did you forgot remove？", removeOnError);
}

void SyncLookTargetData::Sync(const Variant& /*data*/) {
    if (!CheckValidData(true))
        return;
    controlTransform->set_position(positionTransform->position() + deltaPosition);
    const Vector3 up = upwardsTransform ? upwardsTransform->up() : Vector3::up;
    // The view direction is taken between source and target, not from where the control now
    // stands. The offset rotation on the right turns the control about its new own axes.
    controlTransform->set_rotation(
        Quaternion::LookRotation(targetTransform->position() - sourceTransform->position(), up) * deltaRotation);
    // Runs last, so the callback sees the control's new position and rotation. AddSync takes no
    // callback; it has to be set on the record afterwards.
    if (syncCallback)
        syncCallback();
}

SyncUIPositionData::SyncUIPositionData(int order) : SyncDataBase(order) {}

Ref<SyncUIPositionData> SyncUIPositionData::AddSync(Camera& sceneCamera, Transform& world, Widget& ui,
                                                    Vector3 offsetWorld, Vector2 offsetUi, bool hideBehind) {
    return AddSync(DefaultUIEarlyOrder, sceneCamera, world, ui, offsetWorld, offsetUi, hideBehind);
}

Ref<SyncUIPositionData> SyncUIPositionData::AddSync(int order, Camera& sceneCamera, Transform& world, Widget& ui,
                                                    Vector3 offsetWorld, Vector2 offsetUi, bool hideBehind) {
    const Ref<SyncUIPositionData> record = New<SyncUIPositionData>(order);
    record->camera = &sceneCamera;
    record->worldTransform = &world;
    record->uiObject = &ui;
    record->worldOffset = offsetWorld;
    record->uiOffset = offsetUi;
    record->hideWhenBack = hideBehind;
    record->SyncDataBase::AddSync(true);
    return record;
}

// Puts an existing record back to work, for instance after RemoveSync. Its fields are kept, and it
// is synced at once.
Ref<SyncUIPositionData> SyncUIPositionData::AddSync(SyncUIPositionData& record) {
    record.SyncDataBase::AddSync(true);
    return &record;
}

// Accepts null and answers false for it. Also false when the record was not registered.
bool SyncUIPositionData::RemoveSync(const Ref<SyncUIPositionData>& record) {
    return record && record->SyncDataBase::RemoveSync();
}

bool SyncUIPositionData::enableFitScale() const {
    return _enableFitScale;
}

namespace {

/// Near scale at the near depth, far scale at the far one; equal depths give the near scale.
float FitScale(Vector4 range, float depth) {
    // The range holds near scale, far scale, near depth and far depth, in that order. With (1,
    // 0.5, 10, 30) and a depth of 20, t is 0.5 and the scale 0.75. Depths outside the range keep
    // the scale of the nearer end, and the test on the span avoids a division by zero.
    const float span = range.w - range.z;
    const float t = std::fabs(span) > 1e-6f ? Mathf::Clamp01((depth - range.z) / span) : 0.0f;
    return range.x + (range.y - range.x) * t;
}

} // namespace

// Switching on applies the scale right away when the objects are there, even while the record is
// paused. Switching off leaves the widget at its last scale; nothing here resets it to 1.
void SyncUIPositionData::set_enableFitScale(bool value) {
    if (value == _enableFitScale)
        return;
    _enableFitScale = value;
    if (value && camera && worldTransform && uiObject) {
        const Vector3 screen = camera->WorldToScreenPoint(worldTransform->position() + worldOffset);
        const float k = FitScale(fitScaleRange, screen.z);
        uiObject->SetScale(k, k);
    }
}

void SyncUIPositionData::SetWorldOffsetXYZ(float x, float y, float z) {
    worldOffset = {x, y, z};
}

void SyncUIPositionData::SetUIOffsetXY(float x, float y) {
    uiOffset = {x, y};
}

// Works without a record, so a caller can place a widget a single time or drive it from its own
// loop. The references must be valid, as nothing is checked here.
void SyncUIPositionData::StaticSync(Camera& sceneCamera, Transform& world, Widget& ui, bool enableFitScale,
                                    Vector4 fitScaleRange, bool snapping, bool hideWhenBack, Vector3 worldOffset,
                                    Vector2 uiOffset) {
    const Vector3 screen = sceneCamera.WorldToScreenPoint(world.position() + worldOffset);
    const Toolkit::Root& root = Toolkit::Root::inst();
    Vector2 point;
    // The z of a screen point is its depth in front of the camera, so zero or less means behind
    // it. Such a point would still project to some x and y, and the widget would show up for
    // something out of view.
    if (screen.z <= 0 && hideWhenBack) {
        // Parks the widget at twice the root's size instead of changing its visibility: with a
        // root of 1920 by 1080 that is (3840, 2160). The UI offset is not added.
        point = {2 * root.width(), 2 * root.height()};
    } else {
        // A widget's position counts from its parent, so the point is converted to the parent's
        // space, or to the root's when there is no parent.
        const Ref<Toolkit::Panel> parent = ui.parent();
        const Widget& space = parent ? static_cast<const Widget&>(*parent) : static_cast<const Widget&>(root);
        // Screen points count y from the bottom and the UI counts from the top, hence the flip: on
        // a screen 1080 high, y 300 becomes 780. The offset is added after the conversion, so it
        // is in the parent's units.
        point = uiOffset + space.GlobalToLocal({screen.x, static_cast<float>(Screen::height()) - screen.y});
    }
    ui.set_position({Snap(point.x, snapping), Snap(point.y, snapping)});
    if (enableFitScale) {
        const float k = FitScale(fitScaleRange, screen.z);
        ui.SetScale(k, k);
    }
}

// Mind the order of arguments: here the UI offset comes before the world offset, while StaticSync
// takes the world offset first.
void SyncUIPositionData::StaticSyncXYZ(Camera& sceneCamera, Transform& world, Widget& ui, float uiOffsetX,
                                       float uiOffsetY, float wOffsetX, float wOffsetY, float wOffsetZ, bool snapping,
                                       bool hideWhenBack, bool enableFitScale, Vector4 fitScaleRange) {
    StaticSync(sceneCamera, world, ui, enableFitScale, fitScaleRange, snapping, hideWhenBack,
               {wOffsetX, wOffsetY, wOffsetZ}, {uiOffsetX, uiOffsetY});
}

// A missing camera is not an error here; Sync merely skips the pass then, and the record stays
// registered.
bool SyncUIPositionData::CheckValidData(bool removeOnError) {
    if (Alive(uiObject) && worldTransform)
        return true;
    // Read through get(), since the widget may have failed the truth test while its pointer is
    // still set.
    const std::string uiName = uiObject.get() ? uiObject.get()->name() : std::string();
    const std::string worldName = worldTransform ? worldTransform->name() : std::string("null");
    return Invalid(
        text::Format("auto remove ui sync data，did you forgot remove?uiObject:{0},worldObject:{1}", uiName, worldName),
        removeOnError);
}

void SyncUIPositionData::Sync(const Variant& /*data*/) {
    // The check comes before the pause, so a paused record is still removed once its widget or
    // transform is gone.
    if (!CheckValidData(true) || pause || !camera)
        return;
    StaticSync(*camera, *worldTransform, *uiObject, _enableFitScale, fitScaleRange, snapping, hideWhenBack, worldOffset,
               uiOffset);
}

SyncUIRotationData::SyncUIRotationData(int order) : SyncDataBase(order), uiObjectList() {}

Ref<SyncUIRotationData> SyncUIRotationData::AddSync(Transform& target, Widget& ui, Flags flags, Vector3 offset) {
    const Ref<SyncUIRotationData> record = New<SyncUIRotationData>(DefaultUIEarlyOrder);
    record->targetTransform = &target;
    record->uiObjectList.Add(&ui);
    record->_flags = flags;
    record->delta = offset;
    record->SyncDataBase::AddSync(true);
    return record;
}

// Turns a whole list of widgets with one transform. A null or empty list fails the check in the
// first Sync, so the record comes back unregistered.
Ref<SyncUIRotationData> SyncUIRotationData::AddSync(int order, Transform& target, const List<Ref<Widget>>& list,
                                                    Flags flags, Vector3 offset) {
    const Ref<SyncUIRotationData> record = New<SyncUIRotationData>(order);
    record->targetTransform = &target;
    if (list)
        record->uiObjectList = list;
    record->_flags = flags;
    record->delta = offset;
    record->SyncDataBase::AddSync(true);
    return record;
}

SyncUIRotationData::Flags SyncUIRotationData::flags() const {
    return _flags;
}

void SyncUIRotationData::set_flags(Flags value) {
    _flags = value;
}

// An empty list counts as invalid. Once Sync has erased the last dead widget, the next pass
// removes the record.
bool SyncUIRotationData::CheckValidData(bool removeOnError) {
    return (uiObjectList && uiObjectList.Count() > 0 && targetTransform) ||
           Invalid("auto remove ui sync data，did you forgot remove?", removeOnError);
}

void SyncUIRotationData::Sync(const Variant& /*data*/) {
    // Pause is tested first here, so a paused record is not checked, and not removed, until it
    // resumes.
    if (pause || !CheckValidData(true))
        return;
    const Vector3 e = targetTransform->eulerAngles();
    const int flags = static_cast<int>(_flags);
    std::vector<Ref<Widget>>& items = uiObjectList.items();
    // The index moves on only past a living widget. Erasing shifts the next one into slot i: with
    // a dead widget in slot 1 of three, the third moves to slot 1 and is handled in the next
    // round.
    for (size_t i = 0; i < items.size();) {
        if (!Alive(items[i])) {
            items.erase(items.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        // Each axis has its own setter on the widget, and an axis without its flag keeps its
        // angle. The offset is in degrees, like the angles it is added to.
        if (flags & static_cast<int>(Flags::X))
            items[i]->set_rotationX(e.x + delta.x);
        if (flags & static_cast<int>(Flags::Y))
            items[i]->set_rotationY(e.y + delta.y);
        if (flags & static_cast<int>(Flags::Z))
            items[i]->set_rotation(e.z + delta.z);
        ++i;
    }
}

SyncUILocalToWorld::SyncUILocalToWorld(int order) : SyncDataBase(order) {}

Ref<SyncUILocalToWorld> SyncUILocalToWorld::AddSync(const Ref<Widget>& gObject, SceneObject& target, Camera& camera,
                                                    float distance, bool keepRotY, bool keepScaleValue,
                                                    bool keepCameraRot) {
    return AddSync(DefaultOrder, gObject, target, camera, distance, keepRotY, keepScaleValue, keepCameraRot);
}

// Goes the opposite way to SyncUIPositionData: the scene object is moved to where the widget
// appears, at `distance` in front of the camera.
Ref<SyncUILocalToWorld> SyncUILocalToWorld::AddSync(int order, const Ref<Widget>& gObject, SceneObject& target,
                                                    Camera& camera, float distance, bool keepRotY, bool keepScaleValue,
                                                    bool keepCameraRot) {
    const Ref<SyncUILocalToWorld> record = New<SyncUILocalToWorld>(order);
    record->syncUiObject = gObject;
    record->set_targetObj(&target);
    record->set_showCamera(&camera);
    record->Distance = distance;
    record->keepRotateY = keepRotY;
    record->keepScale = keepScaleValue;
    record->keepCameraRotation = keepCameraRot;
    record->SyncDataBase::AddSync(true);
    return record;
}

Ref<SceneObject> SyncUILocalToWorld::targetObj() const {
    return _targetObj;
}

void SyncUILocalToWorld::set_targetObj(const Ref<SceneObject>& value) {
    _targetObj = value;
    _targetTrans = value ? Ref<Transform>(&value->transform()) : nullptr;
}

Ref<Camera> SyncUILocalToWorld::showCamera() const {
    return _showCamera;
}

void SyncUILocalToWorld::set_showCamera(const Ref<Camera>& value) {
    _showCamera = value;
    _showCameraTrans = value ? Ref<Transform>(&value->transform()) : nullptr;
}

// The widget is not required. Sync falls back to the root's origin and a rotation of 0 without it.
bool SyncUILocalToWorld::CheckValidData(bool removeOnError) {
    return (_targetTrans && _showCameraTrans && _showCamera) ||
           Invalid("auto remove ui to world sync data，did you forgot remove?", removeOnError);
}

void SyncUILocalToWorld::Sync(const Variant& /*data*/) {
    if (!CheckValidData(true))
        return;
    const Ref<Widget> ui = Alive(syncUiObject) ? syncUiObject : nullptr;
    // The widget's position is read as a point in the root's space and converted to screen pixels;
    // y is then flipped, because the camera counts from the bottom.
    const Vector2 point = Toolkit::Root::inst().LocalToGlobal(ui ? ui->position() : Vector2::zero);
    _targetTrans->set_position(
        _showCamera->ScreenToWorldPoint({point.x, static_cast<float>(Screen::height()) - point.y, Distance}));
    if (keepRotateY)
        _targetTrans->set_localEulerAngles({0, ui ? ui->rotation() : 0.0f, 0});
    // Comes after `keepRotateY` and writes the whole rotation, so the camera's rotation wins when
    // both are set.
    if (keepCameraRotation)
        _targetTrans->set_rotation(_showCameraTrans->rotation());
    if (keepScale) {
        // World units per pixel times pixels per UI unit give the world size of one UI unit: 0.01
        // times 1.5 makes 0.015.
        const float k = Toolkit::StageCamera::unitsPerPixel() * Toolkit::ContentScaler::scaleFactor();
        _targetTrans->set_localScale({k, k, k});
    }
}

SyncWorldUIFullFitData::SyncWorldUIFullFitData(int order) : SyncDataBase(order) {}

Ref<SyncWorldUIFullFitData> SyncWorldUIFullFitData::AddSync(const Ref<Toolkit::UIPanel>& panel, bool keepSafeArea,
                                                            float deltaDistance, Vector3 deltaRotation) {
    return AddSync(DefaultUIEarlyOrder, panel, keepSafeArea, deltaDistance, deltaRotation);
}

Ref<SyncWorldUIFullFitData> SyncWorldUIFullFitData::AddSync(int order, const Ref<Toolkit::UIPanel>& panel,
                                                            bool keepSafeArea, float deltaDistance,
                                                            Vector3 deltaRotation) {
    const Ref<SyncWorldUIFullFitData> record = New<SyncWorldUIFullFitData>(order);
    record->set_panel(panel);
    record->keepSafeArea = keepSafeArea;
    record->deltaDistance = deltaDistance;
    record->deltaRotation = deltaRotation;
    record->SyncDataBase::AddSync(true);
    return record;
}

// Finds how far from the camera the stage's height exactly fills the view: half the height in
// world units over the tangent of half the view angle. A height of 1080 at 0.01 units per pixel
// with a 60 degree view gives 5.4 / 0.577, about 9.35; a fit scale of 2 doubles it. Without a
// camera the result is 0.
float SyncWorldUIFullFitData::CalculateFitDistanceWithCamera(const Ref<Camera>& camera, float fitScale,
                                                             float /*customFitScale*/) {
    if (!camera)
        return 0.0f;
    // Distance does not change the size in an orthographic view, so it is enough to be within the
    // clip planes: with planes at 0.3 and 1000 this gives 0.3.
    if (camera->orthographic)
        return Mathf::Clamp(0.0f, camera->nearClipPlane, camera->farClipPlane);
    const float height = Toolkit::Stage::inst().height();
    return height * Toolkit::StageCamera::unitsPerPixel() * 0.5f * fitScale /
           std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
}

float SyncWorldUIFullFitData::CalculateFitDistance() const {
    return CalculateFitDistanceWithCamera(_showCamera, _fitScale, _customFitScale);
}

Ref<Toolkit::UIPanel> SyncWorldUIFullFitData::panel() const {
    return _panel;
}

// Takes the camera from the panel's container at this moment. If the container switches cameras
// later, SetShowCamera or this setter has to be called again. A null or dead panel clears
// transform and camera, and the next Sync removes the record.
void SyncWorldUIFullFitData::set_panel(const Ref<Toolkit::UIPanel>& value) {
    _panel = value;
    _targetTrans = value && value->IsAlive() ? Ref<Transform>(&value->transform()) : nullptr;
    Ref<Camera> camera;
    if (value && value->IsAlive())
        if (const Ref<Toolkit::SceneContainer> box = value->container();
            box && box->renderCamera() && box->renderCamera()->IsAlive())
            camera = box->renderCamera();
    SetShowCamera(camera);
}

Ref<Transform> SyncWorldUIFullFitData::targetTrans() const {
    return _targetTrans;
}

Ref<Camera> SyncWorldUIFullFitData::showCamera() const {
    return _showCamera;
}

float SyncWorldUIFullFitData::fitScale() const {
    return _fitScale;
}

float SyncWorldUIFullFitData::customFitScale() const {
    return _customFitScale;
}

void SyncWorldUIFullFitData::SetShowCamera(const Ref<Camera>& camera) {
    _showCamera = camera;
    _showCameraTrans = camera ? Ref<Transform>(&camera->transform()) : nullptr;
}

// Distance and container scale both grow with the fit scale. In a perspective view with no extra
// distance the panel therefore looks equally large but lies nearer or farther among the scene's
// objects. Changing one without the other would alter its visible size.
void SyncWorldUIFullFitData::set_fitScale(float value) {
    if (value == _fitScale)
        return;
    _fitScale = value;
    // Passing false keeps the record registered when the panel is not ready, though the warning is
    // still logged. The new value is stored in either case.
    if (CheckValidData(false)) {
        Place();
        ScalePanel();
    }
}

void SyncWorldUIFullFitData::set_customFitScale(float value) {
    if (value == _customFitScale)
        return;
    _customFitScale = value;
    if (CheckValidData(false)) {
        Place();
        ScalePanel();
        // The custom scale sets the size of the panel's UI, which is worked out in FitSafeArea.
        FitSafeArea();
    }
}

bool SyncWorldUIFullFitData::CheckValidData(bool removeOnError) {
    return (_panel && _panel->IsAlive() && _targetTrans && _targetTrans->IsAlive() && _showCameraTrans &&
            _showCameraTrans->IsAlive()) ||
           Invalid("auto remove worldui camera sync data，did you forgot remove?", removeOnError);
}

// Expects CheckValidData to have passed. Pins the panel's origin to the screen point of the root's
// origin, at the fit distance plus `deltaDistance`.
void SyncWorldUIFullFitData::Place() {
    Toolkit::Root& root = Toolkit::Root::inst();
    const Vector2 p = root.LocalToGlobal(Vector2::zero);
    if (_showCamera->orthographic) {
        // The view is twice the orthographic size high, and this spreads it over the root's
        // height: size 5 and height 1080 give about 0.00926 world units per root unit. A root
        // without height gives 0 instead of a division by zero.
        const float k = root.height() > 0 ? 2 * _showCamera->orthographicSize / root.height() : 0.0f;
        _targetTrans->set_localScale({k, k, k});
    }
    _targetTrans->set_position(_showCamera->ScreenToWorldPoint(
        {p.x, static_cast<float>(Screen::height()) - p.y, CalculateFitDistance() + deltaDistance}));
    // With the offset on the right, the panel tilts about its own axes after it has been turned to
    // match the camera.
    _targetTrans->set_rotation(_showCameraTrans->rotation() * Quaternion::Euler(deltaRotation));
}

// Scales the container inside the panel; Place scales the panel's transform, and does so just for
// an orthographic camera.
void SyncWorldUIFullFitData::ScalePanel() {
    const float k = Toolkit::StageCamera::unitsPerPixel() * Toolkit::ContentScaler::scaleFactor() * _fitScale;
    _panel->container()->SetScale(k, k);
}

void SyncWorldUIFullFitData::FitSafeArea() {
    const Ref<Toolkit::Panel> ui = _panel->ui();
    // Only a panel that fits its size to the screen is resized. UIManager::Ins is tested too,
    // since a panel can be synced while there is no manager.
    if (!keepSafeArea || _panel->fitScreen() != Toolkit::FitScreen::FitSize || !ui || !UIManager::Ins)
        return;
    const float factor = Toolkit::ContentScaler::scaleFactor();
    // Pixels to UI units, rounded up so that no part of a unit is left uncovered at the edge: 1081
    // pixels at a factor of 1.5 are 720.67, hence 721.
    const float w = std::ceil(static_cast<float>(Screen::width()) / factor);
    const float h = std::ceil(static_cast<float>(Screen::height()) / factor);
    const Vector4 r = UIManager::Ins->GetSafeAreaRect({0, 0, w, h}, Vector2::zero, 1.0f, false);
    // z and w are the width and height of the safe rectangle. A width of 1480 with a custom scale
    // of 1.1 becomes 1628; x and y are used unscaled below.
    ui->SetSize(std::nearbyint(_customFitScale * r.z), std::nearbyint(_customFitScale * r.w));
    ui->set_topLeft({r.x, r.y});
    const Ref<Toolkit::SceneContainer> box = _panel->container();
    // The collider must follow the new size, or hits would be tested against the old area. Its y
    // axis points up while the UI's points down, hence the minus signs: a UI at (40, 0) of 1480 by
    // 720 has its centre at (780, -360).
    if (const Ref<Toolkit::ColliderHitTest> area = box->hitArea(); area && area->collider) {
        area->collider->set_center({ui->xMin() + ui->width() / 2, -ui->yMin() - ui->height() / 2, 0});
        area->collider->set_size({ui->width(), ui->height(), 0});
    }
}

void SyncWorldUIFullFitData::Sync(const Variant& /*data*/) {
    if (!CheckValidData(true))
        return;
    // Repeated in each pass because the camera may have moved. The sizes below depend on the
    // screen, so they are redone on the first pass and when the stage's size version changes. A
    // later change of `keepSafeArea` alone thus waits for the next such change.
    Place();
    const int version = Toolkit::Stage::screenSizeVersion();
    if (!firstScreenSync || version != screenVer) {
        firstScreenSync = true;
        screenVer = version;
        ScalePanel();
        FitSafeArea();
    }
}

namespace {

// Both times run side by side, so records of one group can choose with `ignoreTimeScale` whether
// they slow down with the game.
struct GroupClock {
    float time = 0.0f;
    float unscaledTime = 0.0f;
};

// Shared by the records of the same group id. A group comes into being, at zero, on the first
// write to it.
std::map<int, GroupClock>& Clocks() {
    static std::map<int, GroupClock> clocks;
    return clocks;
}

} // namespace

SyncProgressFill::SyncProgressFill(int order) : SyncDataBase(order) {}

Ref<SyncProgressFill> SyncProgressFill::AddSync(int groupID, float duration, float startTime) {
    return AddSync(DefaultUIEarlyOrder, groupID, duration, startTime);
}

Ref<SyncProgressFill> SyncProgressFill::AddSync(int order, int groupID, float duration, float startTime) {
    const Ref<SyncProgressFill> record = New<SyncProgressFill>(order);
    record->_groupID = groupID;
    record->duration = duration;
    record->startTime = startTime;
    // No immediate Sync here: the progress and title widgets are not set yet, so the check would
    // fail and unregister the record. The caller must set at least one of them before the next
    // pass of the list.
    record->SyncDataBase::AddSync(false);
    return record;
}

// Sync does not advance the clock, so this has to be called from outside, once per frame for each
// group. A second call in the same frame would make the group run at double speed.
void SyncProgressFill::UpdateGroupTime(int groupID) {
    GroupClock& clock = Clocks()[groupID];
    clock.time += Time::deltaTime();
    clock.unscaledTime += Time::unscaledDeltaTime();
}

void SyncProgressFill::SetGroupTime(int groupID, float time, float unscaledTime) {
    Clocks()[groupID] = {time, unscaledTime};
}

// Looks the group up with find, so asking for an unknown one gives 0 without creating it.
float SyncProgressFill::GetGroupTime(int groupID) {
    const auto found = Clocks().find(groupID);
    return found == Clocks().end() ? 0.0f : found->second.time;
}

float SyncProgressFill::GetGroupUnscaledTime(int groupID) {
    const auto found = Clocks().find(groupID);
    return found == Clocks().end() ? 0.0f : found->second.unscaledTime;
}

float SyncProgressFill::GroupClockNow() const {
    return ignoreTimeScale ? GetGroupUnscaledTime(_groupID) : GetGroupTime(_groupID);
}

int SyncProgressFill::groupID() const {
    return _groupID;
}

// The start time is kept, so the remaining time jumps if the new group's clock reads differently.
void SyncProgressFill::set_groupID(int value) {
    _groupID = value;
}

// Duration less the time since the start: duration 10, start 5 and clock 8 leave 7. A clock still
// before the start gives the full duration, and a negative duration counts as 0.
float SyncProgressFill::remain() const {
    const float clock = GroupClockNow();
    return Mathf::Clamp(duration - (clock - startTime), 0.0f, Mathf::Max(duration, 0.0f));
}

// The reverse of remain(): it moves the start time and leaves the shared clock alone. With
// duration 10 and clock 8, a value of 7 means 3 have passed, so the start becomes 5. A value above
// the duration starts the count now.
void SyncProgressFill::set_remain(float value) {
    const float clock = GroupClockNow();
    startTime = clock - Mathf::Clamp(duration - value, 0.0f, Mathf::Max(duration, 0.0f));
}

// Keeps the start time, so time already passed still counts: going from 10 to 15 adds 5 to what
// remains, unless a limit cuts in.
Ref<SyncProgressFill> SyncProgressFill::SetDuration(float newDuration) {
    duration = newDuration;
    return Ref<SyncProgressFill>(this);
}

Ref<SyncProgressFill> SyncProgressFill::SetDurationAndStart(float newDuration, float newStartTime) {
    duration = newDuration;
    startTime = newStartTime;
    return Ref<SyncProgressFill>(this);
}

Ref<SyncProgressFill> SyncProgressFill::SetDurationAndRemain(float newDuration, float newRemain) {
    // Must come first, since set_remain works out the start from the stored duration.
    duration = newDuration;
    set_remain(Mathf::Clamp(newRemain, 0.0f, Mathf::Max(newDuration, 0.0f)));
    return Ref<SyncProgressFill>(this);
}

Ref<SyncProgressFill> SyncProgressFill::Fill() {
    const float left = remain();
    // The share left, times the largest fill: 7 of 10 with a maximum of 0.8 give 0.56. Without a
    // positive duration the fill is 0, which also avoids the division.
    const float fill = duration > 0 ? Mathf::Clamp01(left / duration) * maxFillAmount : 0.0f;
    if (Alive(progressObject)) {
        // A picture takes the share as it is, while a slider needs it mapped to its own range:
        // 0.56 between 0 and 200 is 112. Other kinds of widget are left untouched.
        if (auto* picture = dynamic_cast<Toolkit::Picture*>(progressObject.get()))
            picture->set_fillAmount(fill);
        else if (auto* slider = dynamic_cast<Toolkit::Slider*>(progressObject.get()))
            slider->set_value(slider->min() + (slider->max() - slider->min()) * fill);
    }
    if (!Alive(titleObject))
        return Ref<SyncProgressFill>(this);
    // Both limits still count as inside and show the time. `syncRemainDelta` changes the number
    // shown, not the comparison with the limits.
    const std::string title = left < minSyncRemain || left > maxSyncRemain
                                  ? idleRemainTitle
                                  : text::Format(syncRemainTitleFormat, left + syncRemainDelta);
    Ref<Toolkit::TextField> field;
    // `field` remembers which text to redraw. It stays empty for other widgets, and can be empty
    // for a titled panel without a text field.
    if (auto* text = dynamic_cast<Toolkit::TextField*>(titleObject.get())) {
        text->set_text(title);
        field = text;
    } else if (auto* titled = dynamic_cast<Toolkit::TitledPanel*>(titleObject.get())) {
        titled->set_title(title);
        field = titled->GetTextField();
    }
    // The title is assigned on every pass, but the forced redraw waits until the text differs from
    // the last one redrawn, so a countdown in whole seconds redraws about once a second.
    if (redrawTitleOnChanged && field && title != _lastRedrawTitle) {
        _lastRedrawTitle = title;
        field->Redraw();
    }
    return Ref<SyncProgressFill>(this);
}

// One living widget is enough, because Fill tests the two separately and skips the missing one.
bool SyncProgressFill::CheckValidData(bool removeOnError) {
    if (Alive(progressObject) || Alive(titleObject))
        return true;
    const std::string progressName = progressObject.get() ? progressObject.get()->name() : std::string();
    const std::string titleName = titleObject.get() ? titleObject.get()->name() : std::string();
    return Invalid(
        text::Format("auto remove progress fill sync data，did you forgot remove？progressObject:{0},titleObject:{1}",
                     progressName, titleName),
        removeOnError);
}

void SyncProgressFill::Sync(const Variant& /*data*/) {
    if (CheckValidData(true))
        Fill();
}
