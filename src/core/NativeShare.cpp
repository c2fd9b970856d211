/*
 * Passes a text on to the optional share sheet, or logs a warning when none is in use.
 */
#include "core/NativeShare.h"

#include "platform/base/Log.h"

namespace Pebblefen::Core {

NativeShare::NativeShare(Di::Optional<IShareSheet> sheet) : available_(sheet.Shared()) {}

// Until this has run, ShareText only warns, even when a sheet was bound.
void NativeShare::Initialize() { sharing = available_; }

void NativeShare::ShareText(const std::string& text, bool showDialog, const std::string& shareDialogBoxText) {
    if (!sharing) {
        Engine::Log::Warning("[NativeShare] This device has no share sheet");
        return;
    }
    sharing->ShareText(text, showDialog, shareDialogBoxText);
}

}  // namespace Pebblefen::Core
