/*
 * Turns the YAML atlas list into an ArtPlan, which says what to draw but draws nothing itself.
 * ReadArtPlan reads the palette first, then gathers the sprites of each atlas in a fixed order:
 * tile chains, ground terrains, fox frames, single sprites. Chains come from a tile definition
 * file, from the list itself, or from both. One palette counter runs through all atlases, so
 * adding or moving an entry can shift the colours of later ones. Bad input ends in Value::Fail,
 * which names the field.
 */
#include "AtlasPlan.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <type_traits>

#include "BoardArt.h"
#include "EmojiFont.h"
#include "ItemArt.h"
#include "UiArt.h"
#include "WorldArt.h"
#include "platform/base/Value.h"

namespace ArtGen {

namespace {

// The length test comes first, so only a seven-character text such as "#E57373" reaches the
// parser, and other lengths are refused whatever Rgba::Parse would make of them.
Rgba ParseColour(const Engine::Value& v) {
    const std::string& text = v.Text("palette");
    Rgba colour;
    if (text.size() != 7 || !Rgba::Parse(text, colour)) v.Fail("palette", "expected a colour like \"#E57373\"");
    return colour;
}

// Reads a list of exactly N numbers. The element type picks the reader at compile time: integers
// go through AsInt, other types through AsDouble. `field` only names the value in error messages.
template <std::size_t N, class T>
std::array<T, N> Numbers(const Engine::Value& v, std::string_view field) {
    if (!v.IsList() || v.Items().size() != N) v.Fail(field, "expected a list of " + std::to_string(N) + " numbers");
    std::array<T, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (std::is_integral_v<T>) {
            out[i] = static_cast<T>(v.Items()[i].AsInt(field));
        } else {
            out[i] = static_cast<T>(v.Items()[i].AsDouble(field));
        }
    }
    return out;
}

// There is no return after Fail, so this relies on Fail never coming back.
Shape ParseShape(const Engine::Value& v) {
    const std::string& text = v.Text("shape");
    if (text == "circle") return Shape::Circle;
    if (text == "rounded") return Shape::Rounded;
    v.Fail("shape", "expected circle or rounded");
}

// A tile chain reduced to what the plan needs, in the same form whether it came from the tile
// definitions or from the atlas list.
struct Chain {
    std::string name;
    std::vector<ItemArtTable::Level> levels;  // each with its name key
    bool producer = false;
};

// Every chain of the tile definitions' "Tiles" map, in file order.
std::vector<Chain> ChainsOf(const std::filesystem::path& tileConfig) {
    Engine::Value doc = Engine::LoadYamlFile(tileConfig.string());
    std::vector<Chain> chains;
    const Engine::Value& tiles = doc.At("Tiles");
    for (const auto& [name, levels] : tiles.Entries()) {
        // rfind with position 0 tests for a prefix: "ProducerTree" counts as a producer,
        // "TreeProducer" does not.
        Chain chain{name, {}, name.rfind("Producer", 0) == 0};
        int index = 0;
        for (const auto& level : levels.Items()) {
            // A level without its own number takes its position, counted from 0. The second entry
            // of "Wood" with neither Level nor NameTag becomes number 1 with key "Wood_1".
            const int number = static_cast<int>(level.GetInt("Level", index));
            chain.levels.push_back({number, level.GetString("NameTag", name + "_" + std::to_string(number))});
            // One level with a Producer entry makes the whole chain a producer, whatever its name.
            chain.producer = chain.producer || level.Has("Producer");
            ++index;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace

// Stops at the first placeholder and, if `first` is not null, stores it there as "file/sprite".
// With no placeholder, `first` is left untouched.
bool HasPlaceholders(const ArtPlan& plan, std::string* first) {
    for (const auto& atlas : plan.atlases)
        for (const auto& s : atlas.sprites)
            if (s.kind == SpriteKind::Placeholder) {
                if (first) *first = atlas.file + "/" + s.name;
                return true;
            }
    return false;
}

// Takes capitals and the first letter of each word, at most three, in upper case. Anything that is
// not a letter starts a new word: "ProducerTree" gives "PT" and "oak_log2b" gives "OLB".
std::string Initials(const std::string& chain) {
    std::string out;
    bool wordStart = true;
    for (char c : chain) {
        // The cast matters because the cctype functions are undefined for negative char values.
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const bool alpha = std::isalpha(static_cast<unsigned char>(c)) != 0;
        if (alpha && (upper || wordStart) && out.size() < 3)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = !alpha;
    }
    return out;
}

ArtPlan ReadArtPlan(const std::filesystem::path& listFile) {
    const auto folder = listFile.parent_path();
    Engine::Value doc = Engine::LoadYamlFile(listFile.string());
    ArtPlan art;
    // The font path is used as written, while itemArt and chainsFrom are resolved against the
    // list's folder.
    art.emojiFont = doc.Has("emojiFont") ? std::filesystem::path(doc.At("emojiFont").Text("emojiFont"))
                                         : std::filesystem::path(EmojiFont::DefaultPath);
    std::vector<Rgba> palette;
    for (const auto& c : doc.At("palette").Items()) palette.push_back(ParseColour(c));
    // The colour lookups below divide by the palette size, so an empty palette has to stop here.
    if (palette.empty()) doc.At("palette").Fail("palette", "needs at least one colour");
    std::size_t nextColour = 0;
    auto colourFor = [&](const Engine::Value& v) {
        // An explicit index wraps round and leaves the counter alone: with three colours, index 4
        // picks the second one.
        if (auto* c = v.Find("color")) return palette[static_cast<std::size_t>(c->AsInt("color")) % palette.size()];
        return palette[nextColour++ % palette.size()];
    };

    for (const auto& a : doc.At("atlases").Items()) {
        AtlasPlan plan;
        plan.file = a.At("file").Text("file");
        plan.address = a.At("address").Text("address");
        plan.cell = static_cast<int>(a.GetInt("cell", 64));
        plan.columns = static_cast<int>(a.GetInt("columns", 8));
        plan.pixelsPerUnit = static_cast<float>(a.GetDouble("pixelsPerUnit", 100.0));
        plan.frameList = a.GetBool("frameList", true);
        if (plan.cell < 16 || plan.columns < 1)
            a.Fail("cell", "cells are at least 16 pixels and there is at least one column");
        // Written as a negation so that NaN fails too. The default of 100 passes, so the field
        // exists whenever this reports it.
        if (!(plan.pixelsPerUnit > 0)) a.At("pixelsPerUnit").Fail("pixelsPerUnit", "must be above 0");
        std::optional<ItemArtTable> itemArt;
        if (auto* table = a.Find("itemArt")) itemArt = ItemArtTable::Load(folder / table->Text("itemArt"));

        std::vector<Chain> chains;
        if (auto* from = a.Find("chainsFrom")) chains = ChainsOf(folder / from->Text("chainsFrom"));
        // Chains written in the list are added after those of chainsFrom. Here `levels` is a
        // count: 3 gives levels 0, 1 and 2. Only the name can mark such a chain as a producer.
        if (auto* extra = a.Find("chains")) {
            for (const auto& c : extra->Items()) {
                Chain chain{c.At("name").Text("name"), {}, false};
                for (int level = 0; level < c.At("levels").AsInt("levels"); ++level)
                    chain.levels.push_back({level, chain.name + "_" + std::to_string(level)});
                chain.producer = chain.name.rfind("Producer", 0) == 0;
                chains.push_back(std::move(chain));
            }
        }
        for (const auto& chain : chains) {
            // One colour is taken per chain, shared by its levels. It is taken even when item art
            // leaves it unused, so giving an atlas item art does not shift the colours that
            // follow.
            const Rgba colour = palette[nextColour++ % palette.size()];
            const ItemArtTable::Chain* chainArt = itemArt ? &itemArt->ChainFor(chain.name, chain.levels) : nullptr;
            for (const auto& [level, nameKey] : chain.levels) {
                SpritePlan sprite;
                sprite.name = chain.name + "_" + std::to_string(level);
                if (chainArt) {
                    sprite.kind = SpriteKind::Item;
                    // Pictures are looked up by name key, not by level number.
                    sprite.picture = chainArt->pictures.at(nameKey);
                    // A framing set in the item art table wins over the choice made from the
                    // producer flag.
                    sprite.framing = chainArt->framing.value_or(chain.producer ? Framing::Producer : Framing::Item);
                    sprite.level = level;
                    // This is the number of entries, not the highest level: levels numbered 1 to 5
                    // give 5, and so do 0 to 4.
                    sprite.levels = static_cast<int>(chain.levels.size());
                } else {
                    sprite.shape = chain.producer ? Shape::Rounded : Shape::Circle;
                    sprite.colour = colour;
                    sprite.label = Initials(chain.name);
                    sprite.number = std::to_string(level);
                }
                plan.sprites.push_back(std::move(sprite));
            }
        }
        if (auto* terrains = a.Find("terrains")) {
            const int tile = static_cast<int>(terrains->GetInt("tile", plan.cell));
            const int extrude = static_cast<int>(terrains->GetInt("extrude", 0));
            for (const auto& t : terrains->At("names").Items()) {
                const std::string name = t.Text("terrains");
                if (std::find(GroundTerrains().begin(), GroundTerrains().end(), name) == GroundTerrains().end())
                    t.Fail("terrains", "no ground terrain is called '" + name + "'");
                // The deep water lies under everything: only its full tile is drawn.
                for (int mask = name == "Deep" ? 15 : 1; mask <= 15; ++mask) {
                    SpritePlan sprite;
                    sprite.name = name + "_" + std::to_string(mask);
                    sprite.kind = SpriteKind::Board;
                    sprite.draw = "ground";
                    sprite.style = name;
                    sprite.count = mask;
                    sprite.width = sprite.height = tile;
                    sprite.extrude = extrude;
                    plan.sprites.push_back(std::move(sprite));
                }
            }
        }
        if (auto* fox = a.Find("fox")) {
            for (const auto& library : fox->Items()) {
                // One library entry expands into a sprite per frame, and the frame name serves as
                // both sprite name and style.
                for (const auto& frame : FoxFrames(library.Text("fox"))) {
                    SpritePlan sprite;
                    sprite.name = frame;
                    sprite.kind = SpriteKind::Board;
                    sprite.draw = "fox";
                    sprite.style = frame;
                    sprite.pivot = std::array<float, 2>{0.5f, 0.1f};
                    plan.sprites.push_back(std::move(sprite));
                }
            }
        }
        if (auto* sprites = a.Find("sprites")) {
            for (const auto& s : sprites->Items()) {
                SpritePlan sprite;
                sprite.name = s.At("name").Text("name");
                // With both keys present, `draw` decides the kind, but the emoji picture is still
                // read.
                if (s.Has("draw") || s.Has("emoji")) {
                    sprite.kind = s.Has("draw") ? SpriteKind::Board : SpriteKind::Icon;
                    sprite.draw = s.GetString("draw");
                    if (s.Has("draw") && !IsBoardArtKind(sprite.draw) && !IsUiArtKind(sprite.draw) &&
                        !IsWorldArtKind(sprite.draw))
                        s.At("draw").Fail("draw", "no board art is called '" + sprite.draw +
                                                      "', nor interface or world art (BoardArt.h, UiArt.h and "
                                                      "WorldArt.h list them)");
                    sprite.style = s.GetString("style");
                    sprite.extrude = static_cast<int>(s.GetInt("extrude", 0));
                    sprite.count = static_cast<int>(s.GetInt("count", 0));
                    // This replaces the whole picture, so badge and tint have to be applied after
                    // it.
                    if (s.Has("emoji")) sprite.picture = ReadPicture(s.At("emoji"));
                    if (s.Has("badge")) sprite.picture.badge = s.At("badge").Text("badge");
                    if (auto* tint = s.Find("tint")) {
                        Rgba colour;
                        if (!Rgba::Parse(tint->Text("tint"), colour))
                            tint->Fail("tint", "expected a colour like \"#4DD0E1\"");
                        sprite.picture.tint = colour;
                    }
                } else {
                    // Without `draw` or `emoji` the sprite is a plain labelled shape and keeps
                    // SpritePlan's default kind.
                    sprite.shape = s.Has("shape") ? ParseShape(s.At("shape")) : Shape::Circle;
                    sprite.colour = colourFor(s);
                    sprite.label = s.GetString("label");
                }
                if (auto* size = s.Find("size")) {
                    const auto wh = Numbers<2, int>(*size, "size");
                    // Refusing 0 here keeps it free to mean "no size given" in the last pass.
                    if (wh[0] < 1 || wh[1] < 1) size->Fail("size", "width and height are at least one pixel");
                    sprite.width = wh[0];
                    sprite.height = wh[1];
                }
                if (auto* pivot = s.Find("pivot")) sprite.pivot = Numbers<2, float>(*pivot, "pivot");
                if (auto* border = s.Find("border")) sprite.border = Numbers<4, int>(*border, "border");
                plan.sprites.push_back(std::move(sprite));
            }
        }
        // Names must be unique within one atlas across all sources: a listed "Wood_0" clashes with
        // level 0 of a chain "Wood". The set starts empty for each atlas, so two atlases may share
        // a name.
        std::set<std::string> seen;
        for (const auto& s : plan.sprites)
            if (!seen.insert(s.name).second)
                a.Fail("sprites", "sprite '" + s.name + "' is drawn twice in " + plan.file);
        // Runs once all sources are gathered, so any width or height still at 0 becomes the atlas
        // cell size.
        for (auto& s : plan.sprites) {
            if (s.width == 0) s.width = plan.cell;
            if (s.height == 0) s.height = plan.cell;
        }
        art.atlases.push_back(std::move(plan));
    }
    return art;
}

}  // namespace ArtGen
