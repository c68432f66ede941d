#pragma once

#include <optional>
#include <string>

/// The folder of the player's files, checked once at start-up, before any game starts.
///
/// `prepare` makes the folder's path absolute against the working folder of that moment (the
/// game reads and writes the player's files by that path alone, never along the asset search
/// paths, so a relative `--data-dir` or `HOME` names the same files on every start), makes the
/// folder when it is missing, and checks that it can be listed and read and that a file can be
/// made in it. It also refuses a folder standing where the save file belongs, and removes what
/// writes of earlier runs left behind when they were cut off ("data.dat.tmp-<pid>" and the
/// like for every file of the folder).
class DataDirectory {
public:
    /// The save file's name inside the folder.
    static constexpr const char* SAVE_FILE = "data.dat";

    /// What `prepare` found: the absolute folder (ending with '/'), or why it cannot be used
    /// (one line, ready for the player, naming the folder and the system's reason).
    struct Prepared {
        std::string directory;
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static Prepared prepare(const std::string& directory);

    /// `directory` made absolute against the working folder and tidied ("a/./b/../c" is
    /// "a/c"), ending with '/'; "" for an empty path.
    static std::string makeAbsolute(const std::string& directory);
};
