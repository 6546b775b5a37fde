#include "minigames/red_light/AIConeDetection.h"

#include <algorithm>
#include <cmath>

#include "core/root/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "minigames/red_light/Doll.h"
#include "minigames/red_light/PlayerBase.h"
#include "minigames/red_light/RedLightGreenLight.h"

namespace red_light {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
// Around a collider's box: a few centimetres, and a turn far above the rounding of the rays' turns.
constexpr float kCullMargin = 0.05f;
constexpr float kTurnMargin = 0.002f;
}

void AIConeDetection::Start() { InitAIConeDetection(); }

void AIConeDetection::Update() { DrawVisibilityCone2(); }

void AIConeDetection::UpdateAIConeDetection() { DrawVisibilityCone2(); }

void AIConeDetection::InitAIConeDetection() {
  m_goGameObjectIntoCone.clear();
  engine::GameObject* zone = engine::Primitives::Create(engine::PrimitiveType::Cube);
  zone->name = gameObject()->name + "_VisConeMesh";
  m_mConeMesh = std::make_shared<engine::Mesh>(zone->name);
  if (auto* r = zone->GetComponent<engine::MeshRenderer>()) {
    r->mesh = m_mConeMesh;
    if (m_matVisibilityCone) r->SetMaterial(m_matVisibilityCone);
  }
  engine::Vector3 p = zone->transform()->localPosition();
  p.y = m_PostionRedzone_Y;
  zone->transform()->SetLocalPosition(p);
  m_goVisibilityCone = zone;

  const int precision = std::max(1, m_iConeVisibilityPrecision);
  m_iVertMax = precision * 2 + 2;
  m_iTrianglesMax = precision * 2;
  m_vVertices.assign(static_cast<std::size_t>(m_iVertMax), engine::Vector3::zero);
  m_vNormals.assign(static_cast<std::size_t>(m_iVertMax), engine::Vector3::up);
  m_iTriangles.assign(static_cast<std::size_t>(m_iTrianglesMax) * 3, 0);
  m_vUV.assign(m_vVertices.size(), engine::Vector2::zero);

  const float angle = m_fAngleOfView;
  m_fAngleOfView = angle / 2;
  m_fSpan = angle / static_cast<float>(precision) * 2 * kDegToRad;
  m_fStartRadians = (360 - angle) * kDegToRad;

  // The rays keep their turns from the forward, and the fan its triangles.
  m_rayCos.resize(static_cast<std::size_t>(precision) + 1);
  m_raySin.resize(m_rayCos.size());
  m_fCurrentRadians = m_fStartRadians;
  for (std::size_t k = 0; k < m_rayCos.size(); ++k) {
    m_rayCos[k] = std::cos(m_fCurrentRadians);
    m_raySin[k] = std::sin(m_fCurrentRadians);
    m_fCurrentRadians += m_fSpan;
  }
  for (int k = 0; k < precision; ++k) {
    const std::size_t t = static_cast<std::size_t>(k) * 6;
    m_iTriangles[t] = 2 * k;
    m_iTriangles[t + 1] = 2 * k + 3;
    m_iTriangles[t + 2] = 2 * k + 1;
    m_iTriangles[t + 3] = 2 * k + 2;
    m_iTriangles[t + 4] = 2 * k + 3;
    m_iTriangles[t + 5] = 2 * k;
  }
  m_builtVertices.clear();
}

void AIConeDetection::AddHit(engine::GameObject* go) {
  if (std::find(m_goGameObjectIntoCone.begin(), m_goGameObjectIntoCone.end(), go) == m_goGameObjectIntoCone.end())
    m_goGameObjectIntoCone.push_back(go);
}

void AIConeDetection::MarkRaysThatMayHit(const engine::Vector3& origin, const engine::Vector3& f) {
  const std::size_t rays = m_rayCos.size();
  m_rayMayHit.assign(rays, 0);
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Current();
  if (!physics) return;
  // Ray k turns the forward by m_fStartRadians + k * m_fSpan; the fan starts this far from
  // the forward, between -pi and pi.
  float first = m_fStartRadians;
  while (first > kPi) first -= 2 * kPi;
  const float fLen2 = f.x * f.x + f.z * f.z;
  if (fLen2 <= 0) {
    m_rayMayHit.assign(rays, 1);
    return;
  }
  for (engine::Collider* c : physics->colliders()) {
    if (!((m_MaskLayerToIgnore >> (c->gameObject()->layer & 31)) & 1)) continue;
    // The ray only meets what its box reaches, grown by a margin well above any rounding.
    const engine::Bounds b = c->bounds();
    const engine::Vector3 lo = b.min() - engine::Vector3::one * kCullMargin;
    const engine::Vector3 hi = b.max() + engine::Vector3::one * kCullMargin;
    if (origin.y < lo.y || origin.y > hi.y) continue;
    if (origin.x >= lo.x && origin.x <= hi.x && origin.z >= lo.z && origin.z <= hi.z) {
      m_rayMayHit.assign(rays, 1);
      return;
    }
    // The turns that reach the box's corners, around the turn to its centre (the box,
    // seen from outside, spans less than half a turn).
    auto turn = [&](float x, float z) {
      const float px = x - origin.x, pz = z - origin.z;
      return std::atan2(f.x * pz - f.z * px, f.x * px + f.z * pz);
    };
    const float mid = turn(b.center.x, b.center.z);
    float from = 0, to = 0;
    for (int i = 0; i < 4; ++i) {
      float a = turn((i & 1) ? hi.x : lo.x, (i & 2) ? hi.z : lo.z) - mid;
      if (a > kPi) a -= 2 * kPi;
      if (a < -kPi) a += 2 * kPi;
      from = std::min(from, a);
      to = std::max(to, a);
    }
    for (float wrap : {-2 * kPi, 0.0f, 2 * kPi}) {
      const float k0 = std::floor((mid + from - kTurnMargin + wrap - first) / m_fSpan);
      const float k1 = std::ceil((mid + to + kTurnMargin + wrap - first) / m_fSpan);
      if (!std::isfinite(k0) || !std::isfinite(k1)) {
        m_rayMayHit.assign(rays, 1);  // no fan to speak of (a zero angle, a bad forward): cast them all
        return;
      }
      if (k1 < 0 || k0 >= static_cast<float>(rays)) continue;
      const std::size_t a = k0 < 0 ? 0 : static_cast<std::size_t>(k0);
      const std::size_t z = k1 >= static_cast<float>(rays - 1) ? rays - 1 : static_cast<std::size_t>(k1);
      for (std::size_t k = a; k <= z; ++k) m_rayMayHit[k] = 1;
    }
  }
}

void AIConeDetection::DrawVisibilityCone2() {
  if (!m_mConeMesh) return;
  RedLightGreenLight* race = RedLightGreenLight::Current();
  const Doll* doll = race ? race->doll.get() : nullptr;
  const bool checking = doll && doll->isCheckAndKill;
  const bool undying = GameManager::ins && GameManager::ins->isUndying;
  m_goGameObjectIntoCone.clear();
  const engine::Vector3 f = transform()->forward();
  const engine::Vector3 origin = transform()->position();
  if (race) race->listPlayerInRedZone.clear();
  const int precision = m_iTrianglesMax / 2;
  // Most rays pass between the racers: only those that may meet something on the mask are cast.
  if (!m_bIs2D) MarkRaysThatMayHit(origin, f);
  // Neighbouring rays mostly meet the same racer: its PlayerBase is looked up once.
  engine::GameObject* lastHit = nullptr;
  PlayerBase* lastPlayer = nullptr;
  for (int k = 0; k <= precision; ++k) {
    const float c = m_rayCos[static_cast<std::size_t>(k)], s = m_raySin[static_cast<std::size_t>(k)];
    engine::Vector3 d = m_bIs2D ? engine::Vector3(f.x * c - f.y * s, f.x * s + f.y * c, 0)
                                : engine::Vector3(f.x * c - f.z * s, 0, f.x * s + f.z * c);
    d = d.normalized();
    float length = m_fConeLenght;
    if (m_bIs2D) {
      engine::RaycastHit2D hit2 =
          engine::Physics2D::Raycast(engine::Vector2(origin.x, origin.y), engine::Vector2(d.x, d.y),
                                     engine::Mathf::Infinity, m_MaskLayerToIgnore);
      if (hit2.collider && hit2.distance < length) {
        length = hit2.distance;
        AddHit(hit2.collider->gameObject());
      }
    }
    if ((m_bIs2D || m_rayMayHit[static_cast<std::size_t>(k)]) &&
        engine::Physics::Raycast(origin, d, m_hit, engine::Mathf::Infinity, m_MaskLayerToIgnore)) {
      engine::GameObject* hitObject = m_hit.collider->gameObject();
      if (hitObject != lastHit) {
        lastHit = hitObject;
        lastPlayer = hitObject->GetComponent<PlayerBase>();
        if (!lastPlayer) lastPlayer = hitObject->GetComponentInParent<PlayerBase>();
      }
      PlayerBase* player = lastPlayer;
      if (m_player.get() != player) m_player = player;
      if (m_hit.distance < m_fConeLenght) {
        length = m_hit.distance;
        AddHit(hitObject);
        if (player && race) {
          race->listPlayerInRedZone.push_back(player->idChar);
          const bool moving = player->rigid && player->rigid->velocity().magnitude() > 2;
          if (moving && checking && !race->WillBeKill(player->idChar) && player->localZ() >= race->zMin &&
              !(player->idChar == 0 && undying))
            race->listPlayer_WillBeKill.push_back(player->idChar);
        }
      }
    }
    const std::size_t v = static_cast<std::size_t>(k) * 2;
    m_vVertices[v] = m_bHasStartDistance ? origin + d * m_vStartDistanceCone : origin;
    m_vVertices[v + 1] = origin + d * length;
  }
  if (!m_bShowCone) {
    m_mConeMesh->Clear();
    m_builtVertices.clear();
    return;
  }
  // A still field gives the same zone: the mesh is only made again when a ray changed.
  if (m_vVertices == m_builtVertices) return;
  m_builtVertices = m_vVertices;
  BuildZoneMesh(precision + 1);
}

void AIConeDetection::BuildZoneMesh(int rays) {
  constexpr float kTolerance = 0.02f;  // world units: far below a pixel at any distance the camera keeps
  // Whether point p lies within the tolerance of the segment a-b.
  auto near = [](const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 ab = b - a, ap = p - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0 ? std::clamp(engine::Vector3::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).sqrMagnitude() <= kTolerance * kTolerance;
  };
  auto inner = [&](int k) -> const engine::Vector3& { return m_vVertices[static_cast<std::size_t>(k) * 2]; };
  auto outer = [&](int k) -> const engine::Vector3& { return m_vVertices[static_cast<std::size_t>(k) * 2 + 1]; };
  zoneVertices_.clear();
  zoneTriangles_.clear();
  int from = 0;
  zoneVertices_.push_back(inner(0));
  zoneVertices_.push_back(outer(0));
  while (from < rays - 1) {
    // Reach as far as every ray in between still lies on the two straight edges.
    int to = from + 1;
    while (to + 1 < rays) {
      bool straight = true;
      for (int j = from + 1; j <= to && straight; ++j)
        straight = near(inner(j), inner(from), inner(to + 1)) && near(outer(j), outer(from), outer(to + 1));
      if (!straight) break;
      ++to;
    }
    const int k = static_cast<int>(zoneVertices_.size()) - 2;
    zoneVertices_.push_back(inner(to));
    zoneVertices_.push_back(outer(to));
    zoneTriangles_.insert(zoneTriangles_.end(), {k, k + 3, k + 1, k + 2, k + 3, k});
    from = to;
  }
  zoneNormals_.assign(zoneVertices_.size(), engine::Vector3::up);
  m_mConeMesh->Clear();
  m_mConeMesh->SetVertices(zoneVertices_);
  m_mConeMesh->SetTriangles(zoneTriangles_);
  m_mConeMesh->SetNormals(zoneNormals_);
  m_mConeMesh->RecalculateNormals();
}

void AIConeDetection::DisableCone() {
  if (m_mConeMesh) m_mConeMesh->Clear();
  m_builtVertices.clear();
}

}  // namespace red_light
