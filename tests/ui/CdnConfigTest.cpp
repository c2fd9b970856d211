// The content hosts: the list read from a content folder, where "{ContentRoot}" names that same
// folder, and the choice of the host in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/RandomUtil.h"
#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Value.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "support/TempFolder.h"
#include "ui/CdnConfig.h"

namespace fs = std::filesystem;
using Pebblefen::Ui::CdnConfig;

namespace {

std::shared_ptr<CdnConfig> Read(const std::string& yaml) {
    return Pebblefen::Ui::ReadCdnConfig(Engine::ParseYaml(yaml, "CdnConfig.yaml"), "file:///games/content");
}

TEST(CdnConfigTest, TheContentRootStandsForTheFolderTheListCameFrom) {
    TestSupport::TempFolder tmp{"cdn-config"};
    // An ofstream does not create folders, so Data must exist before the list is written. Each
    // temporary stream closes at the end of its statement, which puts both files on disk before
    // the ContentSystem is made.
    fs::create_directories(tmp / "content" / "Data");
    std::ofstream(tmp / "content" / "catalog.yaml")
        << "version: 1\nentries:\n  CdnConfig: {path: Data/CdnConfig.yaml, type: data}\n";
    std::ofstream(tmp / "content" / "Data" / "CdnConfig.yaml")
        << "Hosts: [\"{ContentRoot}\", \"https://cdn.example/\"]\n";
    Engine::AppFiles files{tmp / "data"};
    Engine::ContentSystem content{tmp / "content", files};

    const auto& type = Pebblefen::Framework::Ui::AssetTypeRegistry::Global().Of<CdnConfig>();
    ASSERT_TRUE(type.accepts(content.EntryOf("CdnConfig")));
    // The registry's loader returns an untyped pointer and this cast checks nothing. It is right
    // only because `type` is the entry registered for CdnConfig.
    auto config = std::static_pointer_cast<CdnConfig>(type.load(content, content.EntryOf("CdnConfig")));
    ASSERT_EQ(config->Hosts.size(), 2u);
    EXPECT_EQ(config->Hosts[0], "file://" + fs::absolute(tmp / "content").lexically_normal().string());
    EXPECT_EQ(config->Hosts[1], "https://cdn.example") << "without its trailing slash";
}

// The three rejected lists fail for different reasons: a scheme that is neither web nor file, no
// host at all, and a single string where a list is needed.
TEST(CdnConfigTest, HostsMustBeWebOrFileAddressesAndThereMustBeOne) {
    EXPECT_THROW(Read("Hosts: [\"ftp://cdn.example\"]\n"), Engine::DataError);
    EXPECT_THROW(Read("Hosts: []\n"), Engine::DataError);
    EXPECT_THROW(Read("Hosts: \"https://cdn.example\"\n"), Engine::DataError);
    EXPECT_EQ(Read("Hosts: [\"{ContentRoot}/Remote\"]\n")->BaseUrl(), "file:///games/content/Remote");
}

TEST(CdnConfigTest, ADrawPicksAnyHostAndTheNextHostWrapsAround) {
    auto config = Read("Hosts: [\"https://a.example\", \"https://b.example\", \"https://c.example\"]\n");
    // The fixed seed makes the draws repeatable. Only the range 0 to 2 is checked, not which hosts
    // come up.
    Engine::SeededRandom random(7);
    for (int i = 0; i < 20; ++i) {
        config->Randomize(random);
        EXPECT_GE(config->Current, 0);
        EXPECT_LT(config->Current, 3);
    }
    // From the last of three hosts, index 2, the next one is index 0.
    config->Current = 2;
    config->NextHost();
    EXPECT_EQ(config->BaseUrl(), "https://a.example");
}

}  // namespace
