/*
 * Starts Xvfb as a child process, lets it pick its display number and learns that number through a
 * pipe. The constructor blocks until the number arrives, the server ends or the time runs out.
 * Only success sets name_; each failure leaves it empty and puts the reason in problem_.
 */
#include "tests/e2e/virtual_display.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace twofold::testing {

namespace {

constexpr int kStartTimeoutMilliseconds = 20000;

// The display number Xvfb writes to its -displayfd, or empty when none comes in time.
std::string ReadDisplayNumber(int fd, ChildProcess& server) {
  std::string digits;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMilliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd wanted{fd, POLLIN, 0};
    // Waits in short slices, so that a server that has ended is noticed within about 50 ms.
    if (poll(&wanted, 1, 50) > 0) {
      char buffer[32];
      const ssize_t count = read(fd, buffer, sizeof buffer);
      if (count <= 0) break;  // the server went away before saying anything
      digits.append(buffer, static_cast<size_t>(count));
      // The number may come in pieces and is whole only at the newline: "1" then "2\n" gives "12".
      if (digits.find('\n') != std::string::npos) {
        return digits.substr(0, digits.find('\n'));
      }
    }
    if (!server.Running()) break;
  }
  return {};
}

}  // namespace

VirtualDisplay::VirtualDisplay(int widthPixels, int heightPixels) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    problem_ = "no pipe for Xvfb's display number";
    return;
  }
  LaunchOptions options;
  options.argv = {"Xvfb",
                  "-displayfd",
                  std::to_string(pipeFds[1]),
                  "-screen",
                  "0",
                  std::to_string(widthPixels) + "x" + std::to_string(heightPixels) + "x24",
                  "-nolisten",
                  "tcp",
                  "-noreset"};
  options.inheritedFd = pipeFds[1];
  server_ = std::make_unique<ChildProcess>(options);
  // With this copy left open, the pipe would never report its end after the server's exit.
  close(pipeFds[1]);
  const std::string number = ReadDisplayNumber(pipeFds[0], *server_);
  close(pipeFds[0]);
  if (number.empty()) {
    problem_ = "Xvfb did not start (is the xvfb package installed?)";
    server_.reset();
    return;
  }
  name_ = ":" + number;
}

}  // namespace twofold::testing
