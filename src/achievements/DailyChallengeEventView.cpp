/*
 * Fills the challenge window, keeps its time text current and turns claims into flights of reward
 * items. SetData stores the data before anything else, because ShowTime, Fill and the completion
 * handler return early without it. Fill sorts the event's achievements by day, gives day 0 to the
 * progression bar and day n to tab n - 1, and hands both the same claim callback. That callback
 * leads to ClaimReward, which starts the Claim coroutine: it opens a flight, animates the rewards,
 * waits, finishes the flight and refreshes bar and tabs. Button listeners and claim callbacks hold
 * a Ref to the view, while landings hold shared pointers and need no view.
 */
#include "achievements/DailyChallengeEventView.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>

#include "achievements/DailyChallengeClaims.h"
#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "core/ILocalizedTextProvider.h"
#include "data/records/DailyChallengeEventState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/DailyChallengeFinalRewardView.h"
#include "rewards/IInfoScreens.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardItemView.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "ui/AudioClips.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/ViewType.h"

namespace Pebblefen::Achievements {

using View = DailyChallengeEventView;
using Data::AchievementEventType;

// The strings are the template's field names, so renaming a member here must leave its string
// alone unless the templates change too.
PF_SIGNAL_VIEW(DailyChallengeEventView, "DailyChallengeEventView",
               .Field("Title", &View::Title)
                   .Field("Description", &View::Description)
                   .Field("EventTimeRemaining", &View::EventTimeRemaining)
                   .Field("TabManager", &View::TabManager)
                   .Field("Progression", &View::Progression)
                   .Field("RewardEffects", &View::RewardEffects)
                   .Field("CurrencyIcon", &View::CurrencyIcon)
                   .Field("CloseButton", &View::CloseButton)
                   .Field("InfoButton", &View::InfoButton));

void View::Construct(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<AchievementTracker> tracker,
                     std::shared_ptr<DailyChallengeClaims> claims, std::shared_ptr<IAchievementEventCache> events,
                     std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<DayRecord> dayRecord,
                     Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Rewards::RewardVfx> rewardVfx,
                     Di::Optional<ItemPool> itemPool, Di::Optional<Core::ILocalizedTextProvider> texts,
                     Di::Optional<Rewards::ITileClickHandler> tileClick,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener, Di::Optional<Rewards::IInfoScreens> infoScreens,
                     Di::Optional<Ui::AudioClips> clips) {
    set_ = std::move(set);
    infoScreens_ = std::move(infoScreens);
    clips_ = std::move(clips);
    tracker_ = std::move(tracker);
    claims_ = std::move(claims);
    events_ = std::move(events);
    time_ = std::move(time);
    dayRecord_ = std::move(dayRecord);
    rewardInfo_ = std::move(rewardInfo);
    rewardVfx_ = std::move(rewardVfx);
    itemPool_ = std::move(itemPool);
    texts_ = std::move(texts);
    tileClick_ = std::move(tileClick);
    // Copied, not moved, because the base class is given the same tweener in the next statement.
    tweener_ = tweener;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
    // The signals parameter has been moved from by now, so the bus is reached through the base's
    // Signals().
    if (Signals())
        completed_ = Signals()->Subscribe<AchievementCompletedCommand::Signal>(
            [this](const AchievementCompletedCommand::Signal& s) {
                // A completion can arrive before SetData has stored any data, and it can belong to
                // another event. Both are dropped; one in this event's context makes the bar look
                // for milestones that are now complete.
                if (!activeEventData_ || !set_) return;
                const auto* definition = set_->GetAchievement(s.Achievement);
                if (!definition || !definition->InContext(activeEventData_->ActiveEventData.CachedName)) return;
                if (auto* progression = Progression.Get()) progression->CheckRewards();
            });
}

// The listeners capture a Ref instead of this, so a click that comes after the view is gone finds
// null and does nothing.
void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    if (auto* close = CloseButton.Get())
        if (auto* button = close->GetComponent<Engine::Button>())
            button->onClick.AddListener([self] {
                if (auto* view = self.Get()) view->OnCloseClicked();
            });
    if (auto* info = InfoButton.Get()) {
        if (!infoScreens_) info->SetActive(false);
        if (auto* button = info->GetComponent<Engine::Button>())
            button->onClick.AddListener([self] {
                if (auto* view = self.Get()) view->ShowEventInfo();
            });
    }
}

void View::ShowEventInfo() {
    if (infoScreens_) infoScreens_->ShowScreen(InfoScreen, InfoScreenOrder);
}

// The completion handler captures a bare this, so the subscription is replaced with an empty one
// before the view goes away.
void View::OnDestroy() { completed_ = {}; }

// Falls back to the key itself when there is no text provider or the lookup comes back empty, so a
// text without a translation shows its key and not a blank.
std::string View::Text(const std::string& key) const {
    if (!texts_) return key;
    const auto text = texts_->GetLocalString(key);
    return text.empty() ? key : text;
}

// Bundles raw pointers to objects this view holds, with null for each optional service that is
// absent. The Text function captures this, so the bundle must not be used after the view is
// destroyed.
DailyChallengeRowServices View::Services() {
    DailyChallengeRowServices services;
    services.Tracker = tracker_.get();
    services.Set = set_.get();
    services.RewardInfo = rewardInfo_ ? rewardInfo_.get() : nullptr;
    services.TileClick = tileClick_ ? tileClick_.get() : nullptr;
    services.Tweener = tweener_ ? tweener_.get() : nullptr;
    services.Text = [this](const std::string& key) { return Text(key); };
    return services;
}

// The lookup's result is ignored and the id judged by its content: it stays empty without a set or
// a clock. Claim takes an empty id to mean that no challenge is running.
std::string View::CurrentInstance() const {
    std::string id;
    if (set_ && time_) set_->TryGetActiveInstanceId(time_->Now(), AchievementEventType::DailyChallenge, id);
    return id;
}

// The pointer form of any_cast gives null on a different type instead of throwing, so a wrong
// payload is logged and the window keeps its earlier contents.
void View::SetData(const std::any& data) {
    const auto* given = std::any_cast<DailyChallengeEventViewData>(&data);
    if (!given) {
        Engine::Log::Error("[DailyChallengeEventView] opened without the challenge's data");
        return;
    }
    activeEventData_ = *given;
    const std::string instance = CurrentInstance();
    // An empty stored id means the first opening, with nothing to clear yet. On a change, say from
    // "a" to "b", the progression must be cleared before Fill runs, because its SetData does not
    // build markers again until Clear has reset it.
    if (!activeEventInstanceId_.empty() && activeEventInstanceId_ != instance) {
        Engine::Log::Info("New daily challenge event instance detected.  Resetting UI");
        if (auto* progression = Progression.Get()) progression->Clear();
        if (auto* tabs = TabManager.Get())
            for (int i = 0; i < tabs->Count(); ++i) tabs->ClearTasks(i);
    }
    activeEventInstanceId_ = instance;
    if (auto* title = Title.Get()) title->text = Text(given->ActiveEventData.Title);
    if (auto* description = Description.Get()) description->text = Text(given->ActiveEventData.Description);
    ShowTime();
    Fill();
}

void View::Fill() {
    if (!activeEventData_ || !tracker_ || !set_) return;
    const std::string& name = activeEventData_->ActiveEventData.CachedName;
    // Tasks by day, in the order each day first appears.
    std::vector<int> days;
    // The map alone would give days in numeric order, so the separate list keeps the order of
    // first appearance. Achievements of days 2, 0, 2, 1 give days {2, 0, 1}, with two ids under
    // day 2.
    std::map<int, std::vector<std::string>> byDay;
    for (const auto& [id, status] : tracker_->GetEventAchievements(name, false)) {
        const auto* definition = set_->GetAchievement(id);
        // A missing definition and a label without a day both end up as nullopt; such an
        // achievement is logged and skipped, and the rest are still shown.
        const auto day = definition ? DailyChallengeEvent::DayOf(*definition) : std::nullopt;
        if (!day) {
            Engine::Log::Error("Could not parse achievement CategoryLabel: " +
                               (definition ? definition->CategoryLabel : std::string()));
            continue;
        }
        if (!byDay.count(*day)) days.push_back(*day);
        byDay[*day].push_back(id);
    }
    Engine::Ref<View> self = SelfRef<View>();
    DailyChallengeClaimAction claim = [self](const std::string& id, Engine::GameObject* parent,
                                             const std::string& reason) {
        if (auto* view = self.Get()) view->ClaimReward(id, parent, reason);
    };
    const auto services = Services();
    auto* tabs = TabManager.Get();
    if (tabs) tabs->Init();
    for (int day : days) {
        if (day != 0) {
            // Day 0 holds the milestones, so day 1 goes to tab index 0, day 2 to index 1 and so
            // on.
            if (tabs) tabs->SetTasks(day - 1, byDay[day], services, claim);
            continue;
        }
        if (auto* progression = Progression.Get()) {
            // The order of these ids matters: the progression takes the last one as the final
            // milestone and the ones before it as markers.
            progression->SetData(byDay[day], services, claim, [self](const std::string& id) {
                if (auto* view = self.Get()) view->ClaimFinalReward(id);
            });
            // The bar is drawn first, then milestones that were completed before this opening are
            // claimed without waiting for a new completion signal.
            progression->UpdateProgress();
            progression->CheckRewards();
        }
    }
    // Days open on the calendar.
    tabsUnlocked_ =
        events_ && time_
            ? DailyChallengeEvent::DaysUnlocked(events_->GetContextStartDate(name), time_->Now()).value_or(0)
            : 0;
    // Without a tab manager the method ends here, before the flag below is set, so no seen days
    // are recorded for tabs that were not shown.
    if (!tabs) return;
    // Days opened since the player last looked play their unlock now.
    if (dayRecord_) tabs->SetSeenDays(dayRecord_->Data().LastTabViewUnlocked, tweener_ ? tweener_.get() : nullptr);
    // With two days open, indexes 0 and 1 are unlocked and index 2 onwards is locked; with zero
    // days open every tab is locked.
    for (int k = 0; k < tabs->Count(); ++k) tabs->SetTabLock(k, k >= tabsUnlocked_);
    int target = tabsUnlocked_ - 1;
    // Searching from the end makes the highest index win: with notifications on tabs 0 and 2, tab
    // 2 opens. Without any, the newest open day stays the target.
    for (int k = tabs->Count() - 1; k >= 0; --k)
        if (tabs->HasNotification(k)) {
            target = k;
            break;
        }
    tabs->SwitchTab(target);
    // The save is left to the next Update, so the tabs above were still given the previously
    // recorded count.
    updateLastTabViewUnlocked_ = true;
}

void View::Update() {
    // The flag is cleared before saving, so each Fill leads to one save and not one per frame.
    if (updateLastTabViewUnlocked_ && dayRecord_) {
        updateLastTabViewUnlocked_ = false;
        dayRecord_->Data().LastTabViewUnlocked = tabsUnlocked_;
        dayRecord_->ForceSave();
    }
    sinceTimer_ += static_cast<float>(GetRuntime().GetTime().deltaTime);
    if (sinceTimer_ >= 1.0f) {
        // Reset to zero and not reduced by one second: a 2.5 second frame causes one refresh, not
        // two. The dropped remainder does no harm because ShowTime reads the clock anew.
        sinceTimer_ = 0;
        ShowTime();
    }
}

void View::ShowTime() {
    auto* timer = EventTimeRemaining.Get();
    if (!timer || !activeEventData_ || !time_ || !events_) return;
    const auto end = events_->GetContextEndDate(activeEventData_->ActiveEventData.CachedName);
    const auto now = time_->Now();
    // An end date of UtcTime::min() is handled like a challenge that is already over.
    if (end == Engine::UtcTime::min() || now >= end) {
        timer->text = "0M 0S";
        return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
    // Each remainder feeds the next unit. 93784 seconds are 1 day, 2 hours and 3 minutes and show
    // as "1D 2H"; 5400 seconds show as "1H 30M". Minutes are left out once a full day remains.
    const long long days = left / 86400, hours = left % 86400 / 3600, minutes = left % 3600 / 60;
    timer->text = days > 0 ? std::to_string(days) + "D " + std::to_string(hours) + "H"
                           : std::to_string(hours) + "H " + std::to_string(minutes) + "M";
}

// ---- Claims --------------------------------------------------------------------------------------

void View::ClaimReward(const std::string& achievementId, Engine::GameObject* rewardParent, const std::string& reason) {
    // Held as a Ref because the row or marker may be destroyed while the claim runs. A null parent
    // becomes an empty Ref, and the items are then not moved to a start point.
    Engine::Ref<Engine::GameObject> parent = rewardParent ? rewardParent->SelfRef() : Engine::Ref<Engine::GameObject>();
    GetRuntime().Scheduler().Start(Claim(achievementId, parent, reason), Lifetime(), "DailyChallenge.Claim");
}

// The parameters are taken by value because the coroutine goes on after ClaimReward has returned,
// when references to the caller's strings could dangle.
Async::Task<void> View::Claim(std::string achievementId, Engine::Ref<Engine::GameObject> rewardParent,
                              std::string reason) {
    // Asked for again at claim time instead of using the stored id, so the claim names the
    // instance that runs now.
    const std::string instance = CurrentInstance();
    if (instance.empty()) {
        Engine::Log::Error("No active daily challenge found");
        co_return;
    }
    if (!claims_) co_return;
    const auto flight = claims_->BeginClaim(instance, achievementId, reason);
    if (!flight) {
        // Refused, or opened before a stop and only marked now: show what the achievements say.
        if (auto* progression = Progression.Get()) progression->UpdateProgress();
        co_return;
    }
    if (clips_)
        if (auto* spin = clips_->CurrencySpin.Get()) spin->Play();
    // Fired after the flight was granted, so a refused claim does not touch the currency display.
    // The signal with "UI" after the wait is its counterpart.
    if (Signals()) Signals()->Fire(Rewards::CurrencyVisibilitySignal{PopupsLayer});
    // Arrivals land the row's rewards in the order they arrive.
    auto landed = std::make_shared<int>(0);
    // A local copy for the arrival callback, which would otherwise have to capture this to reach
    // the member.
    auto claims = claims_;
    for (std::size_t i = 0; i < flight->Rewards.size(); ++i) {
        const auto& reward = flight->Rewards[i];
        // Without a pool or effects nothing flies, but the claim still goes through, since Finish
        // below runs either way. The same holds for a single item that cannot be spawned.
        if (!itemPool_ || !rewardVfx_) break;
        auto item = itemPool_->Spawn();
        auto* object = item ? item->Owner() : nullptr;
        if (!object) continue;
        if (rewardInfo_) {
            // A weak pointer, so a sprite that arrives late does not keep the item alive.
            std::weak_ptr<Rewards::RewardItemView> shown = item;
            item->SetSprite(rewardInfo_->GetRewardSpriteOrPlaceholder(reward, [shown](const std::string& s) {
                if (auto alive = shown.lock()) alive->SetSprite(s);
            }));
        }
        // From child i of the parent; a parent with fewer children sends the rest from itself.
        Engine::GameObject* from = rewardParent.Get();
        if (from && i < from->Children().size()) from = from->Children()[i].get();
        const auto start = from ? Rewards::ScreenPoints::PivotOf(*from) : std::nullopt;
        if (auto* effects = RewardEffects.Get()) object->SetParent(effects);
        object->GetTransform().localScale = {1, 1};
        if (start) Rewards::ScreenPoints::MoveTo(*object, *start);
        Engine::Vec2 destination = rewardVfx_->GetRewardDestination(reward);
        // Challenge points fly to the window's own icon; if that icon is unset or has no screen
        // point, the general destination stays.
        if (reward.Type == Data::RewardType::Currency && reward.Currency == Data::CurrencyType::DailyChallengePoints)
            if (auto* icon = CurrencyIcon.Get())
                destination = Rewards::ScreenPoints::PivotOf(*icon).value_or(destination);
        auto pool = itemPool_;
        // The callback owns a copy of the flight because the original lives in the coroutine's
        // frame, which may be gone when the item arrives.
        const auto copy = *flight;
        rewardVfx_->AnimateParticle(*object, true, false, destination, static_cast<float>(FlightSeconds),
                                    [claims, copy, landed, pool, item] {
                                        // The index counts arrivals, not items: if the third item
                                        // arrives first, it still lands reward 0. The reward lands
                                        // before the item goes back to the pool, so a pool that
                                        // refuses the item cannot prevent the landing.
                                        claims->Land(copy, (*landed)++);
                                        try {
                                            pool->Despawn(*item);
                                        } catch (const std::logic_error&) {
                                        }
                                    });
    }
    // The wait is 1.5 seconds against a flight of 1.25, which leaves 0.25 seconds for late
    // arrivals. Keep it longer than the flight, or Finish will land rewards that are still in the
    // air.
    co_await GetRuntime().Scheduler().Delay(FlightWaitSeconds);
    if (Signals()) Signals()->Fire(Rewards::CurrencyVisibilitySignal{"UI"});
    // What did not arrive lands now; then the row is delivered and the achievement claimed.
    claims_->Finish(*flight);
    // Refreshed after Finish so that bar and tabs read the new state. Both Refs are resolved
    // again, since the objects may have gone during the wait.
    if (auto* progression = Progression.Get()) progression->UpdateProgress();
    if (auto* tabs = TabManager.Get())
        for (int k = 0; k < tabs->Count(); ++k)
            if (auto* tab = tabs->Tab(k)) tab->RefreshState();
}

// Claims nothing itself: it copies the achievement's id, stat, target and rewards into the final
// window's data and asks for that window to open.
void View::ClaimFinalReward(const std::string& achievementId) {
    const auto* definition = set_ ? set_->GetAchievement(achievementId) : nullptr;
    if (!definition) return;
    Rewards::DailyChallengeFinalRewardView::DailyChallengeFinalRewardViewData data;
    data.Achievement.AchievementId = achievementId;
    data.Achievement.Stat = definition->StatId;
    // The target is filled in for achievements counted by a long stat; for other kinds it keeps
    // its default.
    if (const auto* stat = dynamic_cast<const Data::AchievementStatDataLong*>(definition))
        data.Achievement.Target = static_cast<double>(stat->TargetAmount);
    if (const auto* rewards = definition->Reward()) data.Achievement.Rewards = *rewards;
    if (!Signals()) return;
    Signals()->Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::DailyChallengeFinalRewardView>(),
                                       .Data = data,
                                       .OverlayClickClosesView = false,
                                       .Priority = 100});
}

void View::OnCloseClicked() {
    // The callback is copied out before Close, so it can still run afterwards whatever closing
    // does to the view's data.
    auto onClose = activeEventData_ ? activeEventData_->OnClose : std::function<void()>();
    Close();
    if (onClose) onClose();
}

}  // namespace Pebblefen::Achievements
