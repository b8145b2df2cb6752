// twofold-x-map-timer PROGRAM [ARGUMENT]...
//
// Starts the program and prints the milliseconds from its exec to the first MapNotify
// of a top-level window on the display (the window a player sees appear), and the CPU
// time all its threads had used by then (which other load on the machine does not
// stretch), then ends it (SIGTERM, then SIGKILL after 5 s). The display's root is
// watched before the program starts, so no map is missed. Exits 0 with the two figures
// on standard output, 1 when no window was mapped within 30 s or the program ended
// first, 2 for a bad command line or no display.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kLongestWaitMilliseconds = 30000;

double NowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The CPU time of every thread of the process so far, from /proc.
double CpuMilliseconds(pid_t process) {
  const std::string tasks = "/proc/" + std::to_string(process) + "/task";
  DIR* directory = opendir(tasks.c_str());
  if (directory == nullptr) return -1;
  double total = 0;
  while (const dirent* entry = readdir(directory)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
    double nanoseconds = 0;
    if (stat >> nanoseconds) total += nanoseconds / 1e6;
  }
  closedir(directory);
  return total;
}

void End(pid_t child) {
  kill(child, SIGTERM);
  for (int i = 0; i < 500; ++i) {
    if (waitpid(child, nullptr, WNOHANG) == child) return;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: twofold-x-map-timer PROGRAM [ARGUMENT]...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "twofold-x-map-timer: cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  const double started = NowMilliseconds();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  if (child < 0) {
    std::fprintf(stderr, "twofold-x-map-timer: cannot start %s\n", argv[1]);
    return 1;
  }
  double mapped = -1;
  double cpu = -1;
  while (mapped < 0 && NowMilliseconds() - started < kLongestWaitMilliseconds) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
        mapped = NowMilliseconds();
        cpu = CpuMilliseconds(child);
        break;
      }
    }
    if (mapped >= 0) break;
    if (waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "twofold-x-map-timer: %s ended before it mapped a window\n", argv[1]);
      return 1;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 10);
  }
  End(child);
  XCloseDisplay(display);
  if (mapped < 0) {
    std::fprintf(stderr, "twofold-x-map-timer: %s mapped no window within 30 s\n", argv[1]);
    return 1;
  }
  std::printf("%.3f %.3f\n", mapped - started, cpu);
  return 0;
}
