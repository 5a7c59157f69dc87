#include "shell/SaveNoticeView.h"

#include "persistence/PlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ostrel {

void SaveNoticeView::Fields(FieldVisitor& v) {
    v("panel", panel);
    v("messageText", messageText);
    v("fullMessage", fullMessage);
    v("failedMessage", failedMessage);
}

void SaveNoticeView::Awake() {
    PlayerPrefs::SaveFailedEvent.Add(this, &SaveNoticeView::OnSaveFailed);
}

void SaveNoticeView::OnDestroy() {
    PlayerPrefs::SaveFailedEvent.Remove(this, &SaveNoticeView::OnSaveFailed);
}

void SaveNoticeView::OnSaveFailed(bool deviceFull, bool first) {
    if (!first) return;
    // It stays until tapped: the progress is not being saved for as long as the device stays full.
    StopAllCoroutines();
    Show(deviceFull ? fullMessage : failedMessage);
}

void SaveNoticeView::Show(const std::string& message) {
    GameObject* shown = panel.Get();
    if (!shown) return;
    if (Text* text = messageText.Get(); text && !message.empty()) text->SetText(Wrap(message, LINE_LENGTH));
    shown->SetActive(true);
}

void SaveNoticeView::Start() {
    GameObject* shown = panel.Get();
    if (!shown) return;
    if (Pending.empty()) {
        shown->SetActive(false);
        return;
    }
    // The label's own words are the player's; the store's report, with the file's new name, goes to the
    // command's output and the log. A label left empty shows the report itself.
    if (Text* text = messageText.Get(); text && text->text().empty())
        text->SetText(Wrap(Pending, LINE_LENGTH));
    Pending.clear();
    shown->SetActive(true);
    StartCoroutine(HideLater());
}

void SaveNoticeView::Dismiss() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

std::string SaveNoticeView::Wrap(const std::string& text, size_t columns) {
    std::string out, line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

Routine SaveNoticeView::HideLater() {
    co_await WaitForSecondsRealtime{SHOW_SECONDS};
    Dismiss();
}

} // namespace ostrel
