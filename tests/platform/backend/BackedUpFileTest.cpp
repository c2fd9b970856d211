// A record kept with a backup copy: both copies written whole, either read when the other is
// lost or damaged, and every damaged copy kept under a number of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "BackendTestSupport.h"
#include "platform/backend/AccountStore.h"
#include "platform/backend/BackedUpFile.h"

namespace fs = std::filesystem;
using Backend::BackedUpFile;

namespace {

// A "record" reads when it begins with "ok".
void MustBeOk(const std::string& bytes) {
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    // Throwing is how the check tells Read that a copy is no good; "ok 7" and a bare "ok" pass,
    // "garbage" doesn't.
    if (bytes.rfind("ok", 0) != 0) throw std::runtime_error("not a record");
}

class BackedUpFileTest : public ::testing::Test {
protected:
    BackendTest::LogCapture log;
    BackendTest::TempFolder folder{"backed-up"};
    // Nothing here creates the "records" folder, so the file under test has to make it.
    fs::path path = folder.Path() / "records" / "r.json";
    // Declared after the path it is built from, and the path after its folder; reordering these
    // members would use them before they exist.
    BackedUpFile file{path};

    std::optional<std::string> Read() { return file.Read(&MustBeOk, "Test records"); }
    static std::string Text(const fs::path& p) { return TestSupport::ReadText(p); }
};

TEST_F(BackedUpFileTest, AWriteKeepsTheSameBytesInBothCopies) {
    file.Write("ok 1");
    EXPECT_EQ(Text(path), "ok 1");
    EXPECT_EQ(Text(file.BackupPath()), "ok 1");
    EXPECT_EQ(Read(), "ok 1");
}

TEST_F(BackedUpFileTest, NoCopyIsNoRecord) { EXPECT_FALSE(Read().has_value()); }

// Legend: what happens to the file, what the read gives back.
struct LossCase {
    const char* legend;
    bool removeFile;
    const char* damageFile;    // nullptr: left as written
    const char* damageBackup;  // nullptr: left as written
    // Empty when neither copy can be read.
    std::optional<std::string> read;
    // How many numbered ".corrupt-" files must exist after the read.
    int keptAside;
};

class BackedUpFileLoss : public BackedUpFileTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(BackedUpFileLoss, ReadsTheCopyThatIsLeftAndKeepsTheDamagedOnes) {
    const auto& c = GetParam();
    // Each case starts from two whole copies, and the row then says what is lost or overwritten.
    file.Write("ok 7");
    if (c.removeFile) fs::remove(path);
    if (c.damageFile) TestSupport::WriteText(path, c.damageFile);
    if (c.damageBackup) TestSupport::WriteText(file.BackupPath(), c.damageBackup);

    EXPECT_EQ(Read(), c.read) << c.legend;
    int kept = 0;
    // Looks one number further than the largest expected count of 2, so that a copy set aside
    // needlessly would show up.
    for (int n = 1; n <= 3; ++n) kept += fs::exists(path.string() + ".corrupt-" + std::to_string(n)) ? 1 : 0;
    EXPECT_EQ(kept, c.keptAside) << c.legend;
    // After a restore the main file must hold what was read: a damaged "garbage" is back to "ok
    // 7". The torn "ok" still passes the check, so it stays "ok" and is not replaced from the
    // backup. With nothing read there is nothing to put back.
    if (c.read) {
        EXPECT_EQ(Text(path), *c.read) << c.legend << ": the file is whole again";
    }
}

// A damaged backup alone sets nothing aside: the main file reads, so 0 copies are kept. With the
// main file damaged the count is 1, and with both damaged it is 2 and the read is empty.
INSTANTIATE_TEST_SUITE_P(Cases, BackedUpFileLoss,
                         ::testing::Values(LossCase{"both whole", false, nullptr, nullptr, "ok 7", 0},
                                           LossCase{"file lost", true, nullptr, nullptr, "ok 7", 0},
                                           LossCase{"file torn", false, "ok", nullptr, "ok",
                                                    0},  // still reads: a record's own check decides
                                           LossCase{"file damaged", false, "garbage", nullptr, "ok 7", 1},
                                           LossCase{"backup damaged only", false, nullptr, "garbage", "ok 7", 0},
                                           LossCase{"both damaged", false, "garbage", "rubbish", std::nullopt, 2}));

TEST_F(BackedUpFileTest, ADamagedCopyIsNeverOverwrittenByALaterOne) {
    file.Write("ok 1");
    TestSupport::WriteText(path, "first damage");
    EXPECT_EQ(Read(), "ok 1");
    // The read above made the file whole again, so this is a second, separate damage and must get
    // the next free number instead of replacing the first damaged copy.
    TestSupport::WriteText(path, "second damage");
    EXPECT_EQ(Read(), "ok 1");
    EXPECT_EQ(Text(path.string() + ".corrupt-1"), "first damage");
    EXPECT_EQ(Text(path.string() + ".corrupt-2"), "second damage");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "kept as 'r.json.corrupt-2'"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Test records restored from 'r.json.backup'"));
}

TEST_F(BackedUpFileTest, RemovingTakesBothCopies) {
    file.Write("ok");
    file.Remove();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(file.BackupPath()));
    // Removing has to work when the files are already gone, so callers needn't check first.
    file.Remove();  // nothing left: no error
}

// The server's accounts: a damaged file costs no account, no session.
class AccountStoreBackupTest : public BackendTest::BackendFixture {};

TEST_F(AccountStoreBackupTest, ADamagedAccountFileIsRestoredWithEverySession) {
    const std::string uid = Await(Auth().SignInAnonymously()).UserId;
    // Only the main file is torn; its backup still holds the account together with its session.
    TestSupport::WriteText(BackendFolder() / Backend::AccountStore::FileName, "{ torn");
    Restart();
    EXPECT_EQ(backend->Server().Accounts().AccountCount(), 1u);
    Await(Auth().Reload());  // the restored records still know the session
    EXPECT_EQ(Auth().CurrentUser()->UserId, uid);
    EXPECT_EQ(TestSupport::ReadText(BackendFolder() / "accounts.json.corrupt-1"), "{ torn");
}

TEST_F(AccountStoreBackupTest, ALostAccountFileIsRestoredFromItsBackup) {
    const std::string uid = Await(Auth().SignInAnonymously()).UserId;
    fs::remove(BackendFolder() / Backend::AccountStore::FileName);
    Restart();
    // Throws if the server doesn't know the token, so getting past it shows that the session was
    // restored along with the account.
    Await(Auth().Reload());
    EXPECT_EQ(Auth().CurrentUser()->UserId, uid);
    // The restore also writes the main file back, so the next start doesn't depend on the backup
    // alone.
    EXPECT_TRUE(fs::exists(BackendFolder() / Backend::AccountStore::FileName));
}

}  // namespace
