/*
 * Looks up the sound slots and clip lists through two static tables, which also drive the
 * registration of the component's template fields, so the name in a table row is the field name a
 * template must use. The audio device arrives through Construct and is handed to the mixer there
 * or in Awake, whichever finds both present. PlayRandom and PlayMerge choose a clip through
 * RandomIndex and MergeClip, the first playing it as a one-shot and the second as the source's own
 * clip.
 */
#include "ui/AudioClips.h"

#include <algorithm>
#include <cmath>

#include "platform/base/RandomSource.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::Ui {

// A new slot needs a row here as well as its member, or no template can fill it. The table is
// built on the first call, so it is ready for the registration below, which runs during static
// initialization.
const std::vector<AudioClips::Slot>& AudioClips::Slots() {
    static const std::vector<Slot> slots = {
        {"Music", &AudioClips::Music},
        {"Ambient", &AudioClips::Ambient},
        {"Tada", &AudioClips::Tada},
        {"Click", &AudioClips::Click},
        {"Pickup1", &AudioClips::Pickup1},
        {"Pickup2", &AudioClips::Pickup2},
        {"TileMove", &AudioClips::TileMove},
        {"TilePlace", &AudioClips::TilePlace},
        {"TilePickup", &AudioClips::TilePickup},
        {"IslandComplete", &AudioClips::IslandComplete},
        {"Swish", &AudioClips::Swish},
        {"Place", &AudioClips::Place},
        {"Woosh", &AudioClips::Woosh},
        {"CollectPop", &AudioClips::CollectPop},
        {"CollectPop2", &AudioClips::CollectPop2},
        {"CurrencySpin", &AudioClips::CurrencySpin},
        {"CurrencyReward", &AudioClips::CurrencyReward},
        {"CurrencyAmbient", &AudioClips::CurrencyAmbient},
        {"Merge", &AudioClips::Merge},
        {"TaskComplete", &AudioClips::TaskComplete},
        {"BuildingUpgrade", &AudioClips::BuildingUpgrade},
        {"Ding", &AudioClips::Ding},
        {"Coins", &AudioClips::Coins},
        {"LevelUp", &AudioClips::LevelUp},
        {"LevelUp2", &AudioClips::LevelUp2},
        {"Cloth", &AudioClips::Cloth},
        {"Footstep", &AudioClips::Footstep},
        {"HarpFlutter", &AudioClips::HarpFlutter},
        {"Switch", &AudioClips::Switch},
        {"UnlockTick", &AudioClips::UnlockTick},
        {"ShrineTileAnimation", &AudioClips::ShrineTileAnimation},
        {"ShrineComplete", &AudioClips::ShrineComplete},
        {"IslandUnlock", &AudioClips::IslandUnlock},
        {"OrderComplete", &AudioClips::OrderComplete},
        {"ProgressTick", &AudioClips::ProgressTick},
    };
    return slots;
}

const std::vector<AudioClips::ClipList>& AudioClips::ClipLists() {
    static const std::vector<ClipList> lists = {{"MergeSounds", &AudioClips::MergeSounds},
                                                {"DingSounds", &AudioClips::DingSounds},
                                                {"FootstepSounds", &AudioClips::FootstepSounds}};
    return lists;
}

void AudioClips::Construct(std::shared_ptr<Engine::IAudioDevice> device,
                           std::shared_ptr<Engine::IRandomSource> random) {
    device_ = device;
    random_ = random;
    // The mixer reference may not resolve yet at this point; Awake then makes the same connection.
    if (auto* mixer = Mixer.Get()) mixer->SetDevice(device_);
}

void AudioClips::Awake() {
    if (auto* mixer = Mixer.Get(); mixer && device_) mixer->SetDevice(device_);
}

int AudioClips::RandomIndex(float r, int count) {
    if (count <= 0) return -1;
    // RangeInclusive can return exactly 1, which would land one past the end, so the result is
    // clamped: with 3 clips, 0.5 gives floor(1.5) = 1, and 1.0 gives 3, held at 2.
    return std::clamp(static_cast<int>(std::floor(r * static_cast<float>(count))), 0, count - 1);
}

void AudioClips::PlayRandom(Engine::AudioSource& source, const Clips& clips) {
    if (clips.empty()) return;
    // Without a random source the first clip is played.
    const float r = random_ ? random_->RangeInclusive(0, 1) : 0.0f;
    source.PlayOneShot(clips[static_cast<std::size_t>(RandomIndex(r, static_cast<int>(clips.size())))]);
}

std::string AudioClips::MergeClip(int mergedLevel) const {
    // The list's clip for the level, the last one past the list; nothing to pick from an empty
    // list or a level below 1 (the merge source keeps its own clip then).
    if (MergeSounds.empty() || mergedLevel < 1) return {};
    // Levels count from 1 and the list from 0: with three clips, level 2 takes index 1 and level 7
    // takes min(6, 2) = 2, the last.
    const int index = std::min(mergedLevel - 1, static_cast<int>(MergeSounds.size()) - 1);
    return MergeSounds[static_cast<std::size_t>(index)];
}

void AudioClips::PlayMerge(int mergedLevel) {
    auto* source = Merge.Get();
    if (!source) return;
    // An empty choice leaves the source's clip untouched, and the source still plays.
    if (auto chosen = MergeClip(mergedLevel); !chosen.empty()) source->clip = chosen;
    source->Play();
}

namespace {

// The template names each slot as it is called here.
bool RegisterAudioClips() {
    auto builder = Engine::ComponentRegistry::Global().Register<AudioClips>("AudioClips");
    builder.Field("Mixer", &AudioClips::Mixer);
    // Slots and lists are registered from the tables, so the names exist in one place only.
    for (const auto& slot : AudioClips::Slots()) builder.Field(slot.Name, slot.Member);
    for (const auto& list : AudioClips::ClipLists()) builder.Field(list.Name, list.Member);
    return builder.Done();
}
[[maybe_unused]] const bool audioClipsRegistered = RegisterAudioClips();

}  // namespace

PF_INJECTABLE(AudioClips);

}  // namespace Pebblefen::Ui
