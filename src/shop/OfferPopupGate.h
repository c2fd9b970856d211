#pragma once
// Whether an offer family's popup may open by itself. A family that starts a new offer asks
// first; when the answer is no, the offer still runs and its side tab still opens the popup.
//
// A popup opens by itself only when nothing else holds the player's attention: no dialog plays
// (BlockOfferPopupSignal), no tutorial step runs, no cutscene plays (CutsceneVisibilitySignal),
// the board is not open over the island and no popup or window is in the display queue. At most one popup opens by itself per session
// (the game's start, or a return from the background), and a popup the player closed does not
// come back by itself in that session. Sending the app to the background ends the session.
//
//   if (gate->TryOpenByItself("ChoiceOfferView")) ShowPopup();
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
}
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}
namespace Pebblefen::Tutorial {
class TutorialConfig;
}
namespace Pebblefen::Board {
class MergeArea;
}

namespace Pebblefen::Shop {

// An offer family's popup was closed (by the player, or because its offer was taken).
struct OfferPopupClosedSignal {
    std::string Popup;
};

class OfferPopupGate final : public Di::IInitializable, public Di::IDisposable {
public:
    // Why a popup may not open by itself now (None: it may).
    enum class Refusal { None, Dialog, TutorialStep, Cutscene, Board, OtherView, SessionUsed, ClosedByPlayer };

    // What the gate asks of the game scene (an empty one answers no).
    struct Probes {
        std::function<bool()> tutorialStepActive;
        std::function<bool()> boardOpen;
    };

    using Deps = Di::Deps<Di::SignalBus, Framework::Ui::IViewDisplayManager, Framework::Core::IApplicationLifecycle,
                          Di::Optional<Tutorial::TutorialConfig>, Di::Optional<Board::MergeArea>>;
    OfferPopupGate(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Ui::IViewDisplayManager> views,
                   std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                   Di::Optional<Tutorial::TutorialConfig> tutorial, Di::Optional<Board::MergeArea> board);
    OfferPopupGate(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Ui::IViewDisplayManager> views,
                   std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle, Probes probes);
    ~OfferPopupGate() override;

    void Initialize() override;
    void Dispose() override;

    Refusal Check(const std::string& popup) const;
    // Check, and when the popup may open, takes the session's one opening for it.
    bool TryOpenByItself(const std::string& popup);
    // A new session: the opening and the closed popups are forgotten.
    void StartSession();

    static const char* Name(Refusal refusal);

private:
    void Unsubscribe();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> views_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    Probes probes_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t paused_ = 0;
    bool dialog_ = false, cutscene_ = false, openedThisSession_ = false;
    std::set<std::string> closed_;
};

}  // namespace Pebblefen::Shop
