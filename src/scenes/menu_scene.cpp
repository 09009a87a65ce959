/*
 * Filters player 0's keys before the frame's handler runs, so Pressed sees current buttons, and
 * resets the shared cursors before handing over to the next scene.
 */
#include "scenes/menu_scene.h"

#include "graphics/dd_draw.h"
#include "input/key_input.h"
#include "scenes/cmd_menu.h"
#include "scenes/menu_cursor.h"

namespace vex {

int cMenuScene::Frame() {
  ReadMenuKeys(loop.Keys().Player(0), menuKeys);
  return cScene::Frame();
}

int cMenuScene::FadeOut() {
  Draw();
  if (!DDFadeOut(nullptr, 0, 255, 0, 0, 0, DDContext().fadeStep, nullptr, false)) return 0;
  DDClear(&loop.BackBuffer(), kFadeColour);
  loop.Cursors().ResetCursors();
  FinishLeaving();
  return 0;
}

}  // namespace vex
