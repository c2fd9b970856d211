/*
 * Joins the log as a listener for the capture's lifetime and keeps it quiet meanwhile; the
 * destructor detaches the listener before output comes back.
 */
#include "support/LogCapture.h"

#include "platform/base/Log.h"
#include "support/QuietLog.h"

namespace TestSupport {

LogCapture::LogCapture()
    : hook_(Engine::Log::Listen([this](const Engine::LogEntry& e) {
          std::lock_guard lock(mutex_);
          entries_.push_back(e);
      })) {
    Engine::Log::SetQuiet(true);
}

LogCapture::~LogCapture() {
    hook_.Reset();
    Engine::Log::SetQuiet(false);
}

void SetLogQuiet(bool quiet) { Engine::Log::SetQuiet(quiet); }

}  // namespace TestSupport
