/*
 * Turns the player record and the current level's entry into the level view's fields and reward
 * rows, and sends the level-up request from its button. UpdateValues computes the fields and ends
 * in Draw, which writes them to the widgets. Sprites that load later come back through callbacks
 * carrying the number of the list they were requested for. levellingUp_ is set at the tap and
 * holds the button off until LevelUpSignal arrives or the request turns out not to have started.
 */
#include "rewards/PlayerXpView.h"

#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/RewardInfo.h"
#include "rewards/ScreenPoints.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/ViewType.h"

namespace Pebblefen::Rewards {

using View = PlayerXpView;
PF_SIGNAL_VIEW(PlayerXpView, "PlayerXpView",
               .Field("XpLevelLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::XpLevelLabel))
                   .Field("XpLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::XpLabel))
                   .Field("UsernameLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::UsernameLabel))
                   .Field("BarFill", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::BarFill))
                   .Field("RewardList", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardList))
                   .Field("Portrait", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Portrait))
                   .Field("LevelUpButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::LevelUpButton))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton))
                   .Field("ProfileButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::ProfileButton))
                   .Field("RowTemplate", static_cast<std::string View::*>(&View::RowTemplate))
                   .Field("RowSpacing", static_cast<float View::*>(&View::RowSpacing)));

void PlayerXpView::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                             std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<Data::GameData> gameData,
                             std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<ISocialUserProvider> users,
                             std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                             std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                             std::shared_ptr<Di::SignalBus> signals,
                             std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                             std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Ui::IAvatarPortraits> portraits) {
    portraits_ = std::move(portraits);
    player_ = std::move(player);
    dataLoader_ = std::move(dataLoader);
    gameData_ = std::move(gameData);
    rewardInfo_ = std::move(rewardInfo);
    users_ = std::move(users);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void PlayerXpView::Initialize() {
    if (auto* signals = Signals()) {
        xpUpdated_ = signals->Subscribe<ExperienceTracker::XpUpdatedSignal>([this] { UpdateValues(); }, *this);
        // The level has risen (whoever asked): the button is the points' again.
        levelRose_ = signals->Subscribe<ExperienceTracker::LevelUpSignal>(
            [this] {
                // With no request pending in this view the signal changes nothing here, so
                // DidLevelUp is set only for a rise that came while one was pending.
                if (!levellingUp_) return;
                levellingUp_ = false;
                DidLevelUp = true;
                ShowLevelUpButton(!ButtonDisabled);
            },
            *this);
    }
    if (users_) userUpdated_ = users_->OnUserUpdated([this](const Data::SocialUser& user) { UserUpdated(user); });
    if (auto* button = LevelUpButton.Get()) button->onClick.AddListener([this] { LevelUp(); }, Lifetime());
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    UpdateValues();
    SetUser();
    Ui::SignalView::Initialize();
}

void PlayerXpView::SetData(const std::any&) { DidLevelUp = false; }

void PlayerXpView::Show() {
    if (auto* slot = Portrait.Get(); slot && portraits_) portraits_->Attach(*slot, true);
    UpdateValues();
    Ui::SignalView::Show();
}

void PlayerXpView::Close() {
    Ui::SignalView::Close();
    // The flag is cleared before the signal goes out, so a handler that closes the view again, or
    // a second Close, does not report the same level-up twice.
    if (DidLevelUp) {
        DidLevelUp = false;
        if (auto* signals = Signals()) signals->Fire(LevelUpSeenSignal{});
    }
}

void PlayerXpView::UpdateValues() {
    if (!player_ || !gameData_) return;
    const auto& record = player_->Data();
    const int xp = record.XpPoints;
    const int level = record.XpLevel;
    const auto& entry = gameData_->GetExperienceLevel(level);
    const int required = entry.XpRequired;
    // The record counts levels from 0 and the view from 1: a stored level of 3 is shown as 4.
    XpLevel = level + 1;
    XpEarned = xp;
    XpTarget = required;
    // 150 of 200 points give 0.75, and 250 of 200 give 1.25, which Draw clamps to 1. A requirement
    // of zero gives 0 instead of a division by zero.
    XpFill = required > 0 ? static_cast<float>(xp) / static_cast<float>(required) : 0.0f;

    // Callbacks of the previous list still carry the old number, so ApplyRewardSprite drops their
    // late sprites instead of putting them on a row that now shows something else.
    ++generation_;
    const int generation = generation_;
    Rewards.clear();
    // One sprite request for each entry of Rewards, in the same order, so the two must always be
    // pushed together. The requests run only after both loops, when the list has its final size
    // and each row's index is settled.
    std::vector<std::function<std::string(std::size_t)>> sprites;
    for (const auto& reward : entry.Rewards) {
        Rewards.push_back(
            {.Name = reward.Name.empty() && rewardInfo_ ? rewardInfo_->GetRewardName(reward) : reward.Name,
             .Amount = rewardInfo_ ? rewardInfo_->GetRewardAmount(reward) : reward.Value});
        sprites.push_back([this, reward, generation](std::size_t row) {
            return rewardInfo_ ? rewardInfo_->GetRewardSpriteOrPlaceholder(
                                     reward,
                                     [this, row, generation, self = SelfRef<PlayerXpView>()](const std::string& s) {
                                         // The callback can come after the view is gone, so self
                                         // is checked before this is used. It holds the row's
                                         // index, not a reference, because Rewards is cleared and
                                         // refilled by each refresh.
                                         if (self) ApplyRewardSprite(row, s, generation);
                                     })
                               : std::string();
        });
    }
    if (dataLoader_)
        for (const auto& [type, chain] : dataLoader_->TileConfig().Tiles) {
            if (chain.empty()) continue;
            const Data::TileData& last = chain.back();
            // Only the last tile of a chain decides whether the chain adds a slot row. The unlock
            // level is compared in the shown numbering, one above the current level: at stored
            // level 3 (shown as 4) the chains that unlock at 5 are listed.
            if (!last.Producer || last.Producer->StorageUnlockLevel != level + 2) continue;
            Rewards.push_back({.Name = NewSlotText, .Color = Engine::Color{1, 1, 1, 0.5f}, .IsStorage = true});
            const Data::TileType chainType = type;
            const int tileLevel = last.Level;
            sprites.push_back([this, chainType, tileLevel, generation](std::size_t row) {
                return gameData_->GetMergeTileOrPlaceholder(
                    chainType, tileLevel,
                    [this, row, generation, self = SelfRef<PlayerXpView>()](const std::string& s) {
                        if (self) ApplyRewardSprite(row, s, generation);
                    });
            });
        }
    // What a request returns is drawn at once, possibly a placeholder; a picture that comes later
    // goes through ApplyRewardSprite.
    for (std::size_t i = 0; i < Rewards.size(); ++i) Rewards[i].Sprite = sprites[i](i);
    // Reaching the requirement exactly is enough: 200 of 200 points enable the button, 199 do not.
    ButtonDisabled = xp < required;
    Draw();
}

void PlayerXpView::ApplyRewardSprite(std::size_t row, const std::string& sprite, int generation) {
    if (generation != generation_ || row >= Rewards.size()) return;
    // The sprite is stored in the data even when no row object exists for it, for example in a
    // view without a RewardList.
    Rewards[row].Sprite = sprite;
    if (row < rows_.size()) RewardRows::SetSprite(rows_[row], sprite);
}

void PlayerXpView::Draw() {
    if (auto* label = XpLevelLabel.Get()) label->text = std::to_string(XpLevel);
    if (auto* label = XpLabel.Get()) label->text = std::to_string(XpEarned) + "/" + std::to_string(XpTarget);
    if (auto* fill = BarFill.Get()) {
        auto& t = fill->GetTransform();
        // The right anchor is a fraction of the parent's width, so 0.75 puts the bar's right edge
        // at three quarters of it.
        t.anchorMax.x = std::clamp(XpFill, 0.0f, 1.0f);
    }
    // Experience can change while a level-up is pending, and this refresh must not give the button
    // back before the level has risen.
    ShowLevelUpButton(!ButtonDisabled && !levellingUp_);
    rows_.clear();
    if (auto* list = RewardList.Get()) rows_ = RewardRows::FillCentred(*list, RowTemplate, Rewards, RowSpacing);
}

// Below the points it needs the button reads as off: it takes no tap, its face greys (the
// button's disabled tint) and its caption fades.
void PlayerXpView::ShowLevelUpButton(bool canLevelUp) {
    auto* button = LevelUpButton.Get();
    if (!button) return;
    button->interactable = canLevelUp;
    if (auto* owner = button->Owner())
        for (auto* caption : owner->GetComponentsInChildren<Engine::Text>(true))
            caption->SetTint(canLevelUp ? Engine::Color::White() : Engine::Color{1, 1, 1, kFadedCaption});
}

void PlayerXpView::SetUser() {
    if (!users_) return;
    UserUpdated(users_->User());
}

void PlayerXpView::UserUpdated(const Data::SocialUser& user) {
    Username = user.Username.value_or("");
    if (auto* label = UsernameLabel.Get()) label->text = Username;
}

void PlayerXpView::LevelUp() {
    // Stops a second tap during a pending request, a call while the points are short, and a call
    // without a scene to run the coroutine in.
    if (levellingUp_ || ButtonDisabled || !GetScene()) return;
    // Set before the coroutine starts, so any refresh that the request itself causes already finds
    // the level-up pending.
    levellingUp_ = true;
    ShowLevelUpButton(false);
    GetRuntime().Scheduler().Start(RunLevelUp(), Lifetime(), "PlayerXpView.LevelUp");
}

// Sends the request while the rows are still in place to be measured, then empties the list one
// frame later. On success levellingUp_ stays set when this ends; the LevelUpSignal handler clears
// it.
Async::Task<void> PlayerXpView::RunLevelUp() {
    // Until the level rises the button stays off; a request the service refuses (a level-up
    // already running, the points short) or a fault on the way gives it back at once.
    bool started = false;
    try {
        std::vector<Engine::Vec2> rows;
        if (auto* list = RewardList.Get())
            for (auto* item : RewardRows::Rows(*list))
                rows.push_back(ScreenPoints::CenterOf(*item).value_or(Engine::Vec2{}));
        // The answer has to come during Fire: started is read right afterwards, so without an
        // answer by then the request counts as refused. The callback also refers to a local of
        // this coroutine and must not be kept beyond it.
        Signals()->Fire(LevelUpRewards::LevelUpRequestSignal{std::move(rows), [&started](bool s) { started = s; }});
    } catch (...) {
        started = false;
        levellingUp_ = false;
        ShowLevelUpButton(!ButtonDisabled);
        throw;
    }
    if (!started) {
        levellingUp_ = false;
        ShowLevelUpButton(!ButtonDisabled);
        co_return;
    }
    co_await GetRuntime().Scheduler().NextFrame();
    // The list stays empty until the level has risen (the refresh that follows fills it).
    Rewards.clear();
    // The generation stays the same here; a sprite arriving now is dropped because its row lies
    // past the end of the emptied list.
    rows_.clear();
    if (auto* list = RewardList.Get()) RewardRows::Clear(*list);
}

void ShowPlayerXpViewCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>(
        [this] { signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<PlayerXpView>()}); });
}

}  // namespace Pebblefen::Rewards

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(PlayerXpViewButton, "PlayerXpViewButton", );

void PlayerXpViewButton::OnPointerClick(Engine::PointerEventData& e) {
    // Releasing the pointer after a drag does not count as a tap.
    if (!e.dragging && signals_) signals_->Fire(ShowPlayerXpViewCommand::Signal{});
}

}  // namespace Pebblefen::Rewards
