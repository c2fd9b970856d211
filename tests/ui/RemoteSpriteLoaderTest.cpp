// Remote images against a loopback HTTP server: one download per address, kept in the disk cache
// under the key's SHA-1 (written through ".tmp"); the token only to allowed hosts, a 401 retried
// once with a fresh token; four downloads at a time; a Clear mid-download makes nothing but still
// caches the bytes; a body that is no image (or too large) is not kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/backend/AuthStateListeners.h"
#include "platform/backend/IAuthentication.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/LoopbackServer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/engine/WebRequests.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "ui/RemoteSpriteLoader.h"

using namespace Pebblefen;
using ServiceTest::LoopbackServer;
using Ui::RemoteSpriteLoader;

namespace {

// Drives the loader over real sockets and a real cache folder, with canned server answers handed
// out one per request. A test calls Load, pumps web requests and frames until the callback has
// run, then checks the sprite, the requests the server saw and the file at CachePath. With a
// single canned answer, a repeated load that succeeds cannot have come from the server. The
// settings and authentication objects are shared with the loader, so a test can change the allowed
// hosts or read how many tokens were issued.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(PF_FIXTURE_DIR) / "remote-images" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A complete HTTP response. Content-Length is the body's size in bytes (7 for "missing"), which
// tells the client where a binary body ends, and Connection: close gives each request a connection
// of its own.
std::string Answer(const std::string& status, const std::string& body, const std::string& type = "image/png") {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A signed-in player whose tokens are "token-1", "token-2", ... (a new one each refresh).
class TokenAuthentication final : public Backend::IAuthentication {
public:
    std::optional<Backend::User> CurrentUser() const override { return Backend::User{.UserId = "player"}; }
    // These are plain functions, not coroutines, so an unexpected call throws at the call itself
    // instead of returning a task that fails later.
    Async::Task<Backend::User> SignInAnonymously() override { throw std::logic_error("not used"); }
    Async::Task<Backend::User> SignInWithCredential(Backend::Credential) override {
        throw std::logic_error("not used");
    }
    Async::Task<Backend::User> SignInWithCustomToken(std::string) override { throw std::logic_error("not used"); }
    Async::Task<Backend::User> LinkWithCredential(Backend::Credential) override { throw std::logic_error("not used"); }
    Async::Task<Backend::User> Unlink(std::string) override { throw std::logic_error("not used"); }
    Async::Task<void> Reload() override { throw std::logic_error("not used"); }
    Async::Task<void> DeleteUser() override { throw std::logic_error("not used"); }
    Async::Task<void> Reauthenticate(Backend::Credential) override { throw std::logic_error("not used"); }
    Async::Task<std::string> GetIdToken(bool forceRefresh) override {
        // The first call issues token-1 even unforced; later unforced calls repeat it and a forced
        // one moves on. Calls with false, false, true give token-1, token-1, token-2.
        if (forceRefresh || issued == 0) ++issued;
        co_return "token-" + std::to_string(issued);
    }
    void SignOut() override {}
    Backend::AuthStateSubscription OnStateChanged(std::function<void()> listener) override {
        return listeners.Add(std::move(listener));
    }
    int issued = 0;
    Backend::AuthStateListeners listeners;
};

class AllowedHosts final : public Ui::IRemoteImageSettings {
public:
    std::vector<std::string> TokenHosts() override { return hosts; }
    // The loopback server's own host, so tokens are sent by default. A test may replace the list
    // after the loader exists, because TokenHosts returns its present content.
    std::vector<std::string> hosts{"127.0.0.1"};
};

// Keeps "no answer yet" apart from "answered with no sprite", which a null sprite alone could not.
struct Result {
    bool answered = false;
    std::shared_ptr<Engine::Sprite> sprite;
};

class RemoteSpriteLoaderTest : public ::testing::Test {
protected:
    // Loads `address` and runs frames until it has answered.
    Result LoadNow(const std::string& address) {
        // Shared with the callback, so that an answer arriving after this function has returned
        // still writes to a live object.
        auto result = std::make_shared<Result>();
        loader->Load(address, [result](std::shared_ptr<Engine::Sprite> s) {
            result->answered = true;
            result->sprite = std::move(s);
        });
        ServiceTest::PumpUntil(runtime, web, [&] { return result->answered; });
        return *result;
    }
    bool Logged(const std::string& message) const {
        for (const auto& e : log.Entries())
            if (e.message == message) return true;
        return false;
    }

    // Member order matters: the loader is built last, from the members above it, and destroyed
    // first, while the web requests, scheduler and files it uses still exist.
    TestSupport::LogCapture log;
    ServiceTest::TempFolder tmp{"remote-sprites"};
    Engine::AppFiles files{tmp / "data"};
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::WebRequests web{runtime};
    std::shared_ptr<TokenAuthentication> auth = std::make_shared<TokenAuthentication>();
    std::shared_ptr<AllowedHosts> hosts = std::make_shared<AllowedHosts>();
    std::shared_ptr<RemoteSpriteLoader> loader = std::make_shared<RemoteSpriteLoader>(
        TestSupport::Lend(web), TestSupport::Lend(runtime.Scheduler()), TestSupport::Lend(files),
        Di::Optional<Backend::IAuthentication>(auth), Di::Optional<Ui::IRemoteImageSettings>(hosts));
};

// Legend: an address -> its cache key.
struct KeyCase {
    const char* address;
    const char* key;
};

class CacheKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CacheKeyTest, IsTheLastPathSegmentAndTheQuery) {
    EXPECT_EQ(RemoteSpriteLoader::CacheKey(GetParam().address), GetParam().key);
}

// The host and directories fall away, so the first two addresses share a key. The query stays,
// because another size is another picture; escapes such as %20 stay as written, and the fragment
// after # is dropped.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CacheKeyTest,
    ::testing::Values(KeyCase{"https://art.example/sets/2024/set_12.png?size=512", "set_12.png?size=512"},
                      KeyCase{"https://other.example/set_12.png?size=512", "set_12.png?size=512"},
                      KeyCase{"https://art.example/sets/set_12.png", "set_12.png"},
                      KeyCase{"https://art.example/sets/big%20set.png?a=1&b=2#top", "big%20set.png?a=1&b=2"}));

TEST_F(RemoteSpriteLoaderTest, CacheFilesAreNamedByTheKeysSha1AndShareHostsAndDirectories) {
    const auto a = loader->CachePath("https://art.example/sets/set_12.png?size=512");
    EXPECT_EQ(a, loader->CachePath("https://cdn.example/x/y/set_12.png?size=512"));
    EXPECT_NE(a, loader->CachePath("https://art.example/sets/set_12.png"));
    EXPECT_EQ(a.parent_path(), files.CachePath() / "remote-sprites");
    // SHA-1 of "set_12.png?size=512".
    EXPECT_EQ(a.filename().string().size(), 40u);
    // The digest of "abc" is a well-known SHA-1 example, which checks the hash independently of
    // this code. The key is just the last segment, abc.
    EXPECT_EQ(loader->CachePath("https://a.example/abc").filename(), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(RemoteSpriteLoaderTest, APictureDownloadsOnceWithTheTokenAndIsServedFromTheCacheAfterwards) {
    LoopbackServer server({Answer("200 OK", Fixture("set_12.png"))});
    const std::string url = server.Url("/collections/set_12.png?size=512");
    Result first = LoadNow(url);
    ASSERT_NE(first.sprite, nullptr);
    EXPECT_EQ(first.sprite->Size(), (Engine::Vec2{4, 2}));
    EXPECT_EQ(first.sprite->Name(), "set_12.png");
    EXPECT_FLOAT_EQ(first.sprite->PixelsPerUnit(), 100);
    EXPECT_EQ(first.sprite->GetTexture()->PixelAt(1, 1), 0xDC2828FFu);
    EXPECT_EQ(LoadNow(url).sprite, first.sprite) << "one load per address";
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The line end is part of the search, so a longer token such as token-10 would not match.
    EXPECT_NE(requests[0].find("Authorization: Bearer token-1\r\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(loader->CachePath(url)));
    EXPECT_FALSE(std::filesystem::exists(loader->CachePath(url).string() + ".tmp"));

    // The variable first still owns the sprite object, so it can be asked after Clear, yet it is
    // marked destroyed. The loader has let go of it too, so the next load has to make a new sprite
    // from the cached file.
    loader->Clear();
    EXPECT_TRUE(first.sprite->IsDestroyed()) << "Clear destroys what it made";
    Result again = LoadNow(url);  // the server has gone: only the cache can answer
    ASSERT_NE(again.sprite, nullptr);
    EXPECT_FALSE(again.sprite->IsDestroyed());
}

// The embedded server serves its art as local files, addressed with the width query like any.
TEST_F(RemoteSpriteLoaderTest, ALocalFilesPictureLoadsWithItsQuery) {
    const auto path = std::filesystem::path(PF_FIXTURE_DIR) / "remote-images" / "set_12.png";
    // The query has to be cut off before the path is opened: no file is named set_12.png?w=128.
    Result r = LoadNow("file://" + path.string() + "?w=128");
    ASSERT_NE(r.sprite, nullptr);
    EXPECT_EQ(r.sprite->Size(), (Engine::Vec2{4, 2}));
    // A missing file must still call back, or its caller would wait for good.
    EXPECT_TRUE(LoadNow("file://" + (tmp / "missing.png").string()).answered);
}

TEST_F(RemoteSpriteLoaderTest, AJpegDecodesToo) {
    LoopbackServer server({Answer("200 OK", Fixture("set_7.jpg"), "image/jpeg")});
    Result r = LoadNow(server.Url("/set_7.jpg"));
    ASSERT_NE(r.sprite, nullptr);
    EXPECT_EQ(r.sprite->Size(), (Engine::Vec2{8, 6}));
}

TEST_F(RemoteSpriteLoaderTest, TheTokenGoesOnlyToAllowedHosts) {
    // Takes effect although the loader is already built: the hosts are asked for at load time.
    hosts->hosts = {"art.example"};
    LoopbackServer server({Answer("200 OK", Fixture("set_12.png"))});
    ASSERT_NE(LoadNow(server.Url("/set_12.png")).sprite, nullptr);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].find("Authorization"), std::string::npos) << "127.0.0.1 is not on the list";
    EXPECT_EQ(auth->issued, 0) << "no token was even asked for";
}

TEST_F(RemoteSpriteLoaderTest, A401IsRetriedOnceWithAFreshToken) {
    // The 401 leads to GetIdToken(true), which moves the count from 1 to 2; the second request
    // then carries token-2.
    LoopbackServer server(
        {Answer("401 Unauthorized", "expired", "text/plain"), Answer("200 OK", Fixture("set_12.png"))});
    const std::string url = server.Url("/set_12.png");
    ASSERT_NE(LoadNow(url).sprite, nullptr);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find("Bearer token-1"), std::string::npos);
    EXPECT_NE(requests[1].find("Bearer token-2"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(loader->CachePath(url)));
}

TEST_F(RemoteSpriteLoaderTest, AFailedDownloadAnswersEmptyAndTheNextLoadTriesAgain) {
    // An HTTP failure leaves neither a file nor a remembered answer, so the second load reaches
    // the server again. Compare the undecodable body in the next test, whose empty answer is
    // remembered.
    LoopbackServer server({Answer("404 Not Found", "missing", "text/plain"), Answer("200 OK", Fixture("set_12.png"))});
    const std::string url = server.Url("/set_12.png");
    EXPECT_EQ(LoadNow(url).sprite, nullptr);
    EXPECT_TRUE(Logged("[RemoteSpriteLoader] " + url + ": HTTP 404"));
    EXPECT_FALSE(std::filesystem::exists(loader->CachePath(url)));
    EXPECT_NE(LoadNow(url).sprite, nullptr);
}

TEST_F(RemoteSpriteLoaderTest, ABodyThatIsNoImageIsNotKeptInTheCache) {
    LoopbackServer server(
        {Answer("200 OK", Fixture("error_page.html"), "text/html"), Answer("200 OK", Fixture("set_12.png"))});
    const std::string url = server.Url("/set_12.png");
    EXPECT_EQ(LoadNow(url).sprite, nullptr);
    EXPECT_TRUE(Logged("[RemoteSpriteLoader] not an image: " + url));
    EXPECT_FALSE(std::filesystem::exists(loader->CachePath(url))) << "an error page is not served for good";
    // The server's second answer stays unused here; had this load gone out, it would have got the
    // picture.
    EXPECT_EQ(LoadNow(url).sprite, nullptr) << "the empty answer stands until Clear";
    loader->Clear();
    EXPECT_NE(LoadNow(url).sprite, nullptr) << "then it downloads again";
}

TEST_F(RemoteSpriteLoaderTest, ABodyPastTheSizeCapIsRefused) {
    LoopbackServer server({Answer("200 OK", std::string(RemoteSpriteLoader::MaxImageBytes + 1, 'x'))});
    const std::string url = server.Url("/huge.png");
    EXPECT_EQ(LoadNow(url).sprite, nullptr);
    EXPECT_FALSE(std::filesystem::exists(loader->CachePath(url)));
}

TEST_F(RemoteSpriteLoaderTest, AFifthDownloadWaitsForAFreeSlot) {
    std::vector<std::string> answers(5, Answer("200 OK", Fixture("set_12.png")));
    LoopbackServer server(answers);
    int answered = 0;
    for (int i = 0; i < 5; ++i)
        loader->Load(server.Url("/set_" + std::to_string(i) + ".png"), [&answered](auto) { ++answered; });
    // Read before a frame has run: Load starts a download at once while a slot is free. The fifth
    // load counts as pending but not as active, 5 against 4, and starts when a slot is released.
    EXPECT_EQ(loader->ActiveDownloads(), 4);
    EXPECT_EQ(loader->PendingLoads(), 5);
    ServiceTest::PumpUntil(runtime, web, [&] { return answered == 5; });
    EXPECT_EQ(loader->ActiveDownloads(), 0);
    EXPECT_EQ(loader->PendingLoads(), 0);
}

TEST_F(RemoteSpriteLoaderTest, AClearMidDownloadMakesNothingButCachesTheBytes) {
    LoopbackServer server({Answer("200 OK", Fixture("set_12.png"))});
    const std::string url = server.Url("/set_12.png");
    Result r;
    loader->Load(url, [&r](std::shared_ptr<Engine::Sprite> s) {
        r.answered = true;
        r.sprite = std::move(s);
    });
    // Clear answers the waiting caller with null inside the call, before a frame runs. The
    // download itself goes on and its load stays pending until it ends, hence the wait before the
    // file is checked.
    loader->Clear();
    EXPECT_TRUE(r.answered);
    EXPECT_EQ(r.sprite, nullptr);
    ServiceTest::PumpUntil(runtime, web, [&] { return loader->PendingLoads() == 0; });
    EXPECT_TRUE(std::filesystem::exists(loader->CachePath(url)));
    ASSERT_NE(LoadNow(url).sprite, nullptr) << "from the cache: the server answered only once";
}

TEST_F(RemoteSpriteLoaderTest, ALoaderDestroyedMidDownloadLeavesItsLoadsHarmless) {
    LoopbackServer server({Answer("200 OK", Fixture("set_12.png"))});
    bool answered = false;
    loader->Load(server.Url("/set_12.png"), [&answered](auto) { answered = true; });
    loader.reset();  // Clear answers the waiting caller empty
    EXPECT_TRUE(answered);
    // The request outlives the loader here, so these 50 frames (1 s of game time) let it finish
    // and its continuation run with the loader gone. ActiveCount then shows that no request is
    // left hanging.
    for (int i = 0; i < 50; ++i) {
        web.WaitForActivity(20);
        runtime.RunFrame(0.02);
    }
    EXPECT_EQ(web.ActiveCount(), 0u);
}

TEST_F(RemoteSpriteLoaderTest, AnEmptyAddressAnswersEmptyAtOnce) {
    bool answered = false;
    // Becomes true only if the callback ran and got null, so one flag checks both.
    loader->Load("", [&answered](std::shared_ptr<Engine::Sprite> s) { answered = s == nullptr; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(loader->PendingLoads(), 0);
}

}  // namespace
