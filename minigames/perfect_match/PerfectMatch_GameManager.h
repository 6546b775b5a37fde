#pragma once
// One perfect match: the waves of pictures on the board, the display and 3-2-1 countdowns,
// the drop of every tile without the target, the 40-second match clock, the win conditions
// and where a revived player comes back in.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class SoundObject;

namespace engine {
class Material;
class MeshRenderer;
class WorldText;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace perfect_match {

class PerfectMatch_Bot;

class PerfectMatch_GameManager : public engine::Behaviour {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;

  engine::Ref<engine::GameObject> dragToMove;
  engine::Ref<engine::ui::Button> pm_tut_ob;
  engine::Ref<SoundObject> soundGame;
  engine::Ref<SoundObject> soundWave;
  bool dungHoiSinh = false;
  // The clock's warning animation, switched on at five seconds.
  engine::Ref<engine::Behaviour> time48sAnim;
  bool tim = false;
  MaterialPtr defaultMaterial;
  engine::Ref<engine::ui::Text> textDemNguoc36s;
  float thoiGian36s = 40;
  int soBotConSong = 0;
  engine::Prefab playerPrefab;
  static engine::Ref<PerfectMatch_GameManager> ins;
  std::vector<engine::Ref<engine::MeshRenderer>> planes;
  std::vector<bool> planesAlive;
  std::vector<engine::Ref<engine::MeshRenderer>> TVs;
  std::vector<MaterialPtr> im1, im2, im3, im4;
  std::vector<MaterialPtr> imageToMatches;
  std::vector<engine::Ref<engine::WorldText>> countdownTextMesh;
  engine::Ref<engine::ui::Text> textDemNguocBaGiay;
  std::vector<engine::Ref<PerfectMatch_Bot>> bots;
  int soLuongTheBaiTrongWave = 0;
  int wave = 0;
  std::vector<int> selectedCard;
  bool endGame = false;
  bool playerAlive = true;
  bool demNguocHienThiTheBai = false;
  float thoiGianDemNguocHienThiTheBai = 5;
  bool demNguocBaGiay = false;
  float thoiGianDemNguocBaGiay = 4;
  engine::Vector3 viTriKhiPlayerConSong;
  float thoiGianLucChet = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetUpWave();
  void DemNguocHienThiTheBai();
  void DemNguocBaGiay();
  void DemNguoc36s();
  void CheckEndWave();
  engine::Routine StartNewWave();
  engine::Routine StartNewWaveLogic2();
  engine::Routine WinIfNoBotAlive();
  bool CheckCardDuplication(int value) const;
  void RevivePlayer();
  void Onclick_pmtut();
  // Makes a winner play its animation exactly: its joint drivers copy the animated bones
  // and its hips stop being physical.
  static void SetUpWinBot(engine::GameObject* body);

  // The player's first move opens the match: the first wave's pictures are shown, unless a
  // 3-2-1 or a wave start is already under way (a revive before the first move).
  void OnFirstMove();
  bool waveStartPending() const { return wavePending_; }
  // The standing tile nearest to a point (the point itself when a standing tile is under it).
  engine::Vector3 NearestStandingPoint(engine::Vector3 p) const;
  engine::Transform* Tile(std::size_t i) const;

 private:
  engine::Routine WaveStart(bool checkRevive);
  void StartWaveRoutine(bool checkRevive);
  static int Seconds(float value) { return static_cast<int>(value); }
  engine::Routine pendingWave_;
  bool wavePending_ = false;
  bool warned_ = false;
};

}  // namespace perfect_match
