/*
 * Names a platform value; a number outside the enum, possible through a cast, gives "Android".
 */
#include "framework/core/BuildHelper.h"

namespace Pebblefen::Framework::Core {

const char* ToString(PlatformType platform) {
    switch (platform) {
        case PlatformType::Android: return "Android";
        case PlatformType::Ios: return "Ios";
        case PlatformType::Editor: return "Editor";
    }
    return "Android";
}

}  // namespace Pebblefen::Framework::Core
