/*
 * Most doubles here are plain state: a test writes tiles, tags, markers or flags, and the code
 * under test reads them through the interfaces on its next call. Facts works the other way round,
 * keeping the handlers it is given and calling them when the test announces something.
 * TriggerWorld owns the doubles and records by shared pointer and binds those same objects, so
 * edits need no further wiring. Time passes only when a test calls Frame.
 */
#pragma once
// The world the trigger and finder tables run in: a game-start container holding the records
// the triggers read (in memory), the orders' hand-in tracker, doubles of the board, the taps,
// the tag registry, the task registry and the view display manager, and the factory holders
// filled with it as the runner fills them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RunnerWorld.h"
#include "data/records/MergeGridState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/ResearchState.h"
#include "data/records/StickerBookState.h"
#include "data/records/TaskState.h"
#include "data/records/WorldState.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/cards/TaskCardView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "tasks/ITaggedObjects.h"
#include "tasks/ITaskRegistry.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/finders/ITutorialBoard.h"
#include "tutorial/pointers/TutorialMaskListener.h"
#include "tutorial/triggers/IFeatureFacts.h"
#include "tutorial/triggers/ITutorialTaps.h"

namespace TutorialTest {

// A tile as a test places it; `at` is handed out unchanged by the position queries.
struct BoardTile {
    Pebblefen::Data::TileType type;
    int level;
    Engine::Vec2 at;
    bool usable = true;  // not boxed, trapped or bubbled
};

// The tiles are a plain list with no grid behind it. Nothing derives `full` from their number, so
// a test that wants a full board sets the flag itself.
class Board final : public Pebblefen::Tutorial::ITutorialBoard {
public:
    int GetAvailableCount(Pebblefen::Data::TileType type, int level) const override {
        int n = 0;
        // The whole && chain is evaluated before +=, so each tile adds 1 or 0. Three matching
        // tiles, one of them not usable, count as 2.
        for (const auto& t : tiles) n += t.type == type && t.level == level && t.usable;
        return n;
    }
    bool IsFull() const override { return full; }
    void MatchingTilePositions(Pebblefen::Data::TileType type, int level,
                               std::vector<Engine::Vec2>& out) const override {
        // Clearing first lets a caller reuse one vector without keeping old positions. The results
        // follow the order of `tiles`.
        out.clear();
        for (const auto& t : tiles)
            if (t.type == type && t.level == level && t.usable) out.push_back(t.at);
    }
    // Compares squared distances, which order the same way as distances and need no root. The
    // strict comparison keeps the first tile on a tie: (3, 4) and (5, 0) both give 25, so
    // whichever is listed earlier wins. Unlike the two queries above, this one does not look at
    // `usable`. With no match the result is empty.
    std::optional<Engine::Vec2> NearestToOrigin(Pebblefen::Data::TileType type, int level) const override {
        std::optional<Engine::Vec2> best;
        for (const auto& t : tiles)
            if (t.type == type && t.level == level &&
                (!best || t.at.x * t.at.x + t.at.y * t.at.y < best->x * best->x + best->y * best->y))
                best = t.at;
        return best;
    }
    Engine::Vec2 GridMiddle() const override { return middle; }
    // A fixed projection of 100 pixels per unit with y flipped: the default middle (-2, 1) lands
    // at (340, 860). This double always returns a value, so the off-screen case does not arise.
    std::optional<Engine::Vec2> ToScreen(Engine::Vec2 world) const override {
        return Engine::Vec2{world.x * 100 + 540, 960 - world.y * 100};
    }
    std::vector<BoardTile> tiles;
    Engine::Vec2 middle{-2, 1};
    bool full = false;
};

class Taps final : public Pebblefen::Tutorial::ITutorialTaps {
public:
    // The flag does not reset between frames; a touch lasts until the test clears it.
    bool TouchedThisFrame() const override { return touched; }
    Pebblefen::Tutorial::TutorialMaskListener* Mask() const override { return mask; }
    bool touched = false;
    // Not owned; the test keeps the listener alive while it is set here.
    Pebblefen::Tutorial::TutorialMaskListener* mask = nullptr;
};

class Tags final : public Pebblefen::Tasks::ITaggedObjects {
public:
    Engine::GameObject* FindWithTag(std::string_view tag) const override {
        // The map is keyed by std::string with the default comparison, so the view has to be
        // copied for the lookup. An unknown tag gives null.
        auto it = objects.find(std::string(tag));
        return it == objects.end() ? nullptr : it->second;
    }
    std::map<std::string, Engine::GameObject*> objects;
};

// Only the markers and the available tasks can be set. The other queries give fixed answers, so
// AvailableTaskList stays empty even when `available` has entries, and added handlers are dropped
// without being called.
class Registry final : public Pebblefen::Tasks::ITaskRegistry {
public:
    const std::map<std::string, Pebblefen::Tasks::TaskMarker*>& AllTaskMarkers() const override { return markers; }
    std::map<std::string, Card> AvailableTasks() override { return available; }
    std::vector<Card> AvailableTaskList() override { return {}; }
    std::uint64_t AddOnTaskAdded(CardHandler) override { return 0; }
    void RemoveOnTaskAdded(std::uint64_t) override {}
    bool RequirementsMetForAnyMarker() override { return false; }
    std::vector<std::string> GetOrderIdsWithMetRequirements() override { return {}; }
    std::map<std::string, Pebblefen::Tasks::TaskMarker*> markers;
    std::map<std::string, Card> available;
};

// The social feed's and the sticker book's facts, told by the test: each listener hears every
// fact after its subscription, while its owner lives.
class Facts final : public Pebblefen::Tutorial::ISocialRewardClaims,
                    public Pebblefen::Tutorial::IStickerCategoryChanges {
public:
    // The returned subscription is empty, so dropping it does not end the listening; only the
    // owner's expiry does.
    Di::Subscription OnSocialRewardClaimed(std::function<void()> heard, Di::SubscriptionOwner owner) override {
        claims.push_back({std::move(heard), std::move(owner)});
        return {};
    }
    Di::Subscription OnStickerCategoryChanged(std::function<void()> heard, Di::SubscriptionOwner owner) override {
        categories.push_back({std::move(heard), std::move(owner)});
        return {};
    }
    void Claim() { Tell(claims); }
    void ChangeCategory() { Tell(categories); }

private:
    struct Listener {
        std::function<void()> heard;
        Di::SubscriptionOwner owner;
    };
    static void Tell(const std::vector<Listener>& listeners) {
        // Owners are checked just before each call, not once up front, so an owner that expires
        // during the round is skipped from then on. Expired listeners stay in the list but are not
        // called.
        for (const auto& l : listeners)
            if (!l.owner.Expired()) l.heard();
    }
    std::vector<Listener> claims, categories;
};

class Views final : public Pebblefen::Framework::Ui::IViewDisplayManager {
public:
    void Show(const View&) override {}
    void Hide(const View&) override {}
    void Close(const View&) override {}
    void Remove(const View&) override {}
    std::shared_ptr<Pebblefen::Framework::Ui::IUserPromptDialogView> NewUserPromptView() override { return nullptr; }
    bool NothingDisplayed() const override { return nothing; }
    void CloseAllViews() override {}
    void HideCurrent() override {}
    void BlockViews(int) override {}
    void UnblockViews() override {}
    bool IsBlocked(const View&) const override { return false; }
    // Set by the test alone; Show, Hide and Close leave it as it is.
    bool nothing = true;
};

class TriggerWorld {
public:
    // `bare`: nothing bound but the bus and the runtime (every record and service missing).
    explicit TriggerWorld(bool bare = false);
    ~TriggerWorld();

    // These accessors return the live record, so a test edits it in place without raising the
    // count of forced saves.
    Pebblefen::Data::PlayerState& Player() { return player->record; }
    Pebblefen::Data::TaskState& Tasks() { return tasks->record; }
    Pebblefen::Data::OrderState& Orders() { return orders->record; }
    // An active order with these tile requirements (kind, level, quantity).
    void ActiveOrder(const std::string& id, const std::vector<std::tuple<Pebblefen::Data::TileType, int, int>>& needs);
    // One step of 0.02 seconds, so 50 calls make a simulated second.
    void Frame() { runtime.RunFrame(0.02); }

    // Members are built in declaration order: the clock comes first because the runtime is
    // constructed from it.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene* scene = nullptr;
    Di::Container game{"GameStart"};
    std::shared_ptr<MemoryRecord<Pebblefen::Data::PlayerState>> player =
        std::make_shared<MemoryRecord<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::TaskState>> tasks =
        std::make_shared<MemoryRecord<Pebblefen::Data::TaskState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::OrderState>> orders =
        std::make_shared<MemoryRecord<Pebblefen::Data::OrderState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::MergeGridState>> grids =
        std::make_shared<MemoryRecord<Pebblefen::Data::MergeGridState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::ResearchState>> research =
        std::make_shared<MemoryRecord<Pebblefen::Data::ResearchState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::StickerBookState>> stickers =
        std::make_shared<MemoryRecord<Pebblefen::Data::StickerBookState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Data::WorldState>> world =
        std::make_shared<MemoryRecord<Pebblefen::Data::WorldState>>();
    std::shared_ptr<MemoryRecord<Pebblefen::Tutorial::TutorialState>> tutorial =
        std::make_shared<MemoryRecord<Pebblefen::Tutorial::TutorialState>>();
    // Built from `orders`, so it must stay declared after it. The tracker and the triggers then
    // work on the same order record.
    std::shared_ptr<Pebblefen::Orders::OrderRequirementCompletionTracker> handIns =
        std::make_shared<Pebblefen::Orders::OrderRequirementCompletionTracker>(orders);
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
    std::shared_ptr<Tags> tags = std::make_shared<Tags>();
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    std::shared_ptr<Views> views = std::make_shared<Views>();
    std::shared_ptr<Avatar> avatar = std::make_shared<Avatar>();
    std::shared_ptr<Facts> facts = std::make_shared<Facts>();
    // Both holders are set at the end of the constructor, in a bare world too.
    std::shared_ptr<Pebblefen::Tutorial::Triggers> triggers;
    std::shared_ptr<Pebblefen::Tutorial::Find> find;
};

}  // namespace TutorialTest
