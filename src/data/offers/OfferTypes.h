#pragma once
// What every offer shares, whatever shows it: the scheduling view of an offer (IOfferData), what
// buying or applying a pack grants (IPackContents), a pack offer with its slots, images and
// limits (IPackData), the lines a pack grants (CurrencyPackItem), the store products it unlocks
// (MtxPackItem) and its targeting requirements (OfferRequirement). The records are read from the
// offer catalogs by the data loader and stay read-only while the game runs.
//
//   if (offer.DayOfWeek != OfferDayOfWeek::Any && !HasDay(offer.DayOfWeek, OfferExtensions::FromDate(now))) ...
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Clock.h"

namespace Pebblefen::Data {

// Weekdays on which an offer may show, as bit flags; Any (0) is every day.
enum class OfferDayOfWeek : std::uint32_t {
    Any = 0,
    Mon = 1,
    Tue = 2,
    Wed = 4,
    Thu = 8,
    Fri = 16,
    Sat = 32,
    Sun = 64,
};

constexpr OfferDayOfWeek operator|(OfferDayOfWeek a, OfferDayOfWeek b) {
    return static_cast<OfferDayOfWeek>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
// Whether every flag of `day` is set in `mask`.
constexpr bool HasDay(OfferDayOfWeek mask, OfferDayOfWeek day) {
    return (static_cast<std::uint32_t>(mask) & static_cast<std::uint32_t>(day)) == static_cast<std::uint32_t>(day);
}
// A single day's name ("Sat") or a mask written as names joined by '|' ("Sat|Sun"), or the number.
bool TryParse(std::string_view text, OfferDayOfWeek& out);
constexpr const char* EnumTypeName(OfferDayOfWeek) { return "OfferDayOfWeek"; }

// When an offer may start: only just after a start or resume, or whenever it is eligible.
enum class OfferTriggerType : std::int32_t {
    SessionStart = 0,
    Immediately = 1,
};
bool TryParse(std::string_view text, OfferTriggerType& out);
constexpr const char* EnumTypeName(OfferTriggerType) { return "OfferTriggerType"; }

struct OfferExtensions {
    // The single flag of the date's weekday in universal time (Sunday -> Sun ... Saturday -> Sat).
    static OfferDayOfWeek FromDate(Engine::UtcTime date);
    // The weekday flag of a weekday number, 0 Sunday to 6 Saturday; any other number throws
    // std::invalid_argument "Unsupported day of week".
    static OfferDayOfWeek FromWeekday(unsigned weekday);
};

// A date written in an offer: "2027-01-04", "2027-01-04 10:30", "2027-01-04T10:30:00Z" or
// "01/04/2027 10:30:00" (month first), all universal time. A text that is empty or does not
// read gives the earliest time there is.
Engine::UtcTime ParseOfferDate(std::string_view text);
// Whether the text reads as a date (what the content checks ask).
bool IsOfferDate(std::string_view text);

// The store product sold by a pack: the product's number, None (-1) when the pack is not sold for
// real money. Written in content as the store product's name ("Premium1" ... "Premium10" are 100
// ... 109, "Grind1" ... "Grind10" 200 ... 209, "Bundle00499_1" 300, "None" ...) or as its number.
inline constexpr int kNoCatalogId = -1;
bool TryParseCatalogId(std::string_view text, int& out);

// A targeting requirement: a name the requirement provider knows and one or two texts.
struct OfferRequirement {
    std::string Type;
    std::string Value1;
    std::string Value2;
    bool operator==(const OfferRequirement&) const = default;
};

// One line of a pack: a currency ("Gems", "Coins", "Energy", "Maps", "Magic", "Seed1" to "Seed3")
// or an item kind ("Shard", "RandomShard", "Decoration", "Tile", "CardPack") with its details.
struct CurrencyPackItem {
    std::string CurrencyType;
    std::string CurrencyDetail;           // items: the item type's name, the shard id, the rarity...
    std::string CurrencyDetailSecondary;  // items: the level; random shards: candidates to compute
    int Value = 0;
    std::string NameToken;
    bool operator==(const CurrencyPackItem&) const = default;
};

// Store products a pack grants as permanent unlocks: the first one the player lacks.
struct MtxPackItem {
    std::vector<int> PossibleItems;
    bool MustSatisfy = false;
};

// The scheduling view of any offer: pack offers and the three offer families.
struct IOfferData {
    virtual ~IOfferData() = default;

    std::string PackId;  // the definition's own name
    int Priority = 0;    // the smaller comes first
    bool IsScheduled = false;
    OfferDayOfWeek DayOfWeek = OfferDayOfWeek::Any;
    OfferTriggerType TriggerType = OfferTriggerType::SessionStart;
    std::string StartDateString;
    std::string EndDateString;
    std::vector<OfferRequirement> RequirementsNew;  // all must hold
    float DurationInHours = 0;
    int CooldownInHours = 24;

    Engine::UtcTime StartDate() const { return ParseOfferDate(StartDateString); }
    Engine::UtcTime EndDate() const { return ParseOfferDate(EndDateString); }

protected:
    IOfferData() = default;
    IOfferData(const IOfferData&) = default;
    IOfferData& operator=(const IOfferData&) = default;
};

// What buying or applying a pack grants.
struct IPackContents {
    virtual ~IPackContents() = default;

    std::string Identifier;  // the definition's own name
    int GemCost = 0;
    int CatalogId = kNoCatalogId;
    std::vector<CurrencyPackItem> CurrencyItems;
    std::string PrimaryImageSprite;
    std::string SecondaryImageSprite;

    bool IsSoldInStore() const { return CatalogId != kNoCatalogId; }

protected:
    IPackContents() = default;
    IPackContents(const IPackContents&) = default;
    IPackContents& operator=(const IPackContents&) = default;
};

}  // namespace Pebblefen::Data
