#pragma once
// The log's four levels, apart from the log itself for options and settings that only name one.
#include <cstdint>

namespace Engine {

enum class LogLevel : std::uint8_t { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* ToString(LogLevel level);

}  // namespace Engine
