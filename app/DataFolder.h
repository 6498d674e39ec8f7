#pragma once
// Where the desktop game keeps its settings and private paintings:
// $XDG_DATA_HOME/tumbletop (else ~/.local/share/tumbletop). Earlier builds
// used SDL's pref path with the name twice (.../Tumbletop/Tumbletop); a store
// found there is moved once.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace tumbletop {

using Environment = std::function<const char*(const char*)>;  // a variable, null when unset

struct DataFolders {
    std::filesystem::path current;  // .../tumbletop
    std::filesystem::path old;      // .../Tumbletop/Tumbletop
};

// Both folders from the environment; empty paths when there is no home folder.
DataFolders desktopDataFolders(const Environment& environment);

// Renames a folder; a test passes one that fails.
using RenameFolder = std::function<void(const std::filesystem::path&, const std::filesystem::path&, std::error_code&)>;

struct DataFolderChoice {
    std::filesystem::path folder;  // the folder to use (created when missing)
    std::string logLine;           // what happened, when there is anything to say
};

// Moves an old store into the current folder when only the old one holds
// anything; keeps both as they are, and uses the current one, when both do;
// and uses the old one where it stands when the move fails.
DataFolderChoice chooseDataFolder(const DataFolders& folders, const RenameFolder& rename = {});

}  // namespace tumbletop
