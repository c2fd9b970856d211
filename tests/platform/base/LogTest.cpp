// Log entries carry the source line that wrote them, for checks that name where a warning came
// from; the printed line stays as it was.
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Log, AnEntryNamesTheFileAndLineThatWroteIt) {
    std::vector<Engine::LogEntry> entries;
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) { entries.push_back(e); });
    Engine::Log::SetQuiet(true);
    const int line = __LINE__ + 1;
    Engine::Log::Warning("a warning");
    Engine::Log::Exception(std::runtime_error("broken"), "Tick");
    Engine::Log::SetQuiet(false);
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& e : entries) EXPECT_NE(std::string(e.where.FileName()).find("LogTest.cpp"), std::string::npos);
    EXPECT_EQ(entries[0].where.Line(), static_cast<unsigned>(line));
    EXPECT_EQ(entries[1].where.Line(), static_cast<unsigned>(line + 1));
    EXPECT_EQ(entries[1].stackTrace, "Tick");
}

}  // namespace
