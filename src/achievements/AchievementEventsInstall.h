#pragma once
// The achievement events' bindings: the gate of the event kinds, what the reward-track events add
// to orders (user-interface scene), and the board side of the tile events (game scene).
namespace Di {
class Container;
}

namespace Pebblefen::Achievements {

// For the whole run (global level): AchievementEventClearedSignal, heard by the board's tiles.
void DeclareEventSignals(Di::Container& container);
// User-interface scene: AchievementEventEnabled, OrderEventRewards.
void InstallEventServices(Di::Container& container);
// Game scene: ProducerEventTile (also the board's IProducerEventTile) and AchievementEventTile,
// eager; both remove the tile kinds of a cleared event.
void InstallEventTiles(Di::Container& container);

}  // namespace Pebblefen::Achievements
