/*
 * Checks the settings record's defaults, its way through both save encodings, and the merging of
 * repeated links. Most loading tests paste a few JSON fields into a minimal record and decode it,
 * while the round trip encodes a filled record and compares the result field by field. Malformed
 * fields have to end in a SaveFormatError. The link tests work on the record in memory, with no
 * encoding involved.
 */
#include "framework/data/CoreSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "framework/data/RecordType.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"

namespace {
using Pebblefen::Framework::Core::DynamicLinkData;
using Pebblefen::Framework::Core::Guid;
using Pebblefen::Framework::Core::LinkStatus;
using Pebblefen::Framework::Core::UserPromptType;
using Pebblefen::Framework::Data::CoreSettings;
using Pebblefen::Framework::Data::RecordTypeOf;
using Pebblefen::Framework::Data::SaveEncoding;
using Pebblefen::Framework::Data::SaveFormatError;
using Pebblefen::Framework::Data::SaveTime;

// The same count of milliseconds stands in the JSON: LastSaveTime 1800000000000 loads as
// At(1'800'000'000'000).
SaveTime At(long long ms) { return SaveTime(std::chrono::milliseconds(ms)); }

// The decoder returns a general record. The cast to a reference throws std::bad_cast if it is of
// another type, and the result is copied out before the decoded record is released.
CoreSettings Decode(const std::string& bytes, int encoding) {
    auto record = SaveEncoding::Decode(bytes, encoding, Pebblefen::Framework::Data::RecordTypeOf<CoreSettings>());
    return dynamic_cast<CoreSettings&>(*record);
}

// The fields are pasted right after the version, so a non-empty argument has to begin with a
// comma, as in `,"AgreedToPrivacyPolicy":true`. An empty one gives the smallest record.
CoreSettings DecodeJson(const std::string& fields) {
    return Decode(R"({"$type":"Tesk.Core.Data.CoreSettings","LastSaveTime":1800000000000,"Version":0)" + fields + "}",
                  SaveEncoding::Json);
}

// Compares each field on its own, so a failure names the one that differs. A field added to the
// record needs a line here, or the round trip won't notice its loss.
void ExpectSame(const CoreSettings& a, const CoreSettings& b) {
    EXPECT_EQ(a.AgreedToPrivacyPolicy, b.AgreedToPrivacyPolicy);
    EXPECT_EQ(a.LastInterstitialTime, b.LastInterstitialTime);
    EXPECT_EQ(a.SoundsOn, b.SoundsOn);
    EXPECT_EQ(a.MusicOn, b.MusicOn);
    EXPECT_EQ(a.VibrationOn, b.VibrationOn);
    EXPECT_EQ(a.LastSaveTime(), b.LastSaveTime());
    EXPECT_EQ(a.Version(), b.Version());
    EXPECT_EQ(a.PromptStatus, b.PromptStatus);
    EXPECT_EQ(a.LatestFeedEntry, b.LatestFeedEntry);
    EXPECT_EQ(a.IsFeedEnabled, b.IsFeedEnabled);
    EXPECT_EQ(a.AllowPopups, b.AllowPopups);
    EXPECT_EQ(a.FastPrompts, b.FastPrompts);
    EXPECT_EQ(a.ReceivedLinks, b.ReceivedLinks);
}

TEST(CoreSettingsTest, ANewRecordHasTheSoundsOnAndNoConsentPromptsOrLinks) {
    const CoreSettings settings;
    EXPECT_FALSE(settings.AgreedToPrivacyPolicy);
    EXPECT_TRUE(settings.SoundsOn);
    EXPECT_TRUE(settings.MusicOn);
    EXPECT_TRUE(settings.VibrationOn);
    // The three times begin at the smallest value SaveTime can hold, so no other time compares
    // earlier.
    EXPECT_EQ(settings.LastInterstitialTime, SaveTime::min());
    EXPECT_EQ(settings.LatestFeedEntry, SaveTime::min());
    EXPECT_EQ(settings.LastSaveTime(), SaveTime::min());
    EXPECT_EQ(settings.Version(), 0);
    EXPECT_TRUE(settings.PromptStatus.IsEmpty());
    EXPECT_FALSE(settings.IsFeedEnabled);
    EXPECT_FALSE(settings.AllowPopups);
    EXPECT_FALSE(settings.FastPrompts);
    EXPECT_TRUE(settings.ReceivedLinks.empty());
}

// The name is part of the saved data: DecodeJson writes the same string as `$type`, so the two
// have to agree.
TEST(CoreSettingsTest, ItIsSavedUnderTheFrameworksTypeName) {
    EXPECT_EQ(Pebblefen::Framework::Data::RecordTypeOf<CoreSettings>().fullName, "Tesk.Core.Data.CoreSettings");
}

class CoreSettingsEncodingTest : public testing::TestWithParam<int> {};

// Each field gets a value other than its default, because a field that was dropped on the way
// would otherwise load as its default and still match.
TEST_P(CoreSettingsEncodingTest, EveryFieldSurvivesASaveAndLoad) {
    CoreSettings original;
    // The trailing 123 shows that milliseconds survive; an encoding that kept whole seconds would
    // lose them.
    original.SetLastSaveTime(At(1'800'000'000'123));
    original.SetVersion(3);
    original.AgreedToPrivacyPolicy = true;
    original.LastInterstitialTime = At(1'700'000'000'000);
    original.SoundsOn = false;
    original.MusicOn = false;
    original.VibrationOn = false;
    original.PromptStatus.ShownSystemPrompt[UserPromptType::Notification] = true;
    original.PromptStatus.AskCount[UserPromptType::Rating] = 4;
    // A negative number, to check that the sign survives in both encodings.
    original.PromptStatus.AskThreshold[UserPromptType::Twitter] = -1;
    // The id differs on each run, which is fine because the loaded record is compared with the
    // original and not with a fixed text.
    original.PromptStatus.AskSession[UserPromptType::Instagram] = Guid::NewGuid();
    original.LatestFeedEntry = At(1'750'000'000'000);
    original.IsFeedEnabled = true;
    original.AllowPopups = true;
    original.FastPrompts = true;
    original.ReceivedLinks = {{"https://pebblefen.link/a?x=1", At(1'760'000'000'000), LinkStatus::Processed},
                              {"pebblefen://gift", At(1'760'000'500'000), LinkStatus::Error}};

    ExpectSame(Decode(SaveEncoding::Encode(original, GetParam()), GetParam()), original);
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, CoreSettingsEncodingTest,
                         testing::Values(SaveEncoding::Json, SaveEncoding::Binary),
                         [](const auto& testInfo) { return testInfo.param == SaveEncoding::Json ? "Json" : "Binary"; });

// The save time is set on the expected record because DecodeJson writes it each time. The sound
// flags must come out true here, so absent flags keep their defaults and aren't read as false.
TEST(CoreSettingsTest, AFileWithOnlyTheConsentLoadsWithEveryOtherDefault) {
    const CoreSettings loaded = DecodeJson(R"(,"AgreedToPrivacyPolicy":true)");
    CoreSettings expected;
    expected.AgreedToPrivacyPolicy = true;
    expected.SetLastSaveTime(At(1'800'000'000'000));
    ExpectSame(loaded, expected);
}

TEST(CoreSettingsTest, EmptyPromptStatusAndLinksStoredAsNullLoadEmpty) {
    const CoreSettings loaded = DecodeJson(R"(,"PromptStatus":null,"ReceivedLinks":null)");
    EXPECT_TRUE(loaded.PromptStatus.IsEmpty());
    EXPECT_TRUE(loaded.ReceivedLinks.empty());
}

// Names and numbers may be mixed as keys in one map: "Facebook" is found by name, and "0" lands on
// Rating, the type with that number.
TEST(CoreSettingsTest, PromptMapsAreKeyedByTypeNameAndAcceptNumbers) {
    const CoreSettings loaded = DecodeJson(R"(,"PromptStatus":{"AskCount":{"Facebook":2,"0":5},)"
                                           R"("AskSession":{"Rating":"0f8fad5b-d9cb-469f-a165-70867728950e"}})");
    EXPECT_EQ(loaded.PromptStatus.AskCount.at(UserPromptType::Facebook), 2);
    EXPECT_EQ(loaded.PromptStatus.AskCount.at(UserPromptType::Rating), 5);
    EXPECT_EQ(loaded.PromptStatus.AskSession.at(UserPromptType::Rating).ToString(),
              "0f8fad5b-d9cb-469f-a165-70867728950e");
}

// The parameter is the tail of fields handed to DecodeJson, so each case starts with a comma.
class CoreSettingsBadFileTest : public testing::TestWithParam<const char*> {};

// The texts are all well-formed JSON, so the refusal comes from the meaning of a field and not
// from the parser's syntax check.
TEST_P(CoreSettingsBadFileTest, IsRefusedAsAFormatError) { EXPECT_THROW(DecodeJson(GetParam()), SaveFormatError); }

INSTANTIATE_TEST_SUITE_P(Fields, CoreSettingsBadFileTest,
                         testing::Values(R"(,"SoundsOn":"yes")",                                    // not a flag
                                         R"(,"PromptStatus":{"AskCount":{"Pinterest":1}})",         // unknown prompt
                                         R"(,"PromptStatus":{"AskSession":{"Rating":"abc"}})",      // not an id
                                         R"(,"PromptStatus":[1])",                                  // not a mapping
                                         R"(,"ReceivedLinks":[{"url":"a","receivedAt":"today"}])",  // not a time
                                         R"(,"ReceivedLinks":["https://x"])"));                     // not a link

TEST(CoreSettingsAddLinkTest, ANewLinkIsStoredAsNewWithItsTime) {
    CoreSettings settings;
    EXPECT_TRUE(settings.AddLink("https://pebblefen.link/a", At(1000)));
    ASSERT_EQ(settings.ReceivedLinks.size(), 1u);
    EXPECT_EQ(settings.ReceivedLinks[0], (DynamicLinkData{"https://pebblefen.link/a", At(1000), LinkStatus::New}));
}

// Link a arrives at 1000, is marked processed, and arrives again at 2000. Its entry stays first in
// the list, goes back to New and keeps the time 1000. AddLink returns true for the repeat as well,
// so the result doesn't tell a new link from a known one.
TEST(CoreSettingsAddLinkTest, TheSameLinkTwiceKeepsOneEntryBackToNewWithItsFirstTime) {
    CoreSettings settings;
    settings.AddLink("https://pebblefen.link/a", At(1000));
    settings.AddLink("https://pebblefen.link/b", At(1500));
    settings.ReceivedLinks[0].status = LinkStatus::Processed;

    EXPECT_TRUE(settings.AddLink("https://pebblefen.link/a", At(2000)));

    ASSERT_EQ(settings.ReceivedLinks.size(), 2u);
    EXPECT_EQ(settings.ReceivedLinks[0], (DynamicLinkData{"https://pebblefen.link/a", At(1000), LinkStatus::New}));
}

}  // namespace
