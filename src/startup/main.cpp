#include <cstdio>
#include <exception>

#include "startup/App.h"

int main(int argc, char** argv) {
    try {
        auto options = Pebblefen::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(Pebblefen::AppUsage(), stdout);
            return 0;
        }
        Pebblefen::App app(std::move(options));
        return app.Run();
    } catch (const Pebblefen::UsageError& e) {
        std::fprintf(stderr, "pebblefen: %s\n%s", e.what(), Pebblefen::AppUsage());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pebblefen: %s\n", e.what());
        return 1;
    }
}
