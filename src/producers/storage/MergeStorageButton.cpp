/*
 * Shows the storage's state on the button, turns a tap into a request for the storage window and
 * answers the board's questions about drops. Construct brings the bus and the tweener and
 * subscribes to the two monitors; Start connects the click. Contains and WorldPosition both go
 * through the board camera, because the button is laid out on the screen while tiles live in world
 * units. A template reference that is not set is passed over.
 */
#include "producers/storage/MergeStorageButton.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectLayout.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/MergeStorageView.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "ui/SignalView.h"

namespace Pebblefen::Producers {

PF_INJECTABLE_COMPONENT(MergeStorageButton, "MergeStorageButton",
                        .Field("enabledImage", &MergeStorageButton::enabledImage)
                            .Field("disabledImage", &MergeStorageButton::disabledImage)
                            .Field("shine", &MergeStorageButton::shine)
                            .Field("checkmark", &MergeStorageButton::checkmark)
                            .Field("notification", &MergeStorageButton::notification)
                            .Field("button", &MergeStorageButton::button));

void MergeStorageButton::Construct(std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Engine::Tweener> tweener) {
    signalBus_ = std::move(signalBus);
    tweener_ = std::move(tweener);
    // Emptied first, so that a repeated Construct doesn't hold a second pair of subscriptions and
    // handle each signal twice.
    subscriptions_.clear();
    subscriptions_.push_back(signalBus_->Subscribe<MergeStorageRequirementMonitor::ItemsNeededSignal>(
        [this](const MergeStorageRequirementMonitor::ItemsNeededSignal& s) {
            UpdateCheckmark(!s.NeededItems.empty());
        }));
    subscriptions_.push_back(signalBus_->Subscribe<ProducerSlotMonitor::AvailableProducerSlots>(
        [this](const ProducerSlotMonitor::AvailableProducerSlots& s) { UpdateNotification(s.Count); }));
}

void MergeStorageButton::Start() {
    if (auto* b = button.Get()) clickListener_ = b->onClick.AddListener([this] { Open(); }, Lifetime());
}

void MergeStorageButton::Open() {
    // Open is public and can be called without a click, so it checks the enabled state itself. The
    // bus is null until Construct has run.
    if (!signalBus_ || !IsEnabled()) return;
    signalBus_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<MergeStorageView>()});
}

bool MergeStorageButton::IsEnabled() const {
    const auto* b = button.Get();
    // Without a Button component the storage button counts as enabled.
    return b ? b->interactable : true;
}

void MergeStorageButton::SetEnabled(bool enabled) {
    // This flag is what IsEnabled reads back; the two images only mirror it.
    if (auto* b = button.Get()) b->interactable = enabled;
    if (auto* o = enabledImage.Get()) o->SetActive(enabled);
    if (auto* o = disabledImage.Get()) o->SetActive(!enabled);
}

Engine::Camera* MergeStorageButton::MergeCamera() const {
    auto* scene = GetScene();
    if (!scene) return nullptr;
    // Looked up on each call, so no camera pointer is kept that could outlive its scene.
    auto* tagged = GetRuntime().Scenes().FindWithTag("MergeCamera", false);
    return tagged ? tagged->GetComponent<Engine::Camera>() : nullptr;
}

bool MergeStorageButton::Contains(Engine::Vec2 worldPosition) const {
    auto* owner = Owner();
    auto* camera = MergeCamera();
    if (!owner || !camera) return false;
    const auto rect = Engine::ScreenRectOf(*owner);
    // The button's rectangle is in screen coordinates, so the world point is projected before the
    // test. No rectangle means no hit.
    return rect && rect->Contains(camera->WorldToScreen(worldPosition));
}

Engine::Vec2 MergeStorageButton::WorldPosition() const {
    auto* owner = Owner();
    auto* camera = MergeCamera();
    if (!owner || !camera) return {};
    // The reverse of Contains: the rectangle's centre is taken on the screen and converted to
    // world units.
    const auto rect = Engine::ScreenRectOf(*owner);
    return rect ? camera->ScreenToWorld(rect->Center()) : Engine::Vec2{};
}

void MergeStorageButton::SetAnimation(bool hovering) {
    // Stops the previous animation first, or a quick enter and leave would have two tweens driving
    // the same scale.
    if (activeAnimation_ && tweener_) tweener_->Kill(*activeAnimation_);
    activeAnimation_.reset();
    if (auto* o = shine.Get()) o->SetActive(hovering);
    auto* owner = Owner();
    if (!owner) return;
    const float scale = hovering ? 1.1f : 1.f;
    // Without a tweener the scale is set at once, so hovering still enlarges the button by a tenth
    // and leaving restores it.
    if (tweener_)
        activeAnimation_ = tweener_->ScaleLocal(*owner, {scale, scale}, 0.5);
    else
        owner->GetTransform().localScale = {scale, scale};
}

void MergeStorageButton::UpdateCheckmark(bool anyNeeded) {
    if (auto* o = checkmark.Get()) o->SetActive(anyNeeded);
}

void MergeStorageButton::UpdateNotification(int freeSlots) {
    // A count of 2 shows the dot and a count of 0 hides it; the number itself is not displayed.
    if (auto* o = notification.Get()) o->SetActive(freeSlots > 0);
}

}  // namespace Pebblefen::Producers
