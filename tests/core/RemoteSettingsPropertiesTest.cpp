// Every key of the settings store, and every typed property of the framework's settings and of
// the core's views over the store, before anything is activated: each serves its in-code
// default, converted to the type it is read as, and the properties with a rule of their own
// (numbers widened, the prompt list) keep it.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "RemoteSettingsTestSupport.h"
#include "core/AttributionServerSettings.h"
#include "core/RawEventsSetting.h"

using Settings = Pebblefen::Core::RemoteSettings;
using Pebblefen::Core::RemoteSettingsDefaults;
using Pebblefen::Core::SettingType;
using Pebblefen::Core::SettingValue;

namespace {

// Values as text, so one table holds every property's type.
std::string Render(bool v) { return v ? "true" : "false"; }
std::string Render(int v) { return std::to_string(v); }
// Without a precision argument, to_chars writes the shortest text that reads back as the same T,
// so T decides the digits: 0.05f gives "0.05", but widened to double it would give
// "0.05000000074505806".
template <class T>
std::string Shortest(T v) {
    // The longest shortest-form double takes 24 characters, as in -1.7976931348623157e+308, so 64
    // leaves ample room and the conversion cannot run out of space.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}
// Float has its own overload so that it reaches Shortest without being widened first.
std::string Render(float v) { return Shortest(v); }
std::string Render(double v) { return Shortest(v); }
// Properties must hand over a std::string here. A const char* would pick the bool overload and
// render as "true", because pointer to bool outranks a conversion to std::string.
std::string Render(const std::string& v) { return v; }
std::string Render(const std::vector<std::string>& v) {
    std::string out = "[";
    // The separator goes before every element but the first, so empty elements stay visible:
    // Rating, an empty string and Survey give "[Rating||Survey]".
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "|" : "") + v[i];
    return out + "]";
}

// The store as a feature's view reads it (the test's world owns the service).
std::shared_ptr<Pebblefen::Core::IServerSettings> Store(Settings& s) {
    // The aliasing constructor with an empty owner yields a pointer that refers to s but owns
    // nothing: copies keep no count and never delete it. The store must therefore outlive every
    // view built on it.
    return std::shared_ptr<Pebblefen::Core::IServerSettings>(std::shared_ptr<void>(), &s);
}
Pebblefen::Core::AttributionServerSettings Attribution(Settings& s) {
    return Pebblefen::Core::AttributionServerSettings(Store(s));
}

// A world whose server never answers, so nothing is activated while the test reads.
class BeforeAnyActivation {
public:
    BeforeAnyActivation() {
        // The answer is due only after 100000 seconds of game time, and these tests run no frames.
        // The value is a marker: should it get in early, StartingGemBalance would read 1.
        world.Server(R"({"fetchDelaySeconds": 100000, "values": {"StartingGemBalance": 1}})");
        // The server file has to be written first, so that the started service meets the delay and
        // not a missing file, which answers at once.
        world.Start();
    }
    // The reference is into world, so the BeforeAnyActivation object must stay alive as a local
    // while the test reads.
    Settings& Service() { return *world.settings; }

    RemoteSettingsTest::RemoteSettingsWorld world;
};

// ---- Keys ----

class KeyDefault : public ::testing::TestWithParam<RemoteSettingsDefaults::Entry> {};

// Runs once per shipped key that has a default, each time in a fresh world, and compares the
// store's typed read with the table's entry. The entry's type picks the read, while its stored
// kind may differ and decides how the expected value is taken out.
TEST_P(KeyDefault, IsWhatTheKeyReadsBeforeActivation) {
    const auto& entry = GetParam();
    ASSERT_TRUE(entry.value.has_value());
    BeforeAnyActivation setup;
    auto& s = setup.Service();
    ASSERT_FALSE(s.IsReady());
    const SettingValue& stored = *entry.value;
    switch (entry.type) {
        case SettingType::Bool: EXPECT_EQ(s.GetCachedValue<bool>(entry.key), std::get<bool>(stored)); break;
        // A text default is compared as text, so it must be in plain decimal form: "3" matches,
        // whereas "03" would read as 3 and fail the comparison.
        case SettingType::Int:
            // Whole-number keys may keep their default as text ("3").
            if (auto* text = std::get_if<std::string>(&stored))
                EXPECT_EQ(std::to_string(s.GetCachedValue<int>(entry.key)), *text);
            else
                EXPECT_EQ(s.GetCachedValue<int>(entry.key), std::get<std::int32_t>(stored));
            break;
        case SettingType::Float:
            // A default kept as a double is narrowed before comparing, since the read yields a
            // float. EXPECT_FLOAT_EQ then allows 4 units in the last place.
            if (auto* d = std::get_if<double>(&stored))
                EXPECT_FLOAT_EQ(s.GetCachedValue<float>(entry.key), static_cast<float>(*d));
            else
                EXPECT_FLOAT_EQ(s.GetCachedValue<float>(entry.key), std::get<float>(stored));
            break;
        case SettingType::String:
            // std::get throws when the default is of another kind, which fails this key's case.
            EXPECT_EQ(s.GetCachedValue<std::string>(entry.key), std::get<std::string>(stored));
            break;
        case SettingType::Double: FAIL() << "no key is read as a double";
    }
}

// Keys without a default are left out because the test dereferences the entry's value.
std::vector<RemoteSettingsDefaults::Entry> KeysWithDefaults() {
    std::vector<RemoteSettingsDefaults::Entry> out;
    for (const auto& e : RemoteSettingsTest::ShippedDefaults().Entries())
        if (e.value) out.push_back(e);
    return out;
}

// gtest calls the generator while registering tests, so the shipped table is read before any test
// body runs. Keys become test names, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryKey, KeyDefault, ::testing::ValuesIn(KeysWithDefaults()),
                         [](const auto& testInfo) { return testInfo.param.key; });

// ---- Properties ----

struct PropertyRow {
    const char* name;
    // A plain function pointer: the lambdas in the table convert to it only as long as they
    // capture nothing.
    std::string (*read)(Settings&);
    // Has to match Render's output exactly, so a whole-valued double is written "0" and not "0.0".
    const char* expected;
};

// Names the property in a failure message instead of dumping the row's bytes.
void PrintTo(const PropertyRow& row, std::ostream* os) { *os << row.name; }

// Legend: the property, how the test reads it, what it gives before anything is activated
// (numbers in their shortest form, lists as [a|b]).
const std::vector<PropertyRow> kProperties = {
    {"PerfMonEnabled", [](Settings& s) { return Render(s.PerfMonEnabled()); }, "true"},
    {"PerfMonChance", [](Settings& s) { return Render(s.PerfMonChance()); }, "0.05"},
    {"PerfMonDeviceOverrides", [](Settings& s) { return Render(s.PerfMonDeviceOverrides()); }, ""},
    {"ShowBannerAds", [](Settings& s) { return Render(s.ShowBannerAds()); }, "false"},
    {"PromotionRefreshInterval", [](Settings& s) { return Render(s.PromotionRefreshInterval()); }, "60"},
    {"PromotionConfigUrl", [](Settings& s) { return Render(s.PromotionConfigUrl()); }, ""},
    {"NetworkStatusInterval", [](Settings& s) { return Render(s.NetworkStatusInterval()); }, "120"},
    {"NetworkStatusUrl", [](Settings& s) { return Render(s.NetworkStatusUrl()); }, "{ContentRoot}/status.txt"},
    {"InterstitialAdIntervalSecs", [](Settings& s) { return Render(s.InterstitialAdIntervalSecs()); }, "0"},
    {"ShinyRewardedButtons", [](Settings& s) { return Render(s.ShinyRewardedButtons()); }, "true"},
    {"EnableFirebaseScreenNameEvents", [](Settings& s) { return Render(s.EnableFirebaseScreenNameEvents()); }, "false"},
    {"FeedUrl", [](Settings& s) { return Render(s.FeedUrl()); }, "gs://pebblefen-local.appspot.com/Feed/en/feed.json"},
    {"IsSurveyEnabled", [](Settings& s) { return Render(s.IsSurveyEnabled()); }, "false"},
    {"SurveyConfigUrl", [](Settings& s) { return Render(s.SurveyConfigUrl()); }, ""},
    {"SurveyGemRewardAmount", [](Settings& s) { return Render(s.SurveyGemRewardAmount()); }, "30"},
    {"SurveyCooldownHours", [](Settings& s) { return Render(s.SurveyCooldownHours()); }, "48"},
    {"ForcedVersion", [](Settings& s) { return Render(s.ForcedVersion()); }, "0.0.0"},
    {"PromptVersion", [](Settings& s) { return Render(s.PromptVersion()); }, "0.0.0"},
    {"AppUpdateUrlAndroid", [](Settings& s) { return Render(s.AppUpdateUrlAndroid()); },
     "https://play.google.com/store/apps/details?id=com.pebblefen.game"},
    {"AppUpdateUrlApple", [](Settings& s) { return Render(s.AppUpdateUrlApple()); },
     "https://apps.apple.com/app/apple-store/id1000000000"},
    {"EnabledPrompts", [](Settings& s) { return Render(s.EnabledPrompts()); }, "[]"},
    {"DynamicLinkConfigUrl", [](Settings& s) { return Render(s.DynamicLinkConfigUrl()); }, ""},
    {"TwelveTraitsSurveyId", [](Settings& s) { return Render(s.TwelveTraitsSurveyId()); }, ""},
    {"TwelveTraitsApiKey", [](Settings& s) { return Render(s.TwelveTraitsApiKey()); }, ""},
    {"OfferCooldownHours", [](Settings& s) { return Render(s.OfferCooldownHours()); }, "0"},
    {"OfferConfigUrl", [](Settings& s) { return Render(s.OfferConfigUrl()); }, ""},
    {"AccumulatedAdRevenueThreshold",
     [](Settings& s) { return Render(Attribution(s).AccumulatedAdRevenueThreshold()); }, "0.5"},
    {"RawEvents", [](Settings& s) { return Render(Pebblefen::Core::RawEventsSetting(Store(s)).RawEvents()); }, "true"},
};

class PropertyDefault : public ::testing::TestWithParam<PropertyRow> {};

TEST_P(PropertyDefault, ServesItsKeysDefault) {
    BeforeAnyActivation setup;
    // The read returns a std::string, so the comparison with the const char* is by content, not by
    // address.
    EXPECT_EQ(GetParam().read(setup.Service()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EveryProperty, PropertyDefault, ::testing::ValuesIn(kProperties),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RemoteSettingsProperties, ServerValuesReachTheKeysAndThePropertiesThroughTheirRules) {
    RemoteSettingsTest::RemoteSettingsWorld world;
    // The kinds sent differ on purpose from the kinds read: OrderPointMultiplier comes as text and
    // is read as a float, and OfferCooldownHours comes as the whole number 12 and is read as a
    // double.
    world.Server(R"({"values": {
        "StartingGemBalance": 55, "IsSocialEnabled": false, "OrderPointMultiplier": "0.25",
        "MovementType": "Tap", "EnergyCostMultiplier": 3, "OfferCooldownHours": 12,
        "AccumulatedAdRevenueThreshold": 1.25, "EnabledPrompts": "Rating,,Survey", "RawEvents": false}})");
    auto& s = world.Start();
    // Start alone does not make the values available. Frames have to run until the check is over,
    // or IsReady below could still be false.
    world.RunUntilChecked();
    ASSERT_TRUE(s.IsReady());
    EXPECT_EQ(s.GetCachedValue<int>("StartingGemBalance"), 55);
    EXPECT_FALSE(s.GetCachedValue<bool>("IsSocialEnabled"));
    EXPECT_FLOAT_EQ(s.GetCachedValue<float>("OrderPointMultiplier"), 0.25f);
    EXPECT_EQ(s.GetCachedValue<std::string>("MovementType"), "Tap");
    EXPECT_EQ(s.GetCachedValue<int>("EnergyCostMultiplier"), 3);
    EXPECT_DOUBLE_EQ(s.OfferCooldownHours(), 12.0);
    EXPECT_DOUBLE_EQ(Attribution(s).AccumulatedAdRevenueThreshold(), 1.25);
    // The list is split at each comma and empty parts are kept, so "Rating,,Survey" gives three
    // elements, not two.
    EXPECT_EQ(s.EnabledPrompts(), (std::vector<std::string>{"Rating", "", "Survey"}));
    EXPECT_FALSE(Pebblefen::Core::RawEventsSetting(Store(s)).RawEvents());
}

TEST(RemoteSettingsProperties, FractionalMultiplierCannotBeReadAsAWholeNumber) {
    RemoteSettingsTest::RemoteSettingsWorld world;
    world.Server(R"({"values": {"EnergyCostMultiplier": 2.5}})");
    auto& s = world.Start();
    world.RunUntilChecked();
    // The fraction passes fetch and activation, and only the typed read refuses it. 2.5 is neither
    // cut to 2 nor replaced by the default, whereas the 3 in the test above reads normally.
    EXPECT_THROW(s.GetCachedValue<int>("EnergyCostMultiplier"), Backend::RemoteConfigError);
}

}  // namespace
