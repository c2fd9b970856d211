#include "SaveTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace SaveTest {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "save";
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = fs::temp_directory_path() /
            ("pf-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

LogCapture::LogCapture()
    : hook_(Engine::Log::Listen([this](const Engine::LogEntry& e) {
          std::lock_guard lock(mutex_);
          entries_.push_back(e);
      })) {
    Engine::Log::SetQuiet(true);
}

LogCapture::~LogCapture() { Engine::Log::SetQuiet(false); }

bool LogCapture::Has(Engine::LogLevel level, const std::string& text) const { return Count(level, text) > 0; }

int LogCapture::Count(Engine::LogLevel level, const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& e : entries_)
        if (e.level >= level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace SaveTest
