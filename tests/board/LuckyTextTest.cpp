// "Lucky!": a producer's rare draw (under a twentieth of its weights) floats the text over where
// the new item lands, half a second later; a common draw shows nothing.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "rewards/EffectPools.h"
#include "rewards/MergeTileEffect.h"

namespace {

using namespace BoardTest;
using Pebblefen::Rewards::MergeTileEffect;

// The texts floating now.
std::vector<std::string> FloatingTexts(BoardWorld& w) {
    std::vector<std::string> texts;
    auto pool = w.userInterface->Resolve<MergeTileEffect::Pool>(Pebblefen::Rewards::EffectPools::TextParticle);
    if (pool->NumActive() == 0) return texts;
    for (auto* scene : w.app.runtime.Scenes().LoadedScenes())
        for (const auto& root : scene->Roots())
            for (auto* effect : root->template GetComponentsInChildren<MergeTileEffect>(false))
                if (effect->IsPlaying())
                    if (auto* text = effect->Owner()->template GetComponent<Engine::Text>())
                        texts.push_back(text->text);
    return texts;
}

TEST(LuckyText, OnlyTheRareDrawsOfAProducerFloatLuckyAfterHalfASecond) {
    // ProducerWood 1 draws Wood 0 (weight 96) or Wood 1 (weight 4: lucky), 20 a charge.
    BoardWorld w({}, false, true);
    w.Energy(200);
    const Cell producers[] = {{-2, 1}, {-5, -3}, {1, 5}};
    w.BoardWith({{-5, -3, "ProducerWood", 1}, {1, 5, "ProducerWood", 1}, {-2, 1, "ProducerWood", 1}});
    w.Start();
    int lucky = 0, plain = 0;
    for (const Cell producer : producers) {
        for (int tap = 0; tap < 18 && lucky < 2; ++tap) {
            const auto before = w.Contents();
            // A tap on the selected producer (the interface's canvas lies over the board here).
            auto* tile = w.SingleAt(producer);
            ASSERT_NE(tile, nullptr);
            tile->HighlightSelf(true);
            tile->Release();
            w.Seconds(0.4);
            EXPECT_TRUE(FloatingTexts(w).empty()) << "before half a second, tap " << tap;
            w.Seconds(0.2);
            const auto texts = FloatingTexts(w);
            // The new item: on the cell that was free before.
            std::string made;
            for (const auto& [cell, text] : w.Contents())
                if (!before.count(cell)) made = text;
            ASSERT_FALSE(made.empty()) << "tap " << tap << " made nothing";
            if (made == "Wood 1") {
                ++lucky;
                EXPECT_EQ(texts, std::vector<std::string>{"Lucky!"}) << "tap " << tap;
            } else {
                ++plain;
                EXPECT_TRUE(texts.empty()) << "tap " << tap << " made " << made;
            }
            w.Seconds(1.5);  // the text has risen and gone back to its pool
            EXPECT_TRUE(FloatingTexts(w).empty());
        }
    }
    EXPECT_GE(lucky, 1) << "no rare draw in " << plain << " taps";
    EXPECT_GE(plain, 1);
}

}  // namespace
