// The view loader driven by the view signals in a headless user-interface scene: one instance
// per key, loads that may be held back, the start-up deferral and the preloads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SignalViewTestSupport.h"
#include "framework/ui/DeclarativeLayoutRoot.h"
#include "support/LogCapture.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace ViewsTest {
namespace {

using Pebblefen::Ui::DynamicViewPresenter;

class Loader : public ViewScene {
protected:
    // The scene with the start-up preloads done.
    void StartReady() {
        Start();
        Frames();
        ASSERT_TRUE(Presenter().CriticalPreloadsDone());
    }
};

// ---- Open order ----

// Legend: whether the higher view is fired first; either way it ends on top.
class OpenOrder : public Loader, public testing::WithParamInterface<bool> {};

// Runs with the two signals in either order and expects the same queue, because priority 5 stands
// above priority 0 whatever came first. Queue lists from bottom to top, so the view on screen is
// the last one.
TEST_P(OpenOrder, TheHigherPriorityIsOnTopAndTheLowerFollowsWhenItGoes) {
    StartReady();
    if (GetParam()) {
        FireShow<LevelUpView>("level 7", 5);
        FireShow<QuestView>("bridge", 0);
    } else {
        FireShow<QuestView>("bridge", 0);
        FireShow<LevelUpView>("level 7", 5);
    }
    EXPECT_THAT(Queue(), ElementsAre("QuestView", "LevelUpView*"));
    // The cast turns the found component into the interface pointer that the overlay holds, so the
    // comparison is between pointers of one type.
    EXPECT_EQ(Overlay().CurrentView().get(),
              static_cast<Pebblefen::Framework::Ui::IAbstractView*>(Find<LevelUpView>()));

    // Hiding the view on top takes it off the queue, and the one below comes on screen without a
    // new signal.
    FireHide<LevelUpView>();
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
    EXPECT_EQ(Overlay().CurrentView().get(), static_cast<Pebblefen::Framework::Ui::IAbstractView*>(Find<QuestView>()));
    EXPECT_TRUE(Overlay().IsActive());

    FireHide<QuestView>();
    // The overlay goes with the last view and lets go of it, so it has no current view afterwards.
    EXPECT_THAT(Queue(), IsEmpty());
    EXPECT_FALSE(Overlay().IsActive());
    EXPECT_EQ(Overlay().CurrentView(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signals, OpenOrder, testing::Bool());

// ---- The same key again ----

TEST_F(Loader, ASecondShowOfAnOpenViewPassesTheDataWithoutRequeueing) {
    StartReady();
    FireShow<QuestView>("bridge");
    FireShow<ShopViewNew>("coins");
    auto* quest = Find<QuestView>();
    // The insertion order is kept to compare later: an unchanged number shows that the view wasn't
    // taken out and put back.
    int order = quest->InsertionOrder();

    // QuestView lies under the shop at this point. It gets the new data where it is and doesn't
    // come to the front.
    FireShow<QuestView>("tower");
    EXPECT_EQ(Count<QuestView>(), 1);
    EXPECT_THAT(quest->received, ElementsAre("bridge", "tower"));
    EXPECT_EQ(quest->InsertionOrder(), order);
    EXPECT_THAT(Queue(), ElementsAre("QuestView", "ShopViewNew*"));
}

TEST_F(Loader, AShowAfterTheViewLeftTheQueueQueuesItAnewOnTop) {
    StartReady();
    FireShow<QuestView>("bridge");
    FireShow<ShopViewNew>("coins");
    FireClose<QuestView>();
    ASSERT_THAT(Queue(), ElementsAre("ShopViewNew*"));

    // Closing took the view off the queue but kept its object. This show therefore reuses the
    // instance, hence a count of one, yet queues it as a newcomer above the shop.
    FireShow<QuestView>("tower");
    EXPECT_THAT(Queue(), ElementsAre("ShopViewNew", "QuestView*"));
    EXPECT_EQ(Count<QuestView>(), 1);
}

TEST_F(Loader, ARefreshOnlySignalOnlyPassesData) {
    StartReady();
    FireShow<QuestView>("bridge", 3);
    FireShow<ShopViewNew>("coins", 3);
    auto* quest = Find<QuestView>();

    // The last argument makes this a refresh, so priority 9 is ignored. Had it been applied, the
    // view would have moved above the shop, which has 3.
    FireShow<QuestView>("tower", 9, {}, true);
    EXPECT_THAT(quest->received, ElementsAre("bridge", "tower"));
    EXPECT_TRUE(quest->RefreshOnly());
    EXPECT_EQ(quest->Priority(), 3);
    EXPECT_THAT(Queue(), ElementsAre("QuestView", "ShopViewNew*"));
}

// ---- Loads in flight ----

TEST_F(Loader, TwoShowsWhileTheTemplateLoadsOpenTheViewOnceWithTheLaterData) {
    StartReady();
    loads->holdLoads = true;
    FireShow<QuestView>("bridge");
    FireShow<QuestView>("tower");
    // The second show joins the load that is already running, so a single one is held.
    EXPECT_EQ(loads->Held(), 1u);
    // While the load is out, the overlay and its spinner are on although no view can be shown yet.
    EXPECT_TRUE(Overlay().IsActive());
    EXPECT_TRUE(Obj("Canvas/Overlay/Spinner").ActiveSelf());

    loads->Finish();
    Frames();
    ASSERT_EQ(Count<QuestView>(), 1);
    // "bridge" is never delivered: the later signal replaced the data that waited for the
    // template.
    EXPECT_THAT(Find<QuestView>()->received, ElementsAre("tower"));
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
    EXPECT_FALSE(Obj("Canvas/Overlay/Spinner").ActiveSelf());
}

TEST_F(Loader, AHideWhileTheTemplateLoadsMakesTheViewButDoesNotShowIt) {
    StartReady();
    loads->holdLoads = true;
    FireShow<QuestView>("bridge");
    // The hide cancels the display, not the load. The view is still made and cached, but it stays
    // switched off and receives no data.
    FireHide<QuestView>();
    loads->Finish();
    Frames();

    ASSERT_EQ(Count<QuestView>(), 1);
    EXPECT_THAT(Find<QuestView>()->received, IsEmpty());
    EXPECT_FALSE(Find<QuestView>()->Owner()->ActiveSelf());
    EXPECT_TRUE(Presenter().IsLoaded("QuestView"));
    EXPECT_FALSE(Overlay().IsActive());  // nothing is displayed once the load has ended
}

TEST_F(Loader, ATemplateThatFailsLeavesTheKeyNewAndTheNextShowTriesAgain) {
    StartReady();
    // Without its template the load fails. The capture is opened after the start-up so that it
    // holds what this show logs.
    loads->templates.erase("Templates/Views/QuestView");
    TestSupport::LogCapture errors;
    FireShow<QuestView>("bridge");
    Frames();
    // The key must be neither loaded nor loading after a failure. Either state left behind would
    // keep the next show from starting a load.
    EXPECT_FALSE(Presenter().IsLoaded("QuestView"));
    EXPECT_FALSE(Presenter().IsLoading("QuestView"));
    EXPECT_FALSE(Overlay().IsActive());
    EXPECT_FALSE(Obj("Canvas/Overlay/Spinner").ActiveSelf());
    EXPECT_THAT(errors.Messages(Engine::LogLevel::Exception),
                Contains(HasSubstr("No content at address 'Templates/Views/QuestView'")));

    loads->templates = DefaultTemplates();
    FireShow<QuestView>("tower");
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
}

TEST_F(Loader, AViewWhoseObjectWasDestroyedIsMadeAgain) {
    StartReady();
    FireShow<QuestView>("bridge");
    runtime.Destroy(*Find<QuestView>()->Owner());
    // The frames give the destruction time to take effect before the presenter is asked about the
    // key.
    Frames();
    ASSERT_FALSE(Presenter().IsLoaded("QuestView"));

    FireShow<QuestView>("tower");
    // The old pointer is gone with its object, so the view is looked up again; "tower" alone in
    // its data proves a new instance.
    ASSERT_NE(Find<QuestView>(), nullptr);
    EXPECT_THAT(Find<QuestView>()->received, ElementsAre("tower"));
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
}

// ---- Hide and close ----

TEST_F(Loader, HidingAViewThatWaitsKeepsItQueuedAndClosingDropsIt) {
    StartReady();
    FireShow<QuestView>("bridge");
    FireShow<LevelUpView>("level 7", 5);

    // The view waits below another one. Hiding it there changes nothing, and it appears once the
    // top view has gone.
    FireHide<QuestView>();
    EXPECT_THAT(Queue(), ElementsAre("QuestView", "LevelUpView*"));
    FireHide<LevelUpView>();
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));  // it comes on screen later

    FireShow<LevelUpView>("level 8", 5);
    // Closing, unlike hiding, removes a waiting view. When the top view is hidden next, nothing is
    // left to follow it.
    FireClose<QuestView>();
    EXPECT_THAT(Queue(), ElementsAre("LevelUpView*"));
    FireHide<LevelUpView>();
    EXPECT_THAT(Queue(), IsEmpty());
}

TEST_F(Loader, HideAndCloseOfAViewNeverLoadedDoNothing) {
    StartReady();
    FireHide<QuestView>();
    FireClose<LevelUpView>();
    EXPECT_FALSE(Presenter().IsLoaded("QuestView"));
    // Neither signal may cause a load just to hide or close the result.
    EXPECT_THAT(loads->started, Not(Contains("Templates/Views/QuestView")));
}

// ---- Keys and classes ----

TEST_F(Loader, ATemplateHoldingASubclassIsFoundButShowsNothing) {
    StartReady();
    // The third argument is the key, which selects the template, while the type says which view
    // class is wanted. The object behind this key holds a SpecialShopView, so it is cached under
    // the key but gets no data and isn't queued.
    FireShow<ShopViewNew>("coins", 0, "SpecialShop");
    EXPECT_TRUE(Presenter().IsLoaded("SpecialShop"));
    ASSERT_NE(Find<SpecialShopView>(), nullptr);
    EXPECT_THAT(Find<SpecialShopView>()->received, IsEmpty());
    EXPECT_THAT(Queue(), IsEmpty());
}

TEST_F(Loader, ACachedObjectWithoutTheViewIsAnErrorAndShowsNothing) {
    StartReady();
    // Puts an object that has no QuestView under that key, so the show finds a cached entry and
    // fails on the component, not on a load.
    Presenter().AddPreloadedView("QuestView", Obj("Canvas"));
    TestSupport::LogCapture errors;
    FireShow<QuestView>("bridge");
    EXPECT_THAT(errors.Messages(Engine::LogLevel::Error),
                ElementsAre("Cached view 'QuestView' (Canvas) has no component of type QuestView"));
    EXPECT_THAT(Queue(), IsEmpty());
}

TEST_F(Loader, AViewPlacedInTheSceneRegistersItselfAndIsShownWithoutALoad) {
    StartReady();
    // No show has been fired yet, so the entry comes from the view itself.
    EXPECT_TRUE(Presenter().IsLoaded("InboxView"));
    FireShow<InboxView>("3 letters");
    EXPECT_THAT(Obj("UiRoot/PebblefenMvp/UserInterface/Region/pnlInbox").GetComponent<InboxView>()->received,
                ElementsAre("3 letters"));
    EXPECT_THAT(loads->started, Not(Contains("Templates/Views/InboxView")));
    EXPECT_THAT(Queue(), ElementsAre("InboxView*"));
}

TEST_F(Loader, AMadeViewSitsInTheRegionWithItsLayoutSetUp) {
    StartReady();
    FireShow<QuestView>("bridge");
    auto* quest = Find<QuestView>();
    auto& region = Obj("UiRoot/PebblefenMvp/UserInterface/Region");
    EXPECT_EQ(quest->Owner()->Parent(), &region);
    EXPECT_EQ(quest->LayoutParent(), region.GetComponent<Pebblefen::Framework::Ui::DeclarativeView>());
    // The layout parent and root are set although the view was made at run time, long after the
    // scene's own layout was built.
    EXPECT_EQ(quest->LayoutRoot(), Obj("UiRoot").GetComponent<Pebblefen::Framework::Ui::DeclarativeLayoutRoot>());
    EXPECT_TRUE(quest->IsInitialized());
    EXPECT_EQ(quest->Owner()->layer, DynamicViewPresenter::CanvasLayer);
}

TEST_F(Loader, ACanvasViewSkipsTheLayoutSetUp) {
    StartReady();
    FireShow<CardPackEventView>("pack");
    auto* view = Find<CardPackEventView>();
    ASSERT_NE(view, nullptr);
    // No layout root is set for this view, yet it is queued and shown like the others.
    EXPECT_EQ(view->LayoutRoot(), nullptr);
    EXPECT_THAT(Queue(), ElementsAre("CardPackEventView*"));
}

// ---- Start-up ----

TEST_F(Loader, ShowsBeforeTheCriticalPreloadWaitAndFollowInArrivalOrder) {
    // Loads are held before Start so that the critical preload can't finish, which keeps the
    // presenter in its deferral.
    loads->holdLoads = true;
    Start();
    FireShow<QuestView>("bridge");
    FireShow<ShopViewNew>("coins");
    EXPECT_EQ(Presenter().DeferredCount(), 2u);
    // The deferred shows haven't requested their templates; the critical preload is the one load
    // started so far.
    EXPECT_THAT(loads->started, ElementsAre("Templates/Views/WelcomeBackGiftView"));

    // Holding ends before Finish, so the loads that the deferred shows start next go through
    // without a second Finish.
    loads->holdLoads = false;
    loads->Finish();
    Frames(4);
    EXPECT_TRUE(Presenter().CriticalPreloadsDone());
    EXPECT_THAT(Queue(), ElementsAre("QuestView", "ShopViewNew*"));
    EXPECT_THAT(Find<ShopViewNew>()->received, ElementsAre("coins"));
}

TEST_F(Loader, AHideDuringTheDeferralDoesNotCancelTheDeferredShow) {
    loads->holdLoads = true;
    Start();
    FireShow<QuestView>("bridge");
    // During the deferral a hide or close finds nothing to act on, and the waiting show isn't
    // withdrawn. Once a template is loading it is different: there a hide stops the display.
    FireHide<QuestView>();
    FireClose<QuestView>();

    loads->holdLoads = false;
    loads->Finish();
    Frames(4);
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
}

TEST_F(Loader, AFailedCriticalPreloadStillEndsTheDeferral) {
    // The template is removed before Start, so the critical preload fails when the loads are let
    // go.
    loads->templates.erase("Templates/Views/WelcomeBackGiftView");
    TestSupport::LogCapture errors;
    loads->holdLoads = true;
    Start();
    FireShow<QuestView>("bridge");

    loads->holdLoads = false;
    loads->Finish();
    Frames(4);
    EXPECT_TRUE(Presenter().CriticalPreloadsDone());
    EXPECT_THAT(Queue(), ElementsAre("QuestView*"));
    EXPECT_THAT(errors.Messages(Engine::LogLevel::Exception), Contains(HasSubstr("WelcomeBackGiftView")));

    // A show fired after the failure is handled at once and isn't put aside, so the deferral is
    // really over and not just emptied.
    FireShow<LevelUpView>("level 7", 5);
    EXPECT_THAT(Queue(), ElementsAre("QuestView", "LevelUpView*"));
}

TEST_F(Loader, ADeferredShowThatFailsIsLoggedAndTheOthersStillCome) {
    loads->templates.erase("Templates/Views/QuestView");
    TestSupport::LogCapture errors;
    loads->holdLoads = true;
    Start();
    FireShow<QuestView>("bridge");
    // Fired after the failing view, so it proves that one failure doesn't stop the rest of the
    // deferred list.
    FireShow<LevelUpView>("level 7");

    loads->holdLoads = false;
    loads->Finish();
    Frames(4);
    EXPECT_THAT(Queue(), ElementsAre("LevelUpView*"));
    EXPECT_THAT(errors.Messages(Engine::LogLevel::Error),
                Contains(HasSubstr("Showing the deferred view QuestView failed")));
}

TEST_F(Loader, TheStartUpPreloadsTheCriticalViewThenTheLaterOnes) {
    StartReady();
    // The list is compared in full, so it fixes the order as well: the critical view comes first,
    // and a view added to the preloads has to be added here.
    EXPECT_THAT(loads->started, ElementsAre("Templates/Views/WelcomeBackGiftView", "Templates/Views/ShopViewNew",
                                            "Templates/Views/SettingsView", "Templates/Views/TaskRequirementView"));
    EXPECT_TRUE(Presenter().IsLoaded("WelcomeBackGiftView"));
    EXPECT_TRUE(Presenter().IsLoaded("ShopViewNew"));
    EXPECT_FALSE(Find<ShopViewNew>()->Owner()->ActiveSelf());  // made, switched off, not shown
}

// Legend: platform, megabytes of memory, whether views are preloaded.
struct PreloadCase {
    const char* platform;
    int memoryMb;
    bool preloads;
};
class PreloadGate : public testing::TestWithParam<PreloadCase> {};

// The limit applies to Android alone and includes its own value: 5120 megabytes still skip the
// preload, 5121 don't. Other platforms preload even with 1024.
TEST_P(PreloadGate, OnlySmallAndroidDevicesSkipPreloading) {
    EXPECT_EQ(DynamicViewPresenter::PreloadAllowed(GetParam().platform, GetParam().memoryMb), GetParam().preloads);
}

INSTANTIATE_TEST_SUITE_P(Devices, PreloadGate,
                         testing::Values(PreloadCase{"Android", 4096, false}, PreloadCase{"Android", 5120, false},
                                         PreloadCase{"Android", 5121, true}, PreloadCase{"Linux", 1024, true},
                                         PreloadCase{"iOS", 2048, true}));

// ---- Event views ----

class Schedule final : public Pebblefen::Ui::IEventSchedule {
public:
    // The list is read anew at each call, so a test can start an event in a running scene by
    // changing ids.
    std::vector<std::string> ActiveEventIds() const override { return ids; }
    std::vector<std::string> ids;
};

TEST_F(Loader, EventViewsArePreloadedOnceAnEventRuns) {
    auto schedule = std::make_shared<Schedule>();
    // The schedule is set before the scene starts, empty at first, so the presenter has one to ask
    // but no event to act on.
    eventSchedule = schedule;
    StartReady();
    Frames(3);
    EXPECT_THAT(loads->started, Not(Contains("Templates/Views/CardPackEventView")));

    // "CardPackEvent" stands in the middle of "SpringCardPackEvent", so the match is by contained
    // word, not by equality or by the beginning of the name.
    schedule->ids = {"SpringCardPackEvent__2024_05", "Collection__Summer"};
    Frames(3);
    EXPECT_TRUE(Presenter().IsLoaded("CardPackEventView"));
}

// Legend: the active event identifiers, the event views preloaded for them, in order.
struct EventCase {
    std::vector<std::string> ids;
    std::vector<std::string> views;
};
class EventPreloads : public Loader, public testing::WithParamInterface<EventCase> {};

TEST_P(EventPreloads, KeepTheViewsWhoseEventWordIsInARunningEventsName) {
    auto schedule = std::make_shared<Schedule>();
    schedule->ids = GetParam().ids;
    eventSchedule = schedule;
    StartReady();
    Frames(3);
    std::vector<std::string> eventViews;
    for (auto& address : loads->started) {
        // Cuts the common folder off the address, then drops the four views that are preloaded at
        // every start, so that only those loaded for events are left.
        std::string view = address.substr(std::string("Templates/Views/").size());
        if (view != "WelcomeBackGiftView" && view != "ShopViewNew" && view != "SettingsView" &&
            view != "TaskRequirementView")
            eventViews.push_back(view);
    }
    // The vectors are compared in order, so the sequence of the loads counts too.
    EXPECT_EQ(eventViews, GetParam().views);
}

// In the second case the endgame view comes first although its event is listed second, so the
// order doesn't follow the schedule. "ThriftShop" matches no event word, yet the tip jar view is
// loaded, as it is in the other cases.
INSTANTIATE_TEST_SUITE_P(Events, EventPreloads,
                         testing::Values(
                             // the name is the part before "__": "Collection" in the suffix counts for nothing
                             EventCase{{"CardPackEvent__Collection"},
                                       {"CardPackEventView", "TipJarRewardTrackTileEventView"}},
                             // without a collection resolver the list view is the plain one
                             EventCase{{"SummerCollection__3", "EndgameEvent__1"},
                                       {"EndgameEventView", "CollectionsListView", "CollectionOpenCrystalBallView",
                                        "CollectionFinalRewardView", "TipJarRewardTrackTileEventView"}},
                             EventCase{{"ThriftShop__2"}, {"TipJarRewardTrackTileEventView"}}));

TEST_F(Loader, TheCollectionListViewComesFromTheCurrentCollection) {
    struct Resolver final : Pebblefen::Ui::ICollectionResolver {
        // The pair names the view class and then the key. The template address is built from the
        // key, which is why "SpecialShop" is the one expected among the loads.
        ListView CurrentListView() const override { return {"ShopViewNew", "SpecialShop"}; }
    };
    auto schedule = std::make_shared<Schedule>();
    schedule->ids = {"Collection__Autumn"};
    eventSchedule = schedule;
    collectionResolver = std::make_shared<Resolver>();
    StartReady();
    Frames(3);
    EXPECT_THAT(loads->started, Contains("Templates/Views/SpecialShop"));
    EXPECT_TRUE(Presenter().IsLoaded("SpecialShop"));
}

// The first separator decides, so a second one later in the identifier changes nothing, and an
// identifier without a separator is returned whole.
TEST(EventPrefix, IsThePartBeforeTheFirstDoubleUnderscore) {
    EXPECT_EQ(DynamicViewPresenter::EventPrefix("CardPackEvent__2024__05"), "CardPackEvent");
    EXPECT_EQ(DynamicViewPresenter::EventPrefix("Endgame"), "Endgame");
}

}  // namespace
}  // namespace ViewsTest
