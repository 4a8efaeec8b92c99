/* Storing the workspace picture (SaveNewRadio): the record as a table of
 * cases, the temporary folder and back, a write that lands nowhere, the
 * numbering past 999, two workstations storing for one patient at once;
 * rewriting a record (WriteRadioInfo). */
#include <gtest/gtest.h>

#include "tests/imaging/store/RadioStoreFixture.h"

#include "maker/QXTIFF32/QXTIFF32.h"
#include "res/ImagingIds.h"
#include "tests/support/TestSupport.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

/* The record stored in a file. */
RadioInfo FileRecord(const std::string &path)
{
  // The record is copied out before its block is unlocked and freed. When the file can't be read
  // the zeroed record comes back, so the caller's checks on number or date fail instead of the
  // helper.
  RadioInfo r = {};
  HGLOBAL h = NewRadioInfo();
  if (Qxtiff_ReadRecord(path.c_str(), h, NULL)) r = *(const RadioInfo *)GlobalLock(h);
  GlobalUnlock(h);
  GlobalFree(h);
  return r;
}

// Record fields carry no terminator when full: a first comment line of 15 characters runs straight
// into the second, so the length is bounded by n.
std::string Text(const char *p, size_t n) { return std::string(p, strnlen(p, n)); }

struct SaveCase {
  const char *what;
  // In these cases kind 3 is stored as NNN.TIF with record version 5, kind 6 as NNN.JPG with
  // version 6.
  int kind;
  // Both count from 0, and -1 for both means no tooth. The zone digits are each one higher:
  // quadrant 1, position 2 is tooth 23.
  int quadrant, position;      /* the chart's current tooth */
  const char *comment;         /* null: none */
  int xPerMetre, yPerMetre;
  /* expected */
  const char *file;
  // Eight places per quadrant: tooth 23 gives 1 × 8 + 2 = 10. Quadrants 4 to 7 share the arrays of
  // 0 to 3, so quadrant 7, position 4 lands in 3 × 8 + 4 = 28.
  int zoneIndex;               /* -1: general array */
  const char *zone;
  // The stored comment is two runs of 15 characters. What stands before the bar, and the line feed
  // after it, are not stored: 17 letters become 15 on the first line and 2 on the second.
  const char *line1, *line2;
  // Tenths of a millimetre: 300 pixels at 20000 per metre are 15 mm, hence 150, and 200 pixels
  // give 100. A width of 0 means the case checks neither.
  int physicalWidth, physicalHeight;
};

const SaveCase kCases[] = {
    {"no tooth: general array, blank zone", 3, -1, -1, NULL, 0, 0, "001.TIF", -1, "  ", "", "", 0, 0},
    {"tooth 85: zone array 3 × 8 + 4", 3, 7, 4, NULL, 0, 0, "001.TIF", 28, "85", "", "", 0, 0},
    {"a comment after the bar: 15 + 2 characters", 3, 0, 0, "capteur|\nABCDEFGHIJKLMNOPQ", 0, 0, "001.TIF", 0, "11",
     "ABCDEFGHIJKLMNO", "PQ", 0, 0},
    {"resolution: the physical size in tenths of a millimetre", 3, 1, 2, NULL, 20000, 20000, "001.TIF", 10, "23", "", "",
     150, 100},
    {"kind 6: NNN.JPG, panoramic, exposure data", 6, -1, -1, NULL, 0, 0, "001.JPG", -1, "  ", "", "", 0, 0},
};

class SaveNewRadioTest : public RadioStoreTest {};

TEST_F(SaveNewRadioTest, StoresTheRecordAsTheCasesSay)
{
  for (const SaveCase &c : kCases) {
    SCOPED_TRACE(c.what);
    // Without a fresh state the records of the previous case would still count, and both the
    // number 1 and the array count of 1 expected below would be wrong.
    ResetRadioModuleState();
    ASSERT_EQ(1, SetRadioFolders(7));
    std::string dir = GetRadioModuleState()->radioFolder;
    // The cases share patient 7's folder. A 001 left by the case before would be a taken name and
    // push this one on to 002.
    EmptyFolder(dir.c_str(), "*.*");
    SetPositionCourante(c.quadrant, c.position);
    SetWorkPicture(300, 200, 90, c.xPerMetre, c.yPerMetre);
    RadioModuleState *s = GetRadioModuleState();
    s->acquisitionFlag = 1;
    // The exposure data is a raw byte block: program in byte 0, a letter in byte 1, the voltage as
    // a 32-bit integer from byte 2. It is set for each case, but checked only for kind 6.
    memset(s->newExpData, 0, sizeof s->newExpData);
    s->newExpData[0] = 7;    /* program */
    s->newExpData[1] = 'S';
    int32_t kv = 700;
    // Offset 2 is not aligned for a 32-bit value, hence a byte copy rather than an assignment
    // through a pointer.
    memcpy(s->newExpData + 2, &kv, 4);
    ASSERT_EQ(1, SaveNewRadio(c.kind, c.comment ? Comment(c.comment) : NULL));

    std::string path = dir + c.file;
    ASSERT_TRUE(Exists(path)) << path;
    RadioInfo f = FileRecord(path);
    EXPECT_EQ(1, f.number);
    EXPECT_EQ(std::string(c.zone), std::string(f.zone, 2));
    EXPECT_EQ(std::string("14/03/2026"), std::string(f.date, 10));
    EXPECT_EQ(std::string(c.line1), Text(f.comment, 15));
    EXPECT_EQ(std::string(c.line2), Text(f.comment + 15, 15));
    EXPECT_EQ(100, f.gamma);
    // Zero marks a case without a resolution, for which no physical size is asserted.
    if (c.physicalWidth) {
      EXPECT_EQ(c.physicalWidth, f.physicalWidth);
      EXPECT_EQ(c.physicalHeight, f.physicalHeight);
    }
    if (c.kind == 6) {
      EXPECT_EQ(1, f.jpeg);
      EXPECT_EQ(1, f.panoramic);
      EXPECT_EQ(6, f.version);
      // The 7 and 700 put into the raw block above must come back from the file through the named
      // fields of the record.
      EXPECT_EQ(7, f.expData.program);
      EXPECT_EQ(700, f.expData.voltage);
    } else {
      EXPECT_EQ(5, f.version);
    }
    // The picture must be in exactly the array its tooth selects; -1 stands for the general one.
    const RadioArray &a = c.zoneIndex < 0 ? s->radioGeneral : s->radioZones[c.zoneIndex];
    ASSERT_EQ(1, a.count);
    EXPECT_EQ(1, Record(a, 0).number);
    // The handles themselves are compared: the selection refers to the array's own block, not to a
    // copy of it.
    EXPECT_EQ(a.records, s->radioSelArray) << "the new X-ray is the current one";
  }
  SetPositionCourante(-1, -1);
}

TEST_F(SaveNewRadioTest, MarksFollowThePracticeOptionsAndTheLanguage)
{
  // The fixture sets both options to 0 before each test, so they need no restoring here.
  GetFrameState()->options.coterZ = 1;
  GetFrameState()->options.aeffacer = 1;
  SetWorkPicture(100, 80);
  ASSERT_EQ(1, SaveNewRadio(3, NULL));
  RadioInfo r = Record(GetRadioModuleState()->radioGeneral, 0);
  EXPECT_EQ(1, r.deleteMark);
  EXPECT_EQ(1, r.actMark);
  EXPECT_EQ(1, r.actType);
  /* an acquisition of another kind (state value set) never carries the delete mark */
  GetRadioModuleState()->acquisitionState = 1;
  SetWorkPicture(100, 80);
  ASSERT_EQ(1, SaveNewRadio(3, NULL));
  // The aeffacer option is still 1, so the missing mark comes from the acquisition state alone.
  // The second picture is appended at index 1 and numbered 2.
  EXPECT_EQ(0, Record(GetRadioModuleState()->radioGeneral, 1).deleteMark);
  EXPECT_EQ(2, Record(GetRadioModuleState()->radioGeneral, 1).number);
}

TEST_F(SaveNewRadioTest, AnUnwritableFolderGoesThroughTheTemporaryFolderAndBack)
{
  SetWorkPicture(120, 90);
  // The direct write to the patient folder fails, so the picture has to pass through XRAYTMP\7
  // under the program folder before it reaches its place.
  SetRadioFolderWriteFailures(1);
  ASSERT_EQ(1, SaveNewRadio(3, NULL));
  EXPECT_TRUE(Exists(folder + "001.TIF"));
  EXPECT_FALSE(Exists(program + "XRAYTMP\\7\\001.TIF")) << "the temporary copy is gone once the file is back";
  EXPECT_EQ(1, GetRadioModuleState()->radioGeneral.count);
  EXPECT_TRUE(QxMsgScript_Shown().empty()) << "nothing to tell: the image is where it belongs";
}

TEST_F(SaveNewRadioTest, AnImageThatCannotComeBackStaysInTheTemporaryFolderAndSaysSo)
{
  SetWorkPicture(120, 90);
  SetRadioFolderWriteFailures(1);
  /* the patient folder's place is taken by a file: neither the write nor the copy back can land there */
  std::string patientFolder = folder.substr(0, folder.size() - 1);
  // The folder must go first, since a file can't be created under the name of an existing
  // directory. The path was cut by one character for the same reason: a file name can't end in a
  // backslash.
  RemoveTree(patientFolder);
  FILE *f = fopen(patientFolder.c_str(), "wb");
  ASSERT_TRUE(f);
  fclose(f);
  // The answer is queued before the save because the message is shown, and must be answered,
  // inside SaveNewRadio.
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(1, SaveNewRadio(3, NULL)) << "kept in XRAYTMP: recovered when the patient opens again";
  EXPECT_TRUE(Exists(program + "XRAYTMP\\7\\001.TIF"));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_RADIO_SAVE_TEMPORARY), QxMsgScript_Shown()[0].text);
  // The answer is 1, yet no record is listed: the arrays take the picture only once its file is in
  // the patient folder.
  EXPECT_EQ(0, GetRadioModuleState()->radioGeneral.count);
  DeleteFileA(patientFolder.c_str());
}

TEST_F(SaveNewRadioTest, WrittenNowhereAnswersFailureAndSaysSo)
{
  SetWorkPicture(120, 90);
  SetRadioFolderWriteFailures(1);
  // A plain file with the folder's name keeps the directory from being created, so the second way
  // out fails as well as the first.
  FILE *f = fopen((program + "XRAYTMP").c_str(), "wb");   /* no temporary folder can be made */
  ASSERT_TRUE(f);
  fclose(f);
  QxMsgScript_Answer(IDOK);
  // Only a picture that reached neither folder answers 0; one kept in XRAYTMP answers 1, as in the
  // test before.
  EXPECT_EQ(0, SaveNewRadio(3, NULL));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_RADIO_SAVE_LOST), QxMsgScript_Shown()[0].text);
  EXPECT_FALSE(Exists(folder + "001.TIF"));
  EXPECT_EQ(0, GetRadioModuleState()->radioGeneral.count);
}

TEST_F(SaveNewRadioTest, ANameTakenMeanwhileMovesOnToTheNextFreeNumber)
{
  /* another workstation wrote 001 and 002 after this one scanned the folder */
  for (const char *name : {"001.TIF", "002.JPG"}) {
    // The arrays are still empty, so numbering starts at 1. 001.TIF is taken, and 002.JPG blocks
    // 002 although the extension differs, which leaves 3.
    FILE *f = fopen((folder + name).c_str(), "wb");
    fputs("other", f);
    fclose(f);
  }
  SetWorkPicture(120, 90);
  ASSERT_EQ(1, SaveNewRadio(3, NULL));
  EXPECT_EQ(std::string("other"), ReadWholeFile(folder + "001.TIF")) << "never written over";
  EXPECT_TRUE(Exists(folder + "003.TIF"));
  // The record must carry the number the file finally got, not the one first tried.
  EXPECT_EQ(3, Record(GetRadioModuleState()->radioGeneral, 0).number);
}

TEST_F(SaveNewRadioTest, After999TheFirstFreeNumberIsTaken)
{
  RadioModuleState *s = GetRadioModuleState();
  for (int n : {1, 2, 4, 999}) {
    RadioInfo r = {};
    StampRadioInfo(&r);
    // These numbers exist only in memory, with no files behind them. The highest plus one would be
    // 1000, too long for three digits, so the first gap, 3, is used.
    r.number = (int16_t)n;
    ASSERT_TRUE(RadioArrayAppend(s->radioGeneral, &r, NULL));
  }
  SetWorkPicture(120, 90);
  ASSERT_EQ(1, SaveNewRadio(3, NULL));
  EXPECT_TRUE(Exists(folder + "003.TIF"));
}

TEST_F(SaveNewRadioTest, WriteRadioInfoAnswersTheWrite)
{
  SetWorkPicture(120, 90);
  ASSERT_EQ(1, SaveNewRadio(3, NULL));
  RadioInfo r = Record(GetRadioModuleState()->radioGeneral, 0);
  // Zero bytes in the comment and a control character in the zone must both become blanks on
  // writing.
  memset(r.comment, 0, sizeof r.comment);
  r.zone[0] = 1;
  r.deleteMark = 1;
  EXPECT_EQ(1, WriteRadioInfo(&r));
  EXPECT_EQ(std::string(30, ' '), std::string(r.comment, 30)) << "the caller's record gets the blanks";
  EXPECT_EQ(std::string("  "), std::string(r.zone, 2));
  // Read back from disk, to show that the mark reached the file and not just the record in memory.
  RadioInfo f = FileRecord(folder + "001.TIF");
  EXPECT_EQ(1, f.deleteMark);
  /* a record whose file is gone is not written, and says so */
  memcpy(r.name, "044", 3);
  EXPECT_EQ(0, WriteRadioInfo(&r));
  r.kind = RADIO_KIND_PCX;
  EXPECT_EQ(0, WriteRadioInfo(&r));
  EXPECT_EQ(0, WriteRadioInfo(NULL));
}

/* ---- Two workstations storing for one patient at once ---- */

const char kStoreChildVar[] = "TALVO_RADIO_STORE_CHILD";
// Both processes store this many, so the folder must end up with 001 to 024.
const int kEach = 12;

/* Stores kEach pictures for patient 7 of the data folder given, each of its
 * own level; the arrays are those of the patient's folder when it began. */
void StoreMany(const std::string &dataDir, uint8_t level)
{
  Vizova_SetDataDir(dataDir.c_str());
  ResetRadioModuleState();
  ASSERT_EQ(1, SetRadioFolders(7));
  // The folder is loaded once, before the loop. Files the other process adds later are not in
  // these arrays, so number clashes do occur and the save has to settle them.
  ASSERT_EQ(1, LoadPatientRadios(0));
  for (int i = 0; i < kEach; ++i) {
    RadioStoreTest::SetWorkPicture(200, 150, level);
    ASSERT_EQ(1, SaveNewRadio(3, NULL));
  }
}

TEST(RadioStoreChild, Run)
{
  // The variable is set for the child process only and holds the data folder; in an ordinary run
  // of the suite this test skips itself.
  const char *dir = getenv(kStoreChildVar);
  if (!dir) GTEST_SKIP() << "runs only as the second workstation of the two-process test";
  std::string d = dir;
  WaitForFile(d + "go");
  StoreMany(d, 200);
}

TEST(RadioStoreTwoProcess, DistinctNumbersWholeFilesNothingLeftInXrayTmp)
{
  std::string dir = FreshDataDir("radio-store-two");
  TestInstallation inst(UniqueName("radio-store-two"));
  std::string program = inst.Folder("program");
  inst.Setting("ProgramDir", program);
  HANDLE child = StartThisProgramOn("RadioStoreChild.Run", kStoreChildVar, dir);
  ASSERT_TRUE(child);
  // Created only after the child was started, so that the two store at the same time rather than
  // one after the other. Its existence is the signal; it stays empty.
  FILE *go = fopen((dir + "go").c_str(), "wb");
  fclose(go);
  StoreMany(dir, 100);
  // An exit code of 0 means the child's own assertions held. The wait is limited to two minutes.
  ASSERT_EQ(0u, AwaitThisProgram(child, 120000));

  // The arrays still hold this process's view; reloading makes the count below come from the disk.
  ResetRadioModuleState();
  ASSERT_EQ(1, SetRadioFolders(7));
  ASSERT_EQ(1, LoadPatientRadios(0));
  const RadioArray &a = GetRadioModuleState()->radioGeneral;
  EXPECT_EQ(2 * kEach, a.count) << "every picture of both workstations is stored";
  std::string folder = GetRadioModuleState()->radioFolder;
  int mine = 0, theirs = 0;
  for (int n = 1; n <= 2 * kEach; ++n) {
    char name[16];
    snprintf(name, sizeof name, "%03d.TIF", n);
    HGLOBAL dib = Qxtiff_ReadImage((folder + name).c_str());
    ASSERT_TRUE(dib) << name << " is whole";
    // The first pixel tells who stored the picture: 100 for this process, 200 for the child.
    uint8_t *bits = DibLockBits(dib);
    (bits[0] == 100 ? mine : theirs)++;
    DibUnlock(dib);
    GlobalFree(dib);
  }
  EXPECT_EQ(kEach, mine);
  EXPECT_EQ(kEach, theirs);
  WIN32_FIND_DATAA f;
  HANDLE find = FindFirstFileA((program + "XRAYTMP\\7\\*.*").c_str(), &f);
  int left = 0;
  // A missing folder counts as nothing left. The "." and ".." entries are directories and are
  // skipped.
  if (find != INVALID_HANDLE_VALUE) {
    do
      if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++left;
    while (FindNextFileA(find, &f));
    FindClose(find);
  }
  EXPECT_EQ(0, left);
  ResetRadioModuleState();
}

}  // namespace
