/*
 * Sets up the match once, at Start. RowFor turns the difficulty into a row of settings, and Build
 * creates the board and the bots from it, then hands the tile faces, the screens and the bots to
 * the game manager through its static reference. That reference is read only after the board
 * exists, since the board brings the game manager with it.
 */
#include "minigames/perfect_match/PerfectMatch_LevelManager.h"

#include "core/root/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/perfect_match/PerfectMatch_Bot.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"

namespace perfect_match {

engine::Ref<PerfectMatch_LevelManager> PerfectMatch_LevelManager::ins;

// Values follow the order of Row's fields. Level 1, for example, is the small board with 10 bots,
// speed 6, x from -6 to 5 and z from -2 to 9. Any number outside 0 to 2 gets the last row.
PerfectMatch_LevelManager::Row PerfectMatch_LevelManager::RowFor(int levelMinigame) {
  switch (levelMinigame) {
    case 0: return {false, 9, 6, -6, 5, -2, 9};
    case 1: return {false, 10, 6, -6, 5, -2, 9};
    case 2: return {true, 12, 7, -8, 7, -2, 14};
    default: return {true, 16, 7, -8, 7, -2, 14};
  }
}

void PerfectMatch_LevelManager::Awake() { ins = this; }

void PerfectMatch_LevelManager::Start() { Build(); }

void PerfectMatch_LevelManager::OnDestroy() {
  // Cleared only while it still points here, so a newer instance's reference survives.
  if (ins.get() == this) ins = nullptr;
}

void PerfectMatch_LevelManager::Build() {
  const Row row = RowFor(GameManager::ins ? GameManager::ins->levelMinigame : 0);
  engine::GameObject* board = engine::Instantiate(row.largeBoard ? level4x4 : level3x3);
  if (board) board->transform()->SetPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
  speed = row.speed;
  std::vector<PerfectMatch_Bot*> made;
  for (int i = 0; i < row.bots; ++i) {
    // Whole-number positions, so two bots can start on the same point.
    const float x = static_cast<float>(engine::Random::RangeInclusive(row.xMin, row.xMax));
    const float z = static_cast<float>(engine::Random::RangeInclusive(row.zMin, row.zMax));
    engine::GameObject* bot = engine::Instantiate(botPrefab);
    if (!bot) continue;
    bot->transform()->SetPositionAndRotation(engine::Vector3(x, 0, z), engine::Quaternion::identity);
    if (auto* b = bot->GetComponent<PerfectMatch_Bot>()) made.push_back(b);
  }
  if (PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get()) {
    // The board's tiles in order, each with its picture face, and its screen.
    if (board) {
      gm->planes.clear();
      gm->TVs.clear();
      // Child order sets the indexes in planes and TVs.
      for (engine::Transform* tile : board->transform()->children()) {
        if (tile->name() == "TV") {
          if (engine::Transform* screen = tile->Find("Screen"))
            if (auto* r = screen->GetComponent<engine::MeshRenderer>()) gm->TVs.push_back(r);
          continue;
        }
        if (engine::Transform* face = tile->Find("Face"))
          if (auto* r = face->GetComponent<engine::MeshRenderer>()) gm->planes.push_back(r);
      }
      // Kept the same length as planes, one flag per face.
      gm->planesAlive.assign(gm->planes.size(), false);
    }
    gm->bots.clear();
    for (PerfectMatch_Bot* b : made) gm->bots.push_back(b);
  }
}

}  // namespace perfect_match
