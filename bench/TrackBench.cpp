#include <cmath>
#include <numbers>

#include "bench/Bench.h"
#include "core/Format.h"
#include "host/battle/tracks/TrackCurve.h"
#include "host/battle/tracks/TrackManager.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Arcs from one start toward targets spread along a line, long enough not to end during the run.
struct Volley {
    Ref<SceneObject> start = New<SceneObject>("start");
    std::vector<Ref<SceneObject>> targets;
    std::vector<Ref<TrackCurve>> tracks;

    explicit Volley(int count) {
        TrackManager& manager = TrackManager::Init(false, false);
        const Ref<TrackData> record = New<TrackData>();
        for (int index = 0; index < count; ++index) {
            targets.push_back(New<SceneObject>("target"));
            targets.back()->transform().set_position({static_cast<float>(index % 100), 0.0f, 50.0f});
            const Ref<TrackCurve> track = New<SceneObject>("ball")->AddComponent<TrackCurve>();
            track->m_manager = &manager;
            track->Init(record, &start->transform(), &targets.back()->transform(), nullptr);
            track->DoActive(1e6f);
            manager.Enqueue(track);
            tracks.push_back(track);
        }
        manager.OnUpdate(0.0f);
    }
};

} // namespace

BENCH(Tracks) {
    for (const int count : {500, 5000}) {
        const Volley volley(count);
        TrackManager& manager = TrackManager::Ins();
        const int steps = count == 500 ? 40 : 4;
        const auto step = [&] {
            for (int index = 0; index < steps; ++index)
                manager.OnUpdate(0.02f);
        };
        float time = 0.0f;
        bench::Compare(text::Format("stepping {0} live shots", count), 2.0, step, [&] {
            for (int index = 0; index < steps; ++index) {
                time += 0.02f;
                for (const Ref<TrackCurve>& track : volley.tracks) {
                    Transform& ball = track->transform();
                    const float s = time / track->m_duration;
                    const Vector3 dir = track->m_endTrans->position() - track->m_startPos;
                    const Vector3 p = track->m_startPos + dir * s +
                                      track->UPDir * (track->m_high * std::sin(std::pow(s, 1.0f) * kPi));
                    ball.set_rotation(Quaternion::LookRotation(p - ball.position(), Vector3::up));
                    ball.set_position(p);
                }
            }
        });
        bench::Check(bench::Allocations(step) == 0, "a step allocates nothing");
        bench::Check(volley.tracks.front()->m_time > 0.0f && !volley.tracks.front()->m_onBomb, "the shots fly");
        manager.Release(true);
    }
}
