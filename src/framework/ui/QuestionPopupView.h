#pragma once
// The yes/no question popup: one instance in the user-interface scene answers every question.
// A feature asks by firing
//
//   Signals.Fire(QuestionPopupView::ShowSignal{.Message = text, .YesCallback = [..] {..},
//                                              .NoCallback = [..] {..}, .YesButtonText = "Yes",
//                                              .NoButtonText = "No"});
//
// and takes the question away with HideSignal (no action runs then). A question holds at most
// one pair of actions: a new question replaces text, buttons, actions and priority in place,
// and the earlier actions never run. Yes (or Buy), No and Close first hide the popup and only
// then run the action, so an action that asks again gets the same popup with its new content.
// The No button shows exactly when the question has a No action, priced or not; a price turns
// the Yes button into a Buy button. A question is never dismissed by tapping the overlay.
//
// Template (children bound by name): "Window/MessageText" (Text), "Window/Icon" (Image),
// "Window/btnYes" and "Window/btnNo" (Button, ButtonStates, a "Label" Text child),
// "Window/btnBuy" (Button, with "CurrencyIcon" Image and "CurrencyText" Text children),
// "Window/btnClose" (Button).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/CostData.h"
#include "framework/core/ICurrencyFormatter.h"
#include "framework/ui/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"

namespace Engine {
class Sprite;
}

namespace Pebblefen::Framework::Ui {

class QuestionPopupView : public Framework::Ui::AbstractQueuedView {
public:
    using Action = std::function<void()>;
    using Cost = Framework::Core::CostData;

    struct ShowSignal {
        std::string Message;
        std::shared_ptr<Engine::Sprite> Icon;
        Action YesCallback;
        // Run after No or Close; without one the No button is hidden.
        Action NoCallback;
        // Turns the Yes button into a Buy button with this price.
        std::optional<Framework::Core::CostData> CostData;
        std::string YesButtonText;
        std::string NoButtonText;
        // Visual state names of the buttons; empty: "Positive" and "Negative".
        std::string YesButtonState;
        std::string NoButtonState;
        int Priority = 1;
        // False: no close button (nor back key), so only an answer takes the question away.
        bool Closable = true;
    };
    struct HideSignal {};

    using Factory = Di::Factory<QuestionPopupView>;

    static constexpr const char* PositiveState = "Positive";
    static constexpr const char* NegativeState = "Negative";
    static constexpr const char* PopupsLayer = "Popups";
    static constexpr const char* DefaultMessage = "Here is a question for you!\n\nDo you want to answer?";

    void Construct(std::shared_ptr<IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
                   Di::Optional<Framework::Core::ICurrencyFormatter> currencyFormatter);

    // Fills in the question and queues the popup. A price in a currency without an icon, or
    // one the formatter does not support, throws before anything changes; the question is
    // then not queued.
    void Display(const std::string& message, std::shared_ptr<Engine::Sprite> icon, Action yes, Action no,
                 const std::string& yesState, const std::string& noState, const std::string& yesText,
                 const std::string& noText, const std::optional<Cost>& cost, int priority);
    // Without a No action, at priority 1.
    void Display(const std::string& message, std::shared_ptr<Engine::Sprite> icon, Action yes,
                 const std::string& yesState, const std::string& noState, const std::string& yesText,
                 const std::string& noText, const std::optional<Cost>& cost);

    // The buttons. Close hides, runs the No action, then drops the popup from the queue.
    void YesPressed();
    void NoPressed();
    void Close() override;

    void Start() override;

    // What the popup shows.
    bool ShowYesButton = true;
    bool ShowNoButton = true;
    bool ShowBuyButton = false;
    bool ShowCloseButton = true;
    bool HasIcon = true;
    std::string MessageText;
    std::string YesButtonText;
    std::string NoButtonText;
    std::string YesButtonState;
    std::string NoButtonState;
    std::string CurrencyText;
    std::shared_ptr<Engine::Sprite> Icon;
    std::string CurrencyIcon;  // the sprite address of the price's currency
    // Sprite addresses by currency name, from the template's "currencyIcons" field: a priced
    // question in a currency without one is refused.
    std::map<std::string, std::string> CurrencyIcons;

protected:
    void Initialize() override;
    virtual void SetDefaultValues();
    // Whether this popup answers ShowSignal; a popup of a kind of its own hears only its own
    // signal (and still hides on HideSignal).
    virtual bool AnswersQuestions() const { return true; }

private:
    void ShowPopup(const ShowSignal& signal);
    // Writes the fields above into the template's children.
    void Refresh();
    void Bind();

    std::shared_ptr<Framework::Core::ICurrencyFormatter> currencyFormatter_;
    Action yesCallback_;
    Action noCallback_;
    std::vector<Di::Subscription> subscriptions_;
    bool bound_ = false;
};

}  // namespace Pebblefen::Framework::Ui
