#pragma once
// What the presentation commands change in the world: messages, pictures,
// effects, the screen colour, backgrounds, the looks of characters, waits and
// music. Each takes the command's parameters as they stand.
#include <cstdint>
#include <span>
#include <string>

namespace vex {

class cShowHost {
 public:
  virtual ~cShowHost() = default;

  // "メッセージ" (18 parameters and the text) for the acting character; runs
  // the wait it asks for before it returns.
  virtual void ShowMessage(std::span<const std::int32_t> params, const std::string& text) = 0;
  // "ピクチャーの表示" (15 parameters).
  virtual void ShowPicture(std::span<const std::int32_t> params) = 0;
  // "エフェクトの実行" (8 parameters).
  virtual void PlayEffect(std::span<const std::int32_t> params) = 0;
  // "キャラエフェクトの実行" for the acting character, "画面エフェクトの実行"
  // for the stage: entry 0 stops it.
  virtual void StartCharaEffect(std::int32_t entry, std::int32_t mode, bool repeat) = 0;
  virtual void StartScreenEffect(std::int32_t entry, std::int32_t mode, bool repeat) = 0;
  // "画面の色を変更" (8 parameters).
  virtual void ChangeScreenColour(std::span<const std::int32_t> params) = 0;
  // "背景の変更": background 1..8 shown (0), hidden (1) or switched (2).
  virtual void ChangeBackground(std::int32_t number, std::int32_t how) = 0;
  // "グラフィックの変更" and "基本アニメセットの変更" for the acting character.
  virtual void ChangeGraphic(std::int32_t kind, std::int32_t number, std::int32_t sub) = 0;
  virtual void ChangeAnimeSet(std::int32_t set) = 0;
  // "アニメの実行": an animation over the acting character's, owned by its running flow.
  virtual void PlayAnimation(std::int32_t animation) = 0;
  // "ゲームウエイト": the stage stands still for `frames` frames.
  virtual void GameWait(std::int32_t frames) = 0;
  // "BGMの再生": the Bgm entry and the value that goes with it.
  virtual void RequestMusic(std::int32_t number, std::int32_t second) = 0;
};

}  // namespace vex
