// Currency analytics: a gain is a credit and anything else a debit, with the change's fields in
// order; pass points earned by filling an order name the running pass's deluxe bonus, and no other
// change does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ISendAnalyticsCommand.h"
#include "rewards/CurrencyEventSender.h"
#include "rewards/IDeluxeOrderBonus.h"

namespace {

using namespace Pebblefen;
using Data::CurrencyType;
using Framework::Core::EventParameters;
using Signal = Rewards::CurrencyEventSender::CurrencyEventSignal;

// Records what the sender sends. Invoke appends to both lists, so names[i] and sent[i] belong to
// the same call.
class SentEvents final : public Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view eventName, EventParameters& parameters) override {
        names.emplace_back(eventName);
        // The parameters arrive by non-const reference, so the list keeps a copy that stays as it
        // was at the moment of sending.
        sent.push_back(parameters);
    }
    // An error event leaves no trace in the lists, so these tests would not notice one.
    void InvokeError(std::string_view, EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<std::string> names;
    std::vector<EventParameters> sent;
};

// A pass whose answer the test sets directly. An empty value means a pass that has no deluxe bonus
// to name.
class Bonus final : public Rewards::IDeluxeOrderBonus {
public:
    std::optional<int> DeluxeBonusOrderCurrency() override { return value; }
    std::optional<int> value;
};

TEST(CurrencyEventSender, AGainIsACreditAndALossADebitWithTheChangesFieldsInOrder) {
    auto analytics = std::make_shared<SentEvents>();
    Rewards::CurrencyEventSender sender(nullptr, analytics);
    // The event method is called directly, so the null first constructor argument is enough here.
    // The signal holds currency, amount, reason, balance and transaction id, while the sent fields
    // start with the transaction id and end with the reason.
    sender.OnCurrencyEvent(Signal{CurrencyType::Coins, 25, "FillOrder", 125, "t-1"});
    // Minus 0.5 is exact in binary, so the text "-0.5" below does not depend on rounding.
    sender.OnCurrencyEvent(Signal{CurrencyType::Gems, -0.5f, "Shop", 3, "t-2"});
    ASSERT_EQ(analytics->names, (std::vector<std::string>{"CurrencyCredit", "CurrencyDebit"}));
    EXPECT_EQ(analytics->sent[0], (EventParameters{{"TransactionId", "t-1"},
                                                   {"Type", "Coins"},
                                                   {"Value", "25"},
                                                   {"Balance", "125"},
                                                   {"Reason", "FillOrder"}}));
    EXPECT_EQ(analytics->sent[1][2], (std::pair<std::string, std::string>{"Value", "-0.5"}));
}

struct BonusCase {
    const char* name;
    CurrencyType currency;
    float amount;
    const char* reason;
    bool servedByAPass;
    std::optional<int> bonus;
    // The bonus text expected in the event, or empty when the event must carry no such field at
    // all.
    std::optional<std::string> named;
};

class DeluxeBonusTable : public testing::TestWithParam<BonusCase> {};

TEST_P(DeluxeBonusTable, OnlyPassPointsOfAFilledOrderNameTheBonus) {
    const auto& c = GetParam();
    auto analytics = std::make_shared<SentEvents>();
    auto bonus = std::make_shared<Bonus>();
    bonus->value = c.bonus;
    // Both branches spell out the Optional type because the conditional operator needs one common
    // type. The empty one stands for a game with no pass.
    Rewards::CurrencyEventSender sender(
        nullptr, analytics,
        c.servedByAPass ? Di::Optional<Rewards::IDeluxeOrderBonus>(bonus) : Di::Optional<Rewards::IDeluxeOrderBonus>());
    sender.OnCurrencyEvent(Signal{c.currency, c.amount, c.reason, 10, "t"});
    ASSERT_EQ(analytics->sent.size(), 1u);
    const auto& parameters = analytics->sent[0];
    // Five fields are always sent and the bonus is a sixth. An empty bonus field would therefore
    // fail too: it must be absent.
    ASSERT_EQ(parameters.size(), c.named ? 6u : 5u);
    if (c.named) {
        EXPECT_EQ(parameters.back(), (std::pair<std::string, std::string>{"DeluxeBonus", *c.named}));
    }
}

// The later rows change one thing each from the first. With no pass, the 2 set on the bonus object
// never reaches the sender, so nothing is named. The sign of the amount does not matter: -4 still
// names the bonus.
INSTANTIATE_TEST_SUITE_P(
    Table, DeluxeBonusTable,
    testing::Values(
        BonusCase{"DeluxeOwnerFillingAnOrder", CurrencyType::PassPoints, 4, "FillOrder", true, 2, "2"},
        BonusCase{"ADebitOfOrderPointsToo", CurrencyType::PassPoints, -4, "FillOrder", true, 2, "2"},
        BonusCase{"TrackNotOwned", CurrencyType::PassPoints, 4, "FillOrder", true, std::nullopt, std::nullopt},
        BonusCase{"NoPassInTheGame", CurrencyType::PassPoints, 4, "FillOrder", false, 2, std::nullopt},
        BonusCase{"PointsFromAnotherReason", CurrencyType::PassPoints, 4, "Milestone", true, 2, std::nullopt},
        BonusCase{"CoinsOfAFilledOrder", CurrencyType::Coins, 4, "FillOrder", true, 2, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
