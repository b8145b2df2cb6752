/*
 * Checks, against a real file system, how the game reads, replaces and removes its files by plain
 * name in the current directory, and how a lock file tells one running game from another. A
 * replace goes through a temporary file named after the target and the process id, then a rename,
 * so an interrupted one can leave only a stray temporary. Later calls on the same name clear such
 * strays, but not while another game holds the directory's lock; that ties the file tests to the
 * lock tests. The fixture changes the current directory of the whole process, so its tests cannot
 * share a process in parallel.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "host/files/bounded_read.h"
#include "host/files/play_directory_lock.h"
#include "host/files/working_directory.h"
#include "tests/support/file_bytes.h"
#include "tests/support/without_file_override.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh, empty working directory.
class WorkingDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "twofold-files-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and it
    // holds the real name only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::current_path(directory_);
  }
  void TearDown() override {
    // The process leaves the directory before deleting it, so that the next test does not start
    // from a current directory that no longer exists.
    fs::current_path(previous_);
    // A test may have taken away the owner's write permission; without it the entries inside could
    // not be deleted.
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(directory_);
  }
  static void Put(const std::string& name, const std::string& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete on return. Binary mode keeps "\r\n" as given.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& name) { return ReadFileBytes(name); }
  static fs::perms Permissions(const std::string& name) {
    return fs::status(name).permissions() & fs::perms::mask;
  }
  static int Entries() {
    // The iterator leaves out "." and ".." but counts other dot names, so a forgotten temporary
    // file shows up in the count.
    return static_cast<int>(std::distance(fs::directory_iterator("."), fs::directory_iterator()));
  }

  fs::path previous_;
  fs::path directory_;
  // Built with the fixture, before SetUp changes directory, so its names have to resolve against
  // the directory that is current at the call. It is given no lock, which matters to the tests
  // about leftovers.
  WorkingDirectory files_{Durability::Unsynced};
};

TEST_F(WorkingDirectoryTest, ReadTellsMissingFromUnreadableAndStopsAtTheLimit) {
  Put("zarn.dat", "0123456789");
  fs::create_directory("folder");

  const FileBytes whole = files_.Read("zarn.dat", 100);
  EXPECT_EQ(whole.status, FileStatus::Ok);
  EXPECT_EQ(whole.bytes, "0123456789");
  // A limit below the file's ten bytes yields its leading bytes: 4 gives "0123", and 0 gives
  // nothing.
  EXPECT_EQ(files_.Read("zarn.dat", 4).bytes, "0123");
  EXPECT_EQ(files_.Read("zarn.dat", 0).bytes, "");
  EXPECT_EQ(files_.Read("missing.dat", 100).status, FileStatus::NotFound);
  EXPECT_EQ(files_.Read("folder", 100).status, FileStatus::AccessError);
  // A pipe is no file to read: it must not hang the program either.
  ASSERT_EQ(::mkfifo("pipe.dat", 0600), 0);
  EXPECT_EQ(files_.Read("pipe.dat", 100).status, FileStatus::AccessError);
  // An empty file and a missing one both have no bytes to give; only the status tells them apart.
  Put("empty.dat", "");
  const FileBytes empty = files_.Read("empty.dat", 100);
  EXPECT_EQ(empty.status, FileStatus::Ok);
  EXPECT_EQ(empty.bytes, "");
}

TEST_F(WorkingDirectoryTest, ReadOfAFileWithoutReadPermissionIsAnAccessError) {
  // Root reads files whatever their permission bits say, so the guard has to stay alive until the
  // read below is done.
  const WithoutFileOverride unprivileged;
  ASSERT_TRUE(unprivileged.holds()) << "root's way past permission bits could not be dropped";
  Put("secret.dat", "x");
  fs::permissions("secret.dat", fs::perms::none);
  EXPECT_EQ(files_.Read("secret.dat", 100).status, FileStatus::AccessError);
}

TEST_F(WorkingDirectoryTest, NamesThatLeaveTheWorkingDirectoryAreRefused) {
  fs::create_directory("sub");
  // This file really exists, so a false from Exists or Remove below means that the name was
  // refused, not that nothing was found.
  Put("sub/inner.dat", "inner");
  for (const char* name : {"sub/inner.dat", "../x.dat", "/etc/hostname", "", ".", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files_.Read(name, 100).status, FileStatus::AccessError);
    EXPECT_EQ(files_.Replace(name, "new").status, WriteStatus::AccessError);
    EXPECT_FALSE(files_.Exists(name));
    EXPECT_FALSE(files_.Remove(name));
  }
  EXPECT_EQ(Get("sub/inner.dat"), "inner");
}

TEST_F(WorkingDirectoryTest, ReplaceWritesTheWholeFileAndLeavesNoTemporary) {
  for (Durability durability : {Durability::Synced, Durability::Unsynced}) {
    WorkingDirectory files(durability);
    EXPECT_EQ(files.Replace("savegame.dat", "first\r\n").status, WriteStatus::Ok);
    EXPECT_EQ(Get("savegame.dat"), "first\r\n");
    // Long over short, then empty over long: old bytes surviving past the new end would show in
    // the comparison.
    EXPECT_EQ(files.Replace("savegame.dat", std::string(100000, 'x')).status, WriteStatus::Ok);
    EXPECT_EQ(Get("savegame.dat"), std::string(100000, 'x'));
    EXPECT_EQ(files.Replace("savegame.dat", "").status, WriteStatus::Ok);
    EXPECT_EQ(Get("savegame.dat"), "");
  }
  // The temporary carries the process id: two games never share one.
  EXPECT_EQ(TemporaryFileName("savegame.dat"),
            ".savegame.dat." + std::to_string(::getpid()) + ".tmp");
  // Six replaces, three for each durability, leave the one file and no temporary beside it.
  EXPECT_EQ(Entries(), 1);
}

TEST_F(WorkingDirectoryTest, AReplacedFileKeepsItsPermissionBits) {
  // The mask can only be read by setting it, so a throwaway value goes in and the old one is put
  // straight back.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  // 0664 is the telling case: under a mask of 022 a newly created file would come out as 0644, so
  // the old file's bits have to be carried over explicitly.
  for (const fs::perms bits : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
    Put("savegame.dat", "old");
    fs::permissions("savegame.dat", bits);
    ASSERT_EQ(files_.Replace("savegame.dat", "new").status, WriteStatus::Ok);
    EXPECT_EQ(Get("savegame.dat"), "new");
    EXPECT_EQ(Permissions("savegame.dat"), bits);
  }
  // A new file gets the usual bits.
  ASSERT_EQ(files_.Replace("zarn.dat", "new").status, WriteStatus::Ok);
  EXPECT_EQ(Permissions("zarn.dat"), fs::perms(0644 & ~mask));
}

TEST_F(WorkingDirectoryTest, AFailedReplaceKeepsTheOldFileAndNamesTheCause) {
  // The name depends only on the target and this process's id, so the test can occupy the very
  // name that Replace is about to use.
  const std::string temporary = TemporaryFileName("zarn.dat");
  Put("zarn.dat", "old");
  // A directory at the temporary name: that is where the trouble lies.
  fs::create_directory(temporary);
  WriteResult result = files_.Replace("zarn.dat", "new");
  EXPECT_EQ(result.status, WriteStatus::AccessError);
  EXPECT_EQ(result.culprit, temporary);
  EXPECT_EQ(Get("zarn.dat"), "old");
  fs::remove(temporary);

  // The file is a directory: the rename fails, on the file's own name, and the
  // temporary file goes away.
  fs::create_directory("instr.dat");
  Put("instr.dat/keep", "");
  result = files_.Replace("instr.dat", "new");
  EXPECT_EQ(result.status, WriteStatus::AccessError);
  // An empty culprit means that the trouble lies at the requested name itself, not at the
  // temporary one.
  EXPECT_EQ(result.culprit, "");
  EXPECT_FALSE(fs::exists(TemporaryFileName("instr.dat")));
  EXPECT_TRUE(fs::exists("instr.dat/keep"));
}

TEST_F(WorkingDirectoryTest, APlayDirectoryRemovedDuringPlayIsAPathNotFound) {
  fs::create_directory("play");
  fs::current_path("play");
  // Linux lets a process's current directory be removed. Creating a file there then fails with
  // ENOENT, which counts as a path not found.
  fs::remove(directory_ / "play");
  const WriteResult result = files_.Replace("savegame.dat", "new");
  fs::current_path(directory_);
  EXPECT_EQ(result.status, WriteStatus::PathNotFound);
  EXPECT_EQ(result.culprit, "");
}

TEST(WriteStatusTest, EachErrorNamesItsCause) {
  struct Case {
    int error;
    WriteStatus status;
  };
  // An exhausted quota counts as a full disk and a read-only file system as a denied permission;
  // EISDIR, EIO and ELOOP share the general AccessError.
  for (const Case& c :
       {Case{0, WriteStatus::Ok}, Case{ENOSPC, WriteStatus::DiskFull},
        Case{EDQUOT, WriteStatus::DiskFull}, Case{ENOENT, WriteStatus::PathNotFound},
        Case{ENOTDIR, WriteStatus::PathNotFound}, Case{EACCES, WriteStatus::PermissionDenied},
        Case{EPERM, WriteStatus::PermissionDenied}, Case{EROFS, WriteStatus::PermissionDenied},
        Case{EISDIR, WriteStatus::AccessError}, Case{EIO, WriteStatus::AccessError},
        Case{ELOOP, WriteStatus::AccessError}}) {
    EXPECT_EQ(WriteStatusOf(c.error), c.status) << c.error;
  }
}

TEST_F(WorkingDirectoryTest, WhatStandsAtTheTemporaryNameIsNeitherFollowedNorWaitedOn) {
  // Only a process that had this id before can have left something there.
  Put("victim.dat", "untouched");
  fs::create_symlink("victim.dat", TemporaryFileName("zarn.dat"));
  // Opening a pipe for writing normally blocks until a reader comes, and here none ever does.
  ASSERT_EQ(::mkfifo(TemporaryFileName("savegame.dat").c_str(), 0600), 0);
  EXPECT_EQ(files_.Replace("zarn.dat", "new").status, WriteStatus::Ok);
  EXPECT_EQ(files_.Replace("savegame.dat", "saved").status, WriteStatus::Ok);
  EXPECT_EQ(Get("victim.dat"), "untouched");
  EXPECT_EQ(Get("zarn.dat"), "new");
  EXPECT_EQ(Get("savegame.dat"), "saved");
  // symlink_status does not follow links, so a planted link that had merely been renamed into
  // place would be caught here.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("zarn.dat")));
  EXPECT_EQ(Entries(), 3);
}

TEST(TemporaryFileTest, TheTemporariesOfANameAreKnownByTheirShape) {
  // The shape is a dot, the file's name, optionally a dot and a process id in digits, then ".tmp".
  // An id that is empty or holds a letter does not match, so a player's own ".backup.tmp" is not
  // taken for a leftover.
  EXPECT_TRUE(IsTemporaryFileOf(".savegame.dat.tmp", "savegame.dat"));
  EXPECT_TRUE(IsTemporaryFileOf(".savegame.dat.4321.tmp", "savegame.dat"));
  EXPECT_TRUE(IsTemporaryFileOf(TemporaryFileName("zarn.dat"), "zarn.dat"));
  for (const char* other :
       {".savegame.dat.backup.tmp", ".savegame.dat..tmp", ".savegame.dat.12", "savegame.dat.12.tmp",
        ".savegame.dat.1a.tmp", ".strtgame.dat.12.tmp", ".tmp", ".savegame.tmp"}) {
    EXPECT_FALSE(IsTemporaryFileOf(other, "savegame.dat")) << other;
  }
}

TEST_F(WorkingDirectoryTest, ACrashedReplaceLeavesTheOldFileAndItsLeftoverGoesAtTheNextLook) {
  // What kills between writing the temporary file and the rename leave behind.
  Put("savegame.dat", "old");
  Put(".savegame.dat.4242.tmp", "half of the n");
  Put("zarn.dat", "settings");
  Put(".zarn.dat.tmp", "");           // an earlier version's
  Put(".instr.dat.77.tmp", "\"(ON");  // the flag was never written before
  Put(".strtgame.dat.99.tmp", "half");
  fs::create_directory(".readme.cnv.5.tmp");
  Put(".other.tmp", "not ours");
  Put(".savegame.dat.backup.tmp", "the player's");

  // The look itself does the clearing: no separate clean-up call is made, and the process id in
  // the leftover's name need not be this one's.
  EXPECT_EQ(files_.Read("savegame.dat", 100).bytes, "old");
  EXPECT_FALSE(fs::exists(".savegame.dat.4242.tmp"));
  EXPECT_TRUE(files_.Exists("zarn.dat"));
  EXPECT_FALSE(fs::exists(".zarn.dat.tmp"));
  // The leftover goes even though the file it was meant for does not exist, and it is not mistaken
  // for that file.
  EXPECT_FALSE(files_.Exists("instr.dat"));
  EXPECT_FALSE(fs::exists(".instr.dat.77.tmp"));
  // A file only ever written loses its leftover at its next write.
  EXPECT_EQ(files_.Replace("strtgame.dat", "deal").status, WriteStatus::Ok);
  EXPECT_FALSE(fs::exists(".strtgame.dat.99.tmp"));
  // A directory at a temporary name is nothing a replace leaves: it stays.
  EXPECT_EQ(files_.Read("readme.cnv", 100).status, FileStatus::NotFound);
  EXPECT_TRUE(fs::is_directory(".readme.cnv.5.tmp"));
  EXPECT_TRUE(fs::exists(".other.tmp"));
  EXPECT_TRUE(fs::exists(".savegame.dat.backup.tmp"));
}

TEST_F(WorkingDirectoryTest, AnotherLiveGamesTemporaryIsLeftAloneUntilItsLockIsGone) {
  Put("zarn.dat", "settings");
  Put(".zarn.dat.4242.tmp", "another game's write under way");
  {
    // Another game in this directory: it holds the lock.
    const PlayDirectoryLock other = PlayDirectoryLock::Take();
    // A lock taken elsewhere in this same process still counts as another game's, because files_
    // holds none itself. That lets a scoped object play the other game.
    ASSERT_EQ(other.state(), PlayDirectoryLock::State::Held);
    EXPECT_EQ(files_.Read("zarn.dat", 100).bytes, "settings");
    EXPECT_TRUE(files_.Exists("zarn.dat"));
    EXPECT_EQ(files_.Replace("zarn.dat", "mine").status, WriteStatus::Ok);
    EXPECT_TRUE(fs::exists(".zarn.dat.4242.tmp"));
  }
  // That game has ended: what it left is a leftover now.
  EXPECT_TRUE(files_.Exists("zarn.dat"));
  EXPECT_FALSE(fs::exists(".zarn.dat.4242.tmp"));

  // The holder of the lock knows that no other game writes here.
  Put(".zarn.dat.4243.tmp", "a leftover");
  // The lock moves into the WorkingDirectory and lives as long as it does, which is why the second
  // Take below finds it held.
  WorkingDirectory holder(Durability::Unsynced, PlayDirectoryLock::Take());
  const PlayDirectoryLock second = PlayDirectoryLock::Take();
  EXPECT_EQ(second.state(), PlayDirectoryLock::State::HeldByAnother);
  EXPECT_TRUE(holder.Exists("zarn.dat"));
  EXPECT_FALSE(fs::exists(".zarn.dat.4243.tmp"));
}

TEST_F(WorkingDirectoryTest, OneGameHoldsTheLockUntilItEnds) {
  // Kept in an optional so that reset() can end the holder's life, and with it the lock, in the
  // middle of the test.
  std::optional<PlayDirectoryLock> first = PlayDirectoryLock::Take();
  EXPECT_EQ(first->state(), PlayDirectoryLock::State::Held);
  EXPECT_TRUE(LiveGameHoldsTheLock());
  EXPECT_EQ(PlayDirectoryLock::Take().state(), PlayDirectoryLock::State::HeldByAnother);
  first.reset();
  EXPECT_FALSE(LiveGameHoldsTheLock());
  // The lock file stays, empty, and is used again.
  EXPECT_TRUE(fs::is_regular_file(kPlayDirectoryLockName));
  EXPECT_EQ(Get(std::string(kPlayDirectoryLockName)), "");
  // The lock taken here is a temporary and is released again at the end of the statement.
  EXPECT_EQ(PlayDirectoryLock::Take().state(), PlayDirectoryLock::State::Held);
  EXPECT_EQ(AlreadyRunningLine(), "Twofold is already running in " + directory_.string());
}

TEST_F(WorkingDirectoryTest, TheLockOfAKilledGameIsFreeAtOnce) {
  // The child reports through this pipe once it has tried for the lock; without that the parent
  // could look too early.
  int ready[2] = {-1, -1};
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    const PlayDirectoryLock lock = PlayDirectoryLock::Take();
    const char held = lock.held() ? 'y' : 'n';
    // _exit ends the child at once, without running the exit handlers it inherited from the test
    // program.
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    // The child never leaves this loop, so the lock's destructor never runs and only the death of
    // the process can free it.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  // The parent has closed its own writing end, so a child that dies before reporting gives an end
  // of file here instead of an endless wait.
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(PlayDirectoryLock::Take().state(), PlayDirectoryLock::State::HeldByAnother);
  EXPECT_TRUE(LiveGameHoldsTheLock());
  ::kill(game, SIGKILL);
  int status = 0;
  // kill only sends the signal. Once waitpid returns, the child has ended and its lock is gone, so
  // the checks below do not race with its death.
  ASSERT_EQ(::waitpid(game, &status, 0), game);
  EXPECT_FALSE(LiveGameHoldsTheLock());
  EXPECT_EQ(PlayDirectoryLock::Take().state(), PlayDirectoryLock::State::Held);
}

// Anything but a plain file at the lock's name would let every game think itself alone
// there: no game starts, and the line names the culprit. Nothing is followed or waited on.
TEST_F(WorkingDirectoryTest, SomethingElseAtTheLockNameStopsTheGameWithItsName) {
  const std::string lock(kPlayDirectoryLockName);
  const std::string named = (directory_ / lock).string();
  Put("elsewhere.dat", "untouched");
  const struct {
    const char* what;
    std::function<void()> make;
    const char* said;
  } cases[] = {
      {"a link", [&] { fs::create_symlink("elsewhere.dat", lock); },
       " is not a plain file (remove it)"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
       " is not a plain file (remove it)"},
      {"a directory", [&] { fs::create_directory(lock); }, " is not a plain file (remove it)"},
      {"a lock file that cannot be opened",
       [&] {
         Put(lock, "");
         fs::permissions(lock, fs::perms::none);
       },
       ": Permission denied"},
  };
  // Needed for the lock file without permissions and for the read-only directory at the end: root
  // would get past both.
  const WithoutFileOverride unprivileged;
  ASSERT_TRUE(unprivileged.holds());
  for (const auto& c : cases) {
    c.make();
    const PlayDirectoryLock taken = PlayDirectoryLock::Take();
    EXPECT_EQ(taken.state(), PlayDirectoryLock::State::Refused) << c.what;
    EXPECT_EQ(taken.Problem().value_or(""),
              "Twofold cannot lock its play directory: " + named + c.said)
        << c.what;
    // This clears the name for the next case. For the link it removes the link itself, not the
    // file it points to.
    fs::remove(lock);
  }
  EXPECT_EQ(Get("elsewhere.dat"), "untouched");

  // A directory that nothing can be written to has no lock to take, and needs none.
  fs::permissions(directory_, fs::perms::owner_read | fs::perms::owner_exec);
  // No lock file exists at this point and none can be created. That is Unavailable, which reports
  // no problem, unlike Refused.
  const PlayDirectoryLock readOnly = PlayDirectoryLock::Take();
  EXPECT_EQ(readOnly.state(), PlayDirectoryLock::State::Unavailable);
  EXPECT_EQ(readOnly.Problem(), std::nullopt);
}

// A file that fits the bound is read whole; one past it is cut at the bound and says so;
// a link is followed or refused as asked; a pipe is never waited on.
TEST_F(WorkingDirectoryTest, ABoundedReadTellsAFileCutAtItsBoundFromOneThatFits) {
  Put("ten.txt", "0123456789");
  fs::create_symlink("ten.txt", "link.txt");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  // The ten-byte file marks the edge: a bound of 10 is not a cut, 9 gives "012345678" and a cut,
  // and 0 gives no bytes but still reports the cut, which tells it from an empty file.
  const struct {
    const char* name;
    size_t bound;
    LinkRule links;
    ReadState state;
    const char* bytes;
    bool cut;
  } cases[] = {
      {"ten.txt", 10, LinkRule::Refuse, ReadState::Read, "0123456789", false},
      {"ten.txt", 9, LinkRule::Refuse, ReadState::Read, "012345678", true},
      {"ten.txt", 0, LinkRule::Refuse, ReadState::Read, "", true},
      {"link.txt", 10, LinkRule::Follow, ReadState::Read, "0123456789", false},
      {"link.txt", 10, LinkRule::Refuse, ReadState::NotAPlainFile, "", false},
      {"pipe", 10, LinkRule::Follow, ReadState::NotAPlainFile, "", false},
      {"missing.txt", 10, LinkRule::Follow, ReadState::Missing, "", false},
  };
  for (const auto& c : cases) {
    const BoundedRead read = ReadFileUpTo(c.name, c.bound, c.links);
    EXPECT_EQ(read.state, c.state) << c.name << " " << c.bound;
    EXPECT_EQ(read.bytes, c.bytes) << c.name << " " << c.bound;
    EXPECT_EQ(read.cut, c.cut) << c.name << " " << c.bound;
  }
}

TEST_F(WorkingDirectoryTest, ExistsAndRemove) {
  EXPECT_FALSE(files_.Exists("instr.dat"));
  // Removing a file that is not there returns false, so true means that a file was really deleted.
  EXPECT_FALSE(files_.Remove("instr.dat"));
  Put("instr.dat", "\"(ON) \"\r\n");
  EXPECT_TRUE(files_.Exists("instr.dat"));
  EXPECT_TRUE(files_.Remove("instr.dat"));
  EXPECT_FALSE(files_.Exists("instr.dat"));
}

}  // namespace
}  // namespace twofold::testing
