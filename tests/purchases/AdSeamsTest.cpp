// The ad kinds the game keeps without showing: the banner's place and the interstitial's
// controller, and the development substitutes of the providers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/DefaultServerSettings.h"
#include "framework/ui/IBannerPositionView.h"
#include "purchases/ads/AdNetworkBannerProvider.h"
#include "purchases/ads/BannerPositionController.h"
#include "purchases/ads/CorePurchaseStatus.h"
#include "purchases/ads/EditorBannerAdProvider.h"
#include "purchases/ads/EmptyAdProvider.h"
#include "support/LogCapture.h"

namespace {

using namespace Pebblefen::Purchases;

class RecordingBannerView final : public Pebblefen::Framework::Ui::IBannerPositionView {
public:
    // The cast keeps the text short: -170.0f is recorded as "lower -170", where to_string of the
    // float would give "lower -170.000000".
    void LowerBannerPosition(float offset) override { calls.push_back("lower " + std::to_string(int(offset))); }
    void RaiseBannerPosition() override { calls.push_back("raise"); }
    std::vector<std::string> calls;
};

class BannerSettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    bool ShowBannerAds() override { return show; }
    // The id is the handler's position plus one, so the first handler gets 1 and
    // RemoveOnCoreSettingsUpdated subtracts one again.
    ListenerId AddOnCoreSettingsUpdated(std::function<void(ICoreServerSettings&)> handler) override {
        handlers.push_back(std::move(handler));
        return handlers.size();
    }
    // The slot is emptied, not erased, so ids given out earlier still point at their own handlers.
    void RemoveOnCoreSettingsUpdated(ListenerId id) override { handlers.at(id - 1) = nullptr; }
    void Update() {
        // Emptied slots are skipped because calling an empty std::function throws. A handler must
        // not add another one here, since push_back may move the vector under the loop.
        for (auto& h : handlers)
            if (h) h(*this);
    }
    bool show = false;
    std::vector<std::function<void(ICoreServerSettings&)>> handlers;
};

class BoughtStatus final : public IPurchaseStatus {
public:
    bool HasPurchasedAnyItem() const override { return bought; }
    bool bought = false;
};

struct BannerCase {
    const char* legend;
    bool showBannerAds;
    bool bought;
    // The complete list of view calls expected, so an extra call fails the case too.
    std::vector<std::string> view;
    const char* logged;
};

class BannerUpdate : public ::testing::TestWithParam<BannerCase> {};

// Over the game's banner provider (no banner, no height) and a tall development one.
TEST_P(BannerUpdate, HidesForBuyersAndWithTheSettingOffShowsOtherwise) {
    TestSupport::LogCapture log;
    auto view = std::make_shared<RecordingBannerView>();
    auto settings = std::make_shared<BannerSettings>();
    auto status = std::make_shared<BoughtStatus>();
    settings->show = GetParam().showBannerAds;
    status->bought = GetParam().bought;
    // This provider is 170 high, which is where the table's "lower -170" comes from.
    BannerPositionController banner(view, settings, status, std::make_shared<EditorBannerAdProvider>());
    banner.UpdateBanner();
    EXPECT_EQ(view->calls, GetParam().view) << GetParam().legend;
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, GetParam().logged)) << GetParam().legend;
}

// All four mixes of the two flags: only the setting on without a purchase lowers the banner, by
// the negated height.
INSTANTIATE_TEST_SUITE_P(
    Table, BannerUpdate,
    ::testing::Values(BannerCase{"setting off", false, false, {"raise"}, "hiding banner"},
                      BannerCase{"a buyer", true, true, {"raise"}, "hiding banner"},
                      BannerCase{"a buyer, setting off", false, true, {"raise"}, "hiding banner"},
                      BannerCase{"no purchase, setting on", true, false, {"lower -170"}, "showing banner"}));

TEST(BannerPosition, ShowsNothingWithTheSettingOffAndHidesOnAPurchaseOnceAttached) {
    auto view = std::make_shared<RecordingBannerView>();
    auto settings = std::make_shared<BannerSettings>();
    auto status = std::make_shared<BoughtStatus>();
    BannerPositionController banner(view, settings, status, std::make_shared<AdNetworkBannerProvider>());
    banner.ShowBanner();
    EXPECT_TRUE(view->calls.empty());

    // As the game has it: no handler attached, a purchase and a settings update change nothing.
    status->OnPurchaseSuccess.Raise("test", "Premium1");
    settings->Update();
    EXPECT_TRUE(view->calls.empty());

    banner.AttachHandlers();
    settings->show = true;
    settings->Update();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"lower 0"}));  // the game's banners take no height
    // `bought` is still false and the setting is on, so asking again would show the banner. The
    // "raise" proves that the event itself hides it.
    status->OnPurchaseSuccess.Raise("test", "Premium1");
    EXPECT_EQ(view->calls, (std::vector<std::string>{"lower 0", "raise"}));

    // With the setting still on, a handler left attached would add a third call here.
    banner.Dispose();
    status->OnPurchaseSuccess.Raise("test", "Premium1");
    settings->Update();
    EXPECT_EQ(view->calls.size(), 2u);
}

TEST(CorePurchaseStatus, SaysNothingWasBought) { EXPECT_FALSE(CorePurchaseStatus().HasPurchasedAnyItem()); }

TEST(AdSubstitutes, TheDevelopmentBannerAndTheEmptyNetworkDoWhatTheySay) {
    TestSupport::LogCapture log;
    EditorBannerAdProvider banner;
    EXPECT_FLOAT_EQ(banner.BannerHeight(), 170.0f);
    banner.Init();
    banner.RemoveBannerAd();
    // Comparing the whole list also proves the order, and that BannerHeight logs nothing.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Banner initialized", "RemoveBannerAd"}));

    EmptyAdProvider empty;
    empty.Init();
    empty.InitBanners();
    // Lookups of unknown placements answer with empty text instead of throwing.
    EXPECT_EQ(empty.GetPlacementId("MoreEnergy"), "");
    EXPECT_EQ(empty.GetPlacementName("0f17a3007e62aa0a"), "");
    EXPECT_TRUE(empty.GetPlacements().empty());
}

}  // namespace
