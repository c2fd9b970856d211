#pragma once
// Percent-encoding of a part of a link: letters, digits and "-_.~" stay as they are, so do the
// characters of `keep` (a path's "/"); every other byte becomes "%" and two upper-case hex digits
// (a space "%20", a "+" "%2B", a line break "%0A").
//
//   "mailto:" + address + "?subject=" + Engine::EscapeUrl(subject)
//   base + "/" + Engine::EscapeUrl(path, "/")
#include <string>
#include <string_view>

namespace Engine {

std::string EscapeUrl(std::string_view text, std::string_view keep = {});

}  // namespace Engine
