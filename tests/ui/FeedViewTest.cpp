// The news window: an entry's rows, the window refilled by every update, the rows' links,
// bands and pictures, and the feed control's order and news.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data/CoreSettings.h"
#include "framework/ui/FeedData.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "support/RecordStub.h"
#include "ui/FeedBodyItemView.h"
#include "ui/FeedButtonView.h"
#include "ui/FeedController.h"
#include "ui/FeedFooterItemView.h"
#include "ui/FeedHeaderItemView.h"
#include "ui/FeedImageItemView.h"
#include "ui/FeedSeparatorItemView.h"
#include "ui/FeedTitleItemView.h"
#include "ui/FeedView.h"
#include "ui/NewsFeedState.h"

using namespace Pebblefen;
using Framework::Ui::JsonFeedEntryData;

namespace {

// Every bit of a pixel is set, which is opaque white in whatever order the channels are stored.
// The width is widened before the multiplication, so the product is not computed in int.
std::shared_ptr<Engine::Texture> Picture(int w, int h) {
    return Engine::Texture::FromPixels(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0xFFFFFFFF));
}

// Without a time the date is the epoch, so entries made with the default tie with one another.
std::shared_ptr<JsonFeedEntryData> Entry(std::string title, std::int64_t ms = 0) {
    auto e = std::make_shared<JsonFeedEntryData>();
    e->title = std::move(title);
    e->date = Framework::Data::SaveTime(std::chrono::milliseconds(ms));
    return e;
}

// ---- An entry's rows ----

struct RowsCase {
    // Serves twice: as the message of a failed check and, with its punctuation replaced, as the
    // test's name.
    const char* name;
    std::function<void(JsonFeedEntryData&)> fill;
    // Whether the entry is the last of the feed. It decides the separator, which stands between
    // entries and so is left out after the last one.
    bool last;
    std::vector<std::string> rows;
};

class FeedRowsTest : public ::testing::TestWithParam<RowsCase> {};

// The entry starts out default-built, so whatever fill leaves alone is empty. RowsOf is called on
// the class itself and needs neither a window nor a scene.
TEST_P(FeedRowsTest, GivesTheRowsInOrder) {
    JsonFeedEntryData entry;
    GetParam().fill(entry);
    EXPECT_EQ(Ui::FeedView::RowsOf(entry, GetParam().last), GetParam().rows) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FeedRowsTest,
    ::testing::Values(RowsCase{"everything, then the separator",
                               [](JsonFeedEntryData& e) {
                                   // Has a source for every kind of row, so this case fixes the
                                   // complete order. It is not the last entry, which adds the
                                   // separator at the end.
                                   e.header = "h";
                                   e.banner = Picture(4, 2);
                                   e.title = "t";
                                   e.body = "b";
                                   e.image = Picture(2, 2);
                                   e.footer = "f";
                               },
                               false,
                               {"Header", "Banner", "Title", "Body", "Picture", "Footer", "Separator"}},
                      RowsCase{"a picture and a link, last",
                               [](JsonFeedEntryData& e) {
                                   e.image = Picture(2, 2);
                                   // A link gives no row of its own; it only makes the entry's
                                   // rows tappable.
                                   e.tapUrl = "https://x.example/";
                               },
                               true,
                               {"Picture"}},
                      // A date alone draws no date line: only the header does.
                      RowsCase{"no header",
                               [](JsonFeedEntryData& e) {
                                   e.title = "t";
                                   e.date = Framework::Data::SaveTime(std::chrono::milliseconds(1'799'571'600'000));
                               },
                               true,
                               {"Title"}},
                      // Locations without a downloaded picture give no picture row.
                      RowsCase{"picture not downloaded",
                               [](JsonFeedEntryData& e) {
                                   e.imageUrl = "gs://b/x.png";
                                   e.bannerUrl = "gs://b/y.png";
                                   e.body = "b";
                               },
                               false,
                               {"Body", "Separator"}}),
    [](const auto& test) {
        // googletest does not accept spaces or commas in a parameter name, so "no header" becomes
        // no_header. Two names that differ only in punctuation would become equal, and duplicate
        // names are refused as well.
        std::string n = test.param.name;
        // The cast to unsigned char is needed because isalnum is undefined for negative values,
        // which a plain char may hold.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST(FeedViewTextTest, WritesTheDateLineAndFitsPictures) {
    EXPECT_EQ(Ui::FeedView::DateLine(Framework::Data::SaveTime(std::chrono::milliseconds(1'799'571'600'000))),
              "Jan 10 2027");
    // This moment is 11:40 UTC on 28 December 2026. Together with the line before, it pins the
    // short month name first, then the day, then the year, without a comma.
    EXPECT_EQ(Ui::FeedView::DateLine(Framework::Data::SaveTime(std::chrono::milliseconds(1'798'458'000'000))),
              "Dec 28 2026");
    // Landscape by width, portrait and square by height; nothing to fit by: unchanged.
    EXPECT_FLOAT_EQ(Ui::FeedImageItemView::FitFactor({960, 360}, {900, 400}), 900.0f / 960.0f);
    // The height decides: 400 / 600 shrinks the picture to 200 x 400. The landscape picture before
    // it is fitted by width instead, 900 / 960 = 0.9375, and comes out 900 x 337.5.
    EXPECT_FLOAT_EQ(Ui::FeedImageItemView::FitFactor({300, 600}, {900, 400}), 400.0f / 600.0f);
    EXPECT_FLOAT_EQ(Ui::FeedImageItemView::FitFactor({512, 512}, {900, 400}), 400.0f / 512.0f);
    // A picture without a size gives a factor of 1 where a plain division would be by zero.
    EXPECT_FLOAT_EQ(Ui::FeedImageItemView::FitFactor({0, 0}, {900, 400}), 1.0f);
    // A square is fitted by height, which would give 400 / 10 = 40 here, but a box without a width
    // counts as nothing to fit to, so the factor stays 1.
    EXPECT_FLOAT_EQ(Ui::FeedImageItemView::FitFactor({10, 10}, {0, 400}), 1.0f);
    // Colour tags take no room on a line.
    EXPECT_EQ(Ui::FeedBodyItemView::LineCount("<color=#D2553F>abc</color>", 1000, 36),
              Ui::FeedBodyItemView::LineCount("abc", 1000, 36));
    // Each letter is far narrower than 1000, so the three lines come from the line breaks alone
    // and not from wrapping.
    EXPECT_EQ(Ui::FeedBodyItemView::LineCount("a\nb\nc", 1000, 36), 3);
}

// ---- The window in a scene ----

class FeedWindowTest : public ::testing::Test {
protected:
    // Gives the window a factory that builds rows in code instead of from a template. The lambda
    // keeps its own copy of build, because it runs long after this call has returned, but it holds
    // the fixture by pointer, so the factories must not be used once the fixture is gone.
    template <class T>
    std::shared_ptr<Di::Factory<T>> Factory(std::function<void(Engine::GameObject&, T&)> build = {}) {
        return std::make_shared<Di::Factory<T>>([this, build] {
            auto& object = scene.AddRoot(Engine::GameObject::Create("Row"));
            auto& row = object.AddComponent<T>();
            // Has to be decided at compile time: a row type that does not derive from
            // FeedTappableItem need not have Construct or tapButton, and the branch would not
            // compile for it.
            if constexpr (std::is_base_of_v<Ui::FeedTappableItem, T>) {
                row.Construct(opener);
                // The button sits on the row object itself, which is why the tests can fetch it
                // straight from the row.
                row.tapButton = object.AddComponent<Engine::Button>().template SelfRef<Engine::Button>();
            }
            // Runs after the common wiring, so a row's own parts are in place before the window
            // receives it and fills it.
            if (build) build(object, row);
            // Hands out a pointer that shares ownership with the component in the scene. A new
            // shared_ptr made from the raw address would delete the row a second time.
            return std::dynamic_pointer_cast<T>(row.shared_from_this());
        });
    }
    // Made as a root first and then moved under its parent, so it ends up among the parent's
    // children.
    Engine::GameObject& ChildOf(Engine::GameObject& parent, const char* name) {
        auto& child = scene.AddRoot(Engine::GameObject::Create(name));
        child.SetParent(&parent);
        return child;
    }
    // The text goes on a child object, so a test reads it through the row's Child(0).
    Engine::Ref<Engine::Text> Label(Engine::GameObject& row) {
        return ChildOf(row, "Label").AddComponent<Engine::Text>().SelfRef<Engine::Text>();
    }

    // The signal is declared before Construct hands the bus to the view, and content is set before
    // that too, so the view is complete by the time the first update can reach it.
    void SetUp() override {
        bus->DeclareSignal<Ui::FeedView::UpdateSignal>().OptionalSubscriber();
        auto& window = scene.AddRoot(Engine::GameObject::Create("FeedView"));
        content = &ChildOf(window, "Content");
        view = &window.AddComponent<Ui::FeedView>();
        view->content = std::static_pointer_cast<Engine::GameObject>(content->shared_from_this());
        view->Construct(Factory<Ui::FeedTitleItemView>([this](Engine::GameObject& o, Ui::FeedTitleItemView& r) {
                            r.titleText = Label(o);
                            r.titleBackground = o.AddComponent<Engine::Image>().SelfRef<Engine::Image>();
                            // Stands for the colour a template would bring along. It is set before
                            // the view fills the row, so a test can tell a band that was left
                            // alone from one that was painted.
                            r.titleBackground->color = kTemplateBand;
                        }),
                        Factory<Ui::FeedHeaderItemView>(
                            [this](Engine::GameObject& o, Ui::FeedHeaderItemView& r) { r.headerText = Label(o); }),
                        Factory<Ui::FeedBodyItemView>(
                            [this](Engine::GameObject& o, Ui::FeedBodyItemView& r) { r.bodyText = Label(o); }),
                        Factory<Ui::FeedFooterItemView>(
                            [this](Engine::GameObject& o, Ui::FeedFooterItemView& r) { r.footerText = Label(o); }),
                        Factory<Ui::FeedSeparatorItemView>(),
                        Factory<Ui::FeedImageItemView>([this](Engine::GameObject& o, Ui::FeedImageItemView& r) {
                            // The picture is a child of the row because it is resized and scaled,
                            // while the row keeps the size that the picture is fitted to.
                            auto& picture = ChildOf(o, "Picture");
                            r.feedImage = picture.AddComponent<Engine::Image>().SelfRef<Engine::Image>();
                        }),
                        nullptr, bus);
    }
    // Reads the children of content directly, in order, so a row left over from an earlier update
    // would show up in the list. A name is the entry's index and the row's kind, such as
    // 1_Separator.
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& child : content->Children()) names.push_back(child->Name());
        return names;
    }
    // Gives null when no row has the name. Most callers use the result unchecked, so a misspelt
    // name crashes the test instead of failing it.
    Engine::GameObject* Row(const std::string& name) const {
        for (const auto& child : content->Children())
            if (child->Name() == name) return child.get();
        return nullptr;
    }

    static constexpr Engine::Color kTemplateBand{0.8f, 0.5f, 0.2f, 1};
    // The order matters: the runtime is built on the clock and the scene belongs to the runtime,
    // so each has to be declared after what it uses.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("UserInterface");
    std::shared_ptr<Engine::RecordingUrlOpener> opener = std::make_shared<Engine::RecordingUrlOpener>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    // Plain pointers to objects the scene owns, filled in by SetUp and good for as long as the
    // scene keeps them.
    Engine::GameObject* content = nullptr;
    Ui::FeedView* view = nullptr;
};

TEST_F(FeedWindowTest, ASecondUpdateReplacesEveryRow) {
    auto first = Entry("First");
    first->body = "one";
    // Goes through the bus, so this also proves that the view listens to the signal. The
    // separators follow entries 0 and 1 and not entry 2, the last.
    bus->Fire(Ui::FeedView::UpdateSignal{.Title = "News", .Entries = {first, Entry("Second"), Entry("Third")}});
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"0_Title", "0_Body", "0_Separator", "1_Title", "1_Separator", "2_Title"}))
        << "three entries, two separators";
    // No frame is run between the two updates, so the old rows must have left content by the time
    // Fire returns, not at the end of a frame.
    bus->Fire(Ui::FeedView::UpdateSignal{.Title = "News", .Entries = {Entry("Only")}});
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"0_Title"})) << "one entry, no separator, nothing left over";
    // The name 0_Title occurs in both updates, so the text is checked too: it shows that the row
    // now carries the new entry.
    auto* label = Row("0_Title")->Child(0)->GetComponent<Engine::Text>();
    EXPECT_EQ(label->text, "Only");
}

TEST_F(FeedWindowTest, EveryRowOpensTheEntrysLinkAndNoLinkMeansNoTap) {
    auto linked = Entry("Linked");
    linked->footer = "more";
    linked->tapUrl = "https://pebblefen.example/news";
    auto plain = Entry("Plain");
    // Calls the view directly, without the bus. The entries give the rows 0_Title, 0_Footer,
    // 0_Separator and 1_Title.
    view->UpdateContent({linked, plain});
    for (const char* name : {"0_Title", "0_Footer"}) {
        auto* button = Row(name)->GetComponent<Engine::Button>();
        ASSERT_TRUE(button->interactable) << name;
        // One tap on the title and one on the footer, so the same address is expected twice in the
        // opener's record.
        button->onClick.Invoke();
    }
    EXPECT_EQ(opener->opened,
              (std::vector<std::string>{"https://pebblefen.example/news", "https://pebblefen.example/news"}));
    auto* unlinked = Row("1_Title")->GetComponent<Engine::Button>();
    EXPECT_FALSE(unlinked->interactable);
    // Calling ButtonTap goes round the button's interactable flag, so the row itself has to hold
    // back when there is no address.
    Row("1_Title")->GetComponent<Ui::FeedTitleItemView>()->ButtonTap();  // an empty address does nothing
    EXPECT_EQ(opener->opened.size(), 2u);
}

TEST_F(FeedWindowTest, AnUnreadableBandColourKeepsTheTemplatesOne) {
    auto good = Entry("Good");
    good->titleBackgroundColor = "#5E9C76";
    auto bad = Entry("Bad");
    // A colour name in place of a # and hex digits. The row keeps what its template brought,
    // neither turning black nor failing the update.
    bad->titleBackgroundColor = "seafoam";
    view->UpdateContent({good, bad});
    // The green part of #5E9C76 is 9C, which is 9 * 16 + 12 = 156. The template's green of 0.5
    // lies far from that, so the check cannot pass on an unpainted band.
    EXPECT_EQ(Row("0_Title")->GetComponent<Engine::Image>()->color.G8(), 156);
    EXPECT_EQ(Row("1_Title")->GetComponent<Engine::Image>()->color, kTemplateBand);
}

TEST_F(FeedWindowTest, PicturesTakeTheirSizeTimesTheRowsFit) {
    // With an empty title the entry has no title row, so the picture's row is the entry's only
    // one.
    auto entry = Entry("");
    entry->image = Picture(800, 400);
    view->UpdateContent({entry});
    auto* row = Row("0_Picture");
    ASSERT_TRUE(row);
    auto& picture = row->Child(0)->GetTransform();
    // The picture keeps its size in pixels and is shrunk by its scale alone: 800 x 400 at a scale
    // of 0.125 is shown as 100 x 50.
    EXPECT_EQ(picture.sizeDelta, (Engine::Vec2{800, 400}));
    // Not on a canvas: the row's own size (100 x 100 by default) is what it fits to.
    EXPECT_FLOAT_EQ(picture.localScale.x, 100.0f / 800.0f);
    // An empty picture changes nothing and divides by nothing.
    auto* image = row->GetComponent<Ui::FeedImageItemView>();
    // The first picture left a scale of 0.125. Setting it back to 1 makes a wrong change by the
    // next call visible.
    picture.localScale = {1, 1};
    // The texture is real but the sprite's rectangle is empty, so it is the sprite's size that
    // must be looked at, not the texture's.
    image->SetImage(Engine::Sprite::Create(Picture(2, 2), {0, 0, 0, 0}));
    EXPECT_EQ(picture.localScale, (Engine::Vec2{1, 1}));
}

// ---- The feed control's order ----

TEST(FeedControllerTest, SortsNewestFirstKeepingTiesInOrder) {
    // The dates are 1, 5, 9 and 5. tieA stands before tieB and must still do so afterwards, which
    // an unstable sort would not guarantee.
    std::vector<std::shared_ptr<Framework::Ui::IFeedEntryData>> entries{Entry("old", 1), Entry("tieA", 5),
                                                                        Entry("new", 9), Entry("tieB", 5)};
    Ui::FeedController::SortNewestFirst(entries);
    std::vector<std::string> titles;
    for (const auto& e : entries) titles.push_back(e->Title());
    EXPECT_EQ(titles, (std::vector<std::string>{"new", "tieA", "tieB", "old"}));
}

}  // namespace

// ---- The settings popup's news button ----

namespace {

TEST(FeedButtonTest, ShowsOnceUnlockedAndTurnsWhiteWhenNewsCome) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("UserInterface");
    auto bus = std::make_shared<Di::SignalBus>("test");
    bus->DeclareSignal<Ui::FeedView::UpdateSignal>().OptionalSubscriber();
    auto& window = scene.AddRoot(Engine::GameObject::Create("FeedView"));
    auto feedView = std::dynamic_pointer_cast<Ui::FeedView>(window.AddComponent<Ui::FeedView>().shared_from_this());
    auto state = std::make_shared<Ui::NewsFeedState>(bus);
    // Has to come before the signal is fired further down: the state is given nothing but the bus,
    // so that is where it learns of a fetch.
    state->Initialize();
    auto core = std::make_shared<TestSupport::RecordStub<Framework::Data::CoreSettings>>();
    auto& news = scene.AddRoot(Engine::GameObject::Create("News"));
    // The image sits on the same object as the button view and is not passed to Construct; the
    // view tints it all the same.
    auto& image = news.AddComponent<Engine::Image>();
    auto& button = news.AddComponent<Ui::FeedButtonView>();
    button.Construct(feedView, state,
                     std::shared_ptr<Framework::Data::ISaveManager<Framework::Data::CoreSettings>>(core), bus);

    // No frames run in this test, so the button is brought up to date by hand after each change of
    // the record.
    button.Refresh();
    EXPECT_FALSE(news.ActiveSelf()) << "locked: no button";
    core->record.IsFeedEnabled = true;
    button.Refresh();
    EXPECT_TRUE(news.ActiveSelf());
    EXPECT_EQ(image.color, Ui::FeedButtonView::DisabledTint) << "no news yet";
    EXPECT_FALSE(button.IsNewsAvailable());
    // The list of entries is empty and still counts as fetched: the state goes by the signal, not
    // by its content. There is no Refresh after this, so the white tint must come from the signal
    // itself.
    bus->Fire(Ui::FeedView::UpdateSignal{.Title = "News", .Entries = {}});
    EXPECT_TRUE(state->IsFetched());
    EXPECT_TRUE(button.IsNewsAvailable());
    EXPECT_EQ(image.color, Engine::Color::White());
}

}  // namespace
