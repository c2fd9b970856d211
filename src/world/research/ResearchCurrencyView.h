#pragma once
// The research window the Library opens: the tomes down the left (received ones first, the
// others greyed with a lock), the picked tome's items with their points and a Research button
// each, the tome's rewards in the "RewardList" frame, the research-point balance and a detail
// panel for an item. Research fires UnlockResearchSignal; when the rules took it (the item is now
// researched) the row completes with a sparkle, and once the tome's last item is done each of its
// rewards flies off in turn, a second apart; the buttons the balance no longer covers are then
// shown disabled. Too few points change nothing. Without tomes the lists are empty.
//
// Template "ResearchCurrencyView": the window chrome, "Window/Balance/Amount" (Text), tome
// entries "Window/Tomes/Tome0".."Tome3" (Button; "Icon", "Title", "Lock", "Done", "Selected"),
// "Window/TomeTitle", "Window/TomeDescription" (Text), item rows "Window/Recipes/Row0".."Row3"
// (the GridLayout; each "Icon", "Name", "Points" (Text), "Bar/Fill" (Image), "Done", "Lock",
// "Details" (Button), "Research" (Button with "Label", "Disabled")), reward rows
// "Window/RewardList/Reward0".."Reward2" (the RewardGrid; "Icon", "Done"), the detail panel
// "Window/Details" ("Title", "Description", "Close" (Button)) and "Window/Empty" (Text).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "world/research/ResearchCatalogView.h"
#include "world/research/ResearchView.h"

namespace Pebblefen::World {

class ResearchCurrencyView : public Ui::DefaultWindowView {
public:
    static constexpr const char* Template = "ResearchCurrencyView";
    static constexpr int TomeRows = ResearchCatalogView::Entries;
    static constexpr int RecipeRows = ResearchView::ItemRows;
    static constexpr int RewardRows = ResearchView::RewardRows;
    using ResearchItem = ResearchView::ResearchItem;
    using ResearchCatalogItem = ResearchCatalogView::ResearchCatalogItem;
    using ShrineClearPool = ResearchView::ShrineClearPool;

    // The tome list: one entry per tome, received ones first, each group in the tomes' order.
    static std::vector<ResearchCatalogItem> TomeEntries(const Data::ResearchTiersData& tiers,
                                                        const Data::ResearchState& state);
    // A tome's item rows and reward rows as the window shows them with `balance` points.
    static std::vector<ResearchItem> RecipeRowsOf(const ResearchCatalogItem& tome, const Data::ResearchState& state,
                                                  int balance);
    static std::vector<ResearchItem> RewardRowsOf(const ResearchCatalogItem& tome, const Data::ResearchState& state);

    // ---- Bound values ----
    int ResearchBalance = 0;
    std::string TomeTitle;
    std::string TomeDescription;
    std::string DetailTitle;
    std::string DetailDescription;
    bool IsDetailsShown = false;
    std::vector<ResearchCatalogItem> Tomes;
    std::vector<ResearchItem> Recipes;
    std::vector<ResearchItem> Rewards;

    void Construct(std::shared_ptr<Data::GameData> gameData, Di::Optional<Core::ILocalizedTextProvider> textProvider,
                   Di::Optional<Rewards::RewardInfo> rewardInfo,
                   Di::Optional<Rewards::SpawnTileParticleCommand> spawnTileParticleCommand,
                   Di::Optional<ShrineClearPool> shrineClearEffectPool, std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    // ---- Buttons ----
    void SelectTome(int entry);
    void ShowRecipes(int entry);
    void ShowDetails(int row);
    void CloseDetail();
    // Researches the row (started by its Research button; runs on while the window is open).
    Async::Task<void> UnlockResearch(int row);
    void CloseButton() override;

    std::optional<int> SelectedTome() const { return selectedTome_; }
    std::optional<int> SelectedRecipe() const { return selectedRecipe_; }
    // How many researches are still playing their animations.
    int Playing() const { return playing_; }

protected:
    void Initialize() override;
    // Throws std::invalid_argument for data that is no ResearchViewData.
    void SetData(const std::any& data) override;

private:
    Async::Task<void> AnimateCompletedItems();
    Async::Task<void> AnimateTierRewards();
    void Draw();
    std::string Text(const std::string& key) const { return ResearchView::LocalText(texts_.get(), key); }
    std::string IconOf(const ResearchItem& row) const { return ResearchView::RowIcon(rewardInfo_.get(), row); }

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Rewards::SpawnTileParticleCommand> particles_;
    std::shared_ptr<Rewards::MergeTileEffect::Pool> shrineClear_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Di::SignalBus> signals_;
    Data::ResearchState* state_ = nullptr;
    std::optional<int> selectedTome_;
    std::optional<int> selectedRecipe_;
    int playing_ = 0;
};

}  // namespace Pebblefen::World
