/*
 * Turns a tile, the game's definitions and the player's state into plain values for the panel to
 * display. ComputeInfoPanel looks up the tile's definition, writes title and level, takes the body
 * text from Description and lets ChooseView pick the action view and say whether SaleAllowed is
 * asked. That order matters, because ChooseView may append to the description and may switch the
 * info button off again. Tiles and Game are dereferenced unchecked once a tile is given, while
 * Player, Grid and Texts may be null. The result can hold a pointer to a BuffData inside Game, so
 * Game must outlive it.
 */
#include "board/InfoPanelContent.h"

#include <chrono>

#include "board/IMergeTile.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/MergeGridConfig.h"
#include "data/TileConfigData.h"
#include "data/records/PlayerState.h"
#include "data/records/ProducerState.h"
#include "framework/core/CheckedConvert.h"
#include "framework/core/CompositeFormat.h"
#include "producers/TileProducer.h"
#include "rewards/CostCalculator.h"

namespace Pebblefen::Board {

namespace {

using Status = Data::ProducerState::UnlockStatusType;
using Framework::Core::FormatArg;
using Framework::Core::FormatComposite;

class Texts {
public:
    explicit Texts(const Core::ILocalizedTextProvider* texts) : texts_(texts) {}
    std::string operator()(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }
    // The text, or empty when the table has none ("$KEY$").
    std::string OrEmpty(const std::string& key) const {
        std::string text = (*this)(key);
        return Missing(text) ? std::string() : text;
    }
    // One '$' at either end is enough, so a real text that starts or ends with a dollar sign also
    // counts as missing. Without a provider the key itself comes back and counts as present unless
    // it has such a '$'.
    static bool Missing(const std::string& text) {
        return !text.empty() && (text.front() == '$' || text.back() == '$');
    }
    std::string Format(const std::string& key, const std::vector<FormatArg>& args) const {
        return Framework::Core::FormatComposite((*this)(key), args);
    }

private:
    const Core::ILocalizedTextProvider* texts_;
};

// Levels count from 0, so a chain of five entries answers 0 to 4. Null for an unknown type or a
// level outside the chain, which is also how callers learn that no next level exists.
const Data::TileData* Level(const Data::TileConfigData& tiles, Data::TileType type, int level) {
    const auto* chain = tiles.FindChain(type);
    if (!chain || level < 0 || level >= static_cast<int>(chain->size())) return nullptr;
    return &(*chain)[static_cast<std::size_t>(level)];
}

std::string NameOf(const InfoPanelInputs& in, const Texts& texts, Data::TileType type, int level) {
    const Data::TileData* data = Level(*in.Tiles, type, level);
    return data ? texts(data->NameTag) : std::string();
}

const Data::BuffData* FindBuff(const Data::GameData& game, const std::string& name) {
    for (const auto& buff : game.Buffs)
        if (buff.CachedName == name) return &buff;
    return nullptr;
}

bool IsEnergyProducer(const Data::ProducerData& p) {
    return p.UnlockCost == 0 && p.ProducerEnergyCost > 0 && !p.IsPassive && p.IsRechargable;
}

std::string ChestText(const InfoPanelInputs& in, const Texts& texts, IMergeTile& tile, const Data::TileData& data,
                      const std::string& key, int maxLevel) {
    std::string text = texts(key);
    if (tile.Level() >= maxLevel || !data.IsMergeable) return text + ". " + texts("INFO_PANEL_MAX_LEVEL");
    return text + ", " + texts("INFO_PANEL_OR_MERGE") + " " + NameOf(in, texts, tile.Type(), tile.Level() + 1) + ".";
}

// The first match returns, so the tile's condition (boxed, trapped, bubbled) hides whatever its
// definition would say. The order of the checks is part of the result.
std::string Description(const InfoPanelInputs& in, const Texts& texts, IMergeTile& tile, const Data::TileData& data) {
    const int maxLevel = in.Game->GetMaxMergeLevel(tile.Type());
    const Data::ProducerState* state = tile.ProducerState();
    if (tile.IsBoxed()) return texts("INFO_PANEL_BOXED_ITEM");
    if (tile.IsTrapped()) return texts(tile.Hitpoints() == 0 ? "INFO_PANEL_TRAPPED_ITEM" : "INFO_PANEL_TRAPPED_BLACK");
    if (tile.IsBubbled()) return texts("INFO_PANEL_BUBBLED_ITEM");
    if (tile.Type() == Data::TileType::ChoiceCrate) return texts(Data::ToString(tile.Type()) + "_DESC_ALT");
    if (!data.BuffName.empty()) {
        const Data::BuffData* buff = FindBuff(*in.Game, data.BuffName);
        // A buff without a description falls back to its icon label; a name the game data does not
        // know gives an empty text.
        return buff ? texts(buff->Description.empty() ? buff->IconLabel : buff->Description) : std::string();
    }
    if (data.Consume) {
        // The type's own tap text, when the table has one, serves as the format and receives the
        // amount as {0}. Otherwise the sentence is built from the general tap text, the amount and
        // the tile's name.
        const std::string alt = texts(Data::ToString(tile.Type()) + "_TAP_ALT");
        std::string first;
        if (Texts::Missing(alt))
            first = Framework::Core::FormatComposite(
                "{0} {1} {2}. ",
                {Framework::Core::FormatArg(texts("INFO_PANEL_TAP_TO_COLLECT")),
                 Framework::Core::FormatArg(data.Consume->Amount), Framework::Core::FormatArg(texts(data.NameTag))});
        else
            first = Framework::Core::FormatComposite(alt, {Framework::Core::FormatArg(data.Consume->Amount)}) + " ";
        if (tile.Level() >= maxLevel) return first + texts("INFO_PANEL_MAX_LEVEL");
        return data.IsMergeable ? first + texts("INFO_PANEL_MERGE_INFO") : first;
    }
    if (state && data.Producer) {
        const Data::ProducerData& producer = *data.Producer;
        // Asked before the unlock cost, so a producer waiting for recharge items shows the hopper
        // text even if it also has an unlock cost.
        if (!state->RequiredRechargeItems.empty() && state->Supply == 0) return texts("INFO_PANEL_HOPPER_INFO");
        if (producer.UnlockCost > 0) {
            if (state->UnlockStatus == Status::Locked)
                return ChestText(in, texts, tile, data, "INFO_PANEL_CHEST_UNLOCK_INFO", maxLevel);
            if (state->UnlockStatus == Status::Unlocking) return texts("INFO_PANEL_CHEST_UNLOCKING_INFO");
            return texts("INFO_PANEL_CHEST_UNLOCKED_INFO");
        }
        if (producer.ProducerEnergyCost == 0 && !producer.IsPassive)
            return ChestText(in, texts, tile, data, "INFO_PANEL_REWARD_BOX", maxLevel);
        // Only the first produced item is named, by its level 0 name; the name stays empty when
        // the list is absent or empty.
        std::string made;
        if (producer.ProducedItems && !producer.ProducedItems->empty())
            made = NameOf(in, texts, producer.ProducedItems->front().Type, 0);
        // The longer text also names the tile itself and is used while the chain has a next level;
        // the last level gets the short one.
        if (Level(*in.Tiles, tile.Type(), tile.Level() + 1))
            return texts.Format("INFO_PANEL_PRODUCER",
                                {Framework::Core::FormatArg(made), Framework::Core::FormatArg(texts(data.NameTag))});
        return texts.Format("INFO_PANEL_PRODUCER_SHORT", {Framework::Core::FormatArg(made)});
    }
    if (tile.Level() >= maxLevel) return texts("INFO_PANEL_MAX_LEVEL");
    if (data.IsMergeable)
        return texts("INFO_PANEL_MERGE_ITEM") + " " + NameOf(in, texts, tile.Type(), tile.Level() + 1) + ".";
    return texts(Data::ToString(tile.Type()) + "_DESC_ALT");
}

// A missing player forbids the sale, but a missing board config does not.
bool SaleAllowed(const InfoPanelInputs& in, const Data::TileData& data) {
    return in.Player && in.Player->SellingEnabled && data.IsSellable && !(in.Grid && in.Grid->DisableSelling);
}

// Steps through the action views; true when the sale check follows.
bool ChooseView(const InfoPanelInputs& in, IMergeTile& tile, const Data::TileData& data, InfoPanelContent& out) {
    using View = InfoPanelContent::SubView;
    if (tile.IsBoxed()) {
        out.ShowInfoButton = false;
        return false;
    }
    if (tile.IsTrapped()) return false;
    if (tile.IsBubbled()) {
        out.View = View::Bubbled;
        // This is the configured full duration, not the time this bubble has left.
        out.Seconds = in.Tiles->BubbleConfig.BubbleDurationInSeconds;
        out.Cost =
            Rewards::CostCalculator{}.CalculateBubblePopPrice(tile.Level(), static_cast<float>(data.ValueModifier));
        return false;
    }
    const Data::ProducerState* state = tile.ProducerState();
    if (state && state->Supply == 0) {
        if (!state->RequiredRechargeItems.empty()) {
            out.View = View::Hopper;
            // RechargeItems is the full list from the definition, PendingItems what the saved
            // state still waits for.
            if (data.Producer) out.RechargeItems = data.Producer->RequiredRechargeItems;
            out.PendingItems = state->RequiredRechargeItems;
            return false;
        }
        auto* producer = tile.TileProducer();
        // A tile without a run-time producer costs 0 here, so the branch below, which dereferences
        // the producer, is entered only when there is one.
        const int cost = producer ? producer->CalculateRushCost() : 0;
        if (cost >= 1) {
            out.View = View::RushRecharge;
            // Whole minutes plus one, so the last minute never shows as 0: 90 seconds left gives 1
            // + 1 = 2.
            out.Minutes =
                static_cast<int>(
                    std::chrono::duration_cast<std::chrono::minutes>(producer->CalculateTimeRemaining()).count()) +
                1;
            out.Cost = cost;
        }
        return true;
    }
    if (data.Producer && data.Producer->UnlockCost > 0) {
        if (!state) return false;
        // Any other status leaves the view at None, and the sale is still refused.
        if (state->UnlockStatus == Status::Locked) {
            out.View = View::Unlock;
            out.Minutes = data.Producer->UnlockTimeInMinutes;
        } else if (state->UnlockStatus == Status::Unlocking) {
            out.View = View::Unlocking;
            out.Cost = UnlockingPrice(*data.Producer, *state, in.Now, out.Minutes);
        }
        return false;
    }
    if (data.Producer && IsEnergyProducer(*data.Producer)) {
        out.View = View::EnergyBoost;
        const int boost = in.Player ? in.Player->EnergyBoostLevel : 0;
        out.HeaderIndex = boost;
        // The factor shown is twice the boost level, so level 2 reads "4x"; level 0 adds no line.
        if (boost > 0)
            out.Description += Framework::Core::FormatComposite(
                "\n<b><color=#FF00FF> {0}x BOOSTED! Produces higher level items.</color></b>",
                {Framework::Core::FormatArg(2 * boost)});
        return false;
    }
    if (!data.BuffName.empty()) {
        // The assignment inside the condition is intended: an unknown buff leaves Buff null and
        // View at None.
        if ((out.Buff = FindBuff(*in.Game, data.BuffName))) out.View = View::Activation;
        return false;
    }
    if (!data.ClothingName.empty()) {
        out.View = View::Toggle;
        out.Costume = data.ClothingName;
    }
    return true;
}

}  // namespace

int UnlockingPrice(const Data::ProducerData& producer, const Data::ProducerState& state, Engine::UtcTime now,
                   int& minutes) {
    // Only whole minutes count. With 60 minutes, a cost of 30 and 45 minutes gone, 15 remain and
    // 15 / 60 x 30 = 7.5 gives 7.
    const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(now - state.UnlockStartTime).count();
    minutes = producer.UnlockTimeInMinutes - Framework::Core::CheckedConvert<int>(elapsed);
    // Keeps the division below from a zero divisor; `minutes` has already been written by then.
    if (producer.UnlockTimeInMinutes < 1) return 0;
    const double share = static_cast<double>(minutes) / producer.UnlockTimeInMinutes * producer.UnlockCost;
    return Framework::Core::CheckedConvert<int>(share);
}

InfoPanelContent ComputeInfoPanel(IMergeTile* tile, const InfoPanelInputs& in) {
    const Texts texts(in.Texts);
    InfoPanelContent out;
    if (!tile) {
        if (in.StorageActive)
            out.Default = texts(in.StorageEnabled ? "INFO_PANEL_STORAGE_ENABLED" : "INFO_PANEL_STORAGE_DISABLED");
        return out;
    }
    const Data::TileData* data = Level(*in.Tiles, tile->Type(), tile->Level());
    // Without a definition the panel shows just the raw type name, with no description, info
    // button or action.
    if (!data) {
        out.Title = Data::ToString(tile->Type());
        return out;
    }
    if (tile->IsBoxed())
        out.Title = texts.OrEmpty("INFO_PANEL_BOXED_TILE");
    else if (tile->IsTrapped())
        out.Title = texts(data->NameTag) + " " + texts("INFO_PANEL_TRAPPED_TITLE_SUFFIX");
    else
        out.Title = texts(data->NameTag);
    // Levels are stored from 0 and shown from 1.
    if (!tile->IsBoxed()) out.Level = texts("LEVEL") + " " + std::to_string(tile->Level() + 1);
    out.Description = Description(in, texts, *tile, *data);
    out.ShowDescription = true;
    // For a tile that neither merges nor produces, the level serves as its count of uses: level 2
    // reads as 3 remaining.
    if (!data->IsMergeable && !data->Producer)
        out.Description +=
            Framework::Core::FormatComposite("\nUses remaining: {0}", {Framework::Core::FormatArg(tile->Level() + 1)});
    out.ShowInfoButton = true;
    // ChooseView must stay the first operand: it fills the view, and its false skips the sale
    // check.
    if (ChooseView(in, *tile, *data, out) && SaleAllowed(in, *data)) {
        out.Sale = true;
        out.SellPrice = Rewards::CostCalculator{}.CalculateSellPrice(tile->Level());
    }
    return out;
}

}  // namespace Pebblefen::Board
