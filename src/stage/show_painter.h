#pragma once
// Draws what the stage shows besides its objects: pictures, the effect
// list, messages, the running screen effect and the screen colour.
#include <string>
#include <vector>

#include "graphics/dd_surface.h"
#include "graphics/pixel_image.h"

namespace vex {

class Font;
class cEffectEntry;
struct cShowEffect;
class cStagePictures;
class cStageWorld;

class cShowPainter {
 public:
  void SetMessageFont(Font* font) { messageFont = font; }
  // The effect sheets come from it; without it no effect is drawn.
  void SetPictures(cStagePictures* p) { stagePictures = p; }

  void PaintPictures(const cStageWorld& world, DDSURFACEDATA* dest, int plane);
  void PaintEffects(const cStageWorld& world, DDSURFACEDATA* dest);
  void PaintMessages(const cStageWorld& world, DDSURFACEDATA* dest);
  // The screen effect redraws the finished field through itself.
  void PaintScreenEffect(const cStageWorld& world, DDSURFACEDATA* dest);
  // The last step of a frame: the screen tinted toward the flows' colour.
  void PaintScreenColour(const cStageWorld& world, DDSURFACEDATA* dest) const;

 private:
  // The image of `file`, loaded at its first use; none when it cannot be read.
  DDSURFACEDATA* Image(std::vector<DDSURFACEDATA>& images, std::vector<std::string>& names,
                       std::size_t index, const std::string& file);

  // A damage number: its digits side by side from the effect's sheet.
  static void PaintNumber(const cShowEffect& e, const cEffectEntry& entry, DDSURFACEDATA* sheet,
                          DDSURFACEDATA* dest, int sx, int sy);

  Font* messageFont = nullptr;
  cStagePictures* stagePictures = nullptr;
  std::vector<DDSURFACEDATA> pictures;
  std::vector<std::string> pictureNames;
  cPixelImage work;
};

}  // namespace vex
