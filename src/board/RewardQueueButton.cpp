/*
 * Draws the head of the reward queue and turns a tap into a signal. Each update signal from
 * RewardQueueCommand brings a pointer to a queue, from which the button is redrawn or hidden. The
 * button never changes the queue itself: a tap only asks for the release, and the next update
 * shows the outcome. Its position is also read by RewardQueueCommand as the starting point of a
 * released tile's flight.
 */
#include "board/RewardQueueButton.h"

#include "board/MergeGrid.h"
#include "board/RewardQueueCommand.h"
#include "data/GameData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Board {

// Injected by its binding (BoardInstall.cpp), so a scene that holds it without the board
// installed still loads.
PF_COMPONENT(RewardQueueButton, "RewardQueueButton",
             .Field("Icon", &RewardQueueButton::Icon)
                 .Field("Count", &RewardQueueButton::Count)
                 .Field("Pointer", &RewardQueueButton::Pointer)
                 .Field("CardPack", &RewardQueueButton::CardPack)
                 .Field("Parent", &RewardQueueButton::Parent)
                 .Field("Button", &RewardQueueButton::Button));

void RewardQueueButton::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                                  std::shared_ptr<Later<MergeGrid>> board,
                                  std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player) {
    signals_ = std::move(signals);
    gameData_ = std::move(gameData);
    board_ = std::move(board);
    player_ = std::move(player);
    // The queue is read only during the call and its pointer is not kept. A signal without a queue
    // is ignored.
    update_ = signals_->Subscribe<RewardQueueCommand::UpdateRewardQueueSignal>(
        [this](const RewardQueueCommand::UpdateRewardQueueSignal& s) {
            if (s.RewardQueue) UpdateRewardQueue(*s.RewardQueue);
        },
        *this);
}

void RewardQueueButton::Start() {
    if (auto* button = Button.Get()) clickListener_ = button->onClick.AddListener([this] { OnClick(); }, Lifetime());
}

// The subscription is dropped first, then the click listener. A clickListener_ of 0 means Start
// found no button to listen to.
void RewardQueueButton::OnDestroy() {
    update_ = {};
    if (auto* button = Button.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
}

bool RewardQueueButton::IsEnabled() const {
    auto* parent = Parent.Get();
    return parent && parent->ActiveSelf();
}

// Returns early when Parent already has the wanted state, so the icon's object is switched only
// together with a real change of Parent.
void RewardQueueButton::SetShown(bool shown) {
    auto* parent = Parent.Get();
    if (!parent || parent->ActiveSelf() == shown) return;
    parent->SetActive(shown);
    if (auto* icon = Icon.Get(); icon && icon->Owner()) icon->Owner()->SetActive(shown);
}

// The board is fetched anew at each update. While there is none, or it has no active grid, the
// button counts as off the main board and is hidden.
void RewardQueueButton::UpdateRewardQueue(const std::deque<Data::RewardQueueItem>& queue) {
    MergeGrid* board = board_ ? board_->Get() : nullptr;
    const auto* config = board ? board->ActiveGridConfig() : nullptr;
    const bool mainBoard = config && config->Identifier == Data::MergeGridState::InventoryKey;
    if (queue.empty() || !mainBoard) return SetShown(false);
    const Data::RewardQueueItem& head = queue.front();
    // A tap hides the hand, but the next update with a waiting item shows it again while XpLevel
    // is still 0.
    if (auto* pointer = Pointer.Get()) pointer->SetActive(player_ && player_->Data().XpLevel < 1);
    SetShown(true);
    // If one head gets number 4 and the next gets 5, a picture that arrives late for 4 no longer
    // matches showing_ and is dropped.
    const int showing = ++showing_;
    if (auto* icon = Icon.Get()) {
        Engine::Ref<RewardQueueButton> self = SelfRef<RewardQueueButton>();
        // The returned sprite is shown at once, and the callback may replace it later. The
        // callback holds a Ref and tests it, since the button may be gone by then.
        icon->sprite =
            gameData_->GetMergeTileOrPlaceholder(head.Type, head.Level, [self, showing](const std::string& sprite) {
                if (self && self->showing_ == showing)
                    if (auto* img = self->Icon.Get()) img->sprite = sprite;
            });
    }
    if (auto* badge = CardPack.Get()) badge->SetActive(Data::TileTypeExtensions::IsCardPack(head.Type));
    // The head is included: one shown item with two behind it reads "3".
    if (auto* count = Count.Get()) count->text = std::to_string(queue.size());
}

// Whether the head really leaves is decided in RewardQueueCommand::Dequeue; on a full board, for
// example, it stays.
void RewardQueueButton::OnClick() {
    if (auto* pointer = Pointer.Get()) pointer->SetActive(false);
    if (signals_) signals_->Fire(RemoveRewardSignal{});
}

std::optional<Engine::Vec2> RewardQueueButton::ScreenPosition() const {
    auto* object = Owner();
    auto rect = object ? Engine::ScreenRectOf(*object) : std::nullopt;
    if (!rect) return std::nullopt;
    return rect->Center();
}

// Empty when the button has no screen rectangle, no scene or no tagged camera. ReleaseTile then
// starts the flight from the board's middle.
std::optional<Engine::Vec2> RewardQueueButton::WorldPosition() const {
    const auto screen = ScreenPosition();
    if (!screen || !GetScene()) return std::nullopt;
    auto* tagged = GetRuntime().Scenes().FindWithTag("MergeCamera");
    auto* camera = tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) return std::nullopt;
    return camera->ScreenToWorld(*screen);
}

}  // namespace Pebblefen::Board
