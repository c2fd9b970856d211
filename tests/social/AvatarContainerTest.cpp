// The avatar container of the older layout: each bound field redraws with the player id (else the
// user name) and the record; in the game it holds no portrait and only logs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "social/AvatarContainer.h"
#include "ui/AvatarPortrait.h"

namespace {

using Pebblefen::Social::AvatarContainer;

class RecordingPortrait final : public Pebblefen::Ui::AvatarPortrait {
public:
    void LoadAvatar(const std::string& playerId, const std::optional<Pebblefen::Data::AvatarState>& avatar) override {
        loads.emplace_back(playerId, avatar.has_value());
    }
    void TryOn(const std::string&, const std::string&, const std::string&) override {}
    Pebblefen::Data::AvatarState ShownAvatar() const override { return {}; }
    std::vector<std::pair<std::string, bool>> loads;
};

TEST(AvatarContainer, EachBoundFieldRedrawsWithTheIdElseTheNameAndNothingWithoutEither) {
    auto container = std::make_shared<AvatarContainer>();
    RecordingPortrait portrait;
    container->SetAvatar(Pebblefen::Data::AvatarState{});
    container->AvatarUpdated();  // no portrait (as in the game): only the log
    EXPECT_TRUE(portrait.loads.empty());
    container->SetPortrait(&portrait);
    container->SetAvatar(std::nullopt);
    EXPECT_TRUE(portrait.loads.empty()) << "no id and no name: nothing to draw";
    container->SetUsername("Bea");
    container->SetPlayerId("p-7");
    container->SetAvatar(Pebblefen::Data::AvatarState{});
    container->SetUsername("Bea");  // unchanged: no redraw
    using Load = std::pair<std::string, bool>;
    EXPECT_EQ(portrait.loads, (std::vector<Load>{{"Bea", false}, {"p-7", false}, {"p-7", true}}));
}

}  // namespace
