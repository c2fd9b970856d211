// The remote layout of the paired video and gem buttons: the setting's table, and the groups that
// follow it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "platform/engine/GameObject.h"
#include "purchases/ads/RewardedButtonGroup.h"
#include "purchases/ads/RewardedButtonLayoutSettings.h"

namespace {

using namespace Pebblefen;
using Purchases::RewardedButtonGroup;
using Purchases::RewardedButtonLayout;
using Purchases::RewardedButtonLayoutSettings;
using Purchases::RewardedButtonType;

// Holds one text for whatever setting is asked for: the name and type passed to a read are
// ignored. Set stands in for a settings update and calls the listeners before it returns, so a
// test can check the result on the next line.
class LayoutSetting final : public Core::IServerSettings {
public:
    const Core::SettingValue& ReadCachedValue(std::string_view, Core::SettingType) override { return value; }
    bool IsReady() const override { return true; }
    // The id is the count after the push, so ids start at 1 and the handler for id n sits at index
    // n - 1.
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)> handler) override {
        handlers.push_back(std::move(handler));
        return handlers.size();
    }
    // Empties the slot instead of erasing it. Erasing would shift the later handlers down and make
    // their ids point at the wrong one. An id beyond the count makes at() throw.
    void RemoveOnSettingsUpdated(ListenerId id) override { handlers.at(id - 1) = nullptr; }
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }
    // The value is replaced before the listeners run, because a listener that reads the setting
    // back during the call must find the new text.
    void Set(std::string text) {
        value = std::move(text);
        for (auto& h : handlers)
            if (h) h(*this);
    }
    Core::SettingValue value = std::string();
    std::vector<std::function<void(IServerSettings&)>> handlers;
};

// Keeps the condition text of each logged exception and drops the exception itself, so a case can
// state what was reported as a plain list of strings.
class Exceptions final : public Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view condition, const std::exception&) override { reported.emplace_back(condition); }
    std::vector<std::string> reported;
};

// One setting text and what must come of it. In the cases below a text raises a change or is
// reported, not both, and the empty text does neither.
struct LayoutCase {
    const char* setting;
    std::map<RewardedButtonType, RewardedButtonLayout> expected;  // the others: Default
    bool changeRaised;
    bool reported;
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// The change listener is added before Initialize, so the count covers the first read as well as
// the update. One change in total therefore also means that Initialize raised none for the empty
// text.
TEST_P(LayoutTable, ReadsTheSettingIntoTheTable) {
    auto setting = std::make_shared<LayoutSetting>();
    auto exceptions = std::make_shared<Exceptions>();
    // The test keeps its own pointer to the concrete type, since the list of reports is not part
    // of the interface the settings class receives.
    RewardedButtonLayoutSettings layouts(setting, std::shared_ptr<Framework::Core::IExceptionHandler>(exceptions));
    int changes = 0;
    layouts.OnRewardedButtonLayoutChange.Add([&] { ++changes; });
    layouts.Initialize();
    setting->Set(GetParam().setting);
    // Checks the values 0 to 5, including those a case does not list, so an entry that changed
    // another type's layout would show up. A type numbered above 5 is not checked until this bound
    // is raised.
    for (int t = 0; t <= 5; ++t) {
        const auto type = static_cast<RewardedButtonType>(t);
        const auto it = GetParam().expected.find(type);
        EXPECT_EQ(layouts.GetLayout(type), it == GetParam().expected.end() ? RewardedButtonLayout::Default : it->second)
            << GetParam().setting << " " << Purchases::ToString(type);
    }
    // One change per update, not per entry: the case with two entries, UpgradeGift and
    // DoubleOffline, still expects 1.
    EXPECT_EQ(changes, GetParam().changeRaised ? 1 : 0) << GetParam().setting;
    EXPECT_EQ(exceptions->reported, GetParam().reported
                                        ? std::vector<std::string>{"Error parsing RewardedButtonLayoutSettings"}
                                        : std::vector<std::string>{})
        << GetParam().setting;
}

// Entries are Type:Layout, separated by commas. The bad texts cover three faults in an entry: a
// type that does not exist (Sparkles), a layout that does not exist (Sideways) and a missing
// colon. All three give the same single report.
INSTANTIATE_TEST_SUITE_P(
    Settings, LayoutTable,
    ::testing::Values(LayoutCase{"", {}, false, false},
                      LayoutCase{"FreeStoreItem:NoVideo",
                                 {{RewardedButtonType::FreeStoreItem, RewardedButtonLayout::NoVideo}},
                                 true,
                                 false},
                      LayoutCase{"UpgradeGift:PrimaryGems,DoubleOffline:NoGems",
                                 {{RewardedButtonType::UpgradeGift, RewardedButtonLayout::PrimaryGems},
                                  {RewardedButtonType::DoubleOffline, RewardedButtonLayout::NoGems}},
                                 true,
                                 false},
                      // The entries before a bad one stay; no change is raised.
                      LayoutCase{"UpgradeGift:PrimaryVideo,Sparkles:NoGems",
                                 {{RewardedButtonType::UpgradeGift, RewardedButtonLayout::PrimaryVideo}},
                                 false,
                                 true},
                      LayoutCase{"UpgradeGift:Sideways", {}, false, true}, LayoutCase{"UpgradeGift", {}, false, true}));

// The second text does not mention FreeStoreItem, so its NoVideo from the first must be gone:
// updates replace the table and are not merged. After Dispose the third text has no effect, and
// the table can still be read with its last content, NoGems.
TEST(RewardedButtonLayouts, AnUpdateStartsFromDefaultAgain) {
    auto setting = std::make_shared<LayoutSetting>();
    RewardedButtonLayoutSettings layouts(setting);
    layouts.Initialize();
    setting->Set("FreeStoreItem:NoVideo");
    setting->Set("UpgradeGift:NoGems");
    EXPECT_EQ(layouts.GetLayout(RewardedButtonType::FreeStoreItem), RewardedButtonLayout::Default);
    EXPECT_EQ(layouts.GetLayout(RewardedButtonType::UpgradeGift), RewardedButtonLayout::NoGems);
    layouts.Dispose();
    setting->Set("UpgradeGift:NoVideo");
    EXPECT_EQ(layouts.GetLayout(RewardedButtonType::UpgradeGift), RewardedButtonLayout::NoGems);
}

// A group of two buttons and a label, in this order: video, gems, label.
struct Group {
    std::shared_ptr<Engine::GameObject> root = Engine::GameObject::Create("Group");
    std::shared_ptr<Engine::GameObject> video = Engine::GameObject::Create("btnVideo");
    std::shared_ptr<Engine::GameObject> gems = Engine::GameObject::Create("btnGems");
    std::shared_ptr<Engine::GameObject> label = Engine::GameObject::Create("Label");
    RewardedButtonGroup* group = nullptr;

    // The order of the SetParent calls gives the sibling indexes 0, 1 and 2 that the tests rely
    // on. The component finds its buttons by object name, so the two names must match those given
    // to Create above.
    explicit Group(const char* type) {
        video->SetParent(root.get());
        gems->SetParent(root.get());
        label->SetParent(root.get());
        group = &root->AddComponent<RewardedButtonGroup>();
        group->Type = type;
        group->VideoButton = "btnVideo";
        group->GemButton = "btnGems";
    }
    // Names the active children in sibling order, so one string checks both visibility and
    // position. With the gem button hidden it gives "btnVideo Label".
    std::string Shown() const {
        std::string out;
        for (const auto& child : root->Children())
            if (child->ActiveSelf()) out += (out.empty() ? "" : " ") + child->Name();
        return out;
    }
};

TEST(RewardedButtonGroups, FollowTheLayoutOfTheirTypeAndGoBackToTheirDefaults) {
    auto setting = std::make_shared<LayoutSetting>();
    auto layouts = std::make_shared<RewardedButtonLayoutSettings>(setting);
    layouts->Initialize();
    Group store("FreeStoreItem");
    Group gift("UpgradeGift");
    // Must come before Inject: the defaults have been taken by the time that returns, and this
    // hidden button is part of what the group has to go back to.
    store.gems->SetActive(false);  // made without its gem button showing
    store.group->Inject(layouts);
    gift.group->Inject(layouts);
    EXPECT_TRUE(store.group->DefaultsTaken());
    EXPECT_EQ(store.Shown(), "btnVideo Label");
    EXPECT_EQ(gift.Shown(), "btnVideo btnGems Label");

    // NoVideo does more than hide the video button: it also shows the gem button, which this group
    // hides by default.
    setting->Set("FreeStoreItem:NoVideo");
    EXPECT_EQ(store.Shown(), "btnGems Label");
    EXPECT_EQ(gift.Shown(), "btnVideo btnGems Label");  // another type stays at Default

    // The primary button moves to the end, behind the label, and the other one stays visible. For
    // the store group the video button goes from index 0 to index 2.
    setting->Set("FreeStoreItem:PrimaryVideo,UpgradeGift:PrimaryGems");
    EXPECT_EQ(store.Shown(), "btnGems Label btnVideo");
    EXPECT_EQ(gift.Shown(), "btnVideo Label btnGems");

    setting->Set("UpgradeGift:NoGems");  // the store item's group is Default again: as it was made
    EXPECT_EQ(store.Shown(), "btnVideo Label");
    // Shown leaves out hidden objects, so it cannot tell where the gem button is. The indexes
    // prove that the order was restored along with the visibility.
    EXPECT_EQ(store.video->SiblingIndex(), 0u);
    EXPECT_EQ(store.gems->SiblingIndex(), 1u);
    EXPECT_EQ(gift.Shown(), "btnVideo Label");
}

}  // namespace
