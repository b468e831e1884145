/*
 * Two benchmarks of battle systems against bare loops. The first builds a sea whose heights come
 * from one texture, puts 200 ships on it and times their updates against five plain fetches per
 * ship. The second registers animators and particle systems with the pause manager and times its
 * switches against loops that write the same fields. Each also checks the resulting state, so that
 * work which was skipped does not pass for speed.
 */
#include <cmath>

#include "bench/Bench.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Frame.h"
#include "host/battle/pause/PauseManager.h"
#include "host/world/followers/ObjOnOcean.h"
#include "host/world/ocean/NativeOcean.h"

namespace {

constexpr int kTexels = 64;
constexpr int kFollowers = 200;

/// A baked sea of one rolling frame, started so that it answers heights.
Ref<NativeOcean> BakedOcean(Ref<Texture2D>& frame) {
    const Ref<Shader> shader =
        Shader::FromSource("#shader Bench/Plain\n#pass\n#vertex\nvoid main() { gl_Position = vec4(0.0); }\n#fragment\n"
                           "out lowp vec4 color;\nvoid main() { color = vec4(1.0); }\n");
    frame = New<Texture2D>(kTexels, kTexels);
    for (int y = 0; y < kTexels; ++y) {
        for (int x = 0; x < kTexels; ++x) {
            // Stays between 0.1 and 0.9 and goes into the green channel, which is the one that
            // `BareFetch` reads.
            const float height = 0.5f + 0.4f * std::sin(static_cast<float>(x) * 0.3f) * std::cos(y * 0.2f);
            frame->SetPixel(x, y, {0.0f, height, 0.0f, 1.0f});
        }
    }
    frame->Apply();
    const Ref<OceanData> data = New<OceanData>();
    data->baked = true;
    data->frames = Array<Ref<Texture2D>>{frame};
    const Ref<NativeOcean> ocean = New<SceneObject>("sea")->AddComponent<NativeOcean>();
    ocean->oceanData = data;
    ocean->material = New<Material>(*shader);
    ocean->simpleMaterial = New<Material>(*shader);
    ocean->defaultFoamRampMap = New<Texture2D>(1, 1);
    // This frame starts the component, so its data, materials and foam ramp have to be set before
    // it.
    frame::Run(0.02);
    return ocean;
}

/// The fetch that the baked ocean makes for a height, straight from its frame.
float BareFetch(const Texture2D& frame, float size, float x, float z) {
    const float u = x / size;
    const float v = z / size;
    // Brings each coordinate into the range above -1 up to 0: 2.25 becomes -0.75, and 3 becomes 0.
    return frame.GetPixelBilinear(u - std::ceil(u), v - std::ceil(v)).g;
}

} // namespace

BENCH(OceanFollowers) {
    Ref<Texture2D> frame;
    const Ref<NativeOcean> ocean = BakedOcean(frame);
    const float size = ocean->oceanData->waterSimSize;
    std::vector<Ref<ObjOnOcean>> followers;
    for (int index = 0; index < kFollowers; ++index) {
        const Ref<SceneObject> ship = New<SceneObject>("ship");
        // The ships stand in a grid of 20 by 10. Their height of 5 is far above the sea's 0.1 to
        // 0.9, so the check at the end passes only if the updates have moved them.
        ship->transform().set_position(
            {static_cast<float>(index % 20) * 3.1f, 5.0f, static_cast<float>(index / 20) * 2.7f});
        // Turns each ship differently, so that their sample points do not all lie along the same
        // axes.
        ship->transform().set_localEulerAngles({0.0f, static_cast<float>(index) * 7.0f, 0.0f});
        // The radius of 0.8 is repeated in the floor's offsets; the two must change together, or
        // the floor samples other points.
        ObjOnOcean::SetRoleRadius(*ship, 0.8f, true);
        ObjOnOcean::CloseOnOcean(*ship);
        followers.push_back(ship->GetComponent<ObjOnOcean>());
    }
    constexpr int kFrames = 20;
    const auto steps = [&] {
        for (int round = 0; round < kFrames; ++round) {
            for (const Ref<ObjOnOcean>& follower : followers)
                follower->UpdateOnOcean();
        }
    };
    // Gathers the floor's heights and is kept after the timing; if nothing used it, the compiler
    // could drop the fetches.
    float sum = 0.0f;
    // The least a follower must do: its five heights, and the points that it asks about.
    const auto floor = [&] {
        // One run makes 20 * 200 * 5 = 20,000 fetches.
        for (int round = 0; round < kFrames; ++round) {
            for (const Ref<ObjOnOcean>& follower : followers) {
                const Matrix4x4& toWorld = follower->transform().localToWorldMatrix();
                for (const Vector3 offset :
                     {Vector3::zero, Vector3::forward, Vector3::back, Vector3::left, Vector3::right}) {
                    const Vector3 at = toWorld.MultiplyPoint3x4(offset * 0.8f);
                    sum += BareFetch(*frame, size, at.x, at.z);
                }
            }
        }
    };
    bench::Compare("200 tilting ocean followers, 5 queries each", 2.0, steps, floor);
    bench::Keep(sum);
    bench::Check(bench::Allocations(steps) == 0, "the followers allocate nothing");
    const Vector3 at = followers[7]->transform().position();
    // Compares the ship's height with a fetch at its own x and z, so the check holds wherever the
    // ship stands.
    bench::Check(std::fabs(at.y - BareFetch(*frame, size, at.x, at.z)) < 1e-4f, "a follower rides the surface");
}

BENCH(PauseSwitches) {
    constexpr int kEach = 500;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<ParticleSystem>> systems;
    PauseManager& pause = PauseManager::Ins();
    for (int index = 0; index < kEach; ++index) {
        const Ref<Animator> animator = New<SceneObject>("hero")->AddComponent<Animator>();
        pause.AddPauseAnim(animator);
        animators.push_back(animator);
        const Ref<SceneObject> effect = New<SceneObject>("effect");
        const Ref<ParticleSystem> system = effect->AddComponent<ParticleSystem>();
        // A player pause has to turn this off and its end has to turn it on again, which the
        // checks at the end read back.
        system->useUnscaledTime = true;
        pause.AddPauseObj(effect);
        systems.push_back(system);
    }
    pause.Refresh();
    constexpr int kRounds = 20;
    const auto switches = [&] {
        // The player pause opens and closes inside the logic pause. Each round ends with both
        // lifted, so the next one starts from the same state and does the same work.
        for (int round = 0; round < kRounds; ++round) {
            pause.OnPause();
            pause.OnPlayerPause();
            pause.OnPlayerPauseEnd();
            pause.OnPauseEnd();
        }
    };
    // The same four passes over the same fields, with the check that each is still there.
    const auto setAll = [&](AnimatorUpdateMode mode, const bool* unscaled) {
        for (const Ref<Animator>& animator : animators) {
            if (animator)
                animator->updateMode = mode;
        }
        if (!unscaled)
            return;
        for (const Ref<ParticleSystem>& system : systems) {
            if (system)
                system->useUnscaledTime = *unscaled;
        }
    };
    const auto floor = [&] {
        constexpr bool kScaled = false;
        constexpr bool kUnscaled = true;
        for (int round = 0; round < kRounds; ++round) {
            setAll(AnimatorUpdateMode::UnscaledTime, nullptr);
            setAll(AnimatorUpdateMode::Normal, &kScaled);
            setAll(AnimatorUpdateMode::UnscaledTime, &kUnscaled);
            setAll(AnimatorUpdateMode::Normal, nullptr);
        }
    };
    bench::Compare("pause and resume of 500 animators and 500 particle systems", 2.0, switches, floor);
    // Both per entry and switch: four switches a round over the animators and the systems.
    const auto perEntry = [&](const std::function<void()>& work) {
        double best = bench::Seconds(work);
        for (int run = 0; run < 4; ++run)
            best = std::min(best, bench::Seconds(work));
        // The divisor is 20 * 4 * 2 * 500 = 80,000, so a best run of 0.8 ms shows as 10 ns. The
        // floor's passes that skip the systems count in full too, which keeps the two figures
        // comparable.
        return best * 1e9 / (kRounds * 4.0 * 2 * kEach);
    };
    bench::Show("pause switches, per entry and switch", perEntry(switches), "ns");
    bench::Show("bare loop, per entry and switch", perEntry(floor), "ns");
    // Repeats the switches one at a time, because the timed rounds leave everything resumed and
    // would not show the states in between.
    pause.OnPause();
    pause.OnPlayerPause();
    bench::Check(animators[3]->updateMode == AnimatorUpdateMode::Normal && !systems[3]->useUnscaledTime,
                 "a player pause freezes both");
    pause.OnPlayerPauseEnd();
    bench::Check(animators[3]->updateMode == AnimatorUpdateMode::UnscaledTime && systems[3]->useUnscaledTime,
                 "the logic pause lets the animator run on");
    pause.Release();
}
