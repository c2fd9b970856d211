#pragma once
// The reward queue's button on the board screen: the head item's picture and the number of
// items waiting, shown only while the main board is shown and its queue holds something. A tap
// asks the queue to release the head (RemoveRewardSignal). New players (level 1, XpLevel 0) see
// a pointing hand beside it.
//
// Template fields: "Icon" (Image), "Count" (Text), "Pointer", "CardPack" (the card-pack badge),
// "Parent" (whose active state is the button's visibility), "Button" (the tap target).
#include <deque>
#include <memory>
#include <optional>

#include "board/Later.h"
#include "data/MergeGridData.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class MergeGrid;

class RewardQueueButton : public Engine::Component {
public:
    // The player tapped the button.
    struct RemoveRewardSignal {};

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Count;
    Engine::Ref<Engine::GameObject> Pointer;
    Engine::Ref<Engine::GameObject> CardPack;
    Engine::Ref<Engine::GameObject> Parent;
    Engine::Ref<Engine::Button> Button;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<Later<MergeGrid>> board,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player);
    void Start() override;
    void OnDestroy() override;

    void UpdateRewardQueue(const std::deque<Data::RewardQueueItem>& queue);
    void OnClick();
    bool IsEnabled() const;
    // The button's centre on the screen, and the board's point under it (through the camera
    // tagged "MergeCamera").
    std::optional<Engine::Vec2> ScreenPosition() const;
    std::optional<Engine::Vec2> WorldPosition() const;

private:
    void SetShown(bool shown);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    Di::Subscription update_;
    std::uint64_t clickListener_ = 0;
    int showing_ = 0;  // counts the heads shown, so a picture that loads late goes only to its own
};

}  // namespace Pebblefen::Board
