#pragma once
// The currency payload of an item that is used up when tapped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {

using Engine::IRandomSource;

struct ConsumeData {
    // The currency paid, and the key by which currency art is found.
    enum class ConsumeType : std::int32_t {
        Gold = 0,
        Gem = 1,
        Energy = 2,
        Experience = 3,
        Sunshine = 4,
        Social = 5,
        QuestPoints = 6,
        OrderPoints = 7,
        EndgamePoints = 8,
        ProducerEventTilePoints = 9,
        RewardTrackTilePoints = 10,
        DailyChallengePoints = 11,
        CosmeticProgressionPoints = 12,
        ThriftShopPoints = 13,
        PassPoints = 14,
        DuelPoints = 15,
    };

    ConsumeType Type = ConsumeType::Gold;
    int Amount = 0;
    bool IsRandom = false;  // pay one of RandomAmounts, chosen uniformly; Amount unused
    std::vector<int> RandomAmounts;

    // The amount one use pays. A random payload with no candidates pays 0 (the loader rejects it).
    int PaidAmount(IRandomSource& random) const;
};

std::string ToString(ConsumeData::ConsumeType type);
bool TryParse(std::string_view text, ConsumeData::ConsumeType& out);
constexpr const char* EnumTypeName(ConsumeData::ConsumeType) { return "ConsumeData::ConsumeType"; }

}  // namespace Pebblefen::Data
