#pragma once
// The thrift shop's screen, on the shared cosmetic screen (CosmeticEventViewBase): the time to the
// next restock and a row of slots, each framed in its item's rarity, with its price in the shop's
// currency, a tick once bought and a keep toggle (a kept item stays through the next restock).
// Tapping an unbought slot opens its detail panel and tries the item on. A shop that sells for an
// ordinary currency hides its own balance (the head-up bar shows that one).
//
// Template fields beside the shared ones: "Slots" (one child per slot: "Slot0", "Slot1", ...,
// each with "Frame", "Icon", "Cost", "Bought" and "Keep" with "Check"), "RefreshTimeRemaining",
// "CurrencySlot".
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "events/CosmeticEventViewBase.h"
#include "events/ThriftShopEvent.h"

namespace Pebblefen::Events {

class ThriftShopEventView : public CosmeticEventViewBase {
public:
    void ClickSlot(int slot);
    // The keep toggle of a slot.
    void ToggleKeep(int slot);
    // The slots again from the saved stock.
    void SetupSlots();
    // The frame colour of a rarity.
    static const char* RarityColor(Data::CosmeticRarity rarity);

    Engine::Ref<Engine::GameObject> Slots, CurrencySlot;
    Engine::Ref<Engine::Text> RefreshTimeRemaining;

    const ThriftShopEventViewData* ViewData() const { return data_.get(); }

protected:
    void SetData(const std::any& data) override;
    Data::CurrencyType EventCurrency() const override {
        return data_ ? data_->Currency : Data::CurrencyType::ThriftShopPoints;
    }
    std::optional<Engine::UtcTime> EndDate() const override {
        return data_ ? std::optional<Engine::UtcTime>(data_->EndDate) : std::nullopt;
    }
    void RunOnClose() override {
        if (data_ && data_->OnClose) data_->OnClose();
    }
    CosmeticEventRewards::Purchase PurchaseSelected() override;
    std::optional<Engine::Vec2> PurchaseOrigin() const override;
    void AfterPurchase(const CosmeticEventRewards::Purchase&) override { SetupSlots(); }
    void OnTick() override;

private:
    void UpdateRefreshTime();

    std::shared_ptr<ThriftShopEventViewData> data_;
    int selected_ = -1;
};

}  // namespace Pebblefen::Events
