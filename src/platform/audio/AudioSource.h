#pragma once
// A sound on a scene object: its own clip, volume and loop, played through its mixer's group.
// PlayOneShot plays another clip once over whatever the source plays, without replacing its clip.
// A source without a mixer, or a mixer without a device, plays nothing. Pause silences the source
// until UnPause, which starts its clip again (a loop from its beginning); a paused source is not
// started by playOnAwake either, so a loop paused before its first frame stays silent.
//
// Template fields: "clip" (content address), "volume" (0 to 1), "loop", "playOnAwake",
// "group" ("Sfx", "Music" or "Ambient"), "mixer" (path of the object with the AudioMixer).
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {

class AudioMixer;

class AudioSource final : public Component {
public:
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    // The gain it plays at now: volume times the group's.
    float Gain() const;
    // The mixer changed a setting.
    void ApplyGain();

    void Start() override;
    void OnDestroy() override;

    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    std::string group = "Sfx";
    Ref<AudioMixer> mixer;

private:
    IAudioDevice* Device() const;
    IAudioDevice::Voice voice_ = 0;
    bool paused_ = false;
    std::vector<IAudioDevice::Voice> oneShots_;
};

}  // namespace Engine
