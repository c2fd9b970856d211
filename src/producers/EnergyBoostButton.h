#pragma once
// The energy boost switch on the board's information panel, shown for a selected boostable
// producer (energy cost above 0, not passive, rechargeable) once the player reaches
// EnergyBoostUnlockLevel (XpLevel >= level - 1). Each tap moves PlayerState.EnergyBoostLevel on:
// 0 -> 1 -> 0, or 0 -> 1 -> 2 -> 0 from EnergyBoostUnlockLevel2; the level is written at once,
// sent as the "EnergyBoost" event and announced by the toast. After a tap the switch hides until
// the next selection.
//
// Template fields: "Button" (the tap target, whose object is the switch), "Boosts" (one picture per
// boost level, index = level; exactly the current level's is active).
#include <memory>
#include <optional>
#include <vector>

#include "data/TileType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Button;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
struct TileData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Producers {

class EnergyBoostButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> Button;
    std::vector<Engine::Ref<Engine::GameObject>> Boosts;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                   std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics);
    void Start() override;
    void OnDestroy() override;

    void Select(Data::TileType type, const Data::TileData* data);
    void UpdateButton(const Data::TileData* data);
    void EnergyBoostClick();
    bool IsShown() const;
    // Whether the producer of that level takes the boost.
    static bool IsBoostable(const Data::TileData* data);

private:
    int UnlockLevel(const char* key) const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    Data::TileType selectedType_ = Data::TileType::None;
    std::uint64_t clickListener_ = 0;
};

}  // namespace Pebblefen::Producers
