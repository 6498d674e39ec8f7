#include "app/DataFolder.h"

namespace tumbletop {

namespace fs = std::filesystem;

namespace {

bool holdsAnything(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec) && !ec;
}

void renameFolder(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::rename(from, to, ec);
}

}  // namespace

DataFolders desktopDataFolders(const Environment& environment) {
    const char* dataHome = environment("XDG_DATA_HOME");
    const char* home = environment("HOME");
    fs::path base;
    // The XDG rule: only an absolute $XDG_DATA_HOME counts.
    if (dataHome && dataHome[0] == '/')
        base = dataHome;
    else if (home && home[0] != '\0')
        base = fs::path(home) / ".local" / "share";
    if (base.empty()) return {};
    return {base / "tumbletop", base / "Tumbletop" / "Tumbletop"};
}

DataFolderChoice chooseDataFolder(const DataFolders& folders, const RenameFolder& rename) {
    DataFolderChoice choice{folders.current, ""};
    if (folders.current.empty() || !holdsAnything(folders.old)) return choice;
    if (holdsAnything(folders.current)) {
        choice.logLine = "data folder: " + folders.current.string() + " is used; the older " + folders.old.string() +
                         " is left as it is";
        return choice;
    }
    std::error_code ec;
    fs::remove(folders.current, ec);  // an empty folder left by an earlier start is in the way of the rename
    ec.clear();
    (rename ? rename : renameFolder)(folders.old, folders.current, ec);
    if (ec) {
        choice.folder = folders.old;
        choice.logLine = "data folder: could not move " + folders.old.string() + " to " + folders.current.string() +
                         " (" + ec.message() + "); using it where it is";
        return choice;
    }
    // The parent of the old folder was the doubled name's first half: remove it once empty.
    fs::remove(folders.old.parent_path(), ec);
    choice.logLine = "data folder: moved " + folders.old.string() + " to " + folders.current.string();
    return choice;
}

}  // namespace tumbletop
