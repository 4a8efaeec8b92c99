/* The act editor host (dialog 350) under the test display: opening by mode,
 * the code field's rules, the entry checks in their order, the reading of
 * each field into the act, Save (update, duplicate, rename, cancel) with the
 * stored records compared byte for byte, Accept, single-act use with the
 * shared care line, and a code that another workstation takes meanwhile. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>

#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/frame/DialogScript.h"
#include "C/frame/ResStrings.h"
#include "res/ActsIds.h"
#include "res/TestIds.h"
#include "tests/acts/FicheActeFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Works the act editor through its real controls and compares what it reads, stores and answers. A
// test opens the host, types into its pages, queues answers for the message boxes to come and
// clicks; it then looks at the shared act, the stored records and the editor's result. The act
// being edited lives in one shared record that GetNactePara returns, and the look-up by code loads
// into that same record, so the helpers save and restore it. The last test starts this program a
// second time, with this environment variable naming the data directory, to play another
// workstation.
const char kChildVar[] = "TALVO_FICHE_ACTE_CHILD";

// The look-up loads the act it finds into the shared record, which may be the one the editor is
// working on, so that record is copied and put back. The look-up's 0 means found; this function
// turns it into 1.
int Existe(const char *code)
{
  const NactePara garde = *GetNactePara();
  const int st = LoadActeParaByCode(code);
  *GetNactePara() = garde;
  return st == 0;
}

// Reads the stored act without disturbing the shared one. A code that does not exist gives a
// record of zeros, so a comparison with it fails visibly instead of seeing the previous act.
NactePara Stocke(const char *code)
{
  const NactePara garde = *GetNactePara();
  NactePara a = {};
  if (LoadActeParaByCode(code) == 0) a = *GetNactePara();
  *GetNactePara() = garde;
  return a;
}

// Looks up practice 1 by code alone. The block read belongs to this function and is freed here;
// without an observation the text is \"<null>\", which the tests compare with.
std::string Observation(const char *code)
{
  NactePara a = {};
  memcpy(a.code, code, 6);
  HGLOBAL h = ReadObsActeP(1, &a);
  std::string s = TexteDuBloc(h);
  if (h) GlobalFree(h);
  return s;
}

/* A label as stored: 20 characters, blank-padded. */
std::string Libelle20(const char *t)
{
  std::string s(t);
  // Pads and also cuts: \"Soin conservateur\" has 17 characters and gets three blanks, while a
  // longer text would lose its end.
  s.resize(20, ' ');
  return s;
}

/* Amounts typed in euros (the coding page shows the act's currency). */
void EnEuros(HWND tarif)
{
  // CheckDlgButton changes the box without sending the click notification, so the editor does not
  // react and the amounts already typed stay as they are.
  CheckDlgButton(tarif, IDC_TARIF_EUROS, BST_CHECKED);
}


// The care line that the editor reaches through its link; being global, it can be filled by a test
// and changed again while the dialog is open.
uint8_t ligneTest[FICHE_LIGNE_LEN];
uint8_t *LigneTest(void) { return ligneTest; }

class FicheActeTest : public FicheActeHoteTest {
protected:
  // SC12 has an observation and CCM01 has none. EcritActe builds each act in the shared record,
  // which therefore holds CCM01 when a test begins: tests load the act they want or clear the
  // record before opening.
  void SetUp() override
  {
    FicheActeHoteTest::SetUp();
    ASSERT_EQ(2, AjouteFamille("Proth\xe8ses", 5, 2));
    EcritActe("SC12  ", "01", "Soin conservateur", "Obs ancienne");
    EcritActe("CCM01 ", "02", "Couronne");
  }
  HWND Tarif() { return GetPageFicheActe(host_, IDC_ONGLET_TARIF); }
  INT_PTR Fin() { return GetFicheActeEtat()->resultat; }
  // Ending a modeless dialog can leave its window hidden but alive, so a hidden window counts as
  // closed just like a destroyed one.
  int Ferme() { return IsWindow(host_) && IsWindowVisible(host_) ? 0 : 1; }
};

TEST_F(FicheActeTest, OpeningByMode)
{
  struct Cas {
    int32_t mode;
    const char *code;
    UINT titre;
    const char *champCode;
    // The expected state of the buttons and tabs, 1 for there. cacheGenre0 works the other way
    // round: 1 means that the family controls and the second coefficient are hidden, as for a kind
    // 0 act.
    int enregistrer, supprimer, accepter, dents, cacheGenre0;
  } cas[] = {
      {0, NULL, IDS_FICHE_TITRE_NOUVEAU, "OBS", 0, 0, 1, 1, 1},
      {1, "SC12  ", IDS_FICHE_TITRE_MODIFIER, "SC12", 1, 1, 1, 1, 0},
      {FICHE_MODE_MODIFIER, "SC12  ", IDS_FICHE_TITRE_MODIFIER, "SC12", 1, 1, 0, 0, 0},
      {FICHE_MODE_CREER, NULL, IDS_FICHE_TITRE_CODE, "", 0, 0, 0, 0, 0},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.mode);
    // Ouvre loads an act when it is given a code and otherwise leaves the shared record alone, so
    // the record is emptied to keep the previous case's act out of the new one.
    memset(GetNactePara(), 0, sizeof(NactePara));
    Ouvre(c.mode, c.code);
    char titre[128];
    GetWindowTextA(host_, titre, sizeof titre);
    EXPECT_EQ(ResText(c.titre), titre);
    EXPECT_EQ(c.champCode, GuiText(host_, IDC_FICHE_CODE));
    EXPECT_EQ(c.enregistrer, GuiIsEnabled(host_, IDC_FICHE_ENREGISTRER) && GuiIsVisible(host_, IDC_FICHE_ENREGISTRER));
    EXPECT_EQ(c.supprimer, GuiIsEnabled(host_, IDC_FICHE_SUPPRIMER) && GuiIsVisible(host_, IDC_FICHE_SUPPRIMER));
    EXPECT_EQ(c.accepter, GuiIsVisible(host_, IDC_FICHE_ACCEPTER));
    EXPECT_EQ(c.dents, GuiIsVisible(host_, IDC_ONGLET_DENTS));
    EXPECT_EQ(c.dents, GuiIsVisible(host_, IDC_ONGLET_MODIFICATEURS));
    for (int id : {IDC_FICHE_LIBELLE_CODE, IDC_FICHE_FAMILLE, IDC_FICHE_FAMILLE_CHOIX, IDC_FICHE_FLAG_DESSIN})
      EXPECT_EQ(!c.cacheGenre0, GuiIsVisible(host_, id)) << id;
    if (Tarif()) {
      // Reads the control's own style bit, because page 351 itself is hidden while the teeth page
      // is in front and a test of real visibility would then fail for a control that is meant to
      // be shown.
      EXPECT_EQ(!c.cacheGenre0, (GetWindowLongA(GetDlgItem(Tarif(), IDC_TARIF_COEF2), GWL_STYLE) & WS_VISIBLE) != 0);
    }
    /* the teeth page first, page 351 in single-act use */
    HWND premiere = c.dents ? GetPageFicheActe(host_, IDC_ONGLET_DENTS) : Tarif();
    EXPECT_TRUE(premiere != NULL && IsWindowVisible(premiere)) << "the first page shown";
    EXPECT_EQ(c.dents ? IDC_ONGLET_DENTS : IDC_ONGLET_TARIF, GetOngletVisible(host_));
    EXPECT_TRUE(Compl() != NULL);
    if (c.code) {
      EXPECT_EQ("Soin conservateur", GuiText(host_, IDC_FICHE_LIBELLE));
    }
    if (c.code) {
      EXPECT_EQ("Obs ancienne", GuiText(Compl(), IDC_COMPL_OBSERVATION));
    }
    EXPECT_EQ(c.code ? 1 : 0, GetFicheActeEtat()->famille);
    GuiClose(host_);
    host_ = NULL;
  }
}

TEST_F(FicheActeTest, CodeFieldRules)
{
  Ouvre(1, "SC12  ");
  struct Cas {
    const char *code;
    // In kind 1, the code of another existing act blocks Save but allows Delete, the act's own
    // code and an unused one allow both, and an empty field allows neither.
    int enregistrer, supprimer;
  } genre1[] = {{"CCM01", 0, 1}, {"SC12", 1, 1}, {"NOUV1", 1, 1}, {"", 0, 0}};
  for (const Cas &c : genre1) {
    GuiSetText(host_, IDC_FICHE_CODE, c.code);
    EXPECT_EQ(c.enregistrer, GuiIsEnabled(host_, IDC_FICHE_ENREGISTRER)) << c.code;
    EXPECT_EQ(c.supprimer, GuiIsEnabled(host_, IDC_FICHE_SUPPRIMER)) << c.code;
  }
  GuiSetText(host_, IDC_FICHE_CODE, "CCM01");
  EXPECT_EQ(ResText(IDS_FICHE_CODE_EXISTE), GuiText(host_, IDC_FICHE_AIDE));
  /* Alt with Up or Down on the key or CCAM field posts the page its list command. */
  for (int champ : {IDC_TARIF_LETTRE, IDC_TARIF_CCAM}) {
    // Bit 29 of the message's last parameter says that Alt is held down; a real Alt+Down arrives
    // with it set.
    SendDlgItemMessageA(Tarif(), champ, WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
    MSG m = {};
    // The command is taken off the queue as it is checked, so it is never carried out and no list
    // opens in the middle of the test.
    ASSERT_TRUE(PeekMessageA(&m, Tarif(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) << champ;
    EXPECT_EQ(champ == IDC_TARIF_LETTRE ? IDC_TARIF_LISTE_LETTRES : IDC_TARIF_CHOIX_CCAM, (int)LOWORD(m.wParam));
  }
  EXPECT_EQ(0, memcmp(GetNactePara()->code, "SC12  ", 6)) << "the look-up keeps the edited act";
  GuiClose(host_);

  memset(GetNactePara(), 0, sizeof(NactePara));
  Ouvre(FICHE_MODE_CREER);
  GuiSetText(host_, IDC_FICHE_CODE, "SC12");
  // A new act cannot take an existing code, so Save is off for SC12. With the unused SC99 it comes
  // back on and the help line returns to its normal text.
  EXPECT_EQ(0, GuiIsEnabled(host_, IDC_FICHE_ENREGISTRER));
  GuiSetText(host_, IDC_FICHE_CODE, "SC99");
  EXPECT_EQ(1, GuiIsEnabled(host_, IDC_FICHE_ENREGISTRER));
  EXPECT_EQ(ResText(IDS_AIDE_ACTE(IDC_FICHE_CODE)), GuiText(host_, IDC_FICHE_AIDE));
}

TEST_F(FicheActeTest, EntryChecksInTheirOrder)
{
  Ouvre(1, "SC12  ");
  struct Cas {
    const char *nom;
    // Puts the case's fault into the pages. fenetreFocus finds the control that should have the
    // focus after the message, and is NULL where the focus is not checked.
    std::function<void(HWND host, HWND tarif)> saisie;
    int famille, resultat;
    UINT message;        /* 0: a literal text, checked by its start */
    const char *debut;
    HWND (*fenetreFocus)(HWND host);
  };
  const Cas cas[] = {
      {"empty code", [](HWND h, HWND) { GuiSetText(h, IDC_FICHE_CODE, "  "); }, 1, IDC_FICHE_CODE,
       IDS_FICHE_CODE_VIDE, NULL, [](HWND h) { return GetDlgItem(h, IDC_FICHE_CODE); }},
      {"empty label", [](HWND h, HWND) { GuiSetText(h, IDC_FICHE_LIBELLE, " "); }, 1, IDC_FICHE_LIBELLE,
       IDS_FICHE_LIBELLE_VIDE, NULL, [](HWND h) { return GetDlgItem(h, IDC_FICHE_LIBELLE); }},
      {"bis code without type",
       [](HWND, HWND t) {
         GuiSetText(t, IDC_TARIF_CCAM, "HBMD900");
         GuiSetText(t, IDC_TARIF_TYPE_CCAM, "");   /* the bis type the field got, removed */
       },
       1,
       IDC_TARIF_TYPE_CCAM, 0, "Ce code CCAM est externe", NULL},
      {"family 0", [](HWND, HWND t) { GuiSetText(t, IDC_TARIF_TYPE_CCAM, "1ADA"); }, 0, IDC_FICHE_FAMILLE_CHOIX,
       IDS_FICHE_FAMILLE_VIDE, NULL, NULL},
      {"coefficient with an unknown key",
       [](HWND, HWND t) {
         GuiSetText(t, IDC_TARIF_LETTRE, "QQ");
         GuiSetText(t, IDC_TARIF_COEF1, "12");
       },
       1, IDC_TARIF_LETTRE, IDS_FICHE_LETTRE_INVALIDE, NULL,
       [](HWND h) { return GetDlgItem(GetPageFicheActe(h, IDC_ONGLET_TARIF), IDC_TARIF_LETTRE); }},
  };
  /* Each case keeps the faults of the later ones and mends its own after. */
  GuiSetText(Tarif(), IDC_TARIF_LETTRE, "QQ");
  // The unknown key with a coefficient is the fault of the last case and is present from the
  // start. The earlier cases must report their own fault before it, which is what proves the
  // order.
  GuiSetText(Tarif(), IDC_TARIF_COEF1, "12");
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    c.saisie(host_, Tarif());
    // The answer is queued before the call, since the check shows its box and waits for it before
    // returning.
    QxMsgScript_Answer(IDOK);
    const size_t avant = QxMsgScript_Shown().size();
    EXPECT_EQ(c.resultat, VerifieSaisieFicheActe(host_, c.famille, 2));
    // Exactly one more box: the check stops at the first fault and does not go on to report the
    // next.
    ASSERT_EQ(avant + 1, QxMsgScript_Shown().size());
    const std::string texte = QxMsgScript_Shown().back().text;
    if (c.message) {
      EXPECT_EQ(ResText(c.message), texte);
    }
    else EXPECT_EQ(0u, texte.find(c.debut)) << texte;
    if (c.fenetreFocus) {
      EXPECT_EQ(c.fenetreFocus(host_), GetFocus());
    }
    // Mends the code and the label. The missing bis type is mended by the next case, which types
    // one, and the family is an argument and needs no mending.
    GuiSetText(host_, IDC_FICHE_CODE, "SC12");
    GuiSetText(host_, IDC_FICHE_LIBELLE, "Soin conservateur");
  }
  // The key is still the unknown QQ; without a coefficient it is no longer refused.
  GuiSetText(Tarif(), IDC_TARIF_COEF1, "");
  EXPECT_EQ(0, VerifieSaisieFicheActe(host_, 1, 2));
  /* Accept passes the kind: a kind 0 act skips the family and key checks. */
  GuiSetText(Tarif(), IDC_TARIF_COEF1, "12");
  EXPECT_EQ(0, VerifieSaisieFicheActe(host_, 0, 0));
}

TEST_F(FicheActeTest, AcceptNewActHandsTheObservationToTheCaller)
{
  HWND parent = GuiOpenDialog(IDD_TEST_FORM);
  ASSERT_TRUE(parent != NULL);
  // Opened here and not through Ouvre because the editor hands the observation to its parent
  // window, and Ouvre gives it none.
  host_ = GuiOpenDialog(IDD_FICHE_ACTE, FicheActe_DlgProc, 0, parent);
  ASSERT_TRUE(host_ != NULL);
  GuiSetText(host_, IDC_FICHE_LIBELLE, "Acte libre");
  GuiSetText(Tarif(), IDC_TARIF_LETTRE, "QQ");
  GuiSetText(Tarif(), IDC_TARIF_COEF1, "3");
  GuiSetText(Compl(), IDC_COMPL_OBSERVATION, "A reporter");
  CheckDlgButton(Compl(), IDC_COMPL_COPIE_OBS, BST_CHECKED);
  GuiClick(host_, IDC_FICHE_ACCEPTER);
  EXPECT_EQ(1, Fin()) << "no family or key check for kind 0";
  // The copy box was ticked, yet the act does not keep the mark: for this kind the text travels
  // with the parent's property instead.
  EXPECT_EQ(0, GetNactePara()->flags239 & 1);
  // A coefficient is kept in hundredths, so the typed 3 becomes 300.
  EXPECT_EQ(300, GetNactePara()->coef1);
  EXPECT_EQ(300, GetNactePara()->coef2) << "kind 0: the second coefficient follows the first";
  // Removing the property takes the block off the window and makes it the test's to free.
  HGLOBAL obs = (HGLOBAL)RemovePropA(parent, MAKEINTATOM(PROP_FICHE_ACTE_OBS));
  EXPECT_EQ("A reporter", TexteDuBloc(obs));
  if (obs) GlobalFree(obs);
  // The editor is closed before its parent and host_ is cleared, so TearDown does not close a
  // window that is already gone.
  GuiClose(host_);
  host_ = NULL;
  GuiClose(parent);
}

}  // namespace

TEST_F(FicheActeTest, ThePageOfAControlToCorrect)
{
  Ouvre(1, "SC12  ");
  struct Cas {
    // resultat is the function's answer and does not say whether the page was found: with flag 0
    // the CCAM field answers 0 but still gets the focus. A fault on the bis type sends the user to
    // the CCAM field too.
    int controle, flag, resultat;
    UINT message;
    int onglet, focus;   /* the page shown and the control focused, 0: none (its page is absent) */
  } cas[] = {
      {0, 1, 0, 0, IDC_ONGLET_TARIF, 0},
      {IDC_TARIF_QUALIF2, 0, 1, 0, IDC_ONGLET_TARIF, IDC_TARIF_QUALIF2},
      {IDC_COMPL_DATE_PRESCRIPTION, 0, 1, IDS_FICHE_DATE_PRESCRIPTION, IDC_ONGLET_COMPLEMENTS, IDC_COMPL_DATE_PRESCRIPTION},
      {IDC_TARIF_CCAM, 0, 0, 0, IDC_ONGLET_TARIF, IDC_TARIF_CCAM},
      {IDC_TARIF_CCAM, 1, 1, 0, IDC_ONGLET_TARIF, IDC_TARIF_CCAM},
      {IDC_TARIF_TYPE_CCAM, 0, 1, 0, IDC_ONGLET_TARIF, IDC_TARIF_CCAM},
      {IDC_TARIF_MONTANT2, 0, 0, IDS_FICHE_MONTANT_MAJ, IDC_ONGLET_TARIF, 0},
      {115, 1, 1, IDS_FICHE_MAJORATION, IDC_ONGLET_TARIF, 0},
      {800, 0, 1, 0, IDC_ONGLET_DENTS, 0},  /* 800 itself is the chart pane's: hidden here */
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.controle);
    // Every case starts from page 351, so a different page in front afterwards is the work of the
    // call under test.
    ClickOngletFicheActe(host_, IDC_ONGLET_TARIF);
    // An answer is queued only where a box is expected, because one left over would answer the box
    // of a later case.
    if (c.message) QxMsgScript_Answer(IDOK);
    const size_t avant = QxMsgScript_Shown().size();
    EXPECT_EQ(c.resultat, ShowPageDuChamp(host_, c.controle, c.flag));
    ASSERT_EQ(avant + (c.message ? 1 : 0), QxMsgScript_Shown().size());
    if (c.message) {
      EXPECT_EQ(ResText(c.message), QxMsgScript_Shown().back().text);
    }
    EXPECT_EQ(c.onglet, GetOngletVisible(host_));
    if (c.focus) {
      HWND attendu = GetDlgItem(GetPageFicheActe(host_, c.onglet), c.focus), focus = GetFocus();
      EXPECT_TRUE(focus == attendu || GetParent(focus) == attendu) << "a combo's focus is its edit";
    }
  }
}

/* ---- the field table ---- */

namespace {

// Replaces the list by the entries E0, E1 and so on and selects one by index. The reading goes by
// position and not by text, so the names do not matter; the single digit limits n to 10. Selecting
// this way sends no change notification, so the editor does not react.
void Combo(HWND w, int id, int n, int sel)
{
  SendDlgItemMessageA(w, id, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < n; i++) SendDlgItemMessageA(w, id, CB_ADDSTRING, 0, (LPARAM)(std::string("E") + char('0' + i)).c_str());
  SendDlgItemMessageA(w, id, CB_SETCURSEL, (WPARAM)sel, 0);
}

}  // namespace

TEST_F(FicheActeTest, EveryFieldIsReadIntoTheAct)
{
  Ouvre(1, "SC12  ");
  ClickOngletFicheActe(host_, IDC_ONGLET_TARIF);
  HWND t = Tarif(), h = host_, c = Compl();
  // saisie sets the fields and controle looks at the act that is then read from the pages.
  struct Ligne {
    const char *nom;
    std::function<void()> saisie;
    std::function<void(const NactePara &)> controle;
  };
  // The dialog stays open from the first entry to the last, so what is typed accumulates. The
  // coefficients 12 and 8 set near the top are still there for the checks on kinds at the end, and
  // reordering entries can change what a later one sees.
  const Ligne lignes[] = {
      {"label 121", [&] { GuiSetText(h, IDC_FICHE_LIBELLE, "D\xe9tartrage"); },
       [](const NactePara &a) { EXPECT_EQ(Libelle20("D\xe9tartrage"), std::string(a.libelle, 20)); }},
      {"key 122", [&] { GuiSetText(t, IDC_TARIF_LETTRE, "SC"); },
       [](const NactePara &a) { EXPECT_EQ("SC   ", std::string(a.lettreCle, 5)); }},
      {"coefficients 123 126", [&] { GuiSetText(t, IDC_TARIF_COEF1, "12"); GuiSetText(t, IDC_TARIF_COEF2, "8"); },
       [](const NactePara &a) { EXPECT_EQ(1200, a.coef1); EXPECT_EQ(800, a.coef2); }},
      {"amounts 124 127 141 142",
       [&] {
         // Amounts are kept in hundredths: 28 typed is 2800 in the act.
         GuiSetText(t, IDC_TARIF_MONTANT1, "28");
         GuiSetText(t, IDC_TARIF_MONTANT2, "19");
         GuiSetText(t, IDC_TARIF_MONTANT3, "30");
         GuiSetText(t, IDC_TARIF_MONTANT4, "31");
       },
       [](const NactePara &a) {
         EXPECT_EQ(2800, a.montant1);
         EXPECT_EQ(1900, a.montant2);
         EXPECT_EQ(3000, a.montant3);
         EXPECT_EQ(3100, a.montant4);
       }},
      {"qualifiers 125 128 140 151",
       [&] {
         GuiSetText(t, IDC_TARIF_QUALIF1, "DP");
         GuiSetText(t, IDC_TARIF_QUALIF2, "ED");
         GuiSetText(t, IDC_TARIF_QUALIF3, "HN");
         GuiSetText(t, IDC_TARIF_QUALIF4, "G");
       },
       [](const NactePara &a) {
         EXPECT_EQ("DP   ", std::string(a.codeMontant1, 5));
         EXPECT_EQ("ED   ", std::string(a.codeMontant2, 5));
         EXPECT_EQ("HN   ", std::string(a.depassementCmu1, 5));
         EXPECT_EQ("G    ", std::string(a.depassementCmu2, 5));
       }},
      {"print marks 119", [&] { Combo(t, IDC_TARIF_IMPRESSION, 4, 1); },
       [](const NactePara &a) { EXPECT_EQ("NON", std::string(a.impression, 3)); }},
      {"print marks 119, none", [&] { Combo(t, IDC_TARIF_IMPRESSION, 4, 3); },
       [](const NactePara &a) { EXPECT_EQ("NNN", std::string(a.impression, 3)); }},
      {"transposition kind 143", [&] { Combo(t, IDC_TARIF_SORTE_TRANSPO, 5, 3); },
       [](const NactePara &a) { EXPECT_EQ('R', a.transpoKind); EXPECT_EQ("MZ", std::string(a.marqueMZ, 2)); }},
      {"transposition code 139",
       [&] {
         Combo(t, IDC_TARIF_TRANSPO, 3, 2);
         // The act takes the number attached to the chosen entry and not its position: entry 2 is
         // selected, but 42 is stored.
         SendDlgItemMessageA(t, IDC_TARIF_TRANSPO, CB_SETITEMDATA, 2, 42);
       },
       [](const NactePara &a) { EXPECT_EQ(42, a.numTranspo); }},
      {"euros 150",
       [&] {
         CheckDlgButton(t, IDC_TARIF_EUROS, BST_UNCHECKED);
         // A disabled box would ignore the click. The box is unticked first so that the click
         // ticks it, and clicking, unlike CheckDlgButton, lets the editor's own handler run.
         EnableWindow(GetDlgItem(t, IDC_TARIF_EUROS), TRUE);
         GuiClick(t, IDC_TARIF_EUROS);
       },
       [](const NactePara &a) { EXPECT_EQ('O', a.euro); }},
      {"column 118", [&] { Combo(t, IDC_TARIF_COLONNE, 3, 1); }, [](const NactePara &a) { EXPECT_EQ('A', a.colonne); }},
      {"sub-kind 138 with a Z key",
       [&] {
         // The sub-kind is tested together with a key beginning with Z. The stored value counts
         // from 1, so entry 1 of the list becomes 2.
         GuiSetText(t, IDC_TARIF_LETTRE, "Z1");
         Combo(t, IDC_TARIF_SOUS_TYPE, 3, 1);
       },
       [](const NactePara &a) { EXPECT_EQ(2, a.sousTypeZ); }},
      {"timed 129", [&] { GuiClick(t, IDC_TARIF_CHRONO); }, [](const NactePara &a) { EXPECT_EQ('O', a.chrono); }},
      {"flags 214 215", [&] {
         CheckDlgButton(c, IDC_COMPL_COPIE_OBS, BST_CHECKED);
         CheckDlgButton(c, IDC_COMPL_FLAG2, BST_CHECKED);
       },
       [](const NactePara &a) { EXPECT_EQ(3, a.flags239 & 3); }},
      {"texts 162 163",
       [&] {
         // One text is shorter than the 12 bytes of its field and one longer: TEXTE1 is followed
         // by six zero bytes, and the 16 characters of the other are cut after DOUZE_CARACT.
         GuiSetText(t, IDC_TARIF_TEXTE1, "TEXTE1");
         GuiSetText(t, IDC_TARIF_TEXTE2, "DOUZE_CARACTERES");
       },
       [](const NactePara &a) {
         EXPECT_EQ(ACTE_REGLE_IMPRESSION, a.regleImpression);
         EXPECT_EQ(std::string("TEXTE1\0\0\0\0\0\0", 12), std::string(a.texteImpression, 12));
         EXPECT_EQ("DOUZE_CARACT", std::string(a.texteImpressionCmu, 12));
       }},
      {"flags 113 and 114 of +69",
       [&] {
         GuiClick(t, IDC_TARIF_COMPLEMENT);
         GuiClick(h, IDC_FICHE_FLAG_DESSIN);
       },
       [](const NactePara &a) { EXPECT_EQ(0x60, a.flagsDessin & 0x60); }},
      {"family, practice, stock", [] {},
       [](const NactePara &a) {
         // The family is given to the reading as the number 7 and stored as two digits.
         EXPECT_EQ("07", std::string(a.famille, 2));
         EXPECT_EQ(1, a.cabinet);
         EXPECT_EQ('N', a.stock);
         EXPECT_EQ(0, memcmp(a.code, "SC12  ", 6)) << "kind 1 keeps the act's code";
       }},
      {"no CCAM code: the CCAM part cleared", [&] { GuiSetText(t, IDC_TARIF_CCAM, ""); },
       [](const NactePara &a) { EXPECT_EQ(0, a.marqueCCAM); EXPECT_EQ(0, a.typeCCAMBis); }},
  };
  for (const Ligne &l : lignes) {
    SCOPED_TRACE(l.nom);
    l.saisie();
    // The whole act is read again for each entry, so all that was typed so far must still be
    // accepted, not just the latest field.
    ASSERT_EQ(0, LitDlgFicheActe(host_, 7, 1));
    l.controle(*GetNactePara());
  }
  /* Kinds other than 1, 2 and 9 (the chart's pane passes its edit mode) copy
   * the first coefficient and amount over the second; 9 is kind 1's. The
   * change of field 170 emptied the amounts: the first is typed again. */
  GuiSetText(t, IDC_TARIF_MONTANT1, "28");
  ASSERT_EQ(0, LitDlgFicheActe(host_, 7, 9));
  EXPECT_EQ(800, GetNactePara()->coef2);
  ASSERT_EQ(0, LitDlgFicheActe(host_, 7, 5));
  EXPECT_EQ(1200, GetNactePara()->coef2);
  EXPECT_EQ(2800, GetNactePara()->montant2);
}

/* ---- Save ---- */

TEST_F(FicheActeTest, SaveUnderItsOwnCodeUpdatesWithoutAQuestion)
{
  Ouvre(1, "SC12  ");
  GuiSetText(host_, IDC_FICHE_LIBELLE, "Soin modifi\xe9");
  GuiSetText(Tarif(), IDC_TARIF_MONTANT1, "25");
  // Ticked after the amount is typed, so that the stored 2500 is the typed 25 in euros.
  EnEuros(Tarif());
  // No answer is queued, because saving under the act's own code must not ask anything.
  ASSERT_EQ(1, GuiClick(host_, IDC_FICHE_ENREGISTRER));
  EXPECT_EQ(0, Ferme()) << "stays open outside single-act use";
  /* The stored record is the act as read from the pages, byte for byte. */
  NactePara attendu = *GetNactePara();
  // Stocke reads the record from the table again, so the comparison is between the stored bytes
  // and the editor's act, not between two copies of the same memory.
  NactePara lu = Stocke("SC12  ");
  EXPECT_EQ(0, memcmp(&attendu, &lu, sizeof lu));
  EXPECT_EQ(Libelle20("Soin modifi\xe9"), std::string(lu.libelle, 20));
  EXPECT_EQ(2500, lu.montant1);
  EXPECT_EQ("01", std::string(lu.famille, 2));
  EXPECT_EQ("Obs ancienne", Observation("SC12  ")) << "an unmodified observation is not rewritten";
}

TEST_F(FicheActeTest, SaveUnderAnotherCode)
{
  struct Cas {
    const char *nom;
    int reponse;
    // Whether the old and the new code exist after the answer. Renaming leaves the new one alone
    // and moves the observation with it.
    int ancien, nouveau;
    const char *obsNouveau;
  } cas[] = {
      {"Yes duplicates", IDYES, 1, 1, "Obs ancienne"},
      {"No renames", IDNO, 0, 1, "Obs ancienne"},
      {"Cancel writes nothing", IDCANCEL, 1, 0, "<null>"},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    // The cases change the table: Yes leaves an SC13 behind and No removes SC12. Both are put back
    // so that each case starts with SC12 alone.
    if (!Existe("SC12  ")) EcritActe("SC12  ", "01", "Soin conservateur", "Obs ancienne");
    if (Existe("SC13  ")) {
      ASSERT_EQ(0, DeleteActePara("SC13  "));
    }
    Ouvre(1, "SC12  ");
    GuiSetText(host_, IDC_FICHE_CODE, "SC13");
    GuiSetText(host_, IDC_FICHE_LIBELLE, "Soin copi\xe9");
    // Queued before the click, because the click returns only after the save with its question is
    // over.
    QxMsgScript_Answer(c.reponse);
    GuiClick(host_, IDC_FICHE_ENREGISTRER);
    ASSERT_FALSE(QxMsgScript_Shown().empty());
    EXPECT_EQ("Voulez-vous dupliquer cet acte avec le nouveau code SC13 ? (si NON, le code de l'acte en cours sera "
              "modifi\xe9)",
              QxMsgScript_Shown().back().text);
    EXPECT_EQ(c.ancien, Existe("SC12  "));
    EXPECT_EQ(c.nouveau, Existe("SC13  "));
    EXPECT_EQ(c.obsNouveau, Observation("SC13  "));
    if (c.ancien) {
      // Where the old act survives it keeps its old label; the changed one goes to the new code
      // alone.
      EXPECT_EQ(Libelle20("Soin conservateur"), std::string(Stocke("SC12  ").libelle, 20));
    }
    if (c.nouveau) {
      EXPECT_EQ(Libelle20("Soin copi\xe9"), std::string(Stocke("SC13  ").libelle, 20));
    }
    GuiClose(host_);
    host_ = NULL;
  }
}

TEST_F(FicheActeTest, NewActWritesActComplementAndObservation)
{
  memset(GetNactePara(), 0, sizeof(NactePara));
  // The family is passed in through the shared record, which is emptied first so that nothing of
  // CCM01 gets into the new act.
  memcpy(GetNactePara()->famille, "02", 2);
  Ouvre(FICHE_MODE_CREER);
  GuiSetText(host_, IDC_FICHE_CODE, "INLAY");
  GuiSetText(host_, IDC_FICHE_LIBELLE, "Inlay core");
  GuiSetText(Tarif(), IDC_TARIF_MONTANT1, "120");
  EnEuros(Tarif());
  GuiSetText(Compl(), IDC_COMPL_OBSERVATION, "Empreinte avant pose");
  // Setting the text by program does not mark it as modified, and an unmodified observation is not
  // written.
  SendDlgItemMessageA(Compl(), IDC_COMPL_OBSERVATION, EM_SETMODIFY, TRUE, 0);
  GetActeParact2()->charges = 4242;   /* what another act left in the shared complement */
  ASSERT_EQ(1, GuiClick(host_, IDC_FICHE_ENREGISTRER));
  EXPECT_EQ(1, Fin()) << "single-act use closes with 1";

  NactePara attendu;
  // The expected record is built by hand from an initialised act, not copied from the editor, so a
  // field the editor fills wrongly cannot agree with itself.
  InitNactePara(&attendu);
  memcpy(attendu.code, "INLAY ", 6);
  memcpy(attendu.famille, "02", 2);
  memcpy(attendu.libelle, "Inlay core          ", 20);
  attendu.montant1 = attendu.montant2 = 12000;  /* the page's fields, none typed but the first amount */
  NactePara lu = Stocke("INLAY ");
  /* The fields every save writes from the page. */
  attendu.impression[0] = 'O';   /* a new act of a typed code prints on the first sheet */
  attendu.impression[1] = attendu.impression[2] = 'N';
  // Replaces the 12000 set above: the second amount was not typed, and in this mode the first is
  // not copied over it.
  attendu.montant2 = 0;
  attendu.transpoKind = 'S';
  attendu.marqueMZ[0] = 'M';
  attendu.marqueMZ[1] = 'Z';
  attendu.euro = 'O';
  attendu.colonne = 'S';
  attendu.chrono = 'N';
  attendu.regleImpression = ACTE_REGLE_IMPRESSION;
  memset(attendu.texteImpression, 0, 24);
  memset(attendu.codeMontant1, ' ', 10);
  memset(attendu.depassementCmu1, ' ', 10);
  attendu.marqueEtendue = 267269;   /* the charges page read: no prosthesis element */
  attendu.stock = 'N';
  // Compared one byte at a time so that a failure names the offset of the field that differs.
  for (size_t i = 0; i < sizeof lu; i++)
    EXPECT_EQ(((uint8_t *)&attendu)[i], ((uint8_t *)&lu)[i]) << "PARACT.DAT byte " << i;
  EXPECT_EQ("Empreinte avant pose", Observation("INLAY "));
  // The complement must exist under the new code with charges of 0; the 4242 left in the shared
  // record would show here if saving had taken it over.
  ASSERT_EQ(1, ReadActeParact2(1, &lu));
  EXPECT_EQ(0, GetActeParact2()->charges) << "a new act starts without a complement";
  EXPECT_EQ(0, memcmp(GetActeParact2()->code, "INLAY ", 6));
}

/* ---- single-act use and the shared care line ---- */

TEST_F(FicheActeTest, CancelRestoresTheCareLineUnlessTheStockWasUsed)
{
  FicheActeSchemaLink l = {};
  l.ligneHistoCourante = LigneTest;
  SetFicheActeSchemaLink(&l);
  memset(ligneTest, 0x11, sizeof ligneTest);
  ASSERT_EQ(0, LoadActeParaByCode("SC12  "));
  // Registered before the call because ShowFicheActe is modal: the function given here runs while
  // the dialog is open, and the call returns only once it is closed.
  DialogScript_Expect(IDD_FICHE_ACTE, [](HWND dlg) {
    EXPECT_FALSE(GuiIsVisible(dlg, IDC_ONGLET_DENTS));
    EXPECT_EQ(NULL, GetPageFicheActe(dlg, IDC_ONGLET_DENTS));
    // Changes the care line behind the open editor, so Cancel has something to undo.
    memset(ligneTest, 0x22, sizeof ligneTest);
    GuiClick(dlg, IDCANCEL);
  }, 99);
  EXPECT_EQ(0, ShowFicheActe(NULL, FICHE_MODE_MODIFIER));
  // A byte far into the line, so the check also covers the part well beyond the two structures at
  // its start.
  EXPECT_EQ(0x11, ligneTest[617]) << "the line as it was";

  ASSERT_EQ(0, LoadActeParaByCode("SC12  "));
  DialogScript_Expect(IDD_FICHE_ACTE, [](HWND dlg) {
    memset(ligneTest, 0x33, sizeof ligneTest);
    GuiSetText(dlg, IDC_FICHE_CODE, "SC12");   /* an existing code: the stock button is enabled */
    // Using the stock button is what changes the meaning of Cancel: the answer becomes -1 instead
    // of 0 and the line is not put back, so the 0x33 bytes remain.
    EXPECT_EQ(1, GuiClick(dlg, IDC_FICHE_STOCK));
    GuiClick(dlg, IDCANCEL);
  }, 99);
  EXPECT_EQ(-1, ShowFicheActe(NULL, FICHE_MODE_MODIFIER));
  EXPECT_EQ(0x33, ligneTest[0]) << "the caller keeps the edited line";
  EXPECT_EQ(0, GetFicheActeEtat()->resultatAnnuler) << "reset by Cancel";
}

TEST_F(FicheActeTest, FromTheAssistantSavesAtOnceAndStaysOpen)
{
  // The code is left for the editor before it opens; opening uses it up, which is why the
  // assistant mark is 0 again afterwards.
  SetLibelleFicheActe("HBLD634", 0);
  Ouvre(FICHE_MODE_MODIFIER, "SC12  ");
  EXPECT_EQ("HBLD634", GuiText(Tarif(), IDC_TARIF_CCAM)) << "the assistant's code in field 170";
  // Read from the stored record, not from the shared act, so it shows that a save took place
  // without a click.
  EXPECT_EQ(ACTE_REGLE_IMPRESSION, Stocke("SC12  ").regleImpression) << "saved as it opened";
  EXPECT_EQ(0, GetFicheActeEtat()->depuisAssistant);
  EXPECT_EQ(0, Ferme()) << "and stays open, even in single-act use";
}

TEST_F(FicheActeTest, DeleteAsksFirstAndClosesWithOneInSingleActUse)
{
  Ouvre(FICHE_MODE_MODIFIER, "SC12  ");
  // The first answer is No and must change nothing. The dialog stays open, so the same button can
  // be clicked again with Yes, which deletes the act and ends with 1.
  QxMsgScript_Answer(IDNO);
  ASSERT_EQ(1, GuiClick(host_, IDC_FICHE_SUPPRIMER));
  EXPECT_EQ(ResText(IDS_PARM_SUPPRIMER_ACTES), QxMsgScript_Shown().back().text);
  EXPECT_EQ(1, Existe("SC12  "));
  EXPECT_EQ(0, Ferme());
  QxMsgScript_Answer(IDYES);
  ASSERT_EQ(1, GuiClick(host_, IDC_FICHE_SUPPRIMER));
  EXPECT_EQ(0, Existe("SC12  "));
  EXPECT_EQ("<null>", Observation("SC12  ")) << "its observation goes with it";
  EXPECT_EQ(1, Fin());
}

TEST_F(FicheActeTest, AnUnreadableCatalogueEndsTheEditorAtOnce)
{
  // Drops what SetUp has loaded and opened, so that the editor must open the catalogue again and
  // meets the unreadable file.
  ResetActeSoinState();
  BtrLibReset();
  FichierIllisible("PARACT.DAT");
  // Makes the test fail if the dialog does come up, in place of leaving a modal window waiting.
  DialogScript_Expect(IDD_FICHE_ACTE, [](HWND) { ADD_FAILURE() << "the editor must not be shown"; }, 99);
  EXPECT_EQ(0, ShowFicheActe(NULL, FICHE_MODE_CREER));
  EXPECT_EQ(0, GetFicheActeEtat()->resultat);
}

/* ---- two workstations create one code ---- */

TEST(FicheActeChild, Run)
{
  // In an ordinary run the variable is not set and the test skips itself. It does not use the
  // fixture, because it must work in the data directory of the process that started it.
  const char *dir = getenv(kChildVar);
  if (!dir) GTEST_SKIP() << "runs only as the second process of the two-workstation test";
  Vizova_SetDataDir(dir);
  BtrLibReset();
  ResetActeSoinState();
  // Without the fixture nothing has chosen a practice, so it is set here to 1, the one the
  // parent's editor works in.
  GetFrameState()->cabinetCourant = 1;
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memcpy(a->code, "RACE01", 6);
  memcpy(a->famille, "01", 2);
  memcpy(a->libelle, "Pris ailleurs", 13);
  ASSERT_EQ(0, WriteActePara("RACE01", 2));
  // Lets go of the tables before the process ends, so that the parent finds the insert finished.
  ResetActeSoinState();
  BtrLibReset();
}

TEST_F(FicheActeTest, ACodeTakenMeanwhileIsNeverOverwritten)
{
  memset(GetNactePara(), 0, sizeof(NactePara));
  memcpy(GetNactePara()->famille, "01", 2);
  Ouvre(FICHE_MODE_CREER);
  GuiSetText(host_, IDC_FICHE_CODE, "RACE01");
  GuiSetText(host_, IDC_FICHE_LIBELLE, "Mon acte");
  GuiSetText(Compl(), IDC_COMPL_OBSERVATION, "Ne pas perdre");
  SendDlgItemMessageA(Compl(), IDC_COMPL_OBSERVATION, EM_SETMODIFY, TRUE, 0);
  // Save being enabled shows that the code was still free when it was typed. From here on only the
  // insert itself can discover that it has been taken.
  ASSERT_EQ(1, GuiIsEnabled(host_, IDC_FICHE_ENREGISTRER));

  // Waits for the second process to finish: its exit code 0 says that RACE01 is stored before the
  // editor tries to save.
  ASSERT_EQ(0u, RunThisProgramOn("FicheActeChild.Run", kChildVar, dir_)) << "the other workstation inserted RACE01";

  // Two reports are expected from the one click, first that of the table and then that of the
  // editor, so both are announced beforehand.
  AttendErreur();            /* the table's own report of the refused insert */
  QxMsgScript_Answer(IDOK);  /* and the editor's */
  GuiClick(host_, IDC_FICHE_ENREGISTRER);
  EXPECT_EQ(ResText(IDS_FICHE_CODE_EXISTE), QxMsgScript_Shown().back().text);
  EXPECT_EQ(0, Ferme()) << "the editor stays open";
  EXPECT_EQ(GetDlgItem(host_, IDC_FICHE_CODE), GetFocus());
  // The stored label is still the other workstation's: the refused insert did not turn into an
  // update of its record.
  EXPECT_EQ(Libelle20("Pris ailleurs"), std::string(Stocke("RACE01").libelle, 20));
  EXPECT_EQ("<null>", Observation("RACE01")) << "no observation under the other's code";
  EXPECT_EQ("Ne pas perdre", GuiText(Compl(), IDC_COMPL_OBSERVATION)) << "nothing typed is lost";
}
