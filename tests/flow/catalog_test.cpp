/*
 * Compares the command catalogs and the trigger names with expected values. The character catalog
 * is checked against a table written out here, indexed by command number. The item catalog is then
 * tied to it by object identity with an offset of 15, so its shared commands need no second table.
 * Lookups outside either catalog must give one shared unknown kind instead of failing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/command_catalog.h"
#include "flow/trigger.h"

namespace vex {
namespace {

// One row of the expected table: the name, the number of parameters and the record flags joined
// with OR. The row's position is the command number, so inserting a row renumbers those after it.
struct cEntry {
  const char* name;
  int params;
  unsigned records;
};

// The character catalog as the author sees it.
const cEntry kExpectedCharacterCommands[kCharaCommandCount] = {
    {"", 0, 0},
    {"ウエイト", 0, 0},
    {"直線移動", 0, kUsesMove},
    {"地上折り返し移動", 0, kUsesMove},
    {"円移動", 0, kUsesMove},
    {"突撃移動", 0, kUsesMove},
    {"誘導移動", 0, kUsesMove},
    {"画面外回避移動", 0, kUsesMove},
    {"移動の無効化", 0, kUsesMove},
    {"向き変更", 1, 0},
    {"ジャンプ", 5, 0},
    {"ショット", 0, kUsesShot},
    {"ソード", 0, kUsesShot},
    {"ブロック召喚", 0, kUsesShot},
    {"キャラ召喚", 0, kUsesShot},
    {"アイテム召喚", 0, kUsesShot},
    {"フローの操作", 4, kUsesCondList},
    {"ステージクリア", 9, kUsesText},
    {"ゲームウエイト", 1, 0},
    {"メッセージ", 18, kUsesText},
    {"ワープ", 0, kUsesMove},
    {"ターゲットの設定", 16, 0},
    {"ステータスの操作", 18, 0},
    {"ステータスの操作2", 5, 0},
    {"消滅", 3, 0},
    {"アイテムの取得", 2, 0},
    {"グラフィックの変更", 3, 0},
    {"基本アニメセットの変更", 1, 0},
    {"アニメの実行", 1, 0},
    {"エフェクトの実行", 8, 0},
    {"キャラエフェクトの実行", 3, 0},
    {"画面エフェクトの実行", 3, 0},
    {"ピクチャーの表示", 15, 0},
    {"画面の色を変更", 8, 0},
    {"背景の変更", 2, 0},
    {"効果音の再生", 1, 0},
    {"BGMの再生", 2, 0},
    {"コードの実行", 0, kUsesText},
    {"アレンジ", 5, 0},
    {"ループ", 2, 0},
};

// Rebuilds the flags by asking about each one, so a whole set can be compared at once. A new
// record flag has to be added to this list, or the tests would not notice a command that uses it.
unsigned RecordsOf(const cCommandKind& k) {
  unsigned r = 0;
  for (CommandRecords bit : {kUsesMove, kUsesShot, kUsesCondList, kUsesText, kUsesFlows})
    if (k.Uses(bit)) r |= bit;
  return r;
}

TEST(CommandCatalog, CharacterCommands) {
  const cCommandCatalog& catalog = cCommandCatalog::Get();
  for (int n = 0; n < kCharaCommandCount; ++n) {
    SCOPED_TRACE("character command " + std::to_string(n));
    const cCommandKind& k = catalog.Kind(kCharacterCatalog, n);
    EXPECT_TRUE(k.IsKnown());
    EXPECT_EQ(k.Name(), kExpectedCharacterCommands[n].name);
    EXPECT_EQ(k.ParamCount(), kExpectedCharacterCommands[n].params);
    EXPECT_EQ(RecordsOf(k), kExpectedCharacterCommands[n].records);
  }
}

TEST(CommandCatalog, ItemCommandsAreCharacterCommandsFifteenHigher) {
  const cCommandCatalog& catalog = cCommandCatalog::Get();
  const cCommandKind& empty = catalog.Kind(kItemCatalog, 0);
  EXPECT_TRUE(empty.IsKnown());
  EXPECT_EQ(empty.Name(), "");
  EXPECT_EQ(empty.ParamCount(), 0);
  const cCommandKind& change = catalog.Kind(kItemCatalog, 1);
  EXPECT_EQ(change.Name(), "フローの変更");
  EXPECT_EQ(change.ParamCount(), 2);
  EXPECT_EQ(RecordsOf(change), unsigned{kUsesFlows});
  // Starts at 2 because numbers 0 and 1 are the item catalog's own. Item 2 is character command 17
  // and item 24 is character command 39, the last of each.
  for (int n = 2; n < kItemCommandCount; ++n) {
    SCOPED_TRACE("item command " + std::to_string(n));
    // The same operation, not merely the same name.
    EXPECT_EQ(&catalog.Kind(kItemCatalog, n), &catalog.Kind(kCharacterCatalog, n + 15));
  }
  EXPECT_EQ(catalog.Kind(kItemCatalog, 2).Name(), "ステージクリア");
  EXPECT_EQ(catalog.Kind(kItemCatalog, 24).Name(), "ループ");
}

TEST(CommandCatalog, NumbersOutsideTheCatalogsDoNothing) {
  const cCommandCatalog& catalog = cCommandCatalog::Get();
  // Pairs of catalog and number. 40 and 25 are the first numbers past the two catalogs, 127 and
  // -128 are the limits of a signed byte, and the last two pairs name catalogs that do not exist.
  const std::pair<int, int> outside[] = {{0, -1},   {0, 40}, {0, 127}, {1, 25},
                                         {1, -128}, {2, 1},  {-1, 0}};
  for (auto [cat, no] : outside) {
    const cCommandKind& k = catalog.Kind(cat, no);
    EXPECT_FALSE(k.IsKnown()) << cat << "/" << no;
    // The address is compared, so callers may recognise an unknown command by identity too.
    EXPECT_EQ(&k, &catalog.Unknown());
  }
}

TEST(Triggers, NamesCoverTheTable) {
  std::set<std::string_view> names;
  for (int t = 0; t < kTriggerCount; ++t)
    names.insert(TriggerName(t));
  // A set drops duplicates, so reaching the full count means that no two triggers share a name.
  EXPECT_EQ(names.size(), std::size_t{kTriggerCount});
  EXPECT_EQ(TriggerName(0), "常時");
  EXPECT_EQ(TriggerName(21), "ステージ開始前");
  EXPECT_EQ(TriggerName(22), "なし（フローの操作コマンドで実行）");
  // One past the last trigger; like a negative number it gives an empty name.
  EXPECT_EQ(TriggerName(23), "");
  EXPECT_EQ(TriggerName(-1), "");
}

}  // namespace
}  // namespace vex
