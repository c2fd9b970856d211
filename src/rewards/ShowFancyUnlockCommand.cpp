/*
 * Each fired InvokeSignal becomes one pooled splash, built and queued within a single Invoke call.
 * The constructor's subscription routes the signal to Invoke, which spawns the view, sets it up,
 * hands it to the display queue and last of all replaces the icon with an item picture when the
 * signal names one. Without a pool Invoke ends early.
 */
#include "rewards/ShowFancyUnlockCommand.h"

#include "data/GameData.h"
#include "framework/ui/DefaultFancyAnimController.h"
#include "platform/base/Log.h"
#include "platform/di/MemoryPool.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "rewards/RewardInfo.h"
#include "ui/FancyUnlockView.h"

namespace Pebblefen::Rewards {

ShowFancyUnlockCommand::ShowFancyUnlockCommand(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Pool> pool,
                                               std::shared_ptr<RewardInfo> rewardInfo,
                                               std::shared_ptr<Data::GameData> gameData)
    : signals_(std::move(signals)),
      pool_(std::move(pool)),
      rewardInfo_(std::move(rewardInfo)),
      gameData_(std::move(gameData)) {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) { Invoke(s); });
}

void ShowFancyUnlockCommand::Invoke(const InvokeSignal& signal) {
    if (!pool_) {
        Engine::Log::Warning("[ShowFancyUnlockCommand] No splash without the user interface: " + signal.Title);
        if (signal.HideAction) signal.HideAction();
        return;
    }
    std::shared_ptr<Ui::FancyUnlockView> splash = pool_->Spawn();
    // The splash gets a weak reference, so this link does not keep the pool alive.
    splash->SetPool(std::weak_ptr<Pool>(pool_.Shared()));
    if (auto* object = splash->Owner())
        if (auto* canvas = object->GetComponentInChildren<Engine::Canvas>(true)) canvas->sortingLayerName = "Top";
    using Controller = Framework::Ui::DefaultFancyAnimController;
    Framework::Ui::PlayableDirectorController::Parameters parameters{{Controller::AutoDismiss, signal.AutoDismiss}};
    splash->SetDestroyOnClose(true);
    splash->SetupUnlock(Ui::FancyUnlockType::Default, signal.Title, signal.Description, signal.Icon,
                        splash->ActiveWorldColor(), std::move(parameters));
    splash->SetPriority(signal.Priority);
    if (signal.HideAction) splash->AddHideAction(signal.HideAction);
    splash->QueueForDisplay();
    // An item splash shows the item's own picture (possibly once it has loaded).
    auto subject = splash->imgSubject;
    // Serves twice: as the callback for a picture that loads later and, with the lookup's return
    // value, for what can be shown at once. It resolves the image on each run because the image
    // may be gone by then.
    auto put = [subject](const std::string& sprite) {
        if (auto* image = subject.Get()) image->sprite = sprite;
    };
    // A reward that is not a tile falls through to the IconTileType branch; when that is None too,
    // the icon given to SetupUnlock stays.
    if (signal.HasIconReward && rewardInfo_ && signal.IconReward.IsTile())
        put(rewardInfo_->GetRewardSpriteOrPlaceholder(signal.IconReward, put));
    else if (signal.IconTileType != Data::TileType::None && gameData_)
        put(gameData_->GetMergeTileOrPlaceholder(signal.IconTileType, signal.IconTileLevel, put));
}

}  // namespace Pebblefen::Rewards
