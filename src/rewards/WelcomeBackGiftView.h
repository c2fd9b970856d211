#pragma once
// The welcome-back gift: two rows of rewards (the catalog's main rows while a collection event
// runs, its alternatives otherwise), granted when the popup closes, by its continue button or a
// tap on the overlay. Opened by WelcomeBackGiftTracker with the absence's claim key: the gift is
// opened in the reward ledger at once under that key and its reward popup presents that row on
// close (a restart in between replays the row once, and the same absence never pays twice).
// Opened without data (the debug menu), it grants a new set on every close.
//
// Template fields: "Row1Parent", "Row2Parent" (the slots of each row: children with "Icon"
// (Image) and "AmountText" (Text), centred "SlotSpacing" apart), "ContinueButton" (Button).
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardSet.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
struct WelcomeBackGiftCatalog;
class CollectionState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RewardInfo;
class RewardLedger;

class WelcomeBackGiftView : public Ui::SignalView {
public:
    // The tracker's data: the claim key of the absence.
    struct Absence {
        std::string ClaimKey;
    };
    struct ItemData {
        std::string Icon;
        std::string Amount;
    };
    static constexpr const char* Reason = "WelcomeBack";

    void Construct(std::shared_ptr<Data::WelcomeBackGiftCatalog> catalog, std::shared_ptr<RewardLedger> ledger,
                   std::shared_ptr<RewardInfo> rewardInfo,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> collections,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    // Grants the gift, then closes.
    void Close() override;

    // The absence's row, opened now under its claim key, or the pending row a stop left for that
    // key; none when that gift was granted before.
    static std::optional<std::string> HoldGift(RewardLedger& ledger, const std::string& claimKey, const RewardSet& set);
    // The rows shown: the main ones while a collection event is active.
    static std::vector<Data::RewardData> FirstRow(const Data::WelcomeBackGiftCatalog& catalog,
                                                  bool collectionEventActive);
    static std::vector<Data::RewardData> SecondRow(const Data::WelcomeBackGiftCatalog& catalog,
                                                   bool collectionEventActive);

    std::vector<ItemData> Row1Items, Row2Items;
    Engine::Ref<Engine::GameObject> Row1Parent, Row2Parent;
    Engine::Ref<Engine::Button> ContinueButton;
    float SlotSpacing = 220;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void BuildItems(std::vector<ItemData>& items, Engine::GameObject* parent,
                    const std::vector<Data::RewardData>& rewards);
    void GrantRewards();

    std::shared_ptr<Data::WelcomeBackGiftCatalog> catalog_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<RewardInfo> rewardInfo_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> collections_;
    std::vector<Data::RewardData> rewards_;  // row 1, then row 2
    std::optional<std::string> rowId_;       // the absence's ledger row, presented on close
    bool open_ = false;
};

}  // namespace Pebblefen::Rewards
