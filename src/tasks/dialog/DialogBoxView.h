#pragma once
// A plain dialog box on DialogStepSignal, until the dialog view of the interface is built: the
// speaker's portrait (on the side the step names) and name, the line, up to four choices (a new
// one marked), the more-text marker, back and skip. A tap on the box asks the dialog to go on, a
// choice picks it; the box closes with the closing step and then hands the dialog back at once.
//
// Template ("Templates/DialogBox"): "Box" (the screen behind the box, dimmed, with a Button: a
// tap anywhere goes on), "Box/Portrait" (Image), "Box/Panel" with "Name" and "Text" (Text),
// "More", "Choices/Choice0".."Choice3" (Buttons with "Label" Text), "btnBack" and "btnSkip".
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "tasks/dialog/DialogSignals.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class DialogBoxView : public Engine::Component {
public:
    static constexpr int ChoiceCount = 4;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData);
    void OnDestroy() override;

    void UpdateStep(const DialogStepSignal& step);
    void AdvanceText();
    void OnChoice(int row);
    void SkipDialog();
    void GoBack();

    bool IsOpen() const { return open_; }
    const std::vector<DialogOption>& Options() const { return options_; }

private:
    Engine::GameObject* Find(const char* path) const;
    void Listen(const char* path, std::function<void()> onClick);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    Di::Subscription subscription_;
    std::vector<DialogOption> options_;
    bool open_ = false;
    bool cutsceneMode_ = false;
};

}  // namespace Pebblefen::Tasks
