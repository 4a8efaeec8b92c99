/* The patient photo and PHOTOS2.DAT: path marks, slots written, read and
 * cleared, the photo changed and archived, pictures imported and converted,
 * the one-time migration. Pictures written are checked by djpeg. */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/FileSystem.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patientfile/Photos2.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/TestDibs.h"
#include "tests/support/TestSupport.h"

namespace {

// A picture whose byte i is seed + 7i, modulo 256: seed 3 starts 3, 10, 17. Different seeds give
// different contents, and the caller frees the handle.
HGLOBAL Rgb24(int w, int h, uint8_t seed)
{
  HGLOBAL g = TestDib(w, h, 24);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  uint8_t *p = TestDibBits(bi);
  for (size_t i = 0; i < TestDibStride(w, 24) * h; i++) p[i] = (uint8_t)(seed + i * 7);
  GlobalUnlock(g);
  return g;
}

void WriteJpeg(const std::string &path, int w, int h, uint8_t seed)
{
  HGLOBAL dib = Rgb24(w, h, seed), record = GlobalAlloc(GHND, QXTIFF_RECORD_SIZE);
  ASSERT_NE(0, Qxtiff_WriteColour(path.c_str(), record, dib, NULL, 1)) << path;
  GlobalFree(dib);
  GlobalFree(record);
}

// A file that cannot be opened and an empty one both give "", so a caller comparing contents must
// first know that the file exists.
std::string FileBytes(const std::string &path)
{
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return "";
  std::string s;
  char b[4096];
  size_t n;
  while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
  fclose(f);
  return s;
}

int Exists(const std::string &path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string g_choix;
// Takes the place of the file chooser: it hands over g_choix, and an empty g_choix plays the user
// cancelling. The path buffer must hold MAX_PATH characters.
int ChoixTest(HWND, const char *, char *path)
{
  snprintf(path, MAX_PATH, "%s", g_choix.c_str());
  return !g_choix.empty();
}

class PhotosTest : public ::testing::Test {
protected:
  void SetUp() override { Dossier("photos"); }
  void TearDown() override
  {
    // The loaded photo, the chooser and the registry key are global to the program, so each is put
    // back here; otherwise the next test would start with them.
    ChargePhotoPatient(0);
    SetChoixFichierPhotoFn(NULL);
    SetClePhotosMigration(NULL);
    BtrLibReset();
    Vizova_Reset(nullptr);
    Vizova_SetDataDir(NULL);
  }
  void Dossier(const char *nom)
  {
    // The engine is reset before the folder changes, so that it keeps nothing from the previous
    // one. The migration test calls this again for each case, and needs the second practice
    // written below.
    BtrLibReset();
    dir_ = FreshDataDir(nom);
    Vizova_Reset(nullptr);
    Vizova_SetDataDir(dir_.c_str());
    Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un", "Cabinet deux"}).c_str());
  }
  std::string Image(int32_t n) { return DossierImagePatient(n); }
  /* The record as stored: PHOTOS2.DAT read through the former file's reader. */
  PhotoRecord Stocke(int32_t n)
  {
    // The record comes back with its paths as stored, marks included, whereas LitPhotos2 gives
    // them rebuilt. The reader expects the name PHOTOS.DAT, hence the temporary copy, removed
    // afterwards so that no old file is left in the folder.
    PhotoRecord r;
    memset(&r, 0, sizeof r);
    CopyFileA((dir_ + "PHOTOS2.DAT").c_str(), (dir_ + "PHOTOS.DAT").c_str(), FALSE);
    EXPECT_EQ(1, LitPhotosAncien(n, &r));
    DeleteFileA((dir_ + "PHOTOS.DAT").c_str());
    return r;
  }
  std::string dir_;
};

TEST_F(PhotosTest, PathMarksCompareWholeFolders)
{
  const std::string image = Image(12), radio = DossierRadioPatient(12);
  EXPECT_EQ(dir_ + "IMAGE\\12", image);
  EXPECT_EQ(dir_ + "XRAY\\12", radio);
  // '@' is for a file directly in the patient's IMAGE folder, '#' for one in the XRAY folder, 0
  // for anywhere else, a subfolder included. The folder of patient 123 begins with the text of
  // patient 12's, so comparing beginnings alone would mark it wrongly.
  const struct {
    std::string path;
    char mark;
  } kCases[] = {
      {image + "\\a.jpg", '@'},
      {radio + "\\a.jpg", '#'},
      {Image(123) + "\\a.jpg", 0},  /* 12 is not 123 */
      {DossierRadioPatient(123) + "\\a.jpg", 0},
      {image + "\\sous\\a.jpg", 0},
      {"D:\\ailleurs\\a.jpg", 0},
  };
  for (const auto &c : kCases) EXPECT_EQ(c.mark, MarqueCheminPhoto(c.path.c_str(), 12)) << c.path;
  std::string lower = image + "\\a.jpg";
  for (char &ch : lower) ch = (char)tolower((unsigned char)ch);
  EXPECT_EQ('@', MarqueCheminPhoto(lower.c_str(), 12)) << "without case";
}

TEST_F(PhotosTest, SlotsWrittenReadRebuiltAndTheLastClearedDeletesTheRecord)
{
  EXPECT_EQ(NULL, LitPhotos2(12)) << "no file yet";
  const std::string a = Image(12) + "\\1.jpg", b = DossierRadioPatient(12) + "\\pano.tif";
  ASSERT_EQ(1, EcritPhoto2(12, a.c_str(), 0)) << "the file is created";
  ASSERT_EQ(1, EcritPhoto2(12, b.c_str(), 1));
  const PhotoRecord r = Stocke(12);
  EXPECT_EQ(12, r.numero);
  // The mark takes the place of the path's first character and the rest is stored unchanged.
  EXPECT_EQ('@' + a.substr(1), std::string(r.chemin[0]));
  EXPECT_EQ('#' + b.substr(1), std::string(r.chemin[1]));
  EXPECT_EQ(0, r.chemin[2][0]);

  // The block is allocated for the caller, who releases it with free; NULL means that there is no
  // file or no record for this patient.
  char *block = LitPhotos2(12);
  ASSERT_TRUE(block != NULL);
  EXPECT_EQ(a, CheminSlotPhoto(block, 0));
  EXPECT_EQ(b, CheminSlotPhoto(block, 1));
  EXPECT_EQ("", CheminSlotPhoto(block, 2));
  EXPECT_EQ(0, block[PHOTO_BLOCK_LEN - 1]);
  // Unused places are filled with blanks, not zeros, because the photo page keeps the block as its
  // window text and a zero would cut it short.
  for (int i = 0; i < PHOTO_BLOCK_LEN - 1; i++) ASSERT_GE((unsigned char)block[i], 32) << i;
  EXPECT_EQ(2, CellulesPourBlocPhotos(block)) << "slot 1 filled, 2 and 3 blank: two cells";
  free(block);

  EXPECT_EQ(NULL, LitPhotos2(13)) << "another patient";
  // Clearing one slot leaves the record as long as another is filled.
  ASSERT_EQ(1, EffacePhoto2(12, 1));
  block = LitPhotos2(12);
  ASSERT_TRUE(block != NULL) << "slot 0 remains";
  EXPECT_EQ(1, CellulesPourBlocPhotos(block));
  free(block);
  ASSERT_EQ(1, EffacePhoto2(12, 0));
  EXPECT_EQ(NULL, LitPhotos2(12)) << "the last slot cleared deletes the record";
  // Nothing is left to clear, and the answer is 0 rather than 1.
  EXPECT_EQ(0, EffacePhoto2(12, 0));
}

TEST_F(PhotosTest, SlotsWrittenInsideATransactionWithTheMarker)
{
  // The marker is put in the data folder before the first write; writing, reading and clearing
  // must then give the same results as without it.
  ASSERT_EQ(1, Vizova_CreateTransactionMarker(dir_.c_str()));
  ASSERT_EQ(1, EcritPhoto2(12, "D:\\ailleurs\\x.jpg", 3));
  EXPECT_EQ("D:\\ailleurs\\x.jpg", std::string(Stocke(12).chemin[3])) << "a foreign path stored as chosen";
  char *block = LitPhotos2(12);
  // Only the file name survives the reading: "D:\ailleurs\x.jpg" becomes x.jpg in the IMAGE folder
  // of patient 12.
  EXPECT_EQ(Image(12) + "\\x.jpg", CheminSlotPhoto(block, 3)) << "read back in the IMAGE folder";
  // The highest filled slot decides, not the number of pictures: slot 3 alone already needs four
  // cells.
  EXPECT_EQ(4, CellulesPourBlocPhotos(block));
  free(block);
  ASSERT_EQ(1, EffacePhoto2(12, 3));
  EXPECT_EQ(NULL, LitPhotos2(12));
}

TEST(PhotosGeometry, FittedRectanglesAndCells)
{
  const RECT frame = {10, 20, 110, 70}; /* 100 × 50 */
  // The square is reduced to 50 × 50, leaving a margin of (100 - 50) / 2 = 25 each side: 10 + 25 =
  // 35. The wide one becomes 100 × 25, and its margin of 12.5 is cut to 12: 20 + 12 = 32. The tall
  // one would be 3 × 50 / 1600 wide, which is 0 in integers, so both sides fall on the centre, 60.
  const struct {
    int w, h;
    RECT want;
  } kCases[] = {
      {200, 100, {10, 20, 110, 70}},  /* same aspect: the frame */
      {100, 100, {35, 20, 85, 70}},   /* square: the height limits, centred */
      {400, 100, {10, 32, 110, 57}},  /* wide: the width limits */
      {3, 1600, {60, 20, 60, 70}},    /* very tall: no width left, still centred */
  };
  for (const auto &c : kCases) {
    const RECT r = AjustePhotoRect(&frame, c.w, c.h);
    EXPECT_TRUE(EqualRect(&r, &c.want)) << c.w << "x" << c.h << ": " << r.left << "," << r.top << "," << r.right << ","
                                        << r.bottom;
  }
  const RECT area = {100, 0, 300, 400};
  RECT c = CellulePhoto(&area, 1, 0, 50);
  EXPECT_TRUE(EqualRect(&c, &area));
  // With one or two cells the cell keeps the full height of 400 and the last argument has no
  // effect; the second cell starts at 100 + 200 / 2 = 200.
  c = CellulePhoto(&area, 2, 1, 50);
  const RECT right = {200, 0, 300, 400};
  EXPECT_TRUE(EqualRect(&c, &right));
  // Index 3 is the second column of the second row: left 200, top 50, one row of 50 high.
  c = CellulePhoto(&area, 4, 3, 50);
  const RECT last = {200, 50, 300, 100};
  EXPECT_TRUE(EqualRect(&c, &last)) << "rows of half the panel's height";
}

TEST(PhotosConversion, PaletteToRgb24On3By2)
{
  const int w = 3, h = 2;
  HGLOBAL g = TestDib(w, h, 8);
  BITMAPINFOHEADER *bi = (BITMAPINFOHEADER *)GlobalLock(g);
  // Two different resolutions, so that swapping or dropping one would show.
  bi->biXPelsPerMeter = 3937;
  bi->biYPelsPerMeter = 2000;
  RGBQUAD *t = (RGBQUAD *)(bi + 1);
  // Each channel follows its own rule, so exchanged channels are noticed: index 200 gives blue
  // 200, green 55, red 100.
  for (int i = 0; i < 256; i++) t[i] = RGBQUAD{(BYTE)i, (BYTE)(255 - i), (BYTE)(i / 2), 0};
  uint8_t *px = (uint8_t *)(t + 256);
  // Index 99 sits only in the padding, so a conversion that ignored the row alignment would carry
  // it into the picture.
  const uint8_t kIdx[2][4] = {{0, 10, 200, 99}, {255, 1, 2, 99}}; /* the 4th byte is row padding */
  memcpy(px, kIdx, sizeof kIdx);
  GlobalUnlock(g);

  HGLOBAL out = ConvertitEnRgb24(g);
  ASSERT_TRUE(out != NULL);
  const BITMAPINFOHEADER *o = (const BITMAPINFOHEADER *)GlobalLock(out);
  EXPECT_EQ(24, o->biBitCount);
  EXPECT_EQ(w, o->biWidth);
  EXPECT_EQ(h, o->biHeight);
  EXPECT_EQ(3937, o->biXPelsPerMeter);
  EXPECT_EQ(2000, o->biYPelsPerMeter);
  EXPECT_GE(GlobalSize(out), sizeof *o + 12u * h) << "rows of 9 bytes padded to 12";
  const uint8_t *d = (const uint8_t *)(o + 1);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      // Row y of the result is compared with row y of the source: the conversion keeps the row
      // order and does not flip the picture.
      const uint8_t i = kIdx[y][x];
      EXPECT_EQ(i, d[y * 12 + x * 3]) << x << "," << y << " blue";
      EXPECT_EQ(255 - i, d[y * 12 + x * 3 + 1]) << "green";
      EXPECT_EQ(i / 2, d[y * 12 + x * 3 + 2]) << "red";
    }
  GlobalUnlock(out);
  // The refused handle is still the caller's, and so is the source of the first conversion; both
  // are freed here.
  EXPECT_EQ(NULL, ConvertitEnRgb24(out)) << "a 24-bit picture is not converted";
  GlobalFree(out);
  GlobalFree(g);
}

TEST_F(PhotosTest, ChangedPhotoIsAValidJpegAndAFailedWriteKeepsTheOldOne)
{
  SetChoixFichierPhotoFn(ChoixTest);
  const std::string source = dir_ + "choisie.jpg";
  WriteJpeg(source, 64, 48, 3);
  g_choix = source;
  EXPECT_EQ(0, ChangePhotoPatient(NULL, 0)) << "no patient";
  ASSERT_EQ(1, ChangePhotoPatient(NULL, 12));
  const std::string photo = Image(12) + "\\PhotoPatient.jpg";
  ASSERT_TRUE(Exists(photo)) << "the folder made, the photo written";
  std::string output;
  // djpeg decodes the whole file and throws the result away; its exit code 0 is what proves the
  // JPEG readable.
  EXPECT_EQ(0, RunHostScript("djpeg -outfile /dev/null '" + HostPathOf(photo) + "'", &output, 20000)) << output;
  EXPECT_EQ(1, HasPhotoPatient());
  EXPECT_EQ(0, IsPhotoPatientDefaut());
  // The photo in memory has the width of the chosen picture, 64, so the change also loads it. The
  // lock taken here is released on the next line.
  EXPECT_EQ(64, ((BITMAPINFOHEADER *)GlobalLock(GetPhotoPatientImage()))->biWidth);
  GlobalUnlock(GetPhotoPatientImage());

  g_choix = dir_ + "absente.jpg";
  EXPECT_EQ(0, ChangePhotoPatient(NULL, 12)) << "an unreadable picture";
  g_choix = "";
  EXPECT_EQ(0, ChangePhotoPatient(NULL, 12)) << "cancelled";

  /* Another program holds the photo open: the replacement cannot be
   * written, and the photo stays as it was. */
  const std::string avant = FileBytes(photo);
  const std::string autre = dir_ + "autre.jpg";
  // A readable picture, so that the failure below can come only from the file being held.
  WriteJpeg(autre, 32, 32, 90);
  g_choix = autre;
  // Sharing reads only: others may open the photo to read it, but cannot write, delete or rename
  // it until the handle is closed.
  HANDLE held = CreateFileA(photo.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_EQ(0, ChangePhotoPatient(NULL, 12));
  CloseHandle(held);
  EXPECT_EQ(avant, FileBytes(photo)) << "the old photo is kept";
  EXPECT_EQ(0, RunHostScript("djpeg -outfile /dev/null '" + HostPathOf(photo) + "'", &output, 20000)) << output;
}

TEST_F(PhotosTest, ArchivedPhotosTakeTheFirstFreeNumber)
{
  // A missing folder answers 0, while an existing folder with no photo to move answers 1, as the
  // end of this test shows.
  EXPECT_EQ(0, ArchivePhotoPatient(NULL, 12)) << "no folder";
  const std::string folder = Image(12);
  ASSERT_EQ(1, CreateFolderTree(folder.c_str()));
  // Numbers 1 and 2 are taken, so the photo goes to 3 and the next free name is 4.
  WriteJpeg(folder + "\\Precedente (1) PhotoPatient.jpg", 8, 8, 1);
  WriteJpeg(folder + "\\Precedente (2) PhotoPatient.jpg", 8, 8, 2);
  WriteJpeg(folder + "\\PhotoPatient.jpg", 16, 8, 3);
  ASSERT_TRUE(ChargePhotoPatient(12) != NULL);
  EXPECT_EQ(1, ArchivePhotoPatient(NULL, 12));
  EXPECT_FALSE(Exists(folder + "\\PhotoPatient.jpg"));
  EXPECT_TRUE(Exists(folder + "\\Precedente (3) PhotoPatient.jpg"));
  EXPECT_EQ(folder + "\\Precedente (4) PhotoPatient.jpg", NomPhotoPrecedente(folder));
  EXPECT_EQ(1, ArchivePhotoPatient(NULL, 12)) << "nothing left to move";
}

TEST_F(PhotosTest, ImportedPicturesTakeNumberNames)
{
  const std::string other = Image(13);
  ASSERT_EQ(1, CreateFolderTree(other.c_str()));
  WriteJpeg(other + "\\portrait.jpg", 20, 10, 5);
  // The picture comes from patient 13's folder and is copied under the first free number.
  // Importing it a second time makes 2.jpg, while a file already in patient 12's folder is
  // returned as it is, without a copy.
  const std::string first = ImportePhotoPatient((other + "\\portrait.jpg").c_str(), 12);
  EXPECT_EQ(Image(12) + "\\1.jpg", first);
  std::string output;
  EXPECT_EQ(0, RunHostScript("djpeg -outfile /dev/null '" + HostPathOf(first) + "'", &output, 20000)) << output;
  EXPECT_EQ(Image(12) + "\\2.jpg", std::string(ImportePhotoPatient((other + "\\portrait.jpg").c_str(), 12)));
  EXPECT_EQ(first, std::string(ImportePhotoPatient(first.c_str(), 12))) << "already in the folder";
}

TEST(PhotosMigrationPath, OldPathsCutAfterTheExtension)
{
  const char *root = Vizova_ImageRoot();
  // The letter expected in place of '@' is the drive of the image root, or C when the root is
  // empty or begins with a backslash.
  const char drive = root && root[0] && root[0] != '\\' ? root[0] : 'C';
  const struct {
    // The extension is looked for in the file name, not at the first dot: "Dr.Martin" is left
    // alone and "a.jpgXYZ" is cut to "a.jpg". Blanks around the path are dropped.
    const char *stored;
    std::string want;
  } kCases[] = {
      {"C:\\Dr.Martin\\IMAGE\\12\\a.jpgXYZ", "C:\\Dr.Martin\\IMAGE\\12\\a.jpg"}, /* a dotted folder */
      {"  D:\\x\\b.tif  ", "D:\\x\\b.tif"},
      {"@:\\IMAGE\\12\\c.jpg", std::string(1, drive) + ":\\IMAGE\\12\\c.jpg"},
      {"", ""},
  };
  for (const auto &c : kCases) EXPECT_EQ(c.want, CheminPhotoAncien(c.stored, strlen(c.stored))) << c.stored;
}

TEST_F(PhotosTest, MigrationByRegistryFileAndPractice)
{
  const char kKey[] = "Software\\TalvoTests\\PhotosMigration";
  // The migration is pointed at a key of the tests' own, so the program's real mark is neither
  // read nor changed.
  SetClePhotosMigration(kKey);
  // Means that the registry value is not written at all, which the migration must tell apart from
  // 0.
  enum { MISSING = -1 };
  // The table comes down to one rule: the migration runs in practice 1 when the value is 0 or
  // PHOTOS2.DAT is missing. A value of 1 does not prevent it if the file is gone, and an existing
  // file prevents it when no value was written.
  const struct {
    int value;
    bool photos2;
    int practice;
    bool runs;
  } kCases[] = {
      {MISSING, false, 1, true},  {MISSING, true, 1, false}, {MISSING, false, 2, false},
      {0, true, 1, true},         {0, false, 2, false},      {1, true, 1, false},
      {1, false, 1, true},        {1, false, 2, false},
  };
  int n = 0;
  for (const auto &c : kCases) {
    SCOPED_TRACE(n);
    char name[32];
    snprintf(name, sizeof name, "photos-mig%d", n++);
    Dossier(name);
    ASSERT_EQ(1, Vizova_SwitchPractice(NULL, c.practice) != 0);
    ResetPatientsState();
    InsertPatientFixture(MakeClient(5, "MARTIN", "Paul", "5"));
    /* PHOTOS.DAT: patient 5's picture in another folder, slot 2. */
    const std::string ancienne = dir_ + "anciennes\\p5.jpg";
    ASSERT_EQ(1, CreateFolderTree((dir_ + "anciennes").c_str()));
    WriteJpeg(ancienne, 12, 12, 7);
    // PHOTOS.DAT is made by filling a new PHOTOS2.DAT and renaming it, as both hold the same
    // record. CreePhotos2 answers 0 on success, whereas EcritPhoto2 answers 1.
    ASSERT_EQ(0, CreePhotos2());
    // The "zz" after the extension has to be cut by the migration, or the picture would not be
    // found.
    ASSERT_EQ(1, EcritPhoto2(5, (ancienne + "zz").c_str(), 2));
    ASSERT_TRUE(MoveFileA((dir_ + "PHOTOS2.DAT").c_str(), (dir_ + "PHOTOS.DAT").c_str()));
    // Here the new file exists but has no record for patient 5, so a block read after the
    // migration can only come from it.
    if (c.photos2) {
      ASSERT_EQ(0, CreePhotos2());
    }
    // Removes the value left by the previous case; without this a MISSING case would find the old
    // mark.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    HKEY k;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &k, NULL));
    if (c.value != MISSING) {
      const DWORD v = (DWORD)c.value;
      RegSetValueExA(k, "MigrationPhotosPatientDone", 0, REG_DWORD, (const BYTE *)&v, sizeof v);
    }
    RegCloseKey(k);

    MigratePhotosPatient();
    char *block = LitPhotos2(5);
    EXPECT_EQ(c.runs, block != NULL);
    if (block) {
      // The picture is imported under the first free number, yet stays in slot 2, where the old
      // record had it.
      EXPECT_EQ(Image(5) + "\\1.jpg", CheminSlotPhoto(block, 2));
    }
    EXPECT_EQ(c.runs, (bool)Exists(Image(5) + "\\1.jpg"));
    free(block);
    DWORD v = 0, size = sizeof v;
    const LONG got = RegGetValueA(HKEY_LOCAL_MACHINE, kKey, "MigrationPhotosPatientDone", RRF_RT_REG_DWORD, NULL, &v, &size);
    if (c.runs) {
      EXPECT_EQ(1u, v) << "marked done";
    }
    if (c.practice != 1) {
      // Either the value is still absent, so the read fails, or it holds the number written before
      // the run.
      EXPECT_TRUE(got != ERROR_SUCCESS || v == (DWORD)c.value) << "practice 2 marks nothing";
    }
    BtrLibReset();
  }
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
}

}  // namespace
