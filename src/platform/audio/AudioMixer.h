#pragma once
// The mixer: named volume settings in decibels ("SfxVol", "MusicVol", "AmbientVol"), one per
// group of sources. A source's gain is its own volume times its group's (0 dB: 1, −80 dB and
// below: silent). Changing a setting changes what is playing at once. It also hands its sources
// the device they play on.
//
// Template fields: none (the settings start at 0 dB).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/engine/Component.h"

namespace Engine {

class AudioSource;

class AudioMixer final : public Component {
public:
    static constexpr const char* SfxVolume = "SfxVol";
    static constexpr const char* MusicVolume = "MusicVol";
    static constexpr const char* AmbientVolume = "AmbientVol";
    static constexpr float SilentDecibels = -80;

    // The setting of a group ("Sfx" -> "SfxVol").
    static std::string SettingOf(const std::string& group) { return group + "Vol"; }
    static float GainOf(float decibels);

    // False for a name the mixer doesn't have.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float& decibels) const;
    float GroupGain(const std::string& group) const;

    void SetDevice(std::shared_ptr<IAudioDevice> device) { device_ = std::move(device); }
    IAudioDevice* Device() const { return device_.get(); }

    // Sources register while they play, to follow the settings.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    std::map<std::string, float> settings_{{SfxVolume, 0.0f}, {MusicVolume, 0.0f}, {AmbientVolume, 0.0f}};
    std::shared_ptr<IAudioDevice> device_;
    std::vector<AudioSource*> sources_;
};

}  // namespace Engine
