#pragma once
// The game binary's command line.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/LogLevel.h"

namespace Pebblefen::Startup {

struct AppOptions {
    bool headless = false;
    std::string dataDir;     // empty: the per-user default
    std::string contentDir;  // empty: the built-in content root
    std::string serverDir;   // the local backend's server folder; empty: see Backend::ServerFolder
    std::optional<double> fixedDt;
    std::uint64_t frames = 0;  // 0: until quit
    std::string screenshot;
    std::string script;
    std::string firstScene = "Bootstrap";
    // The link the app is started with, as when a player opens one with the game closed.
    std::string openUrl;
    std::optional<std::uint32_t> seed;  // the game's random draws, for repeatable runs
    // The game's time, for repeatable runs (--clock, with --fixed-dt): it starts at a chosen
    // moment and moves only by each frame's step. `clockStart` in Unix seconds; none with
    // `steppedClock` is "continue": where the last run on the data folder ended (now, when none has).
    bool steppedClock = false;
    std::optional<std::int64_t> clockStart;
    // What the log prints (every level still reaches its listeners): errors, as a player's
    // game runs; "--log-level info" for everything.
    Engine::LogLevel logLevel = Engine::LogLevel::Error;
    // The notification permission the device answers, after how many frames of waiting.
    bool notificationPermissionGranted = true;
    int notificationPermissionFrames = 30;
    // How the store's in-app review answers: "ok", "prepare-fails" or "launch-fails".
    std::string reviewOutcome = "ok";
    int width = 540, height = 960;
    // A notched test screen: pixels at the top and bottom outside the safe area.
    int safeTop = 0, safeBottom = 0;
    bool help = false;
    // A developer's run: the debug menu and its items bound in the game scene (the script
    // command "debug-menu" opens it).
    bool debugMenu = false;
    // An automated test launch: the scenario's number (0: not a test launch).
    int testScenario = 0;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

AppOptions ParseAppOptions(const std::vector<std::string>& args);
const char* AppUsage();

}  // namespace Pebblefen::Startup
