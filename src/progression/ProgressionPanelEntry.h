#pragma once
#include "platform/core/Component.h"
#include "progression/ProgressionPanelEntryState.h"

namespace ostrel {

class GameObject;
class Image;
class Text;

/// One level square of the progression strip, with its markers and its label, as the editor set them.
class ProgressionPanelEntry : public Component {
public:
    /// The square coloured by state.
    Ref<Image> square;
    /// Marker objects of the entry.
    Ref<GameObject> skull;
    Ref<GameObject> key;
    /// The entry's level label.
    Ref<Text> levelText;

    /// The level the entry stands for.
    int Level() const { return _level; }
    void SetLevel(int level) { _level = level; }

    /// Editor fields "square", "skull", "key", "levelText" and "Level".
    void Fields(FieldVisitor& v) override;
    /// Colours the square with the constants' colour of the state; any other value changes nothing.
    void SetState(ProgressionPanelEntryState state);

private:
    int _level = 0;
};

} // namespace ostrel
