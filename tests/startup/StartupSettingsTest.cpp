// The boot chain's and the world loader's views of the remote settings: each property reads its
// own key from the one store its container reaches, with the key's default until the server's
// value is activated, and the readiness of that store.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/RemoteSettingsTestSupport.h"
#include "startup/RemoteBootSettings.h"
#include "startup/RemoteWorldLoadSettings.h"

namespace {

// The boot scene's and the preload scene's containers below the app-wide one that binds the
// store, each binding its view as start-up's install functions do.
class StartupSettings {
public:
    explicit StartupSettings(const std::string& server) {
        world.Server(server);
        world.Start();
        boot.Bind<Pebblefen::Startup::IBootSettings>().To<Pebblefen::Startup::RemoteBootSettings>().AsSingle();
        preload.Bind<Pebblefen::Startup::IWorldLoadSettings>()
            .To<Pebblefen::Startup::RemoteWorldLoadSettings>()
            .AsSingle();
    }
    Pebblefen::Startup::IBootSettings& Boot() { return *boot.Resolve<Pebblefen::Startup::IBootSettings>(); }
    Pebblefen::Startup::IWorldLoadSettings& WorldLoad() {
        return *preload.Resolve<Pebblefen::Startup::IWorldLoadSettings>();
    }

    RemoteSettingsTest::RemoteSettingsWorld world;
    Di::Container boot{"Bootstrap", &world.container};
    Di::Container preload{"Preloader", &world.container};
};

struct Property {
    const char* name;
    std::function<std::string(StartupSettings&)> read;
    const char* byDefault;  // before anything is activated
    const char* served;     // once the server's values below are activated
};

void PrintTo(const Property& p, std::ostream* os) { *os << p.name; }

std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(float v) { return std::to_string(v); }

const char* const kServer = R"({"values": {
    "FirebaseDependencyCheck": true, "IdentityEnabled": true, "AssetVariant": "1.0.0:blue",
    "AssetVersion": "1.0.0:7", "BootLoadingPriorityChance": 0.25, "BootGcCollectChance": 0.5,
    "CheckForAssetUpdates": false, "PerfMonEnabled": false, "PerfMonChance": 0.75}})";

// Legend: the property, how it is read, its value by default, its value from kServer.
const Property kProperties[] = {
    {"Ready", [](StartupSettings& s) { return Text(s.Boot().IsReady()) + "," + Text(s.WorldLoad().IsReady()); },
     "false,false", "true,true"},
    {"FirebaseDependencyCheck", [](StartupSettings& s) { return Text(s.Boot().FirebaseDependencyCheck()); }, "false",
     "true"},
    {"IdentityEnabled", [](StartupSettings& s) { return Text(s.Boot().IdentityEnabled()); }, "false", "true"},
    {"AssetVariantForThisVersion",
     [](StartupSettings& s) { return s.Boot().GetSettingForVersion(s.Boot().AssetVariant(), "1.0.0", "default"); },
     "default", "blue"},
    {"AssetVersionForThisVersion",
     [](StartupSettings& s) { return s.Boot().GetSettingForVersion(s.Boot().AssetVersion(), "1.0.0", "x"); }, "0", "7"},
    {"BootLoadingPriorityChance", [](StartupSettings& s) { return Text(s.Boot().BootLoadingPriorityChance()); },
     "1.000000", "0.250000"},
    {"BootGcCollectChance", [](StartupSettings& s) { return Text(s.Boot().BootGcCollectChance()); }, "0.000000",
     "0.500000"},
    {"CheckForAssetUpdates", [](StartupSettings& s) { return Text(s.Boot().CheckForAssetUpdates()); }, "true", "false"},
    {"PerfMon",
     [](StartupSettings& s) {
         return Text(s.Boot().PerfMonEnabled()) + "," + Text(s.Boot().PerfMonChance()) + "," +
                Text(s.WorldLoad().PerfMonEnabled()) + "," + Text(s.WorldLoad().PerfMonChance());
     },
     "true,0.050000,true,0.050000", "false,0.750000,false,0.750000"},
};

class StartupSetting : public testing::TestWithParam<Property> {};

TEST_P(StartupSetting, ReadsItsKeyBeforeAndAfterActivation) {
    {
        StartupSettings before(R"({"fetchDelaySeconds": 100000, "values": {}})");
        EXPECT_EQ(GetParam().read(before), GetParam().byDefault);
    }
    StartupSettings after(kServer);
    after.world.RunUntilChecked();
    EXPECT_EQ(GetParam().read(after), GetParam().served);
}

INSTANTIATE_TEST_SUITE_P(EveryProperty, StartupSetting, testing::ValuesIn(kProperties),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
