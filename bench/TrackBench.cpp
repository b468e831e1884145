/*
 * Times TrackManager stepping 500 and then 5000 live shots against a plain loop that computes the
 * same arcs for bare transforms. A Volley sets up the shots and keeps their objects alive, and the
 * floor's balls copy their starting poses. Both sides carry on from where the previous run left
 * them, so the final comparison holds only if they have taken equally many steps.
 */
#include <cmath>
#include <numbers>

#include "bench/Bench.h"
#include "core/Format.h"
#include "host/battle/tracks/TrackCurve.h"
#include "host/battle/tracks/TrackManager.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Arcs from one start toward targets spread along a line 5 km away, at 25 m/s, so that a shot moves half a metre a
/// step and does not end during the run.
struct Volley {
    Ref<SceneObject> start = New<SceneObject>("start");
    std::vector<Ref<SceneObject>> targets;
    std::vector<Ref<TrackCurve>> tracks;

    explicit Volley(int count) {
        TrackManager& manager = TrackManager::Init(false, false);
        const Ref<TrackData> record = New<TrackData>();
        for (int index = 0; index < count; ++index) {
            targets.push_back(New<SceneObject>("target"));
            targets.back()->transform().set_position({static_cast<float>(index % 100), 0.0f, 5000.0f});
            const Ref<TrackCurve> track = New<SceneObject>("ball")->AddComponent<TrackCurve>();
            track->m_manager = &manager;
            // The track gets pointers to the two transforms, which is why the volley holds on to
            // the start and the targets. The 200 passed next is the seconds that 5000 m take at 25
            // m/s.
            track->Init(record, &start->transform(), &targets.back()->transform(), nullptr);
            track->DoActive(200.0f);
            manager.Enqueue(track);
            tracks.push_back(track);
        }
        // A step of no time after the last Enqueue keeps whatever the manager does on first
        // meeting a track out of the timing.
        manager.OnUpdate(0.0f);
    }
};

} // namespace

BENCH(Tracks) {
    for (const int count : {500, 5000}) {
        const Volley volley(count);
        TrackManager& manager = TrackManager::Ins();
        // Either count comes to 20,000 shot steps a run: 500 x 40 or 5000 x 4.
        const int steps = count == 500 ? 40 : 4;
        const auto step = [&] {
            for (int index = 0; index < steps; ++index)
                manager.OnUpdate(0.02f);
        };
        // The floor moves balls of its own from the same starts, so that both answers can be compared.
        std::vector<Ref<Transform>> balls;
        for (const Ref<TrackCurve>& track : volley.tracks) {
            balls.push_back(&New<SceneObject>("bare ball")->transform());
            balls.back()->set_position(track->transform().position());
            balls.back()->set_rotation(track->transform().rotation());
        }
        float time = 0.0f;
        // The floor takes progress as time over duration, which matches a track only if its pace
        // does not vary.
        bench::Check(volley.tracks.front()->m_tanTimes == 0, "the shots fly at an even pace");
        bench::Compare(text::Format("stepping {0} live shots", count), 2.0, step, [&] {
            for (int index = 0; index < steps; ++index) {
                time += 0.02f;
                for (size_t shot = 0; shot < volley.tracks.size(); ++shot) {
                    const TrackCurve& track = *volley.tracks[shot];
                    Transform& ball = *balls[shot];
                    const float s = time / track.m_duration;
                    const Vector3 dir = track.m_endTrans->position() - track.m_startPos;
                    // The sine lifts the straight line by nothing at s = 0 and by the full m_high
                    // at s = 0.5.
                    const Vector3 p = track.m_startPos + dir * s + track.UPDir * (track.m_high * std::sin(s * kPi));
                    // A shot turns and moves only once it has gone a tenth of a metre.
                    if (const Vector3 v = p - ball.position(); v.magnitude() > 0.1f) {
                        // v starts where the ball was last put, so steps that are too short add up
                        // until together they pass the limit.
                        ball.set_rotation(Quaternion::LookRotation(v, Vector3::up));
                        ball.set_position(p);
                    }
                }
            }
        });
        // The poses must be compared before the allocation check below, which runs step again and
        // so moves the shots but not the balls.
        int differing = 0;
        for (size_t shot = 0; shot < volley.tracks.size(); ++shot) {
            const Transform& ball = volley.tracks[shot]->transform();
            differing += Vector3::Distance(ball.position(), balls[shot]->position()) > 1e-3f ||
                         Quaternion::Angle(ball.rotation(), balls[shot]->rotation()) > 0.1f;
        }
        bench::Check(differing == 0, "every shot is where the floor puts it, facing the same way");
        bench::Check(bench::Allocations(step) == 0, "a step allocates nothing");
        bench::Check(volley.tracks.front()->m_time > 0.0f && !volley.tracks.front()->m_onBomb, "the shots fly");
        // Released while the volley still holds its objects, before the next count calls Init
        // again.
        manager.Release(true);
    }
}
