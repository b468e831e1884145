/*
 * Counts what a frame costs once nothing in the scene changes: heap allocations, graphics objects
 * created and lookups by name. ReportSteadyFrame first measures an empty frame, then builds a
 * Scene without and with shadows and reports what ten frames of each add. Scene's constructor runs
 * frames so that first-time work is over before counting, and its destructor removes the objects
 * so that the next scene starts without them.
 */
#include "bench/Bench.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/NameLookups.h"
#include "engine/scene/SceneObject.h"

namespace {

/// A camera over a lit floor of cubes, rendered by the frame loop until it is steady; with `shadowed`, the sun casts
/// soft shadows and a point light and a spot light hard ones.
struct Scene {
    explicit Scene(bool shadowed) {
        const Ref<SceneObject> eye = New<SceneObject>("eye");
        eye->transform().set_position({0, 0, -30});
        camera = eye->AddComponent<Camera>();
        camera->targetTexture = New<RenderTexture>(16, 16, 24);
        const Ref<SceneObject> sun = New<SceneObject>("sun");
        const Ref<Light> sunLight = sun->AddComponent<Light>();
        sunLight->type = LightType::Directional;
        objects.push_back(eye);
        objects.push_back(sun);
        if (shadowed) {
            sunLight->shadows = LightShadows::Soft;
            const Ref<SceneObject> bulb = New<SceneObject>("bulb");
            bulb->transform().set_position({0, 2, -2});
            const Ref<Light> point = bulb->AddComponent<Light>();
            point->type = LightType::Point;
            point->shadows = LightShadows::Hard;
            const Ref<SceneObject> lamp = New<SceneObject>("lamp");
            lamp->transform().set_position({3, 6, -4});
            lamp->transform().LookAt({0, 0, 0});
            const Ref<Light> spot = lamp->AddComponent<Light>();
            spot->type = LightType::Spot;
            spot->shadows = LightShadows::Soft;
            objects.push_back(bulb);
            objects.push_back(lamp);
        }
        for (int i = 0; i < 50; ++i) {
            objects.push_back(Primitives::Create(PrimitiveType::Cube));
            // Ten cubes to a row, five rows: i = 37 gives x = 2 and y = 3. The division is meant
            // to be whole, so it is done before the cast.
            objects.back()->transform().set_position({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10), 0});
        }
        for (int i = 0; i < 4; ++i)
            frame::Run(0.02);
    }

    // Needs its own list of objects, since these are destroyed explicitly and not merely released;
    // the frame afterwards runs without them.
    ~Scene() {
        for (const Ref<SceneObject>& object : objects)
            Object::DestroyImmediate(object);
        frame::Run(0.02);
    }

    Ref<Camera> camera;
    std::vector<Ref<SceneObject>> objects;
};

// `device` only labels the reports; the work is the same for both benches.
void ReportSteadyFrame(const std::string& device) {
    frame::Run(0.02);
    const long bare = bench::Allocations([] { frame::Run(0.02); });
    bench::Report("allocations of an empty steady frame, " + device, static_cast<double>(bare), 0, "");
    for (const bool shadowed : {false, true}) {
        // Lives for one turn of the loop, so the plain scene is gone before the shadowed one is
        // built.
        const Scene scene(shadowed);
        const std::string what = shadowed ? "a camera, 50 cubes and three shadowed lights" : "a camera and 50 cubes";
        const int64_t created = GraphicsDevice::createdObjects();
        // A name before `::` is looked up only among namespaces, types and templates, so the
        // variable doesn't hide the namespace.
        const int64_t lookups = lookups::ByName();
        const long allocations = bench::Allocations([] {
            for (int i = 0; i < 10; ++i)
                frame::Run(0.02);
        });
        const int64_t looked = lookups::ByName() - lookups;
        // The count covers ten frames and `bare` one: 30 allocations over ten frames with a bare
        // count of 3 report 0.
        bench::Report("allocations that " + what + " add to a steady frame, " + device,
                      static_cast<double>(allocations) / 10 - static_cast<double>(bare), 0, "");
        bench::Report("textures, framebuffers and programs made by 10 steady frames of " + what + ", " + device,
                      static_cast<double>(GraphicsDevice::createdObjects() - created), 0, "");
        bench::Report("lookups by name in 10 steady frames of " + what + ", " + device, static_cast<double>(looked), 0,
                      "");
        // Guards the figures above: without shadows being drawn, low counts would say nothing
        // about them. The keywords are tested only where a graphics device is available.
        if (shadowed && GraphicsDevice::isAvailable())
            bench::Check(Shader::IsKeywordEnabled("_MAIN_LIGHT_SHADOWS") &&
                             Shader::IsKeywordEnabled("_ADDITIONAL_LIGHT_SHADOWS"),
                         "the lights cast their shadows");
    }
}

} // namespace

BENCH(SteadyFrame) {
    ReportSteadyFrame("without graphics");
}

GRAPHICS_BENCH(SteadyRenderFrame) {
    ReportSteadyFrame("headless");
}
