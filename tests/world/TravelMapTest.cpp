// The travel map's rows: their order (the last island on top) and sides, the selection, the
// empty-list and map messages, the island the player is on (by island, also with the player's
// home between the hub and the shown islands), the cache mark, a row refreshed in place by the
// travel commands and the map letting go of that signal when it is destroyed; the cloud cover's
// count, spread and sprite draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AdventureConfig.h"
#include "data/records/ItemCacheState.h"
#include "data/records/PlayerState.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Sprite.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "ui/UserInterfaceSignal.h"
#include "world/spawners/IItemCacheSettings.h"
#include "world/spawners/ItemCacheLocator.h"
#include "world/travel/IActiveAdventure.h"
#include "world/travel/RadialIslandListItem.h"
#include "world/travel/RadialTravelView.h"

namespace {

using namespace Pebblefen;
using World::IslandTravelView;
using World::RadialIslandListItem;
using World::RadialTravelView;
using Alignment = RadialTravelView::Alignment;

// Land 1, the player's home, is never shown: the rows are lands 2, 3 and 4.
constexpr const char* kChapters = R"(
CurrentVariant: Cafe
Variants:
  Cafe:
    AvailableLocations:
      - {AssetName: GameHub, IslandName: GameHub, IslandScene: Scenes/GameHub}
      - {AssetName: PlayerHome, IslandName: PlayerHome, IslandScene: Scenes/PlayerHome}
      - {AssetName: Island01, IslandName: Island01, IslandScene: Scenes/Island01, ShowInTravelList: true}
      - {AssetName: Island02, IslandName: Island02, IslandScene: Scenes/Island02, ShowInTravelList: true}
      - {AssetName: Island03, IslandName: Island03, IslandScene: Scenes/Island03, ShowInTravelList: true}
    Adventures:
      - AssetName: Voyage
        Steps:
          - {Kind: AdventureStepIsland, Island: Island01}
)";

// Stands in for the running adventure. Tests set the pointer directly, and null means that no
// adventure runs.
class Adventure final : public World::IActiveAdventure {
public:
    const Data::AdventureData* ActiveAdventure() const override { return active; }
    const Data::AdventureData* active = nullptr;
};

// Fixed settings for the cache locator, so that the marks in these tests depend on the cache
// record and not on a configuration.
class CacheSettings final : public World::IItemCacheSettings {
public:
    bool ItemCachesEnabled() override { return true; }
    int ItemCachesMinCompletedIslands() override { return 3; }
    int ItemCacheCooldownInMinutes() override { return 240; }
};

// A row of the travel commands: 'L'ocked (explorable or not), 'V'isitable, 'C'ompleted; '$'
// affordable.
IslandTravelView::IslandItemView Row(const std::string& island, const std::string& flags) {
    IslandTravelView::IslandItemView row;
    // Both names get the same text because the tests read different ones: the displayed rows are
    // compared by IslandName, the explore requests by AssetName.
    row.Data.AssetName = row.Data.IslandName = island;
    row.Data.Thumbnail = "Atlas/Travel/" + island;
    // Each letter sets one flag by its presence, in any order, and a missing letter means false.
    // "LE$" is a locked row that can be explored and paid for, "CV" a completed one that can be
    // visited, and nothing stops a test from combining letters freely.
    row.IsLocked = flags.find('L') != std::string::npos;
    row.CanExplore = flags.find('E') != std::string::npos;
    row.CanVisit = flags.find('V') != std::string::npos;
    row.IsCompleted = flags.find('C') != std::string::npos;
    row.CanAffordExplore = flags.find('$') != std::string::npos;
    return row;
}

class TravelMap : public testing::Test {
protected:
    TravelMap() {
        TestSupport::SetLogQuiet(true);
        config = Data::ReadAdventureConfig(Engine::ParseYaml(kChapters, "ChapterConfig.yaml"));
        // The pointer leads into the configuration that was just read, so the configuration has to
        // stay alive and its list of adventures unchanged while the pointer is in use. The shared
        // config member sees to the first.
        adventure->active = &config->Current().Adventures.front();
        // The signals are declared before the view is constructed, because the view subscribes to
        // the row updates and a click on explore fires one of the commands.
        container.DeclareSignal<RadialTravelView::UpdateIslandSignal>().OptionalSubscriber();
        for (const char* id : {"ExploreIslandCommand", "VisitIslandCommand"})
            container.DeclareSignal<Ui::UserInterfaceSignal>(id).OptionalSubscriber();
        // The bus belongs to the container, while the view wants a shared pointer. The empty
        // deleter gives it one that never frees the bus, so the container must outlive every user
        // of this pointer.
        signals = std::shared_ptr<Di::SignalBus>(&container.Bus(), [](Di::SignalBus*) {});
        explored = container.Bus().SubscribeId<Ui::UserInterfaceSignal>(
            "ExploreIslandCommand", [this](const Ui::UserInterfaceSignal& s) {
                // The request carries the whole row inside a std::any. The cast throws if the view
                // ever sends another type, such as a bare name, so the payload's type is tested
                // along with the island.
                exploreAsked.push_back(std::any_cast<IslandTravelView::IslandItemView>(s.Data).Data.AssetName);
            });
        locator = std::make_shared<World::ItemCacheLocator>(caches, players, std::make_shared<CacheSettings>(), clock,
                                                            random);
        object = Engine::GameObject::Create("RadialTravelView");
        view = &object->AddComponent<RadialTravelView>();
        // The view gets just what these tests touch: the configuration, the adventure, the
        // player's record, the cache locator and the bus. A test that needs one of the remaining
        // services has to supply it here.
        view->Construct(nullptr, {}, config, Di::Optional<World::IActiveAdventure>(adventure), players,
                        Di::Optional<World::ItemCacheLocator>(locator), {}, nullptr, nullptr, signals, nullptr,
                        nullptr);
    }

    ~TravelMap() override { TestSupport::SetLogQuiet(false); }

    // Animation is off because the fixture has no runtime to run frames, so the rows must be
    // complete when SetData returns. The land is passed with the rows and is separate from
    // CurrentLand in the player's record.
    void Show(std::vector<IslandTravelView::IslandItemView> rows, int land = 0) {
        view->SetData(RadialTravelView::ViewData{.Rows = std::move(rows), .Animate = false, .CurrentLand = land});
    }
    // Names in display order, the top row first, which is the reverse of the order the rows are
    // passed in.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& item : view->IslandComponents) names.push_back(item.IslandName);
        return names;
    }

    std::shared_ptr<Data::AdventureConfig> config;
    std::shared_ptr<Adventure> adventure = std::make_shared<Adventure>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> players =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::ItemCacheState>> caches =
        std::make_shared<TestSupport::RecordStub<Data::ItemCacheState>>();
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::SeededRandom> random = std::make_shared<Engine::SeededRandom>(3);
    std::shared_ptr<World::ItemCacheLocator> locator;
    // Declared above the signals, the subscription and the map's object, so it is destroyed after
    // them. The view can then still give up its subscription on a living bus when its object goes.
    Di::Container container{"UserInterface"};
    std::shared_ptr<Di::SignalBus> signals;
    Di::Subscription explored;
    std::vector<std::string> exploreAsked;
    std::shared_ptr<Engine::GameObject> object;
    RadialTravelView* view = nullptr;
};

TEST_F(TravelMap, RowsRunFromTheLastIslandAndAlternateSidesByDataPosition) {
    Show({Row("Island01", "V"), Row("Island02", "LE$"), Row("Island03", "L")});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Island03", "Island02", "Island01"}));
    std::vector<Alignment> sides;
    for (const auto& item : view->IslandComponents) sides.push_back(item.Alignment);
    // The sides go by data position, even ones left and odd ones right. The top row is position 2,
    // the middle one 1 and the bottom one 0, which reads left, right, left.
    EXPECT_EQ(sides, (std::vector<Alignment>{Alignment::Left, Alignment::Right, Alignment::Left}));
    // Tutorials find a row's buttons by its data position.
    EXPECT_EQ(view->IslandComponents[0].ExploreTutorialTag, "ExploreButton2");
    EXPECT_EQ(view->IslandComponents[2].VisitTutorialTag, "VisitButton0");
    EXPECT_FALSE(view->ShowNoIslandsMessage.Value());
}

TEST_F(TravelMap, TheFirstRowNotCompletedIsSelected) {
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        int selected;
    };
    // The flags are listed in data order and the answer is a data position, not a place on the
    // screen. With {"CV", "V", "L"} position 0 is done and 1 is the first that is not. A locked
    // row may be chosen too, as in the third case, and when every row is completed the choice
    // falls back to 0.
    const Case cases[] = {
        {"first open", {"V", "LE$", "L"}, 0},
        {"first completed", {"CV", "V", "L"}, 1},
        {"two completed", {"CV", "CV", "LE"}, 2},
        {"all completed", {"CV", "CV", "CV"}, 0},
    };
    for (const auto& c : cases) {
        std::vector<IslandTravelView::IslandItemView> rows;
        for (std::size_t i = 0; i < c.flags.size(); ++i)
            rows.push_back(Row("Island0" + std::to_string(i + 1), c.flags[i]));
        Show(rows);
        EXPECT_EQ(view->SelectedIndex(), c.selected) << c.name;
    }
}

TEST_F(TravelMap, OnlyTheHighestLockedRowShowsTheMapMessageWhenNothingIsOpenOrAffordable) {
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        std::vector<bool> message;  // per displayed row, top first
    };
    // The flags are in data order but the expected messages in display order. {"CV", "LE", "L"} is
    // shown as L, LE, CV, so the message on the last island comes first in the list. One
    // affordable row, or one open row that is not completed, is enough to remove the message
    // everywhere.
    const Case cases[] = {
        {"nothing open, nothing affordable", {"CV", "LE", "L"}, {true, false, false}},
        {"an affordable row", {"CV", "LE$", "L"}, {false, false, false}},
        {"an open uncompleted row", {"V", "LE", "L"}, {false, false, false}},
        {"every row completed", {"CV", "CV"}, {false, false}},
    };
    for (const auto& c : cases) {
        std::vector<IslandTravelView::IslandItemView> rows;
        for (std::size_t i = 0; i < c.flags.size(); ++i)
            rows.push_back(Row("Island0" + std::to_string(i + 1), c.flags[i]));
        Show(rows);
        std::vector<bool> shown;
        for (const auto& item : view->IslandComponents) shown.push_back(item.ShowMapMessage);
        EXPECT_EQ(shown, c.message) << c.name;
    }
}

TEST_F(TravelMap, AnEmptyListSaysWhetherAnAdventureRuns) {
    Show({});
    EXPECT_TRUE(view->ShowNoIslandsMessage.Value());
    EXPECT_EQ(view->NoIslandsMessageText.Value(), RadialTravelView::NextIslandMessage);
    EXPECT_EQ(view->IslandComponents.Count(), 0);
    // The adventure is taken away after the view was constructed and shown, so the view has to ask
    // for it at each SetData and not remember the first answer.
    adventure->active = nullptr;
    Show({});
    EXPECT_EQ(view->NoIslandsMessageText.Value(), RadialTravelView::ComingSoonMessage);
    // A later list with rows must clear the message again, although there is still no adventure.
    Show({Row("Island01", "V")});
    EXPECT_FALSE(view->ShowNoIslandsMessage.Value());
}

// The row of the island the player stands on, whatever lies between the hub and the shown
// islands: land 2 is the first shown row although it sits at position 0.
TEST_F(TravelMap, TheIslandThePlayerIsOnIsMarkedByIsland) {
    struct Case {
        int land;
        const char* here;  // the island of the marked row, or "" for none
    };
    // A land is an index into AvailableLocations, where the hub is 0 and the player's home is 1.
    // Land 2 is therefore Island01, at position 0 of the shown rows. Taking the land as a row
    // position, or merely subtracting one for the hub, would mark the wrong row. Land 9 is past
    // the end of the list and marks nothing.
    const Case cases[] = {{0, ""}, {1, ""}, {2, "Island01"}, {3, "Island02"}, {4, "Island03"}, {9, ""}};
    for (const auto& c : cases) {
        Show({Row("Island01", "V"), Row("Island02", "V"), Row("Island03", "V")}, c.land);
        std::string here;
        for (const auto& item : view->IslandComponents)
            if (item.IsHere) here += item.IslandName;
        // The names of all marked rows are joined, so a second mark would produce a longer string
        // and fail, as would a missing one.
        EXPECT_EQ(here, c.here) << "land " << c.land;
    }
}

TEST_F(TravelMap, HomeIsOfferedAwayFromTheHub) {
    players->record.CurrentLand = 0;
    Show({Row("Island01", "V")});
    EXPECT_FALSE(view->HomeButtonAvailable.Value());
    // The land is set in the record and in the data passed to the view, so that the two agree as
    // the player moves from the hub to Island01.
    players->record.CurrentLand = 2;
    Show({Row("Island01", "V")}, 2);
    EXPECT_TRUE(view->HomeButtonAvailable.Value());
}

TEST_F(TravelMap, ARowWithAnItemCacheShowsTheMark) {
    // An entry for the island is enough for the mark, even with an empty position. None of the
    // rows is completed although the settings name a minimum of 3, so that minimum does not hide a
    // cache that already exists.
    caches->record.Positions = {{"Island02", {}}};
    Show({Row("Island01", "V"), Row("Island02", "V")});
    // The display order is reversed: Island02, passed second, is row 0 here.
    EXPECT_TRUE(view->IslandComponents[0].IsResearchActive) << "Island02";
    EXPECT_FALSE(view->IslandComponents[1].IsResearchActive) << "Island01";
}

TEST_F(TravelMap, AnExploredIslandIsRefreshedInPlaceKeepingItsSide) {
    Show({Row("Island01", "CV"), Row("Island02", "LE$"), Row("Island03", "L")});
    // Row 1 of three is the middle one counted from either end. The click just sends the request;
    // the row stays locked until a travel command answers with an update, which the test fires
    // itself.
    view->ClickExplore(1);
    EXPECT_EQ(exploreAsked, std::vector<std::string>{"Island02"});
    // The row is matched by its island and replaced by the new one. Side and tutorial tag are not
    // part of the row that arrives, so the view has to carry them over or work them out again from
    // the position.
    container.Bus().Fire(RadialTravelView::UpdateIslandSignal{Row("Island02", "V")});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Island03", "Island02", "Island01"}));
    const auto& item = view->IslandComponents[1];
    EXPECT_TRUE(item.CanVisit);
    EXPECT_FALSE(item.IsLocked);
    EXPECT_EQ(item.Alignment, Alignment::Right);
    EXPECT_EQ(item.ExploreTutorialTag, "ExploreButton1");
    // The data behind the list must change together with the displayed item, otherwise a later
    // click would act on the old locked row.
    EXPECT_TRUE(view->ItemData()[1].CanVisit);
    EXPECT_EQ(view->SelectedIndex(), 1);
    // An island the map does not show changes nothing.
    container.Bus().Fire(RadialTravelView::UpdateIslandSignal{Row("Elsewhere", "V")});
    EXPECT_EQ(view->IslandComponents.Count(), 3);
}

TEST_F(TravelMap, ADestroyedMapNoLongerHearsTheRowUpdates) {
    Show({Row("Island01", "LE$")});
    object.reset();  // the map's object goes, and the view with it
    // The raw pointer would dangle once the object is gone, so it is cleared with it.
    view = nullptr;
    // Heard by nobody now: a view still subscribed would be used after it was freed.
    container.Bus().Fire(RadialTravelView::UpdateIslandSignal{Row("Island01", "V")});
    // There is no value to compare: the test passes if firing the signal reaches no freed view.
    SUCCEED();
}

// ---- The cloud cover ----------------------------------------------------------------------------

// Draws that repeat a fixed list: integer draws and fractions in turn.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    // The list must not be empty, since its size is the divisor that wraps the index.
    std::vector<float> fractions{0.5f};
    int lastMax = -1;
    float RangeInclusive(float min, float max) override {
        // The fractions are handed out in order and start again at the end: with {0.5, 0.25} the
        // draws are 0.5, 0.25, 0.5 and so on. Integer draws do not move this position on.
        const float f = fractions[next_++ % fractions.size()];
        return min + f * (max - min);
    }
    int Range(int min, int maxExclusive) override {
        lastMax = maxExclusive;
        // The highest value allowed, so a test can see the upper bound the caller asked for:
        // Range(0, 2) gives 1. An empty range such as Range(0, 0) gives its minimum.
        return maxExclusive > min ? maxExclusive - 1 : min;
    }

private:
    std::size_t next_ = 0;
};

RadialIslandListItem::SpriteMesh Mesh(float width, float height) {
    // At 100 pixels to the unit the rectangle measures exactly width by height units. The pivot
    // lies in the centre, so Mesh(4, 2) spans -2 to 2 across and -1 to 1 up.
    auto sprite = Engine::Sprite::Create(nullptr, {0, 0, width * 100, height * 100}, {0.5f, 0.5f}, 100);
    return RadialIslandListItem::MeshOf(*sprite);
}

TEST(TravelMapClouds, ThePictureAreaTruncatedCountsTheClouds) {
    struct Case {
        float width, height;
        std::size_t clouds;
    };
    // One cloud for each full unit of area, with the rest dropped: 3 x 2.5 = 7.5 gives 7, and 0.9
    // x 0.9 = 0.81 gives none. The last case, 2 x 0.5 = 1, shows that the area counts and not the
    // separate sides, one of which is below 1.
    const Case cases[] = {{4, 4, 16}, {3, 2.5f, 7}, {0.9f, 0.9f, 0}, {2, 0.5f, 1}};
    Engine::SeededRandom random(1);
    for (const auto& c : cases)
        EXPECT_EQ(RadialIslandListItem::CloudsOver(Mesh(c.width, c.height), {"A", "B", "C"}, random).size(), c.clouds)
            << c.width << " x " << c.height;
}

TEST(TravelMapClouds, EveryCloudStandsOverThePictureScaledAndShifted) {
    Engine::SeededRandom random(11);
    // An area of 4 x 2 gives 8 clouds. Each offset is a point of the picture times CloudScale plus
    // CloudShift, so the loop takes off the shift, divides by the scale and compares the point
    // with the picture's own bounds. The margin of 0.001 absorbs float rounding on the way back.
    const auto clouds = RadialIslandListItem::CloudsOver(Mesh(4, 2), {"A", "B"}, random);
    ASSERT_EQ(clouds.size(), 8u);
    for (const auto& cloud : clouds) {
        // The picture spans (-2, -1) .. (2, 1) about its pivot.
        const float x = (cloud.Offset.x - RadialIslandListItem::CloudShift.x) / RadialIslandListItem::CloudScale;
        const float y = (cloud.Offset.y - RadialIslandListItem::CloudShift.y) / RadialIslandListItem::CloudScale;
        EXPECT_GE(x, -2.001f);
        EXPECT_LE(x, 2.001f);
        EXPECT_GE(y, -1.001f);
        EXPECT_LE(y, 1.001f);
        EXPECT_EQ(cloud.OffsetZ, 0);
    }
}

TEST(TravelMapClouds, ThePointOfATriangleFollowsItsTwoDraws) {
    // One triangle A (0, 0), B (2, 0), C (0, 2) with a unit's worth of area; r0 = 0.5, r1 = 0.25:
    // p = (1 - 0.5) C + 0.5 (A + 0.5 (B - A)) = (0.5, 1).
    RadialIslandListItem::SpriteMesh mesh{{{0, 0}, {2, 0}, {0, 2}}, {0, 1, 2}, {1, 1}};
    ScriptedRandom random;
    // The source hands out 0.5 first and 0.25 second, which are r0 and r1 in the working above.
    // Drawing them in the other order would move the point.
    random.fractions = {0.5f, 0.25f};
    const auto clouds = RadialIslandListItem::CloudsOver(mesh, {"A", "B"}, random);
    ASSERT_EQ(clouds.size(), 1u);
    // No shift is added for x, so this expectation holds while CloudShift.x is zero; y has its
    // shift added below.
    EXPECT_FLOAT_EQ(clouds[0].Offset.x, 0.5f * RadialIslandListItem::CloudScale);
    EXPECT_FLOAT_EQ(clouds[0].Offset.y, 1.0f * RadialIslandListItem::CloudScale + RadialIslandListItem::CloudShift.y);
}

TEST(TravelMapClouds, TheLastSpriteIsNeverDrawnUnlessItIsTheOnlyOne) {
    struct Case {
        std::vector<std::string> sprites;
        std::string drawn;  // the scripted source always draws the highest index it may
    };
    // The index is drawn below the count less one. Three sprites give Range(0, 2), where the
    // scripted source answers 1, "B"; two give Range(0, 1) and 0, "A". With one sprite the range
    // is empty and its minimum 0 still names "A".
    const Case cases[] = {{{"A", "B", "C"}, "B"}, {{"A", "B"}, "A"}, {{"A"}, "A"}};
    for (const auto& c : cases) {
        ScriptedRandom random;
        const auto clouds = RadialIslandListItem::CloudsOver(Mesh(2, 2), c.sprites, random);
        ASSERT_EQ(clouds.size(), 4u);
        for (const auto& cloud : clouds) EXPECT_EQ(cloud.Sprite, c.drawn) << c.sprites.size() << " sprites";
    }
    Engine::SeededRandom random(5);
    // The area of 4 would ask for four clouds, so the empty list has to be caught before a sprite
    // is picked from it.
    EXPECT_TRUE(RadialIslandListItem::CloudsOver(Mesh(2, 2), {}, random).empty()) << "no sprites, no clouds";
}

}  // namespace
