/*
 * Plays the two steps of a review prompt with results chosen by options_, without contacting a
 * store. Each step waits on the frame scheduler, then passes its result through Record, which logs
 * it, adds it to calls_ and, if a file was set, writes the list out.
 */
#include "platform/engine/InAppReview.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"

namespace Engine {

InAppReview::InAppReview(AppFiles* files, Runtime& runtime, InAppReviewOptions options)
    : runtime_(runtime), options_(options) {
    if (files) file_ = files->Resolve(FileName);
}

Async::Task<ReviewFlowOutcome> InAppReview::RequestReviewFlow() {
    // Waits at least one frame: a pendingFrames of 0 or less still gives 1.
    for (int i = 0; i < std::max(options_.pendingFrames, 1); ++i) co_await runtime_.Scheduler().NextFrame();
    ReviewFlowOutcome outcome;
    if (options_.prepareSucceeds) {
        outcome.info = ReviewInfo{nextId_++};
        Record("RequestReviewFlow", "ok");
    } else {
        outcome.error = "PlayStoreNotFound";
        Record("RequestReviewFlow", outcome.error);
    }
    co_return outcome;
}

Async::Task<std::string> InAppReview::LaunchReviewFlow(ReviewInfo) {
    co_await runtime_.Scheduler().NextFrame();
    // An empty string means success to the caller; the record says "shown" instead.
    std::string error = options_.launchSucceeds ? "" : "ReviewFlowFailed";
    Record("LaunchReviewFlow", error.empty() ? "shown" : error);
    co_return error;
}

int InAppReview::ShownCount() const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const ReviewCall& c) {
        // These texts must match what LaunchReviewFlow passes to Record, or the count stays 0.
        return c.call == "LaunchReviewFlow" && c.result == "shown";
    }));
}

void InAppReview::Record(std::string call, std::string result) {
    Log::Info("[InAppReview] " + call + ": " + result);
    // Added before the file test, so ShownCount works without a file too.
    calls_.push_back({std::move(call), std::move(result)});
    if (!file_) return;
    nlohmann::json doc;
    doc["calls"] = nlohmann::json::array();
    for (const auto& c : calls_) doc["calls"].push_back({{"call", c.call}, {"result", c.result}});
    try {
        // Writes the whole list again on each call. A failure is logged and the calls stay in
        // memory, so the next write includes them.
        WriteFileAtomically(*file_, doc.dump(2));
    } catch (const std::exception& e) {
        Log::Warning(std::string("[InAppReview] The calls could not be written: ") + e.what());
    }
}

}  // namespace Engine
