/*
 * Turns two button taps into costume signals and keeps one of the two buttons pressable at a time.
 * SetData picks the costume and compares it with the player record; a tap fires the signal and
 * flips the buttons itself. Without the bus from Construct a tap still flips the buttons but sends
 * nothing.
 */
#include "world/avatar/ToggleView.h"

#include "data/NpcData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "world/avatar/SwapCostumeCommand.h"

namespace Pebblefen::World {

void ToggleView::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> player) {
    signals_ = std::move(signals);
    player_ = std::move(player);
}

void ToggleView::Awake() {
    if (auto* on = onButton.Get()) on->onClick.AddListener([this] { ActivateItem(); }, Lifetime());
    if (auto* off = offButton.Get()) off->onClick.AddListener([this] { DeactivateItem(); }, Lifetime());
}

// SetData fills name_, so a costume given before the start makes this skip the template's name.
void ToggleView::Start() {
    // A template that names its costume shows it from the start.
    if (!name.empty() && name_.empty()) SetData(name);
}

void ToggleView::SetData(const std::string& costumeId) {
    name_ = costumeId;
    const std::string worn = player_ ? player_->Data().ActiveCostume : std::string();
    // Empty, "None" or another costume: this one can be put on.
    AllowEnabling(worn != name_);
}

void ToggleView::ActivateItem() {
    if (signals_) signals_->Fire(SwapCostumeCommand::Signal{.CostumeId = name_});
    // Flipped without reading the record back; a costume changed elsewhere does not move these
    // buttons until SetData runs again.
    AllowEnabling(false);
}

void ToggleView::DeactivateItem() {
    if (signals_) signals_->Fire(SwapCostumeCommand::Signal{.CostumeId = std::string(Data::CostumeData::Default)});
    AllowEnabling(true);
}

void ToggleView::AllowEnabling(bool enabling) {
    if (auto* on = onButton.Get()) on->interactable = enabling;
    if (auto* off = offButton.Get()) off->interactable = !enabling;
}

PF_INJECTABLE_COMPONENT(ToggleView, "ToggleView",
                        .Field("onButton", &ToggleView::onButton)
                            .Field("offButton", &ToggleView::offButton)
                            .Field("name", &ToggleView::name));

}  // namespace Pebblefen::World
