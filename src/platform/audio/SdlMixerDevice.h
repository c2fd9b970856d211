#pragma once
// Sounds through SDL_mixer: opened once with the default output, 32 channels. A clip is decoded
// on first use and kept. When the output can't be opened, Open fails and the caller uses the
// silent device instead.
//
// The mixer library (and the decoders and sound servers it brings) is loaded by Open, not when
// the program starts: a headless run, or a window without sound, never maps it. Without the
// library Open fails naming it, and the game plays silent.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/IAudioDevice.h"

struct Mix_Chunk;

namespace Engine {

class SdlMixerDevice final : public IAudioDevice {
public:
    static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
    // `library`: the mixer library's file name (a test names one that is not there).
    explicit SdlMixerDevice(std::function<std::filesystem::path(const std::string&)> resolve,
                            std::string library = kLibrary);
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    // False with `error` set when there is no audio output.
    bool Open(std::string* error = nullptr);

    bool LoadClip(const std::string& address, std::string* error = nullptr) override;
    Voice Play(const std::string& address, float gain, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetGain(Voice voice, float gain) override;
    void PauseAll() override;
    void ResumeAll() override;

    struct Functions;  // the mixer's entry points, looked up when it is loaded

private:
    // A voice is its channel and the chunk it started with (a channel reused by a later sound
    // no longer plays the voice).
    struct Playing {
        int Channel = -1;
        Mix_Chunk* Chunk = nullptr;
    };
    std::function<std::filesystem::path(const std::string&)> resolve_;
    std::string library_;
    std::unique_ptr<Functions> mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<Voice, Playing> voices_;
    Voice next_ = 1;
    bool open_ = false;
};

}  // namespace Engine
