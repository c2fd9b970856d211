#include "AtlasPlan.h"

#include <cctype>
#include <set>

#include "platform/base/Value.h"

namespace ArtGen {

namespace {

Rgba ParseColour(const Engine::Value& v) {
    const std::string& text = v.Text("palette");
    if (text.size() != 7 || text[0] != '#') v.Fail("palette", "expected a colour like \"#E57373\"");
    auto hex = [&](std::size_t at) {
        try {
            return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
        } catch (...) {
            v.Fail("palette", "expected a colour like \"#E57373\"");
        }
    };
    return {hex(1), hex(3), hex(5), 255};
}

Shape ParseShape(const Engine::Value& v) {
    const std::string& text = v.Text("shape");
    if (text == "circle") return Shape::Circle;
    if (text == "rounded") return Shape::Rounded;
    v.Fail("shape", "expected circle or rounded");
}

struct Chain {
    std::string name;
    std::vector<int> levels;
    bool producer = false;
};

// Every chain of the tile definitions' "Tiles" map, in file order.
std::vector<Chain> ChainsOf(const std::filesystem::path& tileConfig) {
    Engine::Value doc = Engine::LoadYamlFile(tileConfig.string());
    std::vector<Chain> chains;
    const Engine::Value& tiles = doc.At("Tiles");
    for (const auto& [name, levels] : tiles.Entries()) {
        Chain chain{name, {}, name.rfind("Producer", 0) == 0};
        int index = 0;
        for (const auto& level : levels.Items()) {
            chain.levels.push_back(static_cast<int>(level.GetInt("Level", index)));
            chain.producer = chain.producer || level.Has("Producer");
            ++index;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace

std::string Initials(const std::string& chain) {
    std::string out;
    bool wordStart = true;
    for (char c : chain) {
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const bool alpha = std::isalpha(static_cast<unsigned char>(c)) != 0;
        if (alpha && (upper || wordStart) && out.size() < 3)
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = !alpha;
    }
    return out;
}

std::vector<AtlasPlan> ReadAtlasPlans(const std::filesystem::path& listFile) {
    const auto folder = listFile.parent_path();
    Engine::Value doc = Engine::LoadYamlFile(listFile.string());
    std::vector<Rgba> palette;
    for (const auto& c : doc.At("palette").Items()) palette.push_back(ParseColour(c));
    if (palette.empty()) doc.At("palette").Fail("palette", "needs at least one colour");
    std::size_t nextColour = 0;
    auto colourFor = [&](const Engine::Value& v) {
        if (auto* c = v.Find("color")) return palette[static_cast<std::size_t>(c->AsInt("color")) % palette.size()];
        return palette[nextColour++ % palette.size()];
    };

    std::vector<AtlasPlan> plans;
    for (const auto& a : doc.At("atlases").Items()) {
        AtlasPlan plan;
        plan.file = a.At("file").Text("file");
        plan.address = a.At("address").Text("address");
        plan.cell = static_cast<int>(a.GetInt("cell", 64));
        plan.columns = static_cast<int>(a.GetInt("columns", 8));
        if (plan.cell < 16 || plan.columns < 1)
            a.Fail("cell", "cells are at least 16 pixels and there is at least one column");

        std::vector<Chain> chains;
        if (auto* from = a.Find("chainsFrom")) chains = ChainsOf(folder / from->Text("chainsFrom"));
        if (auto* extra = a.Find("chains")) {
            for (const auto& c : extra->Items()) {
                Chain chain{c.At("name").Text("name"), {}, false};
                for (int level = 0; level < c.At("levels").AsInt("levels"); ++level) chain.levels.push_back(level);
                chain.producer = chain.name.rfind("Producer", 0) == 0;
                chains.push_back(std::move(chain));
            }
        }
        for (const auto& chain : chains) {
            const Rgba colour = palette[nextColour++ % palette.size()];
            for (int level : chain.levels) {
                plan.sprites.push_back({chain.name + "_" + std::to_string(level),
                                        chain.producer ? Shape::Rounded : Shape::Circle, colour, Initials(chain.name),
                                        std::to_string(level)});
            }
        }
        if (auto* sprites = a.Find("sprites")) {
            for (const auto& s : sprites->Items()) {
                SpritePlan sprite;
                sprite.name = s.At("name").Text("name");
                sprite.shape = s.Has("shape") ? ParseShape(s.At("shape")) : Shape::Circle;
                sprite.colour = colourFor(s);
                sprite.label = s.GetString("label");
                plan.sprites.push_back(std::move(sprite));
            }
        }
        std::set<std::string> seen;
        for (const auto& s : plan.sprites)
            if (!seen.insert(s.name).second) a.Fail("sprites", "sprite '" + s.name + "' is drawn twice in " + plan.file);
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace ArtGen
