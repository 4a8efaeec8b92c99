/* The notes over a tooth on the real chart: which lines list 800 holds
 * ("OBS" code, mark 'O', never the sentinel), where the list and the edit
 * 701 go (inside the child, on the tooth's box, else the client), an 8-line
 * note opened scrolled with the caret at its end, a tooth of one note opened
 * at once on a double-click (screenshots <bin>/screenshots/notes-800.bmp,
 * notes-701.bmp). */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/chart/Qschm.h"
#include "C/frame/Dialog.h"
#include "C/tables/ActeSoinTables.h"
#include "res/ChartIds.h"
#include "tests/chart/FenetresAutourFixture.h"
#include "tests/chart/PointDent.h"

namespace {

class NotesDentTest : public FenetresAutourTest {
protected:
  void SetUp() override
  {
    FenetresAutourTest::SetUp();
    if (HasFatalFailure()) return;
    /* on 26: an "OBS" line, a line marked 'O', a plain line; on 36 one note */
    soinW s = Ligne(JOUR, 20, {26});
    memcpy(s.codeActe, "OBS   ", 6);
    memcpy(s.libelle, "Fracture ancienne   ", 20);
    s.marqueObs = 'N';
    Stocke(s);
    s = Ligne(JOUR, 21, {26});
    memcpy(s.libelle, "Composite           ", 20);
    Stocke(s);
    s = Ligne(JOUR, 22, {26});
    s.marqueObs = 'N';
    Stocke(s);
    s = Ligne(JOUR, 23, {36});
    memcpy(s.libelle, "Sensible au froid   ", 20);
    Stocke(s);
  }
  static HWND Edit(HWND schema) { return GetDlgItem(schema, IDC_SCHEMA_NOTE_EDIT); }
  /* The middle of the tooth's box in the child when the hit test puts it on
   * the tooth, else the slower search of the grid. */
  static POINT SurDent(HWND schema, int q, int t)
  {
    RECT b, client;
    QschmBoite(0, q, t, &b);
    GetClientRect(schema, &client);
    HDC dc = GetDC(schema);
    QschmMapping(dc, &client, 0);
    LPtoDP(dc, (POINT *)&b, 2);
    ReleaseDC(schema, dc);
    const POINT p = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    const PositionSchema16 &s = GetEtatSchema()->PositionSurvolee;
    if (TrouveDentPoint(schema, p.x, p.y) && s.quadrant == q && s.dent == t) return p;
    return PointSurDent(schema, q, t);
  }
};

}  // namespace

TEST_F(NotesDentTest, TheListHoldsTheNoteLinesOnly)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  HWND schema = GetSchemaPrincipal();
  /* the sentinel of list 131 says 'O': still not listed */
  HGLOBAL b;
  uint16_t n;
  ASSERT_TRUE(GetListeSoinsDent(SCHEMA_MODE_INITIAL, 1, 5, &b, &n));
  ((LigneHisto *)GlobalLock(b))[0].soin.marqueObs = 'O';
  GlobalUnlock(b);
  const struct {
    int q, t, mode;
    std::vector<std::string> items;
  } cas[] = {{1, 5, SCHEMA_MODE_ACTES, {"15/03/2024 : Fracture ancienne   ", "15/03/2024 : Composite           "}},
             {1, 5, SCHEMA_MODE_INITIAL, {}},
             {2, 5, SCHEMA_MODE_ACTES, {"15/03/2024 : Sensible au froid   "}},
             {0, 5, SCHEMA_MODE_ACTES, {}},
             {4, 0, SCHEMA_MODE_ACTES, {}}};
  for (const auto &c : cas) {
    HWND liste = CreeListeNotesDent(schema, 10, 10, "Notes");
    ASSERT_TRUE(liste != NULL);
    EXPECT_EQ((int)c.items.size(), RemplitListeNotesDent(liste, c.q, c.t, c.mode)) << &c - cas;
    std::vector<std::string> vus;
    for (int i = 0; i < GuiItemCount(schema, IDC_SCHEMA_NOTE_LISTE); i++) vus.push_back(TexteEntreeListe(liste, i));
    EXPECT_EQ(c.items, vus) << &c - cas;
    if (!c.items.empty()) {
      EXPECT_EQ((int)c.items.size() - 1, (int)SendMessageA(liste, LB_GETCURSEL, 0, 0));
    }
    if (&c == cas) {
      EXPECT_NE("", GuiSaveScreenshot(chart, "notes-800"));
    }
    FermeListesNotesSchema();
    EXPECT_EQ(NULL, GetDlgItem(schema, IDC_SCHEMA_NOTE_LISTE));
  }
  /* at the bottom-right corner: moved inside, 4 units from the edges */
  RECT client, r;
  GetClientRect(schema, &client);
  HWND liste = CreeListeNotesDent(schema, client.right - 2, client.bottom - 2, "");
  GetChildRect(liste, schema, &r);
  EXPECT_EQ(client.right - 4, r.right);
  EXPECT_EQ(client.bottom - 4, r.bottom);
  FermeListesNotesSchema();
}

/* The edit on the line's tooth box (#14; #22 for a lower tooth with two
 * schemas), else on the client rectangle. */
TEST_F(NotesDentTest, TheEditGoesOnTheToothOrTheClient)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  HWND schema = GetSchemaPrincipal();
  auto centre = [&](int dbl, int q, int t) {
    RECT b, client;
    QschmBoite(dbl && q >= 2, q, t, &b);
    GetClientRect(schema, &client);
    HDC dc = GetDC(schema);
    QschmMapping(dc, &client, dbl);
    LPtoDP(dc, (POINT *)&b, 2);
    ReleaseDC(schema, dc);
    return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  };
  const struct {
    int dbl, selQ, selT, fdi;   /* the selected tooth and the line's first zone (0: a new note) */
    int q, t;                   /* the tooth expected, -1: the client */
  } cas[] = {{0, 1, 5, 26, 1, 5}, {1, 2, 5, 36, 2, 5}, {0, 2, 5, 0, 2, 5}, {0, -1, -1, 0, -1, -1}, {0, 1, 1, 0, 1, 1}};
  for (const auto &c : cas) {
    GetEtatSchema()->ModeSchemaDouble = c.dbl;
    SetPositionCourante(c.selQ, c.selT);
    HWND liste = NULL;
    if (c.fdi) {
      liste = CreeListeNotesDent(schema, 0, 0, "");
      RemplitListeNotesDent(liste, c.fdi / 10 - 1, c.fdi % 10 - 1, SCHEMA_MODE_ACTES);
    }
    HWND edit = CreeEditNoteDent(schema, liste, 0);
    ASSERT_TRUE(edit != NULL) << &c - cas;
    RECT r, client;
    GetChildRect(edit, schema, &r);
    GetClientRect(schema, &client);
    POINT attendu = c.q >= 0 ? centre(c.dbl, c.q, c.t) : POINT{client.right / 2, client.bottom / 2};
    const int l = r.right - r.left, h = r.bottom - r.top;
    int x = attendu.x - l / 2, y = attendu.y;
    if (x + l > client.right) x = client.right - l;
    if (y + h > client.bottom) y = client.bottom - h;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    EXPECT_EQ(x + 1, r.left) << &c - cas;
    EXPECT_EQ(y, r.top) << &c - cas;
    EXPECT_EQ(c.fdi != 0, GetPropA(edit, MAKEINTATOM(1)) != NULL) << &c - cas;
    DestroyWindow(edit);
    FermeListesNotesSchema();
  }
  GetEtatSchema()->ModeSchemaDouble = 0;
}

/* An 8-line note opens scrolled by 3 lines, the caret at its end. */
TEST_F(NotesDentTest, ALongNoteOpensScrolledWithTheCaretAtItsEnd)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  HWND schema = GetSchemaPrincipal();
  HGLOBAL b;
  uint16_t n;
  ASSERT_TRUE(GetListeSoinsDent(SCHEMA_MODE_ACTES, 2, 5, &b, &n));
  const char texte[] = "un\r\ndeux\r\ntrois\r\nquatre\r\ncinq\r\nsix\r\nsept\r\nhuit";
  HGLOBAL t = GlobalAlloc(GMEM_MOVEABLE, sizeof texte);
  memcpy(GlobalLock(t), texte, sizeof texte);
  GlobalUnlock(t);
  LigneHisto *l = (LigneHisto *)GlobalLock(b);
  ASSERT_EQ(1, WriteObsSoin(&l[0].soin, t, (int)strlen(texte), 1));
  GlobalUnlock(b);
  GlobalFree(t);
  HWND liste = CreeListeNotesDent(schema, 0, 0, "");
  ASSERT_EQ(1, RemplitListeNotesDent(liste, 2, 5, SCHEMA_MODE_ACTES));
  ASSERT_EQ(1, OuvreEditNoteDent(schema, liste, 0));
  GuiPump();
  HWND edit = Edit(schema);
  ASSERT_TRUE(edit != NULL);
  EXPECT_EQ(NULL, GetDlgItem(schema, IDC_SCHEMA_NOTE_LISTE)) << "the list closed";
  EXPECT_EQ(std::string(texte), GuiText(schema, IDC_SCHEMA_NOTE_EDIT));
  EXPECT_EQ(3, (int)SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  DWORD debut = 0, fin = 0;
  SendMessageA(edit, EM_GETSEL, (WPARAM)&debut, (LPARAM)&fin);
  EXPECT_EQ(strlen(texte), fin);
  EXPECT_EQ(fin, debut);
  EXPECT_NE("", GuiSaveScreenshot(chart, "notes-701"));
  DestroyWindow(edit);
}

/* A double-click on a tooth of one note opens it at once; on a tooth of two,
 * the list. */
TEST_F(NotesDentTest, ADoubleClickOpensTheOneNoteAtOnce)
{
  HWND chart = Ouvre();
  ASSERT_TRUE(chart != NULL);
  HWND schema = GetSchemaPrincipal();
  GuiPump();
  for (int t : {5}) {
    const POINT p36 = SurDent(schema, 2, t);
    ASSERT_GE(p36.x, 0);
    GuiPressRelease(schema, p36.x, p36.y);
    SendMessageA(schema, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p36.x, p36.y));
    GuiPump();
    EXPECT_TRUE(Edit(schema) != NULL) << "one note: the edit";
    EXPECT_EQ(NULL, GetDlgItem(schema, IDC_SCHEMA_NOTE_LISTE));
    if (HWND e = Edit(schema)) DestroyWindow(e);
    const POINT p26 = SurDent(schema, 1, t);
    ASSERT_GE(p26.x, 0);
    GuiPressRelease(schema, p26.x, p26.y);
    SendMessageA(schema, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p26.x, p26.y));
    GuiPump();
    EXPECT_EQ(NULL, Edit(schema)) << "two notes: no edit yet";
    HWND liste = GetDlgItem(schema, IDC_SCHEMA_NOTE_LISTE);
    ASSERT_TRUE(liste != NULL);
    EXPECT_EQ(2, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0));
    FermeListesNotesSchema();
  }
}
