// The reference the whole-process benchmark compares the game with: a bare SDL window of
// the game's size that shows one cleared frame and then blocks on events, or re-presents
// every few milliseconds. Like the game, it appends "frame N MICROSECONDS" (wall clock)
// to the file named in TWOFOLD_TRACE_FILE for every frame it puts on the screen.
//
//   twofold-bare-window [--renderer default|software] [--present-every-ms N]
//
// "software" is SDL's software renderer with framebuffer acceleration off, which draws
// into the window surface (the plain X11 path); "default" lets SDL pick, which on most
// desktops and under Xvfb means OpenGL.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;

struct Options {
  bool softwareRenderer = false;
  int presentEveryMilliseconds = 0;  // 0: block on events
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (word == "--renderer" && (value == "default" || value == "software")) {
      options.softwareRenderer = value == "software";
    } else if (word == "--present-every-ms") {
      options.presentEveryMilliseconds = std::atoi(value.c_str());
      if (options.presentEveryMilliseconds < 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

class Trace {
 public:
  Trace() {
    const char* path = std::getenv("TWOFOLD_TRACE_FILE");
    if (path != nullptr && *path != '\0') file_ = std::fopen(path, "a");
  }
  ~Trace() {
    if (file_ != nullptr) std::fclose(file_);
  }
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  void NoteFrame() {
    if (file_ == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long microseconds =
        static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    std::fprintf(file_, "frame %lld %lld\n", ++frames_, microseconds);
    std::fflush(file_);
  }

 private:
  std::FILE* file_ = nullptr;
  long long frames_ = 0;
};

void Show(SDL_Renderer* renderer, Trace& trace) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  trace.NoteFrame();
}

int Run(const Options& options) {
  if (options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "twofold-bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Renderer* renderer =
      window == nullptr
          ? nullptr
          : SDL_CreateRenderer(window, -1, options.softwareRenderer ? SDL_RENDERER_SOFTWARE : 0);
  if (renderer == nullptr) {
    std::fprintf(stderr, "twofold-bare-window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  Trace trace;
  Show(renderer, trace);
  Uint64 nextPresent = SDL_GetTicks64() + static_cast<Uint64>(options.presentEveryMilliseconds);
  for (;;) {
    SDL_Event event;
    bool got = false;
    if (options.presentEveryMilliseconds == 0) {
      got = SDL_WaitEvent(&event) != 0;
    } else {
      const Uint64 now = SDL_GetTicks64();
      const int timeout = now >= nextPresent ? 0 : static_cast<int>(nextPresent - now);
      got = SDL_WaitEventTimeout(&event, timeout) != 0;
      if (SDL_GetTicks64() >= nextPresent) {
        Show(renderer, trace);
        nextPresent += static_cast<Uint64>(options.presentEveryMilliseconds);
      }
    }
    if (!got) continue;
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      Show(renderer, trace);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: twofold-bare-window [--renderer default|software] "
                 "[--present-every-ms N]\n");
    return 2;
  }
  return Run(options);
}
