#pragma once
// The progress of one group download (ContentSystem::DownloadGroup): bytes so far, done or not,
// and what went wrong. Poll it once per frame for a progress bar, or co_await Completion().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Handle.h"
#include "platform/engine/WebRequest.h"

namespace Engine {

class ContentDownload {
public:
    ContentDownload(std::string group, std::uint64_t totalBytes, std::size_t files)
        : group_(std::move(group)), total_(totalBytes), files_(files) {}

    const std::string& Group() const { return group_; }
    // What the catalog says the download weighs; 0 when nothing was missing (or sizes are unknown).
    std::uint64_t TotalBytes() const { return total_; }
    // Finished files plus what the running transfers have so far.
    std::uint64_t DownloadedBytes() const;
    // 0..1: by bytes when the total is known, else by files; 1 once done.
    float PercentComplete() const;
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    // Empty unless the download failed: "Can't download 'Data/Levels.yaml' of group 'Levels': ..."
    const std::string& Error() const { return error_; }
    // The chain running the download. It ends when the download is done, also when it failed
    // (check Succeeded); not valid when the download was done at once and there was no web
    // request service to run a chain on.
    const Async::Handle<void>& Completion() const { return completion_; }

private:
    friend class ContentSystem;
    std::string group_;
    std::uint64_t total_ = 0, finished_ = 0;
    std::size_t files_ = 0, filesDone_ = 0;
    std::vector<std::shared_ptr<WebRequest>> running_;
    bool done_ = false;
    std::string error_;
    Async::Handle<void> completion_;
};

}  // namespace Engine
