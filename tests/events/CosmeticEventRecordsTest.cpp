// What the order rewards and the bonus-button event read of the cosmetic events: each runs while
// its record names an instance, and an empty name (a record loaded from an older file) is none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/records/ThriftShopEventState.h"
#include "events/CosmeticEventRecords.h"
#include "events/CosmeticProgressionEventState.h"
#include "support/RecordStub.h"

namespace {

using namespace Pebblefen;

TEST(CosmeticEventRecords, EachEventRunsWhileItsRecordNamesAnInstance) {
    struct Case {
        std::optional<std::string> progression, thrift;
        bool progressionRuns, thriftRuns;
    };
    for (const Case& k : std::vector<Case>{{std::nullopt, std::nullopt, false, false},
                                           {"CosmeticProgressionEvent__1", std::nullopt, true, false},
                                           {std::nullopt, "ThriftShopEvent__1", false, true},
                                           {"", "", false, false},
                                           {"CosmeticProgressionEvent__2", "ThriftShopEvent__2", true, true}}) {
        auto progression = std::make_shared<TestSupport::RecordStub<Events::CosmeticProgressionEventState>>();
        auto thrift = std::make_shared<TestSupport::RecordStub<Data::ThriftShopEventState>>();
        progression->record.ActiveEventInstance = k.progression;
        thrift->record.ActiveEventInstance = k.thrift;
        const Events::CosmeticEventRecords records(progression, thrift);
        EXPECT_EQ(records.IsCosmeticProgressionActive(), k.progressionRuns) << k.progression.value_or("(none)");
        EXPECT_EQ(records.IsThriftShopActive(), k.thriftRuns) << k.thrift.value_or("(none)");
    }
}

}  // namespace
