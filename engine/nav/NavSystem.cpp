/*
 * Builds a Recast navigation mesh from the scene's static colliders and moves agents over it with
 * a Detour crowd. The mesh is made on first need: Sample, Ready and OnFixedStep pass through
 * EnsureBuilt, and a failed build is remembered until Clear. Each fixed step brings outside
 * changes into the crowd, updates it once, then writes the results to the bodies or transforms. An
 * agent's index_ is its slot in the current crowd and -1 means it has none, so a slot must not be
 * used after Clear or a failed Place.
 */
#include "engine/nav/NavSystem.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr int kMaxAgents = 256;
// The crowd is initialised for this radius, so Place and SyncParams cap the agent's own radius to
// it.
constexpr float kMaxAgentRadius = 2;
// The one polygon flag in use: Build sets it on walkable polygons, and filter_ accepts only
// polygons that carry it.
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned char kAgentFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;

// An agent told to stand (no target yet, or a zero velocity) wants no speed: avoidance would
// sample its whole pattern around a zero velocity and give zero, so it is left out.
bool Standing(const dtCrowdAgent* ag) {
  // In this state Detour keeps the requested velocity in targetPos, so the zero that Stop asks for
  // shows up there.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
    return ag->targetPos[0] == 0 && ag->targetPos[1] == 0 && ag->targetPos[2] == 0;
  return ag->targetState == DT_CROWDAGENT_TARGET_NONE && ag->desiredSpeed == 0 && ag->dvel[0] == 0 &&
         ag->dvel[1] == 0 && ag->dvel[2] == 0;
}

// Triangles in the flat layout Recast reads: three floats for a vertex, three indices for a
// triangle.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;

  int Add(const Vector3& v) {
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
    // Index of the vertex just added: with 9 floats stored it is 9 / 3 - 1 = 2.
    return static_cast<int>(verts.size() / 3 - 1);
  }
  // Recast reads a triangle as walkable ground when it faces up: surfaces count from both sides.
  void Tri(int a, int b, int c) {
    const float* A = &verts[static_cast<std::size_t>(a) * 3];
    const float* B = &verts[static_cast<std::size_t>(b) * 3];
    const float* C = &verts[static_cast<std::size_t>(c) * 3];
    float e0[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    float e1[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    // The upward part of the cross product e0 x e1. For A (0,0,0), B (0,0,1), C (1,0,0) it is 1 *
    // 1 - 0 = 1, so the order stays; with B and C exchanged it is -1 and they are swapped back.
    float ny = e0[2] * e1[0] - e0[0] * e1[2];
    tris.push_back(a);
    if (ny >= 0) {
      tris.push_back(b);
      tris.push_back(c);
    } else {
      tris.push_back(c);
      tris.push_back(b);
    }
  }
  // A box given by its centre, half sizes and rotation.
  void Box(const Vector3& c, const Vector3& h, const Quaternion& r) {
    int base = -1;
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (+x, -y,
      // +z). The face table below depends on this numbering.
      Vector3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
      int idx = Add(c + r * corner);
      if (i == 0) base = idx;
    }
    // Each face lists its corners around the edge, so it splits along the first-to-third diagonal.
    // Winding need not be consistent here, as Tri orders every triangle itself.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces) {
      Tri(base + f[0], base + f[1], base + f[2]);
      Tri(base + f[0], base + f[2], base + f[3]);
    }
  }
};

void Collect(const Collider* c, Geometry& g) {
  Transform* t = c->transform();
  Vector3 s = t->lossyScale();
  // Mirrored objects have negative scale; half sizes must stay positive.
  Vector3 as(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
  if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
    g.Box(t->TransformPoint(box->center()), Vector3::Scale(box->size(), as) * 0.5f, t->rotation());
  } else if (auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
    // The mesh's indices count from its own first vertex, so they are shifted past those already
    // collected.
    int base = static_cast<int>(g.verts.size() / 3);
    for (const Vector3& v : mesh->vertices()) g.Add(t->TransformPoint(v));
    const auto& tri = mesh->triangles();
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) g.Tri(base + tri[i], base + tri[i + 1], base + tri[i + 2]);
  } else {
    // Spheres and capsules stand in as the boxes around them.
    Bounds b = c->bounds();
    g.Box(b.center, b.extents, Quaternion::identity);
  }
}

// Distance on the ground plane; height is ignored, so slopes and stairs do not lengthen a path.
float Dist2D(const float* a, const float* b) {
  float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

NavSystem::NavSystem() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkFlag);
  filter_->setExcludeFlags(0);
}

NavSystem::~NavSystem() {
  // Agents still registered are cut loose, so none keeps a pointer to a destroyed system.
  for (NavMeshAgent* a : agents_) {
    a->index_ = -1;
    a->system_ = nullptr;
    a->registered_ = false;
  }
  Clear();
}

NavSystem* NavSystem::Current() {
  World* w = World::current();
  return w ? &w->GetSystem<NavSystem>() : nullptr;
}

void NavSystem::Clear() {
  // Slots die with the crowd, but the agents stay in agents_, which lets the next Build place them
  // again.
  for (NavMeshAgent* a : agents_) a->index_ = -1;
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  crowd_ = nullptr;
  query_ = nullptr;
  mesh_ = nullptr;
  buildFailed_ = false;
}

void NavSystem::OnSceneUnload() { Clear(); }

bool NavSystem::EnsureBuilt() {
  if (mesh_) return true;
  // Without this a scene with no ground would gather its colliders and try again at every fixed
  // step. Clear lifts it, and so does calling Build directly.
  if (buildFailed_) return false;
  return Build();
}

bool NavSystem::Build() {
  Clear();
  Geometry g;
  if (PhysicsSystem* phys = PhysicsSystem::Current()) {
    phys->EnsureBuilt();
    for (Collider* c : phys->colliders()) {
      // Only what stands still and blocks becomes ground: triggers let things through, while
      // bodies and character controllers move.
      if (c->isTrigger() || c->attachedRigidbody() || dynamic_cast<CharacterController*>(c)) continue;
      // The mask has one bit per layer; & 31 keeps the shift within 32 bits. Layer 3 is taken when
      // bit 3 is set.
      if (!((settings.layerMask >> (c->gameObject()->layer & 31)) & 1)) continue;
      Collect(c, g);
    }
  }
  // Failure is assumed from here on, so the early returns below leave it recorded; it is withdrawn
  // once the crowd exists.
  buildFailed_ = true;
  if (g.tris.empty()) return false;

  const int nverts = static_cast<int>(g.verts.size() / 3);
  const int ntris = static_cast<int>(g.tris.size() / 3);
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentMaxSlope;
  // World sizes become whole cells, rounded to the cautious side: height and radius up, climb
  // down. With cells 0.3 high, a height of 2 gives ceil(6.67) = 7 and a climb of 0.4 gives
  // floor(1.33) = 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  // Twelve world units in cells: 48 for a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Both areas count cells: isolated regions under 64 are dropped, and regions under 400 are
  // merged into neighbours where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Six is the most vertices Detour accepts for a polygon; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(g.verts.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  bool ok = false;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  // Runs once: a break at any failed stage jumps to the common frees below, with ok still false.
  do {
    if (!rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) break;
    // Zero means not walkable, and the marking call only sets the triangles that are flat enough.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nverts, g.tris.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nverts, g.tris.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb))
      break;
    // This filter can make spans walkable again, so it must come before the ledge filter, whose
    // result it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) break;
    // Pulls the walkable area back from walls and drops by the agent's radius. An agent is then a
    // point on the mesh, and its centre may follow the border without its side entering the wall.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) break;
    if (!rcBuildDistanceField(&ctx, *chf)) break;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) break;
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) break;
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) break;
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) break;
    // The stages can all succeed and still yield no polygon, for instance when every surface is
    // too steep.
    if (pmesh->npolys == 0) break;
    // Recast leaves the polygon flags at zero, and a polygon without flags is passed over by every
    // query filter.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike their namesakes in cfg, which count cells.
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentMaxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &navData, &navDataSize)) break;
    ok = true;
  } while (false);
  // Freed on success as well as failure: navData holds its own copy of what Detour needs.
  rcFreeHeightField(hf);
  rcFreeCompactHeightfield(chf);
  rcFreeContourSet(cset);
  rcFreePolyMesh(pmesh);
  rcFreePolyMeshDetail(dmesh);
  if (!ok) {
    Log::Warning("NavMesh: nothing walkable to build on");
    return false;
  }
  mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns navData once init succeeds and frees it with itself;
  // after a failed init it is still ours to free.
  if (dtStatusFailed(mesh_->init(navData, navDataSize, DT_TILE_FREE_DATA))) {
    dtFree(navData);
    Clear();
    // Clear has just reset the flag, so it is set again.
    buildFailed_ = true;
    return false;
  }
  // Polygon references belong to one mesh. The new number makes RequestTarget discard points
  // sampled on an earlier one.
  ++builds_;
  query_ = dtAllocNavMeshQuery();
  query_->init(mesh_, 2048);
  crowd_ = dtAllocCrowd();
  crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_);
  buildFailed_ = false;
  // Agents waiting for a mesh enter it where they stand.
  for (NavMeshAgent* a : agents_) {
    // mesh_ is already set, so the Sample inside Place passes EnsureBuilt without starting another
    // build. The new slot has no target, hence the request after it.
    Place(a, a->transform()->position());
    if (a->hasDestination_) RequestTarget(a);
  }
  return true;
}

bool NavSystem::Sample(const Vector3& p, float maxDistance, Vector3& out, unsigned long long* refOut) {
  if (!EnsureBuilt()) return false;
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  float pos[3] = {p.x, p.y, p.z};
  float nearest[3];
  dtPolyRef ref = 0;
  query_->findNearestPoly(pos, ext, filter_.get(), &ref, nearest);
  if (!ref) return false;
  Vector3 n(nearest[0], nearest[1], nearest[2]);
  // The search covers a box, whose corners reach farther than maxDistance. With a limit of 4, a
  // point off by (3, 3, 0) lies in the box but 4.24 away, and is refused. On failure out is left
  // as it was.
  if (Vector3::Distance(n, p) > maxDistance) return false;
  out = n;
  if (refOut) *refOut = ref;
  return true;
}

void NavSystem::AddAgent(NavMeshAgent* a) {
  if (a->registered_) return;
  a->registered_ = true;
  a->system_ = this;
  a->index_ = -1;
  agents_.push_back(a);
  // No build here: in a scene being made, the floor may not be switched on yet.
  if (mesh_) Place(a, a->transform()->position());
}

bool NavSystem::Ready(NavMeshAgent* a) {
  if (!EnsureBuilt()) return false;
  // Catches up an agent that was added before there was a mesh, or that found no ground near it
  // earlier.
  if (a->index_ < 0) Place(a, a->transform()->position());
  return OnMesh(a);
}

void NavSystem::RemoveAgent(NavMeshAgent* a) {
  if (!a->registered_) return;
  if (crowd_ && a->index_ >= 0) crowd_->removeAgent(a->index_);
  a->index_ = -1;
  a->registered_ = false;
  a->system_ = nullptr;
  std::erase(agents_, a);
}

void NavSystem::SyncParams(NavMeshAgent* a) {
  if (!crowd_ || a->index_ < 0) return;
  // Starts from the slot's present parameters, so what Place chose and is not listed here, such as
  // the separation weight, survives.
  dtCrowdAgentParams p = crowd_->getAgent(a->index_)->params;
  p.radius = std::min(a->radius, kMaxAgentRadius);
  p.height = a->height;
  p.maxAcceleration = a->acceleration;
  p.maxSpeed = a->speed;
  p.updateFlags = Standing(crowd_->getAgent(a->index_)) ? kAgentFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE : kAgentFlags;
  crowd_->updateAgentParameters(a->index_, &p);
}

// The old slot is given up before the search, so a failure leaves the agent outside the crowd with
// index_ -1. Success gives a fresh slot without a target; Build and Follow request it again.
bool NavSystem::Place(NavMeshAgent* a, const Vector3& position) {
  if (!crowd_) return false;
  if (a->index_ >= 0) crowd_->removeAgent(a->index_);
  a->index_ = -1;
  Vector3 on;
  // The reach grows with the agent: 4 for a height of 2, 6 for a height of 3.
  if (!Sample(position, std::max(4.0f, 2 * a->height), on)) return false;
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::min(a->radius, kMaxAgentRadius);
  p.height = a->height;
  p.maxAcceleration = a->acceleration;
  p.maxSpeed = a->speed;
  // Both ranges scale with the body: a radius of 0.5 looks 6 units around for neighbours and 15
  // ahead for shortcuts.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = kAgentFlags;
  p.obstacleAvoidanceType = 3;
  // Picks one of the crowd's own filters, which are separate from filter_.
  p.queryFilterType = 0;
  p.userData = a;
  float pos[3] = {on.x, on.y, on.z};
  a->index_ = crowd_->addAgent(pos, &p);
  if (a->index_ < 0) return false;
  // Marks the present position as known, or the next step would take it for a move by someone
  // else.
  a->lastWritten_ = a->transform()->position();
  return true;
}

// False without a slot, without a mesh point within 5 units of the destination, or when Detour
// refuses the request.
bool NavSystem::RequestTarget(NavMeshAgent* a) {
  if (!crowd_ || a->index_ < 0) return false;
  // Agents are often sent to the same place every frame: the mesh point found for it is kept.
  if (!(a->sampleBuild_ == builds_ && a->sampledFor_.x == a->destination_.x && a->sampledFor_.y == a->destination_.y &&
        a->sampledFor_.z == a->destination_.z)) {
    // A failed search is kept too, as reference 0, so an unreachable destination is not searched
    // for again until it or the mesh changes.
    a->sampledRef_ = 0;
    if (!Sample(a->destination_, 5, a->sampledAt_, &a->sampledRef_)) a->sampledRef_ = 0;
    a->sampledFor_ = a->destination_;
    a->sampleBuild_ = builds_;
  }
  if (!a->sampledRef_) return false;
  const Vector3 on = a->sampledAt_;
  const unsigned long long ref = a->sampledRef_;
  // The destination is reachable, so this counts as success, but a stopped agent must not be set
  // moving by it.
  if (a->isStopped_) {
    Stop(a);
    return true;
  }
  float pos[3] = {on.x, on.y, on.z};
  a->arrived_ = false;
  return crowd_->requestMoveTarget(a->index_, static_cast<dtPolyRef>(ref), pos);
}

void NavSystem::Stop(NavMeshAgent* a) {
  if (!crowd_ || a->index_ < 0) return;
  // The zero velocity replaces the move target in the crowd, so walking on takes a new
  // RequestTarget.
  float zero[3] = {0, 0, 0};
  crowd_->requestMoveVelocity(a->index_, zero);
}

float NavSystem::Remaining(const NavMeshAgent* a) const {
  if (!crowd_ || a->index_ < 0 || !a->hasPath_) return 0;
  const dtCrowdAgent* ag = crowd_->getAgent(a->index_);
  float dest[3] = {a->destination_.x, a->destination_.y, a->destination_.z};
  // No corridor to measure: the target is still being planned, or Stop has replaced it with a
  // velocity. The straight distance lets OnFixedStep notice when a held agent has fallen behind.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return Dist2D(ag->npos, dest);
  // Along the next corners, then straight on to the end of the path.
  float d = Dist2D(ag->npos, &ag->cornerVerts[0]);
  // Corners 3 away and then 4 further give 7; if the last is not the path's end and the target
  // lies 5 beyond it, the result is 12.
  for (int i = 1; i < ag->ncorners; ++i) d += Dist2D(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
  const float* last = &ag->cornerVerts[(ag->ncorners - 1) * 3];
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += Dist2D(last, ag->targetPos);
  return d;
}

Vector3 NavSystem::AgentPosition(const NavMeshAgent* a) const {
  if (!crowd_ || a->index_ < 0) return a->transform()->position();
  const float* p = crowd_->getAgent(a->index_)->npos;
  return Vector3(p[0], p[1], p[2]);
}

bool NavSystem::OnMesh(const NavMeshAgent* a) const {
  return crowd_ && a->index_ >= 0 && crowd_->getAgent(a->index_)->state != DT_CROWDAGENT_STATE_INVALID;
}

void NavSystem::Follow(NavMeshAgent* a, const Vector3& p) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(a->index_);
  float pos[3] = {p.x, p.y, p.z};
  if (Dist2D(ag->npos, pos) > 2) {
    // Too far to slide there along the mesh: enter again where it now is.
    bool had = a->hasDestination_;
    Place(a, p);
    if (had) RequestTarget(a);
    return;
  }
  // The move slides over the mesh and stops at its borders, so the corridor may end short of pos.
  // The crowd position is taken from the corridor to keep the two in step.
  ag->corridor.movePosition(pos, query_, filter_.get());
  std::memcpy(ag->npos, ag->corridor.getPos(), sizeof(float) * 3);
}

void NavSystem::OnFixedStep(float dt) {
  if (agents_.empty()) return;
  if (!EnsureBuilt()) return;
  std::vector<NavMeshAgent*>& live = live_;
  live.clear();
  for (NavMeshAgent* a : agents_) {
    // An agent with no ground near it is tried again at every step and sits this one out.
    if (a->index_ < 0 && !Place(a, a->transform()->position())) continue;
    SyncParams(a);
    // Moved by someone else (physics pushing its body, or code): follow on the mesh.
    Vector3 now = a->transform()->position();
    // The limit is squared: moves under 0.0001 units count as rounding. The crowd works at mesh
    // height, so baseOffset is taken off here and added back when writing.
    if (Vector3::SqrMagnitude(now - a->lastWritten_) > 1e-8f) Follow(a, now - Vector3(0, a->baseOffset, 0));
    live.push_back(a);
  }
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : live) {
    // The slot may have been lost since the agent was gathered, and getAgent needs a valid one.
    if (a->index_ < 0) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a->index_);
    a->desiredVelocity_ = Vector3(ag->dvel[0], ag->dvel[1], ag->dvel[2]);
    a->velocity_ = Vector3(ag->vel[0], ag->vel[1], ag->vel[2]);
    if (a->hasDestination_ && !a->isStopped_) {
      float rem = Remaining(a);
      // Stopping and resuming use different limits, so an agent at the edge does not flicker
      // between them. With stoppingDistance 2 and radius 0.5 it stops at 2 and sets off again
      // beyond 2.5. A stoppingDistance of 0 still counts as arrived within 0.01, but sends no
      // Stop.
      if (!a->arrived_ && rem <= std::max(a->stoppingDistance, 0.01f)) {
        a->arrived_ = true;
        if (a->stoppingDistance > 0) Stop(a);
      } else if (a->arrived_ && a->stoppingDistance > 0 && rem > a->stoppingDistance + a->radius) {
        RequestTarget(a);
      }
    }
    Vector3 pos(ag->npos[0], ag->npos[1] + a->baseOffset, ag->npos[2]);
    Transform* t = a->transform();
    if (a->updatePosition) {
      Rigidbody* rb = a->GetComponent<Rigidbody>();
      if (rb && rb->isActiveAndEnabled() && !rb->isKinematic()) {
        // The body moves itself at the agent's pace; gravity keeps its own share.
        Vector3 v = a->velocity_;
        rb->SetVelocity(Vector3(v.x, rb->velocity().y, v.z));
      } else if (rb && rb->isActiveAndEnabled()) {
        rb->MovePosition(pos);
      } else {
        t->SetPosition(pos);
      }
    }
    Vector3 flat(a->velocity_.x, 0, a->velocity_.z);
    // Below a speed of 0.1 the direction is mostly noise, and LookRotation needs a direction that
    // is not zero.
    if (a->updateRotation && flat.sqrMagnitude() > 0.01f) {
      Quaternion want = Quaternion::LookRotation(flat);
      // At 120 degrees per second and a step of 0.02 s the turn is at most 2.4 degrees.
      t->SetRotation(Quaternion::RotateTowards(t->rotation(), want, a->angularSpeed * dt));
    }
    // Records where the object stands now. A dynamic body is moved later by the physics, so the
    // next step sees the difference and Follow takes the crowd agent to where the body really
    // went.
    a->lastWritten_ = t->position();
  }
}

}  // namespace engine
