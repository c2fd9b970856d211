#pragma once
// The window of one crafting building: its recipes with what each needs (and how many of it the
// player has), its queue of three rows counting down with their progress and rush price, and the
// building's upgrade. Its buttons change nothing themselves: Craft, Unlock and Upgrade fire the
// building's signals, Rush calls the building, and the window redraws from what the building
// fires back (a queue row each second, a recipe after an unlock).
//
// Template "CraftingView": the window chrome, "Window/Level" (Text), "Window/Upgrade" (Button),
// recipe rows "Window/Recipes/Recipe0".."Recipe2" (each "Icon", "Name", "Needs" (Text),
// "Need0", "Need1" (Image), "Time" (Text), "Craft" and "Unlock" (Button, the latter's "Label"
// showing the coins), "Lock"), queue rows "Window/Queue/Row0".."Row2" (each "Icon", "Time",
// "Bar/Fill" (Image, its width the progress), "Rush" (Button with "Label"), "Empty" (Text)).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Subscription.h"
#include "ui/DefaultWindowView.h"
#include "world/buildings/CraftingSignals.h"

namespace Pebblefen::Data {
class CraftingState;
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Orders {
class IRequirementsChecker;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Ui {
class AudioClips;
}

namespace Pebblefen::World {

class CraftingView : public Ui::DefaultWindowView {
public:
    static constexpr const char* Template = "CraftingView";
    static constexpr int RecipeRows = 3;
    static constexpr int QueueRows = 3;

    std::vector<CraftingQueueItem> QueueItems;
    std::vector<RecipeListItem> Recipes;
    int NextLevel = 0;

    void Construct(std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState,
                   std::shared_ptr<Orders::IRequirementsChecker> requirementsChecker,
                   Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Ui::AudioClips> audioClips,
                   std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    // ---- Buttons ----
    void Craft(int index);
    void UnlockRecipe(int index);
    void Rush(int index);
    void Upgrade();
    void CloseButton() override;

    // The handlers of the building's signals.
    void UpdateQueue(const UpdateCraftingQueueSignal& signal);
    void UpdateRecipe(const UpdateCraftingRecipeSignal& signal);

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    RecipeListItem BuildRecipeItem(const Data::RecipeData& recipe) const;
    void SetRecipes();
    void DrawRecipes();
    void DrawQueue();
    Data::BuildingId ShownBuilding() const;
    // The sound registry's clip, when there is sound.
    void Play(bool levelUp);

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> craftingState_;
    std::shared_ptr<Orders::IRequirementsChecker> checker_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Ui::AudioClips> audioClips_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::vector<Di::Subscription> subscriptions_;
    CraftingBuilding* activeBuilding_ = nullptr;
    std::vector<const Data::RecipeData*> recipes_;
};

}  // namespace Pebblefen::World
