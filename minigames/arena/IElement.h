#pragma once
// A scene element a tap can press.

namespace arena {

class IElement {
 public:
  virtual ~IElement() = default;
  virtual void Press() = 0;
};

}  // namespace arena
