#pragma once
// The order road in containers like the game's, over the shipped content: the board world
// (global and game-start containers, the real save managers in a scratch folder) with the
// rewards, the task requirements and the orders installed at every level, a user-interface
// container between them and an island container below, as the scene installers build them.
//
//   OrdersWorld w;
//   w.Start({{0, 0, "Coffee", 0}});
//   w.Orders().ActiveOrders;   // the saved order record
//
// A second world over the first one's folder is a restart.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardTestSupport.h"
#include "data/records/CardPackEventState.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/DynamicOrderState.h"
#include "data/records/OrderState.h"
#include "data/records/RewardHistoryState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "framework/data/BindRecord.h"
#include "orders/ContinuousOrders.h"
#include "orders/OrdersInstall.h"
#include "producers/storage/MergeStorage.h"
#include "rewards/RewardsInstall.h"
#include "tasks/TasksInstall.h"

namespace OrdersTest {

using namespace Pebblefen;
using BoardTest::Item;
using Pebblefen::Orders::ContinuousOrders;
using Pebblefen::Orders::OrderWrapper;

class OrdersWorld {
public:
    using OrderState = Data::OrderState;
    // How long a serve runs with the card strip over the board: the items fly for a second, then
    // the card's reward burst (up to ten particles a reward, 0.1 s apart, a second each) lands
    // before the order service finishes.
    static constexpr double ServeSeconds = 4.5;

    explicit OrdersWorld(std::shared_ptr<TestSupport::TempFolder> folder = {},
                         std::shared_ptr<Framework::Data::IFileSystem> files = {})
        : w(std::move(folder), true, true, std::move(files)) {
        auto& g = w.global;
        Framework::Data::BindRecord<Data::CardPackEventState>(g, 0, true);
        Framework::Data::BindRecord<Data::OrderState>(g, 0, false);
        Framework::Data::BindRecord<Data::DynamicOrderState>(g, 0, true);
        for (const auto* subsystem : {&Tasks::kSubsystem, &Orders::kSubsystem})
            Framework::Core::InstallSubsystem(*subsystem, Framework::Core::InstallLevel::Global, g);
        w.installUserInterface = [this](Di::Container& c) {
            Tasks::InstallUserInterface(c);
            Orders::InstallUserInterface(c);
            if (installUserInterface) installUserInterface(c);
        };
        w.installGame = [this](Di::Container& c) {
            Tasks::InstallGame(c);
            Orders::InstallGame(c);
            if (installGame) installGame(c);
        };
        w.installWorld = [this](Di::Container& c) {
            if (beforeIsland) beforeIsland();
            Orders::InstallWorld(c);
            if (installWorld) installWorld(c);
        };
    }

    // The board's items (none given: the saved board stays), then every container started (the
    // order service runs its start).
    void Start(std::vector<Item> board) {
        w.BoardWith(std::move(board));
        Start();
    }
    // The boards here hold only the producers a test needs: the producer check at the start
    // reports the missing starters but gives none back.
    void Start() {
        if (!w.app.settings) w.ActiveServerValues(R"({"values": {"AutoRepairProducers": false}})");
        w.Start(false);
    }

    template <class T>
    T& Record() {
        return w.global.Resolve<Framework::Data::ISaveManager<T>>()->Data();
    }
    OrderState& Orders() { return Record<OrderState>(); }
    Producers::MergeStorage& Storage() { return *w.global.Resolve<Producers::MergeStorage>(); }
    template <class T>
    std::shared_ptr<T> InWorld() {
        return w.island->Resolve<T>();
    }

    // Extra bindings of a level, made after the subsystems' own.
    std::function<void(Di::Container&)> installUserInterface, installGame, installWorld;
    // Runs once the global, user-interface and game containers have started and before the
    // island's (the order service) starts: the records can be shaped there.
    std::function<void()> beforeIsland;

    Data::DataLoader& Loader() { return *w.global.Resolve<Data::DataLoader>(); }
    ContinuousOrders& Service() { return *w.island->Resolve<ContinuousOrders>(); }
    float Coins() { return w.Wallet().GetBalance(Data::CurrencyType::Coins); }
    // The active orders' ids in the order the strip shows them.
    std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        for (const auto& order : Service().GetRemainingOrders()) ids.push_back(order.Id);
        return ids;
    }
    OrderWrapper Wrapper(const std::string& id) {
        for (auto& order : Service().GetRemainingOrders())
            if (order.Id == id) return order;
        throw std::logic_error("no active order " + id);
    }
    // The reward queue of the main board, as "Type level" texts.
    std::vector<std::string> Queue() {
        std::vector<std::string> out;
        for (const auto& item : w.Saved().RewardQueue)
            out.push_back(Data::ToString(item.Type) + " " + std::to_string(item.Level));
        return out;
    }
    BoardTest::BoardWorld w;
};

}  // namespace OrdersTest
