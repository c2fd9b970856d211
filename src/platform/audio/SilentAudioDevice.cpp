/*
 * Simulates playback by time alone: Play stores when a voice ends, and IsPlaying compares that
 * with the clock it was given. LoadClip remembers each clip's length, so a file is measured once.
 * An ended voice stays in the map until Stop, and the history is never trimmed.
 */
#include "platform/audio/SilentAudioDevice.h"

#include "platform/audio/WavClip.h"
#include "platform/base/Log.h"

namespace Engine {

SilentAudioDevice::SilentAudioDevice(std::function<std::filesystem::path(const std::string&)> resolve,
                                     std::function<double()> now)
    : resolve_(std::move(resolve)), now_(std::move(now)) {}

bool SilentAudioDevice::LoadClip(const std::string& address, std::string* error) {
    if (lengths_.count(address)) return true;
    std::string problem;
    WavInfo info;
    bool ok = false;
    try {
        // Both ways to fail, a false return and an exception, leave their reason in problem.
        ok = ReadWavInfo(resolve_(address), info, &problem);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!ok) {
        if (error) *error = problem;
        return false;
    }
    lengths_[address] = info.Seconds;
    return true;
}

IAudioDevice::Voice SilentAudioDevice::Play(const std::string& address, float gain, bool loop) {
    std::string error;
    if (!LoadClip(address, &error)) {
        Log::Error("[Audio] Cannot play " + address + ": " + error);
        return 0;
    }
    history_.push_back({address, gain, loop});
    const Voice voice = next_++;
    // A 1.5 s clip started at 10 s ends at 11.5 s; a loop ignores this time.
    voices_[voice] = {address, gain, loop, now_() + lengths_[address]};
    return voice;
}

void SilentAudioDevice::Stop(Voice voice) { voices_.erase(voice); }

bool SilentAudioDevice::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.Loop || now_() < it->second.Ends);
}

void SilentAudioDevice::SetGain(Voice voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.Gain = gain;
}

float SilentAudioDevice::GainOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.Gain;
}

}  // namespace Engine
