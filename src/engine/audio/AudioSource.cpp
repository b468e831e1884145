/*
 * Keeps the playback state that callers set and the mixer reads and advances, both under the
 * mixer's lock. Enabling a source only lists it with the mixer; Play makes it sound. The mixer
 * follows the plain pointer m_playingClip, which m_clip keeps alive.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/internal/Mixer.h"

AudioSource::~AudioSource() {
    audio::Unregister(*this);
}

// The lock keeps the mixer from reading the old clip while its reference is let go. Setting the
// same clip again also stops the source.
void AudioSource::set_clip(const Ref<AudioClip>& value) {
    std::lock_guard lock(audio::MixerLock());
    m_clip = value;
    m_playingClip = nullptr;
    m_playing = false;
    m_paused = false;
    m_position = 0.0;
}

float AudioSource::volume() const {
    std::lock_guard lock(audio::MixerLock());
    return m_volume;
}

void AudioSource::set_volume(float value) {
    std::lock_guard lock(audio::MixerLock());
    m_volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

bool AudioSource::loop() const {
    std::lock_guard lock(audio::MixerLock());
    return m_loop;
}

void AudioSource::set_loop(bool value) {
    std::lock_guard lock(audio::MixerLock());
    m_loop = value;
}

void AudioSource::Play() {
    if (!m_clip)
        return;
    // Comes before the lock, because an open device calls Fill, which takes the same non-recursive
    // mutex.
    audio::EnsureDevice();
    std::lock_guard lock(audio::MixerLock());
    m_playingClip = m_clip.get();
    m_position = 0.0;
    m_playing = true;
    m_paused = false;
}

void AudioSource::Pause() {
    std::lock_guard lock(audio::MixerLock());
    // Pausing a stopped source has no effect.
    m_paused = m_playing;
}

void AudioSource::UnPause() {
    std::lock_guard lock(audio::MixerLock());
    m_paused = false;
}

void AudioSource::Stop() {
    std::lock_guard lock(audio::MixerLock());
    m_playing = false;
    m_paused = false;
    m_position = 0.0;
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(audio::MixerLock());
    return m_playing && !m_paused;
}

float AudioSource::time() const {
    std::lock_guard lock(audio::MixerLock());
    return m_playingClip == nullptr ? 0.0f : static_cast<float>(m_position / m_playingClip->frequency());
}

void AudioSource::set_time(float value) {
    std::lock_guard lock(audio::MixerLock());
    if (m_clip && std::isfinite(value))
        m_position =
            std::clamp(static_cast<double>(value) * m_clip->frequency(), 0.0, static_cast<double>(m_clip->samples()));
}

void AudioSource::OnEnable() {
    audio::Register(*this);
}

void AudioSource::OnDisable() {
    audio::Unregister(*this);
}
