#pragma once

namespace ostrel {

/// Registers the dialog framework's component classes and UI methods for content by name
/// (DialogMgr, DialogBackground, ScreenLoadTransition; BaseDialog.Hide for close buttons).
void RegisterDialogTypes();

} // namespace ostrel
