#pragma once
// The survey document: a JSON array of surveys, each with its texts, images, gem figures,
// audience and questions. Keys are the lower-camel-case field names; unknown keys are ignored,
// a missing key leaves the default. Enumerations are written by member name.
//
//   auto surveys = JsonSurveyData::ParseDocument(text);   // throws SurveyDocumentError
//   for (auto& s : surveys) s.Finalize(saveData, analyzer, random);
//
// Finalize keeps the questions whose requirements are met (shuffled when asked), orders each
// question's answers (fixed ones first, shuffled when asked, then the typed ones in document
// order) and fills the placeholders "#QTotal#", "#Q#" and "#Gems#" in the texts.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Language.h"
#include "framework/data/ISaveManager.h"

namespace Engine {
class IRandomSource;
}  // namespace Engine

namespace Pebblefen::Hud {

class IRequirementsAnalyzer;
class SurveyData;
struct JsonSurveyData;

// The document cannot be read or finished: no survey of it is offered.
class SurveyDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class JsonSurveyQuestionType : std::int32_t { Radio = 0 };
enum class JsonSurveyAnswerType : std::int32_t { Text = 0, Input = 1 };
std::string ToString(JsonSurveyAnswerType type);

struct JsonSurveyRequirements {
    std::int32_t XpLevel = 0;
    std::int32_t PurchaseCount = 0;
    std::int32_t OfferBuy = 0;
    std::int32_t AdsWatched = 0;
};

struct JsonSurveyAnswer {
    std::string Text;
    std::string IconUrl;
    JsonSurveyAnswerType Type = JsonSurveyAnswerType::Text;
    // What the player gave: the label of a fixed answer, the typed text of an input answer.
    std::string AnswerText;
};

struct JsonSurveyQuestion {
    using SaveManager = Framework::Data::ISaveManager<SurveyData>;

    std::string HeaderImageUrl;  // empty: the survey's
    std::string Text;
    JsonSurveyQuestionType Type = JsonSurveyQuestionType::Radio;
    bool RandomizeAnswerOrder = false;
    std::optional<JsonSurveyRequirements> Requirements;
    std::vector<JsonSurveyAnswer> DocumentAnswers;  // as read
    bool TextGiven = false, AnswersGiven = false;   // the document had "text", "answers"
    // Built by Finalize: the fixed answers (shuffled when asked), then the input answers.
    std::vector<JsonSurveyAnswer> Answers;
    // Index into Answers of the answer the player picked; none before a pick.
    std::optional<std::size_t> ChosenAnswer;

    void Finalize(SaveManager* saveData, const JsonSurveyData& surveyData, Engine::IRandomSource& random);
    const JsonSurveyAnswer* Chosen() const;
};

struct JsonSurveyData {
    using SaveManager = Framework::Data::ISaveManager<SurveyData>;

    static constexpr const char* NumQuestionsToken = "#QTotal#";
    static constexpr const char* QuestionNumberToken = "#Q#";
    static constexpr const char* GemRewardToken = "#Gems#";

    std::int32_t Priority = 0;
    std::string SurveyId;
    std::int32_t GemRewardPerQuestion = 0;
    std::int32_t GemRewardFixed = 0;
    std::string HeaderImageUrl;
    std::string IconImageUrl;
    float AvailabilityInHours = 0;
    Core::Language TargetLanguage = Core::Language::auto_;
    std::string Header;
    std::string Footer;
    bool RandomizeQuestionOrder = false;
    std::string Redirect;
    std::optional<JsonSurveyRequirements> Requirements;
    // The document's questions; none when "questions" is absent or null.
    std::optional<std::vector<JsonSurveyQuestion>> DocumentQuestions;
    bool HeaderGiven = false, FooterGiven = false;  // the document had "header", "footer"
    // Built by Finalize: the kept questions.
    std::vector<JsonSurveyQuestion> Questions;

    // gemRewardFixed when above 0, else gemRewardPerQuestion per kept question.
    std::int32_t GemReward() const;

    // `saveData` is handed on to the questions and not read. Throws SurveyDocumentError when a
    // survey with questions lacks its header, footer or a kept question's text or answers.
    void Finalize(SaveManager* saveData, IRequirementsAnalyzer* requirementsAnalyzer, Engine::IRandomSource& random);

    // The surveys of a document. Throws SurveyDocumentError for anything but an array of
    // survey objects, a value of the wrong kind, or an enumeration member that does not exist.
    static std::vector<JsonSurveyData> ParseDocument(std::string_view json);

    // The shuffle of questions and answers: for each i from 0 to n-2 swap i with a uniform j in
    // [i, n-1].
    template <class T>
    static void Shuffle(std::vector<T>& items, Engine::IRandomSource& random);
};

// Every occurrence of `token` in `text` replaced by `value`.
std::string ReplaceAll(std::string text, std::string_view token, std::string_view value);

}  // namespace Pebblefen::Hud
