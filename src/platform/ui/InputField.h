#pragma once
// A one-line text input: a tap focuses it, typed text (the window's keyboard, or the automation's
// "type" step) goes into the focused field, Backspace removes the last character, Return or
// losing focus ends the edit. Its text shows in `textComponent`; `placeholder` shows while the
// text is empty. onValueChanged hears every change of the text, onEndEdit the end of an edit.
//
// The e-mail content type takes what an address may hold: no white space and no control
// characters (they are dropped as they are typed).
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class Runtime;

enum class InputContentType { Standard = 0, EmailAddress = 1 };

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit); a change is heard by onValueChanged unless `notify` is off.
    void SetText(std::string value, bool notify = true);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit when focused: onEndEdit hears the text.
    void DeactivateInputField();
    // Typed text, filtered by the content type, added at the end.
    void Type(std::string_view typed);
    void Backspace();

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    // The focused field of the loaded scenes, or null.
    static InputField* Focused(Runtime& runtime);

private:
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace Engine
