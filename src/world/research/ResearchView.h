#pragma once
// The older research window of one tome: its items and its rewards, a summary panel for the row
// picked (its picture, its buff, "Apply costume" for a researched item's costume), the catalog of
// every tome, and a progress show: research points fly from the header into an item one by one,
// the item completes, the tome's rewards fly off, and the window closes. Without a tome it shows
// empty lists. It changes no saved state: research goes through UnlockResearchSignal, costumes
// through SwapCostumeCommand.
//
// Template "ResearchView": the window chrome, "Window/Tier/Icon" (Image), "Window/Tier/Title"
// (Text), "Window/ResearchSprite" (Image, where the points start), "Window/Sunburst" (Image,
// turning while the progress plays), item rows "Window/Items/Row0".."Row3" (the GridLayout;
// each "Icon", "Name", "Bar/Fill", "Points" (Text), "Done", "Select" (Button)), reward rows
// "Window/RewardList/Reward0".."Reward2" (the RewardGrid; each "Icon", "Done"), the summary
// "Window/Summary" ("Icon", "Title", "Description", "Buff/Icon", "Buff/Text", "Apply" (Button))
// and "Window/Catalog" (Button).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/tween/Tween.h"
#include "rewards/MergeTileEffect.h"
#include "ui/DefaultWindowView.h"
#include "world/research/ResearchCommands.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class GameObject;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
struct CurrencyData;
class GameData;
class ResearchState;
struct ResearchItemData;
struct ResearchTier;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardInfo;
class SpawnTileParticleCommand;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::World {

class ResearchView : public Ui::DefaultWindowView {
public:
    static constexpr const char* Template = "ResearchView";
    static constexpr int ItemRows = 4;
    static constexpr int RewardRows = 3;
    static constexpr const char* Hidden = "Hidden";
    static constexpr const char* Default = "Default";
    using ResearchViewData = World::ResearchViewData;
    using ShrineClearPool = Di::WithId<Rewards::MergeTileEffect::Pool, "ShrineClear">;

    // One row of an item or reward list.
    struct ResearchItem {
        std::string Icon;
        bool IsLocked = false;
        bool IsComplete = false;
        int ResearchProgress = 0;
        int ResearchTotal = 0;
        float Progress = 0;
        std::string State;
        bool IsSelected = false;
        std::string CostumeId;
        std::string Id;
        int TierIndex = 0;  // never set
        bool CanBuy = false;
        bool IsBuyDisabled = false;
        const Data::ResearchItemData* Data = nullptr;

        bool IsReward() const { return State == "Reward"; }
        // "Reward" for a reward; else "Complete" when researched; else "Default" below full
        // progress; else "Locked" (also for a progress that is no number: an item of cost 0).
        static std::string GetState(bool isCompleted, float progress, bool isReward);
    };

    // A text key in the player's language; the key itself without a text provider.
    static std::string LocalText(const Core::ILocalizedTextProvider* texts, const std::string& key);
    // A row's picture: its own, else its reward's; none (and a warning) when the reward has none.
    static std::string RowIcon(const Rewards::RewardInfo* rewards, const ResearchItem& row);
    // Fired when the progress show ends (nobody needs to listen).
    struct ResearchAnimationComplete {};

    // A row's share of its cost: points / cost, no number for 0 / 0, infinite for n / 0.
    static float ProgressOf(int points, int cost);
    // The row of one item: its points from the record, researched when listed as completed.
    static ResearchItem Row(const Data::ResearchItemData& item, const Data::ResearchState& state);
    // The window's lists for a tome (none: empty lists).
    static std::vector<ResearchItem> ItemList(const Data::ResearchTier* tier, const Data::ResearchState& state);
    static std::vector<ResearchItem> RewardListOf(const Data::ResearchTier* tier, const Data::ResearchState& state);
    // The position of the tome's first item of that name; -1 for none (or no tome).
    static int GetIndex(const std::string& researchName, const Data::ResearchTier* currentTier);

    // ---- Bound values ----
    std::string CurrentTierTitle;
    std::string CurrentTierIcon;
    std::string SelectedItemIcon;
    std::string SelectedItemTitle;
    std::string SelectedItemDescription;
    bool ItemIsReward = false;
    std::string BuffDescription;
    std::string BuffIcon;
    bool ShowSummary = true;
    bool CanApply = false;
    bool HasBuff = false;
    std::vector<ResearchItem> Items;
    std::vector<ResearchItem> Rewards;

    void Construct(std::shared_ptr<Data::GameData> gameData, Di::Optional<Data::CurrencyData> currencyData,
                   Di::Optional<Core::ILocalizedTextProvider> textProvider,
                   Di::Optional<Rewards::RewardInfo> rewardInfo,
                   Di::Optional<Rewards::SpawnTileParticleCommand> spawnTileParticleCommand,
                   Di::Optional<ShrineClearPool> shrineClearEffectPool, std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    // ---- Buttons ----
    // Picks a row (index into Items, then Rewards); the picked row again clears the pick.
    void ToggleSelected(int row);
    void ApplyCostume();
    void CatalogClick();
    void StateHidden();
    void StateDefault();
    void CloseButton() override;

    const std::string& VisualState() const { return visualState_; }
    std::optional<int> Selected() const { return selected_; }
    bool SunburstTurning() const { return tween_.IsValid(); }

    Async::Task<void> AnimateProgressAsync(int progressAmount, std::string researchName,
                                           const Data::ResearchTier* currentTier);
    Async::Task<void> AnimateCompletedItems();
    Async::Task<void> AnimateTierRewards();

protected:
    void Initialize() override;
    // Throws std::invalid_argument for data that is no ResearchViewData.
    void SetData(const std::any& data) override;

private:
    Async::Task<void> SpawnParticlesAsync(int numParticles, int atIndex);
    void AddResearch(int atIndex, Engine::GameObject* targetView, int amount);
    void SetVisualState(const std::string& state);
    ResearchItem* RowAt(int row);
    void Draw();
    std::string Text(const std::string& key) const { return LocalText(texts_.get(), key); }
    std::string IconOf(const ResearchItem& row) const { return RowIcon(rewardInfo_.get(), row); }

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::CurrencyData> currencyData_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Rewards::SpawnTileParticleCommand> particles_;
    std::shared_ptr<Rewards::MergeTileEffect::Pool> shrineClear_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Data::ResearchState* state_ = nullptr;
    const Data::ResearchTier* tier_ = nullptr;
    std::optional<int> selected_;
    std::string visualState_ = Default;
    Engine::Tween tween_;
};

}  // namespace Pebblefen::World
