#pragma once
// The gems and coins an old-layout player bought: the old purchase record's "Transactions"
// maps each store transaction id to the purchase bought, by name ("Premium2") or by number
// ("101"). Each purchase counts as often as it was bought; gem packs pay gems, coin packs
// coins, anything else (a type annotation among the entries, an unknown id) nothing.
//
//   Premium1 100  100 gems     Grind1 200   2500 coins
//   Premium2 101  260          Grind2 201   6500
//   Premium3 102  570          Grind3 202  14250
//   Premium4 103 1250          Grind4 203  31250
//   Premium5 104 2400          Grind5 204  85000
//   Premium6 105 7500          Grind6 205 187500
#include <optional>
#include <string_view>

#include "data/resetter/FileProcessor.h"

namespace Pebblefen::Data {

class PurchaseProcessor final : public FileProcessor {
public:
    static constexpr const char* FileName = "Tesk.Core.Store.PlayerPurchases0.json";

    PurchaseProcessor(const JsonFileIO& io, const std::filesystem::path& saveFolder);

    int CalculateGemAward() override;
    int CalculateCoinAward() override;

    // The purchase a transaction's text names, by member name (exact case) or decimal number,
    // as the number; none when it names neither.
    static std::optional<int> ParsePurchaseId(std::string_view text);
    // What one purchase pays in gems or coins; 0 for every other id.
    static int GemsOf(int purchaseId);
    static int CoinsOf(int purchaseId);

private:
    int Sum(bool gems, const char* what);
};

}  // namespace Pebblefen::Data
