#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ostrel {

class GameObject;
class Text;

/// Tells the player in the window that the save store found its file damaged when it was opened (the
/// file moved aside and a fresh one started): a panel with the label's message, shown when the main
/// scene starts and gone after a few seconds or at a tap. A label without text shows the store's own
/// report instead. The same panel tells, the first time a save fails after the store last held
/// everything, that the progress cannot be saved (`fullMessage` when the device is full, else
/// `failedMessage`), until tapped; the game keeps trying at its next commits.
class SaveNoticeView : public Component {
public:
    /// Seconds the notice stays up.
    static constexpr float SHOW_SECONDS = 8.0f;
    /// The store's report waiting for the next main scene (set by the start-up code), empty for none.
    static inline std::string Pending;

    /// The panel shown with the message.
    Ref<GameObject> panel;
    /// The message's label.
    Ref<Text> messageText;

    /// What the panel says when a save fails on a full device.
    std::string fullMessage;
    /// What it says when a save fails for another reason.
    std::string failedMessage;

    /// Editor fields "panel", "messageText", "fullMessage" and "failedMessage".
    void Fields(FieldVisitor& v) override;
    /// Listens to failed saves.
    void Awake() override;
    /// Shows the waiting message, once.
    void Start() override;
    /// Stops listening.
    void OnDestroy() override;
    /// A save failed: the notice, when it is the first failure since the store held everything.
    void OnSaveFailed(bool deviceFull, bool first);
    /// Bound to a tap on the panel: hides it.
    void Dismiss();

    /// Characters per line of the shown message.
    static constexpr size_t LINE_LENGTH = 34;
    /// `text` broken into lines of at most `columns` characters at spaces (a longer word, such as a
    /// file path, keeps a line of its own).
    static std::string Wrap(const std::string& text, size_t columns);

private:
    void Show(const std::string& message);
    Routine HideLater();
};

} // namespace ostrel
