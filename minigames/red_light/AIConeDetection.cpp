#include "minigames/red_light/AIConeDetection.h"

#include <algorithm>
#include <cmath>

#include "core/root/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "minigames/red_light/Doll.h"
#include "minigames/red_light/PlayerBase.h"
#include "minigames/red_light/RedLightGreenLight.h"

namespace red_light {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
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
}

void AIConeDetection::AddHit(engine::GameObject* go) {
  if (std::find(m_goGameObjectIntoCone.begin(), m_goGameObjectIntoCone.end(), go) == m_goGameObjectIntoCone.end())
    m_goGameObjectIntoCone.push_back(go);
}

void AIConeDetection::DrawVisibilityCone2() {
  if (!m_mConeMesh) return;
  RedLightGreenLight* race = RedLightGreenLight::Current();
  const Doll* doll = race ? race->doll.get() : nullptr;
  const bool checking = doll && doll->isCheckAndKill;
  const bool undying = GameManager::ins && GameManager::ins->isUndying;
  m_goGameObjectIntoCone.clear();
  m_fCurrentRadians = m_fStartRadians;
  const engine::Vector3 f = transform()->forward();
  const engine::Vector3 origin = transform()->position();
  if (race) race->listPlayerInRedZone.clear();
  const int precision = m_iTrianglesMax / 2;
  for (int k = 0; k <= precision; ++k) {
    const float c = std::cos(m_fCurrentRadians), s = std::sin(m_fCurrentRadians);
    engine::Vector3 d = m_bIs2D ? engine::Vector3(f.x * c - f.y * s, f.x * s + f.y * c, 0)
                                : engine::Vector3(f.x * c - f.z * s, 0, f.x * s + f.z * c);
    d = d.normalized();
    m_fCurrentRadians += m_fSpan;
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
    if (engine::Physics::Raycast(origin, d, m_hit, engine::Mathf::Infinity, m_MaskLayerToIgnore)) {
      engine::GameObject* hitObject = m_hit.collider->gameObject();
      PlayerBase* player = hitObject->GetComponent<PlayerBase>();
      if (!player) player = hitObject->GetComponentInParent<PlayerBase>();
      m_player = player;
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
    return;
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
}

}  // namespace red_light
