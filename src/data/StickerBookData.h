#pragma once
// The sticker book's categories, and the welcome-back gift.
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

struct StickerBookData {
    struct CategoryEntry {
        std::string Name;
        TileType CategoryIconType = TileType::None;  // item shown as the category's icon
        int CategoryIconLevel = 0;
        std::vector<TileType> TileTypes;  // the chains of the category
    };
    std::vector<CategoryEntry> Categories;
};

struct WelcomeBackGiftCatalog {
    int RequiredAbsenceDays = 30;  // at least 1
    std::vector<RewardData> Row1Rewards;
    std::vector<RewardData> Row1AltRewards;
    std::vector<RewardData> Row2Rewards;
    std::vector<RewardData> Row2AltRewards;

    // The two rows shown: the main rows while a collection event is active, else the
    // alternatives.
    const std::vector<RewardData>& FirstRow(bool collectionEventActive) const {
        return collectionEventActive ? Row1Rewards : Row1AltRewards;
    }
    const std::vector<RewardData>& SecondRow(bool collectionEventActive) const {
        return collectionEventActive ? Row2Rewards : Row2AltRewards;
    }
};

}  // namespace Pebblefen::Data
