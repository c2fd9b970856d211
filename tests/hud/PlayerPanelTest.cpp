// The player's panel on the top bar and the own profile it opens, in the game's own
// user-interface scene: the panel's level, points and level-up state (pulse, shine, the hand of
// the first levels and when it shows), its tap; the profile's XP, next rewards and storage
// producers, its level-up (paid once through the level's ledger row, its flag cleared on every
// way out), the offers' refresh on closing, and the name's edit (accepted, too short, unchanged,
// refused by the backend).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/ITimeProvider.h"
#include "hud/HudInstall.h"
#include "hud/PlayerXpMiniView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/PlayerXpView.h"
#include "social/BlockUserCommand.h"
#include "social/LikeSocialProfileCommand.h"
#include "social/MyProfileView.h"
#include "social/OtherPlayerProfileView.h"
#include "social/PlayerProfileView.h"
#include "social/RemoveFriendCommand.h"
#include "social/SendFriendRequestCommand.h"
#include "social/ShowProfileCardCommand.h"
#include "social/SocialInstall.h"
#include "social/SocialUserProvider.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/SignalView.h"

namespace {

using namespace BoardTest;
using Pebblefen::Hud::PlayerXpMiniView;
using Pebblefen::Rewards::ExperienceTracker;
using Pebblefen::Rewards::LevelUpRewards;
using Pebblefen::Social::MyProfileView;
using Pebblefen::Social::OtherPlayerProfileView;
using Pebblefen::Social::SocialProfileViewData;
using Pebblefen::Social::SocialUserProvider;

// Runs the level panel and the profile views in a real user-interface scene and drives them as a
// player would, through taps, typed text and signals. The fixture starts one world with the hud
// and social parts installed; the card and editor fixtures further down build on it. Tests change
// the player's record or points, run frames or seconds so that views open and sequences finish,
// then compare what is shown with the record, the wallet, the reward ledger and the signals caught
// on the shared bus. Levels are stored from 0 and shown from 1 throughout.
class PlayerPanel : public testing::Test {
protected:
    PlayerPanel() : w(nullptr, true, true) {}
    void SetUp() override {
        w.BoardWith({{-5, 5, "ProducerCoffee", 0}});
        Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Hud::kSubsystem,
                                                     Pebblefen::Framework::Core::InstallLevel::Global, w.global);
        Pebblefen::Social::DeclareGlobalSignals(w.global);
        // Both install hooks are set before Start. NonLazy matters here: no test resolves the card
        // command, so it has to be created with the container to be listening when a profile
        // signal is fired.
        w.installUserInterface = [](Di::Container& c) {
            Pebblefen::Hud::InstallUserInterface(c);
            // The card opens from the profile command's data.
            c.BindInterfacesAndSelfTo<Pebblefen::Social::ShowProfileCardCommand>().AsSingle().NonLazy();
        };
        w.installGame = &Pebblefen::Hud::InstallGame;
        w.Start();
        // Catches the names the views send out, so a test can tell an accepted name from one
        // refused on the spot, which leaves the list empty.
        names_ = w.global.Bus().Subscribe<SocialUserProvider::UpdateProfileSignal>(
            [this](const SocialUserProvider::UpdateProfileSignal& s) { sentNames.push_back(s.Username); });
    }
    PlayerXpMiniView& Panel() { return *w.userInterface->Resolve<PlayerXpMiniView>(); }
    ExperienceTracker& Xp() { return *w.game->Resolve<ExperienceTracker>(); }
    MyProfileView* Profile() {
        // The search includes inactive objects, so a closed profile can still be found. A non-null
        // result therefore does not mean that the profile is on screen; Shown decides that.
        auto found = w.uiScene->FindObjectsOfType<MyProfileView>(true);
        return found.empty() ? nullptr : found.front();
    }
    MyProfileView* OpenProfile() {
        Panel().ShowProfile();
        // The view is looked up after a few frames, not straight after the tap. The result can be
        // null, which is why tests assert Shown before they use it.
        w.Frames(3);
        return Profile();
    }
    // Accepts null, and needs the object and its parents to be active, so a view under a hidden
    // parent counts as not shown.
    static bool Shown(Engine::Component* c) { return c && c->Owner() && c->Owner()->ActiveInHierarchy(); }
    // Counts claim keys over all ledger rows, so a level paid twice gives 2 whether the keys share
    // a row or not. The level is the stored one that was left: going from shown level 1 to 2 is
    // key "xplevel:0".
    int LevelRows(int level) {
        const auto& ledger =
            w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::RewardLedgerState>>()->Data();
        int n = 0;
        for (const auto& row : ledger.Rows)
            for (const auto& key : row.ClaimKeys) n += key == "xplevel:" + std::to_string(level);
        return n;
    }
    // Gives the reward slots in child order, hidden ones included. The pointers are borrowed from
    // the parent, so they hold only while its children stay.
    std::vector<Engine::GameObject*> Slots(MyProfileView& view) {
        std::vector<Engine::GameObject*> out;
        for (const auto& child : view.RewardsParent->Children()) out.push_back(child.get());
        return out;
    }
    // Clears the field before typing so the name replaces the old one instead of adding to it.
    // Deactivating the field ends the edit, and that is what submits the name; there is no
    // separate confirm press.
    void Type(MyProfileView& view, const std::string& name) {
        auto* field = view.NameInputField.Get();
        field->ActivateInputField();
        field->SetText("");
        field->Type(name);
        field->DeactivateInputField();
    }

    BoardWorld w;
    std::vector<std::string> sentNames;
    // Declared after the world and the list, so it is destroyed before both: its handler writes to
    // the list and its signal comes from the world's bus.
    Di::Subscription names_;
};

TEST_F(PlayerPanel, ItShowsTheLevelFromOneAndThePointsAndFollowsEveryChange) {
    // A new player has stored level 0, which the panel shows as 1.
    EXPECT_EQ(Panel().LevelText->text, "1");
    EXPECT_EQ(Panel().XpText->text, "0/10");
    EXPECT_FALSE(Panel().IsLevelUpAvailable());
    Xp().AddExperience(4);
    EXPECT_EQ(Panel().XpText->text, "4/10");
    // The bar's fill is its right anchor, as a fraction of the requirement: 4 of 10 points gives
    // 0.4.
    EXPECT_FLOAT_EQ(Panel().ProgressBar->GetTransform().anchorMax.x, 0.4f);
    EXPECT_FALSE(Panel().IsLevelUpAvailable());
    Xp().AddExperience(6);
    EXPECT_TRUE(Panel().IsLevelUpAvailable()) << "exactly the requirement is a level-up";
    w.Seconds(0.5);
    EXPECT_GT(Panel().XpSprite->GetTransform().localScale.x, 1.1f) << "the star pulses";
    Panel().ShowProfile();
    w.Frames(3);
    Profile()->LevelUpButton->onClick.Invoke();
    // Long enough for the level-up sequence to end; the checks below hold only after it has.
    w.Seconds(3);
    EXPECT_FALSE(Panel().IsLevelUpAvailable());
    EXPECT_EQ(Panel().XpSprite->GetTransform().localScale.x, 1.0f) << "the pulse stops at full size";
    EXPECT_EQ(Panel().LevelText->text, "2");
}

// The hand points at the star during the first three levels only, and not once the player has
// tapped the panel for this level-up.
TEST_F(PlayerPanel, TheHandIsPendingOnlyInTheFirstLevelsAndUntilTheFirstTap) {
    struct Case {
        int level;
        bool tappedBefore;
        bool handPending;
    };
    // Levels here are the stored ones, so 0 to 2 are the first three shown levels and 3 is already
    // the fourth. The last case is inside that range and loses the hand through the tap alone.
    const Case cases[] = {{0, false, true}, {2, false, true}, {3, false, false}, {7, false, false}, {1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.tappedBefore ? ", tapped" : ""));
        auto& player = w.Player();
        player.XpLevel = c.level;
        player.XpPoints = 0;
        Panel().UpdateXp();
        // Starts from a state without a level-up, so the checks below see it switch on instead of
        // finding one left from the case before.
        ASSERT_FALSE(Panel().IsLevelUpAvailable());
        // This tap comes while the points are still 0, before the level-up is available, and it
        // still keeps the hand away when the points arrive.
        if (c.tappedBefore) Panel().ShowProfile();
        // Takes the exact requirement from the game data, so the case meets the threshold whatever
        // the level's table entry says.
        player.XpPoints = w.global.Resolve<Pebblefen::Data::GameData>()->GetExperienceLevel(c.level).XpRequired;
        Panel().UpdateXp();
        EXPECT_TRUE(Panel().IsLevelUpAvailable());
        EXPECT_EQ(Panel().IsHandPending(), c.handPending);
        // After the level-up the state turns off and the next one starts afresh.
        player.XpPoints = 0;
        Panel().UpdateXp();
        EXPECT_FALSE(Panel().IsLevelUpAvailable());
        EXPECT_FALSE(Panel().IsHandPending());
        // Closes the profile that the tapped case opened, with frames for the closing to finish,
        // so it does not stay over the panel.
        if (auto* profile = Profile(); Shown(profile)) {
            profile->Close();
            w.Frames(30);
        }
    }
}

TEST_F(PlayerPanel, TheHandWaitsTwoQuietSecondsAfterATaskCompletesAndADialogHidesIt) {
    bool completing = true;
    // The test supplies the answer to whether a task is completing and flips it through the
    // captured local.
    Panel().TaskCompleting = [&completing] { return completing; };
    Xp().AddExperience(10);
    ASSERT_TRUE(Panel().IsHandPending());
    // StepHand is given the time in seconds, so the waits are exact and need no frames. The wait
    // starts at the first step that finds no task completing: 106 starts it, 107.9 is 1.9 s in,
    // and 108 reaches the 2 s.
    Panel().StepHand(100);
    Panel().StepHand(105);
    EXPECT_FALSE(Panel().IsHandShown()) << "a task is completing";
    completing = false;
    Panel().StepHand(106);
    Panel().StepHand(107.9);
    EXPECT_FALSE(Panel().IsHandShown()) << "not yet 2 s since the completion ended";
    Panel().StepHand(108);
    EXPECT_TRUE(Panel().IsHandShown());
    // A tutorial dialog hides it; it comes back 2 s after the dialog.
    Panel().OnDialogStep(true);
    // A dialog hides the hand but leaves it pending; these are separate states, and the pending
    // one is what lets the hand return.
    EXPECT_FALSE(Panel().IsHandShown());
    EXPECT_TRUE(Panel().IsHandPending());
    Panel().StepHand(120);
    Panel().OnDialogStep(false);
    // The wait starts over at the first step after the dialog: 121 starts it, 122.5 is 1.5 s in,
    // and 123 shows the hand. The step at 120, taken during the dialog, does not count.
    Panel().StepHand(121);
    Panel().StepHand(122.5);
    EXPECT_FALSE(Panel().IsHandShown());
    Panel().StepHand(123);
    EXPECT_TRUE(Panel().IsHandShown());
    // The tap opens the profile and puts the hand away.
    Panel().ShowProfile();
    EXPECT_FALSE(Panel().IsHandShown());
    // Unlike the dialog, the tap ends the pending state too, so no later step brings the hand back
    // for this level-up.
    EXPECT_FALSE(Panel().IsHandPending());
}

TEST_F(PlayerPanel, ATapOpensTheOwnProfileWithItsXpRewardsAndStorageProducers) {
    Xp().AddExperience(12);
    auto* view = OpenProfile();
    ASSERT_TRUE(Shown(view));
    EXPECT_EQ(view->PlayerLevelText->text, "1");
    // Points above the requirement are shown as they are, not capped at 10.
    EXPECT_EQ(view->PlayerLevelProgressText->text, "12/10");
    EXPECT_TRUE(view->LevelUpButton->interactable);
    auto slots = Slots(*view);
    // Two slots for rewards and at least one for producers; the checks below index into all three.
    ASSERT_GE(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->ActiveSelf()) << "the level's one reward";
    EXPECT_FALSE(slots[1]->ActiveSelf()) << "a level with one reward hides the second slot";
    // From the third slot on: the producers whose storage opens at the next level (shown 2).
    std::size_t storage = 0;
    // Only the last tile of a chain is looked at, and chains that are empty or end in a tile
    // without a producer are skipped. The level compared is the shown one: the player stands at 1,
    // so the next is 2.
    for (const auto& [type, chain] : w.global.Resolve<Pebblefen::Data::IDataLoader>()->TileConfig().Tiles)
        if (!chain.empty() && chain.back().Producer && chain.back().Producer->StorageUnlockLevel == 2) ++storage;
    // The first two slots belong to the rewards, so slot k holds producer k - 2. With one producer
    // found, slot 2 is on and slot 3 onwards is off. Starting k at 2 keeps the unsigned
    // subtraction from wrapping.
    for (std::size_t k = 2; k < slots.size(); ++k) EXPECT_EQ(slots[k]->ActiveSelf(), k - 2 < storage) << "slot " << k;
    // Three rewards: two slots.
    auto& levels = w.global.Resolve<Pebblefen::Data::GameData>()->ExperienceLevels;
    // Edits the shared game data in place, borrowing rewards from later levels so that the first
    // level has three.
    levels[0].Rewards.push_back(levels[1].Rewards[0]);
    levels[0].Rewards.push_back(levels[3].Rewards[0]);
    // The view filled its slots when it opened, so it has to be told to read the changed rewards.
    view->UpdateXpValues();
    EXPECT_TRUE(slots[0]->ActiveSelf());
    EXPECT_TRUE(slots[1]->ActiveSelf());
    EXPECT_EQ(slots[1]->GetComponentInChildren<Engine::Text>(true)->text, "20") << "the energy's amount";
}

TEST_F(PlayerPanel, ALevelUpPressedTwiceRunsOncePaysOnceAndTheCloseRefreshesTheOffers) {
    Xp().AddExperience(12);
    auto* view = OpenProfile();
    ASSERT_TRUE(Shown(view));
    int refreshes = 0;
    // The subscription is kept in a local so that it lasts for the whole test, both closings
    // included.
    auto seen =
        w.global.Bus().Subscribe<Pebblefen::Rewards::PlayerXpView::LevelUpSeenSignal>([&refreshes] { ++refreshes; });
    const int gems = w.Wallet().GemBalance();
    view->LevelUpButton->onClick.Invoke();
    // Pressed again before a frame has run, so the second press meets a sequence that has only
    // just been started.
    view->LevelUpButton->onClick.Invoke();
    w.Frames(1);
    EXPECT_TRUE(view->IsCollecting());
    w.Seconds(3);
    EXPECT_FALSE(view->IsCollecting());
    EXPECT_TRUE(view->DidLevelUp);
    EXPECT_EQ(w.Player().XpLevel, 1);
    // The surplus carries over: 12 points less the 10 required leaves 2, shown below against the
    // next level's 20.
    EXPECT_EQ(w.Player().XpPoints, 2);
    EXPECT_EQ(w.Wallet().GemBalance(), gems + 5) << "the level's 5 gems, once";
    // One claim for the level that was left, stored level 0, even though the button was pressed
    // twice.
    EXPECT_EQ(LevelRows(0), 1);
    EXPECT_EQ(view->PlayerLevelText->text, "2");
    EXPECT_EQ(view->PlayerLevelProgressText->text, "2/20");
    EXPECT_EQ(Panel().LevelText->text, "2");
    EXPECT_FALSE(Panel().IsLevelUpAvailable());
    // The same level asked again (a replay of the row): nothing more.
    w.game->Resolve<LevelUpRewards>()->GrantReward(0, 0, {270, 100});
    // Gives a second payment time to arrive, so the unchanged balance below means none was made.
    w.Seconds(2);
    EXPECT_EQ(w.Wallet().GemBalance(), gems + 5);
    view->Close();
    w.Frames(30);
    EXPECT_EQ(refreshes, 1);
    // Opened and closed without a level-up: no refresh.
    view = OpenProfile();
    view->Close();
    w.Frames(30);
    EXPECT_EQ(refreshes, 1);
}

// Every way out of the sequence clears its flag: points one short (nothing changes), a level-up
// the service refuses because one already runs (the button works again afterwards).
TEST_F(PlayerPanel, ALevelUpThatCannotRunLeavesTheButtonAlive) {
    Xp().AddExperience(9);
    auto* view = OpenProfile();
    ASSERT_TRUE(Shown(view));
    // Calls the view directly instead of through the button, so the view's own check of the points
    // is what stops the level-up.
    view->LevelUp();
    w.Frames(2);
    EXPECT_FALSE(view->IsCollecting());
    EXPECT_EQ(w.Player().XpLevel, 0) << "one point short";
    Xp().AddExperience(1);
    // Starts a level-up through the service, past the view. It is still running when the view asks
    // for its own, and that makes the service refuse.
    ASSERT_TRUE(w.game->Resolve<LevelUpRewards>()->LevelUp({}));
    view->LevelUp();
    w.Frames(2);
    EXPECT_FALSE(view->IsCollecting()) << "refused: a level-up already runs";
    w.Seconds(2);
    EXPECT_EQ(w.Player().XpLevel, 1);
    // The first level-up used all 10 points (9 + 1), so these 20 exactly meet the next level's
    // requirement.
    Xp().AddExperience(20);
    view->LevelUp();
    w.Seconds(3);
    EXPECT_EQ(w.Player().XpLevel, 2) << "the next level-up runs from the same view";
    EXPECT_FALSE(view->IsCollecting());
}

TEST_F(PlayerPanel, TheNameIsAcceptedRefusedWhenTooShortAndKeptWhenUnchanged) {
    // The social profile is optional in the record and has to exist before the name is set. Both
    // happen before the profile opens, because the field is expected to show the name from the
    // start.
    w.Player().SocialProfile.emplace();
    w.Player().SocialProfile->Username = "Ada";
    auto* view = OpenProfile();
    ASSERT_TRUE(Shown(view));
    EXPECT_EQ(view->NameInputField->text(), "Ada");
    struct Case {
        std::string typed;
        std::vector<std::string> sent;
        std::string shown;
        bool error;
    };
    const Case cases[] = {
        {"Al", {}, "Ada", true},                              // too short: refused here, the old name back
        {"Ada", {}, "Ada", false},                            // unchanged: nothing sent
        {"\xC3\x89va", {"\xC3\x89va"}, "\xC3\x89va", false},  // three characters (one of two bytes)
        {"Ada Lovely", {"Ada Lovely"}, "Ada Lovely", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sentNames.clear();
        // Each case has to start from "Ada". The first two leave it in the field, but an accepted
        // name stays there and must be put back.
        if (view->NameInputField->text() != "Ada") view->NameInputField->SetText("Ada", false);
        view->EditButton->onClick.Invoke();
        ASSERT_TRUE(view->IsEditing());
        Type(*view, c.typed);
        EXPECT_FALSE(view->IsEditing());
        EXPECT_EQ(sentNames, c.sent);
        EXPECT_EQ(view->NameInputField->text(), c.shown);
        EXPECT_EQ(view->ErrorText->text.empty(), !c.error) << view->ErrorText->text;
        if (c.error) {
            EXPECT_EQ(view->ErrorText->text, "Your name needs at least 3 characters.");
        }
    }
    // The backend refuses a name: its reason shows and the name before the edit comes back.
    view->NameInputField->SetText("Ada", false);
    view->EditButton->onClick.Invoke();
    Type(*view, "Rude Name");
    // The refusal arrives after the edit has ended and the name has been sent, so the view must
    // still know the earlier name to restore it.
    w.global.Bus().Fire(SocialUserProvider::ProfileErrorSignal{SocialUserProvider::RejectedReason});
    EXPECT_EQ(view->ErrorText->text, SocialUserProvider::RejectedReason);
    EXPECT_EQ(view->NameInputField->text(), "Ada");
}

TEST(ProfileNames, TheLengthCountsUtf16Units) {
    EXPECT_EQ(MyProfileView::Utf16Length(""), 0);
    // For plain ASCII, bytes and units agree; the cases below are where they part, with 3 bytes
    // giving 2 units and then 3 bytes giving 1.
    EXPECT_EQ(MyProfileView::Utf16Length("Ab"), 2);
    EXPECT_EQ(MyProfileView::Utf16Length("\xC3\x89v"), 2);     // É v
    EXPECT_EQ(MyProfileView::Utf16Length("\xE2\x82\xAC"), 1);  // €
    // The literal is split because a hex escape takes in every hex digit that follows, so an "a"
    // right after 9F would become part of the escape. Four bytes give a surrogate pair, and the
    // letter makes three units.
    EXPECT_EQ(MyProfileView::Utf16Length("\xF0\x9F\x8C\x9F"
                                         "a"),
              3);  // a star outside the BMP: two units
}

// ---- Another player's card ------------------------------------------------------------------

class ProfileCard : public PlayerPanel {
protected:
    void SetUp() override {
        // The base has to run first: it starts the world and declares the social signals
        // subscribed to below.
        PlayerPanel::SetUp();
        auto& bus = w.global.Bus();
        subs_.push_back(bus.Subscribe<Pebblefen::Social::LikeSocialProfileCommand::InvokeSignal>(
            [this](const Pebblefen::Social::LikeSocialProfileCommand::InvokeSignal& s) {
                likes.push_back(s.TargetUserId);
            }));
        subs_.push_back(bus.Subscribe<Pebblefen::Social::SendFriendRequestCommand::InvokeSignal>(
            [this](const Pebblefen::Social::SendFriendRequestCommand::InvokeSignal& s) {
                requests.push_back(s.TargetFriendId);
            }));
        subs_.push_back(bus.Subscribe<Pebblefen::Social::RemoveFriendCommand::InvokeSignal>(
            [this](const Pebblefen::Social::RemoveFriendCommand::InvokeSignal& s) { removals.push_back(s.FriendId); }));
        subs_.push_back(bus.Subscribe<Pebblefen::Social::BlockUserCommand::InvokeSignal>(
            [this](const Pebblefen::Social::BlockUserCommand::InvokeSignal& s) { blocks.push_back(s.FriendId); }));
    }
    // A profile with all its stats and no relationship to the player. Tests that need a friend, a
    // request or a block change the player's record under the same id.
    static SocialProfileViewData Stranger(const std::string& id = "bea") {
        SocialProfileViewData d;
        d.PlayerId = id;
        d.Username = "Bea";
        d.XpLevel = 4;
        d.Likes = 7;
        d.Stats = {{"PlayerTasksCompleted", 12}, {"PlayerFriendsServed", 3.5f}, {"FriendCount", 2}};
        // This is midnight UTC on the first of the month, so reading it in a zone west of UTC
        // would show the month before.
        d.Created = Pebblefen::Framework::Data::SaveTime(std::chrono::milliseconds(1803859200000));  // 2027-03-01
        return d;
    }
    OtherPlayerProfileView* Open(const SocialProfileViewData& data) {
        // Fires the signal that carries a fetched profile, and the card command opens the view
        // from it. Tests call this again while a card is open to show another profile.
        w.global.Bus().Fire(Pebblefen::Social::ViewSocialProfileCommand::ProfileViewDataSignal{data, false});
        w.Frames(3);
        auto found = w.uiScene->FindObjectsOfType<OtherPlayerProfileView>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Reads the button's own active flag, so the answer does not depend on whether its parents are
    // shown.
    static bool ButtonShown(const Engine::Ref<Engine::Button>& b) { return b->Owner()->ActiveSelf(); }
    // Counts back from the game's own time provider, not the system clock. The cast is needed
    // because saved times hold milliseconds and a finer clock does not convert to them implicitly.
    Pebblefen::Framework::Data::SaveTime HoursAgo(int hours) {
        auto now = w.global.Resolve<Pebblefen::Framework::Core::ITimeProvider>()->Now();
        return std::chrono::time_point_cast<std::chrono::milliseconds>(now - std::chrono::hours(hours));
    }

    std::vector<std::string> likes, requests, removals, blocks;
    std::vector<Di::Subscription> subs_;
};

TEST_F(ProfileCard, ItShowsTheLevelFromOneTheStatsAndTheMonthOrQuestionMarks) {
    auto* view = Open(Stranger());
    ASSERT_TRUE(Shown(view));
    EXPECT_EQ(view->UsernameText->text, "Bea");
    EXPECT_EQ(view->XpLevelText->text, "5") << "counted from 0 in the record, shown from 1";
    EXPECT_EQ(view->TasksCompleted->text, "12");
    EXPECT_EQ(view->FriendOrders->text, "3.5");
    // The count is shown against the friend limit of 25, the number that the "at the limit" case
    // below fills up.
    EXPECT_EQ(view->FriendCount->text, "2/25");
    EXPECT_EQ(view->ActivityDate->text, "Mar 2027");
    EXPECT_EQ(view->LikesCount->text, "7");
    EXPECT_TRUE(view->FriendStatsPanel->ActiveSelf());
    EXPECT_FALSE(view->FriendStatsMessage->ActiveSelf());
    // Without stats (a profile that could not be fetched: level -1): question marks and the message.
    SocialProfileViewData bare;
    bare.PlayerId = "cai";
    bare.Username = "Cai";
    view = Open(bare);
    EXPECT_EQ(view->XpLevelText->text, "?");
    EXPECT_EQ(view->TasksCompleted->text, "?");
    EXPECT_EQ(view->FriendOrders->text, "?");
    EXPECT_EQ(view->FriendCount->text, "?");
    EXPECT_EQ(view->ActivityDate->text, "?");
    EXPECT_FALSE(view->FriendStatsPanel->ActiveSelf());
    EXPECT_TRUE(view->FriendStatsMessage->ActiveSelf());
    // Data of another kind changes nothing.
    w.global.Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
        .ViewToShow = Pebblefen::Ui::ViewType::Of<OtherPlayerProfileView>(), .Data = std::string("bea")});
    w.Frames(2);
    // The string sent was the id of the profile shown before, so a card that accepted it would no
    // longer read "Cai".
    EXPECT_EQ(view->UsernameText->text, "Cai");
    EXPECT_EQ(view->CurrentProfile()->PlayerId, "cai");
}

// The friend buttons by relationship: shown, and whether the add button takes a tap.
TEST_F(ProfileCard, TheRelationshipButtonsFollowTheRelationship) {
    struct Case {
        const char* name;
        // Prepares one relationship by changing the player's record, the profile data or both; it
        // runs before the card opens.
        std::function<void(Pebblefen::Data::PlayerState&, SocialProfileViewData&)> setUp;
        bool add, addTappable, remove, block;
    };
    // A hidden add button and a disabled one are different results: a pending request or a full
    // friend list keeps the button visible but dead, while a friend, the tutorial or the own card
    // hides it. Blocking hides only the block button, so a blocked player can still be asked.
    const Case cases[] = {
        {"stranger", [](auto&, auto&) {}, true, true, false, true},
        {"friend", [](auto& p, auto& d) { p.SavedFriends[d.PlayerId] = {}; }, false, false, true, false},
        {"requested", [](auto& p, auto& d) { p.RequestedFriendship.insert(d.PlayerId); }, true, false, false, true},
        {"blocked", [](auto& p, auto& d) { p.BlockedUsers.insert(d.PlayerId); }, true, true, false, false},
        {"tutorial",
         [](auto&, auto& d) {
             d.IsTutorial = true;
             d.XpLevel = -1;
         },
         false, false, false, false},
        {"own card", [](auto&, auto& d) { d.IsSelf = true; }, false, false, false, false},
        {"at the limit",
         [](auto& p, auto&) {
             // Fills the list with 25 other players, f0 to f24. The card's player is not among
             // them, so the remove button stays hidden.
             for (int i = 0; i < 25; ++i) p.SavedFriends["f" + std::to_string(i)] = {};
         },
         true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& player = w.Player();
        // The cases share one player, so what an earlier case or its sent request left behind has
        // to go first.
        player.SavedFriends.clear();
        player.RequestedFriendship.clear();
        player.BlockedUsers.clear();
        auto data = Stranger();
        c.setUp(player, data);
        auto* view = Open(data);
        ASSERT_TRUE(Shown(view));
        // Makes sure the card took this case's data, since the view found may be the one that
        // showed the previous profile.
        ASSERT_EQ(view->CurrentProfile()->IsTutorial, data.IsTutorial);
        EXPECT_EQ(ButtonShown(view->AddFriendButton), c.add);
        if (c.add) {
            EXPECT_EQ(view->AddFriendButton->interactable, c.addTappable);
        }
        EXPECT_EQ(ButtonShown(view->RemoveFriendButton), c.remove);
        EXPECT_EQ(ButtonShown(view->BlockFriendButton), c.block);
        if (data.IsTutorial) {
            EXPECT_EQ(view->XpLevelText->text, "?");
        }
        // The confirm refuses a request to a player already asked or beyond the limit.
        if (c.add) {
            requests.clear();
            // Calls the two handlers directly, so a disabled button does not shield them: the
            // confirm step itself has to refuse when a request is pending or the list is full.
            view->OnAddFriendButtonClicked();
            view->OnSendFriendRequestButtonClicked();
            EXPECT_EQ(requests.size(), c.addTappable ? 1u : 0u);
        }
    }
}

TEST_F(ProfileCard, ALikeIsRecordedOnceThenHeldByItsCooldownAndCannotBeWithdrawn) {
    auto* view = Open(Stranger());
    ASSERT_TRUE(Shown(view));
    auto& toggle = *view->LikeButton;
    EXPECT_FALSE(toggle.isOn);
    EXPECT_TRUE(toggle.interactable);
    toggle.SetIsOn(true);
    EXPECT_EQ(likes, std::vector<std::string>{"bea"});
    // The shown count goes from 7 to 8 at once, without waiting for an answer to the like.
    EXPECT_EQ(view->LikesCount->text, "8");
    EXPECT_FALSE(toggle.interactable);
    EXPECT_EQ(w.Player().LikedProfiles.count("bea"), 1u);
    toggle.SetIsOn(false);
    EXPECT_TRUE(toggle.isOn) << "switched off, it turns back on";
    // Turning back on does not count as a second like.
    EXPECT_EQ(likes.size(), 1u);
    // Reopened: 23 hours after a like it is held; 25 hours after, a like is taken again.
    struct Case {
        int hoursAgo;
        bool held;
    };
    // The two ages lie on either side of the cooldown's end; the exact moment it ends is not
    // tested.
    for (const Case c : {Case{23, true}, Case{25, false}}) {
        SCOPED_TRACE(c.hoursAgo);
        likes.clear();
        // Ages the like by rewriting its saved time, so the clock need not be moved.
        w.Player().LikedProfiles["bea"] = HoursAgo(c.hoursAgo);
        view = Open(Stranger());
        EXPECT_EQ(view->LikeButton->isOn, c.held);
        EXPECT_EQ(view->LikeButton->interactable, !c.held);
        // Calls the handler directly, past the disabled toggle, so a held like must be refused by
        // the handler's own check.
        view->LikeButtonClicked(true);
        EXPECT_EQ(likes.size(), c.held ? 0u : 1u);
    }
    // A count of 999 reads plain (from 1000 on the number formatter abbreviates it).
    w.Player().LikedProfiles.clear();
    auto many = Stranger();
    many.Likes = 999;
    view = Open(many);
    EXPECT_EQ(view->LikesCount->text, "999");
}

TEST_F(ProfileCard, RemovingAFriendAndBlockingGoThroughTheirConfirmPanels) {
    w.Player().SavedFriends["bea"] = {};
    auto* view = Open(Stranger());
    ASSERT_TRUE(Shown(view));
    // The button only opens the confirm panel. Nothing is sent until the panel's own button is
    // pressed, and cancelling leaves the list of removals empty.
    view->RemoveFriendButton->onClick.Invoke();
    EXPECT_TRUE(view->UnfriendPanel->ActiveSelf());
    view->UnfriendPanel->Find("Cancel")->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(view->UnfriendPanel->ActiveSelf());
    EXPECT_TRUE(removals.empty());
    view->RemoveFriendButton->onClick.Invoke();
    view->SendRemoveRequestButton->onClick.Invoke();
    EXPECT_EQ(removals, std::vector<std::string>{"bea"});
    // No frame has run since the press, so the record changes with the press itself; the buttons
    // checked next already match a stranger's.
    EXPECT_EQ(w.Player().SavedFriends.count("bea"), 0u) << "removed at once";
    EXPECT_TRUE(ButtonShown(view->AddFriendButton));
    EXPECT_TRUE(ButtonShown(view->BlockFriendButton));
    view->BlockFriendButton->onClick.Invoke();
    view->SendBlockRequestButton->onClick.Invoke();
    EXPECT_EQ(blocks, std::vector<std::string>{"bea"});
    // Time for the card to close after the block was confirmed.
    w.Frames(30);
    EXPECT_FALSE(Shown(view)) << "blocking closes the card";
}

// ---- The older profile editor ---------------------------------------------------------------

class ProfileEditor : public PlayerPanel {
protected:
    Pebblefen::Social::PlayerProfileView* Open(const Pebblefen::Data::SocialUser& user) {
        // The user travels as the signal's data, and the view is opened by type instead of through
        // the panel's tap.
        w.global.Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
            .ViewToShow = Pebblefen::Ui::ViewType::Of<Pebblefen::Social::PlayerProfileView>(), .Data = user});
        w.Frames(3);
        auto found = w.uiScene->FindObjectsOfType<Pebblefen::Social::PlayerProfileView>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Builds the photo table in the order given, pairing an id such as 3 with the name "Photo3".
    static std::vector<std::pair<int, std::string>> Photos(std::vector<int> ids) {
        std::vector<std::pair<int, std::string>> out;
        for (int id : ids) out.emplace_back(id, "Photo" + std::to_string(id));
        return out;
    }
};

TEST_F(ProfileEditor, PhotosComeInRowsOfFourWithoutTheTutorialsAndTheScrollStartsAtASingleRow) {
    Pebblefen::Data::SocialUser user;
    user.Username = "Ada";
    user.AvatarId = 5;
    user.AvatarBackgroundId = 2;
    auto* view = Open(user);
    ASSERT_TRUE(Shown(view));
    view->InitAvatars(Photos({0, 1, 2, 3, 4, 5, 6, 7, 1000}));
    ASSERT_EQ(view->AvatarRows.size(), 2u) << "eight photos, the id-1000 one not offered";
    EXPECT_EQ(view->AvatarRows[1].Items.size(), 4u);
    ASSERT_NE(view->SelectedAvatar(), nullptr);
    EXPECT_EQ(view->SelectedAvatar()->Id, 5);
    // Photo 5 is at position 5 counted from 0, and with four to a row that is row 5 / 4 = 1, place
    // 5 % 4 = 1.
    EXPECT_EQ(view->SelectedAvatar()->RowIndex, 1);
    EXPECT_EQ(view->SelectedAvatar()->Index, 1);
    // The scroll fractions: the picked row over the rows; one row or one background, the start.
    struct Case {
        int selected, count;
        float fraction;
    };
    // The fraction is the picked row over the last row's index: row 1 of 3 gives 1 / 2 = 0.5, and
    // row 1 of 2 gives 1. With one row or none the divisor would be 0 or -1, so the start is
    // expected instead.
    for (const Case c : {Case{0, 1, 0}, Case{0, 0, 0}, Case{1, 2, 1}, Case{1, 3, 0.5f}, Case{0, 3, 0}})
        EXPECT_FLOAT_EQ(Pebblefen::Social::PlayerProfileView::RowFraction(c.selected, c.count), c.fraction)
            << c.selected << " of " << c.count;
    view->InitAvatars(Photos({0, 1}));
    view->InitBackgrounds({"Bg"});
    view->UpdateScrollPositions();  // a single row and background: no division by zero
    // An id the table lacks: the first photo stands picked, as the big picture shows it.
    user.AvatarId = 42;
    view = Open(user);
    view->InitAvatars(Photos({3, 4}));
    ASSERT_NE(view->SelectedAvatar(), nullptr);
    // The id 42 is in neither row nor table, so the pick falls to the first entry of the list, not
    // to id 0.
    EXPECT_EQ(view->SelectedAvatar()->Id, 3);
}

TEST_F(ProfileEditor, ATapDuringADragPicksNothingAndSaveSendsTheNameWithThePickedIds) {
    Pebblefen::Data::SocialUser user;
    user.Username = "Ada";
    auto* view = Open(user);
    ASSERT_TRUE(Shown(view));
    view->InitAvatars(Photos({0, 1, 2, 3, 4}));
    view->InitBackgrounds({"Bg0", "Bg1", "Bg2"});
    Engine::PointerEventData drag;
    view->OnBeginDrag(drag);
    // Row 1, place 0 is the fifth photo, id 4. The same call is repeated after the drag has ended,
    // and there it takes effect.
    view->SelectAvatar(1, 0);
    EXPECT_EQ(view->SelectedAvatar()->Id, 0) << "scrolling picks no cell";
    view->OnEndDrag(drag);
    view->SelectAvatar(1, 0);
    view->SelectBg(2);
    EXPECT_EQ(view->SelectedAvatar()->Id, 4);
    EXPECT_EQ(view->Avatar, "Photo4");
    std::vector<std::pair<int, int>> sent;
    // The fixture's own subscription keeps only names, so this one records the picked ids.
    auto capture = w.global.Bus().Subscribe<SocialUserProvider::UpdateProfileSignal>(
        [&sent](const SocialUserProvider::UpdateProfileSignal& s) {
            sent.emplace_back(s.AvatarId, s.AvatarBackgroundId);
        });
    // Too short: refused here, the old name back, nothing sent.
    view->EditName();
    view->Username = "Al";
    view->Save();
    EXPECT_EQ(view->Username, "Ada");
    EXPECT_EQ(view->ErrorMessage, "Your name needs at least 3 characters.");
    EXPECT_TRUE(sent.empty());
    view->EditName();
    view->Username = "Ada Lovely";
    view->Save();
    // One update in all: the short name sent nothing, and this one carries photo id 4 with
    // background 2.
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_TRUE(view->SaveDisabled()) << "until the backend answers";
    w.global.Bus().Fire(SocialUserProvider::ProfileErrorSignal{SocialUserProvider::RejectedReason});
    // The refusal also ends the wait, so the player can save another name.
    EXPECT_FALSE(view->SaveDisabled());
    EXPECT_EQ(view->Username, "Ada");
    EXPECT_EQ(view->ErrorMessage, SocialUserProvider::RejectedReason);
}
}  // namespace
