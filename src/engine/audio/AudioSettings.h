#pragma once

#include "core/Markers.h"

/// The format that the mixer hands to the device and to the audio filters.
class AudioSettings {
public:
    AudioSettings() = delete;

    /// Hz.
    PROPERTY static int outputSampleRate();
    PROPERTY static int outputChannels();
};
