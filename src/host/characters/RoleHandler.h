#pragma once

#include <unordered_set>

#include "core/Collections.h"
#include "core/Delegate.h"
#include "core/Text.h"
#include "engine/animation/Animator.h"
#include "engine/animation/IKChain.h"
#include "host/render/toon/CartoonLight.h"

/// On the root of every character model: it sorts the model's skinned renderers into toon-light groups by the ends of
/// their names and registers them with the toon lights while it is enabled; after each frame's animation it adds
/// script-driven turns to listed bones and turns bones toward a target; it moves the goals of its floor IK chains
/// to the height of the ground under the feet; and it answers whether any enabled character needs the high frame
/// rate. It runs before ordinary components, so the IK chains solve moved goals in the same frame.
class CALL_ORDER(-10) RoleHandler : public Behaviour {
public:
    /// Suffix groups used at creation; the index is the light group.
    static inline List<List<std::string>> defaultLightMatching = {List<std::string>{""}, List<std::string>{"face"},
                                                                  List<std::string>{"eye"}, List<std::string>{"hair"}};
    /// By layer, the state short-name hashes in which the low frame rate is enough.
    static Map<int, HashSet<int>> lowFrameAnimStateMap;
    /// By base controller name: float parameters (by hash) that need the high frame rate above their threshold.
    static Map<std::string, Map<int, float>> lowFrameAnimFloatMap;
    /// Every enabled handler, with its base controller's name as it was when it was enabled.
    static inline Map<Ref<RoleHandler>, std::string> activeHandlerAnimNameMap;
    /// An IK chain whose object's name contains this is a floor chain.
    static inline std::string FloorIKBoneNameKey = "Floor";
    /// The component of the goal's local position that floor IK sets: 0 x, 1 y, 2 z.
    static inline int floorIKControlAxis = 2;
    /// The chain kind that floor IK moves: 1 floor chains, 0 the others.
    static inline int floorIKType = 1;
    static inline bool reverseDirectionXWithY = true;
    static inline float reverseDirectionYMax = -0.1f;
    /// Units a second at which the smoothed turn input follows the raw one.
    static inline float directionXSpeed = 4.0f;
    static constexpr bool rotateSelfInTargetNode = false;
    static constexpr bool rotateSelfImmediatelyOnContainsTarget = true;
    /// A floor-IK coordinate beyond this, in metres, is not applied.
    static constexpr float maxIKDelta = 1000.0f;

    List<List<Morvane::CartoonLight::RendererData>> rendererList;
    bool checkDynamicFrame = false;
    bool pauseRotateControl = false;
    bool enableAutoRotateControl = false;
    List<Ref<Transform>> rotateNodeList;
    /// By bone: the turn's world axis (x, y, z) and its angle in degrees at full input (w).
    List<Vector4> rotateValueList;
    /// Script input: x the turn, y the vertical.
    Vector2 curDirection;
    List<Ref<Transform>> mountPointList;
    float realDirectionX = 0.0f;
    bool ikWaitDirty = false;

    PROPERTY bool sharedTempMaterial() const;
    /// Before the start, every record takes the new flag; after it, the records stay and a warning is logged.
    PROPERTY void set_sharedTempMaterial(bool value);
    /// The base controller's name when the animator plays an override controller; otherwise empty.
    PROPERTY std::string animatorOverrideControllerName() const;
    PROPERTY Ref<Transform> cachedTrans() const;
    /// Every IK chain below, with its kind (1 floor, 0 other); built on first use.
    PROPERTY Map<Ref<IKChain>, int> cachedIkFabrics();
    PROPERTY bool floorIKEnabled() const;
    PROPERTY float curDirectionX() const;
    PROPERTY void set_curDirectionX(float value);
    PROPERTY float curDirectionY() const;
    PROPERTY void set_curDirectionY(float value);

    void ResetDirection();
    /// Sorts the skinned renderers into the given suffix groups anew. It registers nothing: the records reach the toon
    /// lights at the next start or enable.
    void RefreshLightRendererList(const List<List<std::string>>& matching);
    void InitRotateTargetSpace(const Ref<Transform>& yForwardSpace, const Ref<Transform>& xzForwardSpace);
    void SetRotateTarget(const Ref<Transform>& target, const Array<std::string>& rotateNames);
    void ReinitIK();
    /// `surfaceYOffsetFunc` gives the ground's height in metres at a world x and z.
    void SetFloorIKEnable(bool enable, const Delegate<float(float, float)>& surfaceYOffsetFunc);
    static bool ContainsHighFrameElement();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void RegisterAll();
    void UnregisterAll();
    void UpdateRotateControl();
    void RotateAdditive(Transform& bone, Vector4 value);
    void RotateToTarget(Transform& bone);
    void UpdateFloorIK();
    void BuildIKChains();
    void RetryIKInit();

    bool _started = false;
    SERIALIZED bool _sharedTempMaterial = false;
    Ref<Transform> _yRotateForwardSpace;
    Ref<Transform> _xzRotateForwardSpace;
    Ref<Transform> _curRotateTarget;
    std::unordered_set<std::string, text::IgnoreCaseHash, text::IgnoreCaseEqual> _curRotateTargetNodes;
    Ref<Animator> _animator;
    Ref<Transform> _cachedTrans;
    Map<Ref<IKChain>, int> _cachedIKFabrics = nullptr;
    bool _floorIKEnabled = false;
    Delegate<float(float, float)> _surfaceYOffsetFunc;
    /// The (slot, record) pairs that the toon lights took, so that disabling takes back exactly those.
    std::vector<std::pair<int, Morvane::CartoonLight::RendererData>> m_registered;
};
