#include "core/hub/FormBase.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"

void FormBase::Show() {
  isOpened = true;
  gameObject()->SetActive(true);
  OnClosed = nullptr;
  engine::Trace::Emit("form_shown", {{"id", ToString(idForm)}, {"object", gameObject()->name}});
}

void FormBase::Close() {
  isOpened = false;
  // Cleared before it runs, so that a Close from inside the action cannot run it again.
  if (auto action = std::exchange(OnClosed, nullptr)) action();
  engine::Trace::Emit("form_closed", {{"id", ToString(idForm)}, {"object", gameObject()->name}});
}
