#pragma once
// The storage button on the board's frame: a tap opens the storage window; it is the drop
// target of tiles dragged into storage (the board asks Contains and animates it while a tile
// hovers), shows a check mark while a stored item is needed by an active task and a dot while a
// producer slot is free.
//
// Template fields: "enabledImage", "disabledImage", "shine", "checkmark", "notification"
// (objects), "button" (Button).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "producers/storage/IMergeStorageButton.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class Camera;
class Tweener;
}  // namespace Engine

namespace Pebblefen::Producers {

class MergeStorageButton : public Engine::Component, public IMergeStorageButton {
public:
    using Interfaces = Di::Interfaces<IMergeStorageButton>;

    Engine::Ref<Engine::GameObject> enabledImage, disabledImage, shine, checkmark, notification;
    Engine::Ref<Engine::Button> button;

    void Construct(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Engine::Tweener> tweener);
    void Start() override;

    bool IsEnabled() const override;
    bool Contains(Engine::Vec2 worldPosition) const override;
    void SetAnimation(bool hovering) override;
    Engine::Vec2 WorldPosition() const override;
    void SetEnabled(bool enabled);
    // Opens the storage window.
    void Open();

    void UpdateCheckmark(bool anyNeeded);
    void UpdateNotification(int freeSlots);

private:
    Engine::Camera* MergeCamera() const;

    std::shared_ptr<Di::SignalBus> signalBus_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::optional<Engine::Tween> activeAnimation_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t clickListener_ = 0;
};

}  // namespace Pebblefen::Producers
