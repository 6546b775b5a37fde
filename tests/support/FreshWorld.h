#pragma once
// What a transform's cached world matrix must equal: the TRS product up the chain, made fresh.
#include "engine/core/Transform.h"

namespace testkit {

inline engine::Matrix4x4 FreshWorld(const engine::Transform* t) {
  using engine::Matrix4x4;
  Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  for (const engine::Transform* p = t->parent(); p; p = p->parent())
    m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

}  // namespace testkit
