#pragma once
// Holds the process's stderr on /dev/null for a scope. The sound libraries under SDL (ALSA, the
// PulseAudio and PipeWire clients) print their own lines there when no device answers; the game
// then says in one line why it runs silent.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace frontend {

class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace frontend
