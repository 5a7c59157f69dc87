#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Field.h"
#include "shell/BaseDialog.h"

namespace ostrel::generated {

/// Every dialog template of the game, one per dialog class, set in the constants asset; the dialog
/// manager makes its dialogs from them.
struct Dialogs {
    std::vector<Ref<BaseDialog>> dialogs;

    void Fields(FieldVisitor& v) { v("dialogs", dialogs); }

    /// The first template that is a T (or derives from it), or null.
    template <class T> T* Get() const;
    /// The first template whose own class is named `className` ("VictoryDialog"), or null.
    BaseDialog* Find(std::string_view className) const;
};

template <class T> T* Dialogs::Get() const {
    for (const Ref<BaseDialog>& dialog : dialogs)
        if (T* t = dynamic_cast<T*>(dialog.Get())) return t;
    return nullptr;
}

} // namespace ostrel::generated
