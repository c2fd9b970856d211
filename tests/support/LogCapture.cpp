#include "support/LogCapture.h"

#include "platform/base/Log.h"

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

}  // namespace TestSupport
