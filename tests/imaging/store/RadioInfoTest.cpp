/* The image record: its layout byte for byte, the stamp of a new record,
 * the orientation tables and the display texts. */
#include <gtest/gtest.h>

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"

#include <string.h>

namespace {

/* A record with a distinct value in every field, and the bytes it must be. */
TEST(RadioInfoLayout, FieldsLandOnTheirOffsets)
{
  // Clearing the whole record first makes the bytes that no field below sets come out as zero,
  // which the comparison of all 358 bytes relies on.
  RadioInfo r;
  memset(&r, 0, sizeof r);
  r.kind = 6;
  memcpy(r.zone, "46", 3);
  // Nine characters fill the field and leave no room for a terminator, so a reader of name must
  // bound the length at nine.
  memcpy(r.name, "123456789", 9);
  r.number = 0x1122;
  memcpy(r.date, "03/07/2019", 10);
  r.flags = 0x65;
  r.version = 6;
  r.mark = RADIO_MARK;
  r.width = 0x3344;
  r.height = 0x5566;
  r.thumbnail = 0xA1A2A3A4;
  memcpy(r.comment, "premiere ligneseconde ligne   ", 30);
  r.deleteMark = 0x01020304;
  r.actMark = 0x05060708;
  r.archiveRequest = 0x090A0B0C;
  r.archived = 0x0D0E0F10;
  r.image = 0xB1B2B3B4;
  r.jpeg = 1;
  r.gamma = 150;
  r.rotationPending = 0x11121314;
  r.panoramic = 1;
  memcpy(r.expData.tag, kRadioExpTag, 16);
  r.expData.length = 124;
  r.expData.program = 7;
  r.expData.voltage = 700;
  r.expData.hasValues16 = 1;
  r.expData.hasValues32 = 0x21222324;
  memcpy(r.expData.deviceCode, "PX", 2);
  // A negative value checks sign and width together: -5 must be FB FF at offset 239, with the next
  // field starting at 241.
  r.contrast = -5;
  r.brightness = 0x2526;
  r.unfiltered = 0xC1C2C3C4;
  r.orientation = 13;
  r.tools.frameVisible = 0x31323334;
  r.tools.zoomActive = 0x35363738;
  r.tools.region[0] = 0x41424344;
  r.tools.frame[3] = 0x45464748;
  r.measurements = 0xD1D2D3D4;
  r.measurementsLocked = 0xE1E2E3E4;
  r.measurementCount = 0x5152;
  r.rulerFlag = 0x53545556;
  r.physicalWidth = 0x61626364;
  r.physicalHeight = 0x65666768;
  r.annotations = 0xF1F2F3F4;
  r.processing = 0x77;
  r.marker1Offset = -2;
  r.marker2Offset = 0x71727374;
  r.marker1Distance = 0x75767778;
  r.marker2Distance = 0x797A7B7C;
  r.is3D = 1;
  r.depth3D = 12;
  r.actType = 2;

  // The expected image is built from plain offsets, not from the struct, so a field that grows,
  // shrinks or moves breaks the comparison. Several offsets are odd, hence the copying through
  // memcpy. Values are little-endian: u16(13, 0x1122) stores 22, then 11.
  uint8_t e[358] = {};
  auto put = [&](int at, const void *v, int n) { memcpy(e + at, v, n); };
  auto u32 = [&](int at, uint32_t v) { put(at, &v, 4); };
  auto u16 = [&](int at, uint16_t v) { put(at, &v, 2); };
  e[0] = 6;
  put(1, "46", 3);
  put(4, "123456789", 9);
  u16(13, 0x1122);
  put(15, "03/07/2019", 10);
  e[28] = 0x65;
  u16(29, 6);
  // The mark is spelled out instead of using RADIO_MARK, so that a changed constant is caught as a
  // change of the layout.
  u16(31, 0x1234);
  u16(35, 0x3344);
  u16(37, 0x5566);
  u32(39, 0xA1A2A3A4);
  put(47, "premiere ligneseconde ligne   ", 30);
  u32(77, 0x01020304);
  u32(81, 0x05060708);
  u32(85, 0x090A0B0C);
  u32(89, 0x0D0E0F10);
  u32(93, 0xB1B2B3B4);
  u32(101, 1);
  u16(105, 150);
  u32(107, 0x11121314);
  u32(111, 1);
  put(115, "TalvoNewExpData", 16);
  // The length spans the whole block with its tag: 115 + 124 = 239, the offset where contrast
  // begins.
  u32(131, 124);
  e[135] = 7;
  u32(137, 700);
  u16(163, 1);
  u32(165, 0x21222324);
  put(191, "PX", 2);
  u16(239, (uint16_t)-5);
  u16(241, 0x2526);
  u32(243, 0xC1C2C3C4);
  e[247] = 13;
  u32(248, 0x31323334);
  u32(252, 0x35363738);
  u32(256, 0x41424344);
  // The last word of tools: 284 + 4 = 288, where measurements begins. From region[0] at 256 that
  // makes eight 32-bit words.
  u32(284, 0x45464748);
  u32(288, 0xD1D2D3D4);
  u32(292, 0xE1E2E3E4);
  u16(296, 0x5152);
  u32(298, 0x53545556);
  u32(302, 0x61626364);
  u32(306, 0x65666768);
  u32(310, 0xF1F2F3F4);
  e[324] = 0x77;
  u32(325, (uint32_t)-2);
  u32(329, 0x71727374);
  u32(341, 0x75767778);
  u32(345, 0x797A7B7C);
  u32(349, 1);
  u32(353, 12);
  e[357] = 2;
  EXPECT_EQ(0, memcmp(e, &r, 358));
}

// A new record differs from zero in three places: the mark, the tag of the exposure block and that
// block's length. The stamp alone does not count as exposure data; HasExpData also wants both
// hasValues fields set, and accepts a null record.
TEST(RadioInfoNew, IsZeroButForTheStamp)
{
  HGLOBAL h = NewRadioInfo();
  ASSERT_TRUE(h);
  ASSERT_EQ(358u, GlobalSize(h));
  const uint8_t *p = (const uint8_t *)GlobalLock(h);
  uint8_t e[358] = {};
  // The mark 0x1234 with its low byte first.
  e[31] = 0x34;
  e[32] = 0x12;
  memcpy(e + 115, "TalvoNewExpData", 16);
  e[131] = 124;
  EXPECT_EQ(0, memcmp(e, p, 358));
  EXPECT_FALSE(HasExpData((const RadioInfo *)p));
  EXPECT_FALSE(HasExpData(NULL));
  // A copy on the stack, so that setting the two fields does not alter the locked block.
  RadioInfo r = *(const RadioInfo *)p;
  r.expData.hasValues16 = 1;
  EXPECT_FALSE(HasExpData(&r));
  r.expData.hasValues32 = 1;
  EXPECT_TRUE(HasExpData(&r));
  GlobalUnlock(h);
  GlobalFree(h);
}

// The row is the present code and the column the operation, 1 to 3. Operation 1 repeated from code
// 0 goes 0, 1, 2, 5 and back to 0; operations 2 and 3 undo themselves there, 0, 2, 0 and 0, 3, 0.
TEST(RadioOrientation, NextOrientationTable)
{
  const int next[16][3] = {{1, 2, 3}, {2, 4, 6}, {5, 0, 8}, {7, 9, 0}, {0, 1, 10}, {0, 1, 12}, {3, 11, 1}, {9, 14, 4},
                           {13, 3, 2}, {15, 3, 2}, {8, 6, 4}, {9, 6, 4}, {8, 6, 5}, {3, 7, 1}, {3, 7, 1}, {3, 7, 1}};
  for (int code = 0; code < 16; ++code)
    for (int op = 1; op <= 3; ++op) EXPECT_EQ(next[code][op - 1], NextOrientation(code, op)) << code << " " << op;
  // A code or operation outside the table gives 0, which is also a valid code, so a caller cannot
  // tell the two apart from the result.
  EXPECT_EQ(0, NextOrientation(16, 1));
  EXPECT_EQ(0, NextOrientation(0, 4));
  EXPECT_EQ(0, NextOrientation(-1, 1));
  EXPECT_EQ(0, NextOrientation(0, 0));
}

// Sixteen codes share the eight combinations of three bits (mask 0x64), so the way back is lossy:
// codes 4 and 5 both store 0x44, which reads back as 5, and codes 10 to 15 all store 0x64, which
// reads back as 13.
TEST(RadioOrientation, LegacyBitsBothWays)
{
  const uint8_t bits[16] = {0, 0x40, 0x04, 0x20, 0x44, 0x44, 0x60, 0x60, 0x24, 0x24, 0x64, 0x64, 0x64, 0x64, 0x64, 0x64};
  for (int code = 0; code < 16; ++code) {
    uint8_t flags = 0xFF & ~0x64;   /* every other bit set: kept */
    SetOrientationBits(code, &flags);
    EXPECT_EQ((0xFF & ~0x64) | bits[code], flags) << code;
  }
  // 0x55 has two of the three orientation bits set. A code outside the table must leave them
  // alone, not clear them.
  uint8_t flags = 0x55;
  SetOrientationBits(16, &flags);
  EXPECT_EQ(0x55, flags);
  // The last row, 0x9B, sets every bit except the three that count and must still read as code 0.
  const struct {
    uint8_t bits;
    int code;
  } derived[] = {{0, 0}, {0x40, 1}, {0x04, 2}, {0x20, 3}, {0x44, 5}, {0x60, 7}, {0x24, 8}, {0x64, 13}, {0x9B, 0}};
  for (auto &d : derived) EXPECT_EQ(d.code, OrientationFromBits(d.bits)) << (int)d.bits;
}

/* A 3 × 2 picture with distinct pixels, as rows from the top. */
HGLOBAL Picture3x2()
{
  HGLOBAL dib = DibCreateGray8(3, 2, NULL);
  uint8_t *rows = DibLockBits(dib);
  const uint8_t top[3] = {1, 2, 3}, bottom[3] = {4, 5, 6};
  memcpy(rows + 4, top, 3);   /* stored bottom-up, stride 4 */
  memcpy(rows, bottom, 3);
  DibUnlock(dib);
  return dib;
}

// Turns a picture into text that can be compared, one digit per pixel and a slash after each row.
// It works for pixel values 0 to 9, since the value is added to the character 0.
std::string TopDown(HGLOBAL dib)
{
  int w = DibWidth(dib), h = DibHeight(dib), stride = DibStride(w, 8);
  std::string s;
  const uint8_t *rows = DibLockBits(dib);
  for (int y = 0; y < h; ++y) {
    // Rows are stored bottom-up, so row 0 of the text is the last one in memory: with h = 2 and a
    // stride of 4 it reads from byte 4.
    for (int x = 0; x < w; ++x) s += (char)('0' + rows[(h - 1 - y) * stride + x]);
    s += '/';
  }
  DibUnlock(dib);
  return s;
}

TEST(RadioOrientation, ApplyCarriesOutOnlyTheOperationsWhoseBitIsSet)
{
  // The code names the operations and the flags say which are carried out. Code 4 with 0x44 makes
  // the quarter turn, 36/25/14, then the half turn, which reads that backwards: 41/52/63. Code 16
  // changes nothing even with all three bits set.
  const struct {
    int code;
    uint8_t flags;
    const char *expected;
  } cases[] = {
    {0, 0x64, "123/456/"},
    {1, 0x40, "36/25/14/"},   /* a quarter turn left: the top edge becomes the left edge */
    {1, 0x00, "123/456/"},
    {2, 0x04, "654/321/"},
    {3, 0x20, "321/654/"},
    {6, 0x20, "321/654/"},    /* mirror and quarter turn, only the mirror bit: mirror only */
    {6, 0x60, "63/52/41/"},   /* a quarter turn left, then the mirror */
    {4, 0x44, "41/52/63/"},
    {16, 0x64, "123/456/"},
  };
  for (auto &c : cases) {
    RadioInfo r = {};
    r.flags = c.flags;
    HGLOBAL dib = ApplyOrientationBits(c.code, Picture3x2(), &r);
    EXPECT_EQ(c.expected, TopDown(dib)) << c.code << " " << (int)c.flags;
    GlobalFree(dib);
  }
}

// Voltage, current and time are stored in thousandths and shown with two decimals and a comma:
// 7000 becomes 7,00kV. Programs 255 and 254 have fixed texts that ignore the values, even a fourth
// of 40000, whereas program 3 gives no text once fourth is 32000.
TEST(RadioTexts, ExposureText)
{
  RadioInfo r = {};
  // Preset so that the empty result proves the buffer was written.
  char text[64] = "x";
  EXPECT_EQ(0, FormatExposureText(text, &r, 1));
  EXPECT_STREQ("", text);
  r.panoramic = 1;
  const struct {
    uint8_t program;
    int32_t fourth;
    int breaks;
    const char *expected;
  } cases[] = {
    {3, 100, 1, "-\r\n (7,00kV-1,20mA-0,50s) "},
    {3, 100, 0, "-  (7,00kV-1,20mA-0,50s) "},   /* the line break becomes a blank */
    {3, 32000, 1, ""},
    {0, 100, 1, ""},
    {255, 5, 1, "Pano Scanner"},
    {254, 40000, 1, "Pano Import"},
  };
  for (auto &c : cases) {
    r.expData.program = c.program;
    r.expData.fourth = c.fourth;
    r.expData.voltage = 7000;
    r.expData.current = 1200;
    r.expData.time = 500;
    // The result is 1 even where the text is empty: it follows panoramic, not whether there is
    // something to show.
    EXPECT_EQ(1, FormatExposureText(text, &r, c.breaks));
    EXPECT_STREQ(c.expected, text) << (int)c.program;
  }
}

// The 30 bytes of comment are two lines of 15, trimmed and joined by one blank. A panoramic record
// adds its exposure text after a dash, or shows that text alone when both lines are blank.
TEST(RadioTexts, RecordTexts)
{
  const struct {
    const char *zone, *comment;
    int panoramic;
    const char *expectedZone, *expectedComment;
  } cases[] = {
    {"36", "  Carie mesialeControle       ", 0, "36", "Carie mesiale Controle"},
    {"11", "exactement 15 c               ", 0, "11", "exactement 15 c"},
    {"  ", "                              ", 1, "  ", "-  (7,00kV-1,20mA-0,50s) "},
    {"  ", "Pano           annuelle       ", 1, "  ", "Pano annuelle - -  (7,00kV-1,20mA-0,50s) "},
  };
  HGLOBAL array = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(RadioInfo) * 4);
  RadioInfo *r = (RadioInfo *)GlobalLock(array);
  for (int i = 0; i < 4; ++i) {
    // Two bytes are copied; the third stays zero from the allocation and ends the text.
    memcpy(r[i].zone, cases[i].zone, 2);
    memcpy(r[i].comment, cases[i].comment, 30);
    memcpy(r[i].name, "0042", 4);
    memcpy(r[i].date, "03/07/2019", 10);
    r[i].panoramic = cases[i].panoramic;
    r[i].expData.program = 1;
    r[i].expData.voltage = 7000;
    r[i].expData.current = 1200;
    r[i].expData.time = 500;
  }
  GlobalUnlock(array);
  for (int i = 0; i < 4; ++i) {
    // Each buffer for zone, date and name is one byte longer than its field, for the terminator
    // the record may lack.
    char zone[3], date[11], comment[96], name[10];
    GetRadioInfoTexts(array, i, zone, date, comment, name);
    EXPECT_STREQ(cases[i].expectedZone, zone) << i;
    EXPECT_STREQ(cases[i].expectedComment, comment) << i;
    EXPECT_STREQ("03/07/2019", date);
    EXPECT_STREQ("0042", name);
  }
  char zone[3], date[11] = "x", comment[96] = "x", name[10] = "x";
  GetRadioInfoTexts(NULL, 0, zone, date, comment, name);   /* no current tooth until the chart is built */
  EXPECT_STREQ("  ", zone);
  EXPECT_STREQ("", date);
  EXPECT_STREQ("", comment);
  EXPECT_STREQ("", name);
  GetRadioInfoTexts(array, 4, zone, date, comment, name);   /* past the array: empty texts */
  EXPECT_STREQ("", name);
  GlobalFree(array);
}

}  // namespace
