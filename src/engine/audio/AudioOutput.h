#pragma once

#include <string>

/// The seam between the mixer and the sound device, which the folder that wraps the platform's window and sound
/// library provides.
namespace audio {

/// Fills `frames` sample frames of interleaved floats; called on the device's thread.
using FillCallback = void (*)(float* out, int frames);

class OutputDevice {
public:
    virtual ~OutputDevice() = default;

    /// Opens the system's device, or else the silent stand-in that keeps real time, and starts calling `fill`
    /// with buffers of `frames` sample frames of 32-bit floats at `rate` Hz and `channels` channels. False when
    /// neither opens; `error` then says why.
    virtual bool Open(int rate, int channels, int frames, FillCallback fill, std::string& error) = 0;
    /// Stops the calls; returns once none is running.
    virtual void Close() = 0;
};

/// Main thread, at start-up.
void SetOutputDevice(OutputDevice* device);

} // namespace audio
