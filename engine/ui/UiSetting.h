#pragma once
// What the interface's cached hit tests check: a version bumped by every change that can
// alter where an element is or whether it takes a tap.
namespace engine::ui {

// Bumped by a move, a resize, a new parent or sibling order, a graphic, mask, group or canvas
// switched on or off, a change of window size. A hit test at an unmoved point stands while
// it holds.
unsigned InterfaceVersion();
void MarkInterfaceChanged();
// Bumped with the version by every change but the move or resize of an element (moves are
// listed for the interface to draw again only the branches they touched).
unsigned InterfaceStructure();

// A plain setting of an interface component whose change must reach InterfaceVersion. It
// reads and writes like the plain value.
template <class T>
class UiSetting {
 public:
  UiSetting(T v) : value_(v) {}  // NOLINT(google-explicit-constructor)
  UiSetting& operator=(T v) {
    if (!(v == value_)) {
      value_ = v;
      MarkInterfaceChanged();
    }
    return *this;
  }
  operator T() const { return value_; }  // NOLINT(google-explicit-constructor)

 private:
  T value_;
};

}  // namespace engine::ui
