#pragma once
// One web request: what to send (method, address, headers, body, time-out, an optional file to
// download into) and, once WebRequests has run it, what came back.
//
//   auto req = Engine::WebRequest::Get(base + "/status.txt");
//   req = co_await requests.Send(req);
//   if (req->Result() == Engine::WebRequestResult::Success) ...
//
// Addresses are http://, https:// or file://. The outcome:
//   Success              the transfer worked and the HTTP status is below 400, or a file was read
//   ProtocolError        the server answered with a status of 400 or more (ResponseCode has it)
//   ConnectionError      no answer: unknown host, refused connection, time-out, missing file,
//                        an unsupported or malformed address, or the request was aborted
//   DataProcessingError  the answer came but could not be kept: the download file could not be
//                        written, the body's encoding was broken, or it passed its cap
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class WebRequestResult : std::uint8_t { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError"
const char* ToString(WebRequestResult result);

class WebRequest {
public:
    using Header = std::pair<std::string, std::string>;

    WebRequest(std::string method, std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/json");

    // ---- What to send; set before the request is sent (std::logic_error afterwards) ----
    const std::string& Method() const { return method_; }
    const std::string& Url() const { return url_; }
    // Names and values may not hold line breaks (std::invalid_argument): a value taken from
    // outside data can't smuggle in headers of its own.
    void SetRequestHeader(std::string name, std::string value);
    const std::vector<Header>& RequestHeaders() const { return headers_; }
    void SetUploadData(std::string body);
    const std::string& UploadData() const { return upload_; }
    // Whole-transfer time-out in seconds; 0 (the default) waits as long as the transfer runs.
    void SetTimeout(double seconds);
    double Timeout() const { return timeout_; }
    // Writes the body to this file instead of memory. It is written as "<file>.part" and renamed
    // into place only when the request succeeds, so a failed download never leaves a partial file.
    void SetDownloadFile(std::filesystem::path file);
    const std::filesystem::path& DownloadFile() const { return downloadFile_; }
    // The most body bytes the answer may have; 0 (the default) takes any length. A longer answer
    // is cut off as soon as its bytes pass the cap: the request ends with DataProcessingError
    // ("The answer has more than 52 bytes"), nothing past the cap is kept, and a download file is
    // not written.
    void SetMaxBytes(std::uint64_t bytes);
    std::uint64_t MaxBytes() const { return maxBytes_; }

    // ---- The outcome ----
    bool IsSent() const { return sent_; }
    bool IsDone() const { return result_ != WebRequestResult::InProgress; }
    WebRequestResult Result() const { return result_; }
    // The HTTP status; 0 when no answer came (and for file:// addresses).
    long ResponseCode() const { return responseCode_; }
    // Empty on success; otherwise what went wrong ("HTTP/1.1 404 Not Found", "Could not resolve host: x").
    const std::string& Error() const { return error_; }
    // The body held in memory (empty when it went to the download file).
    const std::string& Text() const { return body_; }
    std::span<const std::uint8_t> Data() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }
    std::uint64_t DownloadedBytes() const { return downloaded_; }
    // 0..1 while running when the size is announced, else 0 until done; 1 once done.
    float DownloadProgress() const;
    // The last value of a response header, matched without regard to case; empty when absent.
    std::string ResponseHeader(std::string_view name) const;

private:
    friend class WebRequests;
    void CheckNotSent() const;

    std::string method_, url_, upload_;
    std::vector<Header> headers_;
    double timeout_ = 0.0;
    std::filesystem::path downloadFile_;
    std::uint64_t maxBytes_ = 0;

    bool sent_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string error_, body_;
    std::vector<Header> responseHeaders_;
    std::uint64_t downloaded_ = 0, expected_ = 0;  // expected: 0 when not announced
};

}  // namespace Engine
