/* The act-parameter dialog 137 under the test display with fixture families
 * and acts: the two sides and Enter, all acts and the search text, a new act
 * made in the editor and found again in its family, a group act sent to its
 * own dialog, deleting several acts, the list positions; screenshots of 137
 * and of the editor in <bin>/screenshots. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DialogScript.h"
#include "C/frame/Profile.h"
#include "res/ActsIds.h"
#include "tests/acts/ActesEcrits.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Codes are passed as exactly six characters, padded with spaces, and every act gets the same
// fourth argument: two such codes set end to end.
void EcritActe(const char *code, const char *famille, const char *libelle)
{
  EcritActeFixture(code, famille, libelle, "SC12  SC13  ");
}

class ParmActeTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    bmp_ = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = bmp_;
    ResetFicheActeEtat();
    // The returned numbers are the family codes the acts below refer to: 1 for "01" and 2 for
    // "02". A failed ASSERT here skips the test body but TearDown still runs, which is why it
    // tests dlg_ and bmp_ before releasing them.
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    // The hex escape stops at the 's' because that is no hex digit; a letter from a to f in that
    // place would be read as part of the character.
    ASSERT_EQ(2, AjouteFamille("Proth\xe8ses", 5, 2));
    EcritActe("SC12  ", "01", "Soin une face");
    EcritActe("SC13  ", "01", "Soin deux faces");
    EcritActe("RADIO ", "01", "Radio retro");
    EcritActe("CCM01 ", "02", "Couronne");
    // The octal escape stops at the 'B', so the code is byte 7 followed by BILAN, six characters
    // in all. That leading byte sets this act apart as the group act.
    EcritActe("\7BILAN", "02", "Bilan et soins");
    // These choices persist in the profile from one opening to the next, so they are reset before
    // the dialog is created; otherwise a test could start with the sort left by an earlier one.
    WriteProfileSetting("Actes", "Tri Position", "0");
    WriteIniBits(0, 2, "Actes", "Choix");
    dlg_ = GuiOpenDialog(IDD_PARM_ACTE, ParmActeDlgProc);
    ASSERT_TRUE(dlg_ != NULL);
    liste_ = GetDlgItem(dlg_, IDC_ACTES_LISTE);
    familles_ = GetDlgItem(dlg_, IDC_ACTES_FAMILLES);
    GuiPump(30);
  }
  void TearDown() override
  {
    // The dialog goes first, while its icons and the bitmap library still exist. The pointer is
    // NULL when SetUp failed early or when a test has closed the dialog itself.
    if (dlg_) GuiClose(dlg_);
    while (FreeActeIcons()) {
    }
    // Cleared before FreeLibrary so that the shared handles never name an unloaded module.
    GetAppHandles()->hBmpInst = NULL;
    if (bmp_) FreeLibrary(bmp_);
    ResetFicheActeEtat();
    ActeTablesTest::TearDown();
  }
  // SendMessage returns only once the handler has finished, including a modal dialog it runs, so
  // scripted dialogs and message answers must be queued before this call. The message goes
  // straight to the dialog, so a disabled button would not stop it.
  void Commande(int id)
  {
    SendMessageA(dlg_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg_, id));
    GuiPump(20);
  }
  /* The acts of family `code` listed (Enter on the family side). */
  void Liste(int code)
  {
    // IDOK depends on the side that has the focus: from the families it lists the selected one's
    // acts, from the acts it goes back. LB_SETCURSEL sends no selection notification, so the list
    // is filled by the IDOK that follows.
    SetFocus(familles_);
    SendMessageA(familles_, LB_SETCURSEL, (WPARAM)FindListItemByNum(familles_, code, 0), 0);
    Commande(IDOK);
  }
  std::vector<std::string> Codes()
  {
    std::vector<std::string> out;
    // The code is taken as six bytes with an explicit length, so padding is kept and expected
    // values must carry it, as in "RADIO ".
    for (int i = 0, n = GuiItemCount(dlg_, IDC_ACTES_LISTE); i < n; i++)
      out.push_back(std::string(GetActeListeItem(liste_, i)->acte.code, 6));
    return out;
  }
  // Six bytes are read from `code` whatever its length, so a shorter literal must be padded. The
  // result is -1 when the act is not listed.
  int Index(const char *code)
  {
    std::vector<std::string> c = Codes();
    for (size_t i = 0; i < c.size(); i++)
      if (c[i] == std::string(code, 6)) return (int)i;
    return -1;
  }
  void Selectionne(std::initializer_list<const char *> codes)
  {
    SetFocus(liste_);
    // Index -1 addresses every item, so this clears the whole selection first.
    SendMessageA(liste_, LB_SETSEL, FALSE, -1);
    // Each code must be in the list: Index gives -1 for a missing one, and LB_SETSEL would then
    // select all items.
    for (const char *c : codes) SendMessageA(liste_, LB_SETSEL, TRUE, Index(c));
  }
  int Position(const char *code)
  {
    // Loading an act overwrites the shared record that GetNactePara points to, so it is saved and
    // put back to leave the dialog's state untouched. The result is -1 if the act cannot be
    // loaded, and 0 if it has no position.
    const NactePara garde = *GetNactePara();
    int p = LoadActeParaByCode(code) == 0 ? GetNactePara()->positionListe : -1;
    *GetNactePara() = garde;
    return p;
  }
  HINSTANCE bmp_ = NULL;
  HWND dlg_ = NULL, liste_ = NULL, familles_ = NULL;
};

TEST_F(ParmActeTest, FamiliesBesideTheirActs)
{
  EXPECT_EQ(2, GuiItemCount(dlg_, IDC_ACTES_FAMILLES));
  EXPECT_EQ(0, GuiItemCount(dlg_, IDC_ACTES_LISTE));
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_PARM_FAMILLE_ACTES));
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_ACTES_TRI_CODE));
  EXPECT_EQ(NULL, GetDlgItem(dlg_, IDC_PARM_RETIRE));
  EXPECT_EQ("&Afficher", GuiText(dlg_, IDOK));

  Liste(1);
  EXPECT_EQ((std::vector<std::string>{"RADIO ", "SC12  ", "SC13  "}), Codes());
  EXPECT_EQ(liste_, GetFocus());
  EXPECT_EQ(0, GetParmActeEtat()->coteFamilles);
  EXPECT_EQ("&Retour", GuiText(dlg_, IDOK)) << "the act side's caption";
  EXPECT_EQ(1, GuiIsEnabled(dlg_, IDC_ACTES_TRI_POSITION));
  EXPECT_NE("", GuiSaveScreenshot(dlg_, "parametrage-actes"));

  Commande(IDOK);
  EXPECT_EQ(0, GuiItemCount(dlg_, IDC_ACTES_LISTE)) << "Enter on the act side goes back to the families";
  EXPECT_EQ(familles_, GetFocus());

  ASSERT_EQ(1, GuiClick(dlg_, IDC_PARM_TOUS_ACTES));
  GuiPump(20);
  EXPECT_EQ(5, GuiItemCount(dlg_, IDC_ACTES_LISTE));
  EXPECT_EQ(0, GuiIsEnabled(dlg_, IDC_ACTES_TRI_POSITION));

  /* Enter in the search edit lists all families' acts matching the text. */
  GuiSetText(dlg_, IDC_ACTES_RECHERCHE, "SC1");
  // The same IDOK now runs the search, because the focus is in the edit.
  SetFocus(GetDlgItem(dlg_, IDC_ACTES_RECHERCHE));
  Commande(IDOK);
  EXPECT_EQ((std::vector<std::string>{"SC12  ", "SC13  "}), Codes());
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_PARM_TOUS_ACTES));
  GuiSetText(dlg_, IDC_ACTES_RECHERCHE, "");
  GuiPump(30);
  EXPECT_EQ(5, GuiItemCount(dlg_, IDC_ACTES_LISTE)) << "clearing the search lists all acts again";
}

TEST_F(ParmActeTest, NewActMadeInTheEditorIsSelectedInItsFamily)
{
  // The family is only selected, not listed; that alone must be enough for the new act to take
  // family 2.
  SendMessageA(familles_, LB_SETCURSEL, (WPARAM)FindListItemByNum(familles_, 2, 0), 0);
  DialogScript_Expect(IDD_FICHE_ACTE, [](HWND fiche) {
    EXPECT_EQ(FICHE_GENRE_CODE, GetFicheActeEtat()->genre);
    EXPECT_EQ(2, GetFicheActeEtat()->famille) << "the selected family";
    // Saving is greyed on the blank form; the click at the end must succeed once the fields are
    // filled in.
    EXPECT_EQ(0, GuiIsEnabled(fiche, IDC_FICHE_ENREGISTRER));
    GuiSetText(fiche, IDC_FICHE_CODE, "INLAY");
    GuiSetText(fiche, IDC_FICHE_LIBELLE, "Inlay core");
    HWND tarif = GetPageFicheActe(fiche, IDC_ONGLET_TARIF);
    CheckDlgButton(tarif, IDC_TARIF_EUROS, BST_CHECKED);
    GuiSetText(tarif, IDC_TARIF_MONTANT1, "120");
    SetObsActeTexte(fiche, "Empreinte");
    // Setting an edit's text by message clears its modified flag, so the flag is raised by hand to
    // make the text count as typed.
    SendDlgItemMessageA(GetPageFicheActe(fiche, IDC_ONGLET_COMPLEMENTS), IDC_COMPL_OBSERVATION, EM_SETMODIFY, TRUE, 0);
    GuiPump(20);
    EXPECT_NE("", GuiSaveScreenshot(fiche, "fiche-acte"));
    EXPECT_EQ(1, GuiClick(fiche, IDC_FICHE_ENREGISTRER));
  }, 0);
  Commande(IDC_PARM_NOUVEAU);
  EXPECT_EQ(1, GetFicheActeEtat()->resultat) << "single-act use: saved and closed";
  EXPECT_EQ(FindListItemByNum(familles_, 2, 0), (int)SendMessageA(familles_, LB_GETCURSEL, 0, 0));
  // The five letters typed come back padded to the six-character code.
  ASSERT_NE(-1, Index("INLAY "));
  EXPECT_GT(SendMessageA(liste_, LB_GETSEL, (WPARAM)Index("INLAY "), 0), 0) << "the new act selected";
  EXPECT_EQ(liste_, GetFocus());

  NactePara a = {};
  memcpy(a.code, "INLAY ", 6);
  ASSERT_EQ(0, LoadActeParaByCode("INLAY "));
  EXPECT_EQ("02", std::string(GetNactePara()->famille, 2));
  // Amounts are held in hundredths: 120 typed gives 120 x 100 = 12000.
  EXPECT_EQ(12000, GetNactePara()->montant1);
  EXPECT_EQ(1, ReadActeParact2(1, &a)) << "its complement in PARACT2.DAT";
  HGLOBAL obs = ReadObsActeP(1, &a);
  EXPECT_EQ("Empreinte", TexteDuBloc(obs));
  // The block belongs to the caller, and may be NULL if nothing was read.
  if (obs) GlobalFree(obs);
}

TEST_F(ParmActeTest, ModifyOpensTheEditorOrTheGroupDialog)
{
  Liste(2);
  Selectionne({"\7BILAN"});
  // Sent without Commande, whose pumping would already run the posted command: the kept code must
  // be read, and the script queued, before dialog 150 opens.
  SendMessageA(dlg_, WM_COMMAND, IDC_PARM_MODIFIER, 0);
  EXPECT_EQ(0, memcmp(GetParmActeEtat()->groupe.code, "\7BILAN", 6)) << "kept for dialog 150";
  DialogScript_Expect(IDD_GROUPES_ACTES, [](HWND groupes) {
    EXPECT_EQ("BILAN", GuiText(groupes, IDC_GROUPES_CODE)) << "dialog 150 opens on that group";
  }, 0);
  GuiPump(30);   /* the posted command 120 runs dialog 150 */
  EXPECT_EQ(0, GetParmActeEtat()->groupe.code[0]) << "zeroed after it";
  EXPECT_EQ(familles_, GetFocus());

  Liste(2);
  Selectionne({"CCM01 "});
  DialogScript_Expect(IDD_FICHE_ACTE, [](HWND fiche) {
    EXPECT_EQ(FICHE_GENRE_ACTE, GetFicheActeEtat()->genre);
    EXPECT_EQ("CCM01", GuiText(fiche, IDC_FICHE_CODE));
    GuiClick(fiche, IDCANCEL);
  }, 0);
  Commande(IDC_PARM_MODIFIER);
  EXPECT_EQ(Index("CCM01 "), (int)SendMessageA(liste_, LB_GETCARETINDEX, 0, 0));
}

TEST_F(ParmActeTest, DeletingSeveralActsAsksOnce)
{
  Liste(1);
  Selectionne({"SC12  ", "SC13  "});
  QxMsgScript_Answer(IDNO);
  Commande(IDC_PARM_SUPPRIMER);
  // The shown messages accumulate over the test, so 1 here and 2 after the second attempt mean one
  // question each time, though two acts are selected.
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ(3, GuiItemCount(dlg_, IDC_ACTES_LISTE)) << "No deletes nothing";
  EXPECT_EQ(1, LoadActeParaByCode("SC12  ") == 0);

  Selectionne({"SC12  ", "SC13  "});
  QxMsgScript_Answer(IDYES);
  Commande(IDC_PARM_SUPPRIMER);
  EXPECT_EQ(2u, QxMsgScript_Shown().size()) << "one question for both";
  EXPECT_EQ((std::vector<std::string>{"RADIO "}), Codes());
  EXPECT_NE(0, LoadActeParaByCode("SC12  "));
  EXPECT_NE(0, LoadActeParaByCode("SC13  "));
  EXPECT_EQ(liste_, GetFocus());
}

TEST_F(ParmActeTest, ListPositions)
{
  Liste(1);
  ASSERT_EQ(1, GuiClick(dlg_, IDC_ACTES_TRI_POSITION));
  GuiPump(20);
  // The loop relies on these control ids being consecutive.
  for (int id = IDC_PARM_MONTER; id <= IDC_PARM_EFFACE_POSITIONS; id++) EXPECT_EQ(1, GuiIsEnabled(dlg_, id)) << id;
  // No act has a position yet, so the order is still that of the codes.
  EXPECT_EQ((std::vector<std::string>{"RADIO ", "SC12  ", "SC13  "}), Codes());

  Selectionne({"RADIO "});
  Commande(IDC_PARM_MONTER);
  EXPECT_EQ(0, Position("RADIO ")) << "the first act up does nothing";

  Selectionne({"RADIO "});
  // The first real move numbers the whole family, not just the moved act: RADIO changes places
  // with SC12, giving SC12 1, RADIO 2 and SC13 3.
  Commande(IDC_PARM_DESCENDRE);
  EXPECT_EQ((std::vector<std::string>{"SC12  ", "RADIO ", "SC13  "}), Codes());
  EXPECT_EQ(1, Position("SC12  "));
  EXPECT_EQ(2, Position("RADIO "));
  EXPECT_EQ(3, Position("SC13  "));
  EXPECT_EQ(1, (int)SendMessageA(liste_, LB_GETSEL, 1, 0)) << "the moved act stays selected";

  ASSERT_EQ(1, GuiClick(dlg_, IDC_PARM_TOUS_ACTES));
  GuiPump(20);
  EXPECT_EQ(0, GuiIsChecked(dlg_, IDC_ACTES_TRI_POSITION));
  for (int id = IDC_ACTES_TRI_POSITION; id <= IDC_PARM_EFFACE_POSITIONS; id++) EXPECT_EQ(0, GuiIsEnabled(dlg_, id)) << id;
  ASSERT_EQ(1, GuiClick(dlg_, IDC_PARM_FAMILLE_ACTES));
  GuiPump(30);
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_ACTES_TRI_POSITION)) << "back to the saved choice";
  EXPECT_EQ(1, GuiIsEnabled(dlg_, IDC_PARM_MONTER));

  Commande(IDC_PARM_EFFACE_POSITIONS);
  EXPECT_EQ(0, Position("SC12  "));
  EXPECT_EQ(0, Position("RADIO "));

  /* The choices are the profile's from one opening to the next. */
  ASSERT_EQ(1, GuiClick(dlg_, IDC_ACTES_DESSIN));
  GuiClose(dlg_);
  // Keeps TearDown from closing the same window twice if the test stops before the reopening.
  dlg_ = NULL;
  EXPECT_EQ(1, ReadProfileInt("Actes", "Tri Position"));
  // Of the two low bits, only the one with value 2 may be set after the tick.
  EXPECT_EQ(2, ReadIniBits("Actes", "Choix") & 3);
  dlg_ = GuiOpenDialog(IDD_PARM_ACTE, ParmActeDlgProc);
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_ACTES_TRI_POSITION));
  EXPECT_EQ(1, GuiIsChecked(dlg_, IDC_ACTES_DESSIN));
  ASSERT_EQ(1, GuiClick(dlg_, IDC_ACTES_DESSIN));
}

}  // namespace

/* Commands 113 and 313 open the code-table editors: 313 the CCAM
 * transposition codes when the program folder holds the marker file, the
 * act-code transposition codes otherwise. */
TEST_F(ParmActeTest, CodeTableCommandsOpenTheirEditors)
{
  char marque[MAX_PATH];
  CheminMarqueCodesTranspo(marque, sizeof marque);
  // A marker left by an earlier run would change the second case, so each case starts without one.
  DeleteFileA(marque);
  struct {
    int commande;
    int avecMarque;
    UINT attendu;
  } const cas[] = {{IDC_PARM_CODES_SECU, 0, 128},
                   {IDC_PARM_CODES_TRANSPO, 0, 228},
                   {IDC_PARM_CODES_TRANSPO, 1, 229}};
  for (const auto &c : cas) {
    if (c.avecMarque) {
      HANDLE f = CreateFileA(marque, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
      ASSERT_NE(INVALID_HANDLE_VALUE, f);
      // The file stays empty: its presence alone selects editor 229 instead of 228.
      CloseHandle(f);
    }
    DialogScript_Begin();
    // The editor is cancelled as soon as it opens, and that result must come back through
    // OuvreEditeurCodesActes.
    DialogScript_Expect(c.attendu, [](HWND) {}, IDCANCEL);
    EXPECT_EQ(IDCANCEL, OuvreEditeurCodesActes(NULL, c.commande)) << c.commande;
    std::string problemes;
    EXPECT_TRUE(DialogScript_End(&problemes)) << c.commande << " " << problemes;
    DeleteFileA(marque);
  }
}

/* Command 314 opens the managed-service window once: a second press while
 * it exists opens nothing more, and once it is closed the next press opens
 * it again. */
TEST_F(ParmActeTest, ServicesWindowOpensOnce)
{
  auto servicesWindows = []() {
    int n = 0;
    // With no parent given, the search walks the top-level windows, each step resuming after the
    // last match. It counts this class across the desktop, so another running process showing such
    // a window would alter the result.
    for (HWND w = FindWindowExA(NULL, NULL, "QXNETSERVICES", NULL); w; w = FindWindowExA(NULL, w, "QXNETSERVICES", NULL))
      n++;
    return n;
  };
  Commande(IDC_PARM_GESTIONNAIRE);
  HWND services = GetParmActeEtat()->gestionnaire;
  ASSERT_TRUE(IsWindow(services));
  EXPECT_EQ(dlg_, GetWindow(services, GW_OWNER));
  Commande(IDC_PARM_GESTIONNAIRE);
  EXPECT_EQ(services, GetParmActeEtat()->gestionnaire);
  EXPECT_EQ(1, servicesWindows());
  // Destroyed directly, not through the dialog, so the next press must notice that the window it
  // knew is gone.
  DestroyWindow(services);
  Commande(IDC_PARM_GESTIONNAIRE);
  EXPECT_TRUE(IsWindow(GetParmActeEtat()->gestionnaire));
  EXPECT_NE(services, GetParmActeEtat()->gestionnaire);
  EXPECT_EQ(1, servicesWindows());
  DestroyWindow(GetParmActeEtat()->gestionnaire);
}
