#pragma once
// How the game was launched for an automated test run: as a test scenario, and its number (the
// --test-scenario N option). Bound only for such a launch.
namespace Pebblefen::Debug {

struct TestScenario {
    bool IsTestingScenario = false;
    int Number = 0;
};

}  // namespace Pebblefen::Debug
