#pragma once
// The doll's eyesight: a fan of rays across a sector in front of it, each cut at the first
// thing it hits, drawn as a flat red zone; it lists the racers inside and, while the doll
// watches, queues the ones it sees moving.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace red_light {

class PlayerBase;

class AIConeDetection : public engine::Behaviour {
 public:
  bool m_bIs2D = false;
  float m_fConeLenght = 5;
  float m_fAngleOfView = 90;
  float m_vStartDistanceCone = 2;
  std::shared_ptr<engine::Material> m_matVisibilityCone;
  bool m_bHasStartDistance = true;
  int m_MaskLayerToIgnore = engine::Physics::DefaultRaycastLayers;
  bool m_bShowCone = true;
  int m_iConeVisibilityPrecision = 3;
  float m_PostionRedzone_Y = 0;

  std::shared_ptr<engine::Mesh> m_mConeMesh;
  std::vector<engine::Vector3> m_vVertices;
  std::vector<engine::Vector3> m_vNormals;
  std::vector<engine::Vector2> m_vUV;
  std::vector<int> m_iTriangles;
  engine::Ref<engine::GameObject> m_goVisibilityCone;
  int m_iVertMax = 0;
  int m_iTrianglesMax = 0;
  float m_fSpan = 0;
  float m_fStartRadians = 0;
  float m_fCurrentRadians = 0;
  engine::Ref<PlayerBase> m_player;
  std::vector<engine::GameObject*> m_goGameObjectIntoCone;
  engine::RaycastHit m_hit;

  void Start() override;
  void Update() override;

  void InitAIConeDetection();
  void DrawVisibilityCone2();
  void UpdateAIConeDetection();
  void DisableCone();
  const std::vector<engine::GameObject*>& GameObjectIntoCone() const { return m_goGameObjectIntoCone; }
  bool Is2D() const { return m_bIs2D; }

 private:
  void AddHit(engine::GameObject* go);
  // The drawn zone: rays whose ends lie on one straight line with their neighbours' (within
  // a couple of centimetres) share one long quad, so the fan costs the renderer far fewer
  // thin triangles and looks the same.
  void BuildZoneMesh(int rays);
  // Marks the rays whose line passes near a collider on the mask; the others cannot hit.
  void MarkRaysThatMayHit(const engine::Vector3& origin, const engine::Vector3& forward);
  std::vector<float> m_rayCos, m_raySin;
  std::vector<char> m_rayMayHit;
  std::vector<engine::Vector3> m_builtVertices;  // the fan the zone mesh was made from
  std::vector<engine::Vector3> zoneVertices_;
  std::vector<engine::Vector3> zoneNormals_;
  std::vector<int> zoneTriangles_;
};

}  // namespace red_light
