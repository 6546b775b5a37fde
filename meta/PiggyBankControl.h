#pragma once
// The coin pile in the home scene's piggy bank: it drops a coin model for each two coins of
// savings per twenty that the stored pile lacks, and keeps the pile's resting poses under the
// preference "Money" so that the pile looks the same at the next visit.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "engine/storage/JsonRecord.h"

struct Money_Vector3 {
  float x = 0, y = 0, z = 0;
};
TOLLIVEX_RECORD(Money_Vector3, x, y, z)

struct Money_Data {
  Money_Vector3 pos;    // world position
  Money_Vector3 euler;  // world rotation, degrees
};
TOLLIVEX_RECORD(Money_Data, pos, euler)

struct MoneyInPiggyBank {
  std::vector<Money_Data> moneys;
};
TOLLIVEX_RECORD(MoneyInPiggyBank, moneys)

class PiggyBankControl : public engine::Behaviour {
 public:
  static constexpr const char* kKeyMoney = "Money";
  // Where an unreadable pile text is kept aside.
  static constexpr const char* kKeyMoneyUnreadable = "Money_Unreadable";

  static engine::Ref<PiggyBankControl> instance;

  engine::Prefab Money_Model;               // one coin
  engine::Ref<engine::Transform> pos_init;  // the drop point, parent of every coin
  MoneyInPiggyBank mipbs;
  std::vector<engine::Ref<engine::GameObject>> moneys;

  bool isRun = false;    // the endless drop of the developer keys runs
  bool isPress = false;  // the start/stop key was handled in this frame

  void Awake() override;
  void OnDestroy() override;
  // Developer keys; only development builds listen.
  void Update() override;

  // Stores the pose of every coin, in list order.
  void save();
  // Rebuilds the stored pile; nothing when none is stored.
  void load_and_init();
  // Forgets the stored pile and takes every coin away.
  void DeleteData();
  // The number of stored poses (live coins are not counted).
  int Money_Count();
  // Drops one coin every `interval` seconds for `timeSpawn` seconds of game time, then stores
  // the pile at once and again once the coins have settled.
  void SpawnMoney(float timeSpawn, float interval);
  bool isSpawning() const;
  // Stops a drop under way; the stored pile stays as it was.
  void StopSpawn();

  // Coins for `piggyBank` coins of savings: two per twenty.
  static int CoinsFor(int piggyBank) { return piggyBank / 20 * 2; }

 private:
  engine::GameObject* MakeCoin(engine::Vector3 position, engine::Vector3 euler);
  engine::Routine DropCoins(float timeSpawn, float interval);
  engine::Routine FreeSpawn(float interval);
  // The stored pile; false when none is stored or its text cannot be read (then kept aside).
  bool ReadStored(MoneyInPiggyBank& out);
  void DropOne();
  // Holds the pile still from now on (its coins turn kinematic): a heap of thin coins never
  // stops trembling by itself, and even asleep two hundred bodies in touch cost the physics
  // half a millisecond a step. A coin dropped later lands on the heap and is held in turn.
  void Rest(std::size_t count);
  void Rest() { Rest(moneys.size()); }
  // A pile may have been stored with coins still falling: the first `count` coins are held
  // once they are down, whether or not a drop has begun meanwhile.
  engine::Routine RestSoon(std::size_t count);
  engine::Routine coroutine_Spawn;
  engine::Routine coroutine_freeSpawn;
  bool spawning_ = false;
};
