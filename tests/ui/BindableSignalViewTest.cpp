// Canvas views bind once when they start and undo it all when destroyed: values written before
// the start show at once, a hidden view stays current, and each view makes its own rows.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "BindingTestSupport.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "ui/binding/BindableSignalView.h"

using namespace BindingTest;
using namespace Pebblefen::Ui;

namespace BindingTest {

// Has one binding of each kind, so a single start and a single destroy exercise them together. The
// bindable members are public so that a test can write them before the view starts, and `setups`
// tells whether SetupBindings ran zero, one or more times.
class ShelfView : public BindableSignalView {
public:
    BindableProperty<std::string> Title{"Shelf"};
    BindableProperty<bool> HasBonus{false};
    BindableProperty<bool> CanBuy{true};
    BindableProperty<std::shared_ptr<Engine::Sprite>> Icon;
    BindableList<RewardPtr> Rows;
    int setups = 0;

    // Goes through SetData, so the any must hold exactly std::vector<RewardPtr>. With another
    // element or container type the any_cast there throws std::bad_any_cast.
    void Fill(std::vector<RewardPtr> rows) { SetData(std::any(std::move(rows))); }

protected:
    // The names looked up here must match the children written in Shelf(). The result of Find is
    // dereferenced at once for the components, so renaming a child means changing both places.
    void SetupBindings() override {
        ++setups;
        auto* o = Owner();
        BindText(Title, o->Find("Title")->GetComponent<Engine::Text>());
        BindActive(HasBonus, o->Find("Badge"));
        BindInteractable(CanBuy, o->Find("btnBuy")->GetComponent<Engine::Button>());
        BindSprite(Icon, o->Find("Icon")->GetComponent<Engine::Image>());
        BindList<RewardPtr, RewardRow>(Rows, o->Find("Rows"));
    }
    void SetData(const std::any& data) override { Rows.Replace(std::any_cast<std::vector<RewardPtr>>(data)); }
};

PF_COMPONENT(ShelfView, "BindingTest.ShelfView");

}  // namespace BindingTest

namespace {

// The shelf starts inactive, which holds back the view's start until a test activates it. Each
// line is indented to sit under the "objects:" key that Load puts in front, and Rows begins with
// one child, the row template, which every ChildCount below includes.
std::string Shelf(const std::string& name) {
    return "  - name: " + name + R"(
    active: false
    components: [{type: BindingTest.ShelfView}]
    children:
      - {name: Title, components: [{type: Text}]}
      - {name: Badge}
      - {name: btnBuy, components: [{type: Button}]}
      - {name: Icon, components: [{type: Image}]}
      - name: Rows
        children:
          - template: Templates/Rows/Reward
)";
}

class BindableSignalViewTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Two shelves of the same shape and the same row template, so that destroying one can be
        // checked against the other.
        Load(Shelf("Shelf") + Shelf("OtherShelf"));
    }
    // The view of `name`, injected with a context of its own, as the container would.
    ShelfView& View(const std::string& name) {
        // Each call constructs the view again with a new context, so a test calls this once per
        // view, before activating it, and keeps the reference.
        auto* view = Obj(name).GetComponent<ShelfView>();
        view->Construct(BindingContext::Create(container), nullptr, nullptr, nullptr, nullptr, {});
        return *view;
    }
    void Frame() { runtime.RunFrame(1.0 / 60); }
};

TEST_F(BindableSignalViewTest, ValuesWrittenBeforeTheStartShowTheMomentTheViewStarts) {
    auto& view = View("Shelf");
    view.Title.SetValue("Bakery");
    view.HasBonus.SetValue(true);
    view.CanBuy.SetValue(false);
    auto sprite = Engine::Sprite::Create(nullptr, {0, 0, 4, 4});
    view.Icon.SetValue(sprite);
    view.Fill({R("Bread"), R("Cake")});
    // The shelf is still inactive, so up to here the values are held only by the properties and
    // nothing in the scene has been bound.
    EXPECT_EQ(view.setups, 0);

    Obj("Shelf").SetActive(true);
    Frame();
    EXPECT_EQ(view.setups, 1);
    EXPECT_EQ(Obj("Shelf/Title").GetComponent<Engine::Text>()->text, "Bakery");
    EXPECT_TRUE(Obj("Shelf/Badge").ActiveSelf());
    EXPECT_FALSE(Obj("Shelf/btnBuy").GetComponent<Engine::Button>()->interactable);
    EXPECT_EQ(Obj("Shelf/Icon").GetComponent<Engine::Image>()->OverrideSprite(), sprite);
    // Shown skips inactive children, so the switched-off template is absent and only the two bound
    // rows are listed.
    EXPECT_EQ(Shown("Shelf/Rows"), (std::vector<std::string>{"Bread", "Cake"}));
}

TEST_F(BindableSignalViewTest, AHiddenViewStaysBoundAndShowsTheNewStateWhenShownAgain) {
    auto& view = View("Shelf");
    Obj("Shelf").SetActive(true);
    Frame();
    Obj("Shelf").SetActive(false);
    view.HasBonus.SetValue(true);
    view.Fill({R("Pie")});
    // ActiveSelf reads the badge's own flag, not that of its parents, so the change can be seen
    // while the shelf itself is still hidden.
    EXPECT_TRUE(Obj("Shelf/Badge").ActiveSelf());
    Obj("Shelf").SetActive(true);
    Frame();
    // Still one: the second activation must not bind again, or each value would have two
    // subscriptions and the list two sets of rows.
    EXPECT_EQ(view.setups, 1);
    EXPECT_EQ(Shown("Shelf/Rows"), (std::vector<std::string>{"Pie"}));
}

TEST_F(BindableSignalViewTest, DestroyingAViewUndoesItsBindingsAndDestroysOnlyItsOwnRows) {
    auto& first = View("Shelf");
    auto& second = View("OtherShelf");
    first.Fill({R("Bread"), R("Cake")});
    second.Fill({R("Tea")});
    Obj("Shelf").SetActive(true);
    Obj("OtherShelf").SetActive(true);
    Frame();
    // The template plus two rows makes three here; the other shelf has the template plus one row,
    // which makes two.
    ASSERT_EQ(ChildCount("Shelf/Rows"), 3);
    ASSERT_EQ(ChildCount("OtherShelf/Rows"), 2);

    // Destroying the view's component leaves its objects, so what the bindings did can be seen.
    runtime.Destroy(first);
    Frame();
    // Only the template is left, since it belongs to the scene and not to the binding. The other
    // shelf keeps its count and its text.
    EXPECT_EQ(ChildCount("Shelf/Rows"), 1);
    EXPECT_EQ(ChildCount("OtherShelf/Rows"), 2);
    EXPECT_EQ(Shown("OtherShelf/Rows"), (std::vector<std::string>{"Tea"}));
}

TEST_F(BindableSignalViewTest, AfterTheViewIsDestroyedItsValuesNoLongerReachTheScene) {
    auto& view = View("Shelf");
    Obj("Shelf").SetActive(true);
    Frame();
    auto& title = *Obj("Shelf/Title").GetComponent<Engine::Text>();
    // Called directly instead of through runtime.Destroy, so the view object is still there and
    // its properties can be written afterwards.
    view.OnDestroy();
    view.Title.SetValue("Closed");
    view.CanBuy.SetValue(false);
    // "Shelf" is the property's initial value, shown when the view started. "Closed" must not
    // arrive.
    EXPECT_EQ(title.text, "Shelf");
    EXPECT_TRUE(Obj("Shelf/btnBuy").GetComponent<Engine::Button>()->interactable);
    EXPECT_EQ(view.Title.SubscriberCount(), 0u);
}

}  // namespace
