#pragma once
// Random identifiers written as 32 lower-case hex digits (128 bits from the system's random
// device): the device id, the analytics instance id, the attribution device id.
#include <string>

namespace Engine {

std::string NewRandomHexId();
// 32 characters, each 0-9 or a-f.
bool IsRandomHexId(const std::string& text);

}  // namespace Engine
