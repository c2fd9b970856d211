#pragma once
// The social hub: one window with three tabs.
//   0 "TabActivity"   the feed: gifts to claim (a claim pays once and its button goes at once),
//                     requests, accepts and likes;
//   1 "TabFriendList" the saved friends, each removable behind the question "Remove this friend?";
//   2 "TabAddFriends" the player's friend code (copy, share), friend requests to accept or hide,
//                     suggestions to ask or hide, and the search by code.
// The hub owns no game state: it shows what the feed hands it (SocialFeed::ShowFeedView) and turns
// taps into the friend commands' signals. Opening on the activity tab with an empty feed shows the
// friend list. Accepting a request hides the hub until the command reports back. The rows'
// portraits load one per frame after the rows are built, feed first; a newer data set voids a
// load still running. Each opening slides the window up into place; a data refresh (after an
// accept) only swaps the rows. The preview data fills every list with sample rows to check the
// layout without a backend (the automation command "social-hub-preview").
//
// Template ("Templates/Views/SocialFeedView"): "Window/Title", "Window/CloseButton", the tab
// buttons "Window/Tabs/TabActivity|TabFriendList|TabAddFriends" with their panels
// "Window/Panels/<tab id>"; lists (content, row template): "Window/Panels/TabActivity/List/Content"
// with "Window/Templates/FeedRow", ".../TabFriendList/List/Content" with "FriendRow",
// ".../TabAddFriends/List/Content/Requests" with "RequestRow" and ".../Suggested" with
// "SuggestedRow"; the code panel ".../TabAddFriends/Code" ("Value", "CopyButton", "ShareButton",
// "SearchButton"), the headers "RequestsHeader", "SuggestedHeader" and the "Banner".
// Rows hold "Portrait" (a portrait slot), "Name", "Date", and their buttons (see the row files).
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "social/SocialFeed.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class GameObject;
class IClipboard;
class IShareSheet;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Ui {
class IAvatarPortraits;
class ITextEffects;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Social {

class SocialFeedView final : public Ui::BindableSignalView {
public:
    using Row = SocialFeed::SocialFeedItemView;
    using SocialFeedData = SocialFeed::SocialFeedData;
    static constexpr std::array<const char*, 3> TabIds = {"TabActivity", "TabFriendList", "TabAddFriends"};
    static constexpr const char* ShareMessage = "Here's my Glimmercup Friend Code: ";
    static constexpr const char* ShareTitle = "Select App To Share With";
    // The tutorial tags of the first unclaimed gift's row and of its claim button.
    static constexpr const char* GiftFrameTag = "SocialGiftFrame";
    static constexpr const char* ClaimGiftTag = "ClaimSocialGiftButton";
    // The data that opens the hub with its preview rows (PopulatePreviewData).
    struct Preview {
        Framework::Data::SaveTime Now{};
    };

    void Construct(Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Core::ISendAnalyticsCommand> analytics, Di::Optional<Engine::IClipboard> clipboard,
                   Di::Optional<Engine::IShareSheet> shareSheet, Di::Optional<Ui::ITextEffects> textEffects,
                   Di::Optional<Ui::IAvatarPortraits> portraits, std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    // The tab a data set opens: its own, but the friend list instead of an empty activity tab.
    static int TabToOpen(int selectedTabIndex, bool hasFeedRows);
    // The title's text key of a tab id; empty for any other id (the title stays).
    static const char* TitleKeyOf(const std::string& tabId);
    // The analytics reason of a profile opened from a tab.
    static const char* ProfileReasonOf(const std::string& tabId);
    // Sample rows for laying the hub out without a backend: 15 feed rows (even places gifts),
    // twelve requests, four suggestions and ten friends dated 1 minute to 14 days before `now`
    // (two of them asking to be removed), and the code "123-456-789".
    static SocialFeedData PreviewData(Framework::Data::SaveTime now);
    // The hub's analytics event "SocialHub" {"Type", "Reason" when given}.
    static void SendHubEvent(Core::ISendAnalyticsCommand* analytics, const char* type, const char* reason = nullptr);

    void SelectTab(int index);
    int SelectedTab() const { return selectedTab_; }
    void CloseButton();
    void CopyFriendCode();
    void ShareCode();
    void SearchFriend();
    void ViewProfile(const Row& row);
    void ClaimReward(int index);
    void SendFriendRequest(int index);
    void AcceptFriendRequest(int index);
    void RequestCompleted();
    void HideFriendRequest(int index);
    void HideSuggestedFriend(int index);
    void ToggleRemoving(int index);
    void RemoveFriend(int index);
    void RemoveFriendConfirm(const std::string& authorId);
    // Another player's profile removed this friend.
    void RemoveFriendFromSocialFeedView(const std::string& authorId);
    // Shows the preview data on the activity tab, titled "ACTIVITY".
    void PopulatePreviewData(Framework::Data::SaveTime now);
    // The opening: the window rises from SlideInDistance below its place over SlideInDuration.
    void SlideIn();
    // How far below its place the window is now (0 at rest).
    float SlideOffset() const { return slideOffset_; }

    float SlideInDistance = 900;
    float SlideInDuration = 0.45f;

    Ui::BindableProperty<std::string> Title;
    Ui::BindableProperty<std::string> FriendCode;
    Ui::BindableProperty<std::string> AddFriendWithCodeText;
    Ui::BindableProperty<bool> HasRequests{false}, HasSuggested{false}, ShowBanner{true}, NoFriends{false};
    Ui::BindableList<Row> FeedItems, FriendRequests, SuggestedFriends, SavedFriends;
    // Where the last claim was tapped (screen pixels).
    Engine::Vec2 claimTouchPosition{};
    // How many portraits loaded since the view was made (the benchmark and tests read it).
    int PortraitsLoaded() const { return portraitsLoaded_; }

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    void UpdateFlags();
    std::string Text(const char* key) const;
    void Track(const char* type, const char* reason = nullptr);
    void BindRow(Engine::GameObject& object, const Row& row, int list);
    int IndexOf(const Ui::BindableList<Row>& list, const std::string& key, bool byAuthor) const;
    Async::Task<void> UpdateAvatars(std::uint64_t generation);
    Engine::GameObject* ListContent(int list) const;
    void SetSlide(float offset);

    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Engine::IClipboard> clipboard_;
    std::shared_ptr<Engine::IShareSheet> shareSheet_;
    std::shared_ptr<Ui::ITextEffects> textEffects_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Engine::Ref<Engine::GameObject> firstGiftRow_;  // the row holding the gift tags
    Engine::Tween slide_;
    Engine::Vec2 windowRestPosition_{};
    float slideOffset_ = 0;
    bool hasRestPosition_ = false;
    int selectedTab_ = 1;
    std::uint64_t avatarGeneration_ = 0;
    int portraitsLoaded_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
