#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace ostrel {

/// Registers every component and asset class the game's content may name.
void RegisterGameTypes();

/// The content folder: an explicit one, else $OSTREL_CONTENT_DIR, else the nearest "content" folder
/// holding "project.json" beside or above the running program. Empty when none is found.
std::filesystem::path FindContentDir(const std::optional<std::filesystem::path>& explicitDir);

/// Loads the whole content folder into the engine and the figures of its `models` into ModelCatalog, and
/// checks the unit templates the battle needs;
/// returns the error report (empty on success).
std::string LoadGameContent(Engine& engine, const std::filesystem::path& contentDir,
                            const std::vector<std::filesystem::path>& patches = {});

} // namespace ostrel
