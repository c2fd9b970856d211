#pragma once
// The board screen: it places the board in front of the merge camera when it opens, hides the
// island's on-screen controls while it is open and gives them back when it closes. It opens the
// main grid ("Inventory") from the board button and a shrine puzzle grid from a world task, by
// reconfiguring the one board; closing always returns the board to the main grid.
//
// Asking to open an open screen closes it. While the island's input and camera control are not
// built, taking them away and giving them back does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MergeGridConfig.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/IPictureUploads.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class SpriteRenderer;
class Tweener;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class DataLoader;
class MergeGridState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Producers {
class MergeStorageButton;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Board {

class IIslandControls;
class MergeGrid;
class RewardQueueCommand;

class MergeArea : public Engine::Component, public Di::IInitializable, public Di::IDisposable {
public:
    struct ShowSignal {
        Data::MergeGridConfig Config;
        Engine::Ref<Engine::GameObject> SourceTask;  // the world task whose grid it is
    };
    struct ShowInventorySignal {
        std::optional<std::string> FocusTaskId;
    };
    struct ShowInventoryAndStorageSignal {};
    struct HideSignal {};
    // Just before the screen shows a board (for each of the show signals, whether a board is
    // open already or not) and before it hides an open one.
    struct TogglingSignal {};

    // Scene values.
    std::string InventoryConfigId = "Inventory";
    Engine::Ref<Engine::SpriteRenderer> MergeBackground;
    Engine::Ref<Engine::GameObject> OnScreenControls;
    // Shown, and taking taps, on the main board only.
    Engine::Ref<Producers::MergeStorageButton> StorageButton;
    // Sprites (one frame of each atlas) whose pictures the board's first frame draws besides
    // those its own objects name: the items', the task cards' portraits.
    std::vector<std::string> FirstDrawnSprites;

    void Construct(std::shared_ptr<MergeGrid> grid, std::shared_ptr<RewardQueueCommand> rewardQueue,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Data::DataLoader> dataLoader, std::shared_ptr<Engine::Tweener> tweener,
                   Di::Optional<IIslandControls> island = {}, Di::Optional<Engine::IPictureUploads> uploads = {},
                   Di::Optional<Engine::UiSystem> ui = {});

    // Configures the board with the main grid and listens to the screen's signals. The pictures
    // the board's first frame draws are made ready now, while the loading screen shows (in a
    // window: decoded and uploaded), so that the first opening does not wait on them.
    void Initialize() override;
    void Dispose() override;

    // Opens the screen on that grid, or closes it when it is open.
    void Show(const Data::MergeGridConfig& config);
    void Hide();
    void Shake();
    bool IsOpen() const;

    const std::string& Identifier() const { return identifier_; }
    const Engine::Ref<Engine::GameObject>& ActiveGridTask() const { return activeGridTask_; }
    const Data::MergeGridConfig& InventoryConfig() const { return inventoryConfig_; }
    // After the screen has opened.
    std::function<void()> Opened;

private:
    void Open(const Data::MergeGridConfig& config, bool storageVisible);
    void SendGridAction(const char* reason);
    void AnnounceToggling();
    void PreparePictures();

    std::shared_ptr<MergeGrid> grid_;
    std::shared_ptr<RewardQueueCommand> rewardQueue_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::DataLoader> dataLoader_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<IIslandControls> island_;  // the island's input, body and camera, when there is one
    std::shared_ptr<Engine::IPictureUploads> uploads_;
    std::shared_ptr<Engine::UiSystem> ui_;
    Data::MergeGridConfig inventoryConfig_;
    std::string identifier_;
    Engine::Ref<Engine::GameObject> activeGridTask_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Board
