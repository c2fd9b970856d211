#pragma once
// A small picture of one avatar cosmetic. A part can be several sprites that sit on the avatar in
// different places (its main sprite and those named by its category's secondary prefixes); the
// icon stacks them where they sit on the avatar, fitted to its area, and tints each through its
// "_tintmask" so the icon looks like the part worn in the chosen colour. It also shows a single
// ready picture. Sprites come from the atlas loader as they load; every new request voids the
// answers to older ones, so an icon refilled quickly never shows the older item.
//
// Layout: the icon's object has an image (the front image, used for single pictures) and one
// child, the layer area holding this component; the layer area's children are the layer images,
// back to front.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AvatarCustomizationData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "ui/ICosmeticTintMask.h"

namespace Pebblefen::Ui {

class AtlasAssetLoader;

class CosmeticIconView : public Engine::Component {
public:
    // What is shown: a cosmetic by sprite name and category, or a ready picture with an optional
    // tint mask.
    struct Content {
        std::string SpriteName;
        std::optional<Data::CosmeticCategory> Category;
        std::shared_ptr<Engine::Sprite> Sprite;
        std::shared_ptr<Engine::Sprite> Mask;
    };
    struct Layer {
        std::string SpriteName;
        std::shared_ptr<Engine::Sprite> Sprite;
        std::shared_ptr<Engine::Sprite> Mask;
        bool UseTintMask = false;
        Engine::Ref<Engine::Image> Image;
    };
    static constexpr const char* TintMaskSuffix = "_tintmask";

    // The painter that draws a layer through its mask; without it no layer is tinted by a mask.
    void SetTintMaskMaterial(std::shared_ptr<ICosmeticTintMask> material) { tintMaskMaterial_ = std::move(material); }
    // The layer images, back to front; unset, the layer area's children's images are taken.
    void SetLayerImages(std::vector<Engine::Ref<Engine::Image>> images) {
        layerImages_ = std::move(images);
        layerImagesSet_ = true;
    }

    // A cosmetic by sprite name (`category` may be null: one layer, untinted by mask, scale 1).
    void Show(const std::string& spriteName, const Data::CosmeticCategory* category, Engine::Color color, bool flipped,
              AtlasAssetLoader* atlases);
    // By name when the content has one, else its picture with its mask.
    void Show(const Content& content, Engine::Color color, bool flipped, AtlasAssetLoader* atlases);
    void ShowSprite(std::shared_ptr<Engine::Sprite> sprite, std::shared_ptr<Engine::Sprite> mask, Engine::Color color,
                    bool flipped);
    void ShowSprite(std::shared_ptr<Engine::Sprite> sprite, Engine::Color color, bool flipped) {
        ShowSprite(std::move(sprite), nullptr, color, flipped);
    }
    void Hide();
    // Re-tints every shown layer in `color` without loading again.
    void SetColor(Engine::Color color);
    // (x, y, z): x is negative when mirrored.
    std::array<float, 3> GetScale() const;
    Engine::Image* FrontImage();
    const std::optional<Content>& CurrentContent() const { return currentContent_; }
    // Starts a request (hides what was shown) and gives its number.
    int BeginRequest(Engine::Color color, bool flipped);

    const std::vector<Layer>& Layers() const { return layers_; }
    // The width over height the layer area keeps (that of the stacked layers).
    float LayersAspectRatio() const { return aspectRatio_; }
    Engine::Color CurrentColor() const { return currentColor_; }

private:
    void LoadLayer(std::size_t index, int request, AtlasAssetLoader* atlases, std::shared_ptr<int> pending);
    void LayerDone(int request, AtlasAssetLoader* atlases, const std::shared_ptr<int>& pending);
    void ApplyLayers(AtlasAssetLoader* atlases);
    void ShowFrontOnly(Layer& layer);
    void Tint(Layer& layer);
    void FitLayers(float ratio);
    std::vector<Engine::Image*> LayerImages();

    Engine::Ref<Engine::Image> frontImage_;
    std::vector<Engine::Ref<Engine::Image>> layerImages_;
    bool layerImagesSet_ = false;
    std::shared_ptr<ICosmeticTintMask> tintMaskMaterial_;
    std::vector<Layer> layers_;
    float aspectRatio_ = 1;
    std::optional<Engine::Vec2> areaSize_;  // the layer area's size as laid out, before fitting
    Engine::Color currentColor_ = Engine::Color::White();
    bool isFlipped_ = false;
    float scale_ = 1;
    int requestId_ = 0;
    std::optional<Content> currentContent_;
};

}  // namespace Pebblefen::Ui
