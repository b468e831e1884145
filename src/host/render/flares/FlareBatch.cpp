/*
 * Builds one mesh per batch from the flares of all its sources, anew in every LateUpdate. Each
 * source is updated first, and each active flare of a visible one becomes a quad of four vertices
 * and six indices. The container's lists are reused between frames: the cursors are reset, the
 * appends overwrite old values, the leftover tail is cut, and only then are the lists handed to
 * the mesh. That order must hold, or values of the previous frame would be drawn.
 */
#include "host/render/flares/FlareBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace {

/// Writes `value` at `cursor`, overwriting or adding, and moves the cursor on.
template <class T>
void Put(std::vector<T>& list, int& cursor, const T& value) {
    // The cursor never runs past the end of the list, so push_back always lands exactly at the
    // cursor. Once the list has reached its size, a frame of equal length allocates nothing.
    const size_t at = static_cast<size_t>(cursor);
    if (at < list.size())
        list[at] = value;
    else
        list.push_back(value);
    ++cursor;
}

Vector3 RotateZ(Vector3 v, float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Positive angles turn counterclockwise: (1, 0) by 90 degrees becomes (0, 1). z is unchanged.
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

FlareBatch::VertexContainer::VertexContainer(int capacity) {
    SetCapacity(capacity);
}

int FlareBatch::VertexContainer::vertIndex() const {
    return m_vertIndex;
}

int FlareBatch::VertexContainer::uvIndex() const {
    return m_uvIndex;
}

int FlareBatch::VertexContainer::colorIndex() const {
    return m_colorIndex;
}

int FlareBatch::VertexContainer::triangleIndex() const {
    return m_triangleIndex;
}

void FlareBatch::VertexContainer::ResetIndex() {
    // Only the cursors go back; the old values stay in the lists until they are overwritten or cut
    // by CastCount.
    m_vertIndex = m_uvIndex = m_colorIndex = m_triangleIndex = 0;
}

void FlareBatch::VertexContainer::AppendVert(float x, float y, float z) {
    Put(vertices.items(), m_vertIndex, Vector3(x, y, z));
}

void FlareBatch::VertexContainer::AppendUV(float x, float y) {
    Put(uvs.items(), m_uvIndex, Vector2(x, y));
}

void FlareBatch::VertexContainer::AppendColor(Color color) {
    Put(colors.items(), m_colorIndex, color);
}

void FlareBatch::VertexContainer::AppendColor(float r, float g, float b, float a) {
    AppendColor(Color(r, g, b, a));
}

void FlareBatch::VertexContainer::AppendTriangle(int index) {
    Put(triangles.items(), m_triangleIndex, index);
}

void FlareBatch::VertexContainer::CastCount() {
    // The vertex count serves for the texture coordinates and colours too, so each vertex must be
    // appended together with one of both. After three flares and then two, the lists shrink from
    // 12 to 8 vertices and from 18 to 12 indices.
    CastCount(m_vertIndex, m_triangleIndex);
}

void FlareBatch::VertexContainer::CastCount(int vCount, int tCount) {
    const auto shorten = [](auto& list, int count) {
        // Only shortens: a negative count or one beyond the length leaves the list alone.
        if (count >= 0 && static_cast<size_t>(count) < list.size())
            list.resize(static_cast<size_t>(count));
    };
    shorten(vertices.items(), vCount);
    shorten(uvs.items(), vCount);
    shorten(colors.items(), vCount);
    shorten(triangles.items(), tCount);
}

void FlareBatch::VertexContainer::SetCapacity(int capacity) {
    // The capacity counts flares, not vertices. The clamp keeps a negative value from turning into
    // a huge unsigned size.
    const size_t count = static_cast<size_t>(std::clamp(capacity, 0, 1 << 20));
    vertices.items().reserve(count * FlareVCount);
    triangles.items().reserve(count * FlareTCount);
    uvs.items().reserve(count * FlareVCount);
    colors.items().reserve(count * FlareVCount);
}

void FlareBatch::VertexContainer::FillMesh(Mesh& mesh) {
    // The vertices go in first because the triangles index into them.
    mesh.set_vertices(vertices.items());
    mesh.SetTriangles(triangles.items(), 0);
    mesh.set_colors(colors.items());
    mesh.set_uv(uvs.items());
}

std::vector<FlareBatch*>& FlareBatch::All() {
    // Holds raw pointers that own nothing, so a batch must take itself out before it goes away.
    static std::vector<FlareBatch*> batches;
    return batches;
}

Vector3 FlareBatch::ViewportToPerspFlareSpace(Vector3 viewportPosition, Camera& camera) {
    // Moves the origin to the screen centre, with y from -1 to 1 and x from -aspect to aspect. At
    // an aspect of 2, the viewport point (1, 0.5) becomes (2, 0).
    return {2.0f * (viewportPosition.x - 0.5f) * camera.aspect(), 2.0f * (viewportPosition.y - 0.5f), 0.0f};
}

void FlareBatch::UpdateGeometry(FlareSource& source, VertexContainer& container) {
    const Ref<Camera> camera = source.MainCamera();
    if (!camera || !source.Flares)
        return;
    const Vector3 flareSpace = ViewportToPerspFlareSpace(source.ViewportPosition(), *camera);
    const Vector2 p(flareSpace.x, flareSpace.y);
    const Vector2 d = p - source.Center;
    const float angle = std::atan2(p.y, p.x) * 57.29578f;
    // The distance from the centre as a share of the maximum: 0.5 of 2 gives 0.25. A maximum of 0
    // would divide by zero, so it counts as fully spread.
    const float spread = source.SpreadMaximum == 0.0f ? 1.0f : Mathf::Clamp01(d.magnitude() / source.SpreadMaximum);
    const float scaleShare = Mathf::Clamp01(source.GetScaleCurveValue(spread));
    // The alpha curve gives the fading, not the opacity: a curve value of 0 leaves the flare at
    // full alpha.
    const float alphaShare = 1.0f - Mathf::Clamp01(source.GetAlphaCurveValue(spread));
    // By index, each step checked: the size and curve look-ups may be patched, and a patch may change the list.
    for (size_t i = 0; source.Flares && i < source.Flares.items().size(); ++i) {
        const Ref<Flare> flare = source.Flares.items()[i];
        if (!flare || !flare->IsActive)
            continue;
        const Vector2 size = source.GetFlareSize(flare);
        // Interpolates within the flare's range: from (1, 3) a share of 0.25 gives 1.5.
        const float k = flare->ScaleRange.x + (flare->ScaleRange.y - flare->ScaleRange.x) * scaleShare;
        const float alpha = alphaShare * flare->Color.a * source.AlphaBase();
        Color color(flare->Color.r, flare->Color.g, flare->Color.b, alpha);
        if (totalStrength != 1.0f)
            color = color * totalStrength;
        // Places the flare on the line through the source and the centre. A product of 0 puts it
        // on the source, 1 on the centre, and more than 1 on the far side.
        const Vector2 c = p - d * (flare->DistanceAspect() * source.SpreadAmount);
        const float w = size.x * 0.5f;
        const float h = size.y * 0.5f;
        // Separates the flares in depth by list position, so inactive ones use up a step too. The
        // value is scaled by k along with the corner before 3 is added: entry 2 at k = 1 ends at z
        // = 2.98.
        const float z = -0.01f * static_cast<float>(i);
        const Vector4 scaleOffset = flare->Atlas ? flare->Atlas->GetScaleOffset(flare->Index) : Vector4::zero;
        // Must be read before the corners are appended, as the quad's indices count from here. The
        // second flare starts at 4 and gets 4, 5, 6, 4, 6, 7.
        const int first = container.vertIndex();
        const Vector3 corners[4] = {{-w, -h, z}, {-w, h, z}, {w, h, z}, {w, -h, z}};
        const Vector2 uvs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        for (int corner = 0; corner < 4; ++corner) {
            container.AppendColor(color);
            // Both rotations come before the shift to c, so the quad turns about its own centre
            // and not about the origin.
            Vector3 v = RotateZ(corners[corner] * k, flare->Rotation);
            if (flare->RotateWith)
                v = RotateZ(v, angle);
            v = v + Vector3(c.x, c.y, 0.0f);
            v.z += 3.0f;
            container.AppendVert(v.x, v.y, v.z);
            // Maps the unit corner into the atlas rectangle: with a scale of (0.25, 0.5) and an
            // offset of (0.5, 0), the corner (1, 1) lands on (0.75, 0.5).
            container.AppendUV(uvs[corner].x * scaleOffset.x + scaleOffset.z,
                               uvs[corner].y * scaleOffset.y + scaleOffset.w);
        }
        for (const int offset : {0, 1, 2, 0, 2, 3})
            container.AppendTriangle(first + offset);
    }
}

void FlareBatch::PopulateMesh() {
    // There is no mesh until Start has run, and none after destruction.
    if (!m_Mesh)
        return;
    VertexContainer& container = *vertexContainer;
    m_Mesh->Clear();
    container.ResetIndex();
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // By index, each step checked: a source's update may call a patched operation that changes the list, and a
    // snapshot would allocate in every frame.
    for (size_t index = 0; m_SourceList && index < m_SourceList.items().size(); ++index) {
        const Ref<FlareSource> source = m_SourceList.items()[index];
        // A destroyed source is skipped, never touched.
        if (!source)
            continue;
        // Updated before the visibility test, so a hidden source keeps advancing and can become
        // visible again.
        source->UpdateSource(dt);
        if (source->IsVisible())
            UpdateGeometry(*source, container);
    }
    container.CastCount();
    container.FillMesh(*m_Mesh);
    if (m_MeshFilter)
        m_MeshFilter->sharedMesh = m_Mesh;
}

void FlareBatch::Start() {
    m_MeshRenderer = gameObject().GetOrAddComponent<MeshRenderer>();
    m_MeshFilter = gameObject().GetOrAddComponent<MeshFilter>();
    if (m_MeshRenderer)
        m_MeshRenderer->set_sharedMaterial(m_Materail);
    // A mesh already present is kept and only emptied.
    if (!m_Mesh) {
        m_Mesh = New<Mesh>();
        m_Mesh->set_name("FlareBatch");
    }
    m_Mesh->Clear();
    if (m_MeshFilter)
        m_MeshFilter->sharedMesh = m_Mesh;
}

void FlareBatch::OnEnable() {
    All().push_back(this);
}

void FlareBatch::OnDisable() {
    std::erase(All(), this);
}

void FlareBatch::OnDestroy() {
    std::erase(All(), this);
    // The member is cleared before the mesh is destroyed, so PopulateMesh can no longer reach it.
    if (m_Mesh)
        Object::DestroyImmediate(std::exchange(m_Mesh, nullptr));
}

void FlareBatch::LateUpdate() {
    // PopulateMesh dereferences the container without a test, so it has to exist by now. Room for
    // one flare is only a start, as the lists grow on demand.
    if (!vertexContainer)
        vertexContainer = New<VertexContainer>(1);
    PopulateMesh();
}
