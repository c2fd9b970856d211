#pragma once
// A tab of the avatar editor: a main tab of a mode's strip (`IsTopLevel`) or a sub-category tab
// inside a main tab's row. A main tab with sub-categories opens the row held by
// `SubCategoryTabsContainer` and shows the tabs of that row whose category it lists. Each tab
// carries a toggle; the main tab may carry a "new" badge.
//
// Template fields: "IsTopLevel", "Category" (a category key: "hair_front"), "NewBadge" (a
// child path), "HasSubCategories", "SubCategories" (keys), "SubCategoryTabsContainer".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Ui {
class NewBadge;
}

namespace Pebblefen::Social {

class CategoryTab final : public Engine::Component {
public:
    // The avatar's categories; a member's key is its name (all lower case).
    enum class CustomizationCategory {
        head = 0,
        body = 1,
        hair = 2,
        fhair = 3,
        eyes = 4,
        eyebrow = 5,
        nose = 6,
        lips = 7,
        clothes = 8,
        glasses = 9,
        face_detail = 10,
        accessory = 11,
        accessory_neck = 12,
        piercing = 13,
        hat_front = 14,
        background = 15,
        hair_front = 16,
        hair_back = 17,
        clothes_top = 18,
        clothes_under = 19,
        pin = 20,
        skin = 21,
        mask_front = 22,
        accessory_head = 23,
        jacket_top = 24,
        outfit_top = 25,
        outfit_back = 26,
        tattoo_face = 27,
        piercing_ear_upper = 28,
        piercing_ear_lower = 29,
        piercing_eyebrow = 30,
        piercing_nose = 31,
        piercing_lip = 32,
        tattoo_arms = 33,
        tattoo_body = 34,
        tattoo_neck = 35,
        tattoo = 36,
    };
    static const char* KeyOf(CustomizationCategory category);
    static std::optional<CustomizationCategory> FromKey(std::string_view key);

    bool IsTopLevel = false;
    CustomizationCategory Category = CustomizationCategory::head;
    Engine::Ref<Ui::NewBadge> NewBadge;
    bool HasSubCategories = false;
    std::vector<CustomizationCategory> SubCategories;
    Engine::Ref<Engine::GameObject> SubCategoryTabsContainer;

    std::string Key() const { return KeyOf(Category); }
};

}  // namespace Pebblefen::Social
