// The shipped definitions on the schedule: every event config of the content registers, the
// reward track's bonus event follows it, and every record of the backend's schedule file names
// a config the game knows or one of the features still to come.
#include <gtest/gtest.h>

#include <set>

#include "data/DataLoader.h"
#include "events/ScheduleWorld.h"
#include "platform/backend/ActiveEventsFeed.h"
#include "platform/base/Value.h"

namespace EventsTest {
namespace {

using namespace Pebblefen;

class Shipped : public ::testing::Test {
protected:
    Shipped() : achievements(Data::LoadAchievementSet(files)) {}
    Data::FolderDataFileSource files{PF_CONTENT_DIR};
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements;
};

TEST_F(Shipped, TheRewardTracksBonusIsLoadedAndLinked) {
    Data::DataLoader loader(files, variants, achievements);
    loader.LoadAll();
    const auto* track = loader.FindAchievementEvent("BatsRewardTrackEvent");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(track->BonusEventConfig, nullptr);
    EXPECT_EQ(track->BonusEventConfig->CachedName, "BatsRewardTrackEventBonus");
    EXPECT_EQ(loader.FindAchievementEvent("BatsRewardTrackEventBonus"), track->BonusEventConfig);
    EXPECT_EQ(track->BonusEventConfig->BonusEventConfig, nullptr);
}

TEST_F(Shipped, EveryScheduledRecordOfAConfigTheGameHasResolvesFromTheBackendsFile) {
    auto loader = std::make_shared<Data::DataLoader>(files, variants, achievements);
    loader->LoadAll();
    ScheduleWorld w;
    Events::EventSchedule schedule{w.server,
                                   Unowned<Framework::Core::ITimeProvider>(w.time),
                                   Unowned<Events::EventSchedule::StateRecord>(w.state),
                                   loader,
                                   Unowned(w.scheduler),
                                   Unowned(w.bus),
                                   Unowned<Events::IGrandOpeningMode>(w.grandOpening)};
    schedule.Initialize();
    // Configs of features still to come: their records wait in the feed until they register.
    const std::set<std::string> later{"BlackoutProducerTileEvent", "LimitedEditionRewardTrackTileEvent",
                                      "GlimmercupPassEvent", "DailyChallengeEvent"};
    const auto entries = Backend::ActiveEventsFeed::ParseSchedule(
        Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Server/EventSchedule.yaml"));
    for (const auto& e : entries) {
        const std::string config = Events::EventSchedule::GetEventPrefix(e.Id);
        if (later.count(config)) continue;
        const auto resolved =
            schedule.ResolveScheduledEvent(Events::ActiveEventRecord{e.Id, e.StartDate, e.EndDate, {}});
        ASSERT_TRUE(resolved) << e.Id << ": no config of that name is registered";
        EXPECT_EQ(resolved->EffectiveInstanceId, e.Id);
    }
    EXPECT_EQ(schedule.EventCatalog().at("Memories01")->Name, "CollectionData");
    EXPECT_EQ(schedule.EventCatalog().at("PvpCommunityEventDefault")->Name, "PvpCommunityEventData");
    w.state.record.CompletedEffectiveInstanceIds = {"BatsRewardTrackEvent__s1"};
    const auto bonus = schedule.ResolveScheduledEvent({"BatsRewardTrackEvent__s1", {}, {}, {}});
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->EffectiveInstanceId, "BatsRewardTrackEventBonus__s1");
    schedule.Dispose();
}

}  // namespace
}  // namespace EventsTest
