// A dialog blocks the offer popups from its start to its end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/di/SignalBus.h"
#include "shop/OfferPopupBlocker.h"
#include "shop/PackSignals.h"
#include "tasks/dialog/DialogSignals.h"
#include "tutorial/engine/TutorialSignals.h"

namespace Pebblefen {
namespace {

// The blocker turns a dialog's start and end into one block signal each, true and then false. The
// inner scope ends its life while the bus lives on, so a later dialog must leave the list at two.
TEST(OfferPopupBlocker, BlocksFromADialogsStartToItsEnd) {
    auto bus = std::make_shared<Di::SignalBus>("Offers");
    bus->DeclareSignal<Tasks::DialogStartedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Tasks::DialogEndedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Shop::BlockOfferPopupSignal>().OptionalSubscriber();
    std::vector<bool> blocked;
    auto sub = bus->Subscribe<Shop::BlockOfferPopupSignal>(
        [&blocked](const Shop::BlockOfferPopupSignal& s) { blocked.push_back(s.IsBlocked); });
    {
        Shop::OfferPopupBlocker blocker(bus);
        // The tutorial's hold signal is not declared on this bus, and Initialize() has to work
        // without it.
        blocker.Initialize();
        bus->Fire(Tasks::DialogStartedSignal{true});
        bus->Fire(Tasks::DialogEndedSignal{});
        EXPECT_EQ(blocked, (std::vector<bool>{true, false}));
    }
    bus->Fire(Tasks::DialogStartedSignal{false});
    EXPECT_EQ(blocked.size(), 2u) << "a blocker that is gone hears nothing";
}

// The blocker combines two holds, and offers are free only when both are off. Hold on gives true,
// dialog start gives true, and dialog end still gives true because the tutorial holds on. Only the
// tutorial's release gives false. Each of the four events sends a signal, even when the value
// stays the same.
TEST(OfferPopupBlocker, ATutorialHoldOutlastsADialogsEnd) {
    auto bus = std::make_shared<Di::SignalBus>("Offers");
    bus->DeclareSignal<Tasks::DialogStartedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Tasks::DialogEndedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Tutorial::TutorialOfferHoldSignal>().OptionalSubscriber();
    bus->DeclareSignal<Shop::BlockOfferPopupSignal>().OptionalSubscriber();
    std::vector<bool> blocked;
    auto sub = bus->Subscribe<Shop::BlockOfferPopupSignal>(
        [&blocked](const Shop::BlockOfferPopupSignal& s) { blocked.push_back(s.IsBlocked); });
    Shop::OfferPopupBlocker blocker(bus);
    blocker.Initialize();
    bus->Fire(Tutorial::TutorialOfferHoldSignal{true});
    bus->Fire(Tasks::DialogStartedSignal{true});
    bus->Fire(Tasks::DialogEndedSignal{});
    bus->Fire(Tutorial::TutorialOfferHoldSignal{false});
    EXPECT_EQ(blocked, (std::vector<bool>{true, true, true, false})) << "offers show once neither holds them";
}

}  // namespace
}  // namespace Pebblefen
