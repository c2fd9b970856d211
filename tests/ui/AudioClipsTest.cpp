// The sound registry: the shipped template gives every slot a clip that loads (and a fixture with
// broken slots shows the check names them), the merge sound by level with its clamp, the random
// pick, and the mixer's volume settings in decibels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/RandomSource.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "ui/AudioClips.h"

namespace {

using Pebblefen::Ui::AudioClips;
namespace fs = std::filesystem;

// Content addresses of the shipped catalog, as the content system reads them.
fs::path ShippedPath(const std::string& address) {
    // The catalog is parsed on the first call and kept for the life of the process, so each later
    // lookup in any test reads the same parsed value.
    static const Engine::Value catalog = Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/catalog.yaml");
    const Engine::Value* entry = catalog.At("entries").Find(address);
    // An address the catalog does not list throws instead of giving a path. Broken has no try
    // block, so it counts on LoadClip to answer false for a clip that cannot be loaded.
    if (!entry) throw std::runtime_error("No content at address '" + address + "'");
    // An entry is either a map with a "path" key or plain text that is the path itself. Both forms
    // are relative to the content folder.
    const std::string path = entry->IsMap() ? entry->GetString("path") : entry->Text();
    return fs::path(PF_CONTENT_DIR) / path;
}

// Each test gets its own runtime, scene and silent device. A test builds the registry from YAML
// through Build or Shipped, acts on the returned component, and then reads the device's history or
// the sources' state. Nothing is heard, and time moves only when a test runs a frame.
class AudioClipsTest : public ::testing::Test {
protected:
    // The order of these members matters: the runtime is built on the clock, the scene comes from
    // the runtime, and the device's time function reads the runtime. They are destroyed in
    // reverse, so the fixture drops its hold on the device first.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Preloader");
    // The device asks the runtime for the time, so a clip's progress follows RunFrame and not the
    // wall clock.
    std::shared_ptr<Engine::SilentAudioDevice> device =
        std::make_shared<Engine::SilentAudioDevice>(&ShippedPath, [this] { return runtime.GetTime().time; });

    // The root object of the data must carry an AudioClips component, because the lookup result is
    // used without a check. The returned reference belongs to an object in the runtime's scene, so
    // it is good only within the test.
    AudioClips& Build(const Engine::Value& data) {
        auto& object = runtime.Scenes().InstantiateData(data, nullptr);
        auto* clips = object.GetComponent<AudioClips>();
        // The component gets its device and random source before its first frame. The fixed seed
        // makes the random picks the same on each run.
        clips->Construct(Di::Optional<Engine::IAudioDevice>(device),
                         Di::Optional<Engine::IRandomSource>(std::make_shared<Engine::SeededRandom>(3)));
        // This one frame lets the looping sources start, so tests can expect music and ambient to
        // be playing as soon as Build returns.
        runtime.RunFrame(0.01);
        return *clips;
    }
    AudioClips& Shipped() { return Build(Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Data/AudioClips.yaml")); }

    // The slots and lists whose sound would not play: no source, no clip, or a clip that fails to load.
    std::vector<std::string> Broken(AudioClips& clips) {
        std::vector<std::string> broken;
        for (const auto& slot : AudioClips::Slots()) {
            // Slots are pointers to members, so an entry added to the table is checked here
            // without a change to this loop.
            auto* source = (clips.*slot.Member).Get();
            // The order of the three tests matters: a missing source must be caught before its
            // clip is read, and an empty clip name is never passed to the device.
            if (!source || source->clip.empty() || !device->LoadClip(source->clip)) broken.push_back(slot.Name);
        }
        for (const auto& list : AudioClips::ClipLists()) {
            const auto& clipList = clips.*list.Member;
            // An empty list counts as broken, since a pick from it would have nothing to play. One
            // clip that fails is enough to report the whole list, and the clips after it are not
            // loaded.
            bool ok = !clipList.empty();
            for (const auto& clip : clipList) ok = ok && device->LoadClip(clip);
            if (!ok) broken.push_back(list.Name);
        }
        // The mixer is neither a source nor a clip list here, so it is checked by itself and
        // reported under a fixed name.
        if (!clips.Mixer) broken.push_back("Mixer");
        return broken;
    }
};

TEST_F(AudioClipsTest, EveryShippedSlotHasASoundThatLoads) {
    auto& clips = Shipped();
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the names of the broken slots.
    EXPECT_EQ(Broken(clips), std::vector<std::string>{});
    // Other tests lean on these sizes: the merge table shortens a list of five, and the random
    // pick test expects four different footsteps.
    EXPECT_EQ(clips.MergeSounds.size(), 5u);
    EXPECT_EQ(clips.DingSounds.size(), 3u);
    EXPECT_EQ(clips.FootstepSounds.size(), 4u);
    EXPECT_TRUE(clips.Music->loop);
    EXPECT_TRUE(clips.Ambient->loop);
    EXPECT_TRUE(clips.Music->IsPlaying()) << "the loops start with their first frame";
    EXPECT_TRUE(clips.Ambient->IsPlaying());
    EXPECT_EQ(clips.Music->group, "Music");
    EXPECT_EQ(clips.Ambient->group, "Ambient");
}

TEST_F(AudioClipsTest, TheCheckNamesASlotWhoseClipDoesNotLoad) {
    // Coins points at a missing sound, Ding's source is gone, the footsteps list is empty.
    std::string yaml =
        "name: AudioClips\n"
        "components:\n"
        "  - {type: AudioMixer}\n"
        "  - {type: AudioClips, Mixer: ., Coins: Coins, Tada: Tada, MergeSounds: [Audio/Merge1], DingSounds: [Audio/Nope], FootstepSounds: []}\n"
        "children:\n"
        "  - {name: Coins, components: [{type: AudioSource, clip: Audio/Missing, mixer: .}]}\n"
        "  - {name: Tada, components: [{type: AudioSource, clip: Audio/Tada, mixer: .}]}\n";
    auto& clips = Build(Engine::ParseYaml(yaml, "Broken.yaml"));
    auto broken = Broken(clips);
    auto has = [&](const std::string& name) { return std::find(broken.begin(), broken.end(), name) != broken.end(); };
    EXPECT_TRUE(has("Coins"));
    EXPECT_TRUE(has("Ding"));
    EXPECT_TRUE(has("DingSounds"));
    EXPECT_TRUE(has("FootstepSounds"));
    // The two intact entries show that the check does not simply report everything.
    EXPECT_FALSE(has("Tada"));
    EXPECT_FALSE(has("MergeSounds"));
}

// The merge sound for the level a merge made: the list's clip, the last past the list, and the
// source's own clip where the list has nothing to give.
struct MergeCase {
    int level;
    int listSize;
    const char* expected;  // "" : the source's own clip
};
// Level n takes the clip at index n - 1, so level 2 gives Audio/Merge2. Level 9 is past the five
// clips and is held at Audio/Merge5. Levels below 1 and an empty list give an empty name.
const MergeCase kMerges[] = {
    {1, 5, "Audio/Merge1"},
    {2, 5, "Audio/Merge2"},
    {5, 5, "Audio/Merge5"},
    {9, 5, "Audio/Merge5"},
    {0, 5, ""},
    {-3, 5, ""},
    {3, 0, ""},
    {1, 1, "Audio/Merge1"},
};
// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MergeTable : public AudioClipsTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTable, PicksTheClipOfTheMergedLevelClamped) {
    auto& clips = Shipped();
    // Cutting the shipped list keeps its first clips, so size 1 leaves just Audio/Merge1 and size
    // 0 leaves nothing.
    clips.MergeSounds.resize(static_cast<std::size_t>(GetParam().listSize));
    // MergeClip only names a clip and may return an empty string. Falling back to the source's own
    // clip is left to PlayMerge, which is why both are checked.
    EXPECT_EQ(clips.MergeClip(GetParam().level), GetParam().expected);
    const std::string own = clips.Merge->clip;
    clips.PlayMerge(GetParam().level);
    // This has to be an assert, because calling back() on an empty history is undefined.
    ASSERT_FALSE(device->History().empty());
    const std::string played = device->History().back().Clip;
    // The first character of an empty expected string is the terminator, which reads as false and
    // selects the source's own clip.
    EXPECT_EQ(played, *GetParam().expected ? std::string(GetParam().expected) : own);
}
INSTANTIATE_TEST_SUITE_P(Levels, MergeTable, ::testing::ValuesIn(kMerges));

TEST_F(AudioClipsTest, RandomPicksSpreadEvenlyAndStayBelowTheCount) {
    struct Pick {
        float r;
        int count, index;
    };
    // The index is r times count, cut to a whole number: 0.2499 * 4 is 0.9996 and gives 0, while
    // 0.25 * 4 gives 1. An r of exactly 1 would give 4, so it is held at the last index, 3.
    for (const Pick& p : {Pick{0, 4, 0}, Pick{0.2499f, 4, 0}, Pick{0.25f, 4, 1}, Pick{0.9999f, 4, 3}, Pick{1, 4, 3},
                          Pick{0.7f, 1, 0}, Pick{1, 1, 0}})
        EXPECT_EQ(AudioClips::RandomIndex(p.r, p.count), p.index) << p.r << " of " << p.count;
    // With nothing to pick from, the result is -1, which a caller must check before using it as an
    // index.
    EXPECT_EQ(AudioClips::RandomIndex(0.5f, 0), -1);
}

TEST_F(AudioClipsTest, PlayRandomPlaysEachClipOnceOverTheSourceWithoutReplacingItsClip) {
    auto& clips = Shipped();
    std::map<std::string, int> seen;
    const auto start = device->History().size();  // after the loops' first frame
    // An even spread over four clips is about 100 plays each, so the floor of 60 below leaves wide
    // room for chance.
    for (int i = 0; i < 400; ++i) clips.PlayRandom(*clips.Footstep, clips.FootstepSounds);
    for (auto i = start; i < device->History().size(); ++i) ++seen[device->History()[i].Clip];
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& [clip, count] : seen) EXPECT_GT(count, 60) << clip;
    EXPECT_EQ(clips.Footstep->clip, "Audio/Footstep1");
    // An empty list plays nothing at all here, unlike PlayMerge, which falls back to the source's
    // own clip.
    clips.DingSounds.clear();
    const auto before = device->History().size();
    clips.PlayRandom(*clips.Ding, clips.DingSounds);
    EXPECT_EQ(device->History().size(), before);
}

TEST_F(AudioClipsTest, MixerVolumesAreDecibelsAndFollowWhatIsPlaying) {
    auto& clips = Shipped();
    auto& mixer = *clips.Mixer;
    clips.Music->Play();
    const float own = clips.Music->volume;
    EXPECT_TRUE(clips.Music->IsPlaying());
    // Decibels become a factor of 10^(dB/20), so -6.0206 halves the gain. The source is already
    // playing, so the change must reach it without a new Play.
    EXPECT_TRUE(mixer.SetFloat("MusicVol", -6.0206f));
    EXPECT_NEAR(clips.Music->Gain(), own * 0.5f, 1e-3f);
    // The formula alone would give 0.0001 for -80, but the gain must be exactly 0: this level
    // means silence.
    EXPECT_TRUE(mixer.SetFloat("MusicVol", -80));
    EXPECT_EQ(clips.Music->Gain(), 0);
    float db = 0;
    // Reading back gives the decibels that were written, not the factor made from them.
    EXPECT_TRUE(mixer.GetFloat("MusicVol", db));
    EXPECT_EQ(db, -80);
    // A parameter name the mixer does not know is refused with false.
    EXPECT_FALSE(mixer.SetFloat("VoiceVol", 0));
    // Zero decibels is a factor of 1, so the gain equals the source's own volume.
    EXPECT_TRUE(mixer.SetFloat("SfxVol", 0));
    EXPECT_FLOAT_EQ(clips.Coins->Gain(), clips.Coins->volume);
    clips.Coins->Play();
    EXPECT_TRUE(clips.Coins->IsPlaying());
    // The loop covers two seconds in all, so the shipped Coins clip has to be shorter than that.
    for (int i = 0; i < 200; ++i) runtime.RunFrame(0.01);  // a one-shot ends with its clip
    EXPECT_FALSE(clips.Coins->IsPlaying());
    EXPECT_TRUE(clips.Music->IsPlaying());  // a loop plays until stopped
}

}  // namespace
