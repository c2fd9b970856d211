#pragma once
// The store's in-app review, as this desktop plays it: there is no store, so the review "dialog"
// is a call recorded in the files folder (the calls of the current run), and whether preparing and showing it work is set by
// the options (the game binary's --review-outcome):
//
//   <data>/in_app_review.json
//   {"calls": [{"call": "RequestReviewFlow", "result": "ok"},
//              {"call": "LaunchReviewFlow", "result": "shown"}]}
//
// RequestReviewFlow answers after `pendingFrames` frames with the review information, or with
// the error name "PlayStoreNotFound"; LaunchReviewFlow answers the next frame, "" when the review
// was shown, else the error name "ReviewFlowFailed". Every call is recorded, in memory and in the
// file (written whole each time; a failed write is logged and the calls are kept in memory).
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Engine {

class AppFiles;
class Runtime;

struct InAppReviewOptions {
    bool prepareSucceeds = true;
    bool launchSucceeds = true;
    int pendingFrames = 5;
};

struct ReviewInfo {
    int id = 0;
};

struct ReviewFlowOutcome {
    std::optional<ReviewInfo> info;
    std::string error;  // the error's name when there is no info
};

struct ReviewCall {
    std::string call;
    std::string result;
};

class InAppReview {
public:
    static constexpr const char* FileName = "in_app_review.json";

    // `files` may be null: the calls are then kept in memory only.
    InAppReview(AppFiles* files, Runtime& runtime, InAppReviewOptions options = {});

    Async::Task<ReviewFlowOutcome> RequestReviewFlow();
    // "" once shown; the error's name otherwise.
    Async::Task<std::string> LaunchReviewFlow(ReviewInfo info);

    void SetOptions(InAppReviewOptions options) { options_ = options; }
    const std::vector<ReviewCall>& Calls() const { return calls_; }
    // How often the review dialog was shown.
    int ShownCount() const;

private:
    void Record(std::string call, std::string result);

    std::optional<std::filesystem::path> file_;
    Runtime& runtime_;
    InAppReviewOptions options_;
    std::vector<ReviewCall> calls_;
    int nextId_ = 1;
};

}  // namespace Engine
