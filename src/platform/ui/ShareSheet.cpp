/*
 * Remembers, logs and copies the shared text, in that order; the clipboard is held by reference
 * and must outlive the sheet.
 */
#include "platform/ui/ShareSheet.h"

#include "platform/base/Log.h"
#include "platform/ui/Clipboard.h"

namespace Engine {

void CopyingShareSheet::Share(const std::string& text, const std::string& dialogTitle) {
    lastShared_ = text;
    Log::Info("[ShareSheet] " + dialogTitle + ": " + text);
    clipboard_.SetText(text);
}

}  // namespace Engine
