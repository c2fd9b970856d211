#pragma once
// How the saved records write their fields (ISaveData.h): include in the records' .cpp files
// only, it brings in the whole JSON library.
//
// Each type names its fields once, in one field list that is run with a Writer to write them
// and with a Reader to read them back, so a field can't be written and then forgotten on reading:
//
//   template <class Io, ConstOr<BossState> V>
//   void Fields(Io&& io, V& v) {
//       io("IsActive", v.IsActive);
//       io("MaxHitpoints", v.MaxHitpoints);
//   }
//   void BossState::WriteFields(nlohmann::json& out) const { Fields(Writer(out), *this); }
//   void BossState::ReadFields(const nlohmann::json& in) { Fields(Reader(in), *this); }
//
// A field written in its own way (a key of its own, a value built from several) gets a pair of
// overloads taking Writer& and Reader&, called from the field list at its place.
//
// Values: numbers, flags, texts and enumeration values (as numbers) as SaveJson.h writes them;
// date-times as milliseconds of universal time; lists, sets and flag arrays as arrays; maps as
// objects whose keys are texts: enumeration keys by member name, cells as "x,y,z", shop item ids
// as "Type:Level", numbers in decimal; an absent optional value as null. Get leaves a field as
// it is when its key is missing, so a file written before the field existed keeps the default,
// and throws SaveFormatError for a value of the wrong kind.
#include <charconv>
#include <concepts>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/GridPos.h"
#include "data/GridPosConverter.h"
#include "data/IntVectors.h"
#include "data/LegacyItemData.h"
#include "data/MergeGridData.h"
#include "data/ProducerData.h"
#include "data/RewardData.h"
#include "data/records/AvatarState.h"
#include "data/records/CraftingBuildingState.h"
#include "data/records/GeneralStoreState.h"
#include "data/records/ItemCacheState.h"
#include "data/records/MergeInventoryState.h"
#include "data/records/PendingExploration.h"
#include "data/records/ProducerState.h"
#include "data/records/SocialProfile.h"
#include "data/records/SocialUser.h"
#include "data/records/TaskState.h"
#include "data/records/TilemapState.h"
#include "data/records/Vector3.h"
#include "framework/data/SaveJson.h"

namespace Pebblefen::Data::RecordJson {

using Json = nlohmann::json;
using Framework::Data::SaveFormatError;
using Framework::Data::SaveTime;

// The objects held by records, each written as an object of its field names.
Json ToRecordJson(const ProducerData::RequiredRechargeItem& v);
void FromRecordJson(const Json& j, ProducerData::RequiredRechargeItem& v);
Json ToRecordJson(const ProducerData::ProducedItem& v);
void FromRecordJson(const Json& j, ProducerData::ProducedItem& v);
Json ToRecordJson(const ProducerState& v);
void FromRecordJson(const Json& j, ProducerState& v);
Json ToRecordJson(const Data::AvatarState& v);
void FromRecordJson(const Json& j, Data::AvatarState& v);
Json ToRecordJson(const SocialUser& v);
void FromRecordJson(const Json& j, SocialUser& v);
Json ToRecordJson(const BadgeRecord& v);
void FromRecordJson(const Json& j, BadgeRecord& v);
Json ToRecordJson(const SocialProfile& v);
void FromRecordJson(const Json& j, SocialProfile& v);
Json ToRecordJson(const PendingExploration& v);
void FromRecordJson(const Json& j, PendingExploration& v);
Json ToRecordJson(const CraftingRecipeState& v);
void FromRecordJson(const Json& j, CraftingRecipeState& v);
Json ToRecordJson(const CraftingBuildingState& v);
void FromRecordJson(const Json& j, CraftingBuildingState& v);
Json ToRecordJson(const ShopItemState& v);
void FromRecordJson(const Json& j, ShopItemState& v);
Json ToRecordJson(const GeneralStoreState& v);
void FromRecordJson(const Json& j, GeneralStoreState& v);
Json ToRecordJson(const Data::TaskRequirementState& v);
void FromRecordJson(const Json& j, Data::TaskRequirementState& v);
Json ToRecordJson(const Float2& v);
void FromRecordJson(const Json& j, Float2& v);
Json ToRecordJson(const RewardData& v);
void FromRecordJson(const Json& j, RewardData& v);
Json ToRecordJson(const Vector3& v);
void FromRecordJson(const Json& j, Vector3& v);
Json ToRecordJson(const Vector3Int& v);
void FromRecordJson(const Json& j, Vector3Int& v);
Json ToRecordJson(const Data::TilemapState::TileState& v);
void FromRecordJson(const Json& j, Data::TilemapState::TileState& v);
Json ToRecordJson(const MergeTileData& v);
void FromRecordJson(const Json& j, MergeTileData& v);
Json ToRecordJson(const RewardQueueItem& v);
void FromRecordJson(const Json& j, RewardQueueItem& v);
Json ToRecordJson(const MergeGridData& v);
void FromRecordJson(const Json& j, MergeGridData& v);
Json ToRecordJson(const Data::MergeInventoryState& v);
void FromRecordJson(const Json& j, Data::MergeInventoryState& v);
Json ToRecordJson(const Data::ItemCacheState::CachePosition& v);
void FromRecordJson(const Json& j, Data::ItemCacheState::CachePosition& v);
Json ToRecordJson(const ItemEffect& v);
void FromRecordJson(const Json& j, ItemEffect& v);

[[noreturn]] inline void Wrong(std::string_view where, std::string_view expected) {
    throw Framework::Data::SaveFormatError("Field '" + std::string(where) + "': expected " + std::string(expected));
}

// The object of a nested record; throws when the value is none.
inline const Json& ObjectOf(const Json& j, std::string_view where) {
    if (!j.is_object()) Wrong(where, "a mapping");
    return j;
}

namespace Detail {
template <class T>
struct Kind {
    static constexpr int value = 0;
};
template <class T>
struct Kind<std::optional<T>> {
    static constexpr int value = 1;
    using Item = T;
};
template <class T, class A>
struct Kind<std::vector<T, A>> {
    static constexpr int value = 2;
    using Item = T;
};
template <class T, class A>
struct Kind<std::deque<T, A>> {
    static constexpr int value = 2;
    using Item = T;
};
template <class T, class C, class A>
struct Kind<std::set<T, C, A>> {
    static constexpr int value = 3;
    using Item = T;
};
template <class K, class V, class C, class A>
struct Kind<std::map<K, V, C, A>> {
    static constexpr int value = 4;
    using Key = K;
    using Item = V;
};
template <class K, class V, class H, class E, class A>
struct Kind<std::unordered_map<K, V, H, E, A>> {
    static constexpr int value = 4;
    using Key = K;
    using Item = V;
};

template <class T>
constexpr bool IsPlain =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, SaveTime>;

template <class I>
bool ParseInteger(std::string_view text, I& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace Detail

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_same_v<K, GridPos>)
        return GridPosConverter::ConvertTo(&key);
    else if constexpr (std::is_same_v<K, ShopItemId>)
        return ToString(key);
    else if constexpr (std::is_enum_v<K>)
        return ToString(key);
    else
        return std::to_string(key);
}

template <class K>
K ParseKey(const std::string& text, std::string_view where) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<K, GridPos>) {
        try {
            return GridPosConverter::ConvertFrom(text);
        } catch (const std::exception&) {
            Wrong(where, "cells as \"x,y,z\"");
        }
    } else if constexpr (std::is_same_v<K, ShopItemId>) {
        try {
            return ParseShopItemId(text);
        } catch (const std::exception&) {
            Wrong(where, "shop items as \"Type:Level\"");
        }
    } else if constexpr (std::is_enum_v<K>) {
        K value{};
        if (TryParse(text, value)) return value;
        std::underlying_type_t<K> raw{};
        if (!Detail::ParseInteger(text, raw)) Wrong(where, "keys that name a member, not '" + text + "'");
        return static_cast<K>(raw);
    } else {
        K value{};
        if (!Detail::ParseInteger(text, value)) Wrong(where, "whole-number keys, not '" + text + "'");
        return value;
    }
}

template <class T>
Json Write(const T& value) {
    using D = Detail::Kind<T>;
    if constexpr (std::is_same_v<T, std::vector<bool>>) {
        Json items = Json::array();
        for (bool flag : value) items.push_back(flag);
        return items;
    } else if constexpr (D::value == 1) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (D::value == 2 || D::value == 3) {
        Json items = Json::array();
        for (const auto& item : value) items.push_back(Write(item));
        return items;
    } else if constexpr (D::value == 4) {
        Json items = Json::object();
        for (const auto& [key, item] : value) items[KeyText(key)] = Write(item);
        return items;
    } else if constexpr (Detail::IsPlain<T>) {
        return Framework::Data::ToJsonValue(value);
    } else {
        return ToRecordJson(value);
    }
}

template <class T>
void Read(const Json& j, T& out, std::string_view where) {
    using D = Detail::Kind<T>;
    if constexpr (std::is_same_v<T, std::vector<bool>>) {
        if (!j.is_array()) Wrong(where, "a list of flags");
        std::vector<bool> flags;
        for (const auto& item : j) {
            if (!item.is_boolean()) Wrong(where, "a list of flags");
            flags.push_back(item.get<bool>());
        }
        out = std::move(flags);
    } else if constexpr (D::value == 1) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        typename D::Item item{};
        Read(j, item, where);
        out = std::move(item);
    } else if constexpr (D::value == 2 || D::value == 3) {
        if (!j.is_array()) Wrong(where, "a list");
        T items;
        for (const auto& element : j) {
            typename D::Item item{};
            Read(element, item, where);
            if constexpr (D::value == 2)
                items.push_back(std::move(item));
            else
                items.insert(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (D::value == 4) {
        if (!j.is_object()) Wrong(where, "a mapping");
        T items;
        for (const auto& [key, element] : j.items()) {
            typename D::Item item{};
            Read(element, item, where);
            items.insert_or_assign(ParseKey<typename D::Key>(key, where), std::move(item));
        }
        out = std::move(items);
    } else if constexpr (Detail::IsPlain<T>) {
        Framework::Data::ReadValue(j, out, where);
    } else {
        T item{};
        FromRecordJson(ObjectOf(j, where), item);
        out = std::move(item);
    }
}

template <class T>
void Put(Json& out, std::string_view key, const T& value) {
    out[std::string(key)] = Write(value);
}

template <class T>
void Get(const Json& in, std::string_view key, T& field) {
    auto it = in.find(key);
    if (it == in.end()) return;
    Read(*it, field, key);
}

// V is T, or const T when the field list is run for writing.
template <class V, class T>
concept ConstOr = std::same_as<std::remove_const_t<V>, T>;

// Runs a field list into an object: each field is written under its key.
class Writer {
public:
    explicit Writer(Json& out) : out_(out) {}
    template <class T>
    void operator()(std::string_view key, const T& value) {
        Put(out_, key, value);
    }
    Json& Object() { return out_; }

private:
    Json& out_;
};

// Runs a field list from an object: a missing key keeps the field as it is, a value of the
// wrong kind throws SaveFormatError.
class Reader {
public:
    explicit Reader(const Json& in) : in_(in) {}
    template <class T>
    void operator()(std::string_view key, T& field) {
        Get(in_, key, field);
    }
    const Json& Object() const { return in_; }

private:
    const Json& in_;
};

}  // namespace Pebblefen::Data::RecordJson
