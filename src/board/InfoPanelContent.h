#pragma once
// What the information panel under the board shows for a tile: title, level line, description,
// which action view (the first rule that matches wins) and whether the sell view sits beside it.
// Kept apart from the widgets so every rule can be read and checked on its own.
//
// Action view, first match:
//   boxed -> none, no info button | trapped -> none | bubbled -> BubbledView
//   producer, supply 0, recharge items pending -> HopperView
//   producer, supply 0, nothing pending -> RushProducerRechargeView when the rush costs 1 or more
//     (+ sale check)
//   unlock cost above 0 -> UnlockView (Locked) / UnlockingView (Unlocking) / nothing; no sale
//   energy producer (energy cost above 0, not passive, rechargeable) -> the boost switch; no sale
//   buff name with a known buff -> ActivationView; no sale | costume -> ToggleView (+ sale check)
//   anything else -> sale check
// Sale check: selling enabled for the player, the definition sellable, the board not a no-sale
// board.
//
// An unlocking chest's price: remaining = UnlockTimeInMinutes - whole minutes since the start;
// price = remaining / UnlockTimeInMinutes x UnlockCost, truncated (0 for an unlock time below one
// minute, never a non-finite number).
#include <optional>
#include <string>
#include <vector>

#include "data/ProducerData.h"
#include "platform/base/Clock.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
struct TileConfigData;
struct BuffData;
struct MergeGridConfig;
struct ProducerState;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class IMergeTile;

struct InfoPanelContent {
    enum class SubView { None, Bubbled, Hopper, RushRecharge, Unlock, Unlocking, EnergyBoost, Activation, Toggle };

    std::string Title, Level, Description, Default;
    bool ShowDescription = false;
    bool ShowInfoButton = false;
    SubView View = SubView::None;
    bool Sale = false;
    int SellPrice = 0;
    int HeaderIndex = 0;  // entry of GameData.EnergyBoostInfoPanelHeaders
    // Bubble: the duration in seconds and the pop price. Rush, unlock, unlocking: minutes and price.
    int Seconds = 0;
    int Minutes = 0;
    int Cost = 0;
    const Data::BuffData* Buff = nullptr;
    std::string Costume;
    std::vector<Data::ProducerData::RequiredRechargeItem> RechargeItems, PendingItems;
};

struct InfoPanelInputs {
    const Data::TileConfigData* Tiles = nullptr;
    const Data::GameData* Game = nullptr;
    const Data::PlayerState* Player = nullptr;
    const Data::MergeGridConfig* Grid = nullptr;  // the board shown
    // Null: every key stands for itself.
    const Core::ILocalizedTextProvider* Texts = nullptr;
    Engine::UtcTime Now;
    bool StorageActive = false;
    bool StorageEnabled = false;
};

// The panel for a tile, or its default state for none.
InfoPanelContent ComputeInfoPanel(IMergeTile* tile, const InfoPanelInputs& in);

// The early-finish price of an unlocking producer (see above); the remaining minutes in `minutes`.
int UnlockingPrice(const Data::ProducerData& producer, const Data::ProducerState& state, Engine::UtcTime now,
                   int& minutes);

}  // namespace Pebblefen::Board
