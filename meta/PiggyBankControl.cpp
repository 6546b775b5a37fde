#include "meta/PiggyBankControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"

engine::Ref<PiggyBankControl> PiggyBankControl::instance;

namespace {

Money_Vector3 Store(engine::Vector3 v) { return {v.x, v.y, v.z}; }
engine::Vector3 Read(const Money_Vector3& v) { return engine::Vector3(v.x, v.y, v.z); }

}  // namespace

void PiggyBankControl::Awake() { instance = this; }

void PiggyBankControl::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

engine::GameObject* PiggyBankControl::MakeCoin(engine::Vector3 position, engine::Vector3 euler) {
  engine::GameObject* coin = engine::Instantiate(Money_Model, pos_init ? pos_init.get() : transform());
  if (!coin) return nullptr;
  coin->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
  moneys.push_back(coin);
  return coin;
}

void PiggyBankControl::save() {
  mipbs.moneys.clear();
  for (auto& coin : moneys) {
    if (!coin) continue;
    engine::Transform* t = coin->transform();
    mipbs.moneys.push_back({Store(t->position()), Store(t->eulerAngles())});
  }
  engine::PlayerPrefs::SetString(kKeyMoney, engine::ToJsonText(mipbs));
}

void PiggyBankControl::load_and_init() {
  const std::string text = engine::PlayerPrefs::GetString(kKeyMoney);
  if (text.empty()) return;
  MoneyInPiggyBank read;
  if (!engine::FromJsonText(text, read)) {
    // An unreadable pile is only looks: it is dropped again from the savings.
    engine::Log::Warning("PiggyBankControl: the stored pile cannot be read");
    return;
  }
  mipbs = std::move(read);
  for (const Money_Data& d : mipbs.moneys) MakeCoin(Read(d.pos), Read(d.euler));
}

void PiggyBankControl::DeleteData() {
  engine::PlayerPrefs::SetString(kKeyMoney, "");
  mipbs.moneys.clear();
  for (auto& coin : moneys)
    if (coin) engine::Destroy(coin.get());
  moneys.clear();
}

int PiggyBankControl::Money_Count() {
  const std::string text = engine::PlayerPrefs::GetString(kKeyMoney);
  if (text.empty()) return 0;
  MoneyInPiggyBank read;
  if (!engine::FromJsonText(text, read)) return 0;
  mipbs = std::move(read);
  return static_cast<int>(mipbs.moneys.size());
}

void PiggyBankControl::SpawnMoney(float timeSpawn, float interval) {
  StopSpawn();
  spawning_ = true;
  coroutine_Spawn = StartRoutine(DropCoins(timeSpawn, interval));
}

bool PiggyBankControl::isSpawning() const { return spawning_ && coroutine_Spawn.valid() && !coroutine_Spawn.done(); }

void PiggyBankControl::StopSpawn() {
  if (coroutine_Spawn.valid()) StopRoutine(coroutine_Spawn);
  coroutine_Spawn = {};
  spawning_ = false;
}

engine::Routine PiggyBankControl::DropCoins(float timeSpawn, float interval) {
  co_await engine::Wait(0.3);
  // As many coins as whole intervals fit in the time: counting down a float time by the
  // interval would leave a sliver and drop one coin too many.
  const int coins = interval > 0 ? static_cast<int>(std::lround(timeSpawn / interval)) : 0;
  for (int k = 0; k < coins; ++k) {
    const engine::Vector3 from = pos_init ? pos_init->position() : transform()->position();
    MakeCoin(from, engine::Vector3(static_cast<float>(engine::Random::RangeExclusive(0, 360)),
                                   static_cast<float>(engine::Random::RangeExclusive(0, 360)),
                                   static_cast<float>(engine::Random::RangeExclusive(0, 360))));
    co_await engine::Wait(interval);
  }
  save();
  co_await engine::Wait(3);
  save();
  spawning_ = false;
}
