/* The act-entry pane through its real dialog (template 360), on a test
 * window standing for the tooth chart (its date 101, items 600 and 601,
 * buttons 100 and 114, schema child 120 recording the mouse it gets): the
 * families and the list at opening, choosing an act and withdrawing it,
 * the sheet closed and open (screenshots), the edit modes 9, 12 and 510,
 * delete, a code another workstation takes while mode 12 is open, and
 * dragging an act onto a tooth. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/chart/BoucheSaisie.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Majorations.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/Profile.h"
#include "C/frame/Qschm.h"
#include "C/frame/ResStrings.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/PatientsState.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"
#include "tests/chart/ActPHistoEnregistreur.h"
#include "tests/chart/SaisieFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

// Names the environment variable that carries the data directory to the second process.
// ACodeAnotherWorkstationTakesWhileMode12IsOpen passes it to RunThisProgramOn;
// SaisieAutrePoste.Run reads it and skips itself when it is not set, as in an ordinary run of the
// whole suite.
const char kAutrePoste[] = "TALVO_TEST_SAISIE_AUTRE_POSTE";

/* The mouse messages child 120 received, in its client coordinates. */
struct Souris {
  UINT msg;
  int x, y;
};
// One list serves the window procedure, which has no link to the fixture, and the tests. It
// outlives each test, so SetUp empties it.
std::vector<Souris> &SourisSchema(void)
{
  static std::vector<Souris> v;
  return v;
}

LRESULT CALLBACK SchemaProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  // The casts to short keep the sign: a point left of or above the child stays negative instead of
  // becoming a value near 65535.
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) SourisSchema().push_back({msg, (short)LOWORD(lp), (short)HIWORD(lp)});
  return DefWindowProcA(w, msg, wp, lp);
}

LRESULT CALLBACK ChartProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, msg, wp, lp); }


// Builds the surroundings the pane needs, then the pane itself, in that order: application state,
// chart window with its children and date, and last Ouvre. The tests act through Choisit,
// OuvreFiche and Glisse and read the results from the controls, from the shared state
// (GetNactePara, GetEtatSaisieActe, GetEtatSchema) and from what child 120 recorded.
class BoucheSaisieTest : public SaisieTest {
protected:
  void SetUp() override
  {
    SaisieTest::SetUp();
    SetTestDate(2024, 3, 15, 10);
    bmp_ = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = bmp_;
    GetFrameState()->main.practiceColours[1][0] = RGB(226, 234, 246);
    GetFrameState()->main.practiceColours[1][1] = RGB(160, 185, 220);
    ResetEtatSaisieActe();
    AppelsActPHisto().clear();
    SourisSchema().clear();
    PoseCataloguePane(&permises_);
    // A fatal assertion in PoseCataloguePane leaves only that function, so SetUp has to stop by
    // itself. TearDown runs even then, which is one reason it tests pane_ and bmp_.
    if (HasFatalFailure()) return;

    WNDCLASSA wc = {};
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.lpfnWndProc = ChartProc;
    wc.lpszClassName = "ChartSaisieTest";
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    // The class stays registered for the life of the process. From the second test on this call
    // fails because the name exists, and the class of the first test serves; that is why the
    // result is not checked.
    RegisterClassA(&wc);
    wc.lpfnWndProc = SchemaProc;
    wc.lpszClassName = "SchemaSaisieTest";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClassA(&wc);
    chart_ = CreateWindowA("ChartSaisieTest", "Schéma", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 560, 520, NULL, NULL,
                           NULL, NULL);
    schema_ = CreateWindowA("SchemaSaisieTest", "", WS_CHILD | WS_VISIBLE, 10, 40, 520, 400, chart_,
                            (HMENU)IDC_SCHEMA_PRINCIPAL, NULL, NULL);
    CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 90, 20, chart_, (HMENU)IDC_SCHEMA_DATE, NULL, NULL);
    CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 110, 10, 200, 20, chart_, (HMENU)IDC_SCHEMA_STATUT, NULL, NULL);
    CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 320, 10, 200, 20, chart_, (HMENU)IDC_SCHEMA_DENTS_ATTENDUES,
                  NULL, NULL);
    CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 10, 450, 20, 20, chart_, (HMENU)IDC_SCHEMA_SAISIE, NULL,
                  NULL);
    // The date must be there before an act is chosen: the work line takes its date from this
    // field, and the tests expect JOUR in it.
    SetDlgItemDate(chart_, IDC_SCHEMA_DATE, JOUR);
    GetAppHandles()->hPanes[APP_PANE_SCHEMA] = chart_;
    Ouvre();
  }
  void TearDown() override
  {
    // The pane goes before the chart, which is its parent window: destroying the chart first would
    // take the pane with it, and pane_ would be a dead handle. It is NULL when the opening failed
    // or when a test closed the pane itself.
    if (pane_) DestroyWindow(pane_);
    DestroyWindow(chart_);
    GuiPump();
    GetAppHandles()->hPanes[APP_PANE_SCHEMA] = NULL;
    ResetEtatSaisieActe();
    // One call need not release everything, so it is repeated until it returns 0, while the bitmap
    // library is still loaded.
    while (FreeActeIcons()) {
    }
    QschmEffacePermises(NULL);
    // The shared handle is cleared before the library is unloaded, so that it never names a module
    // that is gone.
    GetAppHandles()->hBmpInst = NULL;
    if (bmp_) FreeLibrary(bmp_);
    SaisieTest::TearDown();
  }
  // Also used by tests that close the pane and open it again; it renews both pane_ and liste_,
  // since the old list handle dies with the old pane.
  void Ouvre(void)
  {
    pane_ = CreateModelessDialogParam(NULL, IDD_SAISIE_ACTE, chart_, BoucheSaisie_DlgProc, SAISIE_PARAMETRE_CREATION);
    ASSERT_TRUE(pane_ != NULL);
    // The chart covers columns 0 to 559, so a pane at 570 does not overlap it: a drag released
    // over a tooth really has child 120 under the point.
    SetWindowPos(pane_, NULL, 570, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(pane_, SW_SHOW);
    GuiPump(50);
    liste_ = GetDlgItem(pane_, IDC_SAISIE_LISTE);
  }
  // Codes are compared with their padding to six characters: "SC12  " is found, "SC12" gives -1.
  // The index holds only until the list is refilled, so Choisit and Glisse look it up each time.
  int Index(const char *code)
  {
    const std::vector<std::string> v = Codes(liste_);
    for (size_t i = 0; i < v.size(); i++)
      if (v[i] == code) return (int)i;
    return -1;
  }
  // Choosing the act that is already chosen withdraws it, so two calls with the same code cancel
  // each other.
  void Choisit(const char *code)
  {
    const int i = Index(code);
    ASSERT_GE(i, 0) << code;
    ASSERT_EQ(1, GuiSelect(pane_, IDC_SAISIE_LISTE, i));
    GuiPump();
  }
  // The button is a toggle: with the sheet already open the click would close it, and the last
  // assertion would fail.
  void OuvreFiche(void)
  {
    ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_FICHE));
    GuiPump();
    ASSERT_EQ(1, GetEtatSaisieActe()->FicheActeOuverte);
  }
  static std::string Libelle(const char *code)
  {
    // LoadActeParaByCode fills the same shared record that holds the chosen act. It is saved and
    // put back, so that looking up a label does not change the act being entered.
    const NactePara garde = *GetNactePara();
    // The label is a fixed field of 20 bytes without a terminator, hence the explicit length and
    // the trailing blanks in the expected texts ("Soin modifie" is followed by eight).
    std::string l = LoadActeParaByCode(code) != 0 ? "<absent>" : std::string(GetNactePara()->libelle, 20);
    *GetNactePara() = garde;
    return l;
  }
  static int Largeur(HWND w)
  {
    RECT r;
    GetWindowRect(w, &r);
    return r.right - r.left;
  }
  // The cursor is read from the window class, not from the window, so a value set in one test is
  // still there in the next. A test must first do what sets the cursor it expects.
  HCURSOR CurseurSchema(void) { return (HCURSOR)GetClassLongPtrA(schema_, GCLP_HCURSOR); }
  /* The centre of a tooth's box in child 120's client coordinates. */
  POINT CentreDent(int q, int t)
  {
    RECT b, client;
    QschmBoite(0, q, t, &b);
    GetClientRect(schema_, &client);
    HDC dc = GetDC(schema_);
    // The box is in the schema's logical units. The mapping scales them to the child's present
    // size, and LPtoDP then gives pixels; on a DC from GetDC these are already client coordinates.
    QschmMapping(dc, &client, 0);
    POINT p = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    LPtoDP(dc, &p, 1);
    ReleaseDC(schema_, dc);
    return p;
  }
  /* A press on the tooth picture of `code`, the release at `ecran` (screen). */
  void Glisse(const char *code, POINT ecran)
  {
    const int i = Index(code);
    ASSERT_GE(i, 0);
    RECT r;
    SendMessageA(liste_, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r);
    POINT dansListe = ecran;
    ScreenToClient(liste_, &dansListe);
    // Mouse messages carry coordinates relative to the window that gets them. The chart lies left
    // of the pane, so a tooth gives a negative x here; the casts keep its low 16 bits, from which
    // the receiver recovers the sign.
    const LPARAM fin = MAKELPARAM((short)dansListe.x, (short)dansListe.y);
    // The move and the release are posted before the press is sent. SendMessageA returns only once
    // the press has been handled, so a loop that follows the mouse from there finds its end
    // already in the queue; in the opposite order it would wait for a release not yet posted.
    PostMessageA(liste_, WM_MOUSEMOVE, MK_LBUTTON, fin);
    PostMessageA(liste_, WM_LBUTTONUP, 0, fin);
    // Ten pixels in from the right edge, at mid-height: the picture is at the right end of the
    // item.
    SendMessageA(liste_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right - 10, (r.top + r.bottom) / 2));
    GuiPump();
  }
  // Counts over 4 quadrants of 8 teeth, so the result runs from 0 (nothing highlighted) to 32.
  static int Surlignees(void)
  {
    int n = 0;
    for (int q = 0; q < 4; q++)
      for (int t = 0; t < 8; t++) n += GetEtatSchema()->SurlignageDent[q][t] != 0;
    return n;
  }

  HMODULE bmp_ = NULL;
  HWND chart_ = NULL, schema_ = NULL, pane_ = NULL, liste_ = NULL;
  // Filled by PoseCataloguePane; called without arguments, it returns the allowed teeth as one bit
  // each.
  PermisesFn permises_ = NULL;
};

TEST_F(BoucheSaisieTest, OpensOnTheSavedFamilyWithItsListedActs)
{
  EXPECT_EQ(2, GuiItemCount(pane_, IDC_SAISIE_FAMILLES)) << "the families of FAMACTES.DAT";
  EXPECT_EQ(1, GetSelFamilleCode(GetDlgItem(pane_, IDC_SAISIE_FAMILLES), 1));
  EXPECT_EQ((std::vector<std::string>{"R1FACE", "SC12  "}), Codes(liste_)) << "flag 0x20 never listed";
  EXPECT_EQ(7, GuiItemCount(pane_, IDC_SAISIE_SORTE));
  EXPECT_EQ(6, GuiItemCount(pane_, IDC_SAISIE_GROUPE));
  // -1 stands for no act chosen; the same value is expected after a withdrawal and after a
  // deletion.
  EXPECT_EQ(-1, GetEtatSchema()->CodeGraphiqueActe);
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(chart_, IDC_SCHEMA_SAISIE)) << "the chart's toggle follows the pane";

  // Goes to the other family and back: the list must follow the selection both ways, and the rest
  // of the test needs R1FACE listed again.
  GuiSelect(pane_, IDC_SAISIE_FAMILLES, 1);
  GuiPump();
  EXPECT_EQ((std::vector<std::string>{"EXTR  "}), Codes(liste_));
  GuiSelect(pane_, IDC_SAISIE_FAMILLES, 0);
  GuiPump();

  // Measured before the sheet is ever opened; both the closing of the sheet and the forced resize
  // below must come back to exactly this width.
  const int fermee = Largeur(pane_);
  Choisit("R1FACE");
  GuiSaveScreenshot(pane_, "saisie-fiche-fermee");
  OuvreFiche();
  EXPECT_GT(Largeur(pane_), fermee + 300) << "the sheet's room";
  EXPECT_EQ("R1FACE", GuiText(pane_, IDC_FICHE_CODE));
  // The open sheet is over 300 pixels wider, so the pane moves to the corner of the screen and to
  // the top before its picture is taken.
  SetWindowPos(pane_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  GuiPump(50);
  GuiSaveScreenshot(pane_, "saisie-fiche-ouverte");
  GuiClick(pane_, IDC_SAISIE_FICHE);
  GuiPump();
  EXPECT_EQ(fermee, Largeur(pane_));
  // Asks for 200 pixels more by program rather than with the mouse; the pane has to hold its width
  // against this too.
  SetWindowPos(pane_, NULL, 0, 0, fermee + 200, 500, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(fermee, Largeur(pane_)) << "the width is fixed";
}

TEST_F(BoucheSaisieTest, DisplayOptionsAndFamilySurviveTheClosing)
{
  EXPECT_EQ(0, GuiIsChecked(pane_, IDC_SAISIE_SANS_IMAGES)) << "no \"Affichage\": the initial flags";
  EXPECT_EQ(1, GuiIsChecked(pane_, IDC_SAISIE_LIBELLES));
  EXPECT_EQ(1, GuiIsChecked(pane_, IDC_SAISIE_FOND_UNI));
  EXPECT_EQ(0, GuiIsChecked(pane_, IDC_SAISIE_TRI_CODE));
  GuiSelect(pane_, IDC_SAISIE_FAMILLES, 1);
  GuiClick(pane_, IDC_SAISIE_SANS_IMAGES);
  GuiClick(pane_, IDC_SAISIE_CODES);
  GuiClick(pane_, IDC_SAISIE_FOND_UNI);
  GuiPump();
  // The options are written while the pane closes, so the profile is read only after this. pane_
  // is then cleared to keep TearDown from destroying it twice.
  DestroyWindow(pane_);
  pane_ = NULL;
  char texte[32] = "";
  ReadProfileString("BoucheSaisie", "Affichage", texte, sizeof texte);
  // The two options switched on by the clicks give 1; the plain background, switched off, and the
  // sort by code, never touched, give 0.
  EXPECT_STREQ("1,1,0,0", texte);
  // The second entry of the list (index 1) is stored as 2: the profile does not hold the list
  // position.
  EXPECT_EQ(2, ReadProfileInt("BoucheSaisie", "Famille"));

  // Clears what is kept in memory, so that the options seen after the reopening can only come from
  // the profile.
  ResetEtatSaisieActe();
  Ouvre();
  EXPECT_EQ(1, GuiIsChecked(pane_, IDC_SAISIE_SANS_IMAGES));
  EXPECT_EQ(1, GuiIsChecked(pane_, IDC_SAISIE_CODES));
  EXPECT_EQ(0, GuiIsChecked(pane_, IDC_SAISIE_FOND_UNI));
  EXPECT_EQ((std::vector<std::string>{"EXTR  "}), Codes(liste_)) << "the family saved";
}

TEST_F(BoucheSaisieTest, ChoosingAnActPreparesTheEntryAndChoosingItAgainWithdrawsIt)
{
  Choisit("R1FACE");
  EXPECT_EQ(std::string("R1FACE"), std::string(GetNactePara()->code, 6));
  EXPECT_EQ(4, GetEtatSchema()->CodeGraphiqueActe);
  const LigneHisto *l = GetLigneHistoCourante();
  EXPECT_EQ(JOUR, l->soin2.date) << "the chart's entry date";
  EXPECT_EQ(std::string("R1FACE"), std::string(l->soin.codeActe, 6));
  ASSERT_FALSE(AppelsActPHisto().empty());
  EXPECT_EQ('D', AppelsActPHisto().back().type);
  // A tooth's bit is 8 times its quadrant index plus its index in the quadrant. Tooth 16 is
  // quadrant 0, index 5, so bit 5; tooth 26 is quadrant 1, index 5, so 8 + 5 = 13.
  EXPECT_EQ((1u << 5) | (1u << 13), permises_()) << "16 and 26 allowed";
  EXPECT_EQ("DENTS ATTENDUES:2", GuiText(chart_, IDC_SCHEMA_DENTS_ATTENDUES));
  EXPECT_EQ("Resto une face", GuiText(chart_, IDC_SCHEMA_STATUT));
  EXPECT_EQ(ChargeCurseurMain(), CurseurSchema());
  EXPECT_EQ(1, GuiIsEnabled(pane_, IDC_SAISIE_HEURAMO));

  // The second choice of the same act must undo each effect of the first: the graphic code, the
  // list selection, the allowed teeth, the chart's text and the cursor.
  Choisit("R1FACE");
  EXPECT_EQ(-1, GetEtatSchema()->CodeGraphiqueActe);
  EXPECT_EQ(-1, (int)SendMessageA(liste_, LB_GETCURSEL, 0, 0));
  EXPECT_EQ(0u, permises_());
  EXPECT_EQ("", GuiText(chart_, IDC_SCHEMA_DENTS_ATTENDUES));
  EXPECT_EQ(ChargeCurseurDoigt(), CurseurSchema());
  EXPECT_EQ(2, GuiItemCount(pane_, IDC_SAISIE_LISTE)) << "the list refilled";

  Choisit("SC12  ");
  EXPECT_EQ(std::string("SC12  "), std::string(GetNactePara()->code, 6)) << "a choice after a withdrawal";
  EXPECT_EQ(0u, permises_()) << "an act without CCAM code marks nothing";
  EXPECT_EQ("", GuiText(chart_, IDC_SCHEMA_DENTS_ATTENDUES));
}

// The three modes run one after the other on the same pane, each from the state the previous one
// left. The number of stored acts is compared with `avant` after each, since none of them may add
// a record.
TEST_F(BoucheSaisieTest, EditModes)
{
  const int avant = NbActesStockes();
  Choisit("SC12  ");
  OuvreFiche();

  /* 12: a code that exists cannot be validated. */
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_NOUVEAU));
  GuiPump();
  EXPECT_EQ(SAISIE_MODE_NOUVEAU, GetEtatSaisieActe()->ModeEditionActe);
  EXPECT_EQ(0, GuiIsEnabled(pane_, IDC_SAISIE_LISTE)) << "the list is locked while editing";
  // Typed without padding, this must still match the stored "SC12  ".
  GuiSetText(pane_, IDC_FICHE_CODE, "SC12");
  EXPECT_EQ(0, GuiIsEnabled(pane_, IDC_SAISIE_VALIDER));
  EXPECT_EQ(0, GuiIsEnabled(pane_, IDC_SAISIE_NOUVEAU));
  GuiSetText(pane_, IDC_FICHE_CODE, "NEUF");
  EXPECT_EQ(1, GuiIsEnabled(pane_, IDC_SAISIE_VALIDER));
  // This is the command a dialog gets for the Escape key. Here it must leave the mode and keep the
  // pane open, as the following steps still use it.
  SendMessageA(pane_, WM_COMMAND, IDCANCEL, 0);
  GuiPump();
  EXPECT_EQ(SAISIE_MODE_AUCUN, GetEtatSaisieActe()->ModeEditionActe);
  EXPECT_EQ(avant, NbActesStockes());

  /* 9: the unchanged code is accepted and the act rewritten. */
  Choisit("SC12  ");
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_MODIFIER));
  GuiPump();
  EXPECT_EQ(SAISIE_MODE_MODIFIER, GetEtatSaisieActe()->ModeEditionActe);
  EXPECT_EQ("SC12", GuiText(pane_, IDC_FICHE_CODE));
  EXPECT_EQ(1, GuiIsEnabled(pane_, IDC_SAISIE_VALIDER));
  GuiSetText(pane_, IDC_FICHE_LIBELLE, "Soin modifie");
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_VALIDER));
  GuiPump();
  EXPECT_EQ(SAISIE_MODE_AUCUN, GetEtatSaisieActe()->ModeEditionActe);
  EXPECT_EQ("Soin modifie        ", Libelle("SC12  "));
  // The same count together with the new label shows that the record was updated in place, not
  // inserted a second time.
  EXPECT_EQ(avant, NbActesStockes());

  /* 510: nothing stored; "OBS" is the act to enter. */
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_PONCTUEL));
  GuiPump();
  EXPECT_EQ("OBS", GuiText(pane_, IDC_FICHE_CODE).substr(0, 3));
  GuiSetText(pane_, IDC_FICHE_LIBELLE, "Acte libre");
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_VALIDER));
  GuiPump();
  EXPECT_EQ(avant, NbActesStockes()) << "PARACT.DAT untouched";
  EXPECT_EQ(std::string("OBS   "), std::string(GetNactePara()->code, 6));
  EXPECT_EQ(1, GetEtatSaisieActe()->ActeHorsCatalogue);
  EXPECT_EQ(0, GetEtatSaisieActe()->FicheActeOuverte) << "the sheet closed";
  // The act has a graphic code although the catalogue does not hold it, so it can be placed on a
  // tooth like any other.
  EXPECT_NE(-1, GetEtatSchema()->CodeGraphiqueActe);
  EXPECT_EQ(ChargeCurseurMain(), CurseurSchema());
}

TEST_F(BoucheSaisieTest, DeleteAsksFirst)
{
  Choisit("SC12  ");
  OuvreFiche();
  // The answer is queued before the click, because the question is asked inside the click: it
  // would not return until answered.
  QxMsgScript_Answer(IDNO);
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_SUPPRIMER));
  EXPECT_EQ(ResText(IDS_SAISIE_SUPPRIMER), QxMsgScript_Shown().back().text);
  // After the refusal the record is read from the table itself, not from the list, which could
  // look unchanged all the same.
  EXPECT_EQ("Soin conservateur   ", Libelle("SC12  "));
  QxMsgScript_Answer(IDYES);
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_SUPPRIMER));
  GuiPump();
  EXPECT_EQ("<absent>", Libelle("SC12  "));
  EXPECT_EQ((std::vector<std::string>{"R1FACE"}), Codes(liste_));
  EXPECT_EQ(-1, GetEtatSchema()->CodeGraphiqueActe);
}

// Plays the other workstation. It opens no window and does not use the fixture: it only points the
// data layer at the directory received and writes one act there. A failed assertion gives the
// process a non-zero exit code, which the calling test compares with 0.
TEST(SaisieAutrePoste, Run)
{
  const char *dir = getenv(kAutrePoste);
  if (!dir) GTEST_SKIP() << "runs only as the second process of the two-workstation test";
  Vizova_SetDataDir(dir);
  BtrLibReset();
  ResetActeSoinState();
  GetFrameState()->cabinetCourant = 1;
  NactePara *a = GetNactePara();
  InitNactePara(a);
  // The fields have fixed widths and no terminator, so exactly 6, 2 and 20 bytes are copied.
  memcpy(a->code, "RACE01", 6);
  memcpy(a->famille, "01", 2);
  a->cabinet = 1;
  memcpy(a->libelle, "Pris ailleurs       ", 20);
  ASSERT_EQ(0, WriteActePara("RACE01", 2));
  ResetActeSoinState();
  BtrLibReset();
}

TEST_F(BoucheSaisieTest, ACodeAnotherWorkstationTakesWhileMode12IsOpen)
{
  Choisit("SC12  ");
  OuvreFiche();
  ASSERT_EQ(1, GuiClick(pane_, IDC_SAISIE_NOUVEAU));
  GuiPump();
  GuiSetText(pane_, IDC_FICHE_CODE, "RACE01");
  GuiSetText(pane_, IDC_FICHE_LIBELLE, "Mon acte");
  HWND obs = GetPageFicheActe(pane_, IDC_ONGLET_COMPLEMENTS);
  ASSERT_TRUE(obs != NULL);
  SetDlgItemTextA(obs, IDC_COMPL_OBSERVATION, "Ne pas perdre");
  // Setting an edit control's text by program clears its modified flag, whereas typing sets it.
  // The flag is set by hand so that the page looks as if the user had typed the observation.
  SendDlgItemMessageA(obs, IDC_COMPL_OBSERVATION, EM_SETMODIFY, TRUE, 0);
  // The code is still free at this point. The other process takes it only afterwards, so the check
  // made while typing has passed and only the write can discover the clash.
  ASSERT_EQ(1, GuiIsEnabled(pane_, IDC_SAISIE_VALIDER));

  ASSERT_EQ(0u, RunThisProgramOn("SaisieAutrePoste.Run", kAutrePoste, dir_)) << "the other workstation took RACE01";

  // Two reports follow from the one click, the table's first and then the pane's; both must be
  // expected before it.
  AttendErreur();            /* the table's report of the refused insert */
  QxMsgScript_Answer(IDOK);  /* the pane's */
  GuiClick(pane_, IDC_SAISIE_VALIDER);
  GuiPump();
  EXPECT_EQ(ResText(IDS_SAISIE_CODE_PRIS), QxMsgScript_Shown().back().text);
  EXPECT_EQ(SAISIE_MODE_NOUVEAU, GetEtatSaisieActe()->ModeEditionActe) << "the mode stays";
  EXPECT_EQ(GetDlgItem(pane_, IDC_FICHE_CODE), GetFocus());
  EXPECT_EQ(0, GuiIsEnabled(pane_, IDC_SAISIE_VALIDER)) << "the code is taken now";
  // The other's label is still there, so the refused entry did not overwrite it; it also proves
  // that the second process really wrote its act.
  EXPECT_EQ("Pris ailleurs       ", Libelle("RACE01"));
  NactePara cle = {};
  memcpy(cle.code, "RACE01", 6);
  HGLOBAL h = ReadObsActeP(1, &cle);
  EXPECT_TRUE(h == NULL) << "no observation under the other's code";
  if (h) GlobalFree(h);
  EXPECT_EQ("Ne pas perdre", GuiText(obs, IDC_COMPL_OBSERVATION));
}

TEST_F(BoucheSaisieTest, ADragReleasedOutsideTheChartLeavesNoHighlight)
{
  RECT p;
  GetWindowRect(pane_, &p);
  // The point lies inside the pane, hence outside child 120. The press alone still chooses the
  // act, but no click may be passed on.
  Glisse("R1FACE", POINT{p.left + 20, p.top + 60});
  EXPECT_EQ(std::string("R1FACE"), std::string(GetNactePara()->code, 6)) << "the press chose the act";
  EXPECT_EQ(0, Surlignees());
  EXPECT_TRUE(SourisSchema().empty());
}

TEST_F(BoucheSaisieTest, ADragReleasedOnAToothHandsTheClickToTheSchema)
{
  // Tooth 16 is one of the two teeth R1FACE allows. `c` stays in the child's coordinates for the
  // comparison, while `ecran` is the same point on the screen, from which Glisse works.
  POINT c = CentreDent(0, 5);
  POINT ecran = c;
  ClientToScreen(schema_, &ecran);
  Glisse("R1FACE", ecran);
  // Exactly one press and one release, in that order and at the point of the drop: the schema sees
  // an ordinary click.
  ASSERT_EQ(2u, SourisSchema().size());
  EXPECT_EQ((UINT)WM_LBUTTONDOWN, SourisSchema()[0].msg);
  EXPECT_EQ((UINT)WM_LBUTTONUP, SourisSchema()[1].msg);
  EXPECT_EQ(c.x, SourisSchema()[0].x);
  EXPECT_EQ(c.y, SourisSchema()[0].y);
  EXPECT_EQ(1, GetEtatSchema()->SurlignageDent[0][5]) << "tooth 16 under the release";
}

/* The rightmost client column of window w, within the client rectangle r,
 * where the screen shows colour c; -1 when none does. A screenshot
 * `capture` of the window is saved first. */
int DerniereColonne(HWND w, const char *capture, RECT r, COLORREF c)
{
  GuiSaveScreenshot(w, capture);
  RECT fenetre;
  POINT origine = {0, 0};
  GetWindowRect(w, &fenetre);
  ClientToScreen(w, &origine);
  // The pixels cover the whole window, borders included, while r is in client coordinates. With a
  // border of 2 pixels, client point (0, 0) is pixel (2, 2).
  const int dx = origine.x - fenetre.left, dy = origine.y - fenetre.top;
  const int largeur = fenetre.right - fenetre.left;
  const std::vector<uint32_t> px = GuiScreenPixels(w);
  // When no pixels could be read the height is 0, the loop does not run and the result is -1.
  const int hauteur = px.empty() ? 0 : (int)(px.size() / largeur);
  int x0 = -1;
  for (int y = r.top; y < r.bottom && y + dy < hauteur; y++)
    for (int x = r.left; x < r.right && x + dx < largeur; x++)
      if (px[(size_t)(y + dy) * largeur + x + dx] == GuiPixel(c) && x > x0) x0 = x;
  return x0;
}

TEST_F(BoucheSaisieTest, FamilyNamesTakeTheRoomBesideTheirIcon)
{
  HWND combo = GetDlgItem(pane_, IDC_SAISIE_FAMILLES);
  const char nom[] = "Soins conservateurs";
  char item[FAMILLE_ITEM_LEN];
  FormatFamilleItem(item, nom, 1, 3, 0);
  SendMessageA(combo, CB_INSERTSTRING, 0, (LPARAM)item);
  GuiSelect(pane_, IDC_SAISIE_FAMILLES, 0);
  GuiPump();
  /* the name's width in the font the item is drawn with */
  HDC dc = GetDC(combo);
  // Same choice as for the drawing: the application's font when there is one, else the combo's
  // own. Measured in another font, the width would prove nothing.
  HFONT police = GetAppHandles()->hFonts[2] ? GetAppHandles()->hFonts[2] : (HFONT)SendMessageA(combo, WM_GETFONT, 0, 0);
  HGDIOBJ ancienne = SelectObject(dc, police);
  SIZE texte; /* up to its last letter, which the last column lit must pass */
  // Measures 18 of the 19 letters. Ink found beyond that width therefore belongs to the last
  // letter, so the name was not cut short.
  GetTextExtentPoint32A(dc, nom, (int)strlen(nom) - 1, &texte);
  SelectObject(dc, ancienne);
  ReleaseDC(combo, dc);
  const COLORREF encre = GetSysColor(COLOR_HIGHLIGHTTEXT);

  /* the selection field (one line high): the whole name on one line, left
   * of the icon */
  COMBOBOXINFO ci = {sizeof ci};
  ASSERT_TRUE(GetComboBoxInfo(combo, &ci));
  /* the middle rows (away from the item's frame), left of the icon drawn
   * at the field's height */
  const int haut = ci.rcItem.bottom - ci.rcItem.top, quart = haut / 4;
  RECT champ = {ci.rcItem.left + 2, ci.rcItem.top + quart, ci.rcItem.right - haut - 2, ci.rcItem.bottom - quart};
  const int fin = DerniereColonne(combo, "saisie-famille", champ, encre);
  EXPECT_GT(fin, ci.rcItem.left + texte.cx) << "the name's last letters in the field, left of the icon";

  /* the list: the selected item shows the whole name left of its icon */
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  GuiPump(50);
  const int hauteur = (int)SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);
  RECT liste;
  GetClientRect(ci.hwndList, &liste);
  RECT premier = {2, 2, liste.right - 32 - 2, hauteur - 2};
  const int finListe = DerniereColonne(ci.hwndList, "saisie-famille-liste", premier, encre);
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  GuiPump();
  EXPECT_GT(finListe, texte.cx) << "the name's last letters in the list, left of the icon";
}

}  // namespace

/* The sheet's majorations page (tab 1005, template 356) made with the
 * chart's page procedure and filled from the work line when the sheet opens. */
TEST_F(BoucheSaisieTest, TheSheetHasItsMajorationsPage)
{
  // SetUp opened a pane before the link was set. It is closed, the link set and the pane opened
  // again, so that the majorations page can be made.
  DestroyWindow(pane_);
  GuiPump();
  FicheActeSchemaLink lien = {};
  lien.majorationsDlgProc = Majorations_DlgProcRelais;
  // The link hands over the work line as plain bytes; this adapter gives it back its type. It
  // captures nothing, so it converts to a function pointer.
  lien.prepareVoletMajorations = [](HWND page, uint8_t *ligne) { PrepareVoletMajorations(page, (LigneHisto *)ligne); };
  lien.etatMajorations = GetEtatMajorationsVolet;
  SetFicheActeSchemaLink(&lien);
  Ouvre();
  HWND page = GetPageFicheActe(pane_, IDC_ONGLET_MAJORATIONS);
  ASSERT_TRUE(page != NULL) << "template 356";
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(pane_, IDC_ONGLET_MAJORATIONS)));
  Choisit("R1FACE");
  // Set between the two steps on purpose: choosing the act prepares the line, and opening the
  // sheet copies the line to the page. Any later and the page would not show it.
  GetLigneHistoCourante()->soin2.flags |= 0x0040; /* the night majoration */
  OuvreFiche();
  ASSERT_EQ(1, GuiClick(pane_, IDC_ONGLET_MAJORATIONS));
  GuiPump();
  EXPECT_TRUE(IsWindowVisible(page));
  EXPECT_EQ(0, GetEtatMajorationsVolet(page)) << "as prepared";
  EXPECT_EQ(1, GuiIsChecked(page, IDC_MAJ_NUIT)) << "the work line's night majoration";
  SetWindowPos(pane_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  GuiPump(50);
  EXPECT_NE("", GuiSaveScreenshot(pane_, "saisie-page-majorations"));
  GuiClick(pane_, IDC_SAISIE_FICHE);
  GuiPump();
  SetFicheActeSchemaLink(NULL);
}

/* Choosing an act prepares the work line with the patient's block of
 * CLIENTW2 pair 12: its prescriber's name, first name and kind. */
TEST_F(BoucheSaisieTest, TheChosenActsWorkLineCarriesThePatientsBlock)
{
  PatientsState *s = GetPatientsState();
  s->client.numero = 77;
  // The block must hold the record and the 121 pair's data behind it. It is zeroed next, so only
  // the fields written below have content.
  ASSERT_EQ(1, GlobalBlockEnsure(&s->clients2, CLIENTW2_INITIAL + BLOC121_SIZE));
  memset(s->clients2.p, 0, s->clients2.size);
  CLIENTW2 *r = (CLIENTW2 *)s->clients2.p;
  r->numero = 77;
  Clients2Variable *h = Clients2Head(r);
  h->version = CLIENTW2_VERSION;
  // The pair gives the offset and size of the data in the record: here it starts right after the
  // header, where b points.
  h->pairs[C2_BLOC_121] = {CLIENTW2_HEADER_END, BLOC121_SIZE};
  char *b = (char *)r + CLIENTW2_HEADER_END;
  // Within the block the name starts at byte 33, the first name at 60, and the kind is the single
  // byte 87.
  memcpy(b + 33, "MARTIN", 6);
  memcpy(b + 60, "Paul", 4);
  b[87] = 'S';
  Choisit("R1FACE");
  const LigneHisto *l = GetLigneHistoCourante();
  EXPECT_EQ(0, memcmp(l->soin2.nomPrescripteur, "MARTIN", 6));
  EXPECT_EQ(0, memcmp(l->soin2.prenomPrescripteur, "Paul", 4));
  EXPECT_EQ('S', l->soin2.typePrescripteur);
  EXPECT_EQ(JOUR, l->soin2.date) << "the entry date over the block's copy";
  GlobalBlockFree(&s->clients2);
}
