// The settings service's life: the fetch at wake and on resume, the one-second activation
// check, the update events, the read cache, and how it carries on through slow and failing
// fetches, failing activations, throwing handlers and the scene its poll timer lives in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RemoteSettingsTestSupport.h"
#include "platform/engine/GameObject.h"

using Engine::LogLevel;
using Settings = Pebblefen::Core::RemoteSettings;

namespace {

// Each test gets a fresh fixture, so the world, its scratch server file and the recorded events
// start empty every time. Most tests write the server file first, then call Start(), because
// waking already begins a fetch.
class RemoteSettingsService : public ::testing::Test {
protected:
    RemoteSettingsTest::RemoteSettingsWorld world;
    std::vector<std::string> updates;

    // Records both events of every activation, in the order they come.
    void Listen(Settings& s) {
        (void)s.AddOnSettingsUpdated([this](Pebblefen::Core::IServerSettings& from) {
            // The address is compared when the event fires, so "game" shows that the handler
            // received the very instance kept in world.settings. Start() sets that pointer, which
            // is why Listen needs a service that Start() returned.
            updates.push_back(&from == static_cast<Pebblefen::Core::IServerSettings*>(world.settings.get()) ? "game"
                                                                                                            : "other");
        });
        (void)s.AddOnCoreSettingsUpdated(
            [this](Pebblefen::Framework::Core::ICoreServerSettings&) { updates.push_back("core"); });
    }
};

TEST_F(RemoteSettingsService, ActivatesTheServersValuesAtTheFirstCheckAfterWaking) {
    world.Server(R"({"values": {"StartingGemBalance": 50}})");
    auto& s = world.Start();
    Listen(s);
    EXPECT_EQ(world.log.CountMessage("Firebase fetch config awake"), 1);
    EXPECT_EQ(world.log.CountMessage("Fetching Firebase remote config"), 1);
    // The fetch is already under way when Start() returns, with no frame run yet; readiness has to
    // wait for the first check.
    EXPECT_TRUE(s.IsFetching());
    EXPECT_FALSE(s.IsReady());

    // Frames are 0.25 s long, so this stops after three of them, one frame short of the one-second
    // check. The next quarter second reaches it.
    world.RunSeconds(0.75);
    EXPECT_FALSE(s.IsReady());
    world.RunSeconds(0.25);
    EXPECT_TRUE(s.IsReady());
    EXPECT_FALSE(s.IsFetching());
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 50);
    EXPECT_EQ(updates, (std::vector<std::string>{"game", "core"}));
    EXPECT_EQ(world.log.CountMessage("Firebase remote config activated"), 1);

    world.RunSeconds(5.0);  // nothing new: the checks go on quietly
    EXPECT_EQ(updates.size(), 2u);
}

// Follows one key through two activations. A read stores its result, and only an activation
// replaces it, so callers see one steady value in between: 30, then 50, then 75.
TEST_F(RemoteSettingsService, ValueReadBeforeActivationStaysUntilTheNextActivation) {
    world.Server(R"({"values": {"StartingGemBalance": 50}})");
    auto& s = world.Start();
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 30);  // the default, kept in the cache
    world.RunUntilChecked();
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 50);

    world.Server(R"({"values": {"StartingGemBalance": 75}})");
    world.lifecycle->Resume();
    // Resuming only starts the fetch. The stored 50 is still served although the server file
    // already says 75.
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 50);
    world.RunUntilChecked();
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 75);
}

// No server file is written here, so both reads work on the shipped default of 7. The first read
// stores an int, and asking for the same key as a float then throws rather than converts.
TEST_F(RemoteSettingsService, KeyReadUnderTwoTypesBetweenActivationsIsACastError) {
    auto& s = world.Start();
    EXPECT_EQ(s.GetCachedValue<int>("RollingLtvDays"), 7);
    EXPECT_THROW(s.GetCachedValue<float>("RollingLtvDays"), Pebblefen::Core::SettingCastError);
    world.RunUntilChecked();  // the activation empties the cache
    // The same key can now be read as a float, since no int is stored for it any more.
    EXPECT_FLOAT_EQ(s.GetCachedValue<float>("RollingLtvDays"), 7.0f);
}

// Text that does not parse as the requested type raises an error instead of falling back to the
// shipped default, so a bad server value is noticed by the reader.
TEST_F(RemoteSettingsService, UnreadableValueThrowsAndIsNotKept) {
    world.Server(
        R"({"values": {"StartingGemBalance": "many", "IsSocialEnabled": "perhaps", "DuelPointScale": "half"}})");
    auto& s = world.Start();
    world.RunUntilChecked();
    EXPECT_THROW(s.GetCachedValue<int>("StartingGemBalance"), Backend::RemoteConfigError);
    EXPECT_THROW(s.GetCachedValue<bool>("IsSocialEnabled"), Backend::RemoteConfigError);
    EXPECT_THROW(s.GetCachedValue<float>("DuelPointScale"), Backend::RemoteConfigError);
    // Reading the same key as text succeeds. Had the failed int read left an entry behind, this
    // would be a SettingCastError as in the test above.
    EXPECT_EQ(s.GetCachedValue<std::string>("StartingGemBalance"), "many");
}

TEST_F(RemoteSettingsService, ResumeFetchesAgainAndPauseDoesNot) {
    auto& s = world.Start();
    world.RunUntilChecked();
    world.lifecycle->Pause();
    // The first fetch ended with the check, so a fetch started by the pause would show here.
    EXPECT_FALSE(s.IsFetching());
    world.lifecycle->Resume();
    EXPECT_TRUE(s.IsFetching());
    EXPECT_EQ(world.log.CountMessage("Firebase fetch config false"), 1);
    // One fetch comes from waking and one from the resume; the pause adds none.
    EXPECT_EQ(world.Client().FetchCount(), 2);
}

// The answer takes 5 s, so several one-second checks pass with nothing to activate. They must
// neither mark the service ready nor end the fetch.
TEST_F(RemoteSettingsService, SlowFetchKeepsTheDefaultsAndRefusesASecondFetch) {
    world.Server(R"({"values": {"StartingGemBalance": 50}, "fetchDelaySeconds": 5})");
    auto& s = world.Start();
    Listen(s);
    world.RunSeconds(3.0);
    EXPECT_FALSE(s.IsReady());
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 30);
    // This resume falls inside the running fetch and is turned away with a log line. The fetch
    // count of 1 at the end confirms that no second request went out.
    world.lifecycle->Resume();
    EXPECT_EQ(world.log.CountMessage("Already fetching"), 1);

    // Brings the total to 4.75 s, one frame before the answer is due.
    world.RunSeconds(1.75);
    EXPECT_FALSE(s.IsReady());
    EXPECT_TRUE(s.IsFetching());
    world.RunUntilChecked();  // the answer arrives at 5 s and the next check activates it
    EXPECT_TRUE(s.IsReady());
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 50);
    EXPECT_EQ(updates, (std::vector<std::string>{"game", "core"}));
    EXPECT_EQ(world.Client().FetchCount(), 1);
}

// A fetch that fails still leads to an activation at the next check: the service becomes ready and
// raises both events, so code waiting for either can go on with the default of 30.
TEST_F(RemoteSettingsService, FailedFetchStillMakesTheServiceReadyOnTheDefaults) {
    world.Server(R"({"values": {"StartingGemBalance": 50}, "fetchFails": true})");
    auto& s = world.Start();
    Listen(s);
    world.RunUntilChecked();
    EXPECT_TRUE(s.IsReady());
    EXPECT_FALSE(s.IsFetching());
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 30);
    // The events come even though no value changed, so a handler must not take them as proof of
    // new server values.
    EXPECT_EQ(updates, (std::vector<std::string>{"game", "core"}));
    EXPECT_EQ(world.log.Count(LogLevel::Warning, "Fetch failed"), 1);

    world.Server(R"({"values": {"StartingGemBalance": 50}})");  // the server is back
    world.lifecycle->Resume();
    world.RunUntilChecked();
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 50);
}

// An exception from one handler is logged and kept away from the other handlers and from the
// service's own fetch state. One handler of each event throws, so both paths are covered.
TEST_F(RemoteSettingsService, ThrowingHandlerDoesNotStopTheOthersOrLaterActivations) {
    world.Server(R"({"values": {"StartingGemBalance": 50}})");
    auto& s = world.Start();
    (void)s.AddOnSettingsUpdated([](Pebblefen::Core::IServerSettings&) { throw std::runtime_error("view gone"); });
    (void)s.AddOnCoreSettingsUpdated(
        [](Pebblefen::Framework::Core::ICoreServerSettings&) { throw std::runtime_error("probe gone"); });
    // The recording handlers are added after the throwing ones, so they would miss their events if
    // an exception ended the round of calls.
    Listen(s);
    world.RunUntilChecked();
    EXPECT_EQ(updates, (std::vector<std::string>{"game", "core"}));
    EXPECT_EQ(world.log.Count(LogLevel::Exception, "view gone"), 1);
    EXPECT_EQ(world.log.Count(LogLevel::Exception, "probe gone"), 1);
    // A fetch left marked as running would make the resume below be refused; the zero count of
    // "Already fetching" checks the same from the other side.
    EXPECT_FALSE(s.IsFetching());

    world.Server(R"({"values": {"StartingGemBalance": 75}})");
    world.lifecycle->Resume();
    EXPECT_EQ(world.log.CountMessage("Already fetching"), 0);
    world.RunUntilChecked();
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 75);
    // Two entries for each of the two activations: the handlers stay subscribed after the first
    // round, the throwing ones beside them.
    EXPECT_EQ(updates, (std::vector<std::string>{"game", "core", "game", "core"}));
}

// Here the fetch succeeds but applying its result throws. Unlike a failed fetch, this raises no
// update events, yet the service still becomes ready and can fetch again.
TEST_F(RemoteSettingsService, FailedActivationEndsThatFetchAndTheChecksGoOn) {
    world.Server(R"({"values": {"StartingGemBalance": 50}, "activateFails": true})");
    auto& s = world.Start();
    Listen(s);
    world.RunUntilChecked();
    EXPECT_EQ(world.log.Count(LogLevel::Exception, "Remote config activation failed"), 1);
    EXPECT_TRUE(s.IsReady());  // the boot does not wait forever on a broken activation
    EXPECT_FALSE(s.IsFetching());
    // The broken result is dropped, so nothing is left waiting for a later check.
    EXPECT_FALSE(s.HasPendingConfig());
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 30);

    world.Server(R"({"values": {"StartingGemBalance": 75}})");
    // The new fetch must be accepted and activated, which needs both a cleared fetch state and a
    // poll that outlived the exception.
    world.lifecycle->Resume();
    EXPECT_EQ(world.log.CountMessage("Already fetching"), 0);
    world.RunUntilChecked();
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 75);
    EXPECT_EQ(updates, (std::vector<std::string>{"game", "core"}));
}

// The handler is removed before any frame has run, so the first activation is still to come and a
// leftover subscription would be counted.
TEST_F(RemoteSettingsService, RemovedHandlerIsNotCalled) {
    auto& s = world.Start();
    int calls = 0;
    auto id = s.AddOnSettingsUpdated([&](Pebblefen::Core::IServerSettings&) { ++calls; });
    s.RemoveOnSettingsUpdated(id);
    world.RunUntilChecked();
    EXPECT_EQ(calls, 0);
}

TEST_F(RemoteSettingsService, ActivationGoesOnAfterThePollsSceneIsUnloaded) {
    // The first check is booked while "Bootstrap" is active, so its timer lives there.
    auto& s = world.Start();
    world.RunUntilChecked();
    ASSERT_TRUE(s.IsReady());
    // Another scene takes over as the active one before "Bootstrap" goes, so there is a live scene
    // for later timers.
    auto& preloader = world.runtime.Scenes().CreateScene("Preloader");
    world.runtime.Scenes().SetActiveScene(preloader);
    world.runtime.Scenes().UnloadScene("Bootstrap");
    // Leaves room for several checks after the old scene has gone, so the poll has to carry on by
    // itself before the resume asks anything of it.
    world.RunSeconds(3.0);

    world.Server(R"({"values": {"StartingGemBalance": 75}})");
    world.lifecycle->Resume();
    world.RunUntilChecked();
    // If the poll had ended with its scene, the fetch would never be activated: the value would
    // not reach 75 and the service would still count as fetching.
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 75);
    EXPECT_FALSE(s.IsFetching());
}

TEST_F(RemoteSettingsService, DestroyedServiceHearsNoMoreResumes) {
    auto& s = world.Start();
    world.RunUntilChecked();
    // Makes sure there is a listener to lose; otherwise the zero below would prove nothing.
    ASSERT_EQ(world.lifecycle->PauseListeners(), 1u);
    // Destroying the owning object must be enough to unsubscribe, even though world.settings still
    // points to the service.
    world.runtime.Destroy(*s.Owner());
    EXPECT_EQ(world.lifecycle->PauseListeners(), 0u);
    world.lifecycle->Resume();
    world.RunSeconds(3.0);
    // Only the fetch from waking is counted, so neither the resume nor a leftover check asked the
    // client again.
    EXPECT_EQ(world.Client().FetchCount(), 1);
}

// A child container with its own binding makes a second service, while the backend client is bound
// once in the parent and shared. Both services listen to the same lifecycle.
TEST_F(RemoteSettingsService, EachContainerHasItsOwnInstanceOnTheSharedClient) {
    auto& app = world.Start();
    Di::Container global("Preloader", &world.container);
    global.BindInterfacesAndSelfTo<Settings>().FromNewComponentOnNewObject().NonLazy();
    global.Start();
    auto other = global.Resolve<Settings>();
    ASSERT_NE(other.get(), &app);
    // Within the child, the interface and the concrete type lead to the same instance; the
    // parent's interface still leads to the first service.
    EXPECT_EQ(global.Resolve<Pebblefen::Core::IServerSettings>().get(), other.get());
    EXPECT_EQ(world.container.Resolve<Pebblefen::Framework::Core::ICoreServerSettings>().get(),
              static_cast<Pebblefen::Framework::Core::ICoreServerSettings*>(&app));

    world.RunUntilChecked();
    EXPECT_TRUE(app.IsReady());
    EXPECT_TRUE(other->IsReady());
    world.Server(R"({"values": {"StartingGemBalance": 75}})");
    world.lifecycle->Resume();  // one resume, two fetches
    // Two fetches from the two wakes and two from the one resume make 4 on the shared client.
    EXPECT_EQ(world.Client().FetchCount(), 4);
    world.RunUntilChecked();
    EXPECT_EQ(app.GetCachedValue<int>("StartingGemBalance"), 75);
    EXPECT_EQ(other->GetCachedValue<int>("StartingGemBalance"), 75);
}

TEST_F(RemoteSettingsService, KeysAndFreshReadsComeFromTheDefaultsAndTheClient) {
    world.Server(R"({"values": {"StartingGemBalance": 50}})");
    auto& s = world.Start();
    // The key list matches the shipped defaults even before the first activation.
    EXPECT_EQ(s.Keys(), RemoteSettingsTest::ShippedDefaults().Keys());
    EXPECT_EQ(s.GetValueOrDefault("StartingGemBalance"), "30");
    EXPECT_EQ(s.GetValueOrDefault("PerfMonChance"), "0.05");
    EXPECT_EQ(s.GetValueOrDefault("GemCostWelcomeBack"), "");
    world.RunUntilChecked();
    // The earlier read of "30" does not stick: after the activation the same call gives the
    // server's text.
    EXPECT_EQ(s.GetValueOrDefault("StartingGemBalance"), "50");
}

}  // namespace
