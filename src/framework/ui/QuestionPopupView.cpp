/*
 * Puts a question with up to two actions on a queued popup. A ShowSignal or a direct call ends in
 * the ten-argument Display, which checks the price, stores content and actions, refreshes the
 * children and then queues the popup. Presses come back through YesPressed, NoPressed and Close,
 * which copy the stored action, hide the popup and run the copy. Initialize must bind the children
 * before Refresh has an effect.
 */
#include "framework/ui/QuestionPopupView.h"

#include <stdexcept>
#include <utility>

#include "framework/ui/ButtonStates.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Framework::Ui {

namespace {
constexpr const char* kMessage = "Window/MessageText";
constexpr const char* kIcon = "Window/Icon";
constexpr const char* kYes = "Window/btnYes";
constexpr const char* kNo = "Window/btnNo";
constexpr const char* kBuy = "Window/btnBuy";
constexpr const char* kClose = "Window/btnClose";

// A button without a Label child, or whose label has no Text, is left as it is.
void SetLabel(Engine::GameObject& button, const std::string& text) {
    if (auto* label = button.Find("Label"))
        if (auto* t = label->GetComponent<Engine::Text>()) t->text = text;
}

void SetSprite(Engine::Image& image, const std::shared_ptr<Engine::Sprite>& sprite) { image.SetSprite(sprite); }
}  // namespace

void QuestionPopupView::Construct(std::shared_ptr<IViewDisplayManager> viewDisplayManager,
                                  std::shared_ptr<Di::SignalBus> signals,
                                  Di::Optional<Framework::Core::ICurrencyFormatter> currencyFormatter) {
    // Both pointers can be moved, since the bus is later read back through Signals().
    AbstractQueuedView::Construct(std::move(viewDisplayManager), std::move(signals));
    currencyFormatter_ = currencyFormatter.Shared();
}

void QuestionPopupView::Initialize() {
    // Binding comes first because Refresh returns early while bound_ is false; the default content
    // is set next so that the first Refresh draws it.
    Bind();
    SetDefaultValues();
    Refresh();
    if (auto* bus = Signals()) {
        // Both signals are needed: if just one is declared, neither is subscribed, so the popup
        // cannot be opened by signal without also being closable by one.
        if (!bus->IsDeclared<ShowSignal>() || !bus->IsDeclared<HideSignal>()) {
            Engine::Log::Error(
                "QuestionPopupView: its show and hide signals are not declared; it answers no questions");
        } else {
            if (AnswersQuestions())
                subscriptions_.push_back(
                    bus->Subscribe<ShowSignal>([this](const ShowSignal& s) { ShowPopup(s); }, *this));
            // Calls Hide directly rather than Close, which would run the No action.
            subscriptions_.push_back(bus->Subscribe<HideSignal>([this] { Hide(); }, *this));
        }
    } else {
        Engine::Log::Error("QuestionPopupView " + ViewName() + " was never injected; it answers no questions");
    }
    AbstractQueuedView::Initialize();
}

// Requires the displayed children first and then adds the press listeners. The bound_ check keeps
// a second call from adding them again, which would handle one press twice.
void QuestionPopupView::Bind() {
    if (bound_) return;
    RequireChildComponent<Engine::Text>(*this, kMessage);
    RequireChildComponent<Engine::Image>(*this, kIcon);
    RequireChildComponent<ButtonStates>(*this, kYes);
    RequireChildComponent<ButtonStates>(*this, kNo);
    RequireChildComponent<Engine::Text>(*this, std::string(kBuy) + "/CurrencyText");
    RequireChildComponent<Engine::Image>(*this, std::string(kBuy) + "/CurrencyIcon");
    auto life = Lifetime();
    RequireChildComponent<Engine::Button>(*this, kYes).onClick.AddListener([this] { YesPressed(); }, life);
    // Buy shares the Yes handler: a price only swaps which of the two buttons is visible, and the
    // action stays the same.
    RequireChildComponent<Engine::Button>(*this, kBuy).onClick.AddListener([this] { YesPressed(); }, life);
    RequireChildComponent<Engine::Button>(*this, kNo).onClick.AddListener([this] { NoPressed(); }, life);
    RequireChildComponent<Engine::Button>(*this, kClose).onClick.AddListener([this] { Close(); }, life);
    bound_ = true;
}

void QuestionPopupView::SetDefaultValues() {
    ShowYesButton = true;
    ShowNoButton = true;
    HasIcon = true;
    MessageText = DefaultMessage;
}

// Moves the first enabled canvas found under the owner to the popups sorting layer. The loop stops
// there, so further canvases keep their own sorting.
void QuestionPopupView::Start() {
    auto* owner = Owner();
    if (!owner) return;
    for (auto* canvas : owner->GetComponentsInChildren<Engine::Canvas>(false)) {
        if (!canvas->Enabled()) continue;
        canvas->overrideSorting = true;
        canvas->sortingLayerName = PopupsLayer;
        break;
    }
}

void QuestionPopupView::ShowPopup(const ShowSignal& s) {
    Display(s.Message, s.Icon, s.YesCallback, s.NoCallback, s.YesButtonState, s.NoButtonState, s.YesButtonText,
            s.NoButtonText, s.CostData, s.Priority);
    // Display turns the close button on for every question, so it can be switched off only
    // afterwards, and a second Refresh is needed to show that.
    if (!s.Closable) {
        ShowCloseButton = false;
        Refresh();
    }
}

void QuestionPopupView::Display(const std::string& message, std::shared_ptr<Engine::Sprite> icon, Action yes,
                                const std::string& yesState, const std::string& noState, const std::string& yesText,
                                const std::string& noText, const std::optional<Cost>& cost) {
    Display(message, std::move(icon), std::move(yes), {}, yesState, noState, yesText, noText, cost, 1);
}

void QuestionPopupView::Display(const std::string& message, std::shared_ptr<Engine::Sprite> icon, Action yes, Action no,
                                const std::string& yesState, const std::string& noState, const std::string& yesText,
                                const std::string& noText, const std::optional<Cost>& cost, int priority) {
    // The price is checked first: a question that cannot show its price changes nothing.
    std::string currencyIcon;
    // The price is gathered in locals because the icon lookup and the formatter can throw; the
    // fields of the question on screen are then still untouched.
    std::string currencyText;
    if (cost) {
        auto it = CurrencyIcons.find(cost->Currency);
        if (it == CurrencyIcons.end()) throw std::invalid_argument("No currency icon for " + cost->Currency);
        if (!currencyFormatter_)
            throw std::logic_error("QuestionPopupView has no currency formatter for a priced question");
        currencyText = currencyFormatter_->FormatCurrency(cost->Cost, cost->Currency);
        currencyIcon = it->second;
    }

    // Set before QueueForDisplay below, so the popup enters the queue with this question's
    // priority.
    SetPriority(priority);
    // Must be read before icon is moved into its field further down, after which the parameter is
    // null. The test of the No action below has the same need to come before its move.
    HasIcon = icon != nullptr;
    MessageText = message;
    // An empty name selects the default look, so a state given for an earlier question does not
    // carry over.
    YesButtonState = yesState.empty() ? PositiveState : yesState;
    NoButtonState = noState.empty() ? NegativeState : noState;
    YesButtonText = yesText;
    NoButtonText = noText;
    // Every question sets all the buttons: a priced one keeps no No button of an earlier one.
    ShowNoButton = static_cast<bool>(no);
    ShowCloseButton = true;
    if (cost) {
        CurrencyIcon = std::move(currencyIcon);
        CurrencyText = std::move(currencyText);
        ShowBuyButton = true;
        ShowYesButton = false;
    } else {
        ShowBuyButton = false;
        ShowYesButton = true;
    }
    // Replaces the stored actions along with the content; actions of an unanswered question are
    // dropped without running.
    Icon = std::move(icon);
    yesCallback_ = std::move(yes);
    noCallback_ = std::move(no);
    Refresh();

    // Queued last, when the children already hold the new question.
    QueueForDisplay();
    // Set again for each question, after queueing, so that a tap on the overlay leaves it open.
    SetViewClosedOnOverlayClick(false);
}

// The action is copied before the popup hides: an action that asks a new question replaces
// the stored ones while it runs.
void QuestionPopupView::YesPressed() {
    // The stored action is not cleared, so the copy is what protects the running function from
    // being replaced by a new question.
    Action yes = yesCallback_;
    Hide();
    if (yes) yes();
}

void QuestionPopupView::NoPressed() {
    Action no = noCallback_;
    Hide();
    if (no) no();
}

// Counts as a No for the asker: the No action runs here even though the No button was not pressed.
void QuestionPopupView::Close() {
    Action no = noCallback_;
    Hide();
    if (no) no();
    AbstractQueuedView::Close();
}

// Writes every field on each call, including those of hidden buttons, so nothing depends on which
// question was shown before.
void QuestionPopupView::Refresh() {
    auto* owner = Owner();
    if (!owner || !bound_) return;
    RequireChildComponent<Engine::Text>(*this, kMessage).text = MessageText;
    auto& icon = RequireChild(*this, kIcon);
    icon.SetActive(HasIcon);
    // The Image is used without a null check because Bind has already required it; the
    // ButtonStates below rely on the same.
    SetSprite(*icon.GetComponent<Engine::Image>(), Icon);

    auto& yes = RequireChild(*this, kYes);
    yes.SetActive(ShowYesButton);
    yes.GetComponent<ButtonStates>()->SetState(YesButtonState);
    SetLabel(yes, YesButtonText);

    auto& no = RequireChild(*this, kNo);
    no.SetActive(ShowNoButton);
    no.GetComponent<ButtonStates>()->SetState(NoButtonState);
    SetLabel(no, NoButtonText);

    // Without it the back key has nothing to press either: the question stays until answered.
    RequireChild(*this, kClose).SetActive(ShowCloseButton);

    auto& buy = RequireChild(*this, kBuy);
    buy.SetActive(ShowBuyButton);
    // An unpriced question leaves the last price in these fields. It is written again here but not
    // seen, as the Buy button is inactive.
    RequireChildComponent<Engine::Text>(*this, std::string(kBuy) + "/CurrencyText").text = CurrencyText;
    RequireChildComponent<Engine::Image>(*this, std::string(kBuy) + "/CurrencyIcon").sprite = CurrencyIcon;
}

namespace {
// Adds to the map by currency name: an entry for a name already present replaces its address, and
// other names stay. Display later refuses a price whose currency is not among them.
void ReadCurrencyIcons(QuestionPopupView& view, const Engine::Value& v, Engine::BuildContext&) {
    if (!v.IsMap()) v.Fail("currencyIcons", "expected a map of currency name to sprite address");
    for (auto& [currency, sprite] : v.Entries()) view.CurrencyIcons[currency] = sprite.Text("currencyIcons");
}
}  // namespace

// As supportsPromo comes from a base class, its member pointer needs the cast to this type before
// Field can take it.
PF_INJECTABLE_COMPONENT(QuestionPopupView, "QuestionPopupView",
                        .Field("supportsPromo",
                               static_cast<bool QuestionPopupView::*>(&QuestionPopupView::supportsPromo))
                            .Custom("currencyIcons", &ReadCurrencyIcons));

}  // namespace Pebblefen::Framework::Ui
