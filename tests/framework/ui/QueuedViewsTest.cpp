// Queued views and the shared overlay as scene components of the user-interface scene, with
// the display queue bound by GuiInstaller.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/ui/AbstractQueuedView.h"
#include "framework/ui/GuiInstaller.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/Runtime.h"
#include "support/QuietLog.h"

using Pebblefen::Framework::Ui::AbstractQueuedView;
using Pebblefen::Framework::Ui::ISharedOverlayView;
using Pebblefen::Framework::Ui::IUserPromptDialogView;
using Pebblefen::Framework::Ui::IViewDisplayManager;
using Pebblefen::Framework::Ui::SharedOverlayView;
using Pebblefen::Framework::Ui::ViewDisplayManager;

namespace {

// Adds nothing to the base; it only provides a concrete type that the scene text can create by its
// registered name.
struct Popup : AbstractQueuedView {};
PF_INJECTABLE_COMPONENT(Popup, "QueuedViewsTest.Popup");

// Is both a queued view and the prompt interface the manager works with, and records what the
// manager calls on it.
struct Prompt : AbstractQueuedView, IUserPromptDialogView {
    void SetParams(const std::string& t, const std::string&, std::shared_ptr<Engine::Sprite>,
                   std::function<void()>) override {
        title = t;
    }
    void CenterInScreen() override { centred = true; }
    std::string title;
    bool centred = false;
};
PF_INJECTABLE_COMPONENT(Prompt, "QueuedViewsTest.Prompt");

// The overlay, its spinner and both popups start inactive, so whatever is active later was
// switched on by the code under test. The tests find objects by paths such as
// "Canvas/Overlay/Spinner", so renaming one here breaks them.
const char* kScene = R"(
scene: UserInterface
objects:
  - name: Canvas
    tag: Canvas
    children:
      - name: Overlay
        active: false
        components:
          - type: SharedOverlayView
            Spinner: Canvas/Overlay/Spinner
        children:
          - name: Spinner
            active: false
      - name: Shop
        active: false
        components: [{type: QueuedViewsTest.Popup}]
      - name: LevelUp
        active: false
        components: [{type: QueuedViewsTest.Popup}]
)";

// Keyed by the address given to the factory binding. The lookup uses at(), so an address that is
// not listed throws.
const std::map<std::string, std::string> kTemplates = {
    {"Templates/Views/pnlUserPrompt", "name: pnlUserPrompt\ncomponents: [{type: QueuedViewsTest.Prompt}]\n"},
};

class QueuedViews : public testing::Test {
protected:
    // The order matters: the template source and the scene have to exist before the container is
    // given its scene and started, because the overlay is found in that scene and prompts are
    // copied from a template.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        runtime.Scenes().SetTemplateSource(
            [](const std::string& address) { return Engine::ParseYaml(kTemplates.at(address), address); });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "UserInterface.yaml"), "UserInterface",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&runtime);
        container.DeclareSignal<SharedOverlayView::ClickOverlaySignal>();
        container.Install<Pebblefen::Framework::Ui::GuiInstaller>();
        container.BindFactory<Prompt>().FromCopyOf("Templates/Views/pnlUserPrompt");
        // The manager asks for prompts through their interface.
        container.Bind<ViewDisplayManager::UserPromptFactory>().FromMethod([](Di::Container& c) {
            // The factory is captured by copy, since the wrapper is called long after this method
            // has returned.
            auto concrete = c.Resolve<Di::Factory<Prompt>>();
            return std::make_shared<ViewDisplayManager::UserPromptFactory>([concrete] { return concrete->Create(); });
        });
        container.Start();
    }
    // The log setting reaches beyond this fixture, so it is put back for the tests that follow.
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Dereferences without a check, so the path must exist. For an object that may have been
    // destroyed, take a Ref beforehand instead.
    Engine::GameObject& Obj(const std::string& path) { return *runtime.Scenes().FindByPath(path); }
    Popup& PopupAt(const std::string& path) { return *Obj(path).GetComponent<Popup>(); }
    SharedOverlayView& Overlay() { return *Obj("Canvas/Overlay").GetComponent<SharedOverlayView>(); }
    // The tests need Queue and NothingDisplayed of the concrete class. The cast to a reference
    // throws if something else is bound.
    ViewDisplayManager& Manager() {
        return dynamic_cast<ViewDisplayManager&>(*container.Resolve<IViewDisplayManager>());
    }

    // The container comes last and is therefore destroyed first, while the runtime and the scene
    // it points to are still alive.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"UserInterface"};
};

TEST_F(QueuedViews, TheInstallerFindsTheInactiveOverlayAndTheViewsQueueThroughTheManager) {
    // Both sides are compared as interface pointers, because the interface part of a component may
    // lie at another address than the component itself.
    EXPECT_EQ(container.Resolve<ISharedOverlayView>().get(), static_cast<ISharedOverlayView*>(&Overlay()));

    PopupAt("Canvas/Shop").QueueForDisplay();
    EXPECT_TRUE(Obj("Canvas/Shop").ActiveSelf());
    EXPECT_TRUE(Overlay().IsActive());
    EXPECT_EQ(Overlay().CurrentView().get(),
              static_cast<Pebblefen::Framework::Ui::IAbstractView*>(&PopupAt("Canvas/Shop")));
}

TEST_F(QueuedViews, ADestroyOnCloseViewHiddenBehindAnotherLeavesTheQueueAndIsDestroyed) {
    auto& shop = PopupAt("Canvas/Shop");
    auto& levelUp = PopupAt("Canvas/LevelUp");
    // The higher priority brings this view to the front although it is queued second, which leaves
    // the shop waiting behind it.
    levelUp.SetPriority(5);
    shop.SetDestroyOnClose(true);
    // Taken before the hide: the reference turns empty once the object is destroyed, whereas a
    // lookup by path would have nothing to dereference.
    Engine::Ref<Engine::GameObject> shopObject = Obj("Canvas/Shop").SelfRef();
    shop.QueueForDisplay();
    levelUp.QueueForDisplay();

    shop.Hide();
    EXPECT_FALSE(shopObject);
    ASSERT_EQ(Manager().Queue().size(), 1u);
    EXPECT_TRUE(Obj("Canvas/LevelUp").ActiveSelf());
}

TEST_F(QueuedViews, ADestroyedViewNoLongerCountsAsDisplayed) {
    auto& shop = PopupAt("Canvas/Shop");
    shop.QueueForDisplay();
    ASSERT_FALSE(Manager().NothingDisplayed());
    // Destroyed without Hide, so the manager has to notice by itself that the view is gone. No
    // frame runs before the check.
    runtime.Destroy(Obj("Canvas/Shop"));
    EXPECT_TRUE(Manager().NothingDisplayed());
}

TEST_F(QueuedViews, SwitchingTheOverlaySwitchesTheSpinnerOffAndStampsTheFixedStepClock) {
    // Ten frames of 0.05 s make 0.5 s. The fixed clock moves in whole steps and can lag a little,
    // hence the bound of 0.4 below. It also tells a real stamp from one left at zero.
    for (int i = 0; i < 10; ++i) runtime.RunFrame(0.05);
    Overlay().ShowSpinner();
    ASSERT_TRUE(Obj("Canvas/Overlay/Spinner").ActiveSelf());

    Overlay().SetActive(true);
    EXPECT_FALSE(Obj("Canvas/Overlay/Spinner").ActiveSelf());
    EXPECT_FLOAT_EQ(Overlay().LastShowTime(), static_cast<float>(runtime.GetTime().fixedTime));
    EXPECT_GT(Overlay().LastShowTime(), 0.4f);
}

TEST_F(QueuedViews, ATapOnTheOverlayAsksToCloseOnlyAViewThatAllowsIt) {
    int clicks = 0;
    auto sub = container.Bus().Subscribe<SharedOverlayView::ClickOverlaySignal>([&] { ++clicks; });
    Engine::PointerEventData tap;

    Overlay().OnPointerClick(tap);
    EXPECT_EQ(clicks, 0);  // nothing on screen

    auto& shop = PopupAt("Canvas/Shop");
    shop.QueueForDisplay();
    Overlay().OnPointerClick(tap);
    EXPECT_EQ(clicks, 1);

    // The same view stays on screen and only its flag changes, so the count remaining at 1 is due
    // to the flag alone.
    shop.SetViewClosedOnOverlayClick(false);
    Overlay().OnPointerClick(tap);
    EXPECT_EQ(clicks, 1);
}

TEST_F(QueuedViews, ANewUserPromptGoesUnderTheCanvasCentredAndShownAndIsDestroyedWhenHidden) {
    auto prompt = Manager().NewUserPromptView();
    ASSERT_NE(prompt, nullptr);
    // The manager hands out the interface; the cast goes back to the test's own class to read what
    // it recorded.
    auto& component = dynamic_cast<Prompt&>(*prompt);
    // Held as a Ref so that the destruction can be seen after the hide.
    Engine::Ref<Engine::GameObject> object = component.Owner()->SelfRef();
    EXPECT_EQ(object->Parent(), &Obj("Canvas"));
    EXPECT_TRUE(component.centred);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(component.DestroyOnClose());
    EXPECT_EQ(Manager().Queue().size(), 1u);

    prompt->Hide();
    EXPECT_FALSE(object);
    EXPECT_TRUE(Manager().NothingDisplayed());
    // The prompt was the only view in the queue, so the shared overlay goes away with it.
    EXPECT_FALSE(Overlay().IsActive());
}

}  // namespace
