// The display queue on its own: plain views and an overlay that note what is done to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "framework/core/DefaultServerSettings.h"

#include "framework/ui/ViewDisplayManager.h"
#include "platform/base/Log.h"
#include "support/RecordingAnalytics.h"

using Pebblefen::Framework::Core::ICoreServerSettings;
using Pebblefen::Framework::Ui::IAbstractView;
using Pebblefen::Framework::Ui::ISharedOverlayView;
using Pebblefen::Framework::Ui::ViewDisplayManager;
using testing::ElementsAre;

namespace {

// A view that forwards Show to the manager, as the real base does, and counts its shows.
class FakeView final : public IAbstractView {
public:
    // The manager is kept by reference, so it must outlive the view. The fixture sees to that by
    // declaring its list of views after the manager.
    FakeView(std::string name, int priority, ViewDisplayManager& manager)
        : name_(std::move(name)), priority_(priority), manager_(manager) {}

    // The flag goes up before the manager is told, so a view that has to wait or is blocked must
    // be switched off again by the manager. The manager shows the top view through this same
    // method, which then calls back into it; shows therefore counts those repeats as well.
    void Show() override {
        ++shows;
        active = true;
        manager_.Show(self.lock());
    }
    void Hide() override { manager_.Hide(self.lock()); }
    void Close() override { manager_.Close(self.lock()); }
    // Changes the flag alone and leaves the shows count as it is, so tests can tell being switched
    // on from being shown.
    void SetActive(bool on) override { active = on; }
    bool SupportsPromo() const override { return promo; }
    int Priority() const override { return priority_; }
    std::string ViewName() const override { return name_; }
    bool IsViewClosedOnOverlayClick() const override { return true; }
    int InsertionOrder() const override { return order_; }
    void SetInsertionOrder(int order) override { order_ = order; }

    void SetPriority(int p) { priority_ = p; }

    // Weak, because a shared pointer to itself would keep the view alive for ever. View() fills it
    // in; until then lock() gives null and the manager would be handed no view.
    std::weak_ptr<Pebblefen::Framework::Ui::IAbstractView> self;
    bool active = false;
    bool promo = false;
    int shows = 0;

private:
    std::string name_;
    int priority_;
    // Stays -1 until SetInsertionOrder is called.
    int order_ = -1;
    ViewDisplayManager& manager_;
};

class FakeOverlay final : public ISharedOverlayView {
public:
    bool IsActive() const override { return active; }
    void SetActive(bool on) override { active = on; }
    void ShowSpinner() override {}
    void HideSpinner() override {}
    void ShowPromo() override { promo = true; }
    void HidePromo() override { promo = false; }
    float LastShowTime() const override { return 0; }
    // The view is stored weakly, so the overlay never keeps one alive. After the last owner lets
    // go, CurrentView() gives null.
    void SetCurrentView(std::shared_ptr<IAbstractView> view) override { current = view; }
    std::shared_ptr<IAbstractView> CurrentView() const override { return current.lock(); }

    bool active = false;
    bool promo = false;
    std::weak_ptr<IAbstractView> current;
};

// Only the screen-name switch matters here; every other setting is off or empty.
// The fallback settings, ready, with screen-name events switchable.
class FakeSettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    // The switch is read at every call, so a test can turn it off after the manager has been
    // built.
    bool EnableFirebaseScreenNameEvents() override { return enabled; }
    bool IsReady() const override { return true; }
    bool enabled = true;
};

class DisplayQueue : public testing::Test {
protected:
    void SetUp() override { Engine::Log::SetQuiet(true); }
    void TearDown() override { Engine::Log::SetQuiet(false); }

    // The list keeps the view alive after the caller's pointer is gone, which is what lets a test
    // write View("News", 0)->Show() as one statement. To make a view disappear, a test must drop
    // both its own pointer and the one in the list.
    std::shared_ptr<FakeView> View(const std::string& name, int priority) {
        auto v = std::make_shared<FakeView>(name, priority, manager);
        v->self = v;
        views.push_back(v);
        return v;
    }
    // Names of the views that are on, bottom to top of the queue.
    std::vector<std::string> Queue() const {
        // A star marks a view whose flag is on: Shop waiting under an active News reads as "Shop",
        // "News*". Entries are dereferenced unchecked, so this must not run while a destroyed view
        // is still queued.
        std::vector<std::string> out;
        for (auto& v : manager.Queue()) out.push_back(v->ViewName() + (dynamic_cast<FakeView&>(*v).active ? "*" : ""));
        return out;
    }
    // Gives "-" both when no view was set and when the one that was set has been destroyed.
    std::string Current() const {
        auto v = overlay->current.lock();
        return v ? v->ViewName() : "-";
    }

    std::shared_ptr<FakeOverlay> overlay = std::make_shared<FakeOverlay>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = TestSupport::ReadyAnalytics();
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    // The overlay, analytics and settings are declared above because the manager's initialiser
    // takes them. The empty second argument leaves out the prompt factory, which the last test
    // depends on.
    ViewDisplayManager manager{overlay,
                               {},
                               Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(analytics),
                               Di::Optional<ICoreServerSettings>(settings)};
    std::vector<std::shared_ptr<FakeView>> views;
};

TEST_F(DisplayQueue, EqualPrioritiesPutTheLaterOnTopAndHidingItBringsTheEarlierBack) {
    auto shop = View("Shop", 0), news = View("News", 0);
    shop->Show();
    news->Show();
    EXPECT_THAT(Queue(), ElementsAre("Shop", "News*"));
    EXPECT_EQ(Current(), "News");
    EXPECT_TRUE(overlay->active);

    news->Hide();
    EXPECT_THAT(Queue(), ElementsAre("Shop*"));
    EXPECT_EQ(Current(), "Shop");
    // Shop appears twice: hiding News brings it back to the screen, and that return is reported
    // like a first showing.
    EXPECT_THAT(analytics->screens, ElementsAre("Shop", "News", "Shop"));
}

TEST_F(DisplayQueue, AHigherViewTakesTheScreenAndTheLowerOneWaitsForIt) {
    auto shop = View("Shop", 0), levelUp = View("LevelUp", 5);
    shop->Show();
    levelUp->Show();
    EXPECT_THAT(Queue(), ElementsAre("Shop", "LevelUp*"));

    levelUp->Hide();
    EXPECT_THAT(Queue(), ElementsAre("Shop*"));
}

TEST_F(DisplayQueue, ALowerViewWaitsAndTheTopIsShownOnceMore) {
    auto levelUp = View("LevelUp", 5), shop = View("Shop", 0);
    levelUp->Show();
    // The count is taken as a baseline instead of assuming 1, since showing a view can pass
    // through its Show more than once.
    int shows = levelUp->shows;
    shop->Show();
    EXPECT_THAT(Queue(), ElementsAre("Shop", "LevelUp*"));
    EXPECT_EQ(levelUp->shows, shows + 1);  // switched off with the others, then shown again
}

TEST_F(DisplayQueue, HidingAViewBelowTheTopKeepsItQueuedAndClosingDropsIt) {
    auto shop = View("Shop", 0), quest = View("Quest", 0), levelUp = View("LevelUp", 5);
    shop->Show();
    quest->Show();
    levelUp->Show();

    // Hide and Close differ below the top. Shop keeps its place after Hide, while Quest leaves the
    // queue at Close, so Shop is what remains once LevelUp is closed.
    shop->Hide();
    EXPECT_THAT(Queue(), ElementsAre("Shop", "Quest", "LevelUp*"));
    quest->Close();
    EXPECT_THAT(Queue(), ElementsAre("Shop", "LevelUp*"));

    levelUp->Close();
    EXPECT_THAT(Queue(), ElementsAre("Shop*"));
}

TEST_F(DisplayQueue, ASecondShowOfAQueuedViewChangesNothing) {
    auto shop = View("Shop", 0), quest = View("Quest", 0);
    shop->Show();
    quest->Show();
    int order = shop->InsertionOrder();

    // The manager is called directly here, past FakeView::Show, so the view's own flag is not
    // raised and the queue is seen exactly as the manager leaves it.
    shop->SetPriority(9);
    manager.Show(shop);
    EXPECT_EQ(shop->InsertionOrder(), order);
    EXPECT_THAT(Queue(), ElementsAre("Shop", "Quest*"));

    // The new priority counts from the next show of another view.
    View("News", 0)->Show();
    // With the new priority Shop (9) sorts above both views of priority 0, and of those two the
    // later, News, lies above Quest.
    EXPECT_THAT(Queue(), ElementsAre("Quest", "News", "Shop*"));
}

TEST_F(DisplayQueue, AViewThatShowsItselfAgainWhileItWaitsStaysOff) {
    auto shop = View("Shop", 0), levelUp = View("LevelUp", 5);
    shop->Show();
    levelUp->Show();
    // Shop raises its own flag before it reaches the manager, so this fails if an already queued
    // view is simply ignored without being switched off.
    shop->Show();
    EXPECT_THAT(Queue(), ElementsAre("Shop", "LevelUp*"));

    // The block of 10 is above both priorities, 0 and 5, so even the top view has to stay off when
    // it shows itself again.
    manager.BlockViews(10);
    levelUp->Show();
    EXPECT_THAT(Queue(), ElementsAre("Shop", "LevelUp"));
}

TEST_F(DisplayQueue, ABlockHoldsBackLowViewsTogetherWithTheOverlay) {
    auto rating = View("Rating", -100);
    rating->Show();
    ASSERT_THAT(Queue(), ElementsAre("Rating*"));

    manager.BlockViews(-50);
    EXPECT_THAT(Queue(), ElementsAre("Rating"));
    EXPECT_FALSE(overlay->active);
    EXPECT_TRUE(manager.NothingDisplayed());
    EXPECT_EQ(Current(), "-");

    auto shop = View("Shop", 0);
    shop->Show();
    EXPECT_THAT(Queue(), ElementsAre("Rating", "Shop*"));
    // With Shop gone, Rating is on top again, yet at -100 it is still below the block of -50. It
    // stays queued and off until the block is lifted.
    shop->Hide();
    EXPECT_THAT(Queue(), ElementsAre("Rating"));

    manager.UnblockViews();
    EXPECT_THAT(Queue(), ElementsAre("Rating*"));
    EXPECT_TRUE(overlay->active);
    EXPECT_EQ(manager.BlockedPriority(), INT_MIN);
}

TEST_F(DisplayQueue, AViewShownWhileBlockedWaitsWithoutTheOverlay) {
    manager.BlockViews(-50);
    auto update = View("OptionalUpdate", INT_MIN);
    // The overlay is forced on first, so that finding it off afterwards proves the manager
    // switched it off and did not merely leave it alone.
    overlay->active = true;
    update->Show();
    EXPECT_THAT(Queue(), ElementsAre("OptionalUpdate"));
    EXPECT_FALSE(overlay->active);
    EXPECT_TRUE(manager.IsBlocked(update));
}

// Legend: the priorities queued, the block (INT_MIN: none), whether nothing counts as displayed.
struct NothingDisplayedCase {
    std::vector<int> priorities;
    int block;
    bool nothing;
};
class NothingDisplayed : public DisplayQueue, public testing::WithParamInterface<NothingDisplayedCase> {};

TEST_P(NothingDisplayed, CountsOnlyViewsAtOrAboveTheBlock) {
    // INT_MIN stands for no block, so BlockViews is not called at all for those rows.
    if (GetParam().block != INT_MIN) manager.BlockViews(GetParam().block);
    int n = 0;
    for (int p : GetParam().priorities) View("V" + std::to_string(n++), p)->Show();
    EXPECT_EQ(manager.NothingDisplayed(), GetParam().nothing);
}

// The limit itself counts as displayed: with a block of -50, priorities -100 and -60 leave nothing
// displayed, but -100 and -50 do not. With no block, even a view of priority INT_MIN counts, as it
// is not below INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Queue, NothingDisplayed,
    testing::Values(NothingDisplayedCase{{}, INT_MIN, true}, NothingDisplayedCase{{0}, INT_MIN, false},
                    NothingDisplayedCase{{INT_MIN}, INT_MIN, false}, NothingDisplayedCase{{-100, -60}, -50, true},
                    NothingDisplayedCase{{-100, -50}, -50, false}, NothingDisplayedCase{{}, -50, true}));

TEST_F(DisplayQueue, CloseAllViewsEmptiesTheQueueAndReportsTheDefaultScreen) {
    View("Shop", 0)->Show();
    View("LevelUp", 5)->Show();
    View("Quest", 1)->Show();
    manager.CloseAllViews();
    EXPECT_TRUE(manager.Queue().empty());
    // The loop goes over the fixture's own list, because the manager's queue is already empty and
    // could not show a view that was left on.
    for (auto& v : views) EXPECT_FALSE(v->active) << v->ViewName();
    EXPECT_FALSE(overlay->active);
    EXPECT_EQ(Current(), "-");
    EXPECT_EQ(analytics->screens.back(), "Default");
}

TEST_F(DisplayQueue, ScreensAreReportedOnlyWhenTheSettingAllowsIt) {
    settings->enabled = false;
    auto shop = View("Shop", 0);
    shop->Show();
    shop->Hide();
    EXPECT_TRUE(analytics->screens.empty());
}

TEST_F(DisplayQueue, ThePromoPanelFollowsTheTopView) {
    auto shop = View("Shop", 0), levelUp = View("LevelUp", 5);
    shop->promo = true;
    shop->Show();
    EXPECT_TRUE(overlay->promo);
    levelUp->Show();
    EXPECT_FALSE(overlay->promo);
}

TEST_F(DisplayQueue, AViewThatIsGoneIsLoggedAndDropped) {
    std::vector<std::string> errors;
    // The listener writes to errors by reference, so errors is declared first and outlives it. It
    // receives entries even though the fixture has made the log quiet.
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (e.level == Engine::LogLevel::Error) errors.push_back(e.message);
    });
    auto shop = View("Shop", 0);
    shop->Show();
    // Both owners are dropped here, the list and the local pointer. The queue's own entry does not
    // keep the view alive, so the next Show meets an empty one.
    views.clear();
    shop.reset();

    View("Quest", 0)->Show();
    EXPECT_THAT(Queue(), ElementsAre("Quest*"));
    EXPECT_THAT(errors, ElementsAre("Null view in ViewDisplayManager"));
}

TEST_F(DisplayQueue, HideCurrentWithATopThatIsGoneStillShowsTheNextView) {
    auto shop = View("Shop", 0);
    shop->Show();
    auto quest = View("Quest", 0);
    quest->Show();
    // Quest was added last, so pop_back drops its pointer and the reset below drops the other. The
    // dead entry is still on top when HideCurrent runs.
    views.pop_back();
    quest.reset();

    manager.HideCurrent();
    EXPECT_THAT(Queue(), ElementsAre("Shop*"));
    manager.CloseAllViews();
    EXPECT_TRUE(manager.Queue().empty());
}

TEST_F(DisplayQueue, EmptyAndOutOfRangeRequestsDoNothing) {
    manager.HideCurrent();
    // Remove takes an index or a view. Tried here are indexes into an empty queue, a negative one,
    // a view that was never queued, and index 1 when the sole entry is at 0.
    manager.Remove(3);
    manager.Remove(-1);
    auto shop = View("Shop", 0);
    manager.Remove(shop);
    shop->Show();
    manager.Remove(1);
    EXPECT_THAT(Queue(), ElementsAre("Shop*"));
}

TEST_F(DisplayQueue, RemoveTakesAViewOutWithoutTouchingTheScreen) {
    auto shop = View("Shop", 0), quest = View("Quest", 0);
    shop->Show();
    quest->Show();
    manager.Remove(quest);
    // Shop has no star: it is on top of the queue again, but Remove does not bring it back to the
    // screen as Hide would.
    EXPECT_THAT(Queue(), ElementsAre("Shop"));
    EXPECT_TRUE(quest->active);  // still on: Remove only edits the queue
}

TEST_F(DisplayQueue, WithoutAPromptFactoryNoPromptIsMade) { EXPECT_EQ(manager.NewUserPromptView(), nullptr); }

}  // namespace
