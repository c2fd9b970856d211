// Scene helpers: clearing a list's items at once, hanging new items under a scaled parent, the
// scene that hands over to another, and the sprite-set announcement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/SceneLoader.h"
#include "framework/core/SceneUtil.h"
#include "framework/core/SpriteManager.h"
#include "platform/base/Value.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/ui/WorldTransform.h"

using Engine::GameObject;
using Pebblefen::Framework::Core::SceneUtil;

namespace {

// Writes the owner's name down when the component is destroyed. The hook uses entries without a
// null check, so it must be set before the object can go.
struct Journal : Engine::Component {
    std::vector<std::string>* entries = nullptr;
    void OnDestroy() override { entries->push_back(Owner() ? Owner()->Name() : "?"); }
};

class SceneHelpersTest : public ::testing::Test {
protected:
    std::vector<std::string> destroyed;  // outlives the runtime, whose end destroys what is left
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    ServiceTest::LogCapture log;
    Engine::Scene& scene = runtime.Scenes().CreateScene("Level");
    GameObject& list = scene.CreateObject("List");

    // Makes a child of the list whose destruction is recorded under its name, in the order the
    // hooks run.
    GameObject& Item(const std::string& name) {
        GameObject& item = scene.CreateObject(name);
        item.SetParent(&list);
        item.AddComponent<Journal>().entries = &destroyed;
        return item;
    }
};

TEST_F(SceneHelpersTest, ClearChildrenDestroysEveryChildAtOnceInOrder) {
    Item("A");
    // Item has already made B a child of the list. Setting the same parent again must neither list
    // it twice nor move it behind C.
    Item("B").SetParent(&list);
    Item("C");
    SceneUtil::ClearChildren(list);
    // No frame has run since the clearing, so names found here come from hooks that ran inside the
    // call.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"A", "B", "C"})) << "hooks ran before the frame ended";
    EXPECT_TRUE(list.Children().empty());
    SceneUtil::ClearChildren(list);  // nothing left: nothing happens
    EXPECT_EQ(destroyed.size(), 3u);
}

TEST_F(SceneHelpersTest, PopulateListTakesTheParentsScaleAndKeepsTheWorldPosition) {
    list.GetTransform().localScale = {2, 2};
    list.GetTransform().localPosition = {10, 0};
    auto made = GameObject::Create("Entry");
    // The entry has no parent yet, so its local position (14, 6) is also its world position, the
    // one that must survive the move under the list.
    made->GetTransform().localPosition = {14, 6};
    made->GetTransform().localScale = {3, 3};
    auto& journal = made->AddComponent<Journal>();
    journal.entries = &destroyed;

    Journal& item = SceneUtil::PopulateList<Journal>(list, [&]() -> Journal& { return journal; });
    EXPECT_EQ(&item, &journal);
    EXPECT_EQ(made->Parent(), &list);
    // The entry's own scale of 3 is replaced by 1, so its world scale becomes the parent's 2. To
    // stay at (14, 6) under a parent at (10, 0), its local position has to become (2, 3).
    EXPECT_EQ(made->GetTransform().localScale, (Engine::Vec2{1, 1}));
    EXPECT_EQ(Engine::WorldTransform::Of(*made).scale, (Engine::Vec2{2, 2}));
    EXPECT_EQ(Engine::WorldTransform::Of(*made).Position(), (Engine::Vec2{14, 6}));
    // The factory may return a pointer as well as a reference, and a null pointer is refused with
    // an exception.
    EXPECT_THROW(SceneUtil::PopulateList<Journal>(list, []() -> Journal* { return nullptr; }), std::invalid_argument);
}

TEST_F(SceneHelpersTest, SceneLoaderReplacesTheOpenScenesWhenItStarts) {
    // The source answers each name with the same small scene, so the name checked at the end comes
    // from the loader's request.
    runtime.Scenes().SetSceneSource(
        [](const std::string& name) { return Engine::ParseYaml("objects: [{name: Next}]", name); });
    scene.CreateObject("Loader").AddComponent<SceneLoader>().sceneToLoad = "Town";
    runtime.RunFrame(0.1);  // Start asks for the load
    runtime.RunFrame(0.1);  // the load is carried out
    // One loaded scene means that Level was replaced and not kept beside Town.
    ASSERT_EQ(runtime.Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(runtime.Scenes().GetActiveScene()->Name(), "Town");
}

TEST_F(SceneHelpersTest, SceneLoaderWithoutASceneLogsAndStays) {
    scene.CreateObject("Loader").AddComponent<SceneLoader>();
    runtime.RunFrame(0.1);
    // A load takes two frames to show, as in the test above, so two are run before checking that
    // none happened.
    runtime.RunFrame(0.1);
    EXPECT_EQ(runtime.Scenes().GetActiveScene(), &scene);
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().message.find("[SceneLoader] No scene to load"), std::string::npos);
}

TEST_F(SceneHelpersTest, SpriteManagerAnnouncesTheCurrentSetAtStartAndOnUpdate) {
    auto set = std::make_shared<Pebblefen::Framework::Core::SpriteSet>();
    auto& manager = scene.CreateObject("Sprites").AddComponent<Pebblefen::Framework::Core::SpriteManager>();
    // Keeps addresses, so the final comparison is about the very same set object and not an equal
    // one.
    std::vector<const Pebblefen::Framework::Core::SpriteSet*> heard;
    manager.OnSpriteSetChanged.Add([&](const Pebblefen::Framework::Core::SpriteSet& s) { heard.push_back(&s); });
    manager.UpdateSpriteSet();  // no set chosen yet
    EXPECT_TRUE(heard.empty());
    // Assigning the field announces nothing by itself. The frame, which starts the component,
    // gives the first entry and the explicit update the second, so exactly two are expected.
    manager.CurrentSpriteSet = set;
    runtime.RunFrame(0.1);
    manager.UpdateSpriteSet();
    EXPECT_EQ(heard, (std::vector<const Pebblefen::Framework::Core::SpriteSet*>{set.get(), set.get()}));
}

}  // namespace
