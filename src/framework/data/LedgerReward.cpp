/*
 * Converts single ledger rewards and lists of them to JSON objects and back. The list functions
 * hand each element to the single-reward ones, so a reward inside a list has the same form as one
 * stored alone. Both readers refuse anything but an object before they look at a field.
 */
#include "framework/data/LedgerReward.h"

#include "framework/data/SaveJson.h"

namespace Pebblefen::Framework::Data {

nlohmann::json ToRecordJson(const LedgerReward& r) {
    nlohmann::json out = nlohmann::json::object();
    WriteField(out, "Type", r.Type);
    WriteField(out, "Value", r.Value);
    WriteField(out, "Currency", r.Currency);
    WriteField(out, "Level", r.Level);
    WriteField(out, "Quantity", r.Quantity);
    WriteField(out, "Seed", r.Seed);
    WriteField(out, "Name", r.Name);
    return out;
}

void FromRecordJson(const nlohmann::json& in, LedgerReward& r) {
    if (!in.is_object()) throw SaveFormatError("Field 'LedgerReward': expected a mapping");
    ReadField(in, "Type", r.Type);
    ReadField(in, "Value", r.Value);
    ReadField(in, "Currency", r.Currency);
    ReadField(in, "Level", r.Level);
    // ReadField leaves an absent field's target as it is, which would keep the 1 a new reward
    // starts with.
    if (!in.contains("Quantity")) r.Quantity = 0;
    ReadField(in, "Quantity", r.Quantity);
    ReadField(in, "Seed", r.Seed);
    ReadField(in, "Name", r.Name);
}

nlohmann::json ToRecordJson(const LedgerRewardList& list) {
    nlohmann::json out = nlohmann::json::object();
    if (!list.Items) {
        // An absent list is stored as null and an empty one as [], so the two stay distinct when
        // read back.
        out["Items"] = nullptr;
        return out;
    }
    nlohmann::json items = nlohmann::json::array();
    for (const auto& r : *list.Items) items.push_back(ToRecordJson(r));
    out["Items"] = std::move(items);
    return out;
}

void FromRecordJson(const nlohmann::json& in, LedgerRewardList& list) {
    if (!in.is_object()) throw SaveFormatError("Field 'LedgerRewardList': expected a mapping");
    auto it = in.find("Items");
    if (it == in.end() || it->is_null()) {
        list.Items.reset();
        return;
    }
    if (!it->is_array()) throw SaveFormatError("Field 'Items': expected a list");
    // Filled apart from the target, so a bad element throws before the old list is touched.
    std::vector<LedgerReward> items;
    for (const auto& element : *it) {
        LedgerReward r;
        FromRecordJson(element, r);
        items.push_back(std::move(r));
    }
    list.Items = std::move(items);
}

}  // namespace Pebblefen::Framework::Data
