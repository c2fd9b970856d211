#pragma once
// The device of headless runs and tests: clips are read and checked like real ones, nothing is
// heard. What was asked to play is kept, so tests and automation can tell what a player would
// have heard; a one-shot plays for its clip's length of game time, a loop until stopped.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"

namespace Engine {

class SilentAudioDevice final : public IAudioDevice {
public:
    struct Played {
        std::string Clip;
        float Gain = 0;
        bool Loop = false;
    };
    // `resolve` gives the file of a content address; `now` the game time in seconds.
    SilentAudioDevice(std::function<std::filesystem::path(const std::string&)> resolve, std::function<double()> now);

    bool LoadClip(const std::string& address, std::string* error = nullptr) override;
    Voice Play(const std::string& address, float gain, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetGain(Voice voice, float gain) override;
    void PauseAll() override { paused_ = true; }
    void ResumeAll() override { paused_ = false; }

    const std::vector<Played>& History() const { return history_; }
    float GainOf(Voice voice) const;
    bool Paused() const { return paused_; }

private:
    struct Active {
        std::string Clip;
        float Gain = 0;
        bool Loop = false;
        double Ends = 0;
    };
    std::function<std::filesystem::path(const std::string&)> resolve_;
    std::function<double()> now_;
    std::map<std::string, double> lengths_;  // decoded clips: seconds
    std::map<Voice, Active> voices_;
    std::vector<Played> history_;
    Voice next_ = 1;
    bool paused_ = false;
};

}  // namespace Engine
