#include "shell/ShellTypes.h"

#include "platform/core/TypeRegistry.h"
#include "shell/AudioManager.h"
#include "shell/GameSettings.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

void RegisterShellTypes() {
    TypeRegistry::RegisterComponent<GameSettings>();
    TypeRegistry::RegisterComponent<AudioManager>();
    TypeRegistry::RegisterComponent<VibrationMgr>();
}

} // namespace ostrel
