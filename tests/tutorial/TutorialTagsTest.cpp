// The tag registry and the tag component: objects register under their tag when injected, a
// lookup never gives a destroyed object, a renamed tag drops its old name, the later of two
// registrations of a name wins, and every registration is logged.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "tutorial/TutorialInstall.h"
#include "tutorial/engine/TutorialTaggedObjects.h"
#include "ui/TutorialTag.h"

namespace {

using Pebblefen::Tutorial::TutorialTaggedObjects;
using Pebblefen::Ui::TutorialTag;

class Tags : public testing::Test {
protected:
    void SetUp() override {
        container.SetRuntime(&runtime);
        container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
        Pebblefen::Tutorial::DeclareGlobalSignals(container);
        // The interface layer's tag signals, which the registry hears.
        container.DeclareSignal<TutorialTag::TaggedSignal>().OptionalSubscriber();
        container.DeclareSignal<TutorialTag::UntaggedSignal>().OptionalSubscriber();
        container.BindInterfacesAndSelfTo<TutorialTaggedObjects>().AsSingle().NonLazy();
        container.Start();
        registry = container.Resolve<TutorialTaggedObjects>();
    }
    // An object of the scene carrying a tag set in the scene, injected unless told otherwise.
    Engine::GameObject& Tagged(const std::string& name, const std::string& tag, bool inject = true) {
        auto& object = scene.CreateObject(name);
        auto& component = object.AddComponent<TutorialTag>();
        component.TagId = tag;
        if (inject) container.Inject(component);
        return object;
    }

    TestSupport::LogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Preloader");
    Di::Container container{"Preloader"};
    std::shared_ptr<TutorialTaggedObjects> registry;
};

TEST_F(Tags, AnInjectedTagRegistersItsObjectAndTheRegistrationIsLogged) {
    auto& board = Tagged("btnBoard", "BoardButton");
    EXPECT_EQ(registry->FindWithTag("BoardButton"), &board);
    EXPECT_EQ(registry->FindWithTag("boardbutton"), nullptr) << "names compare exactly";
    EXPECT_EQ(registry->FindWithTag("Other"), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Tutorial Tag Registered BoardButton"));
}

TEST_F(Tags, ATagNeverInjectedOrWithoutANameRegistersNothing) {
    Tagged("btnBoard", "BoardButton", false);
    Tagged("unnamed", "");
    EXPECT_EQ(registry->FindWithTag("BoardButton"), nullptr);
    EXPECT_EQ(registry->FindWithTag(""), nullptr);
}

TEST_F(Tags, ADestroyedObjectIsNeverReturned) {
    auto& board = Tagged("btnBoard", "BoardButton");
    runtime.Destroy(board);
    EXPECT_EQ(registry->FindWithTag("BoardButton"), nullptr);
    // Registered straight through the signal, without a tag to unregister it: still never given
    // back once destroyed.
    auto& marker = scene.CreateObject("marker");
    container.Bus().Fire(TutorialTag::TaggedSignal{"Marker", marker.SelfRef()});
    EXPECT_EQ(registry->FindWithTag("Marker"), &marker);
    runtime.Destroy(marker);
    runtime.RunFrame(0.02);  // the memory goes at the end of the frame
    EXPECT_EQ(registry->FindWithTag("Marker"), nullptr);
}

TEST_F(Tags, ARenamedTagDropsItsOldName) {
    auto& board = Tagged("btnBoard", "A");
    board.GetComponent<TutorialTag>()->UpdateTag("B");
    EXPECT_EQ(registry->FindWithTag("B"), &board);
    EXPECT_EQ(registry->FindWithTag("A"), nullptr);
    runtime.Destroy(board);
    EXPECT_EQ(registry->FindWithTag("B"), nullptr);
}

TEST_F(Tags, ARenameDoesNotTakeTheOldNameFromItsLaterOwner) {
    auto& first = Tagged("first", "A");
    auto& second = Tagged("second", "A");
    first.GetComponent<TutorialTag>()->UpdateTag("B");
    EXPECT_EQ(registry->FindWithTag("A"), &second);
    EXPECT_EQ(registry->FindWithTag("B"), &first);
}

TEST_F(Tags, TheLaterOfTwoRegistrationsWinsAndDestroyingEitherRemovesTheEntry) {
    auto& first = Tagged("first", "Item");
    auto& second = Tagged("second", "Item");
    EXPECT_EQ(registry->FindWithTag("Item"), &second);
    runtime.Destroy(first);
    EXPECT_EQ(registry->FindWithTag("Item"), nullptr);
    (void)second;
}

TEST_F(Tags, UnregisteringANameNotInTheMapDoesNothingAndARestartEmptiesTheMap) {
    Tagged("btnBoard", "BoardButton");
    registry->UnregisterTag("Missing");
    EXPECT_NE(registry->FindWithTag("BoardButton"), nullptr);
    registry->Initialize();  // a new start of the preload scene's container
    EXPECT_EQ(registry->FindWithTag("BoardButton"), nullptr);
}

TEST_F(Tags, ATagInAChildScenesContainerReachesTheRegistry) {
    Di::Container island("GameHub", &container);
    island.SetRuntime(&runtime);
    island.Start();
    auto& object = scene.CreateObject("CafeFront");
    auto& tag = object.AddComponent<TutorialTag>();
    tag.TagId = "CafeFront";
    island.Inject(tag);
    EXPECT_EQ(registry->FindWithTag("CafeFront"), &object);
    // The island's objects go before its container, as an island scene unloads: the tag's bus
    // reaches the registry through the container's parent, which the fixture ends first.
    runtime.Destroy(object);
    runtime.RunFrame(0.02);
    EXPECT_EQ(registry->FindWithTag("CafeFront"), nullptr);
}

}  // namespace
