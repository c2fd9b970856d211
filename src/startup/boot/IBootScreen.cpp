/*
 * Maps each boot failure to the text key of its message.
 */
#include "startup/boot/IBootScreen.h"

namespace Pebblefen::Startup {

const char* MessageKeyOf(BootFailure failure) {
    switch (failure) {
        case BootFailure::NoConnection: return "ERROR_NO_CONNECTION";
        case BootFailure::SignIn: return "ERROR_SIGN_IN";
        case BootFailure::ContentDownload: return "ERROR_DOWNLOAD";
        case BootFailure::ContentLoad: return "ERROR_CONTENT";
        case BootFailure::SaveRestore: return "ERROR_SAVE_RESTORE";
        // Shares the general key below with values outside the enum. Without a default label,
        // compilers can warn about an enumerator left out.
        case BootFailure::Unexpected: break;
    }
    return "ERROR_OCCURRED";
}

}  // namespace Pebblefen::Startup
