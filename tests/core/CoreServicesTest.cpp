// The consent-gated start of the core services: the start decision, the start-up routine's
// order and waits, and what a failing step leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "framework/core/AsyncProcessor.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "framework/data/CoreSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceTestSupport.h"

using Pebblefen::Core::CoreServices;
using Pebblefen::Framework::Data::CoreSettings;

namespace {

// The core settings' save manager as the core services see it: a save raises the data-changed
// event at once.
class CoreSettingsSave : public Pebblefen::Framework::Data::ISaveManager<CoreSettings> {
public:
    void RequestSave() override { Changed(); }
    void RequestSave(int) override { Changed(); }
    // The counter is raised before use, so ids start at 1 and are not reused, even after a
    // removal.
    ListenerId AddOnDataChanged(std::function<void(CoreSettings&)> callback) override {
        listeners.emplace_back(++lastId, std::move(callback));
        return lastId;
    }
    // An id that isn't in the list removes nothing, so removing twice does no harm.
    void RemoveOnDataChanged(ListenerId id) override {
        std::erase_if(listeners, [id](const auto& l) { return l.first == id; });
    }
    CoreSettings& Data() override { return settings; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override { Changed(); }

    CoreSettings settings;
    std::vector<std::pair<ListenerId, std::function<void(CoreSettings&)>>> listeners;
    ListenerId lastId = 0;

private:
    // Walks a copy so that a callback may add or remove listeners without invalidating the loop. A
    // listener removed during the round is therefore still called once more in it. The callbacks
    // get the live settings, so a change made by one is seen by the next.
    void Changed() {
        auto copy = listeners;
        for (auto& [id, callback] : copy) callback(settings);
    }
};

// Every start-up call, in order, from all the services.
using Journal = std::vector<std::string>;

// Adds journal entries to the recording double. Init also calls the base, which keeps initCalls
// counting, while SetUserProperty writes to the journal alone. The journal is held by reference
// and must outlive this object.
class JournalAnalytics : public CoreTest::RecordingAnalytics {
public:
    explicit JournalAnalytics(Journal& journal) : journal_(journal) {}
    void Init() override {
        journal_.push_back("analytics.Init");
        CoreTest::RecordingAnalytics::Init();
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        journal_.push_back("analytics.SetUserProperty " + std::string(name) + "=" + std::string(value));
    }

private:
    Journal& journal_;
};

class Ads : public Pebblefen::Framework::Core::IAdProvider {
public:
    explicit Ads(Journal& journal) : journal_(journal) {}
    // The entry is written before the throw, so a failing step still appears as the last one in
    // the journal.
    void Init() override {
        journal_.push_back("ads.Init");
        if (failInit) throw std::runtime_error("no ad network");
    }
    void InitBanners() override { journal_.push_back("ads.InitBanners"); }
    bool failInit = false;

private:
    Journal& journal_;
};

class Push : public Pebblefen::Framework::Core::IPushNotification {
public:
    explicit Push(Journal& journal) : journal_(journal) {}
    void GotConsent() override { journal_.push_back("pn.GotConsent"); }
    void Init() override { journal_.push_back("pn.Init"); }

private:
    Journal& journal_;
};

// The name is put in front of the entry, which lets a test tell two consent services apart and
// check their order.
class ConsentService : public Pebblefen::Framework::Core::IUserConsentService {
public:
    ConsentService(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void ConsentGranted() override { journal_.push_back(name_ + ".ConsentGranted"); }

private:
    Journal& journal_;
    std::string name_;
};

// The core services hold the store and start nothing of it.
class Store : public Pebblefen::Framework::Core::IStoreProvider {
public:
    // Inject passes a Store each time, so this check is active in each test that constructs the
    // services.
    void Init() override { ADD_FAILURE() << "the core services started the store"; }
    bool IsCatalogReady() const override { return false; }
};

// Wires one CoreServices to doubles that share a single journal, so the order of calls across
// services can be compared as one list. The journal is declared before the doubles that refer to
// it, and the services come last, so they are destroyed first.
class CoreServicesTest : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    // Held by shared_ptr so that the scheduler pointer made in Inject can share ownership of the
    // whole runtime.
    std::shared_ptr<Engine::Runtime> runtime = std::make_shared<Engine::Runtime>(clock);
    ServiceTest::LogCapture log;
    Journal journal;
    Engine::Scene& scene = runtime->Scenes().CreateScene("Preloader");
    Pebblefen::Framework::Core::AsyncProcessor& processor =
        scene.CreateObject("AsyncProcessor").AddComponent<Pebblefen::Framework::Core::AsyncProcessor>();
    std::shared_ptr<CoreSettingsSave> save = std::make_shared<CoreSettingsSave>();
    std::shared_ptr<JournalAnalytics> analytics = std::make_shared<JournalAnalytics>(journal);
    std::shared_ptr<Ads> ads = std::make_shared<Ads>(journal);
    std::shared_ptr<Push> push = std::make_shared<Push>(journal);
    Di::All<Pebblefen::Framework::Core::IUserConsentService> consentServices{
        {std::make_shared<ConsentService>(journal, "facebook"), std::make_shared<ConsentService>(journal, "links")}};
    std::unique_ptr<CoreServices> services = std::make_unique<CoreServices>();

    // Analytics is ready by default, so the routine's wait passes at once unless a test clears the
    // flag. Construct has to come before Initialize, since it hands over the save manager whose
    // event later starts the services.
    void SetUp() override {
        analytics->ready = true;
        Inject(true, true);
        services->Initialize();
    }
    // A false flag passes a null pointer: for ads inside an Optional, for push as a plain
    // argument. The first means a feature left out, the second is refused by Construct with an
    // exception.
    void Inject(bool withPush, bool withAds) {
        services->Construct(save, withPush ? push : nullptr,
                            processor.SelfRef<Pebblefen::Framework::Core::AsyncProcessor>().Lock(),
                            Di::Optional<Pebblefen::Framework::Core::IStoreProvider>(std::make_shared<Store>()),
                            Di::Optional<Pebblefen::Framework::Core::IAdProvider>(withAds ? ads : nullptr), analytics,
                            consentServices, std::make_shared<Pebblefen::Framework::Core::AppTrackingTransparency>(),
                            std::shared_ptr<Async::Scheduler>(runtime, &runtime->Scheduler()));
    }
    // The flag alone starts nothing; the save raises the data-changed event that the services
    // listen to. No call to Init is involved.
    void Agree() {
        save->Data().AgreedToPrivacyPolicy = true;
        save->RequestSave();
    }
    // Enough frames for every fixed-rate step of the routine.
    void RunStartUp() {
        for (int i = 0; i < 10; ++i) runtime->RunFrame(0.02);
    }
    std::vector<std::string> Warnings() const { return Logged(Engine::LogLevel::Warning); }
    // The start decisions after the start: a note each, no warning.
    std::vector<std::string> Notes() const {
        std::vector<std::string> out;
        for (auto& message : Logged(Engine::LogLevel::Info))
            if (message == kAlready) out.push_back(message);
        return out;
    }
    std::vector<std::string> Logged(Engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == level) out.push_back(e.message);
        return out;
    }
    static inline const std::string kAlready{CoreServices::kAlreadyInitialized};
};

const std::string kMustAgree(CoreServices::kMustAgreeWarning);

// The frames after Init would reveal a start that was merely delayed. The exact list also proves
// that the warning comes once and not per frame.
TEST_F(CoreServicesTest, InitBeforeTheAgreementWarnsAndStartsNothing) {
    services->Init();
    RunStartUp();
    EXPECT_EQ(Warnings(), (std::vector<std::string>{kMustAgree}));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(services->InitedServices());
}

TEST_F(CoreServicesTest, AgreeingLaterStartsEverythingInOrderOneFixedStepApart) {
    services->Init();
    Agree();  // the privacy view sets the flag and saves: no second Init
    // The flag is set as soon as the routine begins, with four of its eight entries written and
    // the rest still to come.
    EXPECT_TRUE(services->InitedServices());
    EXPECT_EQ(journal,
              (Journal{"pn.GotConsent", "analytics.Init", "analytics.SetUserProperty Build=Release", "ads.Init"}));

    // Each frame advances the routine by one step: the first adds ads.InitBanners, the second
    // pn.Init. The remaining frames bring the two consent calls, in the order the services were
    // injected.
    runtime->RunFrame(0.02);
    EXPECT_EQ(journal.back(), "ads.InitBanners");
    runtime->RunFrame(0.02);
    EXPECT_EQ(journal.back(), "pn.Init");
    RunStartUp();
    EXPECT_EQ(journal,
              (Journal{"pn.GotConsent", "analytics.Init", "analytics.SetUserProperty Build=Release", "ads.Init",
                       "ads.InitBanners", "pn.Init", "facebook.ConsentGranted", "links.ConsentGranted"}));
    // The refused Init before the agreement must not have reached analytics.
    EXPECT_EQ(analytics->initCalls, 1);
}

// With ready false the routine stays behind analytics.Init for all ten frames, and neither the
// user property nor the ads follow. Setting the flag lets the same routine carry on, with no
// second Agree or Init.
TEST_F(CoreServicesTest, TheRoutineWaitsUntilAnalyticsIsReady) {
    analytics->ready = false;
    Agree();
    RunStartUp();
    EXPECT_EQ(journal, (Journal{"pn.GotConsent", "analytics.Init"}));
    analytics->ready = true;
    RunStartUp();
    EXPECT_EQ(journal.back(), "links.ConsentGranted");
}

// The second save and the explicit Init each write one note, hence two. The journal is compared
// with a snapshot taken after the first start, so a repeated step would show.
TEST_F(CoreServicesTest, AgreeingWhileRunningOnlyNotesThatTheServicesRunAlready) {
    Agree();
    RunStartUp();
    const auto started = journal;
    Agree();
    services->Init();
    RunStartUp();
    EXPECT_EQ(Notes(), (std::vector<std::string>{kAlready, kAlready}));
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(journal, started);
}

// The flag is cleared without a save, so Init alone makes the decision. It reports both facts,
// first that the services run and then that the agreement is missing, and stops nothing.
TEST_F(CoreServicesTest, WithdrawnAgreementWhileRunningNotesTheStartThenWarns) {
    Agree();
    save->Data().AgreedToPrivacyPolicy = false;
    services->Init();
    EXPECT_EQ(Notes(), (std::vector<std::string>{kAlready}));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{kMustAgree}));
}

// The exception doesn't escape from Agree but is logged exactly once, and no later step runs. The
// services still count as started, so the second agreement yields a note and no retry.
TEST_F(CoreServicesTest, AFailingStepEndsTheRoutineAndTheServicesStayStarted) {
    ads->failInit = true;
    Agree();
    RunStartUp();
    EXPECT_EQ(journal.back(), "ads.Init");
    EXPECT_TRUE(services->InitedServices());
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);
    Agree();
    EXPECT_EQ(Notes(), (std::vector<std::string>{kAlready}));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CoreServicesTest, ServicesOfFeaturesThatAreNotBoundAreSkipped) {
    // The assignment destroys the instance SetUp built. Were it still listening to the save, the
    // exact journal below would hold extra entries.
    services = std::make_unique<CoreServices>();
    Inject(true, false);
    services->Initialize();
    Agree();
    RunStartUp();
    // Without ads both of their steps drop out, Init as well as InitBanners, and the others keep
    // their order.
    EXPECT_EQ(journal, (Journal{"pn.GotConsent", "analytics.Init", "analytics.SetUserProperty Build=Release", "pn.Init",
                                "facebook.ConsentGranted", "links.ConsentGranted"}));
}

// Construct itself throws, so the mistake surfaces at injection and Initialize is never reached.
TEST_F(CoreServicesTest, TheAbsentPushServiceIsAMissingDependency) {
    services = std::make_unique<CoreServices>();
    EXPECT_THROW(Inject(false, true), std::invalid_argument);
}

// Agree still sets the flag and saves, but the services have taken their listener out of the save
// manager, so nothing reacts. The second check looks at the listener list itself.
TEST_F(CoreServicesTest, AfterDisposeSavesNoLongerStartTheServices) {
    services->Dispose();
    Agree();
    EXPECT_FALSE(services->InitedServices());
    EXPECT_TRUE(save->listeners.empty());
}

// The services are destroyed while the routine waits between ads.Init and the next step. Ten more
// frames add nothing, so the scheduled routine must not go on without its owner.
TEST_F(CoreServicesTest, TheRoutineStopsWhenTheServiceGoesAway) {
    Agree();
    services.reset();
    RunStartUp();
    EXPECT_EQ(journal.back(), "ads.Init");
}

}  // namespace
