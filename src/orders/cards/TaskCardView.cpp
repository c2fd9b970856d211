/*
 * Draws the task card strip in the scene: it fills the card objects from the strip's slots, wires
 * their buttons and flies items and rewards in and out of them. Signals mark the strip dirty,
 * LateUpdate asks it whether the refresh is due, and RefreshTasks then rebuilds the sets and
 * redraws the current one. Construct has to hand over the services before Start looks up the card
 * objects, and an empty list of card objects means Start has not run. The same slot number indexes
 * the card objects, the Go listeners and the strip's slots, so the three must stay aligned. While
 * a reward burst runs, a flag on the strip holds refreshes back so that the cards stay in place.
 */
#include "orders/cards/TaskCardView.h"

#include <algorithm>
#include <exception>

#include "board/BaseMergeTile.h"
#include "board/BoardSignals.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/MergeGridCountCache.h"
#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "data/MerchantOrderData.h"
#include "framework/ui/ViewInstantiator.h"
#include "orders/CompleteOrderRequirementCommand.h"
#include "orders/IRequirementsChecker.h"
#include "orders/ITaskCompletions.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/OrderSignals.h"
#include "orders/cards/CycleButton.h"
#include "orders/cards/IPointingHand.h"
#include "orders/cards/IShownTaskCards.h"
#include "orders/cards/ISocialFeedButton.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/IRewardTargets.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardInfo.h"
#include "rewards/ScreenPoints.h"
#include "ui/EventButton.h"

namespace Pebblefen::Orders {

// Injected by its binding (OrdersInstall.cpp), so a scene that holds it without the orders
// installed still loads.
PF_COMPONENT(TaskCardView, "TaskCardView",
             .Field("SetName", static_cast<Engine::Ref<Engine::Text> TaskCardView::*>(&TaskCardView::SetName))
                 .Field("TasksContainer", &TaskCardView::TasksContainer)
                 .Field("RefreshButton", &TaskCardView::RefreshButton)
                 .Field("EmptyOrdersDialog", &TaskCardView::EmptyOrdersDialog)
                 .Field("Scroll", &TaskCardView::Scroll)
                 .Field("SetProgressBar", &TaskCardView::SetProgressBar)
                 .Field("SetProgressBarText", &TaskCardView::SetProgressBarText)
                 .Field("EventsContainer", &TaskCardView::EventsContainer)
                 .Field("TaskAvailable", &TaskCardView::TaskAvailable)
                 .Field("SocialAvailable", &TaskCardView::SocialAvailable)
                 .Field("GridTop", &TaskCardView::GridTop));

namespace {

// Looks up a component by its path below the root. A null root, a path with no object and an
// object without the component all give null, so callers can treat each part of a card's layout as
// optional.
template <class T>
T* ChildComponent(Engine::GameObject* root, const std::string& path) {
    auto* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

// Leaves the scene alone when the root or the path is missing, so a card without one of its parts
// still shows the rest.
void SetActive(Engine::GameObject* root, const std::string& path, bool active) {
    if (auto* o = root ? root->Find(path) : nullptr) o->SetActive(active);
}

void SetText(Engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* t = ChildComponent<Engine::Text>(root, path)) t->text = text;
}

}  // namespace

// ---- Life ----------------------------------------------------------------------------------

void TaskCardView::Construct(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ITaskCards> cards,
    std::shared_ptr<OrderRequirementCompletionTracker> tracker, std::shared_ptr<IRequirementsChecker> checker,
    std::shared_ptr<CompleteOrderRequirementCommand> handIn, std::shared_ptr<OrderRewards> orderRewards,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Rewards::RewardInfo> rewardInfo,
    std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Board::MergeGridCountCache> counts,
    std::shared_ptr<Engine::Tweener> tweener, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Rewards::ITileParticles> particles, Di::Optional<Rewards::IRewardTargets> targets,
    std::shared_ptr<Engine::UiSystem> ui, Di::Optional<ITaskCompletions> completions,
    Di::Optional<IShownTaskCards> shownTasks, Di::Optional<ICardSetProgress> setProgress,
    Di::Optional<Framework::Ui::ViewInstantiator> instantiator, Di::Optional<Ui::IAvatarPortraits> portraits,
    Di::Optional<ISocialFeedButton> socialFeed) {
    ui_ = std::move(ui);
    socialFeed_ = socialFeed.Shared();
    portraits_ = portraits.Shared();
    instantiator_ = instantiator.Shared();
    completions_ = completions.Shared();
    setProgress_ = setProgress.Shared();
    signals_ = std::move(signals);
    // Has to come before the strip is made: the checker is copied here and moved into the strip's
    // services below, after which the parameter is empty.
    SetCardServices(checker, texts);
    // A second owner of the registry, kept because the view asks it directly for the task badge
    // and in FocusZoneTask, while the strip gets its own pointer.
    cards_ = cards;
    strip_ = std::make_unique<TaskCardStrip>(TaskCardStrip::Services{.cards = std::move(cards),
                                                                     .tracker = std::move(tracker),
                                                                     .checker = std::move(checker),
                                                                     .handIn = std::move(handIn),
                                                                     .orderRewards = std::move(orderRewards),
                                                                     .counts = std::move(counts),
                                                                     .shownTasks = std::move(shownTasks)});
    gameData_ = std::move(gameData);
    rewardInfo_ = std::move(rewardInfo);
    tweener_ = std::move(tweener);
    scheduler_ = std::move(scheduler);
    particles_ = std::move(particles);
    targets_ = std::move(targets);
    // Runs after completions_ and signals_ are set, since Subscribe tests both and skips what is
    // null at that moment.
    Subscribe();
    MarkDirty();
}

// Adds the handlers a single time: a repeated call returns early, so no signal is handled twice.
// Without a signal bus nothing is subscribed and the flag stays false, so a later call can still
// do it.
void TaskCardView::Subscribe() {
    if (subscribed_ || !signals_) return;
    subscribed_ = true;
    // A generic lambda, so one handler serves signals of different types. Marking instead of
    // redrawing lets several signals in one frame end in a single refresh at the late update.
    auto mark = [this](const auto&) { MarkDirty(); };
    subscriptions_.push_back(signals_->Subscribe<Board::MergeGrid::GridUpdatedSignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<CompleteOrderRequirementSignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<RemainingOrdersSignal>(mark, *this));
    subscriptions_.push_back(signals_->Subscribe<OrderListUpdatedSignal>(mark, *this));
    if (completions_)
        completionListener_ = completions_->AddOnCompleted([this](const std::string&) {
            // This listener is not tied to the component as the signal subscriptions are, hence
            // the check before touching the view. OnDestroy removes it by its number.
            if (!IsDestroyed()) MarkDirty();
        });
    // The main board opened to show a task: the strip shows that task's set.
    subscriptions_.push_back(signals_->Subscribe<Board::MergeArea::ShowInventorySignal>(
        [this](const Board::MergeArea::ShowInventorySignal& s) {
            MarkDirty();
            if (s.FocusTaskId && !s.FocusTaskId->empty()) {
                // Refreshes now instead of waiting for the late update, because SetActiveTask
                // searches the strip's sets and the task may be newer than they are.
                RefreshTasks();
                SetActiveTask(*s.FocusTaskId);
            }
        },
        *this));
    subscriptions_.push_back(signals_->Subscribe<VisibilitySignal>(
        [this](const VisibilitySignal& s) {
            if (Owner()) Owner()->SetActive(s.IsVisible);
            // Signals that came while the strip was hidden may have changed what it should show,
            // so it refreshes on coming back.
            if (s.IsVisible) MarkDirty();
        },
        *this));
    if (signals_->IsDeclared<FocusZoneTaskSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<FocusZoneTaskSignal>([this](const FocusZoneTaskSignal&) { FocusZoneTask(); }, *this));
    subscriptions_.push_back(signals_->Subscribe<ServeAvailabilitySignal>(
        [this](const ServeAvailabilitySignal& s) { SetServeButtonStatus(s); }, *this));
    subscriptions_.push_back(signals_->Subscribe<CollectTaskItemSignal>(
        [this](const CollectTaskItemSignal& s) { CollectTaskItem(s); }, *this));
    subscriptions_.push_back(signals_->Subscribe<SpawnRewardParticlesSignal>(
        [this](const SpawnRewardParticlesSignal& s) { SpawnRewardParticles(s); }, *this));
}

void TaskCardView::Start() {
    // Cleared first so that a second run would not append to the old list and shift the slot
    // numbers.
    roots_.clear();
    // Zero stands for no listener, here and in the other listener fields.
    goListeners_.assign(SlotCount, 0);
    Engine::GameObject* container = TasksContainer.Get();
    for (int i = 0; i < SlotCount; ++i) {
        auto* card = container ? container->Find("Card" + std::to_string(i)) : nullptr;
        // A missing card object still gets an entry, an empty reference. If Card2 were left out of
        // the list instead, Card3 would land at index 2 and show the card meant for another slot.
        roots_.push_back(card ? card->SelfRef() : Engine::Ref<Engine::GameObject>());
    }
    if (auto* button = RefreshButton.Get())
        refreshListener_ = button->onClick.AddListener([this] { ClickRefresh(true); }, Lifetime());
    if (auto* badge = TaskAvailable.Get()) {
        // Starts hidden so that UpdateTaskAvailable sees the change from hidden to shown and
        // scrolls the strip back when a task is first available.
        badge->SetActive(false);
        if (auto* button = badge->GetComponent<Engine::Button>())
            taskAvailableListener_ = button->onClick.AddListener([this] { AvailableTaskFocus(); }, Lifetime());
    }
    if (auto* badge = SocialAvailable.Get()) {
        badge->SetActive(false);
        if (auto* button = badge->GetComponent<Engine::Button>())
            socialAvailableListener_ = button->onClick.AddListener(
                [this] {
                    if (socialFeed_) socialFeed_->OpenFeed();
                },
                Lifetime());
    }
    // The strip's own pointing hand, made small and put away until a hint shows it.
    if (auto* hand = GetComponent<IPointingHand>()) {
        hand->Spawn(0.5f);
        hand->Hide();
    }
    // Draws the first set right away; from here on roots_ is filled, so the guard in RefreshTasks
    // lets it through.
    RefreshTasks();
}

// Takes back each listener whose number is not zero. The button or badge may already be gone by
// now, so every reference is resolved again before use.
void TaskCardView::OnDestroy() {
    subscriptions_.clear();
    if (completions_ && completionListener_) completions_->RemoveOnCompleted(completionListener_);
    completionListener_ = 0;
    if (auto* button = RefreshButton.Get(); button && refreshListener_)
        button->onClick.RemoveListener(refreshListener_);
    if (auto* badge = TaskAvailable.Get(); badge && taskAvailableListener_)
        if (auto* button = badge->GetComponent<Engine::Button>())
            button->onClick.RemoveListener(taskAvailableListener_);
    if (auto* badge = SocialAvailable.Get(); badge && socialAvailableListener_)
        if (auto* button = badge->GetComponent<Engine::Button>())
            button->onClick.RemoveListener(socialAvailableListener_);
}

void TaskCardView::LateUpdate() {
    // Polled at each late update, since no handler here reports a change in the feed's
    // notification count.
    if (!roots_.empty()) UpdateSocialAvailable();
    if (strip_->TakeRefresh(static_cast<float>(GetRuntime().GetTime().deltaTime))) RefreshTasks();
}

Engine::GameObject* TaskCardView::SlotRoot(std::size_t slot) const {
    return slot < roots_.size() ? roots_[slot].Get() : nullptr;
}

// Gives one entry per card object, in slot order, for the strip to match against its slots. A
// destroyed card object counts as not shown, and before Start the list is empty.
std::vector<bool> TaskCardView::SlotsShown() const {
    std::vector<bool> shown;
    for (const auto& root : roots_) shown.push_back(root && root->ActiveInHierarchy());
    return shown;
}

// ---- Showing the sets ----------------------------------------------------------------------

void TaskCardView::RefreshTasks() {
    if (roots_.empty()) return;  // not started yet
    UpdateTaskAvailable();
    // Must come before the set count is read and the current set drawn, as it rebuilds both the
    // sets and the shown index. With one set the cycle button is hidden, with none the empty
    // dialog shows.
    strip_->Refresh();
    const int sets = static_cast<int>(strip_->Sets().size());
    if (auto* button = RefreshButton.Get(); button && button->Owner()) button->Owner()->SetActive(sets > 1);
    if (auto* empty = EmptyOrdersDialog.Get()) empty->SetActive(sets == 0);
    if (sets > 0) {
        ShowCurrent();
    } else {
        if (auto* name = SetName.Get()) name->text.clear();
        DeactivateAllTasks();
        strip_->ClearCards();
        // An empty set name yields no progress, which hides the holder of the bar.
        ConfigureProgress({});
    }
}

void TaskCardView::ShowCurrent() {
    if (strip_->HasCurrent()) SetCurrentlyActive(strip_->CurrentName(), strip_->Shown());
}

void TaskCardView::SetCurrentlyActive(const std::string& setName, const ITaskCards::CardList& cards) {
    // Places the cards before anything is drawn, because RequirementRows, ConfigureRewards and
    // ConfigureGo read the strip by slot number and would otherwise answer for the previous cards.
    // Slots beyond the list get null: with six card objects and two cards, slots 2 to 5 are
    // emptied.
    for (std::size_t i = 0; i < roots_.size(); ++i) strip_->Place(i, i < cards.size() ? cards[i] : nullptr);
    BaseTaskCardView::SetCurrentlyActive(setName, cards);
    for (std::size_t i = 0; i < roots_.size() && i < cards.size(); ++i) {
        if (!roots_[i].Get() || !strip_->Slots()[i].Card) continue;
        // Caught per card, so one whose rewards or button cannot be set up is logged and the
        // following cards are still drawn.
        try {
            ConfigureRewards(i);
            ConfigureGo(i);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[TaskCardView] A card could not be shown: ") + e.what());
        }
    }
    if (auto* button = RefreshButton.Get(); button && button->Owner())
        if (auto* cycle = button->Owner()->GetComponent<CycleButton>())
            cycle->SetEffectsEnabled(strip_->OtherSetHasDeliverable());
    ConfigureProgress(setName);
}

// Answers from the strip's slot and ignores the card passed in, so the slot must have been placed
// first. The call also makes the strip note whether all of the slot's requirements are at hand.
std::vector<BaseTaskCardView::RequirementRow> TaskCardView::RequirementRows(std::size_t slot,
                                                                            const TaskCardInfo& /*card*/) {
    return strip_->Requirements(slot);
}

void TaskCardView::ConfigureProgress(const std::string& setName) {
    auto* bar = SetProgressBar.Get();
    // The bar's parent is what gets shown or hidden, so that the bar goes together with its
    // surroundings.
    Engine::GameObject* holder = bar && bar->Owner() ? bar->Owner()->Parent() : nullptr;
    const std::optional<ICardSetProgress::Progress> progress =
        setProgress_ && !setName.empty() ? setProgress_->SetProgress(setName) : std::nullopt;
    if (holder) holder->SetActive(progress.has_value());
    // Guards the division below against a total of zero; the fill and the text then keep their
    // previous values.
    if (!progress || progress->Total <= 0) return;
    // With 3 of 4 completed the fill is 0.75 and the text "3 / 4". A count above the total, such
    // as 5 of 4, is clamped to a full bar, while the text still gives the plain numbers.
    if (bar)
        bar->fillAmount =
            std::clamp(static_cast<float>(progress->Completed) / static_cast<float>(progress->Total), 0.0f, 1.0f);
    if (auto* text = SetProgressBarText.Get())
        text->text = std::to_string(progress->Completed) + " / " + std::to_string(progress->Total);
}

void TaskCardView::ConfigureRewards(std::size_t slot) {
    Engine::GameObject* root = roots_[slot].Get();
    // The card objects are reused from one card to the next, so the pack and every reward place
    // are switched off first; otherwise a card with one reward would keep the second reward of the
    // card before it.
    SetActive(root, "Pack", false);
    for (int i = 0; i < RewardSlots; ++i) SetActive(root, "Rewards/Reward" + std::to_string(i), false);
    const TaskCardStrip::RewardsShown shown = strip_->Rewards(slot);
    SetActive(root, "Rewards", shown.Section);
    if (shown.Pack) SetActive(root, "Pack", true);
    for (std::size_t next = 0; next < shown.Slots.size(); ++next) {
        const Data::RewardData& reward = shown.Slots[next];
        const std::string path = "Rewards/Reward" + std::to_string(next);
        SetActive(root, path, true);
        // Without reward info the place still shows, with the picture and amount it already had.
        if (!rewardInfo_) continue;
        try {
            auto* icon = ChildComponent<Engine::Image>(root, path + "/Icon");
            // The callback may run after this method has returned, so it holds a reference that
            // turns null with the image, not a raw pointer. An empty sprite name is ignored there
            // and leaves the present picture.
            Engine::Ref<Engine::Image> target = icon ? icon->SelfRef<Engine::Image>() : Engine::Ref<Engine::Image>();
            const std::string sprite =
                rewardInfo_->GetRewardSpriteOrPlaceholder(reward, [target](const std::string& s) {
                    if (auto* image = target.Get(); image && !s.empty()) image->sprite = s;
                });
            if (icon) icon->sprite = sprite;
            SetText(root, path + "/Amount", "+" + rewardInfo_->GetRewardAmount(reward));
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[TaskCardView] A reward shows without its picture: ") + e.what());
        }
    }
}

void TaskCardView::ConfigureGo(std::size_t slot) {
    Engine::GameObject* root = roots_[slot].Get();
    // Asked before IsGoShown, because this call records in the slot whether the card can be
    // delivered and the button's visibility follows from it.
    const bool deliverable = strip_->UpdateDeliverable(slot);
    SetActive(root, "GoButton", strip_->IsGoShown(slot));
    auto* go = ChildComponent<Engine::Button>(root, "GoButton");
    if (!go) return;
    // Removed before a new one is added, since this runs on every redraw. Without it, three
    // refreshes would leave three listeners and one press would call PressGo three times.
    if (goListeners_[slot]) go->onClick.RemoveListener(goListeners_[slot]);
    goListeners_[slot] = 0;
    if (!deliverable) return;
    // Depends on the card being deliverable and not on the button showing. When serving is
    // switched on later, SetServeButtonStatus merely shows the button and relies on the listener
    // being there already.
    goListeners_[slot] = go->onClick.AddListener([this, slot] { PressGo(slot); }, Lifetime());
}

void TaskCardView::PressGo(std::size_t slot) {
    // Reads the card at the time of the press, as the listener carries only the slot number. The
    // local pointer keeps the card alive through Serve even if its action leads to the slot being
    // refilled.
    const auto card = strip_->BeginServe(slot);
    if (!card) return;
    Engine::GameObject* root = roots_[slot].Get();
    // Hidden at once, so it cannot be pressed twice.
    SetActive(root, "GoButton", false);
    for (int i = 0; i < RequirementSlots; ++i)
        SetActive(root, "Requirements/Req" + std::to_string(i) + "/Highlight", false);
    TaskCardStrip::Serve(*card);
}

// Picks the first card of type Task whose requirements are met, skipping cards of other types, and
// keeps it for the badge's click. With none, the stored card is cleared and the badge goes.
void TaskCardView::UpdateTaskAvailable() {
    auto* badge = TaskAvailable.Get();
    if (!badge || !cards_) return;
    std::shared_ptr<TaskCardInfo> available;
    for (const auto& card : cards_->GetTasksWithMetRequirements())
        if (card && card->Type == TaskCardInfo::TaskType::Task) {
            available = card;
            break;
        }
    availableTaskCard_ = available;
    const bool show = available != nullptr;
    // A badge that comes up brings the strip back to its start, where the badge is seen.
    if (show && !badge->ActiveSelf())
        if (auto* scroll = Scroll.Get()) scroll->SetNormalizedPosition({0, scroll->NormalizedPosition().y});
    // Set last, because the scroll above depends on the badge's previous state. A badge that is
    // already up does not scroll the strip again, so later refreshes leave the player's position
    // alone.
    badge->SetActive(show);
}

void TaskCardView::UpdateSocialAvailable() {
    auto* badge = SocialAvailable.Get();
    if (!badge) return;
    const bool show = socialFeed_ && socialFeed_->NotificationCount() > 0;
    // Nothing to do when the badge is already right, which keeps the per-frame call cheap and
    // limits the scroll to the moment the badge appears.
    if (show == badge->ActiveSelf()) return;
    // Like the task badge: one that comes up brings the strip back to its start.
    if (show)
        if (auto* scroll = Scroll.Get()) scroll->SetNormalizedPosition({0, scroll->NormalizedPosition().y});
    badge->SetActive(show);
}

void TaskCardView::AvailableTaskFocus() {
    if (!availableTaskCard_) return;
    // A local copy, because handlers of the signal fired next could replace availableTaskCard_;
    // the card and its action stay alive until the end of the call.
    auto card = availableTaskCard_;
    if (signals_) signals_->Fire(Board::MergeArea::HideSignal{});
    if (card->GoAction)
        card->GoAction();
    else
        Engine::Log::Error("[TaskCardView] No GO action set");
}

// When no set holds the task, the strip stays on the set it shows and nothing is redrawn.
void TaskCardView::SetActiveTask(const std::string& taskId) {
    if (strip_->SetActiveTask(taskId)) ShowCurrent();
}

void TaskCardView::FocusZoneTask() {
    if (!cards_) return;
    // Brings the sets up to date before the search, so that SetActiveTask below can find a task
    // that was added since the last refresh.
    RefreshTasks();
    for (const auto& card : cards_->AvailableTaskList()) {
        if (!card || card->TaskId.empty()) continue;
        // A card without one of these callbacks counts as not active or not met and is passed
        // over.
        if (!(card->IsActive && card->IsActive()) || !(card->IsRequirementMet && card->IsRequirementMet())) continue;
        const auto& requirements = card->RequirementList();
        // One currency requirement is enough for a match. The loop goes on after a match, so if
        // two cards qualify and both are in a set, the strip ends on the set of the later one.
        if (std::any_of(requirements.begin(), requirements.end(),
                        [](const Data::TaskRequirement& r) { return r.IsCurrency(); }))
            SetActiveTask(card->TaskId);
    }
}

// Tells whether a card of the shown set asks for the item and, if asked, which slot holds it. True
// with an empty slot is possible: the shown set may hold more cards than there are slots, or may
// not have been placed yet.
bool TaskCardView::MatchesRequirement(Data::TileType type, int level, std::optional<std::size_t>* slot) const {
    auto card = strip_->MatchesRequirement(type, level);
    if (slot) {
        *slot = std::nullopt;
        const auto& slots = strip_->Slots();
        for (std::size_t i = 0; card && i < slots.size(); ++i)
            if (slots[i].Card == card) *slot = i;
    }
    return card != nullptr;
}

// The flag decides whether others hear of the step: the button passes true, while a caller passing
// false changes the set without the signal.
void TaskCardView::ClickRefresh(bool sendSignal) {
    strip_->Cycle();
    ShowCurrent();
    if (sendSignal && signals_) signals_->Fire(TaskViewRefreshedSignal{});
}

void TaskCardView::SetServeButtonStatus(const ServeAvailabilitySignal& signal) {
    // The strip reports just the slots whose button changes. The bound check covers a signal that
    // arrives before Start, when there are no card objects.
    for (const auto& [slot, shown] : strip_->SetServeAvailable(signal.IsAvailable))
        if (slot < roots_.size()) SetActive(roots_[slot].Get(), "GoButton", shown);
}

// ---- Where things are ----------------------------------------------------------------------

std::optional<std::size_t> TaskCardView::SlotOf(const std::string& uniqueId) const {
    return strip_->SlotOf(uniqueId, SlotsShown());
}

std::optional<Engine::Rect> TaskCardView::ScreenRect(Engine::GameObject& object) const {
    return ui_ ? ui_->ScreenRectOf(object) : Engine::ScreenRectOf(object);
}

std::optional<Engine::Vec2> TaskCardView::ScreenCenter(Engine::GameObject& object) const {
    auto rect = ScreenRect(object);
    if (!rect) return std::nullopt;
    return rect->Center();
}

// Finds the card under a point of the board. The board and the strip lie in different spaces, so
// the point goes through the board's camera to the screen and is compared there with each card's
// rectangle. The first hit in slot order wins; a hidden strip, a missing camera or an empty slot
// gives no hit.
std::optional<std::size_t> TaskCardView::Contains(Engine::Vec2 worldPosition) const {
    if (!Owner() || !Owner()->ActiveInHierarchy() || !GetScene()) return std::nullopt;
    auto* tagged = GetRuntime().Scenes().FindWithTag("MergeCamera");
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) return std::nullopt;
    const Engine::Vec2 screen = camera->WorldToScreen(worldPosition);
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        auto* root = roots_[i].Get();
        if (!strip_->Slots()[i].Card || !root || !root->ActiveInHierarchy()) continue;
        if (auto rect = ScreenRect(*root); rect && rect->Contains(screen)) return i;
    }
    return std::nullopt;
}

// ---- Drops ---------------------------------------------------------------------------------

bool TaskCardView::TryHandIn(Engine::Vec2 worldPosition, Data::TileType type, int level) {
    const std::optional<std::size_t> slot = Contains(worldPosition);
    if (!slot) return false;
    // The requirement rows that show on the card.
    Engine::GameObject* root = roots_[*slot].Get();
    std::vector<bool> rowShown;
    for (int i = 0; i < RequirementSlots; ++i) {
        auto* view = root ? root->Find("Requirements/Req" + std::to_string(i)) : nullptr;
        // Pushed for every row, with a missing one as false, so that index i in the list is
        // requirement i of the card.
        rowShown.push_back(view && view->ActiveSelf());
    }
    return strip_->HandIn(*slot, type, level, rowShown);
}

// The view also listens to this signal itself, so firing it marks the strip for a refresh as well.
void TaskCardView::HandedIn() {
    if (signals_) signals_->Fire(CompleteOrderRequirementSignal{});
}

// ---- Flights into the cards and the reward burst -------------------------------------------

void TaskCardView::CollectTaskItem(const CollectTaskItemSignal& signal) {
    const std::optional<std::size_t> slot = SlotOf(signal.OrderData.UniqueId);
    Engine::GameObject* item = signal.Item;
    Engine::Ref<Engine::GameObject> root = slot ? roots_[*slot] : Engine::Ref<Engine::GameObject>();
    auto* target = root ? root->Find("Requirements/Req" + std::to_string(signal.Index)) : nullptr;
    const auto center = target ? ScreenCenter(*target) : std::nullopt;
    auto* tagged = GetScene() ? GetRuntime().Scenes().FindWithTag("MergeCamera") : nullptr;
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    // Runs after the flight, when the signal has ended and the card may be gone. It therefore owns
    // a copy of OnComplete and a reference to the card object, and calls OnComplete even if the
    // card no longer exists.
    auto arrive = [root, onComplete = signal.OnComplete] {
        if (auto* card = root.Get())
            for (int i = 0; i < RequirementSlots; ++i)
                SetActive(card, "Requirements/Req" + std::to_string(i) + "/Check", true);
        if (onComplete) onComplete();
    };
    if (item && center && camera && particles_) {
        // A copy of the item flies over the strip into the card (the canvas draws over the
        // board); the item itself stays until the serve takes it.
        Data::RewardData copy;
        copy.Type = Data::RewardType::Tile;
        std::string icon;
        // Gets a value only when the item is neither a board tile nor holds a sprite renderer, and
        // its place on the screen is known. A value means the start point is already in screen
        // points.
        std::optional<Engine::Vec2> onScreen;
        if (auto* tile = item->GetComponent<Board::BaseMergeTile>()) {
            copy.Value = Data::ToString(tile->Type());
            copy.Level = tile->Level();
        } else if (auto* picture = item->GetComponentInChildren<Engine::SpriteRenderer>()) {
            icon = picture->sprite;
        } else if (onScreen = Rewards::ScreenPoints::PivotOf(*item);
                   onScreen && signal.Index >= 0 &&
                   signal.Index < static_cast<int>(signal.OrderData.RequirementList.size()) &&
                   signal.OrderData.RequirementList[static_cast<std::size_t>(signal.Index)].IsTile()) {
            // A picture on the screen (a stored copy): its flying copy takes its place.
            const auto& requirement = signal.OrderData.RequirementList[static_cast<std::size_t>(signal.Index)];
            copy.Value = Data::ToString(requirement.Type());
            copy.Level = requirement.Level();
            item->SetActive(false);
        }
        // A point on the screen is taken as it is; sending it through the camera would convert it
        // a second time. Everything else has a world position and needs the conversion.
        const Engine::Vec2 from = onScreen ? *onScreen : camera->WorldToScreen(Engine::WorldPositionOf(*item));
        particles_->FlyToScreen(copy, icon, from, *center, 1.5f, arrive);
    } else if (item && center && camera && tweener_) {
        // The tween moves the item in its parent's space, so the card's screen point goes back to
        // the world and from there to a local position. Here the flight lasts as long as the
        // signal says, unlike the copy's fixed 1.5.
        const Engine::Vec2 world = camera->ScreenToWorld(*center);
        tweener_->MoveLocal(*item, Engine::LocalPositionFor(*item, world), signal.AnimationDuration)
            .SetEase(Engine::Ease::InOutQuart)
            .OnComplete(arrive);
    } else {
        arrive();
    }
    // The last item's arrival does not start the reward burst: the order service asks for it
    // (SpawnRewardParticlesSignal) once the serve has paid, which it does not when an item went
    // while it flew.
}

void TaskCardView::SpawnRewardParticles(const SpawnRewardParticlesSignal& signal) {
    if (!scheduler_) return;
    const std::optional<std::size_t> slot = SlotOf(signal.OrderData.UniqueId);
    // A card that no longer shows bursts from the strip's middle.
    Engine::Vec2 start{};
    // Falls through to the strip's middle also when the card's slot is known but its rectangle is
    // not. If neither can be measured, the burst starts at the zero point.
    if (auto from = slot ? ScreenCenter(*roots_[*slot]) : std::nullopt)
        start = *from;
    else if (auto middle = Owner() ? ScreenCenter(*Owner()) : std::nullopt)
        start = *middle;
    scheduler_->Start(RewardBurst(signal.OrderData, start), Lifetime(), "order reward burst");
}

// Takes the order by value, because the coroutine goes on after the signal that carried it has
// ended.
Async::Task<void> TaskCardView::RewardBurst(Data::MerchantOrderData order, Engine::Vec2 from) {
    // From here TakeRefresh holds refreshes back, so the cards are not redrawn under the burst.
    strip_->SetRewardsInProgress(true);
    try {
        // The strip grants nothing: the order service pays the order.
        for (const TaskCardStrip::Flight& flight : strip_->Burst(order)) {
            const Data::RewardData& reward = flight.Reward;
            for (int i = 0; i < flight.Particles && particles_; ++i) {
                // Tiles fly to the inventory icon, other rewards to the place of their currency in
                // the top bar. Without targets a particle ends where it began.
                const Engine::Vec2 to = !targets_         ? from
                                        : reward.IsTile() ? targets_->InventoryIconPosition()
                                                          : targets_->GetTopBarPosition(reward.Currency);
                // Counted before the flight starts, so that an arrival reported at once would not
                // take the count below zero.
                ++particlesInFlight_;
                // The particle may land after the view is destroyed, so the callback holds a
                // reference and checks it.
                Engine::Ref<TaskCardView> self = SelfRef<TaskCardView>();
                particles_->FlyToScreen(reward, "", from, to, 1.0f, [self] {
                    if (auto* view = self.Get()) --view->particlesInFlight_;
                });
                // Spaces the particles out: ten of them leave over about a second, the last some
                // 0.9 seconds after the first. The wait after the loop adds at most thirty such
                // steps, about three seconds.
                co_await scheduler_->Delay(0.1);
            }
        }
        // Every particle lands within its second of flight; a sprite that never lands does not
        // hold the strip for ever.
        for (int waited = 0; particlesInFlight_ > 0 && waited < 30; ++waited) co_await scheduler_->Delay(0.1);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[TaskCardView] The reward burst stopped: ") + e.what());
    }
    particlesInFlight_ = 0;
    // Reached after an exception caught above too, since a flag left on would keep the strip from
    // refreshing.
    strip_->SetRewardsInProgress(false);
}

// ---- The events' buttons -----------------------------------------------------------------------

Async::Task<Ui::EventButton*> TaskCardView::InstantiateEventButton(
    std::string address, std::string viewType, std::optional<Data::ConsumeData::ConsumeType> consumeType,
    int siblingIndex) {
    // Makes one button per view type in the events' row. It throws when the row or the
    // instantiator is absent, or when the template has no EventButton.
    auto* row = EventsContainer.Get();
    if (!row) throw std::runtime_error("The card strip has no row for event buttons");
    if (!instantiator_) throw std::runtime_error("The card strip cannot make event buttons without the interface");
    // DestroyEventButton switches the row off with its last button, so it is switched on again
    // before a new one goes in.
    row->SetActive(true);
    Engine::GameObject& copy = instantiator_->Instantiate(address, *row, false);
    auto* button = copy.GetComponent<Ui::EventButton>();
    if (!button) {
        // The copy is already in the row at this point and has to be destroyed before the throw,
        // or it would stay there without an owner.
        GetRuntime().Destroy(copy);
        throw std::runtime_error("The template " + address + " holds no EventButton");
    }
    copy.SetName(viewType);
    // A negative index leaves the copy where the instantiator put it.
    if (siblingIndex >= 0) copy.SetSiblingIndex(static_cast<std::size_t>(siblingIndex));
    button->OrderKey = consumeType ? Data::ToString(*consumeType) : viewType;
    // A second button of the same view type replaces the first, whose object is destroyed before
    // the map entry is overwritten; afterwards nothing here would refer to it.
    if (auto old = eventButtons_.find(viewType); old != eventButtons_.end() && old->second.Get() != &copy)
        if (auto* previous = old->second.Get()) GetRuntime().Destroy(*previous);
    eventButtons_[viewType] = copy.SelfRef();
    MarkDirty();
    co_return button;
}

// Tries the marker at the grid's top, then the strip's own centre, and gives the zero point if
// neither has a place on the screen.
Engine::Vec2 TaskCardView::GridTopPosition() const {
    // The effects that land there fly in screen points, as everything over the interface does.
    if (auto* top = GridTop.Get())
        if (auto at = Rewards::ScreenPoints::CenterOf(*top)) return *at;
    if (auto* owner = Owner())
        if (auto at = Rewards::ScreenPoints::CenterOf(*owner)) return *at;
    return {};
}

void TaskCardView::DestroyEventButton(const std::string& viewType) {
    auto found = eventButtons_.find(viewType);
    if (found == eventButtons_.end()) {
        Engine::Log::Error("Event button " + viewType + " is not found");
        return;
    }
    // The object may have been destroyed elsewhere; its entry is erased all the same, so that the
    // check for an empty row below stays right.
    if (auto* object = found->second.Get()) GetRuntime().Destroy(*object);
    eventButtons_.erase(found);
    if (eventButtons_.empty())
        if (auto* row = EventsContainer.Get()) row->SetActive(false);
    MarkDirty();
}

// Null covers three cases: a view type never added, a button whose object was destroyed elsewhere,
// and an object without the component.
Ui::EventButton* TaskCardView::FindEventButton(const std::string& viewType) const {
    auto found = eventButtons_.find(viewType);
    auto* object = found == eventButtons_.end() ? nullptr : found->second.Get();
    return object ? object->GetComponent<Ui::EventButton>() : nullptr;
}

}  // namespace Pebblefen::Orders
