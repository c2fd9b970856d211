// Sharing a text hands it to the device's share sheet, with the default dialog title.
#include "core/NativeShare.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ServiceTestSupport.h"

using namespace Pebblefen::Core;

namespace {

// Joins each call's three arguments into one string, such as "Code 42|direct|Share", so comparing
// a single vector checks the values, the order and the number of calls.
struct FakeSheet final : IShareSheet {
    std::vector<std::string> shared;
    void ShareText(const std::string& text, bool showDialog, const std::string& title) override {
        shared.push_back(text + "|" + (showDialog ? "dialog" : "direct") + "|" + title);
    }
};

TEST(NativeShareTest, HandsTheTextToTheShareSheetOnceStarted) {
    auto sheet = std::make_shared<FakeSheet>();
    NativeShare share{Di::Optional<IShareSheet>(sheet)};
    share.Initialize();
    share.ShareText("My island!");
    share.ShareText("Code 42", false, "Share");
    EXPECT_EQ(sheet->shared,
              (std::vector<std::string>{"My island!|dialog|Select App To Share With", "Code 42|direct|Share"}));
}

TEST(NativeShareTest, WithoutAShareSheetNothingHappens) {
    // The capture opens before the service exists, so the count of 1 covers construction,
    // Initialize and ShareText together: a missing sheet is reported once in all, not again by the
    // call that needed it.
    ServiceTest::LogCapture log;
    NativeShare share{Di::Optional<IShareSheet>{}};
    share.Initialize();
    EXPECT_NO_THROW(share.ShareText("My island!"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

}  // namespace
