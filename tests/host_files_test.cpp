#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/files/working_directory.h"
#include "tests/support/file_bytes.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh, empty working directory.
class WorkingDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "twofold-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::current_path(directory_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(directory_);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& name) { return ReadFileBytes(name); }

  fs::path previous_;
  fs::path directory_;
};

TEST_F(WorkingDirectoryTest, ReadTellsMissingFromUnreadableAndStopsAtTheLimit) {
  Put("zarn.dat", "0123456789");
  fs::create_directory("folder");

  const FileBytes whole = ReadWorkingFile("zarn.dat", 100);
  EXPECT_EQ(whole.status, FileStatus::Ok);
  EXPECT_EQ(whole.bytes, "0123456789");
  EXPECT_EQ(ReadWorkingFile("zarn.dat", 4).bytes, "0123");
  EXPECT_EQ(ReadWorkingFile("zarn.dat", 0).bytes, "");
  EXPECT_EQ(ReadWorkingFile("missing.dat", 100).status, FileStatus::NotFound);
  EXPECT_EQ(ReadWorkingFile("folder", 100).status, FileStatus::AccessError);
  // A pipe is no file to read: it must not hang the program either.
  ASSERT_EQ(::mkfifo("pipe.dat", 0600), 0);
  EXPECT_EQ(ReadWorkingFile("pipe.dat", 100).status, FileStatus::AccessError);
  Put("empty.dat", "");
  const FileBytes empty = ReadWorkingFile("empty.dat", 100);
  EXPECT_EQ(empty.status, FileStatus::Ok);
  EXPECT_EQ(empty.bytes, "");
}

TEST_F(WorkingDirectoryTest, ReadOfAFileWithoutReadPermissionIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Put("secret.dat", "x");
  fs::permissions("secret.dat", fs::perms::none);
  EXPECT_EQ(ReadWorkingFile("secret.dat", 100).status, FileStatus::AccessError);
}

TEST_F(WorkingDirectoryTest, NamesThatLeaveTheWorkingDirectoryAreRefused) {
  fs::create_directory("sub");
  Put("sub/inner.dat", "inner");
  for (const char* name : {"sub/inner.dat", "../x.dat", "/etc/hostname", "", ".", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadWorkingFile(name, 100).status, FileStatus::AccessError);
    EXPECT_FALSE(ReplaceWorkingFile(name, "new", Durability::Unsynced));
    EXPECT_FALSE(WorkingFileExists(name));
    EXPECT_FALSE(RemoveWorkingFile(name));
  }
  EXPECT_EQ(Get("sub/inner.dat"), "inner");
}

TEST_F(WorkingDirectoryTest, ReplaceWritesTheWholeFileAndLeavesNoTemporary) {
  for (Durability durability : {Durability::Synced, Durability::Unsynced}) {
    EXPECT_TRUE(ReplaceWorkingFile("savegame.dat", "first\r\n", durability));
    EXPECT_EQ(Get("savegame.dat"), "first\r\n");
    EXPECT_TRUE(ReplaceWorkingFile("savegame.dat", std::string(100000, 'x'), durability));
    EXPECT_EQ(Get("savegame.dat"), std::string(100000, 'x'));
    EXPECT_TRUE(ReplaceWorkingFile("savegame.dat", "", durability));
    EXPECT_EQ(Get("savegame.dat"), "");
  }
  EXPECT_EQ(TemporaryFileName("savegame.dat"), ".savegame.dat.tmp");
  EXPECT_FALSE(fs::exists(".savegame.dat.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(WorkingDirectoryTest, AFailedReplaceKeepsTheOldFile) {
  Put("zarn.dat", "old");
  // Something in the way of the temporary file: the write cannot even start.
  fs::create_directory(".zarn.dat.tmp");
  EXPECT_FALSE(ReplaceWorkingFile("zarn.dat", "new", Durability::Synced));
  EXPECT_EQ(Get("zarn.dat"), "old");
  fs::remove(".zarn.dat.tmp");
  // The target is a directory: the rename fails and the temporary file goes away.
  fs::create_directory("instr.dat");
  Put("instr.dat/keep", "");
  EXPECT_FALSE(ReplaceWorkingFile("instr.dat", "new", Durability::Unsynced));
  EXPECT_FALSE(fs::exists(".instr.dat.tmp"));
}

TEST_F(WorkingDirectoryTest, ReplaceDoesNotWriteThroughALinkAtTheTemporaryName) {
  Put("victim.dat", "untouched");
  fs::create_symlink("victim.dat", ".zarn.dat.tmp");
  EXPECT_FALSE(ReplaceWorkingFile("zarn.dat", "new", Durability::Unsynced));
  EXPECT_EQ(Get("victim.dat"), "untouched");
}

TEST_F(WorkingDirectoryTest, ACrashedReplaceLeavesTheOldFileAndItsLeftoverGoesAtTheNextLook) {
  // What a kill between writing the temporary file and the rename leaves behind.
  Put("savegame.dat", "old");
  Put(".savegame.dat.tmp", "half of the n");
  Put("zarn.dat", "settings");
  Put(".zarn.dat.tmp", "");
  Put(".instr.dat.tmp", "\"(ON");  // the flag was never written before
  fs::create_directory(".readme.cnv.tmp");
  Put(".other.tmp", "not ours");

  EXPECT_EQ(ReadWorkingFile("savegame.dat", 100).bytes, "old");
  EXPECT_FALSE(fs::exists(".savegame.dat.tmp"));
  EXPECT_TRUE(WorkingFileExists("zarn.dat"));
  EXPECT_FALSE(fs::exists(".zarn.dat.tmp"));
  EXPECT_FALSE(WorkingFileExists("instr.dat"));
  EXPECT_FALSE(fs::exists(".instr.dat.tmp"));
  // A directory at the temporary name is nothing a replace leaves: it stays.
  EXPECT_EQ(ReadWorkingFile("readme.cnv", 100).status, FileStatus::NotFound);
  EXPECT_TRUE(fs::is_directory(".readme.cnv.tmp"));
  EXPECT_TRUE(fs::exists(".other.tmp"));
}

TEST_F(WorkingDirectoryTest, ExistsAndRemove) {
  EXPECT_FALSE(WorkingFileExists("instr.dat"));
  EXPECT_FALSE(RemoveWorkingFile("instr.dat"));
  Put("instr.dat", "\"(ON) \"\r\n");
  EXPECT_TRUE(WorkingFileExists("instr.dat"));
  EXPECT_TRUE(RemoveWorkingFile("instr.dat"));
  EXPECT_FALSE(WorkingFileExists("instr.dat"));
}

}  // namespace
}  // namespace twofold::testing
