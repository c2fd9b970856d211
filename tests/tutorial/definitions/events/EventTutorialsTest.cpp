// The event tutorials against a small world of tagged objects: when each one may start (the
// board screen idle and open with its event's button showing, or its view already open where
// the tutorial allows it), what its later steps wait on, and the thrift shop's pictures chosen
// from the remote currency.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IServerSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "support/TempFolder.h"
#include "tutorial/TriggerWorld.h"
#include "tutorial/actions/ShowScreenAction.h"
#include "tutorial/definitions/events/CommunityEventTutorial.h"
#include "tutorial/definitions/events/CosmeticProgressionEventTutorial.h"
#include "tutorial/definitions/events/DailyChallengeEventTutorial.h"
#include "tutorial/definitions/events/EndgameEventTutorial.h"
#include "tutorial/definitions/events/ICommunityEvent.h"
#include "tutorial/definitions/events/RewardTrackEventTutorials.h"
#include "tutorial/definitions/events/ThriftShopnEventTutorial.h"
#include "tutorial/definitions/events/VavozurizArivCommunityEventTutorial.h"
#include "tutorial/definitions/events/VizadidUrevaEventTutorial.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/finders/TagFinders.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Tutorial;
using namespace Pebblefen::Tutorial::Definition;

// Serves settings from a plain map and counts the reads, so a test can change a value and then
// tell whether the code under test looked again.
class Settings final : public Core::IServerSettings {
public:
    const Core::SettingValue& ReadCachedValue(std::string_view key, Core::SettingType) override {
        ++reads;
        // Returns a reference into the map, so a later assignment to the same key changes what
        // that reference shows. A key that is not in the map throws std::out_of_range.
        return values.at(std::string(key));
    }
    bool IsReady() const override { return true; }
    // The callback is dropped, so changing a value in this fake notifies nobody.
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)>) override { return 0; }
    void RemoveOnSettingsUpdated(ListenerId) override {}
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }
    std::map<std::string, Core::SettingValue> values{{"ThriftShopCurrency", std::string("ThriftShopPoints")}};
    int reads = 0;
};

// Lets a test choose the active instance directly. An empty string means that the player is in no
// instance.
class Community final : public ICommunityEvent {
public:
    std::string ActiveEventInstance() const override { return instance; }
    std::string instance;
};

// The tag world plus what the definitions are made with.
struct EventWorld : TutorialTest::TriggerWorld {
    // The shared members declared further down have default initializers, which run before this
    // body, so actions already points to an object here.
    EventWorld() { actions->Store(game); }

    // An object under its tag, active or not.
    Engine::GameObject& Tagged(const std::string& tag, bool active = true) {
        auto& object = scene->CreateObject(tag);
        object.SetActive(active);
        // Tagging the same name again points the tag at the new object, while the earlier one
        // stays in the scene.
        tags->objects[tag] = &object;
        return object;
    }
    // Drops the tag alone and leaves the object in the scene. To the finders this is a missing
    // object, which differs from one that is present but inactive.
    void Remove(const std::string& tag) { tags->objects.erase(tag); }

    // Fits definitions built from these four collaborators. The thrift shop also takes settings
    // and the community event an optional service, so the tests construct those two directly.
    template <class D>
    std::unique_ptr<TutorialDefinition> Make() {
        return std::make_unique<D>(triggers, find, actions, views);
    }

    std::shared_ptr<Actions> actions = std::make_shared<Actions>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Community> community = std::make_shared<Community>();
};

// Lists the pictures a step shows, in action order, as address and sorting order joined by "@",
// for example "BatsRewardTrackEventTutorialScreen1@3". Other kinds of action fail the cast and are
// left out, so the comparisons below say nothing about them.
std::vector<std::string> ScreensOf(const TutorialStep& step) {
    std::vector<std::string> out;
    for (const auto& a : step.Actions())
        if (auto* screen = dynamic_cast<ShowScreenAction*>(a.get()))
            out.push_back(screen->AssetPath() + "@" + std::to_string(screen->SortingOrder()));
    return out;
}

// ---- The thrift shop's currency ----

struct CurrencyCase {
    const char* name;
    // The raw remote value, followed by the name that may be built into a picture address.
    std::string setting;
    std::string used;
};

class ThriftCurrency : public testing::TestWithParam<CurrencyCase> {};

// The result becomes the tail of an asset address, so the value has to match a known currency name
// exactly. Anything else falls back to ThriftShopPoints.
TEST_P(ThriftCurrency, OnlyAKnownCurrencyNameReachesTheAddresses) {
    EXPECT_EQ(ThriftShopnEventTutorial::ScreenCurrency(GetParam().setting), GetParam().used);
}

// The near misses matter most here: different case, a trailing newline and a bare number each fall
// back, so the match neither folds case, trims, nor accepts numbers. "None" falls back as well,
// although it looks like an ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Rows, ThriftCurrency,
    testing::Values(CurrencyCase{"TheDefault", "ThriftShopPoints", "ThriftShopPoints"},
                    CurrencyCase{"AnotherCurrency", "Gems", "Gems"}, CurrencyCase{"Empty", "", "ThriftShopPoints"},
                    CurrencyCase{"APathOutOfTheContent", "../../Data/GameData", "ThriftShopPoints"},
                    CurrencyCase{"ASlash", "Templates/Views/ShopViewNew", "ThriftShopPoints"},
                    CurrencyCase{"SpacesAndDots", "Thrift Shop.Points", "ThriftShopPoints"},
                    CurrencyCase{"AnIdentifierThatIsNoCurrency", "Doubloons", "ThriftShopPoints"},
                    CurrencyCase{"ANumber", "13", "ThriftShopPoints"},
                    CurrencyCase{"OtherCase", "thriftshoppoints", "ThriftShopPoints"},
                    CurrencyCase{"TheNoneCurrency", "None", "ThriftShopPoints"},
                    CurrencyCase{"ATrailingNewline", "Gems\n", "ThriftShopPoints"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ThriftShopEventTutorial, LoadsThePicturesOfTheRemoteCurrencyReadOnceWhenBuilt) {
    // Covers a known currency, the default and a value that is refused. The refused one must end
    // up at the same addresses as the default.
    for (const auto& [setting, used] : std::vector<std::pair<std::string, std::string>>{
             {"Gems", "Gems"}, {"ThriftShopPoints", "ThriftShopPoints"}, {"../Secret", "ThriftShopPoints"}}) {
        EventWorld w;
        w.settings->values["ThriftShopCurrency"] = setting;
        // No content system is passed, so there is nothing to check the pictures against and
        // "Gems" stays in the addresses. The next test passes one and gets a different answer for
        // the same setting.
        ThriftShopnEventTutorial tutorial(w.triggers, w.find, w.actions, w.views, w.settings);
        auto& phase = tutorial.Phase();
        ASSERT_EQ(phase.Name(), "ThriftShopEvent");
        // The step is found by name, so the test does not depend on its position in the phase.
        const auto& pictures = phase.StepAt(phase.IndexOf("TutorialScreen2"));
        // For "Gems" the first entry is "ThriftShopEventTutorialScreen2_Gems@4". The last picture
        // has no currency in its address, and the sorting orders fall from 4 to 2.
        EXPECT_EQ(ScreensOf(pictures), (std::vector<std::string>{"ThriftShopEventTutorialScreen2_" + used + "@4",
                                                                 "ThriftShopEventTutorialScreen3_" + used + "@3",
                                                                 "ThriftShopEventTutorialScreen4@2"}))
            << setting;
        // Fixed from the build on: a later change of the setting is not read.
        w.settings->values["ThriftShopCurrency"] = std::string("Coins");
        // Asking for the phase again must not read the setting again: the counter covers
        // construction and both Phase calls and still has to be 1.
        tutorial.Phase();
        EXPECT_EQ(w.settings->reads, 1);
        // It lasts until the last picture is closed.
        w.Tagged("ThriftShopEventTutorialScreen4");
        // Only the fourth screen is tagged here, so that picture alone holds the step open.
        EXPECT_FALSE(pictures.IsCompleted());
        w.Remove("ThriftShopEventTutorialScreen4");
        EXPECT_TRUE(pictures.IsCompleted());
    }
}

TEST(ThriftShopEventTutorial, ACurrencyWithoutShippedPicturesShowsTheThriftPointsOnes) {
    // Declared before the file and content objects, so it is destroyed after them and the folder
    // outlives whatever uses it.
    TestSupport::TempFolder tmp{"thrift-tutorial"};
    Engine::AppFiles files{tmp / "data"};
    // Uses the real content folder, because the point is which pictures actually exist there.
    auto content = std::make_shared<Engine::ContentSystem>(PF_CONTENT_DIR, files);
    // "Gems" is a known currency and passes the name check, so the fallback in this test comes
    // from the content lookup instead.
    for (const auto& [setting, used] : std::vector<std::pair<std::string, std::string>>{
             {"Gems", "ThriftShopPoints"}, {"ThriftShopPoints", "ThriftShopPoints"}}) {
        EventWorld w;
        w.settings->values["ThriftShopCurrency"] = setting;
        ThriftShopnEventTutorial tutorial(w.triggers, w.find, w.actions, w.views, w.settings, content);
        auto& phase = tutorial.Phase();
        const auto screens = ScreensOf(phase.StepAt(phase.IndexOf("TutorialScreen2")));
        // Stops the test before screens[0] is read from a list that might be empty.
        ASSERT_EQ(screens.size(), 3u);
        EXPECT_EQ(screens[0], "ThriftShopEventTutorialScreen2_" + used + "@4") << setting;
        // Cuts the sorting order off again, so "ThriftShopEventTutorialScreen4@2" is looked up as
        // "ThriftShopEventTutorialScreen4". Every address the step uses must exist, not just the
        // one compared above.
        for (const auto& s : screens) EXPECT_TRUE(content->Exists(s.substr(0, s.find('@')))) << s;
    }
}

// ---- When each tutorial starts ----

// A situation of the board screen. The event's button and view are tagged by the definition's
// names; "missing" leaves the tag out of the scene entirely.
struct Situation {
    // The defaults describe the situation in which a tutorial starts: no popup, board open, button
    // showing, view closed. A test then names just the fields it changes.
    bool popup = false;
    bool boardOpen = true;
    bool boardMissing = false;
    // Hidden is a tagged but inactive object, Missing has no tagged object at all. The two are
    // kept apart because a finder may raise an error for the second.
    enum { Shown, Hidden, Missing } button = Shown;
    bool viewOpen = false;
};

struct StartCase {
    const char* name;
    // A factory rather than a finished tutorial, since each definition has to be built from the
    // world of the situation being tested.
    std::function<std::unique_ptr<TutorialDefinition>(EventWorld&)> make;
    std::string button, view;
    bool startsFromOpenView;  // the view already open starts it (and skips its first step)
};

// Derives both tags from the event name: "BatsRewardTrackEvent" gives "BatsRewardTrackEventButton"
// and "BatsRewardTrackEventView". An event whose tags do not follow this pattern needs its
// StartCase written out.
template <class D>
StartCase Row(const char* name, std::string e, bool fromView) {
    return {name, [](EventWorld& w) { return w.Make<D>(); }, e + "Button", e + "View", fromView};
}

// The answer of the first step's start, or "error" when a finder raised one.
std::string StartsIn(const StartCase& c, const Situation& s) {
    // A new world and tutorial for each call, so no tag or popup carries over from one situation
    // to the next.
    EventWorld w;
    // The tutorial is made while the world is still empty. Its definition may therefore not look
    // up tagged objects when it is constructed, only later when a step is asked.
    auto tutorial = c.make(w);
    // The flag means that no view is in the way, hence the negation.
    w.views->nothing = !s.popup;
    if (!s.boardMissing) w.Tagged("MergeArea", s.boardOpen);
    if (s.button != Situation::Missing) w.Tagged(c.button, s.button == Situation::Shown);
    // The view is tagged in every situation and is merely inactive when closed, so a missing view
    // is not covered by these cases.
    w.Tagged(c.view, s.viewOpen);
    try {
        // Asks the first step alone, since that is where the start condition sits. Nothing is run,
        // so the answer has no effect on the world.
        return tutorial->Phase().StepAt(0).IsStarted() ? "starts" : "waits";
    } catch (const FinderError&) {
        // Catches the finder's error alone. Any other exception leaves this function and fails the
        // test.
        return "error";
    }
}

class EventTutorialStart : public testing::TestWithParam<StartCase> {};

TEST_P(EventTutorialStart, OnTheIdleOpenBoardWithItsButtonShowing) {
    const auto& c = GetParam();
    // The untouched defaults must start the tutorial. Without this line the "waits" answers below
    // could come from a tutorial that cannot start at all.
    EXPECT_EQ(StartsIn(c, {}), "starts");
    EXPECT_EQ(StartsIn(c, {.popup = true}), "waits");
    EXPECT_EQ(StartsIn(c, {.boardOpen = false}), "waits");
    EXPECT_EQ(StartsIn(c, {.button = Situation::Hidden}), "waits");
    // An event not in the game has no button: its tutorial waits (an error would end every
    // tutorial of the run).
    EXPECT_EQ(StartsIn(c, {.button = Situation::Missing}), "waits");
    // The board screen must exist in the world, open or not.
    EXPECT_EQ(StartsIn(c, {.boardMissing = true}), "error");
    // Under a popup nothing else is looked up.
    EXPECT_EQ(StartsIn(c, {.popup = true, .boardMissing = true}), "waits");
}

TEST_P(EventTutorialStart, FromItsOpenViewOnlyWhereTheTutorialAllowsIt) {
    const auto& c = GetParam();
    // The popup, the closed board and the hidden button would each keep the tutorial waiting, so a
    // start here can come from the open view alone.
    EXPECT_EQ(StartsIn(c, {.popup = true, .boardOpen = false, .button = Situation::Hidden, .viewOpen = true}),
              c.startsFromOpenView ? "starts" : "waits");
}

TEST_P(EventTutorialStart, RunsOnceAtVersionOne) {
    EventWorld w;
    auto tutorial = GetParam().make(w);
    EXPECT_EQ(tutorial->Version(), 1);
    EXPECT_EQ(tutorial->Priority(), 0);
    EXPECT_FALSE(tutorial->IsRepeatable());
}

// The flag at the end of a row says whether an open view starts the tutorial. A new event needs a
// row here to be covered by the three tests above. The thrift shop is written out because its
// constructor takes settings, the endgame because its button tag is plain "EndgameEvent" without
// the usual suffix.
INSTANTIATE_TEST_SUITE_P(
    Rows, EventTutorialStart,
    testing::Values(
        Row<BatsRewardTrackEventTutorial>("Bats", "BatsRewardTrackEvent", true),
        Row<BlackoutProducerTileEventTutorial>("Blackout", "BlackoutProducerTileEvent", true),
        Row<BrunchnProducerTileEventTutorial>("Brunchn", "BrunchnProducerTileEvent", true),
        Row<CampCursedProducerTileEventTutorial>("CampCursed", "CampCursedProducerTileEvent", true),
        Row<CursedVersionRewardTrackTileEventTutorial>("CursedVersion", "CursedVersionRewardTrackTileEvent", true),
        Row<GarageBandProducerTileEventTutorial>("GarageBand", "GarageBandProducerTileEvent", true),
        Row<LimitedEditionRewardTrackTileEventTutorial>("LimitedEdition", "LimitedEditionRewardTrackTileEvent", true),
        Row<MovieNightRewardTrackEventTutorial>("MovieNight", "MovieNightRewardTrackEvent", true),
        Row<PepperRewardTrackTileEventTutorial>("Pepper", "PepperRewardTrackTileEvent", true),
        Row<PoolPartyRewardTrackTileEventTutorial>("PoolParty", "PoolPartyRewardTrackTileEvent", true),
        Row<PumpkinSpiceRewardTrackEventTutorial>("PumpkinSpice", "PumpkinSpiceRewardTrackEvent", true),
        Row<SattysPattysRewardTrackEventTutorial>("SattysPattys", "SattysPattysRewardTrackEvent", true),
        Row<SaturnRewardTrackEventTutorial>("Saturn", "SaturnRewardTrackEvent", true),
        Row<SneakerHeadRewardTrackTileEventTutorial>("SneakerHead", "SneakerHeadRewardTrackTileEvent", true),
        Row<GlimmercupPassEventTutorial>("GlimmercupPass", "GlimmercupPassEvent", true),
        Row<TacoTuesdayRewardTrackEventTutorial>("TacoTuesday", "TacoTuesdayRewardTrackEvent", true),
        Row<CosmeticProgressionEventTutorial>("CosmeticProgression", "CosmeticProgressionEvent", false),
        Row<DailyChallengeEventTutorial>("DailyChallenge", "DailyChallengeEvent", false),
        Row<VizadidUrevaEventTutorial>("VizadidUreva", "VizadidUrevaEvent", false),
        Row<VavozurizArivCommunityEventTutorial>("VavozurizAriv", "VavozurizArivCommunityEvent", false),
        StartCase{"ThriftShop",
                  [](EventWorld& w) {
                      // The settings fake starts with ThriftShopPoints, so the start tests run
                      // with the default currency.
                      return std::make_unique<ThriftShopnEventTutorial>(w.triggers, w.find, w.actions, w.views,
                                                                        w.settings);
                  },
                  "ThriftShopEventButton", "ThriftShopEventView", true},
        StartCase{"Endgame", [](EventWorld& w) { return w.Make<EndgameEventTutorial>(); }, "EndgameEvent",
                  "EndgameEventView", false}),
    [](const auto& row) { return std::string(row.param.name); });

// Has its own table because the start depends on the community service and its instance, which the
// shared situations above cannot express.
TEST(CommunityEventTutorial, StartsOnlyWhileThePlayerIsInAnInstance) {
    struct Case {
        // Whether the optional service is present at all. Absent must behave like present with no
        // instance: the tutorial waits and raises nothing.
        bool bound;
        std::string instance;
        bool popup;
        std::string expected;
    };
    // The third row is the one that starts. The others each take something away from it: the
    // service and its instance, the instance alone, or the free screen.
    for (const auto& c : std::vector<Case>{{false, "", false, "waits"},
                                           {true, "", false, "waits"},
                                           {true, "CommunityEventDefault__w1", false, "starts"},
                                           {true, "CommunityEventDefault__w1", true, "waits"}}) {
        EventWorld w;
        w.community->instance = c.instance;
        CommunityEventTutorial tutorial(
            w.triggers, w.find, w.actions, w.views,
            c.bound ? Di::Optional<ICommunityEvent>(w.community) : Di::Optional<ICommunityEvent>());
        w.views->nothing = !c.popup;
        // Board and button are showing in every row, so a difference in the answer can come only
        // from the service, the instance or the popup.
        w.Tagged("MergeArea");
        w.Tagged("CommunityEvent");
        // There is no catch here, so a finder error would fail the test instead of counting as
        // "waits".
        EXPECT_EQ(tutorial.Phase().StepAt(0).IsStarted() ? "starts" : "waits", c.expected)
            << c.bound << " '" << c.instance << "' " << c.popup;
    }
}

// ---- The later steps ----

TEST(RewardTrackEventTutorial, AnOpenViewSkipsThePointerAndTheFirstPictureButNotTheDialog) {
    EventWorld w;
    auto tutorial = w.Make<BatsRewardTrackEventTutorial>();
    auto& phase = tutorial->Phase();
    ASSERT_EQ(phase.Name(), "BatsRewardTrackEvent");
    // The steps are reached by index below, so the count is settled first and a shorter phase
    // stops the test here.
    ASSERT_EQ(phase.StepCount(), 4u);
    // The view is the only tagged object. Step 0 must therefore settle both skipping and
    // completion without needing the board or the button.
    w.Tagged("BatsRewardTrackEventView", true);
    EXPECT_TRUE(phase.StepAt(0).IsSkipped());
    EXPECT_TRUE(phase.StepAt(0).IsCompleted());
    EXPECT_EQ(ScreensOf(phase.StepAt(0)), std::vector<std::string>{"BatsRewardTrackEventTutorialScreen1@3"});
    // The first picture was never shown: its dismissal is skipped.
    EXPECT_TRUE(phase.StepAt(1).IsSkipped());
    // With the picture in the scene there is something to dismiss again, so the same step stops
    // being skipped. The condition is evaluated on each call and not remembered.
    w.Tagged("BatsRewardTrackEventTutorialScreen1");
    EXPECT_FALSE(phase.StepAt(1).IsSkipped());
    const auto& dialog = phase.StepAt(2);
    EXPECT_EQ(dialog.Name(), "IntroDialog");
    EXPECT_EQ(dialog.DialogName(), "BatsRewardTrackEventTutorial");
    // Black at 60 percent opacity behind the dialog.
    EXPECT_EQ(dialog.DialogOverlayColor(), (Data::RgbaColor{0, 0, 0, 0.6f}));
    EXPECT_FALSE(dialog.IsSkipped());
    const auto& last = phase.StepAt(3);
    EXPECT_EQ(ScreensOf(last), std::vector<std::string>{"BatsRewardTrackEventTutorialScreen2@3"});
    w.Tagged("BatsRewardTrackEventTutorialScreen2");
    EXPECT_FALSE(last.IsCompleted());
    // Deactivating the picture is enough to finish the step. The thrift shop test removes the tag
    // instead, so a closed picture may be either inactive or gone.
    w.tags->objects["BatsRewardTrackEventTutorialScreen2"]->SetActive(false);
    EXPECT_TRUE(last.IsCompleted());
}

// Both tutorials are asked in the same empty world, so the difference in skipping comes from their
// definitions and not from the scene. The skipped dialog still carries its name.
TEST(RewardTrackEventTutorial, TheSeasonPassAloneSkipsItsDialog) {
    EventWorld w;
    auto pass = w.Make<GlimmercupPassEventTutorial>();
    auto tacos = w.Make<TacoTuesdayRewardTrackEventTutorial>();
    EXPECT_TRUE(pass->Phase().StepAt(2).IsSkipped());
    EXPECT_EQ(pass->Phase().StepAt(2).DialogName(), "GlimmercupPassEventTutorial");
    EXPECT_FALSE(tacos->Phase().StepAt(2).IsSkipped());
    EXPECT_EQ(tacos->Phase().StepAt(2).DialogName(), "TacoTuesdayRewardTrackEventTutorial");
}

TEST(CosmeticProgressionEventTutorial, ShowsItsLastTwoPicturesTogetherUntilTheThirdCloses) {
    EventWorld w;
    auto tutorial = w.Make<CosmeticProgressionEventTutorial>();
    auto& phase = tutorial->Phase();
    ASSERT_EQ(phase.StepCount(), 3u);
    EXPECT_EQ(phase.StepAt(1).Name(), "DismissScreen1");
    const auto& pictures = phase.StepAt(2);
    EXPECT_EQ(pictures.Name(), "TutorialScreen2");
    // Both pictures belong to one step, with the second sorted at 3 and the third at 2.
    EXPECT_EQ(ScreensOf(pictures), (std::vector<std::string>{"CosmeticProgressionEventTutorialScreen2@3",
                                                             "CosmeticProgressionEventTutorialScreen3@2"}));
    w.Tagged("CosmeticProgressionEventTutorialScreen3");
    // The second picture is already closed while the third is open, and the step must still wait.
    // That shows it watches the third one and not whichever closes first.
    w.Tagged("CosmeticProgressionEventTutorialScreen2", false);
    EXPECT_FALSE(pictures.IsCompleted());
    w.Remove("CosmeticProgressionEventTutorialScreen3");
    EXPECT_TRUE(pictures.IsCompleted());
    // No dialog anywhere.
    for (std::size_t i = 0; i < phase.StepCount(); ++i) EXPECT_EQ(phase.StepAt(i).DialogName(), "");
}

// Begins with nothing tagged, so asking for completion has to cope with absent objects: it answers
// no instead of raising an error. The match view appearing is then the single change that turns
// the answer to yes.
TEST(VizadidUrevaEventTutorial, TheMatchViewAlsoEndsTheFirstStep) {
    EventWorld w;
    auto tutorial = w.Make<VizadidUrevaEventTutorial>();
    const auto& first = tutorial->Phase().StepAt(0);
    EXPECT_FALSE(first.IsCompleted());
    w.Tagged("VizadidUrevaMatchView");
    EXPECT_TRUE(first.IsCompleted());
}

TEST(DailyChallengeEventTutorial, EndsOnItsSecondPicture) {
    EventWorld w;
    auto tutorial = w.Make<DailyChallengeEventTutorial>();
    auto& phase = tutorial->Phase();
    ASSERT_EQ(phase.StepCount(), 3u);
    EXPECT_EQ(phase.StepAt(2).Name(), "TutorialScreen");
    // The last step shows one picture. An extra ShowScreenAction in it would make this comparison
    // fail.
    EXPECT_EQ(ScreensOf(phase.StepAt(2)), std::vector<std::string>{"DailyChallengeEventTutorialScreen2@3"});
}

TEST(CommunityEventTutorial, ShowsTheSecondPictureOnlyInTheStepThatClosesTheFirst) {
    EventWorld w;
    // An empty optional is enough here, because the checks concern the second step and not the
    // start condition that needs an instance.
    CommunityEventTutorial tutorial(w.triggers, w.find, w.actions, w.views, Di::Optional<ICommunityEvent>());
    auto& phase = tutorial.Phase();
    ASSERT_EQ(phase.StepCount(), 2u);
    const auto& second = phase.StepAt(1);
    EXPECT_EQ(ScreensOf(second), std::vector<std::string>{"TutorialScreen_CommunityEvent2@3"});
    EXPECT_TRUE(second.IsSkipped());  // the first picture is gone
    // The picture's tag is what decides: once it is present there is a first picture to close, and
    // the step applies again.
    w.Tagged("TutorialScreen_CommunityEvent1");
    EXPECT_FALSE(second.IsSkipped());
}

TEST(VavozurizArivCommunityEventTutorial, WithoutItsButtonItNeverLooksForTheBoard) {
    EventWorld w;
    auto tutorial = w.Make<VavozurizArivCommunityEventTutorial>();
    // The board is absent too, and with the button showing that raises a finder error, as the
    // start tests check. Getting a plain no here means the button is looked at first and ends the
    // check. Swapping the two conditions would make this line throw.
    EXPECT_FALSE(tutorial->Phase().StepAt(0).IsStarted());
    EXPECT_EQ(tutorial->Phase().StepAt(2).Name(), "VavozurizArivCommunityEventScreen1");
}

TEST(EndgameEventTutorial, ItsDialogWaitsForTheEndOfContentViewAndItsLastStepForTheTaggedPicture) {
    EventWorld w;
    auto tutorial = w.Make<EndgameEventTutorial>();
    auto& phase = tutorial->Phase();
    ASSERT_EQ(phase.Name(), "EndgameEventTutorial");
    ASSERT_EQ(phase.StepCount(), 4u);
    const auto& dialog = phase.StepAt(2);
    EXPECT_EQ(dialog.DialogName(), "EndgameEventTutorial");
    // While this view is active the dialog holds back, and hiding it is enough to let the dialog
    // start. The tag stays in place, so the answer depends on the object being active and not
    // merely on its being found.
    w.Tagged("ContentEndView");
    EXPECT_FALSE(dialog.IsStarted());
    w.tags->objects["ContentEndView"]->SetActive(false);
    EXPECT_TRUE(dialog.IsStarted());
    const auto& last = phase.StepAt(3);
    EXPECT_EQ(ScreensOf(last), std::vector<std::string>{"TutorialScreen_EndgameEvent@3"});
    // The picture's template carries "TutorialScreen_RewardTrackEvent2": that tag, not the
    // address, keeps the step waiting.
    w.Tagged("TutorialScreen_EndgameEvent");
    // An object tagged with the picture's own address does not hold the step open.
    EXPECT_TRUE(last.IsCompleted());
    w.Tagged("TutorialScreen_RewardTrackEvent2");
    EXPECT_FALSE(last.IsCompleted());
}

}  // namespace
