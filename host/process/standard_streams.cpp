#include "host/process/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace twofold {

namespace {

bool IsClosed(int fd) {
  return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

}  // namespace

bool OpenClosedStandardStreams() {
  bool allOpen = true;
  // In ascending order: with every lower number taken, open gives exactly this one.
  for (int fd = 0; fd <= 2; ++fd) {
    if (!IsClosed(fd)) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened < 0) {
      allOpen = false;
      continue;
    }
    if (opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  return allOpen;
}

}  // namespace twofold
