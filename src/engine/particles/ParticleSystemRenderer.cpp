/*
 * Turns a system's particles into geometry for one camera. `BillboardsOf` reduces them to
 * world-space centres, half sizes, tints and ages; the bounds, the particle shapes and the trails
 * all start from its list, so they agree on place and size. `Build` first settles the texture,
 * then sorts the billboards by depth and adds a quad or a copy of the mesh for each, with any
 * extra stream values straight after its vertices. Trails come last, in a second sub-mesh.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// One particle ready to draw, in world space. `radius` is half the drawn width: a start size of 2,
// a growth of 0.5 and a scale of 3 give 1.5.
struct Billboard {
    Vector3 center;
    float radius;
    Color color;
    /// From 0 to 1.
    float life;
};

// Keeps the system's order but leaves out particles that are not finite, so an index here matches
// one in `particles()` only while both lists have the same length.
std::vector<Billboard> BillboardsOf(const ParticleSystem& system) {
    const bool local = system.simulationSpace != ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = local ? system.transform().localToWorldMatrix() : Matrix4x4::identity;
    // The x scale alone sizes the particles, and it does so in world simulation space too, where
    // positions are left untransformed.
    const float scale = std::fabs(system.transform().lossyScale().x);

    std::vector<Billboard> billboards;
    billboards.reserve(system.particles().size());
    for (const Particle& particle : system.particles()) {
        const float life = particle.age / particle.lifetime;
        const float growth = system.sizeOverLifetime ? system.sizeOverLifetime->Evaluate(life) : 1.0f;
        const Color tint = system.colorOverLifetime ? system.colorOverLifetime->Evaluate(life) : Color::white;
        const Billboard billboard{toWorld.MultiplyPoint3x4(particle.position),
                                  std::fabs(particle.startSize * growth * scale) * 0.5f, particle.startColor * tint,
                                  life};
        // One sum tests all the numbers at once, since a NaN or an infinity in any of them carries
        // through. A NaN centre would also break the ordering that the sort in `Build` relies on.
        if (std::isfinite(billboard.center.sqrMagnitude() + billboard.radius))
            billboards.push_back(billboard);
    }
    return billboards;
}

Ref<Sprite> SpriteAt(const List<Ref<Sprite>>& sprites, float life) {
    // An empty list must leave here: the clamp below would otherwise get an upper limit of -1,
    // under its lower one.
    if (!sprites || sprites.IsEmpty())
        return nullptr;
    // Splits the life evenly among the sprites. With 4 sprites, a life of 0.6 gives 2.4 and so
    // sprite 2; a life of 1 gives 4, which the clamp brings back to 3.
    return sprites[std::clamp(Mathf::FloorToInt(life * static_cast<float>(sprites.Count())), 0, sprites.Count() - 1)];
}

Rect UvRectOf(const Ref<Sprite>& sprite) {
    // Without a sprite or its texture, the quad shows the whole texture.
    if (!sprite || !sprite->texture())
        return {0.0f, 0.0f, 1.0f, 1.0f};
    // Scales the sprite's pixel rectangle to texture coordinates: 64 pixels at a texel size of
    // 1/256 span 0.25.
    const Vector2 texel = sprite->texture()->texelSize();
    const Rect pixels = sprite->rect();
    return {pixels.x * texel.x, pixels.y * texel.y, pixels.width * texel.x, pixels.height * texel.y};
}

} // namespace

Bounds ParticleSystemRenderer::bounds() const {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    const std::vector<Billboard> billboards = system ? BillboardsOf(*system) : std::vector<Billboard>();
    // Starts at a real centre, so that the box does not stretch to the world's origin. With
    // nothing to draw it is a point at the object.
    Bounds all(billboards.empty() ? transform().position() : billboards[0].center, Vector3::zero);
    // About twice the square root of 2, the full diagonal of a square whose half side is 1. A box
    // this wide holds the quad however the camera turns it: a radius of 0.5 gives sides of about
    // 1.42.
    constexpr float kDiagonalPerRadius = 2.83f;
    for (const Billboard& billboard : billboards)
        all.Encapsulate(Bounds(billboard.center, Vector3::one * (billboard.radius * kDiagonalPerRadius)));
    return all;
}

Ref<Material> ParticleSystemRenderer::trailMaterial() const {
    const std::vector<Ref<Material>>& materials = sharedMaterials();
    return materials.size() > 1 ? materials[1] : nullptr;
}

void ParticleSystemRenderer::set_trailMaterial(const Ref<Material>& value) {
    std::vector<Ref<Material>> materials = sharedMaterials();
    // Makes room for slot 1 even when there is no first material yet; slot 0 is then null.
    materials.resize(std::max<size_t>(materials.size(), 2));
    materials[1] = value;
    // Dropped only when it is the last slot. {A, B} becomes {A}, but {A, B, C} becomes {A, null,
    // C}, so that C keeps its index.
    if (!value && materials.size() == 2)
        materials.pop_back();
    set_sharedMaterials(materials);
}

void ParticleSystemRenderer::Build(const Camera& camera) {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system)
        return;
    // The first sprite's texture serves the whole system, while each particle's sprite only picks
    // a rectangle, so the sprites need to share one texture.
    const Ref<Sprite> firstSprite = SpriteAt(system->sprites, 0.0f);
    ShowSheet(firstSprite ? firstSprite->texture() : nullptr);

    const Vector3 forward = camera.transform().forward();
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    std::vector<Billboard> billboards = BillboardsOf(*system);
    // Depth is measured along the view direction, not as distance from the eye: a centre at depth
    // 5 is drawn before one at 2, so nearer particles blend over further ones. Equal depths keep
    // the system's order.
    std::stable_sort(billboards.begin(), billboards.end(), [&](const Billboard& a, const Billboard& b) {
        return Vector3::Dot(a.center, forward) > Vector3::Dot(b.center, forward);
    });
    const bool colors = Sends(ParticleSystemVertexStream::Color);
    const bool uvs = Sends(ParticleSystemVertexStream::UV);
    const bool streams = Sends(ParticleSystemVertexStream::AgePercent) ||
                         Sends(ParticleSystemVertexStream::Custom1XYZW) ||
                         Sends(ParticleSystemVertexStream::Custom2XYZW);
    const Ref<Mesh> shape = mesh;
    for (const auto& [center, radius, tint, life] : billboards) {
        const Color color = colors ? tint : Color::white;
        // Where this particle's vertices begin. Mesh indices count from 0, so index 2 becomes 26
        // when 24 vertices came before; the stream values below also use it to count the new
        // vertices.
        const int first = VertexCount();
        if (shape) {
            // The mesh at the particle, a unit of it as wide as the particle.
            const std::vector<Vector3>& vertices = shape->vertices();
            const std::vector<Vector3>& normals = shape->normals();
            const std::vector<Vector2>& meshUv = shape->uv();
            // Normals, like texture coordinates, are used only when there is one for each vertex;
            // otherwise the loop would read past their end.
            const bool normal = Sends(ParticleSystemVertexStream::Normal) && normals.size() == vertices.size();
            const bool textured = uvs && meshUv.size() == vertices.size();
            // Vertices are only scaled and moved, so each copy keeps the mesh's own axes, whatever
            // the rotation of the system or the camera.
            for (size_t v = 0; v < vertices.size(); ++v)
                AddVertex(center + vertices[v] * (radius * 2.0f), normal ? normals[v] : Vector3::zero, color,
                          textured ? meshUv[v] : Vector2::zero);
            for (int subMesh = 0; subMesh < shape->subMeshCount(); ++subMesh) {
                const std::vector<int>& indices = shape->GetIndices(subMesh);
                // An incomplete triple at the end of the indices is skipped.
                for (size_t i = 0; i + 2 < indices.size(); i += 3)
                    AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
            }
        } else {
            const Rect uv = uvs ? UvRectOf(SpriteAt(system->sprites, life)) : Rect(0.0f, 0.0f, 0.0f, 0.0f);
            // Left edge, then right edge, each reaching one radius up and down along the camera's
            // axes; the join makes the quad from these two.
            AddEdge(center - right * radius, up * radius, color, uv.xMin(), uv.yMin(), uv.yMax());
            AddEdge(center + right * radius, up * radius, color, uv.xMax(), uv.yMin(), uv.yMax());
            JoinLastEdges();
        }
        // All the vertices just added, four or a whole mesh, get the same values, because they
        // depend only on the particle's life.
        if (streams)
            AddStreamValues(VertexCount() - first, {life, 0.0f},
                            system->CustomDataAt(ParticleSystemCustomData::Custom1, life),
                            system->CustomDataAt(ParticleSystemCustomData::Custom2, life));
    }
    // What `AddTrails` takes as `toCamera` is the camera's forward direction, and its cross
    // product relies on that sign.
    if (trailMaterial())
        AddTrails(*system, forward);
}

void ParticleSystemRenderer::SetActiveVertexStreams(const std::vector<ParticleSystemVertexStream>& streams) {
    m_streams = streams;
}

bool ParticleSystemRenderer::Sends(ParticleSystemVertexStream stream) const {
    return std::find(m_streams.begin(), m_streams.end(), stream) != m_streams.end();
}

/// A quad for each moving particle, from where it was `trailTime` ago to where it is, turned to face the camera.
void ParticleSystemRenderer::AddTrails(const ParticleSystem& system, Vector3 toCamera) {
    BeginSecondSubMesh();
    const bool local = system.simulationSpace != ParticleSystemSimulationSpace::World;
    const Matrix4x4 toWorld = local ? system.transform().localToWorldMatrix() : Matrix4x4::identity;
    const std::vector<Billboard> billboards = BillboardsOf(system);
    // A particle that is not finite has no billboard, and then the heads cannot be matched to the particles.
    if (billboards.size() != system.particles().size())
        return;
    for (size_t index = 0; index < billboards.size(); ++index) {
        // `MultiplyVector` leaves out the translation, as a velocity has no place. A speed of 3
        // with a `trailTime` of 0.1 gives a trail 0.3 long, before any scale.
        const Vector3 way = toWorld.MultiplyVector(system.particles()[index].velocity) * trailTime;
        // Upward on screen when the way runs to the right, as the billboards are built, so that it faces the camera.
        const Vector3 side = Vector3::Cross(toCamera, way).normalized();
        // A particle at rest, or one moving straight along the view, has no sideways direction,
        // and its quad would have no width.
        if (side == Vector3::zero)
            continue;
        const Billboard& head = billboards[index];
        AddEdge(head.center - way, side * head.radius, head.color, 0.0f);
        AddEdge(head.center, side * head.radius, head.color, 1.0f);
        JoinLastEdges();
    }
}

void ParticleSystemRenderer::ShowSheet(const Ref<Texture>& sheet) {
    // Stores the new texture and compares the old one with it, so the property block is touched
    // only on a change.
    if (std::exchange(m_sheet, sheet) == sheet)
        return;
    const Ref<MaterialPropertyBlock> block = New<MaterialPropertyBlock>();
    // Reads the present block first, so that writing it back keeps the properties that others have
    // set.
    GetPropertyBlock(*block);
    // When the sprites lose their texture, the material's own takes its place again, if there is a
    // material.
    const Ref<Texture> shown = sheet || !sharedMaterial() ? sheet : sharedMaterial()->mainTexture();
    block->SetTexture("_MainTex", shown);
    block->SetTexture("_BaseMap", shown);
    SetPropertyBlock(block);
}
