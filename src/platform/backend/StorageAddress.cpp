#include "platform/backend/StorageAddress.h"

namespace Backend {

bool StorageAddress::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

std::string StorageAddress::DefaultBucketOf(std::string_view projectId) {
    return std::string(projectId) + ".appspot.com";
}

std::optional<StorageAddress> StorageAddress::Parse(std::string_view url) {
    if (!url.starts_with(Scheme)) return std::nullopt;
    std::string_view rest = url.substr(Scheme.size());
    if (rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;

    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    StorageAddress address;
    address.bucket = std::string(rest.substr(0, slash));
    if (!IsPlainName(address.bucket) || address.bucket.size() > MaxNameBytes) return std::nullopt;

    std::string_view path = rest.substr(slash + 1);
    if (path.size() > MaxPathBytes) return std::nullopt;
    // "Feed/news.json" yields "Feed", then "news.json", where no slash is left and the loop ends.
    // An empty path or a trailing slash, as in "Feed/", yields an empty segment and is refused.
    while (true) {
        const auto next = path.find('/');
        const std::string_view segment = path.substr(0, next);
        if (!IsPlainName(segment) || segment.size() > MaxNameBytes) return std::nullopt;
        address.segments.emplace_back(segment);
        if (next == std::string_view::npos) break;
        path = path.substr(next + 1);
    }
    return address;
}

std::string StorageAddress::Path() const {
    std::string path;
    for (const auto& segment : segments) {
        if (!path.empty()) path += '/';
        path += segment;
    }
    return path;
}

}  // namespace Backend
