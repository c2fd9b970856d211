/*
 * Builds an atlas from a frame list and cuts sprites from it on request. Load goes through the
 * cache when one is given and otherwise straight to Read, which parses the list, resolves and
 * decodes the texture, then hands both to FromFrames. FromFrames checks each entry before storing
 * it and returns the atlas only when the whole list has passed, so a bad list throws and leaves no
 * partial atlas. GetSprite then works from the stored frames alone.
 */
#include "framework/ui/SpriteAtlas.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/AppFiles.h"

namespace Pebblefen::Framework::Ui {

namespace {

template <std::size_t N>
std::array<float, N> Numbers(const Engine::Value& v, std::string_view field) {
    // The length is checked before any item is read, so a rect with three numbers fails as a whole
    // instead of leaving the fourth at zero.
    if (!v.IsList() || v.Items().size() != N) v.Fail(field, "expected a list of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = v.Items()[i].AsFloat(field);
    return out;
}

// Rejects misspelt keys, which would otherwise be passed over: "pivto" would silently leave the
// sprite with its default centre pivot.
void CheckKeys(const Engine::Value& v, std::string_view field, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, item] : v.Entries()) {
        bool known = false;
        for (auto a : allowed) known = known || key == a;
        if (!known) item.Fail(key, "unknown field in " + std::string(field));
    }
}

Engine::Value ReadFrameList(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Engine::DataError(Engine::SourceMark{file.string(), 0}, {}, "cannot open the atlas frame list");
    std::stringstream text;
    text << in.rdbuf();
    // Only the last extension counts, so "Tiles.atlas.json" is read as JSON; everything else is
    // parsed as YAML.
    if (file.extension() == ".json") return Engine::ParseJson(text.str(), file.string());
    return Engine::ParseYaml(text.str(), file.string());
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& frameFile, std::string name,
                                               Engine::DecodeCache* cache) {
    if (cache) {
        // Copied before the lambda can move `name` away. As the variant it keeps one file loaded
        // under two names as two atlases, each with its own name_.
        const std::string variant = name;
        return cache->Get<SpriteAtlas>(
            frameFile, [&] { return Read(frameFile, std::move(name), cache); }, variant);
    }
    return Read(frameFile, std::move(name), nullptr);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Read(const std::filesystem::path& frameFile, std::string name,
                                               Engine::DecodeCache* cache) {
    Engine::Value doc = ReadFrameList(frameFile);
    if (!doc.IsMap()) doc.Fail({}, "an atlas frame list is a mapping with 'texture' and 'frames'");
    const Engine::Value& textureField = doc.At("texture");
    const std::string& textureName = textureField.Text("texture");
    // The frame list may come from downloaded content: its texture must stay in its folder.
    std::filesystem::path texturePath;
    try {
        // Resolving against the frame list's folder turns a path that leaves it into a PathError,
        // which is rethrown as a data error at the texture field.
        texturePath = Engine::AppFiles::ResolveUnder(frameFile.parent_path(), textureName);
    } catch (const Engine::PathError&) {
        textureField.Fail("texture", "'" + textureName + "' is not a file in the atlas's folder");
    }
    // Declared outside the lambda so the decoder's message is still there for the failure below.
    std::string error;
    auto decode = [&] { return Engine::Texture::OpenPng(texturePath.string(), error); };
    // The texture is cached by its path with no variant, so atlases with different names can share
    // one decoded texture.
    auto texture = cache ? cache->Get<Engine::Texture>(texturePath, decode) : decode();
    if (!texture) textureField.Fail("texture", "cannot read '" + textureName + "': " + error);
    return FromFrames(doc, std::move(texture), std::move(name));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFrames(const Engine::Value& frameList,
                                                     std::shared_ptr<Engine::Texture> texture, std::string name) {
    CheckKeys(frameList, "an atlas frame list", {"texture", "pixelsPerUnit", "frames"});
    const float ppu = static_cast<float>(frameList.GetDouble("pixelsPerUnit", 100.0));
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(ppu > 0)) frameList.At("pixelsPerUnit").Fail("pixelsPerUnit", "must be above 0");
    const Engine::Value& frames = frameList.At("frames");
    if (!frames.IsMap()) frames.Fail("frames", "expected a mapping of sprite names to frames");

    auto atlas = std::shared_ptr<SpriteAtlas>(new SpriteAtlas());
    atlas->name_ = std::move(name);
    atlas->texture_ = texture;
    atlas->pixelsPerUnit_ = ppu;
    // With no texture the size is 0x0, so any frame fails the bounds check below and only an empty
    // frame list gets through.
    const float width = static_cast<float>(texture ? texture->Width() : 0);
    const float height = static_cast<float>(texture ? texture->Height() : 0);
    for (const auto& [spriteName, frame] : frames.Entries()) {
        if (!frame.IsMap()) frame.Fail(spriteName, "expected a frame with 'rect'");
        CheckKeys(frame, "a frame", {"rect", "pivot", "border"});
        auto r = Numbers<4>(frame.At("rect"), "rect");
        Engine::Rect rect{r[0], r[1], r[2], r[3]};
        if (!(rect.w > 0 && rect.h > 0)) frame.At("rect").Fail("rect", "width and height must be above 0");
        // Touching the edge is allowed: in a 128x64 texture, x 64 with width 64 ends at 128 and
        // passes, while width 65 ends at 129 and fails.
        if (rect.x < 0 || rect.y < 0 || rect.x + rect.w > width || rect.y + rect.h > height)
            frame.At("rect").Fail("rect", "the frame of '" + spriteName + "' lies outside the " +
                                              std::to_string(int(width)) + "x" + std::to_string(int(height)) +
                                              " texture");
        Engine::Vec2 pivot{0.5f, 0.5f};
        if (auto* p = frame.Find("pivot")) {
            auto v = Numbers<2>(*p, "pivot");
            pivot = {v[0], v[1]};
        }
        Engine::SpriteBorder border;
        if (auto* b = frame.Find("border")) {
            auto v = Numbers<4>(*b, "border");
            for (float edge : v)
                if (edge < 0) b->Fail("border", "edges must not be negative");
            // Same order as in the list: left, bottom, right, top.
            border = {v[0], v[1], v[2], v[3]};
        }
        // Checked before either container changes, so frames_ and names_ hold the same sprites and
        // SpriteCount agrees with HasSprite.
        if (atlas->frames_.count(spriteName) != 0) frame.Fail(spriteName, "the frame is listed twice");
        atlas->frames_.emplace(spriteName, Frame{rect, pivot, border});
        atlas->names_.push_back(spriteName);
    }
    return atlas;
}

std::shared_ptr<Engine::Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = frames_.find(spriteName);
    if (it == frames_.end()) return nullptr;
    const Frame& f = it->second;
    // The sprite is named from the map's own key, not from the caller's view.
    return Engine::Sprite::Create(texture_, f.rect, f.pivot, pixelsPerUnit_, f.border, it->first);
}

}  // namespace Pebblefen::Framework::Ui
