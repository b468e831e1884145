/*
 * Draws a ribbon behind a moving blade. Each late update measures the time step, stores the
 * blade's ends and origin in a ring of samples, and rebuilds the whole strip from the newest
 * sample back to the oldest. Samples are kept in world space, or in the space of a relative target
 * so that the trail travels with it, and are converted to the object's own space for the mesh.
 * Optional smoothing then spaces the vertices evenly along the path. Buffers must be sized by
 * InitCount and the conversions set by InitFunc before RefreshMesh can draw.
 */
#include "host/render/trails/SmoothTrail.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Effects {
namespace {

/// The part of a name after its first at sign; empty without one, or when it is the last character.
std::string RelativeKey(const std::string& name) {
    // "blade@Hand" gives "Hand"; with two signs, as in "a@b@c", the rest stays whole as "b@c".
    const size_t at = name.find('@');
    return at == std::string::npos ? std::string() : name.substr(at + 1);
}

// An empty ending matches any text, so CheckRelative turns away an empty key before searching.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

SmoothTrail::ParentRelativeType SmoothTrail::relativeType() const {
    return _relativeType;
}

void SmoothTrail::set_relativeType(ParentRelativeType value) {
    if (_relativeType == value)
        return;
    _relativeType = value;
    // Stored samples are in the space of the old type and would be misread in the new one. The
    // type is assigned first because the clearing consults it: a target just set from outside must
    // survive.
    Clear(true);
}

Ref<MeshFilter> SmoothTrail::meshFilter() const {
    return _meshFilter;
}

Ref<MeshRenderer> SmoothTrail::meshRenderer() const {
    return _meshRenderer;
}

Ref<Mesh> SmoothTrail::mesh() const {
    return _mesh;
}

Ref<Transform> SmoothTrail::cachedTransform() const {
    return _cachedTransform;
}

// Resetting the count and index is enough to forget the samples: the ring keeps its memory, and
// RefreshMesh draws nothing until two new samples exist.
void SmoothTrail::Clear(bool clearRelative) {
    _curSampleCount = 0;
    _curStartPosIndex = -1;
    if (_mesh)
        _mesh->Clear();
    if (clearRelative)
        ClearRelativeTarget();
}

void SmoothTrail::SetExternalRelative(const Ref<Transform>& relativeTarget) {
    if (_transRelative == relativeTarget)
        return;
    // The target goes in before the type, since changing the type clears the trail and keeps the
    // target only under ExternalSetting. Passing none sets the type to None.
    _transRelative = relativeTarget;
    set_relativeType(relativeTarget ? ParentRelativeType::ExternalSetting : ParentRelativeType::None);
}

// A target found by searching the parents is dropped and looked up again at the next refresh; one
// set from outside stays, even across a disable.
void SmoothTrail::ClearRelativeTarget() {
    if (_relativeType != ParentRelativeType::ExternalSetting)
        _transRelative = nullptr;
}

// The conversions come in pairs: a record function takes a point from the object's space into
// storage, and the vertex function of the same kind brings it back. Mixing a plain one with a
// relative one would misplace the strip.
void SmoothTrail::InitFunc() {
    if (m_functionsMade)
        return;
    m_functionsMade = true;
    m_record = &SmoothTrail::GetRecordPosByPos;
    m_relativeRecord = &SmoothTrail::GetRelativeRecordPosByPos;
    m_vertex = &SmoothTrail::GetVerticeByPos;
    m_relativeVertex = &SmoothTrail::GetRelativeVerticeByPos;
    m_headColor = &SmoothTrail::GetHeadColor;
    m_curveColor = &SmoothTrail::GetHeadTrailCurveColor;
}

// Runs on Awake and on each enable, so it reuses an existing mesh and makes a new one only after a
// release. The sub-mesh count follows the renderer's materials as they are at this moment.
void SmoothTrail::InitComponent() {
    _cachedTransform = &transform();
    if (!_mesh) {
        _mesh = New<Mesh>();
        _mesh->set_name("TrailMesh");
    }
    _meshFilter = gameObject().GetOrAddComponent<MeshFilter>();
    _meshRenderer = gameObject().GetOrAddComponent<MeshRenderer>();
    if (_meshFilter)
        _meshFilter->sharedMesh = _mesh;
    RefreshSubMeshCount();
}

bool SmoothTrail::InitCount(int sampleCount, int segCount) {
    if (!_mesh) {
        _mesh = New<Mesh>();
        _mesh->set_name("TrailMesh");
    }
    if (InitMesh(sampleCount, segCount))
        return true;
    // Counts that cannot form a strip switch the component off; LateUpdate checks for this right
    // after RefreshCount.
    set_enabled(false);
    return false;
}

bool SmoothTrail::InitMesh(int sampleCount, int segCount) {
    if (sampleCount < 2) {
        logging::Error("初始化刀光：采样数至少大于等于2");
        return false;
    }
    if (segCount <= 1) {
        logging::Error("初始化刀光：网格段数至少大于等于2");
        return false;
    }
    // Beyond what authoring allows, a size would only cost memory: the vertex arrays are sized by it.
    constexpr int kMostCount = 1 << 20;
    sampleCount = std::min(sampleCount, kMostCount);
    segCount = std::min(segCount, kMostCount);
    // The two buffer groups are resized independently: the ring and distances by samples, the mesh
    // arrays by segments. The distance list holds a top and a bottom value for each sample.
    if (sampleCount != _lastSampleCount || static_cast<int>(_posList.size()) != sampleCount) {
        _lastSampleCount = sampleCount;
        _posList.resize(static_cast<size_t>(sampleCount));
        // A newest slot now outside the ring comes back in with the next sample, and the strip waits for it.
        _distanceList.assign(static_cast<size_t>(sampleCount) * 2, 0.0f);
    }
    if (segCount == _lastSegCount && static_cast<int>(_vertices.size()) == segCount * 2)
        return true;
    _lastSegCount = segCount;
    const size_t vertices = static_cast<size_t>(segCount) * 2;
    _vertices.assign(vertices, Vector3::zero);
    _uvs.assign(vertices, Vector2::zero);
    _colors.assign(vertices, Color::white);
    // Six indices for each quad between neighbouring pairs: 5 segments make 10 vertices, 4 quads
    // and 24 indices. The check above for at least two segments keeps this from being empty.
    _triangles.assign(static_cast<size_t>(segCount) * 6 - 6, 0);
    if (_mesh)
        _mesh->Clear();
    return true;
}

void SmoothTrail::RefreshSubMeshCount() {
    _subMeshCount = _meshRenderer ? std::max(1, static_cast<int>(_meshRenderer->sharedMaterials().size())) : 1;
}

void SmoothTrail::RefreshCount() {
    // A requested count above the cap differs from the stored one on every frame, so InitCount
    // runs each time; InitMesh then finds its sizes already matching and allocates nothing.
    if (totalSampleCount != _lastSampleCount || totalSegCount != _lastSegCount)
        InitCount(totalSampleCount, totalSegCount);
}

void SmoothTrail::RefreshTimeStep() {
    _curFrame = Time::frameCount();
    const bool running = Time::timeScale() > 0.0f;
    float dt = 0.0f;
    switch (timeMode) {
    case TimeMode::Unscaled:
        dt = Time::unscaledDeltaTime();
        break;
    case TimeMode::Scaled:
        if (!running) {
            // A step of zero makes RefreshMesh return at once, so in this mode the strip stands
            // still while time is stopped.
            _curFrameStep = 0.0f;
            return;
        }
        dt = Time::smoothDeltaTime();
        break;
    case TimeMode::AutoScaled:
    default:
        dt = running ? Time::smoothDeltaTime() : Time::unscaledDeltaTime();
        break;
    }
    // The number of frames that one sample interval spans: 0.5 at 30 frames a second, 2 at 120. A
    // dt of zero gives infinity, which passes the check for a positive step but never the sampling
    // condition, so no sample is taken.
    _curFrameStep = standardDT / dt;
}

Vector3 SmoothTrail::GetRecordPosByPos(Vector3 pos) {
    return _cachedTransform ? _cachedTransform->TransformPoint(pos) : pos;
}

Vector3 SmoothTrail::GetRelativeRecordPosByPos(Vector3 pos) {
    const Vector3 world = GetRecordPosByPos(pos);
    return _transRelative ? _transRelative->InverseTransformPoint(world) : world;
}

// Mesh vertices are relative to this object, which moves on every frame while the samples stay
// put; the strip therefore has to be converted anew at each refresh.
Vector3 SmoothTrail::GetVerticeByPos(Vector3 pos) {
    return _cachedTransform ? _cachedTransform->InverseTransformPoint(pos) : pos;
}

Vector3 SmoothTrail::GetRelativeVerticeByPos(Vector3 pos) {
    return GetVerticeByPos(_transRelative ? _transRelative->TransformPoint(pos) : pos);
}

Color SmoothTrail::GetHeadColor(float /*u*/) {
    return headColor;
}

Color SmoothTrail::GetHeadTrailCurveColor(float u) {
    // The curve gives the share of the trail colour: 0 is the head colour, 1 the trail colour, and
    // values outside are clamped.
    const float along = colorCurve ? Mathf::Clamp01(colorCurve->Evaluate(u)) : 0.0f;
    return Color::Lerp(headColor, trailColor, along);
}

float SmoothTrail::GetTrailWidth(float f) {
    return widthCurve ? widthCurve->Evaluate(f) : 1.0f;
}

// Does nothing once a target is known. A failed search leaves it empty, so the search is repeated
// at the next refresh and can find a parent attached later.
void SmoothTrail::CheckRelative() {
    if (_relativeType == ParentRelativeType::None || _relativeType == ParentRelativeType::ExternalSetting ||
        _transRelative)
        return;
    const std::string key = RelativeKey(gameObject().name());
    if (key.empty())
        return;
    if (_relativeType == ParentRelativeType::ParentNameEnds) {
        if (!FindRelativeParentEnds(key))
            logging::Warning("当前设置了相对位置，但无法在父级找到名字:" + key + "结尾的相对目标");
    } else if (_relativeType == ParentRelativeType::ParentComponent) {
        if (!FindRelativeParentWithComponent(key))
            logging::Warning("当前设置了相对位置，但无法在父级找到带有:" + key + "组件的相对目标");
    }
}

bool SmoothTrail::FindRelativeParentEnds(const std::string& key) {
    // Starts at the parent, not at this object: the key is the end of this object's own name,
    // which would always match. The nearest matching ancestor wins.
    for (Ref<Transform> at = transform().parent(); at; at = at->parent()) {
        if (EndsWith(at->gameObject().name(), key)) {
            _transRelative = at;
            return true;
        }
    }
    return false;
}

bool SmoothTrail::FindRelativeParentWithComponent(const std::string& key) {
    const TypeInfo* type = types::Find(key);
    if (!type)
        return false;
    for (Ref<Transform> at = transform().parent(); at; at = at->parent()) {
        if (at->gameObject().GetComponent(Type(*type))) {
            _transRelative = at;
            return true;
        }
    }
    return false;
}

// The slot of the sample `older` steps before the newest. The C++ remainder takes the sign of the
// dividend, hence the correction: in a ring of 8 with the newest at 2, five steps back is -3,
// which becomes slot 5. The ring must not be empty.
int SmoothTrail::SlotBack(int older) const {
    const int ring = static_cast<int>(_posList.size());
    const int slot = (_curStartPosIndex - older) % ring;
    return slot < 0 ? slot + ring : slot;
}

void SmoothTrail::RefreshMesh() {
    const int ring = static_cast<int>(_posList.size());
    // Written as a negated comparison so that a step that is not a number is refused too.
    if (ring == 0 || !(_curFrameStep > 0.0f) || !_mesh)
        return;
    CheckRelative();
    const bool relative = static_cast<bool>(_transRelative);
    const Conversion record = relative ? m_relativeRecord : m_record;
    const Conversion vertex = relative ? m_relativeVertex : m_vertex;
    if (!record || !vertex)
        return;

    // Sampling at 60 a second of the clock: every sample of a frame is of the same blade position. A ringful holds
    // them all, so no more are written however many frames have passed (after an hour, 216,000 at 30 a second).
    const int delta = _curFrame - _lastFrame;
    if (static_cast<float>(delta) - _curFrameStep >= standardDF) {
        _lastFrame = _curFrame;
        const float steps = Mathf::Round(static_cast<float>(delta) / _curFrameStep);
        const int64_t n = std::max<int64_t>(1, std::isfinite(steps) ? static_cast<int64_t>(std::min(steps, 1e9f)) : 1);
        const int64_t written = std::min<int64_t>(n, ring);
        const int64_t start = _curStartPosIndex < 0 ? -1 : _curStartPosIndex;
        // Only the last ringful is written. For 100 samples into a ring of 30, i runs from 71 to
        // 100; the newest index still advances by the full 100, from slot 3 to slot 13. With no
        // samples yet, start is -1, so the first one lands in slot 0.
        for (int64_t i = n - written + 1; i <= n; ++i) {
            const Record sample{(this->*record)(startPos), (this->*record)(endPos), (this->*record)(Vector3::zero)};
            // A patched conversion may have rebuilt the ring.
            if (static_cast<int>(_posList.size()) != ring)
                return;
            _posList[static_cast<size_t>((start + i) % ring)] = sample;
        }
        _curStartPosIndex = static_cast<int>((start + n) % ring);
        // Added in 64 bits and held at INT_MAX, so a long-lived trail cannot wrap to a negative
        // count.
        _curSampleCount = static_cast<int>(std::min<int64_t>(int64_t{_curSampleCount} + n, INT_MAX));
    }
    // One sample gives no length to draw, and count - 1 below would divide by zero. The index can
    // lie outside the ring after the sample count was lowered.
    if (_curStartPosIndex < 0 || _curStartPosIndex >= ring || _curSampleCount < 2)
        return;

    const int count = std::min(_curSampleCount, ring);
    const int segments = _lastSegCount;
    // Decides where u reaches 1: at the last segment when smoothing spreads the vertices,
    // otherwise at the oldest sample. With 4 samples and no smoothing, k = 3 gets u = 1.
    const float last = static_cast<float>(smoothType != SmoothType::None ? segments - 1 : count - 1);
    _distanceList[0] = 0.0f;
    _distanceList[1] = 0.0f;
    const Coloring coloring =
        headColor == trailColor || !colorCurve || colorCurve->length() == 0 ? m_headColor : m_curveColor;
    int p = _curStartPosIndex;
    // The conversions may be patched, and a patch may rebuild the buffers: the strip stops if their sizes change.
    const auto intact = [&] {
        return static_cast<int>(_posList.size()) == ring && _vertices.size() == static_cast<size_t>(segments) * 2 &&
               _uvs.size() == _vertices.size() && _colors.size() == _vertices.size() &&
               _triangles.size() + 6 == static_cast<size_t>(segments) * 6 &&
               _distanceList.size() == static_cast<size_t>(ring) * 2;
    };
    for (int k = 0; k < segments; ++k) {
        if (!intact())
            return;
        const size_t top = static_cast<size_t>(k) * 2;
        // Pair k comes from the sample k steps back, so k = 0 is the head. Both ends are pulled
        // towards the pivot by the width: 1 keeps the full blade, 0 collapses it to a point.
        if (k < count) {
            const float w = Mathf::Clamp01(GetTrailWidth(static_cast<float>(k) / static_cast<float>(count - 1)));
            const Record& slot = _posList[static_cast<size_t>(p)];
            const Vector3 pivot = (this->*vertex)(slot.pivot);
            _vertices[top] = pivot + ((this->*vertex)(slot.top) - pivot) * w;
            _vertices[top + 1] = pivot + ((this->*vertex)(slot.bottom) - pivot) * w;
            p = p == 0 ? ring - 1 : p - 1;
        } else {
            // Segments without a sample repeat the previous pair, which gives quads of no area and
            // adds nothing to the distances. As count is at least 2, a previous pair exists.
            _vertices[top] = _vertices[top - 2];
            _vertices[top + 1] = _vertices[top - 1];
        }
        // Running lengths of the two edges, from the head back, measured on the vertices after
        // their width was applied. The list has room for one pair per ring slot, hence the bound
        // when there are more segments than samples.
        if (k > 0 && k < ring) {
            _distanceList[top] = _distanceList[top - 2] + Vector3::Distance(_vertices[top], _vertices[top - 2]);
            _distanceList[top + 1] = _distanceList[top - 1] + Vector3::Distance(_vertices[top + 1], _vertices[top - 1]);
        }
        if (k < segments - 1) {
            const int v = k * 2;
            int* triangle = &_triangles[static_cast<size_t>(k) * 6];
            // Two triangles sharing the diagonal from v + 1 to v + 2; for k = 2 they are 4, 6, 5
            // and 5, 6, 7.
            triangle[0] = v;
            triangle[1] = v + 2;
            triangle[2] = v + 1;
            triangle[3] = v + 1;
            triangle[4] = v + 2;
            triangle[5] = v + 3;
        }
        const float u = static_cast<float>(k) / last;
        _uvs[top] = {u, 0.0f};
        _uvs[top + 1] = {u, 1.0f};
        _colors[top] = _colors[top + 1] = (this->*coloring)(u);
    }
    // Smooth reads the same ring and must convert back with the function chosen for this refresh.
    m_vertexNow = vertex;
    if (smoothType != SmoothType::None)
        Smooth();
    SetSubMeshs();
}

void SmoothTrail::Smooth() {
    const Conversion vertex = m_vertexNow;
    if (!vertex || _curSampleCount < 2 || _posList.empty())
        return;
    const int ring = static_cast<int>(_posList.size());
    if (_distanceList.size() != static_cast<size_t>(ring) * 2)
        return;
    const float bladeLength = Vector3::Distance(startPos, endPos);
    // At least 2 here, so m - 1 below is never zero. Pairs from m on stay where RefreshMesh placed
    // them.
    const int m = std::min(_curSampleCount, _lastSegCount);
    const float topTotal = _distanceList[static_cast<size_t>(ring) * 2 - 2];
    const float bottomTotal = _distanceList[static_cast<size_t>(ring) * 2 - 1];
    const auto top = [&](int j) { return _distanceList[static_cast<size_t>(j) * 2]; };
    const auto bottom = [&](int j) { return _distanceList[static_cast<size_t>(j) * 2 + 1]; };
    int start = 0;
    const size_t vertices = _vertices.size();
    for (int i = 0; i < m; ++i) {
        // A patched conversion that rebuilt the buffers ends the smoothing.
        if (_vertices.size() != vertices || static_cast<int>(_posList.size()) != ring ||
            _distanceList.size() != static_cast<size_t>(ring) * 2 || static_cast<size_t>(i) * 2 + 1 >= vertices)
            return;
        const float f = static_cast<float>(i) / static_cast<float>(m - 1);
        const float topAt = topTotal * f;
        const float bottomAt = bottomTotal * f;
        int o = -1;
        int q = -1;
        // Finds on each edge the first entry that reaches the wanted length. The wanted lengths
        // only grow with i, so the search resumes at the earlier of the two previous hits instead
        // of the head.
        for (int j = start; j < ring && (o < 0 || q < 0); ++j) {
            if (o < 0 && top(j) >= topAt)
                o = j;
            if (q < 0 && bottom(j) >= bottomAt)
                q = j;
        }
        // Index 0 has no newer neighbour to interpolate from. This covers the head itself and a
        // blade that has not moved, and leaves the pair as it was.
        if (o == 0 || q == 0)
            continue;
        if (o < 0 || q < 0) {
            logging::Error(text::Format("刀光平滑插值段索引失败！topSegIndex:{0}, bottomSegIndex:{1}", o, q));
            continue;
        }
        // The divisor is positive, because entry o - 1 lies below the wanted length and entry o
        // reaches it. With lengths 0, 2, 6 and f = 0.5, the wanted length is 3, o is 2 and tt is
        // (3 - 2) / (6 - 2) = 0.25.
        const float tt = (topAt - top(o - 1)) / (top(o) - top(o - 1));
        const float tb = (bottomAt - bottom(q - 1)) / (bottom(q) - bottom(q - 1));
        const Record& olderTop = _posList[static_cast<size_t>(SlotBack(o))];
        const Record& newerTop = _posList[static_cast<size_t>(SlotBack(o - 1))];
        const Record& olderBottom = _posList[static_cast<size_t>(SlotBack(q))];
        const Record& newerBottom = _posList[static_cast<size_t>(SlotBack(q - 1))];
        const Vector3 t = Vector3::Lerp(newerTop.top, olderTop.top, tt);
        const Vector3 b = Vector3::Lerp(newerBottom.bottom, olderBottom.bottom, tb);
        // The two edges may be cut at different moments of the swing, so the pivot is the mean of
        // the pivots at both.
        const Vector3 pivot = (Vector3::Lerp(newerTop.pivot, olderTop.pivot, tt) +
                               Vector3::Lerp(newerBottom.pivot, olderBottom.pivot, tb)) *
                              0.5f;
        const Vector3 blade = Vector3::Lerp(newerTop.top - newerTop.bottom, olderTop.top - olderTop.bottom, tt);
        // The modes differ in the top edge only; the bottom always follows its own interpolated
        // path. The normal modes rebuild the top from the bottom plus the interpolated blade
        // vector.
        Vector3 smoothed = t;
        if (smoothType == SmoothType::SmoothByNormal)
            smoothed = b + blade;
        else if (smoothType == SmoothType::SmoothByNormalAndWidth)
            smoothed = b + blade.normalized() * (bladeLength + (blade.magnitude() - bladeLength) * 0.2f);
        const float w = Mathf::Clamp01(GetTrailWidth(f));
        const size_t at = static_cast<size_t>(i) * 2;
        _vertices[at] = (this->*vertex)(Vector3::Lerp(pivot, smoothed, w));
        _vertices[at + 1] = (this->*vertex)(Vector3::Lerp(pivot, b, w));
        start = std::min(o, q);
    }
}

void SmoothTrail::SetSubMeshs() {
    _mesh->Clear();
    _mesh->set_vertices(_vertices);
    _mesh->set_uv(_uvs);
    _mesh->set_colors(_colors);
    const int subMeshes = std::max(1, _subMeshCount);
    // Set before the indices, since SetTriangles addresses a sub-mesh by number. Each one receives
    // the complete strip, so every material draws the whole trail.
    _mesh->set_subMeshCount(subMeshes);
    if (subMeshes < 2) {
        _mesh->set_triangles(_triangles);
    } else {
        for (int i = 0; i < subMeshes; ++i)
            _mesh->SetTriangles(_triangles, i);
    }
}

void SmoothTrail::ReleaseMesh() {
    // The filter is emptied only if it still shows this mesh; one assigned from elsewhere is left
    // alone. The field is null before the destruction starts, so InitComponent can make a new mesh
    // later.
    if (_meshFilter && _meshFilter->sharedMesh == _mesh)
        _meshFilter->sharedMesh = nullptr;
    if (_mesh)
        Object::DestroyImmediate(std::exchange(_mesh, nullptr));
}

void SmoothTrail::Awake() {
    InitComponent();
}

void SmoothTrail::OnEnable() {
    InitFunc();
    InitComponent();
    InitCount(totalSampleCount, totalSegCount);
}

void SmoothTrail::OnDisable() {
    Clear(true);
}

void SmoothTrail::OnDestroy() {
    ReleaseMesh();
}

// The order matters: RefreshCount may resize the buffers or disable the component, and the time
// step must be known before RefreshMesh decides how many samples to take. Running late lets the
// samples see the blade where this frame's updates left it.
void SmoothTrail::LateUpdate() {
    RefreshCount();
    if (!isActiveAndEnabled())
        return;
    RefreshTimeStep();
    RefreshMesh();
}

} // namespace Effects
