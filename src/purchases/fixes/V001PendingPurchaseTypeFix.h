#pragma once
// Open purchases saved as currency packs that name a pack were pack offers: they become Offer.
#include "framework/data/IDataFix.h"
#include "purchases/framework/PlayerPurchases.h"

namespace Pebblefen::Purchases {

class V001PendingPurchaseTypeFix final : public Framework::Data::IDataFix<PlayerPurchases> {
public:
    int Version() const override { return 1; }
    void Apply(PlayerPurchases& data) override {
        for (auto& pending : data.Pending())
            if (pending.Type == PendingPurchaseType::Sku && pending.Identifier && !pending.Identifier->empty())
                pending.Type = PendingPurchaseType::Offer;
    }
};

}  // namespace Pebblefen::Purchases
