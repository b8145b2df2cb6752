/*
 * Checks that the helper opens closed standard streams on /dev/null and leaves open ones as they
 * were. Each case runs in a forked child, so the test program keeps its own streams, and the
 * child's exit code carries the result back: 0 for success, otherwise a number for the step that
 * failed, with the descriptor added where one is to blame.
 */
#include "host/process/standard_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace twofold::testing {
namespace {

bool IsDevNull(int fd) {
  struct stat opened {};
  struct stat devNull {};
  // A descriptor does not tell its path, so the device numbers are compared.
  return fstat(fd, &opened) == 0 && stat("/dev/null", &devNull) == 0 && S_ISCHR(opened.st_mode) &&
         opened.st_rdev == devNull.st_rdev;
}

bool IsPipe(int fd) {
  struct stat opened {};
  return fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode);
}

struct Case {
  const char* name;
  // Indexed by descriptor number: input, output, error.
  std::array<bool, 3> closed;
};

class StandardStreamsTest : public ::testing::TestWithParam<Case> {};

// In a child: the descriptors of the case closed and the others on a pipe, then the
// helper; the exit code says what went wrong.
int RunInChild(const Case& c) {
  int channel[2];
  if (pipe(channel) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    for (int fd = 0; fd <= 2; ++fd) {
      if (c.closed[static_cast<size_t>(fd)]) {
        close(fd);
      } else {
        // Input gets the pipe's read end, output and error its write end.
        dup2(channel[fd == 0 ? 0 : 1], fd);
      }
    }
    close(channel[0]);
    close(channel[1]);
    // _exit leaves without running the exit handlers or flushing the buffers copied from the
    // parent.
    if (!OpenClosedStandardStreams()) _exit(10);
    for (int fd = 0; fd <= 2; ++fd) {
      const bool wasClosed = c.closed[static_cast<size_t>(fd)];
      if (wasClosed && !IsDevNull(fd)) _exit(20 + fd);
      if (!wasClosed && !IsPipe(fd)) _exit(30 + fd);
    }
    // The next file opened gets a number above the standard three.
    const int next = open("/dev/null", O_RDONLY);
    // open gives the lowest free number, so 2 or less means a gap was left, or that the open
    // failed.
    _exit(next > 2 ? 0 : 40);
  }
  close(channel[0]);
  close(channel[1]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_P(StandardStreamsTest, ClosedOnesAreOpenedOnDevNullAndOpenOnesAreLeftAlone) {
  EXPECT_EQ(RunInChild(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(Streams, StandardStreamsTest,
                         ::testing::Values(Case{"none", {false, false, false}},
                                           Case{"error", {false, false, true}},
                                           Case{"output", {false, true, false}},
                                           Case{"input", {true, false, false}},
                                           Case{"all", {true, true, true}},
                                           Case{"input_and_error", {true, false, true}}),
                         [](const ::testing::TestParamInfo<Case>& instance) {
                           return std::string(instance.param.name);
                         });

}  // namespace
}  // namespace twofold::testing
