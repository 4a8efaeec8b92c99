/* The shared layout of the act-list dialogs on the test template 9904, under
 * the test display: both lists in the two-line view and in the drawing
 * view (teeth drawn), large icons, greyed ineligible acts, the stock and
 * hidden marks, screenshots in <bin>/screenshots; the common procedure's
 * size, order and brush; the drawing of one item on a canvas. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/ActesListe.h"
#include "C/acts/Familles.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ImpModule.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/TestIds.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the act-list dialog against fixture tables and checks both its live lists and single rows
// painted off screen. The fixture writes families and acts, opens template 9904, and lets its
// dialog procedure fill the lists, refilling them after option clicks. Drawing tests then pass a
// hand-built DRAWITEMSTRUCT to the row painter and count exact colours on a canvas, so the columns
// come from the real dialog while the row height is fixed. Setup replaces process-wide state such
// as the bitmap module, module loader, practice colour and entry line, and much of it is put back
// at teardown. The last test needs no dialog and checks the tooth-number conversion alone.
HMODULE ChargeDepuisBin(const char *name) { return Zeruda_LoadLibrary((BinDir() + name).c_str()); }

// Pixels are counted by exact equality, so each drawing colour has to differ from the text, grey
// and background colours of a row.
const COLORREF BLEU = RGB(40, 90, 200), OR = RGB(212, 175, 55);

// One row of the act table below. The code must be exactly six characters, blanks included,
// because it is copied and compared with memcpy and memcmp. An empty ccam or sousActes means that
// the act is not of that kind.
struct ActeDessine {
  const char *code, *famille, *libelle, *ccam;
  int graphique, dent;
  COLORREF couleur;
  int cache, stock;
  const char *sousActes;
};

/* Three families; an NGAP filling on 36, a radiograph, two crowns (the
 * ceramic one on incisors to first premolars only, with stock articles), a
 * group, a hidden absent tooth and a removable element on 55 (drawn twice). */
const ActeDessine actes[] = {
    {"SC12  ", "01", "Soin conservateur", "", 4, 36, BLEU, 0, 0, ""},
    {"RADIO1", "01", "Radio retro-alveolaire", "HBQK389", 0, 0, 0, 0, 0, ""},
    {"CACHE1", "01", "Dent absente", "", 2, 18, RGB(120, 120, 120), 1, 0, ""},
    {"CCM634", "02", "Couronne ceramo incisive", "HBLD634", 12, 11, OR, 0, 1, ""},
    {"CCM073", "02", "Couronne zircone molaire", "HBLD073", 12, 46, OR, 0, 0, ""},
    {"\7BILAN", "02", "Bilan et soin", "", 0, 0, 0, 0, 0, "SC12  RADIO1"},
    {"PROV  ", "03", "Element amovible", "", 5, 55, RGB(0, 150, 0), 0, 0, ""},
};

// Fills the shared act record and writes it under its code. The three kinds are exclusive and
// tested in order: a CCAM code wins, then sub-acts, and what remains becomes a key-letter act. It
// returns void because ASSERT_EQ requires that.
void EcritActe(const ActeDessine &f)
{
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memcpy(a->code, f.code, 6);
  memcpy(a->famille, f.famille, 2);
  // The label is blank-padded and has no terminator. Twenty characters at most are copied, so
  // "Couronne zircone molaire" is stored as "Couronne zircone mol".
  memset(a->libelle, ' ', sizeof a->libelle);
  memcpy(a->libelle, f.libelle, strlen(f.libelle) < 20 ? strlen(f.libelle) : 20);
  a->codeGraphique = (uint16_t)f.graphique;
  a->dentDefaut = (uint8_t)f.dent;
  a->couleur = (int32_t)f.couleur;
  a->styleDessin = 0x21;
  if (f.cache) a->flagsDessin |= ACTE_CACHE;
  a->stock = f.stock ? 'O' : 'N';
  a->euro = 'O';
  if (f.ccam[0]) {
    a->marqueCCAM = ACTE_MARQUE_CCAM;
    memset(a->codeCCAM, 0, sizeof a->codeCCAM);
    memcpy(a->codeCCAM, f.ccam, strlen(f.ccam));
    a->montant1 = a->montant2 = 30000;
  } else if (f.sousActes[0]) {
    // The group's sub-acts replace the 160 bytes from offset 77, cleared first so that nothing
    // from the initialised record follows the codes. "SC12  RADIO1" is two codes of six characters
    // each.
    memset((uint8_t *)a + 77, 0, 160);
    memcpy((uint8_t *)a + 77, f.sousActes, strlen(f.sousActes));
  } else {
    // Both amounts are 2.41 times their coefficient: 1200 gives 2892 and 800 gives 1928.
    memcpy(a->lettreCle, "SC   ", 5);
    a->coef1 = 1200;
    a->coef2 = 800;
    a->montant1 = 2892;
    a->montant2 = 1928;
  }
  ASSERT_EQ(0, WriteActePara(f.code, 0)) << f.code;
}

/* The test dialog: fills both lists at start and when the view or the sort
 * changes; the rest is the act lists' common procedure. */
void Remplit(HWND dlg)
{
  HWND familles = GetDlgItem(dlg, IDC_ACTES_FAMILLES), liste = GetDlgItem(dlg, IDC_ACTES_LISTE);
  const int grandes = IsDlgButtonChecked(dlg, IDC_ACTES_GRANDES_ICONES) == BST_CHECKED;
  // Row heights depend on the two view boxes, so they are set again on each refill, before the
  // rows go in.
  SendMessageA(familles, LB_SETITEMHEIGHT, 0, GetFamilleItemHeight(familles, grandes));
  SetActeListItemHeight(liste, IsDlgButtonChecked(dlg, IDC_ACTES_DESSIN) != BST_CHECKED);
  // The families go in first because FillActesList is handed that list.
  FillFamillesList(familles);
  FillActesList(liste, familles, 0, 1, 1);
  InvalidateRect(dlg, NULL, TRUE);
}

INT_PTR CALLBACK ActesTestDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_INITDIALOG) {
    Remplit(dlg);
    return TRUE;
  }
  // A click on a button other than OK and Cancel counts as a view or sort change. List
  // notifications carry another code and go on to the common procedure, as do OK and Cancel.
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED && LOWORD(wp) != IDOK && LOWORD(wp) != IDCANCEL) {
    Remplit(dlg);
    return TRUE;
  }
  return ActesListDlgProc(dlg, msg, wp, lp);
}

class ActesListeDlgTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ASSERT_TRUE(LoadTestResources());
    // The bitmap module must be loaded and its handle published before the icons are loaded.
    bmp_ = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
    GetAppHandles()->hBmpInst = bmp_;
    ASSERT_EQ(1, LoadActeIcons());
    SetTestDate(2024, 6, 15, 10);
    // The practice colour is global state, so the old value is kept for TearDown.
    couleurCabinet_ = GetFrameState()->main.practiceColours[1][0];
    GetFrameState()->main.practiceColours[1][0] = RGB(226, 234, 246);
    // The reset comes first, so that the loader installed next is the one in force.
    ResetImpModuleState();
    GetImpModuleState()->loader = ChargeDepuisBin;
    Qxbtt_ResetForTest();
    memset(ClientCourant(), 0, sizeof(CLIENTW));
    /* the teeth being entered: 16 */
    memset(LigneSaisieActe(), 0, LIGNE_SAISIE_LEN);
    ((soinW *)LigneSaisieActe())->zones[0] = 16;
    ((soinW *)LigneSaisieActe())->masqueDents = 1u << 5;
    // The returned codes 1, 2 and 3 must match the families "01", "02" and "03" named in the act
    // table.
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    ASSERT_EQ(2, AjouteFamille("Proth\xe8ses", 5, 2));
    ASSERT_EQ(3, AjouteFamille("Amovibles", 9, 3));
    for (const ActeDessine &a : actes) EcritActe(a);
    // The dialog opens last because WM_INITDIALOG already fills both lists from the tables written
    // above.
    dlg_ = GuiOpenDialog(IDD_TEST_ACTES, ActesTestDlgProc);
    ASSERT_TRUE(dlg_ != NULL);
    liste_ = GetDlgItem(dlg_, IDC_ACTES_LISTE);
    GuiPump(50);
  }
  void TearDown() override
  {
    // GoogleTest runs TearDown even when an assertion stopped SetUp, so the dialog and the module
    // are tested before release. The dialog goes first, while the icons its lists may draw still
    // exist.
    if (dlg_) GuiClose(dlg_);
    // Called until it returns zero, so that no load of the icons is left over for the next test.
    while (FreeActeIcons()) {
    }
    GetAppHandles()->hBmpInst = NULL;
    if (bmp_) FreeLibrary(bmp_);
    Qxbtt_ResetForTest();
    ResetImpModuleState();
    GetFrameState()->main.practiceColours[1][0] = couleurCabinet_;
    ActeTablesTest::TearDown();
  }
  int Index(const char *code)
  {
    // Gives the row of a six-character code, or -1 when the list lacks it. Rows move when the sort
    // changes, so look the index up again after each refill.
    const int n = (int)SendMessageA(liste_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++)
      if (!memcmp(GetActeListeItem(liste_, i)->acte.code, code, 6)) return i;
    return -1;
  }
  std::vector<std::string> Codes()
  {
    std::vector<std::string> out;
    const int n = (int)SendMessageA(liste_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) out.push_back(std::string(GetActeListeItem(liste_, i)->acte.code, 6));
    return out;
  }
  /* The column of header `id` in the list's coordinates. */
  RECT Colonne(int id)
  {
    RECT r;
    GetWindowRect(GetDlgItem(dlg_, id), &r);
    // A RECT is passed as two points, from screen to list coordinates. Callers use only left and
    // right, since the header lies outside the rows; the vertical range comes from the canvas.
    MapWindowPoints(NULL, liste_, (POINT *)&r, 2);
    return r;
  }
  /* Draws item `code` on a canvas of the list's width and the item's height. */
  void Dessine(Canvas &c, const char *code, int dessin, UINT etat = 0)
  {
    // Calls the row painter directly, without a WM_DRAWITEM message, so the result does not depend
    // on scrolling, focus or the list's own row height.
    RECT client;
    GetClientRect(liste_, &client);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = IDC_ACTES_LISTE;
    dis.itemID = (UINT)Index(code);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = etat;
    dis.hwndItem = liste_;
    dis.hDC = c.dc();
    dis.rcItem = {0, 0, client.right, hauteur_};
    dis.itemData = (ULONG_PTR)GetActeListeItem(liste_, (int)dis.itemID);
    ASSERT_NE(-1, (int)dis.itemID) << code;
    DrawActeItemColonnes(&dis, dlg_, dessin, 1);
  }
  static int Compte(const Canvas &c, RECT r, COLORREF couleur)
  {
    // Right and bottom are exclusive, as in GDI rectangles. Each comparison adds 0 or 1.
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) n += c.At(x, y) == couleur;
    return n;
  }
  HINSTANCE bmp_ = NULL;
  HWND dlg_ = NULL, liste_ = NULL;
  // A fixed row height, independent of the dialog font, on which the pixel positions in the tests
  // are based.
  int hauteur_ = 40;
  COLORREF couleurCabinet_ = 0;
};

TEST_F(ActesListeDlgTest, BothViewsOnTheScreen)
{
  EXPECT_EQ(3, GuiItemCount(dlg_, IDC_ACTES_FAMILLES));
  EXPECT_EQ(7, GuiItemCount(dlg_, IDC_ACTES_LISTE)) << "hidden acts included";
  // Two text lines plus 4 pixels here; the drawing view below expects three lines plus 4.
  EXPECT_EQ(HauteurTexteDialogue() * 2 + 4, (int)SendMessageA(liste_, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(0, GetActeListeItem(liste_, Index("CCM634"))->eligible) << "a crown on incisors, the teeth being 16";
  EXPECT_EQ(1, GetActeListeItem(liste_, Index("CCM073"))->eligible);
  SendMessageA(liste_, LB_SETCURSEL, (WPARAM)Index("CCM634"), 0);
  GuiPump(50);
  EXPECT_NE("", GuiSaveScreenshot(dlg_, "actes-deux-lignes"));

  ASSERT_EQ(1, GuiClick(dlg_, IDC_ACTES_DESSIN));
  ASSERT_EQ(1, GuiClick(dlg_, IDC_ACTES_GRANDES_ICONES));
  // The two clicks refilled the list, which drops the selection, so the row is looked up and
  // selected afresh.
  SendMessageA(liste_, LB_SETCURSEL, (WPARAM)Index("CCM073"), 0);
  GuiPump(50);
  EXPECT_EQ(HauteurTexteDialogue() * 3 + 4, (int)SendMessageA(liste_, LB_GETITEMHEIGHT, 0, 0));
  HWND familles = GetDlgItem(dlg_, IDC_ACTES_FAMILLES);
  EXPECT_EQ(GetSystemMetrics(SM_CYICON) + 6, (int)SendMessageA(familles, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_NE("", GuiSaveScreenshot(dlg_, "actes-dessin"));
}

TEST_F(ActesListeDlgTest, TeethDrawnOnlyInTheDrawingView)
{
  // The code column, from x = 3 to the right edge of the drawing box above it.
  const RECT code = {3, 0, Colonne(IDC_ACTES_DESSIN).right, hauteur_};
  {
    Canvas c(600, hauteur_);
    Dessine(c, "SC12  ", 1);
    EXPECT_GT(Compte(c, code, BLEU), 0) << "the filling on its tooth";
  }
  {
    Canvas c(600, hauteur_);
    Dessine(c, "SC12  ", 0);
    EXPECT_EQ(0, Compte(c, code, BLEU)) << "the code as text";
  }
  {
    /* graphic code 5: twice, the second one a tooth further. The row's
     * height bounds the scale: an upper tooth box is 100 x 340 units. */
    Canvas c(600, hauteur_);
    Dessine(c, "PROV  ", 1);
    const COLORREF vert = RGB(0, 150, 0);
    // The bounds start crossed over, so if no green pixel is found the width is negative and the
    // check fails.
    int gauche = code.right, droite = code.left;
    for (int y = 0; y < hauteur_; y++)
      for (int x = code.left; x < code.right; x++)
        if (c.At(x, y) == vert) {
          if (x < gauche) gauche = x;
          if (x > droite) droite = x;
        }
    // With a height of 40, 38 * 100 / 340 gives a tooth 11 pixels wide. Green spanning more than
    // 13 pixels therefore cannot come from one tooth.
    const int dent = (hauteur_ - 2) * 100 / 340;
    EXPECT_GT(droite - gauche, dent + 2) << gauche << ".." << droite;
  }
}

TEST_F(ActesListeDlgTest, GreyedIneligibleActsAndTheirSelection)
{
  const RECT l = Colonne(IDC_ACTES_COL_LIBELLE);
  const RECT libelle = {l.left, 0, l.right, hauteur_};
  const COLORREF gris = GetSysColor(COLOR_GRAYTEXT);
  {
    Canvas c(600, hauteur_);
    Dessine(c, "CCM634", 0);
    EXPECT_GT(Compte(c, libelle, gris), 0);
  }
  {
    Canvas c(600, hauteur_);
    Dessine(c, "CCM073", 0);
    EXPECT_EQ(0, Compte(c, libelle, gris));
  }
  // A selected row keeps the difference visible: the ineligible act gets the button shadow colour,
  // the eligible one the normal highlight.
  const struct {
    const char *code;
    int couleur;
  } selection[] = {{"CCM634", COLOR_BTNSHADOW}, {"CCM073", COLOR_HIGHLIGHT}};
  for (const auto &s : selection) {
    Canvas c(600, hauteur_);
    Dessine(c, s.code, 0, ODS_SELECTED);
    // The sample lies near the column's upper right corner, where the row background is expected
    // rather than label text.
    EXPECT_EQ(GetSysColor(s.couleur), c.At(l.right - 3, 2)) << s.code;
  }
}

TEST_F(ActesListeDlgTest, StockAndHiddenMarks)
{
  const RECT l = Colonne(IDC_ACTES_COL_LIBELLE);
  const COLORREF texte = Qctrl_ListTextColour(liste_, NULL, NULL);
  /* the hidden mark: 4 x 4 pixels, 3 left of the label column, 2 below its top */
  const RECT cache = {l.left + 2 - 7, 2, l.left + 2 - 3, 6};
  /* the stock mark: the T's bar in the column's lower right corner */
  const RECT stock = {l.right - 2 - 12, hauteur_ - 12, l.right - 2, hauteur_};
  // The hidden mark must fill all 16 pixels of its 4 x 4 square, whereas for the stock mark only
  // presence, 0 or 1, is compared.
  const struct {
    const char *code;
    int cache, stock;
  } cas[] = {{"CACHE1", 16, 0}, {"CCM634", 0, 1}, {"SC12  ", 0, 0}, {"\7BILAN", 0, 0}};
  for (const auto &k : cas) {
    Canvas c(600, hauteur_);
    Dessine(c, k.code, 0);
    // Marks take the row's text colour, so on an ineligible act such as CCM634 they are looked for
    // in grey.
    const COLORREF couleur = GetActeListeItem(liste_, Index(k.code))->eligible ? texte : GetSysColor(COLOR_GRAYTEXT);
    EXPECT_EQ(k.cache, Compte(c, cache, couleur)) << k.code;
    EXPECT_EQ(k.stock, Compte(c, stock, couleur) > 0) << k.code;
  }
}

TEST_F(ActesListeDlgTest, TheCcamBaseAmountIsAskedOnceAndCached)
{
  ActeListeItem *item = GetActeListeItem(liste_, Index("CCM634"));
  // Zero makes the next drawing ask for the amount, even if painting the dialog has already stored
  // one.
  item->acte.honoraireCCAM = 0;
  Canvas c(600, hauteur_);
  Dessine(c, "CCM634", 0);
  int32_t prix = 0, valeur = 0;
  CcamGetTarifPS(NULL, "HBLD634", '1', 0, TodayPacked(), &prix, &valeur);
  // Without this, a failed lookup on both sides would compare zero with zero and pass.
  ASSERT_GT(prix, 0);
  EXPECT_EQ(prix, item->acte.honoraireCCAM);
  // An arbitrary amount that the tariff would not restore by chance: if the second drawing asked
  // again, it would be overwritten.
  item->acte.honoraireCCAM = 4242;
  Dessine(c, "CCM634", 0);
  EXPECT_EQ(4242, item->acte.honoraireCCAM) << "not asked again";
}

TEST_F(ActesListeDlgTest, SizeOrderAndFamilyBrush)
{
  /* the lists follow the window: 4 pixels above the bottom, the act list to the right edge */
  SetWindowPos(dlg_, NULL, 0, 0, 700, 420, SWP_NOMOVE | SWP_NOZORDER);
  GuiPump(20);
  RECT client, f, a;
  GetClientRect(dlg_, &client);
  GetWindowRect(GetDlgItem(dlg_, IDC_ACTES_FAMILLES), &f);
  GetWindowRect(liste_, &a);
  MapWindowPoints(NULL, dlg_, (POINT *)&f, 2);
  MapWindowPoints(NULL, dlg_, (POINT *)&a, 2);
  EXPECT_EQ(client.bottom - 4, f.bottom);
  EXPECT_EQ(client.bottom - 4, a.bottom);
  EXPECT_EQ(client.right - 4, a.right);

  // The tracking limits come from the position of one control: its top sets the smallest height,
  // its left plus 2 the greatest width. Starting from zero shows up a field the procedure leaves
  // unset.
  MINMAXINFO mm = {};
  SendMessageA(dlg_, WM_GETMINMAXINFO, 0, (LPARAM)&mm);
  RECT w, bas;
  GetWindowRect(dlg_, &w);
  GetWindowRect(GetDlgItem(dlg_, IDC_ACTES_BAS), &bas);
  EXPECT_EQ(bas.top - w.top, mm.ptMinTrackSize.y);
  EXPECT_EQ(bas.left - w.left + 2, mm.ptMaxTrackSize.x);

  /* the order: by label, then by code through radio button 543 */
  EXPECT_EQ((std::vector<std::string>{"\7BILAN", "CCM634", "CCM073", "CACHE1", "PROV  ", "RADIO1", "SC12  "}), Codes());
  // The click refills the list in code order. The group stays first because its leading byte 7
  // sorts before the letters, and CACHE1 moves ahead of the two crowns.
  ASSERT_EQ(1, GuiClick(dlg_, IDC_ACTES_TRI_CODE));
  EXPECT_EQ((std::vector<std::string>{"\7BILAN", "CACHE1", "CCM073", "CCM634", "PROV  ", "RADIO1", "SC12  "}), Codes());

  /* the family list's brush in the large-icon view: property 3003, gone with the dialog */
  EXPECT_EQ(NULL, GetBrosseFamillesActes(dlg_));
  ASSERT_EQ(1, GuiClick(dlg_, IDC_ACTES_GRANDES_ICONES));
  // Forces the family list to paint in its new view before the brush is read.
  UpdateWindow(GetDlgItem(dlg_, IDC_ACTES_FAMILLES));
  GuiPump(20);
  HBRUSH brosse = GetBrosseFamillesActes(dlg_);
  ASSERT_TRUE(brosse != NULL);
  EXPECT_EQ(OBJ_BRUSH, (int)GetObjectType(brosse));
  GuiClose(dlg_);
  // Cleared so that TearDown does not close the dialog a second time.
  dlg_ = NULL;
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(0, (int)GetObjectType(brosse)) << "deleted with the dialog";
}

// The tens digit gives the quadrant and the units digit the tooth, both from zero: 36 gives 2 and
// 5. Milk teeth share the four quadrants, so 55 gives 0 and 4. Numbers that name no tooth, such as
// 10, 19 or 91, fall back to 3 and 6.
TEST(DentDessinActeTest, TheToothNumberOfTheActOrQuadrantThreeToothSix)
{
  const struct {
    int dent, q, t;
  } cas[] = {{11, 0, 0}, {18, 0, 7}, {21, 1, 0}, {36, 2, 5}, {48, 3, 7}, {55, 0, 4}, {85, 3, 4},
             {0, 3, 6},  {10, 3, 6}, {19, 3, 6}, {49, 3, 6}, {91, 3, 6}, {255, 3, 6}};
  for (const auto &c : cas) {
    // Starting at -1, which no case expects, shows up an output left unwritten.
    int q = -1, t = -1;
    DentDessinActe(c.dent, &q, &t);
    EXPECT_EQ(c.q, q) << c.dent;
    EXPECT_EQ(c.t, t) << c.dent;
  }
}

}  // namespace
