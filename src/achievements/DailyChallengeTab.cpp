/*
 * Runs the day tabs of a challenge window and the task rows inside them. The manager checks an
 * index and hands the call to that day's tab, which makes or reuses one row per achievement and
 * has it filled from the tracker and the definitions. A tap on a finished row calls the claim
 * callback, refreshes the tab's marks and, after a short animation, has the tab sort itself. Pip,
 * complete mark and row order are all worked out from the rows' isCompleted and isClaimed flags,
 * so a change to those needs RefreshState. SetSeenDays has to come before SetTabLock, which reads
 * what it stored.
 */
#include "achievements/DailyChallengeTab.h"

#include <algorithm>
#include <exception>

#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "data/TileType.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

// The quoted names are the keys under which templates fill these members, so a renamed key has to
// change in the templates too, while the C++ member can be renamed freely.
PF_COMPONENT(DailyChallengeTaskReward, "DailyChallengeTaskReward",
             .Field("Amount", &DailyChallengeTaskReward::Amount)
                 .Field("Icon", &DailyChallengeTaskReward::Icon)
                 .Field("Button", &DailyChallengeTaskReward::Button));

PF_COMPONENT(DailyChallengeTask, "DailyChallengeTask",
             .Field("Title", &DailyChallengeTask::Title)
                 .Field("InfoText", &DailyChallengeTask::InfoText)
                 .Field("ProgressLabel", &DailyChallengeTask::ProgressLabel)
                 .Field("Icon", &DailyChallengeTask::Icon)
                 .Field("ProgressFill", &DailyChallengeTask::ProgressFill)
                 .Field("rewardList", &DailyChallengeTask::rewardList)
                 .Field("lockMark", &DailyChallengeTask::lockMark)
                 .Field("completeMark", &DailyChallengeTask::completeMark)
                 .Field("claimedMark", &DailyChallengeTask::claimedMark)
                 .Field("canvasGroup", &DailyChallengeTask::canvasGroup));

PF_COMPONENT(DailyChallengeTab, "DailyChallengeTab",
             .Field("TabDay", &DailyChallengeTab::TabDay)
                 .Field("taskList", &DailyChallengeTab::taskList)
                 .Field("notificationPip", &DailyChallengeTab::notificationPip)
                 .Field("lockIcon", &DailyChallengeTab::lockIcon)
                 .Field("selectedMark", &DailyChallengeTab::selectedMark)
                 .Field("completeMark", &DailyChallengeTab::completeMark)
                 .Field("tabButton", &DailyChallengeTab::tabButton));

PF_COMPONENT(
    DailyChallengeTabManager, "DailyChallengeTabManager",
    .Field("tabs", &DailyChallengeTabManager::tabs).Field("defaultDay", &DailyChallengeTabManager::defaultDay));

namespace {

// Accepts a null object, so optional marks need no check at the call. SetActive runs just on a
// real change, which lets the refresh methods be called repeatedly without toggling anything.
void Shown(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Sets up the tap before the rewardInfo check, so an icon without reward info still has its data
// and its listener, just no amount or picture.
void SetRewardIcon(DailyChallengeTaskReward& icon, const Data::RewardData& reward, Rewards::RewardInfo* rewardInfo,
                   Rewards::ITileClickHandler* tileClick) {
    icon.RewardData = reward;
    icon.tileClick = tileClick;
    if (auto* button = icon.Button.Get()) {
        // The listener holds a Ref and looks the icon up at tap time, since the icon may have been
        // destroyed by then. Earlier listeners are dropped first, so a tap runs OnTap once.
        Engine::Ref<DailyChallengeTaskReward> self = icon.SelfRef<DailyChallengeTaskReward>();
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (auto* tapped = self.Get()) tapped->OnTap();
        });
    }
    if (!rewardInfo) return;
    if (auto* amount = icon.Amount.Get()) amount->text = rewardInfo->GetRewardAmount(reward);
    ShowRewardPicture(icon.Icon.Get(), reward, rewardInfo);
}

}  // namespace

void ShowRewardPicture(Engine::Image* image, const Data::RewardData& reward, Rewards::RewardInfo* rewardInfo) {
    if (!image || !rewardInfo) return;
    // The callback can run after this function has returned, when the image may be gone; the Ref
    // is therefore resolved inside it and a raw pointer is not captured.
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    try {
        image->sprite = rewardInfo->GetRewardSpriteOrPlaceholder(reward, [target](const std::string& s) {
            if (auto* shown = target.Get()) shown->sprite = s;
        });
    } catch (const std::exception& e) {
        // One reward that fails to give a picture must not stop the rest of the row from being
        // built, so the exception ends here. The assignment did not happen, so the sprite keeps
        // its earlier value.
        Engine::Log::Warning(std::string("[DailyChallenge] no reward icon: ") + e.what());
    }
}

void DailyChallengeTaskReward::OnTap() {
    if (!tileClick || RewardData.Type != Data::RewardType::Tile) return;
    Data::TileType type = Data::TileType::None;
    if (!Data::TryParse(RewardData.Value, type)) return;  // an unreadable value opens nothing
    tileClick->Click(type, RewardData.Level, RewardData.Seed);
}

// ---- A row ---------------------------------------------------------------------------------------

void DailyChallengeTask::Fill(const std::string& achievementId, const DailyChallengeRowServices& services) {
    achievement = achievementId;
    tracker = services.Tracker;
    tweener = services.Tweener;
    if (!tracker || !services.Set) return;
    const auto* definition = services.Set->GetAchievement(achievementId);
    std::int64_t current = 0, max = 0;
    const AchievementStatus status = tracker->GetProgress(achievementId, current, max);
    // Keeps a claimed row at a full bar and marked completed, whatever count the tracker reports
    // for it.
    if (status == AchievementStatus::Claimed) current = max;  // a claimed task was reached
    // Without a text service the key itself is shown.
    auto text = [&](const std::string& key) { return services.Text ? services.Text(key) : key; };
    if (definition) {
        if (auto* title = Title.Get()) title->text = text(definition->Name);
        if (auto* info = InfoText.Get()) info->text = text(definition->Description);
        if (auto* icon = Icon.Get(); icon && !definition->BadgeIcon.empty()) icon->sprite = definition->BadgeIcon;
    }
    // Progress beyond the target is capped: 7 of 5 fills the bar to 1.0 and reads "5/5", 2 of 5
    // gives 0.4 and "2/5". A target of 0 gives an empty bar instead of a division by zero.
    if (auto* fill = ProgressFill.Get())
        fill->fillAmount =
            max > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (auto* label = ProgressLabel.Get())
        label->text = std::to_string(std::min(current, max)) + "/" + std::to_string(max);
    isCompleted = current >= max;
    isClaimed = status == AchievementStatus::Claimed;
    // The reward icons, made again from the achievement's rewards.
    if (auto* list = rewardList.Get()) {
        // Walks a copy of the child list, because destroying a child may change the list being
        // walked.
        for (const auto& child : std::vector(list->Children())) GetRuntime().Destroy(*child);
        const auto* rewards = definition ? definition->Reward() : nullptr;
        if (rewards)
            for (const auto& reward : *rewards) {
                auto& made = GetRuntime().Scenes().Instantiate(DailyChallengeTaskReward::Template, list, {});
                made.GetTransform().localScale = {1, 1};
                if (auto* icon = made.GetComponent<DailyChallengeTaskReward>())
                    SetRewardIcon(*icon, reward, services.RewardInfo, services.TileClick);
            }
    }
    Show();
}

void DailyChallengeTask::SetLocked(bool locked) {
    isLocked = locked;
    Show();
}

// Completed and claimed marks exclude each other. The lock hides the completed mark but not the
// claimed one, so a claimed row in a locked tab shows both lock and claimed marks.
void DailyChallengeTask::Show() {
    Shown(lockMark.Get(), isLocked);
    Shown(completeMark.Get(), !isLocked && isCompleted && !isClaimed);
    Shown(claimedMark.Get(), isClaimed);
}

void DailyChallengeTask::OnTap() {
    if (isLocked || isClaimed || !isCompleted || !tracker) return;
    std::int64_t current = 0, max = 0;
    // The flags date from the last Fill, so the tracker is asked again before anything is claimed;
    // a status other than Completed leaves the row untouched.
    if (tracker->GetProgress(achievement, current, max) != AchievementStatus::Completed) return;
    // Set before the callback runs, so a second tap stops at the first check. RefreshState below
    // also depends on it to drop this row from the pip.
    isClaimed = true;
    Show();
    if (onClaimReward) onClaimReward(achievement, rewardList.Get(), Reason);
    if (tab) tab->RefreshState();
    GetRuntime().Scheduler().Start(MoveToEnd(), Lifetime(), "DailyChallenge.RowClaimed");
}

// Without a tweener the alpha is set at once. The tween callbacks hold a Ref to the group, as it
// may be destroyed while the fade runs.
void DailyChallengeTask::Fade(float alpha) {
    auto* group = canvasGroup.Get();
    if (!group) return;
    if (!tweener) {
        group->alpha = alpha;
        return;
    }
    Engine::Ref<Engine::CanvasGroup> faded = group->SelfRef<Engine::CanvasGroup>();
    tweener->To([faded] { return faded ? faded->alpha : 1.0f; },
                [faded](float a) {
                    if (auto* g = faded.Get()) g->alpha = a;
                },
                alpha, MoveSeconds, *Owner());
}

// Started with the row's Lifetime(). Without a tweener the scaling is skipped and the fades are
// instant, but both delays still apply.
Async::Task<void> DailyChallengeTask::MoveToEnd() {
    auto& scheduler = GetRuntime().Scheduler();
    co_await scheduler.Delay(ClaimedPause);
    if (auto* owner = Owner(); owner && tweener)
        tweener->ScaleLocal(*owner, {0.8f, 0.8f}, MoveSeconds).SetEase(Engine::Ease::InBack);
    Fade(0);
    // Twice the 0.2 s tween time, so shrink and fade are over before the row jumps to its new
    // place. The jump comes 0.7 + 0.4 = 1.1 s after the tap.
    co_await scheduler.Delay(2 * MoveSeconds);
    // isClaimed is already set, so sorting moves the row behind the unclaimed ones. Claimed rows
    // keep their list order among themselves: with A just claimed, B in progress and C claimed
    // earlier, A B C becomes B A C.
    if (tab) tab->Sort();
    if (auto* owner = Owner(); owner && tweener)
        tweener->ScaleLocal(*owner, {1, 1}, MoveSeconds).SetEase(Engine::Ease::OutBack);
    Fade(1);
}

// ---- A tab ---------------------------------------------------------------------------------------

std::vector<std::size_t> DailyChallengeTab::SortOrder(const std::vector<RowState>& rows) {
    std::vector<std::size_t> unclaimed, claimed;
    std::size_t placed = 0;  // unclaimed rows placed so far
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Claimed) {
            claimed.push_back(i);
            continue;
        }
        if (rows[i].Completed)
            unclaimed.insert(unclaimed.begin(), i);
        else
            unclaimed.insert(unclaimed.begin() + static_cast<std::ptrdiff_t>(placed), i);
        ++placed;
    }
    unclaimed.insert(unclaimed.end(), claimed.begin(), claimed.end());
    return unclaimed;
}

// Reads the list's children and not tasks_, so the rows come in their current display order, which
// Sort takes as its input.
std::vector<DailyChallengeTask*> DailyChallengeTab::Rows() const {
    std::vector<DailyChallengeTask*> rows;
    if (auto* list = taskList.Get())
        for (const auto& child : list->Children())
            if (auto* row = child->GetComponent<DailyChallengeTask>()) rows.push_back(row);
    return rows;
}

// Null for an id without a row and also when the stored Ref no longer resolves; SetTasks builds a
// new row in both cases.
DailyChallengeTask* DailyChallengeTab::Row(const std::string& achievementId) const {
    auto it = tasks_.find(achievementId);
    return it == tasks_.end() ? nullptr : it->second.Get();
}

void DailyChallengeTab::Sort() {
    const auto rows = Rows();
    std::vector<RowState> states;
    for (auto* row : rows) states.push_back({row->isCompleted, row->isClaimed});
    const auto order = SortOrder(states);
    // Positions are assigned from the front upwards, so placing a later row does not disturb those
    // already placed. The row pointers were collected beforehand, so `order` still refers to the
    // old positions.
    for (std::size_t position = 0; position < order.size(); ++position)
        if (auto* owner = rows[order[position]]->Owner()) owner->SetSiblingIndex(position);
}

bool DailyChallengeTab::HasNotification() const {
    if (isLocked) return false;
    for (auto* row : Rows())
        if (row->isCompleted && !row->isClaimed) return true;
    return false;
}

bool DailyChallengeTab::IsDayComplete() const {
    if (isLocked) return false;
    for (auto* row : Rows())
        if (!row->isClaimed) return false;
    return true;  // a day without rows counts as complete
}

void DailyChallengeTab::RefreshState() {
    Shown(notificationPip.Get(), HasNotification());
    Shown(completeMark.Get(), IsDayComplete());
    // While the unlock fade runs the tab is already open, and updating the cover here would hide
    // it before the fade could be seen.
    if (!unlocking_) Shown(lockIcon.Get(), isLocked);
}

void DailyChallengeTab::SetLock(bool locked) {
    // Compared before isLocked is overwritten. Tabs start locked, so the first SetLock(false)
    // counts as opening: with 2 days seen open, day 3 plays its unlock and day 2 opens at once.
    const bool opens = isLocked && !locked;
    isLocked = locked;
    if (locked) unlocking_ = false;
    for (auto* row : Rows()) row->SetLocked(locked);
    if (opens && !isSeen) {
        // Marked seen even when no tweener plays the unlock, so locking and reopening does not
        // replay it unless SetSeen resets the flag.
        isSeen = true;
        PlayUnlock();
    }
    // Has to follow PlayUnlock, which sets unlocking_ and so keeps the cover up for its fade.
    RefreshState();
}

void DailyChallengeTab::PlayUnlock() {
    auto* tweener = tweener_;
    auto* owner = Owner();
    auto* cover = lockIcon.Get();
    if (!tweener || !owner) return;
    // The cover stays up while it fades; RefreshState leaves it to the fade.
    if (cover) {
        cover->SetActive(true);
        // A cover without an Image cannot fade; unlocking_ then stays false and the RefreshState
        // in SetLock hides the cover straight away.
        if (auto* image = cover->GetComponent<Engine::Image>()) {
            Engine::Ref<Engine::Image> faded = image->SelfRef<Engine::Image>();
            const Engine::Color shown = image->color;
            unlocking_ = true;
            Engine::Ref<DailyChallengeTab> self = SelfRef<DailyChallengeTab>();
            tweener
                ->To([faded] { return faded ? faded->color.a : 0.0f; },
                     [faded](float a) {
                         if (auto* i = faded.Get()) i->color.a = a;
                     },
                     0.0f, UnlockSeconds, *cover)
                .OnComplete([self, faded, shown] {
                    if (auto* i = faded.Get()) i->color = shown;  // ready to cover again
                    if (auto* tab = self.Get()) {
                        // Cleared before RefreshState, which would otherwise skip the lock icon
                        // and leave the cover active with its full colour restored.
                        tab->unlocking_ = false;
                        tab->RefreshState();
                    }
                });
        }
    }
    // The pop starts at 1.15 times the size and settles back to 1 over the same 0.5 s as the fade.
    owner->GetTransform().localScale = {UnlockPop, UnlockPop};
    tweener->ScaleLocal(*owner, {1, 1}, UnlockSeconds).SetEase(Engine::Ease::OutBack);
}

void DailyChallengeTab::SetSelected(bool selected) {
    isSelected = selected;
    Shown(taskList.Get(), selected);
    Shown(selectedMark.Get(), selected);
    if (selected) {
        // This changes the tab's place among its siblings, so sibling order says nothing about the
        // day; the manager goes by its `tabs` vector instead.
        if (auto* owner = Owner(); owner && owner->Parent())
            owner->SetSiblingIndex(owner->Parent()->Children().size() - 1);  // drawn on top
        Engine::Log::Info("<color=green>SELECTING</color> tab: " + (Owner() ? Owner()->Name() : std::string()));
    } else {
        Engine::Log::Info("<color=orange>DESELECTING</color> tab: " + (Owner() ? Owner()->Name() : std::string()));
    }
}

// Can be called again to update: an id that already has a row is refilled in place. Rows whose ids
// are not in the new list stay until ClearTasks.
void DailyChallengeTab::SetTasks(const std::vector<std::string>& achievements,
                                 const DailyChallengeRowServices& services, const DailyChallengeClaimAction& claim) {
    auto* list = taskList.Get();
    if (!list) return;
    for (const auto& id : achievements) {
        DailyChallengeTask* row = Row(id);
        if (!row) {
            auto& made = GetRuntime().Scenes().Instantiate(DailyChallengeTask::Template, list, {});
            made.GetTransform().localScale = {1, 1};
            made.SetName(id);  // a name the scripts can reach
            row = made.GetComponent<DailyChallengeTask>();
            if (!row) {
                Engine::Log::Error("[DailyChallenge] the task row template has no DailyChallengeTask");
                continue;
            }
            tasks_[id] = row->SelfRef<DailyChallengeTask>();
            if (auto* button = made.GetComponent<Engine::Button>()) {
                Engine::Ref<DailyChallengeTask> self = row->SelfRef<DailyChallengeTask>();
                // Added just when the row is made, so refilling does not stack up listeners and
                // call OnTap several times for one tap.
                button->onClick.AddListener([self] {
                    if (auto* tapped = self.Get()) tapped->OnTap();
                });
            }
        }
        row->tab = this;
        row->onClaimReward = claim;
        // Copied before Fill, because Fill ends by showing the marks and those depend on the lock.
        row->isLocked = isLocked;
        row->Fill(id, services);
    }
    Sort();
    RefreshState();
}

void DailyChallengeTab::ClearTasks() {
    // With the map emptied, the next SetTasks builds new rows and does not look up the ones
    // destroyed here.
    tasks_.clear();
    if (auto* list = taskList.Get())
        for (const auto& child : std::vector(list->Children())) GetRuntime().Destroy(*child);
    RefreshState();
}

// ---- The tabs ------------------------------------------------------------------------------------

bool DailyChallengeTabManager::InRange(int index) const {
    if (index >= 0 && index < static_cast<int>(tabs.size())) return true;
    Engine::Log::Error("Index is out of range.");
    return false;
}

// Returns null without logging, unlike InRange, since SwitchTab may pass an activeTab_ of -1 when
// no tab is active.
DailyChallengeTab* DailyChallengeTabManager::Tab(int index) const {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
    return tabs[static_cast<std::size_t>(index)].Get();
}

void DailyChallengeTabManager::Init() {
    // A second run would add another click listener to the tab buttons and reset the selection to
    // the default day.
    if (isInitialized_) return;
    isInitialized_ = true;
    // Collected before any SetSelected call, because selecting a tab reorders the very children
    // read here.
    if (tabs.empty())
        if (auto* owner = Owner())
            for (const auto& child : owner->Children())
                if (auto* tab = child->GetComponent<DailyChallengeTab>())
                    tabs.push_back(tab->SelfRef<DailyChallengeTab>());
    // defaultDay counts from 1: day 3 is index 2, while 0 gives -1 and falls back to the first
    // tab. An empty tab list also logs the warning and ends with activeTab_ at -1.
    int first = defaultDay - 1;
    if (first < 0 || first >= static_cast<int>(tabs.size())) {
        Engine::Log::Warning("Default day is out of range. Defaulting to the first tab.");
        first = 0;
    }
    Engine::Ref<DailyChallengeTabManager> self = SelfRef<DailyChallengeTabManager>();
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        auto* tab = Tab(i);
        if (!tab) continue;
        if (auto* button = tab->tabButton.Get())
            button->onClick.AddListener([self, i] {
                if (auto* manager = self.Get()) manager->SwitchTab(i);
            });
        // Called on the unselected tabs too, so their task lists and selected marks are hidden
        // from the start.
        tab->SetSelected(i == first);
    }
    activeTab_ = tabs.empty() ? -1 : first;
}

void DailyChallengeTabManager::SwitchTab(int index) {
    // Choosing the active tab again does nothing. The lock is not checked, so a locked day can be
    // opened to look at its rows.
    if (!InRange(index) || index == activeTab_) return;
    if (auto* old = Tab(activeTab_)) old->SetSelected(false);
    if (auto* tab = Tab(index)) tab->SetSelected(true);
    activeTab_ = index;
}

// Stores the seen state and the tweener without playing anything; the unlock starts later, in
// SetLock.
void DailyChallengeTabManager::SetSeenDays(int daysSeenOpen, Engine::Tweener* unlockTweener) {
    for (int i = 0; i < Count(); ++i)
        if (auto* tab = Tab(i)) tab->SetSeen(daysSeenOpen, unlockTweener);
}

void DailyChallengeTabManager::SetTabLock(int index, bool locked) {
    if (!InRange(index)) return;
    if (auto* tab = Tab(index)) tab->SetLock(locked);
}

void DailyChallengeTabManager::SetTasks(int index, const std::vector<std::string>& achievements,
                                        const DailyChallengeRowServices& services,
                                        const DailyChallengeClaimAction& claim) {
    if (!InRange(index)) return;
    if (auto* tab = Tab(index)) tab->SetTasks(achievements, services, claim);
}

void DailyChallengeTabManager::ClearTasks(int index) {
    if (!InRange(index)) return;
    if (auto* tab = Tab(index)) tab->ClearTasks();
}

bool DailyChallengeTabManager::HasNotification(int index) const {
    if (index < 0 || index >= static_cast<int>(tabs.size())) {
        Engine::Log::Error("Index is out of range.");
        return false;
    }
    auto* tab = Tab(index);
    return tab && tab->HasNotification();
}

}  // namespace Pebblefen::Achievements
