/*
 * Plays single clips on components: a frame system advances the enabled players by scaled delta
 * time, and a player drops its playback once the clip has ended. The playback object is the whole
 * playing state, so Play creates it, Stop clears it, and the time reads 0 without it.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/internal/Playback.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Time.h"

namespace {

using Players = frame::Roster<Animation>;

const frame::System kAdvance(frame::Phase::Animation, "clip players",
                             [] { Players::ForEach([](Animation& player) { player.Advance(Time::deltaTime()); }); });

bool HasEnded(const animation::Playback& playback, float step) {
    if (!playback.clip)
        return true;
    if (playback.clip->isLooping() || playback.clip->wrapMode == WrapMode::ClampForever)
        return false;
    // Backward play ends at the start, forward play at the length. A step of 0 ends nothing, so a
    // player whose speed is 0 holds its clip.
    return step < 0.0f ? playback.time() <= 0.0 : step > 0.0f && playback.time() >= playback.length();
}

} // namespace

Animation::Animation() = default;
Animation::~Animation() = default;

float Animation::time() const {
    return m_playback ? static_cast<float>(m_playback->time()) : 0.0f;
}

void Animation::set_time(float value) {
    if (m_playback)
        m_playback->Seek(value);
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
    if (clip && clip->name() == name)
        return clip;
    for (const Ref<AnimationClip>& other : clips) {
        if (other && other->name() == name)
            return other;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    const Ref<AnimationClip> wanted = name.empty() ? clip : GetClip(name);
    if (!wanted)
        return false;
    // A playback of the same clip is kept with its time; Rewind or Stop is what makes it start
    // over.
    if (!m_playback || m_playback->clip != wanted)
        m_playback = std::make_shared<animation::Playback>(wanted, gameObject());
    return true;
}

bool Animation::IsPlaying(std::string_view name) const {
    return m_playback && m_playback->clip && m_playback->clip->name() == name;
}

void Animation::Stop() {
    m_playback = nullptr;
}

void Animation::Sample() {
    if (m_playback && m_playback->clip)
        m_playback->clip->SampleAnimation(gameObject(), std::clamp(time(), 0.0f, m_playback->clip->length()));
}

void Animation::Advance(float deltaTime) {
    // The local reference keeps the playback alive during its own step, in which an event may call
    // Stop or Play here.
    const std::shared_ptr<animation::Playback> playback = m_playback;
    if (!playback)
        return;
    const float step = deltaTime * speed;
    playback->Advance(step);
    // If such an event started another playback, the end of the old one must not stop it.
    if (playback == m_playback && HasEnded(*playback, step))
        Stop();
}

void Animation::OnEnable() {
    Players::Join(*this);
    if (playAutomatically && !m_playback)
        Play();
}

void Animation::OnDisable() {
    Players::Leave(*this);
    Stop();
}
