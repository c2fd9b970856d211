#pragma once
// The travel map: the islands of the running adventure as a scrolling column of rows, the last
// island at the top and the rows alternating sides, each a picture under a cover of small clouds
// with its name and what the player can do there (explore it with maps, visit it, or see it is
// completed). The first island not completed is selected and scrolled to. Exploring keeps the map
// open: the travel commands send the row back (UpdateIslandSignal), the row is refreshed in place
// and its clouds burst. Visiting a row, or Home (shown away from the hub), closes the map and
// sails there.
//
// Data: ViewData {Rows, Animate, CurrentLand}, sent by the travel commands' ShowView.
//
// Template "RadialTravelView" (Templates/Views), children by name under "Window": "Title" (Text),
// "Close" and "Home" (Button, "Label"), "Message" (Text: why there are no rows), "Islands" (the
// ScrollRect) with "List" holding the rows "Island0", "Island1", … from the top, copies of its
// first child, the row template "Templates/Rows/RadialIslandListItem" (see RadialIslandListItem.h).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"
#include "world/travel/IslandTravelCommands.h"
#include "world/travel/IslandTravelView.h"

namespace Engine {
class GameObject;
class ScrollRect;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class GameData;
struct AdventureConfig;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Ui {
class CustomClouds;
}

namespace Pebblefen::World {

class IActiveAdventure;
class ItemCacheLocator;

class RadialTravelView : public Ui::BindableSignalView {
public:
    static constexpr const char* Template = "RadialTravelView";
    static constexpr const char* ComingSoonMessage = "More amazing travel content coming soon!";
    static constexpr const char* NextIslandMessage = "Complete more tasks to reveal the next island!";
    static constexpr const char* WindowPath = "Window";
    static constexpr const char* ListPath = "Window/Islands/List";
    static constexpr float SlideDistance = 400;  // canvas units the window rises as it opens
    static constexpr double SlideSeconds = 0.25;

    enum class Alignment { Left, Right };

    // One row as shown.
    struct IslandListItem {
        std::string Thumbnail;  // the island's picture (a content address)
        bool CanExplore = false;
        bool CanVisit = false;
        bool IsCompleted = false;
        bool IsLocked = false;
        bool CanAffordExplore = false;
        bool IsResearchActive = false;  // an item cache waits on the island
        bool IsHere = false;            // the player is on this island
        bool ShowMapMessage = false;    // the hint that maps open the next island
        std::string IslandName;
        World::RadialTravelView::Alignment Alignment = World::RadialTravelView::Alignment::Left;
        std::function<void()> OnClickView;
        std::function<void()> OnClickExplore;
        std::string ExploreTutorialTag;
        std::string VisitTutorialTag;
    };

    // The travel commands refresh one row of the open map with it.
    using UpdateIslandSignal = IslandTravelCommands::UpdateIslandSignal;

    struct ViewData {
        std::vector<IslandTravelView::IslandItemView> Rows;
        bool Animate = true;
        int CurrentLand = 0;
    };

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;

    // ---- Bound values ----
    Ui::BindableProperty<bool> HomeButtonAvailable{false};
    Ui::BindableProperty<bool> ShowNoIslandsMessage{false};
    Ui::BindableProperty<std::string> NoIslandsMessageText;
    Ui::BindableList<IslandListItem> IslandComponents;

    void Construct(std::shared_ptr<Ui::BindingContext> ctx, Di::Optional<Data::GameData> gameData,
                   std::shared_ptr<Data::AdventureConfig> adventureConfig, Di::Optional<IActiveAdventure> adventure,
                   std::shared_ptr<PlayerRecord> playerState, Di::Optional<ItemCacheLocator> itemCaches,
                   Di::Optional<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    void SetData(const std::any& data) override;
    void OnUpdateIslandSignal(const UpdateIslandSignal& signal);
    // The display item of data row `index`; `item` is the one it replaces (a fresh one for a
    // new list).
    IslandListItem RefreshIslandComponent(int index, const IslandListItem& item,
                                          const IslandTravelView::IslandItemView& row, Alignment alignment);
    // Selects the first row not completed (row 0 when all are).
    void RefreshSelectedItem();

    // ---- Buttons ----
    void TravelClick();
    void HomeClick();
    void CloseClick();
    void ClickView(int index);
    void ExploreClick();
    void ClickExplore(int index);

    int SelectedIndex() const { return selectedIndex_; }
    int CurrentLand() const { return currentLand_; }
    const std::vector<IslandTravelView::IslandItemView>& ItemData() const { return itemData_; }

    void Start() override;
    void OnDestroy() override;

protected:
    void SetupBindings() override;

private:
    std::string Text(const char* key, const char* fallback) const;
    Engine::ScrollRect* Scroll() const;
    // The cloud cover of display row `index`, when the rows are built.
    Ui::CustomClouds* CloudsOfRow(int index) const;
    void ScrollToSelected();
    void Fire(const char* command, const IslandTravelView::IslandItemView& row);
    void SlideIn();
    // Without the slide the window stands in its place at once.
    void SettleWindow();

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::AdventureConfig> adventureConfig_;
    std::shared_ptr<IActiveAdventure> adventure_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<ItemCacheLocator> itemCaches_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Subscription updateIsland_;
    std::vector<IslandTravelView::IslandItemView> itemData_;
    int currentLand_ = 0;
    int selectedIndex_ = 0;
    bool animate_ = false;
    std::optional<Engine::Vec2> windowRest_;  // the window's place in its template
    Engine::Tween slide_;
};

}  // namespace Pebblefen::World
