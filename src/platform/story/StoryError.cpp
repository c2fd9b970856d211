/*
 * Gives each error type a fixed English label; a value outside the enumeration reads as "Error".
 */
#include "platform/story/StoryError.h"

namespace Story {

const char* ToString(ErrorType type) {
    switch (type) {
        case ErrorType::Author: return "Author";
        case ErrorType::Warning: return "Warning";
        case ErrorType::Error: return "Error";
    }
    return "Error";
}

}  // namespace Story
