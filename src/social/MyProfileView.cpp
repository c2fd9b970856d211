/*
 * Fills the profile card from the player record and runs two small flows on it, the name edit and
 * the level-up. UpdateXpValues is the common refresh: it copies the points and the level's
 * requirement into the view, which the level-up then checks, and refills the reward slots. The
 * level-up sends a request over the signal bus and learns of the result through another signal
 * that sets a flag it polls. The name edit likewise sends its change and waits for a success or
 * error signal. Widgets are looked up at each use and skipped when absent.
 */
#include "social/MyProfileView.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/PlayerState.h"
#include "framework/core/INumberFormatter.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "producers/effects/IOnboardingSwitches.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/PlayerXpView.h"
#include "rewards/RewardInfo.h"
#include "rewards/ScreenPoints.h"
#include "social/SocialUserProvider.h"
#include "ui/AudioClips.h"
#include "ui/AvatarPortrait.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IAvatarPortraits.h"
#include "ui/ViewType.h"

namespace Pebblefen::Social {

namespace {

// The first text and the first picture of a slot (its own or a child's).
Engine::Text* SlotText(Engine::GameObject& slot) {
    auto texts = slot.GetComponentsInChildren<Engine::Text>(true);
    return texts.empty() ? nullptr : texts.front();
}
Engine::Image* SlotImage(Engine::GameObject& slot) {
    auto images = slot.GetComponentsInChildren<Engine::Image>(true);
    return images.empty() ? nullptr : images.front();
}

// Clears a flag however the scope is left (an early return, a fault, a cancelled sequence).
class ClearOnExit {
public:
    explicit ClearOnExit(bool& flag) : flag_(flag) {}
    ~ClearOnExit() { flag_ = false; }
    // A copy would clear the flag at its own end, while the sequence still runs.
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    // Held by reference, so the flag has to outlive the guard.
    bool& flag_;
};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

using View = MyProfileView;
// The quoted texts are the names a template uses for its fields. A member can be renamed freely,
// but a changed text no longer matches the templates.
PF_SIGNAL_VIEW(MyProfileView, "MyProfileView",
               .Field("AvatarWindowButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::AvatarWindowButton))
                   .Field("EditButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::EditButton))
                   .Field("LevelUpButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::LevelUpButton))
                   .Field("CloseButton", static_cast<Engine::Ref<Engine::Button> View::*>(&View::CloseButton))
                   .Field("NameInputField", static_cast<Engine::Ref<Engine::InputField> View::*>(&View::NameInputField))
                   .Field("PlayerLevelText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::PlayerLevelText))
                   .Field("PlayerLevelProgressText",
                          static_cast<Engine::Ref<Engine::Text> View::*>(&View::PlayerLevelProgressText))
                   .Field("ErrorText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::ErrorText))
                   .Field("LikeCountText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::LikeCountText))
                   .Field("PlayerLevelProgressSlider",
                          static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::PlayerLevelProgressSlider))
                   .Field("RewardsParent", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardsParent))
                   .Field("PlayerLevelIcon",
                          static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::PlayerLevelIcon))
                   .Field("Portrait", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::Portrait)));

void MyProfileView::Construct(
    std::shared_ptr<PlayerRecord> player, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Framework::Core::INumberFormatter> numbers,
    Di::Optional<Ui::IAvatarPortraits> portraits, Di::Optional<Producers::IOnboardingSwitches> onboarding,
    Di::Optional<Ui::AudioClips> audio, Di::Optional<Rewards::ISocialUserProvider> users) {
    player_ = std::move(player);
    gameData_ = std::move(gameData);
    dataLoader_ = std::move(dataLoader);
    rewardInfo_ = std::move(rewardInfo);
    texts_ = std::move(texts);
    analytics_ = std::move(analytics);
    numbers_ = std::move(numbers);
    portraits_ = std::move(portraits);
    onboarding_ = std::move(onboarding);
    audio_ = std::move(audio);
    users_ = std::move(users);
    // Copied here and moved only in the base call below, because both this view and the base need
    // the tweener.
    tweener_ = tweener;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void MyProfileView::Initialize() {
    if (auto* button = AvatarWindowButton.Get()) {
        // The avatar editor opens from here once the game has it; until then the button is hidden.
        const bool editorBuilt = !Ui::ViewType::Named(AvatarEditorView).IsEmpty();
        if (auto* owner = button->Owner()) owner->SetActive(editorBuilt);
        button->onClick.AddListener([this] { ShowAvatarCustomization(); }, Lifetime());
    }
    if (auto* button = LevelUpButton.Get()) button->onClick.AddListener([this] { LevelUp(); }, Lifetime());
    if (auto* button = EditButton.Get()) button->onClick.AddListener([this] { EditName(); }, Lifetime());
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    if (auto* field = NameInputField.Get()) {
        // The name is read-only until EditName unlocks it, and EndEditName locks it again.
        field->interactable = false;
        // Leaving the field and pressing the edit button a second time both end the edit. One
        // action may trigger both, and EndEditName ignores the second because isEditing_ is
        // already false.
        field->onEndEdit.AddListener([this](const std::string&) { EndEditName(); }, Lifetime());
    }
    if (auto* signals = Signals()) {
        // Subscribes only to signals the bus has declared, so the view also works where the
        // service behind a signal is not set up. S cannot be deduced from the handler, hence the
        // explicit operator() calls below.
        auto listen = [&]<class S>(auto handler) {
            if (signals->IsDeclared<S>()) subscriptions_.push_back(signals->Subscribe<S>(handler, *this));
        };
        listen.operator()<SocialUserProvider::ProfileErrorSignal>(
            [this](const SocialUserProvider::ProfileErrorSignal& s) {
                if (auto* field = NameInputField.Get()) field->SetText(oldUsername_, false);
                SetError(s.Reason);
            });
        listen.operator()<SocialUserProvider::ProfileSuccessSignal>(
            [this](const SocialUserProvider::ProfileSuccessSignal& s) {
                SetError("");
                // An accepted name becomes the one a later refusal restores.
                oldUsername_ = s.user.Username.value_or("");
            });
        // The level has risen (the service's rise, after the rewards): the bar and slots follow.
        listen.operator()<Rewards::ExperienceTracker::LevelUpSignal>(
            [this](const Rewards::ExperienceTracker::LevelUpSignal&) { levelRose_ = true; });
        // Points may change while a level-up runs; UpdateXpValues looks at collecting_ and then
        // leaves the button off and the slot row hidden.
        listen.operator()<Rewards::ExperienceTracker::XpUpdatedSignal>(
            [this](const Rewards::ExperienceTracker::XpUpdatedSignal&) { UpdateXpValues(); });
    }
    if (auto* slot = Portrait.Get(); slot && portraits_) portrait_ = portraits_->Attach(*slot, false);
    Ui::SignalView::Initialize();
}

void MyProfileView::SetData(const std::any&) {
    SetError("");
    // A level-up from an earlier display must not make this display's Close announce one.
    DidLevelUp = false;
    UpdateXpValues();
    if (!player_) return;
    auto& record = player_->Data();
    if (!record.SocialProfile) {
        Engine::Log::Info("Creating new SocialProfile for avatar display");
        // Placed in the record itself, not in a copy, so that the dereferences below and ShowLikes
        // find a profile.
        record.SocialProfile.emplace();
    }
    if (portrait_) portrait_->LoadAvatar(record.SelfId.value_or(""), record.SocialProfile->Avatar);
    // The profile's name, else the own user's (a profile made before the name was chosen).
    std::string name = record.SocialProfile->Username.value_or("");
    // An unset name and an empty one are treated alike, so either falls back to the own user's
    // name.
    if (name.empty() && users_) name = users_->User().Username.value_or("");
    if (auto* field = NameInputField.Get()) field->SetText(name, false);
    ShowLikes();
    if (analytics_) {
        Framework::Core::EventParameters parameters{{"Type", "ViewSelf"}};
        analytics_->Invoke(Core::ToString(Core::PebblefenEvents::SocialProfile), parameters);
    }
}

void MyProfileView::Show() {
    Ui::SignalView::Show();
    // With the onboarding switch on, a level-up waiting for the player starts by itself.
    if (onboarding_ && onboarding_->IsEnabled(LevelUpOnMenuOpen) && player_ && gameData_ && GetScene() &&
        player_->Data().XpPoints >= gameData_->GetExperienceLevel(player_->Data().XpLevel).XpRequired)
        GetRuntime().Scheduler().Start(LevelUpOnOpen(), Lifetime(), "MyProfileView.LevelUpOnOpen");
}

// Goes through LevelUp like a button press and so passes the same checks. If the player pressed
// the button during the delay, the sequence already running turns this one away.
Async::Task<void> MyProfileView::LevelUpOnOpen() {
    co_await GetRuntime().Scheduler().Delay(OpenLevelUpDelay);
    LevelUp();
}

void MyProfileView::Close() {
    Ui::SignalView::Close();
    if (DidLevelUp) {
        // Cleared before the signal is fired, so a handler that closes the view again does not
        // announce the level-up twice.
        DidLevelUp = false;
        // The offers that depend on the level look again (as after the level view).
        if (auto* signals = Signals()) signals->Fire(Rewards::PlayerXpView::LevelUpSeenSignal{});
    }
}

void MyProfileView::ShowLikes() {
    auto* label = LikeCountText.Get();
    if (!label || !player_) return;
    const auto& profile = player_->Data().SocialProfile;
    const int likes = profile ? profile->Likes : 0;
    // 999 is written out in full and 1000 goes to the formatter; without a formatter 1000 is
    // written out too. A missing profile shows 0.
    label->text = likes > 999 && numbers_ ? numbers_->ToKmb(likes, 1, true) : std::to_string(likes);
}

void MyProfileView::SetError(const std::string& text) {
    if (auto* label = ErrorText.Get()) label->text = text;
}

void MyProfileView::ShowLevelIcon(bool enabled) {
    if (auto* icon = PlayerLevelIcon.Get())
        if (auto* image = icon->GetComponent<Engine::Image>())
            image->color = enabled ? Engine::Color::White() : Engine::Color{0.75f, 0.75f, 0.75f, 1};
}

// Runs on opening, on changed points and at the end of a level-up, refused or not. It reads the
// record afresh, so calling it again does no harm.
void MyProfileView::UpdateXpValues() {
    if (!player_ || !gameData_) return;
    const auto& record = player_->Data();
    xpEarned_ = record.XpPoints;
    xpRequired_ = gameData_->GetExperienceLevel(record.XpLevel).XpRequired;
    // The record counts levels from 0 and the player sees them from 1: a stored 4 is shown as 5,
    // while the requirement and rewards are looked up with 4.
    if (auto* label = PlayerLevelText.Get()) label->text = std::to_string(record.XpLevel + 1);
    if (auto* label = PlayerLevelProgressText.Get())
        label->text = std::to_string(xpEarned_) + "/" + std::to_string(xpRequired_);
    // The fill's right anchor is the share of the points: 150 of 200 gives 0.75, and 250 of 200 is
    // held at 1. A requirement of 0 shows a full bar instead of dividing by zero.
    if (auto* fill = PlayerLevelProgressSlider.Get())
        fill->GetTransform().anchorMax.x =
            xpRequired_ > 0 ? std::clamp(static_cast<float>(xpEarned_) / static_cast<float>(xpRequired_), 0.0f, 1.0f)
                            : 1.0f;
    UpdateRewards();
    ShowLevelIcon(xpEarned_ >= xpRequired_);
    if (auto* button = LevelUpButton.Get()) button->interactable = xpEarned_ >= xpRequired_ && !collecting_;
    // During a level-up the row stays hidden, otherwise a points signal would bring the slots back
    // while their rewards are flying.
    if (!collecting_)
        if (auto* row = RewardSlotsRow()) row->SetActive(true);
}

void MyProfileView::UpdateRewards() {
    auto* parent = RewardsParent.Get();
    if (!parent || !player_ || !gameData_) return;
    const int level = player_->Data().XpLevel;
    const auto& rewards = gameData_->GetExperienceLevel(level).Rewards;
    // Each refill takes a new number. If fill 7 asked for a sprite that arrives after fill 8 has
    // started, the numbers differ and the sprite is dropped instead of landing on another reward's
    // slot.
    const int generation = ++generation_;
    std::vector<Engine::GameObject*> slots;
    for (const auto& child : parent->Children()) slots.push_back(child.get());
    auto apply = [this, generation](Engine::Ref<Engine::GameObject> slot) {
        return [this, generation, slot, self = SelfRef<MyProfileView>()](const std::string& sprite) {
            // The view may be gone when the sprite arrives, so self has to be tested before
            // generation_, which is a member, is read.
            if (!self || generation != generation_) return;
            if (auto* o = slot.Get())
                if (auto* image = SlotImage(*o)) image->sprite = sprite;
        };
    };
    // With one reward the second slot is hidden; a third reward would have no slot here, since
    // later slots belong to the storage producers.
    for (std::size_t i = 0; i < slots.size() && i < LevelRewardSlots; ++i) {
        auto* slot = slots[i];
        const bool has = i < rewards.size();
        slot->SetActive(has);
        if (!has) continue;
        const auto& reward = rewards[i];
        // The amount under the picture (a reward without one, an item or a box, by its name).
        if (auto* text = SlotText(*slot)) {
            // An amount of "50" is printed as it is, while an empty text or "0" gives way to the
            // name.
            const std::string amount = rewardInfo_ ? rewardInfo_->GetRewardAmount(reward) : std::string();
            // The reward's own name wins; RewardInfo is asked only when that name is empty and the
            // service is there.
            const std::string name =
                !reward.Name.empty() || !rewardInfo_ ? reward.Name : rewardInfo_->GetRewardName(reward);
            text->text = amount.empty() || amount == "0" ? name : amount;
        }
        if (auto* image = SlotImage(*slot); image && rewardInfo_)
            image->sprite = rewardInfo_->GetRewardSpriteOrPlaceholder(reward, apply(slot->SelfRef()));
    }
    // The producers whose storage opens at the next level (as shown: the record's level + 2).
    std::vector<std::pair<Data::TileType, int>> storage;
    if (dataLoader_)
        for (const auto& [type, chain] : dataLoader_->TileConfig().Tiles) {
            // back() on an empty chain is undefined, so such a chain is passed over.
            if (chain.empty()) continue;
            const Data::TileData& last = chain.back();
            // Only the chain's last tile is looked at. With a stored level of 4 the player sees 5
            // and will next see 6, so producers with an unlock level of 6 are picked.
            if (last.Producer && last.Producer->StorageUnlockLevel == level + 2) storage.emplace_back(type, last.Level);
        }
    for (std::size_t i = LevelRewardSlots; i < slots.size(); ++i) {
        auto* slot = slots[i];
        // Storage entries count from 0 behind the reward slots: slot 2 takes the first entry, slot
        // 3 the second. Entries beyond the last slot are not shown, and slots without an entry are
        // hidden.
        const std::size_t k = i - LevelRewardSlots;
        const bool has = k < storage.size();
        slot->SetActive(has);
        if (!has) continue;
        if (auto* image = SlotImage(*slot))
            image->sprite =
                gameData_->GetMergeTileOrPlaceholder(storage[k].first, storage[k].second, apply(slot->SelfRef()));
    }
}

Engine::GameObject* MyProfileView::RewardSlotsRow() const {
    auto* owner = Owner();
    if (!owner) return nullptr;
    // The first object of that name below the view, inactive ones included.
    std::vector<Engine::GameObject*> open{owner};
    // Searches level by level, so the match nearest the view wins. The vector grows inside the
    // loop, which would invalidate iterators; that is why it is walked by index.
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (open[i]->Name() == RewardSlotsName) return open[i];
        for (const auto& child : open[i]->Children()) open.push_back(child.get());
    }
    return nullptr;
}

void MyProfileView::LevelUp() {
    Engine::Log::Info("LevelUp");
    if (!GetScene()) return;
    GetRuntime().Scheduler().Start(RunLevelUp(), Lifetime(), "MyProfileView.LevelUp");
}

// Keeps an exception of the sequence from leaving the task and logs how it ended. "Completed"
// means that it ran to its end, so it is True for a refused level-up as well, because the returned
// bool is not looked at.
Async::Task<void> MyProfileView::RunLevelUp() {
    bool completed = false, faulted = false;
    try {
        co_await LevelUpAsync();
        completed = true;
    } catch (const std::exception& e) {
        faulted = true;
        Engine::Log::Exception(e, "MyProfileView.LevelUp");
    }
    Engine::Log::Info(std::string("LevelUpAsync completed: ") + TrueFalse(completed) + " " + TrueFalse(faulted) +
                      " False");
}

// Checks the points last copied by UpdateXpValues, not the record. The running check and the
// setting of collecting_ have no suspension between them, so two presses cannot both get through.
Async::Task<bool> MyProfileView::LevelUpAsync() {
    Engine::Log::Info("Earned: " + std::to_string(xpEarned_) + " Required: " + std::to_string(xpRequired_));
    if (xpEarned_ < xpRequired_) {
        Engine::Log::Info("Not enough xp to level up");
        co_return false;
    }
    if (collecting_) co_return false;  // a sequence is already running
    collecting_ = true;
    const ClearOnExit clear(collecting_);
    if (auto* button = LevelUpButton.Get()) button->interactable = false;
    // Two yoyo loops scale the star up to 1.2 and back again.
    if (auto* icon = PlayerLevelIcon.Get(); icon && tweener_)
        tweener_->ScaleLocal(*icon, {1.2f, 1.2f}, 0.15).SetLoops(2, Engine::LoopType::Yoyo);

    // The rewards fly from the slots' icons, in order; the service pays each once.
    std::vector<Engine::Vec2> from;
    // Gathered before the row is hidden, since only active slots count. A slot whose centre cannot
    // be found adds a zero point, which keeps the later points matched to their rewards; a slot
    // without an image adds none.
    auto* row = RewardSlotsRow();
    if (row)
        for (const auto& slot : row->Children())
            if (slot->ActiveSelf())
                if (auto* image = SlotImage(*slot))
                    from.push_back(Rewards::ScreenPoints::CenterOf(*image->Owner()).value_or(Engine::Vec2{}));
    // The answer has to come while Fire runs, because it is read right after. With no bus or no
    // answering handler it stays false and counts as a refusal.
    bool started = false;
    // Reset before the request, so an earlier rise is not taken for this one and a rise during
    // Fire is not lost.
    levelRose_ = false;
    if (auto* signals = Signals())
        signals->Fire(Rewards::LevelUpRewards::LevelUpRequestSignal{std::move(from), [&](bool s) { started = s; }});
    if (!started) {
        Engine::Log::Info("LevelUp refused: a level-up is running or the points fall short");
        UpdateXpValues();
        co_return false;
    }
    if (row) row->SetActive(false);
    auto& scheduler = GetRuntime().Scheduler();
    co_await scheduler.NextFrame();
    if (audio_)
        if (auto* sound = audio_->LevelUp2.Get()) sound->Play();
    // The service raises the level a second after the rewards.
    for (double waited = 0; !levelRose_ && waited < LevelRiseWait; waited += 0.1) co_await scheduler.Delay(0.1);
    // False when the wait of about fifty steps of 0.1 seconds ran out. DidLevelUp then stays unset
    // and the caller gets false, but the card is still refreshed.
    const bool rose = levelRose_;
    if (rose) DidLevelUp = true;
    // Cleared by hand because the guard acts only on return: with the flag still set, the refresh
    // below would leave the button off and the row hidden.
    collecting_ = false;
    UpdateXpValues();
    co_return rose;
}

// Reads the byte length of each character from its first byte. Characters of four bytes are a
// surrogate pair in UTF-16 and count 2, others count 1. "Zoë" has four bytes but 3 units and
// passes the minimum, while a single emoji of four bytes has 2 and does not. A stray continuation
// byte counts as one unit, and a cut-off last character just ends the loop.
int MyProfileView::Utf16Length(const std::string& text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

void MyProfileView::EditName() {
    SetError("");
    // A second press on the edit button finishes the edit.
    if (isEditing_) {
        EndEditName();
        return;
    }
    isEditing_ = true;
    if (auto* field = NameInputField.Get()) {
        field->interactable = true;
        // Kept before the player types: EndEditName compares with it to see a change, and a
        // refusal puts it back.
        oldUsername_ = field->text();
        // Focused a frame later: the tap on the edit button would take the focus away again.
        if (GetScene()) GetRuntime().Scheduler().Start(FocusNameInput(), Lifetime(), "MyProfileView.EditName");
    }
}

Async::Task<void> MyProfileView::FocusNameInput() {
    co_await GetRuntime().Scheduler().NextFrame();
    // The edit may have ended during the frame waited, and a locked field should not take the
    // focus.
    if (auto* field = NameInputField.Get(); field && isEditing_ && !field->IsFocused()) field->ActivateInputField();
}

void MyProfileView::EndEditName() {
    if (!isEditing_) return;
    // Cleared before anything else, so a further end-of-edit event, such as one set off by the
    // deactivation below, returns at once.
    isEditing_ = false;
    auto* field = NameInputField.Get();
    if (!field) return;
    const std::string name = field->text();
    // "Al" has 2 units, so the error is shown and the old name returns. An unchanged name sends
    // nothing.
    if (Utf16Length(name) < MinNameLength) {
        SetError(texts_ ? texts_->GetLocalString(TooShortKey) : std::string(TooShortKey));
        field->SetText(oldUsername_, false);
    } else if (name != oldUsername_) {
        Engine::Log::Info("Save!");
        // The field already shows the new name, but oldUsername_ keeps the old one until the
        // success signal, so that a refusal can still restore it.
        if (auto* signals = Signals()) signals->Fire(SocialUserProvider::UpdateProfileSignal{.Username = name});
    }
    field->interactable = false;
    if (field->IsFocused()) field->DeactivateInputField();
}

void MyProfileView::ShowAvatarCustomization() {
    // Closing first also announces a level-up made on this card before the editor is asked for.
    Close();
    if (auto* signals = Signals())
        signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(AvatarEditorView),
                                                     .OverlayClickClosesView = false});
}

}  // namespace Pebblefen::Social
