/*
 * Publishes the most recently awakened object as the shared instance and logs each destruction.
 */
#include "uikit/Tarnwick/MenuScripts/PreloadHome.h"

#include "engine/core/Log.h"

namespace Tarnwick::MenuScripts {

engine::Ref<PreloadHome> PreloadHome::instance;

PreloadHome::~PreloadHome() { engine::Log::Info("OnDispose"); }

void PreloadHome::Awake() { instance = this; }

}  // namespace Tarnwick::MenuScripts
