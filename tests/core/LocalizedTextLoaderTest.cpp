/*
 * Checks that preloaded text tables come back grouped by label and keyed by the language at the
 * end of their address. A fake asset source lists addresses and loads them at once; the asset
 * loader preloads from it, and LocalizedTextLoader then reads what the asset loader holds.
 * Preloading has to come before GetText.
 */
#include "core/LocalizedTextLoader.h"

#include <gtest/gtest.h>

#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/IAssetLoads.h"
#include "platform/base/Clock.h"

namespace {
using Pebblefen::Core::Language;
using Pebblefen::Framework::Ui::AddressableAssetLoader;
using Pebblefen::Framework::Ui::AssetOperation;
using Pebblefen::Framework::Ui::AssetType;
using Pebblefen::Framework::Ui::TextAsset;

// Text tables under a label, each loaded at once.
class TextTables : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    AssetOperation Load(const std::string& address, const AssetType&) override {
        auto op = AssetOperation::Start(address);
        op.Succeed(typeid(TextAsset), std::make_shared<TextAsset>(TextAsset{address, "KEY," + address}));
        return op;
    }
    std::vector<std::string> Locations(const std::string& label, const AssetType&) override {
        std::vector<std::string> out;
        // A match at position 0 means the address starts with the label, which keeps UIStrings/fr
        // out of BootstrapStrings.
        for (const auto& a : addresses)
            if (a.rfind(label, 0) == 0) out.push_back(a);
        return out;
    }
    std::vector<std::string> addresses;
};

TEST(LocalizedTextLoader, GivesTheLabelsTablesByTheLanguageInTheirAddress) {
    TextTables tables;
    // Of the five bootstrap addresses only en and de name a language a table can have: xx is
    // unknown, and a number or auto is left out as well, hence the size of 2 below.
    tables.addresses = {"BootstrapStrings/en", "BootstrapStrings/de",   "BootstrapStrings/xx",
                        "BootstrapStrings/1",  "BootstrapStrings/auto", "UIStrings/fr"};
    Engine::ManualClock clock;
    auto registry = std::make_shared<AddressableAssetLoader>(tables, clock);
    registry->PreloadAssetLabelAsync<TextAsset>("BootstrapStrings");
    registry->PreloadAssetLabelAsync<TextAsset>("UIStrings");

    Pebblefen::Core::LocalizedTextLoader loader(registry);
    auto boot = loader.GetText("BootstrapStrings");
    ASSERT_EQ(boot.size(), 2u);
    EXPECT_EQ(boot.at(Language::en)->text, "KEY,BootstrapStrings/en");
    EXPECT_EQ(boot.at(Language::de)->text, "KEY,BootstrapStrings/de");
    EXPECT_TRUE(loader.GetText("TaskStrings").empty());
}

}  // namespace
