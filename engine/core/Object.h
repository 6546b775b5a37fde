#pragma once
// Base of everything that lives in a world (game objects and components) and Ref<T>,
// the one safe way to keep a pointer across frames: it reads as empty once the target
// has been destroyed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t GetInstanceID() const { return id_; }
  // True from the call of Destroy (or DestroyImmediate) on; the object may still be
  // alive until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  const std::shared_ptr<Object*>& handle() const { return handle_; }

 protected:
  friend class World;
  void ReleaseHandle() { *handle_ = nullptr; }

  bool destroyRequested_ = false;

 private:
  std::shared_ptr<Object*> handle_;
  std::uint64_t id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if (!handle_ || !*handle_) return nullptr;
    return static_cast<T*>(static_cast<Object*>(*handle_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void reset() { handle_.reset(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<Object*> handle_;
};

}  // namespace engine
