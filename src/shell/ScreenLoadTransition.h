#pragma once
#include "shell/SceneSingleton.h"

namespace ostrel {

class CanvasGroup;

/// A full-screen cover that fades in over everything and out again.
class ScreenLoadTransition : public SceneSingleton<ScreenLoadTransition> {
public:
    /// Editor field "canvasGroup".
    void Fields(FieldVisitor& v) override;

    /// Covers the screen at once.
    void ShowImmediately();
    /// Fades the cover in over 0.3 s, above its siblings; interactable once covered.
    void Show();
    /// Fades the cover out over 0.15 s, then lets pointers through and deactivates it.
    void Hide();

private:
    Ref<CanvasGroup> canvasGroup;
};

} // namespace ostrel
