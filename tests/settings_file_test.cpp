/*
 * Checks how zarn.dat is read into the settings, written back, and turned into DAC colours. Most
 * tests build a Loaded, which puts the given text into a TestHost, starts a Program on it, enters
 * graphics mode and calls LoadSettings; the test then compares the settings and the DAC registers.
 * The text holds fifteen numbers: the background, card, highlight and prompt triples, then mouse
 * sensitivity, sound and helps. LoadSettings also loads the palette, so the registers can be
 * checked straight after it. Tests of an absent file build the host and program by hand.
 */
#include "menus/settings_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/program.h"
#include "tests/support/fatal_expect.h"
#include "tests/support/shipped_files.h"

namespace twofold::testing {
namespace {

// The host must stay declared before the program, which is constructed from it and has to be
// destroyed first. The file is put in place before LoadSettings runs, because a missing one is
// fatal.
struct Loaded {
  explicit Loaded(const std::string& zarn) {
    host.files["zarn.dat"] = zarn;
    program = std::make_unique<Program>(host);
    program->machine.SetGraphicsMode();
    LoadSettings(*program);
  }
  Rgb6 Register(int index) const { return program->machine.dac().registers[index]; }
  TestHost host;
  std::unique_ptr<Program> program;
};

TEST(SettingsFileTest, TheShippedSettingsGiveTheFirstLook) {
  Loaded loaded(ReadShippedFile("zarn.dat"));
  const Settings& s = loaded.program->settings;
  EXPECT_EQ(s.mouseSensitivity, 8);
  EXPECT_EQ(s.soundOn, 1);
  EXPECT_EQ(s.helpsOn, 1);
  EXPECT_EQ(loaded.Register(0),
            (Rgb6{static_cast<uint8_t>(s.background.red), static_cast<uint8_t>(s.background.green),
                  static_cast<uint8_t>(s.background.blue)}));
  EXPECT_EQ(loaded.Register(15), (Rgb6{63, 63, 63}));  // the card face keeps white
}

TEST(SettingsFileTest, LoadsThePaletteWithItsDerivedColours) {
  Loaded loaded("62,1,30\r\n10,20,30\r\n40,41,42\r\n5,20,12\r\n3\r\n0\r\n1\r\n");
  const Settings& s = loaded.program->settings;
  EXPECT_EQ(s.background, (RgbTriple{62, 1, 30}));
  EXPECT_EQ(s.prompt, (RgbTriple{5, 20, 12}));
  // The button face is the background raised by 4 and held at 63: 62, 1, 30 gives 63, 5, 34. The
  // pressed text is the prompt lowered by 12 and held at 0: 5, 20, 12 gives 0, 8, 0.
  EXPECT_EQ(s.ButtonFaceColour, (RgbTriple{63, 5, 34}));
  EXPECT_EQ(s.PressedTextColour, (RgbTriple{0, 8, 0}));
  EXPECT_EQ(s.mouseSensitivity, 3);
  EXPECT_EQ(s.soundOn, 0);
  EXPECT_EQ(s.helpsOn, 1);
  // Registers 0, 1, 3 and 5 take the background, card, highlight and prompt from the file, and 2
  // and 4 the derived button face and pressed text. The others do not depend on the file.
  const Rgb6 expected[16] = {{62, 1, 30},  {10, 20, 30}, {63, 5, 34}, {40, 41, 42},
                             {0, 8, 0},    {5, 20, 12},  {42, 21, 0}, {42, 42, 42},
                             {21, 21, 21}, {63, 0, 0},   {0, 63, 0},  {0, 0, 63},
                             {63, 0, 0},   {50, 50, 0},  {0, 0, 0},   {63, 63, 63}};
  for (int r = 0; r < 16; ++r) EXPECT_EQ(loaded.Register(r), expected[r]) << "register " << r;
}

TEST(SettingsFileTest, BlanksAfterTheCommasReadTheSame) {
  Loaded plain("1,2,3\r\n4,5,6\r\n7,8,9\r\n10,11,12\r\n13\r\n1\r\n0\r\n");
  Loaded spaced("1, 2, 3\r\n4, 5, 6\r\n7, 8, 9\r\n10, 11, 12\r\n13\r\n1\r\n0\r\n");
  EXPECT_EQ(plain.program->settings.card, spaced.program->settings.card);
  EXPECT_EQ(plain.program->settings.prompt, spaced.program->settings.prompt);
  EXPECT_EQ(spaced.program->settings.mouseSensitivity, 13);
}

TEST(SettingsFileTest, ValuesReadAreWrittenBackByteForByte) {
  // Out-of-range and negative values are kept as they are, and come back unchanged.
  const std::string zarn = "0,0,42\r\n70,-3,63\r\n63,52,0\r\n63,60,30\r\n45\r\n1\r\n0\r\n";
  Loaded loaded(zarn);
  // Removing the file first means the text compared below can only have come from SaveSettings.
  loaded.host.files.erase("zarn.dat");
  SaveSettings(*loaded.program);
  EXPECT_EQ(loaded.host.files["zarn.dat"], zarn);
}

TEST(SettingsFileTest, SavingWritesTheSettingsInMemoryAsSevenLines) {
  Loaded loaded("1, 2, 3\r\n4,5,6\r\n7,8,9\r\n10,11,12\r\n13\r\n1\r\n0\r\n");
  Settings& s = loaded.program->settings;
  s.background = {0, 0, 42};
  s.mouseSensitivity = 2;
  s.soundOn = 0;
  s.helpsOn = 1;
  SaveSettings(*loaded.program);
  // The blanks after the commas in the first line of the input are not kept: saving formats the
  // numbers anew. Card, highlight and prompt were not changed and come back as loaded.
  EXPECT_EQ(loaded.host.files["zarn.dat"],
            "0,0,42\r\n4,5,6\r\n7,8,9\r\n10,11,12\r\n2\r\n0\r\n1\r\n");
}

TEST(SettingsFileTest, ItemsEndAtBlanksAndLineEndsAsWellAsCommas) {
  // Items are taken in one stream regardless of lines, so a triple may span several of them. A
  // blank followed by a comma, as in "6 ,7", is one separator and yields no empty item. Reading
  // stops after the fifteenth number, so the last line does no harm.
  Loaded loaded("1 2 3\n4\r\n5\r\n6 ,7,8\r\n9,10,11,12 13\n1\n0\nignored,lines\r\n");
  const Settings& s = loaded.program->settings;
  EXPECT_EQ(s.background, (RgbTriple{1, 2, 3}));
  EXPECT_EQ(s.card, (RgbTriple{4, 5, 6}));
  EXPECT_EQ(s.highlight, (RgbTriple{7, 8, 9}));
  EXPECT_EQ(s.prompt, (RgbTriple{10, 11, 12}));
  EXPECT_EQ(s.mouseSensitivity, 13);
  EXPECT_EQ(s.soundOn, 1);
  EXPECT_EQ(s.helpsOn, 0);
}

TEST(SettingsFileTest, ALevelOutOfRangeIsKeptAndTheDacTakesItsLowSixBits) {
  Loaded loaded("70,64,-1\r\n1,2,3\r\n4,5,6\r\n100,13,12\r\n99\r\n1\r\n1\r\n");
  const Settings& s = loaded.program->settings;
  EXPECT_EQ(s.background, (RgbTriple{70, 64, -1}));
  EXPECT_EQ(s.mouseSensitivity, 99);
  // The low six bits of 70, 64 and -1 are 6, 0 and 63.
  EXPECT_EQ(loaded.Register(0), (Rgb6{6, 0, 63}));
  // Derived from the stored values, not the masked ones: 70 + 4 and 64 + 4 are held at 63, and -1
  // + 4 is 3.
  EXPECT_EQ(s.ButtonFaceColour, (RgbTriple{63, 63, 3}));
  // Lowering is limited only at 0, so 100 - 12 stays 88 here, and the register then takes 88 & 63
  // = 24.
  EXPECT_EQ(s.PressedTextColour, (RgbTriple{88, 1, 0}));
  EXPECT_EQ(loaded.Register(4), (Rgb6{88 & 63, 1, 0}));
}

TEST(SettingsFileTest, AMissingOrShortFileEndsTheProgramWithItsReport) {
  TestHost host;
  Program program(host);
  program.machine.SetGraphicsMode();
  ExpectFatal(
      host, [&] { LoadSettings(program); }, "File not found", "zarn.dat");
  // Fourteen numbers, one short: the value for helps is missing.
  host.files["zarn.dat"] = "1,2,3\r\n4,5,6\r\n7,8,9\r\n10,11,12\r\n13\r\n1\r\n";
  ExpectFatal(
      host, [&] { LoadSettings(program); }, "Input past end of file", "zarn.dat");
}

TEST(SettingsFileTest, SavingWhenTheOldFileHasGoneWritesItAnew) {
  TestHost host;
  Program program(host);
  program.settings.card = {63, 63, 63};
  program.settings.mouseSensitivity = 8;
  program.settings.soundOn = 1;
  SaveSettings(program);
  // Fields the test did not set are written as 0, so a new Program must start with zeroed
  // settings.
  EXPECT_EQ(host.files["zarn.dat"], "0,0,0\r\n63,63,63\r\n0,0,0\r\n0,0,0\r\n8\r\n1\r\n0\r\n");
  EXPECT_TRUE(host.problems.empty());
}

TEST(SettingsFileTest, ThePaletteCanBeLoadedAgainFromTheSettingsInMemory) {
  Loaded loaded("1,2,3\r\n4,5,6\r\n7,8,9\r\n10,20,30\r\n13\r\n1\r\n0\r\n");
  Machine& machine = loaded.program->machine;
  // Fills all sixteen registers with a value the palette does not use, so a register that
  // LoadPalette skips shows up as 33.
  for (int r = 0; r < 16; ++r) machine.SetDacColour(r, 33, 33, 33);
  loaded.program->settings.prompt = {60, 61, 62};
  LoadPalette(*loaded.program);
  EXPECT_EQ(loaded.Register(0), (Rgb6{1, 2, 3}));
  EXPECT_EQ(loaded.Register(2), (Rgb6{5, 6, 7}));
  EXPECT_EQ(loaded.Register(5), (Rgb6{60, 61, 62}));
  // The pressed text is derived again from the prompt just changed in memory: 60 - 12 = 48, and so
  // on.
  EXPECT_EQ(loaded.Register(4), (Rgb6{48, 49, 50}));
  EXPECT_EQ(loaded.Register(14), (Rgb6{0, 0, 0}));
  EXPECT_EQ(loaded.Register(15), (Rgb6{33, 33, 33}));  // not the program's to set
}

TEST(SettingsFileTest, DerivedColoursStopAtTheEndsOfTheRange) {
  // 60 + 4 would be 64, one past the highest level, so it is held at 63.
  EXPECT_EQ(ButtonFaceFor({60, 61, 62}), (RgbTriple{63, 63, 63}));
  EXPECT_EQ(ButtonFaceFor({0, 58, 59}), (RgbTriple{4, 62, 63}));
  // 10 - 12 would be negative and is held at 0; 20 and 30 simply drop by 12.
  EXPECT_EQ(PressedTextFor({10, 20, 30}), (RgbTriple{0, 8, 18}));
  EXPECT_EQ(PressedTextFor({12, 13, 63}), (RgbTriple{0, 1, 51}));
}

}  // namespace
}  // namespace twofold::testing
