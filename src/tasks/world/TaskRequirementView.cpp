/*
 * Fills a task's window from the data it is opened with and pays the task out when its button is
 * pressed. SetData copies that data into the public fields and decides whether the button can be
 * pressed, then Refresh writes the fields to the template's children, so a changed field usually
 * needs another Refresh to be seen. CompleteButton starts the Complete coroutine, which checks the
 * requirements again, moves the chapter bar, grants the rewards in turn, hides the window and
 * awaits the marker's own completion. CompletionsInProgress ties the two together: Complete adds
 * the task's identifier, and SetData keeps the button disabled while it is listed.
 */
#include "tasks/world/TaskRequirementView.h"

#include <algorithm>
#include <cmath>

#include "core/ILocalizedTextProvider.h"
#include "data/AreaData.h"
#include "data/GameData.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "framework/ui/ViewChildren.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/RewardInfo.h"
#include "tasks/SpriteAddress.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/dialog/DialogSignals.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Tasks {

PF_SIGNAL_VIEW(TaskRequirementView, "TaskRequirementView");

namespace {

using Framework::Ui::Child;
using Framework::Ui::ChildComponent;
using Framework::Ui::SetText;

// Scales the asked quantity and drops the fraction: 5 at a multiplier of 1.5 is 7.5, so 7 are
// needed. The button, the counts and the ticks all go through here, so they agree on the same
// number.
int Needed(const Data::TaskRequirement& requirement, float multiplier) {
    return static_cast<int>(std::trunc(static_cast<float>(requirement.QtyNeeded()) * multiplier));
}

}  // namespace

void TaskRequirementView::Construct(
    std::shared_ptr<Core::ILocalizedTextProvider> texts, Di::Optional<TaskProgressionTracker> progression,
    Di::Optional<Data::AreaData> areaData, std::shared_ptr<Rewards::RewardInfo> rewardInfo,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Engine::UiSystem> ui,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    texts_ = std::move(texts);
    progression_ = std::move(progression);
    areaData_ = std::move(areaData);
    rewardInfo_ = std::move(rewardInfo);
    scheduler_ = std::move(scheduler);
    ui_ = std::move(ui);
    gameData_ = std::move(gameData);
    // Copied, not moved, because the base Construct below still needs the same tweener.
    progressTweener_ = tweener;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// Without a text provider the key itself is shown.
std::string TaskRequirementView::Text(const std::string& key) const {
    return texts_ ? texts_->GetLocalString(key) : key;
}

const TaskMarker* TaskRequirementView::Task() const { return task_.Get(); }

void TaskRequirementView::Initialize() {
    Ui::SignalView::Initialize();
    Framework::Ui::SetText(*this, "Window/Header", Text("TASKS_TITLE"));
    Framework::Ui::SetText(*this, "Window/RewardsTitle", Text("REWARDS"));
    Framework::Ui::SetText(*this, "Window/btnComplete/Label", Text("COMPLETE"));
    // The slider only displays the chapter's progress, so the player must not be able to drag it.
    if (auto* slider = Framework::Ui::ChildComponent<Engine::Slider>(*this, "Window/Chapter/Slider"))
        slider->interactable = false;
    if (auto* complete = Framework::Ui::ChildComponent<Engine::Button>(*this, "Window/btnComplete"))
        completeListener_ = complete->onClick.AddListener([this] { CompleteButton(); }, Lifetime());
    if (auto* close = Framework::Ui::ChildComponent<Engine::Button>(*this, "Window/btnClose"))
        closeListener_ = close->onClick.AddListener([this] { CloseButton(); }, Lifetime());
    // The reward rows the template has, by their index.
    for (int i = 0; i < RewardRows; ++i)
        if (auto* row = Framework::Ui::Child(*this, "Window/Rewards/Row" + std::to_string(i)))
            rewardItemObjects_[i] = row->SelfRef();
}

void TaskRequirementView::SetData(const std::any& any) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so wrong data
    // and a missing task both end in the log line, with the fields untouched.
    const auto* data = std::any_cast<TaskRequirementData>(&any);
    if (!data || !data->Task) {
        Engine::Log::Error("TaskRequirementView was given no task");
        return;
    }
    task_ = data->Task;
    TaskMarker& marker = *task_;
    const TaskData& task = *marker.Data();
    Portrait = data->Portrait;
    Rewards = data->Rewards;
    requirements_ = data->Requirements;
    const float multiplier = marker.CostMultiplier();
    const auto& all = task.Requirements();
    // The cost line comes from the first requirement alone, and only when that asks for coins: 100
    // coins at a multiplier of 1.5 show as 150. Other requirements appear just in their rows.
    if (!all.empty() && all.front().IsCurrency() && all.front().Currency() == Data::CurrencyType::Coins)
        AmountRequired = Needed(all.front(), multiplier);
    TaskName = Text(task.TaskNameId);
    TaskArea = Text(task.AreaNameId);
    SetHasRewards = areaData_ && areaData_->HasRewards(task.AreaNameId);
    ProgressText.clear();
    if (SetHasRewards && progression_) {
        const auto [completed, total] = progression_->GetProgress(task.AreaNameId);
        // A chapter without tasks would divide by zero, so it reads as an empty bar. With 3 of 12
        // tasks done, Progress is 0.25 and the text is "3 / 12".
        Progress = total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.f;
        ProgressText = std::to_string(completed) + " / " + std::to_string(total);
    }
    // This compares the quantities handed in with the data, not live ones, which is why Complete
    // checks again. An empty list counts as met, so a task that asks for nothing can be completed.
    const bool allMet = std::all_of(requirements_.begin(), requirements_.end(), [&](const RequirementItem& r) {
        return r.Qty >= Needed(r.Requirement, multiplier);
    });
    // A task whose completion is still running keeps its button disabled even with everything met,
    // so showing the window for it again does not offer a second payout.
    IsButtonDisabled = !allMet || std::find(CompletionsInProgress.begin(), CompletionsInProgress.end(),
                                            marker.Identifier()) != CompletionsInProgress.end();
    IsComplete = !IsButtonDisabled;
    Refresh();
}

// Writes the current fields to the template and changes none of them, so it can be called again
// after any change. Children are looked up by path each time, and one that the template lacks is
// skipped.
void TaskRequirementView::Refresh() {
    if (auto* image = Framework::Ui::ChildComponent<Engine::Image>(*this, "Window/Portrait"))
        image->sprite = SpriteAddress(Portrait);
    Framework::Ui::SetText(*this, "Window/TaskName", TaskName);
    Framework::Ui::SetText(*this, "Window/Cost/Value", std::to_string(AmountRequired));
    if (auto* cost = Framework::Ui::Child(*this, "Window/Cost")) cost->SetActive(AmountRequired > 0);
    if (auto* chapter = Framework::Ui::Child(*this, "Window/Chapter")) chapter->SetActive(SetHasRewards);
    Framework::Ui::SetText(*this, "Window/Chapter/Title", TaskArea);
    if (auto* slider = Framework::Ui::ChildComponent<Engine::Slider>(*this, "Window/Chapter/Slider"))
        slider->SetValue(Progress, false);
    Framework::Ui::SetText(*this, "Window/Chapter/Slider/Count", ProgressText);
    if (auto* complete = Framework::Ui::ChildComponent<Engine::Button>(*this, "Window/btnComplete"))
        complete->interactable = !IsButtonDisabled;

    // The marker may be gone by the time of a redraw; the quantities are then shown unscaled.
    const float multiplier = task_ ? task_->CostMultiplier() : 1.0f;
    // Rows beyond the task's requirements are hidden: with two requirements, Row0 and Row1 show
    // while Row2 and Row3 do not. A requirement past the last row is not drawn, but it still
    // counts for the button in SetData.
    for (int i = 0; i < RequirementRows; ++i) {
        auto* row = Framework::Ui::Child(*this, "Window/Requirements/Row" + std::to_string(i));
        if (!row) continue;
        const bool shown = i < static_cast<int>(requirements_.size());
        row->SetActive(shown);
        if (!shown) continue;
        const RequirementItem& item = requirements_[static_cast<std::size_t>(i)];
        const int needed = Needed(item.Requirement, multiplier);
        if (auto* icon = row->Find("Icon"); icon && icon->GetComponent<Engine::Image>())
            icon->GetComponent<Engine::Image>()->sprite = item.Sprite;
        // The owned count is capped at what is needed, so 9 owned of 7 reads "7/7". The tick below
        // compares the uncapped count.
        if (auto* label = row->Find("Label"); label && label->GetComponent<Engine::Text>())
            label->GetComponent<Engine::Text>()->text = RequirementName(item.Requirement) + "  " +
                                                        std::to_string(std::min(item.Qty, needed)) + "/" +
                                                        std::to_string(needed);
        if (auto* check = row->Find("Check")) check->SetActive(item.Qty >= needed);
    }
    // A reward and its row share one index, which Complete also uses to pick where a reward flies
    // from.
    for (int i = 0; i < RewardRows; ++i) {
        auto found = rewardItemObjects_.find(i);
        Engine::GameObject* row = found == rewardItemObjects_.end() ? nullptr : found->second.Get();
        if (!row) continue;
        const bool shown = i < static_cast<int>(Rewards.size());
        row->SetActive(shown);
        if (!shown) continue;
        const RewardItem& item = Rewards[static_cast<std::size_t>(i)];
        // The item's own sprite and name are the fallback, used when there is no Reward or no
        // reward info, or when the lookup throws before replacing them.
        std::string sprite = item.Sprite;
        std::string label = item.Name;
        auto* icon = row->Find("Icon") ? row->Find("Icon")->GetComponent<Engine::Image>() : nullptr;
        if (item.Reward && rewardInfo_) {
            try {
                // The callback may run after the row has been destroyed, so it holds a Ref and
                // asks it for the image again instead of keeping the raw pointer.
                Engine::Ref<Engine::Image> target =
                    icon ? icon->SelfRef<Engine::Image>() : Engine::Ref<Engine::Image>();
                // A tile's picture may arrive later through the callback, while the other rewards
                // use the sprite that is available at once.
                sprite = item.Reward->IsTile() ? rewardInfo_->GetRewardSpriteOrPlaceholder(
                                                     *item.Reward,
                                                     [target](const std::string& s) {
                                                         if (auto* image = target.Get(); image && !s.empty())
                                                             image->sprite = s;
                                                     })
                                               : rewardInfo_->GetImmediateRewardSprite(*item.Reward);
                label = rewardInfo_->GetRewardAmount(*item.Reward);
            } catch (const std::exception& e) {
                // A failed lookup is logged and the loop goes on, so one bad reward does not keep
                // the remaining rows from being filled.
                Engine::Log::Warning(std::string("[TaskRequirementView] A reward shows without its picture: ") +
                                     e.what());
            }
        }
        // No loading picture while an item's atlas loads.
        if (gameData_ && sprite == gameData_->LoadingIcon()) sprite.clear();
        if (icon) icon->sprite = sprite;
        if (auto* text = row->Find("Label"); text && text->GetComponent<Engine::Text>())
            text->GetComponent<Engine::Text>()->text = label;
    }
}

// What a requirement row asks for, by the item's or the currency's name ("Cup of Coffee").
std::string TaskRequirementView::RequirementName(const Data::TaskRequirement& requirement) const {
    // The name lookup takes a reward, so the requirement is restated as one: a currency by its
    // kind, an item by its type and level. The result is empty without reward info or when the
    // reward has no name tag.
    if (!rewardInfo_) return {};
    Data::RewardData asked;
    if (requirement.IsCurrency()) {
        asked.Type = Data::RewardType::Currency;
        asked.Currency = requirement.Currency();
    } else {
        asked.Type = Data::RewardType::Tile;
        asked.Value = Data::ToString(requirement.Type());
        asked.Level = requirement.Level();
    }
    const std::string nameTag = rewardInfo_->GetRewardNameTag(asked);
    return nameTag.empty() ? std::string() : Text(nameTag);
}

// Turns the centre of a row into a world position for the reward's flight. A null row, or one
// without a screen rectangle, falls back to the middle of the screen, and without a camera the
// result is a default Vec2.
Engine::Vec2 TaskRequirementView::WorldPositionOf(Engine::GameObject* row) const {
    Engine::Camera* camera = ui_ ? ui_->MainCamera() : nullptr;
    if (!camera) return {};
    Engine::Vec2 screen = ui_->ScreenSize() * 0.5f;
    if (row)
        if (auto rect = Engine::ScreenRectOf(*row)) screen = rect->Center();
    return camera->ScreenToWorld(screen);
}

void TaskRequirementView::CloseButton() { Hide(); }

void TaskRequirementView::CompleteButton() {
    if (IsButtonDisabled || !task_ || !scheduler_) return;
    // Complete works on the marker passed here and not on task_, which a later SetData may point
    // at another task while the coroutine waits.
    scheduler_->Start(Complete(task_), SelfRef<TaskRequirementView>().Lock(), "TaskRequirementView.CompleteButton");
}

Async::Task<void> TaskRequirementView::Complete(Engine::Ref<TaskMarker> task) {
    // Set before the first wait, so a second press returns early in CompleteButton.
    IsButtonDisabled = true;
    Refresh();
    const std::string id = task->Identifier();
    // The rows were counted when the window opened: what is paid for must be there now.
    if (!task->HasAllRequirements()) {
        Engine::Log::Warning("[TaskRequirementView] The requirements of task " + id +
                             " are no longer there; nothing is paid");
        Hide();
        co_return;
    }
    // Listed only after the check above, so a refused completion leaves no entry that would keep
    // the button disabled next time.
    CompletionsInProgress.push_back(id);
    if (SetHasRewards && progression_) {
        // The chapter's bar fills by this task over a quarter of a second.
        const auto [completed, total] = progression_->GetProgress(task->Data()->AreaNameId);
        if (total > 0) {
            // The bar counts this task before its completion has run: at 3 of 12 it moves from
            // 0.25 to about 0.33, while the text changes to "4 / 12" straight away.
            const float target = static_cast<float>(completed + 1) / static_cast<float>(total);
            ProgressText = std::to_string(completed + 1) + " / " + std::to_string(total);
            auto* slider = Framework::Ui::ChildComponent<Engine::Slider>(*this, "Window/Chapter/Slider");
            if (progressTweener_ && slider) {
                Engine::Ref<Engine::Slider> bar = slider->SelfRef<Engine::Slider>();
                // The tween reads its start from Progress, so the old share must be put back
                // before it begins.
                Progress = static_cast<float>(completed) / static_cast<float>(total);
                Refresh();
                progressTweener_->To([this] { return Progress; },
                                     [this, bar](float v) {
                                         Progress = v;
                                         if (auto* s = bar.Get()) s->SetValue(v, false);
                                     },
                                     target, ProgressSeconds, bar);
            } else {
                // With no tweener or no slider there is nothing to animate, so the final share is
                // set in one step.
                Progress = target;
                Refresh();
            }
        }
    }
    // Each reward by its own row's index, flying from its row (or the window's middle when the
    // template has no row for it).
    for (int i = 0; i < static_cast<int>(Rewards.size()); ++i) {
        if (!task) co_return;
        auto found = rewardItemObjects_.find(i);
        task->AnimateAndGrantReward(i,
                                    WorldPositionOf(found == rewardItemObjects_.end() ? nullptr : found->second.Get()));
        // The wait follows every reward, the last one too: three rewards take 1.5 seconds before
        // the signal fires.
        co_await scheduler_->Delay(RewardSpacingSeconds);
    }
    // Listeners hear this while the window is still up and before the marker's completion starts.
    // The coroutine carries on after Hide.
    if (auto* signals = Signals()) signals->Fire(CompletingSignal{});
    Hide();
    co_await scheduler_->Delay(0.5);
    IsComplete = true;
    // A completion that fails still frees the button for the next try; the failure is reported.
    std::exception_ptr failure;
    try {
        if (task) co_await task->Complete(false);
    } catch (...) {
        // Held back instead of being thrown on from here, so that the list is cleared and the
        // window hidden on success and failure alike before the rethrow below.
        failure = std::current_exception();
    }
    CompletionsInProgress.clear();
    Hide();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace Pebblefen::Tasks
