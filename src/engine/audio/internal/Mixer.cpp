/*
 * Mixes the listed sources into the buffers that the output device asks for. The device is opened
 * on demand by EnsureDevice and then calls Fill on its own thread. One mutex guards the source and
 * filter lists, the scratch buffer and the sources' playback state. Code that holds this mutex
 * must not call the functions here that take it, nor close the device.
 */
#include "engine/audio/internal/Mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Log.h"
#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Frame.h"

namespace audio {

// The friend through which the mixer reaches the private state of sources and the protected
// callback of filters.
class MixerAccess {
public:
    static void Mix(float* out, int frames);
    static void Filter(AudioFilter& filter, std::span<float> data, int channels) {
        filter.OnAudioFilterRead(data, channels);
    }
};

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

struct State {
    std::mutex lock;
    int rate = kRate;
    int channels = kChannels;
    std::vector<std::pair<AudioSource*, const SceneObject*>> sources;
    /// Each filter with the object it sits on; its object never changes.
    std::vector<std::pair<AudioFilter*, const SceneObject*>> filters;
    std::vector<float> scratch;
};

State& state() {
    static State* instance = new State; // the audio thread may outlive static destruction
    return *instance;
}

void Fill(float* out, int frames) {
    std::lock_guard lock(state().lock);
    MixerAccess::Mix(out, frames);
}

OutputDevice* g_device = nullptr;
bool g_open = false;

// Call without the mixer's lock: Close waits for a running Fill, which may itself be waiting for
// that lock.
void CloseDeviceNow() {
    if (g_open && g_device != nullptr)
        g_device->Close();
    g_open = false;
}

const frame::System kShutdown(frame::Phase::Shutdown, "audio", &CloseDeviceNow);

template <class T>
void Erase(std::vector<T>& list, auto predicate) {
    list.erase(std::remove_if(list.begin(), list.end(), predicate), list.end());
}

} // namespace

void CloseDevice() {
    CloseDeviceNow();
}

std::mutex& MixerLock() {
    return state().lock;
}
int OutputRate() {
    return state().rate;
}
int OutputChannels() {
    return state().channels;
}

void SetOutputDevice(OutputDevice* device) {
    // The old device is closed while g_device still points to it. The new one stays closed until
    // the next EnsureDevice.
    CloseDeviceNow();
    g_device = device;
}

void EnsureDevice() {
    if (g_open)
        return;
    std::string error = "no sound device is provided";
    // On failure g_open stays false, so the next Play tries again.
    if (g_device == nullptr || !g_device->Open(kRate, kChannels, kBufferFrames, &Fill, error)) {
        logging::Error("audio: no output: " + error);
        return;
    }
    g_open = true;
}

// A second registration is ignored, or the source would be mixed twice. The object is stored
// alongside so that Mix can match filters to sources by comparing pointers.
void Register(AudioSource& source) {
    std::lock_guard lock(state().lock);
    for (const auto& entry : state().sources)
        if (entry.first == &source)
            return;
    state().sources.emplace_back(&source, &source.gameObject());
}

void Unregister(AudioSource& source) {
    std::lock_guard lock(state().lock);
    Erase(state().sources, [&](const auto& entry) { return entry.first == &source; });
}

void Register(AudioFilter& filter) {
    std::lock_guard lock(state().lock);
    for (const auto& entry : state().filters)
        if (entry.first == &filter)
            return;
    state().filters.emplace_back(&filter, &filter.gameObject());
}

void Unregister(AudioFilter& filter) {
    std::lock_guard lock(state().lock);
    Erase(state().filters, [&](const auto& entry) { return entry.first == &filter; });
}

// Renders a buffer directly, without a device. It takes the lock itself, so the caller must not
// hold it.
void Mix(float* out, int frames) {
    std::lock_guard lock(state().lock);
    MixerAccess::Mix(out, frames);
}

// Under the lock. Each playing source renders into the scratch buffer at the output's rate and layout (linear
// interpolation between sample frames; a mono clip feeds every channel, a wider one its first channels), its
// filters then see that buffer, and it is added to the output at the source's volume.
void MixerAccess::Mix(float* out, int frames) {
    State& s = state();
    const int channels = s.channels;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    std::fill(out, out + count, 0.0f);
    s.scratch.resize(count);
    for (const auto& [source, sourceObject] : s.sources) {
        const AudioClip* clip = source->m_playingClip;
        // Skipping empty clips also keeps the fmod and the frame indices below valid.
        if (!source->m_playing || source->m_paused || clip == nullptr || clip->samples() == 0)
            continue;
        const std::vector<float>& data = clip->data();
        const int clipChannels = clip->channels();
        const int clipFrames = clip->samples();
        // Clip frames per output frame: 44100 Hz into 48000 gives 0.91875, so 1024 output frames
        // advance 940.8 clip frames.
        const double step = static_cast<double>(clip->frequency()) / s.rate;
        double position = source->m_position;
        int rendered = 0;
        for (; rendered < frames; ++rendered) {
            if (position >= clipFrames) {
                if (!source->m_loop)
                    break;
                // Keeps the fraction, so the loop has no jump in timing: 1000.5 in a clip of 1000
                // frames becomes 0.5.
                position = std::fmod(position, static_cast<double>(clipFrames));
            }
            const int first = static_cast<int>(position);
            // The last frame blends into the first when looping and otherwise into itself. At
            // 999.5 of 1000 frames, a looping clip takes half of frame 999 and half of frame 0.
            const int second = first + 1 < clipFrames ? first + 1 : (source->m_loop ? 0 : first);
            const float weight = static_cast<float>(position - first);
            for (int c = 0; c < channels; ++c) {
                const int from = std::min(c, clipChannels - 1);
                const float a = data[static_cast<size_t>(first) * clipChannels + from];
                const float b = data[static_cast<size_t>(second) * clipChannels + from];
                s.scratch[static_cast<size_t>(rendered) * channels + c] = a + (b - a) * weight;
            }
            position += step;
        }
        // Clears what an earlier source or buffer left in the scratch beyond the clip's end.
        std::fill(s.scratch.begin() + static_cast<ptrdiff_t>(rendered) * channels, s.scratch.end(), 0.0f);
        // A short render means that the clip ended. One that ends exactly with the buffer still
        // counts as playing until the next call, which renders no frames and stops it.
        if (rendered < frames) {
            source->m_playing = false;
            source->m_position = 0.0;
        } else {
            source->m_position = position;
        }
        // Filters run in list order, before the volume is applied, so they see the clip at full
        // level. The lock is held here: a filter that called, say, AudioSource::volume would block
        // on it.
        for (const auto& [filter, object] : s.filters)
            if (object == sourceObject)
                Filter(*filter, s.scratch, channels);
        const float volume = source->m_volume;
        for (size_t i = 0; i < count; ++i)
            out[i] += s.scratch[i] * volume;
    }
    // Sources add up, so two at 0.8 and 0.7 reach 1.5 and are cut to 1.
    for (size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace audio
