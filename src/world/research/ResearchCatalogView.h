#pragma once
// The catalog of every tome, opened from the older research window: the tomes received first,
// then the others greyed out with the locked picture, each group in the tomes' order; a tap
// picks one and shows its title and description. Without tomes it shows an empty list.
//
// Template "ResearchCatalogView": the window chrome, entries "Window/Tomes/Tome0".."Tome3"
// (Button; each "Icon" (Image), "Title" (Text), "Selected"), "Window/Summary" ("Icon",
// "Title", "Description") and "Window/Empty" (Text).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "ui/DefaultWindowView.h"
#include "world/research/ResearchView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class GameData;
class ResearchState;
struct ResearchTier;
struct ResearchTiersData;
}  // namespace Pebblefen::Data

namespace Pebblefen::World {

class ResearchCatalogView : public Ui::DefaultWindowView {
public:
    static constexpr const char* Template = "ResearchCatalogView";
    static constexpr int Entries = 4;

    // One tome entry (of the catalog and of the research window's tome list).
    struct ResearchCatalogItem {
        std::string Icon;
        std::string Title;
        std::string Description;
        Engine::Color Color = Engine::Color::White();
        bool IsSelected = false;
        bool IsLocked = false;
        bool IsCompleted = false;
        const Data::ResearchTier* Data = nullptr;
    };

    // The entries: unlocked tomes first, each group in the tomes' order; a locked one shows
    // `lockedTome` at a quarter of its opacity.
    static std::vector<ResearchCatalogItem> CatalogEntries(const Data::ResearchTiersData& tiers,
                                                           const Data::ResearchState& state,
                                                           const std::string& lockedTome);

    // ---- Bound values ----
    bool ShowSummary = false;
    bool CanApply = false;
    std::string SelectedItem;
    std::string ItemTitle;
    std::string ItemDescription;
    std::vector<ResearchCatalogItem> Items;

    void Construct(std::shared_ptr<Data::GameData> gameData, Di::Optional<Core::ILocalizedTextProvider> textProvider,
                   std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    void ToggleSelected(int entry);
    void CloseButton() override { Close(); }
    std::optional<int> Selected() const { return selected_; }

protected:
    void Initialize() override;
    // Takes the research record (a pointer to it); throws std::invalid_argument for other data.
    void SetData(const std::any& data) override;

private:
    void Draw();
    std::string Text(const std::string& key) const { return ResearchView::LocalText(texts_.get(), key); }

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::optional<int> selected_;
};

}  // namespace Pebblefen::World
