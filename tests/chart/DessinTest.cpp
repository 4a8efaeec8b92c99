/* The drawing overlay: DESSIN.DAT written and read back, its bad records,
 * a failed save, the created file's create layout; the pointer input as
 * messages on a chart child 120; the palette's question on closing. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/chart/BoucheMain.h"
#include "C/chart/ChartServices.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/Dessin.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxbtrcl/BtrBase.h"
#include "res/ChartIds.h"
#include "res/DessinIds.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/PrintSupport.h"

namespace {

/* A shape of that kind with that payload. */
std::vector<uint8_t> Forme(int genre, std::vector<int16_t> mots, uint16_t mot, const char *texte = NULL,
                           COLORREF couleur = RGB(200, 0, 0))
{
  std::vector<uint8_t> f(DESSIN_ENTETE + 2 * mots.size() + (texte ? strlen(texte) : 0), 0);
  FormeDessin *h = (FormeDessin *)f.data();
  h->longueur = (uint32_t)f.size();
  h->genre = (uint16_t)genre;
  h->epaisseur = 3;
  h->couleur = couleur;
  h->mot = mot;
  memcpy(f.data() + DESSIN_ENTETE, mots.data(), 2 * mots.size());
  if (texte) memcpy(f.data() + DESSIN_ENTETE + 2 * mots.size(), texte, strlen(texte));
  return f;
}

/* One of every kind; the stroke with bit 15 of its payload word set. */
std::vector<std::vector<uint8_t>> ChaqueGenre(void)
{
  return {Forme(DESSIN_MAIN, {100, 100, 140, 120, 180, 90}, 0x8000 | 6), Forme(DESSIN_LIGNE, {300, 50, 500, 200}, 4),
          Forme(DESSIN_TEXTE, {700, 60}, 8, "Note\r\nok"), Forme(DESSIN_RECTANGLE, {900, 400, 1100, 600}, 4),
          Forme(DESSIN_ELLIPSE, {1200, 420, 1400, 560}, 4), Forme(DESSIN_SYMBOLE, {232, 200, 450, 60, 60}, 5)};
}

class DessinTest : public ChartTest {
protected:
  void SetUp() override
  {
    ChartTest::SetUp();
    ResetEtatDessin();
  }
  void TearDown() override
  {
    if (GetEtatDessin()->palette) DestroyWindow(GetEtatDessin()->palette);
    GetEtatBoucheMain()->dessinEnCours = 0;
    ResetEtatDessin();
    ChartTest::TearDown();
  }
  static void Ajoute(const std::vector<std::vector<uint8_t>> &formes)
  {
    for (const auto &f : formes) ASSERT_EQ(1, AjouteFormeDessin((const FormeDessin *)f.data()));
  }
  static std::vector<std::vector<uint8_t>> Charge(void)
  {
    std::vector<std::vector<uint8_t>> out;
    for (int k = 1; k <= NbFormesDessin(); k++) {
      const uint8_t *f = (const uint8_t *)FormeDessinN(k);
      out.emplace_back(f, f + FormeDessinN(k)->longueur);
    }
    return out;
  }
  /* A raw record of DESSIN.DAT, written past the program. */
  void EcritBrut(int32_t patient, uint16_t sequence, const std::vector<uint8_t> &forme)
  {
    char pos[BTR_POSBLOCK_SIZE] = {0};
    std::string chemin = dir_ + "DESSIN.DAT";
    char cle[MAX_PATH];
    strcpy(cle, chemin.c_str());
    char tampon[28];
    uint16_t n = sizeof tampon;
    ASSERT_EQ(B_OK, BtrRawCall(B_OPEN, pos, tampon, &n, cle, 0));
    std::vector<uint8_t> rec(8 + forme.size());
    DessinRec k = {patient, 0, sequence};
    memcpy(rec.data(), &k, 8);
    memcpy(rec.data() + 8, forme.data(), forme.size());
    n = (uint16_t)rec.size();
    EXPECT_EQ(B_OK, BtrRawCall(B_INSERT, pos, rec.data(), &n, &k, 0));
    BtrRawCall(B_CLOSE, pos, NULL, &n, NULL, 0);
  }
};

TEST_F(DessinTest, EveryKindComesBackInOrderWithBit15Cleared)
{
  auto formes = ChaqueGenre();
  Ajoute(formes);
  ASSERT_EQ(1, EnregistreDessinPatient());
  EXPECT_EQ(0, DessinModifie());
  /* another patient's drawing next to it is not touched */
  GetPatientsState()->client.numero = PATIENT + 1;
  LibereDessinPatient();
  Ajoute({formes[1]});
  ASSERT_EQ(1, EnregistreDessinPatient());
  GetPatientsState()->client.numero = PATIENT;
  LibereDessinPatient();
  ASSERT_EQ(1, ChargeDessinPatient());
  formes[0][16 + 1] &= 0x7F;
  EXPECT_EQ(formes, Charge());
  /* saved again with one shape fewer: the file holds the new drawing only */
  SupprimeFormeDessin(1);
  ASSERT_EQ(1, EnregistreDessinPatient());
  LibereDessinPatient();
  ASSERT_EQ(1, ChargeDessinPatient());
  EXPECT_EQ(5, NbFormesDessin());
  EXPECT_EQ(DESSIN_LIGNE, FormeDessinN(1)->genre);
}

/* No shape: the records go and the save answers 0. A patient with no record
 * loads an empty drawing (1) while records follow its key, and 0 when none
 * does. The patient's deletion removes them too. */
TEST_F(DessinTest, EmptyDrawingsAndMissingRecords)
{
  Ajoute(ChaqueGenre());
  ASSERT_EQ(1, EnregistreDessinPatient());
  LibereDessinPatient();
  EXPECT_EQ(0, EnregistreDessinPatient());
  EXPECT_EQ(0, ChargeDessinPatient());
  EXPECT_EQ(0, NbFormesDessin());
  GetPatientsState()->client.numero = PATIENT + 5;
  Ajoute({ChaqueGenre()[1]});
  ASSERT_EQ(1, EnregistreDessinPatient());
  GetPatientsState()->client.numero = PATIENT;
  EXPECT_EQ(1, ChargeDessinPatient());
  EXPECT_EQ(0, NbFormesDessin());
  GetPatientsState()->client.numero = PATIENT + 5;
  EXPECT_EQ(1, EffaceDessinPatient());
  EXPECT_EQ(0, ChargeDessinPatient());
}

/* Records whose kind, length, payload word or text count do not hold
 * together are skipped; the sound ones around them load. */
TEST_F(DessinTest, BadRecordsAreSkipped)
{
  Ajoute({ChaqueGenre()[1]});
  ASSERT_EQ(1, EnregistreDessinPatient());
  auto inconnu = Forme(7, {1, 2, 3, 4}, 4);
  auto longueur = Forme(DESSIN_LIGNE, {1, 2, 3, 4}, 4);
  ((FormeDessin *)longueur.data())->longueur = 60000;
  auto texte = Forme(DESSIN_TEXTE, {1, 2}, 900, "abc");
  auto points = Forme(DESSIN_MAIN, {1, 2, 3, 4}, 40);
  auto court = Forme(DESSIN_SYMBOLE, {74, 1, 2}, 5);
  uint16_t s = 2;
  for (const auto &f : {inconnu, longueur, texte, points, court}) EcritBrut(PATIENT, s++, f);
  EcritBrut(PATIENT, s, ChaqueGenre()[3]);
  ASSERT_EQ(1, ChargeDessinPatient());
  ASSERT_EQ(2, NbFormesDessin());
  EXPECT_EQ(DESSIN_LIGNE, FormeDessinN(1)->genre);
  EXPECT_EQ(DESSIN_RECTANGLE, FormeDessinN(2)->genre);
}

/* A shape that cannot be written (a stroke without points is shorter than
 * the record's fixed part) fails the save as a whole: the file keeps the
 * drawing it had, the save answers 0, the edits stay marked modified. */
TEST_F(DessinTest, AFailedInsertKeepsTheOldDrawing)
{
  auto formes = ChaqueGenre();
  formes[0][17] &= 0x7F;
  Ajoute(formes);
  ASSERT_EQ(1, EnregistreDessinPatient());
  Ajoute({Forme(DESSIN_LIGNE, {1, 1, 9, 9}, 4), Forme(DESSIN_MAIN, {}, 0)});
  GetEtatDessin()->modifie = 1;
  AttendErreur();
  EXPECT_EQ(0, EnregistreDessinPatient());
  EXPECT_EQ(1, DessinModifie());
  LibereDessinPatient();
  ASSERT_EQ(1, ChargeDessinPatient());
  EXPECT_EQ(formes, Charge());
}

/* The file is created as specified when it is missing, and a create that
 * finds it made meanwhile opens it (nothing replaced). */
TEST_F(DessinTest, TheCreatedFileHasItsCreateLayout)
{
  Ajoute({ChaqueGenre()[1]});
  ASSERT_EQ(1, EnregistreDessinPatient());
  char pos[BTR_POSBLOCK_SIZE] = {0};
  char cle[MAX_PATH];
  strcpy(cle, (dir_ + "DESSIN.DAT").c_str());
  char tampon[28];
  uint16_t n = sizeof tampon;
  ASSERT_EQ(B_OK, BtrRawCall(B_OPEN, pos, tampon, &n, cle, 0));
  BtrRawCreateSpec spec;
  memset(&spec, 0, sizeof spec);
  n = sizeof spec;
  ASSERT_EQ(B_OK, BtrRawCall(B_STAT, pos, &spec, &n, cle, -2));
  BtrRawCall(B_CLOSE, pos, NULL, &n, NULL, 0);
  EXPECT_EQ(28, spec.file.recordLength);
  EXPECT_EQ(1024, spec.file.pageSize);
  EXPECT_EQ(1, spec.file.keyCount);
  EXPECT_EQ(BFF_VARIABLE, spec.file.fileFlags & BFF_VARIABLE);
  const uint16_t segments[3][3] = {{1, 4, 0x16}, {5, 2, 0x16}, {7, 2, 0x06}};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(segments[i][0], spec.parts[i].position) << i;
    EXPECT_EQ(segments[i][1], spec.parts[i].length) << i;
    /* the engine keeps the modifiable and further-segment bits */
    EXPECT_EQ(segments[i][2] & 0x12, spec.parts[i].flags & 0x12) << i;
  }
  /* a create meeting the file made by another workstation keeps its records */
  EXPECT_EQ(1, ChargeDessinPatient());
  EXPECT_EQ(1, NbFormesDessin());
}

/* ---- The pointer on a chart child 120 ---- */
class DessinSourisTest : public DessinTest {
protected:
  void SetUp() override
  {
    DessinTest::SetUp();
    ASSERT_EQ(1, RegisterBoucheClass(GetModuleHandleA(NULL)));
    bmp_ = LoadLibraryA("qxbmp32.dll");
    GetAppHandles()->hBmpInst = bmp_;
    GetFrameState()->options.clrDent = RGB(255, 255, 210);
    GetFrameState()->options.clrLact = RGB(255, 255, 255);
    parent_ = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 820, 380, NULL, NULL, NULL, NULL);
    schema_ = CreateWindowA(ClasseSchemaBouche, "", WS_CHILD | WS_VISIBLE, 10, 10, 800, 360, parent_,
                            (HMENU)(INT_PTR)IDC_SCHEMA_PRINCIPAL, GetModuleHandleA(NULL), NULL);
    ASSERT_TRUE(schema_ != NULL);
    GetEtatBoucheMain()->dessinEnCours = 1;
    GuiPump();
  }
  void TearDown() override
  {
    DestroyWindow(parent_);
    GuiPump();
    GetAppHandles()->hBmpInst = NULL;
    if (bmp_) FreeLibrary(bmp_);
    DessinTest::TearDown();
  }
  void Envoie(UINT msg, int x, int y, WPARAM keys = 0) { SendMessageA(schema_, msg, keys, MAKELPARAM(x, y)); }
  void Glisse(int x0, int y0, int x1, int y1)
  {
    Envoie(WM_LBUTTONDOWN, x0, y0, MK_LBUTTON);
    Envoie(WM_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2, MK_LBUTTON);
    Envoie(WM_MOUSEMOVE, x1, y1, MK_LBUTTON);
    Envoie(WM_LBUTTONUP, x1, y1);
  }
  const int16_t *Charge(int k) { return (const int16_t *)((const uint8_t *)FormeDessinN(k) + DESSIN_ENTETE); }
  HWND parent_ = NULL, schema_ = NULL;
  HMODULE bmp_ = NULL;
};

TEST_F(DessinSourisTest, ReleasedWhereItStarted)
{
  EtatDessin *e = GetEtatDessin();
  e->outil = DESSIN_LIGNE;
  GuiPressRelease(schema_, 200, 100);
  ASSERT_EQ(1, NbFormesDessin());
  EXPECT_EQ(DESSIN_LIGNE, FormeDessinN(1)->genre);
  EXPECT_EQ(26u, FormeDessinN(1)->longueur);
  EXPECT_EQ(Charge(1)[0], Charge(1)[2]);
  EXPECT_EQ(Charge(1)[1], Charge(1)[3]);
  for (int outil : {DESSIN_RECTANGLE, DESSIN_ELLIPSE}) {
    e->outil = outil;
    GuiPressRelease(schema_, 300, 100);
    EXPECT_EQ(1, NbFormesDessin()) << outil;
    Glisse(300, 100, 360, 160);
    ASSERT_EQ(2, NbFormesDessin()) << outil;
    EXPECT_EQ(outil, FormeDessinN(2)->genre);
    EXPECT_LT(Charge(2)[0], Charge(2)[2]);
    EXPECT_LT(Charge(2)[1], Charge(2)[3]);
    SupprimeFormeDessin(2);
  }
  EXPECT_EQ(1, DessinModifie());
}

/* A right press begins a stroke like a left one, but only moves with the
 * left button held add points; in symbol mode without a symbol a press
 * places nothing, with one it places it centred. */
TEST_F(DessinSourisTest, ButtonsAndSymbolMode)
{
  EtatDessin *e = GetEtatDessin();
  e->outil = DESSIN_MAIN;
  Envoie(WM_RBUTTONDOWN, 100, 100, MK_RBUTTON);
  Envoie(WM_MOUSEMOVE, 120, 110, MK_RBUTTON);
  ASSERT_EQ(1, NbFormesDessin());
  EXPECT_EQ(2, FormeDessinN(1)->mot);
  Envoie(WM_MOUSEMOVE, 140, 120, MK_LBUTTON | MK_RBUTTON);
  Envoie(WM_RBUTTONUP, 140, 120);
  EXPECT_EQ(4, FormeDessinN(1)->mot);
  EXPECT_EQ(0, e->suivi);
  Envoie(WM_MOUSEMOVE, 160, 130, MK_LBUTTON);
  EXPECT_EQ(4, FormeDessinN(1)->mot);

  e->modeSymbole = 1;
  e->symbole = 0;
  GuiPressRelease(schema_, 300, 200);
  EXPECT_EQ(1, NbFormesDessin());
  e->symbole = 74;
  GuiPressRelease(schema_, 300, 200);
  ASSERT_EQ(2, NbFormesDessin());
  EXPECT_EQ(DESSIN_SYMBOLE, FormeDessinN(2)->genre);
  EXPECT_EQ(74, Charge(2)[0]);
  EXPECT_GT(Charge(2)[3], 0);
  EXPECT_NEAR(600, Charge(2)[1] + Charge(2)[3] / 2, 2); /* 300 px is 600 chart units */
}

/* "abc", blanks and a line break are stored as the 3 characters "abc". */
TEST_F(DessinSourisTest, TextEntry)
{
  GetEtatDessin()->outil = DESSIN_TEXTE;
  GuiPressRelease(schema_, 100, 60);
  HWND edit = GetDlgItem(schema_, DESSIN_ID_TEXTE);
  ASSERT_TRUE(edit != NULL);
  SetWindowTextA(edit, "abc   \r\n");
  GuiPressRelease(schema_, 400, 200);
  EXPECT_TRUE(GetDlgItem(schema_, DESSIN_ID_TEXTE) == NULL);
  ASSERT_EQ(1, NbFormesDessin());
  EXPECT_EQ(25u, FormeDessinN(1)->longueur);
  EXPECT_EQ(3, FormeDessinN(1)->mot);
  EXPECT_EQ(0, memcmp((const char *)(Charge(1) + 2), "abc", 3));
  /* an entry with blanks only makes no shape */
  GuiPressRelease(schema_, 100, 60);
  SetWindowTextA(GetDlgItem(schema_, DESSIN_ID_TEXTE), "  \r\n");
  GuiPressRelease(schema_, 100, 60);
  EXPECT_EQ(1, NbFormesDessin());
}

/* The selection tool on a spot covered by shapes 1 and 2 selects 1, 2, 1;
 * Ctrl+click deletes the selected shape only when it is the first under
 * the point. */
TEST_F(DessinSourisTest, SelectionCyclesAndCtrlClick)
{
  Ajoute({Forme(DESSIN_RECTANGLE, {100, 100, 400, 300}, 4), Forme(DESSIN_RECTANGLE, {200, 150, 500, 350}, 4),
          Forme(DESSIN_ELLIPSE, {1000, 100, 1200, 300}, 4)});
  EtatDessin *e = GetEtatDessin();
  e->outil = DESSIN_SELECTION;
  const int x = 150, y = 100; /* chart (300, 200) */
  for (int attendu : {1, 2, 1, 2}) {
    GuiPressRelease(schema_, x, y);
    EXPECT_EQ(attendu, e->selection);
  }
  /* selected 2: Ctrl+click finds 1 first, nothing goes */
  Envoie(WM_LBUTTONDOWN, x, y, MK_LBUTTON | MK_CONTROL);
  Envoie(WM_LBUTTONUP, x, y, MK_CONTROL);
  EXPECT_EQ(3, NbFormesDessin());
  GuiPressRelease(schema_, x, y);
  ASSERT_EQ(1, e->selection);
  Envoie(WM_LBUTTONDOWN, x, y, MK_LBUTTON | MK_CONTROL);
  Envoie(WM_LBUTTONUP, x, y, MK_CONTROL);
  ASSERT_EQ(2, NbFormesDessin());
  EXPECT_EQ(0, e->selection);
  EXPECT_EQ(200, Charge(1)[0]);
  /* a spot under shape 2 only (now the last): selected, then kept */
  GuiPressRelease(schema_, 550, 100);
  EXPECT_EQ(2, e->selection);
  GuiPressRelease(schema_, 550, 100);
  EXPECT_EQ(2, e->selection);
  /* a spot covered by shape 1 only, of two: the second click deselects */
  GuiPressRelease(schema_, 240, 170);
  EXPECT_EQ(1, e->selection);
  GuiPressRelease(schema_, 240, 170);
  EXPECT_EQ(0, e->selection);
}

/* The chart with one shape of every kind, and the palette. */
TEST_F(DessinSourisTest, TheChartWithEveryKindAndThePalette)
{
  Ajoute(ChaqueGenre());
  InvalidateRect(schema_, NULL, TRUE);
  UpdateWindow(schema_);
  GuiPump(50);
  GuiSaveScreenshot(parent_, "dessin-schema");
  std::vector<uint32_t> px = GuiScreenPixels(schema_);
  int rouges = 0;
  for (uint32_t p : px) rouges += p == 0xC80000;
  EXPECT_GT(rouges, 50);
  ASSERT_EQ(1, AfficheOutilsDessin(parent_, 1));
  HWND palette = GetEtatDessin()->palette;
  ASSERT_TRUE(palette != NULL);
  EXPECT_EQ(6, GuiItemCount(palette, IDC_DESSIN_TOOLS));
  EXPECT_EQ(16, GuiItemCount(palette, IDC_DESSIN_COLOURS));
  EXPECT_EQ(3, GuiItemCount(palette, IDC_DESSIN_WIDTHS));
  EXPECT_EQ(46, GuiItemCount(palette, IDC_DESSIN_SYMBOLS));
  EXPECT_FALSE(GuiIsEnabled(palette, IDC_DESSIN_DELETE_ONE));
  GuiSelect(palette, IDC_DESSIN_TOOLS, 4);
  EXPECT_EQ(DESSIN_RECTANGLE, GetEtatDessin()->outil);
  GuiSelect(palette, IDC_DESSIN_COLOURS, 12);
  EXPECT_EQ(12, GetEtatDessin()->couleur);
  GuiSelect(palette, IDC_DESSIN_WIDTHS, 2);
  EXPECT_EQ(5, GetEtatDessin()->epaisseur);
  GuiPump(50);
  GuiSaveScreenshot(palette, "dessin-palette-601");
}

/* Closing with unsaved changes asks 241: No keeps the palette and the
 * edits, Yes shows the drawing as last saved. */
TEST_F(DessinSourisTest, ClosingThePaletteAsksBeforeDroppingChanges)
{
  Ajoute({ChaqueGenre()[1]});
  ASSERT_EQ(1, EnregistreDessinPatient());
  ASSERT_EQ(1, AfficheOutilsDessin(parent_, 1));
  GetEtatDessin()->outil = DESSIN_LIGNE;
  Glisse(100, 100, 200, 150);
  ASSERT_EQ(2, NbFormesDessin());
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, AfficheOutilsDessin(parent_, 0));
  EXPECT_TRUE(GetEtatDessin()->palette != NULL);
  EXPECT_EQ(2, NbFormesDessin());
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, AfficheOutilsDessin(parent_, 0));
  EXPECT_TRUE(GetEtatDessin()->palette == NULL);
  EXPECT_EQ(1, NbFormesDessin());
}

}  // namespace

namespace {

/* The chart's print drawing carries the overlay: a text shape comes back
 * from the printed page. */
TEST_F(DessinTest, TheOverlayPrintsWithTheChart)
{
  Ajoute({Forme(DESSIN_TEXTE, {300, 380}, 15, "Fracture 36 ok"), ChaqueGenre()[3]});
  TestPrinterOutput out("dessin-impression");
  ASSERT_TRUE(out.Ready()) << out.Problem();
  HDC dc = CreateDCA("WINSPOOL", "PDF", NULL, NULL);
  ASSERT_TRUE(dc != NULL);
  DOCINFOA di = {sizeof di, "dessin-impression", NULL, NULL, 0};
  ASSERT_GT(StartDocA(dc, &di), 0);
  StartPage(dc);
  RECT r = {200, 200, GetDeviceCaps(dc, HORZRES) - 200, GetDeviceCaps(dc, VERTRES) / 2};
  DessineSchemaImpression(dc, &r, 2, 1);
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  const std::string pdf = out.WaitForPdf();
  ASSERT_FALSE(pdf.empty());
  EXPECT_NE(std::string::npos, PdfText(pdf).find("Fracture 36 ok")) << PdfText(pdf);
}

}  // namespace
