#pragma once
// A user-interface scene for the binding tests: a runtime on a manual clock, a container that
// makes list rows from in-memory templates, and a row view that shows one reward entry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "ui/binding/IBindable.h"

namespace BindingTest {

struct Reward {
    std::string name;
};
using RewardPtr = std::shared_ptr<Reward>;

inline RewardPtr R(std::string name) { return std::make_shared<Reward>(Reward{std::move(name)}); }

// Shows its entry's name in the row's text and counts how often it was bound.
class RewardRow : public Engine::Component, public Pebblefen::Ui::IBindable<RewardPtr> {
public:
    void Bind(const RewardPtr& data) override {
        ++binds;
        if (auto* t = GetComponent<Engine::Text>()) t->text = data->name;
    }
    int binds = 0;
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene from its object list in YAML.
    Engine::Scene& Load(const std::string& objects);
    Engine::GameObject& Obj(const std::string& path);
    // The names shown by the active children of the object at `path`, in child order ("-" for a
    // row without text); the inactive ones are left out.
    std::vector<std::string> Shown(const std::string& path);
    int ChildCount(const std::string& path) { return static_cast<int>(Obj(path).Children().size()); }

    std::map<std::string, std::string> templates;  // address -> object YAML
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"UserInterface"};
};

}  // namespace BindingTest
