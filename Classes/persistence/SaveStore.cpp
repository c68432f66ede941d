/*
 * Reads the save file directly but writes it through a background writer. A failed read or a call
 * to refuse raises a shared flag; the callback queued with each save checks that flag on the
 * writer's thread and moves the old file aside before the new bytes go out. Outcomes come back
 * through update, which turns them into the notice text. Reading, and refusing if need be, has to
 * come before the first save, or that save goes over the old file.
 */
#include "persistence/SaveStore.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/base/AsyncFileWriter.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char may hold in non-ASCII text.
std::string capitals(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

/// Moves the file at `path` aside under a dated name no other file has, then keeps only the
/// newest files moved aside. Runs on the writer's thread.
FileUtils::Status moveAside(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string dated = SaveStore::unreadableName(path, std::time(nullptr));
    std::string target = dated;
    std::error_code error;
    // A dangling symlink does not count as existing, so links are tested separately. If the dated
    // name is taken, the next tries end in -2, then -3.
    for (int n = 2; fs::exists(target, error) || fs::is_symlink(target, error); ++n) {
        target = dated + "-" + std::to_string(n);  // more than one in the same second
    }
    const FileUtils::Status moved = files->moveFile(path, target);
    // Only a failure at the MOVE step means the file is still in place; a failure at a later step
    // falls through to the clean-up.
    if (moved.step == FileUtils::Step::MOVE) {
        if (moved.error == ENOENT) {
            return {};  // gone already (the player moved it): nothing stands in the way
        }
        engine::log("SaveStore: cannot move %s aside to %s (%s); it is kept, and not saved over",
                    path.c_str(), target.c_str(), moved.describe().c_str());
        return moved;
    }
    // In its new place even when the folder's sync failed: the next save says so.
    engine::log("SaveStore: moved %s, which could not be loaded, to %s", path.c_str(),
                target.c_str());

    const fs::path folder = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + SaveStore::UNREADABLE_MARK;
    std::vector<std::string> names;
    if (files->listFolder(folder.string(), names).ok()) {
        std::vector<std::string> kept;
        for (const std::string& name : names) {
            if (name.compare(0, prefix.size(), prefix) == 0) {
                kept.push_back(name);
            }
        }
        // The dates sort as text; the newest first.
        std::sort(kept.begin(), kept.end(), std::greater<>());
        // With seven names sorted newest first, indexes 5 and 6 are removed and 0 to 4 stay.
        for (std::size_t i = SaveStore::KEPT_UNREADABLE; i < kept.size(); ++i) {
            const std::string old = (folder / kept[i]).string();
            if (files->removeFile(old)) {
                engine::log("SaveStore: removed %s, the oldest unreadable save", old.c_str());
            }
        }
    }
    return moved;
}

}  // namespace

// Atomic because refuse sets it on the caller's thread while queued callbacks read and clear it on
// the writer's.
struct SaveStore::InTheWay {
    std::atomic<bool> file{false};
};

SaveStore::SaveStore(std::string path, engine::AsyncFileWriter& writer)
    : path_(std::move(path)), writer_(writer), inTheWay_(std::make_shared<InTheWay>()) {}

SaveStore::~SaveStore() = default;

std::optional<std::string> SaveStore::read() {
    FileUtils::Read read = FileUtils::getInstance()->readFile(path_);
    if (read.isMissing()) {
        return std::nullopt;
    }
    // The file is there but unreadable, so it is flagged like one that does not parse; a missing
    // file returned earlier and raises no flag.
    if (!read.status.ok()) {
        refuse(std::string("cannot read it: ") + read.status.describe());
        return std::nullopt;
    }
    return std::move(read.data);
}

void SaveStore::refuse(const std::string& why) {
    engine::log(
        "SaveStore: %s cannot be loaded (%s); a new game starts, and the file is moved "
        "aside before its first save",
        path_.c_str(), why.c_str());
    inTheWay_->file = true;
}

void SaveStore::save(std::string bytes) {
    if (!savingEnabled_) {
        return;
    }
    // The callback captures copies of the pointer and the path, not this store, so it can still
    // run after the store is gone.
    std::shared_ptr<InTheWay> inTheWay = inTheWay_;
    const std::string path = path_;
    const std::uint64_t ticket =
        writer_.write(path_, std::move(bytes), [inTheWay, path]() -> FileUtils::Status {
            // Checked when the job runs, not when it is queued: once one save has moved the file,
            // later ones go straight to writing.
            if (!inTheWay->file) {
                return {};
            }
            const FileUtils::Status moved = moveAside(path);
            if (moved.step != FileUtils::Step::MOVE) {
                inTheWay->file = false;  // moved (a failed folder sync comes back from the write)
                return {};
            }
            return moved;
        });
    // Zero stands for no save yet. Later saves leave the first ticket alone, as update uses it as
    // a lower bound.
    if (firstTicket_ == 0) {
        firstTicket_ = ticket;
    }
}

bool SaveStore::update() {
    // Results are applied in turn, so the last one decides the notice. A failure followed by a
    // success in one call leaves it empty, and the return value is false if it was empty before.
    const std::string before = notice_;
    for (const engine::AsyncFileWriter::Result& result : writer_.takeResults()) {
        if (firstTicket_ == 0 || result.ticket < firstTicket_ || result.path != path_) {
            continue;  // an earlier game's, or another file's
        }
        if (result.status.ok()) {
            notice_.clear();
        } else if (result.status.step == FileUtils::Step::MOVE) {
            notice_ = std::string(NOTICE_PREFIX) + "CANNOT MOVE THE OLD SAVE (" +
                      capitals(result.status.describe()) + ")";
        } else {
            engine::log("SaveStore: saving %s failed at %s (%s)", path_.c_str(),
                        FileUtils::stepName(result.status.step), result.status.describe().c_str());
            notice_ = NOTICE_PREFIX + capitals(result.status.describe());
        }
    }
    return notice_ != before;
}

bool SaveStore::flush() {
    writer_.flush();
    return update();
}

// UTC keeps the names in time order across time zone and clock changes, which the sort in
// moveAside relies on. Time 0 gives the suffix 19700101-000000.
std::string SaveStore::unreadableName(const std::string& path, std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &utc);
    return path + UNREADABLE_MARK + date;
}
