#pragma once
// The player's own profile card: the portrait, the name (edited in place), the like count, the
// level with its XP bar, the rewards the next level-up pays and the producers whose storage opens
// at the next level, and the level-up button. Opened from the top bar's player panel (no data).
//
// The level-up asks LevelUpRewards for it (LevelUpRequestSignal, with where the reward slots
// are): the service pays the level's rewards under its one ledger row "xplevel:{level}" and then
// raises the level, so a second press, a press from another level view or a replay after a stop
// never pays a level twice. The view's own flag (a level-up running) clears on every way out of
// the sequence, a refused request or a fault included. Closing the view after a level-up lets
// the level-dependent offers look again.
//
// A name shorter than 3 characters is refused here (PROFILE_ERROR_MIN_3_CHARACTERS) and the old
// one restored; another name goes to the backend (UpdateProfileSignal), whose refusal shows its
// reason and restores the old name.
//
// Template fields: "AvatarWindowButton" (hidden while the avatar editor is not in the game),
// "EditButton", "LevelUpButton", "CloseButton" (Button), "NameInputField" (InputField),
// "PlayerLevelText", "PlayerLevelProgressText", "ErrorText", "LikeCountText" (Text),
// "PlayerLevelProgressSlider" (the bar's fill: its right edge follows the points),
// "RewardsParent" (the reward slots, in order: each an "Icon" image with a "Name" text; the
// first two show the level's rewards, the others the storage producers), "PlayerLevelIcon" (the
// level's star, lit once the level-up is there), "Portrait" (the slot of the layered portrait).
// The object named "RewardSlots" below the view marks where the rewards fly from (its active
// slots' icons, in order).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Core {
class INumberFormatter;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class IOnboardingSwitches;
}
namespace Pebblefen::Rewards {
class ISocialUserProvider;
class RewardInfo;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Ui {
class AudioClips;
class AvatarPortrait;
class IAvatarPortraits;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Social {

class MyProfileView : public Ui::SignalView {
public:
    static constexpr const char* TooShortKey = "PROFILE_ERROR_MIN_3_CHARACTERS";
    static constexpr const char* AvatarEditorView = "AvatarCustomizationView";
    static constexpr const char* LevelUpOnMenuOpen = "LevelUpOnMenuOpen";
    static constexpr const char* RewardSlotsName = "RewardSlots";
    static constexpr std::size_t LevelRewardSlots = 2;
    static constexpr int MinNameLength = 3;  // UTF-16 units
    static constexpr double OpenLevelUpDelay = 0.5;
    static constexpr double LevelRiseWait = 5;  // seconds the sequence waits for the level to rise

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    void Construct(std::shared_ptr<PlayerRecord> player, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Data::IDataLoader> dataLoader,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Rewards::RewardInfo> rewardInfo = {},
                   Di::Optional<Core::ILocalizedTextProvider> texts = {},
                   Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                   Di::Optional<Framework::Core::INumberFormatter> numbers = {},
                   Di::Optional<Ui::IAvatarPortraits> portraits = {},
                   Di::Optional<Producers::IOnboardingSwitches> onboarding = {},
                   Di::Optional<Ui::AudioClips> audio = {}, Di::Optional<Rewards::ISocialUserProvider> users = {});

    void Show() override;
    void Close() override;

    void UpdateXpValues();
    void UpdateRewards();
    // The level-up button: starts the sequence (nothing while one runs or the points fall short).
    void LevelUp();
    // The sequence; true when it levelled up.
    Async::Task<bool> LevelUpAsync();
    void EditName();
    void EndEditName();
    void ShowAvatarCustomization();

    // The number of UTF-16 units of a UTF-8 text (the name's length rule).
    static int Utf16Length(const std::string& text);

    bool DidLevelUp = false;
    bool IsCollecting() const { return collecting_; }
    bool IsEditing() const { return isEditing_; }
    int XpEarned() const { return xpEarned_; }
    int XpRequired() const { return xpRequired_; }

    Engine::Ref<Engine::Button> AvatarWindowButton, EditButton, LevelUpButton, CloseButton;
    Engine::Ref<Engine::InputField> NameInputField;
    Engine::Ref<Engine::Text> PlayerLevelText, PlayerLevelProgressText, ErrorText, LikeCountText;
    Engine::Ref<Engine::GameObject> PlayerLevelProgressSlider, RewardsParent, PlayerLevelIcon, Portrait;

protected:
    void Initialize() override;
    // Any data; starts a new display.
    void SetData(const std::any& data) override;

private:
    Async::Task<void> RunLevelUp();
    Async::Task<void> LevelUpOnOpen();
    Async::Task<void> FocusNameInput();
    Engine::GameObject* RewardSlotsRow() const;
    void SetError(const std::string& text);
    void ShowLikes();
    void ShowLevelIcon(bool enabled);

    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Framework::Core::INumberFormatter> numbers_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    std::shared_ptr<Producers::IOnboardingSwitches> onboarding_;
    std::shared_ptr<Ui::AudioClips> audio_;
    std::shared_ptr<Rewards::ISocialUserProvider> users_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Ui::AvatarPortrait* portrait_ = nullptr;
    std::vector<Di::Subscription> subscriptions_;
    std::string oldUsername_;
    int xpEarned_ = 0;
    int xpRequired_ = 0;
    bool isEditing_ = false;
    bool collecting_ = false;
    bool levelRose_ = false;
    int generation_ = 0;  // counts the slot fills, so a late sprite finds only its own fill
};

}  // namespace Pebblefen::Social
