/*
 * Runs web requests by polling: Begin puts a Transfer for the request into the active map, Poll
 * moves the transfers on, and Finish writes the outcome into the request and drops the Transfer.
 * Plain local files are read whole in ReadLocal; the rest go through one libcurl multi handle,
 * made when first needed. Both ways share OnBody, so the size cap and the download file work
 * alike. The map owns the running transfers, and Finish, Abort and the destructor end them through
 * Impl::Remove, after which references to them dangle. Nothing here locks, so the calls belong on
 * one thread.
 */
#include "platform/engine/WebRequests.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/async/Scheduler.h"
#include "platform/base/FileDescriptor.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/CurlLibrary.h"
#include "platform/engine/Runtime.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The file a "file://" request reads without libcurl: a plain absolute path of a regular file
// (or of none), read by GET. Anything else (an escaped or queried address, a host, a folder, a body) goes
// through libcurl as before.
std::optional<fs::path> LocalFileOf(const WebRequest& request, const std::string& method, bool hasBody) {
    constexpr std::string_view scheme = "file://";
    const std::string& url = request.Url();
    if (url.rfind(scheme, 0) != 0 || method != "GET" || hasBody) return std::nullopt;
    const std::string path = url.substr(scheme.size());
    if (path.empty() || path.front() != '/' || path.find_first_of("%?#") != std::string::npos) return std::nullopt;
    // A missing file is answered here too ("Couldn't open file …", as libcurl says it).
    std::error_code ec;
    // With ec a failed lookup doesn't throw; a folder, or a path that can't be examined, has
    // another type and falls to libcurl.
    const auto status = fs::status(path, ec);
    if (status.type() != fs::file_type::regular && status.type() != fs::file_type::not_found) return std::nullopt;
    return fs::path(path);
}

std::string TrimLine(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return std::string(s);
}

}  // namespace

// One running transfer: the curl handle and what it writes into.
struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    const CurlLibrary* curl = nullptr;  // none for a local file's
    CURL* easy = nullptr;
    std::optional<fs::path> localFile;
    curl_slist* headers = nullptr;
    std::FILE* file = nullptr;
    fs::path partFile;
    std::string statusLine;
    // libcurl writes here through a pointer and hands the Transfer's address to the callbacks, so
    // a Transfer must stay in one place until its handle is cleaned up. Holding it by unique_ptr
    // ensures that.
    char errorText[CURL_ERROR_SIZE] = {};
    bool overCap = false;  // the body passed the request's cap and was cut off

    // An unfinished download's file closed and deleted: the target file stays as it was.
    void DropPartFile() {
        if (!file) return;
        std::fclose(file);
        file = nullptr;
        std::error_code ec;
        fs::remove(partFile, ec);
    }

    ~Transfer() {
        if (file) std::fclose(file);
        if (headers) curl->slist_free_all(headers);
        if (easy) curl->easy_cleanup(easy);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        size_t n = size * count;
        const std::uint64_t cap = t.request->maxBytes_;
        // The room left is compared, not the sum, so nothing can wrap: downloaded_ never passes
        // the cap. With a cap of 52 and 50 bytes taken, a chunk of 3 exceeds the 2 left and is
        // refused whole; a chunk of 2 fits.
        if (cap != 0 && n > cap - t.request->downloaded_) {
            t.overCap = true;
            return 0;  // curl stops the transfer with a write error
        }
        if (t.file) {
            if (std::fwrite(data, 1, n, t.file) != n) return 0;  // curl reports a write error
        } else {
            t.request->body_.append(data, n);
        }
        t.request->downloaded_ += n;
        return n;
    }

    // libcurl hands over one header line at a time, not null-terminated, so the view takes its
    // length from n. The split is at the first colon: "X-Time: 10:30" gives "X-Time" and "10:30".
    // The blank line that ends the headers has no colon and is passed over.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response begins (after a redirect or an interim answer): only the last counts.
            t.statusLine = TrimLine(line);
            t.request->responseHeaders_.clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            t.request->responseHeaders_.emplace_back(TrimLine(line.substr(0, colon)), TrimLine(line.substr(colon + 1)));
        }
        return n;
    }
};

struct WebRequests::Impl {
    Impl(Runtime& r, LibraryOpener open) : runtime(r), openLibrary(std::move(open)) {}
    Runtime& runtime;
    LibraryOpener openLibrary;
    const CurlLibrary* curl = nullptr;  // opened with the first remote request
    CURLM* multi = nullptr;
    // By the curl handle, or by the transfer itself for a local file.
    std::map<const void*, std::unique_ptr<Transfer>> active;
    FrameHook hook;

    // A local transfer has no handle, so its own address serves as the key. The key must stay the
    // same while the transfer is in the map, since Remove works it out again to erase it.
    static const void* KeyOf(const Transfer& t) { return t.easy ? static_cast<const void*>(t.easy) : &t; }
    CURLM* Multi() {
        if (!multi) {
            // curl and multi are set together and only once both steps worked, so a failed opening
            // leaves them null and the next remote request tries again.
            const CurlLibrary& opened = openLibrary ? openLibrary() : CurlLibrary::Get();
            CURLM* made = opened.multi_init();
            if (!made) throw std::runtime_error("libcurl: can't make a transfer set");
            curl = &opened;
            multi = made;
        }
        return multi;
    }
    void Finish(Transfer& t, CURLcode code);
    void ReadLocal(Transfer& t);
    void Remove(Transfer& t) {
        // The handle must leave the multi set before erase destroys the Transfer, whose destructor
        // cleans the handle up.
        if (t.easy) curl->multi_remove_handle(multi, t.easy);
        active.erase(KeyOf(t));
    }
};

WebRequests::WebRequests(Runtime& runtime, LibraryOpener openLibrary)
    : impl_(std::make_unique<Impl>(runtime, std::move(openLibrary))) {
    impl_->hook = runtime.AddFrameHook(FramePhase::Input, [this] { Poll(); });
}

WebRequests::~WebRequests() {
    impl_->hook.Reset();
    while (!impl_->active.empty()) {
        auto& t = *impl_->active.begin()->second;
        auto request = t.request;
        request->result_ = WebRequestResult::ConnectionError;
        request->error_ = "Request aborted";
        t.DropPartFile();
        impl_->Remove(t);
    }
    if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
}

Runtime& WebRequests::GetRuntime() const { return impl_->runtime; }

std::size_t WebRequests::ActiveCount() const { return impl_->active.size(); }

std::shared_ptr<WebRequest> WebRequests::Begin(std::shared_ptr<WebRequest> request) {
    if (!request) throw std::invalid_argument("WebRequests::Begin: no request");
    if (request->sent_) throw std::logic_error("WebRequest: '" + request->url_ + "' was already sent");
    // Marked before anything further can fail, so a request whose start goes wrong still counts as
    // sent and can't be tried again.
    request->sent_ = true;

    auto t = std::make_unique<Transfer>();
    t->request = request;
    const std::string& method = request->method_;
    t->localFile = LocalFileOf(*request, method, !request->upload_.empty());

    if (!request->downloadFile_.empty()) {
        t->partFile = fs::path(request->downloadFile_.string() + ".part");
        std::error_code ec;
        if (request->downloadFile_.has_parent_path()) fs::create_directories(request->downloadFile_.parent_path(), ec);
        // A new 0600 file, never opened through a link planted at its name.
        try {
            const int fd = CreateOwnerOnlyFile(t->partFile);
            t->file = ::fdopen(fd, "wb");
            if (!t->file) ::close(fd);
        } catch (const std::system_error&) {
            t->file = nullptr;
        }
        // The request ends here without entering the active map; IsDone is already true when Begin
        // returns, so Send's condition holds at once.
        if (!t->file) {
            request->result_ = WebRequestResult::DataProcessingError;
            request->error_ = "Can't write the download file '" + t->partFile.string() + "'";
            return request;
        }
    }
    if (t->localFile) {
        // Read whole at the next poll.
        const void* key = Impl::KeyOf(*t);
        impl_->active.emplace(key, std::move(t));
        return request;
    }

    CURLM* multi = nullptr;
    try {
        multi = impl_->Multi();
    } catch (const std::runtime_error& e) {
        // No library, no transfer: the request ends here with the reason, and nothing of it stays.
        t->DropPartFile();
        request->result_ = WebRequestResult::ConnectionError;
        request->error_ = e.what();
        return request;
    }
    const CurlLibrary& curl = *impl_->curl;
    t->curl = &curl;
    t->easy = curl.easy_init();
    if (!t->easy) throw std::runtime_error("libcurl: can't make a transfer");
    const auto setopt = curl.easy_setopt;
    CURL* e = t->easy;
    setopt(e, CURLOPT_URL, request->url_.c_str());
    setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(e, CURLOPT_MAXREDIRS, 10L);
    setopt(e, CURLOPT_NOSIGNAL, 1L);
    setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    setopt(e, CURLOPT_WRITEDATA, t.get());
    setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    setopt(e, CURLOPT_HEADERDATA, t.get());
    setopt(e, CURLOPT_PRIVATE, t.get());
    // Rounded to the nearest millisecond: 2.5 seconds gives 2500.5, cut to 2500. With no time-out
    // the option stays unset and libcurl puts no limit on the whole transfer.
    if (request->timeout_ > 0.0) setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request->timeout_ * 1000.0 + 0.5));

    if (method == "HEAD") {
        setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method != "GET" || !request->upload_.empty()) {
        // The body stays owned by the request, which the transfer keeps alive.
        setopt(e, CURLOPT_POSTFIELDS, request->upload_.data());
        setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->upload_.size()));
        // POSTFIELDS has turned the request into a POST, so another method, such as PUT or a GET
        // with a body, is put back by name.
        if (method != "POST") setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    for (const auto& [name, value] : request->headers_) {
        // "Name;" sends a header with an empty value; "Name:" would drop it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // A failed append returns null and leaves the old list as it was; keeping t->headers until
        // then lets ~Transfer free it.
        curl_slist* next = curl.slist_append(t->headers, line.c_str());
        if (!next) throw std::bad_alloc();
        t->headers = next;
    }
    if (t->headers) setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (curl.multi_add_handle(multi, e) != CURLM_OK) throw std::runtime_error("libcurl: can't start a transfer");
    impl_->active.emplace(e, std::move(t));
    return request;
}

Async::Task<std::shared_ptr<WebRequest>> WebRequests::Send(std::shared_ptr<WebRequest> request) {
    Begin(request);
    // The predicate is named on purpose: g++ 12 destroys a capturing lambda temporary inside a
    // co_await expression twice, which here would drop one reference to the request too many.
    std::function<bool()> done = [request] { return request->IsDone(); };
    co_await impl_->runtime.Scheduler().WaitUntil(done);
    co_return request;
}

void WebRequests::Abort(WebRequest& request) {
    for (auto& [easy, t] : impl_->active) {
        if (t->request.get() != &request) continue;
        auto keep = t->request;
        t->DropPartFile();
        keep->result_ = WebRequestResult::ConnectionError;
        keep->error_ = "Request aborted";
        impl_->Remove(*t);
        // Remove has erased the element the loop stands on, so the loop can't go on.
        return;
    }
}

void WebRequests::Poll() {
    if (impl_->active.empty()) return;
    // ReadLocal ends in Finish, which erases from active, so the local transfers are gathered
    // first and not read while walking the map.
    std::vector<Transfer*> local;
    for (auto& [key, t] : impl_->active)
        if (t->localFile) local.push_back(t.get());
    for (auto* t : local) impl_->ReadLocal(*t);
    if (!impl_->multi || impl_->active.empty()) return;
    const CurlLibrary& curl = *impl_->curl;
    int running = 0;
    curl.multi_perform(impl_->multi, &running);
    // The length is negative while unknown, and expected_ then keeps its value. This runs before
    // the finished transfers are taken out below, while their handles can still be asked.
    for (auto& [key, t] : impl_->active) {
        curl_off_t length = -1;
        if (t->easy && curl.easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length > 0)
            t->request->expected_ = static_cast<std::uint64_t>(length);
    }
    int left = 0;
    while (CURLMsg* msg = curl.multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = impl_->active.find(msg->easy_handle);
        if (it == impl_->active.end()) continue;
        // The result is passed by value because the message is no longer valid once Finish removes
        // the handle.
        impl_->Finish(*it->second, msg->data.result);
    }
}

// Reads the file to its end within one poll, holding the frame up meanwhile. A file that was
// missing at Begin but is there by now is read as usual.
void WebRequests::Impl::ReadLocal(Transfer& t) {
    const FileDescriptor fd(::open(t.localFile->c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        std::snprintf(t.errorText, sizeof t.errorText, "Couldn't open file %s", t.localFile->c_str());
        Finish(t, CURLE_FILE_COULDNT_READ_FILE);
        return;
    }
    std::error_code ec;
    const auto size = fs::file_size(*t.localFile, ec);
    if (!ec && size > 0) t.request->expected_ = size;
    char chunk[64 * 1024];
    CURLcode code = CURLE_OK;
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::snprintf(t.errorText, sizeof t.errorText, "Couldn't read file %s", t.localFile->c_str());
            code = CURLE_READ_ERROR;
            break;
        }
        if (n == 0) break;
        const auto count = static_cast<size_t>(n);
        // OnBody takes less than it was given when the cap is passed or the file can't be written;
        // Finish tells the two apart by overCap.
        if (Transfer::OnBody(chunk, 1, count, &t) != count) {
            code = CURLE_WRITE_ERROR;
            break;
        }
    }
    Finish(t, code);
}

void WebRequests::Impl::Finish(Transfer& t, CURLcode code) {
    auto request = t.request;
    long status = 0;
    if (t.easy) curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    request->responseCode_ = status;

    WebRequestResult result;
    std::string error;
    if (code == CURLE_OK) {
        // A status of 0, as for a file address, counts as success, and so does any other below
        // 400.
        if (status >= 400) {
            result = WebRequestResult::ProtocolError;
            error = t.statusLine.empty() ? "HTTP " + std::to_string(status) : t.statusLine;
        } else {
            result = WebRequestResult::Success;
        }
    } else {
        result = (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING)
                     ? WebRequestResult::DataProcessingError
                     : WebRequestResult::ConnectionError;
        // The transfer's own message comes first, then libcurl's general one. curl is still null
        // when only local files have been run; a write error, code 23, then reads "Transfer failed
        // (23)".
        error = t.errorText[0] ? std::string(t.errorText)
                : curl         ? std::string(curl->easy_strerror(code))
                               : "Transfer failed (" + std::to_string(static_cast<int>(code)) + ")";
        if (t.overCap) error = "The answer has more than " + std::to_string(request->maxBytes_) + " bytes";
    }

    if (t.file) {
        // fclose writes out what is still buffered, so a full disk may show only here; it has to
        // succeed before the rename.
        bool closed = std::fclose(t.file) == 0;
        t.file = nullptr;
        std::error_code ec;
        if (result == WebRequestResult::Success && !closed) {
            result = WebRequestResult::DataProcessingError;
            error = "Can't finish the download file '" + t.partFile.string() + "'";
        }
        if (result == WebRequestResult::Success) {
            fs::rename(t.partFile, request->downloadFile_, ec);
            if (ec) {
                result = WebRequestResult::DataProcessingError;
                error = "Can't move the download into '" + request->downloadFile_.string() + "': " + ec.message();
            }
        }
        // This also covers an HTTP error, so the page sent with a 404 doesn't land in the target
        // file.
        if (result != WebRequestResult::Success) fs::remove(t.partFile, ec);
    }

    request->error_ = std::move(error);
    if (request->expected_ == 0 || result == WebRequestResult::Success) request->expected_ = request->downloaded_;
    // Set after the file and the error text are settled, since IsDone turns true with it.
    request->result_ = result;
    Remove(t);
}

void WebRequests::WaitForActivity(int milliseconds) {
    // Without a multi handle the active transfers can only be local files, which need no waiting.
    if (impl_->active.empty() || !impl_->multi) return;
    for (const auto& [key, t] : impl_->active)
        if (t->localFile) return;  // ready for the next poll
    impl_->curl->multi_poll(impl_->multi, nullptr, 0, milliseconds, nullptr);
}

}  // namespace Engine
