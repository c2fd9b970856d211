/*
 * Shows a cosmetic's icon either as one front image, found on the parent object, or as a stack of
 * layers drawn by the images on this object's children. Each Show or Hide begins a request that
 * clears the old layers, hides both forms and takes a new number. Named sprites are then loaded
 * layer by layer, with a tint mask where one is defined, and once the last load has answered
 * ApplyLayers chooses the form and places the images. Callbacks that carry an older request number
 * are dropped, so a slow load cannot overwrite a newer icon.
 */
#include "ui/CosmeticIconView.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "ui/AtlasAssetLoader.h"

namespace Pebblefen::Ui {

namespace {

[[maybe_unused]] const bool registered = [] {
    Engine::ComponentRegistry::Global().Register<CosmeticIconView>("CosmeticIconView");
    return true;
}();

bool StartsWith(const std::string& text, const std::string& prefix) {
    // An empty prefix matches nothing, so a category without one gets no secondary parts.
    return !prefix.empty() && text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

int CosmeticIconView::BeginRequest(Engine::Color color, bool flipped) {
    currentColor_ = color;
    isFlipped_ = flipped;
    scale_ = 1;
    layers_.clear();
    if (auto* front = FrontImage()) front->SetEnabled(false);
    if (auto* owner = Owner()) owner->SetActive(false);
    // The new number makes the callbacks of all earlier loads stale.
    return ++requestId_;
}

Engine::Image* CosmeticIconView::FrontImage() {
    // Only a found image is remembered; a failed search is repeated on the next call.
    if (!frontImage_.Get()) {
        auto* owner = Owner();
        auto* parent = owner ? owner->Parent() : nullptr;
        if (auto* image = parent ? parent->GetComponent<Engine::Image>() : nullptr)
            frontImage_ = image->SelfRef<Engine::Image>();
    }
    return frontImage_.Get();
}

std::vector<Engine::Image*> CosmeticIconView::LayerImages() {
    // Collected once, in child order, which is also the order the layers are assigned in. An entry
    // whose image is gone stays as null, so the indices of the others do not shift.
    if (!layerImagesSet_) {
        layerImagesSet_ = true;
        if (auto* owner = Owner())
            for (const auto& child : owner->Children())
                if (auto* image = child->GetComponent<Engine::Image>())
                    layerImages_.push_back(image->SelfRef<Engine::Image>());
    }
    std::vector<Engine::Image*> images;
    for (const auto& ref : layerImages_) images.push_back(ref.Get());
    return images;
}

void CosmeticIconView::Show(const Content& content, Engine::Color color, bool flipped, AtlasAssetLoader* atlases) {
    // A sprite name takes precedence over ready sprites and goes through the atlas loader.
    if (!content.SpriteName.empty()) {
        Show(content.SpriteName, content.Category ? &*content.Category : nullptr, color, flipped, atlases);
    } else {
        ShowSprite(content.Sprite, content.Mask, color, flipped);
    }
}

void CosmeticIconView::Show(const std::string& spriteName, const Data::CosmeticCategory* category, Engine::Color color,
                            bool flipped, AtlasAssetLoader* atlases) {
    const int request = BeginRequest(color, flipped);
    Content content;
    content.SpriteName = spriteName;
    if (category) content.Category = *category;
    currentContent_ = std::move(content);
    scale_ = category && category->IconScale > 0 ? category->IconScale : 1;

    // The parts named by the secondary prefixes sit behind the main sprite, which is the front.
    std::vector<std::string> names;
    if (category && category->SecondaryPrefixes && StartsWith(spriteName, category->Prefix)) {
        // With prefix "Hat_" and secondary prefix "HatBack_", the sprite "Hat_Red" leaves "Red"
        // and gives the candidate "HatBack_Red", kept only if an atlas defines it.
        const std::string rest = spriteName.substr(category->Prefix.size());
        for (const auto& prefix : *category->SecondaryPrefixes) {
            const std::string candidate = prefix + rest;
            if (atlases && atlases->HasSpriteDefinition(candidate)) names.push_back(candidate);
        }
    }
    names.push_back(spriteName);
    for (const auto& name : names) {
        Layer layer;
        layer.SpriteName = name;
        layer.UseTintMask =
            category && category->TintMask && atlases && atlases->HasSpriteDefinition(name + TintMaskSuffix);
        layers_.push_back(std::move(layer));
    }
    // Without a loader no layer has a sprite, so the view stays hidden.
    if (!atlases) {
        ApplyLayers(nullptr);
        return;
    }
    // The count covers all layers before the first load starts, so a load that answers at once
    // cannot bring it to zero early. The loop also stops if a callback begins another request,
    // since layers_ then belongs to that one.
    auto pending = std::make_shared<int>(static_cast<int>(layers_.size()));
    for (std::size_t i = 0; i < layers_.size() && request == requestId_; ++i) LoadLayer(i, request, atlases, pending);
}

void CosmeticIconView::LoadLayer(std::size_t index, int request, AtlasAssetLoader* atlases,
                                 std::shared_ptr<int> pending) {
    std::weak_ptr<void> alive = Lifetime();
    const std::string name = layers_[index].SpriteName;
    atlases->LoadSpriteAsync(
        name, [this, alive, request, index, atlases, pending, name](std::shared_ptr<Engine::Sprite> sprite) {
            // The lifetime is tested first, because the other checks read members of a view that
            // may be gone.
            if (alive.expired() || request != requestId_ || index >= layers_.size()) return;
            layers_[index].Sprite = sprite;
            // A missing sprite still counts as an answer, otherwise the remaining layers would
            // wait for it forever.
            if (!sprite || !layers_[index].UseTintMask) {
                LayerDone(request, atlases, pending);
                return;
            }
            // The layer is counted only after its mask has answered; a null mask leaves it with
            // the plain tint.
            atlases->LoadSpriteAsync(name + TintMaskSuffix, [this, alive, request, index, atlases,
                                                             pending](std::shared_ptr<Engine::Sprite> mask) {
                if (alive.expired() || request != requestId_ || index >= layers_.size()) return;
                layers_[index].Mask = mask;
                LayerDone(request, atlases, pending);
            });
        });
}

void CosmeticIconView::LayerDone(int request, AtlasAssetLoader* atlases, const std::shared_ptr<int>& pending) {
    if (--*pending == 0 && request == requestId_) ApplyLayers(atlases);
}

void CosmeticIconView::ApplyLayers(AtlasAssetLoader* atlases) {
    std::vector<Layer*> loaded;
    // Layers that failed to load drop out and the order is kept, so the last one loaded takes the
    // front place even if the main sprite is missing.
    for (auto& layer : layers_)
        if (layer.Sprite) loaded.push_back(&layer);
    if (loaded.empty()) return;
    const auto images = LayerImages();
    Layer& front = *loaded.back();
    if (loaded.size() > images.size()) {
        Engine::Log::Error("CosmeticIconView: '" + front.SpriteName + "' has " + std::to_string(loaded.size()) +
                           " layers but only " + std::to_string(images.size()) +
                           " layer images; only the front layer is shown");
        ShowFrontOnly(front);
        return;
    }
    // Stacking needs the loader's transform data, so without a loader only the front is shown.
    if (loaded.size() == 1 || !atlases) {
        ShowFrontOnly(front);
        return;
    }
    std::vector<Engine::Rect> rects;
    for (auto* layer : loaded) {
        const auto transform = atlases->GetTransformData(layer->SpriteName);
        if (!transform) {
            ShowFrontOnly(front);
            return;
        }
        const auto& sprite = *layer->Sprite;
        const float ppu = sprite.PixelsPerUnit() > 0 ? sprite.PixelsPerUnit() : 100;
        const auto size = sprite.Size();
        // Brings all layers into one pixel space by their lower corner: position 0.5 at 100 pixels
        // per unit with a size of 80 and pivot 0.5 gives 50 - 40 = 10, so the layer spans 10 to
        // 90.
        rects.push_back({transform->Position.x * ppu - sprite.Pivot().x * size.x,
                         transform->Position.y * ppu - sprite.Pivot().y * size.y, size.x, size.y});
    }
    float minX = rects[0].x, minY = rects[0].y, maxX = rects[0].x + rects[0].w, maxY = rects[0].y + rects[0].h;
    for (const auto& r : rects) {
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x + r.w);
        maxY = std::max(maxY, r.y + r.h);
    }
    const Engine::Rect united{minX, minY, maxX - minX, maxY - minY};

    auto* owner = Owner();
    if (owner) owner->SetActive(true);
    // This object is a child of the front image's object and inherits its scale. A flip left there
    // by ShowFrontOnly would combine with the one set below, so it is reset first.
    if (auto* image = FrontImage()) image->GetTransform().localScale = {1, 1};
    if (owner) {
        const auto s = GetScale();
        owner->GetTransform().localScale = {s[0], s[1]};
    }
    FitLayers(united.h > 0 ? united.w / united.h : 1);
    // Switches off images that an earlier icon with more layers had used.
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i] && images[i]->Owner()) images[i]->Owner()->SetActive(i < loaded.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        auto* image = images[i];
        if (!image) continue;
        const auto& r = rects[i];
        const float w = united.w > 0 ? united.w : 1, h = united.h > 0 ? united.h : 1;
        auto& t = image->GetTransform();
        t.isRect = true;
        // Anchors are fractions of the united rectangle, and the zero size delta makes the image
        // fill them at whatever size the area has. In a union from 10 to 110, a layer from 30 to
        // 80 gets anchors 0.2 and 0.7.
        t.anchorMin = {(r.x - united.x) / w, (r.y - united.y) / h};
        t.anchorMax = {(r.x + r.w - united.x) / w, (r.y + r.h - united.y) / h};
        t.sizeDelta = {0, 0};
        t.anchoredPosition = {0, 0};
        loaded[i]->Image = image->SelfRef<Engine::Image>();
        image->sprite = loaded[i]->SpriteName;
        image->SetSprite(loaded[i]->Sprite);
        Tint(*loaded[i]);
    }
}

void CosmeticIconView::FitLayers(float ratio) {
    aspectRatio_ = ratio > 0 ? ratio : 1;
    auto* owner = Owner();
    if (!owner) return;
    // The layer area keeps the shape of the stacked layers inside the space it was laid out in.
    auto& t = owner->GetTransform();
    // The first size is remembered, because fitting from an already fitted size would shrink the
    // area with each icon.
    if (!areaSize_) areaSize_ = t.sizeDelta;
    const auto area = *areaSize_;
    if (area.x <= 0 || area.y <= 0) return;
    // An area of 100 by 100 becomes 100 by 50 for ratio 2, and 50 by 100 for ratio 0.5.
    if (area.x / area.y > aspectRatio_)
        t.sizeDelta = {area.y * aspectRatio_, area.y};
    else
        t.sizeDelta = {area.x, area.x / aspectRatio_};
}

void CosmeticIconView::ShowFrontOnly(Layer& layer) {
    auto* image = FrontImage();
    if (!image) return;
    layer.Image = image->SelfRef<Engine::Image>();
    image->sprite = layer.SpriteName;
    image->SetSprite(layer.Sprite);
    const auto s = GetScale();
    // Scale and flip go on the front image itself here, as the layer object stays inactive after
    // BeginRequest.
    image->GetTransform().localScale = {s[0], s[1]};
    image->SetEnabled(true);
    Tint(layer);
}

void CosmeticIconView::Tint(Layer& layer) {
    auto* image = layer.Image.Get();
    if (!image) return;
    if (layer.UseTintMask && layer.Mask && tintMaskMaterial_) {
        // Through the mask: the marked pixels take the colour, the rest keeps the skin's white.
        image->color = Engine::Color::White();
        // Starts from the layer's own sprite, not the image's current one, so a change of colour
        // does not tint an already tinted picture.
        image->SetSprite(tintMaskMaterial_->Tinted(layer.Sprite, layer.Mask, currentColor_, Engine::Color::White()));
        return;
    }
    image->SetSprite(layer.Sprite);
    image->color = currentColor_;
}

void CosmeticIconView::SetColor(Engine::Color color) {
    currentColor_ = color;
    // Layers still loading have no image yet; they take the stored colour when they are applied.
    for (auto& layer : layers_)
        if (layer.Image.Get()) Tint(layer);
}

void CosmeticIconView::ShowSprite(std::shared_ptr<Engine::Sprite> sprite, std::shared_ptr<Engine::Sprite> mask,
                                  Engine::Color color, bool flipped) {
    BeginRequest(color, flipped);
    Content content;
    content.Sprite = sprite;
    content.Mask = mask;
    currentContent_ = content;
    Layer layer;
    layer.SpriteName = sprite ? sprite->Name() : std::string();
    layer.UseTintMask = mask != nullptr;
    layer.Sprite = std::move(sprite);
    layer.Mask = std::move(mask);
    layers_.push_back(std::move(layer));
    // The sprites are already there, so the layer is applied at once; a null sprite leaves the
    // view hidden.
    ApplyLayers(nullptr);
}

void CosmeticIconView::Hide() {
    // Beginning a request without loading anything hides the view and keeps pending loads from
    // bringing it back.
    BeginRequest(currentColor_, isFlipped_);
    currentContent_.reset();
}

// Flipping mirrors x only: scale 1.5 flipped gives (-1.5, 1.5, 1).
std::array<float, 3> CosmeticIconView::GetScale() const { return {isFlipped_ ? -scale_ : scale_, scale_, 1}; }

}  // namespace Pebblefen::Ui
