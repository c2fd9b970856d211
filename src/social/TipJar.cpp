/*
 * Turns tips into level payouts through three counters that Tick works off one entry at a time.
 * Increment credits the balance and adds steps to the saved PendingIncrement; each step raises the
 * producer's power, and the producer's recharge callback raises pendingReward_; ProduceReward then
 * pays and moves the record to the next level. OnOneSecond raises pendingRefresh_ when the period
 * is over. The producer works on the state inside the record, so a change of level or period
 * resets that state first, then calls ConfigureProducer, ConfigureIncrementInterval and
 * UpdateProgress in that order.
 */
#include "social/TipJar.h"

#include <algorithm>
#include <cmath>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/LinkedDefinitions.h"
#include "data/records/CollectionState.h"
#include "data/records/TipJarState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveCommits.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "producers/ITileSelectorFactory.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IOfferRefreshes.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "social/ITipJarWidget.h"
#include "social/Social.h"
#include "social/TipJarProducer.h"
#include "social/TipJarRewardTrackTileEventView.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"

namespace Pebblefen::Social {

TipJar::TipJar(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TipJarRecord> record,
               std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Rewards::CurrencyTracker> wallet,
               std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Social> social,
               std::shared_ptr<Framework::Core::ITimeProvider> time,
               std::shared_ptr<Framework::Core::IntervalTimers> timers,
               std::shared_ptr<Producers::ITileSelectorFactory> selectors, std::shared_ptr<Engine::Timers> engineTimers,
               std::shared_ptr<Rewards::RewardLedger> ledger, std::shared_ptr<Rewards::RewardLanding> landing,
               Di::All<Rewards::RewardGranter> granters, Di::Optional<CollectionRecord> collections,
               Di::Optional<Framework::Data::ISaveCommits> commits,
               Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle, Di::Optional<ITipJarWidget> widget,
               Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Core::ILocalizedTextProvider> texts,
               Di::Optional<Rewards::IOfferRefreshes> offerRefreshes)
    : signals_(std::move(signals)),
      record_(std::move(record)),
      loader_(std::move(data)),
      wallet_(std::move(wallet)),
      settings_(std::move(settings)),
      social_(std::move(social)),
      time_(std::move(time)),
      timers_(std::move(timers)),
      selectors_(std::move(selectors)),
      engineTimers_(std::move(engineTimers)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      granters_(std::move(granters)),
      collections_(std::move(collections)),
      commits_(std::move(commits)),
      lifecycle_(std::move(lifecycle)),
      widget_(std::move(widget)),
      analytics_(std::move(analytics)),
      texts_(std::move(texts)),
      offerRefreshes_(std::move(offerRefreshes)) {}

// Defined here, where TipJarProducer is complete: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
TipJar::~TipJar() = default;

Data::TipJarState& TipJar::State() const { return record_->Data(); }

void TipJar::Initialize() {
    // A definition set beforehand wins: the loader is read only while there are no levels.
    if (loader_ && data_.RewardLevels.empty()) data_ = TipJarDefinition::From(loader_->TipJarData());
    if (widget_) widget_->Show(false);
    // The setting or social may come on later, so the check runs now and again after each finished
    // task and each social initialisation.
    CheckActivation();
    if (signals_ && signals_->IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { CheckActivation(); }));
    if (signals_ && signals_->IsDeclared<Social::InitializeSignal>())
        subscriptions_.push_back(signals_->Subscribe<Social::InitializeSignal>([this] { CheckActivation(); }));
    if (offerRefreshes_)
        offerListener_ = offerRefreshes_->AddOnRefresh([this] {
            if (isActivated_) UpdateProgress();
        });
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
            if (paused) ApplyPending();
        });
}

void TipJar::Dispose() {
    // Comes first, while isActivated_, the producer and the widget are still in place:
    // ApplyPending does nothing once the jar is off.
    ApplyPending();
    if (timers_ && secondListener_) timers_->RemoveOnOneSecond(*secondListener_);
    secondListener_.reset();
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(*pauseListener_);
    pauseListener_.reset();
    if (offerRefreshes_ && offerListener_) offerRefreshes_->RemoveOnRefresh(*offerListener_);
    offerListener_.reset();
    offerRefreshes_.reset();
    if (producer_) {
        producer_->OnRechargeSupply.Remove(rechargeListener_);
        producer_->Dispose();
    }
    producer_.reset();
    subscriptions_.clear();
    isActivated_ = false;
    // The services the jar reaches (the selectors reach the board, whose tiles reach the jar) are
    // let go with the container, so that nothing keeps the other alive.
    selectors_.reset();
    widget_.reset();
    ledger_.reset();
    landing_.reset();
    granters_.clear();
    social_.reset();
}

void TipJar::CheckActivation() {
    if (isActivated_) return;
    if (!settings_ || !settings_->GetCachedValue<bool>(EnabledSetting)) return;
    if (!social_ || !social_->IsEnabled()) return;
    Activate();
}

void TipJar::Activate() {
    auto& state = State();
    if (!state.ProducerState) state.ProducerState.emplace();
    ConfigureProducer(state.CurrentLevel);
    ConfigureIncrementInterval();
    if (widget_) {
        widget_->Show(true);
        widget_->SetOnClicked([this] { ShowRewardTrack(); });
    }
    isActivated_ = true;
    UpdateProgress();
    // Run once by hand, so the time left shows and an ended period is queued without waiting for
    // the first timer second.
    OnOneSecond();
    if (timers_) secondListener_ = timers_->AddOnOneSecond([this] { OnOneSecond(); });
    Engine::Log::Info("[TipJar] The tip jar is on at level " + std::to_string(state.CurrentLevel));
}

// Levels count from 0, so with 3 levels the value 3 means all are paid. An empty definition counts
// as complete too, which keeps callers that ask here first from indexing past the end.
bool TipJar::IsComplete() const { return State().CurrentLevel >= static_cast<int>(data_.RewardLevels.size()); }

bool TipJar::HasReward() const { return producer_ && producer_->HasSupply(); }

// The balance grows even when the jar is complete; the queued steps then run down in Tick without
// filling anything.
void TipJar::Increment(int amount) {
    if (amount <= 0) return;
    if (wallet_) wallet_->ModifyBalance(Data::CurrencyType::Social, static_cast<float>(amount), "TipJar", "None");
    // Saved at once: the board's consume writes the tile's removal, the balance and the tips
    // still to pour as one.
    State().PendingIncrement += amount;
    record_->ForceSave();
}

// The record's producer state, kept by the record: a new level's state replaces it in place.
std::shared_ptr<Data::ProducerState> TipJar::ProducerStatePtr() const {
    auto& state = State();
    if (!state.ProducerState) state.ProducerState.emplace();
    // Shares ownership with the record's manager but points at the state inside it, so the manager
    // lives as long as the producer holds this pointer, and what is written through it lands in
    // the record.
    return std::shared_ptr<Data::ProducerState>(record_, &*state.ProducerState);
}

// Replaces the producer for a level. The old one loses its listener before it is disposed, so it
// can't raise pendingReward_ any more. A level past the last ends with no producer, the normal
// state of a complete jar. pendingReward_ itself is not part of the record; after a restart the
// IsFull check at the end raises it again.
void TipJar::ConfigureProducer(int level) {
    if (producer_) {
        producer_->OnRechargeSupply.Remove(rechargeListener_);
        producer_->Dispose();
        producer_.reset();
    }
    if (level < 0 || level >= static_cast<int>(data_.RewardLevels.size())) {
        Engine::Log::Warning("No reward config found for level " + std::to_string(level));
        return;
    }
    producer_ = std::make_unique<TipJarProducer>(ProducerStatePtr(), time_, selectors_, engineTimers_, data_, level);
    rechargeListener_ = producer_->OnRechargeSupply.Add([this] {
        if (!IsComplete()) ++pendingReward_;
    });
    // A reward that was ready when the game closed.
    if (producer_->IsFull() && !IsComplete()) ++pendingReward_;
}

// Larger levels pour faster per tip: 9 tips take about 1.8 s, 49 take 4.9 s and 50 take 2.5 s.
float TipJar::IncrementIntervalFor(int target) {
    if (target < 10) return SlowIncrementInterval;
    if (target < 50) return MediumIncrementInterval;
    return FastIncrementInterval;
}

void TipJar::ConfigureIncrementInterval() {
    if (IsComplete()) return;
    incrementInterval_ =
        IncrementIntervalFor(data_.RewardLevels[static_cast<std::size_t>(State().CurrentLevel)].Target);
}

void TipJar::Tick() {
    if (!isActivated_) return;
    const float now = time_->GameTime();
    // A frame that lands on the interval counts (game time adds up in floats).
    if (now - timeSinceLastIncrement_ + 1e-4f < incrementInterval_) return;
    // Set to now, not moved on by one interval, so a long frame runs one entry and makes up for
    // none of the missed ones.
    timeSinceLastIncrement_ = now;
    if (pendingReward_ > 0) {
        // A payout that must wait returns false and stays queued; it holds back the steps and the
        // restart behind it and is tried again after the next interval.
        if (ProduceReward()) {
            --pendingReward_;
            record_->ForceSave();
            // The stamp lies in the future: with an interval of 0.2 s the next entry runs 1.2 s
            // after the payout.
            timeSinceLastIncrement_ += 1.0f;  // a pause after a payout
        }
    } else if (State().PendingIncrement > 0) {
        IncrementStep(true);
        if (--State().PendingIncrement == 0) record_->ForceSave();
    } else if (pendingRefresh_ > 0) {
        Refresh();
        --pendingRefresh_;
        record_->ForceSave();
    }
}

void TipJar::IncrementStep(bool animate) {
    if (IsComplete() || !producer_) return;
    // Kept at 1 or more, since it is a divisor. A target of 20 passes 0.05 and half of that,
    // 0.025.
    const int target = std::max(1, data_.RewardLevels[static_cast<std::size_t>(State().CurrentLevel)].Target);
    producer_->IncrementPower(1.0f / static_cast<float>(target), 0.5f / static_cast<float>(target));
    if (animate) UpdateProgress();
}

void TipJar::ApplyPending() {
    auto& state = State();
    if (!isActivated_ || state.PendingIncrement <= 0) return;
    // A level that fills waits for its payout: the tips after it stay saved for the next level.
    while (state.PendingIncrement > 0 && pendingReward_ == 0) {
        // A step that fills the level raises pendingReward_ through the producer's callback, which
        // ends the loop: with 8 of 10 filled and 5 queued, 2 are used and 3 stay.
        IncrementStep(false);
        --state.PendingIncrement;
    }
    record_->ForceSave();
    UpdateProgress();
    // UpdateProgress sets the fill to move towards; this sets the fill itself, so nothing is left
    // to animate.
    if (widget_ && !IsComplete() && producer_) widget_->SetFill(producer_->State().PowerLevel);
}

bool TipJar::CollectionEventRuns() const {
    if (!collections_) return false;
    const auto& instance = collections_->Data().ActiveEventInstance;
    return instance && !instance->empty();
}

// Used for the payout and for the reward shown, so both follow the same rule. The seed carries
// over to the replacement.
Data::RewardData TipJar::Substitute(const Data::RewardData& reward, bool collectionEventRuns) {
    if (reward.Type != Data::RewardType::CardPack || collectionEventRuns) return reward;
    Data::RewardData energy;
    energy.Type = Data::RewardType::Currency;
    energy.Currency = Data::CurrencyType::Energy;
    energy.Value = "15";
    energy.Seed = reward.Seed;
    return energy;
}

Rewards::RewardGranter* TipJar::GranterFor(const Data::RewardData& reward) const {
    for (const auto& g : granters_)
        if (g && g->HandlesType() == reward.Type) return g.get();
    return nullptr;
}

// A period that began 5000 ms after the clock's epoch gives "tipjar:5000:2" for level 2. The same
// level in another period gets another key, so it can be paid again.
std::string TipJar::ClaimKey(Framework::Data::SaveTime lastRefresh, int level) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(lastRefresh.time_since_epoch()).count();
    return "tipjar:" + std::to_string(ms) + ":" + std::to_string(level);
}

// Pays the level's rewards into the strip's slots; false when it must wait (no slots yet).
bool TipJar::ProduceReward() {
    if (!producer_) return false;
    auto layouts = widget_ ? widget_->RewardPositions() : std::nullopt;
    if (!layouts) return false;
    // No supply means nothing to pay: true lets Tick drop the entry instead of trying it again.
    if (!producer_->HasSupply()) return true;
    const int supply = producer_->State().Supply;
    if (static_cast<int>(layouts->size()) < supply) return true;  // more rewards than slots: never paid
    // One layout per reward count: 3 rewards use the third, at index 2.
    const auto& slots = (*layouts)[static_cast<std::size_t>(supply - 1)];
    auto& state = State();
    const int level = state.CurrentLevel;
    std::vector<Data::RewardData> rewards;
    std::vector<Data::ProducerData::ProducedItem> items;
    for (std::size_t i = 0; i < slots.size() && producer_->HasSupply(); ++i) {
        auto item = producer_->ProduceTile();
        // A skipped draw adds to neither list, so an index keeps meaning the same reward in both.
        if (!item) continue;
        auto reward = item->GetRewardData();
        reward.Seed = item->Seed;
        rewards.push_back(Substitute(reward, CollectionEventRuns()));
        items.push_back(*item);
    }
    const std::string key = ClaimKey(state.LastRefresh, level);
    {
        // The rewards, their ledger row and the jar's next level in one write.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (commits_) commit.emplace(commits_->BeginCommit());
        // A row found under the key is taken up again, so a repeated payout of the same level
        // doesn't open a second claim.
        std::optional<std::string> rowId = ledger_->FindClaimRow(key);
        if (!rowId) {
            Rewards::RewardSet set;
            set.Rewards = rewards;
            set.Reason = Reason;
            rowId = ledger_->OpenClaim(set, {key});
        }
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            auto* granter = GranterFor(rewards[i]);
            if (!granter) {
                Engine::Log::Error("[TipJar] No rewarder found for type " + Data::ToString(rewards[i].Type));
                continue;
            }
            if (rowId)
                landing_->Land(*rowId, static_cast<int>(i),
                               [&] { granter->GrantReward(rewards[i], Reason, "None", "", ""); });
        }
        // The next level goes into the record before the save, and the row is marked delivered
        // after it. The assignment below keeps the state's place in memory, which the old producer
        // still points at until ConfigureProducer replaces it.
        state.CurrentLevel = level + 1;
        state.ProducerState = Data::ProducerState();
        record_->ForceSave();
        if (rowId) ledger_->MarkDelivered(*rowId);
    }
    // The flights into the slots, and on to where each reward goes, are decoration: everything is
    // credited already.
    const Engine::Vec2 from = widget_->RewardPosition();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto* granter = GranterFor(rewards[i]);
        const Engine::Vec2 slot = i < slots.size() ? slots[i] : from;
        auto reward = rewards[i];
        widget_->FlyToSlot(reward, from, slot, [granter, reward, slot] {
            if (granter) granter->FlyParticle(reward, slot, "", [] {});
        });
        if (analytics_) {
            Framework::Core::EventParameters parameters;
            parameters.emplace_back("Level", std::to_string(level));
            // Reports the item as drawn, not the energy that may have replaced it.
            parameters.emplace_back("RewardType", Data::ToString(items[i].Currency));
            parameters.emplace_back("RewardAmount", std::to_string(items[i].CurrencyAmount));
            analytics_->Invoke(Core::ToString(Core::PebblefenEvents::TipJarLevelComplete), parameters);
        }
    }
    // Needs the new CurrentLevel. After the last level this leaves no producer, and UpdateProgress
    // shows the finished jar.
    ConfigureProducer(State().CurrentLevel);
    ConfigureIncrementInterval();
    UpdateProgress();
    return true;
}

// pendingReward_ is cleared before ConfigureProducer, which may raise it. PendingIncrement is left
// alone, so tips still queued pour into the new period. The method itself doesn't save; Tick does
// so after the call.
void TipJar::Refresh() {
    auto& state = State();
    state.LastRefresh = std::chrono::floor<std::chrono::milliseconds>(time_->Now());
    state.CurrentLevel = 0;
    state.ProducerState = Data::ProducerState();
    pendingReward_ = 0;
    ConfigureProducer(0);
    ConfigureIncrementInterval();
    UpdateProgress();
}

void TipJar::OnOneSecond() {
    const auto& state = State();
    // A LastRefresh of min means no period has begun: the end stays at min, which lies in the
    // past, so the first restart is queued at once.
    const auto end = state.LastRefresh == Framework::Data::SaveTime::min()
                         ? Framework::Data::SaveTime::min()
                         : state.LastRefresh + std::chrono::hours(data_.DurationInHours);
    const auto now = std::chrono::floor<std::chrono::milliseconds>(time_->Now());
    // One restart waits at most: more would wipe the fills made after the first.
    if (end < now && pendingRefresh_ == 0) ++pendingRefresh_;
    // The subtraction runs only while the end is not past, so the time left is never negative and
    // an end of min doesn't overflow it.
    if (widget_) widget_->SetTimeRemaining(end < now ? std::chrono::milliseconds(0) : end - now);
}

TipJarEventData TipJar::EventData() const {
    TipJarEventData data;
    data.Title = "Tip Jar";
    if (texts_)
        if (auto text = texts_->GetLocalString(TitleKey); !text.empty() && text != TitleKey) data.Title = text;
    const auto& state = State();
    data.EndDate = state.LastRefresh == Framework::Data::SaveTime::min()
                       ? Engine::UtcTime::min()
                       : Engine::UtcTime(state.LastRefresh + std::chrono::hours(data_.DurationInHours));
    data.State = state;
    data.Data = data_;
    if (state.ProducerState) data.ProducerState = *state.ProducerState;
    return data;
}

void TipJar::ShowRewardTrack() {
    if (!isActivated_ || !signals_ || !signals_->IsDeclared<Ui::SignalView::ShowViewSignal>()) return;
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<TipJarRewardTrackTileEventView>();
    show.Data = EventData();
    signals_->Fire(show);
}

// 0.05 added seven times may come to slightly under 0.35; rounding still gives "7/20", where
// cutting off would give "6/20".
std::string TipJar::LabelFor(float powerLevel, int target) {
    const float filled = std::nearbyint(powerLevel * static_cast<float>(target));
    return std::to_string(static_cast<int>(filled)) + "/" + std::to_string(target);
}

void TipJar::UpdateProgress() {
    if (IsComplete()) {
        label_ = "Done!";
        if (widget_) {
            widget_->SetLabel(label_);
            widget_->SetRewardSprite(data_.CheckIcon);
            widget_->SetFillTarget(1);
            widget_->SetFill(1);
        }
        return;
    }
    const auto& level = data_.RewardLevels[static_cast<std::size_t>(State().CurrentLevel)];
    const float power = producer_ ? producer_->State().PowerLevel : 0.0f;
    label_ = LabelFor(power, level.Target);
    if (!widget_) return;
    widget_->SetFillRate(incrementInterval_);
    widget_->SetFillTarget(power);
    widget_->SetLabel(label_);
    if (!level.Rewards.empty()) widget_->SetReward(Substitute(level.Rewards.front(), CollectionEventRuns()));
}

}  // namespace Pebblefen::Social
