/*
 * Runs the match as a cycle of waves driven from Update. While demNguocHienThiTheBai is set the
 * pictures are shown; then demNguocBaGiay takes over, TVs[0] shows the wanted picture and the bots
 * choose. At its end CheckEndWave drops the tiles not flagged in planesAlive, and WaveStart sets
 * up the next wave three seconds later. The match ends when thoiGian36s runs out or soBotConSong
 * reaches 0. RevivePlayer can re-enter the cycle at any of its three stages.
 */
#include "minigames/perfect_match/PerfectMatch_GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/perfect_match/PerfectMatch_Bot.h"
#include "minigames/perfect_match/PerfectMatch_CopyMotion.h"
#include "minigames/perfect_match/PerfectMatch_DynamicJoystick.h"
#include "minigames/perfect_match/PerfectMatch_LevelManager.h"
#include "minigames/perfect_match/PerfectMatch_Player.h"
#include "minigames/perfect_match/PerfectMatch_PlayerControll.h"
#include "minigames/perfect_match/PerfectMatch_UIManager.h"

namespace perfect_match {

engine::Ref<PerfectMatch_GameManager> PerfectMatch_GameManager::ins;

namespace {

constexpr float kTileHeight = -0.3f;
// A dropped tile ends at -0.3 - 6.9 = -7.2.
constexpr float kDropDepth = 6.9f;
// Has to match the upper end of the random count in SetUpWave.
constexpr int kMaxPictures = 5;

int LevelMinigame() { return GameManager::ins ? GameManager::ins->levelMinigame : 0; }

// Switches the picture's renderer and nothing else, so the tile underneath stays solid.
void ShowFace(engine::MeshRenderer* face, bool on) {
  if (face) face->SetEnabled(on);
}

}  // namespace

void PerfectMatch_GameManager::Awake() { ins = this; }

void PerfectMatch_GameManager::OnDestroy() {
  // Clears the reference just when it is still this one, so a manager that has since taken over is
  // kept.
  if (ins.get() == this) ins = nullptr;
}

// The planes are the picture faces; the tile that moves and carries the collider is the parent. An
// index out of range or an empty slot gives null, so callers test the result.
engine::Transform* PerfectMatch_GameManager::Tile(std::size_t i) const {
  if (i >= planes.size() || !planes[i]) return nullptr;
  return planes[i]->transform()->parent();
}

void PerfectMatch_GameManager::Start() {
  // A set of fewer pictures than a wave may draw, or more flags than tiles, is a fault of the
  // scene: said once, and the draws below stay inside what there is.
  const std::vector<MaterialPtr>* sets[] = {&im1, &im2, &im3, &im4};
  for (int k = 0; k < 4; ++k)
    if (sets[k]->size() < static_cast<std::size_t>(kMaxPictures))
      engine::Log::Error("Perfect match: picture set im" + std::to_string(k + 1) + " holds " +
                         std::to_string(sets[k]->size()) + " pictures, fewer than " + std::to_string(kMaxPictures));
  if (planesAlive.size() > planes.size())
    engine::Log::Error("Perfect match: " + std::to_string(planesAlive.size()) + " tile flags for " +
                       std::to_string(planes.size()) + " tiles");

  if (LevelMinigame() == 0 && pm_tut_ob) {
    // The listener holds a Ref and tests it, so a click that comes after the manager is gone does
    // nothing.
    engine::Ref<PerfectMatch_GameManager> self(this);
    pm_tut_ob->onClick.AddListener([self] {
      if (self) self->Onclick_pmtut();
    });
    if (engine::PlayerPrefs::GetInt("pm_tut", 0) == 0) {
      pm_tut_ob->gameObject()->SetActive(true);
      if (dragToMove) dragToMove->SetActive(false);
    }
  }
  // Empty slots are not counted. With no bots at all, the first Update already ends the match as
  // won.
  soBotConSong = 0;
  for (auto& b : bots)
    if (b) ++soBotConSong;
  // The first wave is laid out here, but its countdown waits for OnFirstMove.
  SetUpWave();
  if (!countdownTextMesh.empty() && countdownTextMesh[0] && countdownTextMesh[0]->transform()->parent())
    countdownTextMesh[0]->transform()->parent()->gameObject()->SetActive(false);
}

void PerfectMatch_GameManager::Onclick_pmtut() {
  if (pm_tut_ob) pm_tut_ob->gameObject()->SetActive(false);
  engine::PlayerPrefs::SetInt("pm_tut", 1);
  engine::PlayerPrefs::Save();
  if (dragToMove) dragToMove->SetActive(true);
}

// Once endGame is set no countdown advances, which also keeps the win routine from starting twice.
// DemNguocBaGiay runs before DemNguocHienThiTheBai, so a phase that begins in this frame starts
// counting in the next one and no frame time is counted twice.
void PerfectMatch_GameManager::Update() {
  if (endGame) return;
  if (soBotConSong == 0) {
    endGame = true;
    StartRoutine(WinIfNoBotAlive());
  }
  if (demNguocBaGiay) DemNguocBaGiay();
  if (PerfectMatch_UIManager::ins && !PerfectMatch_UIManager::ins->demNguocBatDauGame) DemNguoc36s();
  if (demNguocHienThiTheBai) DemNguocHienThiTheBai();
}

// Unfilled slots hold -1, which no draw can produce, so they never count as duplicates.
bool PerfectMatch_GameManager::CheckCardDuplication(int value) const {
  return std::ranges::find(selectedCard, value) != selectedCard.end();
}

// Resets timers and tiles, then deals a new wave. selectedCard[0] is the wanted picture, and
// planesAlive[t] is true exactly for the tiles that show it; blank tiles and other pictures drop
// later.
void PerfectMatch_GameManager::SetUpWave() {
  const int level = LevelMinigame();
  if (level == 0 || level == 2) {
    const int r = engine::Random::RangeInclusive(0, 2);
    imageToMatches = r == 0 ? im1 : (r == 1 ? im4 : im3);
  } else {
    const int r = engine::Random::RangeInclusive(0, 3);
    const std::vector<MaterialPtr>* pick[] = {&im1, &im2, &im3, &im4};
    // Levels 0 and 2 never use im2. Elsewhere the set is random except when wave is 2, which
    // forces im2; WaveStart raises wave after this call, so the old number is read here.
    imageToMatches = wave == 2 ? im2 : *pick[r];
  }
  thoiGianDemNguocBaGiay = 4;
  thoiGianDemNguocHienThiTheBai = 5;
  if (textDemNguocBaGiay) textDemNguocBaGiay->gameObject()->SetActive(false);
  if (!TVs.empty() && TVs[0]) TVs[0]->gameObject()->SetActive(false);

  // The flags may come from the scene with a different length than planes, so the shorter one
  // bounds the loop. Below they are resized to one per tile.
  const std::size_t raised = std::min(planesAlive.size(), planes.size());
  for (std::size_t i = 0; i < raised; ++i) {
    ShowFace(planes[i].get(), false);
    if (engine::Transform* tile = Tile(i)) {
      const engine::Vector3 p = tile->position();
      // The old tween is stopped first so that a drop and a raise do not pull the same tile two
      // ways.
      engine::Tweens::Kill(tile);
      engine::Tweens::Move(tile, engine::Vector3(p.x, kTileHeight, p.z), 0.1f);
    }
    if (soundWave) soundWave->PlaySound(1, -1);
  }
  planesAlive.assign(planes.size(), false);

  // Never more distinct pictures than the set holds: the draw below would not end.
  const int count = std::min(engine::Random::RangeInclusive(3, 5), static_cast<int>(imageToMatches.size()));
  soLuongTheBaiTrongWave = count;
  selectedCard.assign(static_cast<std::size_t>(count), -1);
  for (int s = 0; s < count; ++s) {
    int value = 0;
    do {
      value = engine::Random::RangeExclusive(0, static_cast<int>(imageToMatches.size()));
    } while (CheckCardDuplication(value));
    selectedCard[static_cast<std::size_t>(s)] = value;
  }
  for (auto& face : planes)
    if (face) face->SetSharedMaterial(defaultMaterial);
  if (planes.empty()) return;
  const int tiles = static_cast<int>(planes.size());
  // The first draw finds every flag false, so the wanted picture gets at least one tile. Later
  // draws skip that tile but may overwrite one another, so fewer than count pictures can end up on
  // the board.
  for (int j = 0; j < count; ++j) {
    const auto t = static_cast<std::size_t>(engine::Random::RangeExclusive(0, tiles));
    if (planesAlive[t]) continue;
    if (planes[t]) planes[t]->SetSharedMaterial(imageToMatches[static_cast<std::size_t>(selectedCard[static_cast<std::size_t>(j)])]);
    planesAlive[t] = j == 0;
  }
  // Each tile not yet a survivor has a 1 in 3 chance of a new random picture, which may be the
  // wanted one. With 16 tiles and 4 pictures, 15 tiles remain, about 5 are repainted and 1.25 of
  // those become survivors on average.
  for (std::size_t t = 0; t < planes.size(); ++t) {
    if (planesAlive[t] || count == 0) continue;
    if (engine::Random::RangeInclusive(0, 2) != 0) continue;
    const int a = engine::Random::RangeExclusive(0, count);
    if (planes[t]) planes[t]->SetSharedMaterial(imageToMatches[static_cast<std::size_t>(selectedCard[static_cast<std::size_t>(a)])]);
    planesAlive[t] = a == 0;
  }
  if (!TVs.empty() && TVs[0] && count > 0) TVs[0]->SetSharedMaterial(imageToMatches[static_cast<std::size_t>(selectedCard[0])]);
}

// Counts down from the 5 set in SetUpWave. At 0 it hands over to DemNguocBaGiay by swapping the
// two flags and reveals the wanted picture on TVs[0].
void PerfectMatch_GameManager::DemNguocHienThiTheBai() {
  thoiGianDemNguocHienThiTheBai -= engine::Time::deltaTime();
  const int d = Seconds(thoiGianDemNguocHienThiTheBai);
  if (d == 0) {
    demNguocBaGiay = true;
    demNguocHienThiTheBai = false;
    if (!countdownTextMesh.empty() && countdownTextMesh[0] && countdownTextMesh[0]->transform()->parent())
      countdownTextMesh[0]->transform()->parent()->gameObject()->SetActive(false);
    if (!TVs.empty() && TVs[0]) TVs[0]->gameObject()->SetActive(true);
  }
  // Pictures stay hidden until the count falls below 3. The frame that reaches 0 still passes
  // here, so they remain visible in the next phase.
  for (auto& face : planes) ShowFace(face.get(), d < 3);
  if (d == 2 && tim) {
    tim = false;
    for (auto& b : bots)
      if (b) b->ChooseRandomTarget();
  } else {
    tim = true;
  }
}

// Counts down from 4 with the number on display; reaching 0 drops the tiles and ends the phase.
void PerfectMatch_GameManager::DemNguocBaGiay() {
  thoiGianDemNguocBaGiay -= engine::Time::deltaTime();
  const int v = Seconds(thoiGianDemNguocBaGiay);
  if (v != 0) {
    if (textDemNguocBaGiay) textDemNguocBaGiay->gameObject()->SetActive(true);
  } else {
    CheckEndWave();
    demNguocBaGiay = false;
  }
  if (textDemNguocBaGiay) textDemNguocBaGiay->SetText(std::to_string(v));
}

// The match clock. At 0 the remaining bots and the player take their win pose, and endGame stops
// further updates.
void PerfectMatch_GameManager::DemNguoc36s() {
  thoiGian36s -= engine::Time::deltaTime();
  const int d = Seconds(thoiGian36s);
  if (d == 0) {
    for (auto& b : bots) {
      if (!b) continue;
      if (b->botAnimator) b->botAnimator->SetBool("isWin", true);
      SetUpWinBot(b->gameObject());
    }
    endGame = true;
    if (PerfectMatch_PlayerControll* p = PerfectMatch_PlayerControll::ins.get()) {
      if (p->playerAnimator) p->playerAnimator->SetBool("isWin", true);
      SetUpWinBot(p->gameObject());
    }
  }
  // The minutes are fixed at 00, so the clock has to stay below 60: 12 gives 00:12 and 9 gives
  // 00:09.
  if (textDemNguoc36s) textDemNguoc36s->SetText(d >= 10 ? "00:" + std::to_string(d) : "00:0" + std::to_string(d));
  if (d == 5 && time48sAnim) time48sAnim->SetEnabled(true);
  if (d == 8 && soundGame) soundGame->PlaySound(1, -1);
}

// Makes the body follow its animated twin exactly instead of being pulled by joints, and pins the
// hips so physics cannot topple the pose. The hips sit three first children down, as in
// PerfectMatch_Bot::Start; without that chain just the copying is switched on.
void PerfectMatch_GameManager::SetUpWinBot(engine::GameObject* body) {
  if (!body) return;
  for (PerfectMatch_CopyMotion* m : body->GetComponentsInChildren<PerfectMatch_CopyMotion>()) {
    m->copyLocalPosition = true;
    m->copyLocalRotation = true;
  }
  engine::Transform* t = body->transform();
  if (t->childCount() < 1 || t->GetChild(0)->childCount() < 1 || t->GetChild(0)->GetChild(0)->childCount() < 1) return;
  if (auto* hips = t->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<engine::Rigidbody>()) hips->SetIsKinematic(true);
}

void PerfectMatch_GameManager::CheckEndWave() {
  // Saved before the tiles move, as the place RevivePlayer may return the player to.
  if (PerfectMatch_PlayerControll::ins) viTriKhiPlayerConSong = PerfectMatch_PlayerControll::ins->transform()->position();
  // Cleared here so that just a revive during the coming wait can cancel the next wave.
  dungHoiSinh = false;
  for (std::size_t i = 0; i < planes.size(); ++i) {
    if (i < planesAlive.size() && planesAlive[i]) continue;
    ShowFace(planes[i].get(), false);
    if (engine::Transform* tile = Tile(i)) {
      const engine::Vector3 p = tile->position();
      engine::Tweens::Kill(tile);
      engine::Tweens::Move(tile, engine::Vector3(p.x, kTileHeight - kDropDepth, p.z), 0.5f);
    }
    if (soundWave) soundWave->PlaySound(0, -1);
  }
  if (playerAlive) StartWaveRoutine(true);
}

void PerfectMatch_GameManager::StartWaveRoutine(bool checkRevive) {
  // One wave start pends at a time: a newer one replaces the one still waiting.
  if (wavePending_) StopRoutine(pendingWave_);
  // Set before the routine starts, because WaveStart clears it itself when no bots are left; the
  // other order could leave it stuck on.
  wavePending_ = true;
  pendingWave_ = StartRoutine(WaveStart(checkRevive));
}

engine::Routine PerfectMatch_GameManager::StartNewWave() { return WaveStart(true); }
engine::Routine PerfectMatch_GameManager::StartNewWaveLogic2() { return WaveStart(false); }

// Lays out the next wave after three seconds unless the player has died. With checkRevive a revive
// during the wait cancels it too; RevivePlayer passes false, since it has just set dungHoiSinh
// itself and would otherwise cancel its own wave.
engine::Routine PerfectMatch_GameManager::WaveStart(bool checkRevive) {
  if (soBotConSong == 0) {
    wavePending_ = false;
    co_return;
  }
  co_await engine::Wait(3);
  wavePending_ = false;
  if ((checkRevive && dungHoiSinh) || !playerAlive) co_return;
  if (!endGame)
    for (auto& b : bots)
      if (b) {
        b->mustChooseCard = true;
        b->ChooseRandomTarget();
      }
  SetUpWave();
  demNguocHienThiTheBai = true;
  ++wave;
}

engine::Routine PerfectMatch_GameManager::WinIfNoBotAlive() {
  co_await engine::Wait(1.5f);
  // Looked up after the wait, since the player may have been replaced or removed meanwhile.
  if (PerfectMatch_PlayerControll* p = PerfectMatch_PlayerControll::ins.get()) {
    if (p->playerAnimator) p->playerAnimator->SetBool("isWin", true);
    SetUpWinBot(p->gameObject());
  }
}

void PerfectMatch_GameManager::OnFirstMove() {
  if (dragToMove) dragToMove->SetActive(false);
  // A move during the final count or while a wave is pending must not start the showing phase
  // early.
  if (demNguocBaGiay || wavePending_) return;
  demNguocHienThiTheBai = true;
}

// Works in x and z alone. A point already over a standing tile comes back unchanged, otherwise the
// nearest standing tile's centre at height 0. For x = 1.5 and one tile centred at 3 reaching 1 to
// each side, the gap of 1.5 is too wide, so the result is x = 3. With no tile standing, p is
// returned.
engine::Vector3 PerfectMatch_GameManager::NearestStandingPoint(engine::Vector3 p) const {
  float best = std::numeric_limits<float>::max();
  engine::Vector3 nearest = p;
  for (std::size_t i = 0; i < planes.size() && i < planesAlive.size(); ++i) {
    if (!planesAlive[i]) continue;
    engine::Transform* tile = Tile(i);
    if (!tile) continue;
    if (auto* box = tile->GetComponent<engine::Collider>()) {
      const engine::Bounds b = box->bounds();
      if (std::fabs(p.x - b.center.x) <= b.extents.x && std::fabs(p.z - b.center.z) <= b.extents.z) return p;
    }
    const engine::Vector3 c = tile->position();
    const float d = (engine::Vector3(c.x, 0, c.z) - engine::Vector3(p.x, 0, p.z)).sqrMagnitude();
    if (d < best) {
      best = d;
      nearest = engine::Vector3(c.x, 0, c.z);
    }
  }
  return nearest;
}

void PerfectMatch_GameManager::RevivePlayer() {
  dungHoiSinh = true;
  // Both managers stand at the scene root: the camera waits there while the body is made again.
  engine::Camera* camera = engine::Camera::main();
  // The camera may hang under the player, so it is moved out before that body is destroyed and
  // would take it along.
  if (camera) camera->transform()->SetParent(transform()->parent());
  if (PerfectMatch_PlayerControll::ins) engine::Destroy(PerfectMatch_PlayerControll::ins->gameObject());
  // Cleared before the new body is created, so nothing it may register is wiped afterwards.
  PerfectMatch_PlayerControll::ins = nullptr;
  PerfectMatch_Player::ins = nullptr;
  engine::GameObject* player = engine::Instantiate(playerPrefab);
  if (!player) return;
  player->transform()->SetPosition(engine::Vector3(0, 0, 4.57f));
  player->transform()->SetRotation(engine::Quaternion::identity);
  const int levelIndex = PerfectMatch_LevelManager::ins ? PerfectMatch_LevelManager::ins->levelIndex : 0;
  if (camera) {
    camera->transform()->SetParent(player->transform());
    if (levelIndex == 0) camera->transform()->SetLocalPosition(engine::Vector3(0, 12.38f, -14.6f));
    else if (levelIndex == 1) camera->transform()->SetLocalPosition(engine::Vector3(0, 14.25f, -14.79f));
  }
  auto* mover = player->GetComponent<PerfectMatch_PlayerControll>();
  if (mover) mover->joystick = PerfectMatch_DynamicJoystick::ins.get();
  endGame = false;
  playerAlive = true;
  if (PerfectMatch_UIManager::ins) PerfectMatch_UIManager::ins->UI_endgame = false;
  if (PerfectMatch_DynamicJoystick::ins) PerfectMatch_DynamicJoystick::ins->gameObject()->SetActive(true);
  // A wave start still waiting belongs to the match before the fall.
  if (wavePending_) {
    StopRoutine(pendingWave_);
    wavePending_ = false;
  }

  // The stage of the fall decides where play resumes, and each branch sets its own clock. With
  // wave at 1, a fall while pictures were showing gives 30 seconds and a fresh wave. Otherwise
  // thoiGianLucChet at or below 22.4 gives 23 and waits for the next wave, and a higher value
  // gives 26 and replays the final count.
  const float w = static_cast<float>(wave);
  if (demNguocHienThiTheBai) {
    thoiGian36s = 40 - 10 * w;
    for (auto& b : bots)
      if (b) {
        b->mustChooseCard = true;
        b->ChooseRandomTarget();
      }
    SetUpWave();
    demNguocBaGiay = false;
    demNguocHienThiTheBai = true;
    if (textDemNguocBaGiay) textDemNguocBaGiay->gameObject()->SetActive(false);
  } else if (thoiGianLucChet <= 40 - 10 * w - 7.6f) {
    thoiGian36s = 33 - 10 * w;
    // Back where it stood when the wave ended, or on the nearest tile still up if that one fell.
    player->transform()->SetPosition(NearestStandingPoint(viTriKhiPlayerConSong));
    StartWaveRoutine(false);
  } else {
    demNguocHienThiTheBai = false;
    demNguocBaGiay = true;
    thoiGianDemNguocBaGiay = 4;
    thoiGian36s = 36 - 10 * w;
    if (!countdownTextMesh.empty() && countdownTextMesh[0] && countdownTextMesh[0]->transform()->parent())
      countdownTextMesh[0]->transform()->parent()->gameObject()->SetActive(false);
    if (!TVs.empty() && TVs[0]) TVs[0]->gameObject()->SetActive(true);
    // Every tile is raised, but planesAlive is left alone, so the replayed count drops the same
    // tiles again.
    for (std::size_t i = 0; i < planes.size(); ++i) {
      ShowFace(planes[i].get(), true);
      if (engine::Transform* tile = Tile(i)) {
        const engine::Vector3 p = tile->position();
        engine::Tweens::Kill(tile);
        engine::Tweens::Move(tile, engine::Vector3(p.x, kTileHeight, p.z), 0.1f);
      }
    }
  }
}

}  // namespace perfect_match
