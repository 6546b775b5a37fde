#pragma once
// A view of the world. Cameras draw in order of `depth` (lowest first) into their viewport
// `rect` (fractions of the window, origin bottom-left).
//
// Point conversions use window pixels with the origin at the bottom left, as
// Input::mousePosition does; the window size comes from Screen. Viewport points are 0..1
// across the camera's rect. For both, z is the distance in front of the camera along its
// forward axis (world units).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderSystem;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  bool orthographic = false;
  float fieldOfView = 60;        // vertical, degrees
  float orthographicSize = 5;    // half the view's height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Rect rect{0, 0, 1, 1};
  int cullingMask = ~0;          // layers drawn

  // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point, unit direction.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const { return ViewportPointToRay(Vector2(viewport.x, viewport.y)); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
