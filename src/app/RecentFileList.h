#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace sorrelby::app {

// One record of the shared recent-file list KTRFileList.txt.
struct RecentFileRecord {
    std::string typeWord; // "spi" / "sps"
    std::string path;
    std::string savedAt; // short date and time, as text
};

class RecentFileError : public std::runtime_error {
public:
    RecentFileError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

std::vector<RecentFileRecord> ReadRecentFiles(const std::filesystem::path& programFolder);

// Records a saved file in programFolder/KTRFileList.txt: the record of the same path
// (letter case ignored) is rewritten with its own type word and the given time, else one
// record is appended. The list is rewritten through ktrlist.tmp. Throws RecentFileError;
// the window shows "Problem saving to KTR list".
void RecordRecentFile(const std::filesystem::path& programFolder, const std::string& path, const std::string& typeWord,
                      const std::string& savedAt = {});

// The records newest first by their saved time (records whose time cannot be read last, in
// list order), at most `limit` of them, each path once.
std::vector<RecentFileRecord> NewestRecentFiles(std::vector<RecentFileRecord> records, std::size_t limit);

// Now in the short date and time form the list uses: "12/31/2026 14:05:09".
std::string ShortDateTimeNow();

} // namespace sorrelby::app
