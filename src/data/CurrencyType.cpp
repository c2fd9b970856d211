/*
 * Converts currencies to and from their text names. Both directions use one table, so a name that
 * ToString writes is a name TryParse looks up.
 */
#include "data/CurrencyType.h"

#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
// Holds a row for each enumerator, None included. A currency added to the enum needs a row here
// too, or its name has no match. Changing a string changes what definition files must write, even
// when the enumerator keeps its number.
constexpr EnumName<CurrencyType> kNames[] = {
    {CurrencyType::None, "None"},
    {CurrencyType::Coins, "Coins"},
    {CurrencyType::Gems, "Gems"},
    {CurrencyType::Energy, "Energy"},
    {CurrencyType::Maps, "Maps"},
    {CurrencyType::Research, "Research"},
    {CurrencyType::Magic, "Magic"},
    {CurrencyType::Social, "Social"},
    {CurrencyType::RandomShard, "RandomShard"},
    {CurrencyType::QuestPoints, "QuestPoints"},
    {CurrencyType::OrderPoints, "OrderPoints"},
    {CurrencyType::EndgamePoints, "EndgamePoints"},
    {CurrencyType::ProducerTilePoints, "ProducerTilePoints"},
    {CurrencyType::RewardTrackTilePoints, "RewardTrackTilePoints"},
    {CurrencyType::DailyChallengePoints, "DailyChallengePoints"},
    {CurrencyType::CosmeticProgressionPoints, "CosmeticProgressionPoints"},
    {CurrencyType::ThriftShopPoints, "ThriftShopPoints"},
    {CurrencyType::PassPoints, "PassPoints"},
    {CurrencyType::DuelPoints, "DuelPoints"},
    {CurrencyType::ProducerSeed1, "ProducerSeed1"},
    {CurrencyType::ProducerSeed2, "ProducerSeed2"},
    {CurrencyType::ProducerSeed3, "ProducerSeed3"},
    {CurrencyType::Key, "Key"},
};
}  // namespace

std::string ToString(CurrencyType currency) { return EnumToText<CurrencyType>(kNames, currency); }
bool TryParse(std::string_view text, CurrencyType& out) { return EnumFromText<CurrencyType>(kNames, text, out); }

}  // namespace Pebblefen::Data
