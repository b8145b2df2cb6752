// The shipped answers for the game's first deals: first_deals.txt, made at build time
// from the study's table (docs/deals.csv) and installed beside the game's data. Three
// lines, each ending in LF:
//
//   twofold first deals 1
//   65,536 characters, one a seed value 0-65535: W winnable (with a checked line),
//   L proved not winnable, U not settled, N no time of day gives this seed value
//   fnv1a32 XXXXXXXX      the 32-bit FNV-1a hash of line 2, lower-case hex
//
// A first deal is named by the time of day its game started at; a later deal by the
// generator's state at its shuffle, which answers from the table too when seeding alone
// could have left it (the low 8 bits 0).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace twofold {

inline constexpr int kFirstDealSeeds = 65536;

enum class FirstDealVerdict : uint8_t { Winnable, NotWinnable, Unsettled, NeverDealt };

struct FirstDealTable {
  std::string verdicts;  // kFirstDealSeeds letters, W L U N
  FirstDealVerdict At(int seed) const;
};

uint32_t Fnv1a32(std::string_view bytes);

// The file's text for these letters.
std::string FirstDealTableText(std::string_view verdicts);
// The table, or why these bytes are not one (damaged, cut, foreign, another version).
std::variant<FirstDealTable, std::string> ParseFirstDealTable(std::string_view bytes);
// The same from a file, read only as far as a table can be long.
std::variant<FirstDealTable, std::string> ReadFirstDealTable(const std::filesystem::path& file);

// The table beside the running program (a build tree), else at the installed location,
// relative to the program, that the build was configured for; nothing when neither is a
// file.
std::optional<std::filesystem::path> FindFirstDealTable(
    const std::filesystem::path& installedRelative);

// The seed value of a deal named as the record and twofold-solve name deals, when it is
// a deal that seeding alone gives: "HH:MM:SS.hh", or a generator state with its low 8
// bits 0.
std::optional<int> FirstDealSeedOfName(std::string_view dealName);

}  // namespace twofold
