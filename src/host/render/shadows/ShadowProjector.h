#pragma once

#include "core/Collections.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Projector.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Renderer.h"

/// The wanted detail of the projector shadows, which picks the size of the shadow texture and its samples.
enum class ShadowProjectorQuality { DEFAULT, ULTIMATE, HIGH, MEDIUM, LOW, SIMPLE, OFF };

/// The one shadow of the registered casters: an orthographic light camera on the same object draws them once a frame
/// into a texture of a fraction of the screen, "_ShadowTex", and the receivers draw again with the projector's
/// material, which reads it through "_ShadowProjectorMatrix". In simple mode the light camera draws the blob shadows
/// of the caster groups in place of the casters.
class ShadowProjector : public Behaviour {
public:
    /// At start, the children of the object "Role" become casters.
    bool m_isTest = false;
    Ref<Camera> lightCamera;
    /// Every caster renderer, each once.
    List<Ref<Renderer>> _shadowCasterList;
    /// Added to each half-extent of the casters' box.
    SERIALIZED float boundsOffset = 1.0f;
    /// MSAA samples of the shadow texture.
    int AntiAliasing = 1;
    /// Right shift of the screen size for the shadow texture.
    int ShadowQuality = 1;
    /// The blob shadow that stands for a caster group in simple mode.
    Ref<SceneObject> ShadowSimpleTemplate;
    /// The centre from the caster renderers rather than the group roots.
    bool calEveryMeshCenter = false;
    /// The box fitted this frame.
    Bounds curBounds;
    /// Scale of the fitted box handed to `ShadowUtils`.
    float boundsScale = 1.0f;

    /// The instance that woke up last.
    static inline Ref<ShadowProjector> Ins;
    /// The wanted quality; it takes effect at the next frame's start.
    static inline ShadowProjectorQuality Quality = ShadowProjectorQuality::HIGH;
    static inline CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    /// Offered to scripts; the projector does not use it.
    static inline int DefaultShadowCastLayer = 20;
    /// Renderer names that `AddSkinRender` skips when it is given no list.
    static inline List<std::string> defaultIgnoreRendererKeys = List<std::string>{"_mainweapon", "_upgrade", "_face"};
    static inline int HighAntiAliasing = 4;
    static inline int MiddleAntiAliasing = 2;
    static inline int LowAntiAliasing = 1;
    static inline RenderTextureFormat shadowTextureFormat = RenderTextureFormat::ARGB32;
    PROPERTY static int ShadowProjectorMatrixID();

    /// Setting either sets the light camera's culling mask to both.
    PROPERTY int shadowCasterMask() const;
    PROPERTY void set_shadowCasterMask(int value);
    PROPERTY int shadowHideMask() const;
    PROPERTY void set_shadowHideMask(int value);
    PROPERTY bool SimpleShadow() const;
    PROPERTY Ref<::Projector> Projector() const;
    /// From the world to the shadow texture's coordinates, and depth from 0 at the near plane to 1 at the far one.
    PROPERTY Matrix4x4 ShadowProjectorMatrix() const;

    bool IsValidShadowCaster(int layer) const;
    void AppendShadowCasterMask(int layer);
    void RemoveShadowCasterMask(int layer);
    void AppendShadowHideMask(int layer);
    void RemoveShadowHideMask(int layer);

    /// The skinned renderers below the root whose names hold none of the fragments; the default list for none.
    void AddSkinRender(Transform& root, const List<std::string>& fragments = nullptr);
    void AddRendererGroup(Transform& root, const std::vector<Ref<Renderer>>& renderers);
    void RemoveRendererGroup(Transform& root);
    void RemoveSkillRender(Transform& root);
    void ClearRendererGroup();
    void ClearSkillRender();

    /// The light camera draws the blob shadows in simple mode, else the casters.
    void SimpleShadowOn();
    /// Applies `Quality` when it changed.
    void ChangeShadowQuality();
    /// Makes the shadow texture when its size or format is out of date, and sets the projector's ignored layers.
    void ChangeShadowState();
    /// Fits the light camera and the projector around the casters.
    void UpdateProjectorCamera();
    /// Publishes "_ShadowProjectorMatrix" from the projector's frustum.
    void UpdateProjectionMatrix();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Group {
        Ref<Transform> root;
        std::vector<Ref<Renderer>> renderers;
    };

    void OnBeginFrame(Ref<RenderContext> context, Array<Ref<Camera>> cameras);
    void ReleaseTexture();
    void AddShadowSimple(Transform& root);
    void RemoveShadowSimple(Transform& root);
    void SetCasterMask(int value);
    void SetHideMask(int value);

    Ref<::Projector> _projector;
    Ref<RenderTexture> _shadowTex;
    /// A group root and its blob shadow; in the order they came.
    std::vector<std::pair<Ref<Transform>, Ref<Transform>>> _shadowSimpleDict;
    std::vector<Group> _shadowRootRenderDic;
    int _shadowCasterMask = 0;
    int _shadowHideMask = 0;
    int _defaultShadowHideLayer = -1;
    Matrix4x4 _projectionMatrix = Matrix4x4::identity;
    bool _simpleShadow = false;
    ShadowProjectorQuality m_quality = ShadowProjectorQuality::DEFAULT;
    Ref<Transform> _simpleRoot;
};

/// Fits orthographic light cameras.
class ShadowUtils {
public:
    /// The corners of the last box, reused from call to call.
    static inline Array<Vector3> calBoundsPositions = Array<Vector3>::OfLength(8);
    /// The last box worked out in the light camera's space.
    static inline Bounds calBounds;

    /// Around a world box: the camera moves to its centre, keeps its rotation, and takes the box scaled by `scale`.
    static void SetLightCamera(const Bounds& bounds, Camera& lightCamera, float scale);
    /// Around what the main camera sees.
    static void SetLightCamera(Camera& mainCamera, Camera& lightCamera);
    /// The box around the points after `matrix`; a zero box at the origin for none.
    static Bounds CalculateBounds(const Array<Vector3>& points, const Matrix4x4& matrix);
};
