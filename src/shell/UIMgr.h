#pragma once
#include "shell/SceneSingleton.h"

namespace ostrel {

/// The main scene's user-interface manager: a single instance with no members of its own yet.
class UIMgr : public SceneSingleton<UIMgr> {};

} // namespace ostrel
