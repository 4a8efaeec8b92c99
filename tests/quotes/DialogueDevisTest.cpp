/* The quote dialog 133 and its proposition windows under Xvfb, for patient
 * 77 with two quotes: quote 1 with propositions 1 (three lines, a deposit
 * record) and 3 (one line), quote 2 with a validated proposition 1 (two
 * lines). The dialog is opened modeless (its modal run would wait for the
 * user); the windows' loop is run on posted messages. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "C/quotes/DialogueDevis.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/QuotesIds.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

// The buffer starts empty, so an id that loads nothing gives an empty string. The tests compare
// boxes with the resource text itself and do not depend on its wording.
std::string ResText(UINT id)
{
  char t[512] = "";
  LoadResString(id, t, sizeof t);
  return t;
}

// Writes the two quotes before each test and leaves the dialog to the test, which calls Ouvre once
// its settings are in place. The proposition windows are reached through the slots of the shared
// EtatDevis, which outlives a test and so has to be put back in TearDown.
class DialogueDevisTest : public DevisTest {
protected:
  HWND d = NULL;
  void SetUp() override
  {
    DevisTest::SetUp();
    LoadTestResources();
    // The display currency is shared by the whole process. It is fixed here so that the formatted
    // amounts compared in the tests do not depend on an earlier setting, and TearDown sets it to
    // -1 again.
    Qctrl_SetAffichageEuro(0);
    ASSERT_EQ(1, EnregistreClasseProposition());
    /* quote 1, proposition 1: teeth 11 and 21; a line that is not refundable; a third line */
    LigneDevis a = Ligne(0, 10000);
    // Bits 0 and 8 are teeth 11 and 21. The line has zone 0, so its teeth come from the mask
    // alone, and the list has to show them as "11 21".
    a.soin.masqueDents = 1u | 1u << 8;
    a.soin.duree = 8000;
    a.soin.numSoin = 1;
    a.acompte = 5000;
    a.calcule = 'O';
    LigneDevis b = Ligne(36, 20000);
    // These two bytes mark the line as not refundable; its base column then shows NR in place of
    // an amount.
    memcpy((char *)&b.soin + 76, "NR", 2);
    b.soin.numSoin = 2;
    b.calcule = 'O';
    LigneDevis c = Ligne(46, 5000);
    c.soin.numSoin = 3;
    c.calcule = 'O';
    ASSERT_EQ(1, Ecrit(a, 1, 1));
    ASSERT_EQ(1, Ecrit(b, 1, 1));
    ASSERT_EQ(1, Ecrit(c, 1, 1));
    // Adds a fourth record to proposition 1. It has to appear in the deposit field and not as a
    // row, hence the three items expected later.
    InsereAcompte(1, 1, 5000);
    LigneDevis e = Ligne(11, 3000);
    e.calcule = 'O';
    // Proposition 2 is left out on purpose: with 1 and 3 only, a window that confused its slot
    // with its proposition number would be noticed.
    ASSERT_EQ(1, Ecrit(e, 1, 3));
    /* quote 2, proposition 1, validated */
    for (int i = 0; i < 2; i++) {
      LigneDevis v = Ligne(14 + i, 7000);
      v.soin.type = DEVIS_STATUT_VALIDE;
      v.soin.numSoin = i + 1;
      v.calcule = 'O';
      ASSERT_EQ(1, Ecrit(v, 2, 1));
    }
  }
  void TearDown() override
  {
    EtatDevis *e = GetEtatDevis();
    // Destroys whatever a test left open, without the Cancel command, which can ask about unsaved
    // amounts and would need an answer. The windows go before the dialog and before the class is
    // given up, since Windows does not unregister a class that still has windows.
    for (HWND &w : e->FenetresProposition)
      if (w) DestroyWindow(w);
    e->NbFenetresProposition = 0;
    if (d) GuiClose(d);
    OublieClasseProposition();
    Qctrl_SetAffichageEuro(-1);
    DevisTest::TearDown();
  }
  void Ouvre()
  {
    d = GuiOpenDialog(IDD_DEVIS, DevisDlgProc);
    ASSERT_TRUE(d != NULL);
  }
  /* Selects the row of a quote in list 103. */
  void ChoisitDevis(int numDevis)
  {
    HWND l = GetDlgItem(d, IDC_DEVIS_LISTE_DEVIS);
    int n = (int)SendMessageA(l, LB_GETCOUNT, 0, 0);
    // Looks the quote up by the low word of the item data and not by row, so the order of the list
    // does not matter. LB_SETCURSEL sends no notification to the dialog; if no row matches, the
    // selection stays as it was.
    for (int i = 0; i < n; i++)
      if (LOWORD(SendMessageA(l, LB_GETITEMDATA, (WPARAM)i, 0)) == numDevis) SendMessageA(l, LB_SETCURSEL, (WPARAM)i, 0);
  }
  static HWND Slot(int i) { return GetEtatDevis()->FenetresProposition[i]; }
  static LigneDevis LigneListe(HWND w, int i)
  {
    // The item data points to a LigneDevisRef, not to the line itself, so LitItemLigneDevis copies
    // the line out. The zeroed local gives defined bytes to callers that compare whole records.
    LigneDevis l;
    memset(&l, 0, sizeof l);
    LitItemLigneDevis((const LigneDevisRef *)SendDlgItemMessageA(w, IDC_DEVIS_LISTE, LB_GETITEMDATA, (WPARAM)i, 0), &l);
    return l;
  }
};

TEST_F(DialogueDevisTest, ListsTheQuotesAndShowsTheSettings)
{
  // The settings are written before the dialog opens because it shows them as it starts.
  // ParPatient 0 selects the practice's settings over the patient's own.
  Zeruda_WritePracticeProfile("Devis", "ParPatient", "0", 1);
  Zeruda_WritePracticeProfile("Devis", "RembSecu", "1", 1);
  Zeruda_WritePracticeProfile("Devis", "RembMut", "5", 1);
  Zeruda_WritePracticeProfile("Devis", "PlafondTotal", "1", 1);
  Ouvre();
  ASSERT_EQ(2, GuiItemCount(d, IDC_DEVIS_LISTE_DEVIS));
  char t[128];
  SendDlgItemMessageA(d, IDC_DEVIS_LISTE_DEVIS, LB_GETTEXT, 0, (LPARAM)t);
  EXPECT_NE(nullptr, strstr(t, "DEVIS 1")) << t;
  EXPECT_NE(nullptr, strstr(t, "2 prop.")) << t;
  SendDlgItemMessageA(d, IDC_DEVIS_LISTE_DEVIS, LB_GETTEXT, 1, (LPARAM)t);
  EXPECT_NE(nullptr, strstr(t, "validé")) << t;
  // Low word the quote number, high word the number of its propositions: quote 1 has propositions
  // 1 and 3, so the count is 2 and not the highest number.
  EXPECT_EQ(MAKELONG(1, 2), SendDlgItemMessageA(d, IDC_DEVIS_LISTE_DEVIS, LB_GETITEMDATA, 0, 0));
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_SECU_OUI));
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_MUT_5));
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_PLAFOND));
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_COMMUNS));
  GuiPump(50);
  GuiSaveScreenshot(d, "quote-dialog");

  /* RembMut 4 shows as 407 and reads back 3; 405 reads back 0 */
  GetEtatDevis()->params.rembMut = 4;
  InitOptionsRemboursementDevis(d);
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_MUT_3));
  EXPECT_FALSE(GuiIsEnabled(d, IDC_DEVIS_PLAFOND));
  LitOptionsRemboursementDevis(d);
  EXPECT_EQ(3, GetEtatDevis()->params.rembMut);
  GetEtatDevis()->params.rembMut = 0;
  InitOptionsRemboursementDevis(d);
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_MUT_0));
  LitOptionsRemboursementDevis(d);
  EXPECT_EQ(0, GetEtatDevis()->params.rembMut);

  /* the patient's own settings ('U': bit 1 secu, bits 3-5 mutual mode, bit 7 ceiling) */
  uint8_t *c = (uint8_t *)&GetPatientsState()->client;
  c[966] = 'U';
  // Only bit 3 is set: the mutual mode reads 1, while the clear bits 1 and 7 give no secu and no
  // ceiling. Each of the three differs from the practice settings above, so the source of the
  // values is visible.
  c[965] = (uint8_t)(1 << 3);
  Zeruda_WritePracticeProfile("Devis", "ParPatient", "1", 1);
  ReadParamsDevis();
  InitOptionsRemboursementDevis(d);
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_SECU_NON));
  EXPECT_TRUE(GuiIsChecked(d, IDC_DEVIS_MUT_1));
  EXPECT_FALSE(GuiIsChecked(d, IDC_DEVIS_PLAFOND));
  // The profile and the copy in memory are both put back, as either would carry the patient mode
  // into the tests that follow.
  Zeruda_WritePracticeProfile("Devis", "ParPatient", "0", 1);
  GetEtatDevis()->params.parPatient = 0;
}

TEST_F(DialogueDevisTest, OpensOneWindowPerProposition)
{
  Ouvre();
  ChoisitDevis(1);
  EXPECT_EQ(2, OuvreFenetresDevis(d));
  ASSERT_TRUE(Slot(0) && Slot(1));
  EXPECT_EQ(NULL, Slot(2));
  EXPECT_EQ(2, GetEtatDevis()->NbFenetresProposition);
  EXPECT_EQ((HANDLE)1, GetPropA(Slot(0), MAKEINTATOM(PROP_DEVIS_PROPOSITION)));
  // The second slot holds proposition 3: slots are filled without gaps, and the window property is
  // what tells which proposition a window shows.
  EXPECT_EQ((HANDLE)3, GetPropA(Slot(1), MAKEINTATOM(PROP_DEVIS_PROPOSITION)));
  EXPECT_FALSE(GuiIsEnabled(d, IDOK)) << "the dialog's list commands wait for the windows";
  /* the deposit is shown, not listed */
  EXPECT_EQ(3, GuiItemCount(Slot(0), IDC_DEVIS_LISTE));
  EXPECT_NE(std::string::npos, GuiText(Slot(0), IDC_DEVIS_ACOMPTES).find("50,00"));
  char t[128];
  LigneDevis l0 = LigneListe(Slot(0), 0), l1 = LigneListe(Slot(0), 1);
  TexteDentsLigneDevis(&l0, t);
  // The column has a fixed width of 96 characters: five for the teeth and 91 blanks.
  EXPECT_EQ(std::string("11 21") + std::string(91, ' '), std::string(t));
  TexteBaseLigneDevis(&l1, 1, t);
  // NR is centred in the 12 characters an amount takes, five blanks on each side, so that the
  // columns stay aligned.
  EXPECT_STREQ("     NR     ", t);
  /* the base the display-only computation gave (the billing stand-in's: the fee) */
  TexteBaseLigneDevis(&l0, 1, t);
  EXPECT_STREQ(FormatMontant(10000, 12, 1), t);
  GuiPump(50);

  /* 152 computes and writes every line back, marked computed */
  SendMessageA(Slot(0), WM_COMMAND, IDC_PROP_CALCULER, 0);
  std::vector<std::string> devis2 = Records<BtrDevis2>();
  // Counts the records found. The comparison runs only when a key matches, so without this count a
  // line missing from the table would go unnoticed.
  int vus = 0;
  for (int i = 0; i < 3; i++) {
    LigneDevis l = LigneListe(Slot(0), i);
    DevisKey k = CleLigneDevis(&l, 1, 1);
    DevisRec r;
    Devis2Rec r2;
    // The expected records are rebuilt from the lines now in the list, under the same key, and
    // compared byte for byte with the stored ones. The key comes first in both records, which is
    // why memcmp on the start of the data finds them.
    DevisDepuisLigne(&l, &k, &r);
    Devis2DepuisLigne(&l, &k, &r2);
    EXPECT_EQ('O', r2.calcule);
    for (const std::string &s : Records<BtrDevis>())
      if (memcmp(s.data(), &k, sizeof k) == 0) {
        EXPECT_EQ(std::string((const char *)&r, sizeof r), s);
        vus++;
      }
    for (const std::string &s : devis2)
      if (memcmp(s.data(), &k, sizeof k) == 0) {
        EXPECT_EQ(std::string((const char *)&r2, sizeof r2), s);
      }
  }
  EXPECT_EQ(3, vus);

  /* 150: the totals in the other currency */
  std::string euros = GuiText(Slot(0), IDC_DEVIS_HONORAIRES);
  // 35000 is the sum of the three fees, 10000 + 20000 + 5000; the deposit of 5000 is not taken
  // off.
  EXPECT_NE(std::string::npos, euros.find(FormatMontant(35000, 12, 1))) << euros;
  // CheckDlgButton changes the box without sending a notification, so the BN_CLICKED that makes
  // the window recompute its totals is sent by hand.
  CheckDlgButton(Slot(0), IDC_DEVIS_EURO, BST_UNCHECKED);
  SendMessageA(Slot(0), WM_COMMAND, MAKEWPARAM(IDC_DEVIS_EURO, BN_CLICKED), 0);
  EXPECT_NE(std::string::npos, GuiText(Slot(0), IDC_DEVIS_HONORAIRES).find(FormatMontant(Zeruda_EurosEnFrancs(35000), 12, 1)));
}

/* A new quote holds its number while its windows are open (another
 * workstation's new quote takes the next one); closed without a line, it
 * gives the number back and its row goes. */
TEST_F(DialogueDevisTest, ANewQuoteHoldsItsNumberWhileItsWindowsAreOpen)
{
  Ouvre();
  AjoutNouveauDevisListe(d);
  EXPECT_EQ(3, GetEtatDevis()->numDevisReserve);
  EXPECT_EQ(3, GuiItemCount(d, IDC_DEVIS_LISTE_DEVIS));
  EXPECT_EQ(4, ReserveNumDevis(PATIENT)) << "held: the next new quote takes 4";
  // Number 4 was taken only to prove that 3 is held. It is given back so that the last check sees
  // just what the dialog itself leaves behind.
  LibereNumDevis(PATIENT, 4);
  // Posted before IDOK is sent, because that SendMessage returns only when the windows' loop has
  // ended. The Cancel waits in the queue until the loop picks it up; in the other order the test
  // would never get past the second line.
  PostMessageA(d, WM_COMMAND, IDCANCEL, 0);   /* closes the windows from their loop */
  SendMessageA(d, WM_COMMAND, IDOK, 0);       /* opens the new quote's window and runs the loop */
  EXPECT_EQ(0, GetEtatDevis()->NbFenetresProposition);
  EXPECT_EQ(0, GetEtatDevis()->numDevisReserve);
  EXPECT_EQ(2, GuiItemCount(d, IDC_DEVIS_LISTE_DEVIS)) << "the quote left without lines has no row";
  EXPECT_EQ(2, GetDernierNumDevis(PATIENT)) << "its number is free again";
}

TEST_F(DialogueDevisTest, ClosingUnsavedAmountsAsks)
{
  Ouvre();
  ChoisitDevis(1);
  ASSERT_EQ(2, OuvreFenetresDevis(d));
  EXPECT_EQ(0, GetEtatDevis()->sauve) << "computed lines are computed again for display only";
  QxMsgScript_Answer(IDCANCEL);
  SendMessageA(Slot(0), WM_COMMAND, IDCANCEL, 0);
  GuiPump(50);
  EXPECT_EQ(ResText(IDS_DEVIS_NON_SAUVE), GuiLastBox()->text);
  EXPECT_TRUE(Slot(0) && Slot(1)) << "Cancel keeps every window";
  QxMsgScript_Answer(IDYES);
  // This time the command goes to the second window. The question covers the whole quote, so one
  // Yes from either window closes both.
  SendMessageA(Slot(1), WM_COMMAND, IDCANCEL, 0);
  GuiPump(50);
  EXPECT_FALSE(Slot(0) || Slot(1)) << "Yes writes and closes them all";
  EXPECT_EQ(0, GetEtatDevis()->NbFenetresProposition);
  EXPECT_TRUE(GuiIsEnabled(d, IDOK));
  /* No closes without writing */
  ChoisitDevis(1);
  ASSERT_EQ(2, OuvreFenetresDevis(d));
  QxMsgScript_Answer(IDNO);
  SendMessageA(Slot(0), WM_COMMAND, IDCANCEL, 0);
  GuiPump(50);
  EXPECT_EQ(0, GetEtatDevis()->NbFenetresProposition);
}

TEST_F(DialogueDevisTest, AValidatedPropositionKeepsItsLines)
{
  Ouvre();
  ChoisitDevis(2);
  ASSERT_EQ(1, OuvreFenetresDevis(d));
  HWND w = Slot(0);
  EXPECT_TRUE(GetPropA(w, MAKEINTATOM(PROP_DEVIS_VALIDEE)) != NULL);
  // Both tables are copied before the first command and compared after the last, so a command that
  // showed the refusal but still wrote something would fail.
  std::vector<std::string> avant = Records<BtrDevis>(), avant2 = Records<BtrDevis2>();
  // With a line selected, a command cannot stop merely for want of a selection, and the box it
  // shows has to be the refusal.
  SendDlgItemMessageA(w, IDC_DEVIS_LISTE, LB_SETSEL, TRUE, 0);
  for (int id : {IDC_PROP_AJOUTER, IDC_PROP_MODIFIER, IDC_PROP_EFFACER, IDC_PROP_MONTER, IDC_PROP_DESCENDRE,
                 IDC_PROP_EDITE_ACTE}) {
    SCOPED_TRACE(id);
    QxMsgScript_Answer(IDOK);
    SendMessageA(w, WM_COMMAND, id, 0);
    EXPECT_EQ(ResText(IDS_DEVIS_PROPOSITION_VALIDEE), GuiLastBox()->text);
  }
  /* the right-button drag of the first line onto the second */
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  RECT r0, r1;
  SendMessageA(liste, LB_GETITEMRECT, 0, (LPARAM)&r0);
  SendMessageA(liste, LB_GETITEMRECT, 1, (LPARAM)&r1);
  QxMsgScript_Answer(IDOK);
  // The mouse messages go straight to the list box, in its client coordinates, which are also
  // those of LB_GETITEMRECT. The small offsets put the points inside the rows.
  SendMessageA(liste, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r0.left + 5, r0.top + 2));
  SendMessageA(liste, WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(r1.left + 5, r1.top + 2));
  SendMessageA(liste, WM_RBUTTONUP, 0, MAKELPARAM(r1.left + 5, r1.top + 2));
  EXPECT_EQ(ResText(IDS_DEVIS_PROPOSITION_VALIDEE), GuiLastBox()->text);
  GuiPump(50);
  EXPECT_EQ(avant, Records<BtrDevis>());
  EXPECT_EQ(avant2, Records<BtrDevis2>());

  /* validated lines are drawn in green */
  DRAWITEMSTRUCT di = {};
  // The structure is filled by hand so that DessineLigneDevis can draw into a bitmap, whether or
  // not the window is covered on screen. itemState stays 0: the row is drawn as unselected
  // although it was selected above, and no selection colour hides the green.
  di.CtlType = ODT_LISTBOX;
  di.CtlID = IDC_DEVIS_LISTE;
  di.itemID = 0;
  di.itemAction = ODA_DRAWENTIRE;
  di.hwndItem = liste;
  di.itemData = (ULONG_PTR)SendMessageA(liste, LB_GETITEMDATA, 0, 0);
  SendMessageA(liste, LB_GETITEMRECT, 0, (LPARAM)&di.rcItem);
  HDC ecran = GetDC(liste);
  HDC mem = CreateCompatibleDC(ecran);
  // Right and bottom are taken as width and height, so the row can be drawn at its own list
  // coordinates without shifting them.
  HBITMAP bmp = CreateCompatibleBitmap(ecran, di.rcItem.right, di.rcItem.bottom);
  HGDIOBJ ancien = SelectObject(mem, bmp);
  di.hDC = mem;
  DessineLigneDevis(w, &di);
  int verts = 0;
  for (int x = 0; x < di.rcItem.right; x++)
    for (int y = di.rcItem.top; y < di.rcItem.bottom; y++) verts += GetPixel(mem, x, y) == 0x008000;
  SelectObject(mem, ancien);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(liste, ecran);
  EXPECT_GT(verts, 10);
}

TEST_F(DialogueDevisTest, SlotsTheLoopAndFourWindows)
{
  Ouvre();
  ChoisitDevis(1);
  ASSERT_EQ(2, OuvreFenetresDevis(d));
  /* closing slot 0 keeps the count; slot 1 then ends the loop */
  SendMessageA(Slot(0), WM_CLOSE, 0, 0);
  // The count does not follow the windows still open: it stays at 2 with one slot empty and drops
  // to 0 when the last window goes, which is also when the dialog's commands come back.
  EXPECT_EQ(2, GetEtatDevis()->NbFenetresProposition);
  EXPECT_FALSE(GuiIsEnabled(d, IDOK));
  // Posted and not sent, so that the loop below receives the message itself. Sent, it would close
  // the last window before the loop had started.
  PostMessageA(Slot(1), WM_CLOSE, 0, 0);
  BouclePropositionsDevis();
  EXPECT_EQ(0, GetEtatDevis()->NbFenetresProposition);
  EXPECT_TRUE(GuiIsEnabled(d, IDOK));

  /* with no quote chosen nothing opens and the dialog stays usable */
  SendDlgItemMessageA(d, IDC_DEVIS_LISTE_DEVIS, LB_SETCURSEL, (WPARAM)-1, 0);
  EXPECT_EQ(0, OuvreFenetresDevis(d));
  EXPECT_TRUE(GuiIsEnabled(d, IDOK));

  /* four propositions: four windows, and 200 opens no fifth */
  for (int p = 2; p <= 4; p += 2) {
    // Adds propositions 2 and 4 beside the existing 1 and 3, so that all four slots are used.
    LigneDevis l = Ligne(17, 4000 * p);
    l.calcule = 'O';
    ASSERT_EQ(1, Ecrit(l, 1, p));
  }
  // The rows carry the number of propositions counted when the list was filled, so it is filled
  // again after the two additions.
  RemplitListeDevisPatient(d, IDC_DEVIS_LISTE_DEVIS, 0);
  ChoisitDevis(1);
  ASSERT_EQ(4, OuvreFenetresDevis(d));
  for (int i = 0; i < 4; i++) EXPECT_EQ((HANDLE)(INT_PTR)(i + 1), GetPropA(Slot(i), MAKEINTATOM(PROP_DEVIS_PROPOSITION)));
  SendMessageA(Slot(3), WM_COMMAND, IDC_PROP_NOUVELLE, 0);
  EXPECT_EQ(4, GetEtatDevis()->NbFenetresProposition);
  GuiPump(100);
  // The whole desktop is captured because the four proposition windows are separate and one
  // picture has to show them together.
  GuiSaveScreenshot(GetDesktopWindow(), "quote-four-windows");
}

TEST_F(DialogueDevisTest, MovingTheFirstLineDownRenumbers)
{
  Ouvre();
  ChoisitDevis(1);
  ASSERT_EQ(2, OuvreFenetresDevis(d));
  HWND w = Slot(0);
  // An index of -1 addresses all the rows of a multiple selection list. Clearing them first makes
  // sure that the first line alone is moved.
  SendDlgItemMessageA(w, IDC_DEVIS_LISTE, LB_SETSEL, FALSE, -1);
  SendDlgItemMessageA(w, IDC_DEVIS_LISTE, LB_SETSEL, TRUE, 0);
  SendMessageA(w, WM_COMMAND, IDC_PROP_DESCENDRE, 0);
  /* the list reads 2-1-3 by old position, numbered 1, 2, 3 */
  const int32_t lignes[3] = {2, 1, 3};
  for (int i = 0; i < 3; i++) {
    LigneDevis l = LigneListe(w, i);
    // A move changes numSoin, the place in the list, and leaves numLigne alone, since that is part
    // of the record's key.
    EXPECT_EQ(lignes[i], l.numLigne);
    EXPECT_EQ(i + 1, l.soin.numSoin);
  }
  for (const std::string &s : Records<BtrDevis>()) {
    DevisRec r = RecDevisBrut(s);
    // The table also holds the other quote and the other proposition. Records of type
    // DEVIS_STATUT_REPRISE are passed over too, as only listed lines have a place to compare.
    if (r.key.numDevis != 1 || r.key.proposition != 1 || r.soin.type == DEVIS_STATUT_REPRISE) continue;
    EXPECT_EQ(r.key.numLigne == 1 ? 2 : r.key.numLigne == 2 ? 1 : 3, r.soin.numSoin) << r.key.numLigne;
  }
}

}  // namespace
