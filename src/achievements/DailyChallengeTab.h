#pragma once
// One day of the daily challenge's window: its tab button (locked until the day opens, with a pip
// while a task of the day waits to be claimed, ticked once every task is claimed) and the list of
// the day's task rows. The tab manager selects one tab at a time; a locked tab can be selected,
// its rows stay locked. A row shows the task's name, description, badge, progress and rewards;
// a tap on a completed, unclaimed row of an open day claims it (the window pays). Rows are kept
// in this order: completed rows first (the one met last first), then the rows in progress, then
// the claimed ones.
//
// Template fields: tab "TabDay", "taskList", "tabButton", "notificationPip", "lockIcon",
// "selectedMark", "completeMark"; manager "tabs" (its children's tabs when empty), "defaultDay";
// row "Title", "InfoText", "Icon", "ProgressLabel", "ProgressFill", "rewardList", "lockMark",
// "completeMark", "claimedMark", "canvasGroup" (faded while a claimed row moves); reward icon
// "Amount", "Icon".
//
// A tab the player has not seen open yet (the window tells it how many days were seen open)
// plays its unlock when it opens: its lock cover fades out while the tab pops; a day already
// seen open shows open at once.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Rewards {
class ITileClickHandler;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
class DailyChallengeTab;

// What rows read: the progress, the definitions, the reward pictures, the texts.
struct DailyChallengeRowServices {
    AchievementTracker* Tracker = nullptr;
    AchievementSetCache* Set = nullptr;
    Rewards::RewardInfo* RewardInfo = nullptr;
    Rewards::ITileClickHandler* TileClick = nullptr;  // an item reward's tap shows its information
    Engine::Tweener* Tweener = nullptr;               // a claimed row's bounce (none: it moves at once)
    std::function<std::string(const std::string&)> Text;
};

// Shows a reward's picture on `image` (the placeholder until a late sprite loads); a reward
// without a picture is logged and left blank.
void ShowRewardPicture(Engine::Image* image, const Data::RewardData& reward, Rewards::RewardInfo* rewardInfo);

// The claim a row asks of the window: the achievement, where its rewards fly from, the reason.
using DailyChallengeClaimAction =
    std::function<void(const std::string& achievementId, Engine::GameObject* rewardParent, const std::string& reason)>;

// One reward icon of a row; a tap on an item reward shows the item's information.
class DailyChallengeTaskReward : public Engine::Component {
public:
    static constexpr const char* Template = "Templates/Rows/DailyChallengeTaskReward";
    Engine::Ref<Engine::Text> Amount;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Button> Button;
    Data::RewardData RewardData;
    Rewards::ITileClickHandler* tileClick = nullptr;
    // A tile reward whose value names a tile type opens its information; anything else nothing.
    void OnTap();
};

class DailyChallengeTask : public Engine::Component {
public:
    static constexpr const char* Template = "Templates/Rows/DailyChallengeTask";
    static constexpr const char* Reason = "DailyChallengeTask";

    Engine::Ref<Engine::Text> Title, InfoText, ProgressLabel;
    Engine::Ref<Engine::Image> Icon, ProgressFill;
    Engine::Ref<Engine::GameObject> rewardList, lockMark, completeMark, claimedMark;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    static constexpr double ClaimedPause = 0.7, MoveSeconds = 0.2;

    // Fills the row from the achievement's definition and progress.
    void Fill(const std::string& achievementId, const DailyChallengeRowServices& services);
    void SetLocked(bool locked);
    // A tap: claims when open, completed and not claimed; the row shrinks away and comes back at
    // the end of the list.
    void OnTap();
    void Show();

    std::string achievement;
    DailyChallengeClaimAction onClaimReward;
    DailyChallengeTab* tab = nullptr;
    AchievementTracker* tracker = nullptr;
    Engine::Tweener* tweener = nullptr;
    bool isLocked = true, isCompleted = false, isClaimed = false;

private:
    Async::Task<void> MoveToEnd();
    void Fade(float alpha);
};

class DailyChallengeTab : public Engine::Component {
public:
    int TabDay = 1;
    Engine::Ref<Engine::GameObject> taskList, notificationPip, lockIcon, selectedMark, completeMark;
    Engine::Ref<Engine::Button> tabButton;

    // The row order of the rule above, as indexes into `rows` ({completed, claimed} each).
    struct RowState {
        bool Completed = false, Claimed = false;
    };
    static std::vector<std::size_t> SortOrder(const std::vector<RowState>& rows);

    static constexpr double UnlockSeconds = 0.5;
    static constexpr float UnlockPop = 1.15f;

    // Whether the player has seen this day open already, from how many days were seen open
    // (the challenge's saved LastTabViewUnlocked); an unseen day plays its unlock when it opens.
    // The tweener plays the unlock (none: the day opens at once).
    void SetSeen(int daysSeenOpen, Engine::Tweener* unlockTweener) {
        isSeen = daysSeenOpen >= TabDay;
        tweener_ = unlockTweener;
    }
    bool IsSeen() const { return isSeen; }
    void SetLock(bool locked);
    void SetSelected(bool selected);
    void SetTasks(const std::vector<std::string>& achievements, const DailyChallengeRowServices& services,
                  const DailyChallengeClaimAction& claim);
    void ClearTasks();
    void Sort();
    void RefreshState();
    bool HasNotification() const;
    bool IsDayComplete() const;
    bool IsLocked() const { return isLocked; }
    bool IsSelected() const { return isSelected; }
    // The row of an achievement, or null.
    DailyChallengeTask* Row(const std::string& achievementId) const;

private:
    std::vector<DailyChallengeTask*> Rows() const;
    void PlayUnlock();
    std::map<std::string, Engine::Ref<DailyChallengeTask>> tasks_;
    Engine::Tweener* tweener_ = nullptr;
    bool isLocked = true, isSelected = false, isSeen = false, unlocking_ = false;
};

class DailyChallengeTabManager : public Engine::Component {
public:
    std::vector<Engine::Ref<DailyChallengeTab>> tabs;
    int defaultDay = 1;

    void Init();
    void SwitchTab(int index);
    void SetTabLock(int index, bool locked);
    // Tells every tab how many days the player has seen open.
    void SetSeenDays(int daysSeenOpen, Engine::Tweener* unlockTweener);
    void SetTasks(int index, const std::vector<std::string>& achievements, const DailyChallengeRowServices& services,
                  const DailyChallengeClaimAction& claim);
    void ClearTasks(int index);
    bool HasNotification(int index) const;
    int Count() const { return static_cast<int>(tabs.size()); }
    int ActiveIndex() const { return activeTab_; }
    DailyChallengeTab* Tab(int index) const;

private:
    bool InRange(int index) const;
    int activeTab_ = -1;
    bool isInitialized_ = false;
};

}  // namespace Pebblefen::Achievements
