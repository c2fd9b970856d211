/*
 * Finds a friend code inside typed text and converts between its plain and dashed forms.
 */
#include "platform/base/FriendCodePattern.h"

#include <algorithm>
#include <regex>

namespace Engine {

bool FriendCodePattern::Contains(const std::string& text) {
    // Compiled on the first call and kept, since building a regex costs far more than a search.
    static const std::regex dashed(Dashed), plain(Plain);
    return std::regex_search(text, dashed) || std::regex_search(text, plain);
}

std::string FriendCodePattern::WithoutDashes(const std::string& text) {
    std::string out = text;
    out.erase(std::remove(out.begin(), out.end(), '-'), out.end());
    return out;
}

std::string FriendCodePattern::Grouped(const std::string& code) {
    // A code that already has its dashes is 11 characters long and comes back as it is.
    if (code.size() != 9) return code;
    return code.substr(0, 3) + "-" + code.substr(3, 3) + "-" + code.substr(6, 3);
}

}  // namespace Engine
