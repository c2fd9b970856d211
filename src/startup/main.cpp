/*
 * Parses the command line, runs the app and sets the exit code: the app's own result, 0 after
 * printing help, 2 for a usage error, 1 for another std::exception.
 */
#include <cstdio>
#include <exception>

#include "startup/App.h"

int main(int argc, char** argv) {
    try {
        // Skips the program name in argv[0].
        auto options = Pebblefen::Startup::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(Pebblefen::Startup::AppUsage(), stdout);
            return 0;
        }
        Pebblefen::Startup::App app(std::move(options));
        return app.Run();
    } catch (const Pebblefen::Startup::UsageError& e) {
        std::fprintf(stderr, "pebblefen: %s\n%s", e.what(), Pebblefen::Startup::AppUsage());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pebblefen: %s\n", e.what());
        return 1;
    }
}
