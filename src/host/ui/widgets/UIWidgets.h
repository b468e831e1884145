#pragma once

#include "core/Collections.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/toolkit/ListView.h"
#include "engine/toolkit/Loader.h"
#include "engine/toolkit/TextField.h"
#include "engine/toolkit/Transition.h"
#include "engine/toolkit/VertexBuffer.h"

class Camera;
class RenderTexture;
class SceneObject;
class Transform;

enum class LayoutType { Left2Right = 0, Right2Left = 1, Top2Bottom = 2, Bottom2Top = 3 };

/// A component that carries layout settings for scripts; it arranges nothing by them itself.
class LayoutComponent : public Toolkit::Panel {
public:
    PROPERTY Vector2 spacing() const;
    PROPERTY void set_spacing(Vector2 value);
    PROPERTY bool allowLastOutRange() const;
    PROPERTY void set_allowLastOutRange(bool value);
    PROPERTY LayoutType HorizontalLayout() const;
    PROPERTY void set_HorizontalLayout(LayoutType value);
    PROPERTY LayoutType VerticalLayout() const;
    PROPERTY void set_VerticalLayout(LayoutType value);

private:
    Vector2 m_spacing;
    bool m_allowLastOutRange = false;
    LayoutType m_horizontal = LayoutType::Left2Right;
    LayoutType m_vertical = LayoutType::Top2Bottom;
};

class LayoutComponentItem : public Toolkit::Panel {
public:
    bool isIgnoreLayout = false;

    virtual bool IsIgnoreLayout();
};

/// The native type of components that scripts define.
class LuaComponent : public Toolkit::Panel {};

/// A filled polygon with soft edges: uv x is 0 at the centre and 1 on the outline.
class CenterAAPolygonMesh : public Toolkit::MeshBuilder {
public:
    List<Vector2> sidePoints;
    std::optional<Color32> fillColor;

    /// At least 3 points; fewer logs an error and keeps the old shape.
    void SetData(const std::vector<Vector2>& points, const std::optional<Color32>& color = std::nullopt);
    void OnPopulateMesh(Toolkit::VertexBuffer& vertexBuffer) override;
    bool HitTest(Rect contentRect, Vector2 point) override;

    /// Moves each vertex along its corner's bisector so that the edges move by `expand`.
    static std::vector<Vector2> Expand(const std::vector<Vector2>& polygon, float expand);
    static float GetLength(float x, float y);
};

/// A band of `lineSize` inside a polygon's outline, soft at both edges.
class CenterAAPolygonLineMesh : public Toolkit::MeshBuilder {
public:
    List<Vector2> sidePointList;
    List<Vector2> insidePointList;
    float lineSize = 1.0f;
    std::optional<Color32> fillColor;

    void SetData(const std::vector<Vector2>& points, float size, const std::optional<Color32>& color = std::nullopt);
    void OnPopulateMesh(Toolkit::VertexBuffer& vertexBuffer) override;
    /// The outer outline counts, hole and all.
    bool HitTest(Rect contentRect, Vector2 point) override;
};

/// Shifts the items of a single-row or single-column list across it by where they are in the view.
class OffsetListData : public RefCounted {
public:
    Ref<Toolkit::ListView> gList;
    float startOffset = 0.0f;
    float endOffset = 0.0f;
    Toolkit::EaseType offsetEase = Toolkit::EaseType::Linear;
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;

    /// Throws for a list of any other layout.
    void Init(Toolkit::ListView& list, float start, float end, Toolkit::EaseType ease);
    PROPERTY bool isRealPos() const;
    PROPERTY void set_isRealPos(bool value);
    void CheckOnUpdateCallback();
    void Reset();
    void OnUpdate();

private:
    bool _isHorizontal = false;
    bool m_isRealPos = true;
    bool m_hooked = false;
};

enum class ArchScaleType { Full = 0, Middle = 1 };

/// Scales a list's items by how far they are from the middle of the view.
class ArchScaleListData : public RefCounted {
public:
    Ref<Toolkit::ListView> gList;
    float edgeScale = 0.8f;
    float middleScale = 1.0f;
    ArchScaleType archScaleType = ArchScaleType::Full;
    Toolkit::EaseType scaleEase = Toolkit::EaseType::Linear;
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;

    void Init(Toolkit::ListView& list, float edge, float middle, ArchScaleType type, Toolkit::EaseType ease);
    PROPERTY bool isRealPos() const;
    PROPERTY void set_isRealPos(bool value);
    void CheckOnUpdateCallback();
    void Reset();
    void OnUpdate();

private:
    bool m_isRealPos = true;
    bool m_hooked = false;
};

/// Finds and plays the entrance, exit and loop transitions of a component tree.
class ComponentAnimHandler : public RefCounted {
public:
    static inline std::string animInName = "animIn";
    static inline std::string animOutName = "animOut";
    static inline std::string animLoopName = "animLoop";
    static inline std::string animOwnerKey = "isAnimOwner";
    static inline std::string listAniInDelayName = "animInListDelay_";

    List<Ref<Toolkit::Transition>> animInList = nullptr;
    List<Ref<Toolkit::Transition>> animOutList = nullptr;
    List<Ref<Toolkit::Transition>> animLoopList = nullptr;
    float animInDuration = 0.0f;
    float animOutDuration = 0.0f;
    float animLoopDuration = 0.0f;

    static Ref<ComponentAnimHandler> GetTotalAnimationInOutLoop(Toolkit::Panel& componentRoot);
    bool PlayAnimationsIn(Out<float> duration);
    bool PlayAnimationsOut(Out<float> duration);
    bool PlayAnimationsLoop(Out<float> duration);
    void PlayAnimations(const List<Ref<Toolkit::Transition>>& transitions, int times, float delay, bool playInvisible,
                        bool animInListDelay);
    static void StopAnimations(const List<Ref<Toolkit::Transition>>& transitions, bool setToComplete = true,
                               bool processCallback = false);
    static void FindTransitions(Toolkit::Panel& componentRoot, const std::string& name,
                                InOut<List<Ref<Toolkit::Transition>>> list, InOut<float> duration);
    float GetListAnimInDelay(Toolkit::ListView& list);
    void OnSubListItemInit(Toolkit::Widget& item);

private:
    void Collect(Toolkit::Panel& component, bool insideList);

    std::vector<std::pair<Weak<Toolkit::ListView>, float>> listAniDelayMap;
};

/// A number or an icon that flies out from a scene object and fades.
class EmitComponent : public Toolkit::Panel {
public:
    READONLY Ref<Toolkit::Loader> symbolLoader;
    READONLY Ref<Toolkit::TextField> numberText;
    READONLY Ref<Transform> owner;
    float radiusMin = 0.0f;
    float radiusMax = 100.0f;
    float angleMin = 0.0f;
    float angleMax = 360.0f;
    Vector3 offset3DPosition;
    Ref<Camera> camera;
    Ref<Toolkit::Panel> layoutParent;
    Action onCompleteCallback;
    Action onCancelCallback;
    Action onCustomTween;
    std::string textFont;
    float fadeDuration = 0.5f;
    float fadeDelay = 0.5f;
    float moveDuration = 1.0f;
    float moveDelay = 0.0f;
    Toolkit::EaseType moveEase = Toolkit::EaseType::QuadOut;
    Toolkit::EaseType fadeEase = Toolkit::EaseType::QuadOut;
    std::string symbolUrl;
    float symbolSpacing = 2.0f;
    bool snapping = false;
    READONLY Ref<Toolkit::Tweener> moveTweener;
    READONLY Ref<Toolkit::Tweener> fadeTweener;

    EmitComponent();

    PROPERTY bool ignoreTimescale() const;
    PROPERTY void set_ignoreTimescale(bool value);

    void DoActiveSingleSymbol(Transform& target);
    void DoActiveString(Transform& target, const std::string& text, int fontSize);
    void DoActiveNumber(Transform& target, int64_t baseNumber, int64_t additionNumber, int fontSize);
    void SetTextColor(Color color);
    void SetTextColor(float r, float g, float b, float a);
    void UpdatePosition(Vector2 offset);
    void UpdateTextPos(Vector2 offset);
    void Cancel();
    ALLOW_DESTROYED void Dispose() override;

protected:
    NATIVE_ONLY void OnUpdate() override;

private:
    void Layout();
    void StartTweens();
    void OnMoveComplete();
    void OnFadeComplete();
    float Snap(float value) const;

    bool m_ignoreTimescale = false;
};

/// Shows a scene object, through a camera of its own, in a loader: the object is rendered into a texture on demand
/// each frame, and lies on a hidden layer in between.
class RenderImage : public RefCounted {
public:
    static constexpr int RenderLayer = 0;
    static constexpr int HiddenLayer = 10;

    /// The toolkit's full-screen image shader, which draws `SetBackground`'s quad.
    static inline std::string shaderPath = "Assets/NetRes/Shaders/Toolkit/FullScreenImage.shader";

    RenderImage(Toolkit::Loader& loader, Camera& camera, Transform& root);

    void StartRenderTexture();
    void EndRenderTexture();
    /// Draws behind the shown object the part of `image1` (the loader's own rectangle when absent) that lies under
    /// the loader, textured by `image1` and multiplied by `image2` at the same place of the screen.
    void SetBackground(const Ref<Toolkit::Picture>& image1, const Ref<Toolkit::Picture>& image2);
    /// The same with the images that two widgets show; a widget that shows none counts as absent.
    void SetBackGroundWithGobject(const Ref<Toolkit::Widget>& obj1, const Ref<Toolkit::Widget>& obj2);

private:
    void RenderStep(Variant unused);
    void SetLayers(int layer);

    Ref<Camera> _camera;
    Ref<RenderTexture> _renderTexture;
    int _width = 0;
    int _height = 0;
    Ref<Transform> _root;
    Ref<Transform> _background;
    Weak<Toolkit::Loader> _gLoader;
    std::vector<Ref<Transform>> _transforms;
    Delegate<void(Variant)> m_step;
};
