/* The annotation list without windows: the orientation mappings, the
 * appends byte for byte, deleting, turning, boxes and the hit-test walk,
 * and objects damaged in their files. */
#include <gtest/gtest.h>

#include "C/imaging/core/Dessin.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "tests/imaging/viewer/DessinFixtures.h"

#include <stdint.h>
#include <string.h>
#include <vector>

namespace {

/* A head then 16-bit values. */
std::vector<uint8_t> Object(int kind, int width, uint32_t colour, uint16_t count, std::vector<int16_t> data, int extra = 0)
{
  // The head is 18 bytes: size at 0, kind at 4, width at 6, colour at 8 and count at 16, with
  // bytes 12 to 15 left zero. The size field covers the whole block, so two points give 18 + 8 =
  // 26. Bytes added through a positive `extra` are zero and enter the size but not the count.
  std::vector<uint8_t> b(18 + 2 * data.size() + extra);
  int32_t size = (int32_t)b.size();
  memcpy(&b[0], &size, 4);
  // Narrowed to 16 bits first, so that each copy below takes exactly the two bytes its field
  // holds.
  uint16_t k = (uint16_t)kind, w = (uint16_t)width;
  memcpy(&b[4], &k, 2);
  memcpy(&b[6], &w, 2);
  memcpy(&b[8], &colour, 4);
  // The caller gives the count separately from the data, which lets a test store a count that
  // disagrees with the values present.
  memcpy(&b[16], &count, 2);
  for (size_t i = 0; i < data.size(); ++i) memcpy(&b[18 + 2 * i], &data[i], 2);
  return b;
}

/* A list holding the given objects as their own blocks. */
HGLOBAL ListOf(const std::vector<std::vector<uint8_t>> &objects)
{
  // The list block is a 32-bit count, then an array of handles starting at QXTIFF_DESSIN_HANDLES.
  // Each object gets its own movable block, and the caller releases everything through
  // FreeDessinList or by deleting the objects.
  HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_DESSIN_HANDLES + objects.size() * sizeof(HGLOBAL));
  uint8_t *p = (uint8_t *)GlobalLock(list);
  int32_t n = (int32_t)objects.size();
  memcpy(p, &n, 4);
  for (size_t i = 0; i < objects.size(); ++i) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, objects[i].size());
    memcpy(GlobalLock(h), objects[i].data(), objects[i].size());
    GlobalUnlock(h);
    ((HGLOBAL *)(p + QXTIFF_DESSIN_HANDLES))[i] = h;
  }
  GlobalUnlock(list);
  return list;
}

// The target carries the address of the list handle, not the handle, so an append can create the
// list from NULL. The 400 x 300 size is the one the mappings are worked out with, and pen width 3
// and red reappear in the expected heads.
DessinTarget Target(HGLOBAL *list, int orientation = 0, int tool = DESSIN_STROKE)
{
  DessinTarget t = {};
  t.list = list;
  t.orientation = orientation;
  t.width = 400;
  t.height = 300;
  t.tool = tool;
  t.penWidth = 3;
  t.colour = RGB(255, 0, 0);
  return t;
}

}  // namespace

// Both functions take the image point first and the shown point last; only the direction of
// writing differs. With W = 400 and H = 300, code 1 shows (x, y) at (y, H - x), so (10, 20)
// becomes (20, 290), and code 2 shows it at (W - x, H - y), so (390, 280).
TEST(Dessin, MappingsRoundTripAndLeaveUnknownCodes)
{
  const int w = 400, h = 300;
  struct { int code; POINT shown; } kCases[] = {
      {0, {10, 20}}, {1, {20, 290}}, {2, {390, 280}}, {3, {390, 20}}, {4, {380, 10}}, {5, {380, 10}},
      {6, {380, 290}}, {13, {380, 290}}, {7, {20, 10}}, {12, {20, 10}}, {8, {10, 280}}, {9, {10, 280}},
  };
  for (auto &c : kCases) {
    POINT in = {10, 20}, out = {-1, -1}, back = {-1, -1};
    RotatePointDessin(c.code, w, h, &in, &out);
    EXPECT_EQ(c.shown.x, out.x) << c.code;
    EXPECT_EQ(c.shown.y, out.y) << c.code;
    UnrotatePointDessin(c.code, w, h, &back, &out);
    EXPECT_EQ(10, back.x) << c.code;
    EXPECT_EQ(20, back.y) << c.code;
  }
  // Every code from 0 to 15 must undo itself, including 10, 11, 14 and 15, which the table above
  // does not list.
  for (int code = 0; code < 16; ++code) {
    POINT in = {37, 11}, out, back;
    RotatePointDessin(code, w, h, &in, &out);
    UnrotatePointDessin(code, w, h, &back, &out);
    EXPECT_TRUE(back.x == 37 && back.y == 11) << code;
  }
  // For these codes neither direction writes its result, so a caller keeps whatever was in the
  // point beforehand; -5 and -6 make that visible.
  for (int code : {16, 100, 255, 0x1FE}) {
    POINT in = {37, 11}, out = {-5, -6};
    RotatePointDessin(code, w, h, &in, &out);
    EXPECT_TRUE(out.x == -5 && out.y == -6) << code;
    UnrotatePointDessin(code, w, h, &out, &in);
    EXPECT_TRUE(out.x == -5 && out.y == -6) << code;
  }
}

TEST(Dessin, AppendsAreStoredByteForByte)
{
  HGLOBAL list = NULL;
  DessinTarget t = Target(&list);
  // Starts a stroke without points and creates the list, which was NULL. The two points then
  // extend this same object, and its count is in 16-bit values: two points make 4.
  ASSERT_TRUE(NewDessinObject(t));
  ASSERT_EQ(1, AddDessinPoint(t, 5, 6));
  ASSERT_EQ(1, AddDessinPoint(t, 7, 8));
  EXPECT_EQ(Object(0, 3, RGB(255, 0, 0), 4, {5, 6, 7, 8}), DessinObjectBytes(list, 1));

  // The line breaks at the end are dropped. What is stored is the position, then "ab" and its
  // zero: count 3, and 18 + 4 + 3 = 25 bytes in all.
  ASSERT_EQ(1, AddDessinText(t, "ab\r\n\r\n", 30, 40));
  std::vector<uint8_t> text = Object(3, 3, RGB(255, 0, 0), 3, {30, 40});
  text.insert(text.end(), {'a', 'b', 0});
  int32_t size = 25;
  memcpy(&text[0], &size, 4);
  EXPECT_EQ(text, DessinObjectBytes(list, 2));
  // An empty text is refused before anything is added, so the count stays at 2.
  EXPECT_EQ(0, AddDessinText(t, "", 1, 1));
  EXPECT_EQ(2, GetDessinCount(list));

  DessinTarget rect = Target(&list, 0, DESSIN_RECT);
  ASSERT_EQ(1, AddDessinRect(rect, 50, 60, 10, 20));   /* drawn upwards: normalised */
  EXPECT_EQ(Object(4, 3, RGB(255, 0, 0), 4, {10, 20, 50, 60}), DessinObjectBytes(list, 3));

  /* a symbol on an image shown with code 1: the corner maps, the size stays */
  DessinTarget turned = Target(&list, 1, DESSIN_STROKE);
  // Arguments are the symbol code, corner, width and height. The stored corner takes the smaller x
  // and y of the two mapped corners, min(250, 220) = 220 and min(100, 120) = 100, while 20 x 30 is
  // stored unturned.
  ASSERT_EQ(1, AddDessinSymbol(turned, 0xE0, 100, 50, 20, 30));
  /* unrotate code 1: (H - Y, X); corners (100, 50) -> (250, 100), (120, 80) -> (220, 120) */
  EXPECT_EQ(Object(6, 3, RGB(255, 0, 0), 5, {0xE0, 220, 100, 20, 30}), DessinObjectBytes(list, 4));

  /* deleting: out of range refused, the last one frees the list */
  EXPECT_EQ(0, DeleteDessinObject(&list, 0));
  EXPECT_EQ(0, DeleteDessinObject(&list, 5));
  // Removing object 2 moves the later ones down by one, so the rectangle that was 3 is read as 2
  // on the next line.
  ASSERT_EQ(1, DeleteDessinObject(&list, 2));
  EXPECT_EQ(Object(4, 3, RGB(255, 0, 0), 4, {10, 20, 50, 60}), DessinObjectBytes(list, 2));
  // Counting down keeps every index valid while the list shrinks. The handle is passed by address
  // so that the last deletion can set it to NULL.
  for (int i = 3; i >= 1; --i) ASSERT_EQ(1, DeleteDessinObject(&list, i));
  EXPECT_EQ(NULL, list);
}

TEST(Dessin, StrokeStopsWhenItsCountWordIsFull)
{
  HGLOBAL list = NULL;
  DessinTarget t = Target(&list);
  ASSERT_TRUE(NewDessinObject(t));
  // The remainders keep each point inside the 400 x 300 picture. Each point adds two to the count
  // and four bytes to the object.
  for (int i = 0; i < DESSIN_MAX_STROKE_POINTS; ++i) ASSERT_EQ(1, AddDessinPoint(t, i % 400, i % 300)) << i;
  EXPECT_EQ(0, AddDessinPoint(t, 1, 1));
  std::vector<uint8_t> b = DessinObjectBytes(list, 1);
  EXPECT_EQ((size_t)(18 + 4 * DESSIN_MAX_STROKE_POINTS), b.size());   /* past 16-bit sizes, read whole */
  uint16_t count;
  memcpy(&count, &b[16], 2);
  EXPECT_EQ(2 * DESSIN_MAX_STROKE_POINTS, count);
  FreeDessinList(list);
}

TEST(Dessin, PointAppendKeepsTheFlagAndRefusesAnotherKind)
{
  // Points are appended to the last object, and only a stroke accepts them, so the rectangle has
  // to go first. Bit 15 of the count is a flag outside the arithmetic: 0x8002 plus one point gives
  // 0x8004.
  HGLOBAL list = ListOf({Object(0, 1, 0, 0x8002, {1, 2}), Object(4, 1, 0, 4, {1, 2, 3, 4})});
  DessinTarget t = Target(&list);
  EXPECT_EQ(0, AddDessinPoint(t, 9, 9));   /* the last object is a rectangle */
  ASSERT_EQ(1, DeleteDessinObject(&list, 2));
  ASSERT_EQ(1, AddDessinPoint(t, 9, 8));
  EXPECT_EQ(Object(0, 1, 0, 0x8004, {1, 2, 9, 8}), DessinObjectBytes(list, 1));
  FreeDessinList(list);
}

TEST(Dessin, TurningMapsEachKind)
{
  // A text holds one position followed by its characters, so 18 + 4 + 2 = 24 bytes. Turning must
  // move the position and leave the characters alone.
  std::vector<uint8_t> text = Object(3, 1, 0, 2, {10, 20});
  text.insert(text.end(), {'x', 0});
  int32_t size = 24;
  memcpy(&text[0], &size, 4);
  HGLOBAL list = ListOf({Object(0, 1, 0, 4, {10, 20, 30, 40}), Object(2, 1, 0, 4, {10, 20, 30, 40}), text,
                         Object(5, 1, 0, 4, {10, 20, 30, 40}), Object(6, 1, 0, 5, {0x41, 10, 20, 8, 6}),
                         Object(7, 1, 0, 0, {}), Object(1, 1, 0, 0, {1, 2})});
  RotateDessinList(list, 2, 400, 300);   /* (W - x, H - y) */
  EXPECT_EQ(Object(0, 1, 0, 4, {390, 280, 370, 260}), DessinObjectBytes(list, 1));
  EXPECT_EQ(Object(2, 1, 0, 4, {390, 280, 370, 260}), DessinObjectBytes(list, 2));
  std::vector<uint8_t> turned = Object(3, 1, 0, 2, {390, 280});
  turned.insert(turned.end(), {'x', 0});
  memcpy(&turned[0], &size, 4);
  EXPECT_EQ(turned, DessinObjectBytes(list, 3));
  EXPECT_EQ(Object(5, 1, 0, 4, {390, 280, 370, 260}), DessinObjectBytes(list, 4));   /* not re-normalised */
  // The symbol's box turns as a whole, so its new corner is the old opposite one: 400 - 10 - 8 =
  // 382 and 300 - 20 - 6 = 274. The symbol code and the 8 x 6 size stay.
  EXPECT_EQ(Object(6, 1, 0, 5, {0x41, 382, 274, 8, 6}), DessinObjectBytes(list, 5));
  EXPECT_EQ(Object(7, 1, 0, 0, {}), DessinObjectBytes(list, 6));
  EXPECT_EQ(Object(1, 1, 0, 0, {1, 2}), DessinObjectBytes(list, 7));
  FreeDessinList(list);
}

TEST(Dessin, HitTestCyclesFromTheSelectedObject)
{
  /* objects 2 and 5 cover (100, 100); object 4 alone covers (300, 250) */
  HGLOBAL list = ListOf({Object(4, 1, 0, 4, {0, 0, 10, 10}), Object(4, 1, 0, 4, {90, 90, 110, 110}),
                         Object(4, 1, 0, 4, {200, 0, 210, 10}), Object(4, 1, 0, 4, {290, 240, 310, 260}),
                         Object(5, 1, 0, 4, {50, 50, 150, 150})});
  DessinTarget t = Target(&list);
  RECT r;
  // The fifth argument is the object to start after, 0 for none. The walk runs to the end and
  // wraps to the first, so after 5 it finds 2 again. The starting object itself is not reported:
  // after 4, a point that only object 4 covers gives 0.
  EXPECT_EQ(2, HitTestDessin(t, NULL, 100, 100, 0, &r));
  EXPECT_TRUE(r.left == 89 && r.top == 89 && r.right == 111 && r.bottom == 111);   /* grown by (1 + 1) / 2 */
  EXPECT_EQ(5, HitTestDessin(t, NULL, 100, 100, 2, &r));
  EXPECT_EQ(2, HitTestDessin(t, NULL, 100, 100, 5, &r));
  EXPECT_EQ(4, HitTestDessin(t, NULL, 300, 250, 0, &r));
  EXPECT_EQ(0, HitTestDessin(t, NULL, 300, 250, 4, &r));
  EXPECT_EQ(4, HitTestDessin(t, NULL, 300, 250, 9, &r));   /* after past the count: from the first */
  EXPECT_EQ(0, HitTestDessin(t, NULL, 399, 1, 0, &r));
  /* shown through code 1, the box is mapped and normalised */
  DessinTarget shown = Target(&list, 1);
  // Code 1 takes (90, 90) to (90, 210) and (110, 110) to (110, 190). Put in order and grown by 1,
  // that is 89, 189, 111, 211.
  ASSERT_EQ(1, GetDessinObjectRect(shown, NULL, 2, &r));
  EXPECT_TRUE(r.left == 89 && r.top == 189 && r.right == 111 && r.bottom == 211) << r.left << " " << r.top;
  FreeDessinList(list);
}

TEST(Dessin, DamagedObjectsAreSkippedWithoutReadingPastThem)
{
  // The count claims 200 characters where three bytes remain, so the text length has to come from
  // the object's end: 3.
  std::vector<uint8_t> noZero = Object(3, 1, 0, 200, {5, 5});
  noZero.insert(noZero.end(), {'a', 'b', 'c'});   /* count past the size, no zero */
  int32_t size = (int32_t)noZero.size();
  memcpy(&noZero[0], &size, 4);
  std::vector<uint8_t> sizePastBlock = Object(4, 1, 0, 4, {1, 1, 2, 2});
  size = 400;
  memcpy(&sizePastBlock[0], &size, 4);
  HGLOBAL list = ListOf({
      Object(0, 1, 0, 0x7FFF, {100, 100, 120, 120}),   /* count past the size: two points */
      Object(0, 1, 0, 0x8004, {100, 100, 120, 120}),   /* bit 15 */
      noZero,
      Object(1, 1, 0, 4, {0, 0, 399, 299}),
      Object(9, 1, 0, 4, {0, 0, 399, 299}),
      Object(4, 1, 0, 4, {}, -1 + 0),                 /* 18 bytes: too short for a rectangle */
      Object(2, 1, 0, 4, {0, 0, 399}),                /* 24 bytes */
      sizePastBlock,
  });
  DessinView v;
  // The block's real size is passed along with the bytes, because the size field cannot be relied
  // on alone: the last object claims 400 bytes but holds 26. The first three stay usable with
  // shortened counts, the other five are refused.
  for (int i = 1; i <= 8; ++i) {
    HGLOBAL h = GetDessinObject(list, i);
    bool ok = ViewDessinObject(GlobalLock(h), GlobalSize(h), &v);
    GlobalUnlock(h);
    EXPECT_EQ(i <= 3, ok) << i;
    if (i <= 2) { EXPECT_EQ(2, v.points); }
    if (i == 3) { EXPECT_EQ(3, v.textLength); }
  }
  DessinTarget t = Target(&list);
  RECT r;
  EXPECT_EQ(1, HitTestDessin(t, NULL, 110, 110, 0, &r));
  EXPECT_EQ(2, HitTestDessin(t, NULL, 110, 110, 1, &r));
  EXPECT_EQ(0, HitTestDessin(t, NULL, 300, 200, 0, &r));   /* kinds 1 and 9, short objects never hit */
  for (int i = 4; i <= 8; ++i) EXPECT_EQ(0, GetDessinObjectRect(t, NULL, i, &r)) << i;
  // An object whose kind is not known must come through a turn unchanged, byte for byte.
  std::vector<uint8_t> before = DessinObjectBytes(list, 5);
  RotateDessinList(list, 2, 400, 300);
  EXPECT_EQ(before, DessinObjectBytes(list, 5));
  FreeDessinList(list);
}

TEST(Dessin, CopyIsDeepAndExact)
{
  // The second object has 6 bytes beyond its four values, 18 + 8 + 6 = 32 in all. A copy sized
  // from the count would lose them.
  HGLOBAL list = ListOf({Object(0, 1, 7, 4, {1, 2, 3, 4}), Object(4, 5, 9, 4, {1, 2, 3, 4}, 6)});
  HGLOBAL copy = CopyDessinList(list);
  ASSERT_TRUE(copy);
  EXPECT_EQ(2, GetDessinCount(copy));
  EXPECT_EQ(DessinObjectBytes(list, 2), DessinObjectBytes(copy, 2));
  EXPECT_NE(GetDessinObject(list, 1), GetDessinObject(copy, 1));
  // The original goes first and the copy after it, which works because the two lists share no
  // object handles.
  FreeDessinList(list);
  FreeDessinList(copy);
  HGLOBAL empty = NewEmptyDessinList();
  EXPECT_EQ(0, GetDessinCount(empty));
  FreeDessinList(empty);
}
