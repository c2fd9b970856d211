/*
 * Translates avatar categories to and from their text keys and registers the tab component so that
 * templates can fill its fields. One key table serves both directions: KeyOf indexes it by enum
 * value, and FromKey searches it and turns the position back into an enum value. Template values
 * pass through ReadCategory, which reports a key the table lacks. Registration runs as a side
 * effect of initialising a file-level constant.
 */
#include "social/CategoryTab.h"

#include <array>

#include "platform/base/Value.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/widgets/SharedWidgets.h"

namespace Pebblefen::Social {

namespace {

using Category = CategoryTab::CustomizationCategory;

// The position in this table is the enum's numeric value, so the order must match
// CustomizationCategory: hair_front is 16 and sits at index 16. A new category needs its key at
// the matching index and a larger array size; with too few entries the tail would hold null
// pointers, which FromKey would then compare as strings.
constexpr std::array<const char*, 37> kKeys = {"head",
                                               "body",
                                               "hair",
                                               "fhair",
                                               "eyes",
                                               "eyebrow",
                                               "nose",
                                               "lips",
                                               "clothes",
                                               "glasses",
                                               "face_detail",
                                               "accessory",
                                               "accessory_neck",
                                               "piercing",
                                               "hat_front",
                                               "background",
                                               "hair_front",
                                               "hair_back",
                                               "clothes_top",
                                               "clothes_under",
                                               "pin",
                                               "skin",
                                               "mask_front",
                                               "accessory_head",
                                               "jacket_top",
                                               "outfit_top",
                                               "outfit_back",
                                               "tattoo_face",
                                               "piercing_ear_upper",
                                               "piercing_ear_lower",
                                               "piercing_eyebrow",
                                               "piercing_nose",
                                               "piercing_lip",
                                               "tattoo_arms",
                                               "tattoo_body",
                                               "tattoo_neck",
                                               "tattoo"};

// The dereference at the end relies on Fail not returning when the key is unknown.
Category ReadCategory(const Engine::Value& v, std::string_view field) {
    const auto found = CategoryTab::FromKey(v.Text());
    if (!found) v.Fail(field, "'" + v.Text() + "' is not an avatar category");
    return *found;
}

[[maybe_unused]] const bool registered = [] {
    Engine::ComponentRegistry::Global()
        .Register<CategoryTab>("CategoryTab")
        .Field("IsTopLevel", &CategoryTab::IsTopLevel)
        .Field("NewBadge", &CategoryTab::NewBadge)
        .Field("HasSubCategories", &CategoryTab::HasSubCategories)
        .Field("SubCategoryTabsContainer", &CategoryTab::SubCategoryTabsContainer)
        .Custom("Category", [](CategoryTab& tab, const Engine::Value& v,
                               Engine::BuildContext&) { tab.Category = ReadCategory(v, "Category"); })
        .Custom("SubCategories", [](CategoryTab& tab, const Engine::Value& v, Engine::BuildContext&) {
            if (!v.IsList()) v.Fail("SubCategories", "expected a list of avatar categories");
            // Emptied first so that the template's list replaces what the tab held instead of
            // adding to it.
            tab.SubCategories.clear();
            for (const auto& item : v.Items()) tab.SubCategories.push_back(ReadCategory(item, "SubCategories"));
        });
    return true;
}();

}  // namespace

// A value outside the enum gives an empty string; a negative one turns into a huge size_t and
// fails the same bounds check.
const char* CategoryTab::KeyOf(CustomizationCategory category) {
    const auto index = static_cast<std::size_t>(category);
    return index < kKeys.size() ? kKeys[index] : "";
}

// The match is exact and case-sensitive: "skin" is found at index 21, while "Skin" or an empty key
// gives nullopt.
std::optional<CategoryTab::CustomizationCategory> CategoryTab::FromKey(std::string_view key) {
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (key == kKeys[i]) return static_cast<CustomizationCategory>(i);
    return std::nullopt;
}

}  // namespace Pebblefen::Social
