#include "army/RefusalMessage.h"

#include <string>

#include "platform/core/Log.h"

namespace ostrel {

void RefusalMessage::Show(std::string_view text) {
    Log::Info("Refused: " + std::string(text));
}

} // namespace ostrel
