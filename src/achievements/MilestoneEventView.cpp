/*
 * Fills the milestone window from the tracker's state and sends claims and the premium purchase
 * out as signals. SetData stores the event data and calls Rebuild, which reads the premium flag
 * and both tracks, has the static functions work out rows, progress and scroll position, and
 * writes the result to the template's objects. Those static functions touch no view state, so they
 * depend on their arguments alone. A claim, a bought track and an arriving picture lead to Rebuild
 * again, which keeps the tracks, the layout and the premium flag in step. An object the template
 * lacks is skipped.
 */
#include "achievements/MilestoneEventView.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "achievements/AchievementListView.h"
#include "achievements/GlimmercupPassEventView.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/QuestItemView.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/TileType.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/IInfoScreens.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardRows.h"
#include "tasks/SpriteAddress.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

namespace {

// A claimed milestone still counts as reached, so paying a reward does not shade the next row or
// move the progress back.
bool Reached(AchievementStatus s) { return s == AchievementStatus::Completed || s == AchievementStatus::Claimed; }

}  // namespace

// Only the first reward is drawn. A tile with quantity 3 reads "x3" and with quantity 1 reads
// nothing, a decoration has no amount, and other types show their Value as it is. Without rewards
// the cell keeps its normal scale and an empty amount, but still has its id and its status, so it
// can be claimed.
MilestoneEventListItem MilestoneEventView::Cell(const TrackEntry& entry, int level) {
    MilestoneEventListItem cell;
    cell.Id = entry.Id;
    cell.Level = std::to_string(level);
    cell.RewardSprite = entry.RewardSprite;
    cell.IsCompleted = entry.Status == AchievementStatus::Completed;
    cell.IsClaimed = entry.Status == AchievementStatus::Claimed;
    if (entry.Rewards.empty()) return cell;
    const auto& reward = entry.Rewards.front();
    if (reward.IsTile() || reward.Type == Data::RewardType::Decoration) cell.RewardSpriteScale = {1.25f, 1.25f, 1.25f};
    if (reward.IsTile())
        cell.RewardAmount = reward.Quantity != 1 ? "x" + std::to_string(reward.Quantity) : std::string();
    else if (reward.Type != Data::RewardType::Decoration)
        cell.RewardAmount = reward.Value;
    return cell;
}

// The first three rows show the top and the last two the bottom. With 10 rows, row 5 gives 0.95 -
// 3/7, about 0.52, and row 7 gives 0.95 - 5/7, about 0.24. The division is reached only with row
// >= 3 and row <= count - 3, so count is at least 6 there and the divisor at least 3.
float MilestoneEventView::ScrollPosition(int row, int count) {
    if (row <= 2) return 1;
    if (row <= count - 3) return 0.95f - static_cast<float>(row - 2) / static_cast<float>(count - 3);
    return 0;
}

std::optional<MilestoneEventView::Layout> MilestoneEventView::Rebuild(const std::vector<TrackEntry>& free,
                                                                      const std::vector<TrackEntry>& premium, bool vip,
                                                                      bool expired, std::string& error) {
    // Rows pair the two tracks by index, so the loop below may read premium[i] for each free[i]
    // only after this check.
    if (free.size() != premium.size()) {
        error = "Length of free track (" + std::to_string(free.size()) + ") not equal to length of premium track (" +
                std::to_string(premium.size()) + ")";
        return std::nullopt;
    }
    Layout layout;
    const int count = static_cast<int>(free.size());
    for (int i = 0; i < count; ++i) {
        const auto& f = free[static_cast<std::size_t>(i)];
        AchievementTrack row;
        row.Level = std::to_string(i + 1);
        row.IsLast = i == count - 1;
        // The first row has no milestone before it and counts as open. The test looks at the free
        // track alone; the premium statuses do not affect the shading or the progress.
        const bool previousReached = i == 0 || Reached(free[static_cast<std::size_t>(i - 1)].Status);
        row.FrameColour = previousReached ? Data::Float4{0, 0, 0, 0} : Data::Float4{0, 0, 0, 0.25f};
        row.FreeAchievement = Cell(f, i + 1);
        row.PremiumAchievement = Cell(premium[static_cast<std::size_t>(i)], i + 1);
        // Progress belongs to the first running milestone whose predecessor is reached;
        // ShowProgress doubles as the mark that one was found, so later rows cannot replace it.
        if (f.Status == AchievementStatus::Unlocked && previousReached && !layout.ShowProgress) {
            // Targets are totals from the start of the event, while the bar shows only the stretch
            // since the previous milestone. With targets 100 and 250 and 160 earned, span is 150
            // and done is 60: the label reads "60 / 150" and the bar 0.4. The upper bound is held
            // at 0 or more because std::clamp requires it not to be below the lower one, and a
            // span of 0 gives an empty bar instead of a division by zero.
            const std::int64_t p = i == 0 ? 0 : free[static_cast<std::size_t>(i - 1)].Target;
            const std::int64_t span = f.Target - p,
                               done = std::clamp<std::int64_t>(f.Current - p, 0, std::max<std::int64_t>(span, 0));
            layout.ShowProgress = true;
            layout.Progress = span > 0 ? static_cast<float>(done) / static_cast<float>(span) : 0.0f;
            layout.ProgressText = std::to_string(done) + " / " + std::to_string(span);
            layout.ProgressLevel = i + 1;
        }
        layout.Rows.push_back(std::move(row));
    }
    // The count is tested first because back() on an empty track is undefined. Only the last free
    // milestone decides; premium rewards may still be unclaimed.
    if (count > 0 && Reached(free.back().Status)) {
        layout.ShowProgress = false;
        layout.Description = AllCompleteText;
    }
    // Comes after the completion check so that the expired text wins when both apply. The rows
    // stay in the layout, and their completed cells can still be claimed.
    if (expired) {
        layout.ShowProgress = false;
        layout.ShowTimer = false;
        layout.Description = ExpiredText;
    }
    // The first claimable milestone, else the last reached one, else the first.
    std::optional<int> scroll;
    // A premium cell counts as claimable only with the premium track. If free rows 0 and 1 are
    // claimed and row 2 is completed, the list goes to row 2; once that is claimed too, the loop
    // below picks row 2 as the last reached.
    for (int i = 0; i < count && !scroll; ++i) {
        const auto& row = layout.Rows[static_cast<std::size_t>(i)];
        if (row.FreeAchievement.IsCompleted || (vip && row.PremiumAchievement.IsCompleted)) scroll = i;
    }
    for (int i = count - 1; i >= 0 && !scroll; --i)
        if (Reached(free[static_cast<std::size_t>(i)].Status)) scroll = i;
    layout.ScrollRow = scroll.value_or(0);
    layout.ScrollPosition = ScrollPosition(layout.ScrollRow, count);
    return layout;
}

// Entries pass through a chain of filters: the wanted refresh kind, no event achievements, nothing
// blocked or locked, then the parent rule. An entry whose definition was not found has a null
// Achievement and is dropped.
std::vector<AchievementListItem> MilestoneEventView::Quests(const std::vector<QuestEntry>& entries,
                                                            Data::AchievementRefresh refresh,
                                                            const std::string& baseTrophy) {
    std::vector<AchievementListItem> rows;
    for (const auto& entry : entries) {
        const auto* a = entry.Achievement;
        if (!a || a->Refresh != refresh || a->Category == Data::AchievementCategory::Event) continue;
        if (entry.Status == AchievementStatus::Blocked || entry.Status == AchievementStatus::Locked) continue;
        // A chain shows one link: a reached child waits for its reached parent's claim, a
        // running child for its parent.
        const auto parent = entry.ParentStatus;
        // A quest without a parent has an empty optional, which equals no status, so neither
        // parent test can hide it. A claimed parent hides nothing either, which is how the next
        // link appears after a claim.
        if (entry.Status == AchievementStatus::Completed && parent == AchievementStatus::Completed) continue;
        if (entry.Status == AchievementStatus::Unlocked &&
            (parent == AchievementStatus::Unlocked || parent == AchievementStatus::Completed))
            continue;
        // The shown count is capped at the target, so 12 of 10 is listed as 10 of 10.
        rows.push_back(AchievementListView::MakeItem(*a, std::min(entry.Current, entry.Target), entry.Target,
                                                     entry.Status, baseTrophy));
    }
    // The sort is stable, so quests with equal progress keep the order in which the entries came
    // and do not swap places between rebuilds of the same list.
    std::stable_sort(rows.begin(), rows.end(), [](const AchievementListItem& x, const AchievementListItem& y) {
        return x.Progress > y.Progress;
    });
    return rows;
}

// Quests are the default. The event tab wins on a first open, after expiry, or when a cell can be
// claimed and no quest can be collected; with both ready, the quest tab opens.
MilestoneEventView::Tab MilestoneEventView::StartingTab(bool firstOpen, bool expired, const Layout& layout, bool vip,
                                                        const std::vector<AchievementListItem>& daily,
                                                        const std::vector<AchievementListItem>& weekly) {
    if (firstOpen || expired) return Tab::Event;
    const bool cellReady = std::any_of(layout.Rows.begin(), layout.Rows.end(), [vip](const AchievementTrack& row) {
        return row.FreeAchievement.IsCompleted || (vip && row.PremiumAchievement.IsCompleted);
    });
    const auto collectible = [](const AchievementListItem& q) { return q.IsCollectible; };
    const bool questReady =
        std::any_of(daily.begin(), daily.end(), collectible) || std::any_of(weekly.begin(), weekly.end(), collectible);
    return cellReady && !questReady ? Tab::Event : Tab::Quests;
}

}  // namespace Pebblefen::Achievements

// ---- The window ----

namespace Pebblefen::Achievements {

namespace {

void SetText(Engine::GameObject& root, const std::string& path, const std::string& text) {
    if (auto* object = root.Find(path))
        if (auto* t = object->GetComponent<Engine::Text>()) t->text = text;
}

void ShowChild(Engine::GameObject& root, const std::string& path, bool active) {
    if (auto* object = root.Find(path)) object->SetActive(active);
}

// Earlier listeners are removed first because rows are drawn again on each rebuild; otherwise one
// tap could run several claims. This also drops listeners that other code put on the same button.
void OnClick(Engine::GameObject& root, const std::string& path, std::function<void()> action) {
    if (auto* object = root.Find(path))
        if (auto* button = object->GetComponent<Engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(std::move(action));
        }
}

}  // namespace

// The services passed as Di::Optional may be absent, and their users test them before each call.
// The base class receives the signals, the overlay, the display manager, the presenter and the
// tweener, so the view reaches the bus through Signals() and holds no copy of its own.
void MilestoneEventView::Construct(
    std::shared_ptr<AchievementSetCache> set, std::shared_ptr<AchievementTracker> tracker,
    Di::Optional<IAchievementEventCache> events, Di::Optional<Framework::Core::ITimeProvider> time,
    Di::Optional<Data::GameData> gameData, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Rewards::IInfoScreens> infoScreens, Di::Optional<Rewards::RewardInfo> rewardInfo,
    Di::Optional<Rewards::ITileClickHandler> tileClick, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    set_ = std::move(set);
    tracker_ = std::move(tracker);
    events_ = std::move(events);
    time_ = std::move(time);
    gameData_ = std::move(gameData);
    texts_ = std::move(texts);
    infoScreens_ = std::move(infoScreens);
    rewardInfo_ = std::move(rewardInfo);
    tileClick_ = std::move(tileClick);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

// A result equal to the key is treated like an empty one, as no translation found. Callers that
// pass the same string as key and fallback therefore show that string itself when it has no
// translation.
std::string MilestoneEventView::Text(const std::string& key, const std::string& fallback) const {
    if (!texts_) return fallback;
    const auto text = texts_->GetLocalString(key);
    return text.empty() || text == key ? fallback : text;
}

void MilestoneEventView::Initialize() {
    WindowTitle = Text("MILESTONE_EVENT_TITLE", "Milestones");
    if (auto* owner = Owner()) {
        OnClick(*owner, "Window/Tabs/EventTab", [this] { SelectTab(Tab::Event); });
        OnClick(*owner, "Window/Tabs/QuestTab", [this] { SelectTab(Tab::Quests); });
        OnClick(*owner, "Window/Event/BuyButton", [this] { BuyPremiumTrack(); });
        OnClick(*owner, "Window/Event/InfoButton", [this] { ShowInfo(); });
    }
    Ui::DefaultWindowView::Initialize();
}

// Runs on opening and again whenever data is sent to the showing window. The pointer form of
// any_cast gives null for an empty or differently typed value, which is turned into an exception
// before any state changes.
void MilestoneEventView::SetData(const std::any& data) {
    const auto* given = std::any_cast<MilestoneEventSystem::MilestoneEventData>(&data);
    if (!given) throw std::invalid_argument("Data cannot be null. Expected MilestoneEventData.");
    data_ = *given;
    if (given->IsFirstOpen && !given->IsExpired) ShowInfo();
    Rebuild();
    // The starting tab is chosen only when the window was not yet showing, so a refresh leaves the
    // player on the current tab. Rebuild has to run before this, since the choice reads layout_,
    // vip_ and the quest lists; without a layout the event tab opens.
    if (!showing_) {
        SelectTab(layout_ ? StartingTab(given->IsFirstOpen, given->IsExpired, *layout_, vip_, daily_, weekly_)
                          : Tab::Event);
    }
    showing_ = true;
    if (Signals() && Signals()->IsDeclared<ShowSignal>()) Signals()->Fire(ShowSignal{});
}

// The callback is copied before Close and run from the copy, so it stays valid even if data_ is
// replaced meanwhile. Clearing showing_ lets the next SetData choose a starting tab again.
void MilestoneEventView::CloseButton() {
    auto onClose = data_ ? data_->OnClose : std::function<void()>();
    Close();
    if (onClose) onClose();
    showing_ = false;
    if (Signals() && Signals()->IsDeclared<HideSignal>()) Signals()->Fire(HideSignal{});
}

// Takes the ids and their order from the tracker's event list but reads status, current and target
// through GetProgress, so the three belong together. An id without a definition or reward still
// yields an entry, which keeps the two tracks equally long.
std::vector<MilestoneEventView::TrackEntry> MilestoneEventView::TrackOf(const std::string& name, bool premium) {
    std::vector<TrackEntry> track;
    for (const auto& [id, listed] : tracker_->GetEventAchievements(name, premium)) {
        TrackEntry entry;
        entry.Id = id;
        entry.Status = tracker_->GetProgress(id, entry.Current, entry.Target);
        if (const auto* a = set_->GetAchievement(id))
            if (const auto* r = a->Reward()) entry.Rewards = *r;
        if (!entry.Rewards.empty() && rewardInfo_) {
            // A picture still loading shows the placeholder; its arrival draws the rows again.
            Engine::Ref<MilestoneEventView> self = SelfRef<MilestoneEventView>();
            // A failure to get the picture costs this cell its icon, not the whole window. The
            // callback only sets redraw_ and leaves the work to Update: a rebuild from inside it
            // could start while this track is still being collected. It reaches the view through
            // the reference and does nothing once the view is gone.
            try {
                entry.RewardSprite =
                    rewardInfo_->GetRewardSpriteOrPlaceholder(entry.Rewards.front(), [self](const std::string&) {
                        if (auto* view = self.Get()) view->redraw_ = true;
                    });
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("[MilestoneEventView] no reward icon: ") + e.what());
            }
        }
        track.push_back(std::move(entry));
    }
    return track;
}

// Does nothing until data, tracker and set are present. The tracks and the layout are refreshed
// even without an owner object; only the drawing and the quest lists need one.
void MilestoneEventView::Rebuild() {
    if (!data_ || !tracker_ || !set_) return;
    const auto& pass = data_->ActiveEventData;
    // Read before the layout, which uses it for the scroll row. Claim and DrawRows rely on this
    // stored value, so a bought track takes effect in the window only after a rebuild.
    vip_ = tracker_->HasPremiumEventTrack(pass.CachedName);
    std::string error;
    freeTrack_ = TrackOf(pass.CachedName, false);
    premiumTrack_ = TrackOf(pass.CachedName, true);
    layout_ = Rebuild(freeTrack_, premiumTrack_, vip_, data_->IsExpired, error);
    // With unequal tracks the layout is left empty and the method ends here, so the rows already
    // on screen and the quest lists stay as they were.
    if (!layout_) {
        Engine::Log::Error(error);
        return;
    }
    auto* owner = Owner();
    if (!owner) return;
    SetText(*owner, "Window/Title", Text(pass.Title, pass.Title));
    if (auto* banner = owner->Find("Window/Event/Banner"))
        if (auto* image = banner->GetComponent<Engine::Image>()) image->sprite = pass.BannerImage;
    // A text set by the layout, for completion or expiry, replaces the event's own description.
    SetText(*owner, "Window/Event/Description",
            layout_->Description.empty() ? Text(pass.Description, pass.Description)
                                         : Text(layout_->Description, layout_->Description));
    // The button needs a price to show: an empty price hides it even from a player without the
    // premium track.
    ShowChild(*owner, "Window/Event/BuyButton", !vip_ && !data_->PremiumTrackPrice.empty());
    SetText(*owner, "Window/Event/BuyButton/Price", data_->PremiumTrackPrice);
    SetText(*owner, "Window/Event/PremiumValue", pass.PremiumValueLabel);
    ShowChild(*owner, "Window/Event/Progress", layout_->ShowProgress);
    if (auto* fill = owner->Find("Window/Event/Progress/Fill"))
        if (auto* image = fill->GetComponent<Engine::Image>()) image->fillAmount = layout_->Progress;
    SetText(*owner, "Window/Event/Progress/Label", layout_->ProgressText);
    SetText(*owner, "Window/Event/Progress/Level", std::to_string(layout_->ProgressLevel));
    ShowChild(*owner, "Window/Event/Timer", layout_->ShowTimer);
    DrawRows();
    // An update of the event data alone skips the quests, so daily_ and weekly_ keep the values of
    // the last full rebuild.
    if (!data_->UpdateEventDataOnly) {
        std::vector<QuestEntry> quests;
        for (const auto& [id, listed] : tracker_->ActiveAchievements()) {
            QuestEntry q;
            q.Achievement = set_->GetAchievement(id);
            // Blocked is kept from the list without asking for progress, which leaves the counts
            // at 0; Quests drops such entries anyway.
            q.Status =
                listed == Data::AchievementStatus::Blocked ? listed : tracker_->GetProgress(id, q.Current, q.Target);
            if (q.Achievement && !q.Achievement->ParentId.empty()) {
                std::int64_t c = 0, t = 0;
                q.ParentStatus = tracker_->GetProgress(q.Achievement->ParentId, c, t);
            }
            quests.push_back(q);
        }
        const std::string trophy = gameData_ ? Tasks::SpriteAddress(gameData_->BaseTrophy) : std::string();
        daily_ = Quests(quests, Data::AchievementRefresh::Daily, trophy);
        weekly_ = Quests(quests, Data::AchievementRefresh::Weekly, trophy);
        Engine::Ref<MilestoneEventView> self = SelfRef<MilestoneEventView>();
        // The rows are taken by value, so the translation changes the frame's copy and daily_ and
        // weekly_ keep their untranslated texts.
        const auto fillFrame = [&](const char* path, const std::string& title, std::vector<AchievementListItem> rows) {
            auto* object = owner->Find(path);
            auto* frame = object ? object->GetComponent<QuestItemView>() : nullptr;
            if (!frame) return;
            for (auto& row : rows) {
                row.Title = Text(row.Title, row.Title);
                row.Desc = Text(row.Desc, row.Desc);
            }
            // The refresh names the claimed id and carries no StatId. The rebuild after it draws
            // the quest's new status and may bring up the next link of its chain.
            frame->OnClaimed = [self](const std::string& id) {
                auto* view = self.Get();
                if (!view) return;
                view->Signals()->Fire(RefreshAchievementsSignal{.StatId = std::nullopt, .AchievementIds = {id}});
                view->Rebuild();
            };
            frame->SetData(title, false, "", std::move(rows));
        };
        fillFrame("Window/Quests/Daily", Text("MILESTONE_EVENT_DAILY", "Daily quests"), daily_);
        fillFrame("Window/Quests/Weekly", Text("MILESTONE_EVENT_WEEKLY", "Weekly quests"), weekly_);
    }
    ShowTime();
}

// Makes the row objects from the template, then fills each from the layout. Needs layout_ and both
// tracks from the same rebuild, since one index i runs through all of them.
void MilestoneEventView::DrawRows() {
    auto* list = Owner() ? Owner()->Find("Window/Event/Scroll/Rows") : nullptr;
    if (!list || !layout_) return;
    std::vector<Rewards::RewardRow> rows(layout_->Rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Name = layout_->Rows[i].Level;
    const auto made = Rewards::RewardRows::Fill(*list, RowTemplate, rows, {0, -RowHeight});
    // The list must be as tall as its content for the scrolling to cover it: 8 rows of 170 give
    // 1360.
    list->GetTransform().sizeDelta.y = RowHeight * static_cast<float>(rows.size());
    Engine::Ref<MilestoneEventView> self = SelfRef<MilestoneEventView>();
    for (std::size_t i = 0; i < made.size(); ++i) {
        auto* row = made[i].Get();
        if (!row) continue;
        const auto& track = layout_->Rows[i];
        SetText(*row, "Level", track.Level);
        if (auto* frame = row->Find("Frame"))
            if (auto* image = frame->GetComponent<Engine::Image>())
                image->color = {track.FrameColour.x, track.FrameColour.y, track.FrameColour.z, track.FrameColour.w};
        const auto drawCell = [&](const char* half, const MilestoneEventListItem& cell, bool claimable,
                                  const TrackEntry& entry) {
            const std::string root = half;
            if (auto* icon = row->Find(root + "/Icon"))
                if (auto* image = icon->GetComponent<Engine::Image>()) {
                    image->sprite = cell.RewardSprite;
                    icon->GetTransform().localScale = {cell.RewardSpriteScale.x, cell.RewardSpriteScale.y};
                }
            SetText(*row, root + "/Amount", cell.RewardAmount);
            ShowChild(*row, root + "/Claimed", cell.IsClaimed);
            ShowChild(*row, root + "/ClaimButton", claimable);
            const std::string id = cell.Id;
            // The id is captured by value because cell refers into layout_, which the next rebuild
            // replaces. The drag test keeps a press that scrolls the list from also claiming.
            OnClick(*row, root + "/ClaimButton", [self, id] {
                if (auto* view = self.Get(); view && !view->IsDragging()) view->Claim(id);
            });
            if (!entry.Rewards.empty())
                OnClick(*row, root + "/Icon", [self, reward = entry.Rewards.front()] {
                    if (auto* view = self.Get(); view && !view->IsDragging()) view->ShowReward(reward);
                });
        };
        drawCell("Free", track.FreeAchievement, track.FreeAchievement.IsCompleted, freeTrack_[i]);
        // Without the premium track a completed premium cell shows its lock and no claim button;
        // Claim checks the same rule again.
        drawCell("Premium", track.PremiumAchievement, vip_ && track.PremiumAchievement.IsCompleted, premiumTrack_[i]);
        ShowChild(*row, "Premium/Lock", !vip_);
    }
    // Applied on each drawing, so a claim or an arriving picture also moves the list back to the
    // layout's row, wherever the player had scrolled.
    if (auto* scroll = Owner()->Find("Window/Event/Scroll"))
        if (auto* rect = scroll->GetComponent<Engine::ScrollRect>())
            rect->SetNormalizedPosition({0, layout_->ScrollPosition});
}

// Switches visibility only and rebuilds nothing, as both tabs are filled by Rebuild beforehand.
// The choice is stored even without an owner object.
void MilestoneEventView::SelectTab(Tab tab) {
    tab_ = tab;
    if (auto* owner = Owner()) {
        ShowChild(*owner, "Window/Event", tab == Tab::Event);
        ShowChild(*owner, "Window/Quests", tab == Tab::Quests);
        ShowChild(*owner, "Window/Tabs/EventTab/Selected", tab == Tab::Event);
        ShowChild(*owner, "Window/Tabs/QuestTab/Selected", tab == Tab::Quests);
    }
}

void MilestoneEventView::Claim(const std::string& achievementId) {
    if (!Signals() || achievementId.empty()) return;
    // The premium cells pay only with the premium track; the tracker's Completed guards a second tap.
    if (const auto* a = set_ ? set_->GetAchievement(achievementId) : nullptr; a && a->IsPremium && !vip_) return;
    // The status is asked from the tracker again and not taken from the drawn cell, which may be
    // older than the tracker's state.
    std::int64_t current = 0, target = 0;
    if (!tracker_ || tracker_->GetProgress(achievementId, current, target) != Data::AchievementStatus::Completed)
        return;
    // The order matters: the claim goes out first, then the refresh for the same id, and the
    // window is rebuilt last so that it draws what the tracker holds after both.
    AchievementClaimedCommand::Signal claim;
    claim.Achievement = achievementId;
    Signals()->Fire(claim);
    Signals()->Fire(RefreshAchievementsSignal{.StatId = std::nullopt, .AchievementIds = {achievementId}});
    Rebuild();
}

// Reacts only to rewards of type Tile whose Value parses as a tile type; a tap on another reward,
// or without a click handler, does nothing.
void MilestoneEventView::ShowReward(const Data::RewardData& reward) {
    Data::TileType type = Data::TileType::None;
    if (!tileClick_ || reward.Type != Data::RewardType::Tile || !Data::TryParse(reward.Value, type)) return;
    tileClick_->Click(type, reward.Level, reward.Seed);
}

// Sends the purchase with a copy of the event data and changes nothing in the window itself. The
// success callback rebuilds it, which reads the premium flag anew, and is harmless if the view is
// gone by then.
void MilestoneEventView::BuyPremiumTrack() {
    if (!data_ || !Signals()) return;
    Engine::Log::Info("Purchase premium track");
    PurchasePremiumTrackCommand::Signal buy;
    buy.Data = data_->ActiveEventData;
    Engine::Ref<MilestoneEventView> self = SelfRef<MilestoneEventView>();
    buy.OnSuccess = [self] {
        if (auto* view = self.Get()) view->Rebuild();
    };
    Signals()->Fire(buy);
}

void MilestoneEventView::ShowInfo() {
    if (infoScreens_) infoScreens_->ShowScreen(InfoScreen, 2);
}

// The flag is cleared before the rebuild because the rebuild asks for the pictures again and may
// set it once more; clearing afterwards would lose that request. Several pictures arriving between
// two updates cost a single rebuild.
void MilestoneEventView::Update() {
    if (redraw_) {
        redraw_ = false;
        Rebuild();
    }
    ShowTime();
}

// Called on each update as well as at the end of a rebuild, so the timers count down without
// redrawing rows. Without the event cache the event's timer text is left alone, while the quest
// timers still run.
void MilestoneEventView::ShowTime() {
    auto* owner = Owner();
    if (!owner || !data_ || !time_) return;
    const auto now = time_->Now();
    const auto left = [now](Engine::UtcTime end) { return GlimmercupPassEventView::TimeLeft(now, end); };
    if (events_)
        SetText(*owner, "Window/Event/Timer", left(events_->GetContextEndDate(data_->ActiveEventData.CachedName)));
    using namespace std::chrono;
    // Both ends lie strictly after now: at midnight exactly, a full day is left. For the week, day
    // 4, a Monday, gives (4 + 3) % 7 = 0 and adds 7 days, while day 3, a Sunday, gives 6 and adds
    // 1, which lands on that Monday.
    const auto day = floor<days>(now) + days(1);
    // Weeks roll on Mondays (the calendar's day 4 of 1970 was a Monday).
    const auto week = floor<days>(now) + days(7 - (floor<days>(now).time_since_epoch().count() + 3) % 7);
    SetText(*owner, "Window/Quests/DailyTimer", left(day));
    SetText(*owner, "Window/Quests/WeeklyTimer", left(week));
}

PF_SIGNAL_VIEW(MilestoneEventView, "MilestoneEventView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::Achievements
