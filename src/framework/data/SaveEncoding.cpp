#include "framework/data/SaveEncoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/SaveErrors.h"
#include "platform/base/InputLimits.h"

namespace Pebblefen::Framework::Data {

namespace {

constexpr const char* TypeKey = "$type";
constexpr const char* LastSaveTimeKey = "LastSaveTime";
constexpr const char* VersionKey = "Version";

// JSON writes NaN and infinity as null, which would make the file unreadable; refuse to write
// such a tree instead.
bool AllNumbersFinite(const nlohmann::json& node) {
    if (node.is_number_float()) return std::isfinite(node.get<double>());
    if (node.is_structured()) {
        for (const auto& child : node)
            if (!AllNumbersFinite(child)) return false;
    }
    return true;
}

// Whether CBOR bytes nest deeper than InputLimits::MaxDepth arrays, maps and tags, found by
// walking the item heads without building anything (the decoder itself recurses once per
// level). Bytes that are not CBOR end the walk: the decoder reports them.
bool CborNestsTooDeep(std::string_view bytes) {
    constexpr int MaxDepth = Engine::InputLimits::MaxDepth;
    constexpr std::uint64_t Indefinite = ~std::uint64_t{0};
    // Items still to come in each open container; the file itself is one item.
    std::array<std::uint64_t, MaxDepth + 2> open{1};
    int depth = 0;  // containers open
    std::size_t at = 0;
    while (depth >= 0) {
        std::uint64_t& left = open[static_cast<std::size_t>(depth)];
        if (left == 0) {
            --depth;
            continue;
        }
        if (at >= bytes.size()) return false;
        const auto head = static_cast<std::uint8_t>(bytes[at++]);
        if (head == 0xFF && left == Indefinite) {  // the break that ends an indefinite container
            --depth;
            continue;
        }
        if (left != Indefinite) --left;
        const int major = head >> 5;
        const int info = head & 0x1F;
        std::uint64_t argument = static_cast<std::uint64_t>(info);
        if (info >= 24 && info <= 27) {
            const std::size_t length = std::size_t{1} << (info - 24);
            if (bytes.size() - at < length) return false;
            argument = 0;
            for (std::size_t i = 0; i < length; ++i) argument = argument << 8 | static_cast<std::uint8_t>(bytes[at++]);
        } else if (info >= 28 && info < 31) {
            return false;
        }
        const bool indefinite = info == 31;
        std::uint64_t items = 0;
        switch (major) {
            case 2:  // byte and text strings: a definite one is skipped, an indefinite one holds chunks
            case 3:
                if (!indefinite) {
                    if (argument > bytes.size() - at) return false;
                    at += static_cast<std::size_t>(argument);
                    continue;
                }
                items = Indefinite;
                break;
            case 4:  // arrays
                items = indefinite ? Indefinite : argument;
                break;
            case 5:  // maps: a key and a value per entry
                // A map claiming more entries than there are bytes is torn, but the decoder still
                // reads the entries that are there: they are walked like any other.
                items = indefinite ? Indefinite : std::min(argument, (Indefinite >> 1) - 1) * 2;
                break;
            case 6:  // tags: the one item they mark
                if (indefinite) return false;
                items = 1;
                break;
            default: continue;  // numbers and simple values
        }
        if (++depth > MaxDepth) return true;
        open[static_cast<std::size_t>(depth)] = items;
    }
    return false;
}

std::int64_t ReadInteger(const nlohmann::json& tree, const char* key, const std::string& what) {
    auto it = tree.find(key);
    if (it == tree.end()) throw SaveFormatError(what + " has no " + key);
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw SaveFormatError(what + ": " + key + " is out of range");
        return static_cast<std::int64_t>(v);
    }
    if (!it->is_number_integer()) throw SaveFormatError(what + ": " + key + " is not a whole number");
    return it->get<std::int64_t>();
}

}  // namespace

std::string SaveEncoding::Encode(const ISaveData& record, int encoding) {
    if (!IsSupported(encoding)) throw UnsupportedEncodingError(encoding);
    nlohmann::json tree = nlohmann::json::object();
    record.WriteFields(tree);
    if (!tree.is_object()) throw SaveFormatError("A record must write its fields into an object");
    // Written after the fields, so no field can stand in for them.
    tree[TypeKey] = SaveTypeName(std::type_index(typeid(record)));
    tree[LastSaveTimeKey] = record.LastSaveTime().time_since_epoch().count();
    tree[VersionKey] = record.Version();

    if (encoding == Binary) {
        std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(tree);
        return std::string(bytes.begin(), bytes.end());
    }
    if (!AllNumbersFinite(tree))
        throw SaveFormatError(tree[TypeKey].get<std::string>() + " holds a number JSON can't carry (NaN or infinity)");
    return tree.dump();
}

std::unique_ptr<ISaveData> SaveEncoding::Decode(std::string_view bytes, int encoding, const RecordType& type) {
    if (!IsSupported(encoding)) throw UnsupportedEncodingError(encoding);
    const bool tooDeep =
        encoding == Binary ? CborNestsTooDeep(bytes) : Engine::InputLimits::JsonLineTooDeep(bytes) != 0;
    if (tooDeep)
        throw SaveFormatError(std::string(encoding == Binary ? "Binary" : "JSON") + " " + type.shortName +
                              " nests deeper than " + std::to_string(Engine::InputLimits::MaxDepth) +
                              " levels: not a record");
    nlohmann::json tree;
    try {
        tree = encoding == Binary ? nlohmann::json::from_cbor(bytes.begin(), bytes.end())
                                  : nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        throw SaveFormatError(std::string(encoding == Binary ? "Binary" : "JSON") + " " + type.shortName +
                              " can't be read: " + e.what());
    }
    if (!tree.is_object()) throw SaveFormatError("Not a record: expected " + type.fullName);
    auto typeIt = tree.find(TypeKey);
    if (typeIt == tree.end() || !typeIt->is_string())
        throw SaveFormatError("The record has no type name: expected " + type.fullName);
    if (typeIt->get_ref<const std::string&>() != type.fullName)
        throw SaveFormatError("The file holds " + typeIt->get<std::string>() + ", expected " + type.fullName);

    const std::int64_t saved = ReadInteger(tree, LastSaveTimeKey, type.shortName);
    const std::int64_t version = ReadInteger(tree, VersionKey, type.shortName);
    if (version < std::numeric_limits<int>::min() || version > std::numeric_limits<int>::max())
        throw SaveFormatError(type.shortName + ": Version is out of range");

    auto record = type.create();
    record->SetLastSaveTime(SaveTime(std::chrono::milliseconds(saved)));
    record->SetVersion(static_cast<int>(version));
    try {
        record->ReadFields(tree);
    } catch (const SaveFormatError&) {
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw SaveFormatError(type.shortName + " can't be read: " + e.what());
    }
    return record;
}

}  // namespace Pebblefen::Framework::Data
