/*
 * Answers whether marketing mode is on, asking the stored command-line choice first and the JSON
 * file second.
 */
#include "core/root/BuildSwitches.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace {

// A function-local static, so it is ready on first use whatever the start-up order.
std::optional<bool>& CommandLine() {
  static std::optional<bool> on;
  return on;
}

}  // namespace

void BuildSwitches::SetMarketing(std::optional<bool> on) { CommandLine() = on; }

bool BuildSwitches::Marketing() {
  // An explicit false also wins over the file.
  if (CommandLine()) return *CommandLine();
  const auto path = engine::DataFolder::File(kFileName);
  std::optional<std::string> text = engine::ReadFile(path);
  // A missing file is normal and is not reported.
  if (!text) return false;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Error("Build switches: " + path.string() + ": not a JSON object; marketing stays off");
    return false;
  }
  auto it = j.find("marketing");
  if (it == j.end()) return false;
  if (!it->is_boolean()) {
    engine::Log::Error("Build switches: " + path.string() + ": \"marketing\" must be true or false; it stays off");
    return false;
  }
  return it->get<bool>();
}
