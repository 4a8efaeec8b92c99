/* The "bouche" schema children painted for a fixture patient under the test
 * display: lists 130, 131 and 132, one and two schemas, screenshots kept in
 * <bin>/screenshots; an absent tooth looks unlike a present one; the
 * off-screen bitmap follows the child's size. */
#include <gtest/gtest.h>
#include <shlobj.h>

#include "C/chart/ChartImagingLink.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/Qschm.h"
#include "res/ChartIds.h"
#include "tests/chart/ChartFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestCanvas.h"

namespace {

// Prepares a registered schema class, the tooth colours, a patient with known acts and a bare
// parent window. Each test then makes the children it needs with Enfant and reads back what they
// painted, mostly through Couronne.
class BoucheTest : public ChartTest {
protected:
  void SetUp() override
  {
    ChartTest::SetUp();
    ASSERT_EQ(1, RegisterBoucheClass(GetModuleHandleA(NULL)));
    GetFrameState()->options.clrDent = RGB(255, 255, 210);
    GetFrameState()->options.clrLact = RGB(255, 255, 255);
    Patient();
    parent_ = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 820, 560, NULL, NULL, NULL, NULL);
  }
  void TearDown() override
  {
    DestroyWindow(parent_);
    GuiPump();
    ChartTest::TearDown();
  }
  // The identifier decides the list a new child starts with: IDC_SCHEMA_PRINCIPAL shows the acts,
  // IDC_SCHEMA_DOUBLE the plan. The children are destroyed with parent_.
  HWND Enfant(int id, int y, int w, int h)
  {
    HWND c = CreateWindowA(ClasseSchemaBouche, "", WS_CHILD | WS_VISIBLE, 10, y, w, h, parent_, (HMENU)(INT_PTR)id,
                           GetModuleHandleA(NULL), NULL);
    return c;
  }
  /* The fixture mouth: 18 absent, 55 deciduous, 16 crowned, 26 filled, 36
   * planned, a note on 46, 11 moved sideways. */
  void Patient(void)
  {
    // The last argument sorts the line into a list: 'i' belongs to the initial state, '*' to the
    // plan, and a line without it is a current act.
    soinW s = Ligne(JOUR, 1, {18}, 'i');
    s.codeGraphique = 2;
    Stocke(s);
    s = Ligne(JOUR, 2, {55}, 'i');
    s.codeGraphique = 1;
    Stocke(s);
    s = Ligne(JOUR, 3, {16});
    s.codeGraphique = 12;
    s.couleur = RGB(212, 175, 55);
    Stocke(s);
    s = Ligne(JOUR, 4, {26});
    s.codeGraphique = 4;
    s.styleDessin = 0x20 | 0x01;
    s.couleur = RGB(40, 90, 200);
    Stocke(s);
    s = Ligne(JOUR, 5, {36}, '*');
    s.codeGraphique = 12;
    s.couleur = RGB(0, 150, 0);
    Stocke(s);
    s = Ligne(JOUR, 6, {46});
    memcpy(s.codeActe, "OBS   ", 6);
    s.codeGraphique = 0;
    s.marqueObs = 'O';
    Stocke(s);
    ASSERT_EQ(1, Reconstruit());
    // Set on the rebuilt state, after Reconstruit, because no stored line carries the move.
    GetEtatSchema()->EtatDent[0][0] |= 0x01;
  }
  /* The colour at the centre of a tooth's crown as painted in the child. */
  COLORREF Couronne(HWND enfant, int q, int t)
  {
    RECT b, client;
    int dbl = GetEtatSchema()->ModeSchemaDouble;
    QschmBoite(dbl, q, t, &b);
    GetClientRect(enfant, &client);
    HDC dc = GetDC(enfant);
    int sauve = SaveDC(dc);
    QschmMapping(dc, &client, dbl);
    // Upper teeth (quadrants 0 and 1) have the crown at the bottom of their box, lower ones at the
    // top, so the point is taken 60 units in from that edge.
    POINT p = {(b.left + b.right) / 2, q < 2 ? b.bottom - 60 : b.top + 60};  /* clear of the note marker */
    LPtoDP(dc, &p, 1);
    // GetPixel takes logical coordinates and p is now in pixels. The mapping must be undone first,
    // or the point would be scaled a second time.
    RestoreDC(dc, sauve);
    COLORREF c = GetPixel(dc, p.x, p.y);
    ReleaseDC(enfant, dc);
    return c;
  }
  HWND parent_;
};

}  // namespace

TEST_F(BoucheTest, OneSchemaInEachList)
{
  HWND c = Enfant(IDC_SCHEMA_PRINCIPAL, 10, 800, 360);
  ASSERT_TRUE(c);
  EXPECT_EQ(SCHEMA_MODE_ACTES, GetModeListeSchema(c));
  const struct {
    int mode;
    const char *nom;
  } listes[] = {{SCHEMA_MODE_ACTES, "schema-actes"}, {SCHEMA_MODE_INITIAL, "schema-initial"}, {SCHEMA_MODE_PLAN, "schema-plan"}};
  for (const auto &l : listes) {
    SetModeListeSchema(c, l.mode);
    InvalidateRect(c, NULL, FALSE);
    // Paints at once, so the colours read below are those of the list just chosen and not of the
    // previous one.
    UpdateWindow(c);
    GuiPump();
    EXPECT_NE("", GuiSaveScreenshot(parent_, l.nom));
    // The index is the tooth's last digit less one: 18 is index 7 of quadrant 0, 17 is index 6 and
    // 16 is index 5.
    COLORREF absente = Couronne(c, 0, 7), presente = Couronne(c, 0, 6);
    EXPECT_EQ(RGB(255, 255, 210), presente) << l.nom << ": 17 in the tooth colour";
    EXPECT_NE(presente, absente) << l.nom << ": 18 is absent";
    if (l.mode != SCHEMA_MODE_INITIAL) {
      EXPECT_EQ(RGB(212, 175, 55), Couronne(c, 0, 5)) << l.nom << ": 16 crowned";
    }
  }
  // The loop ended on the plan, so the lambda goes back to the initial list and repaints before
  // the colour is read.
  EXPECT_NE(RGB(212, 175, 55), [&] {
    SetModeListeSchema(c, SCHEMA_MODE_INITIAL);
    InvalidateRect(c, NULL, FALSE);
    UpdateWindow(c);
    return Couronne(c, 0, 5);
  }()) << "the initial schema leaves the current acts out";
}

/* A tooth whose list draws one act again later: its picture is the one of
 * the list without the earlier drawing (a filling, a crown over it, the
 * same filling again, another face: the crown, the filling, the face), the
 * filling on top of the crown. Patient 78 holds the shorter list. */
TEST_F(BoucheTest, AnActDrawnAgainLaterPaintsAsTheLastDrawingAlone)
{
  const COLORREF bleu = RGB(40, 90, 200), or_ = RGB(212, 175, 55), vert = RGB(0, 150, 0);
  struct Acte {
    uint16_t code, faces;
    COLORREF c;
  };
  const Acte obturation = {4, QSCHM_FACE_OCCLUSALE, bleu}, couronne = {12, 0, or_}, face = {4, QSCHM_FACE_MESIALE, vert};
  auto image = [&](int32_t patient, std::vector<Acte> actes) {
    // The lines all have the same date, so rising numbers give them their order. Starting at 100
    // times the patient's number keeps the two patients' lines apart: the first of patient 78 is
    // 7801.
    int32_t num = 100 * patient;
    for (const Acte &a : actes) {
      soinW s = Ligne(JOUR, ++num, {27});
      s.numPatient = patient;
      s.codeGraphique = a.code;
      s.styleDessin = a.faces;
      s.couleur = (int32_t)a.c;
      Stocke(s);
    }
    // The patient has to be current before the rebuild, which otherwise would not take up his
    // lines.
    GetPatientsState()->client.numero = patient;
    EXPECT_EQ(1, Reconstruit());
    Canvas c(800, 360);
    RECT client = {0, 0, 800, 360};
    QschmMapping(c.dc(), &client, 0);
    DessineDentSchema(c.dc(), 1, 6, 1, SCHEMA_MODE_ACTES, 1, 1, 0);
    return c.Pixels();
  };
  std::vector<DWORD> longue = image(PATIENT, {obturation, couronne, obturation, face});
  std::vector<DWORD> courte = image(78, {couronne, obturation, face});
  int bleus = 0;
  // The filling's RGB(40, 90, 200) is 28, 5A, C8 in hexadecimal. The mask drops the fourth byte,
  // which holds no colour.
  for (DWORD p : longue) bleus += (p & 0xFFFFFF) == 0x285AC8; /* DIB order: 0x00RRGGBB */
  // Equal pictures alone would prove little: two blank ones would also match.
  EXPECT_GT(bleus, 0) << "the filling shows over the crown";
  EXPECT_TRUE(longue == courte);
}

TEST_F(BoucheTest, TwoSchemas)
{
  // Set before the children are made and painted, since the boxes and the mapping depend on it;
  // Couronne reads the same value.
  GetEtatSchema()->ModeSchemaDouble = 1;
  HWND haut = Enfant(IDC_SCHEMA_PRINCIPAL, 10, 800, 260);
  HWND bas = Enfant(IDC_SCHEMA_DOUBLE, 280, 800, 260);
  EXPECT_EQ(SCHEMA_MODE_PLAN, GetModeListeSchema(bas));
  UpdateWindow(haut);
  UpdateWindow(bas);
  GuiPump();
  EXPECT_NE("", GuiSaveScreenshot(parent_, "schema-double"));
  EXPECT_NE(Couronne(haut, 0, 6), Couronne(haut, 0, 7));
  EXPECT_EQ(RGB(0, 150, 0), Couronne(bas, 2, 5)) << "36 planned, in the plan schema";
}

TEST_F(BoucheTest, GrowingDropsTheOffScreenBitmapShrinkingKeepsIt)
{
  HWND c = Enfant(IDC_SCHEMA_PRINCIPAL, 10, 400, 180);
  UpdateWindow(c);
  HBITMAP b = GetEtatSchema()->BitmapSchema[0];
  ASSERT_TRUE(b);
  MoveWindow(c, 10, 10, 300, 150, TRUE);
  EXPECT_EQ(b, GetEtatSchema()->BitmapSchema[0]) << "smaller: kept";
  // One side too large is enough: 500 exceeds the first width of 400, although 150 is still less
  // than the height of 180.
  MoveWindow(c, 10, 10, 500, 150, TRUE);
  EXPECT_EQ(NULL, GetEtatSchema()->BitmapSchema[0]) << "wider: dropped";
  UpdateWindow(c);
  EXPECT_TRUE(GetEtatSchema()->BitmapSchema[0]) << "made again on the next paint";
}

TEST_F(BoucheTest, TheDraggedActsImage)
{
  HWND c = Enfant(IDC_SCHEMA_PRINCIPAL, 10, 800, 360);
  UpdateWindow(c);
  // The last argument is the position of the act among the tooth's lines. 16 has one line, so 0
  // gives an image and 1 gives NULL, as does quadrant 4, beyond the range 0 to 3. The caller
  // deletes the bitmap.
  HBITMAP b = CreeImageGlisseActe(c, 0, 5, 0);   /* 16's crown */
  ASSERT_TRUE(b);
  BITMAP bm;
  GetObjectA(b, sizeof bm, &bm);
  EXPECT_EQ(50 + 4, bm.bmWidth) << "the box (100 units at half scale), 4 pixels wider";
  DeleteObject(b);
  EXPECT_EQ(NULL, CreeImageGlisseActe(c, 0, 5, 1)) << "no such line";
  EXPECT_EQ(NULL, CreeImageGlisseActe(c, 4, 0, 0));
}

TEST_F(BoucheTest, ToothHistoryItemsShowAmountsExceptOnTheMarker)
{
  HWND fenetre = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 60, NULL, NULL, NULL, NULL);
  // Limits of the six columns. Each child from 102 to 107 runs from one limit to the next, and the
  // last, 450 to 600, is the amount's column.
  const int x[] = {0, 20, 120, 300, 380, 450, 600};
  for (int i = 0; i < 6; i++)
    CreateWindowA("STATIC", "", WS_CHILD, x[i], 0, x[i + 1] - x[i], 10, fenetre, (HMENU)(INT_PTR)(102 + i), NULL, NULL);
  HWND liste = CreateWindowA("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 0, 20, 600, 40, fenetre, (HMENU)101,
                             NULL, NULL);
  // Draws one line as the list would and returns the number of inked pixels in the amount's
  // column. The line goes through the shared record into the index, and the entry just added is
  // the last one, hence nb - 1.
  auto colonneMontant = [&](const soinW &s) {
    *GetSoinW() = s;
    HGLOBAL ix = AjouteLigneIndexSchema(SCHEMA_MODE_ACTES, 0, 0, NULL);
    const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(ix);
    HGLOBAL paire = CreePaireLigne(p[GetEtatSchema()->IndexSoinsSchema[0].nb - 1].bloc, -1);
    GlobalUnlock(ix);
    Canvas canvas(600, 16);
    DRAWITEMSTRUCT di = {};
    di.CtlType = ODT_LISTBOX;
    di.itemID = 0;
    di.itemAction = ODA_DRAWENTIRE;
    di.hwndItem = liste;
    di.hDC = canvas.dc();
    SetRect(&di.rcItem, 0, 0, 600, 16);
    di.itemData = (ULONG_PTR)paire;
    DessineLigneHistoDent(&di, fenetre);
    GlobalUnlock(paire);
    GlobalFree(paire);
    // Row 1 lies above the rows searched (2 to 13), so it serves as the background colour; a pixel
    // that differs from it counts as ink.
    COLORREF fond = canvas.At(550, 1);
    int encre = 0;
    for (int px = 452; px < 598; px++)
      for (int py = 2; py < 14; py++) encre += canvas.At(px, py) != fond;
    return encre;
  };
  soinW s = Ligne(JOUR, 1, {16});
  s.montantS = 2880;
  EXPECT_GT(colonneMontant(s), 0) << "the amount is written";
  // Only the code changes; montantS is still 2880, so the missing ink can only be due to the
  // marker.
  memcpy(s.codeActe, "D@n@t@", 6);
  EXPECT_EQ(0, colonneMontant(s)) << "the marker's amount bytes are no amount";
  DestroyWindow(fenetre);
}

namespace {
// The import function is a plain function pointer without context, so it leaves the names here;
// the test empties the list before its first drop.
std::vector<std::string> g_importes;
int ImporteEnregistre(const char *fichier)
{
  g_importes.push_back(fichier);
  return 1;
}
/* A drop of `fichiers` at (x, y), as the shell hands it over. */
HDROP Depot(const std::vector<std::string> &fichiers, int x, int y)
{
  // The names follow the header, each with its zero, and one more zero ends the list. Two names of
  // 8 characters need 9 + 9 + 1 = 19 bytes. The zeroed memory supplies that last byte, and also
  // marks the names as ANSI and the point as client coordinates.
  size_t n = sizeof(DROPFILES) + 1;
  for (const std::string &f : fichiers) n += f.size() + 1;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
  DROPFILES *d = (DROPFILES *)GlobalLock(h);
  d->pFiles = sizeof(DROPFILES);
  d->pt.x = x;
  d->pt.y = y;
  char *p = (char *)(d + 1);
  for (const std::string &f : fichiers) {
    memcpy(p, f.c_str(), f.size() + 1);
    p += f.size() + 1;
  }
  GlobalUnlock(h);
  return (HDROP)h;
}
}  // namespace

TEST_F(BoucheTest, DroppedFilesGoToTheCurrentPatientOnly)
{
  ChartImagingLink fns = {};
  fns.importRadioFile = ImporteEnregistre;
  SetChartImagingLink(&fns);
  HWND c = Enfant(IDC_SCHEMA_PRINCIPAL, 10, 800, 360);
  g_importes.clear();
  GetPatientsState()->client.numero = 0;
  // The same drop is made twice, first without a patient, so that the current patient is the only
  // difference between the two results.
  SendMessageA(c, WM_DROPFILES, (WPARAM)Depot({"C:\\a.jpg", "C:\\b.jpg"}, 185, 90), 0);
  EXPECT_TRUE(g_importes.empty()) << "no patient loaded: nothing imported";
  GetPatientsState()->client.numero = PATIENT;
  SendMessageA(c, WM_DROPFILES, (WPARAM)Depot({"C:\\a.jpg", "C:\\b.jpg"}, 185, 90), 0);
  EXPECT_EQ((std::vector<std::string>{"C:\\a.jpg", "C:\\b.jpg"}), g_importes);
  EXPECT_EQ(0, GetEtatSchema()->PositionCourante.quadrant) << "the tooth under the drop is selected";
  // 55 stands in the place of 15, so its index is 4, by the same rule of last digit less one.
  EXPECT_EQ(4, GetEtatSchema()->PositionCourante.dent) << "(185, 90) of 800 x 360 is over 55";
  SetChartImagingLink(NULL);
}
