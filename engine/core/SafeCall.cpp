/*
 * Joins the callback's description, the owner's name and the message into one error line, leaving
 * out what is null; a component without a game object shows as "?".
 */
#include "engine/core/SafeCall.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void LogCallbackException(const Component* c, std::string_view what, const char* message) {
  std::string text = "Exception in ";
  text += what;
  if (c) {
    text += " of ";
    text += c->gameObject() ? c->gameObject()->name : std::string("?");
  }
  if (message) {
    text += ": ";
    text += message;
  }
  Log::Error(text);
}

}  // namespace engine
