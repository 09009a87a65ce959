/*
 * Draws the characters, items, blocks, marks and shots as pixel art out of the canvas's basic
 * shapes. The sheet functions take a cell position plus a kind, pose or frame, and pick the
 * picture through a table or a switch. Later shapes cover earlier ones, so the drawing order is
 * what builds outlines, holes and highlights. Colours are palette indices chosen by ramp and
 * shade, and ink laid under a slightly smaller shape forms its edge. Nothing is kept between
 * calls; the result is just the dots left on the canvas.
 */
#include "demogen/sprites.h"

#include <array>
#include <string_view>

namespace vex::demo {

namespace {

// Draws a shape in ink one dot around, then in its colour.
template <class F>
void Outlined(F draw, std::uint8_t colour) {
  // The callback runs five times: four ink copies shifted left, right, up and down, then the
  // coloured one. The coloured pass has to be last, or ink would cover the shape. The outline
  // reaches one dot beyond the shape, so leave room for it in the cell.
  for (const Point d : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}})
    draw(d.x, d.y, kInk);
  draw(0, 0, colour);
}

// Takes the points by value, so the caller's list stays unshifted for the next outline pass.
std::vector<Point> Moved(std::vector<Point> pts, int x, int y) {
  for (Point& p : pts) {
    p.x += x;
    p.y += y;
  }
  return pts;
}

void OutlinedPolygon(cCanvas& c, const std::vector<Point>& pts, std::uint8_t colour) {
  Outlined([&](int dx, int dy, std::uint8_t k) { c.Polygon(Moved(pts, dx, dy), k); }, colour);
}

// Offsets in dots from the standing pose. A positive bob lowers head, body and arm but not the
// legs; legL and legR slide the legs sideways, and liftL and liftR raise them. handY is the hand's
// row before bob is added: the jump pose has 12 and a bob of -1, so its hand starts at row 11.
struct HeroPose {
  int bob, legL, legR, liftL, liftR, handY;
  bool hurt, down;
};
// clang-format off
constexpr std::array<HeroPose, kHeroPoses> kHeroPoseTable = {{
  {0,  0, 0, 0, 0, 22, false, false}, {1,  0, 0, 0, 0, 22, false, false},  // standing
  {0, -3, 3, 0, 1, 21, false, false}, {1, -1, 1, 1, 0, 22, false, false},  // walking
  {0,  3,-3, 1, 0, 23, false, false}, {1,  1,-1, 0, 1, 22, false, false},
  {-1,-2, 2, 3, 1, 12, false, false}, {0,  -1, 2, 0, 2, 16, false, false}, // jump, fall
  {0, -1, 1, 0, 0, 20, true,  false}, {2,  -2, 2, 0, 0, 24, true,  true},  // hurt, down
}};
// clang-format on

void Hero(cCanvas& c, int x, int y, const HeroPose& p) {
  const int b = p.bob;
  const std::uint8_t suit = p.down ? Shade(kBlue, 2) : Shade(kBlue, 4);
  // Legs and boots come first so that the body box covers the tops of the legs. That hides the
  // joint when the body bobs or a leg is lifted.
  c.Fill(x + 12 + p.legL, y + 24 - p.liftL, 4, 5, Shade(kNavy, 4));
  c.Fill(x + 17 + p.legR, y + 24 - p.liftR, 4, 5, Shade(kNavy, 3));
  c.Fill(x + 11 + p.legL, y + 28 - p.liftL, 6, 3, Shade(kBrown, 3));
  c.Fill(x + 16 + p.legR, y + 28 - p.liftR, 6, 3, Shade(kBrown, 2));
  c.Fill(x + 10, y + 15 + b, 12, 11, kInk);
  c.Fill(x + 11, y + 16 + b, 10, 9, suit);
  c.Fill(x + 11, y + 21 + b, 10, 1, Shade(kGold, 5));
  // The head is a full skin ellipse, and the cap's ink and red ellipses then cover its upper part.
  // The brim reaches out to the right, which is the way the hero faces.
  c.Ellipse(x + 9, y + 3 + b, 15, 14, kInk);
  c.Ellipse(x + 10, y + 4 + b, 13, 12, Shade(kSkin, p.hurt ? 6 : 4));
  c.Ellipse(x + 9, y + 2 + b, 15, 9, kInk);
  c.Ellipse(x + 10, y + 3 + b, 13, 7, Shade(kRed, 4));
  c.Fill(x + 18, y + 7 + b, 8, 2, Shade(kRed, 2));
  c.Fill(x + 12, y + 4 + b, 3, 1, Shade(kRed, 6));
  if (p.hurt) {
    c.Line(x + 18, y + 10 + b, x + 21, y + 13 + b, kInk);
    c.Line(x + 21, y + 10 + b, x + 18, y + 13 + b, kInk);
  } else {
    c.Fill(x + 19, y + 10 + b, 2, 3, kInk);
  }
  c.Fill(x + 16, y + 17 + b, 5, 5, Shade(kBlue, 3));
  // The skin patch sits at the top of the ink patch, so ink shows left, right and below while the
  // top stays open towards the sleeve. The hand is drawn last to keep it in front of the face in
  // the jump pose.
  c.Fill(x + 17, y + p.handY + b, 4, 3, kInk);
  c.Fill(x + 18, y + p.handY + b, 2, 2, Shade(kSkin, 4));
}

void Slime(cCanvas& c, int x, int y, int frame) {
  constexpr std::array<Point, kEnemyFrames> kSize = {{{22, 14}, {24, 12}, {20, 16}, {28, 6}}};
  const Point s = kSize[static_cast<std::size_t>(frame)];
  // Centres the body in the 32-dot cell and keeps its bottom edge fixed, so the slime squashes and
  // stretches on the ground instead of floating. Frame 0 (22x14) starts at (5, 17) and the flat
  // frame 3 (28x6) at (2, 25).
  const int left = x + (32 - s.x) / 2, top = y + 31 - s.y;
  c.Ball(left, top, s.x, s.y, kGreen);
  if (frame == 3) return;  // flattened
  c.Fill(left + s.x / 2 + 1, top + s.y / 3, 2, 3, kInk);
  c.Fill(left + s.x / 2 + 6, top + s.y / 3, 2, 3, kInk);
}

void Beetle(cCanvas& c, int x, int y, int frame) {
  // The stride flips between even and odd frames, and the middle leg leans against the outer two.
  // In frame 0 the feet move by -2, 2 and -2 dots, in frame 1 by 2, -2 and 2.
  const int step = frame % 2 == 0 ? 2 : -2;
  for (int leg = 0; leg < 3; ++leg) {
    const int lx = x + 10 + leg * 6;
    c.Line(lx, y + 24, lx + (leg % 2 ? step : -step), y + 30, kInk);
  }
  if (frame == 3) {  // on its back
    c.Ball(x + 5, y + 14, 22, 14, kPurple);
    return;
  }
  c.Ellipse(x + 21, y + 15, 10, 10, kInk);
  c.Ellipse(x + 22, y + 16, 8, 8, Shade(kPurple, 1));
  c.Put(x + 27, y + 18, kWhite);
  // The shell overlaps the head drawn before it. The comparison adds 1 in frame 2 only, which dips
  // the shell by one dot during the walk.
  c.Ball(x + 4, y + 10 + (frame == 2), 22, 16, kPurple);
  c.Line(x + 15, y + 11, x + 15, y + 24, Shade(kPurple, 1));
}

void Bird(cCanvas& c, int x, int y, int frame) {
  // Frames 0 and 2 raise the wing and frame 1 lowers it. Frame 3 would count as lowered too, but
  // it returns before the wing is drawn.
  const bool up = frame % 2 == 0;
  c.Ball(x + 7, y + 11, 20, 13, kOrange);
  OutlinedPolygon(c, {{x + 26, y + 15}, {x + 31, y + 17}, {x + 26, y + 19}}, Shade(kYellow, 4));
  c.Fill(x + 21, y + 14, 2, 2, kInk);
  if (frame == 3) return;  // wings folded
  OutlinedPolygon(c,
                  up ? std::vector<Point>{{x + 10, y + 15}, {x + 20, y + 15}, {x + 8, y + 2}}
                     : std::vector<Point>{{x + 10, y + 18}, {x + 20, y + 18}, {x + 8, y + 29}},
                  Shade(kOrange, 6));
}

// Each smaller ellipse leaves a ring of the one before it: ink edge, gold rim, then a lighter
// face. The dark slot and the highlight go on top.
void Coin(cCanvas& c, int x, int y) {
  c.Ellipse(x + 8, y + 5, 16, 22, kInk);
  c.Ellipse(x + 9, y + 6, 14, 20, Shade(kGold, 4));
  c.Ellipse(x + 11, y + 8, 10, 16, Shade(kGold, 5));
  c.Fill(x + 15, y + 11, 2, 10, Shade(kGold, 2));
  c.Fill(x + 11, y + 10, 2, 4, Shade(kGold, 7));
}

void Star(cCanvas& c, int x, int y, int r, std::uint8_t colour) {
  // Five points and five inner corners, outer radius r and inner r * 2 / 5.
  constexpr std::array<Point, 10> kUnit = {{{0, -100},
                                            {24, -32},
                                            {95, -31},
                                            {38, 12},
                                            {59, 81},
                                            {0, 40},
                                            {-59, 81},
                                            {-38, 12},
                                            {-95, -31},
                                            {-24, -32}}};
  // (x, y) is the centre here, not a cell corner. The unit points are in hundredths of the radius,
  // and multiplying before dividing keeps the integer maths usable: with r = 13, 95 * 13 / 100
  // gives 12. Division truncates towards zero, so left and right stay mirror images.
  std::vector<Point> pts;
  for (const Point& u : kUnit)
    pts.push_back({x + u.x * r / 100, y + u.y * r / 100});
  OutlinedPolygon(c, pts, colour);
}

void Heart(cCanvas& c, int x, int y, Ramp ramp) {
  // Both lobes and the triangle are drawn together in each pass. Outlining them one by one would
  // leave ink lines across the middle of the heart.
  Outlined(
      [&](int dx, int dy, std::uint8_t k) {
        c.Ellipse(x + 5 + dx, y + 7 + dy, 12, 11, k);
        c.Ellipse(x + 15 + dx, y + 7 + dy, 12, 11, k);
        c.Polygon(
            {{x + 5 + dx, y + 14 + dy}, {x + 27 + dx, y + 14 + dy}, {x + 16 + dx, y + 27 + dy}}, k);
      },
      Shade(ramp, 4));
  c.Fill(x + 9, y + 10, 3, 2, Shade(ramp, 7));
}

}  // namespace

// The pose indexes the table directly, so it must be 0 to kHeroPoses - 1. The table's order is
// also the order of the cells in the character sheet.
void DrawHero(cCanvas& c, int x, int y, int pose) {
  Hero(c, x, y, kHeroPoseTable[static_cast<std::size_t>(pose)]);
}

// Frame must be 0 to 3, since the slime looks its size up by it. Frame 3 is the odd one out for
// all three enemies: flattened, turned over or with folded wings.
void DrawEnemy(cCanvas& c, int x, int y, int kind, int frame) {
  switch (kind) {
    case 0:
      return Slime(c, x, y, frame);
    case 1:
      return Beetle(c, x, y, frame);
    default:
      return Bird(c, x, y, frame);
  }
}

// The kind is also the column in the item sheet, so renumbering cases moves the icons. Values
// without a case of their own draw the shoe.
void DrawItem(cCanvas& c, int x, int y, int kind) {
  switch (kind) {
    case 0:
      return Coin(c, x, y);
    case 1:
      OutlinedPolygon(c, {{x + 16, y + 4}, {x + 27, y + 13}, {x + 16, y + 28}, {x + 5, y + 13}},
                      Shade(kCyan, 4));
      c.Polygon({{x + 16, y + 5}, {x + 25, y + 13}, {x + 7, y + 13}}, Shade(kCyan, 6));
      return;
    case 2:
      return Heart(c, x, y, kRed);
    case 3:  // potion
      c.Box(x + 13, y + 4, 6, 7, kTan);
      c.Ball(x + 7, y + 9, 18, 19, kPink);
      c.Fill(x + 10, y + 19, 12, 1, Shade(kPink, 2));
      return;
    case 4:
      return Star(c, x + 16, y + 17, 13, Shade(kYellow, 4));
    case 5:  // key
      c.Ellipse(x + 4, y + 9, 12, 12, kInk);
      c.Ellipse(x + 5, y + 10, 10, 10, Shade(kGold, 4));
      // Punches the hole in the key's bow by painting the transparent index over the gold, so it
      // has to follow both larger ellipses.
      c.Ellipse(x + 8, y + 13, 4, 4, kClear);
      c.Box(x + 14, y + 13, 15, 5, kGold);
      c.Box(x + 22, y + 17, 3, 5, kGold);
      c.Box(x + 26, y + 17, 3, 7, kGold);
      return;
    case 6:  // extra life: the hero's head
      c.Ellipse(x + 6, y + 4, 20, 19, kInk);
      c.Ellipse(x + 7, y + 5, 18, 17, Shade(kSkin, 4));
      c.Ellipse(x + 6, y + 3, 20, 11, kInk);
      c.Ellipse(x + 7, y + 4, 18, 9, Shade(kRed, 4));
      c.Fill(x + 19, y + 13, 2, 3, kInk);
      c.Text(x + 8, y + 24, "1UP", Shade(kLime, 6), 1, kInk);
      return;
    case 7:  // goal flag
      c.Fill(x + 6, y + 2, 3, 29, kInk);
      c.Fill(x + 7, y + 3, 1, 27, Shade(kGrey, 6));
      c.Box(x + 9, y + 3, 19, 13, kGreen);
      // Star takes a centre, so this is the middle of the flag, not a corner.
      Star(c, x + 18, y + 10, 5, Shade(kYellow, 5));
      return;
    case 8:  // clock
      c.Ball(x + 5, y + 5, 22, 22, kSky);
      c.Ellipse(x + 8, y + 8, 16, 16, kWhite);
      c.Line(x + 16, y + 16, x + 16, y + 10, kInk);
      c.Line(x + 16, y + 16, x + 20, y + 16, kInk);
      return;
    default:  // shoe
      OutlinedPolygon(c,
                      {{x + 8, y + 6},
                       {x + 16, y + 6},
                       {x + 17, y + 18},
                       {x + 27, y + 21},
                       {x + 27, y + 26},
                       {x + 6, y + 26}},
                      Shade(kRust, 4));
      c.Fill(x + 6, y + 24, 21, 2, Shade(kRust, 1));
      c.Fill(x + 9, y + 8, 2, 8, Shade(kRust, 6));
      return;
  }
}

namespace {

enum class MarkShape { Badge, Heart, Star, Arrow };
// The shape decides how text is read: a badge prints it, an arrow uses its first character, and
// hearts and stars ignore it. An arrow entry therefore needs a text that isn't empty.
struct MarkKind {
  MarkShape shape;
  std::string_view text;  // badge text, or the arrow's direction (u, d, l, r)
  Ramp ramp;
};
// clang-format off
constexpr std::array<MarkKind, kMarkKinds> kMarks = {{
  {MarkShape::Badge, "!", kRed},    {MarkShape::Badge, "?", kBlue},   {MarkShape::Badge, "!!", kRed},
  {MarkShape::Badge, "...", kGrey}, {MarkShape::Heart, "", kPink},    {MarkShape::Star, "", kYellow},
  {MarkShape::Arrow, "u", kLime},   {MarkShape::Arrow, "d", kLime},   {MarkShape::Arrow, "l", kLime},
  {MarkShape::Arrow, "r", kLime},   {MarkShape::Badge, "1", kGold},   {MarkShape::Badge, "2", kGold},
  {MarkShape::Badge, "3", kGold},   {MarkShape::Badge, "4", kGold},   {MarkShape::Badge, "5", kGold},
  {MarkShape::Badge, "6", kGold},   {MarkShape::Badge, "7", kGold},   {MarkShape::Badge, "8", kGold},
  {MarkShape::Badge, "9", kGold},   {MarkShape::Badge, "A", kSky},    {MarkShape::Badge, "B", kSky},
  {MarkShape::Badge, "C", kSky},    {MarkShape::Badge, "X", kRust},   {MarkShape::Badge, "OK", kGreen},
  {MarkShape::Badge, "UP", kTeal},  {MarkShape::Badge, "GO", kGreen}, {MarkShape::Badge, "HI", kMagenta},
  {MarkShape::Badge, "ZZ", kIndigo},{MarkShape::Badge, "*", kOrange}, {MarkShape::Badge, "+", kGreen},
}};
// clang-format on

void Arrow(cCanvas& c, int x, int y, char dir, std::uint8_t colour) {
  // An upward arrow, turned to the asked direction.
  const std::vector<Point> up = {{0, -12}, {11, 0}, {4, 0}, {4, 11}, {-4, 11}, {-4, 0}, {-11, 0}};
  std::vector<Point> pts;
  for (const Point& p : up) {
    // Rows grow downwards, so the tip (0, -12) becomes (0, 12) for 'd', (-12, 0) for 'l' and (12,
    // 0) for 'r'. Any other character also points right.
    const Point q = dir == 'u'   ? p
                    : dir == 'd' ? Point{p.x, -p.y}
                    : dir == 'l' ? Point{p.y, p.x}
                                 : Point{-p.y, p.x};
    pts.push_back({x + q.x, y + q.y});
  }
  OutlinedPolygon(c, pts, colour);
}

void Block(cCanvas& c, int x, int y, int kind) {
  switch (kind) {
    case 0:  // grass over earth
      c.Box(x, y, 32, 32, kBrown);
      c.Fill(x, y, 32, 9, Shade(kGreen, 4));
      // Blades hang every 4 dots, alternately 2 and 3 dots long, to give the grass a ragged lower
      // edge.
      for (int i = 0; i < 32; i += 4)
        c.Fill(x + i, y + 9, 2, 2 + (i / 4) % 2, Shade(kGreen, 2));
      c.Fill(x, y + 1, 32, 2, Shade(kGreen, 6));
      // The grass fills run over the border of the cell, so the ink frame is drawn after them.
      c.Frame(x, y, 32, 32, kInk);
      return;
    case 1:  // earth
      c.Box(x, y, 32, 32, kBrown);
      for (const Point p : {Point{6, 8}, Point{20, 5}, Point{13, 19}, Point{25, 23}, Point{5, 26}})
        c.Fill(x + p.x, y + p.y, 3, 2, Shade(kBrown, 2));
      return;
    case 2:  // brick
      c.Fill(x, y, 32, 32, Shade(kRust, 1));
      for (int row = 0; row < 4; ++row)
        for (int col = -1; col < 2; ++col)
          c.Box(x + col * 16 + (row % 2) * 8, y + row * 8, 16, 8, kRust);
      return;
    case 3:
      return c.Box(x, y, 32, 32, kSlate), c.Box(x + 6, y + 6, 20, 20, kSlate);
    case 4:  // prize block
      c.Box(x, y, 32, 32, kGold);
      c.Text(x + 11, y + 6, "?", Shade(kGold, 7), 2, kInk);
      return;
    case 5:
      return c.Box(x, y, 32, 32, kTan), c.Frame(x + 4, y + 4, 24, 24, Shade(kTan, 2));
    case 6:  // ice
      c.Box(x, y, 32, 32, kCyan);
      c.Line(x + 5, y + 14, x + 14, y + 5, kWhite);
      c.Line(x + 7, y + 20, x + 20, y + 7, Shade(kCyan, 7));
      return;
    case 7:  // wooden planks
      for (int row = 0; row < 4; ++row)
        c.Box(x, y + row * 8, 32, 8, kTan);
      return;
    case 8:  // cloud platform (passable from below)
      // All three ink ellipses come before the white ones. Finishing the puffs one at a time would
      // leave ink seams inside the cloud.
      c.Ellipse(x, y + 6, 16, 14, kInk);
      c.Ellipse(x + 16, y + 6, 16, 14, kInk);
      c.Ellipse(x + 7, y + 1, 18, 18, kInk);
      c.Ellipse(x + 1, y + 7, 14, 12, kWhite);
      c.Ellipse(x + 17, y + 7, 14, 12, kWhite);
      c.Ellipse(x + 8, y + 2, 16, 16, kWhite);
      c.Fill(x + 4, y + 16, 24, 2, Grey(10));
      return;
    case 9:  // spikes
      c.Box(x, y + 24, 32, 8, kSlate);
      for (int i = 0; i < 4; ++i)
        OutlinedPolygon(c,
                        {{x + i * 8 + 1, y + 24}, {x + i * 8 + 4, y + 6}, {x + i * 8 + 7, y + 24}},
                        Shade(kGrey, 6));
      return;
    case 10:  // ladder
      c.Box(x + 4, y, 4, 32, kBrown);
      c.Box(x + 24, y, 4, 32, kBrown);
      // Rungs start at rows 3, 11, 19 and 27, so the 8-dot spacing carries on into a ladder cell
      // stacked below. They overlap each rail by one dot, which leaves no gap.
      for (int i = 0; i < 4; ++i)
        c.Box(x + 7, y + 3 + i * 8, 18, 3, kTan);
      return;
    case 11:  // water surface
      c.Fill(x, y + 4, 32, 28, Shade(kBlue, 3));
      for (int i = 0; i < 32; i += 8)
        c.Ellipse(x + i, y + 2, 8, 6, Shade(kSky, 5));
      c.Fill(x, y + 12, 32, 1, Shade(kBlue, 5));
      return;
    case 12:  // lava
      c.Fill(x, y, 32, 32, Shade(kRed, 3));
      for (const Point p : {Point{3, 4}, Point{17, 11}, Point{8, 21}, Point{22, 25}})
        c.Ellipse(x + p.x, y + p.y, 8, 5, Shade(kOrange, 5));
      return;
    case 13:  // goal pole
      // The three strips run the full height without end caps, so stacked cells join into one long
      // pole.
      c.Fill(x + 13, y, 6, 32, kInk);
      c.Fill(x + 14, y, 4, 32, Shade(kGrey, 6));
      c.Fill(x + 15, y, 1, 32, kWhite);
      return;
    case 14:  // door
      // An ellipse and a rectangle together make the arched outline. Both ink parts go down before
      // the brown ones, which hide the line where they meet.
      c.Ellipse(x + 4, y + 1, 24, 20, kInk);
      c.Fill(x + 4, y + 11, 24, 21, kInk);
      c.Ellipse(x + 5, y + 2, 22, 18, Shade(kBrown, 3));
      c.Fill(x + 5, y + 11, 22, 21, Shade(kBrown, 3));
      c.Fill(x + 15, y + 3, 2, 29, Shade(kBrown, 1));
      c.Fill(x + 20, y + 18, 3, 3, Shade(kGold, 5));
      return;
    default:  // spring
      c.Box(x + 4, y + 26, 24, 6, kSlate);
      for (int i = 0; i < 3; ++i)
        c.Line(x + 8, y + 24 - i * 6, x + 24, y + 21 - i * 6, Shade(kGrey, 8));
      c.Box(x + 2, y + 6, 28, 6, kRed);
      return;
  }
}

void Shot(cCanvas& c, int x, int y, int kind, int frame) {
  // Is 0 or 1. Moving the corner back by grow and adding twice that to the size keeps a shape
  // centred: kind 0 goes from 12x8 at (2, 4) to 14x10 at (1, 3). Not all kinds use it this way:
  // the star shrinks, the bomb's spark rises, the needle ignores it and the last kind moves down.
  const int grow = frame;  // the second frame pulses
  switch (kind) {
    case 0:
      c.Ball(x + 2 - grow, y + 4 - grow, 12 + 2 * grow, 8 + 2 * grow, kOrange);
      c.Ellipse(x + 7, y + 6, 5, 4, Shade(kYellow, 6));
      return;
    case 1:
      return c.Ball(x + 3 - grow, y + 3 - grow, 10 + 2 * grow, 10 + 2 * grow, kCyan);
    case 2:
      return c.Ball(x + 4, y + 4, 8 + grow, 8 + grow, kPurple);
    case 3:  // needle
      c.Fill(x + 1, y + 7, 12, 2, Shade(kGrey, 7));
      OutlinedPolygon(c, {{x + 11, y + 5}, {x + 15, y + 8}, {x + 11, y + 10}}, Shade(kGrey, 5));
      return;
    case 4:
      return Star(c, x + 8, y + 8, 7 - grow, Shade(kYellow, 5));
    case 5:  // bomb
      c.Ball(x + 2, y + 4, 11, 11, kSlate);
      c.Line(x + 10, y + 4, x + 13, y + 1, Shade(kTan, 5));
      c.Put(x + 13, y + 1 - grow, Shade(kOrange, 6));
      return;
    case 6:  // bubble
      c.Ellipse(x + 2 - grow, y + 2 - grow, 12 + 2 * grow, 12 + 2 * grow, Shade(kSky, 6));
      // Clears the inside to the transparent index, leaving a thin ring. The highlight must
      // follow, or it would be wiped out.
      c.Ellipse(x + 3 - grow, y + 3 - grow, 10 + 2 * grow, 10 + 2 * grow, kClear);
      c.Fill(x + 5, y + 5, 2, 2, kWhite);
      return;
    case 7:
      return OutlinedPolygon(
          c, {{x + 1, y + 8}, {x + 8, y + 5 - grow}, {x + 15, y + 8}, {x + 8, y + 11 + grow}},
          Shade(kCyan, 6));
    case 8:
      // Spans the whole cell width so that the beam has no ends. It pulses from 4 to 6 rows around
      // a white core that stays on rows 7 and 8.
      return c.Fill(x, y + 6 - grow, 16, 4 + 2 * grow, Shade(kPink, 5)),
             c.Fill(x, y + 7, 16, 2, kWhite);
    default:
      return c.Ball(x + 3, y + 3 + grow, 10, 9, kBrown);
  }
}

}  // namespace

void DrawBlock(cCanvas& c, int x, int y, int kind) {
  Block(c, x, y, kind);
}

void DrawMark(cCanvas& c, int x, int y, int kind) {
  // Kind must be 0 to kMarkKinds - 1, as it indexes the table unchecked.
  const MarkKind& m = kMarks[static_cast<std::size_t>(kind)];
  switch (m.shape) {
    case MarkShape::Heart:
      return Heart(c, x, y, m.ramp);
    case MarkShape::Star:
      // Star and Arrow are placed by centre, hence the offsets of about half a cell, while Heart
      // takes the cell's corner.
      return Star(c, x + 16, y + 17, 14, Shade(m.ramp, 4));
    case MarkShape::Arrow:
      return Arrow(c, x + 16, y + 16, m.text[0], Shade(m.ramp, 4));
    case MarkShape::Badge:
      break;
  }
  c.Ball(x + 2, y + 2, 28, 28, m.ramp);
  // Single characters are drawn at scale 2 and longer texts at scale 1, so that they fit the
  // badge. The same length test picks the scale for measuring, the row and the drawing; all three
  // must agree or the text ends up off centre.
  const int w = cCanvas::TextWidth(m.text, m.text.size() > 1 ? 1 : 2);
  c.Text(x + 16 - w / 2, y + (m.text.size() > 1 ? 13 : 9), m.text, kWhite,
         m.text.size() > 1 ? 1 : 2, kInk);
}

void DrawShot(cCanvas& c, int x, int y, int kind, int frame) {
  Shot(c, x, y, kind, frame);
}

void DrawStar(cCanvas& c, int centreX, int centreY, int radius, std::uint8_t colour) {
  Star(c, centreX, centreY, radius, colour);
}

void DrawHeart(cCanvas& c, int x, int y, Ramp ramp) {
  Heart(c, x, y, ramp);
}

void DrawPointer(cCanvas& c, int x, int y, int size, std::uint8_t colour) {
  // The margin grows with the size and is at least 1, which leaves room for the outline inside the
  // box. For size 16 it is 3, giving the points (3, 3), (13, 8) and (3, 13).
  const int m = size / 8 + 1;
  OutlinedPolygon(c, {{x + m, y + m}, {x + size - m, y + size / 2}, {x + m, y + size - m}}, colour);
}

}  // namespace vex::demo
