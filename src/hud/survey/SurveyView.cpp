/*
 * Drives the survey window as a small page machine over the survey it was last given. Starting a
 * survey shows the intro and queues the window; the buttons then move page_ through the questions
 * to the closing page, or send the player out to a link. Picked answers are written straight into
 * the survey's own data, and collecting or declining only hides the window and reports to the
 * controller. Construct must supply the services before any page is shown, since the pages read
 * the reward amount from them.
 */
#include "hud/survey/SurveyView.h"

#include "core/ILocalizedTextProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/SceneUtil.h"
#include "hud/survey/SurveyAnswerView.h"
#include "hud/survey/SurveyData.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Hud {

namespace {
// Adds to the map instead of replacing it: a path listed here overwrites an earlier key for that
// path, and others stay.
void ReadLabels(SurveyView& view, const Engine::Value& v, Engine::BuildContext&) {
    if (!v.IsMap()) v.Fail("labels", "expected a map of label path to text key");
    for (auto& [path, key] : v.Entries()) view.labels[path] = key.Text("labels");
}
}  // namespace

PF_COMPONENT(SurveyView, "SurveyView",
             .Field("headerImage", &SurveyView::headerImage)
                 .Field("pnlIntro", &SurveyView::pnlIntro)
                 .Field("pnlQuestions", &SurveyView::pnlQuestions)
                 .Field("pnlOutro", &SurveyView::pnlOutro)
                 .Field("pnlAnswers", &SurveyView::pnlAnswers)
                 .Field("txtIntro", &SurveyView::txtIntro)
                 .Field("txtOutro", &SurveyView::txtOutro)
                 .Field("txtQuestion", &SurveyView::txtQuestion)
                 .Field("txtQuestionNumber", &SurveyView::txtQuestionNumber)
                 .Field("txtQuestionTotal", &SurveyView::txtQuestionTotal)
                 .Field("txtIntroRewardAmount", &SurveyView::txtIntroRewardAmount)
                 .Field("txtOutroRewardAmount", &SurveyView::txtOutroRewardAmount)
                 .Field("btnStart", &SurveyView::btnStart)
                 .Field("btnDecline", &SurveyView::btnDecline)
                 .Field("btnNext", &SurveyView::btnNext)
                 .Field("btnPrev", &SurveyView::btnPrev)
                 .Field("btnCollect", &SurveyView::btnCollect)
                 .Field("btnClose", &SurveyView::btnClose)
                 .Field("btnLater", &SurveyView::btnLater)
                 .Custom("labels", &ReadLabels));

namespace {

// A template may leave a part out: this and ShowPart skip a reference that resolves to nothing.
void SetText(const Engine::Ref<Engine::Text>& ref, const std::string& text) {
    if (auto* t = ref.Get()) t->text = text;
}

void ShowPart(const Engine::Ref<Engine::GameObject>& ref, bool active) {
    if (auto* o = ref.Get()) o->SetActive(active);
}

}  // namespace

void SurveyView::Construct(std::shared_ptr<SurveyController> surveyController,
                           std::shared_ptr<AnswerFactory> answerFactory,
                           std::shared_ptr<SurveyController::SurveyRecord> saveData,
                           std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                           std::shared_ptr<Engine::IUrlOpener> urlOpener,
                           std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                           std::shared_ptr<Di::SignalBus> signals, Di::Optional<Core::ILocalizedTextProvider> texts) {
    AbstractQueuedView::Construct(std::move(viewDisplayManager), std::move(signals));
    // Must run before controller_ is replaced, so that a repeated Construct removes its listeners
    // from the controller they were added to.
    Unsubscribe();
    controller_ = std::move(surveyController);
    answerFactory_ = std::move(answerFactory);
    saveData_ = std::move(saveData);
    serverSettings_ = std::move(serverSettings);
    urlOpener_ = std::move(urlOpener);
    texts_ = std::move(texts);
    // Also called from Awake. It needs both the text provider and the owner object, so the labels
    // get filled whichever of the two calls comes last.
    LocalizeLabels();
    startedListener_ = controller_->OnSurveyStarted.Add([this](const SurveyController::Survey& survey) {
        // Set before StartSurvey, because that call queues the window. A tap on the HUD tab calls
        // StartSurvey directly and leaves the priority as it stands.
        SetPriority(StartedPriority);
        StartSurvey(survey);
    });
    rewardListener_ = controller_->OnSurveyReward.Add([this](const std::string&, const std::string&) { Hide(); });
}

SurveyView::~SurveyView() { Unsubscribe(); }

void SurveyView::OnDestroy() {
    Unsubscribe();
    AbstractQueuedView::OnDestroy();
}

// Reached from Construct, OnDestroy and the destructor. Zeroed ids make repeats harmless, and the
// null check covers a window that was never constructed.
void SurveyView::Unsubscribe() {
    if (!controller_) return;
    if (startedListener_) controller_->OnSurveyStarted.Remove(std::exchange(startedListener_, 0));
    if (rewardListener_) controller_->OnSurveyReward.Remove(std::exchange(rewardListener_, 0));
}

void SurveyView::LocalizeLabels() {
    auto* owner = Owner();
    if (!texts_ || !owner) return;
    // A path that is not found, or an object without a Text, is skipped and the other labels are
    // still filled.
    for (const auto& [path, key] : labels)
        if (auto* label = owner->Find(path))
            if (auto* text = label->GetComponent<Engine::Text>()) text->text = texts_->GetLocalString(key);
}

void SurveyView::Awake() {
    AbstractQueuedView::Awake();
    LocalizeLabels();
    // Each listener is registered with this component's Lifetime(), so none is removed by hand.
    // Buttons missing from the template are skipped.
    auto bind = [this](const Engine::Ref<Engine::Button>& ref, void (SurveyView::*handler)()) {
        if (auto* b = ref.Get()) b->onClick.AddListener([this, handler] { (this->*handler)(); }, Lifetime());
    };
    bind(btnStart, &SurveyView::FirstQuestion);
    bind(btnDecline, &SurveyView::DeclineSurvey);
    bind(btnNext, &SurveyView::NextQuestion);
    bind(btnPrev, &SurveyView::PrevQuestion);
    bind(btnCollect, &SurveyView::CollectReward);
    bind(btnClose, &SurveyView::Hide);
    bind(btnLater, &SurveyView::Hide);
}

// Starts on the intro even if the survey was left halfway. activeSurvey_ is set first because
// ShowIntro reads it unchecked. Answers already stored in the survey's data are not cleared.
void SurveyView::StartSurvey(const SurveyController::Survey& data) {
    if (!data) return;
    if (auto* owner = Owner()) owner->GetTransform().localScale = {1, 1};
    activeSurvey_ = data;
    ShowIntro();
    QueueForDisplay();
}

void SurveyView::HideAll() {
    ShowPart(pnlIntro, false);
    ShowPart(pnlQuestions, false);
    ShowPart(pnlOutro, false);
    // The close button is a separate object from the panels. Only FirstQuestion turns it back on,
    // so it is hidden on the intro and closing pages.
    if (auto* b = btnClose.Get())
        if (auto* o = b->Owner()) o->SetActive(false);
}

void SurveyView::SetHeaderImage(const std::string& url) {
    if (auto* image = headerImage.Get()) {
        // Without a sprite the whole image object is hidden, so no blank picture shows. A later
        // page with a sprite brings it back.
        auto sprite = controller_ ? controller_->GetImage(url) : nullptr;
        image->SetSprite(sprite);
        if (auto* o = image->Owner()) o->SetActive(sprite != nullptr);
    }
}

void SurveyView::ShowIntro() {
    HideAll();
    page_ = -1;
    ShowPart(pnlIntro, true);
    SetText(txtIntro, activeSurvey_->Header);
    SetText(txtIntroRewardAmount, std::to_string(serverSettings_->SurveyGemRewardAmount()));
    SetHeaderImage(activeSurvey_->HeaderImageUrl);
}

// An empty Redirect keeps the survey in this window. A survey without questions goes straight to
// the closing page, where ShowOutro hides the question panel and close button again.
void SurveyView::FirstQuestion() {
    if (!activeSurvey_) return;
    HideAll();
    if (activeSurvey_->Redirect.empty()) {
        ShowPart(pnlQuestions, true);
        if (auto* b = btnClose.Get())
            if (auto* o = b->Owner()) o->SetActive(true);
        if (activeSurvey_->Questions.empty())
            ShowOutro();
        else
            ShowQuestion(0);
        return;
    }
    // The player leaves the game, so the window closes first. "?playerid=" is appended as it is,
    // which presumes a Redirect without a query of its own.
    Hide();
    // The address is the document's, opened as a link (http or https only), never run.
    const std::string address = activeSurvey_->Redirect + "?playerid=" + controller_->PlayerId();
    if (!urlOpener_ || !urlOpener_->Open(address)) Engine::Log::Error("[Survey] could not open " + address);
    // Saved now because the game may be suspended or ended while the player is in the browser.
    // This also runs when the link could not be opened.
    saveData_->ForceSave();
}

// answers_ holds plain pointers to rows that the list owns. Handlers and pointers are dropped
// before the rows are cleared away, so none is left pointing at a removed row.
void SurveyView::ClearAnswers() {
    for (auto* row : answers_) row->OnClick = {};
    answers_.clear();
    if (auto* list = pnlAnswers.Get()) Framework::Core::SceneUtil::ClearChildren(*list);
}

void SurveyView::ShowQuestion(std::size_t index) {
    auto& questions = activeSurvey_->Questions;
    if (index >= questions.size()) return;
    page_ = static_cast<int>(index);
    // Points into the survey's own question list, which must not be resized while the question is
    // showing.
    activeQuestion_ = &questions[index];
    SetHeaderImage(activeQuestion_->HeaderImageUrl.empty() ? activeSurvey_->HeaderImageUrl
                                                           : activeQuestion_->HeaderImageUrl);
    SetText(txtQuestion, activeQuestion_->Text);
    // Counted from 1 for the player: index 0 of 3 questions shows "1" and "3".
    SetText(txtQuestionNumber, std::to_string(index + 1));
    SetText(txtQuestionTotal, std::to_string(questions.size()));
    ClearAnswers();
    if (auto* list = pnlAnswers.Get())
        for (auto& answer : activeQuestion_->Answers) {
            // The address of the element in the survey's list, not of a copy: AnswerSelect writes
            // through it and compares it to find the answer's index.
            JsonSurveyAnswer* data = &answer;
            auto& row = Framework::Core::SceneUtil::PopulateList<SurveyAnswerView>(
                *list, [this, data] { return answerFactory_->Create(data); });
            // "Answer0", "Answer1", … in the order shown.
            if (auto* owner = row.Owner()) owner->SetName("Answer" + std::to_string(answers_.size()));
            row.OnClick.Add([this](SurveyAnswerView& box) { AnswerSelect(box); });
            // Rows start unchecked and Next starts disabled, even when the player comes back to an
            // answered question, so an answer has to be picked again to go on.
            row.SetChecked(false);
            answers_.push_back(&row);
        }
    SetNextInteractable(false);
}

void SurveyView::SetNextInteractable(bool interactable) {
    auto* b = btnNext.Get();
    if (!b) return;
    b->interactable = interactable;
    // A Next that cannot be pressed yet shows faded.
    if (auto* o = b->Owner())
        if (auto* image = o->GetComponent<Engine::Image>()) image->color.a = interactable ? 1.0f : 0.4f;
}

void SurveyView::AnswerSelect(SurveyAnswerView& checkedBox) {
    if (!activeQuestion_ || !checkedBox.AnswerData()) return;
    // The row is matched by address, not by text, so answers with equal texts stay distinct.
    // Picking the third answer stores 2.
    for (std::size_t i = 0; i < activeQuestion_->Answers.size(); ++i)
        if (&activeQuestion_->Answers[i] == checkedBox.AnswerData()) activeQuestion_->ChosenAnswer = i;
    checkedBox.AnswerData()->AnswerText = checkedBox.GetAnswerText();
    SetNextInteractable(checkedBox.ValidAnswer());
    // Clears every row before checking the picked one, which keeps a single choice; in the other
    // order the pick would be cleared too.
    for (auto* row : answers_) row->SetChecked(false);
    checkedBox.SetChecked(true);
}

// Does nothing on the intro, where page_ is -1. With 3 questions, page 1 leads to question 2, and
// page 2 gives next = 3, which is past the end, so the closing page shows.
void SurveyView::NextQuestion() {
    if (!activeSurvey_ || page_ < 0) return;
    const auto next = static_cast<std::size_t>(page_) + 1;
    if (next < activeSurvey_->Questions.size())
        ShowQuestion(next);
    else
        ShowOutro();
}

void SurveyView::PrevQuestion() {
    if (!activeSurvey_) return;
    // Testing this first keeps the subtraction below from going negative: from the first question,
    // Back returns to the intro.
    if (page_ <= 0) {
        ShowIntro();
        return;
    }
    ShowQuestion(static_cast<std::size_t>(page_) - 1);
}

void SurveyView::ShowOutro() {
    HideAll();
    ClearAnswers();
    // One past the last question index, so 3 questions give page 3.
    page_ = static_cast<int>(activeSurvey_->Questions.size());
    ShowPart(pnlOutro, true);
    SetText(txtOutro, activeSurvey_->Footer);
    SetText(txtOutroRewardAmount, std::to_string(serverSettings_->SurveyGemRewardAmount()));
    SetHeaderImage(activeSurvey_->HeaderImageUrl);
}

// Pays nothing itself: it hands the survey to the controller. activeSurvey_ is kept afterwards.
void SurveyView::CollectReward() {
    Hide();
    if (activeSurvey_) controller_->SurveyCompleted(activeSurvey_);
}

void SurveyView::DeclineSurvey() {
    Hide();
    if (activeSurvey_) controller_->DeclineSurvey(activeSurvey_);
}

}  // namespace Pebblefen::Hud
