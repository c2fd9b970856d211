#pragma once
// What a popup dialog shows besides its message (flags, combined with |).
namespace Pebblefen::Framework::Ui {

enum class PopupOptions : int { None = 0, ShowShineEffect = 1, ShowCloseButton = 2 };

constexpr PopupOptions operator|(PopupOptions a, PopupOptions b) {
    return static_cast<PopupOptions>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasOption(PopupOptions options, PopupOptions option) {
    return (static_cast<int>(options) & static_cast<int>(option)) != 0;
}

}  // namespace Pebblefen::Framework::Ui
