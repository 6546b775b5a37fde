/*
 * Sends each log line to stderr, an optional file and the registered sinks, all kept in one shared
 * state behind a mutex. The level threshold and the quiet form hold back only stderr; the file and
 * the sinks still get the line. LogCapture is a sink that stores entries so they can be searched
 * or counted by level.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  std::ofstream file;
  bool toStderr = true;
  LogLevel stderrLevel = LogLevel::Info;
};

LogState& State() {
  // Built on first use, so logging works even from other static initialisers.
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {

void WriteTo(LogLevel level, std::string_view text, bool console) {
  LogState& s = State();
  LogEntry entry{level, std::string(text)};
  std::vector<Log::Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (console && s.toStderr && level >= s.stderrLevel) {
      // The view need not end in a null byte, so its length is passed to the format.
      std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
      s.file << '[' << LogLevelName(level) << "] " << text << '\n';
      // Flushed per line, so that lines already logged are not lost in a buffer if the process
      // dies.
      s.file.flush();
    }
    sinks.reserve(s.sinks.size());
    // Copies, because a sink may add or remove sinks while the loop below runs.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Sinks run outside the lock so that they may log themselves.
  for (auto& sink : sinks) sink(entry);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) { WriteTo(level, text, true); }

void Log::WriteQuiet(LogLevel level, std::string_view text) { WriteTo(level, text, false); }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

bool Log::SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  {
    // The lock ends with this block because Error() takes the same mutex, which a thread must not
    // lock twice.
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.clear();
    // An empty path just turns file logging off and counts as success.
    if (path.empty()) return true;
    std::error_code ec;
    // Its error is dropped: if the folder is still missing, the open below fails and is reported.
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    if (s.file.is_open()) return true;
    s.file.clear();
  }
  // Told once, here; the lines go on to stderr and the sinks.
  Error("Cannot open the log file '" + path.string() + "'; logging goes on without it");
  return false;
}

void Log::SetStderr(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

void Log::SetStderrLevel(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = level;
}

LogCapture::LogCapture() {
  // The sink holds this, so the destructor must unregister it before entries_ goes away.
  sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text == text) return true;
  return false;
}

bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text.find(part) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.level == level) ++n;
  return n;
}

}  // namespace engine
