#pragma once
// The game's sounds: one scene object made from the template "Prefabs/AudioClips" holding a sound
// source per use (Merge, Ding, Coins, ...), the mixer with its "SfxVol", "MusicVol" and
// "AmbientVol" settings in decibels, and three lists of clips that vary a sound (merges by
// level, dings, footsteps). Services and views read the slots and play them:
//
//   clips.Coins->Play();
//   clips.PlayMerge(mergedLevel);
//   clips.PlayRandom(*clips.Footstep, clips.FootstepSounds);
//
// Template fields: one per slot (the path of the object with its AudioSource), "Mixer", and the
// lists "MergeSounds", "DingSounds", "FootstepSounds" (clip addresses).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {

class AudioClips final : public Engine::Component {
public:
    using Source = Engine::Ref<Engine::AudioSource>;
    using Clips = std::vector<std::string>;

    // Every slot by its name, in the order the template lists them.
    struct Slot {
        const char* Name;
        Source AudioClips::*Member;
    };
    static const std::vector<Slot>& Slots();
    struct ClipList {
        const char* Name;
        Clips AudioClips::*Member;
    };
    static const std::vector<ClipList>& ClipLists();

    // Without a device (a test without sound) nothing plays.
    void Construct(std::shared_ptr<Engine::IAudioDevice> device, std::shared_ptr<Engine::IRandomSource> random);
    void Awake() override;

    // One clip of the list, each as likely, played once over the source (its own clip stays).
    // An empty list plays nothing.
    void PlayRandom(Engine::AudioSource& source, const Clips& clips);
    // The merge sound of a merge that made `mergedLevel`: the list's clip for that level, the last
    // one past the list; the source's own clip for an empty list or a level below 1.
    void PlayMerge(int mergedLevel);
    // The clip PlayMerge plays (empty: the source's own).
    std::string MergeClip(int mergedLevel) const;
    // The index PlayRandom picks for `r` in [0, 1): floor(r × count), kept below count.
    static int RandomIndex(float r, int count);

    Source Music, Ambient;
    Engine::Ref<Engine::AudioMixer> Mixer;
    Source Tada, Click, Pickup1, Pickup2, TileMove, TilePlace, TilePickup, IslandComplete;
    Source Swish, Place, Woosh, CollectPop, CollectPop2, CurrencySpin, CurrencyReward, CurrencyAmbient;
    Source Merge, TaskComplete, BuildingUpgrade, Ding, Coins, LevelUp, LevelUp2, Cloth, Footstep;
    Source HarpFlutter, Switch, UnlockTick;
    Clips MergeSounds, DingSounds, FootstepSounds;
    Source ShrineTileAnimation, ShrineComplete, IslandUnlock, OrderComplete, ProgressTick;

private:
    std::shared_ptr<Engine::IAudioDevice> device_;
    std::shared_ptr<Engine::IRandomSource> random_;
};

}  // namespace Pebblefen::Ui
