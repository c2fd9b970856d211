/*
 * Reads the sticker book's categories and the welcome-back gift lists, testing simple limits at
 * once and leaving references to item chains until everything is loaded.
 */
#include "data/StickerBookData.h"

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

void Read(RecordReader& r, StickerBookData::CategoryEntry& out) {
    r.Required("Name", out.Name);
    r.Field("CategoryIconType", out.CategoryIconType);
    r.Field("CategoryIconLevel", out.CategoryIconLevel);
    r.Field("TileTypes", out.TileTypes);
    TileType icon = out.CategoryIconType;
    int level = out.CategoryIconLevel;
    // The icon shows one item, so both its type and its level must exist.
    r.Check("CategoryIconType", [icon, level](const DataLoader& d) { return CheckItemLevel(d, icon, level); });
    // A category covers whole chains, so only the chain is looked up, with one check per type.
    for (TileType type : out.TileTypes)
        r.Check("TileTypes", [type](const DataLoader& d) { return CheckChain(d, type); });
}

void Read(RecordReader& r, StickerBookData& out) { r.Field("Categories", out.Categories); }

void Read(RecordReader& r, WelcomeBackGiftCatalog& out) {
    r.Field("RequiredAbsenceDays", out.RequiredAbsenceDays);
    r.Field("Row1Rewards", out.Row1Rewards);
    r.Field("Row1AltRewards", out.Row1AltRewards);
    r.Field("Row2Rewards", out.Row2Rewards);
    r.Field("Row2AltRewards", out.Row2AltRewards);
    // The default is not exempt: whatever value stands after reading, 0 and negatives are refused
    // and 1 is the smallest accepted.
    if (out.RequiredAbsenceDays < 1) r.Fail("RequiredAbsenceDays", "the absence must be at least 1 day");
}

}  // namespace Pebblefen::Data
