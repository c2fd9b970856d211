/*
 * Pushes the saved sound, music, ambient and vibration options into the mixer, the two loops and
 * the haptics once in Initialize, and keeps a listener that writes the volumes again when the
 * audio configuration changes. Both paths read the record when they run, so a later change of
 * output uses the options as they are by then. Dispose ends the listening.
 */
#include "ui/SettingsController.h"

#include "data/records/SettingsState.h"
#include "framework/core/Haptics.h"
#include "framework/data/ISaveManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Runtime.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Ui {

SettingsController::SettingsController(Di::Optional<AudioClips> audioClips, std::shared_ptr<SettingsRecord> settings,
                                       std::shared_ptr<Framework::Core::Haptics> haptics,
                                       std::shared_ptr<Engine::Runtime> runtime)
    : audioClips_(audioClips.Shared()),
      settings_(std::move(settings)),
      haptics_(std::move(haptics)),
      runtime_(std::move(runtime)) {}

void SettingsController::ApplyVolumes(Engine::AudioMixer& mixer, const Data::SettingsState& settings) {
    mixer.SetFloat(Engine::AudioMixer::SfxVolume, VolumeOf(settings.IsSoundEnabled));
    mixer.SetFloat(Engine::AudioMixer::MusicVolume, VolumeOf(settings.IsMusicEnabled));
    mixer.SetFloat(Engine::AudioMixer::AmbientVolume, VolumeOf(settings.IsAmbientEnabled));
}

void SettingsController::Initialize() {
    // The callback holds a bare this, so the listener must be removed before the controller goes.
    // The id kept here is what Dispose removes it by.
    audioListener_ =
        runtime_->Application().OnAudioConfigurationChanged([this](bool changed) { AudioRefresh(changed); });
    const auto& settings = settings_->Data();
    if (audioClips_) {
        if (auto* mixer = audioClips_->Mixer.Get()) ApplyVolumes(*mixer, settings);
        // The loops start with their first frame; a paused one stays silent until switched on.
        if (auto* music = audioClips_->Music.Get(); music && !settings.IsMusicEnabled) music->Pause();
        if (auto* ambient = audioClips_->Ambient.Get(); ambient && !settings.IsAmbientEnabled) ambient->Pause();
    }
    haptics_->IsEnabled = settings.IsVibrationEnabled;
}

void SettingsController::Dispose() {
    if (audioListener_ != 0) runtime_->Application().Remove(audioListener_);
    // Zero stands for "no listener", so a second Dispose, or one without Initialize, does nothing.
    audioListener_ = 0;
}

void SettingsController::AudioRefresh(bool /*deviceWasChanged*/) {
    if (!audioClips_) return;
    if (auto* mixer = audioClips_->Mixer.Get()) ApplyVolumes(*mixer, settings_->Data());
}

}  // namespace Pebblefen::Ui
