// The one-line text input: focus by a tap, typed text by content type, editing, and its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

// Two fields to compare: Email has a content type, a limit, a text, a placeholder and listeners,
// while Name runs on the defaults with none of these.
class InputFields : public UiTest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Email covers y 0 to 100 on screen and Name y 200 to 300, so a tap can't hit both.
        Load(UiTest::CanvasScene(
            "      - name: Email\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 100], pos: [0, 0]}\n"
            "        components:\n"
            "          - {type: Image}\n"
            "          - {type: InputField, contentType: EmailAddress, characterLimit: 12,\n"
            "             textComponent: Canvas/Email/Text, placeholder: Canvas/Email/Hint}\n"
            "        children:\n"
            "          - {name: Text, rect: {stretch: true}, components: [{type: Text}]}\n"
            "          - {name: Hint, rect: {stretch: true}, components: [{type: Text, text: you@example.com}]}\n"
            "      - name: Name\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 100], pos: [0, -200]}\n"
            "        components: [{type: Image}, {type: InputField}]\n"));
        email = Obj("Canvas/Email").GetComponent<InputField>();
        name = Obj("Canvas/Name").GetComponent<InputField>();
        (void)email->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        (void)email->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }
    InputField* email = nullptr;
    InputField* name = nullptr;
    // Filled by Email's events alone; what happens in Name leaves no trace here.
    std::vector<std::string> changes, ends;
};

TEST_F(InputFields, ATapFocusesOneFieldAtATime) {
    // The point lies inside Email's 400 x 100 rectangle. A frame is run before the focus is
    // checked.
    ui.Input().Click({100, 50});
    Frame();
    EXPECT_TRUE(email->IsFocused());
    EXPECT_EQ(InputField::Focused(runtime), email);
    name->ActivateInputField();
    EXPECT_FALSE(email->IsFocused()) << "focusing another field ends this edit";
    // The event carries the text at the end of the edit, empty here because nothing was typed.
    EXPECT_EQ(ends, std::vector<std::string>{""});
    EXPECT_EQ(InputField::Focused(runtime), name);
}

TEST_F(InputFields, AnAddressFieldDropsBlanksAndControlsAndKeepsToItsLimit) {
    // The blank, the tab and the line end fall out, which leaves 8 characters.
    email->Type("ana @x\t.co\n");
    EXPECT_EQ(email->text(), "ana@x.co");
    // With 8 of 12 places taken, four of the seven letters fit and the rest is cut off.
    email->Type("mmmmmmm");
    EXPECT_EQ(email->text(), "ana@x.commmm");
    name->Type("Ana Lee");
    EXPECT_EQ(name->text(), "Ana Lee") << "a standard field keeps blanks";
}

TEST_F(InputFields, TheTextShowsWithThePlaceholderOnlyWhileEmpty) {
    EXPECT_TRUE(Obj("Canvas/Email/Hint").ActiveSelf());
    email->Type("a");
    EXPECT_EQ(Obj("Canvas/Email/Text").GetComponent<Text>()->text, "a");
    EXPECT_FALSE(Obj("Canvas/Email/Hint").ActiveSelf());
    // Emptying the field brings the placeholder back, so it follows the text and not the focus.
    email->Backspace();
    EXPECT_TRUE(Obj("Canvas/Email/Hint").ActiveSelf());
}

TEST_F(InputFields, EveryChangeIsHeardAndAnEditEndsOnce) {
    email->ActivateInputField();
    email->Type("ab");
    email->SetText("ab");  // no change
    email->Backspace();
    email->SetText("quiet", false);
    email->DeactivateInputField();
    email->DeactivateInputField();
    // Typing "ab" in one call is one change, not two. Setting the same text is none, and `false`
    // keeps "quiet" silent.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a"}));
    // The quiet text still reaches the end event, and the second deactivation finds no edit to
    // end.
    EXPECT_EQ(ends, std::vector<std::string>{"quiet"});
}

TEST_F(InputFields, BackspaceRemovesAWholeCharacter) {
    // The last letter takes two bytes in UTF-8. Removing one byte would leave half a character
    // behind "caf".
    name->SetText("caf\xC3\xA9");
    name->Backspace();
    EXPECT_EQ(name->text(), "caf");
    name->SetText("");
    // On an empty text there is nothing to remove, and the field stays as it is.
    name->Backspace();
    EXPECT_EQ(name->text(), "");
}

}  // namespace
