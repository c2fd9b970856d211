/*
 * Shows the season pass as a scrolling list of milestone rows, with a header, a countdown and a
 * deluxe row. PopulateList is the centre: it reads states from the tracker and rewards from the
 * set, has BuildRows turn them into rows and header values, and replaces the bound list, whose
 * rows BindRow fills and wires. SetData, Start, both claims and the closing of the purchase window
 * lead back to it, so the display is rebuilt from the tracker and not patched. Scrolling waits in
 * pendingScroll_ for Update, which also refreshes the countdown.
 */
#include "achievements/GlimmercupPassEventView.h"

#include <algorithm>
#include <chrono>

#include "achievements/GlimmercupPassClaims.h"
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"
#include "achievements/MilestoneEventView.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/RewardInfo.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Achievements {

using View = GlimmercupPassEventView;
using Data::AchievementStatus;

PF_SIGNAL_VIEW(GlimmercupPassEventView, "GlimmercupPassEventView",
               .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::CloseButton))
                   .Field("ListContainer", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ListContainer))
                   .Field("RowTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RowTemplate))
                   .Field("UnlockButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::UnlockButton))
                   .Field("VipHeader", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::VipHeader))
                   .Field("DeluxeHeader", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::DeluxeHeader))
                   .Field("DeluxeRow", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::DeluxeRow))
                   .Field("Scroll", static_cast<Engine::Ref<Engine::ScrollRect> View::*>(&View::Scroll))
                   .Field("LevelText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::LevelText))
                   .Field("ProgressText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::ProgressText))
                   .Field("TimerText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TimerText))
                   .Field("ProgressFill", static_cast<Engine::Ref<Engine::Image> View::*>(&View::ProgressFill))
                   .Field("RowHeight", static_cast<float View::*>(&View::RowHeight)));

// LevelText is the one part registered as a field here; Awake looks up the row's other parts by
// path.
PF_COMPONENT(PassMilestoneRowView, "PassMilestoneRowView", .Field("LevelText", &PassMilestoneRowView::LevelText));

namespace {

// Claimed implies reached, so both states count; testing Completed alone would make a milestone
// look unreached once it is claimed.
bool Reached(AchievementStatus s) { return s == AchievementStatus::Completed || s == AchievementStatus::Claimed; }

}  // namespace

// Turns milestones, ordered from level 1 upwards, into rows ordered from the highest level down.
// Milestone i lands at row count - 1 - i, so with 5 milestones level 2 (i = 1) is row 3. The
// lookups by activeIndex below depend on this mapping. An empty list gives no rows, AllComplete
// false and the text "0/0".
View::Fill View::BuildRows(const std::vector<Milestone>& milestones, bool vip) {
    Fill fill;
    const int count = static_cast<int>(milestones.size());
    std::optional<int> activeIndex;  // the lowest running milestone after a reached one
    std::int64_t activeValue = 0, activeTarget = 0;
    bool allComplete = count > 0;
    for (int i = count - 1; i >= 0; --i) {
        const auto& m = milestones[static_cast<std::size_t>(i)];
        RewardListItemData row;
        row.RegularRewards = m.FreeRewards;
        row.VipRewards = m.VipRewards;
        row.RewardLevel = i + 1;
        row.IsVip = vip;
        row.IsClaimed = m.FreeStatus == AchievementStatus::Claimed;
        row.IsVipClaimed = m.VipStatus == AchievementStatus::Claimed;
        row.AchievementId = m.FreeId;
        row.VipAchievementId = m.VipId;
        // A row is active when its free milestone is running and the one below it is reached;
        // level 1 needs no predecessor. The VIP status plays no part in it.
        const bool active = m.FreeStatus == AchievementStatus::Unlocked &&
                            (i == 0 || Reached(milestones[static_cast<std::size_t>(i - 1)].FreeStatus));
        if (active) {
            // Targets are running totals, so a row's bar measures only the stretch since the
            // previous target. With targets 100 and 250 and a current value of 175, level 2 has a
            // span of 150, a progress of 75 / 150 = 0.5 and the header text "75/150". A span of
            // zero or less gives 0 and avoids the division.
            const std::int64_t previous = i == 0 ? 0 : milestones[static_cast<std::size_t>(i - 1)].Target;
            const std::int64_t span = m.Target - previous;
            row.IsActive = true;
            row.Progress =
                span > 0 ? std::clamp(static_cast<float>(m.Current - previous) / static_cast<float>(span), 0.0f, 1.0f)
                         : 0.0f;
            // The loop runs downwards, so a lower active milestone overwrites a higher one, and
            // the header values stay those of the same milestone.
            activeIndex = i;
            activeValue = std::max<std::int64_t>(0, m.Current - previous);
            activeTarget = span;
        } else {
            row.IsComplete = Reached(m.FreeStatus);
            row.Progress = row.IsComplete ? 1.0f : 0.0f;
        }
        if (!row.IsComplete) allComplete = false;
        fill.Rows.push_back(std::move(row));
    }
    // Completion looks at the free milestones only; unclaimed rewards do not hold it back.
    fill.AllComplete = allComplete && !activeIndex;
    if (fill.AllComplete) {
        fill.Level = count;
        fill.Progress = 1;
        fill.ProgressText = "Complete!";
    } else if (activeIndex) {
        fill.Level = *activeIndex + 1;
        // The header bar reuses the active row's progress, found through the reversed index.
        fill.Progress = fill.Rows[static_cast<std::size_t>(count - 1 - *activeIndex)].Progress;
        fill.ProgressText = std::to_string(activeValue) + "/" + std::to_string(activeTarget);
    } else {
        fill.ProgressText = "0/0";
    }
    // The claimable row nearest to level 1, else the running one.
    for (int index = count - 1; index >= 0; --index) {
        // Level 1 is the last row, so the search starts at the end. A complete row counts if its
        // free half is unclaimed or, for a VIP owner, its VIP half is. With 5 rows, level 1 fully
        // claimed and level 2 open, the target is index 3.
        const auto& row = fill.Rows[static_cast<std::size_t>(index)];
        if (row.IsComplete && (!row.IsClaimed || (row.IsVip && !row.IsVipClaimed))) {
            fill.ScrollTarget = index;
            break;
        }
    }
    if (!fill.ScrollTarget && activeIndex) fill.ScrollTarget = count - 1 - *activeIndex;
    return fill;
}

void View::Construct(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<AchievementTracker> tracker,
                     Di::Optional<GlimmercupPassClaims> claims, Di::Optional<GlimmercupPassDeluxeRewardTracker> deluxe,
                     Di::Optional<IAchievementEventCache> events, Di::Optional<Framework::Core::ITimeProvider> time,
                     Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Core::ILocalizedTextProvider> texts,
                     std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    set_ = std::move(set);
    tracker_ = std::move(tracker);
    claims_ = std::move(claims);
    deluxe_ = std::move(deluxe);
    events_ = std::move(events);
    time_ = std::move(time);
    rewardInfo_ = std::move(rewardInfo);
    texts_ = std::move(texts);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

// Falls back to the given text when there is no provider, when the lookup is empty, or when it
// returns the key itself, so a raw key is never shown.
std::string View::Text(const std::string& key, const std::string& fallback) const {
    if (!texts_) return fallback;
    const auto text = texts_->GetLocalString(key);
    return text.empty() || text == key ? fallback : text;
}

void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->OnCloseClicked();
    });
    if (auto* unlock = UnlockButton.Get())
        if (auto* button = unlock->GetComponent<Engine::Button>())
            button->onClick.AddListener([self] {
                if (auto* view = self.Get()) view->ShowPurchaseView();
            });
    if (auto* row = DeluxeRow.Get())
        if (auto* claim = row->Find("ClaimButton"))
            if (auto* button = claim->GetComponent<Engine::Button>())
                button->onClick.AddListener([self] {
                    if (auto* view = self.Get()) view->ClaimDeluxeReward();
                });
    Ui::BindableSignalView::Start();
    // Fills the list once the base class has started; it returns at once if SetData has not
    // delivered data yet.
    PopulateList();
}

void View::ShowPurchaseView() {
    if (!data_ || !Signals()) return;
    const auto& pass = data_->ActiveEventData;
    // A pass without its own window name uses the default one. A name that yields an empty view
    // type is logged and nothing is opened.
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Named(pass.PurchaseViewName.empty() ? MilestoneEventSystem::PurchaseViewDefault
                                                                        : pass.PurchaseViewName);
    if (show.ViewToShow.IsEmpty()) {
        Engine::Log::Error("[GlimmercupPassEventView] no purchase window named '" + pass.PurchaseViewName + "'");
        return;
    }
    show.PrefabName = pass.PurchaseViewPrefabName;
    // The pass window stays open under it: its own OnClose is not the purchase window's to run;
    // closing the purchase window shows what a bought track changed.
    auto data = *data_;
    Engine::Ref<View> self = SelfRef<View>();
    data.OnClose = [self] {
        if (auto* view = self.Get()) view->PopulateList();
    };
    show.Data = std::move(data);
    Signals()->Fire(show);
}

void View::SetupBindings() {
    if (auto* row = RowTemplate.Get()) row->SetActive(false);
    BindList<RewardListItemData>(
        Rows, ListContainer.Get(), RowTemplate.Get(),
        [this](Engine::GameObject& object, const RewardListItemData& item, int) { BindRow(object, item); });
}

void View::SetData(const std::any& data) {
    const auto* given = std::any_cast<MilestoneEventSystem::MilestoneEventData>(&data);
    if (!given) {
        Engine::Log::Error("[GlimmercupPassEventView] opened without the pass's data");
        return;
    }
    data_ = *given;
    // An update of the data alone keeps the player's scroll position; other openings ask for a
    // jump to the target row.
    if (!given->UpdateEventDataOnly) scrollToTarget_ = true;
    // The signal is fired only where the bus has it declared, as with the hide signal in
    // OnCloseClicked.
    if (Signals() && Signals()->IsDeclared<MilestoneEventView::ShowSignal>())
        Signals()->Fire(MilestoneEventView::ShowSignal{});
    PopulateList();
}

void View::OnCloseClicked() {
    // The callback is copied first and run last, after the window has closed and the hide signal
    // has gone out.
    auto onClose = data_ ? data_->OnClose : std::function<void()>();
    Close();
    if (Signals() && Signals()->IsDeclared<MilestoneEventView::HideSignal>())
        Signals()->Fire(MilestoneEventView::HideSignal{});
    if (onClose) onClose();
}

// Rebuilds the whole display from current state. It returns early while the data, the tracker or
// the set is missing, and in that case scrollToTarget_ stays set for the next call.
void View::PopulateList() {
    if (!data_ || !tracker_ || !set_) return;
    const std::string& name = data_->ActiveEventData.CachedName;
    const auto free = tracker_->GetEventAchievements(name, false);
    const auto premium = tracker_->GetEventAchievements(name, true);
    const bool vip = tracker_->HasPremiumEventTrack(name);
    const bool deluxe = tracker_->HasPremiumEventTrack(PurchasePremiumTrackCommand::DeluxeKey(name));
    std::vector<Milestone> milestones;
    // Free and premium achievements are paired by position: free[i] and premium[i] form one level.
    // With 10 free and 8 premium entries, levels 9 and 10 have an empty VipId and so no VIP claim
    // button; premium entries beyond the free ones are not shown.
    for (std::size_t i = 0; i < free.size(); ++i) {
        Milestone m;
        m.FreeId = free[i].first;
        // GetProgress returns the status and fills Current and Target, which BuildRows needs for
        // the bars.
        m.FreeStatus = tracker_->GetProgress(m.FreeId, m.Current, m.Target);
        if (const auto* a = set_->GetAchievement(m.FreeId))
            if (const auto* r = a->Reward()) m.FreeRewards = *r;
        if (i < premium.size()) {
            m.VipId = premium[i].first;
            m.VipStatus = premium[i].second;
            if (const auto* a = set_->GetAchievement(m.VipId))
                if (const auto* r = a->Reward()) m.VipRewards = *r;
        }
        milestones.push_back(std::move(m));
    }
    auto fill = BuildRows(milestones, vip);
    if (auto* t = LevelText.Get()) t->text = std::to_string(fill.Level);
    if (auto* t = ProgressText.Get()) t->text = fill.ProgressText;
    if (auto* f = ProgressFill.Get()) f->fillAmount = fill.Progress;
    if (auto* unlock = UnlockButton.Get()) {
        // Owning the deluxe track hides the button; otherwise its label tells a VIP owner
        // "Upgrade" and other players "Unlock".
        unlock->SetActive(!deluxe);
        if (auto* label = unlock->Find("Label"))
            if (auto* text = label->GetComponent<Engine::Text>())
                text->text = vip ? Text("PASS_UPGRADE", "Upgrade") : Text("PASS_UNLOCK", "Unlock");
    }
    // The two headers exclude each other, and the VIP one also shows to a player who owns no
    // track.
    if (auto* header = VipHeader.Get()) header->SetActive(!deluxe);
    if (auto* header = DeluxeHeader.Get()) header->SetActive(deluxe);
    ShowDeluxeRow(deluxe, fill.AllComplete && !free.empty());
    // The count is taken before the rows are moved out of fill. The container is then sized to
    // hold them all, for example 10 rows of height 120 give 1200, so that the scroll range matches
    // the list.
    const int count = static_cast<int>(fill.Rows.size());
    Rows.ReplaceAll(std::move(fill.Rows));
    if (auto* container = ListContainer.Get()) container->GetTransform().sizeDelta.y = RowHeight * count;
    if (scrollToTarget_) {
        // Cleared here so that a refill after a claim does not move the list. With everything
        // reached and nothing to claim, the target is the last row, level 1; -1 means no scroll is
        // pending.
        scrollToTarget_ = false;
        // Centred once the rows are laid out (the next frame).
        pendingScroll_ = fill.ScrollTarget ? *fill.ScrollTarget : (fill.AllComplete && count > 0 ? count - 1 : -1);
    }
    ShowTime();
}

void View::Update() {
    if (pendingScroll_ >= 0) {
        const int count = Rows.Count();
        // A single row needs no scrolling, and the check also avoids dividing by zero. With 5
        // rows, target 3 gives 1 - 3 / 4 = 0.25.
        if (auto* scroll = Scroll.Get(); scroll && count > 1) {
            // Row 0 at the top (1), the last at the bottom (0).
            const float position = 1.0f - static_cast<float>(pendingScroll_) / static_cast<float>(count - 1);
            scroll->SetNormalizedPosition({0, std::clamp(position, 0.0f, 1.0f)});
        }
        // Dropped even when no scrolling was possible, so the request is tried on one frame only
        // and does not fight the player's own scrolling.
        pendingScroll_ = -1;
    }
    ShowTime();
}

void View::ShowTime() {
    auto* timer = TimerText.Get();
    if (!timer || !data_ || !time_ || !events_) return;
    timer->text = TimeLeft(time_->Now(), events_->GetContextEndDate(data_->ActiveEventData.CachedName));
}

// Shows the two largest units and cuts off the rest: 93784 s left gives "1D 2H", and 3725 s gives
// "1H 2M". The last minute reads "0H 0M", and from the end time on it is "0M 0S".
std::string View::TimeLeft(Engine::UtcTime now, Engine::UtcTime end) {
    if (now >= end) return "0M 0S";
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(end - now).count();
    const long long days = left / 86400, hours = left % 86400 / 3600, minutes = left % 3600 / 60;
    return days > 0 ? std::to_string(days) + "D " + std::to_string(hours) + "H"
                    : std::to_string(hours) + "H " + std::to_string(minutes) + "M";
}

// Shows the deluxe cycles' progress. It expects tracker_ to be set, which PopulateList checks
// before calling it.
void View::ShowDeluxeRow(bool deluxe, bool allComplete) {
    auto* row = DeluxeRow.Get();
    if (!row || !data_) return;
    const auto& pass = data_->ActiveEventData;
    GlimmercupPassDeluxeRewardTracker::DeluxeState state;
    // The tracker is asked for a state only when the track is owned, the milestones are all
    // reached and the pass sets a positive number of points. Otherwise the label reads "0/" plus
    // that number, with a negative one shown as 0, and the claim button is hidden.
    const bool open = deluxe && allComplete && pass.DeluxeRewardPointsRequired > 0 && deluxe_;
    if (open) state = deluxe_->GetState(pass, tracker_->GetEventAchievements(pass.CachedName, false));
    if (auto* bar = row->Find("Bar/Fill"))
        if (auto* fill = bar->GetComponent<Engine::Image>()) fill->fillAmount = std::clamp(state.Progress, 0.0f, 1.0f);
    if (auto* label = row->Find("Bar/Label"))
        if (auto* text = label->GetComponent<Engine::Text>())
            text->text =
                open ? state.ProgressText : "0/" + std::to_string(std::max(0, pass.DeluxeRewardPointsRequired));
    if (auto* claim = row->Find("ClaimButton")) claim->SetActive(open && state.CanClaim);
    // The lock follows ownership and completion alone, so it also opens when the pass asks for no
    // points.
    if (auto* lock = row->Find("Lock")) lock->SetActive(!(deluxe && allComplete));
}

void View::ClaimDeluxeReward() {
    if (!data_ || !claims_) return;
    Engine::Ref<View> self = SelfRef<View>();
    // The list is refilled right after the call and again when the callback runs, so a change that
    // comes only with the callback is shown too.
    claims_->ClaimDeluxeReward(data_->ActiveEventData, [self] {
        if (auto* view = self.Get()) view->PopulateList();
    });
    PopulateList();
}

void View::ClaimReward(const std::string& achievementId) {
    if (!data_ || !claims_) return;
    // A refused claim sends no refresh signal. The list is refilled in either case, so the buttons
    // match the tracker again.
    if (claims_->ClaimReward(data_->ActiveEventData, achievementId) != GlimmercupPassClaims::ClaimResult::Refused &&
        Signals())
        Signals()->Fire(RefreshAchievementsSignal{.StatId = std::nullopt, .AchievementIds = {achievementId}});
    PopulateList();
}

// Fills one row object and wires its two claim buttons. An object without the row component is
// left untouched.
void View::BindRow(Engine::GameObject& object, const RewardListItemData& item) {
    auto* row = object.GetComponent<PassMilestoneRowView>();
    if (!row) return;
    object.SetName("Level" + std::to_string(item.RewardLevel));  // a name the scripts can reach
    row->Show(item);
    Engine::Ref<View> self = SelfRef<View>();
    auto wire = [&](Engine::GameObject* half, const std::string& id) {
        auto* button = half ? half->GetComponent<Engine::Button>() : nullptr;
        if (!button) return;
        // A row object may be bound more than once; without clearing, one tap would also claim for
        // the milestone it showed before. The id is captured by value because item is only a
        // reference for the length of this call.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, id] {
            if (auto* view = self.Get()) view->ClaimReward(id);
        });
    };
    wire(row->FreeClaim.Get(), item.AchievementId);
    wire(row->VipClaim.Get(), item.VipAchievementId);
    // Only the first reward of each half is pictured. The callback may deliver a sprite later, so
    // it reaches the image through a Ref and checks it. An exception from the lookup is logged as
    // a warning, so one bad icon does not stop the rest of the list.
    auto picture = [&](Engine::Image* image, const std::vector<Data::RewardData>& rewards) {
        if (!image || rewards.empty() || !rewardInfo_) return;
        Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
        try {
            image->sprite = rewardInfo_->GetRewardSpriteOrPlaceholder(rewards.front(), [target](const std::string& s) {
                if (auto* shown = target.Get()) shown->sprite = s;
            });
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[GlimmercupPassEventView] no reward icon: ") + e.what());
        }
    };
    picture(row->FreeIcon.Get(), item.RegularRewards);
    picture(row->VipIcon.Get(), item.VipRewards);
    auto amount = [&](Engine::Text* text, const std::vector<Data::RewardData>& rewards) {
        if (!text) return;
        text->text = rewards.empty() || !rewardInfo_ ? std::string() : rewardInfo_->GetRewardAmount(rewards.front());
    };
    amount(row->FreeAmount.Get(), item.RegularRewards);
    amount(row->VipAmount.Get(), item.VipRewards);
}

// ---- The row -------------------------------------------------------------------------------

namespace {

// Looks a part up by path only if it is not set yet, so a reference that is already wired wins. A
// missing child or component leaves it empty, which Show tolerates.
template <class T>
void FindPart(Engine::GameObject& owner, Engine::Ref<T>& part, const char* path) {
    if (part.Get()) return;
    if (auto* child = owner.Find(path))
        if (auto* component = child->GetComponent<T>()) part = component->template SelfRef<T>();
}

void FindObject(Engine::GameObject& owner, Engine::Ref<Engine::GameObject>& part, const char* path) {
    if (part.Get()) return;
    if (auto* child = owner.Find(path)) part = child->SelfRef();
}

}  // namespace

// Must run before Show for the parts to appear: Show skips each one that is still empty.
void PassMilestoneRowView::Awake() {
    auto* owner = Owner();
    if (!owner) return;
    FindPart(*owner, LevelText, "Level/Label");
    FindPart(*owner, ProgressFill, "Bar/Fill");
    FindPart(*owner, FreeIcon, "Free/Icon");
    FindPart(*owner, FreeAmount, "Free/Amount");
    FindPart(*owner, VipIcon, "Vip/Icon");
    FindPart(*owner, VipAmount, "Vip/Amount");
    FindObject(*owner, FreeClaim, "Free/ClaimButton");
    FindObject(*owner, FreeClaimed, "Free/Claimed");
    FindObject(*owner, VipClaim, "Vip/ClaimButton");
    FindObject(*owner, VipClaimed, "Vip/Claimed");
    FindObject(*owner, VipLock, "Vip/Lock");
}

void PassMilestoneRowView::Show(const GlimmercupPassEventView::RewardListItemData& item) {
    if (auto* t = LevelText.Get()) t->text = std::to_string(item.RewardLevel);
    if (auto* f = ProgressFill.Get()) f->fillAmount = std::clamp(item.Progress, 0.0f, 1.0f);
    // Each half opens once the level is complete and that half is unclaimed. The VIP half also
    // needs an achievement id, so a level without a VIP partner offers no button that would claim
    // an empty id.
    const bool freeOpen = item.IsComplete && !item.IsClaimed;
    // The VIP half's button exists only for VIP owners: without VIP the half is locked.
    const bool vipOpen = item.IsVip && item.IsComplete && !item.IsVipClaimed && !item.VipAchievementId.empty();
    if (auto* o = FreeClaim.Get()) o->SetActive(freeOpen);
    if (auto* o = FreeClaimed.Get()) o->SetActive(item.IsClaimed);
    if (auto* o = VipClaim.Get()) o->SetActive(vipOpen);
    // The claimed mark needs VIP as well, so it never shows together with the lock.
    if (auto* o = VipClaimed.Get()) o->SetActive(item.IsVip && item.IsVipClaimed);
    if (auto* o = VipLock.Get()) o->SetActive(!item.IsVip);
}

}  // namespace Pebblefen::Achievements
