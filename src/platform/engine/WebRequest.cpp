/*
 * Checks and stores what a request will send, and reads back what came of it. Each setter first
 * asks CheckNotSent, so a request can be changed until WebRequests::Begin sets sent_ and is fixed
 * from then on. WebRequests, a friend class, writes the outcome fields as the transfer runs. The
 * address is stored unchecked, and a bad one shows up only as a failed transfer.
 */
#include "platform/engine/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The sizes are compared first because std::equal reads b for the whole length of a. The casts
// matter too: std::tolower is undefined for a negative char.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "InProgress";
}

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {
    if (method_.empty() || HasLineBreak(method_) || method_.find(' ') != std::string::npos)
        throw std::invalid_argument("WebRequest: bad method '" + method_ + "'");
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>("GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto req = std::make_shared<WebRequest>("POST", std::move(url));
    req->SetUploadData(std::move(body));
    if (!contentType.empty()) req->SetRequestHeader("Content-Type", std::move(contentType));
    return req;
}

void WebRequest::CheckNotSent() const {
    // While a transfer runs, libcurl reads upload_ through a plain pointer, so a late change could
    // pull the bytes from under it.
    if (sent_) throw std::logic_error("WebRequest: '" + url_ + "' was already sent");
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    CheckNotSent();
    if (name.empty() || HasLineBreak(name) || name.find(':') != std::string::npos || HasLineBreak(value))
        throw std::invalid_argument("WebRequest: bad header '" + name + "'");
    // A repeated name keeps its first spelling and place and takes the new value: "accept" after
    // "Accept" leaves one header.
    for (auto& h : headers_)
        if (SameText(h.first, name)) {
            h.second = std::move(value);
            return;
        }
    headers_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetUploadData(std::string body) {
    CheckNotSent();
    upload_ = std::move(body);
}

void WebRequest::SetMaxBytes(std::uint64_t bytes) {
    CheckNotSent();
    maxBytes_ = bytes;
}

void WebRequest::SetTimeout(double seconds) {
    CheckNotSent();
    // Written as a negated >= so that NaN is refused along with negative values.
    if (!(seconds >= 0.0) || std::isinf(seconds)) throw std::invalid_argument("WebRequest: bad time-out");
    timeout_ = seconds;
}

void WebRequest::SetDownloadFile(std::filesystem::path file) {
    CheckNotSent();
    downloadFile_ = std::move(file);
}

float WebRequest::DownloadProgress() const {
    if (IsDone()) return 1.0f;
    if (expected_ == 0) return 0.0f;
    // A file that grows while being read can pass its expected size; 150 of 100 bytes is held at
    // 1.0.
    return std::min(1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(expected_)));
}

std::string WebRequest::ResponseHeader(std::string_view name) const {
    for (auto it = responseHeaders_.rbegin(); it != responseHeaders_.rend(); ++it)
        if (SameText(it->first, name)) return it->second;
    return {};
}

}  // namespace Engine
