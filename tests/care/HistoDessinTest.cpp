/* Drawing of the history list and the document-kind marks. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/care/ComptePatient.h"
#include "C/care/HistoDessin.h"
#include "C/care/HistoTotaux.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/DrawTables.h"
#include "tests/care/ChartLineSetsFixture.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestSupport.h"

namespace {

// Passes the label as a record holds it: 20 characters padded with blanks, without a terminator. A
// longer text is cut at 20.
CouleursTriangle Tri(const char *libelle, int traceOnly = 0, int traceBleue = 0)
{
  char l[20];
  memset(l, ' ', sizeof l);
  memcpy(l, libelle, strlen(libelle) < 20 ? strlen(libelle) : 20);
  return CouleursTriangleHisto(l, traceOnly, traceBleue);
}

// All lines share one date and the number 0; the tests below tell them apart by their index in the
// set, which is the item data they draw.
LigneHisto Ligne(int cabinet, char type, int32_t s)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  memcpy(l.soin.codeActe, "SC12  ", 6);
  memset(l.soin.libelle, ' ', 20);
  memcpy(l.soin.libelle, "Soin", 4);
  l.soin.numPatient = 5;
  l.soin.date = 1240101;
  l.soin.cabinet = (uint8_t)cabinet;
  l.soin.type = type;
  l.soin.euro = 'O';
  l.soin.montantS = s;
  return l;
}

}  // namespace

// The label decides the colours, and a label matching no kind gets 6 and 14. The blue option
// changes the pair to 3 and 11 for the DMSM labels, and for other labels only when the observation
// holds nothing but traceability: "Ordonnance du" gives 3 and 11 with both arguments at 1, but
// stays at 4 and 12 with the option off.
TEST(HistoDessin, TriangleColourByDocumentKind)
{
  const struct {
    const char *libelle;
    // In the label "Fiche scann\xe9" "e" the string is split because the following 'e' is a
    // hexadecimal digit and would be read as part of the escape.
    int traceOnly, traceBleue, pen, brush;
  } cas[] = {
      {"Impr. FSE 12", 0, 0, 2, 10},      {"Valid FSE x", 0, 0, 2, 10},     {"Ordonnance du", 0, 0, 4, 12},
      {"SMS envoy\xe9", 0, 0, 5, 13},     {"Rappel de RDV", 0, 0, 5, 13},    {"DEVIS 3", 0, 0, 0, 0},
      {"Fiche scann\xe9" "e", 0, 0, 7, 7}, {"Ordonnances", 0, 0, 6, 14},     /* "Ordonnance " needs its blank */
      {"DMSM 4", 0, 0, 6, 14},            {"DMSM 4", 0, 1, 3, 11},          {"RETOUR DMSM", 0, 1, 3, 11},
      {"Ordonnance du", 1, 1, 3, 11},     {"Ordonnance du", 1, 0, 4, 12},   {"Autre", 0, 0, 6, 14},
  };
  for (const auto &c : cas) {
    const CouleursTriangle t = Tri(c.libelle, c.traceOnly, c.traceBleue);
    EXPECT_EQ(c.pen, t.pen) << c.libelle << " " << c.traceBleue;
    EXPECT_EQ(c.brush, t.brush) << c.libelle << " " << c.traceBleue;
  }
}

TEST(HistoDessin, ObservationMadeOnlyOfTraceabilityBlocks)
{
  // Each block has an opening and a closing mark. Blocks may follow one another, but any text
  // before or after them, a block that is never closed, or an empty text gives 0.
  const std::string trace = "\r\nTRACABILITE :lot 12\r\nFIN DE TRACABILITE.";
  const std::string steri = "\r\nTRACE STERILISATION : cycle 4\r\nFIN DE TRACE STERILISATION.";
  const std::string dmsm = "DMSM N\xb0 77 [FIN DMSM]";
  const struct {
    std::string texte;
    int seule;
  } cas[] = {
      {trace, 1}, {trace + steri, 1}, {dmsm + trace + steri, 1}, {trace + " vu", 0},
      {"Patient anxieux" + trace, 0}, {"\r\nTRACABILITE :lot sans fin", 0}, {"", 0},
  };
  for (const auto &c : cas) EXPECT_EQ(c.seule, IsTexteTracabiliteSeule(c.texte.c_str())) << c.texte;
  /* the option off, or no observation: never */
  LigneHisto l = Ligne(1, 'D', 0);
  l.soin.marqueObs = 'O';
  // The option is global, so it is set for each check and put back to 0 at the end. Each of the
  // two checks lacks just one condition: first the option, then the observation mark.
  SetTraceBleueHisto(0);
  EXPECT_EQ(0, IsObsTracabiliteSeule(&l.soin));
  SetTraceBleueHisto(1);
  l.soin.marqueObs = 'N';
  EXPECT_EQ(0, IsObsTracabiliteSeule(&l.soin));
  SetTraceBleueHisto(0);
}

// Calls the drawing function directly with a bitmap as the target. The list and its parent are
// never shown; they are there because the function is given a list window and, for an empty list,
// writes to the headers beside it.
class HistoDessinListe : public ::testing::Test {
protected:
  void SetUp() override
  {
    ResetEtatTotauxHisto();
    HINSTANCE inst = GetModuleHandleA(NULL);
    parent_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 200, NULL, NULL, inst, NULL);
    liste_ = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_NOTIFY, 0, 0, 600, 200, parent_,
                           (HMENU)100, inst, NULL);
    // Nine columns of 60 pixels side by side: column 6 runs from 360 to 419, which the amount test
    // counts on.
    for (int k = 0; k < 9; k++) colonnes_[k] = {k * 60, 0, k * 60 + 60, 16};
  }
  void TearDown() override
  {
    LibereLignesSchema();
    DestroyWindow(parent_);
    ResetEtatTotauxHisto();
  }
  /* Draws item `data` of list 100 on canvas c. */
  void DessineSur(Canvas &c, int data, int itemId = 0)
  {
    // Filled in as Windows would do for an owner-drawn list box. The line drawn is chosen by
    // itemData; itemID only tells an existing row from the -1 of an empty list.
    DRAWITEMSTRUCT di = {};
    di.CtlType = ODT_LISTBOX;
    di.CtlID = 100;
    di.itemID = (UINT)itemId;
    di.itemAction = ODA_DRAWENTIRE;
    di.hwndItem = liste_;
    di.hDC = c.dc();
    di.rcItem = {0, 0, 600, 16};
    di.itemData = (ULONG_PTR)data;
    DessineLigneHisto(&di, colonnes_, 9);
  }
  /* The non-white pixels of item `data` drawn on a fresh canvas. */
  int Dessine(int data)
  {
    Canvas c(600, 16);
    DessineSur(c, data);
    return c.CountNotWhite();
  }
  HWND parent_ = NULL, liste_ = NULL;
  RECT colonnes_[9];
};

// The valid practice is drawn first to show that the zeros after it are refusals and not a drawing
// that fails altogether. Index 7 lies beyond the three lines of the set and must be ignored as
// well.
TEST_F(HistoDessinListe, PracticesOutsideOneToNineDrawNothing)
{
  PoseLignesSchema({Ligne(1, 'D', 1000), Ligne(0, 'D', 1000), Ligne(10, 'D', 1000)});
  EXPECT_GT(Dessine(0), 0);
  EXPECT_EQ(0, Dessine(1)) << "practice 0";
  EXPECT_EQ(0, Dessine(2)) << "practice 10";
  EXPECT_EQ(0, Dessine(7)) << "no such line";
}

TEST_F(HistoDessinListe, AmountsInTheColourOfTheLineKind)
{
  LigneHisto aPart = Ligne(1, 'D', 1000);
  aPart.soin.flags = SOIN_FLAG_A_PART;
  PoseLignesSchema({Ligne(1, 'P', 1000), Ligne(1, 'D', 1000), aPart, Ligne(1, 'D', 0)});
  /* pixels of colour k in the first amount cell (column 6, left of its rule) */
  auto pixels = [&](int data, int k) {
    Canvas c(600, 16);
    DessineSur(c, data);
    int n = 0;
    // Keeps inside the cell, x from 361 to 417 and y up to 14, so that the rules on its edges are
    // not counted as text.
    for (int y = 0; y < 15; y++)
      for (int x = 361; x < 418; x++) n += c.At(x, y) == ProgramColour(k);
    return n;
  };
  EXPECT_GT(pixels(0, 9), 0) << "payment in blue";
  EXPECT_EQ(0, pixels(0, 12));
  EXPECT_GT(pixels(1, 12), 0) << "act in red";
  EXPECT_EQ(0, pixels(1, 9));
  EXPECT_GT(pixels(2, 6), 0) << "set apart in olive";
  EXPECT_EQ(0, pixels(2, 12));
  EXPECT_EQ(0, pixels(3, 12)) << "a zero amount is not drawn";
}
TEST_F(HistoDessinListe, AnEmptyListDrawsOnlyTheGrid)
{
  /* index -1: the grid, on the list itself, and the header texts (string table) */
  LoadTestResources();
  // The headers start with the text "x", so finding "DENT" at the end proves that the drawing call
  // wrote it.
  CreateWindowA("STATIC", "x", WS_CHILD, 0, 0, 50, 10, parent_, (HMENU)65110, GetModuleHandleA(NULL), NULL);
  CreateWindowA("STATIC", "x", WS_CHILD, 0, 0, 50, 10, parent_, (HMENU)65111, GetModuleHandleA(NULL), NULL);
  Canvas c(600, 16);
  DessineSur(c, 0, -1);
  EXPECT_EQ(0, c.CountNotWhite()) << "nothing on the item's canvas";
  char t[16];
  GetDlgItemTextA(parent_, 65110, t, sizeof t);
  EXPECT_STREQ("DENT", t);
}

// Each entry reads number/left-width, so "65111/60-90," puts header 65111 at 60 with a width of
// 90. A text with a missing entry or a left of 0 moves nothing.
TEST(PlaceColonnesHisto, LayoutTextAppliedOnlyWhenWhole)
{
  HINSTANCE inst = GetModuleHandleA(NULL);
  const struct {
    const char *texte;
    // Where nothing is applied, these are the places given at creation: 100, 50 and 300. In the
    // case with 65110 at 12 instead of its real 10, 65111 has already moved to 60 when the work
    // stops, and 65120 stays at 300.
    int x65111, w65111, x65120;
  } cas[] = {
      {"65110/10-40,65111/60-90,65120/200-5,", 60, 90, 200},
      {"65111/60-90,65110/10-40,65120/200-5,", 60, 90, 200},   /* any order */
      {"65110/10-40,65111/60-90,", 100, 50, 300},              /* 65120 has no entry */
      {"65110/10-40,65111/0-90,65120/200-5,", 100, 50, 300},   /* "/0-" */
      {"65111/60-90,65110/12-40,65120/200-5,", 60, 90, 300},   /* 65110 elsewhere: stops there */
      {"", 100, 50, 300},
  };
  for (const auto &c : cas) {
    HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 200, NULL, NULL, inst, NULL);
    CreateWindowA("STATIC", "", WS_CHILD, 10, 5, 40, 12, w, (HMENU)65110, inst, NULL);
    CreateWindowA("STATIC", "", WS_CHILD, 100, 5, 50, 12, w, (HMENU)65111, inst, NULL);
    CreateWindowA("STATIC", "", WS_CHILD, 300, 5, 5, 12, w, (HMENU)65120, inst, NULL);
    AppliqueColonnesHisto(w, c.texte);
    auto rect = [&](int id) {
      RECT r;
      GetWindowRect(GetDlgItem(w, id), &r);
      MapWindowPoints(NULL, w, (POINT *)&r, 2);
      return r;
    };
    EXPECT_EQ(c.x65111, rect(65111).left) << c.texte;
    EXPECT_EQ(c.w65111, rect(65111).right - rect(65111).left) << c.texte;
    // The layout holds no vertical position, so the top must stay as it was.
    EXPECT_EQ(5, rect(65111).top) << c.texte;
    EXPECT_EQ(c.x65120, rect(65120).left) << c.texte;
    DestroyWindow(w);
  }
  /* a window with none of the headers: nothing */
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 600, 200, NULL, NULL, inst, NULL);
  // Nothing to compare here: the call only has to return although none of the controls it names
  // exists.
  AppliqueColonnesHisto(w, "65110/10-40,");
  DestroyWindow(w);
}
