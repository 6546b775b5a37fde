/*
 * Follows the overlay's visibility through the alpha of a canvas group, found or added on first
 * use and then kept.
 */
#include "meta/MKT_CanvasItem.h"

#include "engine/core/GameObject.h"
#include "meta/MTKCanvas.h"

void MKT_CanvasItem::OnEnable() {
  // With no overlay the element keeps its present alpha.
  if (MTKCanvas::Ins) SetStatus(MTKCanvas::Ins->isShowCanvas);
}

void MKT_CanvasItem::SetStatus(bool b) {
  if (!group) {
    group = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::ui::CanvasGroup>();
  }
  group->alpha = b ? 1.0f : 0.0f;
}
