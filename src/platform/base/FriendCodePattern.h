#pragma once
// A friend code: nine upper-case letters or digits, shown in three groups ("AB1-CD2-EF3"). What a
// player types counts as a code when it contains one, in either form, anywhere in the text
// ("my code: AB1-CD2-EF3!" does); lower case does not. The text sent is the whole field with its
// dashes taken out, not only the matched part: the server decides about the rest.
#include <string>

namespace Engine {

class FriendCodePattern {
public:
    static constexpr const char* Dashed = "[A-Z0-9]{3}-[A-Z0-9]{3}-[A-Z0-9]{3}";
    static constexpr const char* Plain = "[A-Z0-9]{9}";

    // The text holds a match of either pattern.
    static bool Contains(const std::string& text);
    // The text without any "-".
    static std::string WithoutDashes(const std::string& text);
    // A nine-character code as "ABC-DEF-GHI"; any other length is returned unchanged.
    static std::string Grouped(const std::string& code);
};

}  // namespace Engine
