/*
 * Keeps a decibel value for each named setting and turns it into the factor a source multiplies
 * into its volume; a change makes the registered sources apply their gain again.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

// Every 20 dB is a factor of ten: -20 gives 0.1, while +6 would give about 2 and is cut to 1.
float AudioMixer::GainOf(float decibels) {
    if (decibels <= SilentDecibels) return 0;
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = settings_.find(name);
    if (it == settings_.end()) return false;
    it->second = decibels;
    for (auto* source : sources_) source->ApplyGain();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    auto it = settings_.find(name);
    if (it == settings_.end()) return false;
    decibels = it->second;
    return true;
}

// A group without a setting plays at full gain.
float AudioMixer::GroupGain(const std::string& group) const {
    float decibels = 0;
    return GetFloat(SettingOf(group), decibels) ? GainOf(decibels) : 1.0f;
}

// Play registers its source on each start, so a repeat must not add a second entry.
void AudioMixer::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioMixer::Unregister(AudioSource& source) { std::erase(sources_, &source); }

PF_COMPONENT(AudioMixer, "AudioMixer");

}  // namespace Engine
