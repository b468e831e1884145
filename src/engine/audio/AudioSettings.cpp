/*
 * Passes on the output format that the mixer's state holds.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/internal/Mixer.h"

int AudioSettings::outputSampleRate() {
    return audio::OutputRate();
}

int AudioSettings::outputChannels() {
    return audio::OutputChannels();
}
