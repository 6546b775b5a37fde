#pragma once
// Catches what libraries print to stderr for a while (the sound system's complaints when
// there is no device), so that it can go into the log instead of onto the console.
#include <string>
#include <vector>

namespace engine::desktop {

class StderrCapture {
 public:
  StderrCapture();  // starts catching
  ~StderrCapture();  // gives stderr back, dropping what Stop() was not asked for
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Gives stderr back and returns the non-empty lines written meanwhile.
  std::vector<std::string> Stop();

 private:
  int saved_ = -1;    // the real stderr
  int capture_ = -1;  // an unnamed temporary file
};

}  // namespace engine::desktop
