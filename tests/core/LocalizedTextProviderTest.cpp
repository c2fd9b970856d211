/*
 * Checks how the provider parses text tables, looks keys up and chooses its language. Tests set up
 * the shared settings first, then call Make for a provider on a device with a given locale, load
 * tables into it and read texts back. Log output is captured where a diagnostic is part of the
 * expected result. The last test runs the same path over the real English tables.
 */
#include "core/LocalizedTextProvider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LanguageSettings.h"
#include "core/LocalizedString.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "support/QuietLog.h"

namespace {
using namespace AnalyticsTest;
using Pebblefen::Core::Language;
using Pebblefen::Core::LanguageAssets;
using Pebblefen::Core::LocalizedString;
using Pebblefen::Core::LocalizedTextProvider;
using Pebblefen::Framework::Ui::TextAsset;

class LocalizedTextProviderTest : public ::testing::Test {
protected:
    LocalizedTextProviderTest() { TestSupport::SetLogQuiet(true); }
    ~LocalizedTextProviderTest() override { TestSupport::SetLogQuiet(false); }

    // Answers only for LANG and reports other variables as unset, so the machine running the tests
    // has no influence through them. The lambda keeps the bare pointer, so the text must outlive
    // the device; the tests pass literals.
    std::shared_ptr<Engine::DeviceInfo> DeviceWithLanguage(const char* lang) {
        return std::make_shared<Engine::DeviceInfo>(
            *files, Engine::AppBuild{"1.0", "1"},
            [lang](const char* name) -> const char* { return std::string_view(name) == "LANG" ? lang : nullptr; });
    }
    std::unique_ptr<LocalizedTextProvider> Make(const char* lang = "en_GB.UTF-8") {
        return std::make_unique<LocalizedTextProvider>(settings, DeviceWithLanguage(lang));
    }
    static TextAsset Table(std::string text) { return TextAsset{"UIStrings", std::move(text)}; }

    // The order matters: files is built from the folder's path, so the folder must be declared
    // first, and it is then also destroyed last.
    ScratchFolder folder;
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<CoreTest::LanguageSettings> settings = std::make_shared<CoreTest::LanguageSettings>();
};

TEST_F(LocalizedTextProviderTest, ALineIsAKeyACommaAndATextWithQuotesDroppedAndLineBreaks) {
    std::pair<std::string, std::string> entry;
    // Only the first comma separates key and text, so the one after Hello stays. In the raw string
    // the \n is a backslash and an n, which parsing turns into a real line break.
    ASSERT_TRUE(LocalizedTextProvider::ParseLine(R"(GREETING,Hello, "friend"\nBye)", entry));
    EXPECT_EQ(entry.first, "GREETING");
    EXPECT_EQ(entry.second, "Hello, friend\nBye");
    // The quote sits between the backslash and the n. Dropping quotes first leaves \n, which then
    // becomes a line break; the other order would leave the backslash in the text. Spaces around
    // the key are kept.
    ASSERT_TRUE(LocalizedTextProvider::ParseLine(R"( SPACED ,a\"nb)", entry));
    EXPECT_EQ(entry.first, " SPACED ");
    EXPECT_EQ(entry.second, "a\nb");
    EXPECT_FALSE(LocalizedTextProvider::ParseLine("NO_COMMA", entry));
}

TEST_F(LocalizedTextProviderTest, AMissingKeyComesBackBetweenDollarSigns) {
    auto provider = Make();
    // The lines end in CR LF, and the CR must not end up in the text: TITLE has to read exactly
    // Shop.
    provider->Load(Table("TITLE,Shop\r\nCOUNT,{0} of {1}\r\n"));
    EXPECT_EQ(provider->GetLocalString("TITLE"), "Shop");
    EXPECT_EQ(provider->GetLocalString("NOPE"), "$NOPE$");
    EXPECT_EQ(provider->GetFormattedLocalString("COUNT", 3, 5), "3 of 5");
    EXPECT_EQ(provider->GetFormattedLocalString("NOPE", 3), "$NOPE$");
    EXPECT_TRUE(provider->Contains("COUNT"));
    provider->Clear();
    EXPECT_FALSE(provider->Contains("COUNT"));
}

TEST_F(LocalizedTextProviderTest, TestModeWrapsEveryTextInAtSigns) {
    settings->TestMode = true;
    auto provider = Make();
    provider->Load(Table(R"(GREETING,Hello, "friend"\nBye)"));
    EXPECT_EQ(provider->GetLocalString("GREETING"), "@Hello, friend\nBye@");
}

TEST_F(LocalizedTextProviderTest, ARepeatedKeyLogsOnceForEachRepetitionAndTheLastTextWins) {
    LogCapture log;
    auto provider = Make();
    // Three lines with one key are two repetitions, hence two errors.
    provider->Load(Table("OK,Okay\nOK,Fine\nOK,Sure\n"));
    EXPECT_EQ(provider->GetLocalString("OK"), "Sure");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Token OK already exists"), 2);
}

TEST_F(LocalizedTextProviderTest, BlankLinesAreSkippedAndALineWithoutACommaIsReportedAndSkipped) {
    LogCapture log;
    auto provider = Make();
    provider->Load(Table("A,1\n\nBROKEN\nB,2\n"));
    EXPECT_EQ(provider->GetLocalString("A"), "1");
    EXPECT_EQ(provider->GetLocalString("B"), "2");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Text table UIStrings line 3"));
}

struct LanguageCase {
    const char* legend;
    const char* deviceLocale;
    Language override;
    Language expected;
    bool unsupportedError;
};

class LanguageChoiceTest : public LocalizedTextProviderTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoiceTest, PicksTheLanguageOnce) {
    LogCapture log;
    settings->Override = GetParam().override;
    auto provider = Make(GetParam().deviceLocale);
    EXPECT_EQ(provider->CurrentLanguage(), GetParam().expected) << GetParam().legend;
    EXPECT_EQ(log.Has(Engine::LogLevel::Error, "is not supported"), GetParam().unsupportedError) << GetParam().legend;
}

// The settings support English alone. Portuguese is not a known language here and falls back to
// English without an error, while German is known and is used although unsupported, with an error.
// Thai comes from the override, beats the French device and is logged as unsupported too.
INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageChoiceTest,
    ::testing::Values(
        LanguageCase{"English device", "en_US.UTF-8", Language::auto_, Language::en, false},
        LanguageCase{"unknown language reads English", "pt_BR.UTF-8", Language::auto_, Language::en, false},
        LanguageCase{"German, not supported, still German", "de_DE.UTF-8", Language::auto_, Language::de, true},
        LanguageCase{"the override wins", "fr_FR.UTF-8", Language::th, Language::th, true}));

TEST_F(LocalizedTextProviderTest, OnlyTheTableOfTheCurrentLanguageIsLoaded) {
    LogCapture log;
    settings->Supported = {Language::en, Language::fr};
    auto provider = Make("fr_FR.UTF-8");
    LanguageAssets assets{{Language::en, std::make_shared<TextAsset>(Table("HI,Hello"))},
                          {Language::fr, std::make_shared<TextAsset>(Table("HI,Bonjour"))}};
    provider->Load(assets);
    EXPECT_EQ(provider->GetLocalString("HI"), "Bonjour");

    assets.erase(Language::fr);
    // Loading adds to what is there, so without this the Bonjour of the first load would still be
    // found. The English table is still in the assets, but it is not used in place of the missing
    // French one.
    provider->Clear();
    provider->Load(assets);
    EXPECT_EQ(provider->GetLocalString("HI"), "$HI$");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Language asset for fr not found"));
}

TEST_F(LocalizedTextProviderTest, APhraseReadsTheProvidersLanguageElseEnglish) {
    LocalizedString phrase{{{Language::en, "Hello"}, {Language::de, "Hallo"}}};
    auto german = Make("de_DE.UTF-8");
    EXPECT_EQ(phrase.GetLocalized(german->CurrentLanguage()), "Hallo");
    // The German provider has already been asked for its language, so this change reaches only the
    // one made next, whose default English locale gives way to the override.
    settings->Override = Language::th;
    auto thai = Make();
    EXPECT_EQ(phrase.GetLocalized(thai->CurrentLanguage()), "Hello");
    // Each provider keeps its own choice.
    EXPECT_EQ(german->CurrentLanguage(), Language::de);
    LocalizedString onlyGerman{{{Language::de, "Hallo"}}};
    // With neither Thai nor English in the phrase there is nothing to fall back on, so it throws.
    EXPECT_THROW(onlyGerman.GetLocalized(Language::th), std::out_of_range);
}

// The shipped tables load without a diagnostic, and the boot screen has a text for every key it
// shows.
TEST_F(LocalizedTextProviderTest, TheShippedTablesLoadCleanlyAndCoverTheBootKeys) {
    LogCapture log;
    auto provider = Make();
    for (const char* table : {"BootstrapStrings", "UIStrings", "TileStrings", "TaskStrings"}) {
        std::ifstream in(std::string(PF_CONTENT_DIR) + "/Text/" + table + "/en.txt", std::ios::binary);
        ASSERT_TRUE(in) << table;
        std::stringstream text;
        text << in.rdbuf();
        // The four tables go into one provider without a Clear between them, so the key checks
        // below run over all of them together.
        provider->Load(TextAsset{table, text.str()});
    }
    EXPECT_FALSE(log.Has(Engine::LogLevel::Error, "")) << "a shipped table logged an error";
    for (const char* key :
         {"CHECK_DEPENDENCIES", "AUTHENTICATING", "CHECK_CLOUD_SAVE", "ERROR_OCCURRED", "CHECKING_CONFIGURATION",
          "CHECK_UPDATES", "DOWNLOAD_UPDATES", "DOWNLOAD_UPDATES_PROGRESS", "LOAD_ASSETS", "ERROR_OCCURRED_DESC",
          "SAVE_RECOVERY_SUPPORT_MESSAGE", "ERROR_NO_CONNECTION", "ERROR_SIGN_IN", "ERROR_DOWNLOAD", "ERROR_CONTENT"})
        EXPECT_TRUE(provider->Contains(key)) << key;
    EXPECT_EQ(provider->GetFormattedLocalString("DOWNLOAD_UPDATES_PROGRESS", "1.50/80.00"),
              "Downloading updates: 1.50/80.00 MB");
    EXPECT_NE(provider->GetFormattedLocalString("SAVE_RECOVERY_SUPPORT_MESSAGE", "user-7").find("\nuser-7"),
              std::string::npos);
    EXPECT_EQ(provider->GetLocalString("THOUSAND_SHORT"), "K");
}

}  // namespace
