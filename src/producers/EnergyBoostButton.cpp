/*
 * Switches the player's energy boost level and shows the current one. Select passes the chosen
 * producer to UpdateButton, which works out visibility and picture from the saved player state. A
 * click advances the level in that same state, saves it, hides the switch and then reports the
 * change. Without player state the switch stays hidden and clicks do nothing, so Construct has to
 * come before the first selection.
 */
#include "producers/EnergyBoostButton.h"

#include <string>

#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/TileData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "producers/EnergyBoostToast.h"

namespace Pebblefen::Producers {

// Given its services by the information panel that holds it.
PF_COMPONENT(EnergyBoostButton, "EnergyBoostButton",
             .Field("Button", &EnergyBoostButton::Button).Field("Boosts", &EnergyBoostButton::Boosts));

void EnergyBoostButton::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                  std::shared_ptr<Core::IServerSettings> settings,
                                  std::shared_ptr<Di::SignalBus> signals,
                                  std::shared_ptr<Core::ISendAnalyticsCommand> analytics) {
    player_ = std::move(player);
    settings_ = std::move(settings);
    signals_ = std::move(signals);
    analytics_ = std::move(analytics);
}

void EnergyBoostButton::Start() {
    if (auto* button = Button.Get())
        clickListener_ = button->onClick.AddListener([this] { EnergyBoostClick(); }, Lifetime());
}

void EnergyBoostButton::OnDestroy() {
    // A listener id of 0 means Start registered nothing, so there is nothing to remove.
    if (auto* button = Button.Get(); button && clickListener_) button->onClick.RemoveListener(clickListener_);
}

int EnergyBoostButton::UnlockLevel(const char* key) const {
    return settings_ ? settings_->GetCachedValue<int>(key) : 0;
}

bool EnergyBoostButton::IsBoostable(const Data::TileData* data) {
    // Null data and tiles without a producer are rejected first, which lets callers pass null to
    // hide the switch.
    return data && data->Producer && data->Producer->ProducerEnergyCost > 0 && !data->Producer->IsPassive &&
           data->Producer->IsRechargable;
}

void EnergyBoostButton::Select(Data::TileType type, const Data::TileData* data) {
    // Kept because the click event reports the type; the tile data is used at once and not stored.
    selectedType_ = type;
    UpdateButton(data);
}

void EnergyBoostButton::UpdateButton(const Data::TileData* data) {
    auto* button = Button.Get();
    auto* object = button ? button->Owner() : nullptr;
    if (!object) return;
    const int xp = player_ ? player_->Data().XpLevel : 0;
    // Either threshold is enough, and each is met at one below its setting: an unlock level of 5
    // passes from XpLevel 4.
    const bool unlocked =
        xp >= UnlockLevel("EnergyBoostUnlockLevel") - 1 || xp >= UnlockLevel("EnergyBoostUnlockLevel2") - 1;
    const bool shown = player_ && IsBoostable(data) && unlocked;
    object->SetActive(shown);
    // While hidden the pictures keep their old state; they are set again the next time the switch
    // shows.
    if (!shown) return;
    const int level = player_->Data().EnergyBoostLevel;
    for (std::size_t i = 0; i < Boosts.size(); ++i)
        if (auto* boost = Boosts[i].Get()) boost->SetActive(static_cast<int>(i) == level);
}

bool EnergyBoostButton::IsShown() const {
    auto* button = Button.Get();
    return button && button->Owner() && button->Owner()->ActiveSelf();
}

void EnergyBoostButton::EnergyBoostClick() {
    if (!player_) return;
    auto& player = player_->Data();
    // With three levels, 2 goes to (2 + 1) % 3 = 0; with two, 1 goes to (1 + 1) % 2 = 0.
    const int levels = player.XpLevel >= UnlockLevel("EnergyBoostUnlockLevel2") - 1 ? 3 : 2;
    player.EnergyBoostLevel = (player.EnergyBoostLevel + 1) % levels;
    player_->ForceSave();
    // Null data is never boostable, so this hides the switch until Select brings a tile again.
    UpdateButton(nullptr);
    if (analytics_)
        analytics_->Invoke(Core::PebblefenEvents::EnergyBoost,
                           {{"Reason", player.EnergyBoostLevel == 0 ? "Off" : "On"},
                            {"EnergyBoostLevel", std::to_string(player.EnergyBoostLevel)},
                            {"Type", Data::ToString(selectedType_)}});
    if (signals_) signals_->Fire(EnergyBoostToast::Signal{.Level = player.EnergyBoostLevel, .Duration = 1});
}

}  // namespace Pebblefen::Producers
