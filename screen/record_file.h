// Record files: comma-separated fields on CR LF lines, and 80-byte fixed records.
#pragma once

#include <cstdint>

namespace twofold {

struct RecordFile {};

}  // namespace twofold
