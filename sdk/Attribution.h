#pragma once
// Stand-in for the attribution SDK: the device id, and named events with text values. Every
// event is appended as a JSON line to "attribution.jsonl" in the data folder, sent to the
// trace ("attribution") and kept in memory for the current world (Recorded()). See
// docs/services.md.
#include <map>
#include <string>
#include <vector>

namespace sdk {

struct AttributionEvent {
  std::string name;
  std::map<std::string, std::string> values;
};

class Attribution {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  // The id the SDK gives this device; the same for the whole install.
  static std::string GetDeviceId();
  static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

  static std::vector<AttributionEvent> Recorded();
  static void ClearRecorded();
};

}  // namespace sdk
