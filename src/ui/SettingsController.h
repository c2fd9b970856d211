#pragma once
// The player's sound and vibration options applied from the first frame: when the global
// container starts it sets the mixer's "SfxVol", "MusicVol" and "AmbientVol" to 0 dB or −80 dB
// by the saved options, pauses the music and ambient loops the player switched off, and gives
// the haptics the vibration option. A change of the audio output (a headset) sets the volumes
// again. Without the sound registry only the vibration option is applied; changing an option
// later is the settings view's business.
#include <cstdint>
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class AudioMixer;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class Haptics;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class SettingsState;
}

namespace Pebblefen::Ui {

class AudioClips;

class SettingsController final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr float OnDecibels = 0;
    static constexpr float OffDecibels = -80;

    using SettingsRecord = Framework::Data::ISaveManager<Data::SettingsState>;
    using Deps = Di::Deps<Di::Optional<AudioClips>, SettingsRecord, Framework::Core::Haptics, Engine::Runtime>;
    SettingsController(Di::Optional<AudioClips> audioClips, std::shared_ptr<SettingsRecord> settings,
                       std::shared_ptr<Framework::Core::Haptics> haptics, std::shared_ptr<Engine::Runtime> runtime);

    void Initialize() override;
    void Dispose() override;
    // The output changed (whether the device did is not used): the volumes again.
    void AudioRefresh(bool deviceWasChanged);

    // 0 dB for an option that is on, −80 dB for one that is off.
    static float VolumeOf(bool enabled) { return enabled ? OnDecibels : OffDecibels; }
    // The three volumes from the record onto a mixer.
    static void ApplyVolumes(Engine::AudioMixer& mixer, const Data::SettingsState& settings);

private:
    std::shared_ptr<AudioClips> audioClips_;
    std::shared_ptr<SettingsRecord> settings_;
    std::shared_ptr<Framework::Core::Haptics> haptics_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::uint64_t audioListener_ = 0;
};

}  // namespace Pebblefen::Ui
