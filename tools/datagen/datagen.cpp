// Makes the program's text data files from plain sources.
//
//   twofold_datagen crlf IN OUT      every line of IN ended with CR LF
//   twofold_datagen records IN OUT   every line of IN as one 80-byte record, padded
//                                    with blanks; a longer line fails naming its number
//
// Both accept only printable ASCII, so the files read the same with any code page.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr size_t kRecordBytes = 80;

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    for (unsigned char c : lines[i]) {
      if (c < 32 || c > 126) {
        std::cerr << path << ":" << i + 1 << ": holds a character that is not printable ASCII\n";
        return false;
      }
    }
  }
  return true;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    std::cerr << path << ": cannot be written\n";
    return false;
  }
  return true;
}

int CrLf(const std::string& in, const std::string& out) {
  std::vector<std::string> lines;
  if (!ReadLines(in, lines)) return 1;
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return WriteFile(out, bytes) ? 0 : 1;
}

int Records(const std::string& in, const std::string& out) {
  std::vector<std::string> lines;
  if (!ReadLines(in, lines)) return 1;
  std::string bytes;
  bool ok = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > kRecordBytes) {
      std::cerr << in << ":" << i + 1 << ": the line is " << lines[i].size()
                << " characters long, longer than a record of " << kRecordBytes << "\n";
      ok = false;
      continue;
    }
    bytes += lines[i] + std::string(kRecordBytes - lines[i].size(), ' ');
  }
  if (!ok) return 1;
  return WriteFile(out, bytes) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "crlf") return CrLf(argv[2], argv[3]);
  if (argc == 4 && std::string(argv[1]) == "records") return Records(argv[2], argv[3]);
  std::cerr << "usage: twofold_datagen crlf IN OUT\n"
               "       twofold_datagen records IN OUT\n";
  return 2;
}
