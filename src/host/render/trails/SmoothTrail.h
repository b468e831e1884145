#pragma once

#include <vector>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/AnimationCurve.h"

namespace Effects {

/// The light trail behind a swung blade. It samples the blade (its two points and the pivot at the object's origin)
/// 60 times a second of its clock into a ring, builds a strip from the samples, newest first, and can resample the
/// strip evenly by arc length so that a fast swing stays smooth. A relative target keeps the strip in that target's
/// frame. Needs a mesh filter and a mesh renderer on its object, and adds them when they are missing.
class SmoothTrail : public Behaviour {
public:
    enum class TimeMode { AutoScaled = 0, Unscaled = 1, Scaled = 2 };
    enum class ParentRelativeType { None = 0, ParentNameEnds = 1, ParentComponent = 2, ExternalSetting = 3 };
    enum class SmoothType { None = 0, SmoothTop = 1, SmoothByNormal = 2, SmoothByNormalAndWidth = 3 };

    /// Seconds between samples, and the tolerance in frames of the sampling step.
    static inline float standardDT = 0.016666668f;
    static inline float standardDF = 0.001f;

    SmoothType smoothType = SmoothType::SmoothByNormalAndWidth;
    TimeMode timeMode = TimeMode::AutoScaled;
    /// At the newest end, and toward the tail by `colorCurve` over the strip.
    Color headColor = Color::white;
    Color trailColor = Color::white;
    Ref<AnimationCurve> colorCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// The strip's width over its length, as a share of the way from the pivot to each blade point.
    Ref<AnimationCurve> widthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    /// The blade's two points in the object's space: the strip's top and bottom edges.
    Vector3 startPos = Vector3(0.0f, 0.0f, -1.0f);
    Vector3 endPos = Vector3(0.0f, 0.0f, 1.0f);
    /// The ring's slots, 2 to 200 in authoring.
    int totalSampleCount = 10;
    /// The strip's segments, 2 to 500 in authoring.
    int totalSegCount = 20;

    PROPERTY ParentRelativeType relativeType() const;
    /// A new value clears the trail and its target.
    PROPERTY void set_relativeType(ParentRelativeType value);
    PROPERTY Ref<MeshFilter> meshFilter() const;
    PROPERTY Ref<MeshRenderer> meshRenderer() const;
    PROPERTY Ref<Mesh> mesh() const;
    PROPERTY Ref<Transform> cachedTransform() const;

    void Clear(bool clearRelative);
    /// Follows `relativeTarget`'s frame from now on; none goes back to world space.
    void SetExternalRelative(const Ref<Transform>& relativeTarget);
    /// Forgets the target, unless it was set from outside.
    void ClearRelativeTarget();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    /// One sample: the blade's two points and its pivot.
    struct Record {
        Vector3 top;
        Vector3 bottom;
        Vector3 pivot;
    };
    using Conversion = Vector3 (SmoothTrail::*)(Vector3);
    using Coloring = Color (SmoothTrail::*)(float);

    void InitFunc();
    void InitComponent();
    bool InitCount(int sampleCount, int segCount);
    bool InitMesh(int sampleCount, int segCount);
    void RefreshSubMeshCount();
    void RefreshCount();
    void RefreshTimeStep();
    void RefreshMesh();
    void SetSubMeshs();
    void CheckRelative();
    bool FindRelativeParentEnds(const std::string& key);
    bool FindRelativeParentWithComponent(const std::string& key);
    Vector3 GetRecordPosByPos(Vector3 pos);
    Vector3 GetRelativeRecordPosByPos(Vector3 pos);
    Vector3 GetVerticeByPos(Vector3 pos);
    Vector3 GetRelativeVerticeByPos(Vector3 pos);
    Color GetHeadColor(float u);
    Color GetHeadTrailCurveColor(float u);
    float GetTrailWidth(float f);
    void ReleaseMesh();
    /// The slot `older` samples before the newest.
    int SlotBack(int older) const;
    /// Resamples the strip evenly by arc length, through the vertex conversion of this refresh.
    void Smooth();

    SERIALIZED ParentRelativeType _relativeType = ParentRelativeType::None;
    Ref<Transform> _transRelative;
    Ref<MeshFilter> _meshFilter;
    Ref<MeshRenderer> _meshRenderer;
    Ref<Mesh> _mesh;
    Ref<Transform> _cachedTransform;
    int _lastSampleCount = 0;
    int _lastSegCount = 0;
    int _curSampleCount = 0;
    int _curStartPosIndex = -1;
    int _curFrame = 0;
    int _lastFrame = 0;
    float _curFrameStep = 1.0f;
    std::vector<Record> _posList;
    std::vector<float> _distanceList;
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    int _subMeshCount = 1;
    bool m_functionsMade = false;
    Conversion m_record = nullptr;
    Conversion m_relativeRecord = nullptr;
    Conversion m_vertex = nullptr;
    Conversion m_relativeVertex = nullptr;
    Coloring m_headColor = nullptr;
    Coloring m_curveColor = nullptr;
    Conversion m_vertexNow = nullptr;
};

} // namespace Effects
