/*
 * Answers whether an offer's named conditions hold, from live game records and two cached results:
 * the spend totals and the missing shards by rarity. The list and map forms of IsRequirementMet()
 * go through the single form, which renews stale caches, then lets Evaluate() match the name and
 * read the values. Text that does not parse throws inside Evaluate() and is caught there as "not
 * met". Signals and a record listener keep the energy decline flag and the shard cache current
 * between Initialize() and Dispose().
 */
#include "shop/RequirementProvider.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/IServerSettings.h"
#include "data/CollectionData.h"
#include "data/offers/OfferTypes.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ICollectionResolver.h"
#include "shop/DynamicPackController.h"
#include "shop/HomeScreenOffers.h"
#include "shop/IGrandOpening.h"
#include "shop/IOfferPurchases.h"
#include "tutorial/engine/TutorialState.h"

namespace Pebblefen::Shop {

namespace {

// Strips spaces only; a tab or line break stays and makes the number unreadable.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A whole number as the invariant culture writes it; anything else throws.
int ReadInt(std::string_view text) {
    // from_chars does not accept a leading plus, so it is removed first: " +12 " reads as 12,
    // while "" and "12a" throw.
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int out = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        throw std::invalid_argument("'" + std::string(text) + "' is not a whole number");
    return out;
}

// The fixed format refuses exponents: "1e3" stops at the e and throws. The decimal mark is a point
// whatever the locale.
double ReadDecimal(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double out = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
        throw std::invalid_argument("'" + std::string(text) + "' is not a decimal number");
    return out;
}

// min <= value and, when a max is written, value <= max.
bool InIntRange(int value, std::string_view min, std::string_view max) {
    // The minimum is mandatory, and an empty one throws. The maximum is only read once the minimum
    // passes, so a malformed one goes unnoticed for lower values. With "10" and "12", 12 passes
    // and 13 does not; with "10" and "", 13 passes.
    if (value < ReadInt(min)) return false;
    return Trim(max).empty() || value <= ReadInt(max);
}
bool InDecimalRange(double value, std::string_view min, std::string_view max) {
    if (value < ReadDecimal(min)) return false;
    return Trim(max).empty() || value <= ReadDecimal(max);
}

}  // namespace

RequirementProvider::RequirementProvider(
    std::shared_ptr<PlayerRecord> player, std::shared_ptr<TaskRecord> tasks, std::shared_ptr<TutorialRecord> tutorial,
    std::shared_ptr<CollectionRecord> collection, std::shared_ptr<Rewards::CurrencyTracker> wallet,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IOfferPurchases> purchases,
    std::shared_ptr<Rewards::ICollectionResolver> collections, std::shared_ptr<IGrandOpening> grandOpening,
    std::shared_ptr<Engine::IClock> clock, Di::Optional<Core::IServerSettings> settings,
    Di::Optional<Framework::Core::IExceptionHandler> exceptions)
    : player_(std::move(player)),
      tasks_(std::move(tasks)),
      tutorial_(std::move(tutorial)),
      collection_(std::move(collection)),
      wallet_(std::move(wallet)),
      signals_(std::move(signals)),
      purchases_(std::move(purchases)),
      collections_(std::move(collections)),
      grandOpening_(std::move(grandOpening)),
      clock_(std::move(clock)),
      settings_(std::move(settings)),
      exceptions_(std::move(exceptions)) {}

// The subscriptions and the listener capture this, so they must not outlive the object. Running
// after an explicit Dispose() is harmless, since the handles are already cleared.
RequirementProvider::~RequirementProvider() { Dispose(); }

void RequirementProvider::Initialize() {
    declined_ =
        signals_->Subscribe<DeclinedEnergySignal>([this](const DeclinedEnergySignal& s) { OnDeclinedEnergy(s); });
    // Energy is available again after any balance change that leaves it above 0.
    balances_ = signals_->Subscribe<Rewards::CurrencyTracker::CurrencySignal>(
        [this](const Rewards::CurrencyTracker::CurrencySignal& s) {
            // Acts only while a decline stands, so ordinary balance changes do not set off the
            // offer refresh in OnDeclinedEnergy().
            if (s.EnergyBalance > 0 && energyDeclined_) OnDeclinedEnergy(DeclinedEnergySignal{false});
        });
    Refresh();
    RebuildShardCounts();
    // Only marks the counts as stale; the recount waits for the next query, so a run of changes
    // costs one rebuild.
    collectionListener_ =
        collection_->AddOnDataChanged([this](Data::CollectionState&) { isShardsRemainingCacheDirty_ = true; });
}

void RequirementProvider::Dispose() {
    declined_ = {};
    balances_ = {};
    if (collectionListener_ != 0) collection_->RemoveOnDataChanged(collectionListener_);
    collectionListener_ = 0;
}

bool RequirementProvider::IsRequirementMet(const std::vector<Data::OfferRequirement>& requirements) {
    for (const auto& r : requirements)
        if (!IsRequirementMet(r.Type, r.Value1, r.Value2)) return false;
    return true;
}

bool RequirementProvider::IsRequirementMet(const std::map<std::string, std::string>& requirements) {
    // A map is walked in key order, so the conditions are tested alphabetically rather than in the
    // order they were written.
    for (const auto& [key, value] : requirements)
        if (!IsRequirementMet(key, value, "")) return false;
    return true;
}

bool RequirementProvider::IsRequirementMet(std::string_view key, std::string_view value, std::string_view value2) {
    // The current collection can change without its record changing, so the name is compared as
    // well as the dirty flag.
    if (CurrentCollectionName() != shardsRemainingBuiltFor_) isShardsRemainingCacheDirty_ = true;
    if (isShardsRemainingCacheDirty_) RebuildShardCounts();
    if (clock_->UtcNow() - lastLtvRefresh_ > kLtvRefreshInterval) Refresh();
    // A condition that cannot be read counts as not met, which keeps one bad catalog entry from
    // breaking the checks of the other offers.
    try {
        return Evaluate(key, value, value2);
    } catch (const std::exception& inner) {
        const std::runtime_error error("Error parsing offer requirement");
        Engine::Log::Exception(error, "[RequirementProvider] " + std::string(key) + " '" + std::string(value) + "' '" +
                                          std::string(value2) + "': " + inner.what());
        if (exceptions_) exceptions_->LogException("Error parsing offer requirement", inner);
        return false;
    }
}

bool RequirementProvider::Evaluate(std::string_view key, std::string_view value, std::string_view value2) {
    if (key == "XpLevel") return InIntRange(player_->Data().XpLevel, value, value2);
    if (key == "TaskComplete") return tasks_->Data().CompletedTasksHash.contains(std::string(value));
    // The colon test keeps "NewPlayer" from matching a longer name such as "NewPlayer2:1".
    if (key == "TutorialPhaseComplete") {
        // The phase string ("NewPlayer:1"), or the bare name for every version of it.
        for (const auto& done : tutorial_->Data().TutorialPhasesCompleted)
            if (done == value || (done.size() > value.size() && done.starts_with(value) && done[value.size()] == ':'))
                return true;
        return false;
    }
    if (key == "IslandUnlocked") {
        const auto& islands = player_->Data().ExploredIslands;
        return std::find(islands.begin(), islands.end(), value) != islands.end();
    }
    // For the three balance conditions the bound itself passes: a value of 50 holds at a balance
    // of exactly 50.
    if (key == "GemBalanceLessThan") return wallet_->GemBalance() <= ReadInt(value);
    if (key == "EnergyBalanceLessThan") return wallet_->EnergyBalance() <= ReadInt(value);
    if (key == "GoldBalanceLessThan") return wallet_->GoldBalance() <= static_cast<float>(ReadInt(value));
    if (key == "LtvRange") return InDecimalRange(usdLtv_, value, value2);
    if (key == "RollingLtvRange") return InDecimalRange(rollingLtv_, value, value2);
    // Takes no value: it needs both a standing decline and a balance under 4, the same limit below
    // which OnDeclinedEnergy() sends its signals.
    if (key == "OutOfEnergy") return wallet_->EnergyBalance() < 4 && energyDeclined_;
    if (key == "IsCollectionActive") return collection_->Data().ActiveEventInstance.has_value();
    // The prefix has 16 characters, the digit 1 and "Star" 4, which makes 21; the rarity is
    // therefore at index 16. "ShardsRemaining_5Star" gives 5, and a digit outside 1 to 5 is not
    // met.
    if (key.starts_with("ShardsRemaining_") && key.ends_with("Star") && key.size() == 21) {
        const int rarity = key[16] - '0';
        if (rarity >= 1 && rarity <= 5) return InDecimalRange(ShardsRemaining(rarity), value, value2);
        return false;
    }
    if (key == "InGrandOpening") return grandOpening_->IsGrandOpeningActive();
    if (key == "NotInGrandOpening") return !grandOpening_->IsGrandOpeningActive();
    return false;
}

void RequirementProvider::Refresh() {
    float total = 0;
    // Summed per transaction, so a product bought twice counts twice. The warning is given once
    // for the life of the object, as this runs again every minute or so.
    for (const auto& [transaction, product] : purchases_->Transactions()) {
        if (auto value = purchases_->UsdValue(product)) {
            total += *value;
        } else if (!unvaluedLogged_) {
            // A product the catalog does not define cannot be valued: it adds nothing.
            Engine::Log::Warning("[RequirementProvider] No purchase definition for product " + std::to_string(product) +
                                 " of transaction " + transaction + "; it adds nothing to the spend");
            unvaluedLogged_ = true;
        }
    }
    usdLtv_ = total;
    // The default stands when there are no settings or the lookup throws; catching that here lets
    // the rest of the refresh finish.
    int days = kDefaultRollingLtvDays;
    if (settings_) {
        try {
            days = settings_->GetCachedValue<int>("RollingLtvDays");
        } catch (const std::exception& e) {
            Engine::Log::Exception(e, "[RequirementProvider] RollingLtvDays");
        }
    }
    rollingLtv_ = purchases_->CalculateRollingLtv(days);
    // Stamped last and on direct calls too, so any refresh restarts the 60-second wait.
    lastLtvRefresh_ = clock_->UtcNow();
}

// Repeats the staleness check because callers can come here without passing through
// IsRequirementMet(). A rarity with no entry counts as 0.
int RequirementProvider::ShardsRemaining(int rarity) {
    if (CurrentCollectionName() != shardsRemainingBuiltFor_) isShardsRemainingCacheDirty_ = true;
    if (isShardsRemainingCacheDirty_) RebuildShardCounts();
    auto it = shardsRemainingByRarity_.find(rarity);
    return it == shardsRemainingByRarity_.end() ? 0 : it->second;
}

std::string RequirementProvider::CurrentCollectionName() const {
    const Data::CollectionData* current = collections_->Current();
    return current ? current->Name() : std::string();
}

void RequirementProvider::RebuildShardCounts() {
    // The flag and the name are settled before the early return, so having no current collection
    // is also a cached answer and does not cause a rebuild on every query.
    isShardsRemainingCacheDirty_ = false;
    shardsRemainingByRarity_ = {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}};
    shardsRemainingBuiltFor_ = CurrentCollectionName();
    const Data::CollectionData* current = collections_->Current();
    if (!current) return;
    const auto& collected = collection_->Data().CollectedShards;
    // A shard's id is derived from its set and its position there, hence the index loop. Null sets
    // are skipped.
    for (const auto& set : current->CollectionSets)
        for (std::size_t i = 0; set && i < set->Shards.size(); ++i)
            if (!collected.contains(Data::CollectionData::ShardId(*set, i)))
                ++shardsRemainingByRarity_[set->Shards[i].Rarity];
}

// The flag changes before the signals go out, so offers checked in response see the new state.
// They go out for a decline and for its end alike, but only at a balance of 0 to 3: a decline at 2
// sends both, one at 4 only sets the flag.
void RequirementProvider::OnDeclinedEnergy(const DeclinedEnergySignal& signal) {
    energyDeclined_ = signal.Declined;
    const int energy = wallet_->EnergyBalance();
    if (energy >= 0 && energy <= 3) {
        signals_->Fire(HomeScreenOffers::ResetCooldownSignal{});
        signals_->Fire(DynamicPackController::RefreshSignal{});
    }
}

}  // namespace Pebblefen::Shop
