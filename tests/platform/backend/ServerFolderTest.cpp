// Two devices, one server: the server folder holds what the backend keeps for every device
// (accounts, cloud files, remote-config values, what analytics received), each data folder only
// its own session and settings; an operator may change one remote setting on it.
#include "platform/backend/ServerFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/AccountStore.h"
#include "platform/backend/BackendRecorder.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/base/Value.h"
#include "platform/engine/AppFiles.h"

namespace {

namespace fs = std::filesystem;
using Backend::ServerFolder;

// ---- Which folder ----

struct ChoiceCase {
    // Becomes the last part of the test's name through the generator below, so it must be unique
    // and made of letters, digits or underscores, as googletest requires.
    const char* name;
    const char* option;       // the command line's --server-dir, "" when not given
    const char* environment;  // PEBBLEFEN_BACKEND_SERVER_DIR, null when unset
    const char* expected;     // "<data>" stands for the data folder
};

class ServerFolderChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ServerFolderChoiceTest, TheOptionWinsThenTheEnvironmentThenTheDataFolder) {
    const ChoiceCase& c = GetParam();
    const fs::path data = "/srv/devices/phone-a";
    // Answers for the one variable and gives null for other names, so a lookup under a wrong name
    // would make the cases that rely on the variable fail.
    auto env = [&](const char* name) -> const char* {
        return std::string(name) == ServerFolder::Variable ? c.environment : nullptr;
    };
    std::string expected = c.expected;
    // rfind with position 0 is a starts-with test, and 6 is the length of "<data>". So
    // "<data>/backend" becomes "/srv/devices/phone-a/backend", while a plain path such as
    // "/srv/cli" is compared as it stands.
    if (expected.rfind("<data>", 0) == 0) expected = data.string() + expected.substr(6);
    // Paths are compared element by element, so a trailing slash counts: "/srv/cli/" and
    // "/srv/cli" are different here.
    EXPECT_EQ(ServerFolder::Choose(data, c.option, env).Path(), fs::path(expected));
}

// An empty variable counts as unset, just as an empty option does. The last case has its dots
// resolved, from "/srv/a/../cli/" to "/srv/cli/", and keeps its trailing slash.
INSTANTIATE_TEST_SUITE_P(Cases, ServerFolderChoiceTest,
                         ::testing::Values(ChoiceCase{"Default", "", nullptr, "<data>/backend"},
                                           ChoiceCase{"EmptyVariable", "", "", "<data>/backend"},
                                           ChoiceCase{"Variable", "", "/srv/shared", "/srv/shared"},
                                           ChoiceCase{"Option", "/srv/cli", nullptr, "/srv/cli"},
                                           ChoiceCase{"OptionOverVariable", "/srv/cli", "/srv/shared", "/srv/cli"},
                                           ChoiceCase{"DotsTidied", "/srv/a/../cli/", nullptr, "/srv/cli/"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ServerFolderChoice, ARelativeNameIsTakenFromTheCurrentFolder) {
    const auto chosen =
        ServerFolder::Choose("/data", "shared/server", [](const char*) -> const char* { return nullptr; });
    EXPECT_TRUE(chosen.Path().is_absolute());
    // The expected path is built from the working folder of the test process, so the test holds
    // wherever it is started.
    EXPECT_EQ(chosen.Path(), (fs::current_path() / "shared/server").lexically_normal());
}

// ---- Two devices ----

class TwoDevicesTest : public ::testing::Test {
protected:
    // A device: its own data folder's "backend/", the shared server folder.
    std::unique_ptr<Backend::LocalBackend> Device(const std::string& name) {
        // All devices of a test share one scheduler and one clock, so a single Await moves every
        // one of them forward, not just the device whose task is awaited.
        return std::make_unique<Backend::LocalBackend>(folder.Path() / name / "backend", ServerFolder(Server()),
                                                       scheduler, clock, Backend::BackendConfig{});
    }
    fs::path Server() const { return folder.Path() / "server"; }
    fs::path SessionFileOf(const std::string& name) const { return folder.Path() / name / "backend" / "session.json"; }

    // Runs a task to its end by stepping frames by hand, and stops at the first frame after which
    // it is done. The limit of 100 frames at 0.25 each allows 25 units of game time, so a task
    // that waits longer than that counts as stuck.
    template <class T>
    T Await(Async::Task<T> task) {
        auto handle = scheduler.Start(std::move(task));
        for (int i = 0; i < 100 && !handle.IsDone(); ++i) {
            time.gameTime += 0.25;
            ++time.frame;
            scheduler.RunFrame(time);
        }
        // Throwing here fails the test with a clear message instead of asking an unfinished task
        // for its result.
        if (!handle.IsDone()) throw std::logic_error("task did not finish");
        if constexpr (std::is_void_v<T>)
            handle.Result();
        else
            return handle.Result();
    }

    // Members are destroyed in reverse order, so the log capture, declared first, is there while
    // the others are built and torn down. The devices are locals of each test body and so go
    // before the scheduler and clock they were given.
    BackendTest::LogCapture log;
    BackendTest::TempFolder folder{"two-devices"};
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
};

TEST_F(TwoDevicesTest, TheSecondDeviceStartsFromACopyOfTheSessionAndIsTheSameAccount) {
    auto phone = Device("phone");
    const std::string uid = Await(phone->Auth().SignInAnonymously()).UserId;
    EXPECT_TRUE(fs::exists(Server() / Backend::AccountStore::FileName));
    EXPECT_FALSE(fs::exists(folder.Path() / "phone" / "backend" / Backend::AccountStore::FileName))
        << "the accounts are the server's";
    EXPECT_FALSE(fs::exists(Server() / "session.json")) << "the session is the device's";

    // The copy must be in place before the tablet's backend is built, as the user is expected to
    // be there straight after construction. copy_file does not create folders, hence this line.
    fs::create_directories(SessionFileOf("tablet").parent_path());
    fs::copy_file(SessionFileOf("phone"), SessionFileOf("tablet"));
    auto tablet = Device("tablet");
    // An assertion rather than an expectation, because the next line dereferences the user.
    ASSERT_TRUE(tablet->Auth().CurrentUser());
    EXPECT_EQ(tablet->Auth().CurrentUser()->UserId, uid);
    Await(tablet->Auth().Reload());  // the server knows the session
    EXPECT_EQ(tablet->Auth().CurrentUser()->UserId, uid);

    // What one device changes on the account, the other one hears from the server.
    const auto credential = Backend::GameServiceAuthProvider::GetCredential(
        tablet->Directory().IssueServerAuthCode({"g-7", "Player g-7", ""}));
    Await(tablet->Auth().LinkWithCredential(credential));
    Await(phone->Auth().Reload());
    EXPECT_TRUE(phone->Auth().CurrentUser()->HasProvider(Backend::GameServiceAuthProvider::ProviderId));

    // And the account's documents are the same on both.
    const std::string key = Backend::SupportIdentity::CreateKey(Server());
    // Written through the phone's backend and read through the tablet's. They are separate objects
    // with separate data folders, so the document has to be found by way of the shared server
    // folder.
    phone->DocumentsServer().Support(key).Add("users/" + uid + "/commands", {{"IsProcessed", false}});
    EXPECT_EQ(Await(tablet->Documents().Collection("users/" + uid + "/commands").GetSnapshotAsync()).Documents.size(),
              1u);
}

TEST_F(TwoDevicesTest, DevicesRunningAtOnceLoseNoneOfEachOthersAccounts) {
    auto phone = Device("phone");
    auto tablet = Device("tablet");  // both have read the (empty) records
    const std::string first = Await(phone->Auth().SignInAnonymously()).UserId;
    const std::string second = Await(tablet->Auth().SignInAnonymously()).UserId;
    Await(phone->Auth().Reload());  // the tablet's write kept the phone's account and session
    EXPECT_EQ(phone->Auth().CurrentUser()->UserId, first);
    // A store opened now reads the file itself, so the count of 2 does not depend on what either
    // device holds in memory.
    Backend::AccountStore fresh(Server() / Backend::AccountStore::FileName);
    EXPECT_EQ(fresh.AccountCount(), 2u);
    EXPECT_NE(fresh.Find(second), nullptr);
}

TEST_F(TwoDevicesTest, ProcessesSigningInAtOnceWaitForEachOther) {
    constexpr int PerProcess = 20;
    fs::create_directories(Server());
    // Builds its own directory and server at each call, so the two processes share nothing but the
    // folder on disk. It is called only after the fork, which keeps an already loaded server from
    // being duplicated into the child.
    auto signIns = [&] {
        Backend::GameServiceDirectory directory;
        Backend::LocalServer server(Server(), directory, clock);
        for (int i = 0; i < PerProcess; ++i) server.SignInAnonymously();
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves through _exit on both paths, and no exception may escape. Otherwise it
        // would return into googletest, tear down its copy of the fixture and report results a
        // second time.
        try {
            signIns();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    // The parent signs in before it waits, so its writes can overlap with the child's. Waiting
    // first would run the two one after the other and test nothing about locking.
    signIns();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first. A child
    // killed by a signal fails here as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // 20 sign-ins from each process make 40 accounts. If one process wrote back records it had
    // read before the other's write, accounts would be lost and the count would be lower.
    EXPECT_EQ(Backend::AccountStore(Server() / Backend::AccountStore::FileName).AccountCount(), 2u * PerProcess);
}

TEST_F(TwoDevicesTest, TheServersStandInsKeepTheirFilesInTheServerFolder) {
    const fs::path data = folder.Path() / "phone";
    auto files = std::make_shared<Engine::AppFiles>(data);
    auto server = std::make_shared<ServerFolder>(Server());
    TestSupport::WriteText(Server() / Backend::RemoteConfigBackend::kServerFileName, R"({"values": {"Flag": true}})");
    Backend::RemoteConfigBackend config(files, std::make_shared<Async::Scheduler>(),
                                        Di::Optional<ServerFolder>(server));
    EXPECT_EQ(config.ServerFilePath(), Server() / "remote-config.json");

    Backend::BackendRecorder recorder(files, {}, Di::Optional<ServerFolder>(server));
    recorder.LogEvent("SessionStart", {});
    recorder.RecordNonFatal("E", "m", "");
    // Asked for so that the installation has an id before its file is looked for below.
    const std::string installation = recorder.AppInstanceId();
    EXPECT_EQ(recorder.PathOf(Backend::BackendRecorder::kAnalyticsFile), Server() / "analytics-events.jsonl");
    // One line, although two things were recorded: the non-fatal error belongs in the crash
    // reports, not among the analytics events.
    EXPECT_EQ(recorder.ReadLines(Backend::BackendRecorder::kAnalyticsFile).size(), 1u);
    EXPECT_TRUE(fs::exists(Server() / "crash-reports.jsonl"));
    EXPECT_TRUE(fs::exists(data / Backend::BackendRecorder::kInstanceIdFile))
        << "the installation's id is the device's";
}

TEST_F(TwoDevicesTest, WithoutAServerFolderEverythingStaysWhereItWas) {
    const fs::path data = folder.Path() / "phone";
    auto files = std::make_shared<Engine::AppFiles>(data);
    // With no third argument the server file is expected under the data folder's "backend", the
    // same place the choice of folder gives by default.
    Backend::RemoteConfigBackend config(files, std::make_shared<Async::Scheduler>());
    EXPECT_EQ(config.ServerFilePath(), data / "backend" / "remote-config.json");
    Backend::BackendRecorder recorder(files);
    EXPECT_EQ(recorder.PathOf(Backend::BackendRecorder::kBatchFile), data / "backend" / "analytics-batches.jsonl");
    // The lookup answers null for every name, so a variable set on the machine running the tests
    // cannot move the folder.
    Backend::LocalBackend backend(*files, scheduler, clock, [](const char*) -> const char* { return nullptr; });
    EXPECT_EQ(backend.ServerFiles().Path(), data / "backend");
}

}  // namespace

namespace {

// An operator's change of one remote setting keeps the server's other values and behaviour.
TEST(ServerValue, OneValueIsSetBesideTheOthersAndABrokenFileIsLeftAlone) {
    BackendTest::TempFolder folder{"server-value"};
    const fs::path server = folder.Path() / "server";
    const fs::path file = server / Backend::RemoteConfigBackend::kServerFileName;
    // No file yet: it is made with the one value.
    Backend::RemoteConfigBackend::WriteServerValue(server, "AssetVariant", "1.0.1:winter");
    // Both sides are parsed before they are compared, so key order and spacing in the written file
    // do not matter.
    EXPECT_EQ(nlohmann::json::parse(BackendTest::ReadText(file)),
              nlohmann::json::parse(R"({"values": {"AssetVariant": "1.0.1:winter"}})"));
    // Two things must survive the change: the other entry inside values, 50, and fetchFails, which
    // sits beside values and not in it.
    BackendTest::WriteText(file, R"({"values": {"StartingGemBalance": 50, "AssetVariant": "x"}, "fetchFails": true})");
    Backend::RemoteConfigBackend::WriteServerValue(server, "AssetVariant", "1.0.1:spring");
    EXPECT_EQ(nlohmann::json::parse(BackendTest::ReadText(file)),
              nlohmann::json::parse(
                  R"({"values": {"StartingGemBalance": 50, "AssetVariant": "1.0.1:spring"}, "fetchFails": true})"));
    // Valid JSON, but a list at the root has no values object to put a setting in. The write must
    // throw, and the text is then compared unparsed to show that the file was not touched.
    BackendTest::WriteText(file, "[1, 2]");
    EXPECT_THROW(Backend::RemoteConfigBackend::WriteServerValue(server, "AssetVariant", "y"), Engine::DataError);
    EXPECT_EQ(BackendTest::ReadText(file), "[1, 2]");
}

}  // namespace
