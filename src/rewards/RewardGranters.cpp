/*
 * Applies the simple reward types: each granter reads the reward's Value or Name as text and makes
 * one change in a tracker, the research, the building recipes or a saved record. Control comes in
 * from GrantAndRecord of the base class, after the history step. The numeric granters share one
 * strict parser; on bad text experience logs and returns, while gold, energy and research throw to
 * the caller. Decorations, shards and cosmetics change a record in memory and then force a save.
 * The registrations at the end let the container find the granters.
 */
#include "rewards/RewardGranters.h"

#include <charconv>
#include <chrono>
#include <stdexcept>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/BuildingId.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/IBuildingRecipes.h"
#include "rewards/IResearchAwards.h"

namespace Pebblefen::Rewards {

namespace {
// The whole text has to be the number: from_chars skips no spaces and takes no plus sign, and the
// end check refuses leftovers, so "12" and "-5" pass while "12a", " 12" and "1.5" fail. A number
// too large for int fails too. `out` can be written even on failure ("12a" leaves 12), so read it
// only after a true result.
bool TryParseInt(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

// `granter` serves only the message, to show which reward type had the bad amount. A negative
// number is returned as it is: "-5" gives -5.
int ParseRewardAmount(const std::string& text, const char* granter) {
    int amount = 0;
    if (!TryParseInt(text, amount))
        throw std::invalid_argument(std::string("[") + granter + "] '" + text + "' is not a whole amount");
    return amount;
}

// ---- Xp ------------------------------------------------------------------------------------
XpRewardGranter::XpRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                 std::shared_ptr<ExperienceTracker> experience)
    : RewardGranter(std::move(services)), experience_(std::move(experience)) {}

// Near the top left, a tenth of the way across in whole pixels: 1925 by 1080 gives {192, 930},
// which FlyParticle turns into 150 pixels from the top.
Engine::Vec2 XpRewardGranter::ScreenDestination(Engine::Vec2 screen) const {
    return {static_cast<float>(static_cast<int>(screen.x) / 10), screen.y - 150};
}

void XpRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                          std::string_view transactionId, std::string_view, std::string_view) {
    int points = 0;
    // Bad text ends here without an exception, so the caller carries on as after a normal grant;
    // the log line is the sign that no experience was added.
    if (!TryParseInt(reward.Value, points)) {
        Engine::Log::Error("[XpRewardGranter] Invalid XP value '" + reward.Value + "' (" + std::string(reason) +
                           ", transaction " + std::string(transactionId) + "); nothing granted");
        return;
    }
    experience_->AddExperience(points);
}

// ---- Gold and energy -----------------------------------------------------------------------
GoldRewardGranter::GoldRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                     std::shared_ptr<CurrencyTracker> wallet)
    : RewardGranter(std::move(services)), wallet_(std::move(wallet)) {}

void GoldRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                            std::string_view transactionId, std::string_view, std::string_view) {
    // The amount is parsed before the wallet is called, so bad text throws with the balance
    // untouched.
    wallet_->ModifyBalance(static_cast<float>(ParseRewardAmount(reward.Value, "GoldRewardGranter")), reason,
                           transactionId);
}

EnergyRewardGranter::EnergyRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                         std::shared_ptr<CurrencyTracker> wallet)
    : RewardGranter(std::move(services)), wallet_(std::move(wallet)) {}

// Four tenths of the way across, at the height of the experience target. Multiplying before
// dividing keeps the truncation small: a width of 1999 gives 7996 / 10 = 799, where dividing first
// would give 796.
Engine::Vec2 EnergyRewardGranter::ScreenDestination(Engine::Vec2 screen) const {
    return {static_cast<float>(4 * static_cast<int>(screen.x) / 10), screen.y - 150};
}

void EnergyRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                              std::string_view transactionId, std::string_view, std::string_view) {
    wallet_->ModifyEnergy(ParseRewardAmount(reward.Value, "EnergyRewardGranter"), reason, transactionId);
}

// ---- Research and tomes ---------------------------------------------------------------------
ResearchRewardGranter::ResearchRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                             Di::Optional<IResearchAwards> research)
    : RewardGranter(std::move(services)), research_(std::move(research)) {}

void ResearchRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view, std::string_view,
                                                std::string_view, std::string_view) {
    // Parsed before the research is looked for, so bad text gives std::invalid_argument even in a
    // scene without research.
    const int points = ParseRewardAmount(reward.Value, "ResearchRewardGranter");
    if (!research_) throw std::logic_error("[ResearchRewardGranter] No research here to add " + reward.Value + " to");
    research_->AwardProgress(points);
}

TomeRewardGranter::TomeRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                     Di::Optional<IResearchAwards> research)
    : RewardGranter(std::move(services)), research_(std::move(research)) {}

void TomeRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view, std::string_view,
                                            std::string_view, std::string_view) {
    // The tome is picked by the reward's Name; Value is not read, so there is no amount to parse.
    if (!research_) throw std::logic_error("[TomeRewardGranter] No research here to give '" + reward.Name + "' to");
    research_->GiveTome(reward.Name, false);
}

// ---- Building upgrade ----------------------------------------------------------------------
BuildingUpgradeRewardGranter::BuildingUpgradeRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                                           Di::Optional<IBuildingRecipes> recipes,
                                                           std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : RewardGranter(std::move(services)), recipes_(recipes.Shared()), analytics_(std::move(analytics)) {}

void BuildingUpgradeRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                                       std::string_view, std::string_view, std::string_view) {
    Data::BuildingId building{};
    // The name is checked before the recipes, so an unknown building is reported even where there
    // are no crafting buildings. `building` is used only after a successful parse.
    if (!Data::TryParse(reward.Name, building)) {
        // Not the first building in its place: the reward names none.
        Framework::Core::EventParameters parameters{
            {"building", reward.Name}, {"recipe", reward.Value}, {"grantReason", std::string(reason)}};
        // The parameter names above match the placeholders in this message; keep the two in step.
        analytics_->InvokeError(
            "[BuildingUpgradeRewardGranter] No building named '{building}' for recipe '{recipe}' ({grantReason}); nothing granted",
            &parameters);
        return;
    }
    // Missing recipes are logged and the call returns, while the research granters throw when
    // their service is missing.
    if (!recipes_) {
        Engine::Log::Error("[BuildingUpgradeRewardGranter] No crafting buildings here: recipe '" + reward.Value +
                           "' not granted");
        return;
    }
    recipes_->AddUpgradeRecipe(building, reward.Value);
}

// ---- Decoration ----------------------------------------------------------------------------
DecorationRewardGranter::DecorationRewardGranter(
    std::shared_ptr<RewardGranterServices> services,
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player)
    : RewardGranter(std::move(services)), player_(std::move(player)) {}

void DecorationRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view, std::string_view,
                                                  std::string_view, std::string_view) {
    // There is no check for an earlier grant: the insert and the save run each time.
    player_->Data().DecorationsUnlocked.insert(reward.Value);
    player_->ForceSave();
}

// ---- Collection shard ----------------------------------------------------------------------
ShardRewardGranter::ShardRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                       std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> collection)
    : RewardGranter(std::move(services)), collection_(std::move(collection)) {}

void ShardRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view, std::string_view,
                                             std::string_view, std::string_view) {
    auto& state = collection_->Data();
    // CollectedShards counts copies by shard id. The first copy also marks the shard unseen; later
    // copies raise the count and leave that mark alone, so a shard the player has already seen
    // does not turn new again. From an empty record, two grants of one id end with a count of 2.
    auto it = state.CollectedShards.find(reward.Value);
    if (it != state.CollectedShards.end()) {
        ++it->second;
    } else {
        state.CollectedShards[reward.Value] = 1;
        state.UnseenShards.insert(reward.Value);
    }
    // Fired after the count is updated, so a listener that reads the collection finds this shard
    // in it. The forced save comes after the signal.
    Services().signals->Fire(ShardCollectedSignal{reward.Value});
    collection_->ForceSave();
}

// ---- Cosmetic ------------------------------------------------------------------------------
CosmeticRewardGranter::CosmeticRewardGranter(
    std::shared_ptr<RewardGranterServices> services,
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> player,
    std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
    Di::Optional<Framework::Core::ITimeProvider> time)
    : RewardGranter(std::move(services)),
      player_(std::move(player)),
      clock_(std::move(clock)),
      analytics_(std::move(analytics)),
      time_(std::move(time)) {}

void CosmeticRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                                std::string_view, std::string_view eventId,
                                                std::string_view eventInstanceId) {
    // A reference into the player's record: the write below changes the data that ForceSave then
    // stores.
    auto& owned = player_->Data().UnlockedCustomizations;
    // A repeat stops before the stamp, the save and the analytics event, so the first unlock time
    // is kept and no second event is sent.
    if (owned.contains(reward.Value)) {
        Engine::Log::Error("Entitlement already rewarded: " + reward.Value);
        return;
    }
    // The time provider is used when there is one, else the clock. The floor drops what is below a
    // millisecond: 12.3457 s is stored as 12.345 s.
    owned[reward.Value] = std::chrono::floor<std::chrono::milliseconds>(time_ ? time_->Now() : clock_->UtcNow());
    player_->ForceSave();
    Framework::Core::EventParameters parameters{{"Entitlement", reward.Value}, {"Reason", std::string(reason)}};
    // The event ids go in as a pair: with either one empty, neither is added.
    if (!eventId.empty() && !eventInstanceId.empty()) {
        parameters.emplace_back("EventId", std::string(eventId));
        parameters.emplace_back("EventInstanceId", std::string(eventInstanceId));
    }
    analytics_->Invoke(Core::PebblefenEvents::ItemReward, parameters);
}

// One registration for each granter class defined above. A new granter needs its own, or the
// family scan does not find it and its reward type has no handler.
PF_PLUGIN(RewardGranter, XpRewardGranter);
PF_PLUGIN(RewardGranter, GoldRewardGranter);
PF_PLUGIN(RewardGranter, EnergyRewardGranter);
PF_PLUGIN(RewardGranter, ResearchRewardGranter);
PF_PLUGIN(RewardGranter, BuildingUpgradeRewardGranter);
PF_PLUGIN(RewardGranter, TomeRewardGranter);
PF_PLUGIN(RewardGranter, DecorationRewardGranter);
PF_PLUGIN(RewardGranter, ShardRewardGranter);
PF_PLUGIN(RewardGranter, CosmeticRewardGranter);

}  // namespace Pebblefen::Rewards
