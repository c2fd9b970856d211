// The decode cache: one decoded object per file while somebody holds it, decoded again once it
// is let go, destroyed, or its file changed; failures are never kept.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/engine/DecodeCache.h"
#include "support/TempFolder.h"

namespace {

// The number says which decode made the object: the fixture's counter goes up by one for each, so
// a 2 means that the decoder has run twice.
struct Decoded : Engine::Object {
    explicit Decoded(int n) : number(n) {}
    void Destroy() { MarkDestroyed(); }
    int number;
};
struct OtherKind : Engine::Object {};

class DecodeCacheTest : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"decode-cache"};
    Engine::DecodeCache cache;
    int decodes = 0;

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // the path is returned. An existing file is replaced, not appended to.
        std::ofstream(tmp / name, std::ios::binary) << text;
        return tmp / name;
    }
    std::shared_ptr<Decoded> Get(const std::filesystem::path& file, std::string_view variant = {}) {
        // The counter moves inside the lambda, so a request answered from the cache leaves it
        // alone.
        return cache.Get<Decoded>(
            file, [&] { return std::make_shared<Decoded>(++decodes); }, variant);
    }
};

TEST_F(DecodeCacheTest, SharedWhileHeldAndDecodedAgainOnceTheLastHolderLetsGo) {
    const auto file = Write("a.png", "pixels");
    auto first = Get(file);
    auto second = Get(file);
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache.Decodes<Decoded>(file), 1u);
    EXPECT_EQ(cache.LiveCount(), 1u);

    std::weak_ptr<Decoded> watch = first;
    first.reset();
    second.reset();
    EXPECT_TRUE(watch.expired()) << "the cache keeps nothing alive";
    EXPECT_EQ(cache.LiveCount(), 0u);
    EXPECT_EQ(Get(file)->number, 2);
    // The count outlives the objects: LiveCount fell to 0, yet this goes on from 1 to 2.
    EXPECT_EQ(cache.Decodes<Decoded>(file), 2u);
}

TEST_F(DecodeCacheTest, OneFileUnderAnySpellingOfItsPath) {
    std::filesystem::create_directories(tmp / "Art");
    const auto file = Write("Art/a.png", "pixels");
    auto held = Get(file);
    EXPECT_EQ(Get(tmp / "Art" / ".." / "Art" / "a.png"), held);
    EXPECT_EQ(cache.Decodes<Decoded>(tmp / "Art/./a.png"), 1u);
}

TEST_F(DecodeCacheTest, KindsVariantsAndFilesAreKeptApart) {
    const auto a = Write("a.yaml", "a"), b = Write("b.yaml", "b");
    auto held = Get(a);
    EXPECT_NE(Get(b), held);
    EXPECT_NE(Get(a, "Atlas/Other"), held);
    auto other = cache.Get<OtherKind>(a, [] { return std::make_shared<OtherKind>(); });
    EXPECT_NE(other, nullptr);
    // Still 1, although the file was decoded a second time as "Atlas/Other": the count is kept per
    // variant as well as per kind.
    EXPECT_EQ(cache.Decodes<Decoded>(a), 1u);
    EXPECT_EQ(cache.Decodes<OtherKind>(a), 1u);
}

TEST_F(DecodeCacheTest, AFileChangedOnDiskOrADestroyedObjectIsDecodedAgain) {
    const auto file = Write("a.png", "pixels");
    auto old = Get(file);
    // The first object is still held, so the changed file is the reason for the new decode. The
    // texts differ in length, 6 bytes against 12, so the change does not rest on the write time
    // alone.
    Write("a.png", "other pixels");
    auto fresh = Get(file);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(Get(file), fresh);

    fresh->Destroy();
    // The old object was number 1 and the fresh one 2. The fresh one is still held and its file is
    // unchanged, so its destroyed mark alone causes the third decode.
    EXPECT_EQ(Get(file)->number, 3);
    EXPECT_EQ(cache.Decodes<Decoded>(file), 3u);
}

TEST_F(DecodeCacheTest, FailuresAreNeverKept) {
    const auto file = Write("a.png", "pixels");
    EXPECT_EQ(cache.Get<Decoded>(file, [] { return std::shared_ptr<Decoded>(); }), nullptr);
    EXPECT_THROW(cache.Get<Decoded>(file, []() -> std::shared_ptr<Decoded> { throw std::runtime_error("bad"); }),
                 std::runtime_error);
    // The two failing decoders did not touch the fixture's counter, so this object is number 1
    // while the cache has counted 3 tries.
    auto held = Get(file);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(Get(file), held);
    EXPECT_EQ(cache.Decodes<Decoded>(file), 3u) << "two failed tries, then one decode";
}

TEST_F(DecodeCacheTest, AFileThatAppearsAfterItsDecodeIsDecodedAgain) {
    const auto missing = tmp / "gone.png";
    // The decoder never opens the file, so a missing one still gives an object. It stays held,
    // which leaves the file's appearance as the reason for decoding again.
    auto first = Get(missing);
    Write("gone.png", "now it is here");
    EXPECT_NE(Get(missing), first);
}

}  // namespace
