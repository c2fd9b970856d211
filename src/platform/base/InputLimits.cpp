#include "platform/base/InputLimits.h"

namespace Engine::InputLimits {

int JsonLineTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    int line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') {
                // The escaped character can't end the string.
                if (++i < text.size() && text[i] == '\n') ++line;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth) return line;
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
