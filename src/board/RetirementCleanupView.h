#pragma once
// The clean-up popup after producers retire: it lists the items only the retired producers made
// that still lie on the board or in storage, and offers to sell them all for energy (Sell, with
// the price) or to keep them. Without leftovers it is a small window with OK. Sell fires
// SellSignal with the producers and closes; Keep and OK only close. Producer retirement builds
// the data, opens the popup and performs the sale (the sale looks again at what lies on the board
// and in storage when Sell is pressed).
//
// Template ("Templates/Views/RetirementCleanupView"), children by name under "Window":
// "TitleLabel", "SubtitleLabel" (Text), "ProducerHeader" with "ProducerLabel" (Text) and
// "ProducerIcon" (Image), "GenericHeader" with "GenericLabel", "ItemsSection" with "List" (rows
// made from its hidden child "Row": "Icon" Image, "CountLabel" Text), "SellButton" ("SellLabel",
// "SellAmountLabel"), "KeepButton" ("KeepLabel"), "OkButton" ("OkLabel") and the frames
// "WindowFull" and "WindowSmall".
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/TileType.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableSignalView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Ui {
class AtlasAssetLoader;
}  // namespace Pebblefen::Ui
namespace Engine {
class Image;
}

namespace Pebblefen::Board {

struct RetirementCleanupItemData {
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
    int Count = 0;
    bool operator==(const RetirementCleanupItemData&) const = default;
};

class RetirementCleanupView : public Ui::BindableSignalView {
public:
    struct Data {
        Pebblefen::Data::TileType Producer = Pebblefen::Data::TileType::None;  // None: the generic header
        int ProducerLevel = 0;
        std::vector<Pebblefen::Data::TileType> Producers;
        std::vector<RetirementCleanupItemData> Items;
        int EnergyValue = 0;
    };
    struct SellSignal {
        std::vector<Pebblefen::Data::TileType> Producers;
    };

    void Construct(std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Ui::AtlasAssetLoader> atlases);

    void Start() override;
    void Show() override;
    // The sell button: the producers of the data shown, then closes.
    void Sell();

    const std::vector<Pebblefen::Data::TileType>& Producers() const { return producers_; }
    const Ui::BindableList<RetirementCleanupItemData>& Items() const { return items_; }

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    std::string Text(const char* key) const;
    std::string Quantity(int value) const;
    void SetText(const char* path, const std::string& text);
    void SetActive(const char* path, bool active);
    void ShowTile(Engine::Image* image, Pebblefen::Data::TileType type, int level);
    void Wire(const char* path, std::function<void()> onClick);

    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Ui::AtlasAssetLoader> atlases_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::vector<Pebblefen::Data::TileType> producers_;
    Ui::BindableList<RetirementCleanupItemData> items_;
};

}  // namespace Pebblefen::Board
