#pragma once
// The source line a call comes from, filled in by the compiler where it is a default argument:
//
//   void Note(std::string_view text, Engine::SourceLocation at = Engine::SourceLocation::Current());
//
// std::source_location does the same, but the standard library's needs a compiler builtin that
// clang 14 (our second compiler) lacks; these builtins both compilers have.
#include <cstdint>

namespace Engine {

class SourceLocation {
public:
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept {
        return SourceLocation(file, static_cast<std::uint_least32_t>(line), function);
    }
    constexpr SourceLocation() noexcept = default;

    constexpr const char* FileName() const noexcept { return file_; }
    constexpr std::uint_least32_t Line() const noexcept { return line_; }
    constexpr const char* FunctionName() const noexcept { return function_; }

private:
    constexpr SourceLocation(const char* file, std::uint_least32_t line, const char* function) noexcept
        : file_(file), line_(line), function_(function) {}

    const char* file_ = "";
    std::uint_least32_t line_ = 0;
    const char* function_ = "";
};

}  // namespace Engine
