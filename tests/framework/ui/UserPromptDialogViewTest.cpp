// The general user-prompt dialog: made by the view manager from its template, filled in by the
// prompt; yes runs the prompt's action once and closes, no only closes.
#include "framework/ui/UserPromptDialogView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/ui/GuiInstaller.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/QuietLog.h"

namespace {

using Pebblefen::Framework::Ui::IViewDisplayManager;
using Pebblefen::Framework::Ui::SharedOverlayView;
using Pebblefen::Framework::Ui::UserPromptDialogView;
using Pebblefen::Framework::Ui::ViewDisplayManager;

// The overlay's object starts inactive, and the scene holds no dialog. The dialogs under test come
// from the template below, one for each call of Ask().
const char* kScene = R"(
scene: UserInterface
objects:
  - name: Canvas
    tag: Canvas
    children:
      - name: Overlay
        active: false
        components: [{type: SharedOverlayView}]
)";

// The child names double as lookup paths: the tests reach the parts as Window/Title,
// Window/YesButton and so on, so a renamed child must be renamed there too. The window's height of
// 800 is what gives the -400 expected in the first test.
const char* kTemplate = R"(
name: UserPromptDialogView
components: [{type: UserPromptDialogView}]
children:
  - name: Window
    rect: {size: [900, 800]}
    children:
      - {name: Title, components: [{type: Text}]}
      - {name: Sprite, components: [{type: Image}]}
      - {name: Body, components: [{type: Text}]}
      - {name: YesButton, components: [{type: Image}, {type: Button}]}
      - {name: NoButton, components: [{type: Image}, {type: Button}]}
)";

class UserPromptDialog : public testing::Test {
protected:
    // The order matters: the template source is set before a dialog can be asked for, the scene is
    // loaded before its address goes to the container, and the bindings are made before Start.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        // Whatever address is asked for, the answer is kTemplate. The address is passed on to the
        // parser as its second argument and selects nothing.
        runtime.Scenes().SetTemplateSource(
            [](const std::string& address) { return Engine::ParseYaml(kTemplate, address); });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "UserInterface.yaml"), "UserInterface",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.DeclareSignal<SharedOverlayView::ClickOverlaySignal>();
        container.Install<Pebblefen::Framework::Ui::GuiInstaller>();
        container.BindFactory<UserPromptDialogView>().FromCopyOf(UserPromptDialogView::TemplateAddress);
        // The copy factory is resolved when the prompt factory is made, and the inner function
        // keeps it, so each later call creates a new dialog. Its return type is spelled out so
        // that the concrete pointer converts to the interface.
        container.Bind<ViewDisplayManager::UserPromptFactory>().FromMethod([](Di::Container& c) {
            auto copies = c.Resolve<Di::Factory<UserPromptDialogView>>();
            return std::make_shared<ViewDisplayManager::UserPromptFactory>(
                [copies]() -> std::shared_ptr<Pebblefen::Framework::Ui::IUserPromptDialogView> {
                    return copies->Create();
                });
        });
        container.Start();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // A new dialog asking with an action that counts.
    std::shared_ptr<Pebblefen::Framework::Ui::IUserPromptDialogView> Ask() {
        auto view = container.Resolve<IViewDisplayManager>()->NewUserPromptView();
        // The null third argument is the missing icon, which the first test expects to hide the
        // Sprite object. The action captures the fixture, so it must not run after the test has
        // ended.
        view->SetParams("Enjoying Glimmercup?", "Rate us!", nullptr, [this] { ++agreed; });
        return view;
    }
    Engine::GameObject& Child(Pebblefen::Framework::Ui::IUserPromptDialogView& view, const std::string& path) {
        // A view of another type makes the reference cast throw std::bad_cast. The result of Find
        // is dereferenced unchecked, so the path must exist in kTemplate.
        return *dynamic_cast<UserPromptDialogView&>(view).Owner()->Find(path);
    }

    // The clock is declared before the runtime, whose initialiser takes it. Destruction runs the
    // other way: container, runtime, clock.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"UserInterface"};
    int agreed = 0;
};

TEST_F(UserPromptDialog, ShowsItsTextsAndYesRunsTheActionOnceThenCloses) {
    auto view = Ask();
    runtime.RunFrame();
    EXPECT_EQ(Child(*view, "Window/Title").GetComponent<Engine::Text>()->text, "Enjoying Glimmercup?");
    EXPECT_EQ(Child(*view, "Window/Body").GetComponent<Engine::Text>()->text, "Rate us!");
    EXPECT_FALSE(Child(*view, "Window/Sprite").ActiveSelf()) << "no icon, no picture";
    EXPECT_EQ(dynamic_cast<UserPromptDialogView&>(*view).Owner()->Find("Window")->GetTransform().anchoredPosition.y,
              -400)
        << "centred: half its height down";
    // The reference is taken before the click, while the object still exists. It later tests false
    // although view still holds its pointer, so closing does not wait for the last owner to let
    // go.
    Engine::Ref<Engine::GameObject> object = dynamic_cast<UserPromptDialogView&>(*view).Owner()->SelfRef();
    auto& yes = *Child(*view, "Window/YesButton").GetComponent<Engine::Button>();
    yes.onClick.Invoke();
    EXPECT_EQ(agreed, 1);
    EXPECT_FALSE(object) << "destroyed on close";
}

TEST_F(UserPromptDialog, NoClosesWithoutTheAction) {
    auto view = Ask();
    runtime.RunFrame();
    Engine::Ref<Engine::GameObject> object = dynamic_cast<UserPromptDialogView&>(*view).Owner()->SelfRef();
    Child(*view, "Window/NoButton").GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(agreed, 0);
    EXPECT_FALSE(object);
    // Closing must also take the dialog out of the manager's queue; a leftover entry would still
    // count as displayed.
    EXPECT_TRUE(container.Resolve<IViewDisplayManager>()->NothingDisplayed());
}

}  // namespace
