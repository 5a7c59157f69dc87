#pragma once
#include "platform/core/Routine.h"
#include "shell/Colors.h"
#include "shell/Curves.h"
#include "shell/Dialogs.h"
#include "shell/FixedValues.h"
#include "shell/Fonts.h"
#include "shell/Materials.h"
#include "shell/Meshes.h"
#include "shell/SingletonAsset.h"
#include "shell/Sprites.h"

namespace ostrel {

/// The constants asset: the values the game's code takes from the editor by name, in groups
/// (colours, curves, dialog templates, sprites, materials, nicknames). One is loaded from content;
/// the static accessors read it. Without one each accessor logs a line and gives an empty group.
class Const : public SingletonAsset<Const> {
public:
    /// Cached waits for timed routines (nothing waits on them yet).
    struct WFS {
        static inline const WaitForSeconds POINT_ONE_SECOND{0.1f};
        static inline const WaitForSeconds POINT_TWO_SECOND{0.2f};
        static inline const WaitForSeconds POINT_THREE_SECOND{0.3f};
        static inline const WaitForSeconds POINT_FOUR_SECOND{0.4f};
        static inline const WaitForSeconds POINT_FIVE_SECOND{0.5f};
        static inline const WaitForSeconds POINT_SIX_SECOND{0.6f};
        static inline const WaitForSeconds POINT_SEVEN_SECOND{0.7f};
        static inline const WaitForSeconds POINT_EIGHT_SECOND{0.8f};
        static inline const WaitForSeconds POINT_NINE_SECOND{0.9f};
        static inline const WaitForSeconds SECOND{1.0f};
    };

    /// Editor fields "materials", "fixedValues", "colors", "meshes", "fonts", "sprites", "curves",
    /// "dialogs".
    void Fields(FieldVisitor& v) override;

    static const generated::Materials& Materials();
    static const generated::FixedValues& FixedValues();
    static const generated::Colors& Colors();
    static const generated::Meshes& Meshes();
    static const generated::Fonts& Fonts();
    static const generated::Sprites& Sprites();
    static const generated::Curves& Curves();
    static const generated::Dialogs& Dialogs();

private:
    /// The loaded asset, or (with a log line) an empty one.
    static const Const& Loaded();

    generated::Materials materials;
    generated::FixedValues fixedValues;
    generated::Colors colors;
    generated::Meshes meshes;
    generated::Fonts fonts;
    generated::Sprites sprites;
    generated::Curves curves;
    generated::Dialogs dialogs;
};

} // namespace ostrel
