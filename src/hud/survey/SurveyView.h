#pragma once
// The survey window: an intro page (the survey's header and the gems it pays, Start or Decline),
// one page per kept question with its answers as check boxes (Next only once a picked answer has
// a text; Back), and a closing page (its footer and the gems, Collect). Close and Later only hide
// the window: the survey stays active and its HUD tab brings it back on the intro. A survey with
// a "redirect" is taken outside: Start opens the address with "?playerid=" and the player's
// survey id through the link opener, and its reward comes back as a reward link.
//
// The window queues itself when the engine starts a survey, behind every other queued view, and
// hides when a reward link is accepted. A plain component, injected through its binding
// (Di::BindSceneComponent), so the game-start scene loads in a world without the surveys.
//
// Template fields: "headerImage" (Image); "pnlIntro", "pnlQuestions", "pnlOutro", "pnlAnswers";
// "txtIntro", "txtOutro", "txtQuestion", "txtQuestionNumber", "txtQuestionTotal",
// "txtIntroRewardAmount", "txtOutroRewardAmount" (Text); "btnStart", "btnDecline", "btnNext",
// "btnPrev", "btnCollect", "btnClose", "btnLater" (Button). Answer rows: "pnlSurveyAnswer", named
// "Answer0", "Answer1", … under pnlAnswers in the order shown. "labels": text keys by the path of
// a label (Text) below the window, filled in the player's language when the game has its texts
// (the template's own words stay otherwise, as in a world without texts).
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/AbstractQueuedView.h"
#include "hud/survey/SurveyController.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class IUrlOpener;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core

namespace Pebblefen::Hud {

class SurveyAnswerView;
struct JsonSurveyAnswer;

class SurveyView : public Framework::Ui::AbstractQueuedView {
public:
    using AnswerFactory = Di::Factory<SurveyAnswerView, JsonSurveyAnswer*>;
    static constexpr const char* AnswerTemplate = "Templates/Views/pnlSurveyAnswer";
    // A newly started survey waits behind every other queued view.
    static constexpr int StartedPriority = std::numeric_limits<int>::min();

    void Construct(std::shared_ptr<SurveyController> surveyController, std::shared_ptr<AnswerFactory> answerFactory,
                   std::shared_ptr<SurveyController::SurveyRecord> saveData,
                   std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                   std::shared_ptr<Engine::IUrlOpener> urlOpener,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, Di::Optional<Core::ILocalizedTextProvider> texts = {});
    ~SurveyView() override;

    void Awake() override;
    void OnDestroy() override;

    void StartSurvey(const SurveyController::Survey& data);
    void DeclineSurvey();
    void CollectReward();
    void FirstQuestion();
    void NextQuestion();
    void PrevQuestion();

    const SurveyController::Survey& ActiveSurvey() const { return activeSurvey_; }
    // The page showing: -1 the intro, 0.. a question, Questions.size() the closing page.
    int Page() const { return page_; }
    const std::vector<SurveyAnswerView*>& Answers() const { return answers_; }

    Engine::Ref<Engine::Image> headerImage;
    Engine::Ref<Engine::GameObject> pnlIntro, pnlQuestions, pnlOutro, pnlAnswers;
    Engine::Ref<Engine::Text> txtIntro, txtOutro, txtQuestion, txtQuestionNumber, txtQuestionTotal,
        txtIntroRewardAmount, txtOutroRewardAmount;
    Engine::Ref<Engine::Button> btnStart, btnDecline, btnNext, btnPrev, btnCollect, btnClose, btnLater;
    std::map<std::string, std::string> labels;

private:
    void HideAll();
    void ShowIntro();
    void ShowQuestion(std::size_t index);
    void ShowOutro();
    void AnswerSelect(SurveyAnswerView& checkedBox);
    void SetHeaderImage(const std::string& url);
    void ClearAnswers();
    void SetNextInteractable(bool interactable);
    void Unsubscribe();
    void LocalizeLabels();

    std::shared_ptr<SurveyController> controller_;
    std::shared_ptr<AnswerFactory> answerFactory_;
    std::shared_ptr<SurveyController::SurveyRecord> saveData_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::shared_ptr<Engine::IUrlOpener> urlOpener_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    SurveyController::Survey activeSurvey_;
    JsonSurveyQuestion* activeQuestion_ = nullptr;
    std::vector<SurveyAnswerView*> answers_;
    int page_ = -1;
    std::uint64_t startedListener_ = 0, rewardListener_ = 0;
};

}  // namespace Pebblefen::Hud
