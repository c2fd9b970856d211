// The engine's own asset kinds: text files, single sprites (a whole PNG), sprite atlases and
// object templates and fonts.
#include <filesystem>
#include <memory>
#include <string>

#include "framework/ui/AssetTypeRegistry.h"
#include "framework/ui/FontAsset.h"
#include "framework/ui/SpriteAtlas.h"
#include "framework/ui/TemplateAsset.h"
#include "framework/ui/TextAsset.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Framework::Ui {

namespace {

// Pairs a kind's name and callbacks with the type_index of T. The loader hands back
// shared_ptr<void>, so the compiler does not check that it makes a T: the type named here must be
// the one it really creates. The shared_ptr still destroys the asset as its real type.
template <class T>
AssetType Kind(std::string name, AssetType::Accepts accepts, AssetType::Loader load) {
    return AssetType{std::move(name), std::type_index(typeid(T)), std::move(accepts), std::move(load)};
}

// Adds each kind with a test on the catalog entry and a loader that is only stored here. The
// result is always true; it exists so that a static constant can make the call.
bool RegisterEngineKinds() {
    auto& registry = AssetTypeRegistry::Global();
    registry.Add(Kind<TextAsset>(
        "TextAsset",
        [](const Engine::ContentEntry& e) { return e.type == Engine::ContentType::Text || IsDataAssetFile(e); },
        [](Engine::ContentSystem& content, const Engine::ContentEntry& e) -> std::shared_ptr<void> {
            auto asset = std::make_shared<TextAsset>(TextAsset{e.Name(), content.LoadText(e.address)});
            // A data file preloaded as text is read again by the definition loader: it takes this text.
            if (IsDataAssetFile(e)) content.KeepText(e.address, asset->text);
            return asset;
        }));
    registry.Add(Kind<Engine::Sprite>(
        "Sprite", [](const Engine::ContentEntry& e) { return e.type == Engine::ContentType::Texture; },
        [](Engine::ContentSystem& content, const Engine::ContentEntry& e) -> std::shared_ptr<void> {
            std::string error;
            const auto path = content.PathOf(e.address);
            // The texture is asked for by file path, with the lambda as the way to make it. Only
            // that lambda writes error, which the message below then reads.
            auto texture = content.Decoded().Get<Engine::Texture>(
                path, [&] { return Engine::Texture::OpenPng(path.string(), error); });
            if (!texture) throw Engine::ContentError("Cannot read the picture at '" + e.address + "': " + error);
            // The sprite covers the whole picture: a PNG of 64 by 32 gives the rectangle 0, 0, 64,
            // 32. The null check has to stay ahead of this, since the size is read from the
            // texture.
            Engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
            return Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100, {}, e.Name());
        }));
    registry.Add(Kind<FontAsset>(
        "Font", [](const Engine::ContentEntry& e) { return e.type == Engine::ContentType::Font; },
        [](Engine::ContentSystem& content, const Engine::ContentEntry& e) -> std::shared_ptr<void> {
            const Engine::Value doc = content.LoadValue(e.address);
            auto font = std::make_shared<FontAsset>();
            font->name = e.Name();
            font->family = doc.At("family").Text();
            const Engine::Value& folders = doc.At("folders");
            // A file name, looked up in the listed folders; never a path of its own.
            auto find = [&](const std::string& key) {
                const std::string file = doc.At(key).Text();
                // Runs before the name is joined to a folder: joining an absolute path would
                // replace the folder, and ".." would name its parent. "Main.ttf" passes, while
                // "fonts/Main.ttf" and an empty name throw.
                if (file.empty() || file.find('/') != std::string::npos || file == "." || file == "..")
                    throw Engine::ContentError("Font '" + e.address + "': '" + key + "' must be a file name");
                // Folders are tried in their listed order and the first that has the file wins.
                for (std::size_t i = 0; i < folders.Size(); ++i) {
                    std::filesystem::path candidate = std::filesystem::path(folders.Items()[i].Text()) / file;
                    if (std::filesystem::exists(candidate)) return candidate.string();
                }
                throw Engine::ContentError("Font '" + e.address + "': " + file + " is not installed");
            };
            font->regular = find("regular");
            // Bold is optional and falls back to the regular file, but a bold that is named and
            // not found still fails the font.
            font->bold = doc.Has("bold") ? find("bold") : font->regular;
            return font;
        }));
    registry.Add(
        Kind<SpriteAtlas>("SpriteAtlas", &IsAtlasFile,
                          [](Engine::ContentSystem& content, const Engine::ContentEntry& e) -> std::shared_ptr<void> {
                              return SpriteAtlas::Load(content.PathOf(e.address), e.address, &content.Decoded());
                          }));
    registry.Add(Kind<TemplateAsset>(
        "Template", [](const Engine::ContentEntry& e) { return e.type == Engine::ContentType::Template; },
        [](Engine::ContentSystem& content, const Engine::ContentEntry& e) -> std::shared_ptr<void> {
            return std::make_shared<TemplateAsset>(TemplateAsset{e.address, content.LoadTemplate(e.address)});
        }));
    return true;
}

// Its initialiser does the registering during static initialisation.
[[maybe_unused]] const bool engineKindsRegistered = RegisterEngineKinds();

}  // namespace

}  // namespace Pebblefen::Framework::Ui
