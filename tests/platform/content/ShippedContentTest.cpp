// The game's own content folder: its catalog reads, every entry it lists is there, and scenes,
// templates and data files parse.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

using namespace Engine;

namespace {

TEST(ShippedContent, EveryEntryIsThereAndParses) {
    ServiceTest::TempFolder tmp("shipped");
    AppFiles files(tmp.Path());
    ContentSystem content(PF_CONTENT_DIR, files);
    for (const auto& entry : content.Catalog().Entries()) {
        if (entry.remote) continue;
        ASSERT_TRUE(std::filesystem::is_regular_file(content.PathOf(entry.address)))
            << entry.address << ": " << entry.path;
        if (entry.type == ContentType::Scene || entry.type == ContentType::Template ||
            entry.type == ContentType::Data) {
            EXPECT_NO_THROW(content.LoadValue(entry.address)) << entry.address;
        }
    }
}

}  // namespace
