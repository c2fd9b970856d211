/*
 * Builds one order around a requirement list that a derived generator supplies, then prices it
 * from the tile configuration or swaps in a fixed fallback. The requirement count is a separate
 * weighted draw that GenerateOrder does not make itself. That draw reads its weights from the
 * settings on first use and keeps them in the generator, so later changes to the setting are not
 * picked up by an existing instance.
 */
#include "orders/generation/AbstractDynamicOrderGenerator.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "framework/core/Guid.h"
#include "orders/IOrderSettings.h"
#include "platform/base/Log.h"

namespace Pebblefen::Orders {

namespace {

const std::vector<float> kDefaultWeights = {60, 25, 15};

// Every comma-separated piece as a number, or none when a piece is not one.
std::optional<std::vector<float>> ParseWeights(std::string_view text) {
    // One bad piece rejects the whole text, so a position never shifts to another count. "60, 25"
    // gives {60, 25}, while "60,,15", a trailing comma, an empty text or a negative number gives
    // none.
    std::vector<float> weights;
    while (true) {
        const auto comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        float value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Comparing `end` with the piece's end refuses trailing characters: "25x" parses as 25 but
        // stops early.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value) ||
            value < 0)
            return std::nullopt;
        weights.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (weights.empty()) return std::nullopt;
    return weights;
}

}  // namespace

IDynamicOrderGenerator::Entry AbstractDynamicOrderGenerator::GenerateOrder(const Slot& slot) {
    Entry entry;
    entry.UniqueId = Framework::Core::Guid::NewGuid().ToString();
    auto requirements = GenerateRequirements(slot);
    if (!requirements.empty()) {
        // The reward is computed before the list is moved into the entry; after the move there
        // would be nothing left to price.
        entry.GoldReward = GenerateReward(requirements);
        entry.RequirementList = std::move(requirements);
    } else {
        Data::TaskRequirement fallback;
        fallback.Init(FallbackType, FallbackLevel, 1);
        entry.RequirementList = {fallback};
        entry.GoldReward = FallbackGold;
    }
    entry.BuildingId = Data::BuildingId::None;
    entry.NpcId = Data::DialogCharacter::None;
    return entry;
}

int AbstractDynamicOrderGenerator::GenerateReward(const std::vector<Data::TaskRequirement>& requirements) const {
    const auto& config = services_.dataLoader->TileConfig();
    int gold = 0;
    for (const auto& requirement : requirements)
        if (requirement.IsTile()) gold += config.GetTileData(requirement.Type(), requirement.Level()).OrderRewardValue;
    return gold;
}

std::vector<float> AbstractDynamicOrderGenerator::GetRequirementWeights(int maxRequirements) {
    if (!configuredRequirementWeights_) {
        auto parsed = ParseWeights(services_.settings->DynamicOrderRequirementWeights());
        if (!parsed) Engine::Log::Error("Error parsing DynamicOrderRequirementWeights in server settings");
        // The default is stored too, so a bad text is neither parsed nor logged again.
        configuredRequirementWeights_ = parsed ? std::move(*parsed) : kDefaultWeights;
    }
    const auto& configured = *configuredRequirementWeights_;
    const int count = static_cast<int>(configured.size());
    if (count < maxRequirements)
        Engine::Log::Error("Max requirements " + std::to_string(maxRequirements) +
                           " for order is greater than configured requirements " + std::to_string(count));
    // Clamped at both ends, so a negative maximum gives an empty list. With {60, 25, 15}, a
    // maximum of 2 gives {60, 25}, not rescaled, and 5 gives all three.
    const int taken = std::max(0, std::min(maxRequirements, count));
    return {configured.begin(), configured.begin() + taken};
}

int AbstractDynamicOrderGenerator::DrawRequirementCount(const Slot& slot) {
    const auto weights = GetRequirementWeights(slot.MaxRequirements);
    // Index 0 holds the weight of one requirement, hence the + 1.
    return Data::RandomUtil::GetRandomWeightedIndex(weights, *services_.random) + 1;
}

}  // namespace Pebblefen::Orders
