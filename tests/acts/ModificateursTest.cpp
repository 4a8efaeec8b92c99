/* The modifiers page 357 of the act editor on a real page in a test host:
 * which letters the list offers (one table), the fill and reading of the
 * line's fields, index and record kept together by the sorted list, the
 * page's commands, and the drawing of a letter the billing library does not
 * report (screenshot acts-modificateurs-357). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/FicheActe.h"
#include "C/acts/ModificateursListe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/DrawTables.h"
#include "C/tables/RecSoin.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/TestIds.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestCanvas.h"

namespace {

const int32_t JOUR = 1240315;      /* the line's date: 15 March 2024 */
const char CODE[] = "HBMD049";     /* a code of the CCAM reference */
const char BIS[] = "HBMD900";      /* one of the billing library's CCAM bis codes */

/* The 618-byte care line the page edits: the care line at 0, its CCAM
 * detail at 120. */
struct Ligne {
  uint8_t b[FICHE_LIGNE_LEN];
  explicit Ligne(const char *code, uint8_t dent = 0)
  {
    memset(b, 0, sizeof b);
    soin()->date = JOUR;
    soin()->zones[0] = dent;
    detail()->date = JOUR;
    memcpy(detail()->codeCCAM, code, 7);
  }
  soinW *soin() { return (soinW *)b; }
  soinW2 *detail() { return (soinW2 *)(b + 120); }
  /* The fields of the page's controls other than the lists. */
  void Champs(char phase, char activite, uint8_t code, char bridge, uint16_t flags)
  {
    detail()->phase = phase;
    detail()->activite = activite;
    detail()->raz183 = code;
    detail()->bridge = bridge;
    detail()->flags = flags;
  }
};

/* The host's commands, to see what the page sends it. */
std::vector<int> g_commandes;
INT_PTR CALLBACK HoteProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  if (msg == WM_COMMAND && lp == 0) g_commandes.push_back(LOWORD(wp));
  return GuiPlainDialogProc(dlg, msg, wp, lp);
}

class ModificateursTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    Qxbtt_ResetForTest();
    SetFicheActeSchemaLink(NULL);
    ClientCourant()->numero = 0;
    ClientCourant()->dateNaissance = 1150101;
    g_commandes.clear();
    hote_ = GuiOpenDialog(IDD_TEST_FORM, HoteProc);
    ASSERT_TRUE(hote_ != NULL);
    SetWindowPos(hote_, NULL, 0, 0, 760, 420, SWP_NOMOVE | SWP_NOZORDER);
    page_ = Qctrl_CreatePage(ResInstance(), hote_, IDD_PAGE_MODIFICATEURS, PageModificateurs_DlgProc,
                             IDC_ONGLET_MODIFICATEURS);
    ASSERT_TRUE(page_ != NULL);
    SetWindowPos(page_, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    liste_ = GetDlgItem(page_, IDC_PMODIF_LISTE);
    GuiPump();
  }
  void TearDown() override
  {
    if (hote_) GuiClose(hote_);
    Zeruda_SetAgePourTests(-1);
    Dadodor_SetTestEnfantPourTests(-1);
    Qxbtt_ResetForTest();
    ActeTablesTest::TearDown();
  }
  /* The letters of list 104's records in index order. */
  std::string Lettres()
  {
    std::string s;
    const int n = (int)SendMessageA(liste_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) s += Record(i).code;
    return s;
  }
  RecordModif Record(int i)
  {
    RecordModif r;
    LitRecordModif((HGLOBAL)SendMessageA(liste_, LB_GETITEMDATA, (WPARAM)i, 0), i, &r);
    return r;
  }
  int NbSignales() { return (int)(INT_PTR)GetPropA(liste_, "NBMODIFICATEURS"); }
  /* A click on item i as the user makes it (it toggles the item). */
  void Clique(int i)
  {
    RECT r;
    ASSERT_NE(LB_ERR, SendMessageA(liste_, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r));
    GuiPressRelease(liste_, r.left + 30, (r.top + r.bottom) / 2);
    GuiPump();
  }
  HWND hote_ = NULL, page_ = NULL, liste_ = NULL;
};

/* Every letter of the alphabet that the filter has a rule for, and two more. */
const QxbttModifRec kToutes[] = {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"E", "e"}, {"F", "f"}, {"J", "j"},
                                 {"K", "k"}, {"N", "n"}, {"O", "o"}, {"S", "s"}, {"T", "t"}, {"U", "u"}, {"Z", "z"}};

}  // namespace

TEST_F(ModificateursTest, TheLettersOffered)
{
  Qxbtt_SetModificateursPourTests(CODE, kToutes, 13);
  const QxbttModifRec abc[] = {{"C", "c"}, {"A", "a"}, {"B", "b"}};
  Qxbtt_SetModificateursPourTests(BIS, abc, 3);
  const struct Cas {
    const char *nom;
    const char *code;
    int ligne;      /* 0: no line, the code given */
    int age;
    uint8_t dent;
    const char *portes; /* letters the line carries */
    int enfant;     /* the child test's answer */
    const char *attendu;
  } cas[] = {
      {"no line: N offered", CODE, 0, 40, 0, "", 0, "EFJKNOSTU"},
      {"13 years old: never N", CODE, 1, 13, 0, "N", 1, "EFJKOSTU"},
      {"12, no tooth", CODE, 1, 12, 0, "", 0, "EFJKNOSTU"},
      {"12, a tooth, refused by the child test", CODE, 1, 12, 16, "", 0, "EFJKOSTU"},
      {"12, a tooth, the child test holds", CODE, 1, 12, 16, "", 1, "EFJKNOSTU"},
      {"12, a tooth, the line carries N", CODE, 1, 12, 16, "FN", 0, "EFJKNOSTU"},
      {"a bis code: unfiltered", BIS, 1, 40, 16, "", 0, "ABC"},
  };
  for (const Cas &c : cas) {
    Ligne l(c.code, c.dent);
    memcpy(l.detail()->modificateurs, c.portes, strlen(c.portes));
    Zeruda_SetAgePourTests(c.age);
    Dadodor_SetTestEnfantPourTests(c.enfant);
    EXPECT_EQ(1, FillListeModificateurs(page_, c.ligne ? l.b : NULL, c.code)) << c.nom;
    EXPECT_EQ(c.attendu, Lettres()) << c.nom;
    EXPECT_EQ(c.code == BIS ? 3 : 13, NbSignales()) << c.nom << ": what the library reports";
  }
  /* a bis code without a record: nothing, the properties zero */
  Qxbtt_SetModificateursPourTests(BIS, NULL, 0);
  EXPECT_EQ(1, FillListeModificateurs(page_, NULL, BIS));
  EXPECT_EQ("", Lettres());
  EXPECT_EQ(0, NbSignales());
  EXPECT_TRUE(GetPropA(liste_, "MODIFICATEURS") == NULL);
  /* a refused answer: the same */
  Qxbtt_SetModificateursPourTests(CODE, NULL, -1);
  EXPECT_EQ(1, FillListeModificateurs(page_, NULL, CODE));
  EXPECT_EQ("", Lettres());
  EXPECT_EQ(0, NbSignales());
  /* neither a line nor a code */
  EXPECT_EQ(0, FillListeModificateurs(page_, NULL, NULL));
}

TEST_F(ModificateursTest, FillThenReadKeepsTheLine)
{
  const QxbttModifRec codes[] = {{"X", "x"}, {"Y", "y"}};
  Qxbtt_SetCodesActivitePourTests(CODE, codes, 2);
  Zeruda_SetAgePourTests(40);
  Ligne l(CODE, 16);
  soinW2 *d = l.detail();
  l.Champs('2', '1', 'Y', 'O', SOIN2_FLAG_8000 | SOIN2_FLAG_CCAM);
  d->association = '2';
  memcpy(d->modificateurs, "UF", 2);
  ASSERT_EQ(1, FillListeModificateurs(page_, l.b, NULL));
  ASSERT_EQ(1, FillPageModificateurs(page_, l.b));
  EXPECT_EQ("1 : Activit\xe9 1", GuiText(page_, IDC_PMODIF_ACTIVITE));
  EXPECT_EQ("", GuiText(page_, IDC_PMODIF_ASSOCIATION_TEXTE));

  Ligne lu(CODE);
  lu.detail()->flags = SOIN2_FLAG_CCAM;
  memcpy(lu.detail()->modificateurs, "ZZZZZZZZZZZZZZZZ", 16);
  ASSERT_EQ(1, ReadPageModificateurs(page_, lu.b));
  const soinW2 *r = lu.detail();
  EXPECT_EQ('2', r->phase);
  EXPECT_EQ('1', r->activite);
  EXPECT_EQ('Y', r->raz183);
  EXPECT_EQ('2', r->association);
  EXPECT_EQ(std::string("FU") + std::string(14, '\0'), std::string(r->modificateurs, 16)) << "in the list's order";
  EXPECT_EQ('O', r->bridge);
  EXPECT_EQ(SOIN2_FLAG_8000 | SOIN2_FLAG_CCAM, r->flags);

  /* the other way: nothing chosen, the boxes off, an activity that is no digit */
  l.Champs(' ', 'A', 0, 'N', SOIN2_FLAG_CCAM);
  memset(d->modificateurs, 0, 16);
  ASSERT_EQ(1, FillPageModificateurs(page_, l.b));
  EXPECT_EQ("A", GuiText(page_, IDC_PMODIF_ACTIVITE)) << "an entry added for the line's activity";
  ASSERT_EQ(1, ReadPageModificateurs(page_, lu.b));
  EXPECT_EQ('0', r->phase);
  EXPECT_EQ('1', r->activite) << "not a digit";
  EXPECT_EQ(0, r->raz183);
  EXPECT_EQ(std::string(16, '\0'), std::string(r->modificateurs, 16));
  EXPECT_EQ('N', r->bridge);
  EXPECT_EQ(SOIN2_FLAG_CCAM, r->flags);
  SendDlgItemMessageA(page_, IDC_PMODIF_ACTIVITE, CB_SETCURSEL, (WPARAM)-1, 0);
  ASSERT_EQ(1, ReadPageModificateurs(page_, lu.b));
  EXPECT_EQ('1', r->activite) << "nothing selected";
}

TEST_F(ModificateursTest, AWindowWithoutTheFieldsLeavesThemAlone)
{
  /* the chart's dialog 164 holds only 104, 110 and 111 */
  for (int id : {IDC_PMODIF_PHASE, IDC_PMODIF_ACTIVITE, IDC_PMODIF_CODES, IDC_PMODIF_BRIDGE, IDC_PMODIF_FLAG})
    DestroyWindow(GetDlgItem(page_, id));
  Zeruda_SetAgePourTests(40);
  Ligne l(CODE, 16);
  soinW2 *d = l.detail();
  l.Champs('3', '4', 'Q', 'O', SOIN2_FLAG_8000);
  ASSERT_EQ(1, FillListeModificateurs(page_, l.b, CODE));
  ASSERT_EQ(1, FillPageModificateurs(page_, l.b));
  Clique(0);
  ASSERT_EQ(1, ReadPageModificateurs(page_, l.b));
  EXPECT_EQ('3', d->phase);
  EXPECT_EQ('4', d->activite);
  EXPECT_EQ('Q', d->raz183);
  EXPECT_EQ('O', d->bridge);
  EXPECT_EQ(SOIN2_FLAG_8000, d->flags);
  EXPECT_EQ('F', d->modificateurs[0]) << "the list is read";
}

TEST_F(ModificateursTest, IndexAndRecordAgreeAndSixteenLettersAtMost)
{
  /* given out of order, with equal letters: the list's order is the
   * records' order, equal letters as they came */
  const QxbttModifRec desordre[] = {{"U", "u"}, {"E", "premier"}, {"T", "t"}, {"E", "second"}, {"F", "f"}};
  Qxbtt_SetModificateursPourTests(CODE, desordre, 5);
  ASSERT_EQ(1, FillListeModificateurs(page_, NULL, CODE));
  ASSERT_EQ("EEFTU", Lettres());
  EXPECT_STREQ("premier", Record(0).libelle);
  EXPECT_STREQ("second", Record(1).libelle);
  Clique(3);
  Ligne l(CODE);
  ASSERT_EQ(1, ReadPageModificateurs(page_, l.b));
  EXPECT_EQ('T', l.detail()->modificateurs[0]) << "the clicked item's record";
  EXPECT_EQ(0, l.detail()->modificateurs[1]);

  /* twenty letters of a bis code, all chosen: the first sixteen */
  std::vector<std::string> noms;
  std::vector<QxbttModifRec> vingt;
  for (char c = 'T'; c >= 'A'; c--) noms.push_back(std::string(1, c));
  for (const std::string &n : noms) vingt.push_back({n.c_str(), "lettre"});
  Qxbtt_SetModificateursPourTests(BIS, vingt.data(), (int)vingt.size());
  ASSERT_EQ(1, FillListeModificateurs(page_, NULL, BIS));
  ASSERT_EQ("ABCDEFGHIJKLMNOPQRST", Lettres());
  SendMessageA(liste_, LB_SETSEL, TRUE, -1);
  ASSERT_EQ(1, ReadPageModificateurs(page_, l.b));
  EXPECT_EQ("ABCDEFGHIJKLMNOP", std::string(l.detail()->modificateurs, 16));
}

TEST_F(ModificateursTest, TheCommandsMarkThePageAndTheListTellsTheMajorations)
{
  Zeruda_SetAgePourTests(40);
  Ligne l(CODE);
  ASSERT_EQ(1, FillListeModificateurs(page_, l.b, NULL));
  ASSERT_EQ(1, FillPageModificateurs(page_, l.b));
  EXPECT_EQ(0, (int)(INT_PTR)GetPropA(page_, "DLGMODIF")) << "filling is no change";
  GuiSelect(page_, IDC_PMODIF_PHASE, 3);
  EXPECT_EQ(1, (int)(INT_PTR)GetPropA(page_, "DLGMODIF"));
  SetPropA(page_, "DLGMODIF", 0);
  GuiClick(page_, IDC_PMODIF_FLAG);
  EXPECT_EQ(1, (int)(INT_PTR)GetPropA(page_, "DLGMODIF"));
  /* combo 110: the chosen code's label */
  GuiSelect(page_, IDC_PMODIF_ASSOCIATION, 1);
  EXPECT_EQ("Acte associ\xe9 \xe0 50 %", GuiText(page_, IDC_PMODIF_ASSOCIATION_TEXTE));
  /* the list: no majorations page, no command; with one, command 11 */
  SetPropA(page_, "DLGMODIF", 0);
  Clique(0);
  EXPECT_EQ(1, (int)(INT_PTR)GetPropA(page_, "DLGMODIF"));
  EXPECT_TRUE(g_commandes.empty());
  SetPropA(hote_, MAKEINTATOM(IDC_ONGLET_MAJORATIONS), (HANDLE)GetDlgItem(hote_, IDC_TEST_NOM));
  Clique(1);
  EXPECT_EQ(std::vector<int>{IDC_FICHE_RELIRE}, g_commandes);
  RemovePropA(hote_, MAKEINTATOM(IDC_ONGLET_MAJORATIONS));
}

TEST_F(ModificateursTest, ALetterTheLibraryDoesNotReportIsDrawnInTheAlertColour)
{
  Zeruda_SetAgePourTests(8);
  const QxbttModifRec signale[] = {{"F", "f"}};
  Qxbtt_SetModificateurs2PourTests(CODE, signale, 1);
  Ligne l(CODE);
  memcpy(l.detail()->modificateurs, "U", 1);
  ASSERT_EQ(1, FillListeModificateurs(page_, l.b, NULL));
  ASSERT_EQ(1, FillPageModificateurs(page_, l.b));
  ASSERT_EQ("FNU", Lettres());
  GuiPump(50);
  EXPECT_NE("", GuiSaveScreenshot(page_, "acts-modificateurs-357"));

  const COLORREF alerte = ProgramColour(PROGRAM_COLOUR_ALERT);
  auto PixelsAlerte = [&](int i) {
    RECT r;
    SendMessageA(liste_, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r);
    Canvas c(r.right - r.left, r.bottom - r.top);
    DRAWITEMSTRUCT di = {};
    di.CtlType = ODT_LISTBOX;
    di.CtlID = IDC_PMODIF_LISTE;
    di.itemID = (UINT)i;
    di.itemAction = ODA_DRAWENTIRE;
    di.hwndItem = liste_;
    di.hDC = c.dc();
    di.rcItem = {0, 0, r.right - r.left, r.bottom - r.top};
    di.itemData = (ULONG_PTR)SendMessageA(liste_, LB_GETITEMDATA, (WPARAM)i, 0);
    DrawModificateurItem(&di);
    int n = 0;
    for (DWORD p : c.Pixels()) n += RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) == alerte;
    return n;
  };
  EXPECT_EQ(0, PixelsAlerte(0)) << "F is reported";
  EXPECT_GT(PixelsAlerte(1), 0) << "N is not";
  EXPECT_GT(PixelsAlerte(2), 0) << "U is not";
}
