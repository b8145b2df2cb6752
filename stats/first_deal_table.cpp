/*
 * Writes, checks and finds a text of one verdict letter a seed value, and turns a deal's name into
 * the seed value that indexes it. Reading goes from ReadFirstDealTable to ParseFirstDealTable,
 * which tests first line, length, letters and hash in that order and hands back either a table or
 * a sentence saying what is wrong. FirstDealSeedOfName gives the index for At, or nothing when the
 * name is not of a first deal.
 */
#include "stats/first_deal_table.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "screen/dos_clock.h"
#include "screen/random_generator.h"

namespace twofold {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFirstLine = "twofold first deals 1\n";
constexpr std::string_view kHashLabel = "fnv1a32 ";
constexpr size_t kHashDigits = 8;
// The one length a table can have: 22 + 65536 + 1 + 8 + 8 + 1 = 65576 bytes, the line ends
// included.
constexpr size_t kTableBytes =
    kFirstLine.size() + kFirstDealSeeds + 1 + kHashLabel.size() + kHashDigits + 1;
constexpr uint32_t kSeededBitsMask = 0xFF;
constexpr int kSeedShift = 8;

std::string HashText(uint32_t hash) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%08x", hash);
  return text;
}

std::optional<int> Digits(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "07" is 7, but "7x" is nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int64_t> TimeOfDayMicroseconds(std::string_view name) {
  if (name.size() != 11 || name[2] != ':' || name[5] != ':' || name[8] != '.') return std::nullopt;
  const auto hours = Digits(name.substr(0, 2));
  const auto minutes = Digits(name.substr(3, 2));
  const auto seconds = Digits(name.substr(6, 2));
  const auto hundredths = Digits(name.substr(9, 2));
  if (!hours || !minutes || !seconds || !hundredths || *hours > 23 || *minutes > 59 ||
      *seconds > 59) {
    return std::nullopt;
  }
  // "01:02:03.04" is 3723 seconds and 4 hundredths, so 3723040000. The LL factors matter, as a
  // late hour's microseconds do not fit in 32 bits.
  return ((*hours * 60LL + *minutes) * 60 + *seconds) * 1000000 + *hundredths * 10000LL;
}

}  // namespace

FirstDealVerdict FirstDealTable::At(int seed) const {
  // The seed is an index taken without a check: it must lie within verdicts, 0 to 65535 for a
  // parsed table.
  switch (verdicts[static_cast<size_t>(seed)]) {
    case 'W':
      return FirstDealVerdict::Winnable;
    case 'L':
      return FirstDealVerdict::NotWinnable;
    case 'N':
      return FirstDealVerdict::NeverDealt;
    default:
      return FirstDealVerdict::Unsettled;
  }
}

uint32_t Fnv1a32(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (const char byte : bytes) {
    // The cast keeps a byte above 127 from being sign-extended into the upper bits where char is
    // signed, which would change the hash. The multiplication wraps at 32 bits, as FNV-1a needs.
    hash ^= static_cast<uint8_t>(byte);
    hash *= 16777619u;
  }
  return hash;
}

std::string FirstDealTableText(std::string_view verdicts) {
  std::string text(kFirstLine);
  text.append(verdicts);
  text += '\n';
  text.append(kHashLabel);
  text += HashText(Fnv1a32(verdicts));
  text += '\n';
  return text;
}

std::variant<FirstDealTable, std::string> ParseFirstDealTable(std::string_view bytes) {
  if (!bytes.starts_with(kFirstLine)) {
    return std::string("its first line is not \"twofold first deals 1\"");
  }
  // Settles the length before the pieces are cut out below, so each lies where the layout puts it.
  if (bytes.size() != kTableBytes) {
    return "it holds " + std::to_string(bytes.size()) + " bytes, not " +
           std::to_string(kTableBytes);
  }
  const std::string_view verdicts = bytes.substr(kFirstLine.size(), kFirstDealSeeds);
  if (verdicts.find_first_not_of("WLUN") != std::string_view::npos) {
    return "its second line holds something else than W, L, U and N (at seed " +
           std::to_string(verdicts.find_first_not_of("WLUN")) + ")";
  }
  const std::string_view last = bytes.substr(kFirstLine.size() + kFirstDealSeeds);
  // Starts with the line end of the letters' line, so one comparison covers that, the label, the
  // hash and the last line end.
  const std::string expected = "\n" + std::string(kHashLabel) + HashText(Fnv1a32(verdicts)) + "\n";
  if (last != expected) return std::string("its hash line does not match its second line");
  return FirstDealTable{std::string(verdicts)};
}

std::variant<FirstDealTable, std::string> ReadFirstDealTable(const fs::path& file) {
  std::error_code failure;
  if (!fs::is_regular_file(file, failure)) return "no table at " + file.string();
  std::ifstream in(file, std::ios::binary);
  // One byte more than a table holds: a longer file fills it and fails the length test without
  // being read to its end.
  std::string bytes(kTableBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the end and fail bits but not the bad bit, so a whole
  // table, which is always one byte short of it, passes here.
  if (in.bad()) return "cannot read " + file.string();
  bytes.resize(static_cast<size_t>(in.gcount()));
  auto table = ParseFirstDealTable(bytes);
  if (const auto* problem = std::get_if<std::string>(&table)) {
    return file.string() + " is not the table of first deals: " + *problem;
  }
  return table;
}

std::optional<fs::path> FindFirstDealTable(const fs::path& installedRelative) {
  std::error_code failure;
  const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return std::nullopt;
  for (const fs::path& place :
       {executable.parent_path() / "first_deals.txt",
        (executable.parent_path() / installedRelative).lexically_normal()}) {
    // The place beside the program is tried first and wins when both hold a file.
    if (fs::is_regular_file(place, failure)) return place;
  }
  return std::nullopt;
}

std::optional<int> FirstDealSeedOfName(std::string_view dealName) {
  if (const auto start = TimeOfDayMicroseconds(dealName)) {
    RandomGenerator generator;
    SeedRandomFrom(generator, ClockReadingAt(*start));
    // The seed value is what stands above the low 8 bits of the state.
    return static_cast<int>(generator.state >> kSeedShift);
  }
  uint32_t state = 0;
  const auto [end, error] =
      std::from_chars(dealName.data(), dealName.data() + dealName.size(), state);
  // At most 24 bits, so that the shift below gives no more than 65535, the table's last index.
  if (dealName.empty() || error != std::errc() || end != dealName.data() + dealName.size() ||
      state > 0xFFFFFF) {
    return std::nullopt;
  }
  // Seeding leaves the bits below the seed value as they were at start-up.
  if ((state & kSeededBitsMask) != (RandomGenerator{}.state & kSeededBitsMask)) return std::nullopt;
  // With those low bits 0 at start-up, state 512 is seed value 2, while 513 has been turned away
  // above.
  return static_cast<int>(state >> kSeedShift);
}

}  // namespace twofold
