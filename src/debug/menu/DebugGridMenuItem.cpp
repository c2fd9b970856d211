/*
 * Makes, labels and sizes the debug menu's buttons, and swaps the grid between a sub-menu and the
 * main list. Both kinds of grid button come from one private maker, which gets an instance from
 * the view, labels it, hooks up the tap and treats the icon. Beside an icon the label is narrowed
 * before it is fitted, since fitting measures the narrowed rectangle. Going back refills the view
 * from the catalogue.
 */
#include "debug/menu/DebugGridMenuItem.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "data/GameData.h"
#include "debug/menu/DebugMenuCatalog.h"
#include "debug/menu/IDebugMenuView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Debug {

Engine::GameObject* SetButtonLabel(Engine::GameObject* button, const std::string& label) {
    if (!button) return nullptr;
    if (auto* text = button->GetComponentInChildren<Engine::Text>(true)) text->text = label;
    // Named after its first label's first line, letters and digits only ("Power Merge: 4":
    // "PowerMerge4"), so scripts can tap it by name.
    std::string name;
    // Without a line break find gives npos and substr takes the whole label. The cast keeps
    // isalnum defined for bytes above 127, which a signed char would pass as negative numbers.
    for (char ch : label.substr(0, label.find('\n')))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    button->SetName(name);
    return button;
}

DebugGridMenuItem::DebugGridMenuItem(std::shared_ptr<Data::GameData> gameData,
                                     std::shared_ptr<DebugMenuCatalog> allDebugActions)
    : gameData_(std::move(gameData)), allDebugActions_(std::move(allDebugActions)) {}

void DebugGridMenuItem::Clear() const {
    if (auto view = MenuView()) view->Clear();
}

Engine::GameObject* DebugGridMenuItem::AddButton(const std::string& label, std::function<void()> action) const {
    return MakeButton(label, std::move(action), false);
}

Engine::GameObject* DebugGridMenuItem::AddButtonWithIcon(const std::string& label, std::function<void()> action) const {
    return MakeButton(label, std::move(action), true);
}

Engine::GameObject* DebugGridMenuItem::MakeButton(const std::string& label, std::function<void()> action,
                                                  bool icon) const {
    auto view = MenuView();
    if (!view) return nullptr;
    Engine::GameObject* button = view->MakeButton(gameData_->DebugImageButtonPrefab);
    if (!button) return nullptr;
    SetButtonLabel(button, label);
    if (auto* b = button->GetComponent<Engine::Button>()) b->onClick.AddListener(std::move(action));
    auto* iconObject = button->Find("Icon");
    if (!icon && iconObject) iconObject->SetActive(false);
    if (icon && iconObject) {
        // The label keeps to the right of the picture, and shrinks to the room left.
        auto* text = button->GetComponentInChildren<Engine::Text>(true);
        const auto& picture = iconObject->GetTransform();
        if (text && text->Owner() && picture.isRect) {
            auto& rect = text->Owner()->GetTransform();
            // With the picture at x 10 and 40 wide the inset is 50: a label 200 wide at x 0
            // becomes 150 wide at x 25, so with a centred pivot its right edge stays at 100.
            const float inset = picture.anchoredPosition.x + picture.sizeDelta.x;
            rect.sizeDelta.x -= inset;
            rect.anchoredPosition.x += inset / 2;
        }
        FitLabel(button);
    }
    return button;
}

namespace {

// The rectangle's size from its parents' (none when a parent is no rectangle).
std::optional<Engine::Vec2> RectSize(Engine::GameObject& object) {
    const auto& t = object.GetTransform();
    if (!t.isRect) return std::nullopt;
    if (t.anchorMin.x == t.anchorMax.x && t.anchorMin.y == t.anchorMax.y) return t.sizeDelta;
    auto* parent = object.Parent();
    // Climbs until a rectangle whose anchors coincide gives a fixed size; running out of parents
    // first gives none, and the label then keeps its font size.
    const auto outer = parent ? RectSize(*parent) : std::nullopt;
    if (!outer) return std::nullopt;
    // A stretched side is its share of the parent plus sizeDelta: in a parent 200 wide, anchors 0
    // to 1 with sizeDelta -50 give 150.
    return Engine::Vec2{outer->x * (t.anchorMax.x - t.anchorMin.x) + t.sizeDelta.x,
                        outer->y * (t.anchorMax.y - t.anchorMin.y) + t.sizeDelta.y};
}

}  // namespace

void DebugGridMenuItem::FitLabel(Engine::GameObject* button, float minSize) {
    auto* text = button ? button->GetComponentInChildren<Engine::Text>(true) : nullptr;
    if (!text || !text->Owner()) return;
    const auto room = RectSize(*text->Owner());
    if (!room) return;
    // From 12.5 with a minimum of 10 the sizes measured are 12.5, 11.5 and 10.5; then 10 is set
    // without measuring, so the text may still overflow. A font already at or below the minimum is
    // left alone.
    while (text->fontSize > minSize) {
        const Engine::Vec2 size = text->PreferredSize();
        if (size.x <= room->x && size.y <= room->y) break;
        text->fontSize = std::max(minSize, text->fontSize - 1);
    }
}

void FillMainList(IDebugMenuView& view, const DebugMenuCatalog& catalog) {
    view.Clear();
    // A copy, so sorting leaves the catalogue in binding order; items with equal labels keep that
    // order too.
    auto items = catalog.Items();
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    for (auto& item : items) view.AddItem(item);
}

void DebugGridMenuItem::ResetGrid() const {
    auto catalog = allDebugActions_.lock();
    if (auto view = MenuView(); view && catalog) FillMainList(*view, *catalog);
}

}  // namespace Pebblefen::Debug
