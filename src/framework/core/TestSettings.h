#pragma once
// The test-run switches, all off until a test runner sets them. Held in memory only.
#include "framework/core/ITestSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {

class TestSettings final : public ITestSettings {
public:
    using Interfaces = Di::Interfaces<ITestSettings>;

    bool IgnorePurchases() const override { return ignorePurchases_; }
    void SetIgnorePurchases(bool ignore) override { ignorePurchases_ = ignore; }
    // Set by the test runner; nothing reads it.
    void SetDisableInterstitials(bool disable) override { disableInterstitials_ = disable; }

private:
    bool ignorePurchases_ = false;
    bool disableInterstitials_ = false;
};

}  // namespace Pebblefen::Framework::Core
