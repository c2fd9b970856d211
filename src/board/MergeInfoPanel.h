#pragma once
// The strip under the board that describes the selected tile: its name, level line and a
// description chosen by its state and kind (InfoPanelContent), the info button that opens the
// tile's merge chain, and the action view that fits the tile now (unlock, finish unlocking, pop a
// bubble, feed a hopper, rush a recharge, the energy boost switch, a buff, a costume), with the
// sell view beside it where selling is allowed. With nothing selected it shows the storage line.
// After a sale it shows the sale confirmation with its undo.
//
// The panel follows the board's selection (MergeGrid::OnSelectedTileChanged), and refills itself every second of game
// time for tiles whose numbers change with time (producers that are not locked, buffs, bubbles).
// The info button opens the merge-chain view on the item (and fires MoreInfoSignal for whoever
// listens).
//
// Template fields: "TitleText", "LevelText", "DescriptionText", "DefaultText" (Text),
// "InfoButton" (Button), "TitlePanelImage" (Image), the action views "SellView", "UndoSellView",
// "UnlockView", "UnlockingView", "BubbledView", "RushView" (their components), the objects
// "HopperView", "ActivationView", "ToggleView" (shown for their rules; the activation panel
// (ActivationView) only while buffs can run, the costume's buttons (an ICostumeToggle) told the
// item's costume), and "EnergyBoostButton".
#include <memory>
#include <vector>

#include "board/InfoPanelContent.h"
#include "board/InfoPanelSubView.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Button;
class Image;
class Text;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class DataLoader;
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class EnergyBoostButton;
class IMergeResources;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Board {

class BubbledView;
class IMergeTile;
class IStorageButtonState;
class MergeGrid;
class PanelSellView;
class RushProducerRechargeView;
class UndoSellView;
class UnlockView;
class UnlockingView;
template <class T>
class Later;

class MergeInfoPanel : public Engine::Component {
public:
    // The info button: the merge chain of the tile (for a magic crate also its seed and the chains
    // the player can obtain).
    struct MoreInfoSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        int Seed = 0;
        std::vector<Data::TileType> AvailableTiles;
    };
    static constexpr const char* SaleConfirmation = "Are you sure about selling this item? Some items are rare.";

    Engine::Ref<Engine::Text> TitleText, LevelText, DescriptionText, DefaultText;
    Engine::Ref<Engine::Button> InfoButton;
    Engine::Ref<Engine::Image> TitlePanelImage;
    Engine::Ref<Board::PanelSellView> SellView;
    Engine::Ref<Board::UndoSellView> UndoSellView;
    Engine::Ref<Board::UnlockView> UnlockView;
    Engine::Ref<Board::UnlockingView> UnlockingView;
    Engine::Ref<Board::BubbledView> BubbledView;
    Engine::Ref<Board::RushProducerRechargeView> RushView;
    Engine::Ref<Engine::GameObject> HopperView, ActivationView, ToggleView;
    Engine::Ref<Producers::EnergyBoostButton> EnergyBoostButton;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Later<MergeGrid>> board,
                   std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                   std::shared_ptr<Core::IServerSettings> settings,
                   std::shared_ptr<Framework::Core::ITimeProvider> time,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<RewardedAdsAvailable> ads,
                   std::shared_ptr<Engine::Timers> timers, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<IStorageButtonState> storage, std::shared_ptr<Producers::IMergeResources> resources);
    void Start() override;
    void OnEnable() override;
    // Follows the board's selection from the first frame the board is there.
    void Update() override;
    void OnDestroy() override;

    void SetSelectedTile(const std::shared_ptr<IMergeTile>& tile);
    void ClearSelectedTile() { SetSelectedTile(nullptr); }
    // After a sale of `sold` (still on the board): the sale confirmation with its undo.
    void SellSelectedTile(const std::shared_ptr<IMergeTile>& sold);
    void MoreInfo();
    void RefreshDisplay();

    const std::shared_ptr<IMergeTile>& SelectedTile() const { return selectedTile_; }
    // What the strip shows now.
    const InfoPanelContent& Content() const { return content_; }

private:
    InfoPanelInputs Inputs() const;
    void FollowBoard();
    void HideSubViews();
    void Apply();
    std::vector<InfoPanelSubView*> SubViews() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Data::DataLoader> data_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IStorageButtonState> storage_;
    std::shared_ptr<Producers::IMergeResources> resources_;
    InfoPanelServices services_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Engine::Timer> refreshTimer_;
    std::uint64_t infoListener_ = 0;

    std::shared_ptr<IMergeTile> selectedTile_;
    InfoPanelContent content_;
    bool following_ = false;
};

}  // namespace Pebblefen::Board
