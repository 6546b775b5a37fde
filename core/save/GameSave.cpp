/*
 * Dates each default-built record, as timeInstall and timeLastOpen initialise from it.
 */
#include "core/save/GameSave.h"

#include "engine/core/World.h"

engine::DateTime GameSave::Now() {
  if (engine::World* w = engine::World::current()) return w->clock.Now();
  return engine::SystemLocalNow();
}
