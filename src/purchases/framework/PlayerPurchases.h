#pragma once
// The player's purchases as the store layer keeps them: which products were bought, every store
// transaction processed as paid, the dollar value of each purchase over time, and the purchase
// ledger. Saved as "Tesk.Core.Store.PlayerPurchases0.json", slot 0.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/SaveData.h"
#include "purchases/framework/PurchaseData.h"
#include "purchases/framework/PurchaseLedgerRow.h"

namespace Pebblefen::Purchases {

// The earlier form of an open purchase, kept only so that old records load; the version 2 fix
// turns each one into a ledger row.
struct PendingPurchase {
    PendingPurchaseType Type = PendingPurchaseType::Sku;
    PurchaseData::Id Sku = PurchaseData::Id::None;
    std::optional<std::string> Identifier;
    Framework::Data::SaveTime PurchaseDate{};
    bool operator==(const PendingPurchase&) const = default;
};

class PlayerPurchases final : public Framework::Data::SaveData {
public:
    using Time = Framework::Data::SaveTime;
    static constexpr const char* SavedName = "Tesk.Core.Store.PlayerPurchases";
    static constexpr int FailedRowRetentionDays = 30;
    static constexpr int DeliveredRowRetention = 200;

    // A record read from a file that lacks a list or map keeps it absent; every reader below
    // creates it empty first.
    std::optional<std::map<PurchaseData::Id, bool>> PurchaseStatus = std::map<PurchaseData::Id, bool>{};
    std::optional<std::map<std::string, PurchaseData::Id>> Transactions = std::map<std::string, PurchaseData::Id>{};
    std::optional<std::map<Time, float>> LtvHistory = std::map<Time, float>{};
    std::optional<std::vector<PendingPurchase>> PendingPurchases = std::vector<PendingPurchase>{};
    std::optional<std::vector<PurchaseLedgerRow>> Ledger = std::vector<PurchaseLedgerRow>{};

    bool HasPurchasedItem(PurchaseData::Id id) const;
    void PurchasedItem(PurchaseData::Id id);
    bool HasPurchasedAnyItem() const;
    // The dollars spent in the `days` days (fractional) before `nowUtc`.
    float CalculateRollingLtv(double days, Time nowUtc) const;

    std::map<PurchaseData::Id, bool>& Status();
    std::map<std::string, PurchaseData::Id>& TransactionMap();
    std::map<Time, float>& Ltv();
    std::vector<PendingPurchase>& Pending();
    std::vector<PurchaseLedgerRow>& Rows();

    // The row of that id, letter case ignored; null for an empty id.
    PurchaseLedgerRow* FindLedgerRow(std::string_view id);
    // The first settled row of that transaction (exact); null for an empty id.
    PurchaseLedgerRow* FindSettledLedgerRow(std::string_view transactionId);
    // The newest Pending row of the product (the first of equal times).
    PurchaseLedgerRow* NewestPendingLedgerRow(PurchaseData::Id sku);
    bool HasDeliveredTransaction(std::string_view transactionId);
    // The Granted rows, oldest grant first.
    std::vector<PurchaseLedgerRow*> UndeliveredGrants();
    // Drops Failed rows older than 30 days and the Delivered rows beyond the newest 200; Pending,
    // Granted and Unresolved rows stay. Returns how many went.
    int PruneLedger(Time nowUtc);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const PlayerPurchases&) const = default;
};

}  // namespace Pebblefen::Purchases
