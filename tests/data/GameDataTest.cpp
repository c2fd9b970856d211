/*
 * Checks GameData's content lookups and the way it puts item sprites on images and world sprites.
 * The lookup tests read content loaded from a test pack, while the sprite tests build a bare
 * GameData and give it a fake atlas loader through SetMergeTileSprites. The fake keeps each load
 * callback instead of answering it, so a test can play the answers back later in an order of its
 * choice. This shows what a target displays before and after a load, and what happens when a newer
 * request or another view takes the target over in the meantime.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestContent.h"
#include "data/GameData.h"
#include "framework/ui/SpriteTargetBinder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace Pebblefen {
namespace {

class GameDataFromPack : public testing::Test {
protected:
    // Must be declared before game, because members are initialised in order of declaration and
    // game's initialiser calls Load on this pack. Each test gets a new fixture and so its own
    // load.
    Testing::LoadedPack pack;
    Data::GameData& game = pack.Load().GameData();
};

TEST_F(GameDataFromPack, ExperienceLevelPastTheTableIsTheDefault) {
    EXPECT_EQ(game.GetExperienceLevel(1).XpRequired, 20);
    EXPECT_EQ(game.GetExperienceLevel(2).XpRequired, 99);  // the table holds 2 levels
    // Level 50 gives the same 99 as level 2, so it makes no difference how far past the end a
    // caller asks.
    EXPECT_EQ(game.GetExperienceLevel(50).XpRequired, 99);
}

TEST_F(GameDataFromPack, MaxMergeLevelOfAChainWithoutMetadataIsMinusOne) {
    EXPECT_EQ(game.GetMaxMergeLevel(Data::TileType::Wood), 3);
    // A chain without metadata raises no error. Callers get -1 and a null tile set, and have to
    // check for them before using the results as a level or a pointer.
    EXPECT_EQ(game.GetMaxMergeLevel(Data::TileType::Stone), -1);
    EXPECT_EQ(game.GetTileSet(Data::TileType::Stone), nullptr);
}

TEST_F(GameDataFromPack, PortraitIsTheFirstOfThatMood) {
    EXPECT_EQ(game.GetPortrait(Data::DialogCharacter::Oki, Data::DialogMood::Normal).Sprite, "Oki_Normal");
    EXPECT_EQ(game.GetPortrait(Data::DialogCharacter::Oki, Data::DialogMood::Excited).Sprite, "Oki_Excited");
}

// The two lookups fail at different stages: an unknown character is reported before its mood
// matters, and a known character with a missing mood gets a message of its own. Both messages name
// the value that was asked for.
TEST_F(GameDataFromPack, PortraitOfAnUnknownCharacterOrMoodFails) {
    try {
        game.GetPortrait(Data::DialogCharacter::Fox, Data::DialogMood::Normal);
        // Reached only if the lookup returned normally. FAIL leaves the test at once, so the
        // second lookup is then not tried.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No character matching Fox was found in the GameData.NpcData list");
    }
    try {
        game.GetPortrait(Data::DialogCharacter::Oki, Data::DialogMood::Sad);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No mood matching Sad was found in the GameData.NpcData portrait definitions");
    }
}

// Two buildings carry Recipe_B with different rewards, so the reward level shows which of them was
// found. An unknown id gives null here, where GetPortrait throws.
TEST_F(GameDataFromPack, RecipeIsTheFirstOverTheBuildingsInListOrder) {
    const Data::RecipeData* recipe = game.GetRecipe("Recipe_B");
    // ASSERT ends the test on null; with EXPECT the next line would dereference the null pointer.
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->Reward.Level(), 3);  // the Blacksmith's, not the Tailor's
    EXPECT_EQ(game.GetRecipe("Recipe_Z"), nullptr);
}

TEST_F(GameDataFromPack, ToggleTilesMatchByName) {
    std::string disabled = std::string("Sign_") + "Off";  // another object with the same name
    ASSERT_NE(game.GetEnabledTile(disabled), nullptr);
    EXPECT_EQ(*game.GetEnabledTile(disabled), "Sign_On");
    EXPECT_EQ(*game.GetDisabledTile("Sign_On"), "Sign_Off");
    // Each lookup works in one direction only. Sign_On is the enabled half of the pair, so
    // GetEnabledTile finds no entry for it and returns null.
    EXPECT_EQ(game.GetEnabledTile("Sign_On"), nullptr);
}

// BootsOfSpeed is a valid ItemId without a definition in the pack. The message spells out the enum
// name rather than its number.
TEST_F(GameDataFromPack, LegacyItemLookupNamesTheMissingItem) {
    EXPECT_EQ(game.GetItemDefinition(Data::ItemId::Bread).itemName, "Bread");
    EXPECT_EQ(game.GetItemDefinitions(Data::LegacyItemKind::Food).size(), 1u);
    try {
        game.GetItemDefinition(Data::ItemId::BootsOfSpeed);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No definition found for item BootsOfSpeed");
    }
}

// The animated icon covers the still one without overwriting it. Clearing it with an empty name is
// therefore enough to bring the still icon back.
TEST(GameData, LoadingIconReturnsToTheStillIconWhenTheAnimatedOneIsCleared) {
    Data::GameData game;
    game.StaticLoadingIcon = "Still";
    game.SetAnimatedLoadingIcon("Spinning");
    EXPECT_EQ(game.LoadingIcon(), "Spinning");
    game.SetAnimatedLoadingIcon("");
    EXPECT_EQ(game.LoadingIcon(), "Still");
    EXPECT_EQ(game.StaticLoadingIconSprite(), "Still");
}

// An atlas loader with some sprites cached and the others delivered on demand.
class FakeAtlas final : public Data::IMergeTileSprites {
public:
    std::map<std::pair<Data::TileType, int>, std::string> cached;
    // Holds the callbacks in the order of the requests, so waiting[0] answers the first one.
    // Calling an entry does not remove it, which keeps the indexes valid through a test.
    std::vector<std::function<void(const std::string&)>> waiting;

    // An empty string means that the sprite is not cached.
    std::string GetCachedMergeTile(Data::TileType type, int level) const override {
        auto it = cached.find({type, level});
        return it == cached.end() ? std::string() : it->second;
    }
    // Type and level are dropped, as a test knows them from the order of its requests. Nothing is
    // called here, so a load stays open until the test answers it.
    void LoadMergeTileSpriteAsync(Data::TileType, int, std::function<void(const std::string&)> onLoaded) override {
        waiting.push_back(std::move(onLoaded));
    }
};

TEST(GameData, CachedItemSpriteComesBackAtOnceWithoutCallback) {
    Data::GameData game;
    FakeAtlas atlas;
    atlas.cached[{Data::TileType::Wood, 1}] = "Wood_1";
    game.SetMergeTileSprites(&atlas);
    int calls = 0;
    EXPECT_EQ(game.GetMergeTileOrPlaceholder(Data::TileType::Wood, 1, [&](const std::string&) { ++calls; }), "Wood_1");
    EXPECT_EQ(calls, 0);
}

// The return value is what to show now and the callback brings what to show later: "Loading" comes
// back at once, and "Wood_2" goes to the callback when the stored load is answered.
TEST(GameData, UncachedItemSpriteGivesThePlaceholderThenCallsBackOnce) {
    Data::GameData game;
    game.StaticLoadingIcon = "Loading";
    FakeAtlas atlas;
    game.SetMergeTileSprites(&atlas);
    std::vector<std::string> delivered;
    EXPECT_EQ(
        game.GetMergeTileOrPlaceholder(Data::TileType::Wood, 2, [&](const std::string& s) { delivered.push_back(s); }),
        "Loading");
    // Guards the index on the next line, since waiting[0] of an empty vector is undefined.
    ASSERT_EQ(atlas.waiting.size(), 1u);
    atlas.waiting[0]("Wood_2");
    EXPECT_EQ(delivered, std::vector<std::string>{"Wood_2"});
}

// The loader reports a missing sprite with an empty name. GetMergeTileOrPlaceholder keeps that
// from the caller, so a placeholder already shown is not replaced by nothing.
TEST(GameData, ItemSpriteThatFailsToLoadNeverCallsBack) {
    Data::GameData game;
    FakeAtlas atlas;
    game.SetMergeTileSprites(&atlas);
    int calls = 0;
    game.GetMergeTileOrPlaceholder(Data::TileType::Wood, 2, [&](const std::string&) { ++calls; });
    atlas.waiting[0]("");
    EXPECT_EQ(calls, 0);
}

// GetMergeTileAsync still answers when there is no loader, before it returns and with an empty
// name. A callback passed to it must therefore cope with an empty sprite.
TEST(GameData, WithoutAnAtlasLoaderTheCallbackGetsNoSprite) {
    Data::GameData game;
    std::vector<std::string> delivered;
    game.GetMergeTileAsync(Data::TileType::Wood, 0, [&](const std::string& s) { delivered.push_back(s); });
    EXPECT_EQ(delivered, std::vector<std::string>{""});
}

TEST(GameData, SynchronousItemSpriteLookupIsRefusedNamingTheWaysThatWork) {
    Data::GameData game;
    try {
        game.GetMergeTile(Data::TileType::Wood, 0);
        FAIL();
    } catch (const std::logic_error& e) {
        // Only the part of the message that names the alternatives is checked, so the rest can be
        // reworded without breaking the test.
        EXPECT_NE(std::string(e.what()).find("Use SetMergeTile(target, ...) or GetMergeTileOrPlaceholder."),
                  std::string::npos);
    }
}

// An item sprite put on an image: the loading icon first, the sprite when it arrives.
class ItemSpriteOnImage : public testing::Test {
protected:
    // Wood level 1 is the only cached sprite. Requests for other items in this fixture's tests end
    // up in atlas.waiting while the atlas is set.
    void SetUp() override {
        game.StaticLoadingIcon = "Loading";
        atlas.cached[{Data::TileType::Wood, 1}] = "Wood_1";
        game.SetMergeTileSprites(&atlas);
    }
    Data::GameData game;
    FakeAtlas atlas;
    // Declared before image, whose initialiser adds the component to this object.
    std::shared_ptr<Engine::GameObject> object = Engine::GameObject::Create("Icon");
    Engine::Image& image = object->AddComponent<Engine::Image>();
    std::vector<std::string> applied;
    // Records each sprite as it is applied, which the image cannot show because it holds only the
    // latest. The lambda captures this, so it must not run after the fixture is gone.
    Data::GameData::SpriteCallback Note() {
        return [this](const std::string& sprite) { applied.push_back(sprite); };
    }
};

TEST_F(ItemSpriteOnImage, ACachedSpriteIsOnBeforeTheCallReturns) {
    game.SetMergeTile(image.SelfRef<Engine::Image>(), Data::TileType::Wood, 1, Note());
    EXPECT_EQ(image.sprite, "Wood_1");
    // Even a cached sprite is preceded by the loading icon, so the callback runs twice within one
    // call.
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading", "Wood_1"}));
}

TEST_F(ItemSpriteOnImage, AnUncachedSpriteReplacesTheLoadingIconWhenItArrives) {
    game.SetMergeTile(image.SelfRef<Engine::Image>(), Data::TileType::Wood, 2, Note());
    EXPECT_EQ(image.sprite, "Loading");
    ASSERT_EQ(atlas.waiting.size(), 1u);
    atlas.waiting[0]("Wood_2");
    EXPECT_EQ(image.sprite, "Wood_2");
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading", "Wood_2"}));
}

// The level 2 request is waiting[0] and the level 3 request is waiting[1]. Answering them in
// reverse makes Wood_2 arrive last, and it must be dropped because the image now belongs to level
// 3.
TEST_F(ItemSpriteOnImage, ANewerItemForTheSameImageWins) {
    game.SetMergeTile(image.SelfRef<Engine::Image>(), Data::TileType::Wood, 2);
    game.SetMergeTile(image.SelfRef<Engine::Image>(), Data::TileType::Wood, 3);
    atlas.waiting[1]("Wood_3");
    atlas.waiting[0]("Wood_2");
    EXPECT_EQ(image.sprite, "Wood_3");
}

TEST_F(ItemSpriteOnImage, AnItemWithoutASpriteKeepsTheLoadingIcon) {
    game.SetMergeTile(image.SelfRef<Engine::Image>(), Data::TileType::Stone, 7, Note());
    atlas.waiting[0]("");  // the atlas loader found no sprite for "Stone_7" and reported it
    EXPECT_EQ(image.sprite, "Loading");
    EXPECT_EQ(applied, (std::vector<std::string>{"Loading"}));

    // Without a loader even Wood level 1, which the fake has cached, cannot be found, so the
    // loading icon stays.
    game.SetMergeTileSprites(nullptr);  // before the atlases exist
    // Emptied so that "Loading" below can only come from the new call and not from the first half
    // of the test.
    image.sprite.clear();
    game.SetMergeTile(image.SelfRef<Engine::Image>(), Data::TileType::Wood, 1);
    EXPECT_EQ(image.sprite, "Loading");
}

TEST_F(ItemSpriteOnImage, AWorldSpriteTakesItemSpritesToo) {
    auto tile = Engine::GameObject::Create("Tile");
    auto& renderer = tile->AddComponent<Engine::SpriteRenderer>();
    game.SetMergeTile(renderer.SelfRef<Engine::SpriteRenderer>(), Data::TileType::Wood, 2);
    EXPECT_EQ(renderer.sprite, "Loading");
    atlas.waiting[0]("Wood_2");
    EXPECT_EQ(renderer.sprite, "Wood_2");
}

TEST_F(ItemSpriteOnImage, TheProcesssOneBinderDecidesSoASetElsewhereKeepsALateItemOff) {
    auto binder = std::make_shared<Framework::Ui::SpriteTargetBinder>();
    game.SetSpriteTargets(binder);
    game.SetMergeTile(image.SelfRef<Engine::Image>(), Data::TileType::Wood, 2);
    EXPECT_EQ(binder->PendingCount(), 1u) << "the request went through the process's binder";
    // The item request and this Set go through the same binder, which can therefore tell that the
    // load is out of date when Wood_2 arrives.
    binder->Set(image.SelfRef<Engine::Image>(), "Portrait");  // another view takes the image
    atlas.waiting[0]("Wood_2");
    EXPECT_EQ(image.sprite, "Portrait");
    EXPECT_EQ(binder->PendingCount(), 0u);
}

// A scrolled list reuses its cells for other items while their sprites still load: each cell
// ends with its last item's sprite, whatever order the loads answer in.
TEST_F(ItemSpriteOnImage, CellsReusedWhileItemsLoadShowNoStaleSprite) {
    game.SetSpriteTargets(std::make_shared<Framework::Ui::SpriteTargetBinder>());
    // Keeps the objects alive, as cells holds only plain pointers to their components.
    std::vector<std::shared_ptr<Engine::GameObject>> rows;
    std::vector<Engine::Image*> cells;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(Engine::GameObject::Create("Cell" + std::to_string(i)));
        cells.push_back(&rows.back()->AddComponent<Engine::Image>());
    }
    // Items 2, 3, 4 on the three cells, then scrolled by one: items 3, 4, 5.
    for (int level = 2; level <= 4; ++level)
        game.SetMergeTile(cells[level - 2]->SelfRef<Engine::Image>(), Data::TileType::Wood, level);
    // Each cell now has two open loads, a stale one and a wanted one. Cell 0, for example, waits
    // for level 2 and for level 3.
    for (int level = 3; level <= 5; ++level)
        game.SetMergeTile(cells[level - 3]->SelfRef<Engine::Image>(), Data::TileType::Wood, level);
    // Indexes 0 to 2 are the first round with levels 2, 3 and 4; indexes 3 to 5 are the second
    // with levels 3, 4 and 5. Index 1 thus answers Wood_3 and index 4 answers Wood_4.
    ASSERT_EQ(atlas.waiting.size(), 6u);
    // The newer loads answer first, the stale ones after them.
    for (int i : {5, 3, 0, 4, 1, 2}) atlas.waiting[i]("Wood_" + std::to_string(i < 3 ? i + 2 : i));
    // Cell 0 receives Wood_3 from index 3 and then the stale Wood_2 from index 0, which must not
    // replace it.
    EXPECT_EQ(cells[0]->sprite, "Wood_3");
    EXPECT_EQ(cells[1]->sprite, "Wood_4");
    EXPECT_EQ(cells[2]->sprite, "Wood_5");
}

}  // namespace
}  // namespace Pebblefen
