// A currency reward sent flying (the grant waits for the particle): granted exactly once however
// the handler treats the flight, and at once when nobody flies it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RewardsWorld.h"

namespace {

using namespace RewardsTest;

struct HandlerCase {
    const char* name;
    bool subscribed;  // a handler hears the signal
    int callsAtOnce;  // completions it runs as it hears it
    bool keeps;       // it keeps the completion for the arrival
    int gemsBeforeArrival;
};

const HandlerCase kHandlers[] = {
    {"NobodyFliesIt", false, 0, false, 4},
    {"TheHandlerCompletesOnArrival", true, 0, true, 0},
    {"TheHandlerCompletesTwiceAtOnce", true, 2, false, 4},
    {"TheHandlerCompletesAtOnceAndAgainOnArrival", true, 1, true, 4},
};

class CurrencyFlight : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(CurrencyFlight, GrantsOnce) {
    RewardsWorld w;
    w.subs.pop_back();  // the world's own handler, which completes every flight at once
    std::vector<std::function<void()>> kept;
    if (GetParam().subscribed)
        w.subs.push_back(w.bus->Subscribe<SendCurrencySignal>([&](const SendCurrencySignal& s) {
            for (int i = 0; i < GetParam().callsAtOnce; ++i) s.OnComplete();
            if (GetParam().keeps) kept.push_back(s.OnComplete);
        }));
    w.Handler();
    Pebblefen::Data::RewardData gems;
    gems.Type = Pebblefen::Data::RewardType::Currency;
    gems.Currency = Pebblefen::Data::CurrencyType::Gems;
    gems.Value = "4";
    const int before = w.Wallet().GemBalance();
    w.bus->Fire(RewardSignalHandler::GrantSpriteRewardSignal{{100, 100}, gems, "Sticker"});
    EXPECT_EQ(w.Wallet().GemBalance() - before, GetParam().gemsBeforeArrival);
    for (auto& arrive : kept) arrive();
    for (auto& arrive : kept) arrive();
    EXPECT_EQ(w.Wallet().GemBalance() - before, 4);
}

INSTANTIATE_TEST_SUITE_P(Handlers, CurrencyFlight, ::testing::ValuesIn(kHandlers),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
