#pragma once
// The open purchases of the earlier list become Pending ledger rows ("MigratedPending"), each
// keeping its purchase date as its creation time; the list is emptied.
#include <memory>
#include <string>

#include "framework/data/IDataFix.h"
#include "platform/di/Deps.h"
#include "platform/engine/DeviceInfo.h"
#include "purchases/framework/PlayerPurchases.h"

namespace Pebblefen::Purchases {

class V002PurchaseLedgerFix final : public Framework::Data::IDataFix<PlayerPurchases> {
public:
    using Deps = Di::Deps<Engine::DeviceInfo>;
    explicit V002PurchaseLedgerFix(std::shared_ptr<Engine::DeviceInfo> device)
        : platform_(device->Platform()), version_(device->AppVersion()) {}
    V002PurchaseLedgerFix(std::string platform, std::string version)
        : platform_(std::move(platform)), version_(std::move(version)) {}

    int Version() const override { return 2; }
    void Apply(PlayerPurchases& data) override {
        auto& rows = data.Rows();
        for (const auto& pending : data.Pending()) {
            auto row = PurchaseLedgerRow::Create(pending.Type, pending.Sku, pending.Identifier, pending.PurchaseDate,
                                                 platform_, version_);
            row.MatchRule = MatchRules::MigratedPending;
            rows.push_back(std::move(row));
        }
        data.Pending().clear();
    }

private:
    std::string platform_;
    std::string version_;
};

}  // namespace Pebblefen::Purchases
