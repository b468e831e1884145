#pragma once

#include <mutex>

class AudioFilter;
class AudioSource;

namespace audio {

/// Held by the audio thread while it mixes a buffer; main-thread changes to what it reads take it too.
std::mutex& MixerLock();

/// The output's rate in Hz and its channel count, once the device is open; opening it on first use.
int OutputRate();
int OutputChannels();
/// Opens the device if it is not open: the system's, or else the silent stand-in.
void EnsureDevice();

/// Closes the device; the next `EnsureDevice` opens it again. Tests mix by hand with `Mix` after this.
void CloseDevice();

/// Main thread, under no lock: the mixer's lists of enabled sources and filters.
void Register(AudioSource& source);
void Unregister(AudioSource& source);
void Register(AudioFilter& filter);
void Unregister(AudioFilter& filter);

/// Mixes `frames` sample frames of the registered sources into `out`; the device callback's body, here for tests.
void Mix(float* out, int frames);

class MixerAccess;

} // namespace audio
