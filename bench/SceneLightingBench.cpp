/*
 * Times three scene systems against floors that do the same work by hand: switching the current
 * toon light, spreading one brightness over the sky's targets, and building blade and line trails.
 * The first two floors write into the same materials, lights and batches as the components. The
 * trail floors, BareBlade and BareLine, keep samples of their own and are moved by the same
 * function as the components, with one frame counter as its clock. Each benchmark also checks the
 * resulting values or geometry.
 */
#include <cmath>
#include <deque>

#include "bench/Bench.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Diagnostics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "host/render/sky/SkyboxConsole.h"
#include "host/render/toon/CartoonLight.h"
#include "host/render/trails/SmoothTrail.h"
#include "host/render/trails/TrailRendererSimulator.h"

using Morvane::CartoonLight;

namespace {

constexpr const char* kToon = "#shader Bench/Toon\n#property _LightDirGroupIndex float 0\n"
                              "#property _LightDirPropIndex float 0\n#property _Brightness float 1\n#pass\n#vertex\n"
                              "void main() { gl_Position = vec4(0.0); }\n#fragment\nout lowp vec4 color;\n"
                              "void main() { color = vec4(1.0); }\n";

// 30 characters of 8 renderers with 2 materials each give the 480 materials in the result's text,
// which has to change along with these counts.
constexpr int kCharacters = 30;
constexpr int kRenderers = 8;
constexpr float kStep = 1.0f / 60.0f;

Ref<SceneObject> LightObject(const char* name) {
    const Ref<SceneObject> object = New<SceneObject>(name);
    object->AddComponent<CartoonLight>();
    return object;
}

} // namespace

BENCH(ToonLights) {
    const Ref<Shader> shader = Shader::FromSource(kToon);
    std::vector<Ref<SceneObject>> characters;
    std::vector<Ref<Material>> materials;
    std::vector<std::pair<Ref<Material>, float>> bare;
    for (int c = 0; c < kCharacters; ++c) {
        const Ref<SceneObject> root = New<SceneObject>("character");
        characters.push_back(root);
        for (int r = 0; r < kRenderers; ++r) {
            const Ref<SceneObject> part = New<SceneObject>("part");
            part->transform().SetParent(&root->transform(), false);
            const Ref<MeshRenderer> renderer = part->AddComponent<MeshRenderer>();
            renderer->set_sharedMaterials({New<Material>(*shader), New<Material>(*shader)});
            // Renderers 0 to 7 get slots 0, 1, 2, 3, 4, 0, 1, 2. With two materials a renderer,
            // materials[3] belongs to renderer 1 and slot 1, and materials[9] to renderer 4 and
            // slot 4, as the check below expects.
            const int slot = r % 5;
            CartoonLight::RegisterRenderer(slot, {renderer, &root->transform(), false});
            for (const Ref<Material>& material : renderer->sharedMaterials()) {
                materials.push_back(material);
                bare.emplace_back(material, static_cast<float>(slot));
            }
        }
    }
    const Ref<SceneObject> a = LightObject("A");
    // Not touched again, but needed: it is the light that becomes current while A is disabled.
    const Ref<SceneObject> b = LightObject("B");
    CartoonLight& light = *a->GetComponent<CartoonLight>();
    const int groupId = CartoonLight::LightDirGroupIndexID;
    const int propId = CartoonLight::LightDirPropIndexID;
    // Counts live objects of every kind, so it is read once the scene is complete; a material
    // cloned and kept after this point would raise it.
    const int64_t materialsBefore = Diagnostics::liveObjects();
    // Disabling the current light makes the other current, enabling it makes it current again: two rewrites.
    bench::Compare(
        "switching the current toon light: 2 floats in 480 materials of 30 characters", 2.0,
        [&] {
            // Ten rounds of two switches are 20 rewrites, matching the floor's 20 rounds over 480
            // materials. Enabling comes last in a round, so A is current again at the end, as the
            // check on ins() needs.
            for (int round = 0; round < 10; ++round) {
                light.set_enabled(false);
                light.set_enabled(true);
            }
        },
        [&] {
            for (int round = 0; round < 20; ++round) {
                for (const auto& [material, slot] : bare) {
                    material->SetFloat(groupId, 0.0f);
                    material->SetFloat(propId, slot);
                }
            }
        });
    bench::Check(Diagnostics::liveObjects() == materialsBefore, "no material was cloned");
    bench::Check(CartoonLight::ins().get() == &light && materials[3]->GetFloat(propId) == 1.0f &&
                     materials[9]->GetFloat(propId) == 4.0f && materials[9]->GetFloat(groupId) == 0.0f,
                 "every material holds its slot");
}

BENCH(SkyConsoles) {
    const Ref<Shader> shader = Shader::FromSource(kToon);
    const auto materialsOf = [&](int count) {
        std::vector<Ref<Material>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(New<Material>(*shader));
        return Array<Ref<Material>>(std::move(made));
    };
    // 50 targets: 15 ocean-ring, 15 land-ring and 10 grass materials, 5 lights and 5 flare batches.
    SkyboxConsoleMgr::OceanRoundsMaterials = materialsOf(15);
    SkyboxConsoleMgr::LandRoundsMaterials = materialsOf(15);
    SkyboxConsoleMgr::LandGrassMaterials = materialsOf(10);
    std::vector<Ref<Light>> lights;
    std::vector<Ref<FlareBatch>> batches;
    for (int i = 0; i < 5; ++i) {
        lights.push_back(New<SceneObject>("light")->AddComponent<Light>());
        batches.push_back(New<SceneObject>("flares")->AddComponent<FlareBatch>());
    }
    SkyboxConsoleMgr::Lights = Array<Ref<Light>>(lights);
    // One factor for each entry of Lights. With factors of 1.0, the intensity the floor writes and
    // the check expects is the brightness itself.
    SkyboxConsoleMgr::LightsIntensify = Array<float>(std::vector<float>(5, 1.0f));
    SkyboxConsoleMgr::FlareBatches = Array<Ref<FlareBatch>>(batches);
    const Ref<SkyboxConsoleMgr> manager = SkyboxConsoleMgr::GenerateIns();
    const Ref<SkyboxConsole> console = New<SceneObject>("console")->AddComponent<SkyboxConsole>();
    const int id = SkyboxConsoleMgr::BrightnessID;
    const int mulId = SkyboxConsoleMgr::BuildBrightnessMulID;
    float value = 0.5f;
    bench::Compare(
        "the sky and fog console rewriting 50 targets, 100 frames", 2.0,
        [&] {
            // The 100 frames are a plain loop without frame::Run, so only the rewriting is timed.
            for (int frame = 0; frame < 100; ++frame) {
                console->brightness = value;
                console->UpdateValue(*manager);
            }
        },
        [&] {
            for (int frame = 0; frame < 100; ++frame) {
                const float ocean = 0.2f + 0.8f * value;
                for (const Ref<Material>& material : SkyboxConsoleMgr::OceanRoundsMaterials.items())
                    material->SetFloat(id, value);
                for (const Array<Ref<Material>>* list :
                     {&SkyboxConsoleMgr::LandRoundsMaterials, &SkyboxConsoleMgr::LandGrassMaterials})
                    for (const Ref<Material>& material : list->items())
                        material->SetFloat(id, value);
                for (const Ref<Light>& light : lights)
                    light->intensity = value;
                for (const Ref<FlareBatch>& batch : batches)
                    batch->totalStrength = value;
                Shader::SetGlobalFloat(mulId, value);
                bench::Keep(ocean);
            }
        });
    // Looks at the last grass material, light and batch, so a loop that stopped short would show.
    // The exact comparison holds because the value is stored as it is, with no arithmetic on it.
    bench::Check(SkyboxConsoleMgr::LandGrassMaterials[9]->GetFloat(id) == value && lights[4]->intensity == value &&
                     batches[4]->totalStrength == value && Shader::GetGlobalFloat(mulId) == value,
                 "every target holds the brightness");
}

namespace {

/// The strip that a blade trail without smoothing builds: each of its samples' blade and pivot, newest first, in the
/// trail's space, the segments past the samples repeating the oldest; written straight into the mesh.
struct BareBlade {
    Transform* transform;
    Ref<Mesh> mesh = New<Mesh>();
    // Ten slots used in a circle, each with the world positions of local (0, 0, -1), (0, 0, 1) and
    // the origin. World space keeps an old sample where the blade was while the transform moves
    // on.
    std::vector<std::array<Vector3, 3>> ring = std::vector<std::array<Vector3, 3>>(10);
    int newest = -1;
    // Counts frames, not filled slots, and goes on past 10; Build limits it to the size of the
    // ring.
    int count = 0;
    int lastFrame = 0;
    // Twenty pairs make 40 vertices, and the 19 quads between them take 6 indices each, 114 in
    // all. These sizes must agree with the 20 and 19 in Build.
    std::vector<Vector3> vertices = std::vector<Vector3>(40);
    std::vector<Vector2> uvs = std::vector<Vector2>(40);
    std::vector<Color> colors = std::vector<Color>(40, Color::white);
    std::vector<int> triangles = std::vector<int>(114);

    /// At 60 a second of a 60-a-second clock: when two frames have passed, two samples of the present blade; a
    /// ringful at most however long it was.
    void Sample() {
        // After a single frame the method returns with lastFrame unchanged, so that frame is
        // counted again on the next call, when the gap is two.
        const int frames = Time::frameCount() - lastFrame;
        if (frames < 2)
            return;
        lastFrame = Time::frameCount();
        // A gap of 25 frames fills the ring with ten copies of the present pose and adds 25 to
        // count.
        const int samples = std::min(frames, 10);
        count += frames;
        const std::array<Vector3, 3> blade{transform->TransformPoint({0, 0, -1}), transform->TransformPoint({0, 0, 1}),
                                           transform->TransformPoint(Vector3::zero)};
        for (int i = 0; i < samples; ++i) {
            newest = (newest + 1) % 10;
            ring[static_cast<size_t>(newest)] = blade;
        }
    }

    void Build() {
        // Fewer than two samples form no segment, and c = 1 would make the divisor of u zero. The
        // mesh then keeps what it held.
        const int c = std::min(count, 10);
        if (c < 2)
            return;
        int p = newest;
        for (int k = 0; k < 20; ++k) {
            const size_t v = static_cast<size_t>(k) * 2;
            if (k < c) {
                const auto& slot = ring[static_cast<size_t>(p)];
                // Converted anew at each build, since the mesh is in the trail's space and a fixed
                // world position gets other local coordinates whenever the object moves.
                vertices[v] = transform->InverseTransformPoint(slot[0]);
                vertices[v + 1] = transform->InverseTransformPoint(slot[1]);
                p = p == 0 ? 9 : p - 1;
            } else {
                // Here k >= c >= 2, so v - 2 is a valid index. The repeated pair gives quads
                // without area, which keeps the vertex and index counts fixed.
                vertices[v] = vertices[v - 2];
                vertices[v + 1] = vertices[v - 1];
            }
            // Goes from 0 at the newest sample to 1 at the oldest: with c = 10, k = 9 gives 1. The
            // repeated pairs run past it, up to 19 / 9, about 2.11.
            const float u = static_cast<float>(k) / static_cast<float>(c - 1);
            uvs[v] = {u, 0.0f};
            uvs[v + 1] = {u, 1.0f};
            // The last pair has no next one to join. For k = 0 the triangles are 0, 2, 1 and 1, 2,
            // 3; for k = 18 they start at vertex 36 and fill indices 108 to 113.
            if (k < 19) {
                const int first = k * 2;
                std::copy_n(std::array<int, 6>{first, first + 2, first + 1, first + 1, first + 2, first + 3}.begin(), 6,
                            triangles.begin() + k * 6);
            }
        }
        mesh->Clear();
        mesh->set_vertices(vertices);
        mesh->set_uv(uvs);
        mesh->set_colors(colors);
        mesh->set_triangles(triangles);
    }
};

/// A line trail's points, newest first, dropped after their time and added when the object moved.
struct BareLine {
    Transform* transform;
    Ref<LineRenderer> line;
    std::deque<std::pair<Vector3, double>> points;
    std::vector<Vector3> handed;

    void Step(double now) {
        // The back holds the oldest point, so testing it is enough. When the last point is
        // dropped, the test below adds the present position, so the line is not left empty.
        while (!points.empty() && now > points.back().second + 5.0)
            points.pop_back();
        const Vector3 at = transform->position();
        // 0.01 is a squared length: the object must be more than 0.1 away from the newest point.
        // Smaller steps add up over several frames, because that point stays the reference.
        if (points.empty() || (at - points.front().first).sqrMagnitude() > 0.01f)
            points.emplace_front(at, now);
        handed.resize(points.size());
        for (size_t i = 0; i < points.size(); ++i)
            handed[i] = points[i].first;
        line->SetPositions(std::span<const Vector3>(handed));
    }
};

} // namespace

BENCH(Trails) {
    std::vector<Ref<Effects::SmoothTrail>> blades;
    std::vector<Ref<Effects::TrailRendererSimulator>> lines;
    std::vector<BareBlade> bareBlades;
    std::vector<BareLine> bareLines;
    for (int i = 0; i < 30; ++i) {
        const Ref<Effects::SmoothTrail> trail = New<SceneObject>("blade")->AddComponent<Effects::SmoothTrail>();
        trail->smoothType = Effects::SmoothTrail::SmoothType::None;
        trail->timeMode = Effects::SmoothTrail::TimeMode::Unscaled;
        blades.push_back(trail);
        bareBlades.push_back({&New<SceneObject>("bare blade")->transform()});
    }
    for (int i = 0; i < 200; ++i) {
        lines.push_back(New<SceneObject>("runner")->AddComponent<Effects::TrailRendererSimulator>());
        const Ref<SceneObject> bare = New<SceneObject>("bare runner");
        bareLines.push_back({&bare->transform(), bare->AddComponent<LineRenderer>()});
    }
    // Counts on through all the runs below, so each run continues the motion where the one before
    // left it.
    int frame = 0;
    // Every object swings or runs the same way in both.
    const auto move = [&](Transform& transform, int index) {
        // The index shifts each object by a second along the path: at frame 60, object 2 has t = 1
        // + 2 = 3.
        const float t = static_cast<float>(frame) * kStep + static_cast<float>(index);
        transform.set_position({std::sin(t) * 5.0f, 0.0f, std::cos(t * 0.7f) * 5.0f});
        transform.set_rotation(Quaternion::Euler(0.0f, t * 200.0f, 0.0f));
    };
    const auto frames = [&](bool components) {
        // The components are off during the floor's turn, while frame::Run stays in both, so the
        // frame's own cost is on each side.
        for (const auto& trail : blades)
            trail->set_enabled(components);
        for (const auto& trail : lines)
            trail->set_enabled(components);
        for (int step = 0; step < 20; ++step, ++frame) {
            for (size_t i = 0; i < blades.size(); ++i)
                move(components ? blades[i]->transform() : *bareBlades[i].transform, static_cast<int>(i));
            for (size_t i = 0; i < lines.size(); ++i)
                move(components ? lines[i]->transform() : *bareLines[i].transform, static_cast<int>(i));
            frame::Run(kStep);
            if (components)
                continue;
            // Comes after frame::Run, so that Sample sees the new frame count. After a turn of the
            // components the gap is over ten frames, and the first Sample refills the whole ring.
            for (BareBlade& blade : bareBlades) {
                blade.Sample();
                blade.Build();
            }
            for (BareLine& line : bareLines)
                line.Step(static_cast<double>(frame) * kStep);
        }
    };
    frames(true);
    frames(false);
    bench::Compare(
        "30 blade trails (10 samples, 20 segments) and 200 line trails, 20 frames", 2.0, [&] { frames(true); },
        [&] { frames(false); });
    // The same frames with the blades resampled by arc length, as they are by default, beside the plain strips.
    const auto timed = [&](Effects::SmoothTrail::SmoothType type) {
        for (const auto& trail : blades)
            trail->smoothType = type;
        double best = 1e9;
        // The shortest of five runs is kept, since other work on the machine can only make a run
        // longer.
        for (int round = 0; round < 5; ++round)
            best = std::min(best, bench::Seconds([&] { frames(true); }));
        return best;
    };
    const double plain = timed(Effects::SmoothTrail::SmoothType::None);
    const double smoothed = timed(Effects::SmoothTrail::SmoothType::SmoothByNormalAndWidth);
    bench::Show("the same frames with the blade trails smoothed by arc length", smoothed / plain, "x");

    // Fresh trails of each kind beside their floors, swung and run the same way: the same strips and lines.
    const Ref<Effects::SmoothTrail> blade = New<SceneObject>("blade")->AddComponent<Effects::SmoothTrail>();
    blade->smoothType = Effects::SmoothTrail::SmoothType::None;
    blade->timeMode = Effects::SmoothTrail::TimeMode::Unscaled;
    const Ref<Effects::TrailRendererSimulator> runner =
        New<SceneObject>("runner")->AddComponent<Effects::TrailRendererSimulator>();
    BareBlade bareBlade{&New<SceneObject>("bare blade")->transform()};
    const Ref<SceneObject> bareRunner = New<SceneObject>("bare runner");
    BareLine bareLine{&bareRunner->transform(), bareRunner->AddComponent<LineRenderer>()};
    for (int step = 0; step < 30; ++step, ++frame) {
        // Index 7 for all four gives them the same pose in each frame, which the exact comparison
        // below depends on.
        for (Transform* transform :
             {&blade->transform(), bareBlade.transform, &runner->transform(), bareLine.transform})
            move(*transform, 7);
        frame::Run(kStep);
        bareBlade.Sample();
        bareBlade.Build();
        // The time comes from step, not frame, so it starts at 0 for the fresh line; 30 steps are
        // half a second, and no point reaches its five-second limit.
        bareLine.Step(static_cast<double>(step) * kStep);
    }
    // Requiring 40 vertices, and more than 10 positions below, keeps two empty strips or lines
    // from passing as equal.
    bool same = blade->mesh()->vertices() == bareBlade.mesh->vertices() && bareBlade.mesh->vertexCount() == 40;
    same = same && runner->lineRenderer()->GetPositions() == bareLine.line->GetPositions() &&
           bareLine.line->positionCount() > 10;
    bench::Check(same, "the strips and lines are those of the floor");
}
