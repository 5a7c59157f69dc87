#pragma once
#include <string>

namespace ostrel {

/// What a particle system was asked to do, as the effects service writes it down.
enum class FxRecordKind { Play, Stop, Clear, Emit };

/// One line of the effects service's record.
struct FxRecord {
    FxRecordKind kind = FxRecordKind::Play;
    std::string object; ///< name of the particle system's object
    int systemId = 0;   ///< instance id of the particle system
    int count = 0;      ///< particles asked for (Emit), particles removed (Clear, Stop with clear), else 0
    double time = 0;    ///< game time of the call
};

} // namespace ostrel
