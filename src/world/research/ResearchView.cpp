/*
 * Turns a tome and the saved research state into rows, draws them into the window and, on request,
 * plays the arrival of new points. SetData builds Items and Rewards, and Draw copies these and the
 * other bound values to the scene, so code that changes them calls Draw afterwards. Clicks go
 * through ToggleSelected, which fills the summary and remembers the picked row. The animation runs
 * as a chain of coroutines: points land one by one, full rows are marked complete, the tome's
 * rewards play, then the window closes and a signal reports the end.
 */
#include "world/research/ResearchView.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "data/BuffData.h"
#include "data/CraftBuildingData.h"
#include "data/CurrencyData.h"
#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "framework/ui/ViewChildren.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "rewards/EffectPools.h"
#include "rewards/RewardInfo.h"
#include "rewards/SpawnTileParticleCommand.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/ViewType.h"
#include "world/avatar/SwapCostumeCommand.h"
#include "world/research/ResearchCatalogView.h"

namespace Pebblefen::World {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
// These paths must match the names in the window template, since clicks and drawing both find
// their rows through them.
std::string ItemPath(int i) { return "Window/Items/Row" + std::to_string(i); }
std::string RewardPath(int i) { return "Window/RewardList/Reward" + std::to_string(i); }

// The n-th active child of a list frame (the rows shown).
Engine::GameObject* ActiveChild(Engine::GameObject* list, int n) {
    if (!list || n < 0) return nullptr;
    int seen = 0;
    // The counter moves only for active children: with the first and third active and the second
    // hidden, n = 1 gives the third. Draw fills rows from the front and hides the rest, so the
    // n-th active row stands for entry n of the list.
    for (const auto& child : list->Children())
        if (child && child->ActiveSelf() && seen++ == n) return child.get();
    return nullptr;
}
}  // namespace

std::string ResearchView::ResearchItem::GetState(bool isCompleted, float progress, bool isReward) {
    // The reward test comes first, so a reward keeps this state even when it is listed as
    // researched.
    if (isReward) return "Reward";
    if (isCompleted) return "Complete";
    if (progress < 1) return "Default";
    return "Locked";
}

float ResearchView::ProgressOf(int points, int cost) {
    // 3 points of 4 give 0.75. A cost of zero is answered by hand below with what float division
    // would yield: NaN for no points, otherwise infinity with the sign of the points. NaN fails
    // each comparison, so callers must not expect it to count as either below or above 1.
    if (cost != 0) return static_cast<float>(points) / static_cast<float>(cost);
    if (points == 0) return std::numeric_limits<float>::quiet_NaN();
    return points > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

ResearchView::ResearchItem ResearchView::Row(const Data::ResearchItemData& item, const Data::ResearchState& state) {
    ResearchItem row;
    auto points = state.CurrentProgress.find(item.CachedName);
    // An item without an entry has 0 points; the lookup leaves the saved map as it is.
    row.ResearchProgress = points == state.CurrentProgress.end() ? 0 : points->second;
    row.Icon = item.Icon;
    row.ResearchTotal = item.Cost;
    row.Progress = ProgressOf(row.ResearchProgress, item.Cost);
    const bool researched = state.IsResearched(item.CachedName);
    // Either enough points or a listing as researched completes the row. An item of cost 0 without
    // points has a NaN progress, so only the listing can complete it here.
    row.IsComplete = row.Progress >= 1 || researched;
    row.State = ResearchItem::GetState(researched, row.Progress, false);
    row.CostumeId = item.CostumeId;
    row.Id = item.CachedName;
    // The row keeps a pointer to the definition, not a copy, so the tome's data must outlive the
    // row.
    row.Data = &item;
    return row;
}

std::vector<ResearchView::ResearchItem> ResearchView::ItemList(const Data::ResearchTier* tier,
                                                               const Data::ResearchState& state) {
    std::vector<ResearchItem> rows;
    if (!tier) return rows;
    for (const auto& item : tier->Items) rows.push_back(Row(item, state));
    return rows;
}

std::vector<ResearchView::ResearchItem> ResearchView::RewardListOf(const Data::ResearchTier* tier,
                                                                   const Data::ResearchState& state) {
    std::vector<ResearchItem> rows;
    if (!tier) return rows;
    for (const auto& reward : tier->Rewards) {
        auto row = Row(reward, state);
        // Row has set the state as for an ordinary item; this replaces it with the one for
        // rewards.
        row.State = ResearchItem::GetState(state.IsResearched(reward.CachedName), row.Progress, true);
        rows.push_back(std::move(row));
    }
    return rows;
}

int ResearchView::GetIndex(const std::string& researchName, const Data::ResearchTier* currentTier) {
    Engine::Log::Info(researchName);
    // The result stays -1 without a tome or a matching item. SpawnParticlesAsync and AddResearch
    // both accept that value: no row is found and no points are added, but the waits still run.
    int index = -1;
    if (currentTier)
        for (std::size_t i = 0; i < currentTier->Items.size(); ++i)
            if (currentTier->Items[i].CachedName == researchName) {
                index = static_cast<int>(i);
                break;
            }
    Engine::Log::Info("Found index for " + researchName + " as " + std::to_string(index));
    return index;
}

void ResearchView::Construct(std::shared_ptr<Data::GameData> gameData, Di::Optional<Data::CurrencyData> currencyData,
                             Di::Optional<Core::ILocalizedTextProvider> textProvider,
                             Di::Optional<Rewards::RewardInfo> rewardInfo,
                             Di::Optional<Rewards::SpawnTileParticleCommand> spawnTileParticleCommand,
                             Di::Optional<ShrineClearPool> shrineClearEffectPool,
                             std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Di::SignalBus> signals,
                             std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                             std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                             std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                             Di::Optional<Engine::Tweener> tweener) {
    gameData_ = std::move(gameData);
    currencyData_ = currencyData.Shared();
    texts_ = textProvider.Shared();
    rewardInfo_ = rewardInfo.Shared();
    particles_ = spawnTileParticleCommand.Shared();
    if (shrineClearEffectPool) shrineClear_ = shrineClearEffectPool->Shared();
    scheduler_ = std::move(scheduler);
    signals_ = signals;
    tweener_ = tweener.Shared();
    // This call moves signals and tweener away, so the members above must take their own share
    // first.
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void ResearchView::Initialize() {
    WindowTitle = "Research";
    for (int i = 0; i < ItemRows; ++i)
        RequireChildComponent<Engine::Button>(*this, ItemPath(i) + "/Select")
            .onClick.AddListener([this, i] { ToggleSelected(i); }, Lifetime());
    // Items and rewards share one row number: rewards follow at ItemRows, so the second reward is
    // ItemRows + 1. RowAt undoes this offset.
    for (int i = 0; i < RewardRows; ++i)
        RequireChildComponent<Engine::Button>(*this, RewardPath(i))
            .onClick.AddListener([this, i] { ToggleSelected(ItemRows + i); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Window/Summary/Apply")
        .onClick.AddListener([this] { ApplyCostume(); }, Lifetime());
    RequireChildComponent<Engine::Button>(*this, "Window/Catalog")
        .onClick.AddListener([this] { CatalogClick(); }, Lifetime());
    Ui::DefaultWindowView::Initialize();
}

void ResearchView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a wrong
    // type and a missing state end in the same exception.
    const auto* view = std::any_cast<ResearchViewData>(&data);
    if (!view || !view->ResearchState) throw std::invalid_argument("Data cannot be null. Expected ResearchViewData.");
    state_ = view->ResearchState;
    tier_ = view->CurrentTier;
    CurrentTierIcon = tier_ ? tier_->Icon : "";
    CurrentTierTitle = tier_ ? Text(tier_->Title) : "";
    Items = ItemList(tier_, *state_);
    Rewards = RewardListOf(tier_, *state_);
    // The rows were just rebuilt, so an earlier selection would point at a row of the former list.
    selected_.reset();
    ShowSummary = true;
    CanApply = false;
    if (view->ShowProgress) {
        SetVisualState(Hidden);
        // The coroutine begins with a delay, so the Draw below has already shown the rows by the
        // time it looks for them. Tying it to Lifetime() keeps it from running on past the view.
        scheduler_->Start(AnimateProgressAsync(view->ProgressAmount, view->ResearchItemName, tier_), Lifetime(),
                          "ResearchView.Progress");
    } else {
        SetVisualState(Default);
    }
    Draw();
}

ResearchView::ResearchItem* ResearchView::RowAt(int row) {
    if (row < 0) return nullptr;
    // A number inside the item range but past the last item gives null; it does not run over into
    // the rewards.
    if (row < ItemRows) return row < static_cast<int>(Items.size()) ? &Items[static_cast<std::size_t>(row)] : nullptr;
    const int reward = row - ItemRows;
    return reward < static_cast<int>(Rewards.size()) ? &Rewards[static_cast<std::size_t>(reward)] : nullptr;
}

void ResearchView::ToggleSelected(int row) {
    auto* item = RowAt(row);
    if (!item) return;
    // A second click on the picked row clears the selection and hides the summary.
    if (selected_ == row) {
        item->IsSelected = false;
        ShowSummary = true;
        selected_.reset();
        Draw();
        return;
    }
    // The former row loses its mark before the new one gets it, so no more than one row is drawn
    // as selected.
    if (auto* previous = selected_ ? RowAt(*selected_) : nullptr) previous->IsSelected = false;
    Engine::Log::Info(item->CostumeId);
    item->IsSelected = !item->IsSelected;
    selected_ = row;
    SelectedItemIcon = IconOf(*item);
    SelectedItemTitle = item->Data ? Text(item->Data->Title) : "";
    SelectedItemDescription = item->Data ? Text(item->Data->Description) : "";
    ItemIsReward = item->IsReward();
    ShowSummary = false;
    CanApply = item->IsComplete;
    // The buff by its name in the game's data (the definition's own pointer is the loader's).
    const Data::BuffData* buff = nullptr;
    if (item->Data && !item->Data->BuffName.empty() && gameData_)
        for (const auto& known : gameData_->Buffs)
            if (known.CachedName == item->Data->BuffName) buff = &known;
    // Without a buff the former text and icon stay in their fields; this flag makes Draw hide
    // them.
    HasBuff = buff != nullptr;
    if (buff) {
        // A buff without a description shows its icon label instead.
        const std::string& key = buff->Description.empty() ? buff->IconLabel : buff->Description;
        BuffDescription = Text(key);
        BuffIcon = buff->Icon;
    }
    Draw();
}

void ResearchView::ApplyCostume() {
    auto* row = selected_ ? RowAt(*selected_) : nullptr;
    if (!row) return;
    Engine::Log::Info("Apply costume " + row->CostumeId);
    // The signal takes its values from the row before the window closes.
    signals_->Fire(SwapCostumeCommand::Signal{row->CostumeId, row->Id, row->TierIndex});
    CloseButton();
}

void ResearchView::CatalogClick() {
    if (!state_) return;
    signals_->Fire(
        SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(ResearchCatalogView::Template), .Data = state_});
}

void ResearchView::StateHidden() {
    Engine::Log::Info(Hidden);
    SetVisualState(Hidden);
}

void ResearchView::StateDefault() {
    Engine::Log::Info(Default);
    SetVisualState(Default);
}

void ResearchView::SetVisualState(const std::string& state) {
    visualState_ = state;
    // The running turn is stopped before another can start; otherwise two endless rotations would
    // work on the same sunburst.
    if (tween_.IsValid()) tween_.Kill();
    tween_ = {};
    auto* sunburst = Owner() ? Owner()->Find("Window/Sunburst") : nullptr;
    if (sunburst) sunburst->SetActive(state == Hidden);
    if (state != Hidden || !sunburst || !tweener_) return;
    // Starting from 0 gives each run the same angle. One full turn takes 10 seconds, and linear
    // easing keeps the speed even where one loop joins the next.
    sunburst->GetTransform().localRotation = 0;
    tween_ = tweener_->RotateLocal(*sunburst, -360, 10).SetEase(Engine::Ease::Linear).SetLoops(-1);
}

void ResearchView::CloseButton() {
    // The sunburst's rotation has no end of its own, so it is stopped before the window closes.
    if (tween_.IsValid()) tween_.Kill();
    tween_ = {};
    Close();
}

// The name is taken by value because the coroutine goes on after SetData has returned and its data
// may be gone. For 5 points that finish a tome with two rewards the waits add up to 2 + 0.5 + 1 +
// 1 + 2 + 2 = 8.5 seconds.
Async::Task<void> ResearchView::AnimateProgressAsync(int progressAmount, std::string researchName,
                                                     const Data::ResearchTier* currentTier) {
    co_await scheduler_->Delay(2.0);
    const int index = GetIndex(researchName, currentTier);
    co_await SpawnParticlesAsync(progressAmount, index);
    // Rows are marked complete before the rewards play, because AnimateTierRewards stops at the
    // first row without that mark.
    co_await AnimateCompletedItems();
    co_await scheduler_->Delay(1.0);
    co_await AnimateTierRewards();
    co_await scheduler_->Delay(2.0);
    SetVisualState(Default);
    CloseButton();
    // The signal comes after the close, so a listener that opens another view does so once this
    // window has been told to go.
    signals_->Fire(ResearchAnimationComplete{});
}

Async::Task<void> ResearchView::SpawnParticlesAsync(int numParticles, int atIndex) {
    auto* target = ActiveChild(Owner() ? Owner()->Find("Window/Items") : nullptr, atIndex);
    auto* source = Owner() ? Owner()->Find("Window/ResearchSprite") : nullptr;
    const auto to = target ? Engine::ScreenRectOf(*target) : std::nullopt;
    const auto from = source ? Engine::ScreenRectOf(*source) : std::nullopt;
    std::string sprite;
    if (currencyData_)
        if (const auto* research = currencyData_->Find(Data::CurrencyType::Research)) sprite = research->Icon;
    // The row object is held by reference and looked up again on landing, since it may no longer
    // exist by then.
    auto targetRef = target ? target->SelfRef() : Engine::Ref<Engine::GameObject>{};
    for (int i = 0; i < numParticles; ++i) {
        // The flight may land after the window went: it then adds nothing.
        auto arrive = [self = SelfRef<ResearchView>(), atIndex, targetRef] {
            if (auto* view = self.Get()) view->AddResearch(atIndex, targetRef.Get(), 1);
        };
        // Without particles or either position the point is added at once, so the row still
        // reaches the same total.
        if (particles_ && from && to)
            signals_->Fire(Rewards::SpawnTileParticleCommand::InvokeSignal{sprite, from->Center(), to->Center(),
                                                                           std::move(arrive)});
        else
            arrive();
        co_await scheduler_->Delay(0.1);
    }
    // This gives the last flights time to land. AnimateCompletedItems reads the points next, and
    // one arriving later would not be counted.
    co_await scheduler_->Delay(1.0);
}

void ResearchView::AddResearch(int atIndex, Engine::GameObject* targetView, int amount) {
    if (atIndex < 0 || atIndex >= static_cast<int>(Items.size())) return;
    auto& row = Items[static_cast<std::size_t>(atIndex)];
    // Only the window's row changes here, not the saved state. A row at 4 of 5 goes to 5 of 5 and
    // a full bar, but IsComplete waits for AnimateCompletedItems.
    row.ResearchProgress += amount;
    row.Progress = ProgressOf(row.ResearchProgress, row.ResearchTotal);
    Draw();
    if (!targetView || !tweener_) return;
    // Resetting to normal size lets a new pulse start level even if the last one was unfinished.
    // Two Yoyo loops of 0.05 seconds go up and back in 0.1, the gap between two flights.
    targetView->GetTransform().localScale = {1, 1};
    tweener_->ScaleLocal(*targetView, {1.05f, 1.05f}, 0.05).SetLoops(2, Engine::LoopType::Yoyo);
}

Async::Task<void> ResearchView::AnimateCompletedItems() {
    auto* grid = Owner() ? Owner()->Find("Window/Items") : nullptr;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        auto& row = Items[i];
        // Whole numbers are compared rather than Progress, so an item of cost 0, whose progress
        // can be NaN, completes here too.
        if (row.ResearchProgress < row.ResearchTotal) continue;
        Engine::Log::Info(row.Id + " was completed");
        row.IsComplete = true;
        row.State = "Complete";
        Draw();
        if (auto* cell = ActiveChild(grid, static_cast<int>(i)); cell && shrineClear_)
            if (auto rect = Engine::ScreenRectOf(*cell))
                Rewards::EffectPools::PlayOnCanvas(*shrineClear_, rect->Center());
    }
    co_return;
}

Async::Task<void> ResearchView::AnimateTierRewards() {
    // One incomplete item is enough to skip the rewards. A tome without items has nothing to stop
    // it, so its rewards play.
    for (const auto& row : Items)
        if (!row.IsComplete) co_return;
    auto* list = Owner() ? Owner()->Find("Window/RewardList") : nullptr;
    for (int k = 0; k < static_cast<int>(Rewards.size()); ++k) {
        auto* item = ActiveChild(list, k);
        // Rewards beyond the rows on screen have no place to start from, so the loop ends there.
        if (!item) break;
        const auto start = Engine::ScreenRectOf(*item);
        if (shrineClear_ && start) Rewards::EffectPools::PlayOnCanvas(*shrineClear_, start->Center());
        const auto* data = Rewards[static_cast<std::size_t>(k)].Data;
        if (particles_ && data && start) particles_->Invoke(data->RewardData, start->Center(), {150, 150}, {}, 2.0f);
        co_await scheduler_->Delay(1.0);
    }
}

std::string ResearchView::LocalText(const Core::ILocalizedTextProvider* texts, const std::string& key) {
    // Without a text provider the key itself is shown, and an empty key is not looked up.
    // ResearchCurrencyView uses this helper as well.
    if (key.empty() || !texts) return key;
    return texts->GetLocalString(key);
}

std::string ResearchView::RowIcon(const Rewards::RewardInfo* rewards, const ResearchItem& row) {
    // The row's own icon comes first; the reward's picture is asked for only when that is empty
    // and a definition is at hand.
    if (!row.Icon.empty() || !row.Data || !rewards) return row.Icon;
    try {
        return rewards->GetRewardSpriteOrPlaceholder(row.Data->RewardData, {});
    } catch (const std::exception& e) {
        // A picture that cannot be found leaves this icon empty, so Draw can go on with the other
        // rows.
        Engine::Log::Warning(std::string("[Research] A row has no picture: ") + e.what());
        return "";
    }
}

void ResearchView::Draw() {
    // Without an owner there are no scene objects to fill, so the bound values simply wait for a
    // later Draw.
    if (!Owner()) return;
    RequireChildComponent<Engine::Image>(*this, "Window/Tier/Icon").sprite = CurrentTierIcon;
    RequireChild(*this, "Window/Tier/Icon").SetActive(!CurrentTierIcon.empty());
    RequireChild(*this, "Window/RewardList").SetActive(!Rewards.empty());
    RequireChildComponent<Engine::Text>(*this, "Window/Tier/Title").text = tier_ ? CurrentTierTitle : "No tome yet";
    for (int i = 0; i < ItemRows; ++i) {
        // The loop covers the template's rows, not the list: spare rows are hidden, and items past
        // ItemRows are not drawn.
        auto& rowObject = RequireChild(*this, ItemPath(i));
        const bool shown = i < static_cast<int>(Items.size());
        rowObject.SetActive(shown);
        if (!shown) continue;
        const auto& row = Items[static_cast<std::size_t>(i)];
        RequireChildComponent<Engine::Image>(*this, ItemPath(i) + "/Icon").sprite = IconOf(row);
        RequireChildComponent<Engine::Text>(*this, ItemPath(i) + "/Name").text =
            row.Data ? Text(row.Data->Title) : row.Id;
        RequireChildComponent<Engine::Text>(*this, ItemPath(i) + "/Points").text =
            std::to_string(row.IsComplete ? row.ResearchTotal : row.ResearchProgress) + " / " +
            std::to_string(row.ResearchTotal);
        // Clamping would let NaN through to the bar, so values that are not finite become 1 or 0
        // by completeness.
        const float fill =
            std::isfinite(row.Progress) ? std::clamp(row.Progress, 0.0f, 1.0f) : (row.IsComplete ? 1 : 0);
        RequireChildComponent<Engine::Image>(*this, ItemPath(i) + "/Bar/Fill").fillAmount = row.IsComplete ? 1 : fill;
        RequireChild(*this, ItemPath(i) + "/Done").SetActive(row.IsComplete);
        RequireChild(*this, ItemPath(i) + "/Selected").SetActive(row.IsSelected);
    }
    for (int i = 0; i < RewardRows; ++i) {
        auto& rowObject = RequireChild(*this, RewardPath(i));
        const bool shown = i < static_cast<int>(Rewards.size());
        rowObject.SetActive(shown);
        if (!shown) continue;
        const auto& row = Rewards[static_cast<std::size_t>(i)];
        RequireChildComponent<Engine::Image>(*this, RewardPath(i) + "/Icon").sprite = IconOf(row);
        RequireChild(*this, RewardPath(i) + "/Done").SetActive(row.IsComplete);
    }
    RequireChild(*this, "Window/Empty").SetActive(Items.empty() && Rewards.empty());
    auto& summary = RequireChild(*this, "Window/Summary");
    summary.SetActive(!ShowSummary);
    if (!ShowSummary) {
        RequireChildComponent<Engine::Image>(*this, "Window/Summary/Icon").sprite = SelectedItemIcon;
        RequireChildComponent<Engine::Text>(*this, "Window/Summary/Title").text = SelectedItemTitle;
        RequireChildComponent<Engine::Text>(*this, "Window/Summary/Description").text =
            ItemIsReward ? "The tome's reward" : SelectedItemDescription;
        RequireChild(*this, "Window/Summary/Buff").SetActive(HasBuff);
        RequireChildComponent<Engine::Image>(*this, "Window/Summary/Buff/Icon").sprite = BuffIcon;
        RequireChildComponent<Engine::Text>(*this, "Window/Summary/Buff/Text").text = BuffDescription;
        const auto* row = selected_ ? RowAt(*selected_) : nullptr;
        // CanApply was fixed when the row was picked. The button also needs a row that is still
        // selected and has a costume, because ApplyCostume sends that id.
        RequireChild(*this, "Window/Summary/Apply").SetActive(CanApply && row && !row->CostumeId.empty());
    }
}

PF_SIGNAL_VIEW(ResearchView, "ResearchView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::World
