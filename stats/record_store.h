// Where the record of games is kept: stats/stats_file.h on the disk, or memory in the
// tests.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "stats/game_record.h"

namespace twofold {

class RecordStore {
 public:
  virtual ~RecordStore() = default;
  // The games as the record holds them now; nothing when the record cannot be read
  // (the store has said why).
  virtual std::optional<std::vector<GameRecord>> Read() = 0;
  // Changes the record in one piece: the games as they are now go to the change, and
  // what it makes of them is kept, with no other change in between. False when nothing
  // could be kept (the store has said why).
  virtual bool Update(const std::function<void(std::vector<GameRecord>&)>& change) = 0;
};

}  // namespace twofold
