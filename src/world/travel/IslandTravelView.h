#pragma once
// The older island list: one row per island of the running adventure, in the order the travel
// commands give them, each with the island's picture, its name, and Visit or Explore (with
// whether the maps cover it). No button of the game opens it any more (the travel map replaced
// it); a script opens it with "travel-list", and visiting an island hides it.
//
// The rows themselves are the record every traveller uses (the travel map, a travel trigger,
// the HUD's home and hub buttons, the end of an island's celebration) to hand over the island to
// visit; those that only need a destination fill Data and leave the flags false.
//
// Template "IslandTravelView" (Templates/Views): the window chrome, with "Window/Islands/List"
// holding the rows "Island0", "Island1", …, copies of "Templates/Rows/IslandTravelItem": children
// "Thumbnail" (Image), "Name", "Status" (Text), "Visit" and "Explore" (Button, with "Label").
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/CraftBuildingData.h"
#include "ui/DefaultWindowView.h"

namespace Engine {
class GameObject;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::World {

class IslandTravelView : public Ui::DefaultWindowView {
public:
    static constexpr const char* ViewName = "IslandTravelView";
    static constexpr const char* RowTemplate = "Templates/Rows/IslandTravelItem";
    static constexpr const char* ListPath = "Window/Islands/List";

    struct IslandItemView {
        bool IsLocked = false;          // neither explored nor completed
        bool CanExplore = false;        // locked, and its row is at most the number of islands explored
        bool CanAffordExplore = false;  // the maps balance covers the island's UnlockCost
        bool CanVisit = false;          // explored
        Data::IslandData Data;
        bool IsCompleted = false;  // in PlayerState.CompletedIslands
    };

    // What a row shows under its name: its text key and the words used without that text.
    struct Status {
        const char* Key;
        const char* Fallback;
    };
    static Status StatusOf(const IslandItemView& row);
    // The four rows the window shows before it has data: visitable; explorable and affordable;
    // explorable, not affordable; locked.
    static std::vector<IslandItemView> PreviewRows();

    std::vector<IslandItemView> IslandList;

    void Construct(Di::Optional<Core::ILocalizedTextProvider> texts, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    // The preview rows, then the window's own defaults.
    void SetDefaultValues();
    // Takes the rows (std::vector<IslandItemView>); throws std::invalid_argument for other data.
    void SetData(const std::any& data) override;

    // A row's buttons: visiting needs an explored island, exploring a locked one the maps
    // cover; other taps do nothing.
    void ClickVisit(int index);
    void ClickExplore(int index);
    void CloseButton() override { Close(); }

    // The row objects made so far (surplus ones are hidden).
    const std::vector<Engine::GameObject*>& RowObjects() const { return rows_; }

protected:
    void Initialize() override;

private:
    void Draw();
    void Fire(const char* command, int index);
    std::string Text(const std::string& key, const std::string& fallback) const;

    std::shared_ptr<Core::ILocalizedTextProvider> texts_;

    std::vector<Engine::GameObject*> rows_;
};

}  // namespace Pebblefen::World
