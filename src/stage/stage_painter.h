#pragma once
// The play field as the player sees it, drawn from the world's state.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/dd_surface.h"
#include "stage/show_painter.h"
#include "stage/stage_pictures.h"
#include "stage/stage_sheets.h"

namespace vex {

class cBackLayer;
class cDatabases;
class Font;
class cChara;
class cEffectProgress;
struct cShot;
class cStageWorld;
struct cScreenRect;

// Draws a world frame into a surface, layer by layer: back backgrounds,
// back blocks, then per object layer the hero, items, characters and shots,
// then front blocks and front backgrounds. Painting only reads the world:
// animations advance in play, so a frame drawn twice looks the same.
class cStagePainter {
 public:
  explicit cStagePainter(const cStageSheets& sheets) : sheets(sheets) {
    shows.SetPictures(&pictures);
  }
  cStagePainter(const cStagePainter&) = delete;
  cStagePainter& operator=(const cStagePainter&) = delete;

  // The databases' pictures: per-character bitmaps, swords and effects.
  void LoadPictures(const cDatabases& db) { pictures.Load(db); }

  // The background pictures follow the stage's layers, read again when
  // those name other files. While `paused` the project may hide the field:
  // only the front backgrounds show, and false says so.
  bool Paint(const cStageWorld& world, DDSURFACEDATA* dest, bool paused = false);
  // Messages are written with it; without one they are not drawn.
  void SetMessageFont(Font* font) { shows.SetMessageFont(font); }
  // The last step of a frame, over the status bar too: the screen colour.
  void PaintScreenColour(const cStageWorld& world, DDSURFACEDATA* dest) const {
    shows.PaintScreenColour(world, dest);
  }

 private:
  void LoadBackgrounds(const std::vector<cBackLayer>& layers);
  // True when something was drawn on the plane.
  bool PaintBackgrounds(const cStageWorld& world, DDSURFACEDATA* dest, int plane, bool opaque);
  // The dark around the hero's window of sight.
  void PaintSight(const cStageWorld& world, DDSURFACEDATA* dest) const;
  void PaintBlocks(const cStageWorld& world, DDSURFACEDATA* dest, int plane) const;
  // One object layer; `everyLayer` when the stage draws all objects in one.
  void PaintLayer(const cStageWorld& world, DDSURFACEDATA* dest, int layer, bool everyLayer);
  void PaintChara(const cChara& c, const cStageWorld& world, DDSURFACEDATA* dest);
  // The HP gauge over a character whose HP changed a moment ago.
  void PaintGauge(const cChara& c, const cStageWorld& world, DDSURFACEDATA* dest,
                  const cScreenRect& r) const;
  // The deaths playing out in the layer: the hero's in its place, or the others'.
  void PaintDeaths(const cStageWorld& world, DDSURFACEDATA* dest, int layer, bool everyLayer,
                   bool hero);
  // Which cell of which character picture, and the facing it is drawn for.
  struct cPictureCell {
    std::int32_t kind = 0, number = 0, sub = 0, cell = 0, direction = 0;
  };
  // A character picture at (x, y), drawn w x h through `effect` when it runs.
  void PaintPicture(const cStageWorld& world, DDSURFACEDATA* dest, const cPictureCell& p, int x,
                    int y, int w, int h, const cEffectProgress* effect);
  // The character's picture drawn through its running effect.
  void PaintCharaEffect(const cEffectProgress& effect, const cStageWorld& world,
                        DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* sheet,
                        int sx, int sy, int cell) const;
  void PaintSword(const cShot& s, const cStageWorld& world, DDSURFACEDATA* dest, int x, int y);
  void PaintItems(const cStageWorld& world, DDSURFACEDATA* dest, int layer, bool everyLayer) const;
  // The pictures of taken items rising over their taker.
  void PaintPopups(const cStageWorld& world, DDSURFACEDATA* dest) const;
  void PaintShots(const cStageWorld& world, DDSURFACEDATA* dest, int layer, bool everyLayer);

  cStageSheets sheets;
  cStagePictures pictures;
  cShowPainter shows;
  // Where a character with an effect is put together first; its size
  // changes only with the character's, so frames do not allocate.
  mutable DDSURFACEDATA charaWork;
  // Per layer of the stage; an empty surface when its picture did not load.
  std::vector<DDSURFACEDATA> backgrounds;
  std::vector<std::string> backgroundNames;
};

}  // namespace vex
