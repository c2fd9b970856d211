#pragma once
// The web request service: runs WebRequests over libcurl without threads of its own. Transfers
// advance once per frame in the frame loop's input phase, on the main thread, so a request that
// ends in a frame resumes its awaiting chain in that same frame.
//
//   auto req = co_await requests.Send(Engine::WebRequest::Get(url));   // inside an Async::Task
//
// Redirects are followed between http and https only: a server can't send a request on to a
// local file.
//
// A plain file:// address is read without libcurl; the first remote address opens it. When it
// can't be opened, that request (and each remote one after it) ends as a ConnectionError with
// the opener's reason ("libcurl could not be opened: ..."), leaving no part file behind, and the
// service goes on serving local files.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/async/Task.h"
#include "platform/engine/WebRequest.h"

namespace Engine {

class Runtime;
struct CurlLibrary;

class WebRequests {
public:
    // Opens libcurl for the first remote request, or throws std::runtime_error saying why not.
    using LibraryOpener = std::function<const CurlLibrary&()>;

    // `openLibrary` empty: the installed libcurl (CurlLibrary::Get).
    explicit WebRequests(Runtime& runtime, LibraryOpener openLibrary = {});
    // Aborts what is still running (ConnectionError "Request aborted").
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts the request; it runs from the next poll on. Returns it for chaining. A request can
    // be sent once (std::logic_error for a second time).
    std::shared_ptr<WebRequest> Begin(std::shared_ptr<WebRequest> request);
    // Begin, then wait (once per frame) until the request is done; gives the finished request.
    // The outcome is in the request: a failed transfer is not an exception.
    Async::Task<std::shared_ptr<WebRequest>> Send(std::shared_ptr<WebRequest> request);
    // Stops a running request: ConnectionError "Request aborted". Nothing for a finished one.
    void Abort(WebRequest& request);

    // Advances every transfer and finishes the ones that ended; the frame loop calls it.
    void Poll();
    std::size_t ActiveCount() const;
    // Blocks up to `milliseconds` until a running transfer has something to do (at once when
    // none runs). For tools and tests that drive frames by hand; the game loop never waits here.
    void WaitForActivity(int milliseconds);

    Runtime& GetRuntime() const;

private:
    struct Impl;
    struct Transfer;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
