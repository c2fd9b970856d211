/*
 * Drives the settings popup: the saved options are copied into bindable properties, the bindings
 * draw those properties on the scene objects, and a tap on a switch flips its property and hands
 * the new value to a handler that writes the record, applies the effect and reports it to
 * analytics. Construct has to come before Start, which fills the properties and wires the taps;
 * Show and SetData then bring them up to date at an opening. The account buttons follow properties
 * that SettingsAccountSection writes, and other windows are opened by firing signals, not by
 * direct calls.
 */
#include "ui/SettingsView.h"

#include <algorithm>
#include <exception>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/SettingsState.h"
#include "framework/core/Haptics.h"
#include "framework/core/ICoreGameData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/Versioning.h"
#include "framework/data/CloudSaveCommand.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/RoundTripTime.h"
#include "platform/async/Scheduler.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlEscape.h"
#include "platform/engine/UrlOpener.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "ui/AudioClips.h"
#include "ui/CreditsView.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventTrigger.h"
#include "ui/FeedButtonView.h"
#include "ui/ISettingsViewSettings.h"
#include "ui/ITextEffects.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SettingsAccountSection.h"
#include "ui/SettingsController.h"

namespace Pebblefen::Ui {

using View = SettingsView;
using GameObjectRef = Engine::Ref<Engine::GameObject> View::*;
using TextRef = Engine::Ref<Engine::Text> View::*;

// Ties the field names to the view's members. An object reference that stays empty is tolerated:
// the code below tests Get() before it uses the object, so a popup without one of the buttons
// merely lacks that button's behaviour.
PF_SIGNAL_VIEW(SettingsView, "SettingsView",
               .Field("MusicToggle", static_cast<GameObjectRef>(&View::MusicToggle))
                   .Field("SoundToggle", static_cast<GameObjectRef>(&View::SoundToggle))
                   .Field("AmbientToggle", static_cast<GameObjectRef>(&View::AmbientToggle))
                   .Field("VibrationToggle", static_cast<GameObjectRef>(&View::VibrationToggle))
                   .Field("MergeHintsToggle", static_cast<GameObjectRef>(&View::MergeHintsToggle))
                   .Field("UnreadDialogToggle", static_cast<GameObjectRef>(&View::UnreadDialogToggle))
                   .Field("ToggleOnSprite", &View::ToggleOnSprite)
                   .Field("ToggleOffSprite", &View::ToggleOffSprite)
                   .Field("ContactUsButton", static_cast<GameObjectRef>(&View::ContactUsButton))
                   .Field("CreditsButton", static_cast<GameObjectRef>(&View::CreditsButton))
                   .Field("RewardHistoryButton", static_cast<GameObjectRef>(&View::RewardHistoryButton))
                   .Field("CollectionHistoryButton", static_cast<GameObjectRef>(&View::CollectionHistoryButton))
                   .Field("PrivacyPolicyButton", static_cast<GameObjectRef>(&View::PrivacyPolicyButton))
                   .Field("NewsButton", static_cast<GameObjectRef>(&View::NewsButton))
                   .Field("DiscordButton", static_cast<GameObjectRef>(&View::DiscordButton))
                   .Field("ResetPositionButton", static_cast<GameObjectRef>(&View::ResetPositionButton))
                   .Field("ResetShrinesButton", static_cast<GameObjectRef>(&View::ResetShrinesButton))
                   .Field("CloseButtonObject", static_cast<GameObjectRef>(&View::CloseButtonObject))
                   .Field("AppleSignInButton", static_cast<GameObjectRef>(&View::AppleSignInButton))
                   .Field("GoogleSignInButton", static_cast<GameObjectRef>(&View::GoogleSignInButton))
                   .Field("EmailSignInButton", static_cast<GameObjectRef>(&View::EmailSignInButton))
                   .Field("SignOutButton", static_cast<GameObjectRef>(&View::SignOutButton))
                   .Field("DeleteAccountButton", static_cast<GameObjectRef>(&View::DeleteAccountButton))
                   .Field("SignInGroup", static_cast<GameObjectRef>(&View::SignInGroup))
                   .Field("IdentityGroup", static_cast<GameObjectRef>(&View::IdentityGroup))
                   .Field("NotLinkedWarningIcon", static_cast<GameObjectRef>(&View::NotLinkedWarningIcon))
                   .Field("LinkProviderLabel", static_cast<TextRef>(&View::LinkProviderLabel))
                   .Field("EmailButtonLabel", static_cast<TextRef>(&View::EmailButtonLabel))
                   .Field("LastCloudSaveLabel", static_cast<TextRef>(&View::LastCloudSaveLabel))
                   .Field("UserIdLabel", static_cast<TextRef>(&View::UserIdLabel))
                   .Field("VersionLabel", static_cast<TextRef>(&View::VersionLabel))
                   .Field("MainWindow", static_cast<GameObjectRef>(&View::MainWindow))
                   .Field("SlideInDistance", &View::SlideInDistance)
                   .Field("SlideInDuration", &View::SlideInDuration));

namespace {
void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
void Write(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}
}  // namespace

// The Di::Optional arguments (audio clips, settings record, text effects, tweener) may be absent,
// and their members are tested before use. Of the others only signals_ is tested; the rest are
// dereferenced directly, so they must be present.
void SettingsView::Construct(
    Di::Optional<AudioClips> audioClips, std::shared_ptr<Framework::Core::Haptics> haptics,
    Di::Optional<SettingsRecord> settingsState, std::shared_ptr<ISettingsViewSettings> serverSettings,
    std::shared_ptr<Framework::Core::IPlayerSessionData> playerSessionData,
    std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand,
    std::shared_ptr<Framework::Data::CloudSaveCommand> cloudSaveCommand,
    std::shared_ptr<Framework::Core::ICoreGameData> gameData, std::shared_ptr<Backend::IAuthentication> authentication,
    std::shared_ptr<Core::ILocalizedTextProvider> localizedTextProvider,
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter,
    std::shared_ptr<Framework::Core::Versioning> versioning, Di::Optional<ITextEffects> textEffects,
    std::shared_ptr<Engine::IUrlOpener> urlOpener, std::shared_ptr<Engine::IClipboard> clipboard,
    std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Engine::IClock> clock,
    std::shared_ptr<BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    audioClips_ = audioClips.Shared();
    haptics_ = std::move(haptics);
    settingsState_ = settingsState.Shared();
    serverSettings_ = std::move(serverSettings);
    playerSessionData_ = std::move(playerSessionData);
    analytics_ = std::move(sendAnalyticsCommand);
    cloudSaveCommand_ = std::move(cloudSaveCommand);
    gameData_ = std::move(gameData);
    authentication_ = std::move(authentication);
    texts_ = std::move(localizedTextProvider);
    numberFormatter_ = std::move(numberFormatter);
    versioning_ = std::move(versioning);
    textEffects_ = textEffects.Shared();
    urlOpener_ = std::move(urlOpener);
    clipboard_ = std::move(clipboard);
    preferences_ = std::move(preferences);
    clock_ = std::move(clock);
    tweener_ = tweener.Shared();
    // Copied, not moved, because the base class is handed the same pointer just below.
    signals_ = signals;
    BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                  std::move(signals), std::move(viewPresenter), tweener);
}

void SettingsView::Awake() {
    BindableSignalView::Awake();
    // Taken in Awake, before a slide can move the window. SetSlide measures its offsets from this
    // point, so reading it in the middle of a slide would leave the popup displaced for good.
    if (auto* window = MainWindow.Get()) windowRestPosition_ = window->GetTransform().anchoredPosition;
}

void SettingsView::Start() {
    // The properties take the saved options before the taps are wired, because a tap flips
    // whatever value the property holds.
    InitializeState();
    WireTaps();
    BindableSignalView::Start();
}

void SettingsView::InitializeState() {
    // Runs once per view. Without the settings record nothing is filled, not even the server
    // switches and the version, and the flag stays down so that a later call can still do the
    // work.
    if (stateInitialized_ || !settingsState_) return;
    stateInitialized_ = true;
    const auto& record = settingsState_->Data();
    IsSoundEnabled.SetValue(record.IsSoundEnabled);
    IsMusicEnabled.SetValue(record.IsMusicEnabled);
    IsAmbientEnabled.SetValue(record.IsAmbientEnabled);
    IsBatterySaver.SetValue(record.IsBatterySaver);
    IsHighQuality.SetValue(record.IsHighQuality);
    IsVibrationEnabled.SetValue(record.IsVibrationEnabled);
    IsMergeHintsEnabled.SetValue(record.IsMergeHintsEnabled);
    IsPastDialogTabEnabled.SetValue(record.IsPastDialogTabEnabled);
    // Show does not read the server switches again, so a remote change made after this point is
    // not picked up by reopening the same view.
    IsIdentityEnabled.SetValue(serverSettings_->IdentityEnabled());
    VersionText.SetValue("Version " + versioning_->GetVersionText());
    IsDiscordEnabled.SetValue(serverSettings_->IsDiscordEnabled());
    IsCollectionHistoryEnabled.SetValue(serverSettings_->IsCollectionHistoryEnabled());
}

// Handlers accumulate: the object's EventTrigger is reused, or added when missing, and each call
// appends to its list. Calling this twice for one object makes both handlers run on a single
// click.
void SettingsView::AddClickHandler(Engine::GameObject* target, std::function<void(Engine::PointerEventData&)> handler) {
    if (!target) return;
    auto* trigger = target->GetComponent<EventTrigger>();
    if (!trigger) trigger = &target->AddComponent<EventTrigger>();
    trigger->PointerClick.push_back([handler = std::move(handler)](Engine::PointerEventData& e) {
        // A click that ends a drag is dropped, so a swipe that begins on a button does not press
        // it.
        if (!e.dragging) handler(e);
    });
}

void SettingsView::WireTaps() {
    // The handlers are stored in the buttons' triggers and not in the view, so they hold a Ref and
    // look the view up at each click; when it is gone the click does nothing.
    Engine::Ref<SettingsView> self = SelfRef<SettingsView>();
    auto tap = [self](const Engine::Ref<Engine::GameObject>& target, auto action) {
        AddClickHandler(target.Get(), [self, action](Engine::PointerEventData& e) {
            if (auto* view = self.Get()) action(*view, e);
        });
    };
    // tap is captured by reference because toggle is called only inside this function. The handler
    // built within outlives the function and therefore copies both member pointers.
    auto toggle = [&tap](const Engine::Ref<Engine::GameObject>& target, BindableProperty<bool> View::*property,
                         void (View::*handler)(bool)) {
        tap(target, [property, handler](View& view, Engine::PointerEventData&) {
            auto& value = view.*property;
            // The property flips first and the handler receives the new value. With music on, a
            // tap sets IsMusicEnabled to false, which the binding shows as ToggleOffSprite, and
            // then ToggleMusic(false) runs. Without a settings record the switch still flips on
            // screen, but the handler stops at WriteOption.
            value.SetValue(!value.Value());
            (view.*handler)(value.Value());
        });
    };
    toggle(MusicToggle, &View::IsMusicEnabled, &View::ToggleMusic);
    toggle(SoundToggle, &View::IsSoundEnabled, &View::ToggleSound);
    toggle(AmbientToggle, &View::IsAmbientEnabled, &View::ToggleAmbient);
    toggle(VibrationToggle, &View::IsVibrationEnabled, &View::ToggleVibration);
    toggle(MergeHintsToggle, &View::IsMergeHintsEnabled, &View::ToggleMergeHints);
    toggle(UnreadDialogToggle, &View::IsPastDialogTabEnabled, &View::TogglePastDialogTab);
    tap(ContactUsButton, [](View& view, Engine::PointerEventData&) {
        // ContactSupport is a coroutine that uses the view's members after its co_await, so it is
        // started with the view's Lifetime.
        view.GetRuntime().Scheduler().Start(view.ContactSupport(), view.Lifetime(), "SettingsView.ContactSupport");
    });
    tap(CreditsButton, [](View& view, Engine::PointerEventData&) { view.ShowCredits(); });
    tap(RewardHistoryButton, [](View& view, Engine::PointerEventData&) { view.ShowRewardHistory(); });
    tap(CollectionHistoryButton, [](View& view, Engine::PointerEventData&) { view.ShowCollectionHistory(); });
    tap(PrivacyPolicyButton, [](View& view, Engine::PointerEventData&) { view.ShowPrivacy(); });
    tap(DiscordButton, [](View& view, Engine::PointerEventData&) { view.OpenDiscord(); });
    tap(ResetPositionButton, [](View& view, Engine::PointerEventData&) { view.ResetPosition(); });
    tap(ResetShrinesButton, [](View& view, Engine::PointerEventData& e) {
        // The note shows over the middle of the shrine row, not at the row's edge.
        std::optional<Engine::Vec2> at = e.position;
        // The tap's own position remains the fallback when the button has no parent or the parent
        // yields no screen rectangle.
        if (auto* button = view.ResetShrinesButton.Get(); button && button->Parent())
            if (auto rect = Engine::ScreenRectOf(*button->Parent())) at = rect->Center();
        view.ResetIncompleteShrines(at);
    });
    tap(CloseButtonObject, [](View& view, Engine::PointerEventData&) {
        // The switches only request a save, so closing by this button forces one, and does so
        // before the view starts to close.
        if (view.settingsState_) view.settingsState_->ForceSave();
        view.Close();
    });
    // The label is a text component, so the click handler goes on the object that owns it.
    if (auto* label = UserIdLabel.Get())
        AddClickHandler(label->Owner(), [self](Engine::PointerEventData& e) {
            if (auto* view = self.Get()) view->CopyUserId(e.position);
        });
}

// A toggle without an Image gets no binding; its taps still change the option, only the picture
// does not follow.
void SettingsView::BindSwitch(BindableProperty<bool>& property, const Engine::Ref<Engine::GameObject>& toggle) {
    auto* object = toggle.Get();
    auto* image = object ? object->GetComponent<Engine::Image>() : nullptr;
    if (!image) return;
    // The binding keeps a Ref to the image and tests it at each change, so it does not depend on
    // the image still being there.
    Engine::Ref<Engine::Image> face = image->SelfRef<Engine::Image>();
    Bind(property, [this, face](const bool& on) {
        if (auto* i = face.Get()) i->sprite = on ? ToggleOnSprite : ToggleOffSprite;
    });
}

void SettingsView::SetupBindings() {
    BindSwitch(IsMusicEnabled, MusicToggle);
    BindSwitch(IsSoundEnabled, SoundToggle);
    BindSwitch(IsAmbientEnabled, AmbientToggle);
    BindSwitch(IsVibrationEnabled, VibrationToggle);
    BindSwitch(IsMergeHintsEnabled, MergeHintsToggle);
    BindSwitch(IsPastDialogTabEnabled, UnreadDialogToggle);
    Bind(IsDiscordEnabled, [this](const bool& on) { ShowObject(DiscordButton, on); });
    // The collection history comes with the collections: until its view exists its button stays
    // hidden and the reward history's sits alone in the middle.
    Bind(IsCollectionHistoryEnabled, [this](const bool& enabled) {
        // Two conditions must hold: the server switch is on, and the name resolves to a view. An
        // empty type means there is no window the button could open.
        const bool shown = enabled && !ViewType::Named("CollectionHistoryView").IsEmpty();
        ShowObject(CollectionHistoryButton, shown);
        auto* history = CollectionHistoryButton.Get();
        if (auto* rewards = RewardHistoryButton.Get(); rewards && history) {
            auto& at = rewards->GetTransform().anchoredPosition;
            // The two buttons mirror each other around the middle: with the collection button at x
            // = 170 the reward button goes to x = -170, and when the collection button is hidden
            // it moves to 0. The sign comes from the collection button's own position, which is
            // never changed here.
            at.x = shown ? -history->GetTransform().anchoredPosition.x : 0;
        }
    });
    // The account section shows only where the popup carries it.
    Bind(IsIdentityEnabled, [this](const bool& on) { ShowObject(IdentityGroup, on && AccountSectionBuilt()); });
    Bind(IsLinkAvailable, [this](const bool& on) { ShowObject(SignInGroup, on && AccountSectionBuilt()); });
    Bind(IsAppleLinkAvailable, [this](const bool& on) { ShowObject(AppleSignInButton, on && AccountSectionBuilt()); });
    Bind(IsGoogleLinkAvailable,
         [this](const bool& on) { ShowObject(GoogleSignInButton, on && AccountSectionBuilt()); });
    // The last branch also covers Hidden, which gets the "Link Email" text; that does not show,
    // because the button is switched off in the same step.
    Bind(EmailButton, [this](const EmailButtonMode& mode) {
        ShowObject(EmailSignInButton, mode != EmailButtonMode::Hidden && AccountSectionBuilt());
        Write(EmailButtonLabel, mode == EmailButtonMode::SignIn   ? "Sign in with Email"
                                : mode == EmailButtonMode::Unlink ? "Unlink Email"
                                                                  : "Link Email");
    });
    // The warning icon is not simply the opposite of the two buttons. With the section present,
    // exactly one side shows; without it, all three stay hidden whether the account is linked or
    // not.
    Bind(IsLinked, [this](const bool& linked) {
        ShowObject(SignOutButton, linked && AccountSectionBuilt());
        ShowObject(DeleteAccountButton, linked && AccountSectionBuilt());
        ShowObject(NotLinkedWarningIcon, !linked && AccountSectionBuilt());
    });
    // The news button is its FeedButtonView's: shown once the feed is unlocked, white and
    // opening the news window once a feed has come (refreshed on every Show).
    Bind(LinkProvider, [this](const std::string& v) { Write(LinkProviderLabel, "You are signed in with " + v); });
    Bind(LastCloudSave, [this](const std::string& v) { Write(LastCloudSaveLabel, "Last Cloud Save: " + v); });
    Bind(UserId, [this](const std::string& v) {
        // Written before the fit, because FitToText measures the text the label holds at that
        // moment.
        Write(UserIdLabel, v);
        if (auto* label = UserIdLabel.Get()) FitToText(*label);
    });
    Bind(VersionText, [this](const std::string& v) { Write(VersionLabel, v); });
}

// InitializeState fills the properties only once, so an option changed in the record since then
// reaches the switches here, before the base class shows the popup.
void SettingsView::Show() {
    if (settingsState_) {
        const auto& record = settingsState_->Data();
        IsSoundEnabled.SetValue(record.IsSoundEnabled);
        IsMusicEnabled.SetValue(record.IsMusicEnabled);
        IsAmbientEnabled.SetValue(record.IsAmbientEnabled);
        IsPastDialogTabEnabled.SetValue(record.IsPastDialogTabEnabled);
        IsMergeHintsEnabled.SetValue(record.IsMergeHintsEnabled);
    }
    if (auto* news = NewsButton.Get())
        if (auto* button = news->GetComponent<FeedButtonView>()) {
            // Refreshed first, so that the availability copied into the property is the current
            // one.
            button->Refresh();
            IsNewsAvailable.SetValue(button->IsNewsAvailable());
        }
    BindableSignalView::Show();
}

// Without a signed-in user the id becomes an empty string. The age of the last cloud save is
// worked out at the moment of the call, so the text does not advance while the popup stays open.
void SettingsView::RefreshData() {
    const auto user = authentication_->CurrentUser();
    UserId.SetValue(user ? user->UserId : std::string());
    LastCloudSave.SetValue(LastSaveText(preferences_->GetString(Framework::Data::CloudSaveCommand::LastSaveDateKey),
                                        clock_->UtcNow(), *numberFormatter_));
    if (auto* account = GetComponent<SettingsAccountSection>()) account->RefreshLinkState();
}

// The argument is not used. RefreshData comes first so that the account section has its link state
// before CompleteEmailLink, the last step, may start a sign-in flow on top of the popup.
void SettingsView::SetData(const std::any& /*data*/) {
    RefreshData();
    PlaySlideIn();
    if (settingsState_) {
        // Opening the settings is what clears the badge. The save is forced so that the cleared
        // flag is not lost if the game ends soon afterwards.
        settingsState_->Data().IsSettingsBadgeEnabled = false;
        settingsState_->ForceSave();
    }
    if (auto* account = GetComponent<SettingsAccountSection>())
        account->CompleteEmailLink();  // a sign-in link that opened the popup
}

// The component on this same object is the sign. It is looked up at each call, so a section added
// later counts from the next time a binding runs.
bool SettingsView::AccountSectionBuilt() const { return GetComponent<SettingsAccountSection>() != nullptr; }

// The current time is passed in, so the result depends only on the arguments. With a save at
// 12:00:00, a call at 12:00:59 gives "Just now"; at 12:01:00 the age is no longer below one minute
// and the formatter's duration followed by " ago" is returned.
std::string SettingsView::LastSaveText(const std::string& stored, Engine::UtcTime now,
                                       const Framework::Core::INumberFormatter& formatter) {
    if (stored.empty()) return "None";
    const auto saved = Framework::Data::RoundTripTime::Parse(stored);
    if (!saved) return "None";  // not a time the game wrote: as if no save had reached the cloud
    const auto age = now - *saved;
    // A saved time ahead of the clock gives a negative age, which is also below one minute and
    // reads "Just now".
    if (age < std::chrono::minutes(1)) return "Just now";
    return formatter.FormatDurationWithSeconds(std::chrono::duration_cast<Framework::Core::TimeSpan>(age)) + " ago";
}

void SettingsView::PlaySlideIn() {
    if (!MainWindow.Get()) return;
    // A slide still running would go on writing the same offset as the new one, so it is ended
    // first.
    if (tweener_ && slide_.IsActive()) tweener_->Kill(slide_);
    // The window is displaced at once, before the tween's first step, so it is not seen at rest
    // and then jumping away. Without a tweener the next line puts it straight back to rest.
    SetSlide(SlideInDistance);
    if (!tweener_) return SetSlide(0);
    Engine::Ref<SettingsView> self = SelfRef<SettingsView>();
    // The tween animates slideOffset_ down to 0 and leaves the position to SetSlide. Both
    // callbacks look the view up through a Ref, and the getter answers 0 when the view is gone.
    slide_ = tweener_
                 ->To([self] { return self.Get() ? self.Get()->slideOffset_ : 0.0f; },
                      [self](float v) {
                          if (auto* view = self.Get()) view->SetSlide(v);
                      },
                      0.0f, SlideInDuration, *MainWindow.Get())
                 .SetEase(Engine::Ease::OutExpo)
                 .SetRealTime();
}

// The offset is subtracted from the resting height: with a rest at y = 40 and an offset of 600 the
// window sits at y = -560, and an offset of 0 is the rest itself. slideOffset_ is kept in step
// because the tween's getter reads it.
void SettingsView::SetSlide(float offset) {
    slideOffset_ = offset;
    if (auto* window = MainWindow.Get())
        window->GetTransform().anchoredPosition = {windowRestPosition_.x, windowRestPosition_.y - offset};
}

// An empty type is dropped, so a button whose window has no view does nothing instead of firing a
// signal that names none.
void SettingsView::ShowView(ViewType type) {
    if (type.IsEmpty() || !signals_) return;
    signals_->Fire(ShowViewSignal{.ViewToShow = type});
}

void SettingsView::ShowCredits() { ShowView(ViewType::Of<CreditsView>()); }
void SettingsView::ShowRewardHistory() { ShowView(ViewType::Named("RewardHistoryView")); }
void SettingsView::ShowCollectionHistory() { ShowView(ViewType::Named("CollectionHistoryView")); }

// An empty address means there is no page, and the tap then has no effect; OpenDiscord follows the
// same rule.
void SettingsView::ShowPrivacy() {
    const std::string& url = gameData_->PrivacyPolicyUrl();
    if (!url.empty()) urlOpener_->Open(url);
}

void SettingsView::OpenDiscord() {
    const std::string url = serverSettings_->DiscordUrl();
    if (!url.empty()) urlOpener_->Open(url);
}

// The first step of the Toggle methods; the member pointer picks the flag to write. False means
// there is no record, and the callers then stop, so no volume, vibration or analytics event
// reflects a choice that was not stored.
bool SettingsView::WriteOption(bool Data::SettingsState::*field, bool on) {
    if (!settingsState_) return false;
    settingsState_->Data().*field = on;
    // Saved on the manager's schedule: a tap beside the popup closes it without its close
    // button's save, and the change must not wait for the next opening.
    settingsState_->RequestSave();
    return true;
}

void SettingsView::SendToggle(const char* type, bool on) {
    // The state goes out as text: switching the music off sends Type "Music" and Value "False".
    Framework::Core::EventParameters parameters{{"Type", type}, {"Value", on ? "True" : "False"}};
    analytics_->Invoke(Core::PebblefenEvents::ToggleSetting, parameters);
}

// Uses the same VolumeOf as SettingsController does at start, so an option switched here sounds as
// it will after the next start.
void SettingsView::SetVolume(const char* setting, bool on) {
    if (!audioClips_) return;
    if (auto* mixer = audioClips_->Mixer.Get()) mixer->SetFloat(setting, SettingsController::VolumeOf(on));
}

namespace {
void PlayOrPause(Engine::AudioSource* loop, bool on) {
    if (!loop) return;
    if (!on) return loop->Pause();
    // Asked before IsPlaying, so a loop that was paused, here or by SettingsController at start,
    // goes on from where it stopped. Play is left for a loop that is neither paused nor playing,
    // and one already playing is not restarted.
    if (loop->IsPaused()) return loop->UnPause();
    if (!loop->IsPlaying()) loop->Play();
}
}  // namespace

void SettingsView::ToggleMusic(bool on) {
    if (!WriteOption(&Data::SettingsState::IsMusicEnabled, on)) return;
    SetVolume(Engine::AudioMixer::MusicVolume, on);
    // The mixer volume mutes the music; the pause also halts the loop, so that it does not run on
    // unheard.
    if (audioClips_) PlayOrPause(audioClips_->Music.Get(), on);
    SendToggle("Music", on);
}

// Sound effects have no loop to pause, so the mixer volume alone turns them off.
void SettingsView::ToggleSound(bool on) {
    if (!WriteOption(&Data::SettingsState::IsSoundEnabled, on)) return;
    SetVolume(Engine::AudioMixer::SfxVolume, on);
    SendToggle("Sound", on);
}

void SettingsView::ToggleAmbient(bool on) {
    if (!WriteOption(&Data::SettingsState::IsAmbientEnabled, on)) return;
    SetVolume(Engine::AudioMixer::AmbientVolume, on);
    if (audioClips_) PlayOrPause(audioClips_->Ambient.Get(), on);
    SendToggle("Ambient", on);
}

void SettingsView::ToggleVibration(bool on) {
    if (!WriteOption(&Data::SettingsState::IsVibrationEnabled, on)) return;
    // Set directly, because SettingsController hands the option to the haptics only when it
    // initializes.
    haptics_->IsEnabled = on;
    SendToggle("Vibration", on);
}

void SettingsView::ToggleMergeHints(bool on) {
    if (!WriteOption(&Data::SettingsState::IsMergeHintsEnabled, on)) return;
    SendToggle("MergeHints", on);  // the board's hint reads the record
}

void SettingsView::TogglePastDialogTab(bool on) {
    if (!WriteOption(&Data::SettingsState::IsPastDialogTabEnabled, on)) return;
    SendToggle("PastDialogTab", on);  // the story's unread-dialog tab reads the record
}

// Battery saver asks for 30 frames per second, and switching it off asks for 60. No analytics
// event is sent for this option.
void SettingsView::ToggleBatterySaver(bool on) {
    if (!WriteOption(&Data::SettingsState::IsBatterySaver, on)) return;
    GetRuntime().SetTargetFrameRate(on ? 30 : 60);
}

void SettingsView::ToggleHighQuality(bool on) {
    // The game has one shader set: the option is kept for the day it has two.
    WriteOption(&Data::SettingsState::IsHighQuality, on);
}

// The view moves nothing itself; the work belongs to whoever listens for the signal.
void SettingsView::ResetPosition() {
    Engine::Log::Info("Resetting Position");
    if (signals_) signals_->Fire(ResetPositionSignal{});
}

void SettingsView::ResetIncompleteShrines(std::optional<Engine::Vec2> screenPosition) {
    Engine::Log::Info("Resetting unfinished shrine puzzles");
    if (signals_) signals_->Fire(ResetIncompleteShrinesSignal{});
    // The note is optional: without text effects or a position the reset signal has still been
    // fired.
    if (textEffects_ && screenPosition)
        textEffects_->SpawnTextEffect(ShrinesResetText, *screenPosition, 0, 0.5f, 1, 1, 0.5f);
}

void SettingsView::CopyUserId(Engine::Vec2 screenPosition) {
    if (textEffects_) textEffects_->SpawnTextEffect(CopiedText, screenPosition, 0, 0.5f, 1, 1, 0.5f);
    // Copies the property and not the label, so the clipboard gets the id as of the last
    // RefreshData, or an empty string when nobody was signed in.
    clipboard_->SetText(UserId.Value());
}

// Shows a message, uploads the progress, opens the help page with the user's id, hides the message
// and reports the contact. The page waits for the upload, because the id comes from its result.
Async::Task<void> SettingsView::ContactSupport() {
    if (signals_)
        signals_->Fire(ShowViewSignal{.ViewToShow = ViewType::Of<MessageView>(),
                                      .Data = MessageData{.Title = SupportTitle, .Message = SupportMessage}});
    // Read once before the co_await, so the save and the analytics event carry the same session
    // even if it changes meanwhile.
    const Framework::Core::Guid session = playerSessionData_->SessionGuid();
    std::optional<Backend::User> user;
    // A failed save must not end the flow, or the message would stay on screen. The user then
    // remains unset: the page opens with an empty userId, and the event goes out without "UserId".
    try {
        user = co_await cloudSaveCommand_->SaveToCloud(session, playerSessionData_->Metadata());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Exception with CloudSave ") + e.what());
    }
    const std::string userId = user ? user->UserId : std::string();
    const std::string host = serverSettings_->HelpSiteHost();
    // The id is escaped because it lands in a query string, where a character such as & would
    // otherwise begin another parameter. Without a host no page opens, but the message is still
    // hidden and the event sent.
    if (!host.empty()) urlOpener_->Open("https://" + host + "/help/?userId=" + Escape(userId));
    if (signals_) signals_->Fire(HideViewSignal{.ViewToHide = ViewType::Of<MessageView>()});
    Framework::Core::EventParameters parameters{{"SessionId", session.ToString()}};
    if (user) parameters.emplace_back("UserId", userId);
    analytics_->Invoke(Core::PebblefenEvents::ContactSupport, parameters);
}

std::string SettingsView::Escape(const std::string& url) { return Engine::EscapeUrl(url); }

// The label only grows, each side on its own: a size of 300 by 40 with a preferred size of 420 by
// 36 becomes 420 by 40, and a shorter text later keeps that size. The click handler for copying
// the id sits on this same object.
void SettingsView::FitToText(Engine::Text& label) {
    auto* owner = label.Owner();
    if (!owner) return;
    auto& rect = owner->GetTransform();
    const Engine::Vec2 preferred = label.PreferredSize();
    rect.sizeDelta.x = std::max(rect.sizeDelta.x, preferred.x);
    rect.sizeDelta.y = std::max(rect.sizeDelta.y, preferred.y);
}

}  // namespace Pebblefen::Ui
