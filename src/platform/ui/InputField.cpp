/*
 * Edits one line of text and keeps its label and placeholder in step. Typing and Backspace build a
 * new string and pass it to SetText, which applies the limit, refreshes the display and reports
 * the change. Focus is a flag on each field: activating one first ends the edit of the field
 * Focused finds.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EnumField.h"

namespace Engine {

namespace {

bool Accepts(InputContentType type, unsigned char c) {
    // Bytes from 0x80 up pass, so UTF-8 text gets through although it is checked byte by byte.
    if (c < 0x20 || c == 0x7f) return false;  // control characters never go into a line
    if (type == InputContentType::EmailAddress) return c != ' ';
    return true;
}

}  // namespace

void InputField::SetText(std::string value, bool notify) {
    // Cutting comes before comparing, so typing into a full field is no change: with a limit of 3,
    // "abc" plus "d" is cut back to "abc" and nothing is reported.
    if (characterLimit > 0 && value.size() > static_cast<std::size_t>(characterLimit))
        value.resize(static_cast<std::size_t>(characterLimit));
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // The other field's onEndEdit runs here, before this one takes the focus.
    if (GetScene())
        if (auto* other = Focused(GetRuntime()); other && other != this) other->DeactivateInputField();
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again doesn't raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view typed) {
    std::string next = text_;
    for (char c : typed)
        if (Accepts(contentType, static_cast<unsigned char>(c))) next += c;
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::string next = text_;
    // A whole UTF-8 character: drop continuation bytes with their lead byte.
    while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
    // The lead byte, or a plain ASCII character. For "é" (C3 A9) the loop above drops A9 and this
    // drops C3.
    if (!next.empty()) next.pop_back();
    SetText(std::move(next));
}

// A click that ends a drag doesn't take the focus.
void InputField::OnPointerClick(PointerEventData& e) {
    if (!e.dragging) ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    // An edit cut short by disabling still reports its text through onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Show() {
    if (auto* t = textComponent.Get()) t->text = text_;
    if (auto* p = placeholder.Get()) p->Owner()->SetActive(text_.empty());
}

// Searches the loaded scenes on each call, so no stored pointer can outlive its field.
InputField* InputField::Focused(Runtime& runtime) {
    InputField* found = nullptr;
    for (auto* scene : runtime.Scenes().LoadedScenes())
        for (auto& root : scene->Roots()) {
            root->Visit(
                [&](const GameObject& o) {
                    if (auto* field = o.GetComponent<InputField>(); field && field->focused_) found = field;
                    return !found;
                },
                false);
            if (found) return found;
        }
    return nullptr;
}

namespace {
[[maybe_unused]] const bool registered = [] {
    // The "text" entry sets its value with notify off, so loading a field isn't heard as an edit.
    auto b = ComponentRegistry::Global().Register<InputField>("InputField");
    Selectable::AddFields(b);
    b.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Custom("contentType",
                [](InputField& f, const Value& v, BuildContext&) {
                    f.contentType = ReadEnum<InputContentType>(
                        v, "contentType",
                        {{"Standard", InputContentType::Standard}, {"EmailAddress", InputContentType::EmailAddress}});
                })
        .Custom("text", [](InputField& f, const Value& v, BuildContext&) { f.SetText(v.Text("text"), false); });
    return true;
}();
}  // namespace

}  // namespace Engine
