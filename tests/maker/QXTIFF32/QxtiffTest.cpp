/* The image-file library: files written with their record and annotations
 * read back by every reading entry, record rewrites, archiving, files of
 * other programs, and the Linux-side validators on every file written. */
#include <gtest/gtest.h>

#include <psapi.h>

#include "maker/QXTIFF32/QXTIFF32.h"
#include "tests/maker/QXTIFF32/QxtiffFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Draws small pictures from pixel formulas, writes them with the grey and colour writers, and
// holds what the image, JPEG, thumbnail and record readers return against the same formulas, so no
// reference pictures are needed. The tests that touch files start from a folder made by
// FreshDataDir and free the handles they get back, annotation lists through FreeList and single
// blocks through GlobalFree. Later tests patch header fields or flip bytes in good files and
// expect a refusal, or simply a return. Host tools supply the foreign files and give a second
// opinion on files the library wrote.
const int kMemoryFields[] = {39, 93, 243, 288, 292, 310};

/* The record as a file gives it back: memory fields zero. */
std::vector<uint8_t> Stored(HGLOBAL record)
{
  // The resize brings both sides of a comparison to the same length, as a global block can be
  // larger than was asked for.
  std::vector<uint8_t> b = Bytes(record);
  b.resize(QXTIFF_RECORD_SIZE);
  // Each offset is the start of a four-byte field, so 288 and 292 together clear bytes 288 to 295.
  // ReadBack does not clear them: a file that gave back a non-zero value there would fail the
  // comparison.
  for (int f : kMemoryFields) memset(&b[f], 0, 4);
  return b;
}

std::vector<uint8_t> ReadBack(const std::string &path, HGLOBAL *annotations)
{
  // The caller supplies the record block. A caller that passes an annotations pointer owns the
  // list it receives; NULL is passed where the list is not wanted.
  HGLOBAL r = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_RECORD_SIZE);
  // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
  // value. After a failure the bytes are still returned, and the comparison in the test fails as
  // well.
  EXPECT_EQ(1, Qxtiff_ReadRecord(path.c_str(), r, annotations)) << path;
  std::vector<uint8_t> b = Bytes(r);
  b.resize(QXTIFF_RECORD_SIZE);
  GlobalFree(r);
  return b;
}

// The unused channel argument lets one formula fill both depths: in a 24-bit picture it gives
// three equal samples per pixel. Values wrap, so x 19 in row 0 gives 247 and x 20 gives 4.
int Grey(int x, int y, int) { return (x * 13 + y * 7) & 255; }
/* At most 64 levels: what palette files keep without quantising. */
int Coarse(int x, int y) { return ((x * 13 + y * 7) & 63) * 4; }
// The step of 80 keeps the channels apart, so a swapped order shows: the pixel at (3, 0) has 33,
// 113 and 193 for c 0, 1 and 2, where 2 is red.
int Colour(int x, int y, int c) { return (x * 11 + y * 5 + c * 80) & 255; }

/* Every sample of two pictures within `tolerance`. */
void ExpectSamePixels(HGLOBAL expected, HGLOBAL actual, int tolerance, const std::string &what)
{
  // A failed ASSERT leaves this helper but not the test that called it; a test that cannot go on
  // without the picture needs an ASSERT of its own.
  ASSERT_TRUE(actual) << what;
  BITMAPINFOHEADER e = DibHeader(expected), a = DibHeader(actual);
  ASSERT_EQ(e.biWidth, a.biWidth) << what;
  ASSERT_EQ(e.biHeight, a.biHeight) << what;
  ASSERT_EQ(e.biBitCount, a.biBitCount) << what;
  int worst = 0;
  // One pass per pixel at 8 bits, three at 24. At 8 bits the palette indexes are compared, not the
  // colours they stand for. The worst difference is kept, so a bad picture gives one failure
  // instead of one per sample.
  for (int y = 0; y < e.biHeight; ++y)
    for (int x = 0; x < e.biWidth; ++x)
      for (int c = 0; c < e.biBitCount / 8; ++c) worst = std::max(worst, abs(DibSample(expected, x, y, c) - DibSample(actual, x, y, c)));
  EXPECT_LE(worst, tolerance) << what;
}

/* Runs a validator on the host; its output when it failed. */
void ExpectHostAccepts(const std::string &command, const std::string &path)
{
  std::string host = HostPathOf(path), output;
  ASSERT_FALSE(host.empty());
  int rc = RunHostScript(command + " '" + host + "'", &output, 20000);
  EXPECT_EQ(0, rc) << command << " " << path << "\n" << output;
  // The exit status is not enough, since a tool may print an error and still end with 0. The
  // search is case sensitive.
  EXPECT_EQ(std::string::npos, output.find("Error")) << command << "\n" << output;
}

void ValidateOnHost(const std::string &path, bool jpeg)
{
  // djpeg decodes the whole picture and throws the result away. For TIFF, tiffinfo reads the tags
  // through the TIFF library while tiffdump lists the raw directory entries, so they look at the
  // structure in two ways.
  if (jpeg) {
    ExpectHostAccepts("djpeg -outfile /dev/null", path);
  } else {
    ExpectHostAccepts("tiffinfo", path);
    ExpectHostAccepts("tiffdump", path);
  }
  ExpectHostAccepts("identify", path);
}

// The depth picks the writer. The format follows from the extension in the name, as the TIFF and
// JPEG cases of one depth are otherwise written with the same arguments.
struct Case {
  const char *name;
  int depth;
  bool jpeg;
  int tolerance;
};

// TIFF must come back exactly. JPEG is lossy, and the sudden wraps of the pixel formulas are hard
// on it, hence the margins of 12 and 40.
const Case kCases[] = {
  {"gray.TIF", 8, false, 0},
  {"colour.TIF", 24, false, 0},
  {"gray.JPG", 8, true, 12},
  {"colour.JPG", 24, true, 40},
};

TEST(QxtiffWriteRead, EveryReaderGivesBackWhatWasWritten)
{
  std::string dir = FreshDataDir("qxtiff-roundtrip");
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + c.name;
    // A width of 37 makes row padding matter: 8-bit rows take 40 bytes, and 24-bit rows go from
    // 111 to 112. A reader that forgot the padding would shear the picture. 3937 pixels per metre
    // is 100 dots per inch.
    HGLOBAL dib = c.depth == 8 ? MakeDib(37, 23, 8, Grey, 3937) : MakeDib(37, 23, 24, Colour, 3937);
    HGLOBAL record = MakeRecord((uint8_t)c.depth);
    HGLOBAL list = MakeDessinList(EveryKindOfObject());
    int written = c.depth == 8 ? Qxtiff_WriteGray(path.c_str(), record, dib, list, 0) : Qxtiff_WriteColour(path.c_str(), record, dib, list, 0);
    ASSERT_EQ(1, written);

    HGLOBAL annotations = NULL;
    EXPECT_EQ(Stored(record), ReadBack(path, &annotations));
    EXPECT_EQ(EveryKindOfObject(), DessinObjects(annotations));
    FreeList(annotations);

    HGLOBAL image = Qxtiff_ReadImage(path.c_str());
    ExpectSamePixels(dib, image, c.tolerance, "#201");
    // The margin of 50 is a little over one dot per inch (39.37 per metre), which leaves room for
    // rounding when the resolution is converted between units.
    EXPECT_NEAR(3937, DibHeader(image).biXPelsPerMeter, 50);
    GlobalFree(image);
    if (c.jpeg) {
      // The start values are ones the call has to replace: the flag must come back as the depth, 8
      // or 24, not 1.
      int w = 0, h = 0, flag = 1;
      HGLOBAL j = Qxtiff_ReadJpeg(path.c_str(), &w, &h, &flag);
      ExpectSamePixels(dib, j, c.tolerance, "#101");
      EXPECT_EQ(37, w);
      EXPECT_EQ(23, h);
      EXPECT_EQ(c.depth, flag);
      GlobalFree(j);
    }
    int tw = 0, th = 0;
    // The first argument picks the form of the answer: three bytes per pixel for colour, one for
    // grey.
    HGLOBAL thumb = Qxtiff_ReadThumbnail(c.depth == 24 ? QXTIFF_KIND_COLOUR : 0, path.c_str(), &tw, &th);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(37, tw);   /* a picture smaller than a thumbnail keeps its size */
    EXPECT_EQ(23, th);
    // The thumbnail has no header, so samples start at byte 0. In colour, byte 9 is the red of
    // pixel 3 in the top row, 193. In grey, byte 43 is pixel 3 of the second row, 3 * 13 + 7 = 46;
    // a sample from the first row would not show the padding.
    const uint8_t *t = (const uint8_t *)GlobalLock(thumb);
    if (c.depth == 24) EXPECT_NEAR(Colour(3, 0, 2), t[3 * 3], c.tolerance);   /* top row first, red first */
    else EXPECT_NEAR(Grey(3, 1, 0), t[40 + 3], c.tolerance);                  /* rows padded to 40 */
    GlobalUnlock(thumb);
    GlobalFree(thumb);

    EXPECT_EQ(0, c.depth == 8 ? Qxtiff_WriteGray(path.c_str(), record, dib, NULL, 0) : Qxtiff_WriteColour(path.c_str(), record, dib, NULL, 0))
        << "an existing file is not written over unless asked";
    EXPECT_EQ(1, c.depth == 8 ? Qxtiff_WriteGray(path.c_str(), record, dib, NULL, 1) : Qxtiff_WriteColour(path.c_str(), record, dib, NULL, 1));
    // A value that is not NULL shows that the reader itself stores NULL when the file has no
    // annotations, which the overwrite without a list has just brought about.
    annotations = (HGLOBAL)1;
    ReadBack(path, &annotations);
    EXPECT_EQ(NULL, annotations);
    // Comes after the overwrite, so the host tools judge the second file written under this name.
    ValidateOnHost(path, c.jpeg);
    GlobalFree(dib);
    GlobalFree(record);
    FreeList(list);
  }
}

TEST(QxtiffWriteRead, WrongDepthOrNoRecordIsRefused)
{
  std::string dir = FreshDataDir("qxtiff-refused");
  // The picture is valid for the colour writer, so the first refusal is due to the depth and the
  // second to the missing record.
  HGLOBAL dib = MakeDib(8, 8, 24, Colour), record = MakeRecord(1);
  EXPECT_EQ(0, Qxtiff_WriteGray((dir + "a.TIF").c_str(), record, dib, NULL, 0));
  EXPECT_EQ(0, Qxtiff_WriteColour((dir + "a.TIF").c_str(), NULL, dib, NULL, 0));
  // A refused write leaves no file behind, not even an empty one. Both calls use the same name, so
  // one look covers them.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "a.TIF").c_str()));
  GlobalFree(dib);
  GlobalFree(record);
}

TEST(QxtiffRecord, RewriteKeepsPixelsAndAnnotationsNotHanded)
{
  std::string dir = FreshDataDir("qxtiff-rewrite");
  for (const char *name : {"r.TIF", "r.JPG"}) {
    SCOPED_TRACE(name);
    std::string path = dir + name;
    HGLOBAL dib = MakeDib(50, 30, 8, Grey), record = MakeRecord(3), list = MakeDessinList(EveryKindOfObject());
    ASSERT_EQ(1, Qxtiff_WriteGray(path.c_str(), record, dib, list, 0));
    // The reference is the decoded file, not the source picture. A JPEG already differs from its
    // source, but two decodings of the same coded data must agree exactly, which allows a
    // tolerance of 0 below.
    HGLOBAL before = Qxtiff_ReadImage(path.c_str());
    std::string bytesBefore = ReadWholeFile(path);

    HGLOBAL changed = MakeRecord(99);
    // NULL for the list means that the stored annotations stay; it does not mean that they are
    // removed.
    ASSERT_EQ(1, Qxtiff_WriteRecord(path.c_str(), changed, NULL));
    HGLOBAL annotations = NULL;
    EXPECT_EQ(Stored(changed), ReadBack(path, &annotations));
    EXPECT_EQ(EveryKindOfObject(), DessinObjects(annotations)) << "annotations not handed are kept";
    FreeList(annotations);
    HGLOBAL after = Qxtiff_ReadImage(path.c_str());
    ExpectSamePixels(before, after, 0, "pixels kept");
    if (std::string(name) == "r.JPG") {
      std::string bytesAfter = ReadWholeFile(path);
      // FF DA is the start-of-scan marker. From there to the end the bytes must be identical, so
      // the rewrite may not decode and compress again. The marker is looked up in both files
      // because the segments before it may change length.
      size_t sos = bytesBefore.find("\xFF\xDA");
      EXPECT_EQ(bytesBefore.substr(sos), bytesAfter.substr(bytesAfter.find("\xFF\xDA"))) << "coded data untouched";
    }
    // A list that is handed over replaces the stored one. If it were appended, more than one
    // object would come back.
    HGLOBAL one = MakeDessinList({DessinObjectBytes(2, 26)});
    ASSERT_EQ(1, Qxtiff_WriteRecord(path.c_str(), changed, one));
    ReadBack(path, &annotations);
    EXPECT_EQ(1u, DessinObjects(annotations).size());
    FreeList(annotations);
    ValidateOnHost(path, std::string(name) == "r.JPG");
    for (HGLOBAL h : {dib, record, before, after, changed}) GlobalFree(h);
    FreeList(list);
    FreeList(one);
  }
}

TEST(QxtiffArchive, KeepLeavesAStubThatRestores)
{
  std::string dir = FreshDataDir("qxtiff-archive");
  std::string path = dir + "001.TIF", archive = dir + "ARCH-001.TIF";
  // Larger than a thumbnail on both sides, unlike the round-trip pictures, so the scaling is
  // exercised too.
  HGLOBAL dib = MakeDib(300, 200, 8, Grey), record = MakeRecord(5);
  ASSERT_EQ(1, Qxtiff_WriteGray(path.c_str(), record, dib, NULL, 0));
  ASSERT_EQ(1, Qxtiff_Archive(path.c_str(), archive.c_str(), 1, 0));
  std::vector<uint8_t> stub = ReadBack(path, NULL);
  // Byte 89 of the record tells a stub from a full file.
  EXPECT_EQ(1, stub[89]) << "archived";
  int tw = 0, th = 0;
  HGLOBAL thumb = Qxtiff_ReadThumbnail(0, path.c_str(), &tw, &th);
  EXPECT_TRUE(thumb);
  // The longer side is brought to 128 and the other follows in proportion: 200 * 128 / 300 = 85.3,
  // cut to 85.
  EXPECT_EQ(128, tw);
  EXPECT_EQ(85, th);
  GlobalFree(thumb);
  // The target name is free, so the refusal comes from the stub and not from an existing file.
  EXPECT_EQ(0, Qxtiff_Archive(path.c_str(), (dir + "again.TIF").c_str(), 1, 0)) << "a stub is not archived again";

  // Restoring answers 0 for success, while the writers and the archive call answer 1.
  ASSERT_EQ(0, Qxtiff_Restore(archive.c_str(), path.c_str()));
  std::vector<uint8_t> restored = ReadBack(path, NULL);
  // The whole record is compared, so the archive mark in byte 89 must be back at its first value
  // too.
  EXPECT_EQ(Stored(record), restored);
  HGLOBAL back = Qxtiff_ReadImage(path.c_str());
  ExpectSamePixels(dib, back, 0, "restored");
  // The failed restore aims at the file just restored. The host validation after it also shows
  // that the file is still a good TIFF.
  EXPECT_NE(0, Qxtiff_Restore((dir + "missing.TIF").c_str(), path.c_str()));
  ValidateOnHost(path, false);
  for (HGLOBAL h : {dib, record, back}) GlobalFree(h);
}

TEST(QxtiffGamma, HundredIsTheIdentityAndOthersStayMonotone)
{
  uint8_t t[256];
  // 0 and 4 are answered like 100, with no correction instead of an extreme curve.
  for (int gamma : {100, 0, 4}) {
    Qxtiff_GammaTable(t, gamma);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(i, t[i]) << gamma;
  }
  // At 200 the ends stay fixed and the dark middle tones become lighter. Equal neighbours are
  // allowed, since rounding can give two inputs the same output.
  Qxtiff_GammaTable(t, 200);
  EXPECT_EQ(0, t[0]);
  EXPECT_EQ(255, t[255]);
  EXPECT_GT(t[64], 64);
  for (int i = 1; i < 256; ++i) EXPECT_GE(t[i], t[i - 1]);
}

/* A PGM written here, turned by the host's converter into the files other
 * programs write. */
TEST(QxtiffForeignFiles, FilesOfOtherProgramsAreReadWithTheirPixels)
{
  std::string dir = FreshDataDir("qxtiff-foreign");
  // These must agree with the size spelled out in the PGM header below; the 493 samples follow it
  // as raw bytes, top row first.
  const int w = 29, h = 17;
  std::string pgm = "P5\n29 17\n255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pgm += (char)Coarse(x, y);
  {
    // Written through the file API, where no text mode can turn a newline byte into two and shift
    // the samples.
    HANDLE f = CreateFileA((dir + "src.pgm").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD put;
    WriteFile(f, pgm.data(), (DWORD)pgm.size(), &put, NULL);
    CloseHandle(f);
  }
    struct Foreign {
    const char *file, *options;
    // The margin of 3 for the 16-bit file follows from the pattern: its highest level is 63 * 4 =
    // 252, which stretching moves to 255.
    int tolerance;
  } foreign[] = {
    {"lzw.tif", "-compress lzw", 0},
    {"packbits.tif", "-compress rle", 0},
    {"plain.tif", "-compress none", 0},
    {"bigendian.tif", "-endian MSB -compress lzw", 0},
    {"predictor.tif", "-compress lzw -define tiff:predictor=2", 0},
    {"deep.tif", "-depth 16 -compress none", 3},   /* 16 bits are stretched from their highest value */
    {"palette.tif", "-type Palette -compress none", 0},
    {"pic.gif", "", 0},
    {"pic.pcx", "", 0},
    {"pic.jpg", "-quality 95", 8},
  };
  std::string src = HostPathOf(dir + "src.pgm");
  for (const Foreign &f : foreign) {
    SCOPED_TRACE(f.file);
    std::string out, target = HostPathOf(dir) + "/" + f.file;
    ASSERT_EQ(0, RunHostScript(std::string("convert '") + src + "' " + f.options + " '" + target + "'", &out, 30000)) << out;
    std::string path = dir + f.file;
    HGLOBAL image = Qxtiff_ReadImage(path.c_str());
    ASSERT_TRUE(image);
    BITMAPINFOHEADER hd = DibHeader(image);
    if (hd.biBitCount == 8) {
      /* a palette picture is compared through its colour table */
      const uint8_t *p = (const uint8_t *)GlobalLock(image);
      int worst = 0;
      // A converter may number the palette as it likes, so the index itself says nothing. With a
      // 40-byte header, index 5 leads to byte 60, the blue of that entry; one channel is enough
      // for a grey source.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) worst = std::max(worst, abs(p[hd.biSize + 4 * DibSample(image, x, y, 0)] - Coarse(x, y)));
      GlobalUnlock(image);
      EXPECT_LE(worst, f.tolerance);
    } else {
      // A file that opens at 24 bits must show the grey level in each of its three channels, which
      // the generator gives by ignoring the channel.
      ExpectSamePixels(MakeDib(w, h, 24, [](int x, int y, int) { return Coarse(x, y); }), image, f.tolerance, f.file);
    }
    std::vector<uint8_t> record = ReadBack(path, NULL);   /* no stored record: the default one */
    // The two bytes form 0x1234, low byte first.
    EXPECT_EQ(0x34, record[31]);
    EXPECT_EQ(0x12, record[32]);
    EXPECT_EQ(' ', record[1]);
    // Sixteen bytes are the fifteen letters and the closing zero, so a longer text would fail.
    EXPECT_EQ(0, memcmp(&record[115], "TalvoNewExpData", 16));
    GlobalFree(image);
  }
}

/* What the host's tools say of a file: djpeg's output format (P5 grey, P6
 * colour) and identify's colour space. */
std::string HostSays(const std::string &script)
{
  std::string out;
  EXPECT_EQ(0, RunHostScript(script, &out, 20000)) << script << "\n" << out;
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

/* A grey picture stays one component for other programs, whatever grey
 * palette it shows; a palette of colours is written and read back in colour.
 * A file of the earlier library (three equal components, a record that says
 * 8 bits) still reads back grey. */
TEST(QxtiffJpeg, GreyStaysOneComponentAndAPaletteKeepsItsColours)
{
  std::string dir = FreshDataDir("qxtiff-jpeg-kinds");
  // Index 10 becomes blue 10, green 245 and red 30, so this palette cannot pass for a grey one.
  auto colourOf = [](int i, int c) { return c == 0 ? i : c == 1 ? 255 - i : (i * 3) & 255; };   /* blue, green, red */
  struct Kind {
    const char *name, *pnm, *space;
    int palette;   /* 0 the grey ramp, 1 the ramp reversed, 2 colours */
    int depth;     /* read back */
  } kinds[] = {
    {"ramp.JPG", "P5", "Gray", 0, 8},
    {"reversed.JPG", "P5", "Gray", 1, 8},
    {"colours.JPG", "P6", "sRGB", 2, 24},
  };
  for (const Kind &k : kinds) {
    SCOPED_TRACE(k.name);
    std::string path = dir + k.name;
    HGLOBAL dib = MakeDib(40, 24, 8, Grey), record = MakeRecord(11);
    // The colour table follows the header directly, four bytes per entry in the order blue, green,
    // red, reserved. The reserved byte is left as it was.
    uint8_t *table = (uint8_t *)GlobalLock(dib) + sizeof(BITMAPINFOHEADER);
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c) table[4 * i + c] = (uint8_t)(k.palette == 0 ? i : k.palette == 1 ? 255 - i : colourOf(i, c));
    GlobalUnlock(dib);
    // The grey writer is used for the palette of colours too, so it is the palette that decides
    // between one component and three.
    ASSERT_EQ(1, Qxtiff_WriteGray(path.c_str(), record, dib, NULL, 0));
    std::string host = "'" + HostPathOf(path) + "'";
    EXPECT_EQ(k.pnm, HostSays("djpeg -pnm " + host + " | head -c 2"));
    EXPECT_EQ(k.space, HostSays("identify -format '%[colorspace]' " + host));
    HGLOBAL back = Qxtiff_ReadImage(path.c_str());
    ASSERT_TRUE(back);
    ASSERT_EQ(k.depth, DibHeader(back).biBitCount);
    int worst = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x)
        for (int c = 0; c < 3; ++c) {
          // What counts is the shown colour, not the index: with the ramp reversed, index 46 shows
          // 209, and the file must give back 209. For a grey answer the three channels are checked
          // against the same sample.
          int v = Grey(x, y, 0), want = k.palette == 0 ? v : k.palette == 1 ? 255 - v : colourOf(v, c);
          int got = k.depth == 24 ? DibSample(back, x, y, c) : DibSample(back, x, y, 0);   /* grey: the ramp */
          worst = std::max(worst, abs(got - want));
        }
    EXPECT_LE(worst, k.depth == 24 ? 40 : 12);
    int w = 0, h = 0, flag = 1;
    HGLOBAL jpeg = Qxtiff_ReadJpeg(path.c_str(), &w, &h, &flag);
    EXPECT_EQ(k.depth, flag);
    for (HGLOBAL g : {dib, record, back, jpeg}) GlobalFree(g);
  }

  /* the earlier form: a colour file of grey pixels whose record says 8 bits */
  std::string path = dir + "earlier.JPG";
  HGLOBAL dib = MakeDib(40, 24, 24, Grey), record = MakeRecord(12);
  ASSERT_EQ(1, Qxtiff_WriteColour(path.c_str(), record, dib, NULL, 0));
  std::string bytes = ReadWholeFile(path);
  // The length is given because the text holds two zero bytes, at which a plain C string would
  // end: 11 letters, 2 zeros and 4 letters make 17.
  size_t block = bytes.find(std::string("TalvoRecord\0\0TLVR", 17));
  ASSERT_NE(std::string::npos, block);
  // The record starts 13 bytes into the match and its depth is byte 6. Seeing 24 there confirms
  // the place before it is patched. One byte replaces one byte, so the segment lengths stay right.
  ASSERT_EQ(24, bytes[block + 13 + 6]);
  bytes[block + 13 + 6] = 8;
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD put;
  WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, NULL);
  CloseHandle(f);
  // The picture data still has three components, so the 8-bit answer that follows can only come
  // from the record.
  EXPECT_EQ("P6", HostSays("djpeg -pnm '" + HostPathOf(path) + "' | head -c 2"));
  HGLOBAL back = Qxtiff_ReadImage(path.c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(8, DibHeader(back).biBitCount);
  HGLOBAL grey = MakeDib(40, 24, 8, Grey);
  ExpectSamePixels(grey, back, 12, "earlier grey file");
  for (HGLOBAL g : {dib, record, back, grey}) GlobalFree(g);
}

/* Truncated and byte-flipped files answer failure or a picture, never a
 * crash; a header claiming 100 000 × 100 000 is refused before allocating. */
TEST(QxtiffDamagedFiles, FuzzedFixturesNeverCrash)
{
  std::string dir = FreshDataDir("qxtiff-fuzz");
  std::vector<std::string> sources;
  HGLOBAL dib = MakeDib(40, 30, 8, Grey), record = MakeRecord(7), list = MakeDessinList(EveryKindOfObject());
  for (const char *name : {"f.TIF", "f.JPG"}) {
    ASSERT_EQ(1, Qxtiff_WriteGray((dir + name).c_str(), record, dib, list, 0));
    sources.push_back(ReadWholeFile(dir + name));
  }
  std::string out;
  std::string src = HostPathOf(dir + "f.TIF");
  // The [0] takes the first picture of the TIFF for conversion. The order of the sources must
  // match the extensions below, as both are indexed by the same counter.
  for (const char *name : {"f.gif", "f.pcx", "lzw.tif"}) {
    ASSERT_EQ(0, RunHostScript("convert '" + src + "[0]' " + (std::string(name) == "lzw.tif" ? "-compress lzw " : "") + "'" + HostPathOf(dir) + "/" + name + "'", &out, 30000)) << out;
    sources.push_back(ReadWholeFile(dir + name));
  }
  const char *exts[] = {".TIF", ".JPG", ".GIF", ".PCX", ".TIF"};
  // A fixed seed repeats the same damage on each run, so a crash can be reproduced.
  uint32_t seed = 12345;
  auto next = [&]() { return seed = seed * 1103515245u + 12345u; };
  int answered = 0;
  for (size_t s = 0; s < sources.size(); ++s) {
    const std::string &whole = sources[s];
    for (int round = 0; round < 60; ++round) {
      std::string bytes = whole;
      // Round 0 leaves an empty file, round 10 half of it and round 19 95 percent. Rounds 20 to 59
      // flip one to four bits: round 23 has 23 % 4 = 3, so four flips.
      if (round < 20) bytes.resize(whole.size() * round / 20);   /* truncated */
      else
        for (int k = 0; k < 1 + round % 4; ++k) bytes[next() % bytes.size()] ^= (char)(1 << (next() % 8));   /* flipped */
      std::string path = dir + "fuzz" + exts[s];
      HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
      DWORD put;
      WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, NULL);
      CloseHandle(f);
      HGLOBAL image = Qxtiff_ReadImage(path.c_str());
      // No answer is checked here; it is enough that the call returns.
      if (image) GlobalFree(image);
      HGLOBAL r = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_RECORD_SIZE), annotations = NULL;
      // Counts the reads that succeed. The check after the loops makes sure that not every damaged
      // file was turned away at once, which would leave the deeper code untried.
      answered += Qxtiff_ReadRecord(path.c_str(), r, &annotations);
      FreeList(annotations);
      GlobalFree(r);
      int tw, th;
      HGLOBAL thumb = Qxtiff_ReadThumbnail(0, path.c_str(), &tw, &th);
      if (thumb) GlobalFree(thumb);
    }
  }
  EXPECT_GT(answered, 0);
  /* headers claiming a huge picture */
  std::string tiff = sources[0];
  uint32_t huge = 100000;
  // Bytes 4 to 7 hold the offset of the first directory, low byte first. The directory starts with
  // a two-byte count and has 12 bytes per entry, so entry 3 begins at ifd + 38.
  size_t ifd = (uint8_t)tiff[4] | ((uint8_t)tiff[5] << 8) | ((uint8_t)tiff[6] << 16) | ((uint8_t)tiff[7] << 24);
  int entries = (uint8_t)tiff[ifd] | ((uint8_t)tiff[ifd + 1] << 8);
  for (int i = 0; i < entries; ++i) {
    size_t e = ifd + 2 + 12 * i;
    int tag = (uint8_t)tiff[e] | ((uint8_t)tiff[e + 1] << 8);
    // Tags 256 and 257 are the width and the height; the value sits in the last four bytes of the
    // entry.
    if (tag == 256 || tag == 257) memcpy(&tiff[e + 8], &huge, 4);
  }
  std::string jpeg = sources[1];
  // FF C0 starts the baseline frame header: two bytes of length and one of precision, then height
  // and width, high byte first. The fields have 16 bits, so 100000 does not fit; 0x86A0 is its low
  // half.
  size_t sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(std::string::npos, sof);
  jpeg[sof + 5] = jpeg[sof + 7] = (char)0x86;   /* height and width 34464 */
  jpeg[sof + 6] = jpeg[sof + 8] = (char)0xA0;
  for (auto &file : {std::make_pair(std::string("huge.TIF"), tiff), std::make_pair(std::string("huge.JPG"), jpeg)}) {
    std::string path = dir + file.first;
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD put;
    WriteFile(f, file.second.data(), (DWORD)file.second.size(), &put, NULL);
    CloseHandle(f);
    EXPECT_EQ(NULL, Qxtiff_ReadImage(path.c_str())) << file.first;
  }
  GlobalFree(dib);
  GlobalFree(record);
  FreeList(list);
}


/* The most memory this process has held so far: its peak commit, and under
 * Wine (which reports the current commit as the peak) its peak resident set. */
size_t PeakMemory()
{
  PROCESS_MEMORY_COUNTERS c = {};
  c.cb = sizeof c;
  // A failed query gives 0, which the header test rejects before it compares anything.
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c)) return 0;
  return std::max(c.PeakPagefileUsage, c.PeakWorkingSetSize);
}

// These helpers store the low 16 bits and drop the rest, so a 32-bit value takes two calls.
void Put16Le(std::string &b, size_t at, uint32_t v) { b[at] = (char)v; b[at + 1] = (char)(v >> 8); }
void Put16Be(std::string &b, size_t at, uint32_t v) { b[at] = (char)(v >> 8); b[at + 1] = (char)v; }
// The casts matter where char is signed: a byte such as 0x86 would otherwise spread ones over the
// upper bits.
uint32_t Get16Le(const std::string &b, size_t at) { return (uint8_t)b[at] | ((uint8_t)b[at + 1] << 8); }
uint32_t Get32Le(const std::string &b, size_t at) { return Get16Le(b, at) | (Get16Le(b, at + 2) << 16); }

/* Where a file's pixels begin (the truncated cases end there), its
 * dimensions set to w x h on the way. */
size_t SetJpegSize(std::string &b, uint32_t w, uint32_t h)
{
  size_t sof = b.find("\xFF\xC0");
  Put16Be(b, sof + 5, h);
  Put16Be(b, sof + 7, w);
  size_t sos = b.find("\xFF\xDA");
  // The length after the marker counts itself but not the marker. For one component it is 8, so
  // the coded data begins at sos + 10.
  return sos + 2 + (((uint8_t)b[sos + 2] << 8) | (uint8_t)b[sos + 3]);
}
size_t SetGifSize(std::string &b, uint32_t w, uint32_t h)
{
  Put16Le(b, 6, w);
  Put16Le(b, 8, h);
  uint8_t flags = (uint8_t)b[10];
  // The header and screen descriptor take 13 bytes. A global colour table follows if the top flag
  // is set, with its size in the low three bits: 7 gives 3 << 8 = 768 bytes, so the next block is
  // at 781.
  size_t at = 13 + ((flags & 0x80) ? 3u << ((flags & 7) + 1) : 0);
  while (at < b.size() && b[at] == 0x21) {   /* extensions: label, then sub-blocks */
    at += 2;
    while (at < b.size() && b[at]) at += 1 + (uint8_t)b[at];
    ++at;
  }
  // The image descriptor repeats the size after its marker and the left and top fields. It takes
  // 10 bytes and the code-size byte comes next, so the data blocks start at 11 when there is no
  // local colour table.
  Put16Le(b, at + 5, w);
  Put16Le(b, at + 7, h);
  return at + 11;
}
size_t SetPcxSize(std::string &b, uint32_t w, uint32_t h)
{
  Put16Le(b, 4, 0);
  Put16Le(b, 6, 0);
  // PCX stores the last column and row, not the size: with the origin at 0, a width of 40 is
  // stored as 39. The bytes per line must be even, so a width of 1 gives 2.
  Put16Le(b, 8, w - 1);   /* w 0: 65535 */
  Put16Le(b, 10, h - 1);
  Put16Le(b, 66, w + (w & 1));
  return 128;
}
size_t SetTiffSize(std::string &b, uint32_t w, uint32_t h)
{
  size_t ifd = Get32Le(b, 4), pixels = b.size();
  for (uint32_t i = 0, n = Get16Le(b, ifd); i < n; ++i) {
    size_t e = ifd + 2 + 12 * i;
    uint32_t tag = Get16Le(b, e), type = Get16Le(b, e + 2);
    // Tag 278, the rows per strip, follows the height, so that one strip still claims to hold the
    // whole picture.
    uint32_t v = tag == 256 ? w : tag == 257 || tag == 278 ? h : 0;
    if (tag == 256 || tag == 257 || tag == 278) {
      Put16Le(b, e + 8, v);
      // Type 4 is a 32-bit value and needs its upper half written too; a 16-bit entry leaves those
      // two bytes alone.
      if (type == 4) Put16Le(b, e + 10, v >> 16);
    }
    // A single strip offset is stored in the entry itself. With several, the entry holds the place
    // of the list, and its first element is used.
    if (tag == 273) pixels = Get32Le(b, Get32Le(b, e + 4) == 1 ? e + 8 : Get32Le(b, e + 8));
  }
  return pixels;
}

/* Damaged headers of every format: pictures the file cannot hold, cut
 * short, of zero size. Each is one failed answer, refused before the
 * picture's memory is taken. */
TEST(QxtiffDamagedFiles, HeadersTheFileCannotHoldAreRefusedBeforeAllocating)
{
  std::string dir = FreshDataDir("qxtiff-headers");
  HGLOBAL dib = MakeDib(40, 30, 8, Grey), record = MakeRecord(7);
  ASSERT_EQ(1, Qxtiff_WriteGray((dir + "f.TIF").c_str(), record, dib, NULL, 0));
  ASSERT_EQ(1, Qxtiff_WriteGray((dir + "f.JPG").c_str(), record, dib, NULL, 0));
  std::string out, src = HostPathOf(dir + "f.TIF");
  for (const char *name : {"f.gif", "f.pcx", "lzw.tif"})
    ASSERT_EQ(0, RunHostScript("convert '" + src + "[0]' " + (std::string(name) == "lzw.tif" ? "-compress lzw " : "") + "'" + HostPathOf(dir) +
                                   "/" + name + "'", &out, 30000)) << out;
  typedef size_t (*SetSize)(std::string &, uint32_t, uint32_t);
  struct Source {
    const char *file;
    SetSize set;
  } sources[] = {{"f.JPG", SetJpegSize}, {"f.gif", SetGifSize}, {"f.pcx", SetPcxSize}, {"f.TIF", SetTiffSize}, {"lzw.tif", SetTiffSize}};
  struct Damage {
    const char *name;
    uint32_t w, h;
    bool cut;   /* the file ends where its pixels would begin */
  } damages[] = {
    {"16384 x 16384", 16384, 16384, false},
    {"16384 x 16384 cut short", 16384, 16384, true},
    {"16384 x 1", 16384, 1, true},
    {"1 x 16384", 1, 16384, true},
    {"cut short", 40, 30, true},
    {"zero width", 0, 30, false},
    {"zero height", 40, 0, false},
  };
  // 16384 x 16384 at one byte per pixel takes 256 MB, four times this bound, so a reader that
  // allocates before checking is caught.
  const size_t kBound = 64u << 20;   /* far above the fixtures' own needs */
  // Taken once, after the fixtures are written. A peak does not fall again, so a case that breaks
  // the bound makes the later ones fail too; the first failure is the one to look at.
  size_t before = PeakMemory();
  ASSERT_GT(before, 0u);
  for (const Source &source : sources) {
    const std::string whole = ReadWholeFile(dir + source.file);
    ASSERT_FALSE(whole.empty()) << source.file;
    for (const Damage &damage : damages) {
      SCOPED_TRACE(std::string(source.file) + ": " + damage.name);
      std::string bytes = whole;
      size_t pixels = source.set(bytes, damage.w, damage.h);
      // The smaller value is taken because resize would otherwise lengthen the file when the
      // offset lies past its end.
      if (damage.cut) bytes.resize(std::min(pixels, bytes.size()));
      std::string path = dir + "damaged" + strrchr(source.file, '.');
      HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
      DWORD put;
      WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, NULL);
      CloseHandle(f);
      EXPECT_EQ(NULL, Qxtiff_ReadImage(path.c_str()));
      int w = 0, h = 0, flag = 1;
      // Called for the GIF, PCX and TIFF files as well, which this reader has to refuse.
      EXPECT_EQ(NULL, Qxtiff_ReadJpeg(path.c_str(), &w, &h, &flag));
      HGLOBAL thumb = Qxtiff_ReadThumbnail(0, path.c_str(), &w, &h);   /* a TIFF's stored thumbnail may be sound */
      if (thumb) GlobalFree(thumb);
      HGLOBAL r = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QXTIFF_RECORD_SIZE), annotations = NULL;
      Qxtiff_ReadRecord(path.c_str(), r, &annotations);   /* a record stored before the pixels may still be read */
      FreeList(annotations);
      GlobalFree(r);
      // The peak also shows memory that a reader took and gave back before it returned.
      size_t peak = PeakMemory();
      EXPECT_LT(peak - before, kBound) << "peak " << (peak >> 20) << " MB, " << (before >> 20) << " MB before";
    }
  }
  GlobalFree(dib);
  GlobalFree(record);
}

}  // namespace
