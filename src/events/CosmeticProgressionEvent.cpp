/*
 * Takes an event instance from its start, through purchases, to the exchange of leftover points.
 * The instance id in the saved record is the key to the rest: its prefix names the configuration
 * that prices, levels, dialogs and the view prefab come from. Opening the screen hands it
 * callbacks into this object, so a purchase travels from the screen through BuyItem to the rewards
 * service, and the screen then reads the saved flags back. The balance noted at each opening later
 * decides which item the notification waits for. Ending settles the exchange first; OnEventEnded
 * clears the purchases for the next instance.
 */
#include "events/CosmeticProgressionEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "events/CosmeticEventRewards.h"
#include "events/ICosmeticEventDefinitions.h"
#include "events/ICosmeticEventSettings.h"
#include "rewards/UnclaimedRewardsView.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tutorial/engine/TutorialState.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/SignalView.h"

namespace Pebblefen::Events {

// The check reads the member, not the parameter, because the parameter has already been moved
// from. Texts and tutorial may be absent, and the methods that use them test for that.
CosmeticProgressionEvent::CosmeticProgressionEvent(
    std::shared_ptr<CosmeticEventServices> services,
    std::shared_ptr<Framework::Data::ISaveManager<CosmeticProgressionEventState>> state,
    std::shared_ptr<CosmeticEventRewards> rewards, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Framework::Data::ISaveManager<Tutorial::TutorialState>> tutorial)
    : AbstractScheduledCosmeticEvent(std::move(services), std::move(state), "CosmeticProgressionEvent"),
      rewards_(std::move(rewards)),
      texts_(std::move(texts)),
      tutorial_(std::move(tutorial)) {
    if (!rewards_) throw std::invalid_argument("The cosmetic progression event needs its rewards");
}

// The social switch is needed on both paths. A grand opening replaces only the task, and the short
// circuit then leaves the task unasked.
bool CosmeticProgressionEvent::CheckPrerequisites() {
    if (s_->settings->IsSocialEnabled() &&
        (s_->eventSchedule->IsGrandOpeningActive() || TaskCompleted(s_->settings->CosmeticProgressionEventTrigger())))
        return true;
    Engine::Log::Info("Cosmetic Event not ready yet");
    return false;
}

// The fallback covers two cases: no running instance, and an instance whose prefix has no
// configuration in the schedule. Callers therefore get a usable reference without a null test, but
// cannot tell from it that an instance is running.
const Data::CosmeticProgressionEventData& CosmeticProgressionEvent::GetActiveEventData() const {
    const auto& instance = eventState_->Data().ActiveEventInstance;
    const Data::CosmeticProgressionEventData* found = nullptr;
    std::string configName;
    if (instance) {
        configName = CosmeticEventRewards::Prefix(*instance);
        found = s_->eventSchedule->GetConfig<Data::CosmeticProgressionEventData>(configName);
    }
    Engine::Log::Info("[GO_DBG] GetActiveEventData: grandOpening=" +
                      std::string(s_->eventSchedule->IsGrandOpeningActive() ? "true" : "false") + " instance=" +
                      instance.value_or("null") + " config=" + (configName.empty() ? "null" : configName));
    Engine::Log::Info("[GO_DBG] GetActiveEventData: found=" + (found ? found->CachedName : std::string("null")) +
                      " viewPrefab=" + (found && !found->ViewPrefabName.empty() ? found->ViewPrefabName : "null"));
    return found ? *found : s_->definitions->DefaultCosmeticProgression();
}

// An empty prefab name becomes nullopt; the callers here turn that back into an empty string for
// the signal and the preload.
std::optional<std::string> CosmeticProgressionEvent::ResolveViewPrefabName() const {
    const auto& name = GetActiveEventData().ViewPrefabName;
    if (name.empty()) return std::nullopt;
    return name;
}

// Works from the balance at the last opening, not the current one. With 120 points then and costs
// 200, 100 and 150, the candidates are positions 0 and 2, sorted to 2 and 0; position 2 is
// returned unless it is bought, then 0.
int CosmeticProgressionEvent::GetIndexOfLowestAvailableItem(int level) const {
    const auto& data = GetActiveEventData();
    if (level < 0 || level >= static_cast<int>(data.Levels.size())) return -1;
    const auto& items = data.Levels[static_cast<std::size_t>(level)].Items;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (static_cast<float>(items[static_cast<std::size_t>(i)].Cost) > lastViewCurrencyBalance_)
            candidates.push_back(i);
    // Positions are sorted rather than items, since the result must index the level's own list.
    // The stable sort keeps equal costs in item order.
    std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
        return items[static_cast<std::size_t>(a)].Cost < items[static_cast<std::size_t>(b)].Cost;
    });
    const auto& state = eventState_->Data();
    for (int i : candidates)
        if (!state.IsBought(level, i)) return i;
    return -1;
}

// Lights the pip when the points have grown enough for something that was too dear at the last
// look. If 120 points were seen then and the cheapest dearer item costs 150, a balance of 150 is
// enough and 149 is not.
bool CosmeticProgressionEvent::ShouldActivateNotification() {
    if (!IsActive()) return false;
    const auto& data = GetActiveEventData();
    const auto& state = eventState_->Data();
    for (int level = 0; level < static_cast<int>(data.Levels.size()); ++level) {
        // The first unfinished level decides the answer alone, because the screen locks the levels
        // after it.
        if (state.IsAllBought(level)) continue;
        const int lowest = GetIndexOfLowestAvailableItem(level);
        if (lowest < 0) return false;
        const int cost = data.Levels[static_cast<std::size_t>(level)].Items[static_cast<std::size_t>(lowest)].Cost;
        return s_->currencyTracker->GetBalance(GetCurrencyType()) >= static_cast<float>(cost);
    }
    return false;
}

void CosmeticProgressionEvent::ShowEventView() {
    const auto& instance = eventState_->Data().ActiveEventInstance;
    const ActiveEventRecord* record = nullptr;
    // The loop dereferences the instance id, so it runs only while the event is active.
    if (IsActive())
        for (const auto& r : s_->eventSchedule->Events())
            if (r.Id == *instance) record = &r;
    // The screen needs the end date from the schedule's record, so without one a refresh is
    // started and nothing is shown.
    if (!record) {
        StartRefresh();
        return;
    }
    const auto& data = GetActiveEventData();
    // A completed level whose rewards were never paid (a stop between the purchase and its
    // level's payment cannot leave one, but an older record can) is paid on opening.
    rewards_->PayCompletedLevels(data);
    // The configuration is copied into the view data, but purchases are read through a callback,
    // so each redraw sees the current flags. The callbacks capture this object.
    CosmeticProgressionEventViewData viewData{
        data,
        record->EndDate,
        Data::CurrencyType::CosmeticProgressionPoints,
        data.CurrencySprite,
        [this] { OnViewClosed(); },
        [this](int level, int index) { return BuyItem(level, index); },
        [this]() -> const CosmeticProgressionEventState& { return eventState_->Data(); }};
    lastViewData_ = viewData;
    s_->signalBus->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(ViewName),
                                                       .PrefabName = ResolveViewPrefabName().value_or(std::string()),
                                                       .Data = viewData});
    // Must be set before PlayIntroIfNecessary below, which does nothing while the screen is not
    // being viewed.
    isViewing_ = true;
    if (auto* button = Button())
        if (auto* pip = button->NotificationPip.Get()) pip->Owner()->SetActive(false);
    // This becomes the new baseline for the pip: what the player can afford now has been seen, and
    // only dearer items can light it again.
    lastViewCurrencyBalance_ = s_->currencyTracker->GetBalance(GetCurrencyType());
    PlayIntroIfNecessary();
}

void CosmeticProgressionEvent::SendAnalytics(Core::PebblefenEvents event, const std::string& instanceId) {
    s_->analytics->Invoke(event,
                          {{"EventId", CosmeticEventRewards::Prefix(instanceId)}, {"EventInstanceId", instanceId}});
}

// The record is taken by value so that it lives in the coroutine's frame across the waits.
Async::Task<void> CosmeticProgressionEvent::OnNewEventInstanceStarted(ActiveEventRecord activeEvent,
                                                                      bool isEventStart) {
    // The object may be destroyed during a wait. The weak pointer is a local of the coroutine, so
    // it can be tested after each co_await before any member is touched.
    std::weak_ptr<int> alive = alive_;
    SendAnalytics(isEventStart ? Core::PebblefenEvents::EventStart : Core::PebblefenEvents::EventActive,
                  activeEvent.Id);
    // Set before the prefab name is resolved below, since the configuration is found through this
    // id; otherwise the preload would use the previous instance's view or the default.
    eventState_->Data().ActiveEventInstance = activeEvent.Id;
    activeEventEndDate_ = activeEvent.EndDate;
    co_await EnableEventButton();
    if (alive.expired()) co_return;
    if (auto* views = s_->views.get(); views && !Ui::ViewType::Named(ViewName).IsEmpty()) {
        co_await views->PreloadView(ViewName, ResolveViewPrefabName().value_or(std::string()));
        if (alive.expired()) co_return;
    }
    UpdateNotificationPip();
    eventState_->ForceSave();
    CheckEventCompletion();
}

// Missing level payments are made first, then the purchase. The outcome goes back to the screen
// unchanged, and a purchase that completes a level may also schedule that level's dialog.
CosmeticEventRewards::Purchase CosmeticProgressionEvent::BuyItem(int level, int index) {
    if (!IsActive()) return {CosmeticEventRewards::Outcome::NoInstance};
    const auto& data = GetActiveEventData();
    rewards_->PayCompletedLevels(data);
    const auto bought = rewards_->BuyProgressionItem(data, level, index);
    const std::string dialog =
        bought.LevelCompleted ? data.Levels[static_cast<std::size_t>(level)].CompletionDialogId : std::string();
    // The delayed coroutine gets the bus and the dialog id as parameters, which are kept in its
    // frame. Captures would live in the temporary lambda, which is gone before the delay ends.
    if (!dialog.empty() && s_->signalBus->IsDeclared<Tasks::DialogPlayer::PlayDialogSignal>())
        s_->scheduler->Start(
            [](std::shared_ptr<Di::SignalBus> bus, Async::Scheduler& scheduler, std::string id) -> Async::Task<void> {
                co_await scheduler.Delay(CompletionDialogDelaySeconds);
                bus->Fire(Tasks::DialogPlayer::PlayDialogSignal{id, true});
            }(s_->signalBus, *s_->scheduler, dialog),
            alive_, "CosmeticProgressionEvent.CompletionDialog");
    return bought;
}

void CosmeticProgressionEvent::PlayIntroIfNecessary() {
    auto& state = eventState_->Data();
    if (state.IsIntroduced || !isViewing_) return;
    // Without tutorial data the intro stays unplayed and unmarked, so a later opening can try
    // again.
    if (!tutorial_ || !tutorial_->Data().IsTutorialPhaseCompleted(TutorialPhase)) return;
    const auto& intro = GetActiveEventData().IntroDialogId;
    if (!intro.empty() && s_->signalBus->IsDeclared<Tasks::DialogPlayer::PlayDialogSignal>())
        s_->signalBus->Fire(Tasks::DialogPlayer::PlayDialogSignal{intro, true});
    // Marked and saved even when the configuration has no intro or the dialog signal is not
    // declared, so this check is not repeated for the instance.
    state.IsIntroduced = true;
    eventState_->ForceSave();
}

// Returns true only when this call fired the signal. An instance the schedule already counts as
// completed returns false, which keeps OnSameEventRefreshed from starting another refresh for it.
bool CosmeticProgressionEvent::CheckEventCompletion() {
    if (!IsActive()) return false;
    const std::string instance = *eventState_->Data().ActiveEventInstance;
    if (s_->eventSchedule->IsEventCompleted(instance)) return false;
    const auto& data = GetActiveEventData();
    // Without this test a configuration with no levels would pass the loop below and count as
    // completed.
    if (data.Levels.empty()) return false;
    for (int level = 0; level < static_cast<int>(data.Levels.size()); ++level)
        if (!eventState_->Data().IsAllBought(level)) return false;
    s_->signalBus->Fire(EventCompletedSignal{instance});
    return true;
}

void CosmeticProgressionEvent::OnSameEventRefreshed(const ActiveEventRecord&) {
    // A newly completed instance asks the schedule again at once: its answer decides what follows.
    if (CheckEventCompletion()) StartRefresh();
}

// With a conversion of 100, a balance of 250 gives 2.5, rounded up to 3 energy; 101 gives 2, and
// exactly 100 gives none.
std::optional<Data::RewardData> CosmeticProgressionEvent::EndExchange(float balance) {
    float conversion = s_->settings->CosmeticProgressionPointConversion();
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(conversion > 0)) {
        Engine::Log::Error("Invalid CosmeticProgressionPointConversion " + std::to_string(conversion) + "; using " +
                           std::to_string(static_cast<int>(DefaultPointConversion)));
        conversion = DefaultPointConversion;
    }
    if (!(balance > conversion)) return std::nullopt;
    const double amount = std::ceil(static_cast<double>(balance) / conversion);
    // Checked before the cast to int, because converting a floating value outside the range of int
    // is undefined behaviour.
    if (!(amount <= std::numeric_limits<int>::max())) {
        Engine::Log::Error("The leftover cosmetic points exchange is out of range");
        return std::nullopt;
    }
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = Data::CurrencyType::Energy;
    reward.Value = std::to_string(static_cast<int>(amount));
    return reward;
}

// The amount is worked out from the balance before the settlement is made. The settlement is
// called even when there is nothing to exchange; only the popup depends on an amount.
Async::Task<void> CosmeticProgressionEvent::ProcessEndOfEvent() {
    const std::string instance = eventState_->Data().ActiveEventInstance.value_or(std::string());
    SendAnalytics(Core::PebblefenEvents::EventEnd, instance);
    const auto exchange = EndExchange(s_->currencyTracker->GetBalance(GetCurrencyType()));
    // Granted now, under the popup's own key: the popup only shows it (its claim is refused).
    rewards_->SettleProgressionEnd(exchange);
    if (exchange) {
        Rewards::UnclaimedRewardsView::UnclaimedRewardsData popup;
        popup.Title = texts_ ? texts_->GetLocalString("CosmeticProgressionEvent_END_TITLE")
                             : std::string("CosmeticProgressionEvent_END_TITLE");
        popup.Description = "The event has ended. We traded your leftover buttons for rewards!";
        popup.RewardReason = CosmeticEventRewards::EndReason;
        popup.UnclaimedRewards = {*exchange};
        popup.EventId = CosmeticEventRewards::Prefix(instance);
        popup.EventInstanceId = instance;
        s_->signalBus->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named("UnclaimedRewardsView"),
                                                           .Data = popup,
                                                           .OverlayClickClosesView = false,
                                                           .Priority = -100});
    }
    co_return;
}

// Flags are stored by level position and not by instance, so any left here would mark items of the
// next instance as bought. Clearing the intro flag lets the next instance play its own.
void CosmeticProgressionEvent::OnEventEnded() {
    auto& state = eventState_->Data();
    state.BoughtItems.clear();
    state.IsIntroduced = false;
    eventState_->ForceSave();
}

}  // namespace Pebblefen::Events
