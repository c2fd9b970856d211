#pragma once
// What happens to a record that can be read neither from its file nor from its backup.
//   Fatal     (the default) the corrupt-state handler is told, which restarts into the boot
//             chain for a cloud recovery; without a handler the fatal error screen
//   Recreate  its files are deleted and it comes back with its defaults
// A record type chooses Recreate with a class-level mark:
//   class SettingsState final : public SaveData {
//   public:
//       static constexpr CorruptStatePolicy CorruptState = CorruptStatePolicy::Recreate;
//   };
#include <concepts>

namespace Pebblefen::Framework::Data {

enum class CorruptStatePolicy { Fatal = 0, Recreate = 1 };

struct CorruptStateAttribute {
    template <class T>
    static constexpr CorruptStatePolicy PolicyFor() {
        if constexpr (requires {
                          { T::CorruptState } -> std::convertible_to<CorruptStatePolicy>;
                      })
            return T::CorruptState;
        else
            return CorruptStatePolicy::Fatal;
    }
};

}  // namespace Pebblefen::Framework::Data
