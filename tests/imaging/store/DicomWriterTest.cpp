/* The DICOM writer: small pictures written and read back element by element,
 * one golden file, every file through the host's dcmdump, dcdump and
 * dciodvfy (its expected warnings listed in UnexpectedVerifierLines), the
 * refused depths and a write failing midway. */
#include <gtest/gtest.h>

#include "C/imaging/store/DicomWriter.h"
#include "C/frame/Clock.h"
#include "C/imaging/core/Dib.h"
#include "tests/imaging/store/DicomGolden.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestDibs.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <map>
#include <string>
#include <vector>

namespace {

/* ---- fixtures ---- */

/* A bitmap of any depth with `colours` table entries, pixels from `pixel`
 * (x, y from the top; for 24 bits the blue, green, red bytes). */
HDIB MakeDib(int w, int h, int depth, int colours, uint32_t (*pixel)(int x, int y), int ppmX = 0, int ppmY = 0)
{
  HGLOBAL g = TestDib(w, h, depth, 255, 0, colours);
  BITMAPINFOHEADER *bh = (BITMAPINFOHEADER *)GlobalLock(g);
  bh->biXPelsPerMeter = ppmX;
  bh->biYPelsPerMeter = ppmY;
  uint8_t *bits = TestDibBits(bh);
  // Depths other than 8 and 24 ignore the callback and keep what TestDib filled in, which is why
  // the refused-depth test can pass NULL.
  if (pixel && (depth == 8 || depth == 24))
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A DIB stores its bottom row first, so the top row goes to the end of the buffer. For a
        // 3x2 grey picture the stride is 4, and x 1, y 0 lands at 1 * 4 + 1 = 5. The product x *
        // depth is taken before the division, giving 3 bytes a pixel at 24 bits.
        uint8_t *at = bits + (h - 1 - y) * TestDibStride(w, depth) + x * depth / 8;
        uint32_t v = pixel(x, y);
        at[0] = (uint8_t)v;
        if (depth == 24) {
          at[1] = (uint8_t)(v >> 8);
          at[2] = (uint8_t)(v >> 16);
        }
      }
  GlobalUnlock(g);
  return g;
}

// A 3x2 picture holds 0, 1, 2 and then 10, 11, 12, so a flipped row or leftover row padding shows
// up in the expected bytes.
uint32_t RowCount(int x, int y) { return (uint32_t)(10 * y + x); }
// The low byte goes first into the bitmap, giving 01 02 03 in memory. The file is expected to hold
// 03 02 01, so a missing swap to red-first order is caught.
uint32_t BlueGreenRed(int, int) { return 0x030201; }   /* blue 1, green 2, red 3 */

/* UIDs of the tests: counted, so that files compare byte for byte. */
int g_uuidCount;
// The counter is raised before use and goes into the last byte, the lowest digit of the number, so
// the first UID after a reset is 2.25.1.
void CountedUuid(uint8_t bytes[16])
{
  memset(bytes, 0, 16);
  bytes[15] = (uint8_t)++g_uuidCount;
}

/* ---- reading a file back ---- */

struct Element {
  std::string vr;
  std::string value;
};
typedef std::map<uint32_t, Element> Elements;
// The group fills the high half, so (7FE0,0010) becomes 0x7FE00010 and the map sorts by group,
// then by element.
uint32_t Tag(uint16_t g, uint16_t e) { return (uint32_t)g << 16 | e; }

/* Every element of an Explicit VR Little Endian file; empty when the file is
 * not one. */
Elements ReadElements(const std::string &file)
{
  Elements out;
  // A DICOM file begins with a 128-byte preamble and the four letters DICM, so the first element
  // starts at offset 132.
  if (file.size() < 132 || file.compare(128, 4, "DICM") != 0) return out;
  size_t at = 132;
  // The cast to uint8_t comes first because char may be signed; without it a byte above 7F would
  // widen with its high bits set and spoil lengths and tags.
  auto u16 = [&](size_t i) { return (uint32_t)(uint8_t)file[i] | (uint32_t)(uint8_t)file[i + 1] << 8; };
  while (at + 8 <= file.size()) {
    uint32_t tag = Tag((uint16_t)u16(at), (uint16_t)u16(at + 2));
    std::string vr = file.substr(at + 4, 2);
    uint32_t length;
    size_t head;
    // These VRs have two reserved bytes and then a 32-bit length, a 12-byte head. The others here
    // carry a 16-bit length straight after the VR, an 8-byte head. If the writer gains another
    // long-form VR it must join this list, or the walk loses its place.
    if (vr == "OB" || vr == "OW" || vr == "SQ" || vr == "UN") {
      length = u16(at + 8) | u16(at + 10) << 16;
      head = 12;
    } else {
      length = u16(at + 6);
      head = 8;
    }
    // An element running past the end of the file discards everything read so far, so a truncated
    // file looks like no file at all and trips the callers' check for an empty map.
    if (at + head + length > file.size()) return Elements();
    // The value is kept raw, with its padding byte, and a repeated tag would replace the earlier
    // one.
    out[tag] = Element{vr, file.substr(at + head, length)};
    at += head + length;
  }
  return out;
}

std::string Host(const std::string &script, int *status)
{
  std::string output;
  *status = RunHostScript(script, &output, 30000);
  return output;
}

/* dciodvfy's complaints: every "Error" line, and the warnings not in the
 * list of those this writer is known to draw. */
std::string UnexpectedVerifierLines(const std::string &report)
{
  static const char *const kExpected[] = {
      "Retired attribute",                 /* the group lengths of groups 0008..7FE0 */
      "contains retired attributes",       /* the same */
      "Retired Person Name form",          /* the name and the first name joined by a blank */
      "needed to build DICOMDIR",          /* study time, study ID, series number: empty */
      "attribute <Laterality>",            /* empty: not known */
  };
  std::string out;
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    // A last line without a newline runs to the end of the report; start then passes the size and
    // the loop stops.
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    start = end + 1;
    // Errors are tested before the list is consulted, so an expected phrase cannot excuse a line
    // that also says Error.
    if (line.find("Error") != std::string::npos) {
      out += line + "\n";
      continue;
    }
    if (line.find("Warning") == std::string::npos) continue;
    bool known = false;
    for (size_t i = 0; i < sizeof kExpected / sizeof kExpected[0]; ++i)
      if (line.find(kExpected[i]) != std::string::npos) known = true;
    if (!known) out += line + "\n";
  }
  return out;
}

// Fixes the two inputs that change from run to run, the UIDs and the clock, so that the same
// picture and texts give the same bytes.
class DicomWriterTest : public ScriptedTest {
 protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    dir = FreshDataDir("dicom");
    g_uuidCount = 0;
    DicomWriterSeam seam = {};
    seam.newUuid = CountedUuid;
    SetDicomWriterSeam(&seam);
    // The frozen day is 9 March 2026, which the defaults test expects back as 20260309.
    SYSTEMTIME now = {};
    now.wYear = 2026;
    now.wMonth = 3;
    now.wDay = 9;
    SetTestClock(&now, 1000);
  }
  void TearDown() override
  {
    // The seam and the clock outlive the fixture, so both are put back before other tests run in
    // the same process.
    SetDicomWriterSeam(NULL);
    ResetClock();
    ScriptedTest::TearDown();
  }
  /* The file's elements, after dcmdump read it whole and dciodvfy found
   * nothing unexpected in it. */
  Elements WriteAndCheck(const std::string &name, HDIB dib, const DicomInfo &info)
  {
    std::string path = dir + name;
    EXPECT_EQ(1, DicomWriteDib(path.c_str(), dib, &info)) << name;
    std::string host = HostPathOf(path);
    int status = 0;
    // With -E dcmdump stops at a parse error instead of trying to recover from it.
    std::string dump = Host("dcmdump -E '" + host + "'", &status);
    EXPECT_EQ(0, status) << name << "\n" << dump;
    // DCMTK starts its error messages with E: and the whole dump is searched, so a patient text
    // containing these two characters would fail here too.
    EXPECT_EQ(std::string::npos, dump.find("E:")) << name << "\n" << dump;
    // dcdump is optional: where the host lacks it the script exits 0 with no output, and both
    // checks below pass.
    std::string walk = Host("command -v dcdump >/dev/null || exit 0; dcdump '" + host + "' 2>&1", &status);
    EXPECT_EQ(0, status) << name << "\n" << walk;
    EXPECT_EQ(std::string::npos, walk.find("Error")) << name << "\n" << walk;
    std::string report = Host("dciodvfy '" + host + "' 2>&1", &status);
    // An empty report would pass the filter below, so finding SC also shows that dciodvfy ran and
    // recognised the kind of image. Its exit status is not checked.
    EXPECT_NE(std::string::npos, report.find("SC")) << name << " is read as a Secondary Capture image\n" << report;
    EXPECT_EQ("", UnexpectedVerifierLines(report)) << name << "\n" << report;
    return ReadElements(ReadWholeFile(path));
  }
  std::string dir;
};

DicomInfo Info(const char *name, const char *id, const char *birth = "19700521", const char *sex = "M")
{
  DicomInfo info = {};
  snprintf(info.patientName, sizeof info.patientName, "%s", name);
  snprintf(info.patientId, sizeof info.patientId, "%s", id);
  snprintf(info.birthDate, sizeof info.birthDate, "%s", birth);
  snprintf(info.sex, sizeof info.sex, "%s", sex);
  // Acquisition and content get days of their own, so a content date of 20260303 in the file can
  // only have come from its own field.
  strcpy(info.studyDate, "20260301");
  strcpy(info.seriesDate, "20260301");
  strcpy(info.acquisitionDate, "20260302");
  strcpy(info.contentDate, "20260303");
  return info;
}

/* ---- the pictures and texts as written ---- */

TEST_F(DicomWriterTest, PicturesAndTextsAreWrittenAsTheyAre)
{
  const struct {
    const char *file;
    int w, h, depth, colours;
    uint32_t (*pixel)(int, int);
    // Pixels per metre become millimetres per pixel, the row spacing first: 5000 down gives 1000 /
    // 5000 = 0.2 and 10000 across gives 0.1. Zero leaves the spacing element out.
    int ppmX, ppmY;
    DicomInfo info;
    // DICOM values have even length, and the padding is part of what is compared: the 11 letters
    // of Dupont Jean gain a blank, a 19-character UID gains a NUL, and the 25 pixels of the 5x5
    // picture gain a zero byte. Values holding NULs need the explicit length, or the string would
    // end at the first one.
    std::vector<std::pair<uint32_t, std::string>> expected;   /* tag, raw value */
    std::vector<uint32_t> absent;
  } cases[] = {
      {"grey3x2.dcm", 3, 2, 8, 256, RowCount, 0, 0, Info("Dupont Jean", "P42"),
       {{Tag(0x7FE0, 0x0010), std::string("\x00\x01\x02\x0a\x0b\x0c", 6)},
        {Tag(0x0010, 0x0010), "Dupont Jean "},
        {Tag(0x0002, 0x0010), std::string("1.2.840.10008.1.2.1\0", 20)},
        {Tag(0x0028, 0x0004), "MONOCHROME2 "},
        {Tag(0x0028, 0x0002), std::string("\x01\x00", 2)},
        {Tag(0x0028, 0x0010), std::string("\x02\x00", 2)},
        {Tag(0x0028, 0x0011), std::string("\x03\x00", 2)},
        {Tag(0x0008, 0x0060), "IO"},
        {Tag(0x0008, 0x0005), "ISO_IR 100"},
        {Tag(0x0008, 0x0016), std::string("1.2.840.10008.5.1.4.1.1.7\0", 26)},
        {Tag(0x0002, 0x0002), std::string("1.2.840.10008.5.1.4.1.1.7\0", 26)},
        {Tag(0x0008, 0x0018), "2.25.1"},
        {Tag(0x0002, 0x0003), "2.25.1"},
        {Tag(0x0020, 0x000D), "2.25.2"},
        {Tag(0x0020, 0x000E), "2.25.3"},
        {Tag(0x0020, 0x0013), "1 "},
        {Tag(0x0008, 0x0023), "20260303"}},
       {Tag(0x0028, 0x0030), Tag(0x0028, 0x0006)}},
      {"grey5x5.dcm", 5, 5, 8, 256, RowCount, 0, 0, Info("", "", "", ""),
       {{Tag(0x7FE0, 0x0010), std::string("\x00\x01\x02\x03\x04\x0a\x0b\x0c\x0d\x0e\x14\x15\x16\x17\x18"
                                          "\x1e\x1f\x20\x21\x22\x28\x29\x2a\x2b\x2c\x00",
                                          26)},
        {Tag(0x0010, 0x0040), ""},
        {Tag(0x0010, 0x0030), ""},
        {Tag(0x0010, 0x0010), "Patient Test"},
        {Tag(0x0010, 0x0020), "314159265 "}},
       {}},
      {"colour.dcm", 2, 1, 24, 0, BlueGreenRed, 10000, 5000, Info("Hélène Müller", "P7", "19801231", "F"),
       {{Tag(0x7FE0, 0x0010), std::string("\x03\x02\x01\x03\x02\x01", 6)},
        {Tag(0x0028, 0x0004), "RGB "},
        {Tag(0x0028, 0x0002), std::string("\x03\x00", 2)},
        {Tag(0x0028, 0x0006), std::string("\x00\x00", 2)},
        {Tag(0x0028, 0x0030), "0.200000\\0.100000 "},
        {Tag(0x0008, 0x0060), "XC"},
        {Tag(0x0010, 0x0010), "H\xe9l\xe8ne M\xfcller "},
        {Tag(0x0010, 0x0040), "F "}},
       {}},
      /* 16 entries only: the pixels start right after them */
      {"palette16.dcm", 4, 2, 8, 16, RowCount, 0, 0, Info("Martin Zoé", "P9"),
       {{Tag(0x7FE0, 0x0010), std::string("\x00\x01\x02\x03\x0a\x0b\x0c\x0d", 8)}},
       {}},
  };
  for (const auto &c : cases) {
    HDIB dib = MakeDib(c.w, c.h, c.depth, c.colours, c.pixel, c.ppmX, c.ppmY);
    // Restarting the count for each picture keeps its UIDs independent of the cases before it:
    // image 2.25.1, study 2.25.2, series 2.25.3.
    g_uuidCount = 0;
    Elements e = WriteAndCheck(c.file, dib, c.info);
    ASSERT_FALSE(e.empty()) << c.file;
    for (const auto &x : c.expected) {
      // The presence check must come first, since the map's index operator creates a missing
      // element with an empty value, which would match an expected empty text.
      ASSERT_TRUE(e.count(x.first)) << c.file << " tag " << std::hex << x.first;
      EXPECT_EQ(x.second, e[x.first].value) << c.file << " tag " << std::hex << x.first;
    }
    for (uint32_t tag : c.absent) EXPECT_FALSE(e.count(tag)) << c.file << " tag " << std::hex << tag;
    GlobalFree(dib);
  }
}

TEST_F(DicomWriterTest, EmptyTextsTakeTheirDefaultsAndTodaysDate)
{
  HDIB dib = MakeDib(2, 2, 24, 0, BlueGreenRed);
  std::string path = dir + "defaults.dcm";
  ASSERT_EQ(1, DicomExportDib(path.c_str(), dib, "", "", "", "", "", "", "", "", ""));
  Elements e = ReadElements(ReadWholeFile(path));
  EXPECT_EQ("Patient Test", e[Tag(0x0010, 0x0010)].value);
  // Indexing gives an empty value for a missing tag as well, so this accepts an element that is
  // empty or absent.
  EXPECT_EQ("", e[Tag(0x0010, 0x0030)].value) << "no birth date: none invented";
  EXPECT_EQ("XC", e[Tag(0x0008, 0x0060)].value);
  // All four dates, study, series, acquisition and content, fall back to the day of the test
  // clock.
  for (uint16_t el : {0x0020, 0x0021, 0x0022, 0x0023}) EXPECT_EQ("20260309", e[Tag(0x0008, el)].value);
  GlobalFree(dib);
}

TEST(DicomTexts, LatinOneAndUids)
{
  char out[64];
  // One input byte may grow to three characters, as 80 does to EUR. The backslash turns into a
  // question mark because DICOM uses it to separate values. The literal is split after 93 because
  // the d that follows would be read as another hex digit.
  DicomLatin1Text(out, sizeof out, "\x8c\x9cuvre \x80 \x93" "dit\x94 a\\b");
  EXPECT_STREQ("OEoeuvre EUR \"dit\" a?b", out);
  // A size of 5 leaves room for four characters and the terminator.
  DicomLatin1Text(out, 5, "Hélène");
  EXPECT_STREQ("H\xe9l\xe8", out) << "cut";
  uint8_t max[16];
  // All bits set is 2 to the power 128 less 1, the longest case: 39 digits after the 5-character
  // prefix, 44 in all, within the 64 that DICOM allows.
  memset(max, 0xFF, sizeof max);
  DicomUidFromBytes(out, sizeof out, max);
  EXPECT_STREQ("2.25.340282366920938463463374607431768211455", out);
  uint8_t zero[16] = {};
  DicomUidFromBytes(out, sizeof out, zero);
  EXPECT_STREQ("2.25.0", out);
  char a[64], b[64];
  // No seam is installed in this plain test, so these come from the writer's own UUID source and
  // only the prefix and their difference can be checked.
  DicomNewUid(a, sizeof a);
  DicomNewUid(b, sizeof b);
  EXPECT_EQ(0, strncmp(a, "2.25.", 5));
  EXPECT_STRNE(a, b);
}

TEST_F(DicomWriterTest, TheGoldenFileByteForByte)
{
  HDIB dib = MakeDib(3, 2, 8, 256, RowCount, 3780, 3780);
  std::string path = dir + "golden.dcm";
  DicomInfo info = Info("Dupont Jean", "P42");
  ASSERT_EQ(1, DicomWriteDib(path.c_str(), dib, &info));
  // The length is passed explicitly because the data holds zero bytes.
  std::string golden((const char *)kDicomGolden, sizeof kDicomGolden);
  std::string written = ReadWholeFile(path);
  EXPECT_EQ(golden.size(), written.size());
  // Comparing inside EXPECT_TRUE keeps raw binary out of the log; on failure the bytes are printed
  // as hex instead, ready to compare with the golden array.
  EXPECT_TRUE(golden == written) << "written:\n"
                                 << [&] {
                                      std::string hex;
                                      char two[4];
                                      for (unsigned char ch : written) snprintf(two, sizeof two, "%02x", ch), hex += two;
                                      return hex;
                                    }();
  GlobalFree(dib);
}

/* ---- refusals and failures ---- */

TEST_F(DicomWriterTest, OtherDepthsAreRefusedWithTheBox)
{
  DicomInfo info = Info("A", "B");
  for (int depth : {1, 4, 16, 32}) {
    HDIB dib = MakeDib(4, 4, depth, depth <= 4 ? 1 << depth : 0, NULL);
    std::string path = dir + "depth" + std::to_string(depth) + ".dcm";
    // Each refusal shows one message box, so one answer is queued per depth; the count of four
    // after the loop confirms it.
    QxMsgScript_Answer(IDOK);
    EXPECT_EQ(0, DicomWriteDib(path.c_str(), dib, &info)) << depth;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << depth;
    GlobalFree(dib);
  }
  ASSERT_EQ(4u, QxMsgScript_Shown().size());
  EXPECT_EQ("Cannot operate on unknown image types.", QxMsgScript_Shown()[0].text);
  EXPECT_EQ(0, DicomWriteDib((dir + "null.dcm").c_str(), NULL, &info));
}

int g_writesLeft;
size_t FailingWrite(const void *bytes, size_t size, size_t count, FILE *file)
{
  // Counts calls, not bytes: with 4 left, four calls pass and the fifth fails. The counter then
  // goes negative, so later calls fail as well.
  if (g_writesLeft-- <= 0) return 0;
  return fwrite(bytes, size, count, file);
}

TEST_F(DicomWriterTest, AWriteFailingAnywhereLeavesNoFile)
{
  HDIB dib = MakeDib(3, 2, 8, 256, RowCount);
  DicomInfo info = Info("Dupont Jean", "P42");
  /* the preamble, then a length element and a body per group */
  for (int writes : {0, 1, 4, 7, 12}) {
    DicomWriterSeam seam = {};
    seam.newUuid = CountedUuid;
    seam.write = FailingWrite;
    SetDicomWriterSeam(&seam);
    g_writesLeft = writes;
    std::string path = dir + "broken.dcm";
    EXPECT_EQ(0, DicomWriteDib(path.c_str(), dib, &info)) << writes;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str())) << writes;
  }
  QxMsgScript_Answer(IDOK);
  std::string folderless = dir + "missing\\x.dcm";
  EXPECT_EQ(0, DicomWriteDib(folderless.c_str(), dib, &info));
  // One box over all six calls: the five failed writes return 0 silently, and only the file that
  // cannot be opened is reported.
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  // Position 0 means the text starts this way; the reason after the colon is not compared.
  EXPECT_EQ(0u, QxMsgScript_Shown()[0].text.find("Could not open '" + folderless + "' for writing: "))
      << QxMsgScript_Shown()[0].text;
  GlobalFree(dib);
}

}  // namespace
