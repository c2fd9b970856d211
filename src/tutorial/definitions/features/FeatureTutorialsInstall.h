#pragma once
// The feature tutorials' own services in the game scene: their remote settings, the board
// selection the energy-boost tutorials hold, and what the collections tutorial reads of the
// collections. The tutorials themselves join the live set (FeatureTutorials.cpp).
namespace Di {
class Container;
}

namespace Pebblefen::Tutorial {

void InstallFeatureTutorials(Di::Container& c);

}  // namespace Pebblefen::Tutorial
