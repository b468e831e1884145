/*
 * Records that carry the state of one object over to another, repeated by a timer list for as long
 * as they are registered. A static AddSync takes the objects and settings and returns the record;
 * its order picks the list, and that list then drives Sync. CheckValidData asks whether the
 * objects a record holds are still usable, and Invalid is the common way to report a dead one and
 * unregister. Progress records also depend on clocks shared by group id, which stand still until
 * an owner advances or sets them.
 */
#pragma once

#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/toolkit/Widget.h"
#include "host/ui/timers/CustomTimers.h"

// Forward declarations are enough here because these types appear only by reference or inside Ref.
class Camera;
class Transform;
namespace Toolkit {
class UIPanel;
}

/// Keeps one object in step with another on every pass of a timer list. A record whose objects have died removes
/// itself with a warning. "Source" is what a record writes, "target" what it reads.
class SyncDataBase : public RefCounted {
public:
    // An alias of the same list as OrderLateUpdateEOrder, so ChangeSyncOrder from one name to the
    // other finds the list unchanged and returns false. Records that write UI default to this
    // order, while those that write scene transforms or cameras mostly default to DefaultOrder.
    static constexpr int DefaultUIEarlyOrder = CustomTimers::OrderLateUpdateEOrder;
    static constexpr int DefaultOrder = CustomTimers::OrderLateUpdateNOrder;
    static constexpr int OrderUpdateEOrder = CustomTimers::OrderUpdateEOrder;
    static constexpr int OrderUpdateNOrder = CustomTimers::OrderUpdateNOrder;
    static constexpr int OrderUpdateLOrder = CustomTimers::OrderUpdateLOrder;
    static constexpr int OrderLateUpdateEOrder = CustomTimers::OrderLateUpdateEOrder;
    static constexpr int OrderLateUpdateNOrder = CustomTimers::OrderLateUpdateNOrder;
    static constexpr int OrderLateUpdateLOrder = CustomTimers::OrderLateUpdateLOrder;

    // The list that the record's order stands for. ChangeSyncOrder measures a new order against
    // it.
    PROPERTY Ref<CustomTimers> timers() const;

    /// Registers the record once, and with `immediately` also syncs now.
    void AddSync(bool immediately);
    /// True when it was registered.
    bool RemoveSync();
    /// False when the order's list is the current one.
    bool ChangeSyncOrder(int order, bool immediately);

    // One pass of the record's work. Each derived type overrides it together with CheckValidData,
    // since a new object that Sync touches must also be covered by the check.
    virtual void Sync(const Variant& data);
    // Passing false only asks the question. With true, a failed check also takes the record out of
    // its list, so code walking that list must expect it to change during the call.
    virtual bool CheckValidData(bool removeOnError);

protected:
    // Protected, so a record is created through a derived type. Explicit, as in the derived types,
    // so that a bare order number never turns into a record by conversion.
    explicit SyncDataBase(int order);
    /// Logs `warning` and, with `removeOnError`, unregisters; always false.
    bool Invalid(const std::string& warning, bool removeOnError);

private:
    Ref<CustomTimers> _timers;
    // Held for the life of the record, so that adding and removing can refer to one and the same
    // callback.
    TimerCallback m_callback;
};

// The object to move comes first in AddSync: AddSync(marker, player) makes marker follow player.
// The static overloads hide the base AddSync(bool), here and in the types below, so putting a
// removed record back takes a qualified call such as record->SyncDataBase::AddSync(true).
class SyncPositionData : public SyncDataBase {
public:
    Ref<Transform> targetTransform;
    Ref<Transform> sourceTransform;
    bool isLocal = false;
    Vector3 delta;

    explicit SyncPositionData(int order = DefaultOrder);
    static Ref<SyncPositionData> AddSync(Transform& source, Transform& target);
    static Ref<SyncPositionData> AddSync(Transform& source, Transform& target, bool local, Vector3 offset);
    static Ref<SyncPositionData> AddSync(int order, Transform& source, Transform& target, bool local, Vector3 offset);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;
};

class SyncScaleData : public SyncDataBase {
public:
    Ref<Transform> targetTransform;
    Ref<Transform> sourceTransform;
    // A factor, not an offset, which is why it starts at one: (2, 1, 1) doubles x and keeps y and
    // z, whereas zero would flatten the object.
    Vector3 delta = Vector3::one;

    explicit SyncScaleData(int order = DefaultOrder);
    static Ref<SyncScaleData> AddSync(Transform& source, Transform& target);
    static Ref<SyncScaleData> AddSync(Transform& source, Transform& target, Vector3 factor);
    static Ref<SyncScaleData> AddSync(int order, Transform& source, Transform& target, Vector3 factor);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;
};

// Has two ways of working. The overloads with an eulerMode take an Euler offset and a scale for
// picked axes, and the last overload takes a quaternion offset for the whole rotation.
class SyncRotationData : public SyncDataBase {
public:
    Ref<Transform> sourceTransform;
    Ref<Transform> targetTransform;
    bool isSourceLocal = false;
    bool isTargetLocal = false;
    // Belongs to the whole-rotation way, as the quaternion offset; deltaEuler and scaleEuler are
    // its counterparts for picked axes. The defaults of identity and one leave the copied rotation
    // as it is.
    Quaternion delta = Quaternion::identity;
    Vector3 deltaEuler;
    Vector3 scaleEuler = Vector3::one;

    explicit SyncRotationData(int order = DefaultOrder);
    /// `eulerMode` picks the axes, 1 x, 2 y, 4 z; 0 copies the whole rotation.
    static Ref<SyncRotationData> AddSync(Transform& source, Transform& target, int eulerMode);
    // The mode is a sum of axis bits: 5 is 1 + 4, so x and z follow and y is left out, and 7 takes
    // all three axes one by one, which is not the same request as 0.
    static Ref<SyncRotationData> AddSync(int order, Transform& source, Transform& target, int eulerMode);
    static Ref<SyncRotationData> AddSync(int order, Transform& source, Transform& target, int eulerMode,
                                         bool sourceLocal, bool targetLocal, Vector3 offsetEuler, Vector3 scale);
    static Ref<SyncRotationData> AddSync(int order, Transform& source, Transform& target, bool sourceLocal,
                                         bool targetLocal, Quaternion offset);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;

private:
    // Has no accessor, so outside code chooses it through AddSync and needs a new record to change
    // it.
    int _eulerMode = 0;
};

class SyncCameraData : public SyncDataBase {
public:
    // Values are single bits so that they can be added up. A scoped enum has no built-in |
    // operator, so a combined set is made with a cast, as the default of _flags does.
    enum class Flags { None = 0, Position = 1, Rotation = 2, FieldOfView = 4, ClipPlane = 8 };

    Ref<Transform> targetTransform;
    Ref<Transform> sourceTransform;
    bool isLocal = false;
    Vector3 deltaPosition;
    Quaternion deltaRotation = Quaternion::identity;

    explicit SyncCameraData(int order = DefaultOrder);
    static Ref<SyncCameraData> AddSync(Camera& source, Camera& target, Flags flags);
    static Ref<SyncCameraData> AddSync(int order, Camera& source, Camera& target, Flags flags, bool local,
                                       Vector3 offsetPosition, Quaternion offsetRotation);

    PROPERTY Ref<Camera> targetCamera() const;
    PROPERTY void set_targetCamera(const Ref<Camera>& value);
    PROPERTY Ref<Camera> sourceCamera() const;
    PROPERTY void set_sourceCamera(const Ref<Camera>& value);
    PROPERTY Flags flags() const;
    PROPERTY void set_flags(Flags value);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;

private:
    Ref<Camera> _targetCamera;
    Ref<Camera> _sourceCamera;
    // 7 is 1 + 2 + 4: position, rotation and field of view. ClipPlane, 8, is left out unless the
    // caller asks for it.
    Flags _flags = static_cast<Flags>(7);
};

class SyncLookTargetData : public SyncDataBase {
public:
    Ref<Transform> controlTransform;
    Ref<Transform> positionTransform;
    Ref<Transform> sourceTransform;
    Ref<Transform> targetTransform;
    Vector3 deltaPosition;
    Quaternion deltaRotation = Quaternion::identity;
    // Optional: AddSync takes it as a Ref where the other four transforms are references, and the
    // short overload has no parameter for it.
    Ref<Transform> upwardsTransform;
    Action syncCallback;

    explicit SyncLookTargetData(int order = DefaultOrder);
    static Ref<SyncLookTargetData> AddSync(Transform& control, Transform& position, Transform& source,
                                           Transform& target);
    static Ref<SyncLookTargetData> AddSync(int order, Transform& control, Transform& position, Transform& source,
                                           Transform& target, const Ref<Transform>& upwards, Vector3 offsetPosition,
                                           Quaternion offsetRotation);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;
};

/// A UI object that follows a scene point on the screen.
class SyncUIPositionData : public SyncDataBase {
public:
    Ref<Camera> camera;
    Ref<Transform> worldTransform;
    Ref<Toolkit::Widget> uiObject;
    Vector3 worldOffset;
    Vector2 uiOffset;
    bool hideWhenBack = true;
    bool pause = false;
    bool snapping = false;
    /// Near scale, far scale, near depth, far depth.
    Vector4 fitScaleRange = Vector4(1, 1, 1, 1);

    explicit SyncUIPositionData(int order = DefaultUIEarlyOrder);
    // Leaves the order at its default. The overload below starts with an int and has no default
    // arguments, so a caller who picks an order must also spell out both offsets and hideBehind.
    static Ref<SyncUIPositionData> AddSync(Camera& sceneCamera, Transform& world, Toolkit::Widget& ui,
                                           Vector3 offsetWorld = {}, Vector2 offsetUi = {}, bool hideBehind = true);
    static Ref<SyncUIPositionData> AddSync(int order, Camera& sceneCamera, Transform& world, Toolkit::Widget& ui,
                                           Vector3 offsetWorld, Vector2 offsetUi, bool hideBehind);
    /// Registers an existing record again.
    static Ref<SyncUIPositionData> AddSync(SyncUIPositionData& record);
    // Hides the base RemoveSync(), so on this type a record is removed with RemoveSync(record), or
    // with a qualified call to the base method.
    static bool RemoveSync(const Ref<SyncUIPositionData>& record);

    PROPERTY bool enableFitScale() const;
    // The switch for fitScaleRange. For example, a range of (1, 0.5, 10, 30) means scale 1 at
    // depth 10 and scale 0.5 at depth 30.
    PROPERTY void set_enableFitScale(bool value);
    void SetWorldOffsetXYZ(float x, float y, float z);
    void SetUIOffsetXY(float x, float y);

    // Works on the arguments alone and hands back no record, so the caller repeats it whenever the
    // objects move. The default range here is not the record's (1, 1, 1, 1), so pass one when
    // enabling fit scale.
    static void StaticSync(Camera& sceneCamera, Transform& world, Toolkit::Widget& ui, bool enableFitScale = false,
                           Vector4 fitScaleRange = {}, bool snapping = false, bool hideWhenBack = true,
                           Vector3 worldOffset = {}, Vector2 uiOffset = {});
    // The arguments are ordered differently from StaticSync: UI offset before world offset, and
    // snapping and hideWhenBack before enableFitScale. Bools and floats convert to each other
    // silently, so a call moved from one to the other can compile with its values in the wrong
    // places.
    static void StaticSyncXYZ(Camera& sceneCamera, Transform& world, Toolkit::Widget& ui, float uiOffsetX,
                              float uiOffsetY, float wOffsetX, float wOffsetY, float wOffsetZ, bool snapping = false,
                              bool hideWhenBack = true, bool enableFitScale = false, Vector4 fitScaleRange = {});

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;

private:
    bool _enableFitScale = false;
};

/// UI objects that turn with a scene transform.
class SyncUIRotationData : public SyncDataBase {
public:
    // The same bit values as the eulerMode of SyncRotationData, but None means no axis here,
    // whereas 0 there copies the whole rotation.
    enum class Flags { None = 0, X = 1, Y = 2, Z = 4 };

    Ref<Transform> targetTransform;
    // One transform can turn several widgets through a single record; the short AddSync takes just
    // one widget.
    List<Ref<Toolkit::Widget>> uiObjectList;
    bool pause = false;
    Vector3 delta;

    explicit SyncUIRotationData(int order = DefaultUIEarlyOrder);
    static Ref<SyncUIRotationData> AddSync(Transform& target, Toolkit::Widget& ui, Flags flags, Vector3 offset);
    static Ref<SyncUIRotationData> AddSync(int order, Transform& target, const List<Ref<Toolkit::Widget>>& list,
                                           Flags flags, Vector3 offset);

    PROPERTY Flags flags() const;
    PROPERTY void set_flags(Flags value);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;

private:
    // 7 is 1 + 2 + 4, so a new record follows all three axes.
    Flags _flags = static_cast<Flags>(7);
};

/// A scene object that stays under a UI object, at a distance from the camera.
class SyncUILocalToWorld : public SyncDataBase {
public:
    Ref<Toolkit::Widget> syncUiObject;
    float Distance = 0.0f;
    bool keepRotateY = false;
    bool keepScale = false;
    bool keepCameraRotation = false;

    // Uses DefaultOrder rather than the UI order, since this record reads a widget and writes a
    // scene object.
    explicit SyncUILocalToWorld(int order = DefaultOrder);
    static Ref<SyncUILocalToWorld> AddSync(const Ref<Toolkit::Widget>& gObject, SceneObject& target, Camera& camera,
                                           float distance, bool keepRotY, bool keepScaleValue, bool keepCameraRot);
    static Ref<SyncUILocalToWorld> AddSync(int order, const Ref<Toolkit::Widget>& gObject, SceneObject& target,
                                           Camera& camera, float distance, bool keepRotY, bool keepScaleValue,
                                           bool keepCameraRot);

    PROPERTY Ref<SceneObject> targetObj() const;
    PROPERTY void set_targetObj(const Ref<SceneObject>& value);
    PROPERTY Ref<Camera> showCamera() const;
    PROPERTY void set_showCamera(const Ref<Camera>& value);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;

private:
    Ref<SceneObject> _targetObj;
    // Goes with _targetObj, as _showCameraTrans goes with _showCamera. The two of a pair must
    // change together, or a pass would mix an old transform with a new object.
    Ref<Transform> _targetTrans;
    Ref<Camera> _showCamera;
    Ref<Transform> _showCameraTrans;
};

/// A scene panel kept in front of its camera so that it covers the screen as the UI root does.
class SyncWorldUIFullFitData : public SyncDataBase {
public:
    bool keepSafeArea = false;
    float deltaDistance = 0.0f;
    Vector3 deltaRotation;
    bool firstScreenSync = false;
    int screenVer = 0;

    explicit SyncWorldUIFullFitData(int order = DefaultUIEarlyOrder);
    static Ref<SyncWorldUIFullFitData> AddSync(const Ref<Toolkit::UIPanel>& panel, bool keepSafeArea,
                                               float deltaDistance, Vector3 deltaRotation);
    static Ref<SyncWorldUIFullFitData> AddSync(int order, const Ref<Toolkit::UIPanel>& panel, bool keepSafeArea,
                                               float deltaDistance, Vector3 deltaRotation);

    /// Distance from the camera at which the panel, scaled by `fitScale`, is as tall as the screen.
    static float CalculateFitDistanceWithCamera(const Ref<Camera>& camera, float fitScale, float customFitScale);
    // The same distance for this record's own camera and scales. Under a perspective camera it
    // grows in step with the panel's size: a panel scaled to twice the height needs twice the
    // distance to look as tall.
    float CalculateFitDistance() const;

    PROPERTY Ref<Toolkit::UIPanel> panel() const;
    PROPERTY void set_panel(const Ref<Toolkit::UIPanel>& value);
    // Read-only, like showCamera: outside code chooses the panel, and the transform and camera are
    // kept beside it privately.
    PROPERTY Ref<Transform> targetTrans() const;
    PROPERTY Ref<Camera> showCamera() const;
    PROPERTY float fitScale() const;
    PROPERTY void set_fitScale(float value);
    PROPERTY float customFitScale() const;
    PROPERTY void set_customFitScale(float value);

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;

private:
    void SetShowCamera(const Ref<Camera>& camera);
    void Place();
    void ScalePanel();
    void FitSafeArea();

    Ref<Toolkit::UIPanel> _panel;
    Ref<Transform> _targetTrans;
    Ref<Camera> _showCamera;
    Ref<Transform> _showCameraTrans;
    float _fitScale = 1.0f;
    float _customFitScale = 1.0f;
};

/// A progress object and a title that count down a group's clock.
class SyncProgressFill : public SyncDataBase {
public:
    Ref<Toolkit::Widget> progressObject;
    Ref<Toolkit::Widget> titleObject;
    float startTime = 0.0f;
    float duration = 0.0f;
    bool ignoreTimeScale = false;
    float maxFillAmount = 1.0f;
    float minSyncRemain = 0.0f;
    // With minSyncRemain at 0, this default leaves the range without a practical upper limit.
    float maxSyncRemain = std::numeric_limits<float>::max();
    float syncRemainDelta = 0.0f;
    std::string syncRemainTitleFormat = "{0}";
    std::string idleRemainTitle = " ";
    bool redrawTitleOnChanged = false;

    explicit SyncProgressFill(int order = DefaultUIEarlyOrder);
    // Three arguments always start with the group: AddSync(1, 2, 3) is group 1, duration 2, start
    // 3, in the default order. An order needs the four-argument overload. Duration comes before
    // start time in both, the reverse of the field order above.
    static Ref<SyncProgressFill> AddSync(int groupID, float duration, float startTime);
    static Ref<SyncProgressFill> AddSync(int order, int groupID, float duration, float startTime);

    /// No clock runs by itself: its owner advances it once a frame, or sets it.
    static void UpdateGroupTime(int groupID);
    // Sets both clocks of the group at once, and every record with that group id counts by them,
    // so a jump here shifts all their countdowns together.
    static void SetGroupTime(int groupID, float time, float unscaledTime);
    /// A group that was never advanced or set reads 0.
    static float GetGroupTime(int groupID);
    static float GetGroupUnscaledTime(int groupID);

    PROPERTY int groupID() const;
    PROPERTY void set_groupID(int value);
    PROPERTY float remain() const;
    PROPERTY void set_remain(float value);
    /// These return the record itself, so that calls can be chained.
    Ref<SyncProgressFill> SetDuration(float newDuration);
    // Start time is a reading of the group's clock, not of the engine's. With duration 10 and
    // start 5, the countdown ends when that clock reaches 15.
    Ref<SyncProgressFill> SetDurationAndStart(float newDuration, float newStartTime);
    /// The remaining time is clamped to [0, duration].
    Ref<SyncProgressFill> SetDurationAndRemain(float newDuration, float newRemain);
    // For example, SetDurationAndRemain(10, 12) leaves 10 remaining and SetDurationAndRemain(10,
    // -1) leaves 0, and either can be followed directly by Fill().
    Ref<SyncProgressFill> Fill();

    void Sync(const Variant& data) override;
    bool CheckValidData(bool removeOnError) override;

private:
    float GroupClockNow() const;

    int _groupID = 0;
    std::string _lastRedrawTitle;
};
