#pragma once
// The popup of a completed collection set: the set's nine shards come together into its
// picture, the set's dialog plays (a tap during the assembly starts it at once), the rewards are
// revealed (at the dialog's end when the player tapped, else at the next tap) and the claim
// button flies them into the heads-up display.
//
// The claim pays through a reward-ledger row under the set's claim key: every reward is claimed
// and granted as it lands (the rewards beyond the slots land directly), then the collected mark
// is saved, then the row is delivered. A stop during the flights leaves a pending row that the
// ledger presents again; the popup shown again finds the key's row and pays only what it had not
// claimed, so every reward arrives once and the mark is written after all of them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Ref.h"
#include "rewards/BaseRewardView.h"
#include "rewards/CollectionRewardItemView.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class CollectionState;
struct CollectionSetData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Ui {
class CollectionFragmentView;
}

namespace Pebblefen::Rewards {

class ICollectionResolver;
class IStoryDialogs;
class RewardLedger;

class CollectionRewardView final : public BaseRewardView {
public:
    struct CollectionRewardsData : BaseRewardView::BaseRewardData {
        std::string Title;
        std::vector<Data::RewardData> Rewards;
        // The set's name, or the collection's id for the whole collection.
        std::string CompletedSetId;
        std::shared_ptr<IStoryDialogs> DialogPlayer;
        std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> CollectionState;
        std::string ShowcaseImage;
        const Data::CollectionSetData* CompletedSet = nullptr;
        std::string CollectionId;
        std::string EventId;
        std::string EventInstanceId;
    };

    static constexpr const char* TapTrigger = "Tap";
    static constexpr const char* Reason = "SetCompleted";

    // Template values.
    Engine::Ref<Engine::Button> ClaimButton;
    Engine::Ref<Engine::CanvasGroup> Blur;
    Engine::Ref<Engine::CanvasGroup> ShowcaseImage;
    Engine::Ref<Engine::CanvasGroup> Rewards;
    Engine::Ref<Engine::GameObject> RewardList;
    Engine::Ref<Engine::Image> CompleteSetArt;
    Engine::Ref<Engine::Text> ArtTitleText;
    Engine::Ref<Engine::Text> ArtistNameText;
    std::vector<Engine::Ref<Ui::CollectionFragmentView>> Fragments;
    Engine::Ref<Engine::Button> TapToContinueButton;

    void Construct(std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
                   std::shared_ptr<CollectionRewardItemView::Pool> shardPool, std::shared_ptr<RewardInfo> rewardInfo,
                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<RewardLanding> landing,
                   std::shared_ptr<RewardLedger> ledger, Di::Optional<ICollectionResolver> collections,
                   Di::Optional<Framework::Core::Haptics> haptics,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    void ClaimReward();
    void OnTapToContinue();
    bool DialogStarted() const { return dialogStarted_; }
    bool DialogDone() const { return dialogDone_; }
    bool Revealed() const { return revealed_; }
    // "Art by {artist}" for a set with an artist, else empty.
    static std::string ArtistLine(const Data::CollectionSetData* set);

protected:
    void SetData(const std::any& data) override;

private:
    void StartDialog();
    void RevealRewards();
    void BindFragments(const Data::CollectionSetData* set, const std::string& art);
    void SetRewards();
    Async::Task<void> DisplayAndReward(const Data::CollectionSetData* set);
    Async::Task<void> Claim(std::shared_ptr<CollectionRewardsData> data);

    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<CollectionRewardsData> viewData_;
    std::vector<Engine::Ref<MultiRewardItemView>> rewardItems_;
    bool tapRequested_ = false, dialogStarted_ = false, dialogDone_ = false, revealed_ = false;
    std::uint64_t claimListener_ = 0, tapListener_ = 0;
};

// Where a finished payment leaves the collection record: the mark for a set (CollectedSetRewards)
// or for the whole collection (CollectedCollectionRewards, when the id is the collection's),
// force-saved. Nothing for an empty id or a missing record.
void MarkCollected(Framework::Data::ISaveManager<Data::CollectionState>* record, const std::string& completedSetId,
                   const std::string& collectionId);

// The reward slots of a collection popup's list: the n-th child, when it is a slot, shows the n-th
// reward (its picture, text and card-pack badge) and slots past the rewards are hidden. The slots
// in use, in order; `slots` (when given) counts every slot of the list.
std::vector<Engine::Ref<MultiRewardItemView>> ShowCollectionRewards(BaseRewardView& view, Engine::GameObject& list,
                                                                    const std::vector<Data::RewardData>& rewards,
                                                                    std::size_t* slots = nullptr);

// The claim key of a collection popup's rewards: its set's, or the whole collection's when the
// completed set id is the collection's, in the round the collection record's prestige level
// names (the first round has none).
std::optional<std::string> CollectionClaimKey(const CollectionRewardView::CollectionRewardsData& data);

// A collection popup's claim, as the class comment above tells it: through the ledger row of
// `key` the items of `items` fly and land, the rewards beyond them land directly, the collected
// mark is saved, the row is delivered. False, with nothing paid, when no row could be had.
Async::Task<bool> PayCollectionRewards(BaseRewardView& view, RewardLedger& ledger,
                                       std::shared_ptr<CollectionRewardView::CollectionRewardsData> data,
                                       std::optional<std::string> key, std::string reason,
                                       const std::vector<Engine::Ref<MultiRewardItemView>>& items);

// Pays `rewards` of a collection popup through the ledger row of `key` (opened now, or the row a
// shown popup opened before a stop): returns the row's id, none when no row could be had.
std::optional<std::string> CollectionClaimRow(RewardLedger& ledger, const std::vector<Data::RewardData>& rewards,
                                              const std::optional<std::string>& key, const std::string& reason,
                                              const std::string& eventId, const std::string& eventInstanceId);

}  // namespace Pebblefen::Rewards
