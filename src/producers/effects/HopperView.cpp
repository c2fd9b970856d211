/*
 * Shows how far the feeding of a producer has come. SetData works out the state from the two
 * lists, writes it to the widgets and asks for the picture, which may arrive later through a
 * callback. The info button reads the stored item when pressed, so it follows the latest SetData
 * that showed something.
 */
#include "producers/effects/HopperView.h"

#include "data/GameData.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "producers/effects/MergeChainView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Producers {

PF_INJECTABLE_COMPONENT(HopperView, "HopperView",
                        .Field("Requirement", &HopperView::Requirement)
                            .Field("CheckImage", &HopperView::CheckImage)
                            .Field("TileImage", &HopperView::TileImage)
                            .Field("QuantityText", &HopperView::QuantityText)
                            .Field("Info", &HopperView::Info));

void HopperView::Construct(Di::Optional<Data::GameData> gameData, Di::Optional<Di::SignalBus> signals) {
    gameData_ = gameData.Shared();
    signals_ = signals.Shared();
}

void HopperView::Start() {
    if (auto* info = Info.Get()) infoListener_ = info->onClick.AddListener([this] { OpenInfo(); }, Lifetime());
}

void HopperView::SetData(const Items& all, const Items& remaining) {
    // Counted before the early return, so hiding the widget also makes a picture still on its way
    // for the earlier item go unused.
    ++shown_;
    Shown = !remaining.empty() && !all.empty();
    if (auto* widget = Requirement.Get()) widget->SetActive(Shown);
    if (!Shown) return;
    const auto& first = all.front();
    InfoType = first.Type;
    InfoLevel = first.Level;
    // Counts list entries: 5 needed and 2 remaining give "3 / 5".
    Quantity = std::to_string(all.size() - remaining.size()) + " / " + std::to_string(all.size());
    if (auto* text = QuantityText.Get()) text->text = Quantity;
    if (auto* check = CheckImage.Get()) check->SetActive(false);
    if (gameData_) {
        Engine::Ref<Engine::Image> image = TileImage;
        std::weak_ptr<void> alive = Lifetime();
        const int shown = shown_;
        const std::string sprite = gameData_->GetMergeTileOrPlaceholder(
            first.Type, first.Level, [this, image, alive, shown](const std::string& s) {
                // The lifetime check must come first, since shown_ belongs to a view that may be
                // gone by now.
                if (alive.expired() || shown_ != shown) return;
                if (auto* i = image.Get()) i->sprite = s;
            });
        if (auto* i = TileImage.Get()) i->sprite = sprite;
    }
}

void HopperView::OpenInfo() {
    if (!signals_ || InfoType == Data::TileType::None) return;
    MergeChainView::Show(*signals_, InfoType, InfoLevel);
}

}  // namespace Pebblefen::Producers
