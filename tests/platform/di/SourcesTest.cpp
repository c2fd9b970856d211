// Where a binding's instance comes from: scene components, new objects, data assets and
// resources, copies of templates, aliases, instances and methods.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/di/BindSceneComponent.h"
#include "platform/di/Container.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/Runtime.h"
#include "support/QuietLog.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The dependency that Panel and Badge receive through Construct; the fixture binds it in the app
// container.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct Greeter : IGreeter {
    std::string Greet() const override { return "hello"; }
};

// Has no methods of its own; the virtual destructor makes it polymorphic, which the dynamic casts
// back to Panel rely on.
struct IPanel {
    virtual ~IPanel() = default;
};
// Records whether its injection came before its first hook.
struct Panel : Engine::Component, IPanel {
    std::string label;
    std::shared_ptr<IGreeter> greeter;
    bool injectedBeforeAwake = false;
    void Construct(std::shared_ptr<IGreeter> g) { greeter = std::move(g); }
    // True only if Construct ran earlier with a non-null greeter. It stays false when Awake came
    // first or has not run.
    void Awake() override { injectedBeforeAwake = greeter != nullptr; }
};
// Makes the type loadable from scene text under this name, with the label key filling the field,
// and registers it for injection, unlike Badge below.
PF_INJECTABLE_COMPONENT(Panel, "SourcesTest.Panel", .Field("label", &Panel::label));

// Not registered: only the binding that names it injects it.
struct Badge : Engine::Component {
    std::shared_ptr<IGreeter> greeter;
    bool injectedBeforeAwake = false;
    void Construct(std::shared_ptr<IGreeter> g) { greeter = std::move(g); }
    void Awake() override { injectedBeforeAwake = greeter != nullptr; }
};
PF_COMPONENT(Badge, "SourcesTest.Badge");

// Exists to ask for a Panel, so that a failing Panel binding is reported with the name of the
// class that needed it.
struct Wants {
    using Deps = Di::Deps<Panel>;
    explicit Wants(std::shared_ptr<Panel>) {}
};

// The order matters: the panel on the inactive object comes first, so a search that skipped
// inactive objects would return "particles" instead of "hidden".
const char* kScene = R"(
scene: GameStart
objects:
  - name: Canvas
    children:
      - name: Hidden
        active: false
        components:
          - type: SourcesTest.Panel
            label: hidden
  - name: Particles
    components:
      - type: SourcesTest.Panel
        label: particles
)";

// One object carries both a registered and an unregistered component, so a single copy shows both
// ways of being injected.
const std::map<std::string, std::string> kTemplates = {
    {"Templates/Card", R"(
name: Card
children:
  - name: Face
    components:
      - type: SourcesTest.Panel
        label: face
      - type: SourcesTest.Badge
)"},
};

class Sources : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        // Templates come from the map above; an unknown address throws, so a mistyped one cannot
        // pass as an empty template.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            auto it = kTemplates.find(address);
            if (it == kTemplates.end()) throw std::runtime_error("no template '" + address + "'");
            return Engine::ParseYaml(it->second, address);
        });
        app.SetRuntime(&runtime);
        // Bound in the parent only, so a greeter inside a scene component proves that the
        // container looked up the chain.
        app.Bind<IGreeter>().To<Greeter>();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Loads the text as an extra scene and makes it the one that container searches and creates
    // objects in. The app container gets no scene.
    Engine::Scene& LoadScene(const char* yaml = kScene) {
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(yaml, "GameStart.yaml"), "GameStart",
                                                    Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        return scene;
    }
    static std::vector<std::string> Labels(const std::vector<std::shared_ptr<IPanel>>& panels) {
        std::vector<std::string> out;
        // The cast is to a reference, so a panel of another class throws std::bad_cast instead of
        // yielding a null pointer.
        for (auto& p : panels) out.push_back(dynamic_cast<Panel&>(*p).label);
        return out;
    }

    // Declaration order counts: runtime takes the clock and container takes the address of app, so
    // each is built after what it uses and destroyed before it.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container app{"App"};
    Di::Container container{"GameStart", &app};
};

TEST_F(Sources, SceneComponentIsTheFirstOneInactiveObjectsIncludedAndIsInjected) {
    LoadScene();
    container.Bind<IPanel>().To<Panel>().FromComponentInScene();
    auto panel = std::dynamic_pointer_cast<Panel>(container.Resolve<IPanel>());
    EXPECT_EQ(panel->label, "hidden");
    EXPECT_EQ(panel->greeter->Greet(), "hello");
    // No scope was given, yet repeated resolves yield the same component, since it is found and
    // not created.
    EXPECT_EQ(container.Resolve<IPanel>(), container.Resolve<IPanel>());
}

TEST_F(Sources, MissingSceneComponentFailsItsRequester) {
    LoadScene("scene: GameStart\nobjects: [{name: Empty}]\n");
    // Binding succeeds even though the scene has no Panel; the error appears at resolve time,
    // under the name of the requester.
    container.Bind<Panel>().FromComponentInScene();
    container.Bind<Wants>();
    EXPECT_THAT([&] { container.Resolve<Wants>(); },
                testing::ThrowsMessage<Di::ResolveError>(
                    testing::StrEq("Wants needs Panel: no Panel component in the scene of GameStart")));
}

TEST_F(Sources, AllSceneComponentsAreOneBindingEach) {
    LoadScene();
    container.Bind<IPanel>().To<Panel>().FromComponentsInScene();
    // The scene holds two panels, so this one statement made two bindings, listed in scene order.
    EXPECT_THAT(Labels(container.ResolveAll<IPanel>()), ElementsAre("hidden", "particles"));
    EXPECT_THROW(container.Resolve<IPanel>(), Di::ResolveError);  // two bindings, one wanted
}

TEST_F(Sources, AllSceneComponentsOfAnEmptySceneBindNothing) {
    LoadScene("scene: GameStart\nobjects: []\n");
    container.Bind<IPanel>().To<Panel>().FromComponentsInScene();
    EXPECT_TRUE(container.ResolveAll<IPanel>().empty());
    // With zero bindings TryResolve gives null, while Resolve throws when there are two, as the
    // test above shows.
    EXPECT_EQ(container.TryResolve<IPanel>(), nullptr);
}

// A component the scene pass does not inject (no registered injector): its own binding injects
// it when first asked for, under its interfaces and itself, one instance.
TEST_F(Sources, BoundSceneComponentIsInjectedByItsBindingWhenFirstAskedFor) {
    LoadScene(R"(
scene: GameStart
objects:
  - name: Bar
    active: false
    components:
      - type: SourcesTest.Badge
)");
    // Badge has no registered injector, so the greeter checked below can only have come through
    // this binding.
    Di::BindSceneComponent<Badge>(container).AsSingle();
    auto badge = container.Resolve<Badge>();
    ASSERT_NE(badge->greeter, nullptr);
    EXPECT_EQ(badge->greeter->Greet(), "hello");
    EXPECT_EQ(container.Resolve<Badge>(), badge);
}

TEST_F(Sources, BoundSceneComponentMissingFromTheSceneFailsNamingItAndTheContainer) {
    LoadScene("scene: GameStart\nobjects: [{name: Empty}]\n");
    Di::BindSceneComponent<Badge>(container).AsSingle();
    EXPECT_THAT([&] { container.Resolve<Badge>(); },
                testing::ThrowsMessage<Di::ResolveError>(HasSubstr("component in the scene of GameStart")));
}

TEST_F(Sources, NewObjectCarriesTheInjectedComponentInTheContainersScene) {
    auto& scene = LoadScene();
    container.Bind<Panel>().FromNewComponentOnNewObject("AsyncProcessor");
    auto panel = container.Resolve<Panel>();
    // The component is injected before its Awake runs, so hooks may use their dependencies.
    EXPECT_TRUE(panel->injectedBeforeAwake);
    ASSERT_NE(scene.Find("AsyncProcessor"), nullptr);
    EXPECT_EQ(scene.Find("AsyncProcessor")->GetComponent<Panel>(), panel.get());
}

TEST_F(Sources, NewObjectOfTheAppContainerOutlivesSceneLoads) {
    app.Bind<Panel>().FromNewComponentOnNewObject("Lifecycle");
    auto panel = app.Resolve<Panel>();
    // The app container has a runtime but no scene of its own, so its new objects go to the
    // keep-alive scene and not to a loaded one.
    EXPECT_EQ(panel->GetScene(), &runtime.Scenes().KeepAliveScene());
}

// Stands in for the game's asset loader.
struct GameData {
    std::string title;
};
// Serves both source interfaces from one object, so a single binding can cover them.
struct AssetLoader : Di::IAssetSource, Di::IResourceSource {
    // The result is untyped, so the type is compared as well as the address: the pointer may be
    // handed out only as the class it really is.
    std::shared_ptr<void> GetAsset(std::type_index type, const std::string& address) override {
        if (type == std::type_index(typeid(GameData)) && address == "GameData") return data;
        throw std::runtime_error("No asset found with key '" + address + "'");
    }
    std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) override {
        if (type == std::type_index(typeid(GameData)) && path == "Data/LanguageData") return language;
        throw std::runtime_error("No resource at '" + path + "'");
    }
    std::shared_ptr<GameData> data = std::make_shared<GameData>(GameData{"game"});
    std::shared_ptr<GameData> language = std::make_shared<GameData>(GameData{"language"});
};

TEST_F(Sources, DataAssetAndResourceComeFromTheSourcesInTheChain) {
    auto loader = std::make_shared<AssetLoader>();
    // Bound in app while the data bindings are made in container, so the sources are found through
    // the parent.
    app.Bind<Di::IAssetSource, Di::IResourceSource>().To<AssetLoader>().FromInstance(loader);
    container.Bind<GameData>().FromAsset("GameData");
    // The id keeps the two GameData bindings apart, so the plain Resolve below still has exactly
    // one candidate.
    container.Bind<GameData>().FromResource("Data/LanguageData").WithId("language");
    // Pointer equality: the asset is handed out as it is, not copied.
    EXPECT_EQ(container.Resolve<GameData>(), loader->data);
    EXPECT_EQ(container.Resolve<GameData>("language")->title, "language");
}

TEST_F(Sources, MissingAssetFailsWhileTheInstallerRuns) {
    app.Bind<Di::IAssetSource>().To<AssetLoader>();
    // No Resolve is needed: FromAsset loads at once, and the loader's own exception type comes
    // through unchanged.
    EXPECT_THAT([&] { container.Bind<GameData>().FromAsset("ChapterConfig"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("No asset found with key 'ChapterConfig'")));
    // Has no parent, so no asset source can be reached, and the failure is a ResolveError from the
    // container instead of an error from the loader.
    Di::Container lone("Preload");
    EXPECT_THAT([&] { lone.Bind<GameData>().FromAsset("GameData"); },
                testing::ThrowsMessage<Di::ResolveError>(
                    testing::StrEq("GameData needs Di::IAssetSource: not bound in Preload")));
}

TEST_F(Sources, CopyGoesUnderItsParentAndIsInjectedBeforeItsHooks) {
    auto& scene = LoadScene();
    // Badge sits on the child Face, not on the template's root, so the binding has to search the
    // whole copy for it.
    container.Bind<Badge>().FromCopyOf("Templates/Card", "Canvas");
    auto badge = container.Resolve<Badge>();
    EXPECT_TRUE(badge->injectedBeforeAwake);  // unregistered, injected by its binding
    Engine::GameObject* card = scene.Find("Canvas/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Find("Face")->GetComponent<Badge>(), badge.get());
    // Panel was not asked for, yet it is injected before Awake too, because its type is
    // registered.
    EXPECT_TRUE(card->Find("Face")->GetComponent<Panel>()->injectedBeforeAwake);  // registered
}

TEST_F(Sources, CopyWithoutParentIsARootOfTheContainersSceneEvenWhenAnotherIsActive) {
    auto& scene = LoadScene();
    auto& other = runtime.Scenes().CreateScene("Other");
    // Makes the other scene active, so an object created in the active scene by default would land
    // in the wrong place and fail the check below.
    runtime.Scenes().SetActiveScene(other);
    container.Bind<Panel>().FromCopyOf("Templates/Card");
    auto panel = container.Resolve<Panel>();
    EXPECT_EQ(panel->GetScene(), &scene);
    EXPECT_NE(scene.Find("Card"), nullptr);
}

TEST_F(Sources, CopyUnderAMissingObjectIsAnError) {
    LoadScene();
    // The parent path is looked up only when the copy is made, so the bad path goes unnoticed
    // until Resolve.
    container.Bind<Panel>().FromCopyOf("Templates/Card", "Canvas/Nowhere");
    EXPECT_THAT([&] { container.Resolve<Panel>(); },
                testing::ThrowsMessage<Di::ResolveError>(
                    HasSubstr("goes under 'Canvas/Nowhere', which is not in scene GameStart")));
}

struct ILanguageData {
    virtual ~ILanguageData() = default;
};
struct LanguageData : ILanguageData {};

TEST_F(Sources, AliasIsServedByTheClassesOwnBinding) {
    container.Bind<LanguageData>();
    // Goes through the LanguageData binding instead of building a second object. The next line
    // names the target class in FromResolve and adds an id, so the two aliases do not clash.
    container.Bind<ILanguageData>().To<LanguageData>().FromResolve();
    container.Bind<ILanguageData>().FromResolve<LanguageData>().WithId("again");
    auto self = container.Resolve<LanguageData>();
    // Compares raw pointers because the two shared pointers have different types; equal addresses
    // prove one shared object.
    EXPECT_EQ(container.Resolve<ILanguageData>().get(), self.get());
    EXPECT_EQ(container.Resolve<ILanguageData>("again").get(), self.get());
}

TEST_F(Sources, InstanceAndMethodServeWhatTheyAreGiven) {
    auto given = std::make_shared<Greeter>();
    int calls = 0;
    container.Bind<Greeter>().FromInstance(given);
    container.Bind<IGreeter>()
        .FromMethod([&](Di::Container& c) {
            ++calls;
            return std::static_pointer_cast<IGreeter>(c.Resolve<Greeter>());
        })
        .AsTransient();
    EXPECT_EQ(container.Resolve<Greeter>(), given);
    EXPECT_EQ(container.Resolve<IGreeter>().get(), given.get());
    container.Resolve<IGreeter>();
    // Transient runs the method for each of the two resolves, although both return the same
    // Greeter: the scope governs the calls, not the identity of the result.
    EXPECT_EQ(calls, 2);
}

}  // namespace
