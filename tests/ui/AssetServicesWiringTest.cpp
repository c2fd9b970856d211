// The asset services built by a container the way the installers bind them: mapping assets and
// the variant configuration come from the preloaded-asset registry.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "framework/ui/TextAsset.h"
#include "platform/di/Container.h"
#include "ui/AssetVariantLoader.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/CommonSprites.h"

using namespace Pebblefen;
using namespace Pebblefen::Framework::Ui;

namespace {

// Preloads four data assets into a registry and lets a container build the atlas, variant and
// common sprite services from them. The registry serves both as the container's asset source and
// as a service dependency. The order counts: objects are provided, then preloaded, then bound by
// address, and the container is started before the services are resolved and questioned.
TEST(AssetServicesWiringTest, TheContainerBuildsTheAssetServicesFromPreloadedAssets) {
    ServiceTest::LogCapture log;
    auto loads = std::make_shared<AssetTest::ManualLoads>();
    // Set before the preloads, because the loop below reads Succeeded right after PreloadAsset
    // returns; a load left pending would stop the test there.
    loads->completeAtOnce = true;
    auto customization = std::make_shared<Data::CustomizationLayerData>();
    customization->AtlasMapping.Insert(Ui::AtlasAssetLoader::PortraitReferenceLayer, "Atlas/Avatar");
    auto items = std::make_shared<Data::AtlasMappingData>();
    items->AtlasMapping.Insert("Wood_0", "Atlas/Items");
    auto gameData = std::make_shared<Data::GameData>();
    gameData->Shop = "UI/Gift";
    loads->Provide("CustomizationLayerData", customization);
    loads->Provide("MergeTilesAtlasMapping", items);
    loads->Provide("GameData", gameData);
    loads->Provide("AssetVariantConfig", std::make_shared<Ui::AssetVariantConfig>());
    Engine::ManualClock clock;
    auto registry = std::make_shared<AddressableAssetLoader>(*loads, clock);
    // Address and type name are passed separately because they can differ: MergeTilesAtlasMapping
    // is an AtlasMappingData, and the other three use one name for both.
    for (auto [address, type] :
         {std::pair{"CustomizationLayerData", "CustomizationLayerData"},
          std::pair{"MergeTilesAtlasMapping", "AtlasMappingData"}, std::pair{"GameData", "GameData"},
          std::pair{"AssetVariantConfig", "AssetVariantConfig"}})
        ASSERT_TRUE(registry->PreloadAsset(address, type).Succeeded()) << address;

    Di::Container container("Preloader");
    // One registry is bound under two types: IAssetSource is what FromAsset bindings read through,
    // and the concrete type is what the variant loader takes.
    container.Bind<Di::IAssetSource>().FromInstance(std::shared_ptr<Di::IAssetSource>(registry));
    container.Bind<AddressableAssetLoader>().FromInstance(registry);
    container.Bind<IAssetLoads>().FromInstance(std::shared_ptr<IAssetLoads>(loads));
    container.Bind<Engine::IClock>().FromInstance(std::make_shared<Engine::ManualClock>());
    container.Bind<Ui::IAssetErrorReports>().FromInstance(std::make_shared<AssetTest::RecordingAnalytics>());
    container.Bind<Ui::IAssetVariantSettings>().FromInstance(std::make_shared<Ui::DefaultAssetVariantSettings>());
    container.Bind<Data::CustomizationLayerData>().FromAsset("CustomizationLayerData");
    container.Bind<Data::AtlasMappingData>().FromAsset("MergeTilesAtlasMapping");
    container.Bind<Data::GameData>().FromAsset("GameData");
    container.BindInterfacesAndSelfTo<Ui::AtlasAssetLoader>();
    container.BindInterfacesAndSelfTo<Ui::AssetVariantLoader>();
    container.BindInterfacesAndSelfTo<Ui::CommonSprites>();
    container.Start();

    auto atlases = container.Resolve<Ui::AtlasAssetLoader>();
    // One customization entry and one item entry with different names give 1 + 1 = 2.
    EXPECT_EQ(atlases->AtlasMapping().size(), 2u);
    // No object was provided for this atlas, so its load stays pending even with completeAtOnce;
    // the address is recorded when the load starts, which is enough here.
    EXPECT_EQ(loads->started.back(), "Atlas/Avatar");  // the portrait layer, preloaded at start
    // With a default-built configuration and the default settings the address is its own current
    // variant.
    EXPECT_EQ(container.Resolve<Data::IAssetVariants>()->CurrentVariant("TileConfig"), "TileConfig");
    // The text comes from the Shop field of the preloaded GameData.
    EXPECT_EQ(container.Resolve<Framework::Ui::ICommonSprites>()->Gift(), "UI/Gift");
}

}  // namespace
