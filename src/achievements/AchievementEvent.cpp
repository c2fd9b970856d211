/*
 * Settles, starts and gates the timed instances of each achievement event kind by comparing the
 * instance id saved in the record with the one the event cache reports as active. A matching or
 * absent saved id lets EnableActiveEvent go on, while a differing one is left to
 * ProcessExpiredEvent, which gathers reached but unclaimed rewards and hands them to
 * ShowClaimView. Claim windows share one slot: RunOrEnqueueEndClaimFlow takes it or queues, and
 * SetEventEndInProgress with false frees it and starts the next flow. The callbacks given to
 * ProcessExpiredEvent therefore have to lead to that release, and to ClearActiveEventInstance,
 * before the kind can start a new instance.
 */
#include "achievements/AchievementEvent.h"

#include <stdexcept>

#include "achievements/AchievementEventClearedSignal.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/ClearAchievementsCommand.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/LinkedDefinitions.h"
#include "events/EventSchedule.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/UnclaimedRewardsView.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Achievements {

using Data::AchievementEventType;
using Data::AchievementStatus;

// The first seven services are required. The optional ones may be empty, and each use of them
// below tests for that first.
AchievementEvent::AchievementEvent(
    std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<AchievementSetCache> achievementSet,
    std::shared_ptr<Record> achievementState, std::shared_ptr<AchievementTracker> tracker,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IAchievementEventEnabled> eventEnabled,
    std::shared_ptr<IAchievementEventCache> eventCache, Di::Optional<Core::ISendAnalyticsCommand> analytics,
    Di::Optional<Events::EventSchedule> eventSchedule, Di::Optional<Data::DataLoader> dataLoader,
    Di::Optional<Rewards::RewardLedger> ledger, Di::Optional<Core::ILocalizedTextProvider> texts)
    : time_(std::move(time)),
      achievementSet_(std::move(achievementSet)),
      achievementState_(std::move(achievementState)),
      tracker_(std::move(tracker)),
      signals_(std::move(signals)),
      eventEnabled_(std::move(eventEnabled)),
      eventCache_(std::move(eventCache)),
      analytics_(std::move(analytics)),
      eventSchedule_(std::move(eventSchedule)),
      dataLoader_(std::move(dataLoader)),
      ledger_(std::move(ledger)),
      texts_(std::move(texts)) {
    // The members are tested rather than the parameters, which have already been moved from.
    if (!time_ || !achievementSet_ || !achievementState_ || !tracker_ || !signals_ || !eventEnabled_ || !eventCache_)
        throw std::invalid_argument("AchievementEvent is missing a service");
}

AchievementEvent::~AchievementEvent() = default;

// Keeps what stands before the first "__": "Foo__12__b" gives "Foo". An id without the separator
// comes back whole, because substr takes npos as "to the end".
std::string AchievementEvent::GetEventContextFromInstanceId(const std::string& instanceId) {
    return instanceId.substr(0, instanceId.find("__"));
}

// The result is part of the ledger key of an ended instance, so changing its form would stop
// ShowClaimView from recognising rewards that were granted under the old one.
std::string AchievementEvent::EndRewardReason(AchievementEventType eventType) {
    return Data::ToString(eventType) + "End";
}

std::optional<std::string> AchievementEvent::SavedInstance(AchievementEventType eventType) const {
    auto saved = achievementState_->Data().GetActiveEventInstance(eventType);
    // An empty saved id counts as none, so callers need to test only the optional.
    if (saved && saved->empty()) return std::nullopt;
    return saved;
}

// A function set through SetCompletedInstances overrides the schedule. With neither of them, no
// instance counts as completed.
bool AchievementEvent::IsCompleted(const std::string& instanceId) const {
    if (isCompleted_) return isCompleted_(instanceId);
    return eventSchedule_ && eventSchedule_->IsEventCompleted(instanceId);
}

// A definition the loader knows is returned only if the achievement set lists it or reaches it
// through a chain of bonus definitions. Null makes ProcessExpiredEvent drop the saved instance
// without a claim window.
const AchievementEvent::Definition* AchievementEvent::FindDefinition(const std::string& name) const {
    if (lookup_) return lookup_(name);
    if (!dataLoader_) return nullptr;
    const auto& names = achievementSet_->Events();
    const Definition* found = dataLoader_->FindAchievementEvent(name);
    if (!found) return nullptr;
    // A bonus definition is no entry of the set itself, but its chain reaches it.
    for (const auto& listed : names) {
        for (const Definition* d = dataLoader_->FindAchievementEvent(listed); d; d = d->BonusEventConfig)
            if (d->CachedName == name) return d;
    }
    return nullptr;
}

void AchievementEvent::SendAnalytics(const char* eventName, const std::string& instanceId) {
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{{"EventId", GetEventContextFromInstanceId(instanceId)},
                                                {"EventInstanceId", instanceId}};
    analytics_->Invoke(std::string_view(eventName), parameters);
}

// Free entries come first, then the premium ones if asked for. The pointers do not own the
// entries, so use them at once and do not store them.
std::vector<const Data::AchievementDataBase*> AchievementEvent::TrackOf(const std::string& eventName,
                                                                        bool withPremium) {
    std::vector<const Data::AchievementDataBase*> track;
    for (const auto& a : achievementSet_->ForContextId(eventName, Data::AchievementCategory::Event, false))
        track.push_back(a.get());
    if (withPremium)
        for (const auto& a : achievementSet_->ForContextId(eventName, Data::AchievementCategory::Event, true))
            track.push_back(a.get());
    return track;
}

void AchievementEvent::EnableActiveEvent(AchievementEventType eventType, const EnableHandler& onEnable,
                                         const EnableHandler& onNewInstance) {
    if (!eventEnabled_->Get(eventType)) return;
    const auto now = time_->Now();
    EventList active;
    if (!eventCache_->TryGetActiveEvents(now, eventType, active) || active.empty()) return;
    // More than one active event is logged but not fatal: the first in the list is used, as
    // IsActiveInstanceFullyClaimed does too.
    if (active.size() > 1)
        Engine::Log::Error("Found " + std::to_string(active.size()) +
                           " active reward track events.  We only support 1 active at a time.");
    const Definition& definition = *active.front();
    std::string activeId;
    if (!eventCache_->TryGetActiveInstanceId(now, eventType, activeId) || activeId.empty()) return;
    const auto saved = SavedInstance(eventType);
    if (saved && *saved != activeId) return;  // the saved instance is settled first

    const char* analyticsEvent = Core::ToString(Core::PebblefenEvents::EventActive);
    // Only an instance not yet saved gets its achievements cleared and onNewInstance called. When
    // the saved id already equals the active one, as after a restart, progress is kept and just
    // onEnable runs.
    if (!saved) {
        // The clear is sent before onNewInstance, so whatever that callback sets up is not wiped
        // by it. The signal carries the context, not the instance id: "Foo" for "Foo__12".
        signals_->Fire(ClearAchievementsCommand::Signal{GetEventContextFromInstanceId(activeId)});
        if (onNewInstance) onNewInstance(definition);
        analyticsEvent = Core::ToString(Core::PebblefenEvents::EventStart);
    }
    SendAnalytics(analyticsEvent, activeId);
    // From here on a further call takes the resume path and no longer clears. The record is saved
    // before onEnable runs, so the handler already finds the instance in it.
    achievementState_->Data().SetActiveEventInstance(eventType, activeId);
    achievementState_->ForceSave();
    if (onEnable) onEnable(definition);
}

// The end moment itself still counts as running, since the comparison is strict. onDisable runs on
// every call made after the end, not just on the first.
void AchievementEvent::DisableActiveEvent(const Definition& definition, const std::function<void()>& onDisable) {
    // A repeating event's next run carries the same definition, so its context ends later: the
    // running instance has ended as well once the cache runs another one of the kind.
    const bool ended = time_->Now() > eventCache_->GetContextEndDate(definition.CachedName) ||
                       HasActiveEventInstanceChanged(definition.EventType);
    if (ended && onDisable) onDisable();
}

// Settles the saved instance once it is no longer the active one. The in-progress flag is still
// set when this returns, unless a callback has released it through SetEventEndInProgress.
void AchievementEvent::ProcessExpiredEvent(AchievementEventType eventType, CompleteHandler onComplete,
                                           bool showClaimView) {
    if (!eventEnabled_->Get(eventType)) return;
    const auto now = time_->Now();
    EventList active;
    // Only a failed lookup stops here. An empty list goes on, because an event that ended with no
    // successor has to be settled as well.
    if (!eventCache_->TryGetActiveEvents(now, eventType, active)) return;  // not loaded
    std::string activeId;
    eventCache_->TryGetActiveInstanceId(now, eventType, activeId);
    const auto saved = SavedInstance(eventType);
    // With "Foo__1" saved, an active "Foo__1" is still running and returns here, while "Foo__2" or
    // an empty active id means that "Foo__1" has ended.
    if (!saved || *saved == activeId) return;

    const std::string context = GetEventContextFromInstanceId(*saved);
    const Definition* definition = FindDefinition(context);
    // Without a definition there is no track to read rewards from, so the instance is cleared to
    // let the kind move on, and onComplete is not called.
    if (!definition) {
        SendAnalytics(Core::ToString(Core::PebblefenEvents::EventEnd), *saved);
        ClearActiveEventInstance(eventType, true);
        return;
    }
    // Repeated calls stop here while a settlement is open. Without this, each of them would queue
    // another claim window for the same instance.
    if (IsEventEndInProgress(eventType)) return;
    SetEventEndInProgress(eventType, true);

    std::vector<std::string> unclaimed;
    std::vector<Data::RewardData> rewards;
    bool anyClaimed = false;
    for (const auto* a : TrackOf(definition->CachedName, tracker_->HasPremiumEventTrack(definition->CachedName))) {
        const auto status = achievementState_->Data().GetStatus(a->AchievementId);
        if (status == AchievementStatus::Claimed) anyClaimed = true;
        // Completed means reached but not yet claimed, so only these entries are owed. Tiers still
        // in progress give nothing.
        if (status != AchievementStatus::Completed) continue;
        unclaimed.push_back(a->AchievementId);
        // An entry without a reward list is still in unclaimed, so it gets marked along with the
        // others although it adds nothing to pay.
        if (const auto* list = a->Reward()) rewards.insert(rewards.end(), list->begin(), list->end());
    }
    const bool isBonusTransition = IsBonusTransition(*saved, activeId);
    const std::string instance = *saved;

    // A bonus transition skips the window, as does an instance with nothing left to claim. Those
    // cases go straight to onComplete.
    if (showClaimView && !isBonusTransition && !unclaimed.empty()) {
        // The milestones are marked claimed only once the window has granted their rewards (or
        // found them granted by an earlier run): a game closed before the tap still owes them.
        RunOrEnqueueEndClaimFlow(
            eventType, [this, definition, rewards, unclaimed, instance, context, onComplete, isBonusTransition] {
                // This may run long after ProcessExpiredEvent has returned, so the ids are
                // captured by value, while this object and the definition must still be alive.
                // ShowClaimView reads the saved instance again, so the record has to hold the
                // ended one until then.
                ShowClaimView(*definition, rewards,
                              [this, definition, unclaimed, instance, context, onComplete, isBonusTransition] {
                                  for (const auto& id : unclaimed) {
                                      AchievementClaimedCommand::Signal claim;
                                      claim.Achievement = id;
                                      // The window has already granted the rewards, so the claim
                                      // only marks the milestone. Paying here too would grant them
                                      // twice.
                                      claim.SkipReward = true;
                                      claim.EventId = context;
                                      claim.EventInstanceId = instance;
                                      signals_->Fire(claim);
                                  }
                                  // Called after all the claims have been fired, so a handler that
                                  // clears the instance does not do so ahead of them.
                                  if (onComplete) onComplete(*definition, true, isBonusTransition);
                              });
            });
    } else if (onComplete) {
        // The end view is asked for only if the player claimed something earlier. An instance
        // where no tier was claimed passes false, and so does a bonus transition.
        onComplete(*definition, !isBonusTransition && anyClaimed, isBonusTransition);
    }
    // Sent when the settlement begins, which can be before the player has tapped the claim window
    // or before a queued one has opened.
    SendAnalytics(Core::ToString(Core::PebblefenEvents::EventEnd), instance);
    achievementState_->Data().SetLastCheckForExpiredEvent(
        eventType, std::chrono::time_point_cast<AchievementState::Time::duration>(now));
}

// Reports the running instance once its whole track is claimed. An instance already listed as
// completed is not reported again, and one that is saved but no longer active is left to
// ProcessExpiredEvent.
void AchievementEvent::TryReportEventCompleted(AchievementEventType eventType) {
    const auto saved = SavedInstance(eventType);
    if (!saved || IsCompleted(*saved)) return;
    const auto now = time_->Now();
    std::string activeId;
    EventList active;
    if (!eventCache_->TryGetActiveEvents(now, eventType, active)) return;
    if (!eventCache_->TryGetActiveInstanceId(now, eventType, activeId) || activeId != *saved) return;
    if (!IsActiveInstanceFullyClaimed(eventType)) return;
    Engine::Log::Info("[EventSchedule] Event completed: " + *saved);
    // The signal is fired only where the bus has it declared, so this also works in a setup
    // without a listener for it.
    if (signals_->IsDeclared<Events::EventCompletedSignal>()) signals_->Fire(Events::EventCompletedSignal{*saved});
}

// Saves before firing, so listeners see a record that no longer holds the instance. The
// in-progress flag and the claim slot are not touched: SetEventEndInProgress releases those.
void AchievementEvent::ClearActiveEventInstance(AchievementEventType eventType, bool clearTiles) {
    auto& state = achievementState_->Data();
    if (state.ActiveEventInstance) state.ActiveEventInstance->erase(eventType);
    achievementState_->ForceSave();
    signals_->Fire(AchievementEventClearedSignal{eventType, clearTiles});
}

void AchievementEvent::SetEventEndInProgress(AchievementEventType eventType, bool isEnding) {
    eventEndInProgress_[eventType] = isEnding;
    // Only the owner of the claim slot can free it. If kind A owns it and B is queued, releasing B
    // just clears B's flag, while releasing A starts B's flow.
    if (isEnding || claimFlowOwner_ != eventType) return;
    isGlobalEndClaimFlowActive_ = false;
    claimFlowOwner_.reset();
    if (pendingEndClaimFlows_.empty()) return;
    // The flow is taken off the queue and the slot marked as taken before it runs. A flow can
    // finish at once when the ledger already holds its claim, and its callback may then re-enter
    // this method to start the one after it.
    auto [kind, flow] = std::move(pendingEndClaimFlows_.front());
    pendingEndClaimFlows_.pop_front();
    isGlobalEndClaimFlowActive_ = true;
    claimFlowOwner_ = kind;
    flow();
}

bool AchievementEvent::IsEventEndInProgress(AchievementEventType eventType) const {
    auto it = eventEndInProgress_.find(eventType);
    return it != eventEndInProgress_.end() && it->second;
}

void AchievementEvent::RunOrEnqueueEndClaimFlow(AchievementEventType eventType, std::function<void()> flow) {
    if (isGlobalEndClaimFlowActive_) {
        pendingEndClaimFlows_.emplace_back(eventType, std::move(flow));
        return;
    }
    // The slot is taken before the flow runs, so a release made from inside the flow finds its
    // owner and frees it.
    isGlobalEndClaimFlowActive_ = true;
    claimFlowOwner_ = eventType;
    flow();
}

void AchievementEvent::ShowClaimView(const Definition& definition, std::vector<Data::RewardData> unclaimedRewards,
                                     std::function<void()> onClaim) {
    const auto instance = SavedInstance(definition.EventType).value_or(std::string());
    const std::string reason = EndRewardReason(definition.EventType);
    // An earlier run granted them and was closed before it marked the milestones: mark them now.
    const auto key = Rewards::RewardClaimKeys::EventEnd(instance, reason);
    // Without a ledger or a key there is no way to tell that the rewards were granted, so the
    // window is shown.
    if (ledger_ && key && ledger_->HasClaim(*key)) {
        if (onClaim) onClaim();
        return;
    }
    if (presenter_) {
        presenter_(definition, instance, reason, std::move(unclaimedRewards), std::move(onClaim));
        return;
    }
    Rewards::UnclaimedRewardsView::UnclaimedRewardsData data;
    // The title is used as a text key only when texts are available. Otherwise it is shown as it
    // stands, even if empty.
    data.Title = texts_ && !definition.Title.empty() ? texts_->GetLocalString(definition.Title) : definition.Title;
    data.Description = ClaimViewDescription;
    data.RewardReason = reason;
    data.UnclaimedRewards = std::move(unclaimedRewards);
    // Instance and reason are the same pair the ledger key above was built from. They have to stay
    // in step, or a later start would not find the claim and would offer the rewards again.
    data.EventInstanceId = instance;
    data.EventId = GetEventContextFromInstanceId(instance);
    data.OnClaim = std::move(onClaim);
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<Rewards::UnclaimedRewardsView>();
    show.Data = std::move(data);
    // A click beside the window must not dismiss it: closing without OnClaim would leave the claim
    // slot taken and the queued windows of other kinds waiting.
    show.OverlayClickClosesView = false;
    show.Priority = -100;
    signals_->Fire(show);
}

// True as soon as one reached, unclaimed achievement belongs to the event. Premium ones count only
// for an owner of the track, since others could not claim them.
bool AchievementEvent::ShouldActivateNotification(const std::string& eventName) {
    const auto& state = achievementState_->Data();
    const bool ownsPremium = tracker_->HasPremiumEventTrack(eventName);
    for (const auto& id : state.GetAchievementIdsWithStatus(AchievementStatus::Completed)) {
        const auto* a = achievementSet_->GetAchievement(id);
        // The record can hold ids that the achievement set does not know, and these are skipped.
        if (!a || (a->IsPremium && !ownsPremium)) continue;
        for (const auto& c : a->ContextIds)
            if (c == eventName) return true;
    }
    return false;
}

double AchievementEvent::GetEventTimeRemaining(const Definition& definition) {
    const auto end = eventCache_->GetContextEndDate(definition.CachedName);
    const auto now = time_->Now();
    if (now > end) return 0;
    // Fractions are kept, so an end one and a half seconds away gives 1.5.
    return std::chrono::duration<double>(end - now).count();
}

bool AchievementEvent::IsActiveInstanceFullyClaimed(AchievementEventType eventType) {
    EventList active;
    if (!eventCache_->TryGetActiveEvents(time_->Now(), eventType, active) || active.empty()) return false;
    const auto& name = active.front()->CachedName;
    const auto track = TrackOf(name, tracker_->HasPremiumEventTrack(name));
    // An event without entries is not fully claimed. Otherwise the loop below would pass with
    // nothing to check and the event would be reported as completed.
    if (track.empty()) return false;
    for (const auto* a : track)
        if (achievementState_->Data().GetStatus(a->AchievementId) != AchievementStatus::Claimed) return false;
    return true;
}

// False when either id is unknown, so a gap between two events does not count as a change.
// "Foo__1" saved with "Foo__2" active does.
bool AchievementEvent::HasActiveEventInstanceChanged(AchievementEventType eventType) {
    std::string activeId;
    if (!eventCache_->TryGetActiveInstanceId(time_->Now(), eventType, activeId) || activeId.empty()) return false;
    const auto saved = SavedInstance(eventType);
    return saved && *saved != activeId;
}

// True when the last instance was completed and both ids share the part after the first "__".
// "Foo__7" followed by "FooBonus__7" matches on "7", but "Foo__8" does not.
bool AchievementEvent::IsBonusTransition(const std::string& last, const std::string& current) const {
    if (current.empty() || !IsCompleted(last)) return false;
    const auto lastCut = last.find("__");
    const auto currentCut = current.find("__");
    // This has to come before the suffixes are cut, because cut + 2 means nothing for npos.
    if (lastCut == std::string::npos || currentCut == std::string::npos) return false;
    auto suffix = [](const std::string& id, std::size_t cut) {
        const auto rest = id.substr(cut + 2);
        // Anything after a second "__" is ignored, so "Foo__7__x" also gives "7".
        return rest.substr(0, rest.find("__"));
    };
    return suffix(last, lastCut) == suffix(current, currentCut);
}

}  // namespace Pebblefen::Achievements
