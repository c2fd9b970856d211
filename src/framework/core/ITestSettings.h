#pragma once
// Switches that an automated test run sets.
namespace Pebblefen::Framework::Core {

class ITestSettings {
public:
    virtual ~ITestSettings() = default;

    // While set, the store confirms each pending purchase at once and delivers nothing.
    virtual bool IgnorePurchases() const = 0;
    virtual void SetIgnorePurchases(bool ignore) = 0;
    virtual void SetDisableInterstitials(bool disable) = 0;
};

}  // namespace Pebblefen::Framework::Core
