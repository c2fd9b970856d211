/*
 * Puts a requested number of one item into the board's reward queue and returns a line naming what
 * was given. Invoke settles the type, looks up the name and checks the quantity before its first
 * Enqueue, so each of those refusals leaves the queue untouched.
 */
#include "board/ModifyRewardQueueRemoteCommand.h"

#include <stdexcept>

#include "board/RewardQueueCommand.h"
#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/TileType.h"
#include "platform/di/PluginRegistry.h"

namespace Pebblefen::Board {

using Data::RemoteCommandData;

ModifyRewardQueueRemoteCommand::ModifyRewardQueueRemoteCommand(std::shared_ptr<RewardQueueCommand> queue,
                                                               std::shared_ptr<Data::IDataLoader> data,
                                                               Di::Optional<Core::ILocalizedTextProvider> texts)
    : queue_(std::move(queue)), data_(std::move(data)), texts_(std::move(texts)) {}

std::string ModifyRewardQueueRemoteCommand::Invoke(const RemoteCommandData& data) {
    if (!queue_ || !data_) throw std::runtime_error("ModifyRewardQueue: the board is not part of this game");
    Data::TileType type = Data::TileType::None;
    // A missing Id and one that does not parse both end as None, which then goes through the same
    // lookup as a real type.
    if (data.Id && !Data::ParseEnumId(*data.Id, type)) type = Data::TileType::None;
    // Throws for an unknown type or level, before anything is queued.
    const std::string& nameTag = Data::TileTypeExtensions::IsCardPack(type)
                                     ? data_->CardPackConfig().GetPackData(type, data.Level).NameTag
                                     : data_->TileConfig().GetTileData(type, data.Level).NameTag;
    // The limit itself is allowed: 100 passes, 101 throws.
    if (data.Quantity > MaxQuantity)
        throw std::invalid_argument("ModifyRewardQueue: " + std::to_string(data.Quantity) +
                                    " items at once, more than " + std::to_string(MaxQuantity));
    for (int i = 0; i < data.Quantity; ++i) queue_->Enqueue(type, data.Level, -1, -1, "None", 0);
    // Without a text provider the raw name tag is shown. The number is the requested Quantity, so
    // 0 reads "(0)".
    return (texts_ ? texts_->GetLocalString(nameTag) : nameTag) + " (" + std::to_string(data.Quantity) + ")";
}

PF_PLUGIN(Data::RemoteCommand, ModifyRewardQueueRemoteCommand);

}  // namespace Pebblefen::Board
