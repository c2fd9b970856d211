/*
 * Turns each RewardItemSignal into an entry in the reward queue and, when asked, a splash signal
 * fired on the same bus.
 */
#include "rewards/RewardItemCommand.h"

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "platform/di/SignalBus.h"
#include "rewards/IRewardQueue.h"
#include "rewards/ShowFancyUnlockCommand.h"

namespace Pebblefen::Rewards {

RewardItemCommand::RewardItemCommand(std::shared_ptr<IRewardQueue> queue, std::shared_ptr<Data::IDataLoader> data,
                                     std::shared_ptr<Di::SignalBus> signals,
                                     std::shared_ptr<Core::ILocalizedTextProvider> texts)
    : queue_(std::move(queue)), data_(std::move(data)), signals_(std::move(signals)), texts_(std::move(texts)) {
    // The handler captures this. subscription_ is the last member, so it is destroyed before the
    // pointers the handler uses; keep it last.
    subscription_ = signals_->Subscribe<RewardItemSignal>(
        [this](const RewardItemSignal& s) { Invoke(s.Type, s.Level, s.ShowFancyUnlock); });
}

void RewardItemCommand::Invoke(Data::TileType type, int level, bool showFancyUnlock) {
    queue_->Enqueue(type, level, -1, -1, "None", 0);
    // Looked up before the flag test, so a missing definition throws even when no splash is
    // wanted.
    const Data::TileData& item = data_->TileConfig().GetTileData(type, level);
    if (!showFancyUnlock) return;
    ShowFancyUnlockCommand::InvokeSignal splash;
    // Without a text provider the splash carries the bare text keys.
    splash.Title = texts_ ? texts_->GetLocalString("RECEIVED_ITEM") : "RECEIVED_ITEM";
    splash.Description = texts_ ? texts_->GetLocalString(item.NameTag) : item.NameTag;
    splash.IconTileType = type;
    splash.IconTileLevel = level;
    splash.AutoDismiss = false;
    splash.Priority = 2;
    signals_->Fire(splash);
}

}  // namespace Pebblefen::Rewards
