// The shipped placeholder atlases against the shipped mappings: preloaded the way the boot does
// it, every sprite either mapping names resolves, with no miss reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetTestSupport.h"
#include "data/GameData.h"
#include "support/Lend.h"
#include "ui/AtlasAssetLoader.h"

using namespace Pebblefen;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = PF_CONTENT_DIR;

// A content folder holding the shipped mapping assets and atlases under their addresses (the
// atlas addresses as the art list gives them).
fs::path MakeShippedPack(const fs::path& root) {
    // The catalog is put together as YAML text, one line per asset, and written once all files are
    // copied.
    std::string catalog = "version: 1\nentries:\n";
    for (const char* data : {"GameData", "MergeTilesAtlasMapping", "CustomizationLayerData"}) {
        fs::create_directories(root / "Data");
        fs::copy_file(kContent / "Data" / (std::string(data) + ".yaml"), root / "Data" / (std::string(data) + ".yaml"));
        catalog += "  " + std::string(data) + ": Data/" + data + ".yaml\n";
    }
    fs::create_directories(root / "Art");
    const Engine::Value art = Engine::LoadYamlFile((kContent / "Art" / "atlases.yaml").string());
    for (const auto& atlas : art.At("atlases").Items()) {
        // An atlas has a file name and an address, and the two may differ: files are copied by
        // name, while the catalog lists them by address.
        const std::string file = atlas.At("file").Text();
        for (const char* ext : {".png", ".atlas.yaml"})
            fs::copy_file(kContent / "Art" / (file + ext), root / "Art" / (file + ext));
        // The Atlas group is what lets the test preload all the atlases with one label, without
        // naming any of them.
        catalog += "  " + atlas.At("address").Text() + ": {path: Art/" + file + ".atlas.yaml, groups: [Atlas]}\n";
    }
    TestSupport::WriteText(root / "catalog.yaml", catalog);
    return root;
}

// Loads run only when the test works off the queue, so each request is followed by a loop that
// empties it before results are read. The steps are preloading, building the atlas loader from the
// loaded mappings, then asking for every mapped sprite.
TEST(ShippedArtTest, EveryMappedSpriteResolvesFromTheShippedAtlases) {
    ServiceTest::LogCapture log;
    ServiceTest::TempFolder tmp("shipped-art");
    Engine::ManualClock clock;
    Engine::AppFiles files(tmp / "data");
    Engine::ContentSystem content(MakeShippedPack(tmp / "content"), files);
    Framework::Ui::AssetLoadQueue loads(content);
    Framework::Ui::AddressableAssetLoader registry(loads, clock);

    // Joins the four preloads into one operation, so a single check after the queue is empty
    // covers them all.
    auto all = Framework::Ui::AssetOperation::Group({
        registry.PreloadAsset("GameData", "GameData"),
        registry.PreloadAsset("MergeTilesAtlasMapping", "AtlasMappingData"),
        registry.PreloadAsset("CustomizationLayerData", "CustomizationLayerData"),
        registry.PreloadAssetLabel("Atlas", "SpriteAtlas"),
    });
    while (loads.QueuedCount() > 0) loads.RunLoads();
    ASSERT_TRUE(all.Succeeded()) << all.ErrorMessage();
    EXPECT_FALSE(registry.GetAsset<Data::GameData>("GameData")->Shop.empty());

    auto analytics = std::make_shared<AssetTest::RecordingAnalytics>();
    Ui::AtlasAssetLoader atlases(
        Di::Optional<Data::CustomizationLayerData>(
            registry.GetAsset<Data::CustomizationLayerData>("CustomizationLayerData")),
        Di::Optional<Data::AtlasMappingData>(registry.GetAsset<Data::AtlasMappingData>("MergeTilesAtlasMapping")),
        analytics, TestSupport::Lend<Framework::Ui::IAssetLoads>(loads), std::make_shared<Engine::ManualClock>());
    // An empty mapping would let the loop below pass without testing a single sprite.
    ASSERT_FALSE(atlases.AtlasMapping().empty());
    std::vector<std::string> unresolved;
    for (const auto& [name, reference] : atlases.AtlasMapping()) {
        // The name is copied into the callback under its own capture. A null sprite means it was
        // not found, and the name is noted so the failure can show it.
        atlases.LoadSpriteAsync(name, [&unresolved, name = name](std::shared_ptr<Engine::Sprite> s) {
            if (!s) unresolved.push_back(name);
        });
        while (loads.QueuedCount() > 0) loads.RunLoads();
    }
    // The message is built only if the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(unresolved.empty()) << "first unresolved: " << unresolved.front();
    // A miss the loader reported fails the test as well, even if every callback received a sprite.
    for (const auto& r : analytics->reports) ADD_FAILURE() << r.message << " " << r.parameters.begin()->second;
}

}  // namespace
