/* The patient's image folders and the folder scan over fixture folders; the
 * image numbers; the 3D exam folders. */
#include <gtest/gtest.h>

#include "C/imaging/store/RadioFolders.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/support/TestSupport.h"

#include <string.h>

#include <map>

namespace {

// Gives each test an empty data folder with the X-ray and image folders of patient 42 made and
// selected.
class RadioScanTest : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override
  {
    dir = FreshDataDir("radio-scan");
    Vizova_SetDataDir(dir.c_str());
    ResetRadioModuleState();
    ASSERT_EQ(1, SetRadioFolders(42));
    ASSERT_EQ(1, SetImageFolders(42));
  }
  void TearDown() override
  {
    ResetRadioModuleState();
    // The data folder is a setting of the whole process, so it is given up here before other tests
    // run.
    Vizova_SetDataDir(NULL);
  }
};

// A record for a test file; the caller frees the block. Zone and date are copied without
// terminator, 2 and 10 characters.
HGLOBAL Record(const char *zone, const char *date, uint8_t flags = 0, uint8_t kind = 1)
{
  HGLOBAL h = NewRadioInfo();
  RadioInfo *r = (RadioInfo *)GlobalLock(h);
  memcpy(r->zone, zone, 2);
  memcpy(r->date, date, 10);
  r->flags = flags;
  r->kind = kind;
  // The marks are set on purpose: the scan has to clear them, and zeros here would prove nothing.
  r->deleteMark = r->actMark = r->archiveRequest = 1;
  r->actType = 2;
  memcpy(r->comment, "commentaire", 11);
  GlobalUnlock(h);
  return h;
}

// Stores a 20 × 10 picture with its record through WriteRadioFile, so the scan reads what the
// store itself writes. The stride depends on the depth, so the fill covers 8-bit and 24-bit
// pictures alike.
void Write(const std::string &path, const char *zone, const char *date, int depth = 8, uint8_t flags = 0)
{
  HGLOBAL r = Record(zone, date, flags), dib = DibCreate(20, 10, (int16_t)depth);
  uint8_t *bits = DibLockBits(dib);
  memset(bits, 90, (size_t)DibStride(20, depth) * 10);
  DibUnlock(dib);
  ASSERT_EQ(1, WriteRadioFile(path.c_str(), r, dib, NULL, 0)) << path;
  GlobalFree(r);
  GlobalFree(dib);
}

// For files the store would not write itself. The handle is closed before returning, as it was
// opened without sharing and would keep the scan from reading the file.
void WriteBytes(const std::string &path, const std::string &bytes)
{
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  DWORD put;
  WriteFile(f, bytes.data(), (DWORD)bytes.size(), &put, NULL);
  CloseHandle(f);
}

/* A 4 × 2 8-bit PCX with its palette. */
std::string Pcx()
{
  std::string h(128, '\0');
  h[0] = 0x0A, h[1] = 5, h[2] = 1, h[3] = 8;
  // These are the last coordinates, not sizes, so 3 and 1 make 4 × 2.
  h[8] = 3, h[10] = 1;   /* xmax 3, ymax 1 */
  h[65] = 1, h[66] = 4;
  std::string body = std::string("\x01\x02\x03\x04\xC3\x07\x08", 7) + "\x0C" + std::string(768, '\x10');
  return h + body;
}

/* Every record of the arrays by name: "<array>:<zone index>". */
std::map<std::string, RadioInfo> Scanned()
{
  std::map<std::string, RadioInfo> out;
  RadioModuleState *s = GetRadioModuleState();
  auto take = [&](RadioArray &a, const std::string &where) {
    // An array that has received no record has no block to lock.
    if (!a.records) return;
    const RadioInfo *r = (const RadioInfo *)GlobalLock(a.records);
    for (int i = 0; i < a.count; ++i) out[where + std::string(r[i].name, strnlen(r[i].name, 9))] = r[i];
    GlobalUnlock(a.records);
  };
  for (int z = 0; z < RADIO_ZONES; ++z) {
    take(s->radioZones[z], "X" + std::to_string(z) + ":");
    take(s->imageZones[z], "I" + std::to_string(z) + ":");
  }
  take(s->radioGeneral, "X:");
  take(s->imageGeneral, "I:");
  return out;
}

TEST_F(RadioScanTest, FoldersAreBuiltUnderTheRoots)
{
  RadioModuleState *s = GetRadioModuleState();
  // The current folder uses the bare patient number and ends in a backslash; the former and
  // archive folders pad it to five digits and have no backslash.
  EXPECT_EQ(dir + "XRAY\\42\\", s->radioFolder);
  EXPECT_EQ(dir + "XRAY\\00042", s->radioFolderFormer);
  EXPECT_EQ(dir + "ARCHIVE\\XRAY\\00042", s->radioFolderArchive);
  EXPECT_EQ(dir + "IMAGE\\42\\", s->imageFolder);
  EXPECT_EQ(dir + "ARCHIVE\\IMAGE\\00042", s->imageFolderArchive);
  EXPECT_TRUE(GetFileAttributesA((dir + "XRAY\\42").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // Patient 0 is refused and the folders stay as they were: the paths built below still lie under
  // 42.
  EXPECT_EQ(0, SetRadioFolders(0));
  char path[MAX_PATH];
  BuildRadioPath(path, "012", ".TIF");
  EXPECT_EQ(dir + "XRAY\\42\\012.TIF", path);
  // The extension passed is a default, added only when the name has none of its own.
  BuildRadioPath(path, "012.JPG", ".TIF");
  EXPECT_EQ(dir + "XRAY\\42\\012.JPG", path);
  BuildImagePath(path, "3", ".JPG");
  EXPECT_EQ(dir + "IMAGE\\42\\3.JPG", path);
  // A folder counts as existing too.
  EXPECT_EQ(1, CheckFileExists((dir + "XRAY").c_str()));
  EXPECT_EQ(0, CheckFileExists((dir + "XRAY\\none.TIF").c_str()));
  EXPECT_EQ(0, CheckFileExists((dir + "nowhere\\none.TIF").c_str()));
  EXPECT_EQ(0, DeletePatientRadioFolders()) << "no current patient";

  LoadTestResources();
  // There is no patient, hence the 0, but the icon is loaded all the same. That is why the
  // resources have to be in place first.
  EXPECT_EQ(0, SetRadio3DFolders(0));
  EXPECT_TRUE(GetRadioModuleState()->volume3DIcon) << "bitmap 12351 of the resource library";
}

TEST_F(RadioScanTest, FolderHelpers)
{
  std::string work = dir + "work\\";
  // Only the folder is made; the file named in the path need not exist yet.
  EXPECT_EQ(1, EnsureParentFolder((work + "a.TIF").c_str()));
  WriteBytes(work + "a.TIF", "a");
  WriteBytes(work + ".keep", "k");
  SetFileAttributesA((work + "a.TIF").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(EmptyFolder(work.c_str(), "*.*"));
  EXPECT_EQ(0, CheckFileExists((work + "a.TIF").c_str())) << "read-only and hidden files go too";
  EXPECT_EQ(1, CheckFileExists((work + ".keep").c_str())) << "names beginning with '.' stay";
  // The second call finds nothing it may delete, as only .keep is left, and answers false.
  EXPECT_FALSE(EmptyFolder(work.c_str(), "*.*"));
  // The date must be a real one in the full dd/mm/yyyy form: month 13 and the short 3/7/2019 are
  // both refused, as is a missing file.
  EXPECT_EQ(0, StampFileDate((work + ".keep").c_str(), "31/13/2019"));
  EXPECT_EQ(0, StampFileDate((work + ".keep").c_str(), "3/7/2019"));
  EXPECT_EQ(0, StampFileDate((work + "none").c_str(), "03/07/2019"));
  EXPECT_EQ(1, StampFileDate((work + ".keep").c_str(), "03/07/2019"));
  snprintf(GetRadioModuleState()->radio3DFolder, RADIO_PATH, "%s", work.c_str());
  // The answer is 1 even though .keep holds the folder in place; only an empty path gives 0.
  EXPECT_EQ(1, RemoveRadio3DFolder());
  EXPECT_EQ(1, CheckFileExists(work.c_str())) << "a folder that is not empty stays";
  GetRadioModuleState()->radio3DFolder[0] = 0;
  EXPECT_EQ(0, RemoveRadio3DFolder());
}

TEST_F(RadioScanTest, ScanTable)
{
  std::string x = GetRadioModuleState()->radioFolder, im = GetRadioModuleState()->imageFolder;
  // Lower-case extensions and names shorter than three digits are accepted. Zone 62 gives index 1
  // × 8 + 1 = 9.
  Write(x + "12.tif", "62", "03/07/2019");
  Write(x + "005.JPG", "  ", "01/02/2020");
  // The same name as in the X-ray folder: the two are kept apart by their arrays, and only the
  // X-ray one is panoramic.
  Write(im + "005.JPG", "  ", "01/02/2020", 24);
  // "9 " names no tooth, so the record goes to the general array.
  Write(x + "006.TIF", "9 ", "01/02/2020");
  Write(x + "007.TIF", "  ", "01/02/2020", 8, 0x44);
  // This one and the next are left out of the list, the first for its ten-letter name, the second
  // for its extension, although both hold a proper record.
  Write(x + "abcdefghij.tif", "11", "01/02/2020");
  Write(x + "005.bmp", "11", "01/02/2020");
  // A directory with a picture's name must not be listed.
  CreateDirectoryA((x + "008.TIF").c_str(), NULL);
  WriteBytes(x + "010.PCX", Pcx());
  WriteBytes(x + "013.TIF", "II*\0garbage");
  // Zone 48 is the last place of the fourth quadrant: 3 × 8 + 7 = 31.
  Write(x + "011.TIF", "48", "01/02/2020");
  {
    /* last written at 23:30 UTC: the scan keeps the UTC date */
    HANDLE f = CreateFileA((x + "011.TIF").c_str(), FILE_WRITE_ATTRIBUTES, 0, NULL, OPEN_EXISTING, 0, NULL);
    // The third value is the day of the week, which SystemTimeToFileTime ignores. East of
    // Greenwich the local date is already 5 May, so a scan using local time would show there.
    SYSTEMTIME t = {2020, 5, 0, 4, 23, 30, 0, 0};
    FILETIME ft;
    SystemTimeToFileTime(&t, &ft);
    SetFileTime(f, NULL, NULL, &ft);
    CloseHandle(f);
  }
  ASSERT_EQ(1, LoadPatientRadios(0));
  std::map<std::string, RadioInfo> s = Scanned();
  std::vector<std::string> names;
  for (auto &kv : s) names.push_back(kv.first);
  // The map sorts by character: "3" comes before "9" and digits before ":", so X31 precedes X9 and
  // the general array comes last.
  EXPECT_EQ((std::vector<std::string>{"I:005", "X31:011", "X9:12", "X:005", "X:006", "X:007", "X:010"}), names);

  const RadioInfo &twelve = s["X9:12"];   /* zone 62: quadrant 1, position 1 */
  EXPECT_EQ(12, twelve.number);
  EXPECT_STREQ("03/07/2019", std::string(twelve.date, 10).c_str());
  // Each of the four was written as non-zero, so a sum of 0 shows that the scan cleared them.
  EXPECT_EQ(0, twelve.deleteMark + twelve.actMark + twelve.archiveRequest + twelve.actType) << "marks cleared";
  EXPECT_EQ(0, twelve.jpeg);
  EXPECT_EQ(0, memcmp(twelve.comment, "commentaire", 11));
  EXPECT_EQ(1, s["X:005"].jpeg);
  EXPECT_EQ(1, s["X:005"].panoramic);
  EXPECT_EQ(RADIO_KIND_COLOUR, s["I:005"].kind);
  EXPECT_EQ(0, s["I:005"].panoramic);
  EXPECT_EQ(5, s["X:007"].orientation) << "derived from the legacy bits";
  EXPECT_EQ(RADIO_KIND_PCX, s["X:010"].kind) << "a PCX has a default record";
  EXPECT_STREQ("04/05/2020", std::string(s["X31:011"].date, 10).c_str());

  /* a rescan keeps the dates the writes stamped */
  ASSERT_EQ(1, LoadPatientRadios(1));
  EXPECT_STREQ("03/07/2019", std::string(Scanned()["X9:12"].date, 10).c_str());
}

// A record that exists only in memory, enough for numbering, which looks at the arrays.
HGLOBAL Numbered(int number)
{
  HGLOBAL h = NewRadioInfo();
  ((RadioInfo *)GlobalLock(h))->number = (int16_t)number;
  GlobalUnlock(h);
  return h;
}

TEST_F(RadioScanTest, NextNumber)
{
  char path[MAX_PATH];
  std::string x = GetRadioModuleState()->radioFolder;
  EXPECT_EQ(1, BuildNextRadioPath(path));
  EXPECT_EQ(x + "001", path);
  for (int n : {3, 17, 1200}) {
    HGLOBAL h = Numbered(n);
    // Number 3 goes to a tooth's array and the others to the general one, so the highest number
    // has to be sought in both. The arrays keep their own copy, as the block is freed right after.
    ASSERT_TRUE(AddRadioInfo(n == 3 ? 1 : -1, 2, h));
    GlobalFree(h);
  }
  HGLOBAL colour = Numbered(500);
  AddImageInfo(0, 0, colour);   /* colour images are not counted */
  GlobalFree(colour);
  // 1200 does not fit three digits and is passed over, so 17 is the highest.
  EXPECT_EQ(17, MaxRadioNumber());
  EXPECT_EQ(1, BuildNextRadioPath(path));
  EXPECT_EQ(x + "018", path);

  HGLOBAL top = Numbered(999);
  AddRadioInfo(0, 0, top);
  GlobalFree(top);
  EXPECT_EQ(1, NextRadioNumber()) << "past 999: the first free number";
  for (int n = 1; n <= 999; ++n) {
    // These three are in the arrays already; adding the rest occupies every number from 1 to 999.
    if (n == 3 || n == 17 || n == 999) continue;
    HGLOBAL h = Numbered(n);
    AddRadioInfo(-1, -1, h);
    GlobalFree(h);
  }
  // 0 means no number is free, and the path is then emptied rather than left at its former value.
  EXPECT_EQ(0, NextRadioNumber());
  EXPECT_EQ(0, BuildNextRadioPath(path));
  EXPECT_STREQ("", path);
}

TEST_F(RadioScanTest, ExamFolders)
{
  std::string root = FreshDataDir("radio-exams");
  snprintf(GetRadioModuleState()->radio3DFolder, RADIO_PATH, "%s", root.c_str());
  // Only the first and third count as exams: the -Raw folder and the name beginning with a dot are
  // passed over.
  for (const char *f : {"004-2019.07.03-10.22.41", "005-2019.07.03-10.22.41-Raw", "006-1999.01.01-00.00.00", ".hidden"})
    CreateDirectoryA((root + f).c_str(), NULL);
  WriteBytes(root + "007-2019.07.03-10.22.41", "a file, not an exam");
  ASSERT_EQ(1, LoadPatientExams3D());
  std::map<std::string, RadioInfo> s = Scanned();
  ASSERT_EQ(2u, s.size());
  const RadioInfo &exam = s["X:004"];
  EXPECT_EQ(4, exam.number);
  EXPECT_STREQ("03/07/2019", std::string(exam.date, 10).c_str());
  // The date fills the first 15 bytes and the time, with its dash, the second 15, each padded with
  // zeros. The length is given because the text contains zero bytes.
  EXPECT_EQ(std::string("2019.07.03\0\0\0\0\0-10.22.41\0\0\0\0\0\0", 30), std::string(exam.comment, 30));
  EXPECT_EQ(RADIO_KIND_EXAM3D, exam.kind);
  EXPECT_EQ(1, exam.is3D);
  EXPECT_EQ(0, exam.zone[0]);
  EXPECT_NE("01/01/1999", std::string(s["X:006"].date, 10)) << "a date out of range comes from the folder";
  EXPECT_EQ(6, MaxExam3DNumber());

  // The day may be padded with a blank, and " 5" is read as 05. The second argument comes back as
  // depth3D.
  ASSERT_EQ(1, AddExam3DRecord("009-2021.12. 5-10.00.00", 12));
  std::map<std::string, RadioInfo> after = Scanned();
  EXPECT_STREQ("05/12/2021", std::string(after["X:009"].date, 10).c_str());
  EXPECT_EQ(12, after["X:009"].depth3D);
  char path[MAX_PATH];
  EXPECT_EQ(1, BuildExam3DFolderName(path));
  // The highest number is now 9, so 010 follows. Only the root and these four characters are
  // compared; the rest of the name is left open.
  EXPECT_EQ(0, strncmp(path, (root + "010-").c_str(), root.size() + 4)) << path;
}

}  // namespace
