#pragma once
// The world the action tables run in: a game scene with a canvas (tagged "Canvas"), an event
// system and a camera rig, over in-memory records (tasks, core settings, collections), the tag
// registry, the shared overlay, a social feed and the tutorial's own services (the holds, the
// move prompt, the text hint). Screen templates come from a small map of test screens, the rest
// from the shipped content. The action factory holder is filled with the container as the
// runner fills it. Time moves by fixed steps of game time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RunnerWorld.h"
#include "TriggerWorld.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "framework/data/CoreSettings.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/async/Handle.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/di/Lifecycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/RewardLedger.h"
#include "support/FakeLifecycle.h"
#include "tasks/TaskFocusMode.h"
#include "tutorial/actions/ISocialFeedEntries.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/pointers/IMovePromptAvatar.h"

namespace TutorialTest {

class Overlay final : public Pebblefen::Framework::Ui::ISharedOverlayView {
public:
    bool IsActive() const override { return active; }
    void SetActive(bool isActive) override { active = isActive; }
    void ShowSpinner() override {}
    void HideSpinner() override {}
    void ShowPromo() override {}
    void HidePromo() override {}
    float LastShowTime() const override { return 0; }
    void SetCurrentView(std::shared_ptr<Pebblefen::Framework::Ui::IAbstractView>) override {}
    std::shared_ptr<Pebblefen::Framework::Ui::IAbstractView> CurrentView() const override { return nullptr; }
    bool active = false;
};

class Feed final : public Pebblefen::Tutorial::ISocialFeedEntries {
public:
    bool HasLocalFeedItem(const std::string& id) const override { return entries.count("local_" + id) > 0; }
    void AddLocalFeedItem(const std::string& id, const Pebblefen::Tutorial::LocalFeedEntry& entry) override {
        if (!entries.emplace("local_" + id, entry).second) throw std::logic_error("the feed holds local_" + id);
        ++notifications;
    }
    std::map<std::string, Pebblefen::Tutorial::LocalFeedEntry> entries;
    int notifications = 0;
};

class MoveAvatar final : public Pebblefen::Tutorial::IMovePromptAvatar {
public:
    double LastMoveTime() const override { return lastMove; }
    bool UsesStick() const override { return true; }
    double lastMove = -100;
};

// The reward popups asked for, none shown.
class RewardPopups final : public Pebblefen::Rewards::IRewardViewQueue {
public:
    void Invoke(Request request) override { shown.push_back(std::move(request)); }
    void AddOnPresentFailed(PresentFailed) override {}
    std::vector<Request> shown;
};

class ActionWorld {
public:
    explicit ActionWorld(bool storeContainer = true);
    ~ActionWorld();

    // Starts the action as the runner does (owned by this world); its chain.
    Async::Handle<void> Run(Pebblefen::Tutorial::TutorialAction& action);
    void Frame(double seconds = 0.02);
    void Seconds(double seconds);
    Engine::GameObject& Canvas() const { return *canvas; }
    // A new element of the interface (a rectangle) under the canvas, registered under `tag`.
    Engine::GameObject& Element(const std::string& name, const std::string& tag = {});
    // The screens on the canvas, bottom to top as they were made.
    std::vector<Engine::GameObject*> Screens() const;

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Tweener tweener{runtime};
    TestSupport::FakeLifecycle lifecycle;
    Engine::Scene* scene = nullptr;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* board = nullptr;  // tagged "MergeArea", closed (inactive) at first
    Di::Container game{"GameStart"};
    std::shared_ptr<MemoryRecord<Pebblefen::Data::TaskState>> tasks =
        std::make_shared<MemoryRecord<Pebblefen::Data::TaskState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::PlayerState>> player =
        std::make_shared<MemoryRecord<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Framework::Data::CoreSettings>> settings =
        std::make_shared<MemoryRecord<Pebblefen::Framework::Data::CoreSettings>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::CollectionState>> collections =
        std::make_shared<MemoryRecord<Pebblefen::Data::CollectionState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Tutorial::TutorialState>> tutorial =
        std::make_shared<MemoryRecord<Pebblefen::Tutorial::TutorialState>>();
    std::shared_ptr<Tags> tags = std::make_shared<Tags>();
    std::shared_ptr<Overlay> overlay = std::make_shared<Overlay>();
    std::shared_ptr<Feed> feed = std::make_shared<Feed>();
    std::shared_ptr<MoveAvatar> avatar = std::make_shared<MoveAvatar>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::RewardLedgerState>> ledgerRecord =
        std::make_shared<MemoryRecord<Pebblefen::Data::RewardLedgerState>>();
    std::shared_ptr<RewardPopups> popups = std::make_shared<RewardPopups>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<Pebblefen::Rewards::RewardLedger> ledger;
    std::shared_ptr<Pebblefen::Tutorial::Actions> actions;
    // What the actions told the game, in order.
    std::vector<std::string> fired;  // signal names
    std::vector<Pebblefen::Tasks::TaskFocusMode::FocusTaskSignal> focus;
    std::vector<std::string> shownViews;  // the template names asked for
    std::vector<Engine::GameObject*> highlighted;
    std::vector<bool> offerHolds;
    std::shared_ptr<int> alive = std::make_shared<int>(0);

private:
    std::vector<Di::Subscription> subscriptions_;
    std::vector<std::shared_ptr<Di::ITickable>> tickables_;
};

}  // namespace TutorialTest
