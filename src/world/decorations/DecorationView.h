#pragma once
// The decoration editor's window along the bottom of the home island: a tab per catalog
// category, the owned decorations of the chosen one, and Edit (pick placed decorations up; again
// to stop), Build, Cancel and Rotate (for the decoration in hand), Shop and Done (also the back
// key); the HUD's build button beside it opens and closes it too. Showing it
// puts the island's placer into View (free camera, no fox); choosing a decoration carries it
// onto the nearest free cell; hiding or closing it ends the editor. The catalog's default
// decorations become the player's when it first starts.
//
// Template "DecorationView": "Panel/Tabs/Tab0".."Tab2" (Button, "Icon" Image, "Selected"),
// "Panel/List/Item0".."Item4" (Button, "Icon" Image), "Panel/Empty" (Text), "Panel/Edit",
// "Panel/Build", "Panel/Cancel", "Panel/Rotate", "Panel/Shop", "Panel/Done" (Buttons).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Subscription.h"
#include "ui/SignalView.h"
#include "world/decorations/DecorationEditorState.h"

namespace Pebblefen::Data {
class DecorationCatalog;
struct DecorationCategoryData;
struct DecorationData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}

namespace Pebblefen::World {

class DecorationView : public Ui::SignalView {
public:
    // The editor's window went away (its own way out, or hidden): the HUD shows its bars again.
    struct ClosedSignal {};

    static constexpr const char* ViewName = "DecorationView";
    static constexpr int TabSlots = 3;
    static constexpr int ListSlots = 5;

    struct DecorationCategoryItem {
        bool IsSelected = false;
        std::string PreviewSprite;
        const Data::DecorationCategoryData* Data = nullptr;
    };
    struct DecorationListItem {
        std::string PreviewSprite;
        const Data::DecorationData* Data = nullptr;
    };

    std::vector<DecorationCategoryItem> Categories;
    std::vector<DecorationListItem> Decorations;
    bool ShowWindow = false;
    bool ShowButtons = false;
    bool IsEditEnabled = false;

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    void Construct(std::shared_ptr<PlayerRecord> playerState, std::shared_ptr<Data::DecorationCatalog> catalog,
                   Di::Optional<Core::ISendAnalyticsCommand> analytics,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void ShowCategory(const Data::DecorationCategoryData* category);
    void SelectCategory(int index);
    void RefreshCategory();
    void UpdateEditButton(const EditButtonSignal& signal);
    void Decorate(int index);
    void Edit();
    void Build();
    void Cancel();
    void Rotate();
    void ShowDecorationShop();
    void Hide() override;
    void Close() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void GiveDefaults();
    void Draw();
    void EndEditor();

    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Data::DecorationCatalog> catalog_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::vector<Di::Subscription> subscriptions_;
    const Data::DecorationCategoryData* currentCategory_ = nullptr;
    bool defaultsGiven_ = false;
};

}  // namespace Pebblefen::World
