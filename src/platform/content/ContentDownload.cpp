/*
 * Works out progress on demand: bytes are summed anew on each call, the ratio is capped at 1, and
 * a finished download reads 1 even when it failed or fetched nothing.
 */
#include "platform/content/ContentDownload.h"

#include <algorithm>

namespace Engine {

std::uint64_t ContentDownload::DownloadedBytes() const {
    std::uint64_t bytes = finished_;
    for (const auto& r : running_) bytes += r->DownloadedBytes();
    return bytes;
}

float ContentDownload::PercentComplete() const {
    if (done_) return 1.0f;
    if (total_ > 0)
        return std::min(1.0f, static_cast<float>(static_cast<double>(DownloadedBytes()) / static_cast<double>(total_)));
    if (files_ > 0) return static_cast<float>(filesDone_) / static_cast<float>(files_);
    return 0.0f;
}

}  // namespace Engine
