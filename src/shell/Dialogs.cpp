/*
 * Finds a dialog template by linear search, comparing the run-time class name and skipping empty
 * references.
 */
#include "shell/Dialogs.h"

#include <typeinfo>

namespace ostrel::generated {

BaseDialog* Dialogs::Find(std::string_view className) const {
    for (const Ref<BaseDialog>& dialog : dialogs)
        if (BaseDialog* d = dialog.Get(); d && ReadableTypeName(typeid(*d)) == className) return d;
    return nullptr;
}

} // namespace ostrel::generated
