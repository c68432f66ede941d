#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

/// What `miravel` was asked to do, read from its arguments.
struct CommandLine {
    /// Exit status of a usage error (bad option or value) and of a failed script.
    static constexpr int EXIT_USAGE = 2;
    /// Exit status when a window is wanted and there is no display to show it on: like a
    /// usage error, it is the way the game was started that must change (--headless).
    static constexpr int EXIT_NO_DISPLAY = 2;
    /// Exit status of a run that could not start or failed (missing assets among others).
    static constexpr int EXIT_FAILURE_TO_RUN = 1;
    /// The game's controls, as `--help` lists them after the options.
    static const char* const CONTROLS;
    /// The most `--frames` takes: a day of frames at 60 a second. A count beyond it is a
    /// typo or an overflow, not a run anyone waits for.
    static constexpr std::uint64_t MAX_FRAMES = 60ull * 60 * 60 * 24;

    bool headless = false;
    int width = 0;  // frame size in pixels; 0: the view's default
    int height = 0;
    /// The writable directory, ending with '/'. Filled with the default when not given.
    std::string dataDirectory;
    /// A script file, or "-" for standard input; empty: no script.
    std::string script;
    std::uint64_t frames = 0;  // 0: no frame limit
    std::string screenshot;
    std::optional<std::uint32_t> seed;
    /// The calendar day the game reads (days since 1970-01-01 UTC); empty: the system clock's.
    std::optional<int> day;
    std::string deviceId;
    bool fullscreen = false;

    /// Reads the arguments into `options`. Returns an exit status when the program should stop
    /// at once (0 after --help or --version, EXIT_USAGE on a usage error, with the message on
    /// `err`), or nothing when it should run.
    static std::optional<int> parse(int argc, const char* const* argv, const std::string& version,
                                    CommandLine& options, std::ostream& out, std::ostream& err);

    /// `$XDG_DATA_HOME/miravel/`, else `$HOME/.local/share/miravel/`; "" when neither is set.
    static std::string defaultDataDirectory();
};
