// Web requests: file:// reads, HTTP answers from a loopback server, downloads into files,
// awaiting from a chain, aborting, and addresses a request may not reach.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <thread>

#include "LoopbackServer.h"
#include "ServiceTestSupport.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/CurlLibrary.h"
#include "platform/engine/SharedLibrary.h"
#include "platform/engine/WebRequests.h"

using namespace Engine;
using ServiceTest::Listen;
using ServiceTest::LoopbackServer;
using ServiceTest::TempFolder;

namespace {

const std::string kOk =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
// Content-Length has to match the body, 9 for "not found" and 5 for "hello" above, or the client
// would wait for more or cut the text.
const std::string kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";

class WebRequestTest : public ::testing::Test {
protected:
    ManualClock clock;
    Runtime runtime{clock};
    // Declared after the runtime it is built on, so it is destroyed first. Requests still open at
    // that point end as aborted.
    WebRequests requests{runtime};
    TempFolder tmp{"web"};

    // Returns the request it was given, so a test can create, run and keep it in one line.
    // PumpUntil's ASSERT returns only from PumpUntil, so after a timeout the request comes back
    // unfinished and the test is already marked as failed.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> req) {
        requests.Begin(req);
        ServiceTest::PumpUntil(runtime, requests, [&] { return req->IsDone(); });
        return req;
    }
    std::string FileUrl(const std::string& name) const { return "file://" + (tmp / name).string(); }
};

TEST_F(WebRequestTest, AFileAddressReadsTheFile) {
    TestSupport::WriteText(tmp / "status.txt", "ok\n");
    auto req = Run(WebRequest::Get(FileUrl("status.txt")));
    EXPECT_EQ(req->Result(), WebRequestResult::Success);
    EXPECT_STREQ(ToString(req->Result()), "Success");
    // No HTTP exchange took place, so there is no status to report.
    EXPECT_EQ(req->ResponseCode(), 0);
    EXPECT_EQ(req->Text(), "ok\n");
    EXPECT_EQ(req->DownloadedBytes(), 3u);
    EXPECT_EQ(req->DownloadProgress(), 1.0f);
    EXPECT_EQ(req->Error(), "");
    // A finished request is no longer counted, while the caller's pointer still holds its result.
    EXPECT_EQ(requests.ActiveCount(), 0u);
}

// A run that reads only local folders never opens libcurl (nor what it brings); the first
// remote address does. In a process of its own, as the other tests open it.
TEST_F(WebRequestTest, LocalFilesAreReadWithoutLibcurlWhichTheFirstRemoteAddressOpens) {
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // libraries opened by earlier tests are not loaded there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs the test body from its start, so it writes this file for itself.
    TestSupport::WriteText(tmp / "status.txt", "ok\n");
    // The exit code tells the steps apart: 1 if the local read went wrong or had already opened
    // libcurl, 2 if the remote request did not end in a ConnectionError or left libcurl unopened.
    // Only 0 passes.
    EXPECT_EXIT(
        {
            auto local = Run(WebRequest::Get(FileUrl("status.txt")));
            auto missing = Run(WebRequest::Get(FileUrl("absent.txt")));
            if (local->Text() != "ok\n" || CurlLibrary::IsLoaded()) std::_Exit(1);
            auto remote = Run(WebRequest::Get("http://127.0.0.1:1/"));
            std::_Exit(remote->Result() == WebRequestResult::ConnectionError && CurlLibrary::IsLoaded() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// A libcurl that can't be opened: each remote request ends at once as a ConnectionError with the
// opener's reason, a download's target stays as it was with no part file, the opener is asked
// again by the next remote request, and local files are still read.
TEST_F(WebRequestTest, ALibcurlThatCanNotBeOpenedEndsRemoteRequestsWithItsReasonAndLosesNothing) {
    const std::string reason = "libcurl could not be opened: libcurl.so.4: cannot open shared object file";
    int asked = 0;
    // A second WebRequests on the same runtime, given an opener that fails. It counts its calls,
    // which shows when libcurl is asked for.
    WebRequests offline(runtime, [&]() -> const CurlLibrary& {
        ++asked;
        throw std::runtime_error(reason);
    });
    const auto run = [&](std::shared_ptr<WebRequest> req) {
        offline.Begin(req);
        ServiceTest::PumpUntil(runtime, offline, [&] { return req->IsDone(); });
        return req;
    };
    // An earlier download stands at the target path, to show that a failed one doesn't touch it.
    TestSupport::WriteText(tmp / "cache/pack.bin", "kept");
    auto download = WebRequest::Get("https://content.example/pack.bin");
    download->SetDownloadFile(tmp / "cache/pack.bin");
    run(download);
    EXPECT_EQ(download->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(download->Error(), reason);
    EXPECT_EQ(TestSupport::ReadText(tmp / "cache/pack.bin"), "kept");
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/pack.bin.part"));
    EXPECT_EQ(offline.ActiveCount(), 0u);

    auto post = run(WebRequest::Post("http://127.0.0.1:1/events", R"({"n":1})"));
    EXPECT_EQ(post->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(post->Error(), reason);
    // One call for each of the two remote requests: the first failure is not remembered, so a
    // library that turns up later can still be used.
    EXPECT_EQ(asked, 2);

    TestSupport::WriteText(tmp / "status.txt", "ok\n");
    auto local = run(WebRequest::Get(FileUrl("status.txt")));
    EXPECT_EQ(local->Result(), WebRequestResult::Success);
    EXPECT_EQ(local->Text(), "ok\n");
    // Still 2, as the local read never asked for the library.
    EXPECT_EQ(asked, 2);
}

// The installed libraries' opener names what it could not open and why.
TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsANamedError) {
    try {
        // Takes several names for one library. The second argument is the name used in error
        // texts.
        SharedLibrary::Open({"libpebblefen-absent.so.9", "libpebblefen-absent.so"}, "libabsent");
        FAIL() << "opened a library that is not there";
    } catch (const std::runtime_error& e) {
        // Finding the text at position 0 means the message starts with it. Both file names begin
        // this way, so the check holds whichever of them the message gives.
        EXPECT_EQ(std::string(e.what()).rfind("libabsent could not be opened: libpebblefen-absent.so", 0), 0u)
            << e.what();
    }
    EXPECT_FALSE(SharedLibrary::IsLoaded({"libpebblefen-absent.so.9"}));
    void* libc = SharedLibrary::Open({"libc.so.6"}, "libc");
    // Resolve takes the function's type from this variable, and on failure must leave it null, as
    // checked at the end.
    int (*absent)() = nullptr;
    // The inner catch compares the message and throws again, so that EXPECT_THROW still sees the
    // exception and its type.
    EXPECT_THROW(
        {
            try {
                SharedLibrary::Resolve(libc, "pebblefen_no_such_function", absent, "libc");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "libc lacks pebblefen_no_such_function");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(absent, nullptr);
}

TEST_F(WebRequestTest, AMissingFileIsAConnectionError) {
    auto req = Run(WebRequest::Get(FileUrl("absent.txt")));
    EXPECT_EQ(req->Result(), WebRequestResult::ConnectionError);
    EXPECT_STREQ(ToString(req->Result()), "ConnectionError");
    // The wording is left open. Only a missing reason would fail.
    EXPECT_FALSE(req->Error().empty());
    EXPECT_EQ(req->ResponseCode(), 0);
}

TEST_F(WebRequestTest, HttpAnswersGiveSuccessOrProtocolErrorWithTheStatus) {
    // The first connection gets kOk and the second kNotFound, so the order of the two requests
    // below matters.
    LoopbackServer server({kOk, kNotFound});
    auto ok = Run(WebRequest::Get(server.Url("/status.txt")));
    EXPECT_EQ(ok->Result(), WebRequestResult::Success);
    EXPECT_EQ(ok->ResponseCode(), 200);
    EXPECT_EQ(ok->Text(), "hello");
    // The server wrote Content-Type, so header names are looked up without regard to case.
    EXPECT_EQ(ok->ResponseHeader("content-type"), "text/plain");

    auto missing = Run(WebRequest::Get(server.Url("/nothing")));
    EXPECT_EQ(missing->Result(), WebRequestResult::ProtocolError);
    EXPECT_STREQ(ToString(missing->Result()), "ProtocolError");
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Error(), "HTTP/1.1 404 Not Found");
    // An error status still delivers its body, which often says what went wrong.
    EXPECT_EQ(missing->Text(), "not found");

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].rfind("GET /status.txt HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(seen[1].rfind("GET /nothing HTTP/1.1\r\n", 0), 0u);
}

TEST_F(WebRequestTest, PostSendsItsBodyAndHeaders) {
    LoopbackServer server({kOk});
    // The test sets no content type itself. Post supplies application/json, as the check on the
    // sent headers shows.
    auto req = WebRequest::Post(server.Url("/events"), R"({"n":1})");
    req->SetRequestHeader("X-Batch", "7");
    req->SetTimeout(30);
    Run(req);
    EXPECT_EQ(req->Result(), WebRequestResult::Success);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("POST /events HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(seen[0].find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(seen[0].find("X-Batch: 7\r\n"), std::string::npos);
    // The body is 7 characters long, so the last 7 of what the server received must be exactly it,
    // with nothing after.
    EXPECT_EQ(seen[0].substr(seen[0].size() - 7), R"({"n":1})");
}

TEST_F(WebRequestTest, ARefusedConnectionIsAConnectionError) {
    // Listen picks a port and writes it here. Closing the socket at once leaves a number that was
    // valid a moment ago and that refuses connections.
    int port = 0;
    ::close(Listen(port));  // the port is free again: nobody listens there
    auto req = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(req->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(req->ResponseCode(), 0);
}

TEST_F(WebRequestTest, DownloadsGoIntoTheFileOnlyWhenTheyWork) {
    TestSupport::WriteText(tmp / "remote/pack.bin", std::string(1000, 'x'));
    auto good = WebRequest::Get(FileUrl("remote/pack.bin"));
    // The test doesn't create the cache folder. The download has to do that.
    good->SetDownloadFile(tmp / "cache/pack.bin");
    Run(good);
    EXPECT_EQ(good->Result(), WebRequestResult::Success);
    // The bytes went to the file, so none are held in memory as text, though they are still
    // counted below.
    EXPECT_EQ(good->Text(), "");
    EXPECT_EQ(good->DownloadedBytes(), 1000u);
    EXPECT_EQ(TestSupport::ReadText(tmp / "cache/pack.bin"), std::string(1000, 'x'));
    // The .part file beside the target holds the bytes while they arrive. It must be gone once the
    // target is in place.
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/pack.bin.part"));

    // This answer has a body of 9 bytes, yet the error status alone is enough to keep it out of
    // the target and to leave no part file.
    LoopbackServer server({kNotFound});
    auto bad = WebRequest::Get(server.Url("/pack.bin"));
    bad->SetDownloadFile(tmp / "cache/other.bin");
    Run(bad);
    EXPECT_EQ(bad->Result(), WebRequestResult::ProtocolError);
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/other.bin"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/other.bin.part"));
}

// An answer may be capped: one that runs past the cap is cut off there, nothing past it is
// kept, and a download file is not written; one of exactly the cap's size is whole.
struct CappedAnswer {
    const char* name;
    std::uint64_t cap;
    bool intoFile;
    WebRequestResult result;
};

// Reuses the request fixture, so every case starts with an empty scratch folder.
class WebRequestCap : public WebRequestTest, public ::testing::WithParamInterface<CappedAnswer> {};

TEST_P(WebRequestCap, CutsOffAnAnswerPastIt) {
    const CappedAnswer& c = GetParam();
    TestSupport::WriteText(tmp / "remote/big.bin", std::string(1'000'000, 'x'));
    auto req = WebRequest::Get(FileUrl("remote/big.bin"));
    req->SetMaxBytes(c.cap);
    if (c.intoFile) req->SetDownloadFile(tmp / "cache/big.bin");
    Run(req);
    EXPECT_EQ(req->Result(), c.result) << req->Error();
    // Checked for the failing cases too: nothing past the cap may be counted or kept.
    EXPECT_LE(req->DownloadedBytes(), c.cap);
    EXPECT_LE(req->Text().size(), c.cap);
    // The rest concerns answers that were cut off. A successful download does leave its file.
    if (c.result == WebRequestResult::Success) return;
    EXPECT_EQ(req->Error(), "The answer has more than " + std::to_string(c.cap) + " bytes");
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/big.bin"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/big.bin.part"));
}

// The answer has 1,000,000 bytes. Caps of 100 and 100,000 stop it, while a cap equal to its size
// lets it through, so the error needs at least one byte more than the cap.
INSTANTIATE_TEST_SUITE_P(Cases, WebRequestCap,
                         ::testing::Values(CappedAnswer{"InMemory", 100, false, WebRequestResult::DataProcessingError},
                                           CappedAnswer{"IntoAFile", 100'000, true,
                                                        WebRequestResult::DataProcessingError},
                                           CappedAnswer{"OfExactlyTheCap", 1'000'000, true, WebRequestResult::Success}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WebRequestTest, ADownloadNeverWritesThroughALinkPlantedAtItsPartFile) {
    TestSupport::WriteText(tmp / "remote/pack.bin", "new bytes");
    TestSupport::WriteText(tmp / "victim.txt", "not a download");
    std::filesystem::create_directories(tmp / "cache");
    // The link stands just where the download puts its part file. Opening that path as it is would
    // write the new bytes into victim.txt.
    std::filesystem::create_symlink(tmp / "victim.txt", tmp / "cache/pack.bin.part");
    auto req = WebRequest::Get(FileUrl("remote/pack.bin"));
    req->SetDownloadFile(tmp / "cache/pack.bin");
    Run(req);
    EXPECT_EQ(req->Result(), WebRequestResult::Success);
    EXPECT_EQ(TestSupport::ReadText(tmp / "cache/pack.bin"), "new bytes");
    EXPECT_EQ(TestSupport::ReadText(tmp / "victim.txt"), "not a download");
    // The finished file can be read and written by its owner and by nobody else.
    EXPECT_EQ(std::filesystem::status(tmp / "cache/pack.bin").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(WebRequestTest, ADownloadFileThatCanNotBeWrittenIsADataProcessingError) {
    TestSupport::WriteText(tmp / "a.txt", "abc");
    // A folder at the part file's path can't be opened as a file, which makes the write fail
    // whatever rights the user has.
    std::filesystem::create_directories(tmp / "blocked.part");
    auto req = WebRequest::Get(FileUrl("a.txt"));
    req->SetDownloadFile(tmp / "blocked");
    requests.Begin(req);
    // Read straight after Begin with no frame in between: the request ends within that call.
    EXPECT_EQ(req->Result(), WebRequestResult::DataProcessingError);
    EXPECT_STREQ(ToString(req->Result()), "DataProcessingError");
}

TEST_F(WebRequestTest, SendIsAwaitedFromAChain) {
    TestSupport::WriteText(tmp / "status.txt", "up");
    std::string seen;
    // The lambda's captures live in the lambda object and not in the coroutine, so it is kept in a
    // variable that outlasts the chain. Calling a temporary one would leave the chain with dead
    // captures once it resumes.
    auto chain = [&]() -> Async::Task<int> {
        auto req = co_await requests.Send(WebRequest::Get(FileUrl("status.txt")));
        seen = req->Text();
        co_return static_cast<int>(req->Result());
    };
    auto handle = runtime.Scheduler().Start(chain());
    // Starting the chain runs it only as far as the wait. The frames pumped below finish the
    // request and resume it.
    EXPECT_FALSE(handle.IsDone());
    ServiceTest::PumpUntil(runtime, requests, [&] { return handle.IsDone(); });
    EXPECT_EQ(handle.Result(), static_cast<int>(WebRequestResult::Success));
    EXPECT_EQ(seen, "up");
}

TEST_F(WebRequestTest, AbortingEndsTheRequestAsAConnectionError) {
    int port = 0;
    // The system completes the connection for a listening socket even if nobody accepts it, so the
    // request stays open until it is aborted.
    int fd = Listen(port);  // accepts into its backlog but never answers
    auto req = requests.Begin(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/"));
    runtime.RunFrame(0.02);
    EXPECT_FALSE(req->IsDone());
    requests.Abort(*req);
    // Abort ends the request within the call, so no frame is needed before its result is read.
    EXPECT_EQ(req->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(req->Error(), "Request aborted");
    EXPECT_EQ(requests.ActiveCount(), 0u);

    // The other way to end a request: destroying the WebRequests that runs it. The pointer held
    // here keeps the request itself alive, so its error can still be read afterwards.
    auto left = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/");
    {
        WebRequests shortLived(runtime);
        shortLived.Begin(left);
    }
    EXPECT_EQ(left->Error(), "Request aborted");
    ::close(fd);
}

class WebRequestRefusedAddress : public WebRequestTest, public ::testing::WithParamInterface<const char*> {};

// Run returns the request as usual, so a bad address is reported through the result and not by an
// exception from Get or Begin.
TEST_P(WebRequestRefusedAddress, IsAConnectionError) {
    auto req = Run(WebRequest::Get(GetParam()));
    EXPECT_EQ(req->Result(), WebRequestResult::ConnectionError) << GetParam();
}

// other schemes are not spoken | malformed
INSTANTIATE_TEST_SUITE_P(Cases, WebRequestRefusedAddress,
                         ::testing::Values("ftp://127.0.0.1/x", "dict://127.0.0.1/x", "not a url"));

TEST_F(WebRequestTest, ARedirectToALocalFileIsNotFollowed) {
    TestSupport::WriteText(tmp / "secret.txt", "secret");
    // The target file exists and can be read, so a redirect that was followed would succeed and
    // bring its text along.
    LoopbackServer server({"HTTP/1.1 302 Found\r\nLocation: " + FileUrl("secret.txt") +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"});
    auto req = Run(WebRequest::Get(server.Url("/go")));
    EXPECT_EQ(req->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(req->Text().find("secret"), std::string::npos);
}

TEST_F(WebRequestTest, HeadersCanNotCarryLineBreaksAndARequestIsSentOnce) {
    auto req = WebRequest::Get(FileUrl("x"));
    // A line break in a value would end the header and start another one, here Injected. The name
    // may not hold a colon, as that is what ends a name.
    EXPECT_THROW(req->SetRequestHeader("X-Name", "a\r\nInjected: 1"), std::invalid_argument);
    EXPECT_THROW(req->SetRequestHeader("Bad:Name", "a"), std::invalid_argument);
    requests.Begin(req);
    // A bad value is an invalid_argument, while a call at the wrong time is a logic_error. Once
    // begun, a request can't be sent again or changed, whether or not its file exists.
    EXPECT_THROW(requests.Begin(req), std::logic_error);
    EXPECT_THROW(req->SetRequestHeader("X-Late", "1"), std::logic_error);
    EXPECT_THROW(req->SetMaxBytes(10), std::logic_error);
}

}  // namespace
