// The links that open the game: nothing before consent, then every link recorded, saved and
// announced, the cold-start one among them; and the configuration fetched after each update.
#include <gtest/gtest.h>

#include "accounts/AccountsTestSupport.h"
#include "accounts/DynamicLinkProvider.h"
#include "framework/data/CoreSettings.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/engine/ApplicationEvents.h"
#include "platform/engine/Runtime.h"
#include "support/Lend.h"
#include "support/RecordStub.h"

using namespace Pebblefen;
using Accounts::DynamicLinkProvider;
using Accounts::Uri;
using Framework::Core::LinkStatus;

namespace {

// The provider runs on a real runtime and stubbed record, settings, store and error handler. A
// test drives it from outside, through application events or a settings update, and then reads
// what came out in heard, in the record and in the store's fetched list.
class DynamicLinkProviderTest : public BackendTest::BackendFixture {
protected:
    DynamicLinkProviderTest() {
        provider = std::make_shared<DynamicLinkProvider>(record, settings, store, errors, TestSupport::Lend(runtime),
                                                         TestSupport::Lend<Engine::IClock>(clock),
                                                         std::make_shared<AccountsTest::AsyncProcessor>(scheduler));
        // The handler is in place before any test grants consent, so heard would also catch a link
        // announced too early.
        subscription = provider->OnDeepLink([this](const Uri& uri) { heard.push_back(uri.Text); });
    }
    // This is the working record; record->saved holds what was written out, and record->forced
    // counts the forced saves.
    const auto& Links() { return record->record.ReceivedLinks; }

    // Members are destroyed in reverse order, so the runtime is still there when the fixture lets
    // go of the provider that borrows it.
    Engine::Runtime runtime{clock};
    std::shared_ptr<TestSupport::RecordStub<Framework::Data::CoreSettings>> record =
        std::make_shared<TestSupport::RecordStub<Framework::Data::CoreSettings>>();
    std::shared_ptr<AccountsTest::ServerSettings> settings = std::make_shared<AccountsTest::ServerSettings>();
    std::shared_ptr<AccountsTest::CloudStore> store = std::make_shared<AccountsTest::CloudStore>();
    std::shared_ptr<AccountsTest::ExceptionHandler> errors = std::make_shared<AccountsTest::ExceptionHandler>();
    std::shared_ptr<DynamicLinkProvider> provider;
    Accounts::DeepLinkSubscription subscription;
    std::vector<std::string> heard;
};

// Both ways in are tried, the launch URL and a link raised while the app runs. The zero count of
// forced saves shows that the record was not written out either.
TEST_F(DynamicLinkProviderTest, BeforeConsentNoLinkIsReadRecordedOrAnnounced) {
    runtime.Application().SetLaunchUrl("brisquel://email-signin?oobCode=cold");
    runtime.Application().RaiseDeepLink("brisquel://email-signin?oobCode=live");
    EXPECT_FALSE(provider->DeepLinkAbsoluteUrl());
    EXPECT_TRUE(Links().empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(record->forced, 0);
}

TEST_F(DynamicLinkProviderTest, AColdStartLinkIsRecordedAndAnnouncedOnceConsentIsGiven) {
    runtime.Application().SetLaunchUrl("brisquel://email-signin?oobCode=cold");
    // The provider was built before the launch URL was set, so it can only learn of the link by
    // reading the URL at consent or later.
    provider->ConsentGranted();
    ASSERT_TRUE(provider->DeepLinkAbsoluteUrl());
    EXPECT_EQ(provider->DeepLinkAbsoluteUrl()->Host, "email-signin");
    EXPECT_EQ(heard, std::vector<std::string>{"brisquel://email-signin?oobCode=cold"});
    // The saved copy is checked, not the working record, so a link that was merely added in memory
    // would fail here.
    ASSERT_EQ(record->saved.ReceivedLinks.size(), 1u) << "saved at once";
    EXPECT_EQ(record->saved.ReceivedLinks[0].status, LinkStatus::New);
    provider->ConsentGranted();
    EXPECT_EQ(heard.size(), 1u) << "a second consent changes nothing";
}

TEST_F(DynamicLinkProviderTest, ALinkReceivedTwiceKeepsOneRecordBackAtNewAndIsAnnouncedBothTimes) {
    provider->ConsentGranted();
    runtime.Application().RaiseDeepLink("brisquel://survey?token=abc");
    // A new record already starts at New, so it is moved to Processed by hand; otherwise the reset
    // by the second arrival could not be seen.
    record->record.ReceivedLinks[0].status = LinkStatus::Processed;
    // The second arrival comes at a later time, so the two must be matched by something other than
    // when they were received.
    clock.Advance(60);
    runtime.Application().RaiseDeepLink("brisquel://survey?token=abc");
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_EQ(Links()[0].status, LinkStatus::New);
    EXPECT_EQ(heard.size(), 2u);
    // One save for each arrival, although the second adds no record.
    EXPECT_EQ(record->forced, 2);
    EXPECT_FALSE(provider->DeepLinkAbsoluteUrl()) << "no cold-start link";
}

TEST_F(DynamicLinkProviderTest, ATextThatIsNotALinkIsDroppedWithAnError) {
    provider->ConsentGranted();
    runtime.Application().RaiseDeepLink("not a link");
    EXPECT_TRUE(Links().empty());
    EXPECT_TRUE(heard.empty());
    // The count is exact, so granting consent may not log an error of its own.
    EXPECT_EQ(log.CountFrom(Engine::LogLevel::Error), 1);
}

TEST_F(DynamicLinkProviderTest, TheLogNeverShowsAQueryValue) {
    provider->ConsentGranted();
    runtime.Application().RaiseDeepLink("brisquel://email-signin?oobCode=SECRETCODE");
    // This is the second way in, past the application's event; both must keep the code out of the
    // log.
    provider->ExternalLinkReceived(*Uri::Parse("brisquel://email-signin?oobCode=OTHERSECRET"));
    // Without two announced links the loop below could pass simply because nothing had been
    // handled.
    ASSERT_EQ(heard.size(), 2u);
    for (const auto& line : log.Messages()) {
        EXPECT_EQ(line.find("SECRETCODE"), std::string::npos) << line;
        EXPECT_EQ(line.find("OTHERSECRET"), std::string::npos) << line;
    }
}

TEST_F(DynamicLinkProviderTest, AnEndedSubscriptionHearsNothingMore) {
    provider->ConsentGranted();
    // Only the listener goes away: the provider still records the link that follows.
    subscription.Reset();
    runtime.Application().RaiseDeepLink("brisquel://x?y=1");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Links().size(), 1u);
}

TEST_F(DynamicLinkProviderTest, TheConfigurationIsFetchedOnEachUpdateAndAFaultyOneIsReported) {
    provider->ConsentGranted();
    settings->Update();
    // The fetch is asynchronous, so the scheduler has to run before its result can be checked.
    RunFor(1);
    EXPECT_TRUE(store->fetched.empty()) << "an empty address fetches nothing";

    settings->configUrl = "gs://pebblefen.example/links.json";
    settings->Update();
    RunFor(1);
    EXPECT_EQ(store->fetched.size(), 1u);
    EXPECT_TRUE(provider->LinkConfig());

    store->body = "not json";
    settings->Update();
    RunFor(1);
    // The handler is given the condition's name, and this is its first entry: the earlier good
    // fetch reported nothing.
    EXPECT_EQ(errors->conditions, std::vector<std::string>{"DynamicLinkException"});
    EXPECT_TRUE(provider->LinkConfig()) << "the previous configuration stays";

    store->fails = true;
    settings->Update();
    RunFor(1);
    // Conditions add up over the test: one for the unreadable body and one for the failed fetch.
    EXPECT_EQ(errors->conditions.size(), 2u);
}

TEST_F(DynamicLinkProviderTest, DisposingEndsTheSubscriptionsToTheAppAndTheSettings) {
    provider->ConsentGranted();
    // Consent comes first so that there are live subscriptions for Dispose to end.
    provider->Dispose();
    runtime.Application().RaiseDeepLink("brisquel://x?y=1");
    EXPECT_TRUE(heard.empty());
    // With an address set, an update that still reached the provider would show up as a fetch.
    settings->configUrl = "gs://pebblefen.example/links.json";
    settings->Update();
    RunFor(1);
    EXPECT_TRUE(store->fetched.empty());
}

}  // namespace
