/*
 * Drives one main voice and a list of one-shot voices on the device its mixer holds. Mixer and
 * device are looked up on each call, and either may be absent. Play registers the source with the
 * mixer, which then calls ApplyGain when a setting changes. OnDestroy stops the voices and
 * unregisters, because the mixer keeps a plain pointer to the source.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/engine/ComponentRegistry.h"

namespace Engine {

IAudioDevice* AudioSource::Device() const {
    auto* m = mixer.Get();
    return m ? m->Device() : nullptr;
}

float AudioSource::Gain() const {
    // Mute sets the gain to 0 and leaves the voice running.
    if (mute) return 0;
    auto* m = mixer.Get();
    return volume * (m ? m->GroupGain(group) : 1.0f);
}

void AudioSource::Play() {
    paused_ = false;
    auto* device = Device();
    if (!device || clip.empty()) return;
    // A second Play restarts the clip instead of laying it over itself.
    if (voice_) device->Stop(voice_);
    voice_ = device->Play(clip, Gain(), loop);
    if (auto* m = mixer.Get()) m->Register(*this);
}

void AudioSource::Stop() {
    paused_ = false;
    auto* device = Device();
    if (device && voice_) device->Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    // Stop clears paused_, so the flag has to be set after it.
    Stop();
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Play();
}

bool AudioSource::IsPlaying() const {
    auto* device = Device();
    return device && voice_ && device->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    auto* device = Device();
    if (!device || oneShotClip.empty()) return;
    // Handles of finished one-shots are dropped here, so the list doesn't grow with every sound
    // played.
    std::erase_if(oneShots_, [device](IAudioDevice::Voice v) { return !device->IsPlaying(v); });
    if (auto v = device->Play(oneShotClip, Gain() * volumeScale, false)) oneShots_.push_back(v);
}

void AudioSource::ApplyGain() {
    auto* device = Device();
    if (!device) return;
    if (voice_) device->SetGain(voice_, Gain());
}

void AudioSource::Start() {
    if (playOnAwake && !paused_) Play();
}

void AudioSource::OnDestroy() {
    Stop();
    if (auto* device = Device())
        for (auto v : oneShots_) device->Stop(v);
    oneShots_.clear();
    if (auto* m = mixer.Get()) m->Unregister(*this);
}

PF_COMPONENT(AudioSource, "AudioSource",
             .Field("clip", &AudioSource::clip)
                 .Field("volume", &AudioSource::volume)
                 .Field("loop", &AudioSource::loop)
                 .Field("playOnAwake", &AudioSource::playOnAwake)
                 .Field("mute", &AudioSource::mute)
                 .Field("group", &AudioSource::group)
                 .Field("mixer", &AudioSource::mixer));

}  // namespace Engine
