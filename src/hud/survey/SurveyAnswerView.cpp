/*
 * Fills one answer row from its answer and reports the player's touches. Awake reads the answer
 * and the controller, so OnSpawned and Construct have to run before it. The controls merely raise
 * OnClick; the row does not check itself, and its look changes when SetChecked is called.
 */
#include "hud/survey/SurveyAnswerView.h"

#include <algorithm>

#include "hud/survey/JsonSurveyData.h"
#include "hud/survey/SurveyController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Hud {

PF_COMPONENT(SurveyAnswerView, "SurveyAnswerView",
             .Field("btnCheckbox", &SurveyAnswerView::btnCheckbox)
                 .Field("imgCheckmark", &SurveyAnswerView::imgCheckmark)
                 .Field("txtAnswer", &SurveyAnswerView::txtAnswer)
                 .Field("txtOther", &SurveyAnswerView::txtOther)
                 .Field("txtInput", &SurveyAnswerView::txtInput)
                 .Field("imgImageAnswer", &SurveyAnswerView::imgImageAnswer)
                 .Field("imgAnswerBG", &SurveyAnswerView::imgAnswerBG));

void SurveyAnswerView::Construct(std::shared_ptr<SurveyController> surveyController) {
    controller_ = std::move(surveyController);
}

bool SurveyAnswerView::IsInput() const { return answerData_ && answerData_->Type == JsonSurveyAnswerType::Input; }

void SurveyAnswerView::Awake() {
    const std::string label = answerData_ ? answerData_->Text : std::string();
    if (auto* t = txtAnswer.Get()) t->text = label;
    if (auto* t = txtOther.Get()) t->text = label;
    // Stays null without a controller, an answer or a picture that can be shown; the image object
    // is then hidden below.
    std::shared_ptr<Engine::Sprite> picture;
    if (controller_ && answerData_) picture = controller_->GetImage(answerData_->IconUrl);
    if (auto* image = imgImageAnswer.Get()) image->SetSprite(picture);

    if (auto* button = btnCheckbox.Get())
        button->onClick.AddListener([this] { OnClick.Raise("SurveyAnswerView.OnClick", *this); }, Lifetime());
    if (auto* field = txtInput.Get()) {
        field->onValueChanged.AddListener(
            [this](const std::string&) { OnClick.Raise("SurveyAnswerView.OnClick", *this); }, Lifetime());
        field->onEndEdit.AddListener([this](const std::string&) { OnClick.Raise("SurveyAnswerView.OnClick", *this); },
                                     Lifetime());
    }
    // The two labels hold the same text and exactly one shows: txtAnswer for a fixed answer,
    // txtOther above the field for a typed one.
    if (auto* t = txtAnswer.Get())
        if (auto* o = t->Owner()) o->SetActive(!IsInput());
    if (auto* t = txtOther.Get())
        if (auto* o = t->Owner()) o->SetActive(IsInput());
    if (auto* image = imgImageAnswer.Get())
        if (auto* o = image->Owner()) {
            o->SetActive(picture != nullptr);
            if (picture) {
                const Engine::Vec2 size = picture->Size();
                o->GetTransform().sizeDelta = size;
                // The row takes the tallest of its own height, the picture and the label: 40, 64
                // and 50 give 64.
                Grow(size.y);
            }
        }
    if (auto* t = txtAnswer.Get())
        if (auto* o = t->Owner()) Grow(o->GetTransform().sizeDelta.y);
    // Also sets whether the text field shows, so a fixed answer's row hides it from the start.
    SetChecked(false);
}

// Raises the row's height and never lowers it, so the order of the calls does not matter.
void SurveyAnswerView::Grow(float height) {
    if (auto* row = Owner()) {
        auto& t = row->GetTransform();
        t.sizeDelta.y = std::max(t.sizeDelta.y, height);
    }
}

void SurveyAnswerView::SetChecked(bool state) {
    checked_ = state;
    if (auto* tick = imgCheckmark.Get()) tick->SetActive(state);
    // Follows the kind of answer, not `state`: an unchecked input row keeps its field, or the
    // player could not type to pick it.
    if (auto* field = txtInput.Get())
        if (auto* o = field->Owner()) o->SetActive(IsInput());
    if (auto* background = imgAnswerBG.Get()) background->color = state ? selectedColor : transparentColor;
}

std::string SurveyAnswerView::GetAnswerText() const {
    if (IsInput()) {
        // Read live from the field, so the result changes as the player types.
        const auto* field = txtInput.Get();
        return field ? field->text() : std::string();
    }
    return answerData_ ? answerData_->Text : std::string();
}

// An input row counts as answered from the first character, a space included.
bool SurveyAnswerView::ValidAnswer() const { return !GetAnswerText().empty(); }

}  // namespace Pebblefen::Hud
