#pragma once

namespace vex {

// Which catalog a command number belongs to (cFlowCommand::itemCatalog).
enum CommandCatalogKind : int { kCharacterCatalog = 0, kItemCatalog = 1 };

// Command numbers of the character catalog.
enum CharaCommand : int {
  kCmdEmpty = 0,
  kCmdWait = 1,               // ウエイト
  kCmdStraightMove = 2,       // 直線移動
  kCmdGroundTurnMove = 3,     // 地上折り返し移動
  kCmdCircleMove = 4,         // 円移動
  kCmdChargeMove = 5,         // 突撃移動
  kCmdHomingMove = 6,         // 誘導移動
  kCmdReturnOnScreen = 7,     // 画面外回避移動
  kCmdCancelMovement = 8,     // 移動の無効化
  kCmdChangeFacing = 9,       // 向き変更
  kCmdJump = 10,              // ジャンプ
  kCmdShot = 11,              // ショット
  kCmdSword = 12,             // ソード
  kCmdSummonBlock = 13,       // ブロック召喚
  kCmdSummonChara = 14,       // キャラ召喚
  kCmdSummonItem = 15,        // アイテム召喚
  kCmdFlowControl = 16,       // フローの操作
  kCmdStageClear = 17,        // ステージクリア
  kCmdGameWait = 18,          // ゲームウエイト
  kCmdMessage = 19,           // メッセージ
  kCmdWarp = 20,              // ワープ
  kCmdSetTarget = 21,         // ターゲットの設定
  kCmdChangeStatus = 22,      // ステータスの操作
  kCmdChangeStatus2 = 23,     // ステータスの操作2
  kCmdVanish = 24,            // 消滅
  kCmdTakeItem = 25,          // アイテムの取得
  kCmdChangeGraphic = 26,     // グラフィックの変更
  kCmdChangeAnimeSet = 27,    // 基本アニメセットの変更
  kCmdPlayAnimation = 28,     // アニメの実行
  kCmdPlayEffect = 29,        // エフェクトの実行
  kCmdPlayCharaEffect = 30,   // キャラエフェクトの実行
  kCmdPlayScreenEffect = 31,  // 画面エフェクトの実行
  kCmdShowPicture = 32,       // ピクチャーの表示
  kCmdScreenColor = 33,       // 画面の色を変更
  kCmdChangeBackground = 34,  // 背景の変更
  kCmdPlaySound = 35,         // 効果音の再生
  kCmdPlayMusic = 36,         // BGMの再生
  kCmdRunCode = 37,           // コードの実行
  kCmdArrange = 38,           // アレンジ
  kCmdLoop = 39,              // ループ
};
inline constexpr int kCharaCommandCount = 40;

// The item catalog: 0 empty, 1 "フローの変更", and from 2 on the character
// commands from "ステージクリア" on, numbered 15 lower.
inline constexpr int kItemCmdEmpty = 0;
inline constexpr int kItemCmdChangeFlows = 1;
inline constexpr int kItemCommandOffset = 15;
inline constexpr int kItemCommandCount = 25;

constexpr int ItemCommandOf(int charaCommand) {
  return charaCommand - kItemCommandOffset;
}

}  // namespace vex
