/*
 * Gives the binding tests their scene: SetUp fills an in-memory template map and has the runtime
 * parse rows from it, and Load then adds a scene and points the container at it. SetUp must come
 * first, because a scene that names a template needs that source. Obj and Shown read the loaded
 * objects back by path.
 */
#include "BindingTestSupport.h"

#include <stdexcept>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "support/QuietLog.h"

namespace BindingTest {

PF_COMPONENT(RewardRow, "BindingTest.RewardRow");

void SceneFixture::SetUp() {
    TestSupport::SetLogQuiet(true);
    templates["Templates/Rows/Reward"] =
        "name: Reward\ncomponents: [{type: Text}, {type: BindingTest.RewardRow}, {type: ListItemTemplate, address: Templates/Rows/Reward}]\n";
    templates["Templates/Rows/Gem"] =
        "name: Gem\ncomponents: [{type: Text}, {type: BindingTest.RewardRow}, {type: ListItemTemplate, address: Templates/Rows/Gem}]\n";
    runtime.Scenes().SetTemplateSource([this](const std::string& address) {
        auto it = templates.find(address);
        // An unknown address throws, so a mistyped template fails with its name.
        if (it == templates.end()) throw std::runtime_error("No template " + address);
        return Engine::ParseYaml(it->second, address + ".yaml");
    });
    container.SetRuntime(&runtime);
}

void SceneFixture::TearDown() { TestSupport::SetLogQuiet(false); }

Engine::Scene& SceneFixture::Load(const std::string& objects) {
    // The "objects:" key is added here, so callers pass only the indented list items.
    auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml("objects:\n" + objects, "Binding.yaml"), "Binding",
                                                Engine::LoadSceneMode::Additive);
    container.SetScene(&scene);
    return scene;
}

Engine::GameObject& SceneFixture::Obj(const std::string& path) {
    auto* o = runtime.Scenes().FindByPath(path);
    // Throws instead of returning null, so tests can chain on the result.
    if (!o) throw std::logic_error("no object " + path);
    return *o;
}

std::vector<std::string> SceneFixture::Shown(const std::string& path) {
    std::vector<std::string> out;
    for (auto& child : Obj(path).Children()) {
        if (!child->ActiveSelf()) continue;
        auto* t = child->GetComponent<Engine::Text>();
        out.push_back(t ? t->text : "-");
    }
    return out;
}

}  // namespace BindingTest
