#include "engine/animation/internal/Playback.h"

#include "core/Format.h"
#include "core/Log.h"

namespace animation {
namespace {

/// A step over more loops than this sends the events of only so many.
constexpr int kMaxLoopsAStep = 64;
/// Frame times are floats, so fifty steps of 0.02 fall just short of a second. A time this close to the end of a loop,
/// relative to its size, is taken to be there, so that a clip ends, and sends its last events, in the frame it should.
constexpr double kRoundingAllowance = 1e-6;

double SnappedToLoop(double time, double length) {
    if (!(length > 0.0))
        return time;
    const double loops = std::round(time / length);
    const bool close = std::fabs(time - loops * length) <= kRoundingAllowance * std::fabs(time);
    return loops != 0.0 && close ? loops * length : time;
}

void Send(SceneObject& receiver, const AnimationEvent& event) {
    if (!receiver.SendMessage(event.functionName, event.stringParameter) && receiver.IsAlive())
        logging::Warning(
            text::Format("the clip event \"{0}\" has no receiver on \"{1}\"", event.functionName, receiver.name()));
}

} // namespace

void Playback::Seek(double time) {
    m_time = std::isfinite(time) ? time : 0.0;
    m_fresh = true;
}

void Playback::Advance(float seconds) {
    const double from = m_time;
    if (std::isfinite(seconds))
        m_time += seconds;
    if (!clip || !m_root)
        return;
    m_time = SnappedToLoop(m_time, clip->length());

    std::vector<AnimationEvent> events;
    if (m_time != from)
        events = EventsPassed(from, std::exchange(m_fresh, false));
    ShowPose();
    for (const AnimationEvent& event : events) {
        if (m_root)
            logging::Guarded([&] { Send(*m_root, event); });
    }
}

void Playback::ShowPose() {
    if (!m_pose || m_revision != clip->revision()) {
        m_pose = std::make_shared<Pose>(*clip, *m_root);
        m_revision = clip->revision();
    }
    const double length = clip->length();
    double time = std::clamp(m_time, 0.0, length);
    if (clip->isLooping() && length > 0.0) {
        const double period = clip->wrapMode == WrapMode::PingPong ? 2.0 * length : length;
        time = m_time - std::floor(m_time / period) * period;
        time = std::min(time, 2.0 * length - time);
    }
    const std::shared_ptr<const Pose> pose = m_pose;
    pose->Apply(static_cast<float>(time));
}

std::vector<AnimationEvent> Playback::EventsPassed(double from, bool includeFrom) const {
    if (clip->events().empty())
        return {};
    const double length = clip->length();
    const double low = std::min(from, m_time);
    const double high = std::max(from, m_time);
    const bool repeats = clip->isLooping() && length > 0.0;
    // An event at a loop's very end lies at the next one's start, so the search begins a loop early; but not before
    // the first when it plays forward from there.
    const double earliest = repeats ? std::floor(low / length) - (low == 0.0 ? 0.0 : 1.0) : 0.0;

    std::vector<AnimationEvent> passed;
    for (int step = 0; step <= (repeats ? kMaxLoopsAStep : 0) && (earliest + step) * length <= high; ++step) {
        const double loop = earliest + step;
        const bool mirrored = clip->wrapMode == WrapMode::PingPong && std::fmod(loop, 2.0) != 0.0;
        const size_t before = passed.size();
        for (const AnimationEvent& event : clip->events()) {
            const double time = loop * length + (mirrored ? length - event.time : event.time);
            const bool atTurn = mirrored && (event.time == 0.0f || event.time == length);
            if (time >= low && time <= high && (includeFrom || time != from) && !atTurn)
                passed.push_back(event);
        }
        if (mirrored)
            std::reverse(passed.begin() + static_cast<ptrdiff_t>(before), passed.end());
    }
    if (m_time < from)
        std::reverse(passed.begin(), passed.end());
    return passed;
}

} // namespace animation
