#pragma once
// A cloud file address taken apart: "gs://pebblefen-local.appspot.com/Feed/news.json" is bucket
// "pebblefen-local.appspot.com" and segments {"Feed", "news.json"}.
//
// Only addresses made of plain names are accepted, so that an address can never name anything
// outside its bucket's folder: the bucket and every segment must be non-empty, not "." or "..",
// and free of "/", "\", NUL and other control characters. A query or fragment is not allowed.
// Each name is at most MaxNameBytes long (so that an object's file, its metadata file and the
// temporary file of its upload all fit the file system's names) and the path after the bucket
// at most MaxPathBytes, as the cloud store allows.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Backend {

struct StorageAddress {
    static constexpr std::string_view Scheme = "gs://";
    static constexpr std::size_t MaxNameBytes = 200;
    static constexpr std::size_t MaxPathBytes = 1024;

    std::string bucket;
    std::vector<std::string> segments;  // the folders, then the file name; never empty

    // None for anything but a "gs://" address of plain names.
    static std::optional<StorageAddress> Parse(std::string_view url);
    // Whether `name` can stand as one folder or file name (see above).
    static bool IsPlainName(std::string_view name);
    // The default bucket of a backend project: "pebblefen-local" -> "pebblefen-local.appspot.com".
    static std::string DefaultBucketOf(std::string_view projectId);

    // "Feed/news.json"
    std::string Path() const;
};

}  // namespace Backend
