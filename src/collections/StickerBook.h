#pragma once
// The sticker book: one sticker per level of every item chain its categories list, claimable
// once the player's highest level reached in the chain is at least the sticker's level (whether
// or not that item was ever on the board). A claim pays StickerBookGemRewardAmount gems, once.
//
// The service owns the claimed-sticker record (one flag per level and chain), answers whether
// anything is claimable (the bottom bar's badge hears UnclaimedStickersSignal, sent at start, on
// every new highest level, every task completion and every claim, while the book is unlocked),
// opens the book and performs claims. A claim credits the gems at once through the reward ledger
// under "sticker:{type}:{level}", in one save commit with the sticker's flag: a stop at any
// moment pays it once and never loses it. The flight of gems from the sticker is decoration.
//
// A chain whose level count changed since its first claim keeps its flags: a shorter list is
// extended with clear flags, and a level inside a longer one is claimed as it stands.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/TileType.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "tutorial/triggers/IFeatureFacts.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class PlayerState;
class StickerBookState;
struct StickerBookData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardGranter;
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Collections {

class StickerBookStatus;

class StickerBook final : public Di::IInitializable, public Tutorial::IStickerCategoryChanges {
public:
    using Interfaces = Di::Interfaces<Tutorial::IStickerCategoryChanges>;
    static constexpr const char* GemSetting = "StickerBookGemRewardAmount";
    static constexpr const char* Reason = "ClaimSticker";

    // The bottom bar's sticker-book button.
    struct ShowStickerBookSignal {};
    // The book's tap on a claimable sticker; OnClaim runs once the claim is recorded.
    struct ClaimStickerSignal {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        std::function<void()> OnClaim;
    };
    // Whether any sticker of the book can be claimed (the bottom bar's badge).
    struct UnclaimedStickersSignal {
        bool IsUnclaimed = false;
    };

    using Claimed = std::map<Data::TileType, std::vector<bool>>;
    using Reached = std::map<Data::TileType, int>;
    using Categories = std::map<std::string, std::vector<Data::TileType>>;
    using StickerRecord = Framework::Data::ISaveManager<Data::StickerBookState>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;

    // What the book is opened with: the definitions, the service's categories and the live
    // records (shared, so a claim made while the book is open shows in its own tests at once),
    // and the gems per sticker as read at opening.
    struct StickerBookViewData {
        const Data::StickerBookData* Data = nullptr;
        const Categories* CategoryTileTypes = nullptr;
        const Reached* MaxTileTypeLevel = nullptr;
        const Claimed* ClaimedStickers = nullptr;
        int GemRewardAmount = 1;
    };

    enum class ClaimResult { Claimed, AlreadyClaimed, Refused };

    using Deps = Di::Deps<Di::SignalBus, Data::StickerBookData, StickerRecord, PlayerRecord, Data::GameData,
                          StickerBookStatus, Core::IServerSettings, Rewards::RewardLedger, Rewards::RewardLanding,
                          Di::All<Rewards::RewardGranter>, Di::Optional<Framework::Data::ISaveCommits>>;
    StickerBook(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::StickerBookData> data,
                std::shared_ptr<StickerRecord> record, std::shared_ptr<PlayerRecord> player,
                std::shared_ptr<Data::GameData> gameData, std::shared_ptr<StickerBookStatus> status,
                std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Rewards::RewardLedger> ledger,
                std::shared_ptr<Rewards::RewardLanding> landing, Di::All<Rewards::RewardGranter> granters,
                Di::Optional<Framework::Data::ISaveCommits> commits = {});

    void Initialize() override;
    // Tutorial::IStickerCategoryChanges: a category picked in the open book.
    Di::Subscription OnStickerCategoryChanged(std::function<void()> heard, Di::SubscriptionOwner owner) override;

    // The claim key of one sticker: "sticker:{type}:{level}".
    static std::string ClaimKey(Data::TileType type, int level);
    // A sticker's states over the records.
    static bool IsDiscovered(const Reached& reached, Data::TileType type, int level);
    static bool IsClaimed(const Claimed& claimed, Data::TileType type, int level);
    // Whether some chain of the list has a reached level whose sticker is not claimed (a level at
    // or past the end of its stored flags counts as not claimed; chains never reached don't count).
    static bool HasUnclaimedStickers(const std::vector<Data::TileType>& types, const Reached& reached,
                                     const Claimed& claimed);

    // Over every category of the book.
    bool HasUnclaimedStickers() const;
    // Sends the badge, while the book is unlocked.
    void SignalUnclaimedStickers();
    void ShowStickerBook();
    StickerBookViewData ViewData() const;
    ClaimResult ClaimSticker(const ClaimStickerSignal& signal);
    int GemRewardAmount() const;
    const Categories& CategoryTileTypes() const { return categoryTileTypes_; }

private:
    void PopulateCategoryTileSets();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::StickerBookData> data_;
    std::shared_ptr<StickerRecord> record_;
    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<StickerBookStatus> status_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Rewards::RewardLanding> landing_;
    std::vector<std::shared_ptr<Rewards::RewardGranter>> granters_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Categories categoryTileTypes_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Collections
