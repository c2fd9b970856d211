/*
 * Builds the collection definitions and answers lookups in them. They come in by two routes: Parse
 * reads a YAML tree field by field, and FromLoaded copies collections already held by GameData;
 * both yield a vector of definitions and the id of the current one. TryGetShard then finds a shard
 * by its id, and MaskIndex turns a mask sprite into its place. Lookups return pointers into the
 * stored vectors, so these must stay unchanged while a result is in use.
 */
#include "rewards/CollectionCatalog.h"

#include <algorithm>
#include <charconv>

#include "data/CollectionData.h"
#include "data/CurrencyType.h"
#include "data/DataFileSource.h"
#include "data/GameData.h"
#include "platform/base/Value.h"

namespace Pebblefen::Rewards {

namespace {

int ToInt(const Engine::Value& v, std::string_view field) { return static_cast<int>(v.AsInt(field)); }

// A missing Currency keeps RewardData's default, while one that is present but unknown throws. A
// missing Quantity counts as 1.
Data::RewardData ReadReward(const Engine::Value& v) {
    Data::RewardData out;
    if (!Data::TryParse(v.At("Type").Text("Type"), out.Type))
        throw Engine::DataError(v.Mark(), "Type", "unknown reward type '" + v.At("Type").Text() + "'");
    out.Value = v.GetString("Value");
    if (const auto* currency = v.Find("Currency");
        currency && !Data::TryParse(currency->Text("Currency"), out.Currency))
        throw Engine::DataError(v.Mark(), "Currency", "unknown currency '" + currency->Text() + "'");
    out.Level = static_cast<int>(v.GetInt("Level"));
    out.Quantity = static_cast<int>(v.GetInt("Quantity", 1));
    return out;
}

}  // namespace

// A null list gives an empty vector, so the result of Find on an optional node can be passed
// straight in.
std::vector<Data::RewardData> ReadRewardList(const Engine::Value* list) {
    std::vector<Data::RewardData> out;
    if (list)
        for (const auto& item : list->Items()) out.push_back(ReadReward(item));
    return out;
}

// Searches the sets in order and stops at the first match. On false both out parameters keep what
// the caller put there, so test the result before reading them.
bool CollectionDefinition::TryGetShard(std::string_view value, const CollectionShard*& shard,
                                       const CollectionSet*& set) const {
    for (const auto& s : Sets)
        for (const auto& candidate : s.Shards)
            if (candidate.Id == value) {
                shard = &candidate;
                set = &s;
                return true;
            }
    return false;
}

// When a sprite is listed twice, the first place wins.
int CollectionDefinition::MaskIndex(std::string_view sprite) const {
    auto it = std::find(MaskSprites.begin(), MaskSprites.end(), sprite);
    return it == MaskSprites.end() ? -1 : static_cast<int>(it - MaskSprites.begin());
}

const CollectionSet* CollectionDefinition::FindSet(std::string_view name) const {
    for (const auto& s : Sets)
        if (s.Name == name) return &s;
    return nullptr;
}

Data::RewardData CollectionDefinition::ShardReward(const CollectionShard& shard) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::CollectionShard;
    reward.Value = shard.Id;
    reward.Level = shard.Rarity;
    return reward;
}

// `current` is copied from the root without being compared with the collections read below, so an
// id that matches none shows up later as a null Current().
std::vector<CollectionDefinition> CollectionCatalog::Parse(const Engine::Value& root, std::string& current) {
    current = root.GetString("Current");
    std::vector<CollectionDefinition> out;
    for (const auto& node : root.At("Collections").Items()) {
        CollectionDefinition c;
        c.Id = node.At("Id").Text("Id");
        // Without a ShardType the definition keeps its PackCrystalBall default.
        if (const auto* type = node.Find("ShardType"); type && !Data::TryParse(type->Text(), c.ShardType))
            throw Engine::DataError(type->Mark(), "ShardType", "unknown item type '" + type->Text() + "'");
        if (const auto* color = node.Find("ShardFrameColor");
            color && !Engine::Color::FromHex(color->Text().c_str(), c.ShardFrameColor))
            throw Engine::DataError(color->Mark(), "ShardFrameColor", "expected #RRGGBB or #RRGGBBAA");
        // The mask sprites must be read before the sets, which are checked against their count and
        // take their shards' pictures from them.
        for (const auto& sprite : node.At("MaskSprites").Items()) c.MaskSprites.push_back(sprite.Text());
        c.EndIcon = node.GetString("EndIcon");
        c.CompletionRewards = ReadRewardList(node.Find("CompletionRewards"));
        for (const auto& s : node.At("Sets").Items()) {
            CollectionSet set;
            set.Name = s.At("Name").Text("Name");
            set.Title = s.GetString("Title");
            set.Artist = s.GetString("Artist");
            set.DialogId = s.GetString("DialogId");
            set.CompletedSprite = s.GetString("CompletedSprite");
            set.SetCompletionRewards = ReadRewardList(s.Find("SetCompletionRewards"));
            const auto& rarities = s.At("Rarities").Items();
            // Equal sizes keep c.MaskSprites[k] in range in the loop below.
            if (rarities.size() != c.MaskSprites.size())
                throw Engine::DataError(s.Mark(), "Rarities", "a set has one shard per mask sprite");
            // Position ties a shard together: in set "Sunrise", k = 3 gives the id "Sunrise_3",
            // the fourth mask sprite and the fourth rarity. Reordering either list therefore
            // changes what an existing id stands for.
            for (std::size_t k = 0; k < rarities.size(); ++k)
                set.Shards.push_back(
                    {set.Name + "_" + std::to_string(k), c.MaskSprites[k], ToInt(rarities[k], "Rarities")});
            c.Sets.push_back(std::move(set));
        }
        out.push_back(std::move(c));
    }
    return out;
}

// Unlike Parse, this takes the sprite and rarity from the loaded shard itself and the id from
// CollectionData::ShardId, so the mask list isn't consulted for them.
CollectionCatalog CollectionCatalog::FromLoaded(const Data::GameData& data) {
    std::vector<CollectionDefinition> out;
    for (const auto& loaded : data.AvailableCollections) {
        CollectionDefinition c;
        c.Id = loaded.Name();
        c.ShardType = loaded.ShardType;
        const auto& frame = loaded.ShardFrameColor;
        c.ShardFrameColor = Engine::Color{frame.r, frame.g, frame.b, frame.a};
        c.MaskSprites = loaded.MaskSprites;
        c.EndIcon = loaded.EndIcon;
        c.CompletionRewards = loaded.CompletionRewards;
        for (const auto& s : loaded.CollectionSets) {
            // A skipped null entry leaves Sets shorter than the loaded list, so an index into one
            // may not fit the other.
            if (!s) continue;
            CollectionSet set;
            set.Name = s->Name();
            set.Title = s->Title;
            set.Artist = s->Artist;
            set.DialogId = s->DialogId;
            set.CompletedSprite = s->CompletedSprite;
            set.SetCompletionRewards = s->SetCompletionRewards;
            for (std::size_t k = 0; k < s->Shards.size(); ++k)
                set.Shards.push_back(
                    {Data::CollectionData::ShardId(*s, k), s->Shards[k].IncompleteSprite, s->Shards[k].Rarity});
            c.Sets.push_back(std::move(set));
        }
        out.push_back(std::move(c));
    }
    // Copied out before `out` is moved from, as front() would have nothing to read afterwards.
    // With no collections the id is empty and Current() returns null.
    std::string current = out.empty() ? std::string() : out.front().Id;
    return CollectionCatalog(std::move(out), std::move(current));
}

// Parse fills current_ through its reference parameter while its result goes into collections_.
CollectionCatalog::CollectionCatalog(std::shared_ptr<Data::IDataFileSource> files) {
    collections_ = Parse(Engine::ParseYaml(files->ReadText(Path), Path), current_);
}

CollectionCatalog::CollectionCatalog(std::vector<CollectionDefinition> collections, std::string current)
    : collections_(std::move(collections)), current_(std::move(current)) {}

const CollectionDefinition* CollectionCatalog::Current() const {
    for (const auto& c : collections_)
        if (c.Id == current_) return &c;
    return nullptr;
}

}  // namespace Pebblefen::Rewards
