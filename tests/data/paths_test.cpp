/*
 * Checks how stored paths, written with backslashes and CP932 text, are taken apart, rewritten and
 * matched to files on disk. The first two tests work on strings alone. The others use a fixture
 * that places a cGameRoot over a temporary folder; they create files there and then ask which host
 * path a stored path leads to. They cover matching across letter case and encoding, refusal of
 * paths that leave the folder, and the choice of the newest versioned file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/game_root.h"
#include "data/path_helpers.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

using test::cTempDir;

// ソ is 0x83 0x5C: its second byte is a backslash.
const std::string kSo = "\x83\x5c";
// The same character in UTF-8, where none of its three bytes is a backslash.
const std::string kSoUtf8 = "\xE3\x82\xBD";

TEST(PathHelpers, NamesAndExtensions) {
  EXPECT_EQ(ReplaceExtension("data\\stg4\\c01-1.stg4", "stg4"), "data\\stg4\\c01-1.stg4");
  EXPECT_EQ(ReplaceExtension("a.txt", std::nullopt), "a");
  // A name without an extension gives no result instead of having one added, so callers have to
  // handle the empty optional.
  EXPECT_EQ(ReplaceExtension("noext", "x"), std::nullopt);
  EXPECT_EQ(ReplaceExtension("dir.v2\\noext", "x"), std::nullopt);  // the folder's dot is not it
  EXPECT_EQ(StripExtension("dir.v2\\file"), "dir.v2\\file");
  EXPECT_EQ(StripExtension("a.b.c"), "a.b");
  EXPECT_EQ(GetExtension("x\\y.stg4_876"), "stg4_876");
  EXPECT_EQ(GetExtension("noext"), "");
  // A plain search for the last backslash would stop at the second byte of the character and
  // return only ".dat". The search has to step over two-byte characters whole.
  EXPECT_EQ(StripDirectory("data\\" + kSo + ".dat"), kSo + ".dat");
  EXPECT_EQ(StripDirectory(kSo + "\\" + kSo), kSo);
  EXPECT_EQ(StripDirectory("a/b\\c"), "c");
  EXPECT_EQ(StripDirectory("plain"), "plain");
  // The number goes in front of the last extension, so the file keeps its type.
  EXPECT_EQ(MakeNumberedName("user_data\\rpl4\\a.rpl4_876", 2), "user_data\\rpl4\\a (2).rpl4_876");
  EXPECT_EQ(MakeNumberedName("noext", 3), "noext (3)");
  // Empty parts and single dots are dropped, and the backslash inside the character does not split
  // it.
  EXPECT_EQ(SplitStoredPath("data\\" + kSo + "\\.\\\\x"),
            (std::vector<std::string>{"data", kSo, "x"}));
}

TEST(PathHelpers, AbsoluteAndRelative) {
  EXPECT_EQ(MakeAbsolutePath("a/b", "/g"), "/g/a/b");
  EXPECT_EQ(MakeAbsolutePath("/x", "/g"), "/x");
  EXPECT_EQ(MakeRelativePath("/game/data/stg4/a.stg4", "/game"), ".\\data\\stg4\\a.stg4");
  // Dots and the trailing slash on the base are worked out before comparing, so different
  // spellings of one folder give the same result.
  EXPECT_EQ(MakeRelativePath("/game/./data/../data/a", "/game/"), ".\\data\\a");
  EXPECT_EQ(MakeRelativePath("/other/x", "/game"), "..\\other\\x");
  // A path that is already relative is returned as it is.
  EXPECT_EQ(MakeRelativePath("data\\x", "/game"), "data\\x");
  EXPECT_EQ(MakeRelativePath("/game/" + kSoUtf8, "/game"), ".\\" + kSo);
  EXPECT_EQ(MakeRelativePath("/game/\xF0\x9F\x98\x80", "/game"), std::nullopt);  // no CP932 form
}

class GameRoot : public ::testing::Test {
 protected:
  GameRoot() : root(dir.path) {}
  // Cuts off the temporary folder and the slash after it, so expected values can be written
  // relative to the game folder. A refused path becomes a visible word that matches no file name
  // used here.
  std::string Rel(const std::optional<std::string>& host) {
    if (!host) return "<refused>";
    return host->substr(dir.path.size() + 1);
  }
  // dir has to be declared before root: members are built in this order, and root is built from
  // dir's path.
  cTempDir dir;
  cGameRoot root;
};

// One folder holds names in raw CP932 and in UTF-8, and a stored CP932 name has to find either.
// Parts that match take the spelling found on disk, so "data" becomes "Data", and parts with no
// match are turned into UTF-8.
TEST_F(GameRoot, MatchesComponentsExactlyOrByFoldedName) {
  dir.Touch("Data/Stg4/Stage.STG4_876");
  dir.Touch(kSo + "\x83\x93.dat");                           // raw CP932 bytes on disk
  dir.Touch(kSoUtf8 + ".dat");                               // UTF-8 on disk
  dir.Touch("\xEF\xBC\xA1\xEF\xBC\xA2.dat");                 // ＡＢ.dat, full-width capitals
  dir.Touch(kSoUtf8 + "\xE3\x83\x95\xE3\x83\x88/file.dat");  // ソフト/file.dat
  struct Case {
    std::string stored;
    std::string host;
  } cases[] = {
      {"data\\stg4\\stage.stg4_876", "Data/Stg4/Stage.STG4_876"},
      {"DATA/STG4/STAGE.stg4_876", "Data/Stg4/Stage.STG4_876"},
      {kSo + "\x83\x93.dat", kSo + "\x83\x93.dat"},
      {kSo + "\x83\x93.DAT", kSo + "\x83\x93.dat"},
      {kSo + ".dat", kSoUtf8 + ".dat"},
      {kSo + ".DAT", kSoUtf8 + ".dat"},
      {"\x82\x81\x82\x82.dat", "\xEF\xBC\xA1\xEF\xBC\xA2.dat"},  // ａｂ.dat finds ＡＢ.dat
      {kSo + "\x83\x74\x83\x67\\file.dat", kSoUtf8 + "\xE3\x83\x95\xE3\x83\x88/file.dat"},
      {"data\\new\\" + kSo + ".dat", "Data/new/" + kSoUtf8 + ".dat"},  // missing parts kept
      {".\\data\\\\stg4", "Data/Stg4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(Rel(root.HostPath(c.stored)), c.host);
  }
  EXPECT_TRUE(root.Exists("data\\STG4\\stage.stg4_876"));
  EXPECT_TRUE(root.IsFolder("data\\stg4"));
  EXPECT_FALSE(root.Exists("data\\stg4\\other"));
}

TEST_F(GameRoot, DataPathsStayInsideTheGameFolder) {
  dir.Touch("data/x.dat");
  // The text of data\link\x stays inside the folder, but the link leads out of it, so the check
  // has to follow links and not just count parent steps.
  std::filesystem::create_directory_symlink("/tmp", dir.path + "/data/link");
  for (const std::string stored : {"..\\x.dat", "data\\..\\..\\x", "\\etc\\passwd", "/etc/passwd",
                                   "C:\\x.dat", "c:x.dat", "data\\link\\x", ""}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(root.HostPath(stored), std::nullopt);
    EXPECT_FALSE(root.Exists(stored));
  }
  // A path the player chose may be anywhere.
  EXPECT_EQ(root.HostPath("/etc/passwd", PathOrigin::User), "/etc/passwd");
  // A relative path from the player still starts at the game folder, but its parent step is kept
  // and allowed.
  EXPECT_EQ(root.HostPath("..\\x", PathOrigin::User), dir.path + "/../x");
  EXPECT_TRUE(root.Exists("data\\x.dat", PathOrigin::User));
}

// Only a suffix of exactly three digits counts, so _87 and _9999 are passed over and _876 wins
// over _500. Case is ignored when matching, yet the result keeps the spelling that was asked for:
// C01-1.STG4_700 is returned as c01-1.stg4_700.
TEST_F(GameRoot, NewestVersionedFile) {
  struct Case {
    std::vector<std::string> files;
    std::optional<std::string> found;
  } cases[] = {
      {{"c01-1.stg4_500", "c01-1.stg4_876", "c01-1.stg4_87", "c01-1.stg4_9999"},
       "data\\stg4\\c01-1.stg4_876"},
      {{"c01-1.stg4_000"}, "data\\stg4\\c01-1.stg4_000"},
      {{"C01-1.STG4_700", "c01-2.stg4_800"}, "data\\stg4\\c01-1.stg4_700"},
      {{"c01-1.stg4", "c01-1.plt4_876"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    // The folder is emptied for each case, or a file from an earlier one could be picked as the
    // newest.
    std::filesystem::remove_all(dir.path + "/data");
    std::filesystem::create_directories(dir.path + "/data/stg4");
    for (const std::string& f : c.files)
      dir.Touch("data/stg4/" + f);
    const auto found = FindNewestVersionedFile(root, "data\\stg4\\c01-1.stg4", "stg4");
    EXPECT_EQ(found, c.found) << (c.files.empty() ? "" : c.files[0]);
    if (found) {
      EXPECT_TRUE(root.Exists(*found));
    }
  }
  // The file exists, but the base name has no extension to replace, so there is nothing to search
  // for.
  dir.Touch("data/stg4/noext_876");
  EXPECT_EQ(FindNewestVersionedFile(root, "data\\stg4\\noext", "stg4"), std::nullopt);
  // Any extension of the base is replaced.
  dir.Touch("data/stg4/s.stg4_100");
  EXPECT_EQ(FindNewestVersionedFile(root, "data\\stg4\\s.txt", "stg4"), "data\\stg4\\s.stg4_100");
}

}  // namespace
}  // namespace vex
