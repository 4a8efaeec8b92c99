/* The patient photo in the form's frame and the photo page (template 206)
 * at 1, 2 and 4 cells, under the test display (screenshots). */
#include <gtest/gtest.h>

#include <string>

#include "C/frame/FileSystem.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/Photos2.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "res/PatientFileIds.h"
#include "tests/patientfile/FicheFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestDibs.h"

namespace {

/* A JPEG of stripes in one colour. */
void Picture(const std::string &path, int w, int h, uint8_t b, uint8_t g, uint8_t r)
{
  // GHND gives zeroed memory, so the writer receives a blank record.
  HGLOBAL dib = TestDib(w, h, 24), record = GlobalAlloc(GHND, QXTIFF_RECORD_SIZE);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(dib);
  uint8_t *p = TestDibBits(bi);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Rows are reached through the stride, since a DIB row is padded to a multiple of four
      // bytes; a pixel is stored blue, green, red.
      uint8_t *px = p + y * TestDibStride(w, 24) + x * 3;
      // Stripes are eight pixels wide: columns 0 to 7 are white, 8 to 15 coloured, and so on.
      const int stripe = (x / 8) % 2;
      px[0] = stripe ? b : 255;
      px[1] = stripe ? g : 255;
      px[2] = stripe ? r : 255;
    }
  GlobalUnlock(dib);
  ASSERT_NE(0, Qxtiff_WriteColour(path.c_str(), record, dib, NULL, 1));
  GlobalFree(dib);
  GlobalFree(record);
}

class PhotosPageTest : public FicheTest {};

TEST_F(PhotosPageTest, FormPhotoAndPageAtOneTwoAndFourCells)
{
  Patient(42);
  const std::string folder = DossierImagePatient(42);
  ASSERT_EQ(1, CreateFolderTree(folder.c_str()));
  Picture(folder + "\\PhotoPatient.jpg", 120, 160, 200, 80, 40);
  const char *kNames[] = {"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
  const uint8_t kColours[4][3] = {{255, 0, 0}, {0, 160, 0}, {0, 0, 255}, {0, 200, 200}};
  // Widths of 160, 200, 240 and 280 for one height, so the four cells have to fit four different
  // aspects.
  for (int i = 0; i < 4; i++)
    Picture(folder + "\\" + kNames[i], 160 + 40 * i, 120, kColours[i][0], kColours[i][1], kColours[i][2]);
  // Slot 0 is written before the form is filled, so the page opens with one cell.
  ASSERT_EQ(1, EcritPhoto2(42, (folder + "\\a.jpg").c_str(), 0));
  ASSERT_EQ(1, Fill());
  EXPECT_EQ(1, HasPhotoPatient());
  HWND docs = Page(IDC_FICHE_PAGE_DOCUMENTS);
  HWND page = FichePage(docs, IDC_DOCS_PHOTO);
  ASSERT_TRUE(page != NULL);
  GuiClick(form_, IDC_FICHE_PAGE_DOCUMENTS);
  GuiClick(docs, IDC_DOCS_PHOTO);
  GuiPump(50);
  EXPECT_EQ(1, NbCellulesPhotos());
  EXPECT_FALSE(GuiSaveScreenshot(host_, "photos-206-1").empty());

  ASSERT_EQ(1, EcritPhoto2(42, (folder + "\\b.jpg").c_str(), 1));
  // The page takes up a newly written slot when it is reloaded; slots 0 and 1 give two cells.
  EXPECT_EQ(1, RechargePhotosPage(page));
  EXPECT_EQ(2, NbCellulesPhotos());
  GuiPump(50);
  EXPECT_FALSE(GuiSaveScreenshot(host_, "photos-206-2").empty());

  ASSERT_EQ(1, EcritPhoto2(42, (folder + "\\c.jpg").c_str(), 2));
  ASSERT_EQ(1, EcritPhoto2(42, (folder + "\\d.jpg").c_str(), 3));
  EXPECT_EQ(1, RechargePhotosPage(page));
  EXPECT_EQ(4, NbCellulesPhotos());
  // The full length shows that the block has no zero byte before its last one, as a zero would end
  // the window text early.
  EXPECT_EQ(PHOTO_BLOCK_LEN - 1, GetWindowTextLengthA(page)) << "the block in the page text";
  EXPECT_TRUE(GetPropA(page, MAKEINTATOM(PROP_PHOTO_SLOT0)) == NULL);
  // UpdateWindow paints at once. Nothing may pump messages between the reload and the check above,
  // or the paint would already have loaded the slot.
  UpdateWindow(page);
  EXPECT_TRUE(GetPropA(page, MAKEINTATOM(PROP_PHOTO_SLOT0)) != NULL) << "slot 0 loaded by the paint";
  GuiPump(50);
  EXPECT_FALSE(GuiSaveScreenshot(host_, "photos-206-4").empty());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PHOTO_IMAGE))) << "only while modifying";
}

}  // namespace
