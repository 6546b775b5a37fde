#include "prototypes/InitManager.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace prototypes {

using engine::Vector3;

namespace {

engine::GameObject* CopyAt(const engine::Prefab& prefab, Vector3 at) {
  engine::GameObject* copy = engine::Instantiate(prefab);
  if (copy) copy->transform()->SetPositionAndRotation(at, engine::Quaternion::identity);
  return copy;
}

void LogDistance(float d) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", d);
  engine::Log::Info(text);
}

}  // namespace

void InitManager::Init() {
  for (size_t j = 1; j < points.size(); ++j) {
    const Vector3 segment = points[j] - points[j - 1];
    distances.push_back(segment.magnitude());
    directions.push_back(segment.normalized());
  }
  for (float d : distances) allDistance += d;
  if (points.empty() || soLuong_prefab <= 0) return;

  const float step = allDistance / static_cast<float>(soLuong_prefab);
  Vector3 p = points[0];
  size_t s = 0;
  for (int i = 0; i < soLuong_prefab; ++i) {
    // A path of one point has no segment: every copy stands on it.
    const Vector3 at = directions.empty() ? p : p + directions[s] * step;
    engine::GameObject* copy = CopyAt(prefab, at);
    Vector3 placed = at;
    const float d = Vector3::Distance(at, points[s]);
    LogDistance(d);
    // Past the end of the segment: the rest of the step goes on along the next one. Past the end
    // of the last one, the copy stays on the last segment's line.
    if (!directions.empty() && d > distances[s] + kCornerSlack && s + 1 < directions.size()) {
      placed = points[s + 1] + directions[s + 1] * (step - Vector3::Distance(p, points[s + 1]));
      if (copy) copy->transform()->SetPosition(placed);
      ++s;
    }
    p = placed;
  }
}

}  // namespace prototypes
