// The settings popup of the shipped template over a local backend: each switch flips its face,
// writes and asks to save its option, sets the mixer and the loops and reports the change;
// opening clears the badge and fills the id, version and last-save rows, and slides the window
// up; the id copies with "Copied!"; contact support opens the help page with the player's id
// whether or not the support upload went through; the navigation buttons; the account section
// and the features not built yet stay hidden. Tables: the last-save text and the escaping.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "accounts/EmailLinkCommand.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/records/SettingsState.h"
#include "framework/core/EnvironmentConfig.h"
#include "framework/core/Haptics.h"
#include "framework/core/ICoreGameData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/Versioning.h"
#include "framework/data/CloudTestSupport.h"
#include "framework/data/RoundTripTime.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/WebRequests.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/Files.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "support/ShippedContent.h"
#include "ui/AudioClips.h"
#include "ui/CreditsView.h"
#include "ui/EventTrigger.h"
#include "ui/ISettingsViewSettings.h"
#include "ui/ITextEffects.h"
#include "ui/MessageView.h"
#include "ui/SettingsView.h"
#include "ui/SettingsViewOpener.h"

using TestSupport::ShippedPath;

namespace {

using Pebblefen::Data::SettingsState;
using Pebblefen::Ui::SettingsView;
using Pebblefen::Ui::SignalView;
using Pebblefen::Ui::ViewType;
namespace fs = std::filesystem;

// Stands in for the remote switches. The fields are public so a test can change one before Open,
// as the community test does with discord; left alone, identity and collection history are on and
// the community link is off.
class Settings final : public Pebblefen::Ui::ISettingsViewSettings {
public:
    bool IdentityEnabled() override { return identity; }
    bool IsDiscordEnabled() override { return discord; }
    std::string DiscordUrl() override { return "https://community.pebblefen.example/"; }
    bool IsCollectionHistoryEnabled() override { return collectionHistory; }
    std::string HelpSiteHost() override { return "help.pebblefen.example"; }
    // Collection history is on, yet the account section test expects its button hidden, so that
    // hiding does not depend on this switch.
    bool identity = true, discord = false, collectionHistory = true;
};

// One string serves both as the privacy address and as the bundle location. The navigation test
// empties it halfway through to check that an empty address opens no link.
class GameData final : public Pebblefen::Framework::Core::ICoreGameData {
public:
    const std::string& PrivacyPolicyUrl() const override { return url; }
    // Throwing turns a read of the environment by the settings into a visible failure instead of a
    // made-up value the test would pass over.
    const Pebblefen::Framework::Core::EnvironmentConfig& GetEnvironmentConfig() const override {
        throw std::logic_error("the settings read no environment");
    }
    bool UseLocalBundles() const override { return false; }
    const std::string& AssetBundleLocation() const override { return url; }
    std::string url = "https://pebblefen.example/privacy";
};

// Carries a session id and otherwise does little: times read as zero and the setters other than
// SetMetadata drop their value. The guid is made afresh for each instance, so tests compare
// against session->guid and never against a fixed text.
class Session final : public Pebblefen::Framework::Core::IPlayerSessionData {
public:
    void SetLastIncidentId(const Pebblefen::Framework::Core::Guid&) override {}
    const MetadataMap& Metadata() const override { return metadata; }
    void SetMetadata(MetadataMap m) override { metadata = std::move(m); }
    Engine::UtcTime LastInterstitialTime() const override { return {}; }
    Engine::UtcTime LastRewardedAdWatchedTime() const override { return {}; }
    void SetLastRewardedAdWatchedTime(Engine::UtcTime) override {}
    const Pebblefen::Framework::Core::Guid& SessionGuid() const override { return guid; }
    float SessionStartTime() const override { return 0; }
    void IncrementLowMemoryWarning() override {}
    int LowMemoryCount() const override { return 0; }
    MetadataMap metadata;
    Pebblefen::Framework::Core::Guid guid = Pebblefen::Framework::Core::Guid::NewGuid();
};

// Keeps the named events in the order they were sent. Toggles() depends on that order, and the
// support tests look at the last entry.
class Analytics final : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Pebblefen::Framework::Core::EventParameters& p) override {
        // The name arrives as a view that may not outlive the call, so it is stored as a string of
        // its own.
        events.push_back({std::string(name), p});
    }
    void InvokeError(std::string_view, Pebblefen::Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<TestSupport::SentEvent> events;
};

// Prints a duration as a bare count of seconds, so the last-save table can tell exactly which
// duration was passed: 7200 seconds reads "7200s". The other formats return empty text.
class Formatter final : public Pebblefen::Framework::Core::INumberFormatter {
public:
    std::string ToKmb(double, int, bool) const override { return {}; }
    std::string FormatDuration(Pebblefen::Framework::Core::TimeSpan) const override { return {}; }
    std::string FormatDurationWithSeconds(Pebblefen::Framework::Core::TimeSpan d) const override {
        // duration_cast drops any fraction of a second, so 59.9 seconds would print as "59s".
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count()) + "s";
    }
    std::string DecimalFormat(double) const override { return {}; }
};

// Keeps the text of each effect, but only the position and shape of the latest one. The shape
// holds delay, start scale, end scale, duration and distance, in that order.
class TextEffects final : public Pebblefen::Ui::ITextEffects {
public:
    void SpawnTextEffect(const std::string& text, Engine::Vec2 position, float delay, float startScale, float endScale,
                         float duration, float distance) override {
        spawned.push_back(text);
        at = position;
        shape = {delay, startScale, endScale, duration, distance};
    }
    std::vector<std::string> spawned;
    Engine::Vec2 at;
    std::vector<float> shape;
};

class SettingsViewTest : public CloudTest::CloudFixture {
protected:
    // The order matters: the template source must be in place before the scene that names a
    // template loads, and the view, clips, overlay, manager and save command must exist before
    // Construct hands them over.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        // Turns a template address into a file of the shipped content, so "Templates/SettingsView"
        // loads "Templates/SettingsView.yaml" below PF_CONTENT_DIR.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        // The overlay and the popup both start inactive. This lets Construct supply the
        // dependencies first and leaves it to Open to switch the popup on.
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/SettingsView
        active: false
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        // The popup is still inactive here, so this lookup has to reach inactive objects as well.
        view = scene.FindObjectOfType<SettingsView>();
        auto& sounds = runtime.Scenes().InstantiateData(
            Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Data/AudioClips.yaml"), nullptr);
        clips = sounds.GetComponent<Pebblefen::Ui::AudioClips>();
        // The fixed seed makes any random choice drawn from this source the same on every run.
        clips->Construct(device, std::make_shared<Engine::SeededRandom>(3));
        overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Pebblefen::Framework::Ui::SharedOverlayView>();
        manager = std::make_shared<Pebblefen::Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Pebblefen::Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(),
            Di::Optional<Pebblefen::Framework::Core::ICoreServerSettings>());
        // Signals are declared before anything subscribes or fires. SetUp adds no listener for
        // ResetPositionSignal, only the navigation test does, so it has to be allowed to go
        // unheard.
        bus->DeclareSignal<SignalView::ShowViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<SignalView::HideViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<SettingsView::ResetPositionSignal>().OptionalSubscriber();
        // Records the name of each view asked for instead of showing it: a test sees the request
        // in opened, and no other view has to exist in the scene.
        subs.push_back(bus->Subscribe<SignalView::ShowViewSignal>(
            [this](const SignalView::ShowViewSignal& s) { opened.push_back(s.ViewToShow.Name()); }));
        subs.push_back(bus->Subscribe<SignalView::HideViewSignal>(
            [this](const SignalView::HideViewSignal& s) { hidden.push_back(s.ViewToHide.Name()); }));
        versioning->SetBuildNumber("7");
        versioning->SetAssetVersion("3");
        // Built on the tampering storage, so the support tests can inspect the uploads and make
        // one break off.
        saveCommand = MakeSaveCommand(storage);
        Construct();
    }
    // Undoes the quiet log from SetUp, which would otherwise carry over into the tests that run
    // next in the same process.
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Kept apart from SetUp so that a test can replace a member and construct the view again. It
    // passes on whatever the members hold at that moment.
    void Construct() {
        // A shared pointer that shares an empty owner: it points at clips but owns nothing, so
        // letting it go never deletes the component, which belongs to its game object.
        std::shared_ptr<Pebblefen::Ui::AudioClips> borrowed(std::shared_ptr<void>{}, clips);
        view->Construct(
            borrowed, haptics,
            Di::Optional<SettingsView::SettingsRecord>(std::shared_ptr<SettingsView::SettingsRecord>(record)), settings,
            session, events, saveCommand, gameData, AuthOf(), nullptr, formatter, versioning,
            Di::Optional<Pebblefen::Ui::ITextEffects>(effects), links, clipboard, preferences, ClockOf(),
            std::make_shared<Pebblefen::Ui::BindingContext>(), overlay, manager, bus, nullptr, tweener);
    }
    // Opens the popup as the presenter does: active, shown, given its (empty) data.
    void Open() {
        view->Owner()->SetActive(true);
        // One short frame runs between switching the object on and showing it, so the popup has
        // lived through a frame before it is given its data.
        runtime.RunFrame(0.01);
        view->Show(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<SettingsView>()});
        // No frame runs after Show, so the slide is still at its start when Open returns. The
        // opening test relies on this to find the window below its place.
        ui.Layout();
    }
    // Paths start at the popup's own object, as in "Window/CloseButton". Face and Label use the
    // result directly, so their path must exist and carry the component they read.
    Engine::GameObject* At(const std::string& path) { return view->Owner()->Find(path); }
    // Calls the trigger's click handler directly, without searching for what lies under the
    // pointer, so it checks what a tap does and not whether the tap would reach the object. A
    // failed ASSERT ends this helper only; the calling test goes on.
    void Tap(const std::string& path) {
        auto* object = At(path);
        ASSERT_NE(object, nullptr) << path;
        auto* trigger = object->GetComponent<Pebblefen::Ui::EventTrigger>();
        ASSERT_NE(trigger, nullptr) << path << " takes no tap";
        Engine::PointerEventData tap;
        // The copy test expects the "Copied!" effect at exactly this point, so change both
        // together.
        tap.position = {300, 500};
        trigger->OnPointerClick(tap);
    }
    std::string Face(const std::string& path) { return At(path)->GetComponent<Engine::Image>()->sprite; }
    std::string Label(const std::string& path) { return At(path)->GetComponent<Engine::Text>()->text; }
    float Volume(const char* setting) {
        // Starts at 1, which is neither of the levels the tests expect (0 and -80), so a failed
        // read cannot look like a right answer.
        float db = 1;
        EXPECT_TRUE(clips->Mixer->GetFloat(setting, db));
        return db;
    }
    // Gives each ToggleSetting event as text such as "Music=False", in the order sent. Other
    // events are skipped, so a test can compare the whole list without knowing what else was
    // reported.
    std::vector<std::string> Toggles() const {
        std::vector<std::string> out;
        for (const auto& e : events->events)
            if (e.name == "ToggleSetting")
                out.push_back(CloudTest::Param(e.parameters, "Type") + "=" + CloudTest::Param(e.parameters, "Value"));
        return out;
    }

    // Drives only the runtime. The last-save time is measured with the inherited clock, so running
    // frames for the slide does not age the save.
    Engine::ManualClock viewClock;
    // Members are built in the order they are declared and destroyed in reverse. The runtime
    // therefore has to stand before the web requests, UI, tweener and audio device that use it.
    Engine::Runtime runtime{viewClock};
    Engine::WebRequests web{runtime};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Engine::Tweener> tweener = std::make_shared<Engine::Tweener>(runtime);
    // The device takes its time from the runtime, so sounds move on with the frames a test runs
    // and not with real time.
    std::shared_ptr<Engine::SilentAudioDevice> device =
        std::make_shared<Engine::SilentAudioDevice>(&ShippedPath, [this] { return runtime.GetTime().time; });
    std::shared_ptr<Pebblefen::Framework::Ui::ViewDisplayManager> manager;
    std::shared_ptr<Pebblefen::Framework::Ui::SharedOverlayView> overlay;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::vector<Di::Subscription> subs;
    std::vector<std::string> opened, hidden;
    // The view changes record->record in place, while record->saved shows what the last save took.
    // The tests use requests for the saves asked for and forced for those made at once.
    std::shared_ptr<TestSupport::RecordStub<SettingsState>> record =
        std::make_shared<TestSupport::RecordStub<SettingsState>>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Analytics> events = std::make_shared<Analytics>();
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
    std::shared_ptr<Formatter> formatter = std::make_shared<Formatter>();
    std::shared_ptr<TextEffects> effects = std::make_shared<TextEffects>();
    std::shared_ptr<Engine::RecordingUrlOpener> links = std::make_shared<Engine::RecordingUrlOpener>();
    std::shared_ptr<Engine::Clipboard> clipboard = std::make_shared<Engine::Clipboard>();
    std::shared_ptr<Pebblefen::Framework::Core::Haptics> haptics =
        std::make_shared<Pebblefen::Framework::Core::Haptics>(
            Di::Optional<Pebblefen::Framework::Core::IHapticDevice>{});
    // The web requests are a plain member of the fixture, so the shared pointer gets a deleter
    // that does nothing; the usual one would delete an object that was never allocated on its own.
    std::shared_ptr<Pebblefen::Framework::Core::Versioning> versioning =
        std::make_shared<Pebblefen::Framework::Core::Versioning>(
            std::shared_ptr<Engine::WebRequests>(&web, [](auto*) {}), fs::path(), "1.2.0");
    std::shared_ptr<CloudTest::TamperingStorage> storage =
        std::make_shared<CloudTest::TamperingStorage>(backend->Storage());
    std::shared_ptr<Pebblefen::Framework::Data::CloudSaveCommand> saveCommand;
    // Both pointers are borrowed from objects the runtime instantiated. They are null until SetUp
    // finds them, and the fixture never deletes them.
    SettingsView* view = nullptr;
    Pebblefen::Ui::AudioClips* clips = nullptr;
};

// ---- The switches ----

struct SwitchCase {
    const char* name;  // the row under Window/Options
    // A pointer to member lets a single test body read whichever option the row names, as
    // record->record.*c.field.
    bool SettingsState::*field;
    const char* type;    // the event's "Type"
    const char* volume;  // the mixer setting it sets, or none
    bool loop;           // whether it pauses a loop
};

// The fixture already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SwitchTest : public SettingsViewTest, public ::testing::WithParamInterface<SwitchCase> {};

// Taps each switch twice, off and on again, so both directions are checked and the option ends
// where it began.
TEST_P(SwitchTest, ATapFlipsTheFaceWritesAndSavesTheOptionAppliesItAndReportsIt) {
    const SwitchCase& c = GetParam();
    Open();
    const std::string path = std::string("Window/Options/") + c.name + "/Switch";
    // Every option in the table has to be on in a fresh record. A row whose option starts off
    // would fail here, before the first tap.
    EXPECT_EQ(Face(path), "Atlas/Ui/ToggleOn");
    // Counted after Open, because opening can ask for saves of its own. The check below wants more
    // than this count, not exactly one more.
    const int saves = record->requests;
    Tap(path);
    EXPECT_EQ(Face(path), "Atlas/Ui/ToggleOff");
    EXPECT_FALSE(record->record.*c.field);
    EXPECT_GT(record->requests, saves) << "saved without the close button (a tap beside the popup closes it)";
    if (c.volume) {
        // The mixer works in decibels: -80 stands for switched off and 0 for unchanged volume.
        // Rows without a mixer setting hold a null name and skip this.
        EXPECT_EQ(Volume(c.volume), -80);
    }
    // Every row but Music picks the ambient loop here, Sound and Vibration included. That does no
    // harm, since the pointer is used only where c.loop is true.
    auto* loop = std::string(c.name) == "Music" ? clips->Music.Get() : clips->Ambient.Get();
    if (c.loop) {
        // Paused, not merely silent: the loop has to be held here so that the second tap can be
        // seen to set it playing again.
        EXPECT_TRUE(loop->IsPaused());
    }
    if (std::string(c.name) == "Vibration") {
        EXPECT_FALSE(haptics->IsEnabled);
    }

    Tap(path);
    EXPECT_EQ(Face(path), "Atlas/Ui/ToggleOn");
    EXPECT_TRUE(record->record.*c.field);
    if (c.volume) {
        EXPECT_EQ(Volume(c.volume), 0);
    }
    if (c.loop) {
        EXPECT_TRUE(loop->IsPlaying());
    }
    if (std::string(c.name) == "Vibration") {
        EXPECT_TRUE(haptics->IsEnabled);
    }
    // The whole list is compared, so each tap must report exactly once and opening must report no
    // toggle. The Music row expects "Music=False" and then "Music=True".
    EXPECT_EQ(Toggles(), (std::vector<std::string>{std::string(c.type) + "=False", std::string(c.type) + "=True"}));
}

// Sound has a mixer setting but no loop to pause. PastDialogs reports itself as "PastDialogTab",
// which is why the row name and the event type are separate columns. The last argument names each
// case after its row; gtest needs those names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Options, SwitchTest,
    ::testing::Values(SwitchCase{"Music", &SettingsState::IsMusicEnabled, "Music", "MusicVol", true},
                      SwitchCase{"Sound", &SettingsState::IsSoundEnabled, "Sound", "SfxVol", false},
                      SwitchCase{"Ambient", &SettingsState::IsAmbientEnabled, "Ambient", "AmbientVol", true},
                      SwitchCase{"Vibration", &SettingsState::IsVibrationEnabled, "Vibration", nullptr, false},
                      SwitchCase{"MergeHints", &SettingsState::IsMergeHintsEnabled, "MergeHints", nullptr, false},
                      SwitchCase{"PastDialogs", &SettingsState::IsPastDialogTabEnabled, "PastDialogTab", nullptr,
                                 false}),
    [](const auto& param) { return std::string(param.param.name); });

// The record is changed before Open, so the faces have to come from the saved options and not from
// the template's own sprites. Sound stays on as the contrast.
TEST_F(SettingsViewTest, TheSwitchesShowTheSavedOptionsAndTheCloseButtonSavesAtOnce) {
    record->record.IsMusicEnabled = false;
    record->record.IsPastDialogTabEnabled = false;
    Open();
    EXPECT_EQ(Face("Window/Options/Music/Switch"), "Atlas/Ui/ToggleOff");
    EXPECT_EQ(Face("Window/Options/PastDialogs/Switch"), "Atlas/Ui/ToggleOff");
    EXPECT_EQ(Face("Window/Options/Sound/Switch"), "Atlas/Ui/ToggleOn");
    Tap("Window/Options/Sound/Switch");
    // Read after the Sound tap, so the one extra forced save can only come from the close button.
    const int forced = record->forced;
    Tap("Window/CloseButton");
    EXPECT_EQ(record->forced, forced + 1);
    // Looks at the saved copy, not the live record, to show that the forced save carried the
    // change just made.
    EXPECT_FALSE(record->saved.IsSoundEnabled);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
}

// The view was already constructed with a record in SetUp, so it is constructed again after the
// reset. The toggle is then called directly; with a record, switching music off would bring the
// volume to -80 and send an event.
TEST_F(SettingsViewTest, WithoutTheSettingsRecordTheSwitchesChangeNothing) {
    record.reset();
    Construct();
    Open();
    view->ToggleMusic(false);
    EXPECT_EQ(Volume("MusicVol"), 0);
    EXPECT_TRUE(Toggles().empty());
}

// ---- Opening ----

TEST_F(SettingsViewTest, OpeningClearsTheBadgeFillsTheRowsAndSlidesTheWindowUp) {
    record->record.IsSettingsBadgeEnabled = true;
    // The stored time is 30 seconds old by the fixture's clock. That is under a minute, so the row
    // reads "Just now".
    preferences->SetString(
        "LastSaveDate", Pebblefen::Framework::Data::RoundTripTime::Format(clock.UtcNow() - std::chrono::seconds(30)));
    Open();
    EXPECT_FALSE(record->record.IsSettingsBadgeEnabled);
    // Exactly one forced save: clearing the badge is the only change that opening writes at once
    // here.
    EXPECT_EQ(record->forced, 1) << "saved at once";
    EXPECT_FALSE(record->saved.IsSettingsBadgeEnabled);
    EXPECT_EQ(Label("Window/Info/PlayerId/Value"), uid);
    EXPECT_EQ(Label("Window/Info/Version/Label"), "Version 1.2.0.7_3");
    EXPECT_EQ(Label("Window/Info/LastCloudSave/Label"), "Last Cloud Save: Just now");

    const Engine::Vec2 rest = view->WindowRestPosition();
    // Open ran no frame after Show, so the window still stands at the first point of its slide,
    // 1280 units under its rest position.
    EXPECT_FLOAT_EQ(At("Window")->GetTransform().anchoredPosition.y, rest.y - 1280) << "starts below";
    // Ten frames of 0.1 s make one second, which leaves room beyond the 0.6 s of the slide.
    for (int i = 0; i < 10; ++i) runtime.RunFrame(0.1);
    EXPECT_FLOAT_EQ(At("Window")->GetTransform().anchoredPosition.y, rest.y) << "in place after 0.6 s";
    EXPECT_FLOAT_EQ(view->SlideOffset(), 0);
}

TEST_F(SettingsViewTest, TheIdGrowsItsLabelToFitAndATapCopiesItWithCopied) {
    Open();
    // A reference to the live transform, so each later read of sizeDelta sees the label's current
    // width.
    auto& rect = At("Window/Info/PlayerId/Value")->GetTransform();
    const float before = rect.sizeDelta.x;
    view->UserId.SetValue(std::string(40, 'W'));
    EXPECT_GT(rect.sizeDelta.x, before) << "grown to the text";
    // One letter needs far less room than forty, so a label that followed its text would fall back
    // here. The check compares with the width before any growth.
    view->UserId.SetValue("a");
    EXPECT_GT(rect.sizeDelta.x, before) << "it never shrinks";
    // Puts the real id back, since the tap below must copy the player's id and not the "a" left by
    // the width check.
    view->UserId.SetValue(uid);

    Tap("Window/Info/PlayerId/Value");
    EXPECT_EQ(clipboard->GetText(), uid);
    EXPECT_EQ(effects->spawned, std::vector<std::string>{"Copied!"});
    EXPECT_EQ(effects->at, (Engine::Vec2{300, 500}));
    // No delay, a scale from 0.5 to 1, a duration of 1 and a distance of 0.5, in the order
    // TextEffects stores them.
    EXPECT_EQ(effects->shape, (std::vector<float>{0, 0.5f, 1, 1, 0.5f}));
}

// Uses the default settings, in which identity is on: the account section itself shows, while the
// sign-out and delete buttons inside it stay off.
TEST_F(SettingsViewTest, TheAccountSectionFollowsIdentityAndTheFeaturesNotBuiltStayHidden) {
    Open();
    EXPECT_TRUE(view->IsIdentityEnabled.Value()) << "the remote switch is read";
    EXPECT_TRUE(At("Window/Account")->ActiveSelf());
    EXPECT_FALSE(At("Window/Account/SignOut")->ActiveSelf()) << "no sign-out flow yet: no dead buttons";
    EXPECT_FALSE(At("Window/Account/DeleteAccount")->ActiveSelf());
    EXPECT_FALSE(At("Window/Buttons/CollectionHistory")->ActiveSelf());
    // With the collection history button hidden, the reward history button has to stand at x 0
    // instead of leaving a gap beside it.
    EXPECT_FLOAT_EQ(At("Window/Buttons/RewardHistory")->GetTransform().anchoredPosition.x, 0) << "centred alone";
    EXPECT_FALSE(At("Window/Buttons/Community")->ActiveSelf()) << "community switch off";
    EXPECT_FALSE(At("Window/Buttons/News")->ActiveSelf());
}

TEST_F(SettingsViewTest, TheCommunityButtonFollowsItsSwitchAndOpensItsPage) {
    // Set before Open, because the button's visibility is checked straight after opening.
    settings->discord = true;
    Open();
    EXPECT_TRUE(At("Window/Buttons/Community")->ActiveSelf());
    Tap("Window/Buttons/Community");
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://community.pebblefen.example/"});
}

// ---- Navigation and help ----

TEST_F(SettingsViewTest, CreditsPrivacyAndResetPosition) {
    int resets = 0;
    subs.push_back(bus->Subscribe<SettingsView::ResetPositionSignal>([&](const auto&) { ++resets; }));
    Open();
    Tap("Window/Buttons/Credits");
    // Only the latest request matters, so this reads the end of the list.
    EXPECT_EQ(opened.back(), "CreditsView");
    Tap("Window/Buttons/Privacy");
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://pebblefen.example/privacy"});
    // Emptied after the first tap has opened the page, so the second tap shows that the address is
    // read at the time of the tap. The list must then still hold just the first link.
    gameData->url.clear();
    Tap("Window/Buttons/Privacy");
    EXPECT_EQ(links->opened.size(), 1u) << "an empty address opens nothing";
    Tap("Window/Buttons/ResetPosition");
    EXPECT_EQ(resets, 1);
}

// Writes a save file first so there is something to upload; one file gives exactly one put. The
// stored path must hold the player's id followed by the session id, the same two values the
// analytics event reports.
TEST_F(SettingsViewTest, ContactSupportUploadsTheSavesAndOpensTheHelpPageWithTheId) {
    TestSupport::WriteText(SaveFolder() / "Pebblefen.Data.PlayerState0.json", "{}");
    Open();
    Await(view->ContactSupport());
    ASSERT_EQ(storage->puts.size(), 1u);
    EXPECT_NE(storage->puts[0].find("SaveData/" + uid + "/" + session->guid.ToString()), std::string::npos)
        << storage->puts[0];
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://help.pebblefen.example/help/?userId=" + uid});
    // A message is put up and then hidden again, so the player is not left with it once the page
    // has opened.
    EXPECT_EQ(opened.front(), "MessageView");
    EXPECT_EQ(hidden, std::vector<std::string>{"MessageView"});
    ASSERT_EQ(events->events.back().name, "ContactSupport");
    EXPECT_EQ(CloudTest::Param(events->events.back().parameters, "SessionId"), session->guid.ToString());
    EXPECT_EQ(CloudTest::Param(events->events.back().parameters, "UserId"), uid);
}

TEST_F(SettingsViewTest, ContactSupportOpensTheHelpPageEvenWhenTheUploadFails) {
    TestSupport::WriteText(SaveFolder() / "Pebblefen.Data.PlayerState0.json", "{}");
    // Throws from inside the storage put, so the upload starts but never completes.
    storage->afterPut = [](const std::string&, Backend::StorageMetadata&) {
        throw std::runtime_error("the upload broke off");
    };
    Open();
    Await(view->ContactSupport());
    EXPECT_EQ(links->opened, std::vector<std::string>{"https://help.pebblefen.example/help/?userId="});
    EXPECT_EQ(hidden, std::vector<std::string>{"MessageView"});
    EXPECT_EQ(CloudTest::Param(events->events.back().parameters, "UserId"), "<none>");
}

TEST_F(SettingsViewTest, TheCloudSavePromptsYesAndASignInLinkOpenThePopup) {
    using Link = Pebblefen::Accounts::EmailLinkCommand::SignInLinkReceivedSignal;
    // SetUp does not declare these two signals, so the test does it before the opener is built or
    // anything is fired on them.
    bus->DeclareSignal<Link>();
    bus->DeclareSignal<SignalView::CloseViewSignal>();
    std::vector<std::string> closed;
    subs.push_back(bus->Subscribe<SignalView::CloseViewSignal>(
        [&](const SignalView::CloseViewSignal& s) { closed.push_back(s.ViewToClose.Name()); }));
    Pebblefen::Ui::SettingsViewOpener opener(bus);
    opener.ShowProtectionOptions();
    EXPECT_EQ(opened, std::vector<std::string>{"SettingsView"});
    bus->Fire(Link{});
    // The link must close the message first and the email view second, and then ask for the popup
    // again. This makes a second "SettingsView" request after the one from ShowProtectionOptions.
    EXPECT_EQ(closed, (std::vector<std::string>{"MessageView", "EmailLinkView"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"SettingsView", "SettingsView"}));
}

// ---- Tables ----

struct LastSaveCase {
    const char* name;
    std::optional<int> secondsAgo;  // none: the stored text below
    const char* stored;
    const char* shown;
};

// Needs no scene or fixture, because LastSaveText is called on the class with all its inputs
// given.
class LastSaveTest : public ::testing::TestWithParam<LastSaveCase> {};

TEST_P(LastSaveTest, TheAgeOfTheLastCloudSave) {
    const auto& c = GetParam();
    // A fixed present moment makes each age exact, which matters for the rows at 59 and 60
    // seconds.
    const Engine::UtcTime now{std::chrono::seconds(1'800'000'000)};
    // Rows with an age are written by the same format class the opening test uses to store the
    // date; the others hand their text over as it stands.
    const std::string stored =
        c.secondsAgo ? Pebblefen::Framework::Data::RoundTripTime::Format(now - std::chrono::seconds(*c.secondsAgo))
                     : std::string(c.stored);
    EXPECT_EQ(SettingsView::LastSaveText(stored, now, Formatter{}), c.shown);
}

// The wording changes at one minute: 59 seconds still reads "Just now" and 60 gives "60s ago".
// Empty and unreadable texts both give "None" instead of an error.
INSTANTIATE_TEST_SUITE_P(Texts, LastSaveTest,
                         ::testing::Values(LastSaveCase{"Never", std::nullopt, "", "None"},
                                           LastSaveCase{"Unreadable", std::nullopt, "yesterday", "None"},
                                           LastSaveCase{"ThirtySecondsAgo", 30, "", "Just now"},
                                           LastSaveCase{"JustUnderAMinute", 59, "", "Just now"},
                                           LastSaveCase{"AMinuteAgo", 60, "", "60s ago"},
                                           LastSaveCase{"TwoHoursAgo", 7200, "", "7200s ago"}),
                         [](const auto& param) { return std::string(param.param.name); });

struct EscapeCase {
    const char* name;
    const char* text;
    const char* escaped;
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, ASpaceIsPercentTwentyNeverPlus) {
    EXPECT_EQ(SettingsView::Escape(GetParam().text), GetParam().escaped);
}

// Letters, digits and the marks - _ . ~ pass through; the other bytes become a percent sign and
// two capital hex digits. The accent row is one character of two UTF-8 bytes, C3 and BC, so it
// turns into two escapes.
INSTANTIATE_TEST_SUITE_P(Texts, EscapeTest,
                         ::testing::Values(EscapeCase{"Space", "my game", "my%20game"},
                                           EscapeCase{"Plus", "a+b", "a%2Bb"},
                                           EscapeCase{"Plain", "Ab-1_x.y~", "Ab-1_x.y~"},
                                           EscapeCase{"Query", "id=1&x", "id%3D1%26x"}, EscapeCase{"Empty", "", ""},
                                           EscapeCase{"Accent", "\xC3\xBC", "%C3%BC"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
