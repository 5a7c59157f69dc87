#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// The developer buttons that reach into the main scene: preview the enemy army of the level below
/// or above (the stored level stays), and show the next background theme. The panel comes from the
/// first scene, so it finds its targets when a button is pressed.
class DeveloperPanel : public Component {
public:
    /// Previews the army of the level below the one shown (not below 0).
    void Dev_LevelDown();
    /// Previews the army of the level above the one shown.
    void Dev_LevelUp();
    /// Shows the next background theme.
    void Dev_NextTheme();

    /// The level whose army the last preview showed, or -1 before the first.
    int PreviewLevel() const { return _previewLevel; }

private:
    void Preview(int step);

    int _previewLevel = -1;
    int _theme = 0;
};

} // namespace ostrel
