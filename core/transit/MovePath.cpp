/*
 * Moves a walker in two stages: Awake starts a single run along a path in the parent's space, and
 * its completion puts the walker at the start of the loop chosen by id and repeats that loop in
 * world space. Each duration is a path length divided by the speed, which with linear easing keeps
 * the pace even between stages. LateUpdate then corrects the rotation that the tween's look-ahead
 * gives.
 */
#include "core/transit/MovePath.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void MovePath::Awake() {
  // Every walker of the crowd walks alike, whatever the scene data held.
  lookat = 0.035f;
  spdMove = 1.5f;
  // Dividing length by speed gives the seconds: 6 units at 1.5 take 4. The speed has to be set
  // before this line.
  tween_ = engine::Tweens::LocalPath(transform(), path, DistancePath() / spdMove);
  tween_->SetLookAhead(lookat);
  tween_->SetEase(engine::Ease::Linear);
  tween_->OnComplete([this] { JoinLoop(); });
}

void MovePath::JoinLoop() {
  const engine::Vector3* start = nullptr;
  const std::vector<engine::Vector3>* loop = nullptr;
  // Each case sets start and loop together, so testing start alone is enough below.
  switch (id) {
    case e_path::path1: start = &start_pos1; loop = &fullPath1; break;
    case e_path::path2: start = &start_pos2; loop = &fullPath2; break;
    case e_path::path3: start = &start_pos3; loop = &fullPath3; break;
    case e_path::path4: start = &start_pos4; loop = &fullPath4; break;
    case e_path::pathBox: start = &start_pos_box; loop = &fullPathBox; break;
  }
  if (!start) return;  // an id outside the loops stays where its path ended
  // The walker is placed before the tween is made, because the loop's length is measured from this
  // point.
  transform()->SetPosition(*start);
  tween_ = engine::Tweens::Path(transform(), *loop, DistanceFullPath(*start, *loop) / spdMove);
  tween_->SetLookAhead(lookat);
  tween_->SetEase(engine::Ease::Linear);
  tween_->SetLoops(-1, engine::LoopType::Restart);
}

// The box keeps its pitch and heading but has its roll fixed; the other walkers keep only their
// heading and so stay upright on slopes.
void MovePath::LateUpdate() {
  engine::Transform* t = transform();
  if (id == e_path::pathBox) {
    const engine::Vector3 e = t->eulerAngles();
    t->SetEulerAngles(engine::Vector3(e.x, e.y, kRollBox));
  } else {
    t->SetLocalEulerAngles(engine::Vector3(0, t->localEulerAngles().y, 0));
  }
}

float MovePath::DistancePath() const {
  if (path.empty()) return 0;
  // The way starts at the walker's place; the points are in its parent's space.
  const engine::Transform* parent = transform()->parent();
  // Converting to world space matches the walker's position and takes in any scale of the parent.
  // Without a parent, local and world are the same.
  auto world = [parent](const engine::Vector3& p) { return parent ? parent->TransformPoint(p) : p; };
  float d = engine::Vector3::Distance(transform()->position(), world(path[0]));
  for (std::size_t i = 1; i < path.size(); ++i) d += engine::Vector3::Distance(world(path[i - 1]), world(path[i]));
  return d;
}

// The leg from startPos to the first point counts too: from (0, 0, 0) through (3, 0, 0) to (3, 0,
// 4) is 3 + 4 = 7. The way back to the start is not included, as the loop restarts by a jump.
float MovePath::DistanceFullPath(engine::Vector3 startPos, const std::vector<engine::Vector3>& fullPath) {
  if (fullPath.empty()) return 0;
  float d = engine::Vector3::Distance(startPos, fullPath[0]);
  for (std::size_t i = 1; i < fullPath.size(); ++i) d += engine::Vector3::Distance(fullPath[i - 1], fullPath[i]);
  return d;
}
