/*
 * Finds over-deep JSON by counting brackets in one pass, without recursion or a tree, so the scan
 * itself can't exhaust the stack.
 */
#include "platform/base/InputLimits.h"

#include <algorithm>
#include <cstring>

namespace Engine::InputLimits {

int JsonLineTooDeep(std::string_view text, int maxDepth) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    int depth = 0;
    for (const char* p = begin; p < end; ++p) {
        switch (*p) {
            case '"':
                // To the quote that ends the string: one after an even number of backslashes.
                for (;;) {
                    p = static_cast<const char*>(std::memchr(p + 1, '"', static_cast<std::size_t>(end - p - 1)));
                    // A string that never ends is left for the parser to report.
                    if (!p) return 0;
                    // In "a\" one backslash precedes the quote, so it is escaped and the search
                    // goes on; two would end the string. The walk back stops at the opening quote
                    // at the latest.
                    const char* q = p;
                    while (q[-1] == '\\') --q;
                    if ((p - q) % 2 == 0) break;
                }
                break;
            case '[':
            case '{':
                // With maxDepth 1, a second "[" on the next line has one line break before it and
                // gives 2.
                if (++depth > maxDepth) return 1 + static_cast<int>(std::count(begin, p, '\n'));
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return 0;
}

}  // namespace Engine::InputLimits
