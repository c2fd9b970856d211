// Scissors and mirror ask first, in the booster popup: the question's text, buttons and three
// pictures, No (or the popup taken away without an answer) sending the booster back, and one
// question at a time.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/BoosterPopupView.h"
#include "board/ConfirmBoosterCommand.h"
#include "framework/ui/QuestionPopupView.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::ConfirmBoosterCommand;
using Popup = Pebblefen::Framework::Ui::QuestionPopupView;
using Booster = Pebblefen::Board::BoosterPopupView;
using Pebblefen::Data::TileType;
using Slot = std::optional<Booster::Tile>;

struct AskCase {
    const char* name;
    const char* booster;
    const char* target;
    int level;
    const char* message;
    std::vector<std::pair<Cell, std::string>> afterYes;
    // The pictures: slot 1, plus, slot 2, arrow, slot 3.
    Slot tile1;
    bool plus;
    Slot tile2;
    bool arrow;
    Slot tile3;
};
class BoosterQuestion : public testing::TestWithParam<AskCase> {};

TEST_P(BoosterQuestion, AsksWithItsTextAndActsOnlyOnYes) {
    const AskCase& c = GetParam();
    BoardWorld w;
    w.BoardWith({{-2, 1, c.booster, 0}, {0, 1, c.target, c.level}});
    std::vector<Booster::ShowBoosterPopupSignal> asked;
    w.confirmAnswer = std::nullopt;
    w.Start();
    auto listen = w.global.Bus().Subscribe<Booster::ShowBoosterPopupSignal>(
        [&](const Booster::ShowBoosterPopupSignal& s) { asked.push_back(s); });
    w.Drag({-2, 1}, {0, 1});
    ASSERT_EQ(asked.size(), 1u);
    // Without a text table the keys stand for their texts.
    EXPECT_EQ(asked[0].Message, c.message);
    EXPECT_EQ(asked[0].YesButtonText, "DIALOG_YES");
    EXPECT_EQ(asked[0].NoButtonText, "DIALOG_NO");
    EXPECT_EQ(asked[0].Tile1, c.tile1);
    EXPECT_EQ(asked[0].IsPlusActive, c.plus);
    EXPECT_EQ(asked[0].Tile2, c.tile2);
    EXPECT_EQ(asked[0].IsArrowActive, c.arrow);
    EXPECT_EQ(asked[0].Tile3, c.tile3);
    EXPECT_FALSE(asked[0].Sprite1 || asked[0].Sprite2 || asked[0].Sprite3);
    // While the question waits nothing happens and the booster cannot be dragged again.
    w.Seconds(2);
    EXPECT_EQ(w.Describe({0, 1}), std::string(c.target) + " " + std::to_string(c.level));
    asked[0].YesCallback();
    w.Settle();
    for (const auto& [cell, text] : c.afterYes) EXPECT_EQ(w.Describe(cell), text) << Pebblefen::Board::CellText(cell);
}

INSTANTIATE_TEST_SUITE_P(
    Boosters, BoosterQuestion,
    testing::Values(
        // Scissors onto a level-3 item: no first picture, no plus; the scissors, an arrow, the item.
        AskCase{"Scissors",
                "BoosterScissors",
                "Wood",
                3,
                "BOOSTER_SCISSORS_CONFIRM",
                {{{0, 1}, "Wood 2"}, {{-2, 1}, "-"}},
                std::nullopt,
                false,
                Booster::Tile{TileType::BoosterScissors, 0},
                true,
                Booster::Tile{TileType::Wood, 3}},
        // Mirror onto a level-2 item: the mirror + the item -> the item one level up.
        AskCase{"Mirror",
                "BoosterMergeMirror",
                "Wood",
                2,
                "BOOSTER_MIRROR_CONFIRM",
                {{{0, 1}, "Wood 3"}, {{-2, 1}, "-"}},
                Booster::Tile{TileType::BoosterMergeMirror, 0},
                true,
                Booster::Tile{TileType::Wood, 2},
                true,
                Booster::Tile{TileType::Wood, 3}}),
    [](const auto& p) { return std::string(p.param.name); });

// Answered No, or taken away without an answer: the booster goes back and the board is free.
struct BackCase {
    const char* name;
    bool hide;
};
class BoosterDeclined : public testing::TestWithParam<BackCase> {};

TEST_P(BoosterDeclined, TheBoosterGoesBackAndCanBeUsedAgain) {
    BoardWorld w;
    w.BoardWith({{-2, 1, "BoosterMergeMirror", 0}, {0, 1, "Wood", 2}, {0, 3, "Wood", 1}});
    std::vector<Booster::ShowBoosterPopupSignal> asked;
    w.confirmAnswer = std::nullopt;
    w.Start();
    auto listen = w.global.Bus().Subscribe<Booster::ShowBoosterPopupSignal>(
        [&](const Booster::ShowBoosterPopupSignal& s) { asked.push_back(s); });
    w.Drag({-2, 1}, {0, 1});
    ASSERT_EQ(asked.size(), 1u);
    if (GetParam().hide)
        w.global.Bus().Fire(Popup::HideSignal{});
    else
        asked[0].NoCallback();
    w.Settle();
    EXPECT_EQ(w.Describe({-2, 1}), "BoosterMergeMirror 0");
    EXPECT_EQ(w.Describe({0, 1}), "Wood 2");
    // Dragged again onto another item: a new question, and Yes works.
    w.Drag({-2, 1}, {0, 3});
    ASSERT_EQ(asked.size(), 2u);
    asked[1].YesCallback();
    w.Settle();
    EXPECT_EQ(w.Describe({0, 3}), "Wood 2");
    EXPECT_EQ(w.Describe({-2, 1}), "-");
}

INSTANTIATE_TEST_SUITE_P(Ways, BoosterDeclined, testing::Values(BackCase{"No", false}, BackCase{"Hidden", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(BoosterConfirmation, ASecondQuestionWhileOneWaitsIsAnsweredNo) {
    BoardWorld w;
    w.confirmAnswer = std::nullopt;
    w.Start();
    auto command = w.game->Resolve<ConfirmBoosterCommand>();
    auto& scheduler = w.app.runtime.Scheduler();
    auto first = scheduler.Start(
        command->Invoke(Pebblefen::Data::TileType::BoosterScissors, Pebblefen::Data::TileType::Wood, 2));
    auto second = scheduler.Start(
        command->Invoke(Pebblefen::Data::TileType::BoosterMergeMirror, Pebblefen::Data::TileType::Wood, 1));
    w.Frames(2);
    EXPECT_EQ(w.questionsAsked, 1);
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result());
    EXPECT_FALSE(first.IsDone());
    command->SelectedYes();
    w.Frames(2);
    ASSERT_TRUE(first.IsDone());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(command->IsWaiting());
}

}  // namespace
