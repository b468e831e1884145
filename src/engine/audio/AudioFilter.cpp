/*
 * Keeps a filter in the mixer's list while it is enabled.
 */
#include "engine/audio/AudioFilter.h"

#include "engine/audio/internal/Mixer.h"

AudioFilter::~AudioFilter() {
    audio::Unregister(*this);
}

void AudioFilter::OnEnable() {
    audio::Register(*this);
}

void AudioFilter::OnDisable() {
    audio::Unregister(*this);
}
