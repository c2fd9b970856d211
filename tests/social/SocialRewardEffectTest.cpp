// The friend's thanks: the friend's layered portrait (their saved avatar, or the preset their id
// picks) fills the portrait's slot in place of the order's picture; without portraits the order's
// picture shows; every showing is counted and saved, and the hold shortens after five.
#include "social/SocialRewardEffect.h"

#include <gtest/gtest.h>

#include "data/records/PlayerState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/RecordStub.h"
#include "ui/AvatarPortrait.h"
#include "ui/IAvatarPortraits.h"

namespace SocialRewardEffectTest {
namespace {

// Records what it was asked to load and whether its object was hidden at that moment. The last
// part cannot be seen afterwards, because the portrait is active again once Play returns.
class FakePortrait final : public Pebblefen::Ui::AvatarPortrait {
public:
    void LoadAvatar(const std::string& id, const std::optional<Pebblefen::Data::AvatarState>& a) override {
        playerId = id;
        avatar = a;
        loadedWhileHidden = !Owner()->ActiveSelf();
    }
    void TryOn(const std::string&, const std::string&, const std::string&) override {}
    Pebblefen::Data::AvatarState ShownAvatar() const override {
        return avatar.value_or(Pebblefen::Data::AvatarState{});
    }
    std::string playerId;
    std::optional<Pebblefen::Data::AvatarState> avatar;
    bool loadedWhileHidden = false;
};

// Creates a portrait under the slot on the first call and returns the same one on later calls, so
// the length of made shows whether a second showing reused it.
class FakePortraits final : public Pebblefen::Ui::IAvatarPortraits {
public:
    Pebblefen::Ui::AvatarPortrait* Attach(Engine::GameObject& slot, bool showOwnAvatar) override {
        ++attached;
        ownAvatar = showOwnAvatar;
        if (auto* existing = slot.GetComponentInChildren<Pebblefen::Ui::AvatarPortrait>(true)) return existing;
        auto copy = Engine::GameObject::Create("SocialPortraitLarge");
        copy->SetParent(&slot);
        // Shared ownership is kept here so that tests can still read the portrait, which they hold
        // only as a raw pointer.
        made.push_back(copy);
        return &copy->AddComponent<FakePortrait>();
    }
    int attached = 0;
    // Starts as true so that finding false proves Attach was called and asked for the friend's
    // face.
    bool ownAvatar = true;
    std::vector<std::shared_ptr<Engine::GameObject>> made;
};

// Builds the effect's object tree by hand: Background and Parent under the root, and HelpedFriend,
// Portrait, SendGift and GiftIcon under Parent. The picture sits in the Image slot inside
// Portrait.
struct Effect {
    explicit Effect(bool withPortraits) {
        root = Engine::GameObject::Create("SocialRewardEffect");
        // Returns a raw pointer; the objects list holds a shared one, so the pointer stays valid
        // as long as the Effect does.
        auto child = [this](const char* name, Engine::GameObject* parent) {
            auto o = Engine::GameObject::Create(name);
            o->SetParent(parent);
            objects.push_back(o);
            return o.get();
        };
        auto* background = child("Background", root.get());
        auto* parent = child("Parent", root.get());
        effect = &root->AddComponent<Pebblefen::Social::SocialRewardEffect>();
        effect->Background = background->SelfRef();
        effect->Parent = parent->SelfRef();
        effect->HelpedFriend = child("HelpedFriend", parent)->SelfRef();
        auto* frame = child("Portrait", parent);
        effect->Portrait = frame->SelfRef();
        auto* slot = child("Image", frame);
        image = &slot->AddComponent<Engine::Image>();
        effect->PortraitImage = image->SelfRef<Engine::Image>();
        effect->SendGift = child("SendGift", parent)->SelfRef();
        effect->GiftIcon = child("GiftIcon", parent)->SelfRef();
        // Called once the references above are filled in. The flag decides whether the effect gets
        // the portraits or an empty optional, which leaves it with the order's picture.
        effect->Construct(nullptr, player, {},
                          withPortraits ? Di::Optional<Pebblefen::Ui::IAvatarPortraits>(portraits)
                                        : Di::Optional<Pebblefen::Ui::IAvatarPortraits>());
    }
    // The avatar is passed as a nested value, not as an AvatarState: a map whose
    // AvatarPartSelections holds body with body_b. The effect has to turn it into the state that
    // the portrait loads.
    Pebblefen::Social::SocialRewardEffect::PlaySignal Signal() const {
        Engine::Value avatar = Engine::Value::Map(), parts = Engine::Value::Map();
        parts.Set("body", Engine::Value::Scalar("body_b"));
        avatar.Set("AvatarPartSelections", std::move(parts));
        return {.Avatar = avatar, .PlayerId = "friend-7", .Name = "EagleDash", .Portrait = "Atlas/Portraits/Default"};
    }
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<FakePortraits> portraits = std::make_shared<FakePortraits>();
    std::shared_ptr<Engine::GameObject> root;
    std::vector<std::shared_ptr<Engine::GameObject>> objects;
    Pebblefen::Social::SocialRewardEffect* effect = nullptr;
    Engine::Image* image = nullptr;
};

TEST(SocialRewardEffect, TheFriendsLayeredPortraitTakesThePicturesPlace) {
    Effect e(true);
    e.effect->Play(e.Signal());
    ASSERT_EQ(e.portraits->made.size(), 1u);
    // The pointer is used again after the second Play, which works because the same portrait is
    // reused and made keeps it alive.
    auto* face = e.portraits->made[0]->GetComponent<FakePortrait>();
    EXPECT_FALSE(e.portraits->ownAvatar) << "the friend's face, not the player's";
    EXPECT_EQ(face->playerId, "friend-7");
    ASSERT_TRUE(face->avatar);
    EXPECT_EQ(face->avatar->AvatarPartSelections.at("body"), "body_b");
    // The avatar must be loaded before the portrait is shown, so no earlier face is visible for a
    // moment; the next check makes sure it does get shown.
    EXPECT_TRUE(face->loadedWhileHidden);
    EXPECT_TRUE(e.portraits->made[0]->ActiveSelf());
    EXPECT_TRUE(e.image->sprite.empty()) << "the order's picture gives way";
    // A second thanks loads the next friend into the same portrait.
    auto next = e.Signal();
    next.PlayerId = "friend-8";
    // An empty value stands for a friend without a saved avatar. It must clear the first friend's
    // avatar from the reused portrait, not leave it there.
    next.Avatar = Engine::Value();
    e.effect->Play(next);
    EXPECT_EQ(e.portraits->made.size(), 1u);
    EXPECT_EQ(face->playerId, "friend-8");
    EXPECT_FALSE(face->avatar) << "no saved avatar: the portrait picks the id's preset";
    // The count covers both showings, although they used one portrait and the second had no
    // avatar.
    EXPECT_EQ(e.player->record.SocialAnimationPlays, 2);
}

TEST(SocialRewardEffect, WithoutPortraitsTheOrdersPictureShows) {
    // The fake portraits still exist here but are not handed to the effect, so the picture named
    // in the signal must end up in the image.
    Effect e(false);
    e.effect->Play(e.Signal());
    EXPECT_EQ(e.image->sprite, "Atlas/Portraits/Default");
    EXPECT_EQ(e.player->record.SocialAnimationPlays, 1);
}

TEST(SocialRewardEffect, TheHoldShortensAfterFiveThanks) {
    // Five is the last count with the long hold and six the first with the short one. Comparing
    // for equality works because 3.0 and 1.5 are exact as floats.
    const std::pair<int, float> cases[] = {{1, 3.0f}, {5, 3.0f}, {6, 1.5f}, {20, 1.5f}};
    for (auto [plays, hold] : cases)
        EXPECT_EQ(Pebblefen::Social::SocialRewardEffect::HoldSeconds(plays), hold) << plays;
}

}  // namespace
}  // namespace SocialRewardEffectTest
