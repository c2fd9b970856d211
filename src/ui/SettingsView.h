#pragma once
// The settings popup, opened from the settings buttons of both HUD bars and by the cloud-save
// prompt's "yes". It slides up into place each time it opens and holds:
// - six switches (music, sound effects, ambient sound, vibration, merge hints, the past-dialog
//   tab): a tap flips the switch's face, writes the option into the settings record, asks for a
//   save (an option changed just before the popup is closed by a tap beside it is kept), applies
//   it at once (the mixer's volume, the music and ambient loops, the haptics) and reports it;
// - information rows: the player's id (a tap copies it, with a floating "Copied!"), the version
//   and how long ago the progress last reached the cloud;
// - navigation and help: credits, reward history, the privacy policy, the community page (while
//   the remote switch is on), a reset of the avatar's position, and contact support, which
//   uploads a support copy of the saves and opens the help page with the player's id, whatever
//   the upload's outcome.
// Opening it clears the top bar's settings badge. The account section (SettingsAccountSection:
// link state, sign-in buttons, sign-out and deletion) shows while identity is on; the collection
// history stays hidden until its feature comes. The news button (a FeedButtonView) shows once the
// news feed is unlocked and opens the news window once a feed has come.
//
// Template fields: the switches "MusicToggle", "SoundToggle", "AmbientToggle",
// "VibrationToggle", "MergeHintsToggle", "UnreadDialogToggle" (objects with an Image),
// "ToggleOnSprite", "ToggleOffSprite" (sprite addresses); the buttons "ContactUsButton",
// "CreditsButton", "RewardHistoryButton", "CollectionHistoryButton", "PrivacyPolicyButton",
// "NewsButton", "DiscordButton", "ResetPositionButton", "ResetShrinesButton" (the row that
// restarts unfinished shrine puzzles), "CloseButtonObject"; the account
// section's "AppleSignInButton", "GoogleSignInButton", "EmailSignInButton", "SignOutButton",
// "DeleteAccountButton", "SignInGroup", "IdentityGroup", "NotLinkedWarningIcon"; the labels
// "LinkProviderLabel", "EmailButtonLabel", "LastCloudSaveLabel", "UserIdLabel", "VersionLabel"
// (Text); "MainWindow" (the panel that slides), "SlideInDistance" (1280), "SlideInDuration"
// (0.6). Any of them may be missing.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Backend {
class IAuthentication;
}
namespace Engine {
class IClipboard;
class IClock;
class IUrlOpener;
class Image;
class Preferences;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class Haptics;
class ICoreGameData;
class INumberFormatter;
class IPlayerSessionData;
class Versioning;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class CloudSaveCommand;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class SettingsState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Ui {

class AudioClips;
class ISettingsViewSettings;
class ITextEffects;

class SettingsView : public BindableSignalView {
public:
    // Fired by the reset-position control: whoever walks the player's avatar puts it back.
    struct ResetPositionSignal {};
    // The player asked to start the unfinished shrine puzzles afresh (the shrine boards hear it).
    struct ResetIncompleteShrinesSignal {};

    enum class EmailButtonMode : std::int32_t { Hidden = 0, SignIn = 1, Link = 2, Unlink = 3 };

    static constexpr const char* CopiedText = "Copied!";
    static constexpr const char* ShrinesResetText = "Shrine puzzles restarted";
    static constexpr const char* SupportTitle = "Contacting Support";
    static constexpr const char* SupportMessage = "Preparing the Ruridiv Ovoriruzu ...";
    // The news button's tint while no news has come.
    static constexpr Engine::Color NewsDisabledTint{185 / 255.0f, 174 / 255.0f, 169 / 255.0f, 1};

    using SettingsRecord = Framework::Data::ISaveManager<Data::SettingsState>;
    void Construct(Di::Optional<AudioClips> audioClips, std::shared_ptr<Framework::Core::Haptics> haptics,
                   Di::Optional<SettingsRecord> settingsState, std::shared_ptr<ISettingsViewSettings> serverSettings,
                   std::shared_ptr<Framework::Core::IPlayerSessionData> playerSessionData,
                   std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand,
                   std::shared_ptr<Framework::Data::CloudSaveCommand> cloudSaveCommand,
                   std::shared_ptr<Framework::Core::ICoreGameData> gameData,
                   std::shared_ptr<Backend::IAuthentication> authentication,
                   std::shared_ptr<Core::ILocalizedTextProvider> localizedTextProvider,
                   std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter,
                   std::shared_ptr<Framework::Core::Versioning> versioning, Di::Optional<ITextEffects> textEffects,
                   std::shared_ptr<Engine::IUrlOpener> urlOpener, std::shared_ptr<Engine::IClipboard> clipboard,
                   std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Engine::IClock> clock,
                   std::shared_ptr<BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Awake() override;
    void Start() override;
    void Show() override;
    using BindableSignalView::Show;

    void ShowCredits();
    void ShowRewardHistory();
    void ShowCollectionHistory();
    void ShowPrivacy();
    void OpenDiscord();
    void ToggleMusic(bool on);
    void ToggleSound(bool on);
    void ToggleAmbient(bool on);
    void ToggleVibration(bool on);
    void ToggleMergeHints(bool on);
    void TogglePastDialogTab(bool on);
    void ToggleBatterySaver(bool on);
    void ToggleHighQuality(bool on);
    // Uploads a support copy of the saves, then opens the help page with the player's id.
    Async::Task<void> ContactSupport();
    void ResetPosition();
    // Starts every unfinished shrine puzzle afresh (healed shrines stay healed); the row's tap
    // shows a short note at `screenPosition`.
    void ResetIncompleteShrines(std::optional<Engine::Vec2> screenPosition = std::nullopt);
    // The id row's tap: "Copied!" at `screenPosition`, the id on the clipboard.
    void CopyUserId(Engine::Vec2 screenPosition);

    // Taps (not drags) on `target` call `handler`; a missing target does nothing.
    static void AddClickHandler(Engine::GameObject* target, std::function<void(Engine::PointerEventData&)> handler);
    // URL-escapes a text the way the support links need it: a space becomes "%20", never "+".
    static std::string Escape(const std::string& url);
    // The last cloud save's age: "None" for no save (an empty or unreadable preference), "Just now"
    // under a minute, else the duration with seconds followed by " ago".
    static std::string LastSaveText(const std::string& stored, Engine::UtcTime now,
                                    const Framework::Core::INumberFormatter& formatter);
    // The label's rectangle grows, per axis, to the text's preferred size; it never shrinks.
    static void FitToText(Engine::Text& label);

    // Mirrors of the options.
    BindableProperty<bool> IsSoundEnabled, IsMusicEnabled, IsAmbientEnabled, IsVibrationEnabled, IsMergeHintsEnabled,
        IsPastDialogTabEnabled, IsBatterySaver, IsHighQuality;
    BindableProperty<bool> IsNewsAvailable, IsIdentityEnabled, IsLinkAvailable, IsAppleLinkAvailable,
        IsGoogleLinkAvailable, IsLinked, IsDiscordEnabled, IsCollectionHistoryEnabled;
    BindableProperty<EmailButtonMode> EmailButton{EmailButtonMode::Hidden};
    BindableProperty<std::string> LinkProvider{"Anonymous Account"}, UserId, VersionText, LastCloudSave;

    Engine::Ref<Engine::GameObject> MusicToggle, SoundToggle, AmbientToggle, VibrationToggle, MergeHintsToggle,
        UnreadDialogToggle;
    std::string ToggleOnSprite, ToggleOffSprite;
    Engine::Ref<Engine::GameObject> ContactUsButton, CreditsButton, RewardHistoryButton, CollectionHistoryButton,
        PrivacyPolicyButton, NewsButton, DiscordButton, ResetPositionButton, ResetShrinesButton, CloseButtonObject;
    Engine::Ref<Engine::GameObject> AppleSignInButton, GoogleSignInButton, EmailSignInButton, SignOutButton,
        DeleteAccountButton, SignInGroup, IdentityGroup, NotLinkedWarningIcon;
    Engine::Ref<Engine::Text> LinkProviderLabel, EmailButtonLabel, LastCloudSaveLabel, UserIdLabel, VersionLabel;
    Engine::Ref<Engine::GameObject> MainWindow;
    float SlideInDistance = 1280;
    float SlideInDuration = 0.6f;

    // Where the panel rests, and where it is in its slide (0 at rest).
    Engine::Vec2 WindowRestPosition() const { return windowRestPosition_; }
    float SlideOffset() const { return slideOffset_; }

    // The rows that follow the account (user id, last cloud save, the account section), as at
    // every opening, without the slide.
    void RefreshData();

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    void InitializeState();
    void WireTaps();
    void PlaySlideIn();
    void SetSlide(float offset);
    void ShowView(ViewType type);
    // Writes an option and asks for its save; false without the settings record.
    bool WriteOption(bool Data::SettingsState::*field, bool on);
    void SendToggle(const char* type, bool on);
    void SetVolume(const char* setting, bool on);
    // A switch's face follows its property.
    void BindSwitch(BindableProperty<bool>& property, const Engine::Ref<Engine::GameObject>& toggle);
    // The popup carries its account section (SettingsAccountSection).
    bool AccountSectionBuilt() const;

    std::shared_ptr<AudioClips> audioClips_;
    std::shared_ptr<Framework::Core::Haptics> haptics_;
    std::shared_ptr<SettingsRecord> settingsState_;
    std::shared_ptr<ISettingsViewSettings> serverSettings_;
    std::shared_ptr<Framework::Core::IPlayerSessionData> playerSessionData_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Framework::Data::CloudSaveCommand> cloudSaveCommand_;
    std::shared_ptr<Framework::Core::ICoreGameData> gameData_;
    std::shared_ptr<Backend::IAuthentication> authentication_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter_;
    std::shared_ptr<Framework::Core::Versioning> versioning_;
    std::shared_ptr<ITextEffects> textEffects_;
    std::shared_ptr<Engine::IUrlOpener> urlOpener_;
    std::shared_ptr<Engine::IClipboard> clipboard_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Di::SignalBus> signals_;

    bool stateInitialized_ = false;
    Engine::Vec2 windowRestPosition_;
    float slideOffset_ = 0;
    Engine::Tween slide_;
};

}  // namespace Pebblefen::Ui
