#pragma once
// The framework's number formatter (INumberFormatter.h) in the culture it is given.
//
// Durations, by whole days and the hours, minutes and seconds left over (a negative span has
// negative parts and takes the first shape of each list):
//   FormatDuration             under an hour "4M 5S"; under a day "3H 5M", or "3H 5S" on the
//                              full minute; else "2D 3H", or on the full hour "2D 5M" / "2D 0S"
//   FormatDurationWithSeconds  "4m 5s", "3h 4m 5s", "2d 3h 4m 5s"
//   FormatDurationShort        "4m 5s", "3h 4m 5s", "2d 3h 4m" (no seconds past a day)
//
// Its own shortening writes num in thousands, millions, ... with one decimal (two when
// detailed), half away from zero in the invariant culture, and takes the magnitude's words from
// the text table: ToKmb(1500) = "1.50" + text of "THOUSAND_SHORT". The game binds the simple
// formatter (SimpleNumberFormatter.h), which shortens with fixed suffixes instead.
#include <memory>
#include <string>

#include "core/ILocalizedTextProvider.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/NumberCulture.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {

class NumberFormatter : public Framework::Core::INumberFormatter {
public:
    using Deps = Di::Deps<Core::ILocalizedTextProvider>;
    using Interfaces = Di::Interfaces<Framework::Core::INumberFormatter>;

    explicit NumberFormatter(std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                             Framework::Core::NumberCulture culture = Framework::Core::NumberCulture::Invariant());

    void Inject(std::shared_ptr<Core::ILocalizedTextProvider> provider) { textProvider = std::move(provider); }

    std::string ToKmb(double num, int decimalPlaces, bool detailed = true) const override;
    // The shortened number alone; magnitude receives the long word ("THOUSAND_LONG" text), empty
    // below a thousand.
    virtual std::string ToKmb(double num, std::string& magnitude, int decimalPlaces, bool detailed = true) const;
    std::string DecimalFormat(double num) const override;
    std::string FormatDuration(Framework::Core::TimeSpan duration) const override;
    std::string FormatDurationWithSeconds(Framework::Core::TimeSpan duration) const override;

    static std::string FormatDurationShort(Framework::Core::TimeSpan duration);

    const Framework::Core::NumberCulture& Culture() const { return culture_; }

protected:
    std::shared_ptr<Core::ILocalizedTextProvider> textProvider;

private:
    Framework::Core::NumberCulture culture_;
};

}  // namespace Pebblefen::Core
