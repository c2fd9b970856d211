// Scene objects, component hooks, destruction and lookups.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"

using namespace Engine;

namespace {

// Steps a Runtime by hand and checks what its scene objects and components went through. The
// fixture points gJournal at its own vector for the length of a test, and Recorder writes its
// hooks there as label.hook, so their order compares as a list of strings. Scenes are built in
// code or from YAML text, where the registered names turn the text into components and fields.
// What is queued, such as LoadScene, happens only inside RunFrame, while LoadSceneNow,
// AddComponent, SetActive and Destroy take effect within the call, so the place of each RunFrame
// is part of what a test checks.
std::vector<std::string>* gJournal = nullptr;

// Update is counted and not journaled, so the expected list of hooks stays the same however many
// frames a test runs.
struct Recorder : Component {
    std::string label = "r";
    int updates = 0;
    void Note(const char* what) {
        if (gJournal) gJournal->push_back(label + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Counts before it throws, so updates shows that the hook was entered even though it never returns
// normally.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom in update");
    }
};

// The quoted name is what scene text gives as type. Only label is registered, so any other key,
// such as colour in the error cases below, is refused with the component's name.
PF_COMPONENT(Recorder, "Recorder", .Field("label", &Recorder::label));

// Takes only the names it knows, as an enum field does.
struct Picky : Component {
    std::string kind;
};
PF_COMPONENT(Picky, "Picky", .Custom("kind", [](Picky& p, const Value& v, BuildContext&) {
                                 if (v.Text("kind") != "Known")
                                     throw std::invalid_argument("unknown kind '" + v.Text("kind") + "'");
                                 p.kind = v.Text("kind");
                             }));

class SceneObjects : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The clock must exist before the
    // runtime that is built from it, and it outlives that runtime.
    ManualClock clock;
    Runtime runtime{clock};
    std::vector<std::string> journal;
    void SetUp() override {
        gJournal = &journal;
        // Quiet does not stop listeners: the exception test below still receives its entries
        // through Log::Listen.
        Log::SetQuiet(true);
    }
    void TearDown() override {
        // The journal is destroyed before the runtime, as it is declared after it. With the
        // pointer cleared here, a hook that runs while the runtime goes down finds null in Note
        // and writes nothing, instead of writing to a dead vector.
        gJournal = nullptr;
        Log::SetQuiet(false);
    }
    // Loads within the call, with no frame needed, and lets a data error out to the caller. The
    // name serves twice: as the scene's name and as the file name in error texts. Additive mode
    // keeps the scenes loaded before, so a test may call this several times.
    Scene& NewScene(const char* yaml, const char* name = "Test") {
        return runtime.Scenes().LoadSceneNow(ParseYaml(yaml, name), name, LoadSceneMode::Additive);
    }
};

TEST_F(SceneObjects, HooksRunInOrderAndStartWaitsForTheFirstFrame) {
    auto& scene = runtime.Scenes().CreateScene("S");
    auto& obj = scene.CreateObject("A");
    auto& r = obj.AddComponent<Recorder>();
    // On an active object in a scene, AddComponent runs Awake and OnEnable before it returns.
    // Start is left for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.1);
    EXPECT_EQ(journal.back(), "r.Start");
    // Two frames give two updates, so the frame that runs Start also runs the first Update.
    EXPECT_EQ(r.updates, 2);
    obj.SetActive(false);
    runtime.RunFrame(0.1);
    // Still 2: the third frame passed over the inactive object.
    EXPECT_EQ(r.updates, 2);
    obj.SetActive(true);
    runtime.Destroy(obj);
    // Enabling again repeats OnEnable but neither Awake nor Start. Destroy runs OnDisable and then
    // OnDestroy inside the call, as no frame follows it here.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnEnable",
                                                 "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(SceneObjects, InactiveParentKeepsChildAsleepUntilActivated) {
    auto& scene = runtime.Scenes().CreateScene("S");
    auto& parent = scene.CreateObject("P");
    parent.SetActive(false);
    // Create makes an object that is in no scene yet, so the component added next stays asleep.
    auto child = GameObject::Create("C");
    child->AddComponent<Recorder>();
    child->SetParent(&parent);
    // Covers two steps at once: adding a component outside a scene, and moving its object under an
    // inactive parent. Neither may run a hook.
    EXPECT_TRUE(journal.empty());
    // The child was never switched off itself. Only its parent kept it asleep, so activating the
    // parent is enough to run Awake and OnEnable.
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(SceneObjects, RefsTestFalseAfterDestroyAndNothingDangles) {
    auto& scene = runtime.Scenes().CreateScene("S");
    auto& obj = scene.CreateObject("A");
    auto& c = obj.AddComponent<Recorder>();
    Ref<GameObject> objRef = obj.SelfRef();
    // A component has its own typed reference, which has to turn false along with the one to its
    // object.
    Ref<Recorder> compRef = c.SelfRef<Recorder>();
    EXPECT_TRUE(objRef);
    runtime.Destroy(obj);
    // The reference tests false as soon as Destroy returns, although the memory is held until the
    // end of the frame. Code that holds a Ref can therefore test it at any time.
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    // Lookups stop finding the object at once too, not only after the frame.
    EXPECT_EQ(scene.Find("A"), nullptr);
    runtime.RunFrame(0.1);  // memory released at the end of the frame
    EXPECT_TRUE(objRef.Weak().expired());
}

TEST_F(SceneObjects, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    std::vector<LogEntry> seen;
    // Declared after seen, so the hook is destroyed before the vector its lambda writes to.
    auto hook = Log::Listen([&](const LogEntry& e) { seen.push_back(e); });
    auto& scene = runtime.Scenes().CreateScene("S");
    auto& t = scene.CreateObject("T").AddComponent<Thrower>();
    // Created after the thrower, to show that an exception from one object's Update doesn't keep a
    // later object from its own.
    auto& r = scene.CreateObject("R").AddComponent<Recorder>();
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.1);
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(r.updates, 2);
    // One entry for each throw: two frames, two entries. ASSERT ends the test here on a wrong
    // count, as the lines below index into the vector.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].level, LogLevel::Exception);
    EXPECT_EQ(seen[0].message, "boom in update");
    // The trace names component type, hook and object, which is how a log reader finds the source
    // of a bare "boom in update".
    EXPECT_NE(seen[0].stackTrace.find("Thrower.Update on T"), std::string::npos);
}

TEST_F(SceneObjects, PathLookupsFindInactiveObjectsAndComponentsByType) {
    // Only TopBar is switched off. The button is inactive through its parent, which is why
    // ActiveInHierarchy is checked below.
    auto& scene = NewScene(R"(
objects:
  - name: Canvas
    children:
      - name: TopBar
        active: false
        children:
          - name: btnSettings
            components: [{type: Recorder, label: settings}]
  - name: Other
)");
    GameObject* btn = scene.Find("Canvas/TopBar/btnSettings");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->Path(), "Canvas/TopBar/btnSettings");
    EXPECT_FALSE(btn->ActiveInHierarchy());
    EXPECT_EQ(scene.Find("Canvas/Nope"), nullptr);
    // The scene manager's lookup takes the same path without being told the scene, and has to give
    // the very same object.
    EXPECT_EQ(runtime.Scenes().FindByPath("Canvas/TopBar/btnSettings"), btn);
    // The argument says whether components on inactive objects count: true finds the one Recorder,
    // false finds none.
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(false).size(), 0u);
    // With no argument the single lookup still returns the Recorder on the inactive object.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>()->label, "settings");
    EXPECT_TRUE(journal.empty()) << "an inactive object is not awoken";
}

TEST_F(SceneObjects, SingleLoadReplacesRunningScenesOnTheNextFrame) {
    std::map<std::string, std::string> files = {
        {"A", "objects: [{name: a, components: [{type: Recorder, label: a}]}]"},
        {"B", "objects: [{name: b, components: [{type: Recorder, label: b}]}]"},
    };
    // Asked for a scene's data by name. An exception thrown here doesn't escape from RunFrame: it
    // ends up as the error text of the operation, as the Missing case below shows.
    runtime.Scenes().SetSceneSource([&](const std::string& n) {
        auto it = files.find(n);
        if (it == files.end()) throw std::runtime_error("no scene " + n);
        return ParseYaml(it->second, n);
    });
    // No mode is given, and the default replaces the loaded scenes. That shows when A is loaded
    // again further down.
    auto opA = runtime.Scenes().LoadScene("A");
    EXPECT_FALSE(opA->isDone) << "loads run at the start of the next frame";
    runtime.RunFrame(0.1);
    ASSERT_TRUE(opA->Succeeded());
    auto opB = runtime.Scenes().LoadScene("B", LoadSceneMode::Additive);
    runtime.RunFrame(0.1);
    EXPECT_EQ(runtime.Scenes().LoadedScenes().size(), 2u);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(runtime.Scenes().GetActiveScene()->Name(), "A");
    auto opUnload = runtime.Scenes().UnloadScene("A");
    runtime.RunFrame(0.1);
    EXPECT_TRUE(opUnload->Succeeded());
    EXPECT_EQ(runtime.Scenes().FindByPath("a"), nullptr);
    EXPECT_NE(runtime.Scenes().FindByPath("b"), nullptr);
    // Only B is loaded at this point. The default mode removes it, so the count ends at 1 and not
    // 2.
    auto opA2 = runtime.Scenes().LoadScene("A");
    runtime.RunFrame(0.1);
    EXPECT_EQ(runtime.Scenes().LoadedScenes().size(), 1u);
    // Searched for anywhere in the journal, as the hooks of both scenes are mixed in it.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.OnDestroy"), journal.end());
    // The default mode would replace A, but the source throws. The operation still becomes done,
    // so a caller that waits for it doesn't wait forever and reads error instead.
    auto missing = runtime.Scenes().LoadScene("Missing");
    runtime.RunFrame(0.1);
    EXPECT_TRUE(missing->isDone);
    EXPECT_NE(missing->error.find("no scene Missing"), std::string::npos);
    EXPECT_EQ(runtime.Scenes().LoadedScenes().size(), 1u) << "a failed load leaves the running scene";
}

TEST_F(SceneObjects, UnloadingEverythingAndASingleLoadTakeTheNewestSceneFirst) {
    std::vector<std::string> order;
    // The name is read inside the callback, so the scene must still be whole when listeners are
    // called.
    runtime.Scenes().OnSceneUnloading([&](Scene& s) { order.push_back(s.Name()); });
    NewScene("objects: []", "UserInterface");
    NewScene("objects: []", "GameStart");
    NewScene("objects: []", "GameHub");
    runtime.Scenes().UnloadAll();
    // Unloaded in reverse of the order they were loaded, and before UnloadAll returns, as no frame
    // is run.
    EXPECT_EQ(order, (std::vector<std::string>{"GameHub", "GameStart", "UserInterface"}));
    order.clear();
    NewScene("objects: []", "Preloader");
    NewScene("objects: []", "UserInterface");
    // A single load follows the same rule for the scenes it replaces. Bootstrap itself is not in
    // the list, as it is the one that stays.
    runtime.Scenes().LoadSceneNow(ParseYaml("objects: []", "Bootstrap"), "Bootstrap", LoadSceneMode::Single);
    EXPECT_EQ(order, (std::vector<std::string>{"UserInterface", "Preloader"}));
}

TEST_F(SceneObjects, LoadAskedDuringAwakeWaitsForTheNextFrame) {
    // Awake runs inside AddComponent, so op is already set when the test reads it. The type needs
    // no registration, as it is added from code and not named in scene text.
    struct Loader : Component {
        std::shared_ptr<SceneOperation> op;
        void Awake() override { op = GetRuntime().Scenes().LoadScene("Next", LoadSceneMode::Additive); }
    };
    runtime.Scenes().SetSceneSource([](const std::string& n) { return ParseYaml("objects: [{name: n}]", n); });
    auto& scene = runtime.Scenes().CreateScene("S");
    auto& l = scene.CreateObject("L").AddComponent<Loader>();
    ASSERT_TRUE(l.op);
    // The request is only queued. Awake may run in the middle of building a scene, and the load it
    // asks for waits until a frame starts.
    EXPECT_FALSE(l.op->isDone);
    runtime.RunFrame(0.1);
    EXPECT_TRUE(l.op->Succeeded());
}

TEST_F(SceneObjects, TemplatesSetFieldsByNameAndResolveReferences) {
    struct Holder : Component {
        Ref<GameObject> target;
        Ref<Recorder> recorder;
        Color tint;
        Vec2 size;
    };
    // A function's static is initialised once per process, so the name is registered in the global
    // registry just once even if the test is run repeatedly.
    static bool registered = ComponentRegistry::Global()
                                 .Register<Holder>("TestHolder")
                                 .Field("target", &Holder::target)
                                 .Field("recorder", &Holder::recorder)
                                 .Field("tint", &Holder::tint)
                                 .Field("size", &Holder::size)
                                 .Done();
    (void)registered;
    runtime.Scenes().SetTemplateSource([](const std::string& a) {
        if (a != "Templates/Panel") throw std::runtime_error("No content at address '" + a + "'");
        // Both references are written as the path Body/Label, counted from the object that holds
        // the component. The type of the field decides what is stored: the object itself for
        // target, its Recorder for recorder.
        return ParseYaml(R"(
name: Panel
components: [{type: TestHolder, target: Body/Label, recorder: Body/Label, tint: "#FF000080", size: [3, 4]}]
children:
  - name: Body
    children: [{name: Label, components: [{type: Recorder, label: inner}]}]
)",
                         a);
    });
    // Entries beside template change that copy only. The child named Body is matched with the
    // template's Body and switched off, and no second one is added.
    auto& scene = NewScene(R"(
objects:
  - template: Templates/Panel
    name: First
    children: [{name: Body, active: false}]
  - template: Templates/Panel
    name: Second
)");
    auto* first = scene.Find("First");
    ASSERT_NE(first, nullptr);
    auto* h = first->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    // The reference leads into First's own copy and not to the template or to Second.
    EXPECT_EQ(h->target.Get(), scene.Find("First/Body/Label"));
    EXPECT_EQ(h->recorder->label, "inner");
    EXPECT_FLOAT_EQ(h->tint.r, 1.0f);
    // Alpha 80 in hex is 128, and 128 / 255 is about 0.502, so the check allows a small distance
    // from 0.5.
    EXPECT_NEAR(h->tint.a, 0.5f, 0.01f);
    EXPECT_EQ(h->size, Vec2(3, 4));
    EXPECT_FALSE(scene.Find("First/Body")->ActiveSelf()) << "overrides apply to the copy's children";
    EXPECT_TRUE(scene.Find("Second/Body")->ActiveSelf());
    auto& copy = runtime.Scenes().Instantiate("Templates/Panel", scene.Find("Second"));
    EXPECT_EQ(copy.Path(), "Second/Panel");
    // Second already has a Body/Label of its own. The new copy must point at the one below itself,
    // so its path is resolved from the copy and not from the parent it was put under.
    EXPECT_EQ(copy.GetComponent<Holder>()->target.Get(), copy.Find("Body/Label"));
}

// Templates T0 .. T14, each holding ten copies of the next: 10^15 objects in 15 small files.
TEST_F(SceneObjects, TemplatesThatFanOutStopAtTheObjectLimit) {
    runtime.Scenes().SetTemplateSource([](const std::string& a) {
        // The address is the letter T and a number, so "T3" gives level 3.
        const int level = std::stoi(a.substr(1));
        if (level == 14) return ParseYaml("name: Leaf", a);
        const std::string next = "{template: T" + std::to_string(level + 1) + "}";
        std::string copies = next;
        // Counts from 1 because copies already holds the first entry, which makes ten in all.
        for (int i = 1; i < 10; ++i) copies += ", " + next;
        return ParseYaml("children: [" + copies + "]", a);
    });
    try {
        NewScene("objects: [{template: T0}]\n", "Scenes/Fan.yaml");
        FAIL() << "expected the object limit";
    } catch (const InputLimitError& e) {
        EXPECT_NE(std::string(e.what()).find("the scene builds more than 100000 objects"), std::string::npos)
            << e.what();
    }
    // The exception leaves no partly built scene in the list.
    EXPECT_TRUE(runtime.Scenes().LoadedScenes().empty());
}

TEST_F(SceneObjects, AListOfReferencesResolvesEachIntoItsOwnElement) {
    struct Lister : Component {
        std::vector<Ref<Recorder>> recorders;
        std::vector<Ref<GameObject>> objects;
    };
    // Static for the same reason as in the template test: one registration per process.
    static bool registered = ComponentRegistry::Global()
                                 .Register<Lister>("TestLister")
                                 .Field("recorders", &Lister::recorders)
                                 .Field("objects", &Lister::objects)
                                 .Done();
    (void)registered;
    // Holder stands before A, B and C, so its references can't be resolved while it is being
    // built, but only once the objects after it exist. The names are those of its neighbours in
    // the scene, not of its children.
    auto& scene = NewScene(R"(
objects:
  - name: Holder
    components: [{type: TestLister, recorders: [A, B, C], objects: [C, A]}]
  - {name: A, components: [{type: Recorder, label: a}]}
  - {name: B, components: [{type: Recorder, label: b}]}
  - {name: C, components: [{type: Recorder, label: c}]}
)");
    auto* lister = scene.Find("Holder")->GetComponent<Lister>();
    ASSERT_EQ(lister->recorders.size(), 3u);
    EXPECT_EQ(lister->recorders[0]->label, "a");
    EXPECT_EQ(lister->recorders[2]->label, "c");
    ASSERT_EQ(lister->objects.size(), 2u);
    // Elements keep the order of the data, C and then A, not the order of the objects in the
    // scene.
    EXPECT_EQ(lister->objects[0].Get(), scene.Find("C"));
    EXPECT_EQ(lister->objects[1].Get(), scene.Find("A"));
}

struct BadDataCase {
    const char* yaml;
    const char* expected;  // part of the error text
};
// Adds a parameter to the fixture, so each case gets a fresh runtime with no scenes in it.
class SceneDataErrors : public SceneObjects, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(SceneDataErrors, NameFileLineAndField) {
    const auto& c = GetParam();
    try {
        NewScene(c.yaml, "Scenes/Bad.yaml");
        FAIL() << "expected a data error";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    // A load that fails must leave nothing behind, whichever step refused the data.
    EXPECT_TRUE(runtime.Scenes().LoadedScenes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDataErrors,
    ::testing::Values(BadDataCase{"objects:\n  - name: A\n    components: [{type: Nope}]\n",
                                  "Scenes/Bad.yaml:3: field 'type': unknown component type 'Nope'"},
                      BadDataCase{
                          "objects:\n  - name: A\n    components:\n      - type: Recorder\n        colour: red\n",
                          "Scenes/Bad.yaml:5: field 'colour': component Recorder has no field 'colour'"},
                      BadDataCase{"objects:\n  - name: A\n    position: [1, x]\n",
                                  "Scenes/Bad.yaml:3: field 'position': expected a number, found 'x'"},
                      BadDataCase{"objects:\n  - name: A\n    components:\n      - type: Picky\n        kind: Odd\n",
                                  "Scenes/Bad.yaml:5: field 'kind': unknown kind 'Odd'"},
                      BadDataCase{"objects: [{name: A\n", "Scenes/Bad.yaml:"}));

TEST_F(SceneObjects, AppEventsReachComponentsAndListeners) {
    struct PauseWatcher : Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto& scene = runtime.Scenes().CreateScene("S");
    auto& w = scene.CreateObject("W").AddComponent<PauseWatcher>();
    std::string link;
    runtime.Application().OnDeepLink([&](const std::string& u) { link = u; });
    // Raised events are delivered within the call, so no frame is run before the checks.
    // Components receive them through their hook, listeners through what they registered.
    runtime.Application().RaisePause(true);
    runtime.Application().RaisePause(false);
    runtime.Application().RaiseDeepLink("pebblefen://open?x=1");
    EXPECT_EQ(w.seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(link, "pebblefen://open?x=1");
    // The link is also kept, for code that asks after the event has passed.
    EXPECT_EQ(runtime.Application().AbsoluteUrl(), "pebblefen://open?x=1");
}

TEST_F(SceneObjects, TimeScaleSlowsGameTimeButNotRealTimeAndFixedStepsCatchUp) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& scene = runtime.Scenes().CreateScene("S");
    auto& f = scene.CreateObject("F").AddComponent<Fixed>();
    // At half speed a frame of 0.2 s moves game time by 0.1 s. Fixed steps follow game time: by
    // real time there would be 10 of them, not 5, and all of them run within this one frame.
    runtime.SetTimeScale(0.5);
    runtime.RunFrame(0.2);
    EXPECT_DOUBLE_EQ(runtime.GetTime().time, 0.1);
    EXPECT_DOUBLE_EQ(runtime.GetTime().unscaledTime, 0.2);
    EXPECT_EQ(f.steps, 5);  // 0.1 s of game time at 0.02 s a step
}

}  // namespace

namespace {
// Builds a runtime of its own, so nothing has run a frame before the listener is added.
TEST(AppStart, IsRaisedOnceOnTheFirstFrame) {
    Engine::ManualClock clock;
    Engine::Runtime runtime(clock);
    int starts = 0;
    runtime.Application().OnStart([&] { ++starts; });
    EXPECT_FALSE(runtime.Application().HasStarted());
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.1);
    // The second frame must not raise it again.
    EXPECT_EQ(starts, 1);
}
}  // namespace
