#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AsyncFileWriter;
}

/// The save file on disk, for the director: reads it at start-up, keeps a file that cannot be
/// loaded out of the way of the new game's saves, hands every save to the file writer, and
/// says whether the last save reached the disk.
///
/// The player's save is never written over unless it was loaded: a file that cannot be read
/// (no permission, an I/O error) or cannot be loaded (it does not parse, it is another
/// device's, the load guard refuses it) is moved aside, to "data.dat.unreadable-<UTC date and
/// time>" beside it, before the first save is written; the newest `KEPT_UNREADABLE` such files
/// are kept. When it cannot even be moved, no save is written, the notice says so, and every
/// later save tries the move again.
///
/// Saves are written on the writer's thread (the move too, right before the write), so the
/// frame that saves never waits for the disk; `update`, once a frame, takes what became of
/// them. `getNotice` is the text the board shows while saving fails: "GAME NOT SAVED: " and
/// the system's reason in capitals; empty once a save reached the disk again.
class SaveStore {
public:
    static constexpr int KEPT_UNREADABLE = 5;
    /// Between the save's name and the date of a file moved aside.
    static constexpr const char* UNREADABLE_MARK = ".unreadable-";
    static constexpr const char* NOTICE_PREFIX = "GAME NOT SAVED: ";

    /// The save at `path` (absolute), written through `writer`.
    SaveStore(std::string path, engine::AsyncFileWriter& writer);
    ~SaveStore();

    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::string& getPath() const { return path_; }

    /// The whole file; nothing when there is none or it cannot be read (a file that is there
    /// but unreadable is then moved aside before the next save).
    std::optional<std::string> read();
    /// The bytes `read` gave cannot be loaded, for the reason given (for the log): the file
    /// is moved aside before the next save.
    void refuse(const std::string& why);

    /// Hands the bytes of a save to the writer. Does nothing while saving is off.
    void save(std::string bytes);
    /// Takes the outcome of the saves that ran since the last call; true when the notice
    /// changed.
    bool update();
    /// Waits until every save handed on so far has run, then takes their outcome as `update`.
    bool flush();
    /// What the board shows (see above); "" while saving works.
    const std::string& getNotice() const { return notice_; }

    /// Off, the game plays on without touching its save (benchmarks compare the frame
    /// without the save against the frame with it). On by default.
    void setSavingEnabled(bool enabled) { savingEnabled_ = enabled; }
    bool isSavingEnabled() const { return savingEnabled_; }

    /// "<path>.unreadable-YYYYMMDD-HHMMSS", the moment in UTC.
    static std::string unreadableName(const std::string& path, std::time_t when);

private:
    /// Shared with the writer's thread: whether a file that could not be loaded still stands
    /// where the save goes. Only the writer's thread clears it, once the move worked.
    struct InTheWay;

    std::string path_;
    engine::AsyncFileWriter& writer_;
    std::shared_ptr<InTheWay> inTheWay_;
    std::string notice_;
    std::uint64_t firstTicket_ = 0;  // the writer's ticket of this store's first save
    bool savingEnabled_ = true;
};
