/*
 * Measures engine work against hand-written loops that do the same job: movers on spline paths,
 * two camera rigs that search for obstacles, and line effects. A benchmark builds its scene first,
 * hands bench::Compare the engine's work and then the plain loop, and checks the outcome once both
 * have run. The plain side writes the same transforms or lines as the engine side, so a check that
 * reads them depends on which side ran last. BareHerd is filled from a finished Herd, and Scene is
 * the base of both camera fixtures, so the model, eye and boxes exist before a rig is bound.
 */
#include <algorithm>
#include <cmath>

#include "bench/Bench.h"
#include "engine/camerapath/SplinePath.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/particles/LineRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "host/battle/lines/ChainLightning.h"
#include "host/battle/lines/WarnLine.h"
#include "host/battle/paths/ObjPathAnim.h"
#include "host/cameras/CameraFocus.h"
#include "host/cameras/CameraFollow.h"

namespace {

constexpr int kPaths = 20;
constexpr int kPointsAPath = 30;
constexpr int kMoversAPath = 10;
constexpr float kStep = 0.02f;

/// Monster paths with objects on them, slow enough not to end during the run.
struct Herd {
    std::vector<Ref<ObjPathAnim>> paths;
    // Filled path by path, ten to a path. BareHerd divides an index by kMoversAPath to find the
    // path, so object 37 has to belong to path 3; another order here would send walkers along the
    // wrong path.
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<ObjPathMove>> movers;

    Herd() {
        for (int index = 0; index < kPaths; ++index) {
            const Ref<SceneObject> holder = New<SceneObject>("path");
            const Ref<SplinePath> path = holder->AddComponent<SplinePath>();
            for (int point = 0; point < kPointsAPath; ++point) {
                // Points lie 10 units apart along x, so a path is at least 290 units long. At
                // speed 1.5 and a step of 0.02 a mover covers 0.03 units a step, which keeps it
                // far from the end. BareHerd::Step repeats the 1.5 as a literal, so the two must
                // change together.
                const float along = static_cast<float>(point) * 10.0f;
                path->AddPoint({along, std::sin(along * 0.1f) * 5.0f, static_cast<float>(index)})->speed = 1.5f;
            }
            const Ref<ObjPathAnim> anim = holder->AddComponent<ObjPathAnim>();
            anim->InitAnimator(nullptr, nullptr);
            for (int mover = 0; mover < kMoversAPath; ++mover) {
                objects.push_back(New<SceneObject>("monster"));
                movers.push_back(anim->AddMove(objects.back()->transform(), mover));
            }
            // One update with no elapsed time, so that the first update of a path falls outside
            // the timed frames.
            anim->OnUpdate(0.0f);
            paths.push_back(anim);
        }
    }
};

/// Each mover's segment by a search of its points' length shares, a cubic through the segment's ends, a look
/// rotation and a transform write: what a careful hand would write for the same walk.
struct BareHerd {
    struct Walker {
        // Points into an object that the Herd owns, so the Herd must outlive this struct. The
        // engine's movers write the same transforms; the progress in `share` is separate from
        // theirs.
        Transform* transform;
        float share = 0.0f;
    };
    // For each path, the share of its length reached at each point. Step searches it with
    // upper_bound, so the values must ascend, and divides by the gap between neighbours, so two
    // neighbours must differ.
    std::vector<std::vector<float>> shares;
    std::vector<std::vector<Vector3>> places;
    std::vector<Walker> walkers;
    std::vector<float> lengths;

    explicit BareHerd(const Herd& herd) {
        for (const Ref<ObjPathAnim>& anim : herd.paths) {
            std::vector<float> pathShares;
            std::vector<Vector3> pathPlaces;
            for (const Ref<SplinePoint>& point : anim->path().points) {
                pathShares.push_back(point->pathPercentage);
                // Converted to world space once, here. A path whose transform moved later would
                // leave these places behind.
                pathPlaces.push_back(anim->path().transform().TransformPoint(point->position));
            }
            shares.push_back(std::move(pathShares));
            places.push_back(std::move(pathPlaces));
            lengths.push_back(anim->path().length());
        }
        for (size_t index = 0; index < herd.objects.size(); ++index)
            walkers.push_back({&herd.objects[index]->transform()});
    }

    void Step(float dt) {
        for (size_t index = 0; index < walkers.size(); ++index) {
            Walker& walker = walkers[index];
            const size_t path = index / kMoversAPath;
            // The step's distance is turned into a share of the path: on a length of 300, 0.02 *
            // 1.5 / 300 adds 0.0001. The cap holds a walker at the end of its path.
            walker.share = std::min(walker.share + dt * 1.5f / lengths[path], 1.0f);
            const std::vector<float>& table = shares[path];
            // upper_bound finds the first point beyond the share. The clamp keeps both next - 1
            // and next inside the table: a share of 1 gives 30, one past the last of 30 points,
            // and is brought back to 29, the end of the last segment.
            const size_t next = std::clamp<size_t>(
                static_cast<size_t>(std::upper_bound(table.begin(), table.end(), walker.share) - table.begin()), 1,
                table.size() - 1);
            const float t = (walker.share - table[next - 1]) / (table[next] - table[next - 1]);
            const Vector3 a = places[path][next - 1];
            const Vector3 b = places[path][next];
            const float u = 1.0f - t;
            // A cubic Bezier whose inner control points sit on the segment's ends, with the four
            // weights gathered into two that add up to 1. At t = 0.25 they are 0.84375 for a and
            // 0.15625 for b, so a walker eases out of one point and into the next.
            const Vector3 point = a * (u * u * u + 3.0f * u * u * t) + b * (3.0f * u * t * t + t * t * t);
            // The rotation comes first because it looks from the old position to the new one.
            // After the position write the difference would be zero and give no direction.
            walker.transform->set_rotation(Quaternion::LookRotation(point - walker.transform->position()));
            walker.transform->set_position(point);
        }
    }
};

/// 500 boxes round the origin, from 5 to 30 metres away and out of the view behind it; when `blocked`, a ring close
/// round it too, which blocks every yaw.
std::vector<Ref<SceneObject>> Boxes(bool blocked) {
    std::vector<Ref<SceneObject>> boxes;
    for (int index = 0; index < 500; ++index) {
        // The angle is measured from the negative z axis and runs from 40 to just under 320
        // degrees, which leaves 40 degrees free on both sides of straight back. Index 3 gives
        // 412.5, then 132.5 after the fmod, then 172.5 degrees.
        const float angle = (40.0f + std::fmod(static_cast<float>(index) * 137.5f, 280.0f)) * Mathf::Deg2Rad;
        const float radius = 5.0f + static_cast<float>(index % 26);
        boxes.push_back(New<SceneObject>("box"));
        boxes.back()->transform().set_position(
            {std::sin(angle) * radius, static_cast<float>(index % 7) - 2.0f, -std::cos(angle) * radius});
        boxes.back()->AddComponent<BoxCollider>();
    }
    if (blocked) {
        for (int index = 0; index < 36; ++index) {
            const float angle = static_cast<float>(index) * 10.0f * Mathf::Deg2Rad;
            boxes.push_back(New<SceneObject>("wall"));
            // Neighbouring centres are about 0.19 apart and the walls are 0.5 wide, so they
            // overlap and leave no gap. On the positive x axis the nearest face is at about 0.83,
            // just beyond the 0.8 focus ray that CameraObstacles casts, so that ray stays clear
            // while the views are blocked.
            boxes.back()->transform().set_position({std::sin(angle) * 1.1f, 1.0f, -std::cos(angle) * 1.1f});
            boxes.back()->AddComponent<BoxCollider>()->set_size({0.5f, 6.0f, 0.5f});
        }
    }
    return boxes;
}

/// The boxes, a model at the origin and a camera.
struct Scene {
    Ref<SceneObject> model = New<SceneObject>("model");
    Ref<SceneObject> eye = New<SceneObject>("eye");
    std::vector<Ref<SceneObject>> boxes;

    explicit Scene(bool blocked) : boxes(Boxes(blocked)) { eye->AddComponent<Camera>(); }
};

/// An orbit camera that searches past the boxes.
struct Field : Scene {
    Ref<CameraFocus> focus;
    Ref<CameraConfigData> preset = New<CameraConfigData>();

    explicit Field(bool blocked) : Scene(blocked) {
        focus = eye->AddComponent<CameraFocus>();
        preset->maxDistance = 6.0f;
        preset->minDistance = 2.5f;
        preset->offsetx = 0.8f;
        preset->offsety = 1.0f;
        const Ref<CameraStaticCurve> curves = New<CameraStaticCurve>();
        curves->fovCure = AnimationCurve::Linear(2, 40, 10, 60);
        // Both offset curves are flat, so the focus stays 0.8 to the side and 1 up wherever they
        // are evaluated. CameraObstacles writes the same offset by hand for its own rays, and a
        // change here must be made there too.
        curves->offsetxCure = AnimationCurve::Linear(2, 0.8f, 10, 0.8f);
        curves->offsetyCure = AnimationCurve::Linear(2, 1, 10, 1);
        focus->BindFocus(model->transform());
        focus->SetFocusData(preset, curves);
        focus->WetherDoLerp(false);
        focus->WetherCameraSafeyCheck(true);
        // Lets the rig run one frame before a benchmark times it.
        frame::Run(kStep);
    }
};

/// A resting follow camera with its obstacle search on, 6 metres behind the model.
struct FollowField : Scene {
    Ref<CameraFollow> follow;
    Ref<MoveConfigData> asset = New<MoveConfigData>();

    explicit FollowField(bool blocked) : Scene(blocked) {
        follow = eye->AddComponent<CameraFollow>();
        // Both lists get the same three distances but separate preset objects. Index 1 is the 6
        // metre preset that RecoverCamera receives below, and FollowObstacles checks the resting
        // distance against it.
        for (List<Ref<CameraConfigData>>* list : {&asset->stacticData, &asset->moveingDatas}) {
            for (const float distance : {4.0f, 6.0f, 9.0f}) {
                const Ref<CameraConfigData> preset = New<CameraConfigData>();
                preset->maxDistance = distance;
                preset->minDistance = 2.5f;
                preset->offsety = 1.0f;
                list->Add(preset);
            }
        }
        follow->BindTarget(model->transform(), asset, 5, 5);
        follow->RecoverCamera(asset, asset->stacticData[1], model->transform(), "model", 1, false, true);
        frame::Run(kStep);
    }
};

} // namespace

BENCH(MonsterPaths) {
    Herd herd;
    BareHerd bare(herd);
    // Ten steps a call, matched by ten calls of BareHerd::Step on the other side; the two counts
    // must stay equal for the comparison to mean anything.
    const auto frames = [&] {
        for (int frame = 0; frame < 10; ++frame)
            for (const Ref<ObjPathAnim>& anim : herd.paths)
                anim->OnUpdate(kStep);
    };
    bench::Compare("200 monsters on 20 paths of 30 points, a frame", 2.0, frames, [&] {
        for (int frame = 0; frame < 10; ++frame)
            bare.Step(kStep);
    });
    bench::Check(bench::Allocations(frames) == 0, "the movers allocate nothing");
    // Guards the measurement: movers that stood still or had already finished would make the
    // engine's side look cheaper than a real walk.
    bench::Check(herd.movers.front()->_percentage > 0.0f && !herd.movers.front()->m_finish, "the monsters walk");
}

BENCH(CameraObstacles) {
    for (const bool blocked : {false, true}) {
        Field field(blocked);
        const Array<RaycastHit> hits = Physics::CreateHitBuffer(5);
        // The direct mode casts one short ray for the focus, then one along the view when it is clear, and twelve,
        // one for each yaw, when every yaw is blocked.
        const int views = blocked ? 12 : 1;
        // Calls the rig's Update directly rather than running whole frames, so the rest of the
        // frame's work stays out of the timing.
        const auto search = [&] {
            for (int frame = 0; frame < 20; ++frame)
                field.focus->Update();
        };
        const Vector3 origin = field.model->transform().position();
        const Vector3 focus = origin + Vector3(0.8f, 1.0f, 0.0f);
        bench::Compare(blocked ? "the orbit camera's search past 500 colliders, every yaw blocked"
                               : "the orbit camera's search past 500 colliders, clear",
                       1.5, search, [&] {
                           // The rays, and the camera placed where the last one looked from, as any rig must.
                           Transform& eye = field.eye->transform();
                           for (int frame = 0; frame < 20; ++frame) {
                               // The distance alternates between 6 and 6.001, so each write
                               // changes the position, even from the last frame of one run to the
                               // first of the next. Writing an unchanged value could cost less
                               // than a moving camera does.
                               eye.set_position(focus + Vector3::back * (6.0f + static_cast<float>(frame % 2) * 1e-3f));
                               eye.set_rotation(Quaternion::identity);
                               bench::Keep(Physics::RaycastNonAlloc(origin, Vector3::right, hits, 0.8f));
                               for (int ray = 0; ray < views; ++ray) {
                                   const Quaternion turn = Quaternion::Euler(0.0f, static_cast<float>(ray) * 30.0f, 0);
                                   bench::Keep(Physics::RaycastNonAlloc(focus, turn * Vector3::back, hits, 33.0f));
                               }
                           }
                       });
        // This Update also matters for the yaw check below: the plain side leaves the eye at the
        // identity rotation, and the rig has to place it again before its angle is read.
        bench::Check(bench::Allocations([&] { field.focus->Update(); }) == 0, "the search allocates nothing");
        const float yaw = field.eye->transform().eulerAngles().y;
        // Blocked everywhere, the last of the twelve yaws is 11 * 30 = 330 degrees. In the clear
        // case the angle may come back just under 360 instead of just above 0, so both ends are
        // accepted.
        bench::Check(std::fabs(yaw - (blocked ? 330.0f : 0.0f)) < 0.01f ||
                         (!blocked && std::fabs(yaw - 360.0f) < 0.01f),
                     "the camera looks from the yaw that the search ends on");
    }
}

BENCH(FollowObstacles) {
    for (const bool blocked : {false, true}) {
        FollowField field(blocked);
        const Array<RaycastHit> hits = Physics::CreateHitBuffer(5);
        // One ray along the view when it is clear; twelve, one for each yaw, when every yaw is blocked.
        const int views = blocked ? 12 : 1;
        // The rig runs in the frame's update: the floor is the same frames with the rig switched off, plus the rays.
        CameraFollow& follow = *field.follow;
        // Leaves the rig in the state it was given, so code that follows must switch it as it
        // needs.
        const auto frames = [&](bool on) {
            follow.set_enabled(on);
            for (int frame = 0; frame < 20; ++frame)
                frame::Run(kStep);
        };
        const auto search = [&] { frames(true); };
        const Vector3 focus = field.model->transform().position() + Vector3::up;
        // A layer mask has one bit for each layer, so the index is shifted into place; passing the
        // index itself would select other layers.
        const int mask = 1 << LayerMask::NameToLayer("Default");
        bench::Compare(blocked ? "the follow camera's search past 500 colliders, every yaw blocked"
                               : "the follow camera's search past 500 colliders, clear",
                       1.5, search, [&] {
                           frames(false);
                           // The rays, and the camera placed where the last one looked from, as any rig must.
                           Transform& eye = field.eye->transform();
                           for (int frame = 0; frame < 20; ++frame) {
                               for (int ray = 0; ray < views; ++ray) {
                                   const Quaternion turn = Quaternion::Euler(0.0f, static_cast<float>(ray) * 30.0f, 0);
                                   bench::Keep(
                                       Physics::RaycastNonAlloc(focus, turn * Vector3::back, hits, 33.0f, mask));
                               }
                               eye.set_position(focus + Vector3::back * (6.0f + static_cast<float>(frame % 2) * 1e-3f));
                               eye.set_rotation(Quaternion::identity);
                           }
                       });
        // Once settled: the first frames after the rig is switched back on may still grow a buffer.
        search();
        const long withSearch = bench::Allocations(search);
        // The frames may allocate for reasons of their own, so the count is compared with that of
        // the same frames without the rig, not with zero.
        bench::Check(withSearch == bench::Allocations([&] { frames(false); }), "the search allocates nothing");
        follow.set_enabled(true);
        // Taken from the rig's own field, because the plain side overwrites the eye's transform.
        // The remainder below maps an angle such as 359.995 to -0.005, so a clear yaw may sit on
        // either side of a full turn.
        const float yaw = field.follow->lookEuler.y;
        bench::Check(blocked ? std::fabs(yaw) < 0.01f : std::fabs(std::remainder(yaw, 360.0f)) < 0.01f,
                     "the camera keeps its yaw: blocked everywhere, or clear at once");
        bench::Check(std::fabs(field.follow->distance - 6.0f) < 0.5f, "the camera rests about its distance");
    }
}

BENCH(LineEffects) {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<WarnLineData>> warnings;
    // One buffer for each warning line, kept across rounds so that its storage can be used again.
    std::vector<std::vector<Vector3>> warningPoints(50);
    for (int index = 0; index < 50; ++index) {
        const Ref<WarnLineData> data = New<WarnLineData>();
        data->m_sTrans = &objects.emplace_back(New<SceneObject>("from"))->transform();
        data->m_eTrans = &objects.emplace_back(New<SceneObject>("to"))->transform();
        data->m_eTrans->set_position({40.0f, 0.0f, static_cast<float>(index)});
        // A count of 22 means 22 gaps and so 23 points, which is why the plain loop runs to 23 and
        // divides by 22.
        data->m_count = 22.0f;
        warnings.push_back(data);
    }
    std::vector<Ref<LineRenderer>> lines;
    for (int index = 0; index < 70; ++index)
        lines.push_back(objects.emplace_back(New<SceneObject>("line"))->AddComponent<LineRenderer>());
    std::vector<Vector3> bolt;
    const auto work = [&] {
        for (int index = 0; index < 50; ++index) {
            const WarnLineData& data = *warnings[static_cast<size_t>(index)];
            WarnLine::ArchPoints(data, data.m_count, data.m_sTrans->position(), data.m_eTrans->position(),
                                 warningPoints[static_cast<size_t>(index)]);
            lines[static_cast<size_t>(index)]->SetPositions(std::span<const Vector3>(warningPoints[index]));
        }
        for (int index = 0; index < 20; ++index) {
            // All the bolts share one buffer, so its points go to their line before the next bolt
            // refills it.
            ChainLightning::BoltPoints({0, 0, 0}, {10, 0, static_cast<float>(index)}, 1.0f, 0.05f, bolt);
            lines[static_cast<size_t>(50 + index)]->SetPositions(std::span<const Vector3>(bolt));
        }
    };
    std::vector<Vector3> scratch(64);
    const auto floor = [&] {
        for (int index = 0; index < 50; ++index) {
            const Vector3 from = warnings[static_cast<size_t>(index)]->m_sTrans->position();
            const Vector3 to = warnings[static_cast<size_t>(index)]->m_eTrans->position();
            // The arch peaks at a quarter of the distance between its ends. For the first line, 40
            // units long, dot 11 has t = 0.5 and lands at (20, 10, 0).
            const float height = 0.25f * Vector3::Distance(from, to);
            for (int dot = 0; dot < 23; ++dot) {
                const float t = static_cast<float>(dot) / 22.0f;
                scratch[static_cast<size_t>(dot)] =
                    from + (to - from) * t + Vector3::up * (std::sin(3.1415927f * t) * height);
            }
            lines[static_cast<size_t>(index)]->SetPositions(std::span<const Vector3>(scratch.data(), 23));
        }
        for (int index = 0; index < 20; ++index) {
            const Vector3 to{10, 0, static_cast<float>(index)};
            // Evenly spaced points on the straight line, t = dot / 32, each pushed off by three
            // fresh random values. The scratch buffer's 64 places cover these 33 and the 23 above.
            for (int dot = 0; dot < 33; ++dot)
                scratch[static_cast<size_t>(dot)] = to * (static_cast<float>(dot) / 32.0f) +
                                                    Vector3(Random::value(), Random::value(), Random::value()) * 0.1f;
            lines[static_cast<size_t>(50 + index)]->SetPositions(std::span<const Vector3>(scratch.data(), 33));
        }
    };
    bench::Compare(
        "50 warning lines of 23 points and 20 bolts of 33 points", 2.0,
        [&] {
            for (int round = 0; round < 20; ++round)
                work();
        },
        [&] {
            for (int round = 0; round < 20; ++round)
                floor();
        });
    bench::Check(lines[0]->positionCount() == 23 && lines[50]->positionCount() == 33, "the lines have their points");
}
