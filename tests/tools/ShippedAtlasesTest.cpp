// The committed atlases against the shipped art plan: the files are what artgen draws from the
// plan today, the items atlas holds every chain level of the shipped item chains, and the board
// and icon atlases hold the names the game looks up; no shipped atlas draws a placeholder, and
// the island scenes name only sprites the atlases hold.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArtFonts.h"
#include "AtlasPlan.h"
#include "AtlasWriter.h"
#include "WorldArt.h"
#include "data/CurrencyType.h"
#include "platform/base/Value.h"
#include "support/Files.h"

using namespace ArtGen;
namespace fs = std::filesystem;

namespace {

// Holds three sources against each other: the plan read from atlases.yaml, the frame lists and
// pictures stored beside it, and the game data that refers to them, such as tile chains,
// currencies, the catalog and scenes. Names are taken from the stored frame lists through
// FrameNames, while addresses, sizes and scales come from the plan. The first two tests tie plan
// and stored files together, so after a change to the plan or its pictures artgen has to be rerun
// before they pass. SceneSprites looks up the names found in scene documents in those same frame
// lists.
const fs::path kContent = PF_CONTENT_DIR;
// Has to stay below kContent: globals in one source file are initialised from top to bottom.
const fs::path kArt = kContent / "Art";

// Looks up by file name, not by address. The result refers into the plan passed in, so it must not
// outlive that plan; an unknown name throws and so fails the test.
const AtlasPlan& Atlas(const ArtPlan& plan, const std::string& file) {
    for (const auto& a : plan.atlases)
        if (a.file == file) return a;
    throw std::runtime_error("no atlas " + file);
}

std::set<std::string> FrameNames(const std::string& file) {
    std::set<std::string> names;
    const Engine::Value doc = Engine::LoadYamlFile((kArt / (file + ".atlas.yaml")).string());
    for (const auto& [name, frame] : doc.At("frames").Entries()) names.insert(name);
    return names;
}

// gtest builds a new fixture object for each test, so the plan is read again every time and no
// test sees another's changes.
class ShippedAtlases : public ::testing::Test {
protected:
    ArtPlan plan = ReadArtPlan(kArt / "atlases.yaml");
};

TEST_F(ShippedAtlases, TheCommittedFrameListsAreWhatThePlanDraws) {
    for (const auto& atlas : plan.atlases) {
        // Compares the whole text, so a change in order or formatting calls for a rerun as much as
        // a moved frame does.
        EXPECT_EQ(TestSupport::ReadText(kArt / (atlas.file + ".atlas.yaml")), FrameList(atlas, LayOut(atlas)))
            << atlas.file << ": rerun build/tools/artgen/artgen content/Art/atlases.yaml";
        SDL_Surface* png = IMG_Load((kArt / (atlas.file + ".png")).string().c_str());
        ASSERT_NE(png, nullptr) << atlas.file;
        const AtlasLayout layout = LayOut(atlas);
        // Only the picture's size is checked here, for every atlas; the next test compares pixels,
        // for the items atlas.
        EXPECT_EQ(png->w, layout.width) << atlas.file;
        EXPECT_EQ(png->h, layout.height) << atlas.file;
        SDL_FreeSurface(png);
    }
}

TEST_F(ShippedAtlases, TheCommittedItemPicturesAreWhatTheTableDraws) {
    const AtlasPlan& items = Atlas(plan, "MergeTiles");
    ArtFonts fonts(plan.emojiFont);
    const PixelCanvas drawn = DrawAtlas(items, LayOut(items), fonts);
    SDL_Surface* loaded = IMG_Load((kArt / "MergeTiles.png").string().c_str());
    ASSERT_NE(loaded, nullptr);
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which makes them
    // comparable with the canvas bytes. The conversion makes a new surface, so the loaded one is
    // released separately.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Both sizes have to match before the loop, which walks the two buffers with one set of
    // indices and would otherwise run past the smaller.
    ASSERT_EQ(png->w, drawn.Width());
    ASSERT_EQ(png->h, drawn.Height());
    double difference = 0;
    for (int y = 0; y < png->h; ++y) {
        // SDL may pad its rows, so they are stepped by pitch; the canvas rows lie close together
        // at width times 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(png->pixels) + static_cast<std::size_t>(y) * png->pitch;
        const std::uint8_t* mine = drawn.Bytes().data() + static_cast<std::size_t>(y) * drawn.Width() * 4;
        for (int i = 0; i < drawn.Width() * 4; ++i) difference += std::abs(row[i] - mine[i]);
    }
    SDL_FreeSurface(png);
    // The mean difference per channel byte. For a 128 x 128 picture, which has 65536 bytes, the
    // summed difference would have to stay under 32768, so small rounding differences pass.
    EXPECT_LT(difference / drawn.Bytes().size(), 0.5) << "rerun build/tools/artgen/artgen content/Art/atlases.yaml";
}

TEST_F(ShippedAtlases, TheItemAtlasHoldsEveryLevelOfEveryShippedChain) {
    const std::set<std::string> frames = FrameNames("MergeTiles");
    const Engine::Value tiles = Engine::LoadYamlFile((kContent / "Data" / "Yaml" / "TileConfig.yaml").string());
    // The chains atlases.yaml adds to the tile definitions: card packs and friends' gifts.
    std::set<std::string> expected = {"PackCrystalBall_0", "PackCrystalBall_1", "PackCrystalBall_2",
                                      "PackCrystalBall_3", "SocialGift_0",      "SocialGift_1",
                                      "SocialGift_2",      "SocialGift_3"};
    // Names come from the chain and the position in its list, not from a level's name key: a chain
    // X with three levels expects X_0, X_1 and X_2.
    for (const auto& [chain, levels] : tiles.At("Tiles").Entries())
        for (std::size_t level = 0; level < levels.Items().size(); ++level)
            expected.insert(chain + "_" + std::to_string(level));
    // Equality works both ways: a level without a frame fails, and so does a frame left over from
    // a removed level.
    EXPECT_EQ(frames, expected);
    // Keeps the comparison from passing on tile data that read as nearly empty and an atlas just
    // as empty.
    EXPECT_GT(expected.size(), 90u);
    for (const auto& s : Atlas(plan, "MergeTiles").sprites) {
        EXPECT_EQ(s.kind, SpriteKind::Item) << s.name << " is drawn as a placeholder";
        EXPECT_EQ(s.width, 128) << s.name;
    }
}

TEST_F(ShippedAtlases, TheItemMappingFindsEveryItemTheAtlasDraws) {
    const Engine::Value mapping = Engine::LoadYamlFile((kContent / "Data" / "MergeTilesAtlasMapping.yaml").string());
    // Checked in one direction: every drawn frame needs a mapping entry, while the mapping may
    // hold further names.
    for (const auto& name : FrameNames("MergeTiles")) {
        const Engine::Value* atlas = mapping.At("AtlasMapping").Find(name);
        ASSERT_NE(atlas, nullptr) << name << " is drawn but not mapped";
        EXPECT_EQ(atlas->Text(), "Atlas/MergeTiles") << name;
    }
}

TEST_F(ShippedAtlases, TheBoardAtlasHoldsTheBoardsPieces) {
    // An exact set, so adding or dropping a board piece means changing this list too.
    EXPECT_EQ(FrameNames("Boards"),
              (std::set<std::string>{"InventoryBackground", "ShrineBackground", "Cell", "CellAlt", "HighlightFrame",
                                     "CheckMark", "RequiredItemBackground", "Trapped", "BlackTrapped", "Boxed",
                                     "Bubbled", "MaxMerge", "Energy_1", "Energy_2", "Energy_3", "Locked", "Unlocking",
                                     "HpBar", "HpBarFill"}));
    const AtlasPlan& boards = Atlas(plan, "Boards");
    EXPECT_EQ(boards.address, "Atlas/Boards");
    // The backdrop holds the 7 x 9 cells of a board with a rim, at the items' scale.
    for (const auto& s : boards.sprites)
        if (s.name == "InventoryBackground") {
            // At 128 pixels a cell, the backdrop must be at least 896 wide and 1152 high.
            EXPECT_GE(s.width, 7 * 128);
            EXPECT_GE(s.height, 9 * 128);
        }
    // Equal scales make a 128-pixel item cover the same distance in the world as a 128-pixel board
    // piece.
    EXPECT_EQ(boards.pixelsPerUnit, Atlas(plan, "MergeTiles").pixelsPerUnit);
}

TEST_F(ShippedAtlases, EveryCurrencyHasAnIcon) {
    // Put in by hand, so its icon is required whether or not the enum yields that name.
    std::set<std::string> currencies = {"Xp"};
    // Every enumerator: the values whose name reads back as the same value.
    for (int v = 1; v < 5000; ++v) {
        const std::string name = Pebblefen::Data::ToString(static_cast<Pebblefen::Data::CurrencyType>(v));
        Pebblefen::Data::CurrencyType back;
        // A number that is no enumerator is dropped here, because its text does not parse or
        // parses to another value. The order matters too: back is read only after a successful
        // parse.
        if (Pebblefen::Data::TryParse(name, back) && static_cast<int>(back) == v) currencies.insert(name);
    }
    // Fails if the round trip above stops recognising names, which would leave the icon loop with
    // almost nothing to check.
    EXPECT_GT(currencies.size(), 20u);
    // The icon atlas holds every currency's icon (and the research tomes' pictures beside them).
    const auto icons = FrameNames("Icons");
    for (const auto& currency : currencies) EXPECT_TRUE(icons.count(currency)) << currency << " has no icon";
    EXPECT_EQ(Atlas(plan, "Icons").address, "Atlas/Icons");
}

// The streamed world atlases are loaded while the camera is near their sprites, never at boot.
bool IsStreamed(const std::string& address) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "WorldCluster3" is streamed and "Atlas/Fox" is not.
    return address.rfind("WorldCluster", 0) == 0 || address.rfind("WorldOverlap", 0) == 0;
}

TEST_F(ShippedAtlases, EveryAtlasIsInTheCatalogsAtlasGroup) {
    const Engine::Value catalog = Engine::LoadYamlFile((kContent / "catalog.yaml").string());
    for (const auto& atlas : plan.atlases) {
        const Engine::Value* entry = catalog.At("entries").Find(atlas.address);
        ASSERT_NE(entry, nullptr) << atlas.address;
        EXPECT_EQ(entry->At("path").Text(), "Art/" + atlas.file + ".atlas.yaml");
        std::set<std::string> groups;
        for (const auto& g : entry->At("groups").Items()) groups.insert(g.Text());
        // The choice applies to the first group only, and Preload is required in both cases:
        // "Atlas/Fox" needs Atlas and Preload, a streamed atlas WorldAtlas and Preload.
        EXPECT_TRUE(groups.count(IsStreamed(atlas.address) ? "WorldAtlas" : "Atlas") && groups.count("Preload"))
            << atlas.address;
        if (IsStreamed(atlas.address)) {
            EXPECT_FALSE(groups.count("Atlas")) << atlas.address << " would load at boot";
        }
    }
}

TEST_F(ShippedAtlases, NoShippedAtlasDrawsAPlaceholder) {
    std::string first;
    EXPECT_FALSE(HasPlaceholders(plan, &first)) << first << " is a labelled placeholder: give it real art";
}

TEST_F(ShippedAtlases, TheFoxAtlasHoldsEveryFrameOfBothCostumeLibraries) {
    const std::set<std::string> names = FrameNames("Fox");
    // Two libraries, four facings and five frames each (Idle and Walk0 to Walk3) make 40 names,
    // such as Gardener_Left_Walk2.
    for (const char* library : {"Default", "Gardener"})
        for (const char* facing : {"Down", "Up", "Left", "Right"}) {
            const std::string base = std::string(library) + "_" + facing + "_";
            EXPECT_TRUE(names.count(base + "Idle")) << base;
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(names.count(base + "Walk" + std::to_string(i))) << base << i;
        }
    EXPECT_EQ(Atlas(plan, "Fox").address, "Atlas/Fox");
    const std::set<std::string> ui = FrameNames("Ui");
    EXPECT_TRUE(ui.count("StickRing") && ui.count("StickKnob"));
}

// Every sprite a scene names ("Atlas/World/Cafe") and every tile its tilemaps lay, as frames of the
// atlases by address.
class SceneSprites {
public:
    explicit SceneSprites(const ArtPlan& plan) {
        // Keyed by address because that is how scenes refer to an atlas, although the frame lists
        // are stored under file names.
        for (const auto& atlas : plan.atlases) frames_[atlas.address] = FrameNames(atlas.file);
    }
    // The names of `doc` that no atlas holds.
    std::vector<std::string> Missing(const Engine::Value& doc) const {
        // Kept in walking order with repeats, so a missing sprite used twice is listed twice.
        std::vector<std::string> missing;
        Walk(doc, missing);
        return missing;
    }

private:
    bool Has(const std::string& address) const {
        // Splits at the last slash, since an address has slashes of its own: "Atlas/World/Cafe" is
        // frame Cafe of "Atlas/World". A name without a slash belongs to no atlas.
        const auto slash = address.rfind('/');
        if (slash == std::string::npos) return false;
        const auto atlas = frames_.find(address.substr(0, slash));
        return atlas != frames_.end() && atlas->second.count(address.substr(slash + 1));
    }
    // Goes through the document depth first. Lists pass straight to their items, scalars end the
    // descent, and a map is tested for each known shape before its children are walked, so nested
    // objects are reached at any depth.
    void Walk(const Engine::Value& v, std::vector<std::string>& missing) const {
        if (v.IsList()) {
            for (const auto& item : v.Items()) Walk(item, missing);
            return;
        }
        if (!v.IsMap()) return;
        if (v.Has("type") && v.At("type").Text() == "SpriteRenderer" && v.Has("sprite")) {
            const std::string sprite = v.At("sprite").Text();
            // Only names that start with "Atlas/" are looked up; other sprite names are passed
            // over.
            if (sprite.rfind("Atlas/", 0) == 0 && !Has(sprite)) missing.push_back(sprite);
        }
        if (v.Has("type") && v.At("type").Text() == "Tilemap" && v.Has("layers")) {
            const std::string atlas = v.At("atlas").Text();
            // Every mask a layer can take (a terrain layer may meet any neighbour).
            for (const auto& layer : v.At("layers").Items()) {
                const std::string rule = layer.Text();
                // The tile is the last word of the rule. For a rule without a space, rfind gives
                // npos, and adding 1 wraps it to 0, so the whole rule is the tile.
                const std::string tile = rule.substr(rule.rfind(' ') + 1);
                // A layer needs frames numbered 1 to 15, so a tile X asks for X_1 up to X_15; Deep
                // starts at 15 and asks for Deep_15 alone.
                for (int mask = tile == "Deep" ? 15 : 1; mask <= 15; ++mask)
                    if (!Has(atlas + "/" + tile + "_" + std::to_string(mask)))
                        missing.push_back(atlas + "/" + tile + "_" + std::to_string(mask));
            }
        }
        // A building's pictures.
        for (const char* field : {"Completed", "Decal1", "Decal2", "Swap1", "Swap2", "Swap3", "Swap4"})
            if (v.Has(field) && v.At(field).IsScalar()) {
                // A field that holds a map or list is skipped by the scalar test above and is
                // still reached by the walk over the children below.
                const std::string sprite = v.At(field).Text();
                if (sprite.rfind("Atlas/", 0) == 0 && !Has(sprite)) missing.push_back(sprite);
            }
        for (const auto& [key, child] : v.Entries()) Walk(child, missing);
    }
    std::map<std::string, std::set<std::string>> frames_;
};

TEST_F(ShippedAtlases, TheIslandScenesNameOnlySpritesTheAtlasesHold) {
    // Built once ahead of the loop, because the constructor reads the frame list of every atlas
    // from disk.
    const SceneSprites sprites(plan);
    for (const char* scene : {"GameHub", "PlayerHome", "Island01"}) {
        const Engine::Value doc = Engine::LoadYamlFile((kContent / "Scenes" / (std::string(scene) + ".yaml")).string());
        const std::vector<std::string> missing = sprites.Missing(doc);
        EXPECT_TRUE(missing.empty()) << scene << " names " << missing.size() << " missing sprites, first "
                                     << (missing.empty() ? "" : missing.front());
    }
}

}  // namespace
