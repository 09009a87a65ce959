/*
 * Turns a trigger number into its display name by a bounds-checked lookup in a constant table.
 */
#include "flow/trigger.h"

namespace vex {

namespace {

// Indexed by the TriggerKind value, so the order must follow that enum: entry 7 belongs to
// HitByShot.
constexpr std::string_view kTriggerNames[kTriggerCount] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "アタックでダメージを与えた時",
    "アタックで衝撃を与えた時",
    "アタックを当てた時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
};

}  // namespace

std::string_view TriggerName(int trigger) {
  if (trigger < 0 || trigger >= kTriggerCount) return {};
  return kTriggerNames[trigger];
}

}  // namespace vex
