/*
 * Builds effect renderers in a small scene, asks them for their draws as a camera would see them,
 * and checks the resulting mesh vertex by vertex. The camera sits on the z axis looking along +z,
 * so a quad or ribbon that faces it lies in the xy plane and can be checked with plain x and y
 * differences. Particles, trails and lines share this path through two helpers. The last test
 * leaves meshes aside and asks the camera itself whether a layer's cull distance hides a line's
 * bounds.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/particles/LineRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/TrailRenderer.h"
#include "support/TestSupport.h"

namespace {

/// At (0, 0, -10), looking along z.
Ref<Camera> Eye() {
    const Ref<SceneObject> object = New<SceneObject>("eye");
    object->transform().set_position({0, 0, -10});
    return object->AddComponent<Camera>();
}

// Hands the renderer its own bounds along with the camera, so a test that changes a position or
// width gets draws built from the current state on its next call.
std::vector<MeshDraw> DrawsOf(Renderer& renderer, const Camera& camera) {
    std::vector<MeshDraw> draws;
    renderer.AppendDraws(camera, renderer.bounds(), draws);
    return draws;
}

TEST(EffectRenderers, ParticlesAreSquaresThatFaceTheCameraFarthestFirst) {
    const Ref<Camera> camera = Eye();
    const Ref<SceneObject> object = New<SceneObject>("sparks");
    // The object is inactive while the component is added, so playOnAwake is already false when
    // SetActive(true) wakes it. Otherwise particles of its own could join the three emitted by
    // hand.
    object->SetActive(false);
    const Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->shape = ParticleShape::Point;
    system->startSpeed = 0.0f;
    system->startSize = 2.0f;
    system->simulationSpace = ParticleSystemSimulationSpace::World;
    object->SetActive(true);
    for (const Vector3 place : {Vector3(0, 0, 0), Vector3(3, 0, 5), Vector3(-3, 0, 2)}) {
        // In world space a particle stays where it was emitted, so moving the one object between
        // Emit calls leaves three particles at three places.
        object->transform().set_position(place);
        system->Emit(1);
    }

    // The test adds no renderer itself: adding the ParticleSystem has to bring one along.
    const Ref<ParticleSystemRenderer> renderer = object->GetComponent<ParticleSystemRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(DrawsOf(*renderer, *camera).empty()) << "nothing without a material";
    renderer->set_sharedMaterial(New<Material>(*Material::defaultMaterial()));
    const std::vector<MeshDraw> draws = DrawsOf(*renderer, *camera);
    ASSERT_EQ(draws.size(), 1u);
    const Mesh& mesh = *draws[0].mesh;
    // Three particles make 3 * 4 = 12 vertices and 3 * 2 triangles * 3 = 18 indices.
    ASSERT_EQ(mesh.vertexCount(), 12);
    EXPECT_EQ(mesh.triangles().size(), 18u);

    // The particles were emitted at z = 0, 5 and 2, so this order can come only from sorting by
    // depth.
    const float depths[] = {5, 2, 0};
    const float centres[] = {3, -3, 0};
    for (int quad = 0; quad < 3; ++quad) {
        // The box starts as a point at the quad's first corner. Starting from a default box could
        // pull the origin into it and shift the centre.
        Bounds corners(mesh.vertices()[quad * 4], Vector3::zero);
        for (int corner = 1; corner < 4; ++corner)
            corners.Encapsulate(mesh.vertices()[quad * 4 + corner]);
        EXPECT_NEAR(corners.center.z, depths[quad], 1e-4f) << quad;
        EXPECT_NEAR(corners.center.x, centres[quad], 1e-4f) << quad;
        EXPECT_LT(Vector3::Distance(corners.extents, {1, 1, 0}), 1e-4f) << "a square across the view";
    }
    const Bounds bounds = renderer->bounds();
    // The bounds leave room for a square turned to any angle: half the diagonal of a side of 2 is
    // sqrt(2), about 1.415, on top of the outermost particle centres.
    EXPECT_NEAR(bounds.min().x, -3 - 1.415f, 1e-2f);
    EXPECT_NEAR(bounds.max().z, 5 + 1.415f, 1e-2f);
}

TEST(EffectRenderers, ATrailIsARibbonAcrossTheViewThatNarrowsAsTold) {
    const Ref<Camera> camera = Eye();
    const Ref<SceneObject> object = New<SceneObject>("comet");
    const Ref<TrailRenderer> trail = object->AddComponent<TrailRenderer>();
    trail->widthMultiplier = 0.5f;
    trail->widthCurve = AnimationCurve::Linear(0, 1, 1, 0);
    trail->set_sharedMaterial(New<Material>(*Material::defaultMaterial()));
    for (int step = 0; step <= 4; ++step) {
        object->transform().set_position({static_cast<float>(step), 0, 0});
        // One frame per position lets the trail record each place before the object moves on,
        // which gives five points.
        test::RunFrames(1);
    }
    ASSERT_EQ(trail->positionCount(), 5);

    const std::vector<MeshDraw> draws = DrawsOf(*trail, *camera);
    ASSERT_EQ(draws.size(), 1u);
    const Mesh& mesh = *draws[0].mesh;
    ASSERT_EQ(mesh.vertexCount(), 10);
    // Five points make four stretches of two triangles: 4 * 2 * 3 = 24 indices over two vertices
    // per point.
    EXPECT_EQ(mesh.triangles().size(), 24u);
    for (int section = 0; section < 5; ++section) {
        // From the head at x = 4 to the tail at x = 0, across y.
        const Vector3 bottom = mesh.vertices()[section * 2];
        const Vector3 top = mesh.vertices()[section * 2 + 1];
        EXPECT_NEAR(bottom.x, 4.0f - static_cast<float>(section), 1e-4f);
        // The curve falls from 1 at the head to 0 at the tail and is scaled by 0.5, giving widths
        // of 0.5, 0.375, 0.25, 0.125 and 0.
        EXPECT_NEAR(std::fabs(top.y - bottom.y), 0.5f * (1.0f - 0.25f * static_cast<float>(section)), 1e-4f);
        EXPECT_EQ(top.x, bottom.x);
        EXPECT_EQ(top.z, 0.0f);
    }
    EXPECT_FLOAT_EQ(mesh.uv()[2].x, 0.25f) << "u runs from head to tail";
}

TEST(EffectRenderers, ALineWidensFromItsStartToItsEndTimesTheMultiplier) {
    const Ref<Camera> camera = Eye();
    const Ref<SceneObject> object = New<SceneObject>("warning");
    const Ref<LineRenderer> line = object->AddComponent<LineRenderer>();
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->widthMultiplier = 2.0f;
    line->set_sharedMaterial(New<Material>(*Material::defaultMaterial()));
    line->SetPositions(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    EXPECT_TRUE(DrawsOf(*line, *camera).size() == 1u);

    const Mesh& mesh = *DrawsOf(*line, *camera)[0].mesh;
    ASSERT_EQ(mesh.vertexCount(), 6);
    // Width follows the distance along the line, not the index. The middle point is 1 of 4 units
    // along, so it gets 0.4 + 0.8 * 0.25 = 0.6; by index it would get 0.8.
    const float widths[] = {0.4f, 0.4f + 0.8f * 0.25f, 1.2f};
    for (int section = 0; section < 3; ++section) {
        const Vector3 bottom = mesh.vertices()[section * 2];
        const Vector3 top = mesh.vertices()[section * 2 + 1];
        EXPECT_NEAR(std::fabs(top.y - bottom.y), widths[section], 1e-4f) << section;
        EXPECT_EQ(top.x, bottom.x);
    }

    object->transform().set_position({0, 5, 0});
    // From here the stored positions count from the object, so its move to y = 5 carries the
    // bounds with it.
    line->useWorldSpace = false;
    EXPECT_NEAR(line->bounds().center.y, 5.0f, 1e-4f) << "local positions follow the object";
    line->set_positionCount(1);
    EXPECT_TRUE(DrawsOf(*line, *camera).empty()) << "one position draws nothing";
    EXPECT_THROW(line->set_positionCount(-1), RangeError);
    EXPECT_THROW(line->GetPosition(1), RangeError);
}

TEST(EffectRenderers, ALayerCullDistanceHidesWhatLiesBeyondIt) {
    const Ref<Camera> camera = Eye();
    const Ref<SceneObject> object = New<SceneObject>("far");
    object->set_layer(9);
    // Seen from the eye this is 20 deep and 10 to the side. The straight distance is sqrt(20^2 +
    // 10^2), about 22.4, so a limit of 21 tells the two ways of measuring apart.
    object->transform().set_position({10, 0, 10});
    const Ref<LineRenderer> line = object->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions(std::vector<Vector3>{{0, 0, 0}, {0.1f, 0, 0}});

    EXPECT_FALSE(camera->IsCulledByLayerDistance(9, line->bounds())) << "0 leaves the layer to the far plane";
    // Ten entries are enough to reach layer 9. The camera fills the list up to 32, and the layers
    // without an entry keep 0, which means no limit of their own.
    std::vector<float> distances(10, 0.0f);
    distances[9] = 21.0f;
    camera->set_layerCullDistances(distances);
    EXPECT_EQ(camera->layerCullDistances().size(), 32u);
    EXPECT_FALSE(camera->IsCulledByLayerDistance(9, line->bounds())) << "20 along the view";
    EXPECT_FALSE(camera->IsCulledByLayerDistance(8, line->bounds()));
    camera->layerCullSpherical = true;
    EXPECT_TRUE(camera->IsCulledByLayerDistance(9, line->bounds())) << "about 21.7 away";
    std::vector<float> copy = camera->layerCullDistances();
    copy[9] = 0.0f;
    EXPECT_TRUE(camera->IsCulledByLayerDistance(9, line->bounds())) << "what was handed out is a copy";
    EXPECT_THROW(camera->set_layerCullDistances(std::vector<float>(33, 1.0f)), ArgumentError);
}

} // namespace
