/*
 * Turns the objects nested inside saved records into JSON objects and back. A type's Fields list
 * is run with a Writer by ToRecordJson, through Written, and with a Reader by FromRecordJson. The
 * generic Write and Read in the header call these functions for a value that is neither plain,
 * optional nor a container, so nesting needs no code of its own: a grid leads to its tiles, a
 * producer state to its item lists. Bubble times and board cells have their own Writer and Reader
 * overloads, and a placed decoration does without a field list.
 */
#include "data/records/RecordJson.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Pebblefen::Data::RecordJson {
namespace {

// The constraint on V is what tells the Fields overloads apart; without it they would all be the
// same template. V is deduced as const when writing, since Written takes its value by const
// reference.
template <class Io, ConstOr<ProducerData::RequiredRechargeItem> V>
void Fields(Io&& io, V& v) {
    // The key texts are the file format. A renamed key counts as missing in older files, so the
    // field silently keeps its default. The order of the lines is free, as fields are looked up by
    // name.
    io("Type", v.Type);
    io("Level", v.Level);
}

template <class Io, ConstOr<ProducerData::ProducedItem> V>
void Fields(Io&& io, V& v) {
    io("Type", v.Type);
    io("Level", v.Level);
    io("Amount", v.Amount);
    io("Currency", v.Currency);
    io("CurrencyAmount", v.CurrencyAmount);
    io("Weight", v.Weight);
    io("Seed", v.Seed);
    io("IsTrapped", v.IsTrapped);
    io("IsBoxed", v.IsBoxed);
}

template <class Io, ConstOr<ProducerState> V>
void Fields(Io&& io, V& v) {
    io("Supply", v.Supply);
    io("LastRechargeStartTime", v.LastRechargeStartTime);
    // Saved as a number, 1 for Locked, so renumbering UnlockStatusType would change the meaning of
    // existing files.
    io("UnlockStatus", v.UnlockStatus);
    io("UnlockStartTime", v.UnlockStartTime);
    io("ForageCount", v.ForageCount);
    // Reading replaces the whole list rather than adding to it: a saved [] empties it, while a
    // missing key leaves the old content.
    io("RequiredRechargeItems", v.RequiredRechargeItems);
    // No selector state is written as null and an empty one as [], which keeps apart two states
    // that ProducerState's comparison treats as different.
    io("SelectorState", v.SelectorState);
    io("PowerLevel", v.PowerLevel);
    io("Seed", v.Seed);
}

template <class Io, ConstOr<AvatarState> V>
void Fields(Io&& io, V& v) {
    io("AvatarPartSelections", v.AvatarPartSelections);
    io("AvatarColorSelections", v.AvatarColorSelections);
    io("AvatarBackground", v.AvatarBackground);
}

template <class Io, ConstOr<SocialUser> V>
void Fields(Io&& io, V& v) {
    io("Username", v.Username);
    io("AvatarId", v.AvatarId);
    io("AvatarBackgroundId", v.AvatarBackgroundId);
    io("Created", v.Created);
    io("Updated", v.Updated);
    io("PseudoId", v.PseudoId);
    io("InstallId", v.InstallId);
    io("Avatar", v.Avatar);
    io("UpdatedLocal", v.UpdatedLocal);
    io("IsExpired", v.IsExpired);
}

template <class Io, ConstOr<BadgeRecord> V>
void Fields(Io&& io, V& v) {
    io("Value", v.Value);
    io("Created", v.Created);
}

// Several keys are the same as in SocialUser's list, but the two lists are independent: a field
// added to one doesn't appear in the other.
template <class Io, ConstOr<SocialProfile> V>
void Fields(Io&& io, V& v) {
    io("Username", v.Username);
    io("AvatarId", v.AvatarId);
    io("AvatarBackgroundId", v.AvatarBackgroundId);
    io("Created", v.Created);
    io("Updated", v.Updated);
    io("XpLevel", v.XpLevel);
    io("Badges", v.Badges);
    io("Stats", v.Stats);
    io("Likes", v.Likes);
    io("FriendCode", v.FriendCode);
    io("Avatar", v.Avatar);
}

template <class Io, ConstOr<PendingExploration> V>
void Fields(Io&& io, V& v) {
    io("PendingCompletionDate", v.PendingCompletionDate);
    io("NotificationId", v.NotificationId);
}

template <class Io, ConstOr<CraftingRecipeState> V>
void Fields(Io&& io, V& v) {
    io("IsActive", v.IsActive);
    io("RecipeId", v.RecipeId);
    io("TimeRemainingSeconds", v.TimeRemainingSeconds);
    io("JobId", v.JobId);
}

template <class Io, ConstOr<CraftingBuildingState> V>
void Fields(Io&& io, V& v) {
    io("Level", v.Level);
    io("ProductionQueue", v.ProductionQueue);
    io("UnlockedRecipes", v.UnlockedRecipes);
    io("AvailableRecipes", v.AvailableRecipes);
}

template <class Io, ConstOr<ShopItemState> V>
void Fields(Io&& io, V& v) {
    io("Qty", v.Qty);
    io("Cost", v.Cost);
    io("Currency", v.Currency);
}

template <class Io, ConstOr<GeneralStoreState> V>
void Fields(Io&& io, V& v) {
    // LastSaveTime and Version are ordinary values here; this list neither checks the version nor
    // sets the time.
    io("LastSaveTime", v.LastSaveTime);
    io("Version", v.Version);
    io("Level", v.Level);
    io("ShopProducerState", v.ShopProducerState);
    io("Inventory", v.Inventory);
    io("LastRefresh", v.LastRefresh);
    io("FlashSaleLastRefresh", v.FlashSaleLastRefresh);
    io("LastOpen", v.LastOpen);
}

template <class Io, ConstOr<TaskRequirementState> V>
void Fields(Io&& io, V& v) {
    io("Type", v.Type);
    io("Level", v.Level);
    io("QtyNeeded", v.QtyNeeded);
}

template <class Io, ConstOr<Float2> V>
void Fields(Io&& io, V& v) {
    io("x", v.x);
    io("y", v.y);
}

template <class Io, ConstOr<RewardData> V>
void Fields(Io&& io, V& v) {
    io("Name", v.Name);
    io("Description", v.Description);
    io("Type", v.Type);
    io("Value", v.Value);
    io("Currency", v.Currency);
    io("Level", v.Level);
    io("Quantity", v.Quantity);
    io("Seed", v.Seed);
    io("IconScale", v.IconScale);
    io("PreviewSprite", v.PreviewSprite);
    io("SocialAvatarId", v.SocialAvatarId);
    io("SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    io("DisplayOnly", v.DisplayOnly);
}

// One list serves both vector types because their members share names; the type of each member
// decides how its number is read.
template <class Io, class V>
    requires ConstOr<V, Vector3> || ConstOr<V, Vector3Int>
void Fields(Io&& io, V& v) {
    io("x", v.x);
    io("y", v.y);
    io("z", v.z);
}

// A bubble's start is written as a date-time. Files written while it was kept as text hold an
// ISO universal time ("2024-05-01T10:00:00Z", fractions of a second allowed) or "" for no
// bubble; both still read.
void BubbleTime(Writer& io, const SaveTime& time) { io("BubbleSpawnTime", time); }

// Takes three forms: a text is parsed here, an empty text means no bubble, and the rest goes the
// usual way of a field.
void BubbleTime(Reader& io, SaveTime& time) {
    auto it = io.Object().find("BubbleSpawnTime");
    // A missing key also takes this branch, where the Reader leaves time unchanged; a value of
    // another wrong kind is rejected there.
    if (it == io.Object().end() || !it->is_string()) {
        io("BubbleSpawnTime", time);
        return;
    }
    const std::string text = it->get<std::string>();
    if (text.empty()) {
        // Unlike a missing key, an empty text overwrites whatever time held before.
        time = SaveTime::min();
        return;
    }
    std::tm tm{};
    int millis = 0;
    char rest[8] = {};
    // The text "2024-05-01T10:00:00Z" fills seven values, the last being "Z"; without the "Z" it
    // fills six, which is still accepted. The width in %7s leaves room in rest for the closing
    // zero and cuts longer fractions: ".1234567Z" is kept as ".123456".
    int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%7s", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                           &tm.tm_hour, &tm.tm_min, &tm.tm_sec, rest);
    // A bare date such as "2024-05-01" fills only three values and is rejected, so a time of day
    // is required.
    if (read < 6) Wrong("BubbleSpawnTime", "a date-time");
    // strtod stops at the first character that isn't part of the number, so ".250Z" gives 0.25 and
    // 250 milliseconds. The cast drops what is finer than a millisecond.
    if (read == 7 && rest[0] == '.') millis = static_cast<int>(std::strtod(rest, nullptr) * 1000);
    // std::tm counts years from 1900 and months from 0: 2024 becomes 124 and May becomes 4.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm takes the fields as universal time; mktime would shift the result by the device's
    // time zone. The example above gives 1714557600 seconds.
    const std::time_t seconds = timegm(&tm);
    if (seconds == static_cast<std::time_t>(-1)) Wrong("BubbleSpawnTime", "a date-time");
    // Widened to 64 bits before multiplying, as milliseconds since 1970 don't fit in 32. With a
    // fraction of .250 the example ends as 1714557600250.
    time = SaveTime(std::chrono::milliseconds(static_cast<std::int64_t>(seconds) * 1000 + millis));
}

template <class Io, ConstOr<MergeTileData> V>
void Fields(Io&& io, V& v) {
    io("Type", v.Type);
    io("Level", v.Level);
    io("Tag", v.Tag);
    io("IsTrapped", v.IsTrapped);
    io("IsBoxed", v.IsBoxed);
    io("IsPermanent", v.IsPermanent);
    io("ActivatedBuffId", v.ActivatedBuffId);
    // io is a named parameter and so an lvalue, even when a temporary Writer or Reader was passed
    // in; that lets it bind to the reference the matching overload takes.
    BubbleTime(io, v.BubbleSpawnTime);
    io("Hitpoints", v.Hitpoints);
    io("MaxHitpoints", v.MaxHitpoints);
    io("SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    io("SocialAvatarId", v.SocialAvatarId);
    io("Seed", v.Seed);
    io("ProducerState", v.ProducerState);
}

template <class Io, ConstOr<RewardQueueItem> V>
void Fields(Io&& io, V& v) {
    io("Type", v.Type);
    io("Level", v.Level);
    io("SocialAvatarBackgroundId", v.SocialAvatarBackgroundId);
    io("SocialAvatarId", v.SocialAvatarId);
    io("Seed", v.Seed);
    io("Id", v.Id);
}

// The board's cells keep their order, so they are written as a list of ["x,y,z", item] pairs in
// cell order rather than as an object.
using BoardCells = decltype(MergeGridData::MergeGrid);

void Cells(Writer& io, const BoardCells& grid) {
    // An object of this JSON type sorts its keys as text, which would put "10,0,0" before "2,0,0";
    // an array keeps the order of the pushes.
    Json cells = Json::array();
    for (const auto& [pos, tile] : grid) cells.push_back(Json::array({KeyText(pos), ToRecordJson(tile)}));
    // An empty board is still written, as []. Reading that clears the grid, whereas a missing key
    // leaves it alone.
    io.Object()["MergeGrid"] = std::move(cells);
}

void Cells(Reader& io, BoardCells& grid) {
    const Json& j = io.Object();
    auto it = j.find("MergeGrid");
    if (it == j.end()) return;
    if (!it->is_array()) Wrong("MergeGrid", "a list of cells");
    // Cells are collected in a local grid, so an exception at a bad cell leaves the caller's grid
    // as it was.
    MergeGridData read;
    for (const auto& cell : *it) {
        // Checked before the elements are used, so a malformed pair is reported as a
        // SaveFormatError naming the field and not as an error of the JSON library.
        if (!cell.is_array() || cell.size() != 2 || !cell[0].is_string()) Wrong("MergeGrid", "[\"x,y,z\", item] pairs");
        MergeTileData tile;
        // Read fills a fresh item, so keys missing from a cell take the defaults of MergeTileData.
        Read(cell[1], tile, "MergeGrid");
        // A cell written twice is a damaged file: the first item stays, as a board holds one
        // item per cell.
        if (!read.MergeGrid.Insert(ParseKey<GridPos>(cell[0].get<std::string>(), "MergeGrid"), std::move(tile)))
            Wrong("MergeGrid", "each cell once");
    }
    // Reached only when every cell has parsed and none was refused by Insert.
    grid = std::move(read.MergeGrid);
}

template <class Io, ConstOr<MergeGridData> V>
void Fields(Io&& io, V& v) {
    io("IsShrinePuzzle", v.IsShrinePuzzle);
    io("ShouldSeedGrid", v.ShouldSeedGrid);
    // The overload is chosen by whether io is a Writer or a Reader, so this one line covers both
    // directions.
    Cells(io, v.MergeGrid);
    io("RewardQueue", v.RewardQueue);
    io("IsCompleted", v.IsCompleted);
}

template <class Io, ConstOr<MergeInventoryState> V>
void Fields(Io&& io, V& v) {
    io("SlotsAvailable", v.SlotsAvailable);
    io("Contents", v.Contents);
    io("DeprecatedProducers", v.DeprecatedProducers);
    io("PendingRetirements", v.PendingRetirements);
    io("CleanupShown", v.CleanupShown);
    io("DeprecationCleanupTime", v.DeprecationCleanupTime);
    io("PendingDeprecationRetirements", v.PendingDeprecationRetirements);
    io("PendingDeprecationLeftovers", v.PendingDeprecationLeftovers);
}

template <class Io, ConstOr<ItemCacheState::CachePosition> V>
void Fields(Io&& io, V& v) {
    io("WorldId", v.WorldId);
    io("Cell", v.Cell);
}

template <class Io, ConstOr<ItemEffect> V>
void Fields(Io&& io, V& v) {
    // These keys start in lower case, unlike most others here. Lookup is case-sensitive, so a
    // changed capital would make the saved value count as missing.
    io("durationInSeconds", v.durationInSeconds);
    io("statType", v.statType);
    io("multiplier", v.multiplier);
    io("sprite", v.sprite);
    io("description", v.description);
}

// Must stay below the Fields lists: the call finds only overloads declared before this point,
// because lookup by argument type doesn't look into the unnamed namespace.
template <class T>
Json Written(const T& v) {
    // Starts as an object rather than null, since ObjectOf rejects everything else when the value
    // is read back.
    Json j = Json::object();
    Fields(Writer(j), v);
    return j;
}

}  // namespace

// A further nested type needs a Fields list above, a pair like this one, and both declarations in
// the header, where Write and Read pick them up.
Json ToRecordJson(const ProducerData::RequiredRechargeItem& v) { return Written(v); }
// Fields are set one at a time, so an exception midway leaves v partly changed. The generic Read
// shields its target by passing a new object and moving it over only on success.
void FromRecordJson(const Json& j, ProducerData::RequiredRechargeItem& v) { Fields(Reader(j), v); }
Json ToRecordJson(const ProducerData::ProducedItem& v) { return Written(v); }
void FromRecordJson(const Json& j, ProducerData::ProducedItem& v) { Fields(Reader(j), v); }
Json ToRecordJson(const ProducerState& v) { return Written(v); }
void FromRecordJson(const Json& j, ProducerState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const Data::AvatarState& v) { return Written(v); }
void FromRecordJson(const Json& j, Data::AvatarState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const SocialUser& v) { return Written(v); }
void FromRecordJson(const Json& j, SocialUser& v) { Fields(Reader(j), v); }
Json ToRecordJson(const BadgeRecord& v) { return Written(v); }
void FromRecordJson(const Json& j, BadgeRecord& v) { Fields(Reader(j), v); }
Json ToRecordJson(const SocialProfile& v) { return Written(v); }
void FromRecordJson(const Json& j, SocialProfile& v) { Fields(Reader(j), v); }
Json ToRecordJson(const PendingExploration& v) { return Written(v); }
void FromRecordJson(const Json& j, PendingExploration& v) { Fields(Reader(j), v); }
Json ToRecordJson(const CraftingRecipeState& v) { return Written(v); }
void FromRecordJson(const Json& j, CraftingRecipeState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const CraftingBuildingState& v) { return Written(v); }
void FromRecordJson(const Json& j, CraftingBuildingState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const ShopItemState& v) { return Written(v); }
void FromRecordJson(const Json& j, ShopItemState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const GeneralStoreState& v) { return Written(v); }
void FromRecordJson(const Json& j, GeneralStoreState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const Data::TaskRequirementState& v) { return Written(v); }
void FromRecordJson(const Json& j, Data::TaskRequirementState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const Float2& v) { return Written(v); }
void FromRecordJson(const Json& j, Float2& v) { Fields(Reader(j), v); }
Json ToRecordJson(const RewardData& v) { return Written(v); }
void FromRecordJson(const Json& j, RewardData& v) { Fields(Reader(j), v); }
Json ToRecordJson(const Vector3& v) { return Written(v); }
void FromRecordJson(const Json& j, Vector3& v) { Fields(Reader(j), v); }
Json ToRecordJson(const Vector3Int& v) { return Written(v); }
void FromRecordJson(const Json& j, Vector3Int& v) { Fields(Reader(j), v); }
Json ToRecordJson(const MergeTileData& v) { return Written(v); }
void FromRecordJson(const Json& j, MergeTileData& v) { Fields(Reader(j), v); }
Json ToRecordJson(const RewardQueueItem& v) { return Written(v); }
void FromRecordJson(const Json& j, RewardQueueItem& v) { Fields(Reader(j), v); }
Json ToRecordJson(const MergeGridData& v) { return Written(v); }
void FromRecordJson(const Json& j, MergeGridData& v) { Fields(Reader(j), v); }
Json ToRecordJson(const Data::MergeInventoryState& v) { return Written(v); }
void FromRecordJson(const Json& j, Data::MergeInventoryState& v) { Fields(Reader(j), v); }
Json ToRecordJson(const Data::ItemCacheState::CachePosition& v) { return Written(v); }
void FromRecordJson(const Json& j, Data::ItemCacheState::CachePosition& v) { Fields(Reader(j), v); }
Json ToRecordJson(const ItemEffect& v) { return Written(v); }
void FromRecordJson(const Json& j, ItemEffect& v) { Fields(Reader(j), v); }

// A placed decoration is built whole from its three values, so it can't be read field by field.
Json ToRecordJson(const Data::TilemapState::TileState& v) {
    Json j = Json::object();
    // Without a shared field list, these keys appear again in the reading function below, and both
    // places must change together.
    Put(j, "Id", v.Id());
    Put(j, "FrontBack", v.FrontBack());
    Put(j, "Flip", v.Flip());
    return j;
}
void FromRecordJson(const Json& j, Data::TilemapState::TileState& v) {
    // Starting from the current values makes a missing key keep its value, as Get does for other
    // types: {"Id": "a", "Flip": true} read into a state whose FrontBack is false gives ("a",
    // false, true).
    std::string id = v.Id();
    bool frontBack = v.FrontBack();
    bool flip = v.Flip();
    Get(j, "Id", id);
    Get(j, "FrontBack", frontBack);
    Get(j, "Flip", flip);
    // Assigned after all three reads, so a value of the wrong kind throws with v still untouched.
    v = Data::TilemapState::TileState(std::move(id), frontBack, flip);
}

}  // namespace Pebblefen::Data::RecordJson
