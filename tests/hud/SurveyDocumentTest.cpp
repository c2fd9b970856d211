// The survey document and its finishing step (kept questions, gems, placeholders, answer order),
// what makes a document unreadable, and the reward tokens of the outside survey.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hud/survey/IRequirementsAnalyzer.h"
#include "hud/survey/JsonSurveyData.h"
#include "hud/survey/SurveyData.h"
#include "hud/survey/SurveyToken.h"
#include "platform/backend/AesEcb.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/Preferences.h"
#include "support/TempFolder.h"

using namespace Pebblefen;
using Hud::JsonSurveyData;

namespace {

// Meets a requirement up to its level.
class LevelAnalyzer final : public Hud::IRequirementsAnalyzer {
public:
    // Stays 0 unless a test raises it, so a question that asks for xpLevel 1 or more is dropped by
    // default.
    int level = 0;
    // XpLevel is the one requirement looked at here, and reaching it exactly is enough: level 3
    // meets xpLevel 3. Other requirements, such as AdsWatched, have no effect on these tests.
    bool ConditionsMet(const Hud::JsonSurveyRequirements& r) override { return level >= r.XpLevel; }
};

// Runs both steps a document goes through, parsing and then Finalize, which changes the survey in
// place. The returned copy therefore holds the kept questions and filled texts. The seed makes a
// shuffle repeatable, so a failing order can be reproduced.
JsonSurveyData Finished(const std::string& json, int level = 0, std::uint32_t seed = 1) {
    auto surveys = JsonSurveyData::ParseDocument(json);
    // ASSERT_EQ can't be used in a function that returns a value, so a wrong count is recorded and
    // the run goes on. With no survey at all, at(0) below throws and ends the test.
    EXPECT_EQ(surveys.size(), 1u);
    LevelAnalyzer analyzer;
    analyzer.level = level;
    Engine::SeededRandom random(seed);
    surveys.at(0).Finalize(nullptr, &analyzer, random);
    return surveys.at(0);
}

// Keeps the order of the list, so comparing the result checks which questions were kept and where
// they stand.
std::vector<std::string> Texts(const std::vector<Hud::JsonSurveyQuestion>& questions) {
    std::vector<std::string> out;
    for (const auto& q : questions) out.push_back(q.Text);
    return out;
}

// Reads Answers, the list in its finished order, and not DocumentAnswers, which holds the answers
// as parsed.
std::vector<std::string> Labels(const Hud::JsonSurveyQuestion& q) {
    std::vector<std::string> out;
    for (const auto& a : q.Answers) out.push_back(a.Text);
    return out;
}

// Four questions, the second for level 3 and up; each names its place.
const char* kFour = R"J([{"surveyId": "S", "gemRewardPerQuestion": 5, "gemRewardFixed": %FIXED%,
  "header": "#QTotal# questions for #Gems# gems", "footer": "#Gems# gems, #QTotal# answers",
  "questions": [
    {"text": "one #Q#/#QTotal# (#Gems#)", "answers": [{"text": "a"}]},
    {"text": "two #Q#/#QTotal#", "requirements": {"xpLevel": 3}, "answers": [{"text": "a"}]},
    {"text": "three #Q#/#QTotal#", "answers": [{"text": "a"}]},
    {"text": "four #Q#/#QTotal#", "answers": [{"text": "a"}]}]}])J";

std::string Four(int fixed) {
    // The template needs the J in its raw string delimiter because the first question's text
    // contains a closing parenthesis followed by a quote, which would end a plain R"( string
    // early.
    std::string json = kFour;
    // 7 is the length of %FIXED%. The mark has no quotes around it in the template, so the figure
    // lands as a JSON number: 20 gives "gemRewardFixed": 20.
    json.replace(json.find("%FIXED%"), 7, std::to_string(fixed));
    return json;
}

// fixed and level are the inputs; the other fields after name are the expected results. questions
// lists the finished texts in order, so a dropped question shows up as a missing entry.
struct FinishCase {
    const char* name;
    int fixed;
    int level;
    int gems;
    std::vector<std::string> questions;
    std::string header, footer;
};

class SurveyFinishing : public ::testing::TestWithParam<FinishCase> {};

// With fixed 0 and level 3 all four questions stay, since 3 meets xpLevel 3, and the reward is 4 *
// 5 = 20. Placeholders have to be filled after the filtering: at level 1 the third question of the
// document reads 2/3, not 3/4.
TEST_P(SurveyFinishing, KeepsTheQuestionsTheAnalyserAcceptsAndFillsThePlaceholders) {
    const FinishCase& c = GetParam();
    const JsonSurveyData survey = Finished(Four(c.fixed), c.level);
    EXPECT_EQ(survey.GemReward(), c.gems);
    EXPECT_EQ(Texts(survey.Questions), c.questions);
    EXPECT_EQ(survey.Header, c.header);
    EXPECT_EQ(survey.Footer, c.footer);
}

// The lambda at the end names each test after its case. GoogleTest needs these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SurveyFinishing,
                         ::testing::Values(
                             // Below level 3 the second question goes: 3 kept, 5 gems each; positions count kept ones.
                             FinishCase{"PerQuestionFiltered",
                                        0,
                                        1,
                                        15,
                                        {"one 1/3 (15)", "three 2/3", "four 3/3"},
                                        "3 questions for 15 gems",
                                        "15 gems, 3 answers"},
                             FinishCase{"PerQuestionAll",
                                        0,
                                        3,
                                        20,
                                        {"one 1/4 (20)", "two 2/4", "three 3/4", "four 4/4"},
                                        "4 questions for 20 gems",
                                        "20 gems, 4 answers"},
                             // A fixed figure wins over the per-question one.
                             FinishCase{"FixedWins",
                                        20,
                                        1,
                                        20,
                                        {"one 1/3 (20)", "three 2/3", "four 3/3"},
                                        "3 questions for 20 gems",
                                        "20 gems, 3 answers"},
                             FinishCase{"NegativeFixedIsNotFixed",
                                        -1,
                                        1,
                                        15,
                                        {"one 1/3 (15)", "three 2/3", "four 3/3"},
                                        "3 questions for 15 gems",
                                        "15 gems, 3 answers"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Answers of type Input are the typed ones, the rest are fixed. Two of each kind are mixed in the
// document, so the test can tell grouping apart from shuffling.
TEST(SurveyAnswerOrder, FixedAnswersShuffleAndTypedOnesFollowInDocumentOrder) {
    const char* json = R"([{"surveyId": "S", "header": "", "footer": "", "questions": [{"text": "q",
        "randomizeAnswerOrder": true, "answers": [{"text": "I1", "type": "Input"}, {"text": "A"}, {"text": "B"},
        {"text": "I2", "type": "Input"}, {"text": "C"}]}]}])";
    // Collects the distinct orders seen over the seeds. Three fixed answers allow at most 3! = 6.
    std::vector<std::vector<std::string>> orders;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const auto labels = Labels(Finished(json, 0, seed).Questions.at(0));
        // Has to stop the test on failure, because the iterator arithmetic below needs at least
        // three labels.
        ASSERT_EQ(labels.size(), 5u);
        // I1 comes first in the document yet must end up fourth, with I2 still after it for every
        // seed.
        EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()), (std::vector<std::string>{"I1", "I2"}));
        // Sorting removes the effect of the shuffle, so the comparison shows that no fixed answer
        // was lost or doubled.
        std::vector<std::string> fixed(labels.begin(), labels.begin() + 3);
        std::sort(fixed.begin(), fixed.end());
        EXPECT_EQ(fixed, (std::vector<std::string>{"A", "B", "C"}));
        if (std::find(orders.begin(), orders.end(), labels) == orders.end()) orders.push_back(labels);
    }
    // A single seed may happen to give the document order, so the check asks for at least two
    // different orders over all 40 seeds.
    EXPECT_GT(orders.size(), 1u) << "the fixed answers are shuffled";
    // Unshuffled: the fixed answers in document order, then the typed ones.
    const char* plain = R"([{"surveyId": "S", "header": "", "footer": "", "questions": [{"text": "q",
        "answers": [{"text": "I1", "type": "Input"}, {"text": "A"}, {"text": "B"}]}]}])";
    EXPECT_EQ(Labels(Finished(plain).Questions.at(0)), (std::vector<std::string>{"A", "B", "I1"}));
}

// Numbers must be given after the shuffle. If b comes first its text has to be b1; numbering
// before the shuffle would give b2 there.
TEST(SurveyQuestionOrder, ShuffledQuestionsAreNumberedWhereTheyStand) {
    const char* json = R"([{"surveyId": "S", "header": "", "footer": "", "randomizeQuestionOrder": true,
        "questions": [{"text": "a#Q#", "answers": []}, {"text": "b#Q#", "answers": []}, {"text": "c#Q#", "answers": []}]}])";
    bool moved = false;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const auto texts = Texts(Finished(json, 0, seed).Questions);
        ASSERT_EQ(texts.size(), 3u);
        // substr(1) skips the letter and leaves the filled number, which must be the index plus
        // one.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(texts[i].substr(1), std::to_string(i + 1)) << texts[i];
        // One seed that puts another question than a in front is enough to show that the order
        // changes.
        moved = moved || texts[0][0] != 'a';
    }
    EXPECT_TRUE(moved);
}

TEST(SurveyDocument, ARedirectWithoutQuestionsKeepsItsPlaceholdersAndDefaultsStayDefaults) {
    // The document has no questions key and no footer, and it carries an unknown key, other. None
    // of this may raise an error.
    const JsonSurveyData survey =
        Finished(R"([{"surveyId": "R", "redirect": "https://x.example/s", "header": "#Gems# gems", "other": 1}])");
    EXPECT_TRUE(survey.Questions.empty());
    EXPECT_EQ(survey.Header, "#Gems# gems");
    EXPECT_EQ(survey.TargetLanguage, Core::Language::auto_);
    EXPECT_EQ(survey.Priority, 0);
    // Missing requirements are told apart from requirements whose values are all zero.
    EXPECT_FALSE(survey.Requirements.has_value());
    EXPECT_EQ(survey.Redirect, "https://x.example/s");
}

TEST(SurveyDocument, ReadsEveryKey) {
    // Parses without Finalize, so the checks below read the document's own lists,
    // DocumentQuestions and DocumentAnswers.
    const auto all = JsonSurveyData::ParseDocument(R"([{"priority": 3, "surveyId": "S", "gemRewardPerQuestion": 2,
        "gemRewardFixed": 9, "headerImageUrl": "gs://b/h.png", "iconImageUrl": "gs://b/i.png",
        "availabilityInHours": 1.5, "targetLanguage": "de", "header": "H", "footer": "F",
        "randomizeQuestionOrder": false, "redirect": "", "requirements": {"xpLevel": 2, "purchaseCount": 1,
        "offerBuy": 4, "adsWatched": 5}, "questions": [{"headerImageUrl": "gs://b/q.png", "text": "T",
        "type": "Radio", "answers": [{"text": "X", "iconUrl": "gs://b/x.png", "type": "Text"}]}]}])");
    const auto& s = all.at(0);
    EXPECT_EQ(s.Priority, 3);
    EXPECT_EQ(s.GemRewardPerQuestion, 2);
    EXPECT_EQ(s.IconImageUrl, "gs://b/i.png");
    EXPECT_FLOAT_EQ(s.AvailabilityInHours, 1.5f);
    EXPECT_EQ(s.TargetLanguage, Core::Language::de);
    // Stops here if the value is missing, since the next line dereferences it.
    ASSERT_TRUE(s.Requirements);
    EXPECT_EQ(s.Requirements->AdsWatched, 5);
    EXPECT_EQ(s.DocumentQuestions->at(0).DocumentAnswers.at(0).IconUrl, "gs://b/x.png");
}

class SurveyDocumentErrors : public ::testing::TestWithParam<const char*> {};

// Parsing and finishing share one block because an error may come from either step. An exception
// of another type fails the test as well.
TEST_P(SurveyDocumentErrors, AreRefusedWhole) {
    EXPECT_THROW(
        {
            auto surveys = JsonSurveyData::ParseDocument(GetParam());
            LevelAnalyzer analyzer;
            Engine::SeededRandom random(1);
            for (auto& s : surveys) s.Finalize(nullptr, &analyzer, random);
        },
        Hud::SurveyDocumentError);
}

// The first cases break the shape or a value: an object where a list is expected, a number as
// surveyId, 1e300, which is beyond the range of a float, and "1", a number in place of a language
// name. An empty questions list still counts as having questions, so header and footer are
// required with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SurveyDocumentErrors,
    ::testing::Values("not json", R"({"surveyId": "S"})", R"([1])", R"([{"surveyId": 4}])",
                      R"([{"targetLanguage": "klingon"}])", R"([{"availabilityInHours": 1e300}])",
                      R"([{"targetLanguage": "1"}])",
                      R"([{"header": "", "footer": "", "questions": [{"text": "q", "type": "Check", "answers": []}]}])",
                      R"([{"header": "", "footer": "", "questions": [{"text": "q", "answers": [{"type": "Other"}]}]}])",
                      // Required with questions: header, footer, a kept question's text and answers.
                      R"([{"footer": "", "questions": []}])", R"([{"header": "", "questions": []}])",
                      R"([{"header": "", "footer": "", "questions": [{"answers": []}]}])",
                      R"([{"header": "", "footer": "", "questions": [{"text": "q"}]}])"));

// Finished runs at level 0, so the question for level 9 is dropped and its missing text and
// answers are not an error. The kept question shows that an empty answers list is allowed; a
// missing one is not.
TEST(SurveyDocument, AQuestionLeftOutNeedsNothing) {
    const JsonSurveyData s = Finished(
        R"([{"header": "", "footer": "", "questions": [{"requirements": {"xpLevel": 9}}, {"text": "q", "answers": []}]}])");
    EXPECT_EQ(Texts(s.Questions), (std::vector<std::string>{"q"}));
}

// ---- Reward tokens ----

const std::string kPlayer = "5b0c6b8e-3f1d-4c7a-9e2b-7d4f1a2c3e55";

// makeKey encrypts the token and key reads it back. They differ in the cases where the key itself
// is what must be refused.
struct TokenCase {
    const char* name;
    std::string token;  // "%TOKEN%" stands for a good token under `makeKey`
    std::string makeKey, key;
    bool ok;
};

class SurveyTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(SurveyTokens, DecodeOnlyAWellFormedTokenUnderItsKey) {
    const TokenCase& c = GetParam();
    std::string token = c.token;
    // Text around the mark stays, which lets a case damage a good token: a trailing 0 makes the
    // number of digits odd. A case without the mark is used as it stands.
    if (const auto at = token.find("%TOKEN%"); at != std::string::npos)
        token.replace(at, 7, Hud::SurveyToken::MakeToken(kPlayer, c.makeKey));
    if (c.ok) {
        EXPECT_EQ(Hud::SurveyToken::GetId(token, c.key), kPlayer);
    } else {
        EXPECT_THROW(Hud::SurveyToken::GetId(token, c.key), Hud::SurveyTokenError);
    }
}

// The characters are used directly as key bytes, not read as hex. Their lengths of 16, 24 and 32
// select AES-128, AES-192 and AES-256.
const std::string k16 = "0123456789abcdef", k24 = "0123456789abcdef01234567", k32 = "0123456789abcdef0123456789abcdef";

// Each damaged token is meant to break one rule. The zz prefix keeps the number of digits even,
// and the trailing 00 adds one whole byte, so the length is no longer a multiple of the 16-byte
// block. The 15-character key fits no AES size.
INSTANTIATE_TEST_SUITE_P(Cases, SurveyTokens,
                         ::testing::Values(TokenCase{"Aes128", "%TOKEN%", k16, k16, true},
                                           TokenCase{"Aes192", "%TOKEN%", k24, k24, true},
                                           TokenCase{"Aes256", "%TOKEN%", k32, k32, true},
                                           TokenCase{"KeyOfAnotherLength", "%TOKEN%", k16, "0123456789abcde", false},
                                           TokenCase{"EmptyKey", "%TOKEN%", k16, "", false},
                                           TokenCase{"WrongKey", "%TOKEN%", k16, "fedcba9876543210", false},
                                           TokenCase{"OddDigits", "%TOKEN%0", k16, k16, false},
                                           TokenCase{"NonHexDigits", "zz%TOKEN%", k16, k16, false},
                                           TokenCase{"NotWholeBlocks", "%TOKEN%00", k16, k16, false},
                                           TokenCase{"Empty", "", k16, k16, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SurveyTokenTest, UpperCaseDigitsReadTooAndTheOddLengthMessageNamesTheToken) {
    std::string token = Hud::SurveyToken::MakeToken(kPlayer, k16);
    // The cast-free lambda takes an unsigned char because toupper is undefined for negative
    // values. Digits stay as they are; a to f change case.
    std::transform(token.begin(), token.end(), token.begin(), [](unsigned char ch) { return std::toupper(ch); });
    EXPECT_EQ(Hud::SurveyToken::GetId(token, k16), kPlayer);
    try {
        Hud::SurveyToken::GetId("abc", k16);
        // Reached when GetId returns instead of throwing, so a missing error can't pass unnoticed.
        FAIL();
    } catch (const Hud::SurveyTokenError& e) {
        EXPECT_STREQ(e.what(), "The binary key cannot have an odd number of digits: abc");
    }
}

TEST(SurveyTokenTest, BadPaddingIsRefused) {
    // A block whose last byte pads with 0x00: decrypts, but is no PKCS#7 padding.
    const Backend::AesEcb::Bytes block(16, 0);
    std::string hex;
    // Writes each byte as two digits, high half first: 0x3a becomes 3a. The comma joins both
    // appends into the loop's single statement.
    for (std::uint8_t b : Backend::AesEcb::Encrypt(block, k16))
        hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
    // 32 digits are 16 bytes, one cipher block. ECB encrypts each block on its own, so the first
    // block still decrypts to the 16 zero bytes after the rest is cut off.
    EXPECT_THROW(Hud::SurveyToken::GetId(hex.substr(0, 32), k16), Hud::SurveyTokenError);
}

TEST(SurveyTokenTest, TheHashIsSha256InLowerCaseHex) {
    // The expected value is the well-known SHA-256 test vector for abc.
    EXPECT_EQ(Hud::SurveyToken::GetIdHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(SurveyDataTest, ThePlayerIdIsAGuidMadeOnceAndKept) {
    TestSupport::TempFolder tmp("survey-player");
    std::string id;
    {
        // The inner block ends the life of this object before the file is opened again below, so
        // the second one can't share its memory.
        Engine::Preferences prefs(tmp / "preferences.json");
        id = Hud::SurveyData::PlayerId(prefs);
        // A second call must return the stored id, not make a new one.
        EXPECT_EQ(Hud::SurveyData::PlayerId(prefs), id);
    }
    // 32 hex digits and four hyphens.
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // Hyphens follow groups of 8, 4, 4 and 4 digits: 8, then 8 + 1 + 4 = 13, then 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-');
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) &&
                        !std::isupper(static_cast<unsigned char>(id[i])))
                << id;
    }
    // A new object has nothing but the file to go by, so an equal id shows that the first one
    // reached the disk.
    Engine::Preferences reread(tmp / "preferences.json");
    EXPECT_EQ(Hud::SurveyData::PlayerId(reread), id) << "saved at once";
}

}  // namespace
