#pragma once
// The player's level: the level (shown from 1), the experience bar with its points, the
// player's name and avatar, the rewards of the current level and the storage slots the next
// level opens. Once the points reach the level's requirement its level-up button asks
// LevelUpRewards for the level-up (the service pays the level's rewards, each flying from its
// row, and a second later raises the level); the view empties its list meanwhile. The view
// refreshes on every experience change while it lives; closing it after a level-up asks the
// shop to recompute its level-dependent offers once.
//
// Opened by ShowPlayerXpViewCommand::Signal (the heads-up display's level badge fires it), or
// directly with SignalView::ShowViewSignal for this class (no data).
//
// Template fields: "XpLevelLabel", "XpLabel", "UsernameLabel" (Text), "BarFill" (its right
// edge follows the fill), "RewardList" (the rows' parent; rows of "RowTemplate": "Icon",
// "Name"), "LevelUpButton", "CloseButton", "ProfileButton" (Button), "Portrait" (the slot the
// player's layered portrait fills; it draws the own avatar and follows its changes).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardRows.h"
#include "ui/IAvatarPortraits.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
struct SocialUser;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class ISocialUserProvider;
class RewardInfo;

class PlayerXpView : public Ui::SignalView {
public:
    // The player closed the view after a level-up (the offers that depend on the level look again).
    struct LevelUpSeenSignal {};

    static constexpr const char* NewSlotText = "New Slot!";
    static constexpr const char* TutorialTag = "PlayerXpView";

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                   std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<ISocialUserProvider> users,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Ui::IAvatarPortraits> portraits = {});

    void Show() override;
    void Close() override;

    // Every bound field and the rows, from the player record.
    void UpdateValues();
    void SetUser();
    void UserUpdated(const Data::SocialUser& user);
    // The level-up button: asks for the level-up once, with where the rows are.
    void LevelUp();
    // How much of its caption the level-up button shows while it cannot level up.
    static constexpr float kFadedCaption = 0.45f;

    // What the view shows (the bound fields).
    int XpLevel = 0;
    int XpEarned = 0;
    int XpTarget = 0;
    float XpFill = 0;
    bool ButtonDisabled = true;
    std::string Username;
    std::vector<RewardRow> Rewards;
    bool DidLevelUp = false;
    bool IsLevellingUp() const { return levellingUp_; }

    Engine::Ref<Engine::Text> XpLevelLabel, XpLabel, UsernameLabel;
    Engine::Ref<Engine::GameObject> BarFill, RewardList, Portrait;
    Engine::Ref<Engine::Button> LevelUpButton, CloseButton, ProfileButton;
    std::string RowTemplate = "Templates/Rewards/LevelRewardRow";
    float RowSpacing = 200;

protected:
    void Initialize() override;
    // Any data; only starts a new display.
    void SetData(const std::any& data) override;

private:
    Async::Task<void> RunLevelUp();
    void Draw();
    void ShowLevelUpButton(bool canLevelUp);
    void ApplyRewardSprite(std::size_t row, const std::string& sprite, int generation);

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<RewardInfo> rewardInfo_;
    std::shared_ptr<ISocialUserProvider> users_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    Di::Subscription xpUpdated_, levelRose_, userUpdated_;
    std::vector<Engine::Ref<Engine::GameObject>> rows_;
    int generation_ = 0;  // counts the row lists, so a late sprite finds only its own list
    bool levellingUp_ = false;
};

// Opens the level view; the heads-up display's level badge fires the signal.
class ShowPlayerXpViewCommand final : public Di::IInitializable {
public:
    struct Signal {};
    using Deps = Di::Deps<Di::SignalBus>;
    explicit ShowPlayerXpViewCommand(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}
    void Initialize() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards

namespace Pebblefen::Rewards {

// A tap on its object (the heads-up display's level badge) opens the level view.
class PlayerXpViewButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    void Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Rewards
