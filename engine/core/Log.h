#pragma once
// The engine's log: info, warnings and errors, UTF-8 texts exactly as given.
// Lines go to stderr, to the log file in the data folder and to any added sink
// (the headless driver's trace, a test's capture).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);
  // To the log file and sinks only: for what other libraries say, kept off the console.
  static void WriteQuiet(LogLevel level, std::string_view text);

  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Appends every line to this file (empty path: no file). A file that cannot be opened is
  // reported once and the log goes on without one (false).
  static bool SetFile(const std::filesystem::path& path);
  static void SetStderr(bool on);
  // Lines below this level are not written to stderr (the file and sinks get all).
  static void SetStderrLevel(LogLevel level);
};

// Collects every line written while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  bool ContainsSubstring(LogLevel level, std::string_view part) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sink_ = 0;
};

}  // namespace engine
