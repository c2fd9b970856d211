#pragma once
// Fixed facts of this build.
#include <cstdint>
#include <string>

namespace Pebblefen::Framework::Core {

enum class PlatformType : std::int32_t { Android = 0, Ios = 1, Editor = 2 };

const char* ToString(PlatformType platform);

class BuildHelper {
public:
    static constexpr bool IsDevelopmentBuild = false;
    // The platform this build's prompts and store links are written for.
    static constexpr PlatformType Platform = PlatformType::Android;
};

}  // namespace Pebblefen::Framework::Core
