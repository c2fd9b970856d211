/*
 * Turns the text of a survey document into survey structs, then readies them for showing.
 * ParseDocument goes down through ReadSurvey, ReadQuestion and ReadAnswer, handing along a path so
 * that an error names its place; a bad value ends in Fail, which throws. Finalize is a separate,
 * later step that works on the parsed structs: the survey first settles which questions stay and
 * in what order, then has its kept questions fill their own texts. That order matters, because a
 * question's number and the gem total are both taken from the survey's finished list.
 */
#include "hud/survey/JsonSurveyData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <utility>

#include "hud/survey/IRequirementsAnalyzer.h"
#include "platform/base/RandomSource.h"

namespace Pebblefen::Hud {

namespace {

using Json = nlohmann::json;

// `where` is the path built up by the readers, so a message reads, for example, "Survey document:
// [0].questions[2].text: not a string".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw SurveyDocumentError("Survey document: " + where + ": " + what);
}

// A key that is absent or null leaves the default.
const Json* Field(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// `given` is set only after a string was read: "text": "" counts as given, while null or a missing
// key does not. Finalize relies on this to tell an empty text from none.
void Read(const Json& object, const char* key, std::string& out, const std::string& where, bool* given = nullptr) {
    const Json* v = Field(object, key);
    if (!v) return;
    if (!v->is_string()) Fail(where + "." + key, "not a string");
    out = v->get<std::string>();
    if (given) *given = true;
}

void Read(const Json& object, const char* key, std::int32_t& out, const std::string& where) {
    const Json* v = Field(object, key);
    if (!v) return;
    // A number written with a fraction is refused even when it is whole: 3.0 is a floating-point
    // value to the parser.
    if (!v->is_number_integer()) Fail(where + "." + key, "not a whole number");
    const auto value = v->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(where + "." + key, "out of range");
    out = static_cast<std::int32_t>(value);
}

void Read(const Json& object, const char* key, float& out, const std::string& where) {
    const Json* v = Field(object, key);
    if (!v) return;
    if (!v->is_number()) Fail(where + "." + key, "not a number");
    const double value = v->get<double>();
    // 1e39 fits a double but not a float (about 3.4e38 at most), so it is refused here before the
    // cast. The negated comparison would refuse a NaN as well.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Fail(where + "." + key, "out of range");
    out = static_cast<float>(value);
}

void Read(const Json& object, const char* key, bool& out, const std::string& where) {
    const Json* v = Field(object, key);
    if (!v) return;
    if (!v->is_boolean()) Fail(where + "." + key, "not true or false");
    out = v->get<bool>();
}

// Field finds no key in a value that is not an object, so without this check a number in place of
// a survey would read as a survey made of defaults.
const Json& Object(const Json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "not an object");
    return v;
}

std::optional<JsonSurveyRequirements> ReadRequirements(const Json& object, const std::string& where) {
    const Json* v = Field(object, "requirements");
    // None means no condition at all. An empty object is different: it gives requirements of all
    // zeros, which still go to the analyzer.
    if (!v) return std::nullopt;
    const std::string at = where + ".requirements";
    Object(*v, at);
    JsonSurveyRequirements r;
    Read(*v, "xpLevel", r.XpLevel, at);
    Read(*v, "purchaseCount", r.PurchaseCount, at);
    Read(*v, "offerBuy", r.OfferBuy, at);
    Read(*v, "adsWatched", r.AdsWatched, at);
    return r;
}

JsonSurveyAnswer ReadAnswer(const Json& v, const std::string& where) {
    Object(v, where);
    JsonSurveyAnswer a;
    Read(v, "text", a.Text, where);
    Read(v, "iconUrl", a.IconUrl, where);
    std::string type;
    Read(v, "type", type, where);
    // A missing or empty type keeps the default, Text. The names are matched exactly, so "input"
    // is an error.
    if (type == "Input")
        a.Type = JsonSurveyAnswerType::Input;
    else if (!type.empty() && type != "Text")
        Fail(where + ".type", "no answer type '" + type + "'");
    return a;
}

JsonSurveyQuestion ReadQuestion(const Json& v, const std::string& where) {
    Object(v, where);
    JsonSurveyQuestion q;
    Read(v, "headerImageUrl", q.HeaderImageUrl, where);
    Read(v, "text", q.Text, where, &q.TextGiven);
    std::string type;
    Read(v, "type", type, where);
    // Radio is the one type there is and already the default, so the name is checked but not
    // stored.
    if (!type.empty() && type != "Radio") Fail(where + ".type", "no question type '" + type + "'");
    Read(v, "randomizeAnswerOrder", q.RandomizeAnswerOrder, where);
    q.Requirements = ReadRequirements(v, where);
    if (const Json* answers = Field(v, "answers")) {
        if (!answers->is_array()) Fail(where + ".answers", "not an array");
        // Set for an empty array too: "answers": [] passes the check in the question's Finalize
        // and gives a question without answers.
        q.AnswersGiven = true;
        for (std::size_t i = 0; i < answers->size(); ++i)
            q.DocumentAnswers.push_back(ReadAnswer((*answers)[i], where + ".answers[" + std::to_string(i) + "]"));
    }
    return q;
}

JsonSurveyData ReadSurvey(const Json& v, const std::string& where) {
    Object(v, where);
    JsonSurveyData s;
    Read(v, "priority", s.Priority, where);
    Read(v, "surveyId", s.SurveyId, where);
    Read(v, "gemRewardPerQuestion", s.GemRewardPerQuestion, where);
    Read(v, "gemRewardFixed", s.GemRewardFixed, where);
    Read(v, "headerImageUrl", s.HeaderImageUrl, where);
    Read(v, "iconImageUrl", s.IconImageUrl, where);
    Read(v, "availabilityInHours", s.AvailabilityInHours, where);
    std::string language;
    // A missing or empty language leaves TargetLanguage at auto_.
    Read(v, "targetLanguage", language, where);
    // Only the member names: a number is no language of the document.
    if (!language.empty() &&
        (!Core::TryParse(language, s.TargetLanguage) || language.find_first_not_of("0123456789") == std::string::npos))
        Fail(where + ".targetLanguage", "no language '" + language + "'");
    Read(v, "header", s.Header, where, &s.HeaderGiven);
    Read(v, "footer", s.Footer, where, &s.FooterGiven);
    Read(v, "randomizeQuestionOrder", s.RandomizeQuestionOrder, where);
    Read(v, "redirect", s.Redirect, where);
    s.Requirements = ReadRequirements(v, where);
    if (const Json* questions = Field(v, "questions")) {
        if (!questions->is_array()) Fail(where + ".questions", "not an array");
        // Made before the loop so that an empty array is still a list. Finalize asks a survey with
        // an empty list for its header and footer, but not one with no list.
        s.DocumentQuestions.emplace();
        for (std::size_t i = 0; i < questions->size(); ++i)
            s.DocumentQuestions->push_back(
                ReadQuestion((*questions)[i], where + ".questions[" + std::to_string(i) + "]"));
    }
    return s;
}

}  // namespace

std::string ToString(JsonSurveyAnswerType type) { return type == JsonSurveyAnswerType::Input ? "Input" : "Text"; }

std::string ReplaceAll(std::string text, std::string_view token, std::string_view value) {
    // An empty token is found at every position, so the loop below would never end.
    if (token.empty()) return text;
    // The search goes on behind the inserted value, so a value that contains the token is not
    // replaced again: "a" to "aa" in "aba" gives "aabaa".
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// The body is in this source file, so other files can link only to the element types instantiated
// below it; a further type needs its own line there.
template <class T>
void JsonSurveyData::Shuffle(std::vector<T>& items, Engine::IRandomSource& random) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i + 1 < n; ++i) {
        // The upper bound n is exclusive. j may equal i, which leaves the item in its place;
        // without that, some orders could not come up.
        const int j = random.Range(i, n);
        if (j != i) std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}

template void JsonSurveyData::Shuffle(std::vector<JsonSurveyQuestion>&, Engine::IRandomSource&);
template void JsonSurveyData::Shuffle(std::vector<JsonSurveyAnswer>&, Engine::IRandomSource&);

// Counts the kept questions, so it is right only once Finalize has built the list. With 5 gems per
// question and 3 kept it gives 15; with a fixed reward of 20 it gives 20 however many are kept.
std::int32_t JsonSurveyData::GemReward() const {
    if (GemRewardFixed > 0) return GemRewardFixed;
    return GemRewardPerQuestion * static_cast<std::int32_t>(Questions.size());
}

void JsonSurveyData::Finalize(SaveManager* saveData, IRequirementsAnalyzer* requirementsAnalyzer,
                              Engine::IRandomSource& random) {
    Questions.clear();
    // A survey without a question list ends here, so its header and footer are neither required
    // nor filled.
    if (!DocumentQuestions) return;
    for (const auto& question : *DocumentQuestions) {
        // With no analyzer to ask, a question that has requirements is dropped.
        if (question.Requirements &&
            !(requirementsAnalyzer && requirementsAnalyzer->ConditionsMet(*question.Requirements)))
            continue;
        Questions.push_back(question);
    }
    // Shuffled before the texts are filled, so that question numbers follow the order shown.
    if (RandomizeQuestionOrder) Shuffle(Questions, random);
    if (!HeaderGiven || !FooterGiven)
        Fail("survey '" + SurveyId + "'", std::string("no \"") + (HeaderGiven ? "footer" : "header") + "\"");
    const std::string total = std::to_string(Questions.size());
    const std::string gems = std::to_string(GemReward());
    // The texts are rewritten in place, so the placeholders are gone after the first call.
    Header = ReplaceAll(ReplaceAll(std::move(Header), NumQuestionsToken, total), GemRewardToken, gems);
    Footer = ReplaceAll(ReplaceAll(std::move(Footer), NumQuestionsToken, total), GemRewardToken, gems);
    // Comes last and works on the elements of Questions themselves: a question finds its number by
    // its own address in that list.
    for (auto& question : Questions) question.Finalize(saveData, *this, random);
}

void JsonSurveyQuestion::Finalize(SaveManager*, const JsonSurveyData& surveyData, Engine::IRandomSource& random) {
    if (!TextGiven || !AnswersGiven)
        Fail("survey '" + surveyData.SurveyId + "'",
             std::string("a question without \"") + (TextGiven ? "answers" : "text") + "\"");
    // Splitting the answers keeps the typed ones out of the shuffle. Fixed A, typed B, fixed C
    // become A, C, B, or C, A, B when shuffled.
    std::vector<JsonSurveyAnswer> fixed, typed;
    for (const auto& answer : DocumentAnswers)
        (answer.Type == JsonSurveyAnswerType::Input ? typed : fixed).push_back(answer);
    if (RandomizeAnswerOrder) JsonSurveyData::Shuffle(fixed, random);
    Answers = std::move(fixed);
    Answers.insert(Answers.end(), typed.begin(), typed.end());
    ChosenAnswer.reset();
    // Counted from 1; it stays 0 for a question that is not an element of the survey's list, such
    // as a copy.
    std::size_t position = 0;
    for (std::size_t i = 0; i < surveyData.Questions.size(); ++i)
        if (&surveyData.Questions[i] == this) position = i + 1;
    Text = ReplaceAll(std::move(Text), JsonSurveyData::QuestionNumberToken, std::to_string(position));
    Text = ReplaceAll(std::move(Text), JsonSurveyData::NumQuestionsToken, std::to_string(surveyData.Questions.size()));
    Text = ReplaceAll(std::move(Text), JsonSurveyData::GemRewardToken, std::to_string(surveyData.GemReward()));
}

const JsonSurveyAnswer* JsonSurveyQuestion::Chosen() const {
    // The index is checked against the list, so a pick beyond its end counts as none. The pointer
    // is good until Answers is rebuilt.
    return ChosenAnswer && *ChosenAnswer < Answers.size() ? &Answers[*ChosenAnswer] : nullptr;
}

// One bad value anywhere throws for the whole document, so the good surveys beside it are not
// returned either. An empty array gives an empty list.
std::vector<JsonSurveyData> JsonSurveyData::ParseDocument(std::string_view text) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        // The parser's own exception becomes a SurveyDocumentError, so callers have a single type
        // to catch for a bad document.
        Fail("the text", e.what());
    }
    if (!document.is_array()) Fail("the document", "not an array of surveys");
    std::vector<JsonSurveyData> surveys;
    for (std::size_t i = 0; i < document.size(); ++i)
        surveys.push_back(ReadSurvey(document[i], "[" + std::to_string(i) + "]"));
    return surveys;
}

}  // namespace Pebblefen::Hud
