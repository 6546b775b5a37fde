/*
 * Moves encoded records between storage and the templates in the header. Writing resolves the
 * path, encodes the object and replaces the file. Both readers gather their bytes whole and hand
 * them to DecodeObject, so file, stream and in-memory input share one decoder. Exceptions caught
 * on the way become a log line plus false or an empty optional.
 */
#include "core/save/DataPersistent.h"

#include <exception>
#include <istream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

std::filesystem::path DataPersistent::FullPath(const std::string& path, bool saveInPersistentFolder) {
  if (!saveInPersistentFolder) return path;
  // Joined as text, so a path with a leading slash still lands under the data folder, where
  // operator/ would drop the folder.
  return engine::DataFolder::Path().string() + "/" + path;
}

bool DataPersistent::WriteObject(const std::string& path, const engine::NrbfClass& object,
                                 bool saveInPersistentFolder) {
  try {
    const std::filesystem::path file = FullPath(path, saveInPersistentFolder);
    // The writer logs why it failed; the old file is left as it was.
    if (!engine::WriteFileAtomic(file, engine::EncodeNrbf(object))) {
      engine::Log::Error("Saving " + file.string() + " failed");
      return false;
    }
    engine::Log::Info("Saving " + file.string() + " success!");
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Saving ") + path + " failed: " + e.what());
    return false;
  }
}

std::optional<engine::NrbfClass> DataPersistent::ReadObject(const std::string& path, bool saveInPersistentFolder) {
  try {
    const std::filesystem::path file = FullPath(path, saveInPersistentFolder);
    // Given an error code, exists returns false instead of throwing, so a check that fails is also
    // logged as a missing file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      LogReadFailure("Could not find file \"" + file.string() + "\"");
      return std::nullopt;
    }
    std::optional<std::string> bytes = engine::ReadFile(file);
    if (!bytes) {
      LogReadFailure("Could not read file \"" + file.string() + "\"");
      return std::nullopt;
    }
    return DecodeObject(std::as_bytes(std::span(bytes->data(), bytes->size())));
  } catch (const std::exception& e) {
    LogReadFailure(e.what());
    return std::nullopt;
  }
}

std::optional<engine::NrbfClass> DataPersistent::ReadObject(std::istream& stream) {
  try {
    // Buffer iterators take the bytes as they are, whitespace included, which formatted extraction
    // would skip and so corrupt binary data.
    std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
      LogReadFailure("the stream could not be read");
      return std::nullopt;
    }
    return DecodeObject(std::as_bytes(std::span(bytes.data(), bytes.size())));
  } catch (const std::exception& e) {
    LogReadFailure(e.what());
    return std::nullopt;
  }
}

// Also called directly for records in memory, so it has its own try rather than relying on the one
// in the readers.
std::optional<engine::NrbfClass> DataPersistent::DecodeObject(std::span<const std::byte> bytes) {
  try {
    std::string error;
    auto object = engine::DecodeNrbf(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error);
    if (!object) LogReadFailure(error);
    return object;
  } catch (const std::exception& e) {
    LogReadFailure(e.what());
    return std::nullopt;
  }
}

void DataPersistent::ClearData(const std::string& path, bool saveInPersistentFolder) {
  std::error_code ec;
  const std::filesystem::path file = FullPath(path, saveInPersistentFolder);
  // Removing a file that does not exist leaves ec clear, so clearing twice logs nothing.
  std::filesystem::remove(file, ec);
  if (ec) engine::Log::Warning("Cannot delete " + file.string() + ": " + ec.message());
}

void DataPersistent::LogReadFailure(const std::string& message) { engine::Log::Warning(message); }
