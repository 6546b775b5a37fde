/*
 * Copies the prefab once per marker and gives each copy its marker's local pose. That pose fits
 * unchanged because copy and marker share the same parent, root.
 */
#include "prototypes/Tmp.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace prototypes {

void Tmp::change() {
  if (!root) return;
  // Counted before the copies are added.
  int markers = root->childCount();
  // Too few markers only logs a warning; the ones that exist still get their copies.
  if (markers < kMarkers) {
    engine::Log::Warning("Tmp: " + std::to_string(markers) + " markers under " + root->gameObject()->name +
                         ", fewer than " + std::to_string(kMarkers));
  }
  if (markers > kMarkers) markers = kMarkers;
  for (int i = 0; i < markers; ++i) {
    engine::Transform* marker = root->GetChild(i);
    engine::GameObject* copy = engine::Instantiate(grumbo, root.get());
    // A copy that could not be made leaves its marker empty and the loop goes on.
    if (!copy) continue;
    copy->transform()->SetLocalPosition(marker->localPosition());
    copy->transform()->SetLocalRotation(marker->localRotation());
  }
}

}  // namespace prototypes
