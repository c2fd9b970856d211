#pragma once
// One answer row of a survey question: a check box with the answer's label (a fixed answer) or
// its label over a text field (an "Input" answer, whose field shows whether or not the row is
// checked), with the answer's picture when it has one. A tap on the box, and every change and
// the end of an edit of the field, raise OnClick: typing in the field picks its row. A checked
// row shows its tick on a light background.
//
// Template fields: "btnCheckbox" (Button), "imgCheckmark", "txtAnswer", "txtOther" (Text),
// "txtInput" (InputField), "imgImageAnswer", "imgAnswerBG" (Image).
#include <memory>
#include <string>

#include "framework/core/EventHandlers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace Engine

namespace Pebblefen::Hud {

class SurveyController;
struct JsonSurveyAnswer;

class SurveyAnswerView : public Engine::Component {
public:
    static constexpr Engine::Color transparentColor{1, 1, 1, 0};
    static constexpr Engine::Color selectedColor{1, 1, 1, 0.45f};

    void Construct(std::shared_ptr<SurveyController> surveyController);
    // The answer the row stands for, given by the factory before the row wakes; it lives in its
    // question, which outlives the row.
    void OnSpawned(JsonSurveyAnswer* answerData) { answerData_ = answerData; }

    void Awake() override;

    std::string GetAnswerText() const;
    bool ValidAnswer() const;
    void SetChecked(bool state);
    bool IsChecked() const { return checked_; }
    JsonSurveyAnswer* AnswerData() const { return answerData_; }

    Framework::Core::EventHandlers<SurveyAnswerView&> OnClick;

    Engine::Ref<Engine::Button> btnCheckbox;
    Engine::Ref<Engine::GameObject> imgCheckmark;
    Engine::Ref<Engine::Text> txtAnswer;
    Engine::Ref<Engine::Text> txtOther;
    Engine::Ref<Engine::InputField> txtInput;
    Engine::Ref<Engine::Image> imgImageAnswer;
    Engine::Ref<Engine::Image> imgAnswerBG;

private:
    void Grow(float height);
    bool IsInput() const;

    std::shared_ptr<SurveyController> controller_;
    JsonSurveyAnswer* answerData_ = nullptr;
    bool checked_ = false;
};

}  // namespace Pebblefen::Hud
