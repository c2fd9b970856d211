/*
 * Turns the registry's task cards into rows and lays them out as a scrolling list. Signals and the
 * registry only mark the list dirty; SetData, run for a showing, then calls Rebuild, which passes
 * the cards through Group and Assemble into ActiveTaskData, from which Layout makes the set views.
 * Adventure tiles are made anew on each SetData, dirty or not. Work that must wait, such as
 * redrawing after an icon arrives or scrolling to the top, is left as a flag for Update.
 */
#include "tasks/world/TaskListView.h"

#include <algorithm>
#include <charconv>

#include "board/BoardSignals.h"
#include "board/MergeGridCountCache.h"
#include "core/ILocalizedTextProvider.h"
#include "data/AreaData.h"
#include "orders/IRequirementsChecker.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"
#include "tasks/ITaskRegistry.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/world/TaskSetView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Tasks {

using View = TaskListView;
PF_SIGNAL_VIEW(TaskListView, "TaskListView",
               .Field("Title", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Title))
                   .Field("Empty", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Empty))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButtonRef))
                   .Field("ScrollRect", static_cast<Engine::Ref<Engine::ScrollRect> View::*>(&View::ScrollRect))
                   .Field("Content", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Content))
                   .Field("MoreAbove", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::MoreAbove))
                   .Field("MoreBelow", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::MoreBelow))
                   .Field("AdventureRow", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::AdventureRow))
                   .Field("AdventureTileTemplate", static_cast<std::string View::*>(&View::AdventureTileTemplate))
                   .Field("AdventureTileSpacing", static_cast<float View::*>(&View::AdventureTileSpacing))
                   .Field("SetTemplate", static_cast<std::string View::*>(&View::SetTemplate))
                   .Field("SetSpacing", static_cast<float View::*>(&View::SetSpacing)));

namespace {

// Only the first run of digits counts, since from_chars stops at the first other character: "x5"
// gives 5. A number too large for int is reported as an error and gives 0.
int AmountNumber(const std::string& text) {
    // The number in the amount text ("x5", "10"), 0 when it holds none.
    auto start = std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (start == text.end()) return 0;
    int value = 0;
    const char* first = &*start;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

}  // namespace

// The filter's result comes first; task cards it left out are then appended, so every non-null
// card of type Task ends up in some set. Other types appear only if the filter chose them.
TaskListView::Sets TaskListView::Group(const std::vector<Card>& cards,
                                       const Orders::DisplayedTaskListFilter::BoardCount& boardCount) {
    Sets sets = Orders::DisplayedTaskListFilter::Filter(cards, boardCount);
    // Looks through the sets as they stand at the call, including cards appended by the loop
    // below, so a card given twice is added once.
    auto listed = [&sets](const Card& card) {
        return std::any_of(sets.begin(), sets.end(), [&](const auto& set) {
            return std::find(set.second.begin(), set.second.end(), card) != set.second.end();
        });
    };
    for (const auto& card : cards) {
        if (!card || card->Type != Orders::TaskCardInfo::TaskType::Task || listed(card)) continue;
        auto found =
            std::find_if(sets.begin(), sets.end(), [&](const auto& set) { return set.first == card->SetNameId; });
        if (found == sets.end()) {
            sets.emplace_back(card->SetNameId, Orders::ITaskCards::CardList{});
            // The search ended at end(), so the iterator has to be taken anew after the insertion.
            found = std::prev(sets.end());
        }
        found->second.push_back(card);
    }
    return sets;
}

// Each source may be empty, and the row then falls back on raw data: the name id for the text, 0
// for the amount held, the reward's own value and name, and no icon.
TaskSetItem TaskListView::CreateItem(const Orders::TaskCardInfo& card, const Sources& sources,
                                     const std::function<void()>& onIconLoaded) {
    TaskSetItem item;
    item.Name = sources.Text ? sources.Text(card.NameId) : card.NameId;
    item.Title = item.Name;
    for (const auto& requirement : card.RequirementList()) {
        // The null checker keeps Create from asking for an icon; the icon comes from
        // sources.RequirementIcon below, so this method needs no checker of its own.
        TaskRequirementItem row =
            TaskRequirementItem::Create(nullptr, requirement, sources.Count ? sources.Count(requirement) : 0);
        // The callback is captured by value because an icon may arrive long after this call has
        // returned.
        if (sources.RequirementIcon)
            row.Icon = sources.RequirementIcon(requirement, [onIconLoaded](const std::string&) {
                if (onIconLoaded) onIconLoaded();
            });
        item.RequirementsList.push_back(std::move(row));
    }
    const std::vector<Data::RewardData> rewards = card.Rewards ? card.Rewards() : std::vector<Data::RewardData>{};
    for (const auto& reward : rewards) {
        TaskRewardItem row;
        row.Value = AmountNumber(sources.RewardAmount ? sources.RewardAmount(reward) : reward.Value);
        row.Name = sources.RewardName ? sources.RewardName(reward) : reward.Name;
        if (sources.RewardIcon)
            row.Icon = sources.RewardIcon(reward, [onIconLoaded](const std::string&) {
                if (onIconLoaded) onIconLoaded();
            });
        item.RewardList.push_back(std::move(row));
    }
    return item;
}

// Entries that share a name are merged into one set, placed where the name first appeared. Sorting
// and progress come in a second pass, once each set has all its tasks.
std::vector<TaskViewItem> TaskListView::Assemble(const Sets& sets, const Sources& sources,
                                                 const std::function<void(const Card&)>& go,
                                                 const std::function<void()>& onIconLoaded) {
    std::vector<TaskViewItem> out;
    for (const auto& entry : sets) {
        const std::string& name = entry.first;
        const auto& cards = entry.second;
        auto found = std::find_if(out.begin(), out.end(), [&](const TaskViewItem& s) { return s.Name == name; });
        if (found == out.end()) {
            TaskViewItem set;
            set.Name = name;
            set.Title = sources.Text ? sources.Text(name) : name;
            out.push_back(std::move(set));
            // push_back may move the vector's storage, so the iterator is taken again before it is
            // used.
            found = std::prev(out.end());
        }
        for (const auto& card : cards) {
            if (!card) continue;
            TaskSetItem item = CreateItem(*card, sources, onIconLoaded);
            // Has to be worked out before the portrait row is added, which is never met and would
            // make this false for every adventure step. With no requirements at all, all_of gives
            // true.
            item.AllRequirementsMet = std::all_of(item.RequirementsList.begin(), item.RequirementsList.end(),
                                                  [](const TaskRequirementItem& r) { return r.RequirementsMet; });
            if (card->Type == Orders::TaskCardInfo::TaskType::AdventureStep) {
                // The step's character, beside what it asks for; never counted as met.
                TaskRequirementItem portrait;
                portrait.Icon = card->PortraitSprite;
                portrait.ShowQty = false;
                portrait.ShowInfo = false;
                portrait.RequirementsMet = false;
                // The portrait does count as a row in MetShare: a step with both of its 2
                // requirements met scores 2 of 3, about 0.67, and sorts below a task that scores
                // 1.
                item.RequirementsList.push_back(std::move(portrait));
            }
            if (go) {
                // The copy keeps the card with the row's action, independent of the list it came
                // from.
                Card shared = card;
                item.GoAction = [go, shared] { go(shared); };
            }
            found->TaskSetList.push_back(std::move(item));
        }
    }
    for (auto& set : out) {
        // The tasks nearest to completion come first. The sort is stable, so tasks with equal
        // shares keep the order of their cards.
        std::stable_sort(set.TaskSetList.begin(), set.TaskSetList.end(),
                         [](const TaskSetItem& a, const TaskSetItem& b) { return a.MetShare() > b.MetShare(); });
        // The orders set counts as having rewards without asking the source.
        set.SetHasRewards =
            set.Name == Orders::TaskCardInfo::OrdersSetName || (sources.HasRewards && sources.HasRewards(set.Name));
        const auto [completed, total] = sources.Progress ? sources.Progress(set.Name) : std::pair<int, int>{0, 0};
        // 3 completed of 4 give 0.75 and the text "3 / 4". Without a progress source both numbers
        // are 0, and the test on total avoids dividing by zero.
        set.SetProgress = total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.f;
        set.SetProgressText = std::to_string(completed) + " / " + std::to_string(total);
        set.SetTotal = total;
    }
    return out;
}

void TaskListView::Construct(Di::Optional<ITaskRegistry> registry, Di::Optional<Orders::IRequirementsChecker> checker,
                             Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Data::AreaData> areaData,
                             Di::Optional<TaskProgressionTracker> progression,
                             Di::Optional<Core::ILocalizedTextProvider> texts,
                             Di::Optional<Board::MergeGridCountCache> counts,
                             std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                             std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                             std::shared_ptr<Di::SignalBus> signals,
                             std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                             std::shared_ptr<Engine::Tweener> tweener, Di::Optional<IAdventureList> adventures) {
    registry_ = std::move(registry);
    adventures_ = std::move(adventures);
    checker_ = std::move(checker);
    rewardInfo_ = std::move(rewardInfo);
    areaData_ = std::move(areaData);
    progression_ = std::move(progression);
    texts_ = std::move(texts);
    counts_ = std::move(counts);
    // Copied before the base call below moves signals away; Layout hands bus_ to each set view.
    bus_ = signals;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

std::string TaskListView::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

void TaskListView::Initialize() {
    Ui::SignalView::Initialize();
    if (auto* title = Title.Get()) title->text = Text("TASK_LIST_TITLE");
    if (auto* empty = Empty.Get()) empty->text = Text("TASK_LIST_EMPTY");
    if (auto* close = CloseButtonRef.Get()) close->onClick.AddListener([this] { CloseButton(); }, Lifetime());
    // Whatever changes a task, the board or the cards marks the list for its next showing.
    if (auto* signals = Signals()) {
        auto mark = [this] { MarkDirty(); };
        // Each signal is subscribed to only where it has been declared, so the list also works
        // with a bus that lacks some of them.
        if (signals->IsDeclared<TaskMarker::TaskCompletedSignal>())
            subscriptions_.push_back(signals->Subscribe<TaskMarker::TaskCompletedSignal>(mark, *this));
        if (signals->IsDeclared<TaskMarker::TaskIsActiveSignal>())
            subscriptions_.push_back(signals->Subscribe<TaskMarker::TaskIsActiveSignal>(mark, *this));
        if (signals->IsDeclared<TaskMarker::TaskHasMetRequirementsChanged>())
            subscriptions_.push_back(signals->Subscribe<TaskMarker::TaskHasMetRequirementsChanged>(mark, *this));
        if (signals->IsDeclared<Board::TileUpdateSignal>())
            subscriptions_.push_back(signals->Subscribe<Board::TileUpdateSignal>(mark, *this));
    }
    // The id is kept for OnDestroy, which needs it to take the callback off the registry again; 0
    // means none is registered.
    if (registry_) taskAddedId_ = registry_->AddOnTaskAdded([this](const ITaskRegistry::Card&) { MarkDirty(); });
}

// The callbacks hold a bare this, so they must be gone before the view is. Resetting the id keeps
// a second call from removing it twice.
void TaskListView::OnDestroy() {
    subscriptions_.clear();
    if (registry_ && taskAddedId_) registry_->RemoveOnTaskAdded(taskAddedId_);
    taskAddedId_ = 0;
    Ui::SignalView::OnDestroy();
}

// Rows are rebuilt only if something changed since the last build. A change that comes while the
// list is open therefore waits for the next SetData.
void TaskListView::SetData(const std::any&) {
    SetViewClosedOnOverlayClick(true);
    PopulateAdventureTiles();
    if (isDirty_) {
        Rebuild();
        isDirty_ = false;
    }
    // Only noted here: Update does the scrolling, after the rows have been laid out.
    scrollToTop_ = true;
}

// The functions hold bare pointers to services that this view's members refer to, so the result
// must not outlive the view; Rebuild uses it for a single Assemble call. A missing service leaves
// its functions empty, which selects the fallbacks in CreateItem and Assemble.
TaskListView::Sources TaskListView::MakeSources() const {
    Sources s;
    auto* texts = texts_.get();
    s.Text = [texts](const std::string& key) { return texts ? texts->GetLocalString(key) : key; };
    if (auto* checker = checker_.get()) {
        s.Count = [checker](const Data::TaskRequirement& r) { return checker->GetCurrentCount(r); };
        s.RequirementIcon = [checker](const Data::TaskRequirement& r, IconLoaded loaded) {
            return checker->GetIconOrPlaceholder(r, std::move(loaded));
        };
    }
    if (auto* info = rewardInfo_.get()) {
        s.RewardIcon = [info](const Data::RewardData& reward, IconLoaded loaded) -> std::string {
            // A failed picture costs only that one icon: the exception is logged and the rest of
            // the list is still built.
            try {
                // Only a tile's picture can arrive later, so for other rewards the loaded callback
                // is never used.
                return reward.IsTile() ? info->GetRewardSpriteOrPlaceholder(reward, std::move(loaded))
                                       : info->GetImmediateRewardSprite(reward);
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("[TaskListView] A reward shows without its picture: ") + e.what());
                return {};
            }
        };
        s.RewardName = [info](const Data::RewardData& reward) { return info->GetRewardName(reward); };
        s.RewardAmount = [info](const Data::RewardData& reward) { return info->GetRewardAmount(reward); };
    }
    if (auto* areas = areaData_.get())
        s.HasRewards = [areas](const std::string& set) { return areas->HasRewards(set); };
    if (auto* progression = progression_.get())
        s.Progress = [progression](const std::string& set) { return progression->GetProgress(set); };
    return s;
}

void TaskListView::Rebuild() {
    // Without a registry the rows of the last build stay as they are.
    if (!registry_) return;
    auto* counts = counts_.get();
    const Sets sets = Group(registry_->AvailableTaskList(), [counts](Data::TileType type, int level) {
        return counts ? counts->GetAvailableCount(type, level) : 0;
    });
    // The actions and icon callbacks are stored elsewhere and may run after the view has gone, so
    // they go through this reference and do nothing once it is empty.
    Engine::Ref<TaskListView> self = SelfRef<TaskListView>();
    ActiveTaskData = Assemble(
        sets, MakeSources(),
        [self](const Card& card) {
            if (auto* view = self.Get()) view->GoAction(card);
        },
        [self] {
            // Raising a flag instead of redrawing here means that several icons arriving between
            // two updates cost one redraw.
            if (auto* view = self.Get()) view->redraw_ = true;
        });
    Layout();
}

std::vector<TaskListView::AdventureTileItem> TaskListView::AdventureTiles(
    const std::vector<IAdventureList::Entry>& adventures) {
    std::vector<AdventureTileItem> out;
    out.reserve(adventures.size());
    // Locked means neither completed nor active: a completed adventure is never shown as locked,
    // even when it is no longer active.
    for (const auto& a : adventures) out.push_back({a.Icon, a.Completed, !a.Completed && !a.Active});
    return out;
}

void TaskListView::PopulateAdventureTiles() {
    // Filled before the scene check, so Adventures is current even when no tiles can be made.
    Adventures = adventures_ ? AdventureTiles(adventures_->AdventureEntries()) : std::vector<AdventureTileItem>{};
    auto* row = AdventureRow.Get();
    if (!row || !GetScene()) return;
    for (auto& old : adventureTiles_)
        if (auto* tile = old.Get()) GetRuntime().Destroy(*tile);
    adventureTiles_.clear();
    row->SetActive(!Adventures.empty());
    // The tiles sit side by side, centred in the row.
    const float first = -AdventureTileSpacing * static_cast<float>(Adventures.size() - 1) / 2;
    for (std::size_t i = 0; i < Adventures.size(); ++i) {
        const auto& item = Adventures[i];
        Engine::GameObject& tile = GetRuntime().Scenes().Instantiate(AdventureTileTemplate, row);
        tile.SetName("Adventure" + std::to_string(i));
        tile.GetTransform().anchoredPosition = {first + AdventureTileSpacing * static_cast<float>(i), 0};
        if (auto* icon = tile.Find("Icon"))
            if (auto* image = icon->GetComponent<Engine::Image>()) {
                image->sprite = item.Icon;
                image->color.a = item.IsLocked ? 0.45f : 1.f;
            }
        if (auto* done = tile.Find("Completed")) done->SetActive(item.IsCompleted);
        if (auto* locked = tile.Find("Locked")) locked->SetActive(item.IsLocked);
        // Switched on last, when its icon and badges are already set.
        tile.SetActive(true);
        adventureTiles_.push_back(tile.SelfRef());
    }
}

// Replaces all set views and stacks the new ones downwards from the top of the content. With
// heights of 200 and 300 and a spacing of 20, the first stands at 0, the second at -220, and the
// content becomes 520 high.
void TaskListView::Layout() {
    auto* content = Content.Get();
    if (!content || !GetScene()) return;
    for (auto& old : setViews_)
        if (auto* view = old.Get(); view && view->Owner()) GetRuntime().Destroy(*view->Owner());
    setViews_.clear();
    float y = 0;
    for (const auto& set : ActiveTaskData) {
        Engine::GameObject& made = GetRuntime().Scenes().Instantiate(SetTemplate, content);
        auto* view = made.GetComponent<TaskSetView>();
        if (!view) {
            Engine::Log::Error("[TaskListView] " + SetTemplate + " has no TaskSetView");
            GetRuntime().Destroy(made);
            // Every set uses the same template, so the remaining ones would fail in the same way.
            break;
        }
        made.SetName("Set" + std::to_string(setViews_.size()));
        // The item has to be set before Height() is read below, so that the height is taken from a
        // view that has its data.
        view->SetItem(set, bus_);
        auto& t = made.GetTransform();
        t.isRect = true;
        // Anchored to both top corners, the view takes the content's full width, which is why its
        // sizeDelta has 0 for x.
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        t.sizeDelta = {0, view->Height()};
        t.anchoredPosition = {0, -y};
        made.SetActive(true);
        y += view->Height() + SetSpacing;
        setViews_.push_back(view->SelfRef<TaskSetView>());
    }
    // The last set's trailing spacing is taken off; with no sets the result would be negative,
    // hence the lower bound of 0.
    content->GetTransform().sizeDelta.y = std::max(0.f, y - SetSpacing);
    if (auto* empty = Empty.Get(); empty && empty->Owner()) empty->Owner()->SetActive(ActiveTaskData.empty());
}

void TaskListView::Update() {
    if (redraw_) {
        // Cleared before the redraw, so a request raised during it is kept for the next Update.
        redraw_ = false;
        for (auto& view : setViews_)
            if (auto* set = view.Get()) set->DataChanged();
    }
    auto* scroll = ScrollRect.Get();
    auto* content = Content.Get();
    if (!scroll || !content) return;
    if (scrollToTop_) {
        // Reached only when the scroll rect and content exist; until then the request stays
        // pending.
        scrollToTop_ = false;
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
    }
    // A scroll rect without a viewport of its own is measured by its owner's rectangle.
    Engine::GameObject* port = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->Owner();
    const auto viewport = port ? Engine::ScreenRectOf(*port) : std::nullopt;
    const auto inner = Engine::ScreenRectOf(*content);
    if (!viewport || !inner) return;
    const float c = inner->h, v = viewport->h, p = scroll->NormalizedPosition().y;
    // The vertical position runs from 1 at the top to 0 at the bottom, with 0.001 of slack for
    // rounding at both ends. With content 900 high in a viewport of 600, position 1 shows only the
    // lower hint, 0.5 shows both and 0 only the upper one. Content that fits shows neither.
    IsMoreContentAvailableAbove = p < 0.999f && c >= v && c != v;
    IsMoreContentAvailableBelow = c > v && p > 0.001f;
    if (auto* above = MoreAbove.Get()) above->SetActive(IsMoreContentAvailableAbove);
    if (auto* below = MoreBelow.Get()) below->SetActive(IsMoreContentAvailableBelow);
}

void TaskListView::CloseButton() { Close(); }

void TaskListView::GoAction(const Card& card) {
    // The card's action runs before the list closes, and the list closes even when there is no
    // action to run.
    if (card && card->GoAction) card->GoAction();
    Close();
}

}  // namespace Pebblefen::Tasks
