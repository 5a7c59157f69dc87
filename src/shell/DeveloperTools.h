#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ostrel {

class GameObject;

/// The developer panel of the first scene. Decided once per launch (see ResolutionScript), developer
/// mode keeps this object alive across every scene load: a button that shows or hides the developer
/// buttons, and one that deletes every stored preference and the typed save store.
class DeveloperTools : public Component {
public:
    /// Developer mode for this run: set at start-up, read by the application settings.
    static inline bool DebugMode = false;

    /// The object holding the developer buttons.
    Ref<GameObject> buttonsWrapper;
    /// The panel's own user-interface dispatcher object, when it has one: removed when the initial
    /// scene loads, so the surviving panel brings no second dispatcher into it.
    Ref<GameObject> eventSystem;

    /// Editor fields "buttonsWrapper" and "eventSystem".
    void Fields(FieldVisitor& v) override;
    /// Survives scene loads and follows them.
    void Awake() override;
    /// Stops following scene loads.
    void OnDestroy() override;

    /// Removes the panel's own dispatcher when the initial scene has loaded in developer mode.
    void OnSceneLoaded(const std::string& scene);
    /// Shows the developer buttons if hidden, hides them if shown.
    void ToggleButtonsWrapper();
    /// Deletes every key of the preferences store and every value of the typed save store, so the
    /// next launch is like the first (all progress, the board, the cards, the settings, start-up keys).
    void Dev_DeletePreferences();

private:
    SubscriptionId _sceneLoaded;
};

} // namespace ostrel
