// Haptic clicks: only when enabled, and a platform failure never reaches the caller.
#include "framework/core/Haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/ServiceTestSupport.h"

using namespace Pebblefen::Framework::Core;

namespace {

// Records what reaches the device. With fails set, Play throws before it records, so a failed
// effect leaves no trace in played.
struct FakeDevice final : IHapticDevice {
    bool initialised = false;
    bool fails = false;
    std::vector<HapticEffect> played;
    void Initialize() override { initialised = true; }
    void Play(HapticEffect effect) override {
        if (fails) throw std::runtime_error("vibrator busy");
        played.push_back(effect);
    }
};

TEST(HapticsTest, ClicksPlayOnlyWhenEnabled) {
    // The test keeps its own shared pointer so it can look into the device after handing it to
    // Haptics.
    auto device = std::make_shared<FakeDevice>();
    Haptics haptics{Di::Optional<IHapticDevice>(device)};
    haptics.Initialize();
    EXPECT_TRUE(device->initialised);
    haptics.LightClick();
    EXPECT_TRUE(device->played.empty()) << "off until the settings turn it on";
    haptics.IsEnabled = true;
    haptics.LightClick();
    haptics.HeavyClick();
    // Two entries for three clicks: the one made while disabled was dropped, not held back and
    // played once IsEnabled became true.
    EXPECT_EQ(device->played, (std::vector<HapticEffect>{HapticEffect::Click, HapticEffect::HeavyClick}));
}

TEST(HapticsTest, APlatformFailureIsLoggedAndADeviceWithoutVibrationIsSilent) {
    // The capture has to exist before the failing click, as the single Exception entry is the sole
    // sign that the throw was caught and not just lost.
    ServiceTest::LogCapture log;
    auto device = std::make_shared<FakeDevice>();
    device->fails = true;
    Haptics haptics{Di::Optional<IHapticDevice>(device)};
    haptics.IsEnabled = true;
    EXPECT_NO_THROW(haptics.HeavyClick());
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);

    // An empty Optional stands for a platform with no haptic device. Initialize and LightClick
    // must both cope with it, even while enabled.
    Haptics none{Di::Optional<IHapticDevice>{}};
    none.Initialize();
    none.IsEnabled = true;
    EXPECT_NO_THROW(none.LightClick());
}

}  // namespace
