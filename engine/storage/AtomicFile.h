#pragma once
// Whole-file reads and writes for the player's data. A write goes to a temporary file in the
// same folder, is synced and then renamed over the old file, so a crash or a full disk leaves
// either the old contents or the new, never half of each.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes the bytes in place of the file's contents. On failure the old file is untouched,
// the temporary file is removed, a line is logged and false is returned. Never throws.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes; nothing when it is missing (silently) or cannot be read (logged).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Moves a file that cannot be understood out of the way as "<name>.unreadable-<n>", n being
// the first number not taken, so that an earlier one is never overwritten. Returns the new
// path, or nothing when the file could not be moved (logged).
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);

// For tests: makes the following atomic writes fail at one step, the way a full disk or a
// crash would. Crash stops after the temporary file is written and synced and leaves it there.
enum class AtomicWriteFault { None, Open, Write, Sync, Rename, Crash };
void SetAtomicWriteFaultForTests(AtomicWriteFault fault);

// For benchmarks: off leaves out the flushes to disk (file and folder), to tell their cost
// from the rest of a write. On by default; the game never turns it off.
void SetAtomicWriteFlushForBenchmarks(bool flush);

}  // namespace engine
