// Files and the persistent data folder. Every write the game keeps goes through writeFileAtomic.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::Files {

// Whole file; nothing when it is missing, a directory or unreadable.
std::optional<std::string> readFile(const std::string& path);

// Plain overwrite: a crash in the middle leaves a partial file. For scratch output only.
bool writeFile(const std::string& path, std::string_view bytes);

// Temp file in the same folder, write, fsync, rename over `path`, fsync the folder.
// False when the new content is not durably in place; any failure before the rename
// leaves the old file untouched and removes the temp file.
bool writeFileAtomic(const std::string& path, std::string_view bytes);
bool writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes);

// Removes the temp files writeFileAtomic leaves when the process dies mid-write
// (".<name>.tmp-XXXXXX" in `dir`), and nothing else. Returns how many went. Call at
// start-up, before anything writes there.
int removeStaleTempFiles(const std::string& dir);

// True for an existing path that is not a directory.
bool fileExists(const std::string& path);
// True when a file was removed.
bool removeFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
// True when the directory exists afterwards.
bool makeDirs(const std::string& path);
// Entry names (not paths), sorted; empty when the folder is missing.
std::vector<std::string> listDir(const std::string& path);

// The persistent data folder: the --data-dir option, else $XDG_DATA_HOME/gridtanks,
// else ~/.local/share/gridtanks. Created on first use.
void setDataDir(std::string dir);
std::string dataDir();

}  // namespace eng::Files
