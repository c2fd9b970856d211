/*
 * Decides whether an offer popup may open without the player asking for it. Signals keep the
 * dialog, cutscene and closed-popup state current, while the tutorial, the board and the displayed
 * views are asked at the moment of the check. TryOpenByItself runs Check and, when nothing
 * objects, uses up the session's single automatic opening. Going to the background clears that
 * opening and the list of closed popups. Initialize must run first, or the signal-driven state
 * never changes.
 */
#include "shop/OfferPopupGate.h"

#include "board/MergeArea.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "shop/PackSignals.h"
#include "tasks/cutscene/CutsceneSignals.h"
#include "tutorial/engine/TutorialConfig.h"

namespace Pebblefen::Shop {

OfferPopupGate::OfferPopupGate(std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<Framework::Ui::IViewDisplayManager> views,
                               std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                               Di::Optional<Tutorial::TutorialConfig> tutorial, Di::Optional<Board::MergeArea> board)
    : OfferPopupGate(std::move(signals), std::move(views), std::move(lifecycle), Probes{}) {
    // The gate asks the runner and the board, it does not keep them.
    if (tutorial)
        probes_.tutorialStepActive = [t = std::weak_ptr<Tutorial::TutorialConfig>(tutorial.Shared())] {
            // A runner that no longer exists counts as no active step; the board probe below
            // treats a vanished board as closed in the same way.
            auto config = t.lock();
            return config && config->IsStepActive;
        };
    if (board)
        probes_.boardOpen = [b = std::weak_ptr<Board::MergeArea>(board.Shared())] {
            auto area = b.lock();
            return area && area->IsOpen();
        };
}

OfferPopupGate::OfferPopupGate(std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<Framework::Ui::IViewDisplayManager> views,
                               std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle, Probes probes)
    : signals_(std::move(signals)),
      views_(std::move(views)),
      lifecycle_(std::move(lifecycle)),
      probes_(std::move(probes)) {}

OfferPopupGate::~OfferPopupGate() { Unsubscribe(); }

void OfferPopupGate::Initialize() {
    // Each signal is optional: where one isn't declared, its condition keeps its starting value
    // and the others still work.
    if (signals_->IsDeclared<BlockOfferPopupSignal>())
        subscriptions_.push_back(signals_->Subscribe<BlockOfferPopupSignal>(
            [this](const BlockOfferPopupSignal& s) { dialog_ = s.IsBlocked; }));
    if (signals_->IsDeclared<Tasks::CutsceneVisibilitySignal>())
        subscriptions_.push_back(signals_->Subscribe<Tasks::CutsceneVisibilitySignal>(
            [this](const Tasks::CutsceneVisibilitySignal& s) { cutscene_ = s.IsPlaying; }));
    // Every close is noted, also that of a popup the player opened by hand, so it won't open by
    // itself again this session.
    if (signals_->IsDeclared<OfferPopupClosedSignal>())
        subscriptions_.push_back(signals_->Subscribe<OfferPopupClosedSignal>(
            [this](const OfferPopupClosedSignal& s) { closed_.insert(s.Popup); }));
    // Going to the background ends the session; the return starts the next one. The pause comes
    // before any resume handler, so the families' checks on resume see the new session.
    if (lifecycle_)
        paused_ = lifecycle_->AddOnApplicationPaused([this](bool isPaused) {
            // Only the pause counts; the call with false on return changes nothing.
            if (isPaused) StartSession();
        });
}

void OfferPopupGate::Dispose() { Unsubscribe(); }

void OfferPopupGate::Unsubscribe() {
    subscriptions_.clear();
    // The id is zeroed as it is handed over, so Dispose followed by the destructor removes the
    // listener once.
    if (paused_ && lifecycle_) lifecycle_->RemoveOnApplicationPaused(std::exchange(paused_, 0));
}

OfferPopupGate::Refusal OfferPopupGate::Check(const std::string& popup) const {
    // The first condition that holds is the one reported, and nothing is changed, so Check can be
    // called freely. With a dialog playing over an open board the answer is Dialog. An empty probe
    // never refuses.
    if (dialog_) return Refusal::Dialog;
    if (probes_.tutorialStepActive && probes_.tutorialStepActive()) return Refusal::TutorialStep;
    if (cutscene_) return Refusal::Cutscene;
    if (probes_.boardOpen && probes_.boardOpen()) return Refusal::Board;
    if (views_ && !views_->NothingDisplayed()) return Refusal::OtherView;
    // Asked before the session's opening, so a popup that opened by itself and was then closed
    // reports ClosedByPlayer and not SessionUsed.
    if (closed_.contains(popup)) return Refusal::ClosedByPlayer;
    if (openedThisSession_) return Refusal::SessionUsed;
    return Refusal::None;
}

bool OfferPopupGate::TryOpenByItself(const std::string& popup) {
    const Refusal refusal = Check(popup);
    if (refusal != Refusal::None) {
        Engine::Log::Info("[OfferPopupGate] " + popup + " waits on its tab: " + Name(refusal));
        return false;
    }
    // The opening is spent on this answer, not when the view appears, so call this only when the
    // popup will really be shown. A refusal spends nothing: a popup held back by a cutscene can
    // still open later in the session.
    openedThisSession_ = true;
    return true;
}

void OfferPopupGate::StartSession() {
    // The dialog and cutscene flags are left alone, since they describe what is playing now and
    // change with their own signals.
    openedThisSession_ = false;
    closed_.clear();
}

const char* OfferPopupGate::Name(Refusal refusal) {
    switch (refusal) {
        case Refusal::None: return "none";
        case Refusal::Dialog: return "a dialog plays";
        case Refusal::TutorialStep: return "a tutorial step runs";
        case Refusal::Cutscene: return "a cutscene plays";
        case Refusal::Board: return "the board is open";
        case Refusal::OtherView: return "another view is up";
        case Refusal::SessionUsed: return "a popup opened by itself this session";
        case Refusal::ClosedByPlayer: return "closed this session";
    }
    // Reached only by a value outside the enum, as each named refusal returns above.
    return "?";
}

}  // namespace Pebblefen::Shop
