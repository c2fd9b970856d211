#pragma once
// The runner's world in a test: the preload scene's container with the tutorial's signals and a
// game scene's container holding the runner, over doubles of what it talks to (the dialogs, the
// camera, the avatar, analytics, the consent and popup settings, the loaded world, the
// island-testing switch). The progress record is a double keeping the record in memory and
// counting its writes, unless a real save manager is handed in. Time moves by fixed steps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ISendAnalyticsCommand.h"
#include "data/cloud/IWorldLoaded.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "tutorial/engine/IAvatarPosition.h"
#include "tutorial/engine/IIslandTestingSwitch.h"
#include "tutorial/engine/ITutorialCamera.h"
#include "tutorial/engine/ITutorialDialogs.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/engine/TutorialState.h"
#include "tutorial/pack/TestPack.h"

namespace TutorialTest {

template <class T>
class MemoryRecord final : public Pebblefen::Framework::Data::ISaveManager<T> {
public:
    using typename Pebblefen::Framework::Data::ISaveManager<T>::ListenerId;
    void RequestSave() override {}
    void RequestSave(int) override {}
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    // The record as it was when last written.
    void ForceSave() override {
        ++forced;
        saved = record;
    }
    T record;
    T saved;
    int forced = 0;
};

class Dialogs final : public Pebblefen::Tutorial::ITutorialDialogs {
public:
    void Play(const std::string& knot, Pebblefen::Data::RgbaColor color) override {
        played.push_back(knot);
        colors.push_back(color);
        playing = !endsAtOnce;
        complete = endsAtOnce;
    }
    bool IsComplete() const override { return complete; }
    bool IsPlaying() const override { return playing; }
    void CloseBox() override { ++closed; }
    void End() {
        playing = false;
        complete = true;
    }
    std::vector<std::string> played;
    std::vector<Pebblefen::Data::RgbaColor> colors;
    bool playing = false;
    bool complete = true;
    bool endsAtOnce = false;  // each dialog has ended as soon as it started
    int closed = 0;
};

class Analytics final : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Pebblefen::Framework::Core::EventParameters& parameters) override {
        std::string line(name);
        for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
        lines.push_back(line);
    }
    void InvokeError(std::string_view, Pebblefen::Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<std::string> lines;
};

class WorldLoaded final : public Pebblefen::Data::IWorldLoaded {
public:
    Di::Subscription OnWorldLoaded(std::function<void()> handler) override {
        handlers.push_back(std::move(handler));
        return {};
    }
    void Load() {
        for (auto& h : handlers) h();
    }
    std::vector<std::function<void()>> handlers;
};

class Camera final : public Pebblefen::Tutorial::ITutorialCamera {
public:
    void MoveTo(Pebblefen::Data::Float3 p, float seconds, std::function<void()>, std::string_view reason) override {
        moves.push_back(std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + "," +
                        std::to_string(static_cast<int>(p.z)) + " " + std::to_string(static_cast<int>(seconds)) + "s " +
                        std::string(reason));
    }
    std::vector<std::string> moves;
};

class Avatar final : public Pebblefen::Tutorial::IAvatarPosition {
public:
    Pebblefen::Data::Float2 AvatarPosition() const override { return at; }
    Pebblefen::Data::Float2 at{3, 4};
};

class Testing final : public Pebblefen::Tutorial::IIslandTestingSwitch {
public:
    bool IsTestingIsland() const override { return on; }
    bool on = false;
};

using StateRecord = Pebblefen::Framework::Data::ISaveManager<Pebblefen::Tutorial::TutorialState>;

class RunnerWorld {
public:
    // `definitions` make the live set, in order, from the switches.
    using Make = std::function<std::shared_ptr<Pebblefen::Tutorial::TutorialDefinition>(
        std::shared_ptr<TutorialPack::Switches>)>;
    explicit RunnerWorld(std::vector<Make> definitions, std::shared_ptr<StateRecord> record = {});
    ~RunnerWorld();

    // Starts the game scene's container (the runner is made) and announces the loaded world.
    void Start(bool loadWorld = true);
    void Frames(int count);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }
    // Frames until `done` holds (at most `limit`); whether it came to hold.
    bool FramesUntil(const std::function<bool()>& done, int limit = 500);
    Pebblefen::Tutorial::TutorialConfig& Runner() { return *runner; }
    Pebblefen::Tutorial::TutorialState& State() { return record->Data(); }
    // Which signals the runner fired, by name, in order.
    std::vector<std::string> fired;
    std::vector<Pebblefen::Tutorial::TutorialConfig::ShowPointerSignal> pointers;
    std::vector<std::string> guides;

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container global{"Preloader"};
    Di::Container game{"GameStart", &global};
    std::shared_ptr<TutorialPack::Switches> switches = std::make_shared<TutorialPack::Switches>();
    std::shared_ptr<MemoryRecord<Pebblefen::Tutorial::TutorialState>> memory;
    std::shared_ptr<StateRecord> record;
    std::shared_ptr<MemoryRecord<Pebblefen::Framework::Data::CoreSettings>> settings =
        std::make_shared<MemoryRecord<Pebblefen::Framework::Data::CoreSettings>>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<WorldLoaded> worldLoaded = std::make_shared<WorldLoaded>();
    std::shared_ptr<Camera> camera = std::make_shared<Camera>();
    std::shared_ptr<Avatar> avatar = std::make_shared<Avatar>();
    std::shared_ptr<Testing> testing = std::make_shared<Testing>();
    std::shared_ptr<Pebblefen::Tutorial::TutorialConfig> runner;

private:
    std::vector<Make> makes_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace TutorialTest
