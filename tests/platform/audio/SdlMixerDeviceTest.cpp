// The mixer device loads its library when it opens the output; SDL's dummy audio driver stands
// in for a sound card.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/audio/SdlMixerDevice.h"

namespace {

// Turns a clip's name into its file, so "Click" becomes Audio/Click.wav below the content
// directory.
std::filesystem::path Clip(const std::string& address) {
    return std::filesystem::path(PF_CONTENT_DIR) / "Audio" / (address + ".wav");
}

class SdlMixerDeviceTest : public ::testing::Test {
protected:
    // Runs before each test body, so the variable is set before a device is opened; the last
    // argument replaces a value already in the environment.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlMixerDeviceTest, PlaysAClipOnceItsLibraryIsLoaded) {
    Engine::SdlMixerDevice device(&Clip);
    std::string error;
    ASSERT_TRUE(device.Open(&error)) << error;
    EXPECT_TRUE(device.Open(&error)) << "opening twice is harmless";
    ASSERT_TRUE(device.LoadClip("Click", &error)) << error;
    const auto voice = device.Play("Click", 0.5f, true);
    // Voice 0 means that nothing plays, so a started clip must have another number.
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));

    // A missing clip fails with the file's name in the error, and the device stays open.
    EXPECT_FALSE(device.LoadClip("NoSuchClip", &error));
    EXPECT_NE(error.find("NoSuchClip.wav"), std::string::npos) << error;
}

TEST_F(SdlMixerDeviceTest, WithoutItsLibraryOpenFailsNamingItAndNothingPlays) {
    Engine::SdlMixerDevice device(&Clip, "libNoSuchMixer.so.0");
    std::string error;
    EXPECT_FALSE(device.Open(&error));
    EXPECT_NE(error.find("cannot load libNoSuchMixer.so.0"), std::string::npos) << error;
    EXPECT_FALSE(device.Open(&error)) << "a second try fails the same way";
    EXPECT_FALSE(device.LoadClip("Click", &error));
    // Without the library a call to play gives voice 0 instead of failing hard.
    EXPECT_EQ(device.Play("Click", 1.0f, false), 0u);
    // Nothing is checked after these two calls: they pass by returning at all, though no mixer
    // function was ever loaded.
    device.PauseAll();
    device.ResumeAll();
}

TEST_F(SdlMixerDeviceTest, ALibraryWithoutTheMixersFunctionsIsRefused) {
    // SDL itself loads, but it has no mixer in it.
    Engine::SdlMixerDevice device(&Clip, "libSDL2-2.0.so.0");
    std::string error;
    EXPECT_FALSE(device.Open(&error));
    EXPECT_NE(error.find("has no Mix_OpenAudio"), std::string::npos) << error;
}

}  // namespace
