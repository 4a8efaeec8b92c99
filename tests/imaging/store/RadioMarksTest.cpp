/* Removing records (the later ones shift, their panes follow, the current
 * colour image follows its record) and carrying out the marks with scripted
 * boxes: no to all, yes to all, one act mark, a missing archive root, the
 * English program, the mark a colour image keeps in its own file. */
#include <gtest/gtest.h>

#include "tests/imaging/store/RadioStoreFixture.h"

#include "C/frame/ConstW.h"
#include "C/frame/Langue.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/ImagingIds.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <iterator>
#include <stdio.h>

namespace {

// Adds a hidden list box and the French setting to the store fixture. The language matters: under
// ENG the marks are neither reported nor carried out.
class RadioMarksTest : public RadioStoreTest {
protected:
  HWND list = NULL;
  void SetUp() override
  {
    RadioStoreTest::SetUp();
    SetLangueCache("FRA");
    list = CreateWindowA("LISTBOX", "", WS_POPUP, 0, 0, 200, 200, NULL, NULL, NULL, NULL);
  }
  void TearDown() override
  {
    // The list goes first and the base class last, the reverse of SetUp, so the references are
    // freed while the list and the store still exist.
    FreeRadioRefs(list);
    DestroyWindow(list);
    SetLangueCache(NULL);
    RadioStoreTest::TearDown();
  }
  /* Stores `count` X-rays of the general array through the store, with the
   * marks given (delete, act, archive request). */
  void StoreMarked(int count, int deleteMark, int actMark = 0, int archiveRequest = 0)
  {
    // The pictures are saved before the marks are set, so the marks exist in memory and not yet in
    // the files. The second loop runs over the whole general array, so records stored earlier are
    // marked too.
    RadioModuleState *s = GetRadioModuleState();
    for (int i = 0; i < count; ++i) {
      SetWorkPicture(60, 40, (uint8_t)(10 * i));
      ASSERT_EQ(1, SaveNewRadio(3, NULL));
    }
    RadioInfo *r = (RadioInfo *)GlobalLock(s->radioGeneral.records);
    for (int i = 0; i < s->radioGeneral.count; ++i) {
      r[i].deleteMark = deleteMark;
      r[i].actMark = actMark;
      r[i].actType = actMark ? 1 : 0;
      r[i].archiveRequest = archiveRequest;
    }
    GlobalUnlock(s->radioGeneral.records);
    // The fill is part of the setup: the list passed to ProcessMarkedRadios must already hold the
    // references.
    FillRadioList(list, 1, 0, 0, 1, 1);
  }
  // Files count from 1 and records from 0, so record i belongs to File(i + 1).
  std::string File(int n)
  {
    char name[16];
    snprintf(name, sizeof name, "%03d.TIF", n);
    return folder + name;
  }
};

// Three records, with panes showing the second and third. Removing the first moves both down by
// one, so the panes must go from indices 1 and 2 to 0 and 1, or they would show the wrong record
// or none.
TEST_F(RadioMarksTest, RemovalShiftsTheLaterRecordsAndTheirPanes)
{
  RadioModuleState *s = GetRadioModuleState();
  HWND workspace = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
  for (int id : {190, 191})
    CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 100, 100, workspace, (HMENU)(INT_PTR)id, NULL, NULL);
  // RemoveRadioInfo is given no window; the workspace in the module state is its way to the panes.
  s->workspaceWnd = workspace;
  for (int i = 0; i < 3; ++i) {
    RadioInfo r = {};
    StampRadioInfo(&r);
    r.number = (int16_t)(i + 1);
    // The pictures are not freed here: after the append they belong to the array.
    RadioHandles h = {};
    h.image = DibCreate(10 + i, 10, 8);
    h.unfiltered = DibCreate(10, 10, 8);
    ASSERT_TRUE(RadioArrayAppend(s->radioZones[0], &r, &h));
  }
  HGLOBAL records = s->radioZones[0].records;
  SetImageWindowRadio(GetDlgItem(workspace, 190), records, 1);
  SetImageWindowRadio(GetDlgItem(workspace, 191), records, 2);
  // The arguments are quadrant, tooth and index within that zone's array.
  ASSERT_EQ(1, RemoveRadioInfo(0, 0, 0));
  ASSERT_EQ(2, s->radioZones[0].count);
  EXPECT_EQ(2, Record(s->radioZones[0], 0).number);
  EXPECT_EQ(3, Record(s->radioZones[0], 1).number);
  HGLOBAL a = NULL;
  int index = -1;
  GetImageWindowRecords(GetDlgItem(workspace, 190), &a, &index);
  EXPECT_EQ(0, index);
  GetImageWindowRecords(GetDlgItem(workspace, 191), &a, &index);
  EXPECT_EQ(1, index);
  EXPECT_EQ(0, RemoveRadioInfo(0, 0, 5)) << "an index outside the array";
  /* the last record: the array is gone */
  s->workspaceWnd = NULL;
  DestroyWindow(workspace);
  // Index 1 goes before index 0, since removing 0 first would leave no record at 1.
  ASSERT_EQ(1, RemoveRadioInfo(0, 0, 1));
  ASSERT_EQ(1, RemoveRadioInfo(0, 0, 0));
  EXPECT_EQ(0, s->radioZones[0].count);
  EXPECT_EQ(NULL, s->radioZones[0].records);
}

// The selection is an index, so removing an earlier record has to lower it: from 2 to 1 here,
// where record number 3 now lies.
TEST_F(RadioMarksTest, RemovingAColourImageMovesTheCurrentImageDown)
{
  RadioModuleState *s = GetRadioModuleState();
  for (int i = 0; i < 3; ++i) {
    RadioInfo r = {};
    StampRadioInfo(&r);
    r.kind = RADIO_KIND_COLOUR;
    r.number = (int16_t)(i + 1);
    ASSERT_TRUE(RadioArrayAppend(s->imageZones[5], &r, NULL));
  }
  s->imageSelArray = s->imageZones[5].records;
  s->imageSelIndex = 2;
  ASSERT_EQ(1, RemoveImageInfo(0, 5, 1));
  EXPECT_EQ(1, s->imageSelIndex);
  EXPECT_EQ(3, Record(s->imageZones[5], s->imageSelIndex).number) << "still the same image";
  EXPECT_EQ(0, s->radioZones[5].count) << "the X-ray array is untouched";
}

TEST_F(RadioMarksTest, NoToAllAtTheFirstOfThreeKeepsThemAll)
{
  StoreMarked(3, 1);
  // The answer is queued before the call, because the scripted box takes it as soon as it is
  // shown.
  QxMsgScript_Answer(QXMSG_NO_ALL);
  EXPECT_EQ(MARKS_NOTHING, ProcessMarkedRadios(list, NULL));
  ASSERT_EQ(1u, QxMsgScript_Shown().size()) << "asked once";
  // The low byte 0x34 is MB_YESNO with MB_ICONEXCLAMATION, the same as for a single record; the
  // upper bits appear here, where several records are marked.
  EXPECT_EQ((UINT)0x18000034, QxMsgScript_Shown()[0].flags);
  EXPECT_EQ(std::string("Talvo"), QxMsgScript_Shown()[0].title);
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find(File(1)));
  RadioModuleState *s = GetRadioModuleState();
  ASSERT_EQ(3, s->radioGeneral.count);
  for (int i = 0; i < 3; ++i) {
    // Refusing clears the mark instead of leaving it for the next time, also for the two records
    // no question was asked about.
    EXPECT_EQ(0, Record(s->radioGeneral, i).deleteMark);
    EXPECT_TRUE(Exists(File(i + 1)));
  }
  /* the files keep the cleared mark */
  HGLOBAL h = NewRadioInfo();
  // Read back from disk, from the second file, to show that the answer to the first question
  // reached the others' files.
  ASSERT_TRUE(Qxtiff_ReadRecord(File(2).c_str(), h, NULL));
  EXPECT_EQ(0, ((RadioInfo *)GlobalLock(h))->deleteMark);
  GlobalUnlock(h);
  GlobalFree(h);
  EXPECT_EQ(0, AnyRadioFlagged());
}

TEST_F(RadioMarksTest, YesToAllDeletesThemAllAndOneRecordAsksYesNo)
{
  StoreMarked(3, 1);
  // Saving leaves the new X-ray as the current one. Without this line its deletion would give
  // MARKS_CURRENT, as in the second half of the test.
  GetRadioModuleState()->radioSelArray = NULL;
  QxMsgScript_Answer(QXMSG_YES_ALL);
  EXPECT_EQ(MARKS_CHANGED, ProcessMarkedRadios(list, NULL));
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(0, GetRadioModuleState()->radioGeneral.count);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(Exists(File(i)));
  EXPECT_EQ(0, (int)SendMessageA(list, LB_GETCOUNT, 0, 0)) << "the list holds what is still marked";

  /* one marked record: a plain Yes/No; Yes deletes it, and it was the current one */
  StoreMarked(1, 1);
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(MARKS_CURRENT, ProcessMarkedRadios(list, NULL));
  // The last box shown is examined, which is the one for this single record.
  EXPECT_EQ((UINT)(MB_YESNO | MB_ICONEXCLAMATION), QxMsgScript_Shown().back().flags);
  EXPECT_EQ(0, GetRadioModuleState()->radioGeneral.count);
}

/* The list's fills: each one empties the list first. */
int g_listResets = 0;
// The list's original procedure, kept in a global because a window procedure gets no argument of
// the caller's own.
WNDPROC g_listProc = NULL;
// Counts the emptying and passes every message on, so the list box keeps working while it is
// watched.
LRESULT CALLBACK CountResets(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == LB_RESETCONTENT) ++g_listResets;
  return CallWindowProcA(g_listProc, w, msg, wp, lp);
}

// Deleting shifts the later records of the same array, so an index noted earlier goes stale. The
// marks are spread over two arrays with neighbours among them (3 and 4) to show that the right
// records and files go while the list is filled again just once.
TEST_F(RadioMarksTest, ManyDeletionsFillTheListOnce)
{
  /* X-rays 1 to 5 without a tooth, 6 to 8 of zone 1 4; 1, 3, 4, 6 and 8 marked */
  RadioModuleState *s = GetRadioModuleState();
  for (int i = 0; i < 8; ++i) {
    // The first five saves have no current tooth and go to the general array; from here on
    // quadrant 0, tooth 3 sends them to zone 3.
    if (i == 5) SetPositionCourante(0, 3);
    SetWorkPicture(60, 40, (uint8_t)(10 * i));
    ASSERT_EQ(1, SaveNewRadio(3, NULL));
  }
  SetPositionCourante(-1, -1);
  ASSERT_EQ(5, s->radioGeneral.count);
  ASSERT_EQ(3, s->radioZones[3].count);
  const int marked[] = {1, 3, 4, 6, 8};
  // Marked by number and not by index, as the index starts again at 0 in the second array.
  for (RadioArray *a : {&s->radioGeneral, &s->radioZones[3]}) {
    RadioInfo *r = (RadioInfo *)GlobalLock(a->records);
    for (int i = 0; i < a->count; ++i)
      r[i].deleteMark = std::find(std::begin(marked), std::end(marked), r[i].number) != std::end(marked);
    GlobalUnlock(a->records);
  }
  s->radioSelArray = NULL;
  FillRadioList(list, 1, 0, 0, 1, 1);
  // Reset after the test's own fill, which must not be counted.
  g_listResets = 0;
  g_listProc = (WNDPROC)SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)CountResets);
  QxMsgScript_Answer(QXMSG_YES_ALL);
  EXPECT_EQ(MARKS_CHANGED, ProcessMarkedRadios(list, NULL));
  // The original procedure goes back before the checks, so nothing they send is counted.
  SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)g_listProc);
  EXPECT_EQ(1, g_listResets) << "five deletions, one fill";
  EXPECT_EQ(0, (int)SendMessageA(list, LB_GETCOUNT, 0, 0)) << "nothing is marked any more";
  // 1 to 5 without 1, 3 and 4 leaves 2 and 5; 6 to 8 without 6 and 8 leaves 7.
  ASSERT_EQ(2, s->radioGeneral.count);
  EXPECT_EQ(2, Record(s->radioGeneral, 0).number);
  EXPECT_EQ(5, Record(s->radioGeneral, 1).number);
  ASSERT_EQ(1, s->radioZones[3].count);
  EXPECT_EQ(7, Record(s->radioZones[3], 0).number);
  for (int n = 1; n <= 8; ++n) {
    bool kept = std::find(std::begin(marked), std::end(marked), n) == std::end(marked);
    EXPECT_EQ(kept, Exists(File(n))) << "file " << n;
  }
}

TEST_F(RadioMarksTest, ManyColourImageDeletionsFillTheListOnce)
{
  /* colour images 1 to 4 without a tooth, 1, 2 and 4 marked */
  RadioModuleState *s = GetRadioModuleState();
  for (int n = 1; n <= 4; ++n) {
    RadioInfo c = {};
    StampRadioInfo(&c);
    c.kind = RADIO_KIND_COLOUR;
    c.number = (int16_t)n;
    snprintf(c.name, sizeof c.name, "%03d", n);
    // Image 3 is the one without a mark, so it must be the one left.
    c.deleteMark = n != 3;
    ASSERT_TRUE(RadioArrayAppend(s->imageGeneral, &c, NULL));
  }
  FillImageList(list, 1, 0, 0);
  g_listResets = 0;
  g_listProc = (WNDPROC)SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)CountResets);
  QxMsgScript_Answer(QXMSG_YES_ALL);
  // No files were written for these records, so the deletion has to succeed without them.
  EXPECT_EQ(MARKS_CHANGED, ProcessMarkedImages(list));
  SetWindowLongPtrA(list, GWLP_WNDPROC, (LONG_PTR)g_listProc);
  EXPECT_EQ(1, g_listResets) << "three deletions, one fill";
  ASSERT_EQ(1, s->imageGeneral.count);
  EXPECT_EQ(3, Record(s->imageGeneral, 0).number);
}

TEST_F(RadioMarksTest, AMissingArchiveRootWarnsOnceAndSkipsTheRequests)
{
  // The setting is changed before the reset and the folders are set again after it, so that the
  // new archive directory is the one in use.
  inst->Setting("XRayArchiveDir", data + "nowhere\\");
  ResetRadioModuleState();
  ASSERT_EQ(1, SetRadioFolders(7));
  StoreMarked(2, 0, 0, 1);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(MARKS_NOTHING, ProcessMarkedRadios(list, NULL));
  // Two requests but one box: the missing root is reported for the whole run, not per record.
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_RADIO_ARCHIVE_FAILED), QxMsgScript_Shown()[0].text);
  EXPECT_EQ(2, GetRadioModuleState()->radioGeneral.count);
  EXPECT_TRUE(Exists(File(1)));
}

TEST_F(RadioMarksTest, AnArchiveRequestArchivesTheFile)
{
  std::string archive = inst->Folder("archive");
  inst->Setting("XRayArchiveDir", archive);
  ResetRadioModuleState();
  ASSERT_EQ(1, SetRadioFolders(7));
  StoreMarked(1, 0, 0, 1);
  GetRadioModuleState()->radioSelArray = NULL;
  // No answer is scripted, as a successful archiving asks nothing.
  EXPECT_EQ(MARKS_CHANGED, ProcessMarkedRadios(list, NULL));
  // The archive name joins the patient in five digits and the record's name: 00007 and 001.
  EXPECT_TRUE(Exists(archive + "XRAY\\00007001.TIF"));
  RadioInfo r = Record(GetRadioModuleState()->radioGeneral, 0);
  EXPECT_EQ(1, r.archived);
  EXPECT_EQ(0, r.archiveRequest);
}

// Both images are called 001 and differ only in folder. Writing the colour record by the X-ray
// path would overwrite the X-ray's own record, which the last two checks would show.
TEST_F(RadioMarksTest, AColourImageKeepsItsMarkInItsOwnFile)
{
  /* X-ray 001 and colour image 001, each in its folder */
  StoreMarked(1, 0);
  RadioModuleState *s = GetRadioModuleState();
  std::string colourFile = std::string(s->imageFolder) + "001.TIF";
  RadioInfo c = {};
  StampRadioInfo(&c);
  c.kind = RADIO_KIND_COLOUR;
  c.number = 1;
  memcpy(c.name, "001", 3);
  HGLOBAL record = NewRadioInfo();
  memcpy(GlobalLock(record), &c, RADIO_INFO_SIZE);
  GlobalUnlock(record);
  HDIB picture = DibCreate(20, 10, 24);
  ASSERT_EQ(1, WriteRadioFile(colourFile.c_str(), record, picture, NULL, 0));
  GlobalFree(picture);
  GlobalFree(record);
  // Set after the file was written, so the file still holds 0; finding 1 there later proves that
  // the processing wrote it.
  c.actMark = 1;   /* carried out for X-rays only: the colour image keeps it */
  ASSERT_TRUE(RadioArrayAppend(s->imageGeneral, &c, NULL));
  FillImageList(list, 1, 0, 0);
  ASSERT_EQ(1, (int)SendMessageA(list, LB_GETCOUNT, 0, 0)) << "the colour image listed";

  // Nothing was deleted or carried out, so the result is MARKS_NOTHING although the file was
  // updated.
  EXPECT_EQ(MARKS_NOTHING, ProcessMarkedImages(list));
  HGLOBAL h = NewRadioInfo();
  ASSERT_TRUE(Qxtiff_ReadRecord(colourFile.c_str(), h, NULL));
  EXPECT_EQ(1, ((RadioInfo *)GlobalLock(h))->actMark) << "the colour file holds the mark";
  GlobalUnlock(h);
  ASSERT_TRUE(Qxtiff_ReadRecord(File(1).c_str(), h, NULL));
  RadioInfo x = *(RadioInfo *)GlobalLock(h);
  GlobalUnlock(h);
  GlobalFree(h);
  EXPECT_NE(RADIO_KIND_COLOUR, x.kind) << "the X-ray of the same name keeps its own record";
  EXPECT_EQ(0, x.actMark);
}

// English hides the marks without clearing them: AnyRadioFlagged gives 0 under ENG and 1 again
// under FRA, until ClearDeleteMarks removes them.
TEST_F(RadioMarksTest, InEnglishNothingIsDone)
{
  StoreMarked(2, 1);
  SetLangueCache("ENG");
  EXPECT_EQ(MARKS_NOTHING, ProcessMarkedRadios(list, NULL));
  EXPECT_EQ(0, AnyRadioFlagged());
  EXPECT_EQ(2, GetRadioModuleState()->radioGeneral.count);
  SetLangueCache("FRA");
  EXPECT_EQ(1, AnyRadioFlagged());
  ClearDeleteMarks(0);
  EXPECT_EQ(0, AnyRadioFlagged());
}

/* ---- An act mark alone: one radiograph line in SOINS.DAT ---- */

int CountSoins(int32_t patient)
{
  // -1 tells a file that cannot be opened from one with no line for the patient.
  if (OpenBtrSoin() != 1) return -1;
  int n = 0;
  // Walks the file in key order and stops at the first status other than B_OK, which is also how
  // the end is reported.
  for (int st = BtrSoinOperation(B_GET_FIRST, 0); st == B_OK; st = BtrSoinOperation(B_GET_NEXT, 0))
    if (GetSoinW()->numPatient == patient) ++n;
  BtrSoinOperation(B_CLOSE, 0);
  return n;
}

TEST_F(RadioMarksTest, AnActMarkAloneWritesOneRadiographLine)
{
  BtrLibReset();
  ResetActeSoinState();
  GetActeSoinState()->attenteVerrouMs = 0;
  GetFrameState()->cabinetCourant = 1;
  memset(ClientCourant(), 0, sizeof(CLIENTW));
  // The same patient as CountSoins(7) looks for; the new line takes its number from the current
  // client.
  ClientCourant()->numero = 7;
  /* practice 1 with its standard radiograph code, and the act in the catalogue */
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // Slot 0 holds the header and slot 1 practice 1, matching the current practice set above.
  ConstWRecord header = {}, cabinet = {};
  header.header.nbCabinets = 1;
  // This code must match the one of the catalogue entry below, blank included, for the act to be
  // found.
  memcpy(cabinet.bytes + 418, "RETRO ", 6);
  cabinet.bytes[264] = 41;
  ASSERT_EQ(1, ConstW_WriteAt(path, 0, &header));
  ASSERT_EQ(1, ConstW_WriteAt(path, 1, &cabinet));
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memcpy(a->code, "RETRO ", 6);
  memcpy(a->famille, "01", 2);
  a->cabinet = 1;
  // Text fields are padded with blanks, so the whole field is filled before the shorter label is
  // copied in.
  memset(a->libelle, ' ', sizeof a->libelle);
  memcpy(a->libelle, "Radio retro", 11);
  memcpy(a->lettreCle, "Z    ", 5);
  a->coef1 = a->coef2 = 100;
  // Success is 0 here, unlike the 1 that ConstW_WriteAt returns.
  ASSERT_EQ(0, WriteActePara("RETRO ", 0));

  StoreMarked(1, 0, 1);
  QxMsgScript_Answer(IDOK);   /* the key letter's warning of the fixture's catalogue */
  EXPECT_EQ(MARKS_CHANGED, ProcessMarkedRadios(list, NULL));
  EXPECT_EQ(1, CountSoins(7));
  RadioInfo r = Record(GetRadioModuleState()->radioGeneral, 0);
  // Mark and type are both cleared, so another run has nothing left to write a second line for.
  EXPECT_EQ(0, r.actMark);
  EXPECT_EQ(0, r.actType);
  EXPECT_EQ(0, AnyRadioFlagged());
  // The act tables and the file engine are global, so they are reset again for the tests that
  // follow.
  ResetActeSoinState();
  BtrLibReset();
}

}  // namespace
