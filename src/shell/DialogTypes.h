#pragma once

namespace ostrel {

/// Registers the dialog framework's component classes for content by name (DialogMgr).
void RegisterDialogTypes();

} // namespace ostrel
