/* The image browser (dialog 766) and the marked-images dialog (dialog 756)
 * run modally through the dialog script on the patient's own records: the
 * marks as the buttons set them, the items as they are painted, OK and
 * Cancel; the tooth move of an X-ray with its file rewritten. Screenshots
 * image-browse-766 and radio-marks-756. */
#include <gtest/gtest.h>

#include "C/imaging/store/ImageDialogs.h"
#include "C/imaging/store/FolderWatch.h"
#include "C/imaging/store/RadioLists.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Langue.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ImagingIds.h"
#include "tests/imaging/store/RadioStoreFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestDibs.h"

#include <string.h>

#include <functional>
#include <string>

namespace {

// Runs on the patient store of the base fixture with the language set to French, since the tests
// compare button captions such as Archiver.
class ImageDialogsTest : public RadioStoreTest {
 protected:
  void SetUp() override
  {
    RadioStoreTest::SetUp();
    SetLangueCache("FRA");
  }
  void TearDown() override
  {
    SetLangueCache(NULL);
    RadioStoreTest::TearDown();
  }
  /* `count` colour photos stored as the video capture stores them. */
  void StorePhotos(int count)
  {
    for (int i = 0; i < count; ++i) {
      HGLOBAL dib = TestDib(64, 48, 24);
      // A 24-bit bitmap has no colour table, so its pixels follow the header directly.
      uint8_t *p = (uint8_t *)GlobalLock(dib) + sizeof(BITMAPINFOHEADER);
      // The factor i + 1 gives each photo its own pattern over 192 * 48 = 9216 bytes, a row being
      // 64 * 3 bytes with no padding.
      for (size_t k = 0; k < TestDibStride(64, 24) * 48; ++k) p[k] = (uint8_t)(k * (i + 1));
      GlobalUnlock(dib);
      // A failed ASSERT leaves only this helper, not the test that called it, so the browser test
      // checks the record count itself afterwards.
      ASSERT_EQ(1, SaveStvCapture(dib, 0));
      GlobalFree(dib);
    }
  }
  // Each call locks the record array once and Done gives back one lock; the pointer is meant for
  // use while the lock is held.
  RadioInfo *Photo(int i) { return (RadioInfo *)GlobalLock(GetRadioModuleState()->imageGeneral.records) + i; }
  void Done() { GlobalUnlock(GetRadioModuleState()->imageGeneral.records); }
  // Goes from a list item to its record through the array handle and index the list keeps for it.
  // The caller owns the lock returned in keep and must delete it; the record pointer is good only
  // until then.
  RadioInfo *Listed(HWND dlg, int item, RadioRecordLock **keep)
  {
    int index;
    HGLOBAL array = ListItemArray(GetDlgItem(dlg, IDC_MARKS_LIST), item, &index);
    *keep = new RadioRecordLock(array, index);
    return (*keep)->Get();
  }
};

/* Pixels of colour `c` inside list item `item`. */
int CountInItem(HWND list, int item, COLORREF c)
{
  RECT r = {};
  SendMessageA(list, LB_GETITEMRECT, (WPARAM)item, (LPARAM)&r);
  std::vector<uint32_t> px = GuiScreenPixels(list);
  RECT client;
  GetClientRect(list, &client);
  int w = client.right, n = 0;
  // The rectangle is also bounded by the client area, because a partly scrolled item reaches past
  // it and would index beyond the captured pixels.
  for (int y = r.top; y < r.bottom && y < client.bottom; ++y)
    for (int x = r.left; x < r.right && x < w; ++x)
      if (px[(size_t)y * w + x] == GuiPixel(c)) ++n;
  return n;
}

TEST_F(ImageDialogsTest, TheBrowserMarksThePhotosAndOkDeletesTheMarkedOne)
{
  StorePhotos(3);
  ASSERT_EQ(3, GetRadioModuleState()->imageGeneral.count);
  // One archived photo among three makes the caption check below meet both Archiver and
  // Désarchiver.
  Photo(0)->archived = 1;
  char name[10] = {};
  memcpy(name, Photo(2)->name, sizeof Photo(2)->name);
  Done();
  char doomed[MAX_PATH];
  // The path is built from a copy, so it can still be checked after the dialog has removed the
  // record from the array.
  RadioInfo copy = *Photo(2);
  Done();
  BuildRecordPath(&copy, doomed);
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(doomed));

  // This only registers the steps; they run when ShowImageBrowseDialog opens the dialog further
  // down. They capture locals by reference, so name and doomed must stay alive until then.
  DialogScript_Expect(
      IDD_IMAGE_BROWSE,
      [&](HWND dlg) {
        HWND list = GetDlgItem(dlg, IDC_MARKS_LIST);
        EXPECT_EQ(3, GuiItemCount(dlg, IDC_MARKS_LIST));
        EXPECT_TRUE(GuiIsEnabled(dlg, IDC_MARKS_SHORT) && GuiIsEnabled(dlg, IDC_MARKS_LONG));
        for (int item = 0; item < 3; ++item) {
          // The buttons act on the selected item, so each click needs its selection first.
          GuiSelect(dlg, IDC_MARKS_LIST, item);
          RadioRecordLock *lock;
          RadioInfo *r = Listed(dlg, item, &lock);
          ASSERT_TRUE(r);
          EXPECT_EQ(r->archived ? "Désarchiver" : "Archiver", GuiText(dlg, IDC_MARKS_ARCHIVE)) << item;
          // The lock is released before the clicks and taken again after them, so the test holds
          // no record while the dialog changes it.
          delete lock;
          GuiClick(dlg, IDC_MARKS_DELETE);
          GuiClick(dlg, IDC_MARKS_KEEP);
          r = Listed(dlg, item, &lock);
          EXPECT_EQ(0, r->deleteMark) << "205 then 203 leaves no mark";
          EXPECT_EQ(0, r->archiveRequest);
          delete lock;
        }
        GuiSelect(dlg, IDC_MARKS_LIST, 1);
        GuiClick(dlg, IDC_MARKS_ARCHIVE);
        RadioRecordLock *lock;
        RadioInfo *second = Listed(dlg, 1, &lock);
        EXPECT_EQ(1, second->archiveRequest);
        // Item 1 may be the archived photo, depending on the list's order, so the painted status
        // word is checked only when it is not.
        bool archived = second->archived != 0;
        delete lock;
        // Forces any pending paint now, since the check below reads pixels from the screen.
        UpdateWindow(list);
        if (!archived) {
          EXPECT_GT(CountInItem(list, 1, ProgramColour(14)), 10) << "the status word of an archive request";
        }
        /* the item's background: the gradient between EBEBEB and CDC8C8 */
        RECT first = {};
        SendMessageA(list, LB_GETITEMRECT, 0, (LPARAM)&first);
        std::vector<uint32_t> px = GuiScreenPixels(list);
        RECT client;
        GetClientRect(list, &client);
        uint32_t corner = px[(size_t)(first.top + 3) * client.right + first.right - 3];
        // Each channel is tested against the range from C8, the lowest channel of the two end
        // colours, to EB, the highest. This holds at any height of the gradient and whichever way
        // red and blue are stored.
        for (int shift : {0, 8, 16}) {
          int v = (int)(corner >> shift & 0xFF);
          EXPECT_TRUE(v >= 0xC8 && v <= 0xEB) << std::hex << corner;
        }
        // Takes back the archive request on item 1, so that OK has only the deletion left to carry
        // out.
        GuiClick(dlg, IDC_MARKS_KEEP);
        GuiSelect(dlg, IDC_MARKS_LIST, 0);
        GuiClick(dlg, IDC_MARKS_DELETE);
        GuiClick(dlg, IDC_MARKS_CLEAR_DELETES);
        EXPECT_EQ(0, Listed(dlg, 0, &lock)->deleteMark) << "106 clears";
        delete lock;
        /* the photo stored last is listed first (newest first, highest number) */
        int last = -1;
        for (int item = 0; item < 3; ++item) {
          RadioInfo *r = Listed(dlg, item, &lock);
          if (!memcmp(r->name, name, sizeof r->name)) last = item;
          delete lock;
        }
        ASSERT_GE(last, 0);
        GuiSelect(dlg, IDC_MARKS_LIST, last);
        GuiClick(dlg, IDC_MARKS_DELETE);
        GuiPump(50);
        InvalidateRect(list, NULL, TRUE);
        UpdateWindow(list);
        int crossed = CountInItem(list, last, ProgramColour(12));
        // An unmarked item serves as the baseline, because the colour could appear in normal
        // painting too; the cross must add more than 100 pixels to it.
        int other = CountInItem(list, last == 0 ? 1 : 0, ProgramColour(12));
        EXPECT_GT(crossed, other + 100) << "the marked photo is crossed out";
        GuiSaveScreenshot(dlg, "image-browse-766");
        // OK asks for confirmation in a message box, so the answer has to be queued before the
        // click.
        QxMsgScript_Answer(IDYES);
        GuiClick(dlg, IDOK);
      },
      0);
  ShowImageBrowseDialog(NULL, 0);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(doomed)) << "OK deleted the marked photo";
  EXPECT_EQ(2, GetRadioModuleState()->imageGeneral.count);
}

TEST_F(ImageDialogsTest, CancelKeepsTheMarksAndOnePhotoDisablesTheOrders)
{
  StorePhotos(1);
  DialogScript_Expect(
      IDD_IMAGE_BROWSE,
      [&](HWND dlg) {
        EXPECT_FALSE(GuiIsEnabled(dlg, IDC_MARKS_SHORT));
        EXPECT_FALSE(GuiIsEnabled(dlg, IDC_MARKS_LONG));
        GuiClick(dlg, IDC_MARKS_DELETE);
        GuiClick(dlg, IDCANCEL);
      },
      0);
  EXPECT_EQ(0, ShowImageBrowseDialog(NULL, 0));
  // Cancel in the browser closes without undoing marks, unlike the marked-images dialog, where it
  // clears them.
  EXPECT_EQ(1, Photo(0)->deleteMark) << "the mark stays in memory";
  Done();
}

/* ---- the marked-images dialog ---- */

TEST(MarkedImagesButtons, TheMarksAndActsAsTheButtonsSetThem)
{
  const struct {
    int is3D, panoramic, button;
    int deleteMark, archiveRequest, actMark, actType;
  } cases[] = {
      {0, 0, IDC_MARKS_DELETE, 1, 0, 0, 0},   {0, 0, IDC_MARKS_ARCHIVE, 0, 1, 0, 0}, {1, 0, IDC_MARKS_ARCHIVE, 1, 0, 0, 0},
      {0, 0, IDC_MARKS_ACT1, 1, 0, 1, 1},     {0, 0, IDC_MARKS_ACT2, 1, 0, 1, 2},    {1, 0, IDC_MARKS_ACT1, 1, 0, 0, 0},
      {0, 1, IDC_MARKS_ACT2, 1, 0, 0, 0},     {0, 1, IDC_MARKS_ACT1, 1, 0, 1, 1},    {0, 0, IDC_MARKS_KEEP, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    RadioInfo r = {};
    r.is3D = c.is3D;
    r.panoramic = c.panoramic;
    // Starting with the mark set shows which buttons clear it: Keep and Archive do, while Archive
    // on a 3D record leaves it at 1 and makes no request.
    r.deleteMark = 1;
    ApplyMarkButton(&r, c.button);
    // Both functions receive every button, so each row also shows that the one not concerned
    // leaves the record alone. A 3D record refuses act 1, and a panoramic one refuses act 2 but
    // takes act 1.
    ApplyActButton(&r, c.button);
    EXPECT_EQ(c.deleteMark, r.deleteMark) << c.button << " 3D " << c.is3D << " pano " << c.panoramic;
    EXPECT_EQ(c.archiveRequest, r.archiveRequest) << c.button;
    EXPECT_EQ(c.actMark, r.actMark) << c.button << " 3D " << c.is3D << " pano " << c.panoramic;
    EXPECT_EQ(c.actType, r.actType) << c.button;
  }
  RadioInfo r = {};
  r.actMark = 1;
  r.actType = 1;
  ApplyActButton(&r, IDC_MARKS_NO_ACT);
  EXPECT_EQ(0, r.actMark);
  EXPECT_EQ(0, r.actType);
}

class MarkedImagesTest : public ImageDialogsTest {
 protected:
  void StoreXrays(int count)
  {
    for (int i = 0; i < count; ++i) {
      // The grey levels are 10, 50 and 90 for the first three pictures, so they can be told apart.
      SetWorkPicture(60, 40, (uint8_t)(40 * i + 10));
      ASSERT_EQ(1, SaveNewRadio(3, NULL));
    }
  }
  RadioArray &General() { return GetRadioModuleState()->radioGeneral; }
};

TEST_F(MarkedImagesTest, MarkedOnlyListsTheMarkedAndCancelClearsThem)
{
  StoreXrays(3);
  {
    RadioInfo *r = (RadioInfo *)GlobalLock(General().records);
    // Record 0 stays unmarked; a deletion mark or an act mark is enough to be listed, which makes
    // two items out of three.
    r[1].deleteMark = 1;
    r[2].actMark = 1;
    r[2].actType = 2;
    GlobalUnlock(General().records);
  }
  // Writing NULL removes the entry, so the dialog starts from its default, a ticked box.
  Zeruda_WriteProfile("XExport", "ExportProcessing", NULL, ZERUDA_PROFILE_PROGRAM);
  DialogScript_Expect(
      IDD_RADIO_MARKS,
      [&](HWND dlg) {
        EXPECT_EQ(2, GuiItemCount(dlg, IDC_MARKS_LIST)) << "marked only";
        EXPECT_TRUE(GuiIsChecked(dlg, IDC_MARKS_AS_READ)) << "ExportProcessing absent";
        // The stored value is the reverse of the tick: clearing the box writes 1 and ticking it
        // again writes 0.
        GuiClick(dlg, IDC_MARKS_AS_READ);
        char value[8] = "";
        Zeruda_ReadProfile("XExport", "ExportProcessing", "", value, sizeof value, ZERUDA_PROFILE_PROGRAM);
        EXPECT_STREQ("1", value);
        GuiClick(dlg, IDC_MARKS_AS_READ);
        Zeruda_ReadProfile("XExport", "ExportProcessing", "", value, sizeof value, ZERUDA_PROFILE_PROGRAM);
        EXPECT_STREQ("0", value);
        GuiPump(50);
        GuiSaveScreenshot(dlg, "radio-marks-756");
        GuiClick(dlg, IDCANCEL);
      },
      0);
  EXPECT_EQ(0, ShowExportDialog(NULL, 1));
  RadioInfo *r = (RadioInfo *)GlobalLock(General().records);
  // The three fields are joined with OR, so a single comparison fails if any of them survived
  // Cancel.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0, r[i].deleteMark | r[i].actMark | r[i].actType) << i;
  GlobalUnlock(General().records);

  SetLangueCache("ENG");
  // This run changes both the language and the argument, so the hidden delete button is checked
  // for the two together. The steps close nothing themselves; IDCANCEL ends the dialog after them.
  DialogScript_Expect(
      IDD_RADIO_MARKS,
      [&](HWND dlg) {
        EXPECT_EQ(3, GuiItemCount(dlg, IDC_MARKS_LIST)) << "all";
        EXPECT_FALSE(GuiIsVisible(dlg, IDC_MARKS_DELETE));
        EXPECT_FALSE(GuiIsEnabled(dlg, IDC_MARKS_DELETE));
      },
      IDCANCEL);
  ShowExportDialog(NULL, 0);
}

TEST_F(MarkedImagesTest, TheToothMoveRewritesTheFileAndRepointsThePanes)
{
  StoreXrays(2);
  RadioModuleState *s = GetRadioModuleState();
  HWND workspace = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
  // A plain static control stands for the viewer pane: it is a child of the workspace, with the
  // pane's control ID and the two properties that say which record it shows.
  HWND pane = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 100, 100, workspace, (HMENU)(INT_PTR)IDC_RADIO_PANE_SINGLE, NULL, NULL);
  s->workspaceWnd = workspace;
  HGLOBAL general = General().records;
  SetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS), general);
  SetPropA(pane, MAKEINTATOM(RADIO_PROP_INDEX), (HANDLE)1);
  RadioInfo moved = {};
  // Copied before the move, because the record then leaves this array and the index no longer
  // leads to it.
  memcpy(&moved, (RadioInfo *)GlobalLock(general) + 1, sizeof moved);
  GlobalUnlock(general);

  EXPECT_EQ(0, MoveRadioToZone(general, 1, "9 ")) << "no such quadrant";
  EXPECT_EQ(0, MoveRadioToZone(general, 1, moved.zone)) << "unchanged";
  int answer = MoveRadioToZone(general, 1, "24");
  ASSERT_GT(answer, 0);
  EXPECT_EQ(1, General().count);
  // Zones are stored eight per quadrant: 24 is quadrant 2, tooth 4, hence (2 - 1) * 8 + (4 - 1) =
  // 11.
  HGLOBAL zone = s->radioZones[1 * 8 + 3].records;
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone, (HGLOBAL)GetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS))) << "the pane follows";
  // The answer is the new index plus one, which leaves 0 free to mean that nothing moved.
  EXPECT_EQ(answer - 1, (int)(INT_PTR)GetPropA(pane, MAKEINTATOM(RADIO_PROP_INDEX)));
  char path[MAX_PATH];
  // A zone is two characters without a terminator, so it is copied and compared by length.
  memcpy(moved.zone, "24", 2);
  BuildRecordPath(&moved, path);
  HGLOBAL record = NewRadioInfo();
  ASSERT_TRUE(Qxtiff_ReadRecord(path, record, NULL));
  EXPECT_EQ(0, memcmp(((RadioInfo *)GlobalLock(record))->zone, "24", 2)) << "the file holds the new zone";
  GlobalUnlock(record);

  /* a file that cannot be rewritten: the record keeps its zone */
  RadioInfo *first = (RadioInfo *)GlobalLock(General().records);
  RadioInfo keep = *first;
  GlobalUnlock(General().records);
  BuildRecordPath(&keep, path);
  // With its file gone the remaining X-ray cannot be rewritten; the move must then return 0 and
  // leave both the array and the zone in memory unchanged.
  ASSERT_TRUE(DeleteFileA(path));
  EXPECT_EQ(0, MoveRadioToZone(General().records, 0, "31"));
  EXPECT_EQ(1, General().count);
  EXPECT_EQ(0, memcmp(((RadioInfo *)GlobalLock(General().records))->zone, keep.zone, 2));
  GlobalUnlock(General().records);
  GlobalFree(record);
  // Cleared before the window is destroyed, so the module state does not keep a dead handle.
  s->workspaceWnd = NULL;
  DestroyWindow(workspace);
}

}  // namespace

TEST_F(MarkedImagesTest, TheToothMoveOfAJpegXrayRewritesItsJpgFile)
{
  StoreXrays(1);
  RadioInfo *r = (RadioInfo *)GlobalLock(General().records);
  char tif[MAX_PATH], jpg[MAX_PATH];
  // The extension follows the jpeg flag, so the path is built once before and once after setting
  // it to get both names for the same record.
  BuildRecordPath(r, tif);
  r->jpeg = 1;
  BuildRecordPath(r, jpg);
  RadioInfo copy = *r;
  GlobalUnlock(General().records);
  ASSERT_STREQ(".JPG", strrchr(jpg, '.'));
  HGLOBAL picture = Qxtiff_ReadImage(tif), record = NewRadioInfo();
  ASSERT_TRUE(picture && record);
  memcpy(GlobalLock(record), &copy, RADIO_INFO_SIZE);
  GlobalUnlock(record);
  ASSERT_TRUE(Qxtiff_WriteGray(jpg, record, picture, NULL, 1));
  // The TIFF is removed so that finding one after the move could only mean the move had written to
  // the wrong name.
  ASSERT_TRUE(DeleteFileA(tif));
  ASSERT_GT(MoveRadioToZone(General().records, 0, "36"), 0);
  EXPECT_FALSE(CheckFileExists(tif)) << "no file under the default extension";
  ASSERT_TRUE(Qxtiff_ReadRecord(jpg, record, NULL));
  EXPECT_EQ(0, memcmp(((RadioInfo *)GlobalLock(record))->zone, "36", 2));
  GlobalUnlock(record);
  GlobalFree(record);
  GlobalFree(picture);
}

/* ---- the image record dialog ---- */

namespace {

// Starts each test with one X-ray already moved to zone 24 and a pane showing it, so that the
// dialog has a current record to edit.
class RadioInfoDialogTest : public MarkedImagesTest {
 protected:
  HWND workspace = NULL, pane = NULL;
  void SetUp() override
  {
    MarkedImagesTest::SetUp();
    StoreXrays(1);
    ASSERT_GT(MoveRadioToZone(General().records, 0, "24"), 0);
    RadioModuleState *s = GetRadioModuleState();
    workspace = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 300, NULL, NULL, NULL, NULL);
    pane = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 100, 100, workspace, (HMENU)(INT_PTR)IDC_RADIO_PANE_SINGLE, NULL, NULL);
    s->workspaceWnd = workspace;
    s->displayMode = 0;
    // No index property is set: GetProp returns NULL for a missing one, which reads as index 0,
    // the only record there.
    SetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS), Zone().records);
  }
  void TearDown() override
  {
    SetInPlaceRecordWriteSeam(NULL);
    GetRadioModuleState()->workspaceWnd = NULL;
    DestroyWindow(workspace);
    MarkedImagesTest::TearDown();
  }
  RadioArray &Zone() { return GetRadioModuleState()->radioZones[1 * 8 + 3]; }
  RadioInfo First(RadioArray &a)
  {
    RadioInfo r = *(RadioInfo *)GlobalLock(a.records);
    GlobalUnlock(a.records);
    return r;
  }
  std::string FileOf(const RadioInfo &r)
  {
    char path[MAX_PATH];
    BuildRecordPath(&r, path);
    return path;
  }
  /* The dialog run on the current pane: `act` then Apply. */
  void Apply(const std::function<void(HWND)> &act)
  {
    // Apply leaves the dialog open, so IDCANCEL closes it once the steps are done; changes already
    // applied must survive that.
    DialogScript_Expect(
        IDD_RADIO_INFO,
        [&](HWND dlg) {
          act(dlg);
          GuiClick(dlg, IDC_RADIO_INFO_APPLY);
        },
        IDCANCEL);
    ModalAxDialog(NULL, IDD_RADIO_INFO, NULL, RadioInfoDialogProc, 0);
  }
};

TEST_F(RadioInfoDialogTest, ABlankZoneMovesTheXrayToTheGeneralArray)
{
  ASSERT_EQ(1, Zone().count);
  ASSERT_EQ(0, General().count);
  Apply([&](HWND dlg) {
    EXPECT_EQ("24", GuiText(dlg, IDC_RADIO_INFO_ZONE));
    EXPECT_EQ("14/03/2026", GuiText(dlg, IDC_RADIO_INFO_DATE));
    // Two blanks mean no tooth, and the X-ray goes back to the general array.
    GuiSetText(dlg, IDC_RADIO_INFO_ZONE, "  ");
    GuiSetText(dlg, IDC_RADIO_INFO_COMMENT1, "Carie distale");
    GuiPump(30);
    GuiSaveScreenshot(dlg, "radio-info-755");
  });
  EXPECT_EQ(0, Zone().count);
  ASSERT_EQ(1, General().count);
  EXPECT_EQ(General().records, (HGLOBAL)GetPropA(pane, MAKEINTATOM(RADIO_PROP_RECORDS))) << "the pane follows";
  RadioInfo r = First(General());
  EXPECT_EQ(0, memcmp(r.zone, "  ", 2));
  // The comment field is padded with blanks: 13 letters and the first two blanks are compared, 15
  // bytes in all.
  EXPECT_EQ(0, memcmp(r.comment, "Carie distale  ", 15));
  HGLOBAL stored = NewRadioInfo();
  ASSERT_TRUE(Qxtiff_ReadRecord(FileOf(r).c_str(), stored, NULL));
  EXPECT_EQ(0, memcmp(((RadioInfo *)GlobalLock(stored))->comment, "Carie distale  ", 15));
  GlobalUnlock(stored);
  GlobalFree(stored);
}

// Refuses every in-place write, which forces the path that writes a temporary file and puts it in
// place of the old one.
int RefuseInPlace(RadioInfo *) { return 0; }

TEST_F(RadioInfoDialogTest, AFileThatCannotBeRewrittenInPlaceIsReplacedWhole)
{
  SetInPlaceRecordWriteSeam(RefuseInPlace);
  RadioInfo r = First(Zone());
  std::string path = FileOf(r);
  HGLOBAL picture = TestDib(30, 20, 8);
  uint8_t *bits = TestDibBits((BITMAPINFOHEADER *)GlobalLock(picture));
  // A row of 30 grey pixels is padded to 32 bytes, so the loop fills 32 * 20 = 640 bytes, padding
  // included.
  for (int i = 0; i < 32 * 20; ++i) bits[i] = (uint8_t)(i * 7);
  GlobalUnlock(picture);
  ASSERT_TRUE(Qxtiff_WritePlain(path.c_str(), picture)) << "a TIFF without record";
  // Read before the dialog runs, as the reference for the pixel comparison at the end.
  HGLOBAL before = Qxtiff_ReadImage(path.c_str());
  ASSERT_TRUE(before);

  /* the "TMP" write failing too: the file stays whole and the user is told */
  std::string blocker = folder + "TMP" + path.substr(path.rfind('.'));
  // A directory under the temporary file's name keeps that file from being created, so both ways
  // of saving fail in the first run.
  ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), NULL));
  std::string bytes = ReadWholeFile(path);
  QxMsgScript_Answer(IDOK);
  Apply([&](HWND dlg) { GuiSetText(dlg, IDC_RADIO_INFO_COMMENT1, "Contrôle"); });
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_RADIO_INFO_NOT_SAVED), QxMsgScript_Shown()[0].text);
  EXPECT_TRUE(bytes == ReadWholeFile(path)) << "left as it was";
  // With the directory gone the same edit can succeed, and its name is free to show whether a
  // temporary file was left behind.
  RemoveDirectoryA(blocker.c_str());

  Apply([&](HWND dlg) { GuiSetText(dlg, IDC_RADIO_INFO_COMMENT1, "Contrôle"); });
  EXPECT_FALSE(CheckFileExists(blocker.c_str())) << "no TMP left";
  HGLOBAL stored = NewRadioInfo();
  ASSERT_TRUE(Qxtiff_ReadRecord(path.c_str(), stored, NULL)) << "the file keeps its name and holds the record";
  EXPECT_EQ(0, memcmp(((RadioInfo *)GlobalLock(stored))->comment, "Contr\xf4le", 8));
  GlobalUnlock(stored);
  GlobalFree(stored);
  HGLOBAL after = Qxtiff_ReadImage(path.c_str());
  ASSERT_TRUE(after);
  EXPECT_EQ(GlobalSize(before), GlobalSize(after));
  const uint8_t *a = TestDibBits((BITMAPINFOHEADER *)GlobalLock(before)), *b = TestDibBits((BITMAPINFOHEADER *)GlobalLock(after));
  EXPECT_EQ(0, memcmp(a, b, 32 * 20)) << "the former file's pixels";
  GlobalUnlock(before);
  GlobalUnlock(after);
  GlobalFree(before);
  GlobalFree(after);
  GlobalFree(picture);
  std::string output;
  // tiffinfo checks from outside the program that the replaced file is still a readable TIFF.
  EXPECT_EQ(0, RunHostScript("tiffinfo '" + HostPathOf(path) + "'", &output, 20000)) << output;
}

}  // namespace
