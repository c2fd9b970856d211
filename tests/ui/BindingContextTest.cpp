// The binding context: values shown at once and followed, missing targets, pooled rows of
// template, selector and fixed list bindings, and undoing everything with Dispose.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BindingTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "support/LogCapture.h"
#include "ui/binding/BindingContext.h"

using namespace BindingTest;
using Pebblefen::Ui::BindableList;
using Pebblefen::Ui::BindableProperty;
using Pebblefen::Ui::BindingContext;

namespace {

// Each branch serves one kind of list. Rows holds its own template in front of two unrelated
// children, Mixed is empty, Templates is an inactive holder for templates passed in explicitly,
// and Fixed has four ready-made slots. The row under Plain has a ListItemTemplate but no
// RewardRow, which the missing-view test relies on.
const char* kScene = R"(
  - name: Canvas
    children:
      - {name: Title, components: [{type: Text, text: "-"}]}
      - {name: Badge}
      - {name: Icon, components: [{type: Image}]}
      - {name: btnBuy, components: [{type: Button}]}
      - name: Rows
        children:
          - template: Templates/Rows/Reward
          - {name: Spacer}
          - {name: Footer}
      - {name: Mixed}
      - name: Templates
        active: false
        children:
          - template: Templates/Rows/Reward
          - template: Templates/Rows/Gem
      - name: Fixed
        children:
          - {name: Slot0, components: [{type: Text}, {type: BindingTest.RewardRow}]}
          - {name: Slot1, components: [{type: Text}, {type: BindingTest.RewardRow}]}
          - {name: Slot2, components: [{type: Text}, {type: BindingTest.RewardRow}]}
          - {name: Slot3, components: [{type: Text}, {type: BindingTest.RewardRow}]}
      - name: Plain
        children:
          - {name: Row, components: [{type: Text}, {type: ListItemTemplate, address: Templates/Rows/Reward}]}
)";

class BindingContextTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Load(kScene);
    }
    std::vector<RewardPtr> Rewards(std::initializer_list<const char*> names) {
        std::vector<RewardPtr> out;
        for (auto* n : names) out.push_back(R(n));
        return out;
    }
    // Raw pointers to objects the scene owns, in child order, so Slot0 serves entry 0. They are
    // valid only while the scene keeps those children.
    std::vector<Engine::GameObject*> Slots() {
        std::vector<Engine::GameObject*> out;
        for (auto& c : Obj("Canvas/Fixed").Children()) out.push_back(c.get());
        return out;
    }
    int Binds(const std::string& path) { return Obj(path).GetComponent<RewardRow>()->binds; }

    // Members are destroyed in reverse order, so `rewards` goes before `ctx`. A test that ends
    // without Dispose therefore leaves the context with a binding to a list that is already gone,
    // the order that AListThatGoesBeforeItsContextLeavesNothingBehind checks explicitly.
    BindingContext ctx{container};
    Pebblefen::Ui::BindableList<RewardPtr> rewards;
};

TEST_F(BindingContextTest, PropertyBindingsShowTheCurrentValueAtOnceAndFollowEveryChange) {
    Pebblefen::Ui::BindableProperty<std::string> title{"Rewards"};
    Pebblefen::Ui::BindableProperty<bool> hasBonus{false};
    Pebblefen::Ui::BindableProperty<bool> canBuy{true};
    // Starts out null, so binding it also covers an image that has no sprite to show yet.
    Pebblefen::Ui::BindableProperty<std::shared_ptr<Engine::Sprite>> icon;
    auto* text = Obj("Canvas/Title").GetComponent<Engine::Text>();
    auto* image = Obj("Canvas/Icon").GetComponent<Engine::Image>();
    auto* button = Obj("Canvas/btnBuy").GetComponent<Engine::Button>();
    ctx.BindText(title, text);
    ctx.BindActive(hasBonus, &Obj("Canvas/Badge"));
    ctx.BindInteractable(canBuy, button);
    ctx.BindSprite(icon, image);
    // Nothing has been written since the bindings were made, so the authored "-" can only have
    // been replaced by the binding's first push of the current value.
    EXPECT_EQ(text->text, "Rewards");
    EXPECT_FALSE(Obj("Canvas/Badge").ActiveSelf());
    EXPECT_TRUE(button->interactable);

    auto sprite = Engine::Sprite::Create(nullptr, {0, 0, 8, 8});
    title.SetValue("Daily rewards");
    hasBonus.SetValue(true);
    canBuy.SetValue(false);
    icon.SetValue(sprite);
    EXPECT_EQ(text->text, "Daily rewards");
    EXPECT_TRUE(Obj("Canvas/Badge").ActiveSelf());
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(image->OverrideSprite(), sprite);
}

TEST_F(BindingContextTest, AFlagBoundToADestroyedObjectSubscribesNothing) {
    Pebblefen::Ui::BindableProperty<bool> flag{true};
    auto& badge = Obj("Canvas/Badge");
    runtime.Destroy(badge);
    ctx.BindActive(flag, &badge);
    // The property is a temporary that dies at the end of this statement. With a null target the
    // context must record nothing, or it would keep a binding to a property that no longer exists.
    ctx.BindText(*std::make_unique<Pebblefen::Ui::BindableProperty<std::string>>(), nullptr);
    EXPECT_EQ(flag.SubscriberCount(), 0u);
    EXPECT_EQ(ctx.BindingCount(), 0u);
    // With no subscriber, this write has no way to reach the destroyed badge.
    flag.SetValue(false);
}

TEST_F(BindingContextTest, TemplateRowsAreReusedByPositionAndThePoolNeverShrinks) {
    // Filled before the binding exists, so the first rows have to come from BindList itself and
    // not from a change event.
    rewards.Replace(Rewards({"Coins", "Gems", "Energy"}));
    ctx.BindList<RewardPtr, RewardRow>(rewards, &Obj("Canvas/Rows"));
    // The template, the spacer and the footer are switched off; rows follow the template.
    EXPECT_EQ(Shown("Canvas/Rows"), (std::vector<std::string>{"Coins", "Gems", "Energy"}));
    // Child 0 is the template, so entry 0 sits at child 1. The full order is template, Coins,
    // Gems, Energy, Spacer, Footer.
    EXPECT_EQ(Obj("Canvas/Rows").Child(1)->GetComponent<Engine::Text>()->text, "Coins");
    EXPECT_FALSE(Obj("Canvas/Rows/Reward").ActiveSelf());

    rewards.Replace(Rewards({"Maps"}));
    EXPECT_EQ(Shown("Canvas/Rows"), (std::vector<std::string>{"Maps"}));
    // Three authored children plus three copies. Going from three entries to one only switches two
    // copies off; they stay as children for later use.
    EXPECT_EQ(ChildCount("Canvas/Rows"), 6);
    // Entry 0 reuses the copy that showed "Coins", in the same place.
    EXPECT_EQ(Obj("Canvas/Rows").Child(1)->GetComponent<Engine::Text>()->text, "Maps");

    rewards.Replace(Rewards({"a", "b", "c", "d", "e"}));
    // Five entries reuse the three pooled copies and need two more, so 3 authored + 5 copies = 8.
    EXPECT_EQ(ChildCount("Canvas/Rows"), 8);
    EXPECT_EQ(Shown("Canvas/Rows"), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(BindingContextTest, AnEntryModifiedInPlaceIsBoundByTheModifiedHandlerAndTheRebuild) {
    rewards.Replace(Rewards({"Coins", "Gems", "Energy"}));
    // The template comes from outside the rows container. The container's own template, spacer and
    // footer are then just other children, and Shown below proves that they are switched off too.
    ctx.BindList<RewardPtr, RewardRow>(rewards, &Obj("Canvas/Rows"), &Obj("Canvas/Templates/Reward"));
    rewards[1]->name = "Rubies";
    // The entry was changed through its shared pointer, which the list cannot notice. Without this
    // call the row would go on showing "Gems".
    rewards.ItemModified(1);
    EXPECT_EQ(Shown("Canvas/Rows"), (std::vector<std::string>{"Coins", "Rubies", "Energy"}));
    auto rows = Obj("Canvas/Rows").Children();
    // Given templates place rows from position 0 on, in front of the rows container's own children.
    EXPECT_EQ(rows[0]->GetComponent<RewardRow>()->binds, 2);
    // Row 1 is bound by the first build, by the modified handler and by the rebuild, which makes
    // 3. Its neighbours miss the handler and stop at 2.
    EXPECT_EQ(rows[1]->GetComponent<RewardRow>()->binds, 3);
    EXPECT_EQ(rows[2]->GetComponent<RewardRow>()->binds, 2);
    EXPECT_EQ(rows[1]->GetComponent<Engine::Text>()->text, "Rubies");
}

TEST_F(BindingContextTest, AFixedPoolShowsWhatFitsWarnsAboutTheRestAndOutlivesDispose) {
    TestSupport::LogCapture warnings;
    rewards.Replace(Rewards({"a", "b", "c", "d", "e", "f"}));
    // Six entries meet four slots, so "e" and "f" are dropped with one warning that names both
    // counts. A fixed pool makes no copies to cover the rest.
    ctx.BindFixedList<RewardPtr, RewardRow>(rewards, Slots());
    EXPECT_EQ(warnings.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{"BindFixedList: data count (6) exceeds pool size (4). Clamping."}));
    EXPECT_EQ(Shown("Canvas/Fixed"), (std::vector<std::string>{"a", "b", "c", "d"}));
    rewards.Replace(Rewards({"x"}));
    // One entry uses Slot0 and the other three slots are switched off.
    EXPECT_EQ(Shown("Canvas/Fixed"), (std::vector<std::string>{"x"}));
    // The flag asks for copies to be destroyed, but these slots belong to the scene, so all four
    // must survive. The frame that follows gives any pending destruction the chance to happen
    // before the count.
    ctx.Dispose(true);
    runtime.RunFrame(1.0 / 60);
    EXPECT_EQ(ChildCount("Canvas/Fixed"), 4);
    rewards.Replace(Rewards({"y", "z"}));
    // The binding is undone, so the slots keep what they showed last and the new entries are
    // ignored.
    EXPECT_EQ(Shown("Canvas/Fixed"), (std::vector<std::string>{"x"}));
}

TEST_F(BindingContextTest, ASelectorHandsOutTheCopiesOfEachTemplateInCreationOrder) {
    auto* reward = &Obj("Canvas/Templates/Reward");
    auto* gem = &Obj("Canvas/Templates/Gem");
    // Picks by the first letter: "g1" gets the gem template and "a1" the reward one. An empty name
    // would also get the reward template, since name[0] is then the null character.
    auto pick = [&](const RewardPtr& r) { return r->name[0] == 'g' ? gem : reward; };
    rewards.Replace(Rewards({"a1", "g1", "a2"}));
    ctx.BindList<RewardPtr, RewardRow>(rewards, &Obj("Canvas/Mixed"), pick);
    // A copy of the child list, so the old order is still at hand for comparison after the next
    // rebuild has moved the children.
    auto first = Obj("Canvas/Mixed").Children();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->Name(), "Reward");
    EXPECT_EQ(first[1]->Name(), "Gem");
    EXPECT_EQ(first[2]->Name(), "Reward");

    // "g2" takes the one existing gem copy and "g3" needs a new one. The two reward copies remain,
    // so the count goes from 3 to 4.
    rewards.Replace(Rewards({"g2", "g3"}));
    auto second = Obj("Canvas/Mixed").Children();
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0], first[1]);  // the existing gem copy serves position 0
    EXPECT_EQ(Shown("Canvas/Mixed"), (std::vector<std::string>{"g2", "g3"}));
    // Copies of a template that no entry asks for are switched off, not destroyed, ready for a
    // later rebuild.
    EXPECT_FALSE(first[0]->ActiveSelf());
    EXPECT_FALSE(first[2]->ActiveSelf());
}

TEST_F(BindingContextTest, DisposeWithDestroyRemovesTheCopiesKeepsTheTemplateAndStopsFollowing) {
    Pebblefen::Ui::BindableProperty<std::string> title{"Rewards"};
    ctx.BindText(title, Obj("Canvas/Title").GetComponent<Engine::Text>());
    rewards.Replace(Rewards({"Coins", "Gems"}));
    ctx.BindList<RewardPtr, RewardRow>(rewards, &Obj("Canvas/Rows"));
    ctx.Dispose(true);
    // Disposing twice must do no more than disposing once.
    ctx.Dispose(true);
    runtime.RunFrame(1.0 / 60);
    // Template, spacer and footer. Only the two copies made by the binding are gone.
    EXPECT_EQ(ChildCount("Canvas/Rows"), 3);
    // Dispose does not switch the template back on, so no unbound sample row appears in the scene.
    EXPECT_FALSE(Obj("Canvas/Rows/Reward").ActiveSelf());
    title.SetValue("Other");
    rewards.Add(R("Energy"));
    EXPECT_EQ(Obj("Canvas/Title").GetComponent<Engine::Text>()->text, "Rewards");
    EXPECT_EQ(ChildCount("Canvas/Rows"), 3);
    EXPECT_EQ(title.SubscriberCount(), 0u);
    EXPECT_FALSE(rewards.OnListChanged.HasHandlers());
}

TEST_F(BindingContextTest, DisposeWithoutDestroyLeavesTheCopiesWhichANewBindingDoesNotReuse) {
    rewards.Replace(Rewards({"Coins", "Gems"}));
    ctx.BindList<RewardPtr, RewardRow>(rewards, &Obj("Canvas/Rows"));
    ctx.Dispose(false);
    // Without the destroy flag the rows stay as they were, active and with their last text.
    EXPECT_EQ(Shown("Canvas/Rows"), (std::vector<std::string>{"Coins", "Gems"}));
    ctx.BindList<RewardPtr, RewardRow>(rewards, &Obj("Canvas/Rows"));
    // Three authored children, two copies left by the first binding and two made by the second.
    // The pool belongs to a binding, so the new one does not take over the earlier copies.
    EXPECT_EQ(ChildCount("Canvas/Rows"), 7);
    // Only the new rows are listed, because the second binding switches off the copies left behind
    // along with the container's other children.
    EXPECT_EQ(Shown("Canvas/Rows"), (std::vector<std::string>{"Coins", "Gems"}));
}

TEST_F(BindingContextTest, ARowWithoutItsViewLogsAnErrorAndTheOthersAreStillBound) {
    TestSupport::LogCapture errors;
    auto* row = &Obj("Canvas/Plain/Row");  // its copies take its name
    rewards.Replace(Rewards({"Coins"}));
    // Works although `row` itself has no RewardRow: the address in its ListItemTemplate leads to
    // the row text registered in SceneFixture::SetUp.
    ctx.BindList<RewardPtr, RewardRow>(rewards, &Obj("Canvas/Plain"), row);
    // The copy is built from the row file, which has the view; the template object itself has none.
    EXPECT_TRUE(errors.Messages(Engine::LogLevel::Error).empty());
    Pebblefen::Ui::BindableList<RewardPtr> more;
    more.Replace(Rewards({"Gems"}));
    // A fixed list binds the given object itself and makes no copy, so here the absent RewardRow
    // is met and logged.
    ctx.BindFixedList<RewardPtr, RewardRow>(more, {row});
    const auto logged = errors.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "BindFixedList: " + Engine::TypeName<RewardRow>() + " does not have a " +
                             Engine::TypeName<Pebblefen::Ui::IBindable<RewardPtr>>() + " component attached.");
}

TEST_F(BindingContextTest, AListWithoutAContainerBindsNothingUnlessTheBindingNeedsOne) {
    // The form that binds through a row view accepts a null container and records nothing.
    ctx.BindList<RewardPtr, RewardRow>(rewards, nullptr);
    EXPECT_EQ(ctx.BindingCount(), 0u);
    // The form with an item binder treats a null container as a caller's mistake and throws, even
    // though the list is empty.
    EXPECT_THROW(ctx.BindList<RewardPtr>(rewards, nullptr, [](Engine::GameObject&, const RewardPtr&, int) {}),
                 std::invalid_argument);
}

// Each kind of list binding, made with an item binder that holds a token: whatever a binding
// holds is let go once it is undone, whichever of the list and the context goes first.
enum class ListKind { Template, Selector, Fixed };

// Runs each test below once for every ListKind, so all three kinds are held to the same rule about
// letting go.
class BindingContextReleaseTest : public BindingContextTest, public ::testing::WithParamInterface<ListKind> {
protected:
    void BindHolding(BindingContext& context, Pebblefen::Ui::BindableList<RewardPtr>& list,
                     std::shared_ptr<int> token) {
        // The binder's only job is to keep the token alive through its capture. Every copy of the
        // binder that a binding stores adds an owner, so the token expires only when the last of
        // them is gone.
        BindingContext::ItemBinder<RewardPtr> binder = [token](Engine::GameObject&, const RewardPtr&, int) {};
        switch (GetParam()) {
            case ListKind::Template: context.BindList<RewardPtr>(list, &Obj("Canvas/Rows"), binder); break;
            case ListKind::Selector:
                context.BindList<RewardPtr>(
                    list, &Obj("Canvas/Mixed"), [this](const RewardPtr&) { return &Obj("Canvas/Templates/Reward"); },
                    binder);
                break;
            case ListKind::Fixed: context.BindFixedList<RewardPtr>(list, Slots(), binder); break;
        }
    }
};

TEST_P(BindingContextReleaseTest, DisposeLetsGoOfWhatTheBindingHolds) {
    auto token = std::make_shared<int>();
    std::weak_ptr<int> watch = token;
    rewards.Replace(Rewards({"Coins", "Gems"}));
    // The token is moved in and the helper's own copies end when it returns, so from here on only
    // the binding can keep it alive.
    BindHolding(ctx, rewards, std::move(token));
    // Proves that the binding really holds the binder; without this check the expiry below could
    // pass for the wrong reason.
    EXPECT_FALSE(watch.expired());
    // The row copies are left in place, so the release cannot depend on their being destroyed.
    ctx.Dispose(false);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(rewards.OnListChanged.HasHandlers());
    EXPECT_FALSE(rewards.OnItemModified.HasHandlers());
}

TEST_P(BindingContextReleaseTest, AListThatGoesBeforeItsContextLeavesNothingBehind) {
    auto token = std::make_shared<int>();
    std::weak_ptr<int> watch = token;
    auto list = std::make_unique<Pebblefen::Ui::BindableList<RewardPtr>>();
    list->Replace(Rewards({"Coins", "Gems"}));
    auto context = std::make_unique<BindingContext>(container);
    BindHolding(*context, *list, std::move(token));
    // The list goes while the context still has a binding to it. Destroying the context afterwards
    // must not reach back into the list.
    list.reset();
    context.reset();
    // Checked only once both are gone, so the test does not say which of the two lets go of the
    // token.
    EXPECT_TRUE(watch.expired());
}

// The last argument names each case after its kind, so a failure reads as Template, Selector or
// Fixed instead of an index.
INSTANTIATE_TEST_SUITE_P(EachKind, BindingContextReleaseTest,
                         ::testing::Values(ListKind::Template, ListKind::Selector, ListKind::Fixed),
                         [](const ::testing::TestParamInfo<ListKind>& testInfo) {
                             switch (testInfo.param) {
                                 case ListKind::Template: return std::string("Template");
                                 case ListKind::Selector: return std::string("Selector");
                                 case ListKind::Fixed: return std::string("Fixed");
                             }
                             // Every enumerator returns inside the switch; this gives the lambda a
                             // result for any other value.
                             return std::string("Unknown");
                         });

}  // namespace
