#pragma once
// The remote setting the display manager reads before it reports a screen to analytics. The
// remote-settings service serves it ("EnableFirebaseScreenNameEvents", default false); without
// one bound no screen is reported.
namespace Tesk::Core::Views {

class IViewAnalyticsSettings {
public:
    virtual ~IViewAnalyticsSettings() = default;
    virtual bool EnableFirebaseScreenNameEvents() const = 0;
};

}  // namespace Tesk::Core::Views
