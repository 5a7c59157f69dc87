/*
 * Logs a refused action's text, then floats the same text at the screen centre.
 */
#include "army/RefusalMessage.h"

#include <string>

#include "platform/core/Log.h"
#include "shell/GMgr.h"

namespace ostrel {

void RefusalMessage::Show(std::string_view text) {
    Log::Info("Refused: " + std::string(text));
    GMgr::AnimateTxt(std::string(text), GMgr::ScreenCentre());
}

} // namespace ostrel
