#include "world/objects/HiddenUnderBoard.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/MergeArea.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace {

using Pebblefen::World::HiddenUnderBoard;

// A floating button's canvas goes off while the board is open and comes back when it closes;
// the canvas object's own shown state is never touched.
TEST(HiddenUnderBoard, TheCanvasIsOffExactlyWhileTheBoardIsOpen) {
    auto boardObject = Engine::GameObject::Create("MergeArea");
    auto board = std::make_shared<Pebblefen::Board::MergeArea>();
    boardObject->Attach(board);
    boardObject->SetActive(false);

    auto pin = Engine::GameObject::Create("Button");
    auto& canvas = pin->AddComponent<Engine::Canvas>();
    auto& hidden = pin->AddComponent<HiddenUnderBoard>();
    hidden.Setup(board);

    hidden.Apply();
    EXPECT_TRUE(canvas.Enabled());
    boardObject->SetActive(true);
    hidden.Apply();
    EXPECT_FALSE(canvas.Enabled());
    EXPECT_TRUE(pin->ActiveSelf());
    boardObject->SetActive(false);
    hidden.Apply();
    EXPECT_TRUE(canvas.Enabled());
}

// Without a board (a scene shown on its own) the canvas stays as authored.
TEST(HiddenUnderBoard, WithoutABoardTheCanvasStaysOn) {
    auto pin = Engine::GameObject::Create("Button");
    auto& canvas = pin->AddComponent<Engine::Canvas>();
    auto& hidden = pin->AddComponent<HiddenUnderBoard>();
    hidden.Apply();
    EXPECT_TRUE(canvas.Enabled());
}

}  // namespace
