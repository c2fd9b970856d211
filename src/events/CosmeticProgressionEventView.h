#pragma once
// The cosmetic progression event's screen, on the shared cosmetic screen (CosmeticEventViewBase):
// a vertical track of levels, each with its items for sale and the rewards it pays once every
// item is bought; the levels after the first unfinished one are locked. Tapping an unbought item
// of an unlocked level opens its detail panel and tries it on. A bought item flies from its slot;
// the rewards of the level it completed fly from the level's row a moment and a half later.
//
// Template fields beside the shared ones: "Levels" (the rows' parent), "LevelRow" and "ItemSlot"
// (template addresses), "RowHeight".
#include <any>
#include <optional>
#include <string>

#include "events/CosmeticEventViewBase.h"
#include "events/CosmeticProgressionEvent.h"

namespace Pebblefen::Events {

class CosmeticProgressionEventView : public CosmeticEventViewBase {
public:
    void ClickItem(int level, int index);
    // The level rows again from the saved purchases.
    void Rebuild();

    Engine::Ref<Engine::GameObject> Levels;
    std::string LevelRow = "Templates/Events/CosmeticLevelRow";
    std::string ItemSlot = "Templates/Events/CosmeticItemSlot";
    float RowHeight = 300;
    // A completed level's rewards leave this long after its last item was bought.
    static constexpr double LevelRewardsDelaySeconds = 1.5;

    const std::optional<CosmeticProgressionEventViewData>& ViewData() const { return data_; }

protected:
    void SetData(const std::any& data) override;
    Data::CurrencyType EventCurrency() const override { return Data::CurrencyType::CosmeticProgressionPoints; }
    std::optional<Engine::UtcTime> EndDate() const override {
        return data_ ? std::optional<Engine::UtcTime>(data_->EndDate) : std::nullopt;
    }
    void RunOnClose() override {
        if (data_ && data_->OnClose) data_->OnClose();
    }
    CosmeticEventRewards::Purchase PurchaseSelected() override;
    std::optional<Engine::Vec2> PurchaseOrigin() const override;
    void AfterPurchase(const CosmeticEventRewards::Purchase& bought) override;

private:
    std::optional<CosmeticProgressionEventViewData> data_;
    int selectedLevel_ = -1, selectedIndex_ = -1;
};

}  // namespace Pebblefen::Events
