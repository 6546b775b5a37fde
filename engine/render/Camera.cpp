/*
 * Keeps the render system's list of enabled cameras and converts points between world, viewport
 * and screen. Screen conversions go through viewport space, which runs from 0 to 1 across
 * pixelRect(), and aspect() comes from that same rectangle. In all of them z is the distance along
 * the camera's forward axis in world units, so a converted point can be converted back.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::Camera() = default;

Camera::~Camera() { if (system_) system_->Remove(system_->cameras, this); }

void Camera::OnEnable() {
  if (!system_) system_ = RenderSystem::Current();
  if (system_) {
    // Kept in the order the cameras came, so "the first camera" is stable.
    system_->cameras.push_back(this);
  }
}

void Camera::OnDisable() {
  if (!system_) return;
  auto& list = system_->cameras;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
  RenderSystem* rs = RenderSystem::Current();
  if (!rs) return nullptr;
  // The first tagged camera in the order of enabling wins; without a tagged one, the first in the
  // list stands in.
  for (Camera* c : rs->cameras)
    if (c->CompareTag("MainCamera")) return c;
  return rs->cameras.empty() ? nullptr : rs->cameras.front();
}

std::vector<Camera*> Camera::allCameras() {
  RenderSystem* rs = RenderSystem::Current();
  if (!rs) return {};
  std::vector<Camera*> out = rs->cameras;
  // Sorts a copy, because main() relies on the order of the system's own list. Cameras of equal
  // depth stay in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Edges are clamped, not the size: on an 800 pixel wide screen, a rect from -0.25 to 0.5 becomes
  // 0 to 400. One wholly off screen ends up with no area.
  float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect.xMax(), 0.0f, 1.0f);
  float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rectangle counts as square, which keeps the projections from dividing by zero.
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::WorldToCamera(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  // orthographicSize is half the view height: 5 at aspect 2 shows 20 by 10 units.
  if (orthographic)
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  // In the camera's own axes (left-handed: x right, y up, z forward).
  Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  float a = aspect();
  if (orthographic) {
    float halfH = orthographicSize, halfW = orthographicSize * a;
    return Vector3(0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z);
  }
  float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Avoids dividing by zero in the camera's plane. Points behind keep their negative z, which
  // mirrors x and y, so check the returned z before using them.
  float z = std::fabs(local.z) > 1e-7f ? local.z : 1e-7f;
  // With a 90 degree field of view t is 1; at aspect 2 the local point (2, 1, 2) gives (0.75,
  // 0.75, 2).
  return Vector3(0.5f + 0.5f * local.x / (z * t * a), 0.5f + 0.5f * local.y / (z * t), local.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  float a = aspect();
  Vector3 local;
  if (orthographic) {
    local = Vector3((v.x * 2 - 1) * orthographicSize * a, (v.y * 2 - 1) * orthographicSize, v.z);
  } else {
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Undoes the perspective division: (0.75, 0.75, 2) gives back (2, 1, 2) in that view. At z 0
    // every x and y lands on the camera itself.
    local = Vector3((v.x * 2 - 1) * t * a * v.z, (v.y * 2 - 1) * t * v.z, v.z);
  }
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return Vector3(r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& v) const {
  Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
  // Orthographic rays are parallel; perspective ones fan out from the camera's position, which
  // needs a near plane above 0 to give a direction.
  if (orthographic) return Ray(nearPoint, transform()->forward());
  return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector2& s) const {
  Vector3 v = ScreenToViewportPoint(Vector3(s.x, s.y, 0));
  return ViewportPointToRay(Vector2(v.x, v.y));
}

}  // namespace engine
