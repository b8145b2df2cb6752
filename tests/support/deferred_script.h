// The replay tool's driver as the tests' hosts use it: started only when a run begins,
// so that the set-up before it sees no input, and ended at the next settled input wait
// once its commands are done.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/headless/headless_host.h"
#include "tests/support/test_host.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"

namespace twofold::testing {

class DeferredScript final : public HeadlessInput {
 public:
  std::vector<int64_t> pressTimes;  // of every button pressed by the script

  void Start(std::vector<ScriptCommand> commands, ReplaySnapshots& snapshots) {
    commands.push_back(IdleCommand());  // the end waits for the next input wait
    // A step that returned at once after its click never polled again for the release.
    releaseFirst_ = driver_ && driver_->HoldsClick();
    driver_.emplace(std::move(commands), ScriptEnd{}, snapshots);
  }
  void Poll(int64_t now, std::vector<HostEvent>& out) override {
    if (!driver_) return;
    if (releaseFirst_) {
      out.push_back(HostEvent::ButtonChange(MouseButton::Left, false));
      releaseFirst_ = false;
    }
    const size_t before = out.size();
    driver_->Poll(now, out);
    for (size_t i = before; i < out.size(); ++i) {
      if (out[i].kind == HostEvent::Kind::ButtonDown) pressTimes.push_back(now);
    }
  }
  int64_t WakeAtMicroseconds(int64_t now) override {
    return driver_ ? driver_->WakeAtMicroseconds(now) : INT64_MAX;
  }
  void NoteInputWait(bool waiting) override {
    if (driver_) driver_->NoteInputWait(waiting);
  }
  // The script ran out after its last command, rather than failing or being cut short.
  bool RanOut() const { return driver_ && driver_->quitSent() && driver_->error().empty(); }

 private:
  std::optional<ScriptDriver> driver_;
  bool releaseFirst_ = false;
};

// The script lives in a base of its own so that it exists before the host that keeps it.
struct DeferredScriptHolder {
  DeferredScript deferredScript;
};

// A test host driven by a deferred script.
class DeferredScriptHost : private DeferredScriptHolder, public TestHost {
 public:
  DeferredScriptHost() : TestHost(deferredScript) {}
  const std::vector<int64_t>& pressTimes = deferredScript.pressTimes;
  bool ScriptRanOut() const { return deferredScript.RanOut(); }

 protected:
  void StartDriver(std::vector<ScriptCommand> commands, ReplaySnapshots& snapshots) {
    deferredScript.Start(std::move(commands), snapshots);
  }
};

// For scripts that take no shots.
class NoSnapshots final : public ReplaySnapshots {
 public:
  bool WriteShot(const std::string&) override { return true; }
  bool WriteText(const std::string&) override { return true; }
};

}  // namespace twofold::testing
