/*
 * Looks up the setting and the platform afresh on each call. Without a GameManager the phone
 * counts as not Apple's, so otherMs applies.
 */
#include "core/helpers/Vibration.h"

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/device/Device.h"

bool Vibration::isOn() { return DataManager::ins && DataManager::ins->gameSave.isVibrate; }

void Vibration::Vibrate(int iosMs, int otherMs) {
  if (!isOn()) return;
  const bool ios = GameManager::ins && GameManager::ins->isIOS;
  engine::Device::Vibrate(ios ? iosMs : otherMs);
}
