// The recovery's definitions: the one the game runs is found by its name, and an instance that
// ran with a past definition finds it among the preloaded variants by their address; an unknown
// name, or an address that holds another kind of definition, finds none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "community/RankedRewardService.h"
#include "data/CommunityEventData.h"
#include "data/DataLoader.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/IAssetLoads.h"
#include "platform/base/Clock.h"
#include "rewards/RewardsWorld.h"

namespace {

namespace Data = Pebblefen::Data;
using Pebblefen::Framework::Ui::AddressableAssetLoader;
using Pebblefen::Framework::Ui::AssetOperation;
using Pebblefen::Framework::Ui::AssetType;

// Past definitions of the three kinds, each loaded at once under its label.
class PastVariants final : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    AssetOperation Load(const std::string& address, const AssetType&) override {
        auto op = AssetOperation::Start(address);
        if (address == "CommunityEventAutumn") {
            auto d = std::make_shared<Data::CommunityEventData>();
            d->GroupRegistrationScore = 7;
            op.Succeed(typeid(Data::CommunityEventData), d);
        } else if (address == "PvpCommunityEventAutumn") {
            auto d = std::make_shared<Data::PvpCommunityEventData>();
            d->GroupRegistrationScore = 3;
            op.Succeed(typeid(Data::PvpCommunityEventData), d);
        } else if (address == "EndgameEventAutumn") {
            auto d = std::make_shared<Data::EndgameEventData>();
            op.Succeed(typeid(Data::EndgameEventData), d);
        }
        return op;
    }
    std::vector<std::string> Locations(const std::string& label, const AssetType&) override {
        if (label == "CommunityEventVariants") return {"CommunityEventAutumn"};
        if (label == "PvpCommunityEventVariants") return {"PvpCommunityEventAutumn"};
        if (label == "EndgameEventVariants") return {"EndgameEventAutumn"};
        return {};
    }
};

TEST(RankedEventDefinitions, APastInstanceFindsItsPreloadedDefinition) {
    PastVariants loads;
    Engine::ManualClock clock;
    auto assets = std::make_shared<AddressableAssetLoader>(loads, clock);
    assets->PreloadAssetLabelAsync<Data::CommunityEventData>("CommunityEventVariants");
    assets->PreloadAssetLabelAsync<Data::PvpCommunityEventData>("PvpCommunityEventVariants");
    assets->PreloadAssetLabelAsync<Data::EndgameEventData>("EndgameEventVariants");
    auto loader = RewardsTest::RewardsWorld().data;
    Pebblefen::Community::LoadedRankedEventDefinitions definitions(loader, assets);
    Pebblefen::Community::LoadedRankedEventDefinitions currentOnly(loader);

    // The running definitions, by their names.
    const std::string community = loader->CommunityEventData().CachedName;
    if (!community.empty()) {
        EXPECT_EQ(definitions.Community(community), &loader->CommunityEventData());
        EXPECT_EQ(currentOnly.Community(community), &loader->CommunityEventData());
    }
    // The past ones, among the variants.
    ASSERT_NE(definitions.Community("CommunityEventAutumn"), nullptr);
    EXPECT_EQ(definitions.Community("CommunityEventAutumn")->GroupRegistrationScore, 7);
    ASSERT_NE(definitions.Pvp("PvpCommunityEventAutumn"), nullptr);
    EXPECT_EQ(definitions.Pvp("PvpCommunityEventAutumn")->GroupRegistrationScore, 3);
    EXPECT_NE(definitions.Endgame("EndgameEventAutumn"), nullptr);
    EXPECT_EQ(currentOnly.Community("CommunityEventAutumn"), nullptr) << "without the preloaded variants";
    // An address of another kind, an unknown name, no name.
    EXPECT_EQ(definitions.Pvp("CommunityEventAutumn"), nullptr);
    EXPECT_EQ(definitions.Community("PvpCommunityEventAutumn"), nullptr);
    EXPECT_EQ(definitions.Community("CommunityEventNever"), nullptr);
    EXPECT_EQ(definitions.Endgame(""), nullptr);
}

}  // namespace
