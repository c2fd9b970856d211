/*
 * Defines the currency ids and declares their text conversions.
 */
#pragma once
// Every currency of the game. Definition files write the member name.
#include <cstdint>
#include <string>
#include <string_view>

namespace Pebblefen::Data {

// The numbers are explicit and have gaps, for example 8 is followed by 100 and 109 by 1000. They
// cannot serve as array indexes or be walked by counting up.
enum class CurrencyType : std::int32_t {
    None = 0,
    Coins = 1,
    Gems = 2,
    Energy = 3,
    Maps = 4,
    Research = 5,
    Magic = 6,
    Social = 7,
    RandomShard = 8,
    QuestPoints = 100,
    OrderPoints = 101,
    EndgamePoints = 102,
    ProducerTilePoints = 103,
    RewardTrackTilePoints = 104,
    DailyChallengePoints = 105,
    CosmeticProgressionPoints = 106,
    ThriftShopPoints = 107,
    PassPoints = 108,
    DuelPoints = 109,
    ProducerSeed1 = 1000,
    ProducerSeed2 = 1001,
    ProducerSeed3 = 1002,
    Key = 2001,
};

std::string ToString(CurrencyType currency);
bool TryParse(std::string_view text, CurrencyType& out);
// Only the argument's type matters: it selects this overload among the enums' versions.
constexpr const char* EnumTypeName(CurrencyType) { return "CurrencyType"; }

}  // namespace Pebblefen::Data
