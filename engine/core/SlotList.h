#pragma once
// An ordered list of pointers whose entries can be taken out in any order at a constant cost:
// each entry keeps its own index (the member `Slot`), a removal leaves a hole, and the next
// read closes the holes in one pass. Reads see only the live entries, in order.
#include <cstddef>
#include <vector>

namespace engine {

template <class T, std::size_t T::*Slot>
class SlotList {
 public:
  const std::vector<T*>& items() const {
    Close();
    return items_;
  }
  std::size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }

  bool Contains(const T* t) const {
    std::size_t s = t->*Slot;
    return s < items_.size() && items_[s] == t;
  }
  // The entry's place among the live ones; -1 when it is not here.
  int IndexOf(const T* t) const {
    if (!Contains(t)) return -1;
    Close();
    return static_cast<int>(t->*Slot);
  }

  void PushBack(T* t) {
    t->*Slot = items_.size();
    items_.push_back(t);
  }
  bool Remove(T* t) {
    if (!Contains(t)) return false;
    items_[t->*Slot] = nullptr;
    ++holes_;
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
    // Many holes and nobody reading: close them before they outgrow the live entries.
    if (holes_ > 16 && holes_ * 2 > items_.size()) Close();
    return true;
  }
  // Moves an entry that is here to a place among the live ones (clamped).
  void MoveTo(T* t, std::size_t index) {
    Close();
    std::size_t from = t->*Slot;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), t);
    std::size_t lo = from < index ? from : index;
    for (std::size_t i = lo; i < items_.size(); ++i) items_[i]->*Slot = i;
  }
  void Clear() {
    items_.clear();
    holes_ = 0;
  }

 private:
  void Close() const {
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r)
      if (T* t = items_[r]) {
        t->*Slot = w;
        items_[w++] = t;
      }
    items_.resize(w);
    holes_ = 0;
  }

  mutable std::vector<T*> items_;
  mutable std::size_t holes_ = 0;
};

}  // namespace engine
