#pragma once
// The tutorial pack the runner's tests play (never shipped): two versions of one phase, a
// phase of higher priority, a repeatable phase, a phase with a step that skips saving, a skip
// step, a dialog step and a step that blocks objects. The tests flip the switches the steps'
// triggers read and watch the actions' counts.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "tutorial/engine/ObjectFinder.h"
#include "tutorial/engine/PositionFinder.h"
#include "tutorial/engine/Trigger.h"
#include "tutorial/engine/TutorialAction.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace TutorialPack {

inline constexpr const char* kGroup = "Tests.TutorialPack";

// What the tests set and read: switches by name (off until set), the runs of each action, the
// objects the finders give, and errors to raise.
struct Switches {
    std::map<std::string, bool> on;
    std::map<std::string, int> runs;
    std::map<std::string, Engine::GameObject*> objects;
    std::map<std::string, bool> fail;  // a trigger or finder of that name raises an error
    std::vector<std::string> order;    // the actions, in the order they ran
    bool Is(const std::string& name) const {
        auto it = on.find(name);
        return it != on.end() && it->second;
    }
};

class Switch final : public Pebblefen::Tutorial::Trigger {
public:
    Switch(std::shared_ptr<Switches> s, std::string name) : s_(std::move(s)), name_(std::move(name)) {}
    bool IsTriggered() override;

private:
    std::shared_ptr<Switches> s_;
    std::string name_;
};

class Count final : public Pebblefen::Tutorial::TutorialAction {
public:
    Count(std::shared_ptr<Switches> s, std::string name) : s_(std::move(s)), name_(std::move(name)) {}
    Async::Task<void> Invoke() override;

private:
    std::shared_ptr<Switches> s_;
    std::string name_;
};

class Named final : public Pebblefen::Tutorial::ObjectFinder {
public:
    Named(std::shared_ptr<Switches> s, std::string name) : s_(std::move(s)), name_(std::move(name)) {}
    Engine::GameObject* GetObject() override;

private:
    std::shared_ptr<Switches> s_;
    std::string name_;
};

class Spot final : public Pebblefen::Tutorial::PositionFinder {
public:
    Spot(std::shared_ptr<Switches> s, std::string name, float x) : s_(std::move(s)), name_(std::move(name)), x_(x) {}
    Pebblefen::Data::Float3 GetPosition() override;
    std::optional<Pebblefen::Data::Float2> GetScreenPosition(Pebblefen::Data::Float3 world) override;

private:
    std::shared_ptr<Switches> s_;
    std::string name_;
    float x_;
};

// The base of the pack's definitions: a switch, an action, a finder by name.
class PackDefinition : public Pebblefen::Tutorial::TutorialDefinition {
public:
    using Deps = Di::Deps<Switches>;
    explicit PackDefinition(std::shared_ptr<Switches> s) : s_(std::move(s)) {}

protected:
    std::shared_ptr<Switch> On(const std::string& name) const { return std::make_shared<Switch>(s_, name); }
    std::shared_ptr<Count> Act(const std::string& name) const { return std::make_shared<Count>(s_, name); }
    std::shared_ptr<Named> Object(const std::string& name) const { return std::make_shared<Named>(s_, name); }
    std::shared_ptr<Spot> At(const std::string& name, float x) const { return std::make_shared<Spot>(s_, name, x); }
    std::shared_ptr<Switches> s_;
};

// "Intro" version 1: the old version a player may still be in.
class IntroV1 final : public PackDefinition {
public:
    using PackDefinition::PackDefinition;

protected:
    Pebblefen::Tutorial::TutorialPhase Build() override;
};

// "Intro" version 2: welcome (a dialog), open the board (blocked objects, guide text, a
// pointer, the camera snap), a step skipped while "SkipShop" is on, and a last one.
class IntroV2 final : public PackDefinition {
public:
    using PackDefinition::PackDefinition;
    int Version() const override { return 2; }

protected:
    Pebblefen::Tutorial::TutorialPhase Build() override;
};

// "Garden", priority 5: starts whenever "GardenReady" is on.
class Garden final : public PackDefinition {
public:
    using PackDefinition::PackDefinition;
    int Priority() const override { return 5; }

protected:
    Pebblefen::Tutorial::TutorialPhase Build() override;
};

// "Repeat", repeatable: two steps, each run counted.
class Repeat final : public PackDefinition {
public:
    using PackDefinition::PackDefinition;
    bool IsRepeatable() const override { return true; }

protected:
    Pebblefen::Tutorial::TutorialPhase Build() override;
};

// "Saving": four steps, the second of which skips saving; each counts its runs.
class Saving final : public PackDefinition {
public:
    using PackDefinition::PackDefinition;

protected:
    Pebblefen::Tutorial::TutorialPhase Build() override;
};

}  // namespace TutorialPack
