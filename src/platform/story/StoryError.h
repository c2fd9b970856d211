#pragma once
// What the story runtime raises. StoryError is for input it can't take: a story file that is not
// compiled ink, a saved state that does not fit the story, a path with no content, a call the
// story's position does not allow ("Can't continue"). Errors met while the story runs are not
// thrown: they go to the error handler (ErrorType Error or Warning) and end the flow.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Story {

enum class ErrorType : std::uint8_t { Author = 0, Warning = 1, Error = 2 };

const char* ToString(ErrorType type);

class StoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised inside the runtime while a step runs (a bad operand, a missing variable target, the step
// budget used up); the story turns it into an error report and ends the flow. Never reaches the
// caller.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Story
