/*
 * Prepares directories for test runs and turns what a run leaves behind into values that can be
 * compared. A scratch directory is filled with the shipped data, a program runs in it, and FilesIn
 * reads the result into a map that CompareFiles sets against another. The set from SnapshotNames
 * has the form FilesIn takes for names to leave out.
 */
#include "tests/e2e/e2e_support.h"

#include <stdlib.h>

#include <fstream>
#include <variant>

#include "host/files/play_directory_lock.h"
#include "tools/replay/replay_script.h"

namespace twofold::testing {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the X's in the string itself, so the pattern now holds the real name. On
  // failure the path stays empty, which the destructor takes as nothing to remove.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The overload with an error code is used because an exception leaving a destructor would end
  // the whole test program.
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

void WriteFileBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void LayOutShippedData(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(TWOFOLD_DATA_DIR)) {
    // Without copy options an existing target is an error and throws, so the directory must exist
    // and hold none of these names yet.
    if (entry.is_regular_file()) fs::copy_file(entry.path(), directory / entry.path().filename());
  }
}

std::map<std::string, std::string> FilesIn(const fs::path& directory,
                                           const std::set<std::string>& left) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || left.contains(name) || name == kPlayDirectoryLockName) continue;
    files[name] = ReadFileBytes(entry.path());
  }
  return files;
}

std::string CompareFiles(const std::map<std::string, std::string>& actual,
                         const std::map<std::string, std::string>& expected) {
  std::string differences;
  // For expected {a: "xy", b: ""} and actual {a: "x", c: ""} this pass reports a as differing (1
  // bytes against 2) and b as missing; the second pass reports c as unexpected.
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      differences += "missing: " + name + "\n";
    } else if (found->second != bytes) {
      differences += "differs: " + name + " (" + std::to_string(found->second.size()) +
                     " bytes against " + std::to_string(bytes.size()) + ")\n";
    }
  }
  for (const auto& [name, bytes] : actual) {
    if (!expected.contains(name)) differences += "unexpected: " + name + "\n";
  }
  return differences;
}

CommandResult RunReplay(const std::string& scriptPath, const fs::path& directory,
                        const std::vector<std::string>& options) {
  LaunchOptions launch;
  launch.argv = {TWOFOLD_REPLAY_BINARY};
  launch.argv.insert(launch.argv.end(), options.begin(), options.end());
  launch.argv.push_back(scriptPath);
  // The child changes to this directory before it starts the tool, so a relative script path is
  // looked up from here and not from the test's own directory.
  launch.workingDirectory = directory.string();
  return RunCommand(launch, 120);
}

std::string E2eScriptPath(const std::string& name) {
  return std::string(TWOFOLD_E2E_SOURCE_DIR) + "/scripts/" + name;
}

std::set<std::string> SnapshotNames(const std::string& scriptText) {
  std::set<std::string> names;
  auto parsed = ParseScript(scriptText);
  // A script that does not parse gives an empty set, just like one without shot or text commands.
  if (auto* commands = std::get_if<std::vector<ScriptCommand>>(&parsed)) {
    for (const ScriptCommand& command : *commands) {
      if (command.kind == ScriptCommand::Kind::Shot || command.kind == ScriptCommand::Kind::Text) {
        names.insert(command.path);
      }
    }
  }
  return names;
}

}  // namespace twofold::testing
