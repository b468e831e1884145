#include <SDL.h>

#include "core/Log.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Frame.h"

namespace {

// The sound device, through the same library as the window; with no sound device it falls back on the library's
// silent driver, whose thread still calls back in real time.
class SdlAudioDevice final : public audio::OutputDevice {
public:
    bool Open(int rate, int channels, int frames, audio::FillCallback fill, std::string& error) override {
        Close();
        m_fill = fill;
        m_channels = channels;
        if (TryOpen(rate, channels, frames))
            return true;
        const std::string reason = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!TryOpen(rate, channels, frames)) {
            error = SDL_GetError();
            return false;
        }
        logging::Info("audio: no sound device (" + reason + "); playing into the silent driver");
        return true;
    }

    void Close() override {
        if (m_device != 0)
            SDL_CloseAudioDevice(m_device);
        m_device = 0;
        if (m_subsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
    }

private:
    static void Callback(void* self, Uint8* stream, int length) {
        const SdlAudioDevice& device = *static_cast<SdlAudioDevice*>(self);
        device.m_fill(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)) / device.m_channels);
    }

    bool TryOpen(int rate, int channels, int frames) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        m_subsystem = true;
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = static_cast<Uint8>(channels);
        wanted.samples = static_cast<Uint16>(frames);
        wanted.callback = &Callback;
        wanted.userdata = this;
        // No changes allowed: the library converts to what the device takes.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (m_device != 0) {
            SDL_PauseAudioDevice(m_device, 0);
            return true;
        }
        Close();
        return false;
    }

    audio::FillCallback m_fill = nullptr;
    int m_channels = 2;
    SDL_AudioDeviceID m_device = 0;
    bool m_subsystem = false;
};

SdlAudioDevice& Device() {
    static SdlAudioDevice* device = new SdlAudioDevice; // its thread may call back until it is closed
    return *device;
}

void Provide() {
    audio::SetOutputDevice(&Device());
}

const frame::System kStartup(frame::Phase::Startup, "audio device", &Provide, -10);

} // namespace
