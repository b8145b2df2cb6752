#include "host/policy/play_directory.h"

namespace twofold {

bool IsPlayersOwnFile(std::string_view name) {
  for (std::string_view own : kPlayersOwnFiles) {
    if (name == own) return true;
  }
  return false;
}

std::vector<std::string> ShippedFilesToCopy(const FileSet& shipped, const FileSet& kept) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : shipped) {
    const auto found = kept.find(name);
    const bool missing = found == kept.end();
    // A missing file is listed whatever its name; a present one only if its bytes differ and it is
    // not the player's own, so saved games survive.
    if (missing || (!IsPlayersOwnFile(name) && found->second != bytes)) names.push_back(name);
  }
  return names;
}

}  // namespace twofold
