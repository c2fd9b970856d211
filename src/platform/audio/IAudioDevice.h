#pragma once
// Where sounds play: SDL_mixer in a window (SdlMixerDevice), a device that plays nothing in
// headless runs and tests (SilentAudioDevice). Clips are named by content address; a device
// decodes each once. Voices are handles to what plays; 0 is none.
#include <cstdint>
#include <string>

namespace Engine {

class IAudioDevice {
public:
    using Voice = std::uint64_t;
    virtual ~IAudioDevice() = default;

    // Decodes the clip (once); false with `error` set when it cannot be read or decoded.
    virtual bool LoadClip(const std::string& address, std::string* error = nullptr) = 0;
    // Starts the clip at `gain` (0 to 1); looped until stopped with `loop`. 0 when it can't play.
    virtual Voice Play(const std::string& address, float gain, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetGain(Voice voice, float gain) = 0;
    // The app paused and resumed.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
};

}  // namespace Engine
