/*
 * Turns the program's arguments into a filled CommandLine or an exit status. Options are declared
 * on a CLI11 parser with references into the caller's struct, so parsing writes straight into it,
 * while size, day and seed go through callbacks. The text helpers report failure by returning
 * false, and the callbacks turn that into a CLI11 error that ends in the one catch block. Rules
 * that span several options are checked after parsing, and the data directory is settled last.
 */
#include "shell/CommandLine.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/GLViewSDL.h"
#include "model/ModelClock.h"

const char* const CommandLine::CONTROLS =
    "Controls:\n"
    "  Arrow keys, W A S D, h j k l  swipe the gems left, right, up or down\n"
    "  Mouse                         drag on the board to swipe; click to press a button\n"
    "  Escape, Backspace             back: open the menu, close a panel\n"
    "  F11, Alt+Enter                full screen on and off (Escape stays back)\n"
    "  Ctrl+Q                        quit\n"
    "  Game controller               d-pad or left stick to swipe; B or Back for back\n";

namespace {

// Limit for each side of a size, tested while the values are still long, so the narrowing to int
// cannot lose anything.
constexpr int MAX_FRAME_PIXELS = 16384;

/// Reads "WxH" (two positive whole numbers); false when the text is anything else.
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x. "x800" and "450x" are refused here because one side is empty; in
    // "450x800x2" the second x fails the digit test below.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    // std::stol would accept leading spaces and a sign, and would stop quietly at trailing
    // letters, so every character but the separator must be a digit first.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != x && (text[i] < '0' || text[i] > '9')) {
            return false;
        }
    }
    try {
        const long w = std::stol(text.substr(0, x));
        const long h = std::stol(text.substr(x + 1));
        if (w <= 0 || h <= 0 || w > MAX_FRAME_PIXELS || h > MAX_FRAME_PIXELS) {
            return false;
        }
        // The outputs are written only once both sides have passed, so a refused text leaves the
        // caller's values alone.
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    } catch (const std::exception&) {
        return false;  // too many digits
    }
    return true;
}

// True when the count characters starting at from exist and are all digits. A count of zero is
// false, which keeps an empty text from passing as a number.
bool allDigits(const std::string& text, std::size_t from, std::size_t count) {
    if (count == 0 || from + count > text.size()) {
        return false;
    }
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

/// Reads a calendar day: a day number (whole days since 1970-01-01 UTC) or a date
/// YYYY-MM-DD, from 1970-01-01 to the last day a save holds; false for anything else.
bool parseDay(const std::string& text, int& day) {
    // Stays -1 when neither form matches, so unrecognised text is turned down by the range check
    // at the end.
    long number = -1;
    // The length limit keeps std::stol far from overflow, so no try block is needed here. A date
    // without dashes, such as 20230228, has eight digits and is refused rather than read as a day
    // number.
    if (allDigits(text, 0, text.size()) && text.size() <= 7) {
        number = std::stol(text);
    } else if (text.size() == 10 && allDigits(text, 0, 4) && text[4] == '-' &&
               allDigits(text, 5, 2) && text[7] == '-' && allDigits(text, 8, 2)) {
        using namespace std::chrono;
        // The fixed positions were all checked as digits above, so these conversions cannot throw.
        const year_month_day date{
            year{std::stoi(text.substr(0, 4))},
            month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
            std::chrono::day{static_cast<unsigned>(std::stoi(text.substr(8)))}};
        if (!date.ok()) {
            return false;  // 2023-02-29, month 13 and the like
        }
        // Counts whole days from the epoch: 1970-01-02 gives 1 and 2000-01-01 gives 10957, while
        // 1969-12-31 gives -1 and fails the check below.
        number = sys_days{date}.time_since_epoch().count();
    }
    if (number < 0 || number > ModelClock::LAST_DAY) {
        return false;
    }
    day = static_cast<int>(number);
    return true;
}

/// What --size means, with the window's real default and minimum.
std::string sizeHelp() {
    using Window = engine::GLViewSDL;
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    return "Window size in screen points (default " +
           size(Window::DEFAULT_WIDTH, Window::DEFAULT_HEIGHT) +
           ", less on a screen too small for it; resizable down to " +
           size(Window::MIN_WIDTH, Window::MIN_HEIGHT) +
           "); with --headless the frame in pixels (default " +
           size(static_cast<int>(engine::GLViewHeadless::DEFAULT_WIDTH),
                static_cast<int>(engine::GLViewHeadless::DEFAULT_HEIGHT)) +
           ")";
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

}  // namespace

// An XDG_DATA_HOME of "/data" gives "/data/miravel/"; a relative one such as "data" is passed over
// and HOME is used. HOME itself is only required to be non-empty.
std::string CommandLine::defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {  // relative values are invalid by the XDG rules
        return withSlash(xdg) + "miravel/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return withSlash(home) + ".local/share/miravel/";
    }
    return "";
}

// The struct is not reset first, so fields of options that were not given keep what the caller had
// in them. After a failure it may be partly filled and should not be used.
std::optional<int> CommandLine::parse(int argc, const char* const* argv, const std::string& version,
                                      CommandLine& options, std::ostream& out, std::ostream& err) {
    CLI::App app("Miravel: slide and merge the gems.", "miravel");
    app.set_version_flag("--version", "miravel " + version);
    app.add_flag("--headless", options.headless,
                 "No window, no GPU, no sound device; a fixed 1/60 s clock");
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               if (!parseSize(text, options.width, options.height)) {
                   // ValidationError is a ParseError, so it leaves app.parse and is reported like
                   // any other bad argument.
                   throw CLI::ValidationError(
                       "--size",
                       "expected WIDTHxHEIGHT in pixels (such as 450x800), got '" + text + "'");
               }
           },
           sizeHelp())
        ->type_name("WxH");
    app.add_option("--data-dir", options.dataDirectory,
                   "Where the game keeps its files (default $XDG_DATA_HOME/miravel/)")
        ->type_name("DIR");
    app.add_option("--script", options.script,
                   "Run the automation script FILE ('-': standard input), then exit")
        ->type_name("FILE");
    // The lower bound of 1 refuses an explicit 0, leaving 0 in the field to mean that the option
    // was absent.
    app.add_option("--frames", options.frames, "Run this many frames (after the script), then exit")
        ->check(CLI::Range(std::uint64_t{1}, MAX_FRAMES));
    app.add_option("--screenshot", options.screenshot,
                   "Write the last frame to this PNG file (window only)")
        ->type_name("FILE");
    // Stored through a callback into an optional, so a seed of 0 is still told apart from no seed.
    app.add_option_function<std::uint32_t>(
           "--seed", [&options](const std::uint32_t& seed) { options.seed = seed; },
           "Draw every random pick from one generator seeded with N (replays, tests)")
        ->type_name("N");
    app.add_option_function<std::string>(
           "--day",
           [&options](const std::string& text) {
               int day = 0;
               if (!parseDay(text, day)) {
                   throw CLI::ValidationError(
                       "--day",
                       "expected a date YYYY-MM-DD from 1970-01-01 to 9999-12-31, or "
                       "its day number (days since 1970-01-01), got '" +
                           text + "'");
               }
               options.day = day;
           },
           "Play as if the calendar showed this day, UTC (the daily bonus; replays, tests)")
        ->type_name("DATE");
    app.add_option("--device-id", options.deviceId, "Use ID as the device id (scrambles the save)")
        ->type_name("ID");
    app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen");
    app.footer(CONTROLS);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or version text to out, or the error to err. CLI11 has a
        // different non-zero code for each kind of error; they are folded into one usage status.
        const int status = app.exit(error, out, err);
        // --help and --version end here too, successfully; everything else is a usage error.
        return status == 0 ? 0 : EXIT_USAGE;
    }
    // This and the next check need the final values of several options, so they work whatever
    // order the arguments came in.
    if (options.headless && !options.screenshot.empty()) {
        err << "miravel: --screenshot needs the window (no --headless)\n";
        return EXIT_USAGE;
    }
    if (options.headless && options.frames == 0 && options.script.empty()) {
        // A headless run has no window to close: something has to end it.
        err << "miravel: --headless needs --script FILE or --frames N\n";
        return EXIT_USAGE;
    }
    // The environment is consulted only when no directory was given, so a missing HOME does not
    // matter to a run with --data-dir.
    if (options.dataDirectory.empty()) {
        options.dataDirectory = defaultDataDirectory();
        if (options.dataDirectory.empty()) {
            err << "miravel: no data directory: set HOME or XDG_DATA_HOME, or pass --data-dir\n";
            return EXIT_USAGE;
        }
    }
    // A given "saves" becomes "saves/"; the default already ends with a slash and is unchanged.
    options.dataDirectory = withSlash(options.dataDirectory);
    return std::nullopt;
}
