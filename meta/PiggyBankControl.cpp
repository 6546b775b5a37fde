/*
 * Drops coin models into a pile, stores their poses as JSON text in the preferences and rebuilds
 * the pile from that text. New and restored coins both come from MakeCoin, which enters them in
 * moneys; save copies that list into mipbs and writes it out, and ReadStored guards the way back.
 * The drop is a routine that saves twice, before and after the coins settle, and then freezes
 * them. Developer keys in Update reach the same steps.
 */
#include "meta/PiggyBankControl.h"

#include <cmath>

#include "engine/core/Build.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"

engine::Ref<PiggyBankControl> PiggyBankControl::instance;

namespace {

Money_Vector3 Store(engine::Vector3 v) { return {v.x, v.y, v.z}; }
engine::Vector3 Read(const Money_Vector3& v) { return engine::Vector3(v.x, v.y, v.z); }

}  // namespace

void PiggyBankControl::Awake() { instance = this; }

void PiggyBankControl::OnDestroy() {
  // Another bank may have registered itself by now; clearing without this test would wipe its
  // entry.
  if (instance.get() == this) instance.reset();
}

engine::GameObject* PiggyBankControl::MakeCoin(engine::Vector3 position, engine::Vector3 euler) {
  engine::GameObject* coin = engine::Instantiate(Money_Model, pos_init ? pos_init.get() : transform());
  if (!coin) return nullptr;
  coin->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
  // save, Rest and DeleteData work from this list: a coin left out of it would not be stored, held
  // still or taken away.
  moneys.push_back(coin);
  return coin;
}

void PiggyBankControl::DropOne() {
  const engine::Vector3 from = pos_init ? pos_init->position() : transform()->position();
  MakeCoin(from, engine::Vector3(static_cast<float>(engine::Random::RangeExclusive(0, 360)),
                                 static_cast<float>(engine::Random::RangeExclusive(0, 360)),
                                 static_cast<float>(engine::Random::RangeExclusive(0, 360))));
}

engine::Routine PiggyBankControl::FreeSpawn(float interval) {
  // Never saves: a developer's pile is only for looking.
  for (;;) {
    DropOne();
    co_await engine::Wait(interval);
  }
}

void PiggyBankControl::Update() {
  isPress = false;
  if (!engine::Build::isDevelopmentBuild() && !engine::Build::isEditor()) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Space) && !isPress) {
    isPress = true;
    if (isRun) {
      if (coroutine_freeSpawn.valid()) StopRoutine(coroutine_freeSpawn);
      coroutine_freeSpawn = {};
      isRun = false;
    } else {
      coroutine_freeSpawn = StartRoutine(FreeSpawn(0.2f));
      isRun = true;
    }
  }
  if (Input::GetKeyDown(KeyCode::S)) {
    save();
    engine::Log::Info("save data");
  }
  if (Input::GetKeyDown(KeyCode::L)) {
    load_and_init();
    engine::Log::Info("Load & init");
  }
  if (Input::GetKeyDown(KeyCode::A)) engine::Log::Info(engine::PlayerPrefs::GetString(kKeyMoney));
  if (Input::GetKeyDown(KeyCode::D)) {
    DeleteData();
    engine::Log::Info("delete data");
  }
}

void PiggyBankControl::save() {
  mipbs.moneys.clear();
  for (auto& coin : moneys) {
    // A coin destroyed elsewhere leaves an empty reference, which has no pose to store.
    if (!coin) continue;
    engine::Transform* t = coin->transform();
    mipbs.moneys.push_back({Store(t->position()), Store(t->eulerAngles())});
  }
  engine::PlayerPrefs::SetString(kKeyMoney, engine::ToJsonText(mipbs));
}

bool PiggyBankControl::ReadStored(MoneyInPiggyBank& out) {
  const std::string text = engine::PlayerPrefs::GetString(kKeyMoney);
  if (text.empty()) return false;
  // Parsing goes into a local record so that the caller's `out` stays untouched on every false
  // return.
  MoneyInPiggyBank read;
  bool ok = static_cast<bool>(engine::FromJsonText(text, read));
  for (const Money_Data& d : read.moneys)
    for (float v : {d.pos.x, d.pos.y, d.pos.z, d.euler.x, d.euler.y, d.euler.z})
      if (!std::isfinite(v)) ok = false;
  if (!ok) {
    // An unreadable pile is an empty one: kept aside, and the coins drop again from the savings.
    engine::Log::Warning("PiggyBankControl: the stored pile cannot be read; kept aside");
    engine::PlayerPrefs::SetString(kKeyMoneyUnreadable, text);
    // With the key emptied, the next read stops at the empty-text test instead of warning and
    // copying again.
    engine::PlayerPrefs::SetString(kKeyMoney, "");
    return false;
  }
  out = std::move(read);
  return true;
}

void PiggyBankControl::load_and_init() {
  MoneyInPiggyBank read;
  if (!ReadStored(read)) return;
  mipbs = std::move(read);
  for (const Money_Data& d : mipbs.moneys) MakeCoin(Read(d.pos), Read(d.euler));
  // The count is fixed now: coins dropped during the two-second wait lie past it in the list and
  // are not frozen in mid-air.
  StartRoutine(RestSoon(moneys.size()));
}

engine::Routine PiggyBankControl::RestSoon(std::size_t count) {
  co_await engine::Wait(2);
  Rest(count);
}

void PiggyBankControl::Rest(std::size_t count) {
  // DeleteData may have emptied the list while RestSoon waited, hence the second bound.
  for (std::size_t i = 0; i < count && i < moneys.size(); ++i)
    if (auto* body = moneys[i] ? moneys[i]->GetComponent<engine::Rigidbody>() : nullptr) body->SetIsKinematic(true);
}

void PiggyBankControl::DeleteData() {
  engine::PlayerPrefs::SetString(kKeyMoney, "");
  mipbs.moneys.clear();
  for (auto& coin : moneys)
    if (coin) engine::Destroy(coin.get());
  moneys.clear();
}

int PiggyBankControl::Money_Count() {
  MoneyInPiggyBank read;
  if (!ReadStored(read)) return 0;
  // Counting also refreshes mipbs with the stored poses; when nothing can be read, mipbs stays as
  // it was.
  mipbs = std::move(read);
  return static_cast<int>(mipbs.moneys.size());
}

void PiggyBankControl::SpawnMoney(float timeSpawn, float interval) {
  // Two timed drops must not run side by side, so the old routine ends before the new one starts.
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
    DropOne();
    co_await engine::Wait(interval);
  }
  // Coins may still be falling here, but leaving during the next three seconds then keeps their
  // number; the second save replaces the poses with later ones.
  save();
  co_await engine::Wait(3);
  save();
  Rest();
  spawning_ = false;
}
