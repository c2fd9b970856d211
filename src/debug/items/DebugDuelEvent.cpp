/*
 * Builds a grid of buttons that act on the duel, with a status line that reads the duel back.
 * Invoke clears the grid and fills it afresh, so it serves both to open the sub-menu and to redraw
 * it after the force switch flips. The buttons made through AddCommand leave the grid as it is and
 * only rewrite the status line once their action has run.
 */
#include "debug/items/DebugDuelEvent.h"

#include "community/DuelEvent.h"
#include "data/CurrencyType.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Debug {

namespace {

const char* OutcomeName(Community::DuelOutcome outcome) {
    switch (outcome) {
        case Community::DuelOutcome::Won: return "Won";
        case Community::DuelOutcome::Lost: return "Lost";
        case Community::DuelOutcome::Pending: break;
    }
    return "Pending";
}

}  // namespace

std::string DebugDuelEvent::StatusOf(const Community::DuelEvent& duel) {
    const auto& s = duel.State();
    // The line below dereferences ActiveEventInstance, so a duel without an instance has to return
    // here first.
    if (!s.HasInstance()) return std::string("Duel event: ") + (duel.IsUnlocked() ? "no active event" : "locked");
    return "Duel event " + *s.ActiveEventInstance + ": round " + std::to_string(s.Round) + ", attempt " +
           std::to_string(s.Attempt) + ", score " + std::to_string(s.Score) + "/" + std::to_string(duel.Goal()) + ", " +
           OutcomeName(duel.Outcome());
}

void DebugDuelEvent::AddCommand(const std::string& label, std::function<void()> action) const {
    // The lambda holds a plain this pointer, so the item has to outlive its buttons.
    AddButton(label, [this, action = std::move(action)] {
        action();
        SetStatus(StatusOf(*duel_));
    });
}

void DebugDuelEvent::Invoke() {
    Clear();
    AddButton("Back", [this] { ResetGrid(); });
    // Without a duel the sub-menu holds just the Back button and no status is written.
    if (!duel_) return;
    auto* duel = duel_.get();
    // The label is fixed when the button is made, so the tap rebuilds the sub-menu to show the new
    // state.
    AddButton(std::string("Force Enable (") + (duel->ForceEnabled() ? "On" : "Off") + ")", [this, duel] {
        duel->DebugToggleForceEnabled();
        Invoke();
    });
    AddCommand("Show Event View", [duel] { duel->ShowView(); });
    AddCommand("Grant 10 Duel Points", [this] {
        if (wallet_) wallet_->ModifyBalance(Data::CurrencyType::DuelPoints, 10, "Debug", "None");
    });
    AddCommand("Add 1 Score", [duel] { duel->DebugAddScore(1); });
    AddCommand("Add 10 Score", [duel] { duel->DebugAddScore(10); });
    AddCommand("Finish Duel", [duel] { duel->DebugFinishDuel(); });
    AddCommand("Claim Result", [duel] { duel->ClaimResult(); });
    AddCommand("Start Duel", [duel] { duel->StartDuel(); });
    AddCommand("Refresh Schedule", [duel] { duel->Refresh(); });
    AddCommand("Reset Event State", [duel] { duel->DebugResetEvent(); });
    SetStatus(StatusOf(*duel));
}

}  // namespace Pebblefen::Debug
