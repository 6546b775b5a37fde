/*
 * Converts world points to canvas points, fits sprites to a size, removes children, turns vectors
 * and writes times as text, without keeping any state. A null transform, image or renderer makes a
 * method do nothing or return zero or an empty list. The methods that remove children walk a
 * snapshot of the child list. The rotations in degrees and those of 3D vectors all end in the one
 * 2D rotation in radians.
 */
#include "core/helpers/GameHelper.h"

#include <cmath>
#include <cctype>
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

// A copy: destroying may change the list being walked.
std::vector<engine::Transform*> Children(engine::Transform* t) {
  if (!t) return {};
  return t->children();
}

// Appending, not "0" + text: g++ 12 warns wrongly about the latter.
void Append(std::string& out, int n, bool leadingZero) {
  if (leadingZero) out += '0';
  out += std::to_string(n);
}

}  // namespace

engine::Vector2 GameHelper::WorldToCanvas(const engine::ui::Canvas* canvas, engine::Vector3 world_position,
                                          const engine::Camera* camera) {
  if (!camera) camera = engine::Camera::main();
  if (!canvas || !camera) return engine::Vector2(0, 0);
  const engine::Vector3 v = camera->WorldToViewportPoint(world_position);
  const engine::Vector2 size = canvas->size();
  // Half the canvas size comes off to measure from the centre: on a canvas 1000 wide, v.x = 0.75
  // gives 750 - 500 = 250, and 0.5 gives 0.
  return engine::Vector2(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f);
}

void GameHelper::SetBool(engine::Animator* /*p*/, std::string_view /*key*/, bool /*value*/) {}

void GameHelper::SetSizeFollowWidth(engine::ui::Image* img, float maxWidth) {
  if (!img || !img->sprite || img->sprite->size.x == 0) return;
  const engine::Vector2 s = img->sprite->size;
  // A 200 by 100 sprite at maxWidth 300 becomes 300 * 100 / 200 = 150 high. The sprite's width is
  // the divisor, hence the test for zero above.
  img->rectTransform()->SetSizeDelta(engine::Vector2(maxWidth, maxWidth * s.y / s.x));
}

void GameHelper::SetSizeFollowHeight(engine::ui::Image* img, float maxHeight) {
  if (!img || !img->sprite || img->sprite->size.y == 0) return;
  const engine::Vector2 s = img->sprite->size;
  img->rectTransform()->SetSizeDelta(engine::Vector2(maxHeight * s.x / s.y, maxHeight));
}

void GameHelper::AlignWithPivot(engine::ui::Image* i) {
  if (!i || !i->sprite) return;
  i->rectTransform()->SetPivot(engine::Vector2(0.5f, 0.5f));
}

void GameHelper::SetSizeX(engine::SpriteRenderer* render, float size) {
  if (!render || render->size.x == 0) return;
  // One factor serves both axes, which keeps the proportions: size 3 for a renderer 2 wide gives a
  // scale of 1.5 in x and y. The old local scale is overwritten, a mirrored x from FlipX included.
  const float s = size / render->size.x;
  render->transform()->SetLocalScale(engine::Vector3(s, s, 0));
}

void GameHelper::SetSizeY(engine::SpriteRenderer* render, float size) {
  if (!render || render->size.y == 0) return;
  const float s = size / render->size.y;
  render->transform()->SetLocalScale(engine::Vector3(s, s, 0));
}

void GameHelper::MoveXY(engine::Transform* t, engine::Vector2 d) {
  if (!t) return;
  engine::Vector3 p = t->position();
  t->SetPosition(engine::Vector3(p.x + d.x, p.y + d.y, 0));
}

std::vector<engine::GameObject*> GameHelper::GetAllChilds(engine::Transform* t) {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* c : Children(t)) out.push_back(c->gameObject());
  return out;
}

void GameHelper::RemoveAllChild(engine::Transform* t) {
  for (engine::Transform* c : Children(t)) engine::Destroy(c->gameObject());
}

void GameHelper::DeleteAllChilds(engine::Transform* t) { RemoveAllChild(t); }

// ortherIndex is a position in the snapshot, so it stays valid while children are being destroyed.
// An index outside the list spares nobody.
void GameHelper::RemoveAllChild2(engine::Transform* t, int ortherIndex) {
  auto children = Children(t);
  for (int i = 0; i < static_cast<int>(children.size()); ++i)
    if (i != ortherIndex) engine::Destroy(children[i]->gameObject());
}

// Compares by identity among direct children only; when obj is null or sits elsewhere, every child
// is destroyed.
void GameHelper::RemoveAllChildOther(engine::Transform* t, engine::GameObject* obj) {
  for (engine::Transform* c : Children(t))
    if (c->gameObject() != obj) engine::Destroy(c->gameObject());
}

void GameHelper::RemoveAllChildOnEditor(engine::Transform* t) {
  for (engine::Transform* c : Children(t)) engine::DestroyImmediate(c->gameObject());
}

void GameHelper::DeleteImmediateAllChilds(engine::Transform* t) { RemoveAllChildOnEditor(t); }

engine::Vector2 GameHelper::Rotate(engine::Vector2 v, float degrees) { return RotateRadians(v, degrees * DegToRad); }

engine::Vector2 GameHelper::RotateRadians(engine::Vector2 v, float radians) {
  float ca = std::cos(radians), sa = std::sin(radians);
  // Positive angles turn from the x axis towards the y axis: (1, 0) turned by 90 degrees gives (0,
  // 1).
  return engine::Vector2(ca * v.x - sa * v.y, ca * v.y + sa * v.x);
}

engine::Vector3 GameHelper::Rotate(engine::Vector3 v, float degrees) { return RotateRadians(v, degrees * DegToRad); }

engine::Vector3 GameHelper::RotateRadians(engine::Vector3 v, float radians) {
  // The turn is about the z axis; the z of v is dropped and comes back as 0.
  engine::Vector2 r = RotateRadians(engine::Vector2(v.x, v.y), radians);
  return engine::Vector3(r.x, r.y, 0);
}

engine::Vector2 GameHelper::Truncate(engine::Vector2 v, float max) { return v.normalized() * max; }

float GameHelper::GetAngle(const engine::Transform* t, engine::Vector3 target) {
  return t ? GetAngle(t->position(), target) : 0;
}

float GameHelper::GetAngle(engine::Vector3 t, engine::Vector3 target) {
  // Taking off 90 makes straight up the zero direction: a target right above gives 90 - 90 = 0,
  // one to the right 0 - 90 = -90. The result is not wrapped and runs from -270 to 90.
  return std::atan2(target.y - t.y, target.x - t.x) * kRadToDeg - 90;
}

float GameHelper::GetAngleZero(const engine::Transform* t, engine::Vector3 target) {
  return t ? GetAngleZero(t->position(), target) : 0;
}

float GameHelper::GetAngleZero(engine::Vector3 t, engine::Vector3 target) {
  // Half a turn away from GetAngle, so straight down is zero: a target right below gives -90 + 90
  // = 0, one right above 180. The range is -90 to 270.
  return std::atan2(target.y - t.y, target.x - t.x) * kRadToDeg + 90;
}

// Measured from the positive x axis, without the quarter turn of the two-point overloads: (0, 1)
// gives 90 here.
float GameHelper::GetAngle(engine::Vector2 t) { return std::atan2(t.y, t.x) * kRadToDeg; }

float GameHelper::GetAngle(engine::Vector3 t) { return std::atan2(t.y, t.x) * kRadToDeg; }

std::vector<engine::Vector3> GameHelper::FlipList(const std::vector<engine::Vector3>& l) {
  std::vector<engine::Vector3> out;
  out.reserve(l.size());
  // Mirrors across the y axis in the same order and flattens z: (2, 3, 5) becomes (-2, 3, 0).
  for (const engine::Vector3& p : l) out.emplace_back(-p.x, p.y, 0);
  return out;
}

engine::Color GameHelper::SetColorAlpha(engine::Color c, float a) { return c.WithAlpha(a); }

std::int64_t GameHelper::CurrentTimeInSecond() {
  engine::World* w = engine::World::current();
  // The current world's clock has precedence; the system's local time stands in while there is no
  // world.
  engine::DateTime now = w ? w->clock.Now() : engine::SystemLocalNow();
  return now.TotalSeconds() - engine::DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
}

std::string GameHelper::FormatTimeMMSS(int second) {
  std::string out;
  // Minutes are not carried into hours: 75 gives 01:15, 3600 gives 60:00 and 6000 gives 100:00.
  // Below 600 seconds the minutes have one digit and need the zero.
  Append(out, second / 60, second < 600);
  out += ':';
  Append(out, second % 60, second % 60 < 10);
  return out;
}

std::string GameHelper::FormatTimeHHMMSS(int second) {
  const int rest = second % 3600;
  std::string out;
  // 35999 is 9:59:59, the last second with a one-digit hour. For 3725 the rest is 125, which gives
  // 01:02:05.
  Append(out, second / 3600, second <= 35999);
  out += ':';
  Append(out, rest / 60, rest < 600);
  out += ':';
  Append(out, second % 60, second % 60 < 10);
  return out;
}

// ToEnum skips values whose text passes this test, so a number in place of a name never matches.
bool GameHelper::IsNumber(std::string_view text) {
  if (text.empty()) return false;
  // The cast matters: isdigit is undefined for a negative char, which bytes outside ASCII can be.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(std::isdigit(static_cast<unsigned char>(text[i])) || (i == 0 && text[i] == '-'))) return false;
  return true;
}

bool GameHelper::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void GameHelper::FlipX(engine::Transform* t) {
  if (!t) return;
  engine::Vector3 s = t->localScale();
  // A toggle: a second call restores the first facing.
  t->SetLocalScale(engine::Vector3(-s.x, s.y, s.z));
}

void GameHelper::FlipX(engine::Transform* t, float dir) {
  if (!t) return;
  engine::Vector3 s = t->localScale();
  // Dropping the sign first makes the facing depend on dir alone, so repeated calls with the same
  // dir change nothing. A dir of 0 gives a positive x.
  float x = std::abs(s.x);
  t->SetLocalScale(engine::Vector3(dir < 0 ? -x : x, s.y, s.z));
}
