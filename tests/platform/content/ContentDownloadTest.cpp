// Downloadable content: group downloads file by file and by package, the cache, catalog
// updates, failures, and run-time properties in locations.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ContentTestSupport.h"

using namespace Engine;
using ContentTest::ContentFixture;
using ContentTest::ErrorOf;
using TestSupport::LogCapture;

namespace {

using ContentDownloadTest = ContentFixture;

using ContentTest::WriteZip;

// The group has two files, Levels.yaml with 52 bytes and the story with 32, so the sums below are
// 84. Once they are cached, the size still to download falls to 0.
TEST_F(ContentDownloadTest, AGroupIsFetchedFileByFileAndServedFromTheCache) {
    EXPECT_EQ(content->GetDownloadSize("Levels"), 52u + 32u);
    auto op = Download("Levels");
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(op->TotalBytes(), 84u);
    EXPECT_EQ(op->DownloadedBytes(), 84u);
    EXPECT_EQ(op->PercentComplete(), 1.0f);

    // The cache keeps the path the catalog gives, below its own folder, and loading by address
    // reads from there.
    EXPECT_EQ(content->PathOf("Levels"), content->CacheFolder() / "Data" / "Levels.yaml");
    EXPECT_EQ(content->LoadValue("Levels").At("levels").Items().size(), 2u);
    EXPECT_EQ(content->LoadText("Story"), "Once upon a time on the island.\n");
    EXPECT_EQ(content->GetDownloadSize("Levels"), 0u);

    // The next run finds it cached and fetches nothing.
    content = Make();
    // A new system over the same folders knows the files without fetching them, so the download
    // must have saved the cache's index and not just the files.
    EXPECT_EQ(content->GetDownloadSize("Levels"), 0u);
    auto again = content->DownloadGroup("Levels");
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->DownloadedBytes(), 0u);
}

// After clearing, the full 84 bytes are due again. Loading does not fetch by itself: it throws
// until the group has been downloaded once more.
TEST_F(ContentDownloadTest, ClearingTheCacheMakesContentDownloadAgain) {
    ASSERT_TRUE(Download("Levels")->Succeeded());
    content->ClearCache();
    EXPECT_EQ(content->GetDownloadSize("Levels"), 84u);
    EXPECT_THROW(content->LoadText("Story"), ContentError);
    EXPECT_TRUE(Download("Levels")->Succeeded());
    EXPECT_EQ(content->LoadText("Story"), "Once upon a time on the island.\n");
}

// For a group with a package the size is that of the archive, 267 bytes, and not the 12 + 25 bytes
// of the two files in it. Progress is counted in the same bytes.
TEST_F(ContentDownloadTest, AGroupWithAPackageIsUnpackedFromItsArchive) {
    EXPECT_EQ(content->GetDownloadSize("Art"), 267u);  // the archive's size
    auto op = Download("Art");
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(op->DownloadedBytes(), 267u);
    EXPECT_EQ(content->LoadText("Tiles"), "tiles atlas\n");
    EXPECT_EQ(content->LoadText("Icons"), "icon atlas, a bit longer\n");
    EXPECT_EQ(content->GetDownloadSize("Art"), 0u);
    // The archive is removed once it is unpacked. The folder itself has to remain, since is_empty
    // throws for a path that does not exist.
    EXPECT_TRUE(std::filesystem::is_empty(files.TemporaryPath() / "content-packages"));
}

TEST_F(ContentDownloadTest, ThePackagesScratchFolderIsTheAccountsAlone) {
    // The mask belongs to the whole process, so it is put back right after the download and before
    // the first ASSERT, which could leave the test early.
    const mode_t before = ::umask(022);  // a usual mask, which would leave new folders 0755
    auto op = Download("Art");
    ::umask(before);
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    // owner_all is 0700. The mask above would still let group and others read the folder, so this
    // holds only if the code narrows the permissions itself.
    const auto perms = std::filesystem::status(files.TemporaryPath() / "content-packages").permissions();
    EXPECT_EQ(perms, std::filesystem::perms::owner_all);
}

// Each answer of the content host is cut off at the size its catalog gives: an answer that runs
// on is never fetched whole.
struct LongAnswer {
    const char* name;
    const char* group;
    const char* file;     // in the remote folder
    const char* address;  // content that answer brings
    const char* error;    // the download's error
};

// ContentFixture is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ContentDownloadLongAnswer : public ContentFixture, public ::testing::WithParamInterface<LongAnswer> {};

// Puts 4 MiB where the catalog promises a few bytes. The error names the limit and not the length
// of the answer, and nothing of the group's content becomes loadable.
TEST_P(ContentDownloadLongAnswer, IsCutOffAtTheCatalogsSize) {
    const LongAnswer& c = GetParam();
    auto remote = CopyRemote();
    TestSupport::WriteText(remote / c.file, std::string(4 * 1024 * 1024, 'x'));
    LogCapture log;
    auto op = Download(c.group);
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->Error(), c.error);
    EXPECT_THROW(content->LoadText(c.address), ContentError);
}

// The limits are the sizes in the shipped catalog: 52 bytes for the single file and 267 for the
// archive. A package's error names the archive, as its members are not fetched one by one.
INSTANTIATE_TEST_SUITE_P(
    Answers, ContentDownloadLongAnswer,
    ::testing::Values(LongAnswer{"AFile", "Levels", "Data/Levels.yaml", "Levels",
                                 "Can't download 'Data/Levels.yaml' of group 'Levels': The answer has more than 52 "
                                 "bytes"},
                      LongAnswer{"APackage", "Art", "Bundle.zip", "Tiles",
                                 "Can't download package 'Bundle.zip' of group 'Art': The answer has more than 267 "
                                 "bytes"}),
    [](const auto& p) { return std::string(p.param.name); });

// Tiles is present and correct, but the icons exist only under a name that climbs out of the
// folder. That name must not pass for Art/Icons.txt, so the package counts as lacking the file.
TEST_F(ContentDownloadTest, APackageMissingAFileFailsAndNamesIt) {
    auto remote = CopyRemote();
    std::string tiles = "tiles atlas\n";
    WriteZip(remote / "Bundle.zip", {{"Art/Tiles.txt", tiles}, {"../Art/Icons.txt", "elsewhere"}});
    // A member named to climb out of the cache must not land anywhere. The archive's size no
    // longer fits the catalog, so the test uses a copy of the shipped folder without it.
    std::filesystem::copy(ContentTest::Fixture("shipped"), tmp / "shipped-copy",
                          std::filesystem::copy_options::recursive);
    auto catalog = TestSupport::ReadText(tmp / "shipped-copy/catalog.yaml");
    // The 9 is the length of "size: 267". A size of 0 means the catalog names none, so the
    // download gets as far as unpacking. If the fixture's text changes and find fails, replace
    // throws and the test stops here.
    catalog.replace(catalog.find("size: 267"), 9, "size: 0");
    TestSupport::WriteText(tmp / "shipped-copy/catalog.yaml", catalog);
    // The run-time property belongs to the system, so a new one needs it set again. The lambda
    // refers to the local variable remote and must not be called after the test body ends.
    content = std::make_unique<ContentSystem>(tmp / "shipped-copy", files, &requests);
    content->SetRuntimeProperty("RemoteRoot", [&] { return "file://" + remote.string(); });

    LogCapture log;
    auto op = Download("Art");
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->Error(), "Package 'Bundle.zip' has no file 'Art/Icons.txt'");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The first path is where "../Art/Icons.txt" would land if joined to the cache folder, the
    // second is where the wanted file would be kept. Neither may exist.
    EXPECT_FALSE(std::filesystem::exists(content->CacheFolder().parent_path() / "Art"));
    EXPECT_FALSE(std::filesystem::exists(content->CacheFolder() / "Art/Icons.txt"));
}

// A newer package that does not check out (here its second file has another size than its
// catalog says) replaces none of the content cached before it, not even the files it did hold.
TEST_F(ContentDownloadTest, APackageThatFailsToVerifyLeavesTheCachedContentAsItWas) {
    // Fills the cache with the first version, so that there is something the failed package could
    // damage.
    ASSERT_TRUE(Download("Art")->Succeeded());
    auto remote = CopyRemote();
    WriteZip(remote / "Bundle2.zip", {{"Art/Tiles.txt", "tiles atlas, version 2\n"}, {"Art/Icons.txt", "icons 2\n"}});
    std::filesystem::copy(ContentTest::Fixture("shipped"), tmp / "newer", std::filesystem::copy_options::recursive);
    auto catalog = TestSupport::ReadText(tmp / "newer/catalog.yaml");
    // The new hashes give both entries new stamps, so the cached copies no longer count and the
    // package is fetched. 23 is the true size of the new tiles; 99 is wrong for the icons, which
    // have 8 bytes. The lengths 9, 9 and 28 are those of the replaced texts.
    catalog.replace(catalog.find("size: 12}"), 9, "size: 23, hash: t2}");
    catalog.replace(catalog.find("size: 25}"), 9, "size: 99, hash: i2}");
    // Without a size for the archive its length is not compared, so the failure comes from the
    // member inside it.
    catalog.replace(catalog.find("{zip: Bundle.zip, size: 267}"), 28, "{zip: Bundle2.zip}");
    TestSupport::WriteText(tmp / "newer/catalog.yaml", catalog);
    content = std::make_unique<ContentSystem>(tmp / "newer", files, &requests);
    content->SetRuntimeProperty("RemoteRoot", [&] { return "file://" + remote.string(); });

    LogCapture log;
    auto op = Download("Art");
    ASSERT_FALSE(op->Succeeded());
    EXPECT_NE(op->Error().find("'Art/Icons.txt' has 8 bytes, the catalog says 99"), std::string::npos) << op->Error();

    // Back on the catalog before: everything it cached is still there, unchanged.
    content = Make();
    // A size of 0 shows that the index still holds the old stamps, and the two loads show that the
    // files still have the old bytes. The staging folder must be gone as well.
    EXPECT_EQ(content->GetDownloadSize("Art"), 0u);
    EXPECT_EQ(content->LoadText("Tiles"), "tiles atlas\n");
    EXPECT_EQ(content->LoadText("Icons"), "icon atlas, a bit longer\n");
    EXPECT_FALSE(std::filesystem::exists(files.CachePath() / "content-staging"));
}

// With nothing to fetch the total is 0 bytes, and progress must still read 1. The completion is
// finished straight after the call, so code that awaits it does not wait.
TEST_F(ContentDownloadTest, AGroupWithNothingToFetchIsDoneAtOnce) {
    EXPECT_EQ(content->GetDownloadSize("Preload"), 0u);
    auto op = content->DownloadGroup("Preload");
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(op->PercentComplete(), 1.0f);
    EXPECT_TRUE(op->Completion().IsDone());
}

TEST_F(ContentDownloadTest, AMissingRemoteFileFailsTheDownload) {
    // Has to be set before the first download, because run-time properties are kept after their
    // first read.
    remoteRoot = tmp / "empty-host";
    std::filesystem::create_directories(remoteRoot);
    LogCapture log;
    auto op = Download("Levels");
    EXPECT_FALSE(op->Succeeded());
    // The group has two files and the test leaves open which one fails, so it checks the start of
    // the message and the group's name. The failure is logged once for the whole group, and all 84
    // bytes remain due.
    EXPECT_EQ(op->Error().rfind("Can't download 'Data/", 0), 0u) << op->Error();
    EXPECT_NE(op->Error().find("of group 'Levels'"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(content->GetDownloadSize("Levels"), 84u);
}

// This answer is shorter than the catalog says, 11 bytes instead of 52, so the cut-off for long
// answers does not catch it. The size is compared after the fetch, and the file is not stored.
TEST_F(ContentDownloadTest, AFileOfTheWrongSizeIsNotKept) {
    auto remote = CopyRemote();
    TestSupport::WriteText(remote / "Data/Levels.yaml", "levels: []\n");
    LogCapture log;
    auto op = Download("Levels");
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->Error(), "'Data/Levels.yaml' of group 'Levels' has 11 bytes, the catalog says 52");
    EXPECT_FALSE(std::filesystem::exists(content->CacheFolder() / "Data/Levels.yaml"));
    EXPECT_THROW(content->LoadText("Levels"), ContentError);
}

TEST_F(ContentDownloadTest, ANewerRemoteCatalogIsFoundKeptAndLaidOverTheShippedOne) {
    LogCapture log;
    // The check reports the names of catalogs that have a newer version and leaves the active one
    // alone; UpdateCatalogs is the step that switches.
    auto found = Run(content->CheckForCatalogUpdates());
    ASSERT_EQ(found.Result(), std::vector<std::string>{"catalog.yaml"});
    EXPECT_EQ(content->LoadValue("Numbers").At("source").Text(), "shipped");  // not active yet

    // Result throws if the update failed, so a failure shows up here and not in the checks that
    // follow.
    Run(content->UpdateCatalogs(found.Result())).Result();
    EXPECT_EQ(content->CatalogVersion(), "2");
    // The newer catalog makes Numbers a remote entry. Until it is downloaded, loading throws and
    // does not fall back to the shipped file of the same address.
    EXPECT_THROW(content->LoadText("Numbers"), ContentError);  // now downloadable content
    EXPECT_EQ(content->GetDownloadSize("Extra"), 36u + 39u);
    ASSERT_TRUE(Download("Extra")->Succeeded());
    EXPECT_EQ(content->LoadValue("Numbers").At("source").Text(), "remote");
    EXPECT_EQ(content->LoadText("News"), "Fresh news from the remote catalog.\n");
    EXPECT_EQ(content->LoadText("UIStrings/en"), "HELLO: Hello\n");  // untouched entries stay shipped
    EXPECT_TRUE(Run(content->CheckForCatalogUpdates()).Result().empty());

    // Kept for the next run, until the kept catalogs are cleared.
    content = Make();
    EXPECT_EQ(content->CatalogVersion(), "2");
    EXPECT_EQ(content->LoadValue("Numbers").At("source").Text(), "remote");
    // Takes effect on the running system: the version and the Numbers entry are the shipped ones
    // again without making a new system.
    content->ClearCatalogCache();
    EXPECT_EQ(content->CatalogVersion(), "1");
    EXPECT_EQ(content->LoadValue("Numbers").At("source").Text(), "shipped");
}

TEST_F(ContentDownloadTest, AnUnreachableCatalogFailsTheCheck) {
    remoteRoot = tmp / "empty-host";
    LogCapture log;  // the failed chain is reported: nobody awaits it here
    auto check = Run(content->CheckForCatalogUpdates());
    // The exception is held in the operation and thrown by Result. Only the start of the message
    // is compared, because the rest contains a temporary path.
    EXPECT_EQ(ErrorOf<ContentError>([&] { check.Result(); }).rfind("Can't fetch the content catalog 'file://", 0), 0u);
    EXPECT_EQ(content->CatalogVersion(), "1");
}

TEST_F(ContentDownloadTest, ADamagedKeptCatalogFallsBackToTheShippedOne) {
    // The list is not closed, so the kept catalog does not parse. The log capture starts before
    // Make because the error is reported while the system opens.
    TestSupport::WriteText(content->CatalogCacheFolder() / "catalog.yaml", "version: [oops\n");
    LogCapture log;
    content = Make();
    EXPECT_EQ(content->CatalogVersion(), "1");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The damaged file is deleted, so the next start does not run into it again.
    EXPECT_FALSE(std::filesystem::exists(content->CatalogCacheFolder() / "catalog.yaml"));
}

TEST_F(ContentDownloadTest, RunTimePropertiesAreReadOnceUntilCleared) {
    // The counter is part of the address, so each result shows which read it came from: cdn-1
    // twice, then cdn-2 after the clear. Three expansions make two reads.
    int reads = 0;
    content->SetRuntimeProperty("Bootstrap.CdnBaseUrl", [&] {
        ++reads;
        return std::string("https://cdn-") + std::to_string(reads) + ".example";
    });
    EXPECT_EQ(content->ExpandLocation("{Bootstrap.CdnBaseUrl}/content"), "https://cdn-1.example/content");
    EXPECT_EQ(content->ExpandLocation("{Bootstrap.CdnBaseUrl}/x"), "https://cdn-1.example/x");
    content->ClearRuntimePropertyCache();
    EXPECT_EQ(content->ExpandLocation("{Bootstrap.CdnBaseUrl}"), "https://cdn-2.example");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(ErrorOf<ContentError>([&] { content->ExpandLocation("{Nope}/a"); }),
              "Unknown run-time property 'Nope' in '{Nope}/a'");
}

}  // namespace
