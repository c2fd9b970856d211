// Save archives: what Zip writes, why Validate refuses an archive, and that UnZip writes nothing
// of an archive holding an entry it must not unpack.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>

#include "CloudTestSupport.h"
#include "framework/data/ZipFile.h"

namespace {

using namespace CloudTest;
using Pebblefen::Framework::Data::ZipFile;

// Gives each test its own folder and log capture; the parameterized suites below derive from it to
// share them.
class ZipFileTest : public ::testing::Test {
protected:
    SaveTest::LogCapture log;
    SaveTest::TempFolder folder{"zip"};
};

TEST_F(ZipFileTest, ZipWritesOneDeflatedEntryPerFileInTheGivenOrderByBareName) {
    // The 5000 equal letters are there for the compression check; three bytes such as "bee" would
    // show nothing.
    WriteFiles(folder / "saves", {{"b.json", "bee"}, {"a.json.version", "1"}, {"a.json", std::string(5000, 'a')}});
    const auto archive = folder / "out" / "latest.zip";
    const auto when = Engine::UtcTime(std::chrono::seconds(1'800'000'000));
    // The order asked for is deliberately not alphabetical, so an archive with sorted names would
    // fail the comparison below. Nothing here creates the "out" folder; Zip has to.
    ZipFile::Zip({folder / "saves" / "b.json", folder / "saves" / "a.json", folder / "saves" / "a.json.version"},
                 archive, when);

    const Bytes bytes = ToBytes(TestSupport::ReadText(archive));
    EXPECT_EQ(ReadArchive(bytes), (std::vector<std::pair<std::string, std::string>>{
                                      {"b.json", "bee"}, {"a.json", std::string(5000, 'a')}, {"a.json.version", "1"}}));
    // The entry's method, size and time are read with libzip directly, since ReadArchive gives
    // just names and contents.
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    ASSERT_TRUE(z);
    zip_stat_t st;
    // Index 1 is a.json, the second file handed to Zip.
    zip_stat_index(z, 1, 0, &st);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_LT(st.comp_size, 200u);
    EXPECT_LE(std::abs(st.mtime - std::chrono::system_clock::to_time_t(when)), 2) << "DOS times have two-second steps";
    // Closes the handle without writing anything back, so the archive checked next is still the
    // one Zip made.
    zip_discard(z);

    std::optional<std::string> reason;
    EXPECT_TRUE(ZipFile::Validate(archive, 3, reason)) << reason.value_or("");
    EXPECT_FALSE(reason);
    // Masking with `all` leaves the nine permission bits, which must be exactly 0600: nothing for
    // group or others.
    EXPECT_EQ(fs::status(archive).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ZipFileTest, AZipOverAnOlderArchiveReplacesItWhole) {
    WriteFiles(folder.Path(), {{"a.json", "a"}, {"b.json", "b"}});
    const auto archive = folder / "latest.zip";
    ZipFile::Zip({folder / "a.json", folder / "b.json"}, archive, {});
    // The second call names one file. Had Zip added to the existing archive, a.json would still be
    // in it and the count would be 2.
    ZipFile::Zip({folder / "b.json"}, archive, {});
    EXPECT_EQ(ReadArchive(ToBytes(TestSupport::ReadText(archive))).size(), 1u);
}

// Legend: what is wrong with the archive, and the reason Validate gives.
struct ValidateCase {
    const char* legend;
    std::function<Bytes()> archive;
    int expectedEntries;                // the file form's count; -1: the in-memory form
    std::vector<std::string> required;  // the in-memory form's names
    std::string reason;                 // the reason, or its start when it ends in "*"
};

// Flips the lowest bit of the content's first byte, so "the" becomes "uhe" and the entry no longer
// fits its stored checksum. The search needs the content to lie uncompressed in the archive; if it
// isn't found, the bytes come back unchanged.
Bytes WithFlippedContent(Bytes bytes, const std::string& content) {
    const auto at = std::search(bytes.begin(), bytes.end(), content.begin(), content.end());
    if (at != bytes.end()) *at ^= 0x01;
    return bytes;
}

// Six small entries, s0.json to s5.json, none with a Unix mode. The table's counts and names rely
// on these.
std::vector<Entry> Six() {
    std::vector<Entry> entries;
    for (int i = 0; i < 6; ++i) entries.push_back({"s" + std::to_string(i) + ".json", "x", std::nullopt});
    return entries;
}

class ValidateTest : public ZipFileTest, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(ValidateTest, GivesTheReason) {
    const auto& c = GetParam();
    const Bytes bytes = c.archive();
    std::optional<std::string> reason;
    bool ok;
    // The count picks which Validate is called: zero or more writes the bytes to a file first, -1
    // passes them in memory.
    if (c.expectedEntries >= 0) {
        TestSupport::WriteText(folder / "a.zip", std::string(bytes.begin(), bytes.end()));
        ok = ZipFile::Validate(folder / "a.zip", c.expectedEntries, reason);
    } else {
        // An empty name list is passed as null, meaning no names are asked for, so the table can't
        // express an empty list.
        ok = ZipFile::Validate(bytes, c.required.empty() ? nullptr : &c.required, reason);
    }
    // A row with no reason expects success, and then the reason must stay unset as well.
    EXPECT_EQ(ok, c.reason.empty()) << c.legend;
    if (c.reason.empty()) {
        EXPECT_FALSE(reason) << c.legend;
    } else if (c.reason.back() == '*') {
        // rfind from position 0 is a starts-with test. For "ZipException *" the star is cut off
        // and the rest, with its space, must begin the reason; what follows is left open.
        EXPECT_EQ(reason.value_or("").rfind(c.reason.substr(0, c.reason.size() - 1), 0), 0u)
            << c.legend << ": " << *reason;
    } else {
        EXPECT_EQ(reason.value_or(""), c.reason) << c.legend;
    }
}

// Archives are built inside lambdas, so each is made when its test runs, not when the suite is
// registered. Legends hold spaces and commas, which test names may not, hence names such as Case0.
// In the rows without entries a count or a name would fail as well, which fixes "Empty" as the
// answer that wins.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ValidateTest,
    ::testing::Values(
        ValidateCase{"whole", [] { return MakeArchive(Six()); }, 6, {}, ""},
        ValidateCase{
            "whole, in memory, with its names", [] { return MakeArchive(Six()); }, -1, {"s0.json", "s5.json"}, ""},
        ValidateCase{"six entries where seven were written",
                     [] { return MakeArchive(Six()); },
                     7,
                     {},
                     "EntryCount 6 expected 7"},
        ValidateCase{"no entries: empty before the count", [] { return MakeArchive({}); }, 7, {}, "Empty"},
        ValidateCase{
            "no entries: empty before the names", [] { return MakeArchive({}); }, -1, {"PlayerState0.json"}, "Empty"},
        ValidateCase{"a folder entry is no file of its name",
                     [] {
                         // The trailing slash makes this a folder, so the required file "x" still
                         // counts as missing.
                         return MakeArchive({{"x/", "", std::nullopt}});
                     },
                     -1,
                     {"x"},
                     "Missing x"},
        ValidateCase{"a required entry missing",
                     [] { return MakeArchive(Six()); },
                     -1,
                     {"s0.json", "PlayerState0.json"},
                     "Missing PlayerState0.json"},
        ValidateCase{"a damaged entry",
                     [] {
                         return WithFlippedContent(MakeArchive({{"p.json", "the player's record", std::nullopt}}, true),
                                                   "the player's record");
                     },
                     -1,
                     {},
                     "TestArchive"},
        ValidateCase{"no zip at all", [] { return ToBytes("PK? not really"); }, -1, {}, "ZipException *"},
        ValidateCase{"nothing", [] { return Bytes{}; }, -1, {}, "Empty"},
        ValidateCase{"cut short",
                     [] {
                         // A zip's directory of entries and its end record stand at the back, so
                         // the first half has lost what a reader needs to open it.
                         auto b = MakeArchive(Six());
                         b.resize(b.size() / 2);
                         return b;
                     },
                     -1,
                     {},
                     "ZipException *"}),
    [](const auto& c) { return "Case" + std::to_string(c.index); });

TEST_F(ZipFileTest, AnEntryUnpackingPastTheLimitIsRefusedByValidateAndUnZip) {
    // One byte over the limit, to test the boundary itself. Zeros deflate to almost nothing, so
    // the size of the archive gives no hint of what it unpacks to.
    const Bytes bomb = MakeArchive({{"big.json", std::string(ZipFile::MaxEntryBytes + 1, '\0'), std::nullopt}});
    EXPECT_LT(bomb.size(), 200'000u);
    std::optional<std::string> reason;
    EXPECT_FALSE(ZipFile::Validate(bomb, nullptr, reason));
    EXPECT_EQ(reason, "TooLarge");
    EXPECT_THROW(ZipFile::UnZip(folder / "out", bomb), Pebblefen::Framework::Data::ZipException);
    // The refusal has to come before the target folder is created, not halfway through writing.
    EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST_F(ZipFileTest, UnZipWritesFilesAndFoldersBelowTheTarget) {
    const Bytes bytes =
        MakeArchive({{"a.json", "a", std::nullopt}, {"sub/", "", std::nullopt}, {"sub/b.json", "b", std::nullopt}});
    ZipFile::UnZip(folder / "out", bytes);
    // FolderFiles lists the plain files of one folder, so "sub" doesn't show here and is looked at
    // on its own.
    EXPECT_EQ(FolderFiles(folder / "out"), (Files{{"a.json", "a"}}));
    EXPECT_EQ(FolderFiles(folder / "out" / "sub"), (Files{{"b.json", "b"}}));
}

// Legend: an entry UnZip must refuse before it writes anything.
struct UnsafeCase {
    const char* legend;
    Entry entry;
};

class UnsafeEntryTest : public ZipFileTest, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeEntryTest, IsRefusedAndNothingIsWritten) {
    const auto& c = GetParam();
    // A harmless entry first: it must not be written either.
    const Bytes bytes = MakeArchive({{"ok.json", "fine", std::nullopt}, c.entry});
    try {
        // The target lies two levels down on purpose. "../evil.json" would land in "in" and so
        // would "sub/../../evil.json", both still inside the temporary folder, where the walk
        // below would find them.
        ZipFile::UnZip(folder / "in" / "out", bytes);
        FAIL() << c.legend << ": unpacked";
    } catch (const Pebblefen::Framework::Data::ZipException& e) {
        // The text tells a refused entry from an archive that merely couldn't be read, which could
        // throw the same type.
        EXPECT_NE(std::string(e.what()).find("Refused entry"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(folder / "in" / "out")) << c.legend;
    // Folders count too, so even an empty "in" left behind fails the test.
    std::size_t written = 0;
    for (auto it = fs::recursive_directory_iterator(folder.Path()); it != fs::recursive_directory_iterator(); ++it)
        ++written;
    EXPECT_EQ(written, 0u) << c.legend;
}

INSTANTIATE_TEST_SUITE_P(Entries, UnsafeEntryTest,
                         ::testing::Values(UnsafeCase{"absolute", {"/tmp/evil.json", "x", std::nullopt}},
                                           UnsafeCase{"climbing out", {"../evil.json", "x", std::nullopt}},
                                           UnsafeCase{"climbing out deeper",
                                                      {"sub/../../evil.json", "x", std::nullopt}},
                                           UnsafeCase{"climbing out by a folder", {"../", "", std::nullopt}},
                                           UnsafeCase{"backslash", {"..\\evil.json", "x", std::nullopt}},
                                           UnsafeCase{"drive", {"C:evil.json", "x", std::nullopt}},
                                           UnsafeCase{"symbolic link", {"link.json", "/etc/passwd", S_IFLNK | 0777}},
                                           UnsafeCase{"device", {"dev.json", "", S_IFCHR | 0600}},
                                           UnsafeCase{"control character", {"a\nb.json", "x", std::nullopt}}),
                         [](const auto& c) { return "Case" + std::to_string(c.index); });

// The counterpart to the link and device rows above: having a Unix mode is no reason to refuse an
// entry, only its file type is.
TEST_F(ZipFileTest, ARegularFileWithAUnixModeIsUnpacked) {
    ZipFile::UnZip(folder / "out", MakeArchive({{"a.json", "a", S_IFREG | 0644}}));
    EXPECT_EQ(FolderFiles(folder / "out"), (Files{{"a.json", "a"}}));
}

}  // namespace
