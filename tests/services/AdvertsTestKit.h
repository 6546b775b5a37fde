#pragma once
// Helpers of the advert tests: the root with the analytics front and both advert managers,
// built as the loading scene has them, and what the stand-ins recorded.
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "sdk/AdStage.h"
#include "sdk/Attribution.h"
#include "sdk/Mediation.h"
#include "services/AppOpenAdManager.h"
#include "services/MaxManager.h"
#include "services/ServicesTestKit.h"

namespace adtest {

// The shell with its advert managers; the root's start loads the record, which starts the SDK.
inline MaxManager* BuildAdShell(RootObjectData data = servicestest::Catalogue()) {
  engine::World::current()->BeginBatch();
  BuildRootObject(data);
  auto* go = engine::GameObject::Create("FirebaseManager");
  go->AddComponent<FirebaseManager>();
  go->AddComponent<AppFlyerService>();
  auto* max = engine::GameObject::Create("MaxManager")->AddComponent<MaxManager>();
  engine::GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
  engine::World::current()->EndBatch();
  return max;
}

inline std::vector<std::string> EventNames() {
  std::vector<std::string> out;
  for (auto& r : servicestest::Events()) out.push_back(r.name);
  return out;
}

inline int Count(const std::vector<std::string>& v, const std::string& name) {
  int n = 0;
  for (auto& s : v) n += s == name;
  return n;
}

inline std::vector<std::string> AttributionNames() {
  std::vector<std::string> out;
  for (auto& e : sdk::Attribution::Recorded()) out.push_back(e.name);
  return out;
}

// Trace events of one kind while it lives.
struct TraceOf {
  std::string kind;
  std::vector<nlohmann::ordered_json> seen;
  int sink;
  explicit TraceOf(std::string k) : kind(std::move(k)) {
    sink = engine::Trace::AddSink([this](std::string_view e, const nlohmann::ordered_json& f) {
      if (e == kind) seen.push_back(f);
    });
  }
  ~TraceOf() { engine::Trace::RemoveSink(sink); }
};

}  // namespace adtest
