#pragma once
// A debug menu view without a screen: it writes down the items it was given, the clears, the
// closes and hides, keeps a status text, and makes plain buttons (a label text, an "Icon" child)
// for the grid items, which a test taps by label; and a board that writes down what it is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug/menu/IDebugMenuItem.h"
#include "debug/menu/IDebugMenuView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/IRewardBoard.h"

namespace DebugTest {

class FakeMenuView final : public Pebblefen::Debug::IDebugMenuView {
public:
    FakeMenuView() { status = std::make_shared<Engine::Text>(); }

    void Show() override { ++shows; }
    void Hide() override { ++hides; }
    bool SupportsPromo() const override { return false; }
    void SetActive(bool) override {}
    void Close() override { ++closes; }
    int Priority() const override { return 0; }
    std::string ViewName() const override { return "DebugMenuView"; }
    bool IsViewClosedOnOverlayClick() const override { return true; }
    int InsertionOrder() const override { return 0; }
    void SetInsertionOrder(int) override {}

    void AddItem(std::shared_ptr<Pebblefen::Debug::IDebugMenuItem> item) override { items.push_back(item); }
    void Clear() override {
        ++clears;
        items.clear();
        buttons.clear();
    }
    Engine::Text* StatusText() override { return withStatus ? status.get() : nullptr; }
    Engine::GameObject* MakeButton(const std::string& address) override {
        addresses.push_back(address);
        auto button = Engine::GameObject::Create("DebugImageButton");
        button->AddComponent<Engine::Button>();
        auto icon = Engine::GameObject::Create("Icon");
        icon->SetParent(button.get());
        auto label = Engine::GameObject::Create("Label");
        label->AddComponent<Engine::Text>();
        label->SetParent(button.get());
        buttons.push_back(button);
        return button.get();
    }
    bool IsActive() const override { return true; }

    // The main list's labels, as the view would show them.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item->Name());
        return out;
    }
    // The grid buttons' labels in order.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const auto& b : buttons) out.push_back(b->GetComponentInChildren<Engine::Text>(true)->text);
        return out;
    }
    // Taps the grid button whose label is `label`; fails the test when there is none.
    void Tap(const std::string& label) {
        for (const auto& b : buttons)
            if (b->GetComponentInChildren<Engine::Text>(true)->text == label) {
                auto keep = b;  // a tap may clear the grid
                keep->GetComponent<Engine::Button>()->onClick.Invoke();
                return;
            }
        ADD_FAILURE() << "no button '" << label << "'";
    }
    std::string Status() const { return status->text; }

    std::vector<std::shared_ptr<Pebblefen::Debug::IDebugMenuItem>> items;
    std::vector<std::shared_ptr<Engine::GameObject>> buttons;
    std::vector<std::string> addresses;
    std::shared_ptr<Engine::Text> status;
    bool withStatus = true;
    int shows = 0, hides = 0, closes = 0, clears = 0;
};

// A board that is full or not as told and writes down each item put on it ("Ore 1").
class PlacingBoard final : public Pebblefen::Rewards::IRewardBoard {
public:
    bool IsFull() const override { return full; }
    bool CreateTile(const Pebblefen::Data::MergeTileData& tile) override {
        placed.push_back(Pebblefen::Data::ToString(tile.Type) + " " + std::to_string(tile.Level));
        return true;
    }
    bool full = false;
    std::vector<std::string> placed;
};

}  // namespace DebugTest
