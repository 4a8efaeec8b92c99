/* The line-entry panel on a real proposition window (template 134) under
 * Xvfb: quote 1 of patient 77, proposition 1 with three lines. The panel's
 * place and locks, and the lines it writes, compared byte for byte with
 * the records the line in the list makes. */
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "C/care/LigneHisto.h"
#include "C/care/ReglesFacturation.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Montants.h"
#include "C/frame/Profile.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DialogueDevis.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/QuotesIds.h"
#include "tests/chart/ActPHistoEnregistreur.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

// Controls of the proposition window that must be disabled while the panel is open and enabled
// again once it closes. The tests skip an id the window does not have, so the list may name more
// controls than one window shows.
const int VERROUILLES[] = {201, 204, 200, 202, 102, 203, 205, 110, 503, 253,
                           118, 112, 107, 150, 993, 152, 153, 154, 155, 209};
// Controls the panel creates for its own use. They are counted after a resize, where a rebuild
// must not leave two with the same id, and after closing, where none may remain.
const int CHAMPS[] = {301, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 829, 831};

// The rectangle is in the client coordinates of w, so the positions of different children can be
// compared directly.
RECT Rect(HWND w, int id)
{
  RECT r = {0, 0, 0, 0};
  Zeruda_ItemClientRect(w, id, &r);
  return r;
}

// GetDlgItem would stop at the first match and hide a duplicate, so every direct child is walked
// and each equal id adds 1.
int NombreAvecId(HWND w, int id)
{
  int n = 0;
  for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) n += GetDlgCtrlID(c) == id;
  return n;
}

// Fixture with a real quote dialog and its first proposition window. The three lines are written
// to the files before the dialog opens, since the windows build their lists from what is stored;
// each test then drives the panel through w and compares the list with the records.
class PanneauSaisieDevisTest : public DevisTest {
protected:
  // Both start at NULL because googletest runs TearDown even when an ASSERT in SetUp fails, and
  // TearDown tests them before closing anything.
  HWND d = NULL, w = NULL;
  void SetUp() override
  {
    DevisTest::SetUp();
    LoadTestResources();
    SetTestDate(2024, 3, 15, 10, 0, 0);
    Qctrl_RegisterClasses();
    Qctrl_SetAffichageEuro(0);
    ASSERT_EQ(1, EnregistreClasseProposition());
    for (int i = 0; i < 3; i++) {
      // The amounts are 10000, 20000 and 30000, all different, so a field filled from the wrong
      // line shows: caret index 1 must give 20000.
      LigneDevis l = Ligne(11 + i, 10000 * (i + 1));
      l.soin.numSoin = i + 1;
      l.calcule = 'O';
      ASSERT_EQ(1, Ecrit(l, 1, 1));
    }
    d = GuiOpenDialog(IDD_DEVIS, DevisDlgProc);
    ASSERT_TRUE(d != NULL);
    // The quote must be the current selection of the dialog's list before OuvreFenetresDevis is
    // called, which opens the windows for it.
    SendDlgItemMessageA(d, IDC_DEVIS_LISTE_DEVIS, LB_SETCURSEL, 0, 0);
    ASSERT_EQ(1, OuvreFenetresDevis(d));
    w = GetEtatDevis()->FenetresProposition[0];
    ASSERT_TRUE(w != NULL);
    // The euro box starts checked for every test. A test that wants the typed amounts taken in the
    // old currency unchecks it itself.
    CheckDlgButton(w, IDC_DEVIS_EURO, BST_CHECKED);
    GuiPump(20);
  }
  void TearDown() override
  {
    EtatDevis *e = GetEtatDevis();
    // The panel is closed first, while its window still exists, because an open panel keeps the
    // quote dialog disabled. The proposition windows go next, then the dialog, and the window
    // class is given up only when no window uses it.
    if (e->modeSaisie && w) OuvreFermeSaisieLigne(w, 0);
    for (HWND &f : e->FenetresProposition)
      if (f) DestroyWindow(f);
    e->NbFenetresProposition = 0;
    if (d) GuiClose(d);
    OublieClasseProposition();
    Qctrl_SetAffichageEuro(-1);
    ResetClock();
    DevisTest::TearDown();
  }
  void Caret(int i)
  {
    HWND l = GetDlgItem(w, IDC_DEVIS_LISTE);
    // An index of -1 with FALSE clears the whole selection of a multiple-selection list. Line i is
    // then selected and made the caret line, and the final FALSE scrolls until it is fully
    // visible.
    SendMessageA(l, LB_SETSEL, FALSE, -1);
    SendMessageA(l, LB_SETSEL, TRUE, i);
    SendMessageA(l, LB_SETCARETINDEX, (WPARAM)i, FALSE);
  }
  LigneDevis LigneListe(int i)
  {
    LigneDevis l;
    memset(&l, 0, sizeof l);
    // The item data is a pointer to a line reference, through which the line is read again. The
    // index must exist: for a missing item LB_GETITEMDATA returns -1, which would be used as an
    // address.
    LitItemLigneDevis((const LigneDevisRef *)SendDlgItemMessageA(w, IDC_DEVIS_LISTE, LB_GETITEMDATA, (WPARAM)i, 0), &l);
    return l;
  }
  /* The stored DEVIS.DAT record of a listed line equals the one the line
   * makes; with `detail`, its DEVIS2.DAT record too. */
  void EnregistrementDe(const LigneDevis &l, int detail = 0)
  {
    // The key is built for quote 1, proposition 1, the only ones this fixture writes.
    DevisKey k = CleLigneDevis(&l, 1, 1);
    DevisRec r;
    DevisDepuisLigne(&l, &k, &r);
    // Counting the matches makes the check fail on a missing record as well as on one stored
    // twice; comparing contents alone would pass when no key matched.
    int vus = 0;
    for (const std::string &s : Records<BtrDevis>())
      if (memcmp(s.data(), &k, sizeof k) == 0) {
        EXPECT_EQ(std::string((const char *)&r, sizeof r), s);
        vus++;
      }
    EXPECT_EQ(1, vus);
    if (!detail) return;
    Devis2Rec r2;
    Devis2DepuisLigne(&l, &k, &r2);
    vus = 0;
    for (const std::string &s : Records<BtrDevis2>())
      if (memcmp(s.data(), &k, sizeof k) == 0) {
        EXPECT_EQ(std::string((const char *)&r2, sizeof r2), s);
        vus++;
      }
    EXPECT_EQ(1, vus);
  }
};

TEST_F(PanneauSaisieDevisTest, PanneauSaisieConstruitByModeAndAssistant)
{
  // Mode 101 builds the panel with or without the assistant. Mode 100 builds it unless the
  // assistant is on and ancien is 0. Modes 0 and 1 never build it here, even with ancien at 1.
  const struct {
    int mode, ancien, assistant, construit;
  } cas[] = {{101, 0, 1, 1}, {101, 0, 0, 1}, {100, 1, 1, 1}, {100, 0, 0, 1}, {100, 0, 1, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
  for (const auto &c : cas)
    EXPECT_EQ(c.construit, PanneauSaisieConstruit(c.mode, c.ancien, c.assistant)) << c.mode << c.ancien << c.assistant;
}

TEST_F(PanneauSaisieDevisTest, TheCaretLineGetsThePanelUnderTheHeadings)
{
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  Caret(1);
  RECT item;
  // LB_GETITEMRECT answers in the list's own client coordinates, so the list's top is added later
  // to compare with the fields. Both rectangles are taken before the panel opens, which may change
  // the layout.
  SendMessageA(liste, LB_GETITEMRECT, 1, (LPARAM)&item);
  const RECT rl = Rect(w, IDC_DEVIS_LISTE);
  ASSERT_EQ(1, OuvreFermeSaisieLigne(w, MODE_LIGNE_MODIFIEE));
  EXPECT_EQ(MODE_LIGNE_MODIFIEE, GetEtatDevis()->modeSaisie);
  const struct {
    // Each field must take exactly the left and right edges of the heading above it, and its top
    // must be that of the caret line.
    int champ, entete;
  } colonnes[] = {{301, 820}, {303, 821}, {304, 822}, {307, 824}, {309, 825}, {310, 826}, {313, 827}, {314, 828}};
  for (const auto &c : colonnes) {
    RECT r = Rect(w, c.champ), h = Rect(w, c.entete);
    EXPECT_EQ(h.left, r.left) << c.champ;
    EXPECT_EQ(h.right, r.right) << c.champ;
    EXPECT_EQ(rl.top + item.top, r.top) << c.champ;
  }
  /* the code-kind boxes in heading 823's place, which is hidden */
  RECT h = Rect(w, 823), ccam = Rect(w, 829), npc = Rect(w, 831);
  EXPECT_FALSE(GuiIsVisible(w, 823));
  // The two boxes are stacked when the heading is tall enough, otherwise side by side. A height of
  // 19 gives 21, above 20, so they are stacked; a height of 18 gives 20 and they share one row,
  // the CCAM box starting 39 pixels left of the heading.
  if (h.bottom - h.top + 2 > 20) {
    EXPECT_EQ(ccam.bottom, npc.top);
    EXPECT_EQ(h.left + 1, ccam.left);
  } else {
    EXPECT_EQ(ccam.top, npc.top);
    EXPECT_EQ(h.left + 1 - 40, ccam.left);
    EXPECT_EQ(h.right - 1, npc.right);
  }
  EXPECT_EQ(h.top - 1, ccam.top);
  /* the line in the fields, in the display currency */
  EXPECT_EQ("SC12  ", GuiText(w, 303));
  // The amount is searched for inside the text rather than compared whole, so padding or a
  // currency sign around it does not matter.
  EXPECT_NE(std::string::npos, GuiText(w, 307).find(FormatMontant(20000, 12, 1)));
  EXPECT_FALSE(GuiIsChecked(w, 829)) << "an NGAP line";
  EXPECT_TRUE(GuiIsVisible(w, 306));
  for (int id : VERROUILLES)
    if (GetDlgItem(w, id)) {
      EXPECT_FALSE(GuiIsEnabled(w, id)) << id;
    }
  EXPECT_FALSE(IsWindowEnabled(liste));
  EXPECT_FALSE(IsWindowEnabled(d)) << "the quote dialog waits";
  GuiPump(30);
  GuiSaveScreenshot(w, "quote-panel-101");

  /* a resize rebuilds it: no control twice */
  RECT wr;
  GetWindowRect(w, &wr);
  // Growing the window by 40 by 20 pixels, without moving it, sends the size message that makes it
  // lay out its controls again.
  SetWindowPos(w, NULL, 0, 0, wr.right - wr.left + 40, wr.bottom - wr.top + 20, SWP_NOMOVE | SWP_NOZORDER);
  // The expected value comes first, so this reads "1 or fewer": a field that this mode does not
  // create may be absent. Field 301 is the one required to exist exactly once.
  for (int id : CHAMPS) EXPECT_GE(1, NombreAvecId(w, id)) << id;
  EXPECT_EQ(1, NombreAvecId(w, 301));

  // Mode 0 closes the panel. Everything opening it changed must come back: its controls gone, the
  // locks released, heading 823 visible, the list and dialog enabled.
  ASSERT_EQ(1, OuvreFermeSaisieLigne(w, 0));
  for (int id : CHAMPS) EXPECT_EQ(0, NombreAvecId(w, id)) << id;
  for (int id : VERROUILLES)
    if (GetDlgItem(w, id)) {
      EXPECT_TRUE(GuiIsEnabled(w, id)) << id;
    }
  EXPECT_TRUE(GuiIsVisible(w, 823));
  EXPECT_TRUE(IsWindowEnabled(liste));
  EXPECT_TRUE(IsWindowEnabled(d));
}

TEST_F(PanneauSaisieDevisTest, ANewLineWithoutTheAssistantGetsThePanelBelowTheLast)
{
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  RECT item;
  // Index 2 is the last of the three lines; its bottom edge is where the panel for a line not yet
  // in the list must begin.
  SendMessageA(liste, LB_GETITEMRECT, 2, (LPARAM)&item);
  ASSERT_EQ(1, OuvreFermeSaisieLigne(w, MODE_LIGNE_NOUVELLE));
  EXPECT_EQ(Rect(w, IDC_DEVIS_LISTE).top + item.bottom, Rect(w, 301).top);
  EXPECT_TRUE(GuiIsChecked(w, 829)) << "CCAM by default";
  EXPECT_FALSE(GuiIsVisible(w, 306));
  EXPECT_TRUE(GuiIsEnabled(w, IDC_PROP_VALIDE_LIGNE));
  EXPECT_EQ(3, SendDlgItemMessageA(w, 311, CB_GETCOUNT, 0, 0));
  // The selection index counts from 0, so index 3 is the fourth entry.
  EXPECT_EQ(3, SendDlgItemMessageA(w, 315, CB_GETCURSEL, 0, 0)) << "class 4";
  EXPECT_EQ(GetDlgItem(w, 301), GetFocus());
  GuiPump(30);
  GuiSaveScreenshot(w, "quote-panel-100");
  /* NGAP: 306 shown, 305 ends one pixel before it */
  CheckDlgButton(w, 829, BST_UNCHECKED);
  // CheckDlgButton changes the box without sending a click to the window, so the switch between
  // the two kinds of code has to be called by hand.
  BasculeCodeCCAM(w);
  EXPECT_TRUE(GuiIsVisible(w, 306));
  EXPECT_EQ(Rect(w, 306).left - 1, Rect(w, 305).right);
}

/* What a new line stores for the teeth typed on a whole-mouth act. */
TEST_F(PanneauSaisieDevisTest, AWholeMouthActKeepsNoTooth)
{
  // The last argument, 0x08, is the drawing flag that makes this a whole-mouth act; the stored
  // line must show it alone among the bits of mask 0x1C.
  EcritActe("BOUCHE", "SC", "", 'S', 10000, 'O', 0x08);
  // A lone "1" is kept as the zone without a tooth mask, an empty field leaves zone 0, and two
  // real teeth bring a message and are dropped, the line still being written with zone 0.
  const struct {
    const char *dents;
    int message;
    uint8_t zone;
  } cas[] = {{"1", 0, 1}, {"", 0, 0}, {"11 21", 1, 0}};
  int lignes = 3;
  for (const auto &c : cas) {
    ASSERT_EQ(1, OuvreFermeSaisieLigne(w, MODE_LIGNE_NOUVELLE));
    ASSERT_EQ(0, LoadActeParaByCode("BOUCHE"));
    CheckDlgButton(w, 829, BST_UNCHECKED);
    BasculeCodeCCAM(w);
    GuiSetText(w, 301, c.dents);
    GuiSetText(w, 303, "BOUCHE");
    GuiSetText(w, 304, "Bouche");
    GuiSetText(w, 307, "100,00");
    // The write takes the act from the current act record, which is shared by the whole program,
    // so it is loaded again after the last field is set.
    ASSERT_EQ(0, LoadActeParaByCode("BOUCHE"));
    // The answer is queued before the call because the message box opens inside it; no answer is
    // queued when none is expected.
    if (c.message) QxMsgScript_Answer(IDOK);
    ASSERT_EQ(1, ValideSaisieLigneDevis(w, MODE_LIGNE_NOUVELLE)) << c.dents;
    OuvreFermeSaisieLigne(w, 0);
    // The new line goes to the end of the list, so after the increment its index is lignes - 1.
    ASSERT_EQ(++lignes, GuiItemCount(w, IDC_DEVIS_LISTE));
    LigneDevis l = LigneListe(lignes - 1);
    EXPECT_EQ(0u, l.soin.masqueDents) << c.dents;
    EXPECT_EQ(c.zone, l.soin.zones[0]) << c.dents;
    EXPECT_EQ(0x08, l.soin.flags & 0x1C) << c.dents;
    EXPECT_EQ(10000, l.soin.montantS);
    EnregistrementDe(l);
  }
}

/* Changing the caret line: the fee typed in euros on a franc line, a
 * deposit above the fee, the kind changed without an act chosen. */
TEST_F(PanneauSaisieDevisTest, AChangedLineIsStoredInItsCurrencyAndKind)
{
  Caret(0);
  ASSERT_EQ(1, OuvreFermeSaisieLigne(w, MODE_LIGNE_MODIFIEE));
  GuiSetText(w, 307, "1000,00");
  GuiSetText(w, 313, "2000,00");
  // Choosing the second kind moves the fee: it must leave montantS, which becomes 0, and appear in
  // montantA.
  SendDlgItemMessageA(w, 311, CB_SETCURSEL, 1, 0);
  // Unchecked after the amounts are typed and without a click message, so "1000,00" is stored as
  // 100000 with no conversion. The deposit, typed as 200000, is cut to that fee.
  CheckDlgButton(w, IDC_DEVIS_EURO, BST_UNCHECKED);
  ASSERT_EQ(1, ValideSaisieLigneDevis(w, MODE_LIGNE_MODIFIEE));
  OuvreFermeSaisieLigne(w, 0);
  LigneDevis l = LigneListe(0);
  EXPECT_EQ('N', l.soin.euro) << "the euro box unchecked: the old currency";
  EXPECT_EQ('A', l.soin.colonne) << "the kind letter follows the kind chosen";
  EXPECT_EQ(100000, l.soin.montantA);
  EXPECT_EQ(0, l.soin.montantS);
  EXPECT_EQ(100000, l.acompte) << "the deposit share never above the fee";
  EnregistrementDe(l);
  EXPECT_EQ(3, GuiItemCount(w, IDC_DEVIS_LISTE));
}

/* A new line of an act priced in the old currency: the fee typed in euros
 * is stored converted. */
TEST_F(PanneauSaisieDevisTest, AFeeTypedInEurosOnAFrancLineIsConverted)
{
  EcritActe("FRANC", "SC", "", 'S', 10000, 'N');
  ASSERT_EQ(1, OuvreFermeSaisieLigne(w, MODE_LIGNE_NOUVELLE));
  CheckDlgButton(w, 829, BST_UNCHECKED);
  GuiSetText(w, 301, "11");
  GuiSetText(w, 303, "FRANC");
  GuiSetText(w, 304, "Franc");
  GuiSetText(w, 307, "1000,00");
  /* an act whose amounts are in the old currency */
  ASSERT_EQ(0, LoadActeParaByCode("FRANC "));
  // The currency of the new line comes from the act record, while the euro box is still checked
  // from SetUp. This mismatch is what makes the typed 100000 go through Zeruda_EurosEnFrancs
  // before it is stored.
  GetNactePara()->euro = 'N';
  ASSERT_EQ(1, ValideSaisieLigneDevis(w, MODE_LIGNE_NOUVELLE));
  OuvreFermeSaisieLigne(w, 0);
  LigneDevis l = LigneListe(3);
  EXPECT_EQ('N', l.soin.euro);
  EXPECT_EQ(Zeruda_EurosEnFrancs(100000), l.soin.montantS);
  EXPECT_EQ(11, l.soin.zones[0]);
  EXPECT_NE(0u, l.soin.masqueDents) << "the panel's teeth, whatever the rules left";
  EnregistrementDe(l);
}

/* New lines through the panel, case by case: the not-refundable marks of a
 * prosthesis CCAM line by the bridge box, the alternative fees of rule
 * 1012003 by the low-income cover, the cover's ceiling and the SMG mark, the
 * two CCAM tooth questions answered Yes and No, a deposit share above the
 * fee. A refused line leaves the files and the list as they were. */
TEST_F(PanneauSaisieDevisTest, NewLinesByTheirRules)
{
  // Three kinds of act: one NGAP, one whose CCAM code has a prosthesis class, and one whose CCAM
  // code has none. Only the second can receive the not-refundable marks in the cases below.
  EcritActe("SC", "SC", "", 'S', 10000);
  EcritActe("COUR", "", "HBLD040", 'S', 10000);
  EcritActe("SOIN", "", "HBMD053", 'S', 10000);
  // Kept apart from 0 and 1 because a hidden bridge box is a third state: it stores no answer at
  // all, where an unchecked visible box stores 'N'.
  enum { CACHEE = -1 };
  const struct {
    const char *nom, *acte, *ccam, *dents, *acompte;
    int bridge;            /* box 411: CACHEE, or shown and 0/1 */
    int regle1012003, cmu, smg;
    int32_t minimum;       /* teeth the CCAM code asks for (0: any) */
    int compatibles;       /* the library's answer on the teeth */
    int reponse;           /* the question's answer, 0 when none is asked */
    int ecrite, nr;
    int32_t acompteStocke;
    const char *acompteAffiche;
    int annee;             /* of today's date when not 2024 */
    int32_t plafond;       /* the cover's ceiling stored */
  } cas[] = {
      {"NGAP", "SC", "", "11", "", CACHEE, 0, 0, 0, 0, 1, 0, 1, 0, 0, NULL, 0, 0},
      {"prosthesis, bridge box hidden", "COUR", "HBLD040", "11", "", CACHEE, 0, 0, 0, 0, 1, 0, 1, 1, 0, NULL, 0, 0},
      {"prosthesis, bridge box unchecked", "COUR", "HBLD040", "11", "", 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, NULL, 0, 0},
      {"prosthesis, bridge box checked", "COUR", "HBLD040", "11", "", 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, NULL, 0, 0},
      {"CCAM without prosthesis class", "SOIN", "HBMD053", "11", "", CACHEE, 0, 0, 0, 0, 1, 0, 1, 0, 0, NULL, 0, 0},
      {"rule 1012003, covered", "SOIN", "HBMD053", "11", "", CACHEE, 1, 1, 0, 0, 1, 0, 1, 0, 0, NULL, 0, 0},
      {"rule 1012003, not covered", "SOIN", "HBMD053", "11", "", CACHEE, 1, 0, 0, 0, 1, 0, 1, 0, 0, NULL, 0, 0},
      {"SMG patient", "SC", "", "11", "", CACHEE, 0, 0, 1, 0, 1, 0, 1, 0, 0, NULL, 0, 0},
      {"two teeth asked on one, Yes", "SOIN", "HBMD053", "11", "", CACHEE, 0, 0, 0, 2, 1, IDYES, 1, 0, 0, NULL, 0, 0},
      {"two teeth asked on one, No", "SOIN", "HBMD053", "11", "", CACHEE, 0, 0, 0, 2, 1, IDNO, 0, 0, 0, NULL, 0, 0},
      {"teeth unsuited, Yes", "SOIN", "HBMD053", "11;21", "", CACHEE, 0, 0, 0, 2, 0, IDYES, 1, 0, 0, NULL, 0, 0},
      {"teeth unsuited, No", "SOIN", "HBMD053", "11;21", "", CACHEE, 0, 0, 0, 2, 0, IDNO, 0, 0, 0, NULL, 0, 0},
      {"prosthesis in 2018, under the cover's ceiling", "COUR", "HBLD040", "11", "", CACHEE, 0, 0, 0, 0, 1, 0, 1, 1, 0, NULL,
       2018, 83500},
      {"deposit above the fee", "SC", "", "11", "150,00", CACHEE, 0, 0, 0, 0, 1, 0, 1, 0, 10000, "100,00", 0, 0},
      {"deposit below the fee", "SC", "", "11", "40,00", CACHEE, 0, 0, 0, 0, 1, 0, 1, 0, 4000, "40,00", 0, 0},
  };
  // Twelve characters each, copied without a terminator, and different at every position, so the
  // comparison shows which of the two texts the rule picked.
  const char normal[] = "AAAABBBBCCCC", couvert[] = "XXXXYYYYZZZZ";
  int lignes = 3;
  for (const auto &c : cas) {
    SCOPED_TRACE(c.nom);
    // The line takes its date from the clock, and the cover's ceiling depends on it: the same
    // HBLD040 act expects 83500 in 2018 and 0 in 2024.
    SetTestDate(c.annee ? c.annee : 2024, 3, 15, 10, 0, 0);
    Dedod_SetDroitsDevisPourTests(c.cmu, c.smg);
    Qxbtt_SetControleDentsPourTests(0, c.minimum, c.compatibles, 0);
    // Both files are copied before the panel opens, to prove later that a refused line changed
    // neither.
    const std::vector<std::string> avant = Records<BtrDevis>(), avant2 = Records<BtrDevis2>();
    ASSERT_EQ(1, OuvreFermeSaisieLigne(w, MODE_LIGNE_NOUVELLE));
    const int ccam = c.ccam[0] != 0;
    CheckDlgButton(w, 829, ccam ? BST_CHECKED : BST_UNCHECKED);
    BasculeCodeCCAM(w);
    GuiSetText(w, 301, c.dents);
    GuiSetText(w, 303, c.acte);
    GuiSetText(w, 304, "Acte");
    GuiSetText(w, 305, ccam ? c.ccam : "SC");
    if (!ccam) GuiSetText(w, 306, "2,50");
    GuiSetText(w, 307, "100,00");
    GuiSetText(w, 313, c.acompte);
    HWND bridge = GetDlgItem(w, IDC_SAISIE_DEVIS_BRIDGE);
    ASSERT_TRUE(bridge != NULL);
    // The box's visibility is forced after the fields are filled, so each case decides its state
    // whatever the panel chose for the act.
    ShowWindow(bridge, c.bridge == CACHEE ? SW_HIDE : SW_SHOW);
    EnableWindow(bridge, c.bridge != CACHEE);
    CheckDlgButton(w, IDC_SAISIE_DEVIS_BRIDGE, c.bridge == 1 ? BST_CHECKED : BST_UNCHECKED);
    // The catalogue is read by a code padded with spaces to six characters: "SC" becomes "SC" and
    // four spaces.
    char code[7] = "      ";
    memcpy(code, c.acte, strlen(c.acte));
    ASSERT_EQ(0, LoadActeParaByCode(code));
    // The rule and its two texts are put straight into the current record, not the catalogue, so
    // this must follow the load, which would overwrite them.
    if (c.regle1012003) {
      GetNactePara()->regleImpression = 1012003;
      memcpy(GetNactePara()->texteImpression, normal, 12);
      memcpy(GetNactePara()->texteImpressionCmu, couvert, 12);
    }
    if (c.reponse) QxMsgScript_Answer(c.reponse);
    const int ecrite = ValideSaisieLigneDevis(w, MODE_LIGNE_NOUVELLE);
    // The field has to be read before the panel closes, as closing destroys it. It shows whether a
    // deposit that was cut down is also corrected on screen.
    const std::string affiche = GuiText(w, 313);
    OuvreFermeSaisieLigne(w, 0);
    ASSERT_EQ(c.ecrite, ecrite);
    if (c.reponse) {
      ASSERT_FALSE(QxMsgScript_Shown().empty());
      // The start of the text tells the two questions apart. A minimum of 2 with only tooth 11
      // typed asks about the number of teeth; "11;21" meets the minimum, so the library's refusal
      // asks about the teeth themselves.
      EXPECT_EQ(0u, QxMsgScript_Shown().back().text.find(c.compatibles ? "Le nombre de dents" : "Les dents saisies"))
          << QxMsgScript_Shown().back().text;
    }
    if (!ecrite) {
      EXPECT_EQ(lignes, GuiItemCount(w, IDC_DEVIS_LISTE));
      EXPECT_EQ(avant, Records<BtrDevis>());
      EXPECT_EQ(avant2, Records<BtrDevis2>());
      continue;
    }
    ASSERT_EQ(++lignes, GuiItemCount(w, IDC_DEVIS_LISTE));
    LigneDevis l = LigneListe(lignes - 1);
    EnregistrementDe(l, 1);
    // The print marks start at byte 73 of the care line. Comparing six bytes takes in the zero
    // that ends "NNNNR", so byte 78 must be zero too; without the marks, bytes 76 and 77 must not
    // read "NR".
    const char *marques = (const char *)&l.soin + 73;
    if (c.nr) {
      EXPECT_EQ(0, memcmp(marques, "NNNNR", 6)) << "not refundable, byte 78 cleared";
    } else {
      EXPECT_NE(0, memcmp(marques + 3, "NR", 2)) << "no NR mark";
    }
    if (ccam && GetClasseCodeProthese(c.ccam) > 0) {
      EXPECT_EQ(c.bridge == CACHEE ? 0 : c.bridge == 1 ? 'O' : 'N', l.soin2.bridge) << "answered by a shown box only";
    }
    EXPECT_EQ(ccam, (l.soin2.flags & SOIN2_FLAG_CCAM) != 0);
    if (c.regle1012003) {
      EXPECT_EQ(0, memcmp(l.soin2.texteImpression, c.cmu ? couvert : normal, 12));
    }
    // Only bit 0x40 carries the SMG mark, so the other bits of the byte are left out of the
    // comparison.
    EXPECT_EQ(c.smg ? 0x40 : 0, l.soin2.octet74 & 0x40);
    LigneHisto h;
    memset(&h, 0, sizeof h);
    h.soin = l.soin;
    h.soin2 = l.soin2;
    h.soin3 = l.soin3;
    // The ceiling is worked out again from the stored line, then compared with the figure in the
    // table, so an error made in both calculations would still be caught.
    EXPECT_EQ(MontantMaxCMU_CCAM2015(&h), l.soin2.plafondCmu) << "the cover's ceiling";
    EXPECT_EQ(c.plafond, l.soin2.plafondCmu);
    if (!c.plafond && !ccam) {
      EXPECT_EQ(Dadodor_CodeTranspoDevis(0, 0, &l.soin2, 1, l.soin2.date), l.soin2.transpoNgap);
    }
    EXPECT_EQ(10000, l.soin.montantS);
    EXPECT_EQ(c.acompteStocke, l.acompte);
    if (c.acompteAffiche) {
      EXPECT_NE(std::string::npos, affiche.find(c.acompteAffiche)) << affiche;
    }
  }
  // TearDown resets the clock but not these library answers, which would otherwise carry over into
  // the tests run after this one.
  Dedod_SetDroitsDevisPourTests(-1, -1);
  Qxbtt_SetControleDentsPourTests(0, 0, 1, 0);
  SetTestDate(2024, 3, 15, 10, 0, 0);
}

/* A multiple act: one line per component found, each numbered at its
 * write; a component missing from the catalogue is passed over. */
TEST_F(PanneauSaisieDevisTest, AMultipleActAddsALinePerComponent)
{
  EcritActe("AAA", "SC", "", 'S', 10000);
  EcritActe("BBB", "SC", "", 'S', 10000);
  // The leading byte 7 marks a multiple act. The octal escape stops at the M, so the code is that
  // byte followed by MULT.
  EcritActe("\7MULT", "SC", "", 'S', 10000);
  ASSERT_EQ(0, LoadActeParaByCode("\7MULT"));
  // The component codes lie at byte 77 of the act record, six characters each: 18 bytes for three.
  // Each load refills the record, so the list is copied in again after every one.
  memcpy((char *)GetNactePara() + 77, "AAA   ZZZ   BBB   ", 18);
  ASSERT_EQ(1, OuvreFermeSaisieLigne(w, MODE_LIGNE_NOUVELLE));
  ASSERT_EQ(0, LoadActeParaByCode("\7MULT"));
  memcpy((char *)GetNactePara() + 77, "AAA   ZZZ   BBB   ", 18);
  GuiSetText(w, 301, "11");
  ASSERT_EQ(0, LoadActeParaByCode("\7MULT"));
  memcpy((char *)GetNactePara() + 77, "AAA   ZZZ   BBB   ", 18);
  ASSERT_EQ(1, AjoutActeMultipleDevis(w, MODE_LIGNE_NOUVELLE));
  OuvreFermeSaisieLigne(w, 0);
  // Three lines were there and two components exist in the catalogue, which makes five; ZZZ adds
  // no line and does not stop BBB after it.
  ASSERT_EQ(5, GuiItemCount(w, IDC_DEVIS_LISTE));
  LigneDevis a = LigneListe(3), b = LigneListe(4);
  EXPECT_EQ(0, memcmp(a.soin.codeActe, "AAA", 3));
  EXPECT_EQ(0, memcmp(b.soin.codeActe, "BBB", 3));
  EXPECT_EQ(11, a.soin.zones[0]);
  EXPECT_NE(a.numLigne, b.numLigne);
  EnregistrementDe(a);
  EnregistrementDe(b);
}

int g_ouvertures = 0;
// Stands in for the shell's opening function and only counts its calls.
int OuvreWebEnregistre(void) { return ++g_ouvertures; }

/* Command 204 goes to the shell, which opens only a web address. */
TEST_F(PanneauSaisieDevisTest, TheWebCommandAsksTheShell)
{
  static const DevisShellLink lien = {NULL, OuvreWebEnregistre};
  SetDevisShellLink(&lien);
  SendMessageA(w, WM_COMMAND, IDC_PROP_WEB, 0);
  SetDevisShellLink(NULL);
  // With the link removed the same command must do nothing, so the count stays at 1.
  SendMessageA(w, WM_COMMAND, IDC_PROP_WEB, 0);
  EXPECT_EQ(1, g_ouvertures);
}

TEST_F(PanneauSaisieDevisTest, WithoutACaretLineNothingIsWritten)
{
  // No line is selected and no panel is open, so the write has nothing to work on; it must return
  // 0 and leave the three stored records unchanged.
  std::vector<std::string> avant = Records<BtrDevis>();
  EXPECT_EQ(0, ValideSaisieLigneDevis(w, MODE_LIGNE_MODIFIEE)) << "no panel open";
  EXPECT_EQ(avant, Records<BtrDevis>());
}

}  // namespace
