/*
 * Parses a remote setting of comma-separated type:layout entries into a map that GetLayout reads.
 * Initialize subscribes Update to the settings' changes and runs it once for the value already
 * cached; Dispose, which the destructor also calls, ends that subscription. Names are matched
 * through two constant tables, and the table of types also drives the reset to Default. Listeners
 * hear of a new layout once the whole value has been parsed.
 */
#include "purchases/ads/RewardedButtonLayoutSettings.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "core/IServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Purchases {

namespace {

// The size must equal the number of rows: a larger one would compile but add rows with a null
// name, which ValueOf cannot compare. A type without a row cannot be named in the setting.
constexpr std::array<std::pair<RewardedButtonType, const char*>, 6> kTypes{{
    {RewardedButtonType::DoubleOffline, "DoubleOffline"},
    {RewardedButtonType::UpgradeGift, "UpgradeGift"},
    {RewardedButtonType::CurrencyMultiplier, "CurrencyMultiplier"},
    {RewardedButtonType::FreeStoreItem, "FreeStoreItem"},
    {RewardedButtonType::AnotherBonusGift, "AnotherBonusGift"},
    {RewardedButtonType::DoubleButterflyBonus, "DoubleButterflyBonus"},
}};
constexpr std::array<std::pair<RewardedButtonLayout, const char*>, 5> kLayouts{{
    {RewardedButtonLayout::Default, "Default"},
    {RewardedButtonLayout::PrimaryVideo, "PrimaryVideo"},
    {RewardedButtonLayout::PrimaryGems, "PrimaryGems"},
    {RewardedButtonLayout::NoGems, "NoGems"},
    {RewardedButtonLayout::NoVideo, "NoVideo"},
}};

template <class E, std::size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return "";
}

// The match is exact: case counts and spaces are not trimmed, so " NoGems" yields nullopt.
template <class E, std::size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, const char*>, N>& names, std::string_view text) {
    for (const auto& [v, name] : names)
        if (text == name) return v;
    return std::nullopt;
}

}  // namespace

const char* ToString(RewardedButtonType type) { return NameOf(kTypes, type); }
const char* ToString(RewardedButtonLayout layout) { return NameOf(kLayouts, layout); }
std::optional<RewardedButtonType> ParseRewardedButtonType(std::string_view name) { return ValueOf(kTypes, name); }
std::optional<RewardedButtonLayout> ParseRewardedButtonLayout(std::string_view name) { return ValueOf(kLayouts, name); }

RewardedButtonLayoutSettings::RewardedButtonLayoutSettings(std::shared_ptr<Core::IServerSettings> settings,
                                                           Di::Optional<Framework::Core::IExceptionHandler> exceptions)
    : settings_(std::move(settings)), exceptions_(exceptions.Shared()) {
    // Lets GetLayout answer before Initialize has run.
    for (const auto& [type, name] : kTypes) layouts_[type] = RewardedButtonLayout::Default;
}

RewardedButtonLayoutSettings::~RewardedButtonLayoutSettings() { Dispose(); }

void RewardedButtonLayoutSettings::Initialize() {
    // A repeated Initialize drops its earlier handler first, or one settings change would run
    // Update twice.
    if (updated_) settings_->RemoveOnSettingsUpdated(updated_);
    updated_ = settings_->AddOnSettingsUpdated([this](Core::IServerSettings&) { Update(); });
    Update();
}

void RewardedButtonLayoutSettings::Dispose() {
    // Zeroing the id makes a second Dispose, such as the destructor's after an explicit one, do
    // nothing.
    if (updated_) settings_->RemoveOnSettingsUpdated(std::exchange(updated_, 0));
}

void RewardedButtonLayoutSettings::Update() {
    // Starts from Default, so a type that the new value no longer lists loses its former layout.
    for (const auto& [type, name] : kTypes) layouts_[type] = RewardedButtonLayout::Default;
    const auto value = settings_->GetCachedValue<std::string>(SettingKey);
    if (value.empty()) return;
    try {
        std::string_view rest = value;
        // For "UpgradeGift:NoGems,FreeStoreItem:PrimaryVideo" the first comma is at 18 and the
        // colon at 11, giving UpgradeGift and NoGems; 19 characters are then removed. The second
        // pass finds no comma, takes the rest as its entry and ends the loop. If a type is listed
        // twice, the later entry wins.
        while (true) {
            const auto comma = rest.find(',');
            const auto entry = rest.substr(0, comma);
            const auto colon = entry.find(':');
            const auto type = ParseRewardedButtonType(entry.substr(0, colon));
            if (!type)
                throw std::invalid_argument("not a rewarded button type: " + std::string(entry.substr(0, colon)));
            // An entry without a colon is all type name. Its layout name is empty, matches no row
            // and is rejected below, as is an empty entry after a trailing comma by the type check
            // above.
            const auto layoutName = colon == std::string_view::npos ? std::string_view() : entry.substr(colon + 1);
            const auto layout = ParseRewardedButtonLayout(layoutName);
            if (!layout) throw std::invalid_argument("not a rewarded button layout: " + std::string(layoutName));
            layouts_[*type] = *layout;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    } catch (const std::exception& e) {
        // The error ends here and does not reach Initialize's caller or the settings' update
        // notification.
        if (exceptions_)
            exceptions_->LogException(ParseErrorMessage, e);
        else
            Engine::Log::Error(std::string(ParseErrorMessage) + ": " + e.what());
        return;
    }
    // Raised after the last entry is stored, because listeners such as RewardedButtonGroup call
    // GetLayout from their handler.
    OnRewardedButtonLayoutChange.Raise("RewardedButtonLayoutSettings.OnRewardedButtonLayoutChange");
}

RewardedButtonLayout RewardedButtonLayoutSettings::GetLayout(RewardedButtonType type) const {
    // Uses find because operator[] would insert and is not available in a const method.
    const auto it = layouts_.find(type);
    return it == layouts_.end() ? RewardedButtonLayout::Default : it->second;
}

}  // namespace Pebblefen::Purchases
