/*
 * Shows the goal of the open task grid on a single card and keeps its rows in step with the board.
 * Signals drive it: a shown board opens or hides the card, grid and tile changes refill it through
 * Refresh, and the running signal of the completion command holds the rows at their full counts.
 * RequirementRows leaves its numbers in rows_, which SetCompleting then overwrites. While the card
 * is up, the card strip beside it is hidden, and Hide brings it back. ShownRequirements turns the
 * visible rows into world points for the tiles that fly in.
 */
#include "orders/cards/GoalCardView.h"

#include <algorithm>
#include <utility>

#include "board/BoardSignals.h"
#include "board/CompleteShrineGridCommand.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/MergeGridConfig.h"
#include "orders/IRequirementsChecker.h"
#include "orders/cards/IOpenTaskGrid.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::Orders {

// Injected by its binding (OrdersInstall.cpp).
PF_COMPONENT(GoalCardView, "GoalCardView",
             .Field("SetName", static_cast<Engine::Ref<Engine::Text> GoalCardView::*>(&GoalCardView::SetName))
                 .Field("Card", &GoalCardView::Card));

namespace {

// Accepts a null root, as SlotView(0) gives one when the scene sets no Card.
void SetActive(Engine::GameObject* root, const std::string& path, bool active) {
    if (auto* o = root ? root->Find(path) : nullptr) o->SetActive(active);
}

void SetText(Engine::GameObject* root, const std::string& path, const std::string& text) {
    auto* o = root ? root->Find(path) : nullptr;
    if (auto* t = o ? o->GetComponent<Engine::Text>() : nullptr) t->text = text;
}

std::string RowPath(int i) { return "Requirements/Req" + std::to_string(i); }

}  // namespace

void GoalCardView::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                             Di::Optional<IOpenTaskGrid> openGrid, Di::Optional<Board::MergeGrid> grid,
                             Di::Optional<IRequirementsChecker> checker,
                             Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Engine::UiSystem> ui) {
    signals_ = std::move(signals);
    gameData_ = std::move(gameData);
    openGrid_ = openGrid.Shared();
    grid_ = grid.Shared();
    SetCardServices(checker.Shared(), texts.Shared());
    ui_ = ui.Shared();
    // A second call replaces the services but does not subscribe again, which would run each
    // handler twice per signal.
    if (!signals_ || !subscriptions_.empty()) return;
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::ShowSignal>(
        [this](const Board::MergeArea::ShowSignal& s) { OnBoardShown(s.Config); }, *this));
    subscriptions_.push_back(
        signals_->Subscribe<Board::MergeArea::ShowInventorySignal>([this](const auto&) { Hide(); }, *this));
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::HideSignal>([this](const auto&) { Hide(); }, *this));
    subscriptions_.push_back(
        signals_->Subscribe<Board::MergeGrid::GridUpdatedSignal>([this](const auto&) { Refresh(); }, *this));
    subscriptions_.push_back(signals_->Subscribe<Board::TileUpdateSignal>([this](const auto&) { Refresh(); }, *this));
    // This signal is optional: where the bus does not declare it, the card works without the
    // completing state.
    if (signals_->IsDeclared<Board::CompleteShrineGridCommand::RunningSignal>())
        subscriptions_.push_back(signals_->Subscribe<Board::CompleteShrineGridCommand::RunningSignal>(
            [this](const Board::CompleteShrineGridCommand::RunningSignal& s) { SetCompleting(s.IsRunning); }, *this));
}

void GoalCardView::OnDestroy() { subscriptions_.clear(); }

bool GoalCardView::IsShown() const { return shown_ && Owner() && Owner()->ActiveSelf(); }

void GoalCardView::OnBoardShown(const Data::MergeGridConfig& config) {
    if (config.Identifier == MainBoardKey) {
        Hide();
        return;
    }
    // The grid task the player opened last; the card keeps it (and shows it again) until another.
    if (openGrid_)
        if (auto task = openGrid_->OpenGridTask()) activeGrid_ = std::move(task);
    if (!activeGrid_ || !gameData_) {
        Hide();
        return;
    }
    try {
        // Filled at once with what the board holds, rather than at its first change.
        card_ = TaskCardInfo::FromTask(*activeGrid_, *gameData_, {}, {});
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[GoalCardView] The goal card of ") + activeGrid_->TaskId +
                           " cannot show: " + e.what());
        // Dropped so that the card of an earlier grid does not linger behind the failed one.
        card_.reset();
        Hide();
        return;
    }
    shown_ = true;
    if (Owner()) Owner()->SetActive(true);
    CoverStrip(true);
    Fill();
}

void GoalCardView::Hide() {
    shown_ = false;
    if (Owner()) Owner()->SetActive(false);
    CoverStrip(false);
}

// Uncovering switches on only the strip that this card itself switched off, so a strip hidden for
// another reason stays hidden. The reference is cleared afterwards, which makes repeated Hide
// calls harmless to it.
void GoalCardView::CoverStrip(bool cover) {
    if (!cover) {
        if (auto* strip = hiddenStrip_.Get()) strip->SetActive(true);
        hiddenStrip_ = {};
        return;
    }
    auto* parent = Owner() ? Owner()->Parent() : nullptr;
    auto* strip = parent ? parent->Find(StripName) : nullptr;
    // On a second cover in a row the strip is already off; returning here keeps the reference from
    // the first, which the later uncover needs.
    if (!strip || !strip->ActiveSelf()) return;
    strip->SetActive(false);
    hiddenStrip_ = strip->SelfRef();
}

void GoalCardView::Refresh() {
    // While completing, a refill would count the emptied board and undo the full rows that
    // SetCompleting wrote.
    if (shown_ && card_ && !completing_) Fill();
}

void GoalCardView::SetCompleting(bool completing) {
    // Set before the early return, so it is recorded even with no card up. Switching it off
    // redraws nothing by itself: the rows follow the board again from the next fill.
    completing_ = completing;
    if (!completing || !shown_ || !card_) return;
    // The goal is met and its tiles are on their way here (already off the board): every row
    // shows it whole, ticked, rather than what the emptied board holds.
    Engine::GameObject* root = SlotView(0);
    // rows_ stands in the same order as the row widgets, so index 1 is Req1. A row that needs 3
    // reads "3/3", whatever it showed before.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].OnBoard = rows_[i].Needed;
        rows_[i].Met = true;
        const int row = static_cast<int>(i);
        SetText(root, RowPath(row) + "/Count", std::to_string(rows_[i].Needed) + "/" + std::to_string(rows_[i].Needed));
        SetActive(root, RowPath(row) + "/Highlight", true);
        SetActive(root, RowPath(row) + "/Check", true);
    }
}

// Passes the whole set again on each refill; the base leaves a shown slot switched on, so the card
// does not blink out in between.
void GoalCardView::Fill() { SetCurrentlyActive(TargetSetName, {card_}); }

void GoalCardView::SetCurrentlyActive(const std::string& setName, const ITaskCards::CardList& cards) {
    // The base fills the slot first, and the parts a goal card does without are hidden after it,
    // so nothing the base switches on among them remains.
    BaseTaskCardView::SetCurrentlyActive(setName, cards);
    Engine::GameObject* root = SlotView(0);
    SetActive(root, "Rewards", false);
    SetActive(root, "Pack", false);
    SetActive(root, "GoButton", false);
    SetActive(root, "SocialTray", false);
}

// There is one slot only; any other index gives null, which callers take as no widget.
Engine::GameObject* GoalCardView::SlotView(std::size_t slot) const { return slot == 0 ? Card.Get() : nullptr; }

// Each row: what the board holds of the item (at most what is needed) of what is needed, lit once
// it holds them all; never ticked before the goal flies in.
std::vector<BaseTaskCardView::RequirementRow> GoalCardView::RequirementRows(std::size_t /*slot*/,
                                                                            const TaskCardInfo& card) {
    const auto& requirements = card.RequirementList();
    // Rebuilt from nothing on each fill, so rows of an earlier goal with more requirements do not
    // remain for SetCompleting.
    rows_.clear();
    std::vector<RequirementRow> shown;
    for (std::size_t i = 0; i < requirements.size() && i < static_cast<std::size_t>(RequirementSlots); ++i) {
        const Data::TaskRequirement& requirement = requirements[i];
        Row row;
        row.Needed = requirement.QtyNeeded();
        // A requirement that is not a tile, or a card without a grid, keeps the row's default
        // board count.
        if (requirement.IsTile() && grid_) {
            std::vector<Board::MergeGrid::TilePtr> tiles;
            grid_->GetAllByType(tiles, requirement.Type(), requirement.Level(), nullptr);
            // Capped at the need: with 5 on the board and 3 needed the row reads "3/3" and lights;
            // with 1 it reads "1/3" and stays unlit.
            row.OnBoard = std::min(static_cast<int>(tiles.size()), row.Needed);
        }
        row.Met = row.OnBoard >= row.Needed;
        rows_.push_back(row);
        shown.push_back({std::to_string(row.OnBoard) + "/" + std::to_string(row.Needed), row.Met, false});
    }
    return shown;
}

// Gives one entry for each tile requirement whose row is visible and can be placed on screen, so
// the list may be shorter than the card's requirements. It is empty while the card is hidden or no
// camera carries the tag.
std::vector<Board::IShrineGoal::Slot> GoalCardView::ShownRequirements() const {
    std::vector<Slot> slots;
    if (!shown_ || !card_) return slots;
    Engine::GameObject* root = SlotView(0);
    auto* tagged = GetScene() ? GetRuntime().Scenes().FindWithTag("MergeCamera") : nullptr;
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    const auto& requirements = card_->RequirementList();
    for (int i = 0; i < RequirementSlots; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index >= requirements.size() || !requirements[index].IsTile()) continue;
        auto* view = root ? root->Find(RowPath(i)) : nullptr;
        // The whole chain of parents has to be active, since a row under a hidden parent has no
        // place on screen to fly to.
        if (!view || !view->ActiveInHierarchy() || !camera) continue;
        auto rect = ui_ ? ui_->ScreenRectOf(*view) : Engine::ScreenRectOf(*view);
        if (!rect) continue;
        // The board draws under the canvas: a tile flies up under its slot to the card's lower
        // edge and goes in there, seen all the way.
        Engine::Vec2 landing = rect->Center();
        // Only the height changes; the tile stays centred under its own row. A panel at y 100 with
        // height 240 puts the landing at y 340.
        if (Owner())
            if (auto panel = ui_ ? ui_->ScreenRectOf(*Owner()) : Engine::ScreenRectOf(*Owner()))
                landing.y = panel->y + panel->h;
        slots.push_back({requirements[index], camera->ScreenToWorld(landing)});
    }
    return slots;
}

}  // namespace Pebblefen::Orders
