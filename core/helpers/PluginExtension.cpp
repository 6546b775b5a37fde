/*
 * Supplies the seed for shuffles called without one: the low 32 bits of the steady clock's tick
 * count.
 */
#include "core/helpers/PluginExtension.h"

#include <chrono>

std::uint32_t PluginExtension::ClockSeed() {
  return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
