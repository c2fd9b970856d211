// The update check (version comparison, the forced and the optional question, the store page),
// the in-app review through the device's review service, and the cross-promotions: the file's
// reader, the provider's fetches and refreshes, the panel's show rule and its video download.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AccountsTestSupport.h"
#include "accounts/AppFinder.h"
#include "accounts/AppVersion.h"
#include "accounts/DeviceReviewRequest.h"
#include "accounts/ForcedUpdate.h"
#include "accounts/PromoComponent.h"
#include "accounts/PromoConfig.h"
#include "accounts/PromoProvider.h"
#include "core/ILocalizedTextProvider.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/StorePage.h"
#include "framework/data/CoreSettings.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/InAppReview.h"
#include "platform/engine/InstalledApps.h"
#include "platform/engine/LoopbackServer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/WebRequests.h"
#include "support/FakeLifecycle.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "support/TempFolder.h"

namespace {

// The services log every step; the tests read their results.
struct Quiet {
    // The destructor sets false rather than restoring an earlier value, so the guard assumes the
    // log was not already quiet when it was made.
    Quiet() { TestSupport::SetLogQuiet(true); }
    ~Quiet() { TestSupport::SetLogQuiet(false); }
};

using Pebblefen::Accounts::AppVersion;
using Pebblefen::Framework::Ui::QuestionPopupView;
using namespace std::chrono_literals;

// ---- Versions ----

struct VersionCase {
    // The version the server announces. It may be text that does not read as a version, and the
    // answer then has to be "not newer".
    const char* remote;
    const char* app;
    bool newer;
};

// Turns each row of the table below into a test of its own, so a failing pair of versions is
// reported separately.
class VersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTest, ComparesPartByPartAMissingPartBeingLowest) {
    // The app's version must read, since it is dereferenced below, and ASSERT ends the test before
    // that if it does not. The remote one goes to IsNewer as Parse returned it, read or not,
    // because refusing an unreadable version is part of what is tested.
    const auto app = AppVersion::Parse(GetParam().app);
    ASSERT_TRUE(app) << GetParam().app;
    EXPECT_EQ(AppVersion::IsNewer(AppVersion::Parse(GetParam().remote), *app), GetParam().newer)
        << GetParam().remote << " over " << GetParam().app;
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{"1.4.1", "1.4.0", true}, VersionCase{"1.4.0", "1.4.0", false},
                                           VersionCase{"1.0.0", "1.4.0", false}, VersionCase{"1.5", "1.4.0", true},
                                           VersionCase{"1.4", "1.4.0", false}, VersionCase{"1.4.0", "1.4", true},
                                           VersionCase{"1.4.0.1", "1.4.0", true}, VersionCase{"1.10.0", "1.9.9", true},
                                           VersionCase{"2.0", "1.99.99.99", true}, VersionCase{"01.5.0", "1.4.0", true},
                                           VersionCase{"abc", "1.4.0", false}, VersionCase{"", "1.4.0", false},
                                           VersionCase{"9", "1.4.0", false}, VersionCase{"9.0.0.0.0", "1.4.0", false},
                                           VersionCase{"2..0", "1.4.0", false}, VersionCase{"2.0.", "1.4.0", false},
                                           VersionCase{"-2.0", "1.4.0", false}, VersionCase{"2.0-beta", "1.4.0", false},
                                           VersionCase{" 2.0", "1.4.0", false}));

// ---- The store page ----

class StoreSettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    // Answers for the store page's key alone; another key gets an empty string, as if it were not
    // set.
    std::string GetValueOrDefault(std::string_view key) override {
        return key == Pebblefen::Framework::Core::StorePage::SettingKey ? storePage : std::string();
    }
    std::string ForcedVersion() override { return forced; }
    std::string PromptVersion() override { return prompt; }
    // The id is the handler's position counted from 1: the first handler gets 1 and sits in slot
    // 0, which is why the removal below subtracts one.
    ListenerId AddOnCoreSettingsUpdated(std::function<void(ICoreServerSettings&)> handler) override {
        handlers.push_back(std::move(handler));
        return handlers.size();
    }
    // Empties the slot instead of erasing it, because erasing would shift the later handlers and
    // their ids would point at the wrong ones. An id that was never handed out makes at() throw.
    void RemoveOnCoreSettingsUpdated(ListenerId id) override { handlers.at(id - 1) = nullptr; }
    // Plays the arrival of new server settings. Removed handlers are empty and skipped, since
    // calling an empty std::function throws. A handler must not add another during the loop:
    // growing the vector would invalidate the iteration.
    void Update() {
        for (auto& h : handlers)
            if (h) h(*this);
    }
    std::string storePage = "https://store.example/pebblefen";
    // Both versions start below the 1.4.0 that UpdateWorld gives the app, so no question is due
    // until a test raises one of them.
    std::string forced = "1.0.0";
    std::string prompt = "1.0.0";
    std::vector<std::function<void(ICoreServerSettings&)>> handlers;
};

struct StoreCase {
    const char* setting;
    const char* link;
    const char* opened;
};

class StorePageTest : public ::testing::TestWithParam<StoreCase> {};

// Resolve takes the settings and the link a caller wants opened, and returns the address that is
// really opened.
TEST_P(StorePageTest, StoreLinksGoToTheOneAddressOfTheSetting) {
    StoreSettings s;
    s.storePage = GetParam().setting;
    EXPECT_EQ(Pebblefen::Framework::Core::StorePage::Resolve(s, GetParam().link), GetParam().opened);
}

constexpr const char* kDefault = Pebblefen::Framework::Core::StorePage::DefaultUrl;

// A market link and the default address both count as links to the store and are replaced by the
// setting. If the setting is empty or is no web address, such as a javascript or file one, the
// default is used instead. A link to some other page passes through unchanged even when a setting
// exists.
INSTANTIATE_TEST_SUITE_P(
    Links, StorePageTest,
    ::testing::Values(StoreCase{"https://store.example/p", "market://details?id=com.pebblefen.game",
                                "https://store.example/p"},
                      StoreCase{"https://store.example/p", kDefault, "https://store.example/p"},
                      StoreCase{"", "market://details?id=com.pebblefen.game", kDefault},
                      StoreCase{"javascript:alert(1)", "market://details?id=x", kDefault},
                      StoreCase{"file:///etc/passwd", "market://details?id=x", kDefault},
                      StoreCase{"https://store.example/p", "https://other.example/app", "https://other.example/app"}));

// ---- The update check ----

class Texts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    // Every text is its own key, so the tests can compare a question's message and buttons without
    // depending on a language.
    std::string GetLocalString(std::string_view key) const override { return std::string(key); }
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg&,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

class Time final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    // Starts 1000 hours after a default UtcTime, far longer than the waits tested here, so an
    // unset time cannot pass for a recent one. It moves only when a test changes it.
    Engine::UtcTime now = Engine::UtcTime{} + 1000h;
};

// Holds one ForcedUpdate with everything it depends on, and records what it sends out: the
// questions shown, the count of hides and the addresses opened. Each world stands for one run of
// the app.
class UpdateWorld {
public:
    // Being the first member, it is constructed first and destroyed last, so the log is also quiet
    // while the others start and end.
    Quiet quiet;
    // This body runs after all the members below are initialised. The subscriptions are made
    // before the ForcedUpdate exists, so a question it asked while being constructed would be
    // recorded too.
    UpdateWorld() {
        bus->DeclareSignal<QuestionPopupView::ShowSignal>();
        bus->DeclareSignal<QuestionPopupView::HideSignal>();
        subs.push_back(bus->Subscribe<QuestionPopupView::ShowSignal>(
            [this](const QuestionPopupView::ShowSignal& s) { questions.push_back(s); }));
        subs.push_back(bus->Subscribe<QuestionPopupView::HideSignal>([this](const auto&) { ++hides; }));
        // Popups have to be allowed or no question appears at all; one test switches this off
        // again to show that.
        core->record.AllowPopups = true;
        update = std::make_shared<Pebblefen::Accounts::ForcedUpdate>(settings, lifecycle, std::make_shared<Texts>(),
                                                                     core, bus, time, device, urls);
    }
    TestSupport::TempFolder folder;
    // Members are initialised in the order they are declared, so the folder has to stand above the
    // files that use its path, and the files above the device.
    Engine::AppFiles files{folder.Path()};
    std::shared_ptr<StoreSettings> settings = std::make_shared<StoreSettings>();
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Framework::Data::CoreSettings>> core =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Framework::Data::CoreSettings>>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("GameStart");
    std::shared_ptr<Time> time = std::make_shared<Time>();
    // The running app is 1.4.0, the version against which the forced and prompt versions of all
    // these tests are measured.
    std::shared_ptr<Engine::DeviceInfo> device =
        std::make_shared<Engine::DeviceInfo>(files, Engine::AppBuild{"1.4.0", "1"});
    std::shared_ptr<Engine::RecordingUrlOpener> urls = std::make_shared<Engine::RecordingUrlOpener>();
    std::vector<Di::Subscription> subs;
    std::vector<QuestionPopupView::ShowSignal> questions;
    int hides = 0;
    // Held by a pointer so that a test can destroy it alone while the bus, the lifecycle and the
    // settings live on.
    std::shared_ptr<Pebblefen::Accounts::ForcedUpdate> update;
};

// The forced version 1.4.1 and the prompt version 9.0 are both above 1.4.0. The forced question
// wins and the optional one is not asked beside it.
TEST(ForcedUpdate, AnOlderAppIsAskedWithOneButtonAtEveryCheckResumeAndSettingsUpdate) {
    UpdateWorld w;
    w.settings->forced = "1.4.1";
    w.settings->prompt = "9.0";
    w.update->CheckForUpdate();
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].Message, "FORCED_UPDATE");
    EXPECT_EQ(w.questions[0].YesButtonText, "UPDATE_NOW");
    // An empty NoCallback is how a question says that it has no second button.
    EXPECT_FALSE(w.questions[0].NoCallback) << "one button";
    EXPECT_FALSE(w.questions[0].Closable) << "nothing else closes it";
    EXPECT_EQ(w.questions[0].Priority, 1);
    w.lifecycle->Pause(true);
    EXPECT_EQ(w.questions.size(), 1u) << "going to the background asks nothing";
    w.lifecycle->Resume();
    w.settings->Update();
    // One question from the check, one from the resume and one from the settings update. No time
    // passes between them, so the forced question has no waiting time as the optional one has.
    EXPECT_EQ(w.questions.size(), 3u);
    // Any of the three recorded questions would do; pressing yes on one has to open exactly one
    // address.
    w.questions[0].YesCallback();
    EXPECT_EQ(w.urls->opened, std::vector<std::string>{"https://store.example/pebblefen"})
        << "the store app's link goes to the store page of the setting";
}

// The wait is measured from the last question and must be exceeded. Asked at 0, the resumes at 179
// and at exactly 180 minutes stay silent, and the one a second later asks again.
TEST(ForcedUpdate, TheOptionalQuestionComesAtMostOnceIn180MinutesOfARun) {
    UpdateWorld w;
    w.settings->prompt = "1.5";
    w.update->CheckForUpdate();
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].Message, "OPTIONAL_UPDATE");
    EXPECT_EQ(w.questions[0].YesButtonText, "DIALOG_YES");
    EXPECT_EQ(w.questions[0].NoButtonText, "DIALOG_LATER");
    // The smallest int, so no other question can rank lower; the forced question above has
    // priority 1.
    EXPECT_EQ(w.questions[0].Priority, std::numeric_limits<int>::min());
    EXPECT_TRUE(w.questions[0].Closable);
    // Choosing "later" sends the HideSignal that the world counts, so the answer itself closes the
    // popup.
    w.questions[0].NoCallback();
    EXPECT_EQ(w.hides, 1);
    w.time->now += 179min;
    w.lifecycle->Resume();
    w.time->now += 1min;
    w.lifecycle->Resume();
    EXPECT_EQ(w.questions.size(), 1u) << "180 minutes are not more than 180";
    w.time->now += 1s;
    w.lifecycle->Resume();
    EXPECT_EQ(w.questions.size(), 2u);

    UpdateWorld again;  // a new run: the time of the last question was not kept
    again.settings->prompt = "1.5";
    again.update->CheckForUpdate();
    EXPECT_EQ(again.questions.size(), 1u);
}

// With popups off, a forced version of 9.0.0 is held back both at the check and at the resume.
// With popups on, the prompt version "newest" does not read and so counts as no update.
TEST(ForcedUpdate, AsksNothingWhilePopupsAreNotAllowedNorForAVersionThatDoesNotRead) {
    UpdateWorld w;
    w.core->record.AllowPopups = false;
    w.settings->forced = "9.0.0";
    w.update->CheckForUpdate();
    w.lifecycle->Resume();
    EXPECT_TRUE(w.questions.empty());

    w.core->record.AllowPopups = true;
    // The forced version goes back below the app's, because its question would otherwise appear
    // and hide what the unreadable prompt version does.
    w.settings->forced = "1.0.0";
    w.settings->prompt = "newest";
    w.update->CheckForUpdate();
    EXPECT_TRUE(w.questions.empty());
}

// A popup can outlive the object that asked its question, so the stored callback has to notice
// that its ForcedUpdate is gone rather than use it.
TEST(ForcedUpdate, QuestionsAnsweredAfterTheCheckIsGoneDoNothing) {
    UpdateWorld w;
    w.settings->forced = "2.0";
    w.update->CheckForUpdate();
    auto yes = w.questions.at(0).YesCallback;
    w.update.reset();
    yes();
    EXPECT_TRUE(w.urls->opened.empty());
    // The lifecycle still exists and still announces the resume. The destroyed check must have
    // removed its listener, or this call would reach a dead object.
    w.lifecycle->Resume();
    EXPECT_EQ(w.questions.size(), 1u) << "no longer listening";
}

// ---- The in-app review ----

class ReviewWorld {
public:
    Quiet quiet;
    Engine::ManualClock clock;
    // The runtime is constructed with the clock, so the clock has to be declared before it.
    Engine::Runtime runtime{clock};
    TestSupport::TempFolder folder;
    Engine::AppFiles files{folder.Path()};
    // Receives a plain pointer to the files, which therefore have to be declared earlier and so
    // outlive this member.
    std::shared_ptr<Engine::InAppReview> review = std::make_shared<Engine::InAppReview>(&files, runtime);
    std::shared_ptr<AccountsTest::AsyncProcessor> async =
        std::make_shared<AccountsTest::AsyncProcessor>(runtime.Scheduler());
    // The runtime owns its scheduler. The deleter does nothing, so this pointer can be handed out
    // as shared without ever freeing it; it must not be used after the runtime has ended.
    std::shared_ptr<Async::Scheduler> scheduler{&runtime.Scheduler(), [](Async::Scheduler*) {}};
    // Declared last, so it is destroyed before the runtime, the review service and the scheduler
    // it works with.
    Pebblefen::Accounts::DeviceReviewRequest request{async, review, scheduler};
    // Moves the clock a sixtieth of a second before each frame, so 30 frames are half a second and
    // 600 are ten seconds of app time, without any real waiting.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0 / 60);
            runtime.RunFrame();
        }
    }
    // Reads what the review service wrote. A missing file gives an empty string, so a search in it
    // fails in the test instead of throwing.
    std::string File() {
        std::ifstream in(folder.Path() / Engine::InAppReview::FileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// RequestReview comes before Init on purpose: the request has to be kept until the preparation has
// finished some frames later.
TEST(DeviceReviewRequest, AReviewAskedForBeforeItIsPreparedShowsOnceItIs) {
    ReviewWorld w;
    w.request.RequestReview();
    w.request.Init();
    w.Frames(30);
    EXPECT_EQ(w.review->ShownCount(), 1);
    // One preparation serves one review. Once it is shown the prepared information is gone, and a
    // further review would need another preparation.
    EXPECT_FALSE(w.request.HasReviewInfo()) << "used up";
    EXPECT_NE(w.File().find("\"LaunchReviewFlow\""), std::string::npos) << w.File();
}

// The frames go on running although the request cannot be fulfilled, which shows that it waits
// across frames and holds nothing up.
TEST(DeviceReviewRequest, AfterAFailedPreparationTheReviewWaitsForEverWithoutBlocking) {
    ReviewWorld w;
    w.review->SetOptions({.prepareSucceeds = false});
    w.request.Init();
    w.request.RequestReview();
    w.Frames(600);
    EXPECT_EQ(w.review->ShownCount(), 0);
    // A single call after 600 frames means that the failed preparation is not retried by itself.
    EXPECT_EQ(w.review->Calls().size(), 1u) << "only the failed preparation";
    w.review->SetOptions({});
    // Only Init is called again, not RequestReview. The one review shown is therefore the request
    // made before, still waiting.
    w.request.Init();
    w.Frames(30);
    EXPECT_EQ(w.review->ShownCount(), 1) << "the waiting review goes on once a preparation works";
}

// ---- The promotion file ----

constexpr const char* kPromo = R"({"garden": {"Type": "Video", "ContentUrl": "%VIDEO%",
    "ActionUrls": {"Google": "https://play.example/garden", "1": "https://apple.example/garden"},
    "AppIdentifier": {"0": "com.example.garden", "Apple": "id42"},
    "Title": {"en": "Grow a garden", "de": "Garten"}, "Caption": {"en": "Free to play"}}})";

// Puts the video's address in place of the 7 characters of the marker. The address goes into the
// JSON as it is, so it must not contain quotes or backslashes.
std::string Promo(const std::string& video = "https://cdn.example/garden.mp4") {
    std::string text = kPromo;
    text.replace(text.find("%VIDEO%"), 7, video);
    return text;
}

// The text mixes both spellings deliberately: "1" is Apple among the action addresses, and "0" is
// Google among the app identifiers. Each lookup has to find its value whichever spelling the file
// used.
TEST(PromoConfig, ReadsEnumerationsAndTheirMapsByNameOrNumber) {
    const auto promos = Pebblefen::Accounts::ParsePromoConfigs(Promo());
    ASSERT_EQ(promos.size(), 1u);
    const auto& p = promos.at("garden");
    using Pebblefen::Accounts::PromoPlatform;
    EXPECT_EQ(p.ActionUrl(PromoPlatform::Google), "https://play.example/garden");
    EXPECT_EQ(p.ActionUrl(PromoPlatform::Apple), "https://apple.example/garden");
    EXPECT_EQ(p.App(PromoPlatform::Google), "com.example.garden");
    EXPECT_EQ(p.App(PromoPlatform::Apple), "id42");
    EXPECT_EQ(p.Title.GetLocalized(Pebblefen::Core::Language::de), "Garten");
    // The caption has an English text alone, so asking for French falls back to it.
    EXPECT_EQ(p.Caption.GetLocalized(Pebblefen::Core::Language::fr), "Free to play") << "English as the fallback";
}

// In order: no text, a list at the top, a promotion that is no object, an unknown platform, an
// unknown language, an unknown type, and a number where the address should be text. Each one
// throws rather than giving a partly filled result.
TEST(PromoConfig, MalformedFilesAreRefusedWithTheirReason) {
    for (const char* text :
         {"", "[]", "{\"a\": 3}", "{\"a\": {\"ActionUrls\": {\"Web\": \"x\"}}}",
          "{\"a\": {\"Title\": {\"xx\": \"x\"}}}", "{\"a\": {\"Type\": \"Sound\"}}", "{\"a\": {\"ContentUrl\": 5}}"}) {
        EXPECT_THROW(Pebblefen::Accounts::ParsePromoConfigs(text), Pebblefen::Accounts::PromoConfigError) << text;
    }
}

// ---- The provider ----

std::string Http(const std::string& body, const char* status = "200 OK") {
    // The length is counted from the body, so the client knows where the answer ends; "oops" gives
    // 4. "Connection: close" tells it not to reuse the connection for its next fetch.
    return std::string("HTTP/1.1 ") + status +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

class PromoSettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    std::string PromotionConfigUrl() override { return url; }
    // The interval is in minutes: the resume test below sees no fetch at 59 minutes and one at 60.
    int PromotionRefreshInterval() override { return 60; }
    ListenerId AddOnCoreSettingsUpdated(std::function<void(ICoreServerSettings&)> handler) override {
        handlers.push_back(std::move(handler));
        return handlers.size();
    }
    void RemoveOnCoreSettingsUpdated(ListenerId id) override { handlers.at(id - 1) = nullptr; }
    void Update() {
        for (auto& h : handlers)
            if (h) h(*this);
    }
    std::string url;
    std::vector<std::function<void(ICoreServerSettings&)>> handlers;
};

class PromoWorld {
public:
    Quiet quiet;
    // The runtime is declared above the web requests, so it already exists when this initialiser
    // passes it on.
    PromoWorld() : web(std::make_shared<Engine::WebRequests>(runtime)) {}
    // Runs frames until the provider is ready again.
    void Fetch() {
        // At least two frames always run, because after an update or a resume the provider may
        // still report ready from the fetch before. The limit of 2000 lets a fetch that never ends
        // fail in the test's checks instead of hanging.
        for (int i = 0; i < 2000 && (!provider.IsReady() || i < 2); ++i) {
            // The connection works in real time while the clock is moved by hand, so each pass
            // first gives the requests a chance to progress and then runs a frame.
            web->WaitForActivity(5);
            clock.Advance(1.0 / 60);
            runtime.RunFrame();
        }
    }
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::WebRequests> web;
    std::shared_ptr<Time> time = std::make_shared<Time>();
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    std::shared_ptr<PromoSettings> settings = std::make_shared<PromoSettings>();
    std::shared_ptr<AccountsTest::AsyncProcessor> async =
        std::make_shared<AccountsTest::AsyncProcessor>(runtime.Scheduler());
    // Declared last, so it is destroyed before the services it uses. Nothing is fetched until a
    // test calls Initialize, which leaves time to set the address.
    Pebblefen::Accounts::PromoProvider provider{time, lifecycle, settings, async, web};
};

TEST(PromoProvider, AGoodFileMakesItsPromotionsAvailableAndAnnouncesThem) {
    ServiceTest::LoopbackServer server({Http(Promo())});
    PromoWorld w;
    w.settings->url = server.Url("/promotions.json");
    int updates = 0;
    // Registered before Initialize, so the announcement of the first fetch cannot be missed.
    w.provider.AddOnConfigUpdated([&] { ++updates; });
    w.provider.Initialize();
    // The fetch is only started at this point; its result needs frames to arrive.
    EXPECT_FALSE(w.provider.IsReady());
    w.Fetch();
    EXPECT_TRUE(w.provider.IsReady());
    EXPECT_TRUE(w.provider.IsPromotionAvailable());
    EXPECT_TRUE(w.provider.HasPromotion("garden"));
    EXPECT_EQ(w.provider.GetPromo("orchard"), nullptr);
    EXPECT_EQ(w.provider.LastUpdated(), w.time->now);
    EXPECT_EQ(updates, 1);
}

// Availability and content are separate states: after one success availability stays true, while
// the failed parse still drops the promotions. Callers therefore have to look up the promotion as
// well as ask whether any is available.
TEST(PromoProvider, AFailedParseAfterASuccessKeepsPromotionsAvailableButLeavesNone) {
    ServiceTest::LoopbackServer server({Http(Promo()), Http("{not json")});
    PromoWorld w;
    w.settings->url = server.Url("/promotions.json");
    w.provider.Initialize();
    w.Fetch();
    const auto stamped = w.provider.LastUpdated();
    // Moves the time on so that a stamp written by the failed fetch would differ from the first
    // one. A settings update fetches at once, although only 5 of the 60 minutes have passed.
    w.time->now += 5min;
    w.settings->Update();
    w.Fetch();
    EXPECT_TRUE(w.provider.IsReady());
    EXPECT_TRUE(w.provider.IsPromotionAvailable()) << "never falls back";
    EXPECT_FALSE(w.provider.HasPromotion("garden"));
    EXPECT_EQ(w.provider.LastUpdated(), stamped) << "only a success stamps the time";
}

TEST(PromoProvider, AnHttpErrorOrAnAddressOfAnotherKindIsAFailedFetch) {
    ServiceTest::LoopbackServer server({Http("oops", "500 Internal Server Error")});
    PromoWorld w;
    w.settings->url = server.Url("/promotions.json");
    w.provider.Initialize();
    w.Fetch();
    EXPECT_TRUE(w.provider.IsReady());
    EXPECT_FALSE(w.provider.IsPromotionAvailable());
    // The time is optional and stays empty until a fetch has succeeded.
    EXPECT_FALSE(w.provider.LastUpdated());

    // These addresses are refused without a usable answer. The provider still has to become ready
    // again each time, or whoever waits for it would wait for ever.
    for (const char* url : {"file:///etc/passwd", "ftp://example/promo.json", ""}) {
        w.settings->url = url;
        w.settings->Update();
        w.Fetch();
        EXPECT_TRUE(w.provider.IsReady()) << url;
        EXPECT_FALSE(w.provider.IsPromotionAvailable()) << url;
    }
}

// The interval is inclusive: at 59 minutes a resume does nothing, and at exactly 60 it fetches.
// The optional update question differs, as it needs more than its 180 minutes.
TEST(PromoProvider, AResumeRefetchesOnlyOnceTheIntervalHasPassed) {
    // Two answers are prepared, because the second fetch has to succeed as well for its time to be
    // stamped.
    ServiceTest::LoopbackServer server({Http(Promo()), Http(Promo())});
    PromoWorld w;
    w.settings->url = server.Url("/promotions.json");
    w.provider.Initialize();
    w.Fetch();
    ASSERT_EQ(w.provider.FetchCount(), 1);
    w.time->now += 59min;
    w.lifecycle->Pause(true);
    w.lifecycle->Resume();
    w.Fetch();
    EXPECT_EQ(w.provider.FetchCount(), 1) << "59 minutes: not expired";
    w.time->now += 1min;
    w.lifecycle->Resume();
    w.Fetch();
    EXPECT_EQ(w.provider.FetchCount(), 2);
    EXPECT_EQ(w.provider.LastUpdated(), w.time->now);
}

// ---- The panel's show rule ----

struct ShowCase {
    // Becomes part of the test's name, so it must be unique and contain letters and digits only.
    const char* name;
    bool available;
    bool hasPromo;
    std::vector<std::string> installed;
    bool shows;
};

class ShowRuleTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowRuleTest, ShowsAnAvailablePromotionWhoseAppIsNotInstalled) {
    const auto promos = Pebblefen::Accounts::ParsePromoConfigs(Promo());
    // Without files the installed packages come from SetPackages, so each case decides them
    // directly.
    auto apps = std::make_shared<Engine::InstalledApps>(nullptr);
    apps->SetPackages(GetParam().installed);
    Pebblefen::Accounts::AppFinder finder(apps);
    using Pebblefen::Accounts::PromoComponent;
    // A case without a promotion passes a null pointer, which the rule has to accept and answer
    // with no.
    EXPECT_EQ(
        PromoComponent::ShouldShowPromo(GetParam().available, GetParam().hasPromo ? &promos.at("garden") : nullptr,
                                        Pebblefen::Accounts::PromoPlatform::Google, finder),
        GetParam().shows);
}

// The rule is asked for Google, so the "id42" in the second case, the same promotion's Apple
// identifier, does not count as its app being installed.
INSTANTIATE_TEST_SUITE_P(Rule, ShowRuleTest,
                         ::testing::Values(ShowCase{"Shown", true, true, {}, true},
                                           ShowCase{
                                               "OtherAppsInstalled", true, true, {"com.example.orchard", "id42"}, true},
                                           ShowCase{"ItsAppInstalled", true, true, {"com.example.garden"}, false},
                                           ShowCase{"NotAvailable", false, true, {}, false},
                                           ShowCase{"NoSuchPromotion", true, false, {}, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The same object answers no without a file, yes once the file lists the app and no again when the
// file is spoilt, so no earlier answer is kept.
TEST(InstalledApps, TheFileIsReadAtEveryQuestion) {
    TestSupport::TempFolder folder;
    Engine::AppFiles files(folder.Path());
    Engine::InstalledApps apps(&files);
    EXPECT_FALSE(apps.IsInstalled("com.example.garden"));
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before the next question.
    std::ofstream(folder.Path() / Engine::InstalledApps::FileName) << R"({"packages": ["com.example.garden"]})";
    EXPECT_TRUE(apps.IsInstalled("com.example.garden"));
    std::ofstream(folder.Path() / Engine::InstalledApps::FileName) << "not json";
    EXPECT_FALSE(apps.IsInstalled("com.example.garden")) << "an unreadable list lists nothing";
}

}  // namespace
