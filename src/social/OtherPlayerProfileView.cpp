/*
 * Shows one player's profile as a card and carries out the like, friend and block actions taken on
 * it. SetData copies the profile into currentProfileData_, fills the texts and binds the action
 * buttons; the send and like handlers read that copy when tapped, so they act on whichever profile
 * was set last. Likes, friends, requests and blocks already made are read from the saved player
 * record, and the buttons' state is derived from record and profile together. The backend's part
 * goes out as signals on the bus, while a like and a friend removal also change the local record
 * at once.
 */
#include "social/OtherPlayerProfileView.h"

#include <cstdio>
#include <ctime>

#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "social/BlockUserCommand.h"
#include "social/LikeSocialProfileCommand.h"
#include "social/RemoveFriendCommand.h"
#include "social/SendFriendRequestCommand.h"
#include "ui/AvatarPortrait.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IAvatarPortraits.h"

namespace Pebblefen::Social {

namespace {

// An empty reference is skipped in these helpers, so callers can pass a field the template left
// out without checking it first.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
// Switches the object that owns the button, so the whole button disappears; making it untappable
// is a separate matter, done through interactable.
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (auto* b = button.Get())
        if (auto* o = b->Owner()) o->SetActive(shown);
}
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}
// A button's click goes to `handler` alone.
void BindOnly(const Engine::Ref<Engine::Button>& button, std::function<void()> handler, std::weak_ptr<void> owner) {
    if (auto* b = button.Get()) {
        // SetData binds again for each profile. Without the clearing, a second profile would leave
        // two handlers on the button and one tap would run its action twice.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(handler), std::move(owner));
    }
}

}  // namespace

using View = OtherPlayerProfileView;
// Ties the template's field names to the members, so a renamed string here has to be renamed in
// the template too. Each cast names the member's exact type, which makes a field listed with the
// wrong type fail to compile.
PF_SIGNAL_VIEW(
    OtherPlayerProfileView, "OtherPlayerProfileView",
    .Field("UsernameText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::UsernameText))
        .Field("XpLevelText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::XpLevelText))
        .Field("TasksCompleted", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TasksCompleted))
        .Field("FriendOrders", static_cast<Engine::Ref<Engine::Text> View::*>(&View::FriendOrders))
        .Field("ActivityDate", static_cast<Engine::Ref<Engine::Text> View::*>(&View::ActivityDate))
        .Field("FriendCount", static_cast<Engine::Ref<Engine::Text> View::*>(&View::FriendCount))
        .Field("LikesCount", static_cast<Engine::Ref<Engine::Text> View::*>(&View::LikesCount))
        .Field("Avatar", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Avatar))
        .Field("LikeButton", static_cast<Engine::Ref<Engine::Toggle> View::*>(&View::LikeButton))
        .Field("AddFriendButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::AddFriendButton))
        .Field("SendFriendRequestButton",
               static_cast<Engine::Ref<Engine::Button> View::*>(&View::SendFriendRequestButton))
        .Field("RemoveFriendButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::RemoveFriendButton))
        .Field("SendRemoveRequestButton",
               static_cast<Engine::Ref<Engine::Button> View::*>(&View::SendRemoveRequestButton))
        .Field("BlockFriendButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::BlockFriendButton))
        .Field("SendBlockRequestButton",
               static_cast<Engine::Ref<Engine::Button> View::*>(&View::SendBlockRequestButton))
        .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton))
        .Field("FriendRequestPanel", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::FriendRequestPanel))
        .Field("UnfriendPanel", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::UnfriendPanel))
        .Field("FriendBlockPanel", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::FriendBlockPanel))
        .Field("FriendStatsMessage", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::FriendStatsMessage))
        .Field("FriendStatsPanel", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::FriendStatsPanel)));

// The optional services may be null and are tested where they are used: without settings the
// cooldown and the friend limit count as 0, without analytics no event is sent, without a
// formatter likes are plain digits, and without portraits the avatar slot stays as it is.
void OtherPlayerProfileView::Construct(
    std::shared_ptr<PlayerRecord> player, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    Di::Optional<Core::IServerSettings> settings, Di::Optional<Core::ISendAnalyticsCommand> analytics,
    Di::Optional<Framework::Core::INumberFormatter> numbers, Di::Optional<Ui::IAvatarPortraits> portraits) {
    player_ = std::move(player);
    time_ = std::move(time);
    settings_ = std::move(settings);
    analytics_ = std::move(analytics);
    numbers_ = std::move(numbers);
    portraits_ = std::move(portraits);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void OtherPlayerProfileView::Initialize() {
    // portrait_ stays null when the slot or the portrait service is absent; SetData tests it
    // before loading an avatar.
    if (auto* slot = Avatar.Get(); slot && portraits_) portrait_ = portraits_->Attach(*slot, false);
    // Bound once here and not in SetData, because closing does not depend on the profile. The same
    // goes for the panels' Cancel buttons below.
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    // Each confirm panel's "Cancel" hides it.
    for (const auto* panel : {&FriendRequestPanel, &UnfriendPanel, &FriendBlockPanel})
        if (auto* o = panel->Get())
            if (auto* cancel = o->Find("Cancel"))
                if (auto* button = cancel->GetComponent<Engine::Button>())
                    button->onClick.AddListener(
                        [o = panel->Get()->SelfRef()] {
                            // The handler keeps a reference to the panel and resolves it at each
                            // click, so it does not rely on a raw pointer taken during Initialize.
                            if (auto* p = o.Get()) p->SetActive(false);
                        },
                        Lifetime());
    Ui::SignalView::Initialize();
}

void OtherPlayerProfileView::Show() {
    Ui::SignalView::Show();
    // Friendships and blocks in the record may have changed since the data was set, so the buttons
    // are worked out again on each show. Before the first SetData this does nothing.
    RefreshRelationshipButtons();
}

std::string OtherPlayerProfileView::StatValue(const std::map<std::string, float>& stats, const std::string& key) {
    auto it = stats.find(key);
    // Absent and zero are different: a stored 0 is shown as "0", and only a missing key gives "?".
    // SetData relies on this to choose between the stats panel and the message.
    if (it == stats.end()) return Unknown;
    char text[32];
    // With %g a whole number has no decimal point. It writes at most six significant digits, so
    // even a negative value with an exponent fits well within the 32 bytes.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(it->second));
    return text;
}

std::string OtherPlayerProfileView::ActivityMonth(Framework::Data::SaveTime created) {
    // The smallest SaveTime stands for no activity, so it must be caught before the conversion
    // below turns it into a month.
    if (created <= Framework::Data::SaveTime::min()) return Unknown;
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(created.time_since_epoch()).count();
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts)) return Unknown;
    // tm_mon counts from 0 and tm_year from 1900: for March 2027 they are 2 and 127, giving
    // Months[2] and 127 + 1900, "Mar 2027".
    return std::string(Months[parts.tm_mon]) + " " + std::to_string(parts.tm_year + 1900);
}

std::string OtherPlayerProfileView::LevelText(const SocialProfileViewData& data) {
    // Levels are stored from 0, so a stored 0 is shown as "1" and 4 as "5". A negative level means
    // unknown and must not reach the addition, where -1 would come out as "0".
    if (data.IsTutorial || data.XpLevel < 0) return Unknown;
    return std::to_string(data.XpLevel + 1);
}

// Fills the card for a new profile and may run again on the same view. The profile has to be
// stored before the like and friend buttons are set up, since their methods read
// currentProfileData_ and return early without it.
void OtherPlayerProfileView::SetData(const std::any& data) {
    if (auto* toggle = LikeButton.Get()) {
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener([this](bool on) { LikeButtonClicked(on); }, Lifetime());
    }
    // The pointer form of any_cast gives null for another type or an empty value instead of
    // throwing. On refusal the previous profile stays current.
    const auto* profile = std::any_cast<SocialProfileViewData>(&data);
    if (!profile) {
        Engine::Log::Error("Invalid data type for OtherPlayerProfileView");
        return;
    }
    // A copy owned by the view: LikeButtonClicked raises the like count in it without touching the
    // caller's data.
    currentProfileData_ = *profile;
    const auto& d = *currentProfileData_;
    if (portrait_) portrait_->LoadAvatar(d.PlayerId, d.Avatar);
    SetText(UsernameText, d.Username);
    SetText(XpLevelText, LevelText(d));
    const std::string tasks = StatValue(d.Stats, "PlayerTasksCompleted");
    const std::string orders = StatValue(d.Stats, "PlayerFriendsServed");
    const std::string friends = StatValue(d.Stats, "FriendCount");
    SetText(TasksCompleted, tasks);
    SetText(FriendOrders, orders);
    // With 12 friends and a limit of 50 this reads "12/50". An unknown count stays a bare "?"
    // without the limit.
    SetText(FriendCount, friends == Unknown ? friends : friends + "/" + std::to_string(MaxSavedFriends()));
    SetText(ActivityDate, ActivityMonth(d.Created));
    // One missing stat is enough to swap the panel for the message, even if the other two are
    // known. The month and the level play no part in this.
    const bool anyUnknown = tasks == Unknown || orders == Unknown || friends == Unknown;
    SetShown(FriendStatsMessage, anyUnknown);
    SetShown(FriendStatsPanel, !anyUnknown);
    ShowLikes(d.Likes);
    InitializeLikeButton();
    if (auto* toggle = LikeButton.Get())
        Engine::Log::Info(std::string("[SetData] Final button state - isOn: ") + (toggle->isOn ? "True" : "False") +
                          ", interactable: " + (toggle->interactable ? "True" : "False"));
    InitializeAddFriendButton();
    BindOnly(
        AddFriendButton, [this] { OnAddFriendButtonClicked(); }, Lifetime());
    BindOnly(
        SendFriendRequestButton, [this] { OnSendFriendRequestButtonClicked(); }, Lifetime());
    BindOnly(
        RemoveFriendButton, [this] { OnRemoveFriendButtonClicked(); }, Lifetime());
    BindOnly(
        SendRemoveRequestButton, [this] { OnSendRemoveRequestButtonClicked(); }, Lifetime());
    BindOnly(
        BlockFriendButton, [this] { OnBlockFriendButtonClicked(); }, Lifetime());
    BindOnly(
        SendBlockRequestButton, [this] { OnSendBlockRequestButtonClicked(); }, Lifetime());
    // A confirm panel left open from the previous profile has to go: its send button reads the
    // current profile when tapped, so it would act on the new player.
    for (const auto* panel : {&FriendRequestPanel, &UnfriendPanel, &FriendBlockPanel}) SetShown(*panel, false);
    RefreshRelationshipButtons();
    // The fallback keeps a Reason on every view event, because SendAnalytics leaves out an empty
    // one.
    SendAnalytics("ViewOther", d.PlayerId, d.Reason.empty() ? "Unknown" : d.Reason);
}

void OtherPlayerProfileView::ShowLikes(int likes) {
    // 999 is still written in full; from 1000 on the formatter shortens the number, if there is
    // one.
    SetText(LikesCount, likes > 999 && numbers_ ? numbers_->ToKmb(likes, 1, true) : std::to_string(likes));
}

int OtherPlayerProfileView::MaxSavedFriends() const {
    // A limit of 0 without settings means no friend can be added: the add button is untappable and
    // the send handler refuses.
    return settings_ ? settings_->GetCachedValue<int>("MaxSavedFriends") : 0;
}

// True while the last recorded like of this player is younger than the cooldown. With 24 hours, a
// like at 10:00 blocks until just before 10:00 the next day; at 10:00 sharp liking is possible
// again. A player never liked, or a missing profile, record or clock, counts as no cooldown.
bool OtherPlayerProfileView::InCooldown() const {
    if (!currentProfileData_ || !player_ || !time_) return false;
    const auto& liked = player_->Data().LikedProfiles;
    auto it = liked.find(currentProfileData_->PlayerId);
    if (it == liked.end()) return false;
    const int hours = settings_ ? settings_->GetCachedValue<int>("ProfileLikeCooldownHours") : 0;
    return time_->Now() < it->second + std::chrono::hours(hours);
}

// Switches the toggle without it counting as a tap. If the change event reaches LikeButtonClicked
// during the call, the flag makes it return; otherwise setting it on would record a like, and
// setting it off would be answered by turning it back on.
void OtherPlayerProfileView::SetToggle(bool on) {
    auto* toggle = LikeButton.Get();
    if (!toggle) return;
    settingToggle_ = true;
    toggle->SetIsOn(on, false);
    settingToggle_ = false;
}

// Gives the toggle one of three states: off and untappable on the own profile, on and untappable
// during the cooldown, off and tappable otherwise. Once the cooldown has passed, the next SetData
// offers the like again.
void OtherPlayerProfileView::InitializeLikeButton() {
    auto* toggle = LikeButton.Get();
    if (!toggle || !currentProfileData_) return;
    const auto& d = *currentProfileData_;
    if (d.IsSelf) {
        SetToggle(false);
        toggle->interactable = false;
        Engine::Log::Info("[InitializeLikeButton] own profile: off, not interactable");
        return;
    }
    const bool cooling = InCooldown();
    SetToggle(cooling);
    toggle->interactable = !cooling;
    Engine::Log::Info(std::string("[InitializeLikeButton] likes ") + std::to_string(d.Likes) +
                      (cooling ? ", in cooldown: on, not interactable" : ": off, interactable"));
}

void OtherPlayerProfileView::LikeButtonClicked(bool isOn) {
    // The view's own switching through SetToggle ends here, before anything is recorded or sent.
    if (settingToggle_) return;
    if (!isOn) {
        // A like cannot be withdrawn.
        SetToggle(true);
        return;
    }
    if (!currentProfileData_) {
        Engine::Log::Error("No profile data available");
        return;
    }
    auto& d = *currentProfileData_;
    auto* toggle = LikeButton.Get();
    if (d.IsSelf) {
        Engine::Log::Info("Ignoring like on self profile");
        SetToggle(false);
        if (toggle) toggle->interactable = false;
        return;
    }
    // The toggle is not reset: the tap has left it on, which is how a profile in cooldown looks
    // anyway.
    if (InCooldown()) {
        Engine::Log::Info("Already in cooldown, ignoring click");
        return;
    }
    // Raises only the view's copy, so the viewer sees the like before the backend answers. The
    // count in that answer is not used, so this number stays until the next SetData.
    ++d.Likes;
    ShowLikes(d.Likes);
    // The stored time starts the cooldown that InCooldown checks, replacing the time of an earlier
    // like. It is cut to milliseconds before being stored.
    if (player_ && time_) {
        player_->Data().LikedProfiles[d.PlayerId] =
            std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
        player_->ForceSave();
    }
    // Together with the tap that turned it on, this gives the same state InitializeLikeButton sets
    // during a cooldown.
    if (toggle) toggle->interactable = false;
    Engine::Log::Info("Like recorded locally for " + d.PlayerId);
    SendAnalytics("LikeProfile", d.PlayerId);
    if (auto* signals = Signals())
        signals->Fire(LikeSocialProfileCommand::InvokeSignal{
            // The answer may come after the view is gone, so the callback holds a reference to the
            // view and not a plain this, and does nothing if it no longer resolves.
            d.PlayerId, [self = SelfRef<OtherPlayerProfileView>()](bool success, int newCount) {
                if (auto* view = self.Get()) view->OnLikeComplete(success, newCount);
            }});
}

// Logs the result and nothing more: after a failure the raised count and the cooldown both remain,
// so the viewer cannot like again at once.
void OtherPlayerProfileView::OnLikeComplete(bool success, int) {
    if (success)
        Engine::Log::Info("[OtherPlayerProfileView] Server sync successful for like");
    else
        Engine::Log::Warning("[OtherPlayerProfileView] Server sync failed for like, but local state preserved");
}

// Whether the button is shown and whether it can be tapped are decided apart. A player already
// asked still has the button, but untappable; the same holds at the limit: with a limit of 50, 49
// saved friends leave it tappable and 50 do not.
void OtherPlayerProfileView::InitializeAddFriendButton() {
    auto* button = AddFriendButton.Get();
    if (!button || !currentProfileData_ || !player_) return;
    const auto& d = *currentProfileData_;
    const auto& state = player_->Data();
    const bool friendOf = state.SavedFriends.count(d.PlayerId) > 0;
    SetShown(AddFriendButton, !d.IsTutorial && !d.IsSelf && !friendOf);
    button->interactable = state.RequestedFriendship.count(d.PlayerId) == 0 &&
                           static_cast<int>(state.SavedFriends.size()) < MaxSavedFriends();
}

// Derives the three buttons from the record. A friend gets remove alone, a stranger add and block,
// a blocked stranger add alone, and the own profile none. Call it after any change to SavedFriends
// or BlockedUsers that the open card should reflect.
void OtherPlayerProfileView::RefreshRelationshipButtons() {
    if (!currentProfileData_ || !player_) return;
    const auto& d = *currentProfileData_;
    // The tutorial's card is settled before the record is consulted, so no friend entry can bring
    // a button back.
    if (d.IsTutorial) {
        SetShown(RemoveFriendButton, false);
        SetShown(BlockFriendButton, false);
        SetShown(AddFriendButton, false);
        return;
    }
    const auto& state = player_->Data();
    const bool friendOf = state.SavedFriends.count(d.PlayerId) > 0;
    const bool blocked = state.BlockedUsers.count(d.PlayerId) > 0;
    InitializeAddFriendButton();
    SetShown(RemoveFriendButton, !d.IsSelf && friendOf);
    SetShown(BlockFriendButton, !d.IsSelf && !blocked && !friendOf);
}

// These three only open the confirm panel. Nothing is sent or changed until the panel's own button
// runs the matching OnSend method.
void OtherPlayerProfileView::OnAddFriendButtonClicked() { SetShown(FriendRequestPanel, true); }
void OtherPlayerProfileView::OnRemoveFriendButtonClicked() { SetShown(UnfriendPanel, true); }
void OtherPlayerProfileView::OnBlockFriendButtonClicked() { SetShown(FriendBlockPanel, true); }

void OtherPlayerProfileView::OnSendFriendRequestButtonClicked() {
    if (!currentProfileData_ || !player_) {
        Engine::Log::Error("[SendFriendRequest] No profile data available");
        return;
    }
    // Copied, so the id stays the same even if handling the signal replaces the current profile.
    const std::string id = currentProfileData_->PlayerId;
    const auto& state = player_->Data();
    // The add button is already untappable in these cases, but the record can change while the
    // confirm panel is open, so both conditions are tested again at the moment of sending.
    if (state.RequestedFriendship.count(id)) {
        Engine::Log::Warning("[SendFriendRequest] Friend request already sent");
        return;
    }
    if (static_cast<int>(state.SavedFriends.size()) >= MaxSavedFriends()) {
        Engine::Log::Warning("[SendFriendRequest] Friend limit reached");
        return;
    }
    Engine::Log::Info("[SendFriendRequest] Sending friend request to " + id);
    SendAnalytics("AddFriend", id);
    if (auto* signals = Signals()) signals->Fire(SendFriendRequestCommand::InvokeSignal{.TargetFriendId = id});
    SetShown(FriendRequestPanel, false);
    // Set directly, because this method does not write the request into the record from which
    // InitializeAddFriendButton works. The next refresh goes by the record again.
    if (auto* button = AddFriendButton.Get()) button->interactable = false;
}

void OtherPlayerProfileView::OnSendRemoveRequestButtonClicked() {
    if (!currentProfileData_ || !player_) {
        Engine::Log::Error("[RemoveFriend] No profile data available");
        return;
    }
    const std::string id = currentProfileData_->PlayerId;
    auto& state = player_->Data();
    // The friendship may have ended while the panel was open. Then no event or signal goes out;
    // the panel closes and the buttons are brought in line with the record.
    if (!state.SavedFriends.count(id)) {
        Engine::Log::Warning("[RemoveFriend] User " + id + " is not currently a saved friend");
        SetShown(UnfriendPanel, false);
        RefreshRelationshipButtons();
        return;
    }
    Engine::Log::Info("[RemoveFriend] Removing user " + id);
    SendAnalytics("RemoveFriend", id);
    // At once here; the command removes it again and saves once the backend has answered.
    state.SavedFriends.erase(id);
    // Has to follow the erase, since it reads SavedFriends: remove disappears and add comes back,
    // along with block unless the player is blocked.
    RefreshRelationshipButtons();
    if (auto* signals = Signals()) signals->Fire(RemoveFriendCommand::InvokeSignal{id});
    SetShown(UnfriendPanel, false);
}

// Needs only the profile, not the player record. BlockedUsers is not written here, and since the
// card closes at the end the buttons are not refreshed; the next Show works them out.
void OtherPlayerProfileView::OnSendBlockRequestButtonClicked() {
    if (!currentProfileData_) {
        Engine::Log::Error("[BlockUser] No profile data available");
        return;
    }
    const std::string id = currentProfileData_->PlayerId;
    Engine::Log::Info("[BlockUser] Blocking user " + id);
    SendAnalytics("BlockUser", id);
    if (auto* signals = Signals()) signals->Fire(BlockUserCommand::InvokeSignal{id});
    SetShown(FriendBlockPanel, false);
    Close();
}

// All the card's actions share one event and are told apart by Type, such as "LikeProfile" or
// "BlockUser". Reason is added only when given, so those actions carry just Type and Id.
void OtherPlayerProfileView::SendAnalytics(const char* type, const std::string& id, const std::string& reason) {
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{{"Type", type}, {"Id", id}};
    if (!reason.empty()) parameters.emplace_back("Reason", reason);
    analytics_->Invoke(Core::ToString(Core::PebblefenEvents::SocialProfile), parameters);
}

}  // namespace Pebblefen::Social
