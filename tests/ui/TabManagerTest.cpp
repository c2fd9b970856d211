// The side tabs: the registry keeps one record per id and tells the view only about visible
// changes; the view lists each side in the order tabs first arrived.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "framework/core/INumberFormatter.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "ui/TabManager.h"
#include "ui/TabManagerView.h"

namespace {

using Pebblefen::Ui::TabManager;
using Pebblefen::Ui::TabManagerView;
using Side = TabManagerView::TabSide;
using Pebblefen::Framework::Core::TimeSpan;

// Durations as whole minutes, the way the real formatter's two largest units hide seconds.
class MinutesFormatter : public Pebblefen::Framework::Core::INumberFormatter {
public:
    // The cast drops the fraction, and the other two arguments are ignored.
    std::string ToKmb(double num, int, bool) const override { return std::to_string(static_cast<int>(num)); }
    std::string FormatDuration(TimeSpan d) const override {
        // The cast cuts towards zero: 299 s and 240 s both give "4M", 239 s gives "3M".
        return std::to_string(std::chrono::duration_cast<std::chrono::minutes>(d).count()) + "M";
    }
    // Same text as above, so seconds stay hidden whichever of the two methods the registry calls.
    std::string FormatDurationWithSeconds(TimeSpan d) const override { return FormatDuration(d); }
    std::string DecimalFormat(double num) const override { return std::to_string(static_cast<long long>(num)); }
};

// RightTabs and LeftTabs are paths to the two child objects, so those names have to agree with the
// children listed below. The rows are made under them.
const char* kScene = R"(
objects:
  - name: Tabs
    components: [{type: TabManagerView, RightTabs: Tabs/Right, LeftTabs: Tabs/Left}]
    children:
      - {name: Right}
      - {name: Left}
)";

// SetUp only binds; the test calls Start itself. In between it can fill gameData, whose tab list
// is read when the container starts.
class Tabs : public testing::Test {
protected:
    void SetUp() override {
        // Turns an address into a YAML file under the content folder, so templates come from the
        // real content.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        gameData->DefaultTabSecondaryIcon = "Atlas/Ui/TabSecondary";
        // The signals are declared before anything subscribes to them, here or in the view.
        c.DeclareSignal<TabManagerView::UpdateTabSignal>().OptionalSubscriber();
        c.DeclareSignal<TabManagerView::RemoveTabSignal>().OptionalSubscriber();
        c.DeclareSignal<TabManagerView::TabVisibilitySignal>().OptionalSubscriber();
        c.Bind<Pebblefen::Data::GameData>().FromInstance(gameData);
        c.Bind<Pebblefen::Framework::Core::INumberFormatter>().FromInstance(std::make_shared<MinutesFormatter>());
        c.BindInterfacesAndSelfTo<TabManager>().AsSingle();
        updates = std::make_unique<Di::Subscription>(
            c.Bus().Subscribe<TabManagerView::UpdateTabSignal>([this] { ++updateCount; }));
    }
    // The registry's container starts (the data list registers); the view's scene is there first.
    void Start() {
        // The view has to be loaded and injected before the container starts. Tabs from the data
        // list are registered during the start, and the view learns of them by signal.
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Tabs.yaml"), "Tabs",
                                                    Engine::LoadSceneMode::Additive);
        c.SetScene(&scene);
        c.SetRuntime(&runtime);
        c.InjectTree(*scene.Find("Tabs"));
        c.Start();
        view = scene.Find("Tabs")->GetComponent<TabManagerView>();
        runtime.RunFrame(0.02);
    }
    TabManager& Registry() { return *c.Resolve<TabManager>(); }
    // Reads the lists of the view rather than the registry, so it shows what really arrived there.
    std::vector<std::string> Ids(Side side) {
        std::vector<std::string> ids;
        for (const auto& item : (side == Side::Left ? view->LeftTabItems : view->RightTabItems).Items())
            ids.push_back(item.TabId);
        return ids;
    }
    // The path starts below the Tabs root. "Right" alone gives the container, whose children are
    // the rows.
    Engine::GameObject* Row(const char* path) { return runtime.Scenes().FindByPath(std::string("Tabs/") + path); }

    Engine::ManualClock clock;
    // Takes the clock by reference, so the clock is declared first and destroyed last.
    Engine::Runtime runtime{clock};
    std::shared_ptr<Pebblefen::Data::GameData> gameData = std::make_shared<Pebblefen::Data::GameData>();
    Di::Container c{"GameStart"};
    // Declared after the container, so the subscription is given up before the bus it belongs to
    // is destroyed.
    std::unique_ptr<Di::Subscription> updates;
    // Counts update signals only; removals and visibility changes do not raise it.
    int updateCount = 0;
    TabManagerView* view = nullptr;
};

TEST_F(Tabs, EachSideKeepsTheOrderItsTabsFirstArrivedIn) {
    gameData->TabRegistry = {{"RollingOffers", "Atlas/Ui/Offers"}, {"News", "Atlas/Ui/News"}};
    Start();
    EXPECT_THAT(Ids(Side::Right), testing::ElementsAre("RollingOffers", "News")) << "the data list first";
    ASSERT_NE(Registry().Find("News"), nullptr);
    EXPECT_FALSE(Registry().Find("News")->IsVisible) << "pre-registered tabs wait hidden";
    EXPECT_EQ(Registry().Find("News")->SecondaryIcon, "Atlas/Ui/News");

    Registry().RegisterTab("Craft", "Atlas/Ui/Tasks", true, Side::Right);
    Registry().RegisterTab("Milestone", "Atlas/Ui/Trophy", true, Side::Left);
    Registry().RegisterTab("Thrift", "Atlas/Ui/Shop", true, Side::Left);
    // Label and remaining time share one text: the row check at the end finds "2 New" in
    // TimeRemainingText.
    Registry().SetLabel("Craft", "2 New");
    // Registering again replaces the record (its label goes) but keeps its place.
    Registry().RegisterTab("RollingOffers", "Atlas/Ui/Offers", true, Side::Right);
    EXPECT_THAT(Ids(Side::Right), testing::ElementsAre("RollingOffers", "News", "Craft"));
    EXPECT_THAT(Ids(Side::Left), testing::ElementsAre("Milestone", "Thrift"));
    // The data list had given this tab "Atlas/Ui/Offers" here. The default icon shows that the
    // whole record was replaced, not just its visibility.
    EXPECT_EQ(Registry().Find("RollingOffers")->SecondaryIcon, "Atlas/Ui/TabSecondary");

    // Removed and registered again: at the end of its side.
    Registry().RemoveTab("RollingOffers");
    // Takes no side; the tab lands on the right.
    Registry().RegisterNewTab("RollingOffers", "Atlas/Ui/Offers", true);
    EXPECT_THAT(Ids(Side::Right), testing::ElementsAre("News", "Craft", "RollingOffers"));

    // The rows follow the lists: one per tab, filled from the record, hidden ones kept hidden.
    runtime.RunFrame(0.02);
    // The hidden tab counts too: it has a row that is merely inactive, so row indexes match list
    // indexes.
    ASSERT_EQ(Row("Right")->Children().size(), 3u);
    EXPECT_FALSE(Row("Right")->Child(0)->ActiveSelf()) << "News is still hidden";
    EXPECT_EQ(Row("Right")->Child(1)->Find("TimeRemainingText")->GetComponent<Engine::Text>()->text, "2 New");
}

TEST_F(Tabs, AnUnchangedTextTellsTheViewNothing) {
    Start();
    Registry().RegisterNewTab("Offer", "Atlas/Ui/Offers", true);
    Registry().SetTimeRemaining("Offer", std::chrono::seconds(299));  // "4M"
    // Taken after the tab is set up, so the signals of registering it and of its first time are
    // left out.
    const int before = updateCount;
    // A second later the formatted text is the same: no signal, the list does not refresh.
    int refreshed = 0;
    auto unsubscribe = view->RightTabItems.OnListChanged.Subscribe([&] { ++refreshed; });
    // All 59 steps from 298 down to 240 format as "4M". The registry compares the text and not the
    // duration, otherwise each step would fire.
    for (int second = 298; second >= 240; --second) Registry().SetTimeRemaining("Offer", std::chrono::seconds(second));
    EXPECT_EQ(updateCount, before);
    EXPECT_EQ(refreshed, 0);
    // 239 s is 3 minutes 59, the first step whose text differs, hence exactly one signal and one
    // refresh.
    Registry().SetTimeRemaining("Offer", std::chrono::seconds(239));
    EXPECT_EQ(updateCount, before + 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Registry().Find("Offer")->TimeRemainingText, "3M");
    // The same holds for labels, dots and visibility.
    Registry().SetNotificationActive("Offer", false);
    Registry().ShowTab("Offer");
    // The time text is already "3M", so a label with the same words changes nothing.
    Registry().SetLabel("Offer", "3M");
    EXPECT_EQ(updateCount, before + 1);
    // The handler refers to the local counter and must be gone before the test returns.
    unsubscribe();
}

TEST_F(Tabs, SettersOfAnUnknownIdFailNamingItAndTheTolerantOnesIgnoreIt) {
    Start();
    // Each call gets its own try block, and ADD_FAILURE does not leave the test, so one setter
    // that fails to throw does not hide the others.
    for (auto call : std::vector<std::function<void(TabManager&)>>{
             [](TabManager& t) { t.ShowTab("Ghost"); },
             [](TabManager& t) { t.SetTabImage("Ghost", "x"); },
             [](TabManager& t) { t.SetSecondaryImage("Ghost", "x"); },
             [](TabManager& t) { t.SetLabel("Ghost", "x"); },
             [](TabManager& t) { t.SetNotificationActive("Ghost", true); },
         }) {
        try {
            call(Registry());
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("\"Ghost\""));
        }
    }
    // Hiding, timing and removing accept an id that is not there, while ShowTab above throws. An
    // exception from any of these three would fail the test.
    Registry().HideTab("Ghost");
    Registry().SetTimeRemaining("Ghost", std::chrono::seconds(5));
    Registry().RemoveTab("Ghost");
    EXPECT_EQ(updateCount, 0);
}

TEST_F(Tabs, ARepeatedIdOfTheDataListKeepsTheFirstAndIsAContentError) {
    gameData->TabRegistry = {{"News", "Atlas/Ui/News"}, {"News", "Atlas/Ui/Offers"}, {"Survey", "Atlas/Ui/Tasks"}};
    // Has to exist before Start, because the repeated id is logged while the data list is
    // registered.
    TestSupport::LogCapture log;
    Start();
    EXPECT_EQ(Registry().ContentErrors(), 1);
    EXPECT_EQ(Registry().Find("News")->SecondaryIcon, "Atlas/Ui/News") << "the first entry stays";
    EXPECT_NE(Registry().Find("Survey"), nullptr) << "the rest of the list still registers";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "\"News\""));
}

TEST_F(Tabs, ClicksRunTheTabsActionAndARemovedTabKeepsIt) {
    Start();
    int clicks = 0;
    Registry().RegisterNewTab("News", "Atlas/Ui/News", true);
    Registry().AddClickHandler("News", [&] { ++clicks; });
    // The row is built from the list during a frame, so it cannot be clicked before one has run.
    runtime.RunFrame(0.02);
    Row("Right")->Child(0)->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
    Registry().RemoveTab("News");
    EXPECT_TRUE(Ids(Side::Right).empty());
    // No handler is added this time. The second click still counts, so actions are kept per id and
    // apart from the record that was removed.
    Registry().RegisterNewTab("News", "Atlas/Ui/News", true);
    runtime.RunFrame(0.02);
    Row("Right")->Child(0)->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(clicks, 2) << "the action outlived the removal";
}

TEST_F(Tabs, VisibilityShowsOrHidesBothSidesTogether) {
    Start();
    // Fired straight on the bus with no frame in between: the view has to react within the call.
    c.Bus().Fire(TabManagerView::TabVisibilitySignal{false});
    EXPECT_FALSE(Row("Right")->ActiveSelf());
    EXPECT_FALSE(Row("Left")->ActiveSelf());
    c.Bus().Fire(TabManagerView::TabVisibilitySignal{true});
    EXPECT_TRUE(Row("Right")->ActiveSelf());
    EXPECT_TRUE(Row("Left")->ActiveSelf());
}

TEST(TabsTopOffset, TheListsSitBelowANotch) {
    // A 540 x 960 screen is half the canvas's 1080 x 1920 units.
    EXPECT_EQ(TabManagerView::TopOffsetFor({540, 960}, {0, 0, 540, 960}), 250) << "no notch: the minimum";
    EXPECT_EQ(TabManagerView::TopOffsetFor({540, 960}, {0, 0, 540, 900}), 250) << "60 px = 120 units: 250 still";
    EXPECT_EQ(TabManagerView::TopOffsetFor({540, 960}, {0, 20, 540, 880}), 250) << "a bottom band does not count";
    EXPECT_EQ(TabManagerView::TopOffsetFor({540, 960}, {0, 0, 540, 880}), 160 + 130) << "80 px = 160 units";
}

}  // namespace
