/*
 * Checks the text formats of the game's data files and the Machine calls that use them. Records
 * are comma-separated lines that the item readers walk through with a shared position, while fixed
 * records are 80-byte blocks fetched by number. Machine's reads and writes name no file and act on
 * the one opened before: OpenFile with a purpose, then the reads or writes, then CloseFile, which
 * is when written records reach the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/machine.h"
#include "screen/record_file.h"
#include "tests/support/fatal_expect.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

// Collects up to count integers and stops early once no item is left, so the result's size shows
// how many items the data held.
std::vector<int> ReadIntegers(std::string_view data, int count) {
  std::vector<int> values;
  size_t position = 0;
  for (int i = 0; i < count; ++i) {
    const std::optional<int> value = ReadIntegerItem(data, position);
    if (!value) break;
    values.push_back(*value);
  }
  return values;
}

TEST(RecordFileTest, RecordsAreCommaSeparatedWithQuotedTextsAndCrLf) {
  const std::vector<RecordField> pile = {std::string("pile count"), -1};
  EXPECT_EQ(FormatRecord(pile), "\"pile count\",-1\r\n");
  const std::vector<RecordField> slot = {1, 27};
  EXPECT_EQ(FormatRecord(slot), "1,27\r\n");
  const std::vector<RecordField> flag = {std::string("(ON) ")};
  EXPECT_EQ(FormatRecord(flag), "\"(ON) \"\r\n");
  const std::vector<RecordField> extremes = {-32768, 32767, 0};
  EXPECT_EQ(FormatRecord(extremes), "-32768,32767,0\r\n");
}

TEST(RecordFileTest, IntegersReadAcrossBlanksCommasAndEveryKindOfLineEnd) {
  struct Case {
    const char* data;
    std::vector<int> values;
  };
  // An item without digits, such as x or a lone minus, counts as 0 rather than being skipped.
  // 99999 and -99999 are held to the 16-bit limits 32767 and -32768.
  const Case cases[] = {
      {"0,0,42\r\n63,63,63\r\n", {0, 0, 42, 63, 63, 63}},
      {"0, 0, 42\r\n 5 ,  6\r\n", {0, 0, 42, 5, 6}},  // blanks after and before commas
      {"1\n2\n3", {1, 2, 3}},                         // LF alone
      {"1\r2\r3\r", {1, 2, 3}},                       // CR alone
      {"12 34,5", {12, 34, 5}},                       // an item ends at a blank
      {"\t7,\t-8\r\n", {7, -8}},
      {"12abc,x,-,+9", {12, 0, 0, 9}},  // leading sign and digits only
      {"99999,-99999,32767,-32768", {32767, -32768, 32767, -32768}},
  };
  // 20 is more than any case holds, so an extra item read at the end would show up.
  for (const Case& c : cases) EXPECT_EQ(ReadIntegers(c.data, 20), c.values) << c.data;
}

TEST(RecordFileTest, TextsQuotedKeepTheirBlanksAndUnquotedLoseTrailingOnes) {
  struct Case {
    const char* data;
    std::vector<std::string> texts;
  };
  // Only quotes protect a comma or an outer blank; blanks inside an unquoted text, as in c d,
  // stay. Empty lines before a text are skipped, and 23 comes back as text.
  const Case cases[] = {
      {"\"(ON) \"\r\n", {"(ON) "}},
      {"  (ON)   \r\nnext", {"(ON)", "next"}},
      {"\"pile count\",23\r\n", {"pile count", "23"}},
      {"\"a, b\" , c d ,e\n", {"a, b", "c d", "e"}},
      {"\n\n  \"late\"", {"late"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    size_t position = 0;
    while (std::optional<std::string> text = ReadTextItem(c.data, position)) texts.push_back(*text);
    EXPECT_EQ(texts, c.texts) << c.data;
  }
}

TEST(RecordFileTest, MixedFieldsOfASavedGameLine) {
  const std::string data = "\"pile count\",2\r\n\"dealt count\",1\r\n";
  // Both readers share one position, so texts and integers must be asked for in the order they
  // were written.
  size_t position = 0;
  EXPECT_EQ(ReadTextItem(data, position), "pile count");
  EXPECT_EQ(ReadIntegerItem(data, position), 2);
  EXPECT_EQ(ReadTextItem(data, position), "dealt count");
  EXPECT_EQ(ReadIntegerItem(data, position), 1);
  EXPECT_TRUE(NoItemLeft(data, position));
  EXPECT_EQ(ReadIntegerItem(data, position), std::nullopt);
}

TEST(RecordFileTest, CharacterTwentySixEndsATextFile) {
  // The literal is split because a hex escape takes in every hex digit that follows: joined, it
  // would read \x1a3.
  EXPECT_EQ(TextUpToEndMark("1,2\r\n\x1a"
                            "3,4\r\n"),
            "1,2\r\n");
  EXPECT_EQ(TextUpToEndMark("no mark"), "no mark");
}

TEST(RecordFileTest, FixedRecordsPastTheEndAndAShortLastRecord) {
  std::string data(100, 'x');
  data[80] = 'y';
  // Records are counted from 1. With 80 bytes each, record 1 is bytes 0 to 79, and record 2 starts
  // at the y but has only 20 bytes.
  const FixedRecord first = FixedRecordAt(data, 1);
  EXPECT_FALSE(first.atEnd);
  EXPECT_EQ(first.bytes[79], 'x');

  const FixedRecord shortLast = FixedRecordAt(data, 2);
  // A short record reports the end and still delivers its bytes, filled up with zeros.
  EXPECT_TRUE(shortLast.atEnd);
  EXPECT_EQ(shortLast.bytes[0], 'y');
  EXPECT_EQ(shortLast.bytes[19], 'x');
  EXPECT_EQ(shortLast.bytes[20], 0);
  EXPECT_EQ(shortLast.bytes[79], 0);

  const FixedRecord past = FixedRecordAt(data, 3);
  EXPECT_TRUE(past.atEnd);
  EXPECT_EQ(past.bytes, FixedRecord{}.bytes);

  // A last record that is whole does not end the file; the one after it does.
  const std::string exact(160, 'z');
  EXPECT_FALSE(FixedRecordAt(exact, 2).atEnd);
  EXPECT_TRUE(FixedRecordAt(exact, 3).atEnd);
  // There is no record 0, and asking for it answers like a read past the end.
  EXPECT_TRUE(FixedRecordAt(exact, 0).atEnd);
  EXPECT_TRUE(FixedRecordAt("", 1).atEnd);
}

TEST(RecordFileTest, MachineWritesTheFileWholeOnCloseAndReadsItBack) {
  TestHost host;
  host.files["savegame.dat"] = "old";
  Machine machine(host);
  machine.OpenFile("savegame.dat", FilePurpose::WriteRecords);
  const std::vector<RecordField> line1 = {1, 52};
  const std::vector<RecordField> line2 = {std::string("pile count"), 2};
  machine.WriteRecord(line1);
  machine.WriteRecord(line2);
  EXPECT_EQ(host.files["savegame.dat"], "old");  // nothing torn while it is written
  machine.CloseFile();
  EXPECT_EQ(host.files["savegame.dat"], "1,52\r\n\"pile count\",2\r\n");

  machine.OpenFile("savegame.dat", FilePurpose::ReadRecords);
  EXPECT_FALSE(machine.AtEndOfFile());
  EXPECT_EQ(machine.ReadIntegerField(), 1);
  EXPECT_EQ(machine.ReadIntegerField(), 52);
  EXPECT_EQ(machine.ReadTextField(), "pile count");
  EXPECT_EQ(machine.ReadIntegerField(), 2);
  // The end shows right after the last field, before any read has failed.
  EXPECT_TRUE(machine.AtEndOfFile());
  machine.CloseFile();
}

TEST(RecordFileTest, ReadingPastTheLastFieldIsFatal) {
  TestHost host;
  // The end mark hides the 3, so the third read finds nothing.
  host.files["zarn.dat"] =
      "1,2\r\n\x1a"
      "3\r\n";
  Machine machine(host);
  machine.OpenFile("zarn.dat", FilePurpose::ReadRecords);
  EXPECT_EQ(machine.ReadIntegerField(), 1);
  EXPECT_EQ(machine.ReadIntegerField(), 2);
  ExpectFatal(
      host, [&] { machine.ReadIntegerField(); }, "Input past end of file", "zarn.dat");
}

TEST(RecordFileTest, MissingFilesAreFatalToReadAndToDelete) {
  TestHost host;
  Machine machine(host);
  ExpectFatal(
      host, [&] { machine.OpenFile("strtgame.dat", FilePurpose::ReadRecords); }, "File not found",
      "strtgame.dat");
  ExpectFatal(
      host, [&] { machine.DeleteFile("zarn.dat"); }, "File not found", "zarn.dat");
}

TEST(RecordFileTest, DeleteRemovesTheFile) {
  TestHost host;
  host.files["instr.dat"] = "\"(ON) \"\r\n";
  Machine machine(host);
  machine.DeleteFile("instr.dat");
  EXPECT_FALSE(machine.FileExists("instr.dat"));
}

TEST(RecordFileTest, AFailedWriteIsFatalNamesItsCauseAndLeavesTheOldFile) {
  struct Case {
    WriteResult failure;
    const char* report;
    const char* screen;
  };
  // A failure with a path of its own, here the temporary file, is reported under that path; with
  // an empty one the opened file is named.
  const Case cases[] = {
      {{WriteStatus::DiskFull, {}}, "Twofold stopped: Disk full (zarn.dat)", "Disk full"},
      {{WriteStatus::PathNotFound, {}},
       "Twofold stopped: Path not found (zarn.dat)",
       "Path not found"},
      {{WriteStatus::PermissionDenied, {}},
       "Twofold stopped: Permission denied (zarn.dat)",
       "Permission denied"},
      {{WriteStatus::AccessError, ".zarn.dat.12.tmp"},
       "Twofold stopped: Path/File access error (.zarn.dat.12.tmp)",
       "Path/File access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    TestHost host;
    host.files["zarn.dat"] = "old";
    host.readOnly = true;
    host.writeFailure = c.failure;
    Machine machine(host);
    machine.SetGraphicsMode();
    machine.OpenFile("zarn.dat", FilePurpose::WriteRecords);
    const std::vector<RecordField> line = {5};
    // Writing succeeds even here; the failure appears only at CloseFile, when the host is asked to
    // store the file.
    machine.WriteRecord(line);
    ExpectFatal(
        host, [&] { machine.CloseFile(); }, c.screen);
    ASSERT_FALSE(host.problems.empty());
    EXPECT_EQ(host.problems.back(), c.report);
    EXPECT_NE(machine.TextGridSnapshot().find(c.screen), std::string::npos);
    EXPECT_EQ(host.files["zarn.dat"], "old");
  }
}

// Answers every read with an access error and no bytes, so the file counts as unreadable and not
// as missing.
class AccessDeniedHost : public TestHost {
 public:
  FileBytes ReadFile(std::string_view, size_t) override { return {FileStatus::AccessError, {}}; }
};

TEST(RecordFileTest, AnUnreadableFileIsTheFatalAccessError) {
  AccessDeniedHost host;
  Machine machine(host);
  ExpectFatal(
      host, [&] { machine.OpenFile("zarn.dat", FilePurpose::ReadRecords); },
      "Path/File access error", "zarn.dat");
}

TEST(RecordFileTest, FixedRecordFileIsCreatedEmptyWhenMissing) {
  TestHost host;
  Machine machine(host);
  machine.OpenFile("readme.cnv", FilePurpose::FixedRecords);
  // count is used because operator[] would create the entry it looks for.
  EXPECT_EQ(host.files.count("readme.cnv"), 1u);
  EXPECT_TRUE(machine.ReadFixedRecord(1).atEnd);
  EXPECT_TRUE(machine.AtEndOfFile());
  machine.CloseFile();
}

TEST(RecordFileTest, FixedRecordFileThatCannotBeCreatedReadsEmpty) {
  TestHost host;
  host.readOnly = true;
  Machine machine(host);
  machine.OpenFile("readme.cnv", FilePurpose::FixedRecords);
  EXPECT_TRUE(machine.ReadFixedRecord(1).atEnd);
  // Unlike a failed write of records, this is neither fatal nor reported; the file just reads as
  // empty.
  EXPECT_TRUE(host.problems.empty());
}

TEST(RecordFileTest, FixedRecordsOfTheMachineSetTheEndConditionUntilTheNextRead) {
  TestHost host;
  host.files["readme.cnv"] = std::string(80, 'a') + std::string(10, 'b');
  Machine machine(host);
  machine.OpenFile("readme.cnv", FilePurpose::FixedRecords);
  EXPECT_EQ(machine.ReadFixedRecord(1).bytes[0], 'a');
  EXPECT_FALSE(machine.AtEndOfFile());
  const FixedRecord last = machine.ReadFixedRecord(2);
  EXPECT_EQ(last.bytes[9], 'b');
  EXPECT_EQ(last.bytes[10], 0);
  EXPECT_TRUE(machine.AtEndOfFile());
  // The end condition follows the latest read, so going back to the whole record 1 clears it.
  machine.ReadFixedRecord(1);
  EXPECT_FALSE(machine.AtEndOfFile());
}

}  // namespace
}  // namespace twofold::testing
