/*
 * Shares a text through a sheet built on a clipboard, which must then hold that text instead of
 * its old one, without the title.
 */
#include "platform/ui/ShareSheet.h"

#include <gtest/gtest.h>

#include "platform/ui/Clipboard.h"

namespace {

TEST(ShareSheetTest, SharedTextLandsOnTheClipboard) {
    Engine::Clipboard clipboard;
    clipboard.SetText("old");
    Engine::CopyingShareSheet sheet(clipboard);
    sheet.Share("Here's my code: 123-456-789", "Select App To Share With");
    EXPECT_EQ(clipboard.GetText(), "Here's my code: 123-456-789");
    EXPECT_EQ(sheet.LastShared(), "Here's my code: 123-456-789");
}

}  // namespace
