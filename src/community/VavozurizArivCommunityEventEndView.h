#pragma once
// The race's end window: the podium of the final standings, the player's own final row with the
// prizes of that place, and a button that collects them. The window cannot be closed in its
// first two seconds (the intro: the window springs up from small); the close plays the outro (it
// shrinks away), then closes and grants the prizes once, under the instance's rank
// claim key in the same save commit as the recovery's mark that the rank was taken, so a crash
// leaves either both or neither (the ledger shows a granted row again after a restart).
//
// Template fields: "goldPlayer", "silverPlayer", "bronzePlayer", "playerRow" (PlayerRankBarView),
// "CloseButton" (Button), "CloseLabel" (Text).
#include <any>
#include <memory>

#include "community/PvpCommunityEventViewData.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}
namespace Pebblefen::Rewards {
class RewardLedger;
}

namespace Pebblefen::Community {

class PlayerRankBarView;

class VavozurizArivCommunityEventEndView : public Ui::SignalView {
public:
    using ViewData = PvpRaceEndViewData;
    static constexpr double IntroSeconds = 2.0;
    static constexpr double IntroAnimationSeconds = 0.6;
    static constexpr double OutroSeconds = 0.3;
    static constexpr const char* GrantReason = "PvpCommunityEvent";

    void Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, std::shared_ptr<Rewards::RewardLedger> ledger,
                   Di::Optional<Framework::Data::ISaveCommits> commits = {});

    // The close button: after the intro, closes the window, collects the prizes once and runs
    // the event's follow-up; during the intro nothing.
    void CloseButtonClicked();
    // Grants the prizes unless the rank was taken already; whether a grant was made.
    static bool ClaimRank(const ViewData& data, Rewards::RewardLedger& ledger, Framework::Data::ISaveCommits* commits);
    bool CanClose() const { return canClose_; }
    bool IsClosing() const { return closing_; }
    const ViewData& Shown() const { return data_; }

    Engine::Ref<PlayerRankBarView> goldPlayer, silverPlayer, bronzePlayer, playerRow;
    Engine::Ref<Engine::Button> CloseButton;
    Engine::Ref<Engine::Text> CloseLabel;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    void OnEnable() override;
    void Update() override;

private:
    Engine::GameObject* Panel() const;
    // After the outro: the window closes, the prizes are granted and the event hears of it.
    void FinishClose();

    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    ViewData data_;
    bool canClose_ = false;
    bool closing_ = false;
    double shownFor_ = 0;
};

}  // namespace Pebblefen::Community
