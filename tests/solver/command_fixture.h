// The fixture of the tests that run twofold-solve: a directory of its own for each
// test, removed at the end, and the files in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace twofold::testing {

inline std::string Solve(const std::string& arguments) {
  return std::string(TWOFOLD_SOLVE_BINARY) + " " + arguments;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The data lines of a study's table, the header left out.
inline std::vector<std::string> CsvRows(const std::string& path) {
  std::istringstream text(ReadFile(path));
  std::vector<std::string> rows;
  std::string row;
  std::getline(text, row);
  while (std::getline(text, row)) rows.push_back(row);
  return rows;
}

inline std::string Field(const std::string& row, int column) {
  size_t start = 0;
  for (int i = 0; i < column; ++i) start = row.find(',', start) + 1;
  return row.substr(start, row.find(',', start) - start);
}

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("twofold-solve-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  // A play directory laid out fresh from build/data.
  std::filesystem::path PlayDirectory(const std::string& name) const {
    const std::filesystem::path play = directory_ / name;
    std::filesystem::create_directories(play);
    for (const auto& entry : std::filesystem::directory_iterator(TWOFOLD_DATA_DIR)) {
      std::filesystem::copy_file(entry.path(), play / entry.path().filename());
    }
    return play;
  }
  std::filesystem::path directory_;
};

}  // namespace twofold::testing
