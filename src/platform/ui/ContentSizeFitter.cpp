/*
 * Registers the fitter's two settings, one for each axis, both read by name; the sizing itself is
 * not done here.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/EnumField.h"

namespace Engine {

namespace {
// Shared by both axes so they accept the same names; `field` is passed on so that an error names
// the right one.
FitMode ReadFit(const Value& v, std::string_view field) {
    return ReadEnum<FitMode>(v, field,
                             {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
}
}  // namespace

PF_COMPONENT(ContentSizeFitter, "ContentSizeFitter",
             .Custom("horizontalFit", [](ContentSizeFitter& c, const Value& v, BuildContext&) {
                 c.horizontalFit = ReadFit(v, "horizontalFit");
             }).Custom("verticalFit", [](ContentSizeFitter& c, const Value& v, BuildContext&) {
                 c.verticalFit = ReadFit(v, "verticalFit");
             }));

}  // namespace Engine
