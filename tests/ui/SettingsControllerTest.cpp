// The saved sound and vibration options at start: the mixer's three volumes, the two loops (the
// ones switched off are paused before their first frame and stay silent), the haptics, and the
// sound registry missing (only the vibration option applies). A change of the audio output sets
// the volumes again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/records/SettingsState.h"
#include "framework/core/Haptics.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/RandomSource.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "support/RecordStub.h"
#include "support/ShippedContent.h"
#include "ui/AudioClips.h"
#include "ui/SettingsController.h"

using TestSupport::ShippedPath;

namespace {

using Pebblefen::Data::SettingsState;
using Pebblefen::Ui::AudioClips;
using Pebblefen::Ui::SettingsController;
namespace fs = std::filesystem;

// The one option a case saves as switched off. Every other option stays on, so an option wired to
// the wrong volume or loop shows up as a mismatch.
enum class Off { Nothing, Sound, Music, Ambient, Vibration };

// One row of the suite: name becomes the test's suffix, and withClips false leaves the registry
// pointer null.
struct Case {
    const char* name;
    bool withClips;
    Off off;
};

class SettingsControllerTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The record is filled before the controller is initialized, because the tests check what
        // Initialize makes of already saved values.
        auto& s = settings->record;
        s.IsSoundEnabled = GetParam().off != Off::Sound;
        s.IsMusicEnabled = GetParam().off != Off::Music;
        s.IsAmbientEnabled = GetParam().off != Off::Ambient;
        s.IsVibrationEnabled = GetParam().off != Off::Vibration;
        if (GetParam().withClips) {
            auto& object = runtime->Scenes().InstantiateData(
                Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Data/AudioClips.yaml"), nullptr);
            clips = object.GetComponent<AudioClips>();
            // The fixed seed keeps any random choice the same from run to run.
            clips->Construct(device, std::make_shared<Engine::SeededRandom>(3));
        }
        // The registry is owned by its scene object: the controller only borrows it.
        std::shared_ptr<AudioClips> borrowed(std::shared_ptr<void>{}, clips);
        // The borrowed pointer has no control block, so releasing it never deletes the clips.
        // Without clips it holds null, which is how the missing registry reaches the controller.
        controller =
            std::make_unique<SettingsController>(Di::Optional<AudioClips>(borrowed), settings, haptics, runtime);
        // Must come before RunFrame: a loop that is switched off has to be paused before the frame
        // that would start it.
        controller->Initialize();
        runtime->RunFrame(0.01);  // the loops' first frame
    }
    // Runs before the fixture's members are destroyed, so the controller is disposed while the
    // runtime, device and clips still exist.
    void TearDown() override { controller->Dispose(); }

    // Needs clips to be set. The starting value 1 matches neither expected volume (0 or -80), so a
    // read that leaves it untouched also fails the caller's comparison.
    float Volume(const char* name) const {
        float db = 1;
        EXPECT_TRUE(clips->Mixer->GetFloat(name, db));
        return db;
    }

    // Declared before the runtime, which is built on it; members are destroyed in reverse order,
    // so the clock outlives the fixture's own use of it.
    Engine::ManualClock clock;
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    Engine::Scene& scene = runtime->Scenes().CreateScene("Preloader");
    // The device takes its time from the runtime, so playback follows the frames the test runs and
    // not the wall clock.
    std::shared_ptr<Engine::SilentAudioDevice> device =
        std::make_shared<Engine::SilentAudioDevice>(&ShippedPath, [this] { return runtime->GetTime().time; });
    std::shared_ptr<TestSupport::RecordStub<SettingsState>> settings =
        std::make_shared<TestSupport::RecordStub<SettingsState>>();
    std::shared_ptr<Pebblefen::Framework::Core::Haptics> haptics =
        std::make_shared<Pebblefen::Framework::Core::Haptics>(
            Di::Optional<Pebblefen::Framework::Core::IHapticDevice>{});
    // Stays null when withClips is false; tests must check that before using it.
    AudioClips* clips = nullptr;
    std::unique_ptr<SettingsController> controller;
};

TEST_P(SettingsControllerTest, AppliesTheSavedOptionsAtStart) {
    const Off off = GetParam().off;
    // Checked before the early return because vibration applies with or without the registry.
    EXPECT_EQ(haptics->IsEnabled, off != Off::Vibration);
    if (!GetParam().withClips) return;  // nothing else to set, and nothing failed
    // With SoundOff this expects -80 here and 0 for the other two volumes; with VibrationOff all
    // three are 0.
    EXPECT_EQ(Volume("SfxVol"), off == Off::Sound ? -80 : 0);
    EXPECT_EQ(Volume("MusicVol"), off == Off::Music ? -80 : 0);
    EXPECT_EQ(Volume("AmbientVol"), off == Off::Ambient ? -80 : 0);
    EXPECT_EQ(clips->Music->IsPlaying(), off != Off::Music);
    // A switched off loop must be paused, not just silent: IsPlaying alone could not tell it from
    // one that never started.
    EXPECT_EQ(clips->Music->IsPaused(), off == Off::Music);
    EXPECT_EQ(clips->Ambient->IsPlaying(), off != Off::Ambient);
    EXPECT_EQ(clips->Ambient->IsPaused(), off == Off::Ambient);
}

TEST_P(SettingsControllerTest, AnOutputChangeSetsTheVolumesAgain) {
    if (!GetParam().withClips) {
        runtime->Application().RaiseAudioConfigurationChanged(true);  // nothing to set: no failure
        return;
    }
    // -20 is neither 0 nor -80, so the expectations below pass only if the change of output really
    // writes all three volumes again.
    for (const char* name : {"SfxVol", "MusicVol", "AmbientVol"}) clips->Mixer->SetFloat(name, -20);
    runtime->Application().RaiseAudioConfigurationChanged(true);
    EXPECT_EQ(Volume("SfxVol"), GetParam().off == Off::Sound ? -80 : 0);
    EXPECT_EQ(Volume("MusicVol"), GetParam().off == Off::Music ? -80 : 0);
    EXPECT_EQ(Volume("AmbientVol"), GetParam().off == Off::Ambient ? -80 : 0);
}

// Without clips the sound options have nothing to show, so those rows vary vibration alone. The
// lambda supplies the suffix, as in AppliesTheSavedOptionsAtStart/MusicOff; suffixes must be
// unique.
INSTANTIATE_TEST_SUITE_P(Options, SettingsControllerTest,
                         ::testing::Values(Case{"AllOn", true, Off::Nothing}, Case{"SoundOff", true, Off::Sound},
                                           Case{"MusicOff", true, Off::Music}, Case{"AmbientOff", true, Off::Ambient},
                                           Case{"VibrationOff", true, Off::Vibration},
                                           Case{"NoClipsAllOn", false, Off::Nothing},
                                           Case{"NoClipsVibrationOff", false, Off::Vibration}),
                         [](const auto& param) { return std::string(param.param.name); });

// Works on the source directly, with no controller, so nothing but the test itself pauses the
// loop.
TEST(AudioSourcePause, APausedSourceResumesOnUnPauseAndStopEndsThePause) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().CreateScene("Preloader");
    auto device = std::make_shared<Engine::SilentAudioDevice>(&ShippedPath, [&] { return runtime.GetTime().time; });
    auto& object = runtime.Scenes().InstantiateData(
        Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Data/AudioClips.yaml"), nullptr);
    auto* clips = object.GetComponent<AudioClips>();
    clips->Construct(device, std::make_shared<Engine::SeededRandom>(3));
    runtime.RunFrame(0.01);
    auto& music = *clips->Music;
    // Fatal on failure, since the pause checks below mean nothing for a loop that never started.
    ASSERT_TRUE(music.IsPlaying()) << "the loop starts with its first frame";
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(music.IsPaused());
    // Same Pause and UnPause as above, but with Stop between them: the earlier pair resumes the
    // loop, this one must not.
    music.Pause();
    music.Stop();
    music.UnPause();
    EXPECT_FALSE(music.IsPlaying()) << "a stopped source is not paused: UnPause leaves it stopped";
}

}  // namespace
