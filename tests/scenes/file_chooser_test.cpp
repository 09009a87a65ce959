// The game's file chooser: what it lists, how it is answered, how a save is named.
#include "scenes/file_chooser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/game_root.h"
#include "graphics/dd_device.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "input/key_state.h"
#include "support/fake_glyphs.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

// Drives the file chooser directly, without a running game. Touch puts one-byte files in a
// temporary folder for the listing test, while the other tests hand the chooser a ready list of
// entries. Steps plays scripted presses into it one frame at a time and returns the last answer,
// which the tests check together with the resulting path. The last test draws the window and
// compares it with a stored picture.
void Touch(const test::cTempGameFolder& folder, const std::string& path) {
  folder.MakeParents(path);
  std::ofstream(path) << "x";
}

TEST(FileChooser, ListsTheNewestVersionOfEachNameOfItsKind) {
  test::cTempGameFolder folder;
  // Four of the files in data/stg4 must be passed over: the .txt, the replay, the two-digit
  // version and the version made of letters. Of a's versions 000 and 876 only 876 stays. The b
  // file is made first but listed second, so the order does not follow creation.
  for (const char* file :
       {"data/stg4/b.stg4_100", "data/stg4/a.stg4_000", "data/stg4/a.stg4_876",
        "data/stg4/notes.txt", "data/stg4/c.rpl4_876", "data/stg4/d.stg4_12",
        "data/stg4/e.stg4_abc", "user_data/rpl4/r1.rpl4_876", "user_data/rpl4/s.stg4_876"})
    Touch(folder, file);
  // The root and the paths given to Touch are both relative, so they must be resolved against the
  // same current directory.
  const cGameRoot root(".");
  EXPECT_EQ(ChooserEntries(root, ChooserFormOf(ChooserKind::OpenStage)),
            (std::vector<std::string>{"data\\stg4\\a.stg4_876", "data\\stg4\\b.stg4_100"}));
  EXPECT_EQ(ChooserEntries(root, ChooserFormOf(ChooserKind::OpenReplay)),
            (std::vector<std::string>{"user_data\\rpl4\\r1.rpl4_876"}));
  // A folder that does not exist gives an empty list, not an error.
  std::filesystem::remove_all("user_data");
  EXPECT_TRUE(ChooserEntries(root, ChooserFormOf(ChooserKind::OpenReplay)).empty());
}

// One frame of the chooser with these menu words and held keys.
struct Press {
  std::uint16_t direction = 0;
  std::uint16_t buttons = 0;
  std::set<int> keys;
};

// Each press gets a fresh cKeyState, and its words go in as given, without repeat or latching.
// Whatever must last between frames, such as the selection or a key still held, is therefore the
// chooser's own. Playing stops at the first answer other than Open, and presses after it are not
// used; with no presses the result is Open.
cFileChooser::Step Steps(cFileChooser& chooser, const std::vector<Press>& presses) {
  cFileChooser::Step step = cFileChooser::Step::Open;
  for (const Press& p : presses) {
    cKeyState keys;
    keys.direction = p.direction;
    keys.buttons = p.buttons;
    step = chooser.Frame(keys, [&p](int vk) { return p.keys.count(vk) != 0; });
    if (step != cFileChooser::Step::Open) break;
  }
  return step;
}

TEST(FileChooser, OpeningMovesOverTheListAndAnswers) {
  using Step = cFileChooser::Step;
  const std::vector<std::string> three = {"d\\a.stg4_000", "d\\b.stg4_000", "d\\c.stg4_000"};
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    std::vector<Press> presses;
    Step step;
    std::string result;
  } cases[] = {
      {"decide on the first", three, {{0, 1, {}}}, Step::Chosen, "d\\a.stg4_000"},
      {"down twice, then Enter",
       three,
       {{kKeyDown, 0, {}}, {kKeyDown, 0, {}}, {0, 0, {0x0D}}},
       Step::Chosen,
       "d\\c.stg4_000"},
      {"down past the end stays on the last",
       three,
       {{kKeyDown, 0, {}}, {kKeyDown, 0, {}}, {kKeyDown, 0, {}}, {kKeyUp, 0, {}}, {0, 1, {}}},
       Step::Chosen,
       "d\\b.stg4_000"},
      {"a page right clamps to the last",
       three,
       {{kKeyRight, 0, {}}, {0, 1, {}}},
       Step::Chosen,
       "d\\c.stg4_000"},
      {"cancel button", three, {{0, 2, {}}}, Step::Cancelled, ""},
      {"cancel key", three, {{0, 0, {0x2E}}}, Step::Cancelled, ""},
      {"nothing to open", {}, {{0, 1, {}}}, Step::Refused, ""},
      {"no key", three, {{0, 0, {}}}, Step::Open, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new chooser for each case, so the selection starts on the first entry again.
    cFileChooser chooser(ChooserFormOf(ChooserKind::OpenStage), c.entries);
    const Step step = Steps(chooser, c.presses);
    EXPECT_EQ(step, c.step);
    // The path is compared only after Chosen; the empty strings in the other cases are just
    // fillers.
    if (step == Step::Chosen) {
      EXPECT_EQ(chooser.Result(), c.result);
    }
  }
}

TEST(FileChooser, ASaveStartsFromTheProposedNameWhichIsTypedOver) {
  using Step = cFileChooser::Step;
  const std::string proposed = "user_data\\rpl4\\stage01__2027__01_04__19_30.rpl4_876";
  // Windows virtual-key codes; Shift with the minus key types an underscore.
  const int shift = 0x10, minus = 0xBD, backspace = 0x08, enter = 0x0D;
  // In the edited case two backspaces turn 19_30 into 19_, and a, B, _ and 7 then make 19_aB_7.
  // The folder and the extension stay as proposed. The empty frame between the backspaces lets the
  // key go, because a held key acts only once.
  struct Case {
    const char* what;
    std::vector<Press> presses;
    Step step;
    std::string result;
  } cases[] = {
      {"taken as proposed", {{0, 0, {enter}}}, Step::Chosen, proposed},
      {"edited",
       {{0, 0, {backspace}},
        {0, 0, {}},
        {0, 0, {backspace}},
        {0, 0, {'A'}},
        {0, 0, {shift}},
        {0, 0, {shift, 'B'}},
        {0, 0, {shift, minus}},
        {0, 0, {'7'}},
        {0, 0, {enter}}},
       Step::Chosen,
       "user_data\\rpl4\\stage01__2027__01_04__19_aB_7.rpl4_876"},
      // The keyboard's Z is button 1 as well: held with a letter it only types.
      {"typing z does not decide",
       {{0, 1, {'Z'}}, {0, 0, {enter}}},
       Step::Chosen,
       "user_data\\rpl4\\stage01__2027__01_04__19_30z.rpl4_876"},
      {"a held key types once",
       {{0, 0, {'Q'}}, {0, 0, {'Q'}}, {0, 0, {enter}}},
       Step::Chosen,
       "user_data\\rpl4\\stage01__2027__01_04__19_30q.rpl4_876"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cFileChooser chooser(ChooserFormOf(ChooserKind::SaveReplay), {}, proposed);
    EXPECT_EQ(Steps(chooser, c.presses), c.step);
    EXPECT_EQ(chooser.Result(), c.result);
  }
  // Everything rubbed out: nothing to save under.
  cFileChooser chooser(ChooserFormOf(ChooserKind::SaveReplay), {}, "user_data\\rpl4\\ab.rpl4_876");
  // Two backspaces empty the name "ab", so Enter is refused even though a folder and an extension
  // were proposed.
  EXPECT_EQ(Steps(chooser, {{0, 0, {backspace}}, {0, 0, {}}, {0, 0, {backspace}}, {0, 0, {enter}}}),
            Step::Refused);
}

// The selection starts on the first entry, so one Down lands on the second, and its name replaces
// the proposed one. The chooser answers Chosen without asking about the existing file; that
// question belongs to the code that runs it.
TEST(FileChooser, ChoosingAnExistingReplayTakesItsName) {
  cFileChooser chooser(ChooserFormOf(ChooserKind::SaveReplay),
                       {"user_data\\rpl4\\old.rpl4_876", "user_data\\rpl4\\other.rpl4_876"},
                       "user_data\\rpl4\\new.rpl4_876");
  EXPECT_EQ(Steps(chooser, {{kKeyDown, 0, {}}, {0, 0, {0x0D}}}), cFileChooser::Step::Chosen);
  EXPECT_EQ(chooser.Result(), "user_data\\rpl4\\other.rpl4_876");
}

class FileChooserPicture : public ::testing::Test {
 protected:
  // The device context and the screen fonts are global, so each test sets them up from a released
  // device.
  void SetUp() override {
    DDRelease();
    DDContext().palette[241] = {255, 255, 255, 255};
    DDContext().palette[240] = {120, 160, 220, 255};
    ASSERT_TRUE(CreateScreenFonts(cScreenFontSettings{}));
  }
  // Undoes SetUp in reverse order: the fonts go before the device.
  void TearDown() override {
    ReleaseScreenFonts();
    DDRelease();
  }
};

TEST_F(FileChooserPicture, TheSaveWindowMatchesItsGolden) {
  std::vector<std::string> entries;
  // Makes 24 different names, four stages for each of six days: i = 5 gives stage02 on 01_02.
  for (int i = 0; i < 24; ++i)
    entries.push_back("user_data\\rpl4\\stage0" + std::to_string(i % 4 + 1) + "__2027__01_0" +
                      std::to_string(i / 4 + 1) + "__12_00.rpl4_876");
  cFileChooser chooser(ChooserFormOf(ChooserKind::SaveReplay), entries,
                       "user_data\\rpl4\\stage01__2027__01_04__19_30.rpl4_876");
  // Two Downs select the third entry, stage03 on 01_01, so the picture shows a moved selection.
  // The returned step is not needed here.
  Steps(chooser, {{kKeyDown, 0, {}}, {kKeyDown, 0, {}}});
  DDSURFACEDATA screen;
  test::MakeScreenSurface(screen, 640, 480, 0xFF306090u);
  chooser.Draw(&screen);
  // An empty string from the comparison means the pictures match.
  EXPECT_EQ(test::CompareWithGolden("file_chooser_save", screen.image.View()), "");
}

}  // namespace
}  // namespace vex
