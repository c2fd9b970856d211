// The save-conflict popup: its numbers, device, saved-ago, older-version and play-time rules, and
// its two choices, on the shipped template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewSceneTestSupport.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/CompositeFormat.h"
#include "framework/data/RoundTripTime.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "ui/EventTrigger.h"
#include "ui/SaveConflictView.h"

using Pebblefen::Ui::SaveConflictView;
using Metadata = SaveConflictView::Metadata;

namespace {

// Tests the popup in two ways: its static rules for numbers, device names and versions directly,
// and the finished labels through the real view template. Open activates the view, sends it a
// ShowViewSignal with both sides' metadata and runs a frame and a layout; Label then reads the
// text. The text provider returns the key with its arguments in brackets, so an expectation shows
// which text was chosen and with what numbers. The view and the Ago helper share one manual clock,
// which keeps the ages exact.
class Texts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    std::string GetLocalString(std::string_view key) const override { return std::string(key); }
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg& a) const override {
        return std::string(key) + "(" + a.Format("") + ")";
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg& a,
                                        const Pebblefen::Framework::Core::FormatArg& b) const override {
        return std::string(key) + "(" + a.Format("") + "," + b.Format("") + ")";
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

struct IntCase {
    std::optional<std::string> value;  // none: the key is missing
    int expected;
};

class IntOfTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntOfTest, ReadsOnlyPlainWholeNumbers) {
    Metadata m;
    // Without a value the key is left out altogether, which is a different case from an empty
    // string.
    if (GetParam().value) m["GemBalance"] = *GetParam().value;
    EXPECT_EQ(SaveConflictView::IntOf(&m, "GemBalance"), GetParam().expected);
}

// Spaces around the number and a sign are accepted. A fraction, an exponent, a lone minus or a
// value past the int limit of 2147483647 (99999999999 here) gives 0 as a whole, not a part of it
// such as the 12 of 12.5.
INSTANTIATE_TEST_SUITE_P(Cases, IntOfTest,
                         ::testing::Values(IntCase{"42", 42}, IntCase{" -7 ", -7}, IntCase{"+3", 3}, IntCase{"12.5", 0},
                                           IntCase{"1e3", 0}, IntCase{"abc", 0}, IntCase{"", 0}, IntCase{"-", 0},
                                           IntCase{"99999999999", 0}, IntCase{std::nullopt, 0}));

TEST(SaveConflictRules, DeviceNames) {
    EXPECT_EQ(SaveConflictView::DeviceName(std::string("iPhone14,2")), "iPhone");
    EXPECT_EQ(SaveConflictView::DeviceName(std::string("iPad8,1")), "iPad");
    // Cut after 20 characters, counting spaces.
    EXPECT_EQ(SaveConflictView::DeviceName(std::string("Pixel 7 Pro with a long name")), "Pixel 7 Pro with a l");
    EXPECT_EQ(SaveConflictView::DeviceName(std::string("Pixel 7")), "Pixel 7");
    // No model stays no model, not an empty name, so the caller can leave it out.
    EXPECT_EQ(SaveConflictView::DeviceName(std::nullopt), std::nullopt);
}

struct VersionCase {
    const char* own;    // "" for none
    const char* other;  // "" for none
    bool older;
};

class OlderVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(OlderVersionTest, ComparesPartByPart) {
    Metadata own, other;
    // Tests the first character: an empty string in the table means that this side has no
    // AppVersion key.
    if (*GetParam().own) own["AppVersion"] = GetParam().own;
    if (*GetParam().other) other["AppVersion"] = GetParam().other;
    EXPECT_EQ(SaveConflictView::IsOlderVersion(&own, &other), GetParam().older)
        << GetParam().own << " against " << GetParam().other;
}

// Parts compare as numbers: 2 is below 10, though "1.10.0" sorts before "1.2.3" as text. An absent
// part ranks below 0, so 1.2 is older than 1.2.0. Versions with one part or five do not parse,
// like garbage: an unreadable own version is older than a readable one, but nothing is older than
// an unreadable or absent one.
INSTANTIATE_TEST_SUITE_P(Cases, OlderVersionTest,
                         ::testing::Values(VersionCase{"1.2.3", "1.10.0", true}, VersionCase{"1.10.0", "1.2.3", false},
                                           VersionCase{"1.2", "1.2.0", true}, VersionCase{"1.2.0", "1.2.0", false},
                                           VersionCase{"1.2.3", "garbage", false},
                                           VersionCase{"garbage", "1.2.3", true}, VersionCase{"", "1.0", true},
                                           VersionCase{"1.0", "", false}, VersionCase{"1", "2", false},
                                           VersionCase{"1.0.0.0.0", "1.0", true}));

class SaveConflictViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        auto loaded = UiTest::LoadViewScene(runtime, "Templates/Views/SaveConflictView");
        view = loaded.scene->FindObjectOfType<SaveConflictView>();
        auto overlay = loaded.overlay;
        manager = loaded.manager;
        view->Construct(std::make_shared<Texts>(), TestSupport::Lend<Engine::IClock>(clock),
                        std::make_shared<Pebblefen::Ui::BindingContext>(), overlay, manager, nullptr, nullptr, {});
    }
    // The quiet switch outlives the fixture, so it is put back for the tests that follow.
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    void Open(SaveConflictView::SaveConflictData data) {
        // A choice closes the view by deactivating it, so a second Open in the same test must
        // switch it on again.
        view->Owner()->SetActive(true);
        view->Show(Pebblefen::Ui::SignalView::ShowViewSignal{
            .ViewToShow = Pebblefen::Ui::ViewType::Of<SaveConflictView>(), .Data = std::move(data)});
        runtime.RunFrame(0.1);
        ui.Layout();
    }
    std::string Ago(std::chrono::seconds age) {
        return Pebblefen::Framework::Data::RoundTripTime::Format(clock.UtcNow() - age);
    }
    std::string Label(const Engine::Ref<Engine::Text>& t) { return t.Get()->text; }
    void Tap(const Engine::Ref<Engine::GameObject>& button) {
        Engine::PointerEventData e;
        // Calls the click handlers directly, without a screen position or hit test, so a covered
        // button would react too.
        for (auto& h : button.Get()->GetComponent<Pebblefen::Ui::EventTrigger>()->PointerClick) h(e);
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Pebblefen::Framework::Ui::ViewDisplayManager> manager;
    // Owned by the loaded scene, not by the fixture.
    SaveConflictView* view = nullptr;
};

TEST_F(SaveConflictViewTest, AnEmptyCloudSideShowsZeroesLevelOneAndOnlyTheOlderVersionWarning) {
    // The remote side has no keys at all. Levels are stored from zero and shown one higher: 4
    // gives 5, and an absent level reads 0 and gives 1. The play time of 3725.5 s shows as 1 h 2
    // min, the rest being dropped.
    Open({.Remote = {},
          .Local = Metadata{{"TasksCompleted", "12"},
                            {"PlayerLevel", "4"},
                            {"GemBalance", "30"},
                            {"CoinBalance", "12.5"},
                            {"AppVersion", "1.2.0"},
                            {"DeviceModel", "iPhone14,2"},
                            {"PlayTime", "3725.5"}}});
    EXPECT_EQ(Label(view->LocalTaskProgress), "12 Tasks");
    EXPECT_EQ(Label(view->LocalXpLevel), "5");
    EXPECT_EQ(Label(view->LocalGemBalance), "30");
    EXPECT_EQ(Label(view->LocalCoinBalance), "0") << "a fractional balance reads 0";
    EXPECT_EQ(Label(view->LocalSaveInfo), "iPhone - v1.2.0\nSAVE_CONFLICT_THIS_DEVICE\nSAVE_CONFLICT_PLAY_TIME(1,2)");
    EXPECT_EQ(Label(view->RemoteTaskProgress), "0 Tasks");
    EXPECT_EQ(Label(view->RemoteXpLevel), "1");
    // There is no device, time or play time, so those lines are left out. An absent version counts
    // as older than the local 1.2.0, so the warning remains.
    EXPECT_EQ(Label(view->RemoteSaveInfo), "<color=#B03A2E>SAVE_CONFLICT_OLDER_VERSION</color>");
}

struct AgoCase {
    int seconds;
    const char* text;
};

class SavedAgoTest : public SaveConflictViewTest, public ::testing::WithParamInterface<AgoCase> {};

TEST_P(SavedAgoTest, UsesTheLargestFittingUnit) {
    Open({.Remote = Metadata{{"SavedUtc", Ago(std::chrono::seconds(GetParam().seconds))}}, .Local = std::nullopt});
    EXPECT_EQ(Label(view->RemoteSaveInfo), GetParam().text);
}

// Ages are rounded down: 3599 / 60 gives 59 minutes. Hours run up to 47, so a single day still
// reads as hours, and 48 h gives 2 days.
INSTANTIATE_TEST_SUITE_P(Cases, SavedAgoTest,
                         ::testing::Values(AgoCase{59, "SAVE_CONFLICT_SAVED_JUST_NOW"},
                                           AgoCase{60, "SAVE_CONFLICT_SAVED_MINUTES(1)"},
                                           AgoCase{3599, "SAVE_CONFLICT_SAVED_MINUTES(59)"},
                                           AgoCase{47 * 3600, "SAVE_CONFLICT_SAVED_HOURS(47)"},
                                           AgoCase{48 * 3600, "SAVE_CONFLICT_SAVED_DAYS(2)"}));

TEST_F(SaveConflictViewTest, AnUnreadableTimeOrPlayTimeDropsItsLine) {
    // Neither side has a version, so no warning line is added either.
    Open({.Remote = Metadata{{"SavedUtc", "yesterday"}, {"PlayTime", "long"}, {"DeviceModel", "Pixel 7"}}});
    EXPECT_EQ(Label(view->RemoteSaveInfo), "Pixel 7");
}

TEST_F(SaveConflictViewTest, EachChoiceRunsItsActionThenCloses) {
    std::vector<std::string> chosen;
    Open({.ChooseLocal = [&] { chosen.push_back(view->Owner()->ActiveSelf() ? "local (open)" : "local"); },
          .ChooseRemote = [&] { chosen.push_back("remote"); }});
    Tap(view->UseLocalButton);
    EXPECT_EQ(chosen, std::vector<std::string>{"local (open)"}) << "the action runs before the close";
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    Open({.ChooseRemote = [&] { chosen.push_back("remote"); }});
    Tap(view->UseCloudButton);
    EXPECT_EQ(chosen.back(), "remote");
    Open({});
    // ChooseLocal is empty here; calling an empty std::function would throw, so the view has to
    // check it first.
    Tap(view->UseLocalButton);  // no action: only closes
    EXPECT_FALSE(view->Owner()->ActiveSelf());
}

}  // namespace
