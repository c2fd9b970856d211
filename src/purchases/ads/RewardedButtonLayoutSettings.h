#pragma once
// How each kind of paired video-and-gems button is laid out, from the remote "RewardedButtonLayouts":
// entries "Type:Layout" separated by ',' ("FreeStoreItem:NoVideo,UpgradeGift:PrimaryGems"). Every
// type not named is Default. The table is rebuilt when the container starts and after each
// settings update; a non-empty setting that reads whole raises OnRewardedButtonLayoutChange. A
// name that is not a type or a layout is reported to the exception handler ("Error parsing
// RewardedButtonLayoutSettings"): the entries before it stay, and no change is raised.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/EventHandlers.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Framework::Core {
class IExceptionHandler;
}

namespace Pebblefen::Purchases {

enum class RewardedButtonType : std::int32_t {
    DoubleOffline = 0,
    UpgradeGift = 1,
    CurrencyMultiplier = 2,
    FreeStoreItem = 3,
    AnotherBonusGift = 4,
    DoubleButterflyBonus = 5,
};
enum class RewardedButtonLayout : std::int32_t {
    Default = 0,
    PrimaryVideo = 1,
    PrimaryGems = 2,
    NoGems = 3,
    NoVideo = 4
};

const char* ToString(RewardedButtonType type);
const char* ToString(RewardedButtonLayout layout);
std::optional<RewardedButtonType> ParseRewardedButtonType(std::string_view name);
std::optional<RewardedButtonLayout> ParseRewardedButtonLayout(std::string_view name);

class RewardedButtonLayoutSettings final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* SettingKey = "RewardedButtonLayouts";
    static constexpr const char* ParseErrorMessage = "Error parsing RewardedButtonLayoutSettings";

    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    using Deps = Di::Deps<Core::IServerSettings, Di::Optional<Framework::Core::IExceptionHandler>>;
    RewardedButtonLayoutSettings(std::shared_ptr<Core::IServerSettings> settings,
                                 Di::Optional<Framework::Core::IExceptionHandler> exceptions = {});
    ~RewardedButtonLayoutSettings() override;

    void Initialize() override;
    void Dispose() override;
    // Reads the setting again.
    void Update();
    RewardedButtonLayout GetLayout(RewardedButtonType type) const;

    Framework::Core::EventHandlers<> OnRewardedButtonLayoutChange;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptions_;
    std::map<RewardedButtonType, RewardedButtonLayout> layouts_;
    std::uint64_t updated_ = 0;
};

}  // namespace Pebblefen::Purchases
