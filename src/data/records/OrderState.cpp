/*
 * Saves and loads the customer order record and answers questions about its active orders. Plain
 * members go through field lists shared by both directions, while requirement lists and avatar
 * trees use helpers overloaded for Writer and Reader. Entries are copied from a definition, and
 * GetMerchantOrderData builds a definition from an entry again. The queries scan ActiveOrders on
 * every call and cache nothing, so they follow each change to it.
 */
#include "data/records/OrderState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

using RecordJson::Json;
using RecordJson::Reader;
using RecordJson::Writer;

// ---- Fields written in their own way -----------------------------------------------------------

// A requirement under its stored member names; enumerations as numbers.
Json RequirementJson(const TaskRequirement& r) {
    // These keys are spelled out again in ReadRequirement, unlike the shared field lists below, so
    // a key added or renamed here must change there too.
    Json out = Json::object();
    Writer w(out);
    w("requirementType", r.requirementType);
    w("type", r.type);
    w("currency", r.currency);
    w("level", r.level);
    w("qtyNeeded", r.qtyNeeded);
    return out;
}

TaskRequirement ReadRequirement(const Json& j, std::string_view where) {
    TaskRequirement r;
    Reader rd(RecordJson::ObjectOf(j, where));
    rd("requirementType", r.requirementType);
    rd("type", r.type);
    rd("currency", r.currency);
    rd("level", r.level);
    rd("qtyNeeded", r.qtyNeeded);
    return r;
}

void Requirements(Writer& w, std::string_view key, const std::vector<TaskRequirement>& list) {
    // An empty list is still written, as [], because the reader treats a missing key differently.
    Json items = Json::array();
    for (const auto& r : list) items.push_back(RequirementJson(r));
    w.Object()[std::string(key)] = std::move(items);
}

void Requirements(Reader& r, std::string_view key, std::vector<TaskRequirement>& list) {
    auto it = r.Object().find(key);
    // A missing key keeps the current list, whereas a stored [] clears it.
    if (it == r.Object().end()) return;
    if (!it->is_array()) RecordJson::Wrong(key, "a list");
    // Items are collected aside and moved in at the end, so an exception while reading one leaves
    // the target list untouched.
    std::vector<TaskRequirement> read;
    for (const auto& item : *it) read.push_back(ReadRequirement(item, key));
    list = std::move(read);
}

// A definition tree: texts, lists and mappings; none for a null tree.
Json TreeJson(const Engine::Value& v) {
    switch (v.GetKind()) {
        case Engine::Value::Kind::Null: return nullptr;
        case Engine::Value::Kind::Scalar: return v.Text();
        case Engine::Value::Kind::List: {
            Json items = Json::array();
            for (const auto& item : v.Items()) items.push_back(TreeJson(item));
            return items;
        }
        case Engine::Value::Kind::Map: {
            Json entries = Json::object();
            for (const auto& [key, item] : v.Entries()) entries[key] = TreeJson(item);
            return entries;
        }
    }
    return nullptr;
}

// Reverses TreeJson, recursing through lists and maps; a JSON null becomes a default Value.
Engine::Value ReadTree(const Json& j) {
    if (j.is_null()) return {};
    if (j.is_array()) {
        auto list = Engine::Value::List();
        for (const auto& item : j) list.Push(ReadTree(item));
        return list;
    }
    if (j.is_object()) {
        auto map = Engine::Value::Map();
        for (const auto& [key, item] : j.items()) map.Set(key, ReadTree(item));
        return map;
    }
    if (j.is_string()) return Engine::Value::Scalar(j.get<std::string>());
    // Numbers and booleans are kept as their JSON text, so 5 becomes a scalar with the text 5 and
    // is written as a string on the next save.
    return Engine::Value::Scalar(j.dump());
}

void Tree(Writer& w, std::string_view key, const Engine::Value& v) { w.Object()[std::string(key)] = TreeJson(v); }
void Tree(Reader& r, std::string_view key, Engine::Value& v) {
    auto it = r.Object().find(key);
    // A missing key keeps the present tree, but a stored null replaces it.
    if (it != r.Object().end()) v = ReadTree(*it);
}

// ---- Field lists --------------------------------------------------------------------------------

template <class Io, RecordJson::ConstOr<OrderState::ActiveOrderEntry> V>
void EntryFields(Io&& io, V& v) {
    io("UniqueId", v.UniqueId);
    io("IsDynamic", v.IsDynamic);
    // Callers pass a temporary, but the named io is an lvalue here, so it can bind to the Writer&
    // or Reader& overload. The Tree call for the avatar relies on the same thing.
    Requirements(io, "RequirementList", v.RequirementList);
    io("GoldReward", v.GoldReward);
    io("BuildingId", v.BuildingId);
    io("NpcId", v.NpcId);
    io("IsSocial", v.IsSocial);
    io("SocialId", v.SocialId);
    io("SocialName", v.SocialName);
    Tree(io, "Avatar", v.Avatar);
    io("SocialSlot", v.SocialSlot);
    io("DynamicSlot", v.DynamicSlot);
    io("IsCosmeticRewardsAvailable", v.IsCosmeticRewardsAvailable);
    io("CardPackRewards", v.CardPackRewards);
    io("PassPoints", v.PassPoints);
}

template <class Io, RecordJson::ConstOr<OrderState> V>
void Fields(Io&& io, V& v) {
    io("IsInitialized", v.IsInitialized);
    io("ActiveOrders", v.ActiveOrders);
    io("LastOrderServed", v.LastOrderServed);
    io("OrderQueue", v.OrderQueue);
    io("IsDynamicOrdersAvailable", v.IsDynamicOrdersAvailable);
    io("IsSocialOrdersAvailable", v.IsSocialOrdersAvailable);
    io("IsSocialFeedAvailable", v.IsSocialFeedAvailable);
    io("CompletedOrderRequirements", v.CompletedOrderRequirements);
    io("LastFriendOrder", v.LastFriendOrder);
    io("AvailableNpcs", v.AvailableNpcs);
}

}  // namespace

// Found by the record writer for the entries held in maps, lists and optionals.
Json ToRecordJson(const OrderState::ActiveOrderEntry& v) {
    Json out = Json::object();
    EntryFields(RecordJson::Writer(out), v);
    return out;
}
void FromRecordJson(const Json& j, OrderState::ActiveOrderEntry& v) { EntryFields(RecordJson::Reader(j), v); }
// The two keys are repeated in the matching FromRecordJson, so keep both functions in step.
Json ToRecordJson(const OrderState::CompletedOrderRequirementsEntry& v) {
    Json out = Json::object();
    Writer w(out);
    w("Type", v.Type);
    w("Level", v.Level);
    return out;
}
void FromRecordJson(const Json& j, OrderState::CompletedOrderRequirementsEntry& v) {
    Reader r(j);
    r("Type", v.Type);
    r("Level", v.Level);
}

// ---- The entry ----------------------------------------------------------------------------------

OrderState::ActiveOrderEntry::ActiveOrderEntry(const MerchantOrderData& definition, bool isDynamic)
    : UniqueId(definition.UniqueId),
      IsDynamic(isDynamic),
      RequirementList(definition.RequirementList),
      GoldReward(definition.GoldReward),
      BuildingId(definition.BuildingId),
      NpcId(definition.NpcId),
      IsSocial(definition.IsSocial),
      SocialId(definition.SocialId),
      SocialName(definition.SocialName),
      Avatar(definition.Avatar),
      IsCosmeticRewardsAvailable(definition.IsCosmeticRewardsAvailable),
      CardPackRewards(definition.CardPackRewards),
      PassPoints(definition.PassPoints) {}

// Mirrors the constructor that copies a definition, so an order field added to one usually belongs
// in the other. IsDynamic, DynamicSlot and SocialSlot are not carried over.
MerchantOrderData OrderState::ActiveOrderEntry::GetMerchantOrderData() const {
    MerchantOrderData order;
    order.UniqueId = UniqueId;
    // The entry holds no separate asset name, so its id fills that member as well.
    order.AssetName = UniqueId;
    order.RequirementList = RequirementList;
    order.GoldReward = GoldReward;
    order.BuildingId = BuildingId;
    order.NpcId = NpcId;
    order.IsSocial = IsSocial;
    order.SocialId = SocialId;
    order.SocialName = SocialName;
    order.Avatar = Avatar;
    order.IsCosmeticRewardsAvailable = IsCosmeticRewardsAvailable;
    order.CardPackRewards = CardPackRewards;
    order.PassPoints = PassPoints;
    return order;
}

// ---- The record ---------------------------------------------------------------------------------

std::vector<DialogCharacter> OrderState::DefaultAvailableNpcs() {
    return {DialogCharacter::GemNpc, DialogCharacter::GothNpc, DialogCharacter::DemonNpc, DialogCharacter::HarpyNpc,
            DialogCharacter::VampNpc};
}

bool OrderState::HasFriendOrder(const std::string& friendId) const {
    // The map is keyed by order id, so finding a friend takes a scan. A matching SocialId counts
    // only on an entry marked as social.
    for (const auto& [key, entry] : ActiveOrders)
        if (entry.IsSocial && entry.SocialId == friendId) return true;
    return false;
}

std::set<std::pair<TileType, int>> OrderState::GetActiveOrderTiles() const {
    // The set merges repeats and quantities are ignored: if one order wants two of a tile at level
    // 3, and another wants one at level 3 and one at level 5, the result holds two pairs.
    std::set<std::pair<TileType, int>> tiles;
    for (const auto& [key, entry] : ActiveOrders)
        for (const auto& requirement : entry.RequirementList)
            if (requirement.IsTile()) tiles.emplace(requirement.Type(), requirement.Level());
    return tiles;
}

std::map<std::string, OrderState::SaveTime>& OrderState::FriendOrderTimes() {
    // The map must exist before the optional is dereferenced. Even a mere lookup through this
    // method therefore turns an absent map into an empty one. The returned reference ends when
    // LastFriendOrder is reset.
    if (!LastFriendOrder) LastFriendOrder.emplace();
    return *LastFriendOrder;
}

void OrderState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }
void OrderState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
