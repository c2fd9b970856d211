#pragma once
// The saved form of one reward in the framework's ledgers (the reward ledger, the purchase
// ledger, the reward history): plain texts and numbers, so a ledger reads back whatever the
// game's reward types become. The game converts its own reward records to and from this form.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Pebblefen::Framework::Data {

struct LedgerReward {
    std::string Type;  // the reward type's member name
    std::string Value;
    std::string Currency;  // the currency's member name
    int Level = 0;
    int Quantity = 1;  // a new reward counts once; a stored one without the field reads 0, as it always did
    int Seed = 0;
    std::string Name;
    bool operator==(const LedgerReward&) const = default;
};

// A list that may be missing (none), as an older file or a caller leaves it; a new list is empty.
struct LedgerRewardList {
    std::optional<std::vector<LedgerReward>> Items = std::vector<LedgerReward>{};
    bool operator==(const LedgerRewardList&) const = default;
};

// How records that hold them write them: an object of the field names above. Reading keeps a
// missing field at what files have always read as (Quantity 0, a list's Items absent) and throws
// SaveFormatError for a value of the wrong kind.
nlohmann::json ToRecordJson(const LedgerReward& reward);
void FromRecordJson(const nlohmann::json& in, LedgerReward& reward);
nlohmann::json ToRecordJson(const LedgerRewardList& list);
void FromRecordJson(const nlohmann::json& in, LedgerRewardList& list);

}  // namespace Pebblefen::Framework::Data
