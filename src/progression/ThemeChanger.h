#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ostrel {

class Battlefield;
class GameObject;

/// The battlefield's background: a copy of one theme template, replaced after every battle load.
/// Levels 0 and 1 show theme 0, levels 2 and 3 theme 1, and so on, starting again after the last.
class ThemeChanger : public Component {
public:
    /// The theme templates, in the order levels use them.
    std::vector<Ref<GameObject>> BGs;
    /// The theme copy now in the scene, or none.
    Ref<GameObject> CurrentBG;

    /// Editor fields "BGs" and "_battlefield".
    void Fields(FieldVisitor& v) override;
    /// Follows the battle cycle's loads.
    void Awake() override;
    /// Stops following them.
    void OnDestroy() override;

    /// Replaces the background with the stored level's theme.
    void LoadBG();
    /// Developer action: replaces the background with theme `index` (an index outside the list
    /// changes nothing).
    void DebugLoadBG(int index);

    /// The theme a level shows among `count` themes: (level / 2) mod count. A negative level (a
    /// damaged or hand-edited store) shows theme 0, and so does an empty list, rather than reading
    /// outside the list or dividing by zero.
    static int ThemeIndexFor(int level, int count);

private:
    void ShowTheme(int index);

    Ref<Battlefield> _battlefield;
};

} // namespace ostrel
