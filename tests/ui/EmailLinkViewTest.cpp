// The e-mail address popup of the shipped template: the address check, the inline error, and
// what submit and cancel hand back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewSceneTestSupport.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/QuietLog.h"
#include "ui/EmailLinkView.h"
#include "ui/EventTrigger.h"

using Pebblefen::Ui::EmailLinkView;

namespace {

// One row of the table: the address is also printed when its check fails, so a failing row names
// itself.
struct AddressCase {
    std::string address;
    bool valid;
};

class IsValidEmailTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(IsValidEmailTest, FollowsTheAddressRules) {
    EXPECT_EQ(EmailLinkView::IsValidEmail(GetParam().address), GetParam().valid) << GetParam().address;
}

// The suffix "@b.co" takes five characters, so n must be at least 5; a smaller n would wrap the
// unsigned subtraction. OfLength(254) is 249 letters plus the suffix.
std::string OfLength(std::size_t n) {  // "a…a@b.co" of n characters
    return std::string(n - 5, 'a') + "@b.co";
}

// The last two rows pin the length limit: 254 characters pass and 255 fail. A trailing blank fails
// here, so the view has to trim the input before it runs this check.
INSTANTIATE_TEST_SUITE_P(Cases, IsValidEmailTest,
                         ::testing::Values(AddressCase{"ana@example.com", true}, AddressCase{"a@b.c", true},
                                           AddressCase{"ana@mail.example.co.uk", true}, AddressCase{"", false},
                                           AddressCase{"   ", false}, AddressCase{"ana example@x.com", false},
                                           AddressCase{"ana@example.com ", false}, AddressCase{"a@b@c.com", false},
                                           AddressCase{"@example.com", false}, AddressCase{"ana@.com", false},
                                           AddressCase{"ana@example", false}, AddressCase{"ana@example.", false},
                                           AddressCase{"ana.example.com", false}, AddressCase{OfLength(254), true},
                                           AddressCase{OfLength(255), false}));

class EmailLinkViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        auto loaded = UiTest::LoadViewScene(runtime, "Templates/Views/EmailLinkView");
        view = loaded.scene->FindObjectOfType<EmailLinkView>();
        auto overlay = loaded.overlay;
        manager = loaded.manager;
        // The test hands the view its collaborators itself. The overlay and manager come from the
        // loaded scene, so closing the popup goes through the same queue the tests inspect.
        view->Construct(std::make_shared<Pebblefen::Ui::BindingContext>(), overlay, manager, nullptr, nullptr, {});
        ui.Layout();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Takes the data by value and replaces its Submit, so a Submit set by a test is overwritten;
    // the other fields reach the view as given.
    void Open(EmailLinkView::EmailLinkData data) {
        data.Submit = [this](const std::string& email) {
            submitted.push_back(email);
            // Sampled inside the callback, because after the tap returns the popup is closed
            // either way and the order could no longer be told.
            openAtSubmit = view->Owner()->ActiveSelf();
        };
        view->Owner()->SetActive(true);
        view->Show(Pebblefen::Ui::SignalView::ShowViewSignal{.ViewToShow = Pebblefen::Ui::ViewType::Of<EmailLinkView>(),
                                                             .Data = std::move(data)});
        // Gives the view a frame and a layout pass before a test reads its labels or taps its
        // buttons.
        runtime.RunFrame(0.1);
        ui.Layout();
    }
    Engine::InputField& Input() { return *view->EmailInputField.Get(); }
    Engine::Text& Error() { return *view->ErrorLabel.Get(); }
    // Calls the click handlers directly, without any hit test, so position, size and overlap of
    // the buttons play no part in these tests.
    void Tap(const Engine::Ref<Engine::GameObject>& button) {
        Engine::PointerEventData e;
        for (auto& handler : button.Get()->GetComponent<Pebblefen::Ui::EventTrigger>()->PointerClick) handler(e);
    }

    // The order of these members matters: the runtime is built on the clock and the UI system on
    // the runtime and sprites, and they are destroyed in reverse.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Pebblefen::Framework::Ui::ViewDisplayManager> manager;
    EmailLinkView* view = nullptr;
    std::vector<std::string> submitted;
    // Starts true, so expecting false passes only if Submit ran and found the popup already
    // inactive.
    bool openAtSubmit = true;
};

TEST_F(EmailLinkViewTest, OpensWithTheDataAndAnEmptyInputForNoAddress) {
    ASSERT_TRUE(view && view->EmailInputField && view->ErrorLabel);
    // Empty data brings up the default title and button text checked below.
    Open({});
    EXPECT_EQ(view->TitleLabel->text, "Link Email");
    EXPECT_EQ(view->SubmitButtonLabel->text, "Send Link");
    EXPECT_EQ(Input().text(), "");
    EXPECT_EQ(Input().contentType, Engine::InputContentType::EmailAddress);
    EXPECT_FALSE(Error().Owner()->ActiveSelf());
    // Opens the same view again without closing it, so the new values must replace the ones from
    // the first opening.
    Open({.Title = "Sign in with Email", .Message = "Enter it", .SubmitText = "Continue", .Email = "ana@example.com"});
    EXPECT_EQ(Input().text(), "ana@example.com");
    EXPECT_EQ(view->MessageLabel->text, "Enter it");
    EXPECT_EQ(view->SubmitButtonLabel->text, "Continue");
}

TEST_F(EmailLinkViewTest, AnInvalidAddressShowsTheErrorUntilTheTextChanges) {
    Open({});
    Input().Type("ana example.com");  // the e-mail input drops the blank
    EXPECT_EQ(Input().text(), "anaexample.com");
    Tap(view->SubmitButton);
    EXPECT_TRUE(Error().Owner()->ActiveSelf());
    EXPECT_EQ(Error().text, "Please enter a valid email address.");
    EXPECT_TRUE(view->Owner()->ActiveSelf()) << "the popup stays open";
    EXPECT_TRUE(submitted.empty());
    // Leaves "anaexample.co", which is still no valid address: the error goes away on a change of
    // text, not because the new text passes.
    Input().Backspace();
    EXPECT_FALSE(Error().Owner()->ActiveSelf());
}

TEST_F(EmailLinkViewTest, AValidAddressIsTrimmedAndHandedOnAfterThePopupClosed) {
    Open({});
    // Typing would drop the blanks, as the case above shows, so the padded text is set directly.
    Input().SetText("  ana@example.com ");
    Tap(view->SubmitButton);
    EXPECT_EQ(submitted, std::vector<std::string>{"ana@example.com"});
    EXPECT_FALSE(openAtSubmit) << "closed before the action runs";
    EXPECT_TRUE(manager->Queue().empty());
}

// Cancel and close both run the Cancel callback once per opening, and no path here may reach
// Submit.
TEST_F(EmailLinkViewTest, CancelAndCloseOnlyCloseAndRunCancelWhenThereIsOne) {
    int cancelled = 0;
    Open({.Cancel = [&] { ++cancelled; }});
    Tap(view->CancelButton);
    EXPECT_EQ(cancelled, 1);
    Open({.Cancel = [&] { ++cancelled; }});
    Tap(view->CloseButtonObject);
    EXPECT_EQ(cancelled, 2);
    // Without a Cancel callback the tap must still close the popup and must not call the empty
    // function.
    Open({});
    Tap(view->CancelButton);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    EXPECT_TRUE(submitted.empty());
}

}  // namespace
