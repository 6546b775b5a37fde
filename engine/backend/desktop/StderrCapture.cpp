/*
 * Points the process's stderr descriptor at an unnamed temporary file, then puts the real one back
 * and splits the caught text into lines. A duplicate of the real descriptor is kept meanwhile; the
 * destructor calls Stop() too, so a second stop has to do nothing.
 */
#include "engine/backend/desktop/StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine::desktop {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  capture_ = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (capture_ < 0) return;  // nothing caught: stderr stays as it is
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(capture_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    ::close(capture_);
    saved_ = capture_ = -1;
  }
}

std::vector<std::string> StderrCapture::Stop() {
  std::vector<std::string> lines;
  // saved_ is -1 after a failed start or an earlier Stop(), and then there is nothing to restore.
  if (saved_ < 0) return lines;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  saved_ = -1;
  std::string text;
  char buf[4096];
  ::lseek(capture_, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(capture_, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(capture_);
  capture_ = -1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Text "a\n\nb" gives a and b: the last line needs no newline.
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

StderrCapture::~StderrCapture() { Stop(); }

}  // namespace engine::desktop
