/*
 * Paints the menu, title, world-map and background pictures of the demo game. The sheet table
 * hands each public Draw function a fresh canvas of a fixed size, and the function places its
 * shapes at fixed coordinates, because the cells are told apart by position alone. Nothing is kept
 * between calls. Later shapes cover earlier ones, so the order of statements is the depth order,
 * from back to front. Sprites that must be halved, enlarged or mirrored are first drawn on a small
 * scratch canvas and then copied over.
 */
#include "demogen/ui.h"

#include <array>
#include <string>
#include <string_view>

#include "demogen/sprites.h"

namespace vex::demo {

namespace {

// Scenery scatter: the same points on every run.
class cScatter {
 public:
  explicit cScatter(std::uint32_t seed) : state(seed) {}
  // A linear congruential step; the unsigned state may wrap. Bits 16 to 30 give 0..32767, and the
  // remainder brings that to 0..below-1, so below must be positive. Seed 1 gives state 2745024,
  // whose upper bits are 41, so Next(40) returns 1.
  int Next(int below) {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF) % below;
  }

 private:
  std::uint32_t state;
};

// The position in this list is the item's band in the GameMode sheet, which is 7 * 32 dots tall: a
// further item needs a taller sheet.
constexpr std::array<std::string_view, 7> kTitleItems = {
    "NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTION", "EXIT"};

// Two side puffs, a lighter one on top and a shadow line, all scaled from w. With w = 120 the side
// puffs are 60x40 at y + 20, the top one is 72x48, and the whole cloud is about half as tall as
// wide.
void Cloud(cCanvas& c, int x, int y, int w) {
  c.Ellipse(x, y + w / 6, w / 2, w / 3, Grey(11));
  c.Ellipse(x + w / 2, y + w / 6, w / 2, w / 3, Grey(11));
  c.Ellipse(x + w / 5, y, w * 3 / 5, w * 2 / 5, Grey(12));
  c.Fill(x + w / 4, y + w / 3, w / 2, 2, Grey(10));
}

// Each ellipse is one and a half widths wide, so neighbours overlap and leave no gap. Its centre
// lies on baseY: only the upper half shows, and the fill covers the rest down to the canvas
// bottom. The width must be positive or the loop would not end, and an offset of 0..width keeps
// the left edge covered. Width 200 and offset 40 put hills at -160, 40, 240, 440 and 640.
void Hills(cCanvas& c, int baseY, Ramp ramp, int shade, int width, int height, int offset) {
  for (int x = -width + offset; x < c.Width() + width; x += width)
    c.Ellipse(x, baseY - height, width + width / 2, height * 2, Shade(ramp, shade));
  c.Fill(0, baseY, c.Width(), c.Height() - baseY, Shade(ramp, shade));
}

// Indices 201 to 207; the palette sets aside exactly these seven for the sky, so the count must
// follow it.
std::vector<std::uint8_t> SkyBands() {
  std::vector<std::uint8_t> bands;
  for (int i = 0; i < 7; ++i)
    bands.push_back(static_cast<std::uint8_t>(kSkyTop + i));
  return bands;
}

// The walker of the world map: facing 0 down, 1 up (seen from the front and
// from behind), two steps each.
void Walker(cCanvas& c, int x, int y, int facing, int step) {
  // The two steps swap the raised leg: step 0 lifts the right one by 2 dots, step 1 the left. The
  // body, drawn afterwards, hides the leg tops, leaving 4 rows of the standing leg and 2 of the
  // raised one.
  const int lift = step ? 2 : 0;
  c.Fill(x + 11, y + 24 - lift, 4, 6, Shade(kNavy, 4));
  c.Fill(x + 17, y + 24 - (2 - lift), 4, 6, Shade(kNavy, 3));
  c.Fill(x + 10, y + 15, 12, 11, kInk);
  c.Fill(x + 11, y + 16, 10, 9, Shade(kBlue, 4));
  c.Ellipse(x + 8, y + 2, 16, 15, kInk);
  c.Ellipse(x + 9, y + 3, 14, 13, Shade(kSkin, 4));
  // From the front the red cap is short and leaves the face free; from behind it reaches down over
  // nearly the whole head.
  c.Ellipse(x + 8, y + 1, 16, facing == 0 ? 9 : 14, kInk);
  c.Ellipse(x + 9, y + 2, 14, facing == 0 ? 7 : 12, Shade(kRed, 4));
  if (facing == 0) {
    c.Fill(x + 12, y + 10, 2, 3, kInk);
    c.Fill(x + 18, y + 10, 2, 3, kInk);
  }
}

}  // namespace

// Colour i sits in column i % 16 and row i / 16: index 201 is the square at (72, 96).
void DrawPaletteSwatches(cCanvas& c) {
  for (int i = 0; i < 256; ++i)
    c.Fill(i % 16 * 8, i / 16 * 8, 8, 8, static_cast<std::uint8_t>(i));
}

void DrawDebugMarkers(cCanvas& c) {
  constexpr std::array<Ramp, 8> kRamps = {kRed,  kOrange, kYellow, kGreen,
                                          kCyan, kBlue,   kPurple, kPink};
  for (int i = 0; i < 8; ++i) {
    c.Frame(i * 16, 0, 16, 16, Shade(kRamps[static_cast<std::size_t>(i)], 5));
    c.Fill(i * 16 + 6, 6, 4, 4, Shade(kRamps[static_cast<std::size_t>(i)], 5));
    c.Text(i * 16 + 5, 20, std::string(1, static_cast<char>('0' + i)), kWhite);
  }
}

void DrawWindowSkin(cCanvas& c) {
  c.Fill(0, 0, c.Width(), c.Height(), kWindowDark);
  for (int y = 0; y < c.Height(); y += 2)
    for (int x = (y / 2) % 2; x < c.Width(); x += 2)
      if ((x + y) % 8 == 0) c.Put(x, y, kWindowMid);
  c.Fill(0, 0, c.Width(), 1, kWindowLight);
  c.Fill(0, 0, 1, c.Height(), kWindowLight);
}

void DrawStatusWindow(cCanvas& c) {
  c.Fill(0, 0, c.Width(), c.Height(), kWindowDark);
  c.Fill(0, 0, c.Width(), 1, kWindowLight);
  c.Fill(0, c.Height() - 2, c.Width(), 1, kWindowLight);
  c.Fill(0, c.Height() - 1, c.Width(), 1, kFrame);
}

// Everything stands on the block row at y = 416: the hero at scale 3 ends at 320 + 96, the enemy
// at scale 2 at 352 + 64. Changing a scale means moving the sprite's y as well.
void DrawTitle(cCanvas& c) {
  c.Gradient(0, 0, c.Width(), 400, SkyBands());
  c.Ball(548, 24, 64, 64, kYellow);
  Cloud(c, 60, 60, 120);
  Cloud(c, 300, 30, 90);
  Cloud(c, 420, 150, 110);
  Hills(c, 360, kMoss, 4, 200, 70, 40);
  Hills(c, 400, kGreen, 3, 160, 40, 0);
  for (int x = 0; x < c.Width(); x += 32) {
    DrawBlock(c, x, 416, 0);
    DrawBlock(c, x, 448, 1);
  }
  const std::string_view title = "VEXPLAY";
  const int w = cCanvas::TextWidth(title, 8);
  // The drop shadow, 5 dots right and down, has to come before the lettering that covers it.
  c.Text((c.Width() - w) / 2 + 5, 61, title, kInk, 8);
  c.Text((c.Width() - w) / 2, 56, title, Shade(kGold, 5), 8, kInk);
  c.Text((c.Width() - cCanvas::TextWidth("DEMO", 5)) / 2, 130, "DEMO", Shade(kOrange, 5), 5, kInk);
  cCanvas sprites(64, 32);
  DrawHero(sprites, 0, 0, 2);
  DrawEnemy(sprites, 32, 0, 0, 0);
  c.Blit(sprites, 0, 0, 32, 32, 72, 320, 3);
  // Enemies are drawn facing right, so this one is mirrored to look at the hero.
  c.Blit(sprites, 32, 0, 32, 32, 500, 352, 2, true);
  for (int i = 0; i < 3; ++i)
    DrawItem(c, 200 + i * 48, 360, 0);
}

void DrawGameMode(cCanvas& c) {
  for (std::size_t kind = 0; kind < kTitleItems.size(); ++kind) {
    const int w = cCanvas::TextWidth(kTitleItems[kind], 3);
    // At scale 3 a glyph is 21 dots tall; starting at row 6 it ends at row 26 of its 32-dot band.
    c.Text((c.Width() - w) / 2, static_cast<int>(kind) * 32 + 6, kTitleItems[kind], Shade(kGold, 6),
           3, kInk);
  }
}

void DrawAccessory(cCanvas& c) {
  // Menu pointers: a large one at (0, 0), a second frame beside it, the small
  // cursor at (64, 0) and the dimmed item cursor at (80, 0).
  DrawPointer(c, 0, 0, 32, Shade(kYellow, 5));
  DrawPointer(c, 36, 0, 32, Shade(kYellow, 6));
  DrawPointer(c, 64, 0, 16, Shade(kYellow, 5));
  DrawPointer(c, 80, 0, 16, Grey(8));
  // The cleared mark of the challenge list at (96, 0): a check.
  c.Polygon({{101, 16}, {106, 11}, {111, 17}, {121, 5}, {126, 10}, {111, 27}}, kInk);
  // The same check with its corners moved in by 2 dots, so that the ink one stays visible as an
  // outline.
  c.Polygon({{103, 16}, {106, 13}, {111, 19}, {121, 7}, {124, 10}, {111, 25}}, Shade(kLime, 6));
  // 16x16 status icons in row 32: total score, score, HP, SP, lives.
  cCanvas items(32 * 3, 32);
  // Scratch cells 0, 1 and 2 hold the total score, score and lives icons at full size, since
  // Shrink halves them from another canvas.
  DrawItem(items, 0, 0, 4);
  DrawItem(items, 32, 0, 0);
  DrawItem(items, 64, 0, 6);
  c.Shrink(items, 0, 0, 32, 32, 0, 32);
  c.Shrink(items, 32, 0, 32, 32, 16, 32);
  cCanvas heart(32, 32);
  DrawHeart(heart, 0, 0, kRed);
  c.Shrink(heart, 0, 0, 32, 32, 32, 32);
  // The lives shown on the world map, at (0, 48).
  c.Shrink(heart, 0, 0, 32, 32, 0, 48);
  // The SP bolt is drawn at its final size, inside the cell at (48, 32).
  c.Polygon({{58, 33}, {51, 41}, {56, 41}, {53, 47}, {61, 38}, {56, 38}}, Shade(kSky, 6));
  c.Shrink(items, 64, 0, 32, 32, 64, 32);
  // The world-map walker: down (0, 64), up (64, 64), right (0, 96), left
  // (64, 96), two steps each.
  for (int step = 0; step < 2; ++step) {
    Walker(c, step * 32, 64, 0, step);
    Walker(c, 64 + step * 32, 64, 1, step);
    // A new canvas for each step, so the first pose does not show through behind the second.
    cCanvas side(32, 32);
    // Poses 2 and 4, two of the hero's four walking poses.
    DrawHero(side, 0, 0, 2 + step * 2);
    c.Blit(side, 0, 0, 32, 32, step * 32, 96);
    c.Blit(side, 0, 0, 32, 32, 64 + step * 32, 96, 1, true);
  }
  // Status gauges, 50x16: frames in row 128, fills in row 144, low fills in
  // row 160; HP at x = 0 and SP at x = 64.
  for (int x : {0, 64}) {
    const std::uint8_t full = x == 0 ? kGaugeFull : kGaugeSp;
    for (const auto& [y, fill] :
         {std::pair{128, kGaugeEmpty}, std::pair{144, full}, std::pair{160, kGaugeLow}}) {
      c.Fill(x, y, 50, 16, kInk);
      c.Fill(x + 1, y + 1, 48, 14, fill);
      // The highlight marks the fills only; the empty frame in row 128 stays plain.
      if (y != 128) c.Fill(x + 1, y + 2, 48, 2, kWhite);
    }
    // Character gauges, 50x2 strips from row 208: empty, filled, low, gain, loss.
    int y = 208;
    // The strips follow each other every 2 dots, from 208 to 216, so their order here fixes where
    // each one is found.
    for (std::uint8_t strip : {kGaugeEmpty, full, kGaugeLow, kGaugeGain, kGaugeLoss}) {
      c.Fill(x, y, 50, 2, strip);
      y += 2;
    }
  }
}

void DrawSymbols(cCanvas& c) {
  // Lower-case letters of the middle font become these 16x16 pictures.
  constexpr std::array<Ramp, 6> kRamps = {kRed, kBlue, kGreen, kOrange, kPurple, kTeal};
  // Three 32x32 cells: an item for 'c', a heart for 'h' and a star for 's', the star centred in
  // the third.
  cCanvas pictures(96, 32);
  DrawItem(pictures, 0, 0, 0);
  DrawHeart(pictures, 32, 0, kRed);
  DrawStar(pictures, 80, 17, 13, Shade(kYellow, 4));
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('a' + i);
    const int x = i * 16;
    if (letter == 'c' || letter == 'h' || letter == 's') {
      c.Shrink(pictures, letter == 'c' ? 0 : letter == 'h' ? 32 : 64, 0, 32, 32, x, 0);
      continue;
    }
    c.Ball(x + 1, 1, 14, 14, kRamps[static_cast<std::size_t>(i % 6)]);
    // The font has capitals only, so the letter is converted before it is drawn.
    c.Text(x + 5, 4, std::string(1, static_cast<char>(letter - 'a' + 'A')), kWhite, 1);
  }
}

void DrawWords(cCanvas& c) {
  const std::uint8_t gold = Shade(kGold, 6);
  c.Text(6, 2, "STAGE", gold, 4, kInk);                      // (0, 0) 128x32
  c.Text(166, 2, "GO!", Shade(kLime, 6), 4, kInk);           // (160, 0) 80x32
  c.Text(11, 37, "REPLAY", Shade(kSky, 6), 3, kInk);         // (0, 32) 128x32
  c.Text(11, 69, "CLEAR!", gold, 3, kInk);                   // (0, 64) 128x32
  // Pitch 16 instead of the font's own 18 at this scale: nine characters take 144 dots and fit the
  // cell, where 162 would not.
  c.Text(1, 101, "GAME OVER", Shade(kRed, 5), 3, kInk, 16);  // (0, 96) 144x32
  // Each digit has a 32x32 cell at x = 32 * d; at scale 4 it is 20x28 dots, and the offset (6, 2)
  // centres it.
  for (int d = 0; d < 10; ++d) {
    const std::string digit(1, static_cast<char>('0' + d));
    c.Text(d * 32 + 6, 128 + 2, digit, gold, 4, kInk);    // stage number
    c.Text(d * 32 + 6, 160 + 2, digit, kWhite, 4, kInk);  // timer
  }
}

void DrawWorldChips(cCanvas& c) {
  // The ground colour under a chip's details. Water chips also use shade + 2, and Shade does not
  // clamp: a sum above 7 would land in the next ramp.
  struct Chip {
    Ramp ramp;
    int shade;
  };
  // 0 water, 1 deep water, 2 sand, 3 mountain, 4 forest, 5 grass, 6 bridge,
  // 7 road, 8 snow, 9 hill, 10 castle, 11 cave, 12 town, 13 flowers, 14 rock.
  constexpr std::array<Chip, 15> kChips = {{{kSky, 4},
                                            {kBlue, 3},
                                            {kTan, 6},
                                            {kGreen, 4},
                                            {kGreen, 4},
                                            {kGreen, 4},
                                            {kSky, 4},
                                            {kTan, 5},
                                            {kGrey, 7},
                                            {kLime, 3},
                                            {kGreen, 4},
                                            {kGreen, 4},
                                            {kGreen, 4},
                                            {kGreen, 5},
                                            {kGrey, 4}}};
  for (int i = 0; i < 15; ++i) {
    // Five chips per row: chip 7 goes to column 2, row 1, at (64, 32).
    const int x = i % 5 * 32, y = i / 5 * 32;
    const Chip k = kChips[static_cast<std::size_t>(i)];
    c.Fill(x, y, 32, 32, Shade(k.ramp, k.shade));
    switch (i) {
      case 0:
      case 1:
      case 6:
        for (int j = 0; j < 3; ++j)
          c.Fill(x + 4 + j * 9, y + 8 + j * 8, 6, 1, Shade(k.ramp, k.shade + 2));
        if (i == 6) {
          c.Fill(x, y + 8, 32, 16, Shade(kTan, 4));
          for (int j = 0; j < 32; j += 6)
            c.Fill(x + j, y + 8, 1, 16, Shade(kBrown, 2));
          c.Frame(x - 1, y + 8, 34, 16, kInk);
        }
        break;
      case 3:
      case 14:
        c.Polygon({{x + 2, y + 30}, {x + 16, y + 3}, {x + 30, y + 30}},
                  Shade(kGrey, i == 3 ? 5 : 3));
        // The white cap shares the peak, and its lower corners lie on the slopes: 8 rows below the
        // top the edge has moved about 4 dots from the centre.
        c.Polygon({{x + 12, y + 11}, {x + 16, y + 3}, {x + 20, y + 11}}, kWhite);
        break;
      case 4:
        for (const Point p : {Point{2, 4}, Point{16, 2}, Point{8, 16}, Point{20, 16}})
          c.Ball(x + p.x, y + p.y, 12, 14, kMoss);
        break;
      case 7:
        // The strip runs the full height of the chip, so road chips placed above each other join
        // up.
        c.Fill(x + 10, y, 12, 32, Shade(kTan, 3));
        break;
      case 10:
        c.Box(x + 6, y + 10, 20, 20, kSlate);
        c.Box(x + 3, y + 4, 8, 12, kSlate);
        c.Box(x + 21, y + 4, 8, 12, kSlate);
        c.Fill(x + 13, y + 20, 6, 10, kInk);
        break;
      case 11:
        // The ellipse is taller than the chip, reaching row 37 of 32. Chip 11 is in the sheet's
        // last row, so the canvas edge cuts it off into an arch.
        c.Ellipse(x + 4, y + 8, 24, 30, kInk);
        break;
      case 12:
        c.Box(x + 4, y + 12, 12, 12, kTan);
        c.Polygon({{x + 2, y + 13}, {x + 10, y + 5}, {x + 18, y + 13}}, Shade(kRed, 4));
        c.Box(x + 18, y + 16, 10, 10, kTan);
        break;
      case 13:
        for (const Point p : {Point{5, 6}, Point{20, 9}, Point{11, 21}, Point{25, 24}})
          c.Fill(x + p.x, y + p.y, 3, 3, Shade(kPink, 5));
        break;
      // Sand, grass, snow and hill are plain ground.
      default:
        break;
    }
  }
}

void DrawWorldEvents(cCanvas& c) {
  // Row = icon number; x = 0 before the stage is cleared, 32 after.
  for (int cleared = 0; cleared < 2; ++cleared) {
    const int x = cleared * 32;
    c.Ball(x + 6, 6, 20, 20, cleared ? kBlue : kRed);
    if (cleared) DrawStar(c, x + 16, 16, 6, Shade(kYellow, 5));
    c.Box(x + 6, 32 + 12, 20, 18, cleared ? kGold : kSlate);
    c.Box(x + 4, 32 + 4, 7, 12, cleared ? kGold : kSlate);
    c.Box(x + 21, 32 + 4, 7, 12, cleared ? kGold : kSlate);
    DrawStar(c, x + 16, 64 + 17, 12, cleared ? Shade(kYellow, 5) : Grey(7));
    c.Box(x + 7, 96 + 14, 18, 14, kTan);
    c.Polygon({{x + 4, 96 + 15}, {x + 16, 96 + 4}, {x + 28, 96 + 15}},
              Shade(cleared ? kGreen : kRed, 4));
  }
}

void DrawWorldBack(cCanvas& c) {
  c.Gradient(0, 0, c.Width(), c.Height(),
             {Shade(kBlue, 3), Shade(kBlue, 4), Shade(kSky, 3), Shade(kSky, 4)});
  cScatter scatter(11);
  for (int i = 0; i < 120; ++i) {
    // The x is taken before the y; swapping them would change the whole pattern.
    const int x = scatter.Next(c.Width()), y = scatter.Next(c.Height());
    c.Fill(x, y, 6, 1, Shade(kSky, 6));
    c.Fill(x + 2, y - 1, 2, 1, Shade(kSky, 6));
  }
}

void DrawBackground(cCanvas& c, int kind) {
  // Each kind has its own seed, so the scenes do not share one scatter pattern.
  cScatter scatter(static_cast<std::uint32_t>(kind) + 1);
  if (kind == 0) {
    c.Gradient(0, 0, c.Width(), c.Height(), SkyBands());
    for (int i = 0; i < 5; ++i)
      Cloud(c, i * 128 + scatter.Next(40), 30 + scatter.Next(140), 80 + scatter.Next(50));
    // The far range comes first; the nearer, lower and darker one then covers its foot.
    Hills(c, 400, kMoss, 5, 240, 90, 0);
    Hills(c, 440, kMoss, 4, 180, 50, 90);
  } else if (kind == 1) {
    c.Gradient(0, 0, c.Width(), c.Height(), {Shade(kSlate, 0), Shade(kSlate, 1), Shade(kSlate, 0)});
    // Hanging spikes side by side, 40 dots wide and 30 to 119 long, with the tip in the middle.
    for (int x = 0; x < c.Width(); x += 40) {
      const int len = 30 + scatter.Next(90);
      c.Polygon({{x, 0}, {x + 20, len}, {x + 40, 0}}, Shade(kSlate, 2));
    }
    for (int i = 0; i < 12; ++i) {
      const int x = scatter.Next(c.Width()), y = 200 + scatter.Next(260);
      c.Polygon({{x, y}, {x + 5, y - 14}, {x + 10, y}}, Shade(kCyan, 5));
    }
  } else {
    c.Gradient(0, 0, c.Width(), c.Height(),
               {Shade(kNavy, 0), Shade(kNavy, 1), Shade(kNavy, 2), Shade(kIndigo, 1)});
    // The stars stay above row 360, where the hill tops begin (420 - 60). Every fifth one is
    // yellow, the others grey.
    for (int i = 0; i < 150; ++i)
      c.Put(scatter.Next(c.Width()), scatter.Next(360), i % 5 ? Grey(12) : Shade(kYellow, 6));
    c.Ball(480, 60, 56, 56, kYellow);
    // An ellipse in the sky's first colour covers the upper right of the moon and leaves a
    // crescent. It has to follow the ball, and both hide the stars behind them.
    c.Ellipse(496, 56, 48, 48, Shade(kNavy, 0));
    Hills(c, 420, kNavy, 3, 200, 60, 30);
  }
}

}  // namespace vex::demo
