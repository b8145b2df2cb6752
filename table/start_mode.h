// How a game starts.
#pragma once

namespace twofold {

// How the next game starts; the values are the design's.
enum class StartMode : int { Replay = -2, Saved = -1, Ordered = 0, Shuffled = 1 };

}  // namespace twofold
