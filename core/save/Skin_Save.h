#pragma once
// Saved state of one skin, matched to its catalogue entry by keyID.
#include <string>
#include <utility>

#include "engine/storage/JsonRecord.h"

struct Skin_Save {
  int id = 0;          // catalogue index
  std::string keyID;   // the catalogue entry's keyID
  bool isUnlock = false;
  int amountVideAds = 0;  // rewarded adverts watched towards it; above 0 while unlocked = lent for one game

  Skin_Save() = default;
  // A skin never seen before: only the first of a catalogue is free.
  Skin_Save(int id_, std::string keyID_) : id(id_), keyID(std::move(keyID_)), isUnlock(id_ == 0) {}
};
TOLLIVEX_RECORD(Skin_Save, id, keyID, isUnlock, amountVideAds)
