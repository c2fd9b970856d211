/*
 * Names the consumable types, reads a payload and settles the amount it pays, either fixed or
 * drawn from a list.
 */
#include "data/ConsumeData.h"

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"
#include "data/RandomUtil.h"

namespace Pebblefen::Data {
namespace {
using CT = ConsumeData::ConsumeType;
constexpr EnumName<CT> kNames[] = {
    {CT::Gold, "Gold"},
    {CT::Gem, "Gem"},
    {CT::Energy, "Energy"},
    {CT::Experience, "Experience"},
    {CT::Sunshine, "Sunshine"},
    {CT::Social, "Social"},
    {CT::QuestPoints, "QuestPoints"},
    {CT::OrderPoints, "OrderPoints"},
    {CT::EndgamePoints, "EndgamePoints"},
    {CT::ProducerEventTilePoints, "ProducerEventTilePoints"},
    {CT::RewardTrackTilePoints, "RewardTrackTilePoints"},
    {CT::DailyChallengePoints, "DailyChallengePoints"},
    {CT::CosmeticProgressionPoints, "CosmeticProgressionPoints"},
    {CT::ThriftShopPoints, "ThriftShopPoints"},
    {CT::PassPoints, "PassPoints"},
    {CT::DuelPoints, "DuelPoints"},
};
}  // namespace

std::string ToString(ConsumeData::ConsumeType type) { return EnumToText<CT>(kNames, type); }
bool TryParse(std::string_view text, ConsumeData::ConsumeType& out) { return EnumFromText<CT>(kNames, text, out); }

int ConsumeData::PaidAmount(IRandomSource& random) const {
    // A fixed payload leaves the random source untouched, so it does not shift later draws.
    if (!IsRandom) return Amount;
    // Matters for payloads built in code, since Read rejects a random one without amounts.
    if (RandomAmounts.empty()) return 0;
    // Relies on Range leaving out its upper bound: for 5, 10, 20 the draw is 0, 1 or 2, and 2 pays
    // 20.
    return RandomAmounts[static_cast<std::size_t>(random.Range(0, static_cast<int>(RandomAmounts.size())))];
}

void Read(RecordReader& r, ConsumeData& out) {
    r.Required("Type", out.Type);
    // Required even for a random payload, where PaidAmount ignores it.
    r.Required("Amount", out.Amount);
    r.Field("IsRandom", out.IsRandom);
    r.Field("RandomAmounts", out.RandomAmounts);
    if (out.IsRandom && out.RandomAmounts.empty())
        r.Fail("RandomAmounts", "a random payload needs at least one amount");
}

}  // namespace Pebblefen::Data
