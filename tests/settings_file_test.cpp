#include "menus/settings_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/program.h"
#include "tests/support/shipped_files.h"

namespace twofold::testing {
namespace {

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
  EXPECT_EQ(s.ButtonFaceColour, (RgbTriple{63, 5, 34}));
  EXPECT_EQ(s.PressedTextColour, (RgbTriple{0, 8, 0}));
  EXPECT_EQ(s.mouseSensitivity, 3);
  EXPECT_EQ(s.soundOn, 0);
  EXPECT_EQ(s.helpsOn, 1);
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

}  // namespace
}  // namespace twofold::testing
