/*
 * Turns a reward whose Value names an item into units on the board, in the queue or in the ledger.
 * ItemType reads the name first, and a failure there ends the grant. GrantRewardInternal then
 * sends each unit down the first route that fits and reports the whole reward in one analytics
 * event after the loop. GrantRemoteCommandReward uses the same parsing but neither the routing nor
 * that event.
 */
#include "rewards/TileRewardGranter.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "platform/di/PluginRegistry.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"

namespace Pebblefen::Rewards {

TileRewardGranter::TileRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                     std::shared_ptr<IRewardQueue> queue, std::shared_ptr<RewardLedger> ledger,
                                     std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                     Di::Optional<IRewardBoard> board)
    : RewardGranter(std::move(services)),
      queue_(std::move(queue)),
      ledger_(std::move(ledger)),
      analytics_(std::move(analytics)),
      board_(std::move(board)) {}

std::optional<Data::TileType> TileRewardGranter::ItemType(const Data::RewardData& reward, std::string_view reason) {
    Data::TileType type{};
    if (Data::TryParse(reward.Value, type)) return type;
    Framework::Core::EventParameters parameters{
        {"value", reward.Value}, {"rewardType", Data::ToString(reward.Type)}, {"grantReason", std::string(reason)}};
    // The names in braces are the keys of the parameters above, so the two have to change
    // together.
    analytics_->InvokeError(
        "[TileRewardGranter] '{value}' names no item ({rewardType} reward, {grantReason}); nothing granted",
        &parameters);
    return std::nullopt;
}

void TileRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                            std::string_view transactionId, std::string_view eventId,
                                            std::string_view eventInstanceId) {
    const auto parsed = ItemType(reward, reason);
    if (!parsed) return;
    const Data::TileType type = *parsed;
    // Each unit is routed on its own, so units of one reward can end up in different places. A
    // Quantity of 0 or less places nothing.
    for (int unit = 0; unit < reward.Quantity; ++unit) {
        if (type == Data::TileType::SocialGift) {
            queue_->Push(type, reward.Level, reward.SocialAvatarId, reward.SocialAvatarBackgroundId, transactionId,
                         reward.Seed);
            continue;
        }
        if (type == Data::TileType::RandomRewardBox) {
            RewardSet set;
            Data::RewardData box = reward;
            // The loop already repeats per unit, so each set holds a single box: a Quantity of 3
            // makes three grants of one box. With the copied Quantity left in place, it would be
            // three grants of three.
            box.Quantity = 1;
            set.Rewards = {box};
            set.Reason = std::string(reason);
            set.TransactionId = std::string(transactionId);
            set.EventId = std::string(eventId);
            set.EventInstanceId = std::string(eventInstanceId);
            ledger_->Grant(set);
            continue;
        }
        // The board is asked again for each unit. With one free place and a Quantity of 2, the
        // first piece goes onto the board and the second, once the board is full, to the queue.
        if (type == Data::TileType::MapPiece && board_ && !board_->IsFull()) {
            Data::MergeTileData tile;
            tile.Type = type;
            tile.Level = reward.Level;
            tile.SocialAvatarBackgroundId = reward.SocialAvatarBackgroundId;
            tile.SocialAvatarId = reward.SocialAvatarId;
            tile.Seed = reward.Seed;
            // A tile the board does not create falls through to the queue below, as does a piece
            // that finds no board at all.
            if (board_->CreateTile(tile)) continue;
        }
        // The first two tests look at the item, the last at the reward: an item granted as a card
        // pack goes to the head of the queue whatever its kind.
        if (Data::TileTypeExtensions::IsProducerTileEventType(type) ||
            Data::TileTypeExtensions::IsRewardTrackTileEventType(type) || reward.Type == Data::RewardType::CardPack)
            queue_->Push(type, reward.Level, reward.SocialAvatarId, reward.SocialAvatarBackgroundId, transactionId,
                         reward.Seed);
        else
            queue_->Enqueue(type, reward.Level, reward.SocialAvatarId, reward.SocialAvatarBackgroundId, transactionId,
                            reward.Seed);
    }
    // "Value" here is the quantity, while the item named by reward.Value is sent as "Type". Three
    // units give one event with "Value" 3.
    Framework::Core::EventParameters parameters{{"Type", Data::ToString(type)},
                                                {"Level", std::to_string(reward.Level)},
                                                {"Value", std::to_string(reward.Quantity)},
                                                {"Reason", std::string(reason)}};
    // "None" and an empty id both stand for no transaction, and the parameter is then left out.
    if (!transactionId.empty() && transactionId != "None")
        parameters.emplace_back("TransactionId", std::string(transactionId));
    // The event ids are sent only as a pair; if either is empty, both are left out.
    if (!eventId.empty() && !eventInstanceId.empty()) {
        parameters.emplace_back("EventId", std::string(eventId));
        parameters.emplace_back("EventInstanceId", std::string(eventInstanceId));
    }
    analytics_->Invoke(Core::PebblefenEvents::ItemReward, parameters);
}

// A random box or a map piece is queued here as the item itself, neither opened through the ledger
// nor put on the board. The reason passed to ItemType appears only in its error report.
void TileRewardGranter::GrantRemoteCommandReward(const Data::RewardData& reward) {
    const auto type = ItemType(reward, "RemoteCommand");
    if (!type) return;
    for (int unit = 0; unit < reward.Quantity; ++unit)
        queue_->Push(*type, reward.Level, reward.SocialAvatarId, reward.SocialAvatarBackgroundId, "None", reward.Seed);
}

// Both classes register as RewardGranter and are told apart by HandlesType, Tile here and CardPack
// below.
PF_PLUGIN(RewardGranter, TileRewardGranter);
PF_PLUGIN(RewardGranter, CardPackRewardGranter);

}  // namespace Pebblefen::Rewards
