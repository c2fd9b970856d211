/*
 * Exercises the recorder that takes analytics batches in place of a server, keeps an installation
 * id and reports whether its folders can be written. The fixture connects a recorder and a
 * function registry; batches go in through the registered handler and are read back from the
 * recorder's file. Further tests cover the handler's removal along with the recorder and the
 * renewal of a damaged id. The folder tests lay out files and folders under a scratch folder, run
 * the dependency check and compare the status, and for the table of layouts the log too. The last
 * one takes away write permission, using a child process when run as administrator.
 */
#include "platform/backend/BackendRecorder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/engine/AppFiles.h"

namespace {
using Backend::BackendRecorder;
using Backend::FunctionsErrorCode;

class BackendRecorderTest : public ::testing::Test {
protected:
    BackendTest::TempFolder folder{"recorder"};
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(folder.Path());
    std::shared_ptr<Backend::CallableRegistry> callables = std::make_shared<Backend::CallableRegistry>();
    // Declared last and so destroyed first, while the registry and the folder it works with are
    // still there.
    std::unique_ptr<BackendRecorder> recorder =
        std::make_unique<BackendRecorder>(files, Di::Optional<Backend::ICallableRegistry>(callables));

    // Calls the function the way a client's request would arrive, with a user id and a payload. A
    // string literal passed here becomes a JSON string and is not parsed, so the handler receives
    // the text of an array and has to parse it itself.
    nlohmann::json CallBatchFunction(const nlohmann::json& payload) {
        const auto* handler = callables->Find(BackendRecorder::kBatchFunction);
        // A thrown logic_error is not a FunctionsException, so CodeOf lets it through and a
        // missing handler can't pass for a refused call.
        if (!handler) throw std::logic_error("sendAnalyticsEventBatch is not served");
        return (*handler)("uid-1", payload);
    }
    // Turns a refusal into its code; None means that the call returned normally. Other exceptions
    // go on to the test framework and fail the test.
    static FunctionsErrorCode CodeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const Backend::FunctionsException& e) {
            return e.Code();
        }
        return FunctionsErrorCode::None;
    }
};

TEST_F(BackendRecorderTest, ServesTheBatchUploadAndKeepsEachBatchAsALine) {
    EXPECT_TRUE(CallBatchFunction(R"([{"event_name":"SessionStart"},{"event_name":"ErrorLog"}])").is_null());
    auto batches = recorder->ReadLines(BackendRecorder::kBatchFile);
    // Two events sent together make one line: the batch is the unit that is kept, with the events
    // in their order inside it.
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].At("batch").Items().size(), 2u);
    EXPECT_EQ(batches[0].At("batch").Items()[1].GetString("event_name"), "ErrorLog");
}

TEST_F(BackendRecorderTest, RefusesDataThatIsNotTheTextOfAnArray) {
    // Three ways to be wrong: an object instead of text, text that holds an object instead of an
    // array, and text that isn't valid JSON.
    EXPECT_EQ(CodeOf([&] { CallBatchFunction(nlohmann::json{{"Events", 1}}); }), FunctionsErrorCode::InvalidArgument);
    EXPECT_EQ(CodeOf([&] { CallBatchFunction("{\"event_name\":\"x\"}"); }), FunctionsErrorCode::InvalidArgument);
    EXPECT_EQ(CodeOf([&] { CallBatchFunction("[ broken"); }), FunctionsErrorCode::InvalidArgument);
    // A refused batch must leave no line behind, not even a partial one.
    EXPECT_TRUE(recorder->ReadLines(BackendRecorder::kBatchFile).empty());
}

TEST_F(BackendRecorderTest, TheFunctionIsServedOnlyWhileTheRecorderLives) {
    recorder.reset();
    // The recorder takes its handler out of the registry when it is destroyed; a handler left
    // there could be called after its recorder is gone.
    EXPECT_EQ(callables->Find(BackendRecorder::kBatchFunction), nullptr);
}

TEST_F(BackendRecorderTest, AnInstallationIdThatIsDamagedIsMadeAgain) {
    const std::string first = recorder->AppInstanceId();
    // The unnamed stream is closed at the end of this statement, so the damaged text is on disk
    // before the next recorder reads it.
    std::ofstream(files->Resolve(BackendRecorder::kInstanceIdFile)) << "not an id\n";
    // Built without a registry, which is optional, so it doesn't register the batch function a
    // second time beside the fixture's recorder.
    BackendRecorder nextRun(files);
    const std::string second = nextRun.AppInstanceId();
    EXPECT_EQ(second.size(), 32u);
    EXPECT_NE(second, first);
    // A third recorder reads the same id, which shows that the new one was stored and isn't made
    // afresh on every launch.
    EXPECT_EQ(BackendRecorder(files).AppInstanceId(), second);
}

// The dependency check: whether the recorder can keep its files where they go. Each case lays
// out the data folder (and, where it names one, a server folder beside it) and the answer the
// clients get; the check itself makes nothing.
struct FoldersCase {
    const char* name;
    const char* server;  // the server folder under the scratch folder; empty: the data folder's backend/
    // Gets the scratch folder itself, not the data folder inside it, so that a case can also place
    // things where the server folder goes.
    std::function<void(const std::filesystem::path& scratch)> layOut;
    Backend::DependencyStatus status;
};

class RecorderFoldersTest : public ::testing::TestWithParam<FoldersCase> {};

TEST_P(RecorderFoldersTest, TheClientsHearWhetherTheFoldersCanBeWritten) {
    BackendTest::TempFolder scratch{"recorder-folders"};
    BackendTest::LogCapture log;
    auto files = std::make_shared<Engine::AppFiles>(scratch / "data");
    GetParam().layOut(scratch.Path());
    Di::Optional<Backend::ServerFolder> server;
    // Tests the first character: an empty name leaves the option unset, and the recorder is then
    // given no server folder.
    if (*GetParam().server != 0)
        server =
            Di::Optional<Backend::ServerFolder>(std::make_shared<Backend::ServerFolder>(scratch / GetParam().server));
    const BackendRecorder recorder(files, {}, server);

    EXPECT_EQ(recorder.CheckDependencies(), GetParam().status);
    if (GetParam().status == Backend::DependencyStatus::Available) {
        // Nothing is logged when all is well, so a healthy start stays quiet.
        EXPECT_TRUE(log.Entries().empty());
    } else {
        ASSERT_EQ(log.Entries().size(), 1u);
        // rfind from 0 compares just the beginning of the message; the reason that follows differs
        // from case to case.
        EXPECT_EQ(log.Entries()[0].message.rfind("[BackendRecorder] The backend can't keep its files: ", 0), 0u)
            << log.Entries()[0].message;
    }
}

void Folder(const std::filesystem::path& path) { std::filesystem::create_directories(path); }
// Puts a plain file at the path, making its parents first, so that a folder of that name can't be
// created there.
void File(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

using Backend::DependencyStatus;
// A folder that is missing but can be made counts as available, even with several levels missing,
// as in "shared/server". A plain file at the folder's place, or higher up on its path, makes the
// status invalid: with "shared" being a file, "shared/server" can never be created.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RecorderFoldersTest,
    ::testing::Values(FoldersCase{"AFreshDataFolder", "", [](const auto&) {}, DependencyStatus::Available},
                      FoldersCase{"BothFoldersThere", "server",
                                  [](const auto& s) {
                                      Folder(s / "data/backend");
                                      Folder(s / "server");
                                  },
                                  DependencyStatus::Available},
                      FoldersCase{"AServerFolderStillToBeMade", "shared/server", [](const auto&) {},
                                  DependencyStatus::Available},
                      FoldersCase{"AFileWhereTheDevicesFolderGoes", "", [](const auto& s) { File(s / "data/backend"); },
                                  DependencyStatus::UnavailableInvalid},
                      FoldersCase{"AFileWhereTheServerFolderGoes", "server", [](const auto& s) { File(s / "server"); },
                                  DependencyStatus::UnavailableInvalid},
                      FoldersCase{"AServerFolderBelowAFile", "shared/server", [](const auto& s) { File(s / "shared"); },
                                  DependencyStatus::UnavailableInvalid}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RecorderFolders, TheCheckMakesNoFolder) {
    BackendTest::TempFolder scratch{"recorder-folders"};
    auto files = std::make_shared<Engine::AppFiles>(scratch / "data");
    const BackendRecorder recorder(
        files, {},
        Di::Optional<Backend::ServerFolder>(std::make_shared<Backend::ServerFolder>(scratch / "shared" / "server")));
    // The status is checked as well, because a check that gave up early would also leave no
    // folders behind.
    EXPECT_EQ(recorder.CheckDependencies(), Backend::DependencyStatus::Available);
    EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "backend"));
    // Looks at the parent "shared", which would be there if just part of the path had been made.
    EXPECT_FALSE(std::filesystem::exists(scratch / "shared"));
}

// A folder of another account, read-only to this one. Run as the system's administrator, who may
// write everywhere, the check runs in a child process that has become an ordinary account.
TEST(RecorderFolders, AFolderThisAccountMayNotWriteIntoIsAPermissionProblem) {
    BackendTest::TempFolder scratch{"recorder-folders"};
    auto files = std::make_shared<Engine::AppFiles>(scratch / "data");
    Folder(scratch / "server");
    // Others may pass through the scratch folder but not write in it. Without the execute bits the
    // ordinary account couldn't even reach the server folder, and the check would be stopped in
    // the wrong place.
    std::filesystem::permissions(scratch.Path(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
    // Others can read and enter the server folder, while only its owner can write there.
    std::filesystem::permissions(scratch / "server",
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec);
    // Here this account owns the folder itself, so the owner's write permission has to go as well.
    if (::geteuid() != 0)
        std::filesystem::permissions(scratch / "server",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const BackendRecorder recorder(
        files, {}, Di::Optional<Backend::ServerFolder>(std::make_shared<Backend::ServerFolder>(scratch / "server")));
    // Returned as an int because a child process can hand back its result only as a small exit
    // status.
    auto check = [&] { return static_cast<int>(recorder.CheckDependencies()); };
    int status = 0;
    if (::geteuid() == 0) {
        // Giving up administrator rights can't be undone within a process, so it happens in a
        // child and the tests that follow keep theirs.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group is changed before the user, since after setuid the process would no longer
            // have the right to change it. If either step fails the child ends with 100 instead of
            // a check result. _exit leaves without running destructors or exit handlers, so the
            // child doesn't clean up the parent's scratch folder or carry on with the remaining
            // tests.
            const int nobody = 65534;
            ::_exit(::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? check() : 100);
        }
        int ended = 0;
        ::waitpid(child, &ended, 0);
        // The exit status means something only if the child ended by itself and not through a
        // signal.
        ASSERT_TRUE(WIFEXITED(ended));
        status = WEXITSTATUS(ended);
    } else {
        status = check();
    }
    EXPECT_EQ(status, static_cast<int>(Backend::DependencyStatus::UnavailablePermission));
    // Gives the owner full access again. The comparison above is an EXPECT, so this runs after a
    // mismatch too.
    std::filesystem::permissions(scratch / "server", std::filesystem::perms::owner_all);
}

}  // namespace
