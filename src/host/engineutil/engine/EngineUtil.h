#pragma once

#include "engine/graphics/Camera.h"
#include "engine/math/Easing.h"
#include "engine/physics/Physics.h"

class Animator;
class BoxCollider;
class MaterialPropertyBlock;
class Mesh;
class ParticleSystem;
class PhysicsRaycaster;
class Renderer;
class Sprite;
class Texture2D;
class Tween;
class WebRequest;

/// Small engine operations for scripts. Vectors and colours cross as separate numbers, so a call creates no objects.
class EngineUtil {
public:
    // Objects, components and enumerations

    /// True for an absent or destroyed object.
    static bool ObjIsNull(const Ref<Object>& obj);
    static int GetIntByEnum(int value);
    /// Nothing when the type is no enumeration.
    static std::optional<int> GetEnumByInt(int value, Type enumType);
    static Ref<BoxCollider> ComCollider(SceneObject& go);
    static Ref<Component> GetOrAddComponent(SceneObject& go, Type type);
    static Ref<Component> GetOrAddComponent(Component& component, Type type);

    template <class T>
    NATIVE_ONLY static Ref<T> GetOrAddComponent(SceneObject& go) {
        return go.GetOrAddComponent<T>();
    }

    template <class T>
    NATIVE_ONLY static Ref<T> GetOrAddComponent(Component& component) {
        return component.gameObject().GetOrAddComponent<T>();
    }

    template <class T>
    NATIVE_ONLY static Ref<T> ComComponent(SceneObject& go) {
        return go.GetOrAddComponent<T>();
    }

    /// Destroys the object's `T` at once and adds a new one.
    template <class T>
    NATIVE_ONLY static Ref<T> NewComponent(SceneObject& go) {
        Object::DestroyImmediate(go.GetComponent<T>());
        return go.AddComponent<T>();
    }

    // Parenting, activation and layers

    /// Changes the parent, then zeroes the local position (P), the local angles (A) or both.
    static void SetParentP0(Transform& tans, const Ref<Transform>& p);
    static void SetParentA0(Transform& tans, const Ref<Transform>& p);
    static void SetParentAP0(Transform& tans, const Ref<Transform>& p);

    /// Activates the object afresh. True when it was active before.
    static bool ReActive(SceneObject& gameObject);
    static bool ReActive(Component& component);
    static void SetActive(Component& component, bool active);
    static bool IsActiveSelf(const Ref<Component>& component);

    /// The object and all its descendants, active or not.
    static void SetAllLayer(SceneObject& gameObject, int layer);
    static void SetLayer(const Ref<Component>& component, int layer);
    /// Those objects of the subtree that hold a component of the type.
    static void SetAllLayerWithComponent(SceneObject& gameObject, int layer, Type componentType,
                                         bool includeInactive = false);
    static void SetAllColliderLayer(SceneObject& gameObject, int layer, bool includeInactive = false);
    /// The value itself, not a bit at that position.
    static int LayerToMask(int layer);

    // Cameras. A base camera's stack lists the overlay cameras that are drawn after it.

    static bool ContainsCameraStack(Camera& baseCamera, const Ref<Camera>& overlayCamera);
    /// The camera itself when it is a base camera, else a running one that stacks it, the main camera first.
    static Ref<Camera> GetActiveBaseCamera(const Ref<Camera>& overlayCamera);
    /// By depth; 0 when either is absent.
    static int CameraStackSort(const Ref<Camera>& a, const Ref<Camera>& b);
    /// Makes `addingCamera` an overlay camera. Both operations leave the stack sorted.
    static void AddCameraStack(Camera& mainCamera, Camera& addingCamera);
    static void RemoveCameraStack(Camera& mainCamera, const Ref<Camera>& removeCamera);
    static void RemoveCameraStackFromAllBaseCameras(const List<Ref<Camera>>& yourCameras);
    static void ChangeToBase(Camera& camera);
    static void ChangeToOverlay(Camera& camera);

    /// These change the culling mask, or a raycaster's event mask, at the bit `layer` modulo 32.
    static void AddLayer(Camera& camera, int layer);
    static void RemoveLayer(Camera& camera, int layer);
    static void AllLayer(Camera& camera);
    static void AllLayerExcept(Camera& camera, int layer);
    static void OnlyLayer(Camera& camera, int layer);
    static void AddPhysicsRaycasterEventMask(PhysicsRaycaster& physicsRaycaster, int layer);
    static void RemovePhysicsRaycasterEventMask(PhysicsRaycaster& physicsRaycaster, int layer);

    static void WorldToScreenPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z,
                                      CameraEye eye = CameraEye::Mono);
    static void ScreenToWorldPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z,
                                      CameraEye eye = CameraEye::Mono);
    static void WorldToViewportPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z,
                                        CameraEye eye = CameraEye::Mono);
    static void ViewportToWorldPointXYZ(Camera& camera, InOut<float> x, InOut<float> y, InOut<float> z,
                                        CameraEye eye = CameraEye::Mono);

    // Casts. Those with a buffer fill it and give the number of hits.

    static bool Raycast(Vector3 origin, Vector3 direction, float distance, int layerMask, Out<RaycastHit> hitInfo);
    static bool Raycast(Ray ray, Out<RaycastHit> hit, float maxDistance = Mathf::Infinity,
                        int layerMask = Physics::DefaultRaycastLayers);
    static int RaycastNonAlloc(float ox, float oy, float oz, float dx, float dy, float dz,
                               const Array<RaycastHit>& hits, float distance = Mathf::Infinity,
                               int layerMask = Physics::DefaultRaycastLayers);
    /// After a hit, (ox, oy, oz) is the nearest point, and with the normal (dx, dy, dz) is the normal there.
    static int RaycastClosestNonAlloc(InOut<float> ox, InOut<float> oy, InOut<float> oz, float dx, float dy, float dz,
                                      const Array<RaycastHit>& hits, float distance = Mathf::Infinity,
                                      int layerMask = Physics::DefaultRaycastLayers);
    static int RaycastClosestNonAllocWithNormal(InOut<float> ox, InOut<float> oy, InOut<float> oz, InOut<float> dx,
                                                InOut<float> dy, InOut<float> dz, const Array<RaycastHit>& hits,
                                                float distance = Mathf::Infinity,
                                                int layerMask = Physics::DefaultRaycastLayers);
    static int SphereCastNonAlloc(InOut<float> ox, InOut<float> oy, InOut<float> oz, float radius, float dirx,
                                  float diry, float dirz, const Array<RaycastHit>& hits,
                                  float distance = Mathf::Infinity, int layerMask = Physics::DefaultRaycastLayers);
    /// Through a screen point; the point is zero without a hit.
    static int RaycastClosestNonAllocByScreen(Camera& camera, float sx, float sy, const Array<RaycastHit>& hits,
                                              float distance, int layerMask, Out<float> ox, Out<float> oy,
                                              Out<float> oz);

    // Textures and materials. `id` comes from `Shader.PropertyToID`.

    static void GetRGBA(Texture2D& texture2D, int x, int y, Out<float> r, Out<float> g, Out<float> b, Out<float> a);
    static void GetRGBAInterpolated(Texture2D& texture2D, float u, float v, Out<float> r, Out<float> g, Out<float> b,
                                    Out<float> a);
    /// Copies as much of the block as fits both textures; a negative size means all that is left.
    static void CopyTo(Texture2D& sourceTexture, Texture2D& targetTexture, int srcX = 0, int srcY = 0, int dstX = 0,
                       int dstY = 0, int blockX = -1, int blockY = -1, bool apply = true);

    static void GetVector4(Material& material, int id, Out<float> x, Out<float> y, Out<float> z, Out<float> w);
    static void GetColor4(Material& material, int id, Out<float> r, Out<float> g, Out<float> b, Out<float> a);
    static void SetVector4(Material& material, int id, float x, float y, float z, float w);
    static void SetColor4(Material& material, int id, float r, float g, float b, float a);
    static void SetTextureScale2(Material& material, int id, float x, float y);
    static void SetTextureOffset2(Material& material, int id, float x, float y);
    static void SetGlobalVector4(int id, float x, float y, float z, float w);
    static void SetGlobalColor4(int id, float r, float g, float b, float a);

    /// These tween one axis of a texture's offset or tiling.
    static Ref<Tween> DOOffsetX(Material& material, float endValue, int id, float duration, Ease ease);
    static Ref<Tween> DOOffsetY(Material& material, float endValue, int id, float duration, Ease ease);
    static Ref<Tween> DOTilingX(Material& material, float endValue, int id, float duration, Ease ease);
    static Ref<Tween> DOTilingY(Material& material, float endValue, int id, float duration, Ease ease);

    /// These replace the whole property block, and skip absent renderers.
    static void SetRenderMaterialValue(const Ref<Renderer>& renderer, const std::string& propertyName, float value);
    static void SetRendersMaterialValue(const Array<Ref<Renderer>>& renderers, const std::string& propertyName,
                                        float value);
    static void SetRenderMaterialPropertyBlock(const Ref<Renderer>& renderer,
                                               const Ref<MaterialPropertyBlock>& propertyBlock);
    static void SetRendersMateriaPropertyBlock(const Array<Ref<Renderer>>& renderers,
                                               const Ref<MaterialPropertyBlock>& propertyBlock);

    /// Works on the renderers' own materials. Absent `renderers` are found in the subtree and handed back for the
    /// next call. With a `toggleName`, only materials that have that float change, and it becomes 1 or 0.
    static void SetAllRendererMaterialKeywordEnable(SceneObject& root, InOut<Array<Ref<Renderer>>> renderers,
                                                    const std::string& toggleName, const std::string& keywordName,
                                                    bool enable);
    static void SetAllRendererMaterialKeywordEnable(Component& root, InOut<Array<Ref<Renderer>>> renderers,
                                                    const std::string& toggleName, const std::string& keywordName,
                                                    bool enable);
    /// Brings a lit material's blending, queue, tag and keywords in line with "_Surface", "_Blend" and "_AlphaClip".
    static void SetupMaterialBlendMode(Material& material, bool forceShadowCaster = false);

    static void SetSprite(ParticleSystem& ps, int index, const Ref<Sprite>& sprite);
    static Ref<Sprite> GetSprite(ParticleSystem& ps, int index);

    // Screen and geometry

    /// The longer side over the shorter one.
    static float GetAspectRatio();
    /// Whether the screen is about 4:3.
    static bool IsPadResolution();
    /// Degrees between the two world rotations.
    static float GetDeltaAngle(Transform& sourceTrans, Transform& targetTrans);
    /// In the x-z plane; the polygon closes from its last point to its first.
    static bool IsPointInsidePolygon(Vector3 point, const List<Vector3>& v);
    /// An upright prism over a sector of `sectorAngle` degrees, whose origin lies at the share `heightPivot` of its
    /// height. Nothing, with a warning, for an angle that is not positive or gives fewer than 3 segments.
    static Ref<Mesh> GenerateQuadrant(float sectorAngle, float radius, float height, float heightPivot,
                                      int segmentInRound);

    // Animators and effects

    /// Seconds; 0 without an animator.
    static float GetCurStateLength(const Ref<Animator>& animator, int layerIndex = 0);
    static bool IsCurrentState(const Ref<Animator>& animator, int layerIndex, int shotNameHash);

    /// These reach the whole subtree, inactive objects included. The engine reads the modes every frame, so a
    /// change takes hold with or without `forceRefresh`.
    static void SetAnimatorsUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                                 bool forceRefresh = false);
    static void SetParticlesUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                                 bool forceRefresh = false);
    static void SetEffectsUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                               bool forceRefresh = false);

    static bool IsHttpOrNetworkError(WebRequest& request);
};
