/*
 * Turns the argument list into an AppOptions in one pass from left to right, starting from the
 * struct's defaults. An option that needs a value takes the next argument, and the small helpers
 * at the top convert numbers and log levels. Bad input throws UsageError with a message that names
 * the flag, so a caller gets either a complete set of options or none. Rules that join two options
 * are checked after the pass, once the arguments have been read.
 */
#include "startup/AppOptions.h"

#include <charconv>
#include <cmath>

namespace Pebblefen::Startup {
namespace {
constexpr std::uint64_t MaxClockSeconds = 253'402'300'799;  // 9999-12-31 23:59:59

// std::stod stops at the first character it can't use, so the length check refuses "0.5s", where 3
// of 4 characters are read. It also parses "inf" and "nan", which isfinite refuses. Its own
// exceptions, for text with no number or one out of range, are swallowed so that they end in the
// same UsageError.
double PositiveNumber(const std::string& flag, const std::string& v) {
    try {
        std::size_t used = 0;
        double d = std::stod(v, &used);
        if (used == v.size() && std::isfinite(d) && d > 0) return d;
    } catch (...) {
    }
    throw UsageError(flag + " takes a positive number of seconds, not '" + v + "'");
}

// Reads decimal digits only: an empty string, a sign, a space, trailing text or a number over 64
// bits throws. Zero passes, so callers check their own ranges.
std::uint64_t Count(const std::string& flag, const std::string& v) {
    std::uint64_t n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size())
        throw UsageError(flag + " takes a whole number, not '" + v + "'");
    return n;
}

// The match is exact, against the spellings Engine::ToString gives; the list in the message is
// written by hand and must follow them.
Engine::LogLevel Level(const std::string& flag, const std::string& v) {
    for (auto level :
         {Engine::LogLevel::Info, Engine::LogLevel::Warning, Engine::LogLevel::Error, Engine::LogLevel::Exception})
        if (v == Engine::ToString(level)) return level;
    throw UsageError(flag + " takes info, warning, error or exception, not '" + v + "'");
}
}  // namespace

const char* AppUsage() {
    return "usage: pebblefen [--headless] [--data-dir DIR] [--content DIR] [--fixed-dt SECONDS]\n"
           "                 [--server-dir DIR] [--frames N] [--screenshot FILE] [--script FILE] [--scene NAME]\n"
           "                 [--open-url URL] [--notification-permission allow|deny] [--notification-wait FRAMES]\n"
           "                 [--review-outcome ok|prepare-fails|launch-fails]\n"
           "                 [--size WIDTHxHEIGHT] [--safe-insets TOP,BOTTOM] [--seed N] [--log-level info|warning|error]\n"
           "                 [--clock UNIX_SECONDS|continue]   (with --fixed-dt: the game's time moves by the frames)\n"
           "                 [--debug-menu]   (a developer's run: the debug menu is bound)\n"
           "                 [--test-scenario N]   (an automated test launch: scenario 1 runs the tutorial test)\n";
}

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index, so the value isn't read again as an option: for "--frames
        // 10" at index 0 it returns index 1 and the loop goes on at 2. The next argument is taken
        // even if it starts with dashes. The reference `a` still names the flag afterwards.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--debug-menu")
            o.debugMenu = true;
        else if (a == "--test-scenario") {
            o.testScenario = static_cast<int>(Count(a, value()));
            if (o.testScenario < 1 || o.testScenario > 1000) throw UsageError("--test-scenario takes 1 to 1000");
        } else if (a == "--data-dir")
            o.dataDir = value();
        else if (a == "--server-dir")
            o.serverDir = value();
        else if (a == "--content")
            o.contentDir = value();
        else if (a == "--fixed-dt")
            o.fixedDt = PositiveNumber(a, value());
        else if (a == "--frames")
            o.frames = Count(a, value());
        else if (a == "--screenshot")
            o.screenshot = value();
        else if (a == "--script")
            o.script = value();
        else if (a == "--open-url")
            o.openUrl = value();
        else if (a == "--scene")
            o.firstScene = value();
        else if (a == "--seed")
            o.seed = static_cast<std::uint32_t>(Count(a, value()));
        else if (a == "--notification-permission") {
            const std::string& v = value();
            if (v != "allow" && v != "deny") throw UsageError(a + " takes allow or deny, not '" + v + "'");
            o.notificationPermissionGranted = v == "allow";
        } else if (a == "--notification-wait") {
            // Checked at full width, before the narrowing to int; 0 and 100000 both pass.
            const std::uint64_t frames = Count(a, value());
            if (frames > 100000) throw UsageError(a + " is longer than 100000 frames");
            o.notificationPermissionFrames = static_cast<int>(frames);
        } else if (a == "--review-outcome") {
            const std::string& v = value();
            if (v != "ok" && v != "prepare-fails" && v != "launch-fails")
                throw UsageError(a + " takes ok, prepare-fails or launch-fails, not '" + v + "'");
            o.reviewOutcome = v;
        } else if (a == "--log-level")
            o.logLevel = Level(a, value());
        else if (a == "--size") {
            const std::string& v = value();
            // For "540x960" the split is at 3, giving "540" and "960". A second 'x' stays in the
            // height part, where Count refuses it.
            auto x = v.find('x');
            if (x == std::string::npos) throw UsageError("--size takes WIDTHxHEIGHT, not '" + v + "'");
            o.width = static_cast<int>(Count(a, v.substr(0, x)));
            o.height = static_cast<int>(Count(a, v.substr(x + 1)));
            if (o.width < 64 || o.height < 64) throw UsageError("--size is too small: '" + v + "'");
        } else if (a == "--safe-insets") {
            const std::string& v = value();
            auto comma = v.find(',');
            if (comma == std::string::npos) throw UsageError("--safe-insets takes TOP,BOTTOM, not '" + v + "'");
            o.safeTop = static_cast<int>(Count(a, v.substr(0, comma)));
            o.safeBottom = static_cast<int>(Count(a, v.substr(comma + 1)));
        } else if (a == "--clock") {
            const std::string& v = value();
            // Set for both forms; "continue" is told apart by leaving clockStart unset.
            o.steppedClock = true;
            if (v != "continue") {
                const std::uint64_t seconds = Count(a, v);
                if (seconds > MaxClockSeconds) throw UsageError("--clock is beyond the year 9999: '" + v + "'");
                o.clockStart = static_cast<std::int64_t>(seconds);
            }
        } else if (a == "--help" || a == "-h")
            o.help = true;
        else
            throw UsageError("unknown option '" + a + "'");
    }
    // Waits until the loop is done so that --clock may come before --fixed-dt. It applies even
    // when --help was given.
    if (o.steppedClock && !o.fixedDt) throw UsageError("--clock needs --fixed-dt: its time moves by the frames' step");
    return o;
}

}  // namespace Pebblefen::Startup
