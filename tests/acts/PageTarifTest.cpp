/* The coding and fee page (351) in the act editor under the test display:
 * the amount rules over NGAP and CCAM bases, the frames of the qualifiers a
 * raised amount lacks, the CCAM code check with and without a page, the
 * type code and CCAM bis type, the transposition codes, the replacement
 * amounts (dialog 800), the CCAM code picker, the fill from a care line, the
 * width guard of amount fields; acts made end to end through dialogs 137
 * and 350 with PARACT.DAT compared byte for byte; screenshots of 351 and 800. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <functional>
#include <string>

#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/acts/PageTarif.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "C/frame/Montants.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/tables/EuroConversion.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxbtrcl/BtrCCAMBis.h"
#include "res/ActsIds.h"
#include "tests/acts/ActesEcrits.h"
#include "tests/acts/CodesTablesFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

void EcritActe(const char *code, const char *famille, const char *libelle) { EcritActeFixture(code, famille, libelle); }

// LoadActeParaByCode fills the shared act, so that act is saved first and put back afterwards; the
// caller's edits survive. If the code is not in the table the result is all zero, which then fails
// the caller's comparison.
NactePara Stocke(const char *code)
{
  const NactePara garde = *GetNactePara();
  NactePara a = {};
  if (LoadActeParaByCode(code) == 0) a = *GetNactePara();
  *GetNactePara() = garde;
  return a;
}

// The pane state that EtatPane returns through the schema link; a test sets it before it opens the
// host.
int16_t etatPane = 0;
int16_t EtatPane(void) { return etatPane; }

class PageTarifTest : public CodesTablesTest {
protected:
  // The editor's state and the links are global, so they are reset before each test. The key
  // letters are written before the cache is emptied, or values cached by an earlier test could
  // still be used.
  void SetUp() override
  {
    CodesTablesTest::SetUp();
    ResetFicheActeEtat();
    SetFicheActeSchemaLink(NULL);
    SetModuleChoixCCAMPourTests(NULL);
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    EcritActe("SC12  ", "01", "Soin conservateur");
    /* Key letters of the practice: SC in euros, DF a franc value. */
    EcritSecu(Secu(1, "SC", 241, 0, 0, 0, 0, "OOO"));
    EcritSecu(Secu(1, "DF", 1580, 0, 0, 0, 0, "NNN"));
    ViderCacheCodeSS();
  }
  void TearDown() override
  {
    // The host closes first, while the tables and links its pages may use are still there; the
    // global settings are restored after it.
    if (host_) GuiClose(host_);
    SetConversionEuroPourTests(-1);
    SetModuleChoixCCAMPourTests(NULL);
    SetFicheActeSchemaLink(NULL);
    ResetFicheActeEtat();
    CodesTablesTest::TearDown();
  }
  /* The host modeless with `mode`; kind 1 on the act `code`. */
  void Ouvre(int32_t mode, const char *code = NULL)
  {
    if (host_) GuiClose(host_);
    // The pages take their content from the shared act, so it must be loaded, or initialised when
    // there is no code, before the dialog is created. A window left from an earlier row is closed
    // first.
    if (code) {
      ASSERT_EQ(0, LoadActeParaByCode(code));
    } else {
      InitNactePara(GetNactePara());
    }
    host_ = GuiOpenDialog(IDD_FICHE_ACTE, FicheActe_DlgProc, mode);
    ASSERT_TRUE(host_ != NULL);
    page_ = GetPageFicheActe(host_, IDC_ONGLET_TARIF);
    ASSERT_TRUE(page_ != NULL);
    ClickOngletFicheActe(host_, IDC_ONGLET_TARIF);  /* the host opens on the teeth page */
    GuiPump(30);
  }
  // Amounts are in hundredths: the text "150" reads as 15000.
  int32_t Montant(int id) { return GetDlgItemMontant(page_, id); }
  // Columns count from 0, so 0 belongs to amount 1 and 2 to amount 3.
  int Flag(int colonne) { return GetFicheActeEtat()->qualifManquant[colonne]; }
  HWND host_ = NULL;
  HWND page_ = NULL;
};

/* ---- The amount rules ---- */

TEST_F(PageTarifTest, AmountRulesOverNgapAndCcamBases)
{
  // An empty amount takes its base, a typed one is kept, and one above its base with a blank
  // qualifier raises the flag. For HBLD038 in 2024 the first base is 12000 and the third 26218:
  // "150" gives 15000 and flag 1, "300" gives 30000 and flag 1, while "100" gives 10000 and no
  // flag. With qualifier G a zero stays zero.
  struct Cas {
    const char *nom;
    int annee, mois, jour;
    const char *lettre, *coef, *ccam;
    const char *montant1, *qualif1, *montant3;
    int32_t attendu1;      /* field 124 after the recomputation */
    int flag1;             /* its qualifier-missing flag */
    int32_t attendu3;      /* field 141 */
    int flag3;
  } cas[] = {
      {"HBLD038 zero amount takes the 2024 base", 2024, 3, 15, "", "", "HBLD038", "", "", "", 12000, 0, 26218, 0},
      {"HBLD038 before April 2019", 2018, 6, 1, "", "", "HBLD038", "", "", "", 10750, 0, 10750, 0},
      {"HBQK389", 2024, 3, 15, "", "", "HBQK389", "", "", "", 798, 0, 798, 0},
      {"zero with G stays free", 2024, 3, 15, "", "", "HBLD038", "", "G", "", 0, 0, 26218, 0},
      {"above the base, blank qualifier", 2024, 3, 15, "", "", "HBLD038", "150", "", "300", 15000, 1, 30000, 1},
      {"above the base with a qualifier", 2024, 3, 15, "", "", "HBLD038", "150", "DP", "", 15000, 0, 26218, 0},
      {"below the base", 2024, 3, 15, "", "", "HBLD038", "100", "", "", 10000, 0, 26218, 0},
      {"no ceiling after 2024: the first base", 2025, 1, 15, "", "", "HBLD038", "", "", "", 12000, 0, 12000, 0},
      {"NGAP SC 12 in euros", 2024, 3, 15, "SC", "12", "", "", "", "", 2892, 0, 2892, 0},
      {"NGAP above its base", 2024, 3, 15, "SC", "12", "", "40", "", "", 4000, 1, 2892, 0},
      {"no key, no code: nothing", 2024, 3, 15, "", "", "", "", "", "", 0, 0, 0, 0},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    // The bases depend on the day, so the date must be set before the page is opened: the same
    // code gives 10750 in June 2018 and 12000 in March 2024.
    SetTestDate(c.annee, c.mois, c.jour, 10, 0, 0);
    Ouvre(1, "SC12  ");
    GuiSetText(page_, IDC_TARIF_CCAM, c.ccam);
    GuiSetText(page_, IDC_TARIF_LETTRE, c.lettre);
    GuiSetText(page_, IDC_TARIF_COEF1, c.coef);
    GuiSetText(page_, IDC_TARIF_COEF2, c.coef);
    GuiSetText(page_, IDC_TARIF_MONTANT1, c.montant1);
    GuiSetText(page_, IDC_TARIF_MONTANT3, c.montant3);
    GuiSetText(page_, IDC_TARIF_QUALIF1, c.qualif1);
    GuiSetText(page_, IDC_TARIF_QUALIF3, "");
    CalculMontantsPageCCAM(page_);
    EXPECT_EQ(c.attendu1, Montant(IDC_TARIF_MONTANT1));
    EXPECT_EQ(c.flag1, Flag(0));
    EXPECT_EQ(c.attendu3, Montant(IDC_TARIF_MONTANT3));
    EXPECT_EQ(c.flag3, Flag(2));
    EXPECT_FALSE(GuiIsEnabled(page_, IDC_TARIF_EUROS));
  }
}

TEST_F(PageTarifTest, FrancBasesAreConvertedWhenTheAmountsAreInEuros)
{
  SetConversionEuroPourTests(0);   /* franc letter values stay francs */
  Ouvre(1, "SC12  ");
  GuiSetText(page_, IDC_TARIF_LETTRE, "DF");
  GuiSetText(page_, IDC_TARIF_COEF1, "10");
  CheckDlgButton(page_, IDC_TARIF_EUROS, BST_UNCHECKED);
  // The amount is emptied before each recomputation because a value already there is kept. Without
  // this the second and third steps would test the result of the one before.
  GuiSetText(page_, IDC_TARIF_MONTANT1, "");
  CalculMontantsPageCCAM(page_);
  // 10 x 15.80 francs = 158.00, stored as 15800. With the box checked the same base is expected in
  // euros, converted from the total and not from the letter's value.
  EXPECT_EQ(15800, Montant(IDC_TARIF_MONTANT1)) << "francs while box 150 is clear";
  EXPECT_EQ(0, GuiIsChecked(page_, IDC_TARIF_EUROS));
  CheckDlgButton(page_, IDC_TARIF_EUROS, BST_CHECKED);
  GuiSetText(page_, IDC_TARIF_MONTANT1, "");
  CalculMontantsPageCCAM(page_);
  EXPECT_EQ(ConvertitFrancsEnEuros(15800), Montant(IDC_TARIF_MONTANT1));
  /* A CCAM base is in euros: the box becomes checked. */
  CheckDlgButton(page_, IDC_TARIF_EUROS, BST_UNCHECKED);
  GuiSetText(page_, IDC_TARIF_CCAM, "HBQK389");
  CalculMontantsPageCCAM(page_);
  EXPECT_EQ(1, GuiIsChecked(page_, IDC_TARIF_EUROS));
}

/* The NGAP base takes the key letters' value at the act's date, not today's:
 * the prevention exam BDC was 30.00 until 2024-12-31 and is 40.00 from
 * 2025-01-01. The date is that of the care line being modified. */
TEST_F(PageTarifTest, TheNgapBaseTakesTheKeyLettersValueAtTheActDate)
{
  // The first value holds before the date given and the second from that date on: 3000 on
  // 2024-12-31 and 4000 on 2025-01-01.
  EcritSecu(Secu(1, "BDC", 3000, 4000, 0, MakePackedDate(2025, 1, 1), 0, "OOO"));
  ViderCacheCodeSS();
  SetTestDate(2026, 3, 10, 10, 0, 0);
  // The act's date is read from field 112 of the window registered as the line-editing pane. A
  // bare popup with one edit control is enough to supply it.
  HWND modif = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  HWND champ = CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 80, 20, modif, (HMENU)112, NULL, NULL);
  ASSERT_TRUE(champ != NULL);
  struct Cas {
    PackedDate acte; /* 0: no line being modified, the act is today's */
    int32_t base;
  } cas[] = {
      {MakePackedDate(2024, 12, 31), 3000},
      {MakePackedDate(2025, 1, 1), 4000},
      {0, 4000},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.acte ? PackedDateText(c.acte) : "today");
    SetWindowTextA(champ, c.acte ? PackedDateText(c.acte) : "");
    // Without a registered pane the act counts as today's, here 2026-03-10, and so gets the 4000.
    // The handle must be set before Ouvre and the recomputation.
    GetAppHandles()->hPanes[APP_PANE_MODIF_SOIN] = c.acte ? modif : NULL;
    Ouvre(1, "SC12  ");
    GuiSetText(page_, IDC_TARIF_LETTRE, "BDC");
    GuiSetText(page_, IDC_TARIF_COEF1, "1");
    GuiSetText(page_, IDC_TARIF_COEF2, "1");
    for (int id : {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4})
      GuiSetText(page_, id, "");
    CalculMontantsPageCCAM(page_);
    EXPECT_EQ(c.base, Montant(IDC_TARIF_MONTANT1));
    EXPECT_EQ(c.base, Montant(IDC_TARIF_MONTANT2));
    EXPECT_EQ(c.base, Montant(IDC_TARIF_MONTANT3));
  }
  // The handle is global, so it is cleared before the window is destroyed; otherwise later tests
  // would read the date from a dead window.
  GetAppHandles()->hPanes[APP_PANE_MODIF_SOIN] = NULL;
  DestroyWindow(modif);
}

TEST_F(PageTarifTest, TheConvertButtonSwitchesTheFourAmountsAndTheBox)
{
  Ouvre(1, "SC12  ");
  const int ids[] = {IDC_TARIF_MONTANT1, IDC_TARIF_MONTANT2, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4};
  const char *textes[] = {"10", "20", "30", "0"};
  for (int i = 0; i < 4; i++) GuiSetText(page_, ids[i], textes[i]);
  CheckDlgButton(page_, IDC_TARIF_EUROS, BST_CHECKED);
  SendMessageA(page_, WM_COMMAND, IDC_TARIF_CONVERTIR, 0);
  EXPECT_EQ(0, GuiIsChecked(page_, IDC_TARIF_EUROS));
  // Multiplication and remainder run from left to right: 1000, 2000, 3000 and 4000 % 4000 = 0,
  // which matches the four texts typed above.
  for (int i = 0; i < 4; i++) EXPECT_EQ(ConvertitEurosEnFrancs(1000 * (i + 1) % 4000), Montant(ids[i])) << ids[i];
  EXPECT_EQ(1000, Montant(IDC_TARIF_AUTRE1)) << "the companion shows the euros";
  SendMessageA(page_, WM_COMMAND, IDC_TARIF_CONVERTIR, 0);
  EXPECT_EQ(1, GuiIsChecked(page_, IDC_TARIF_EUROS));
  // Converting there and back can lose a hundredth through rounding, so the expected value takes
  // the same two steps instead of assuming 2000.
  EXPECT_EQ(ConvertitFrancsEnEuros(ConvertitEurosEnFrancs(2000)), Montant(IDC_TARIF_MONTANT2));
}

TEST_F(PageTarifTest, TheReplacementAndConvertButtonsAtOpeningAndOnAQualifier)
{
  struct Cas {
    const char *nom;
    int doubleAffichage, monnaieEuro;
    const char *qualif;
    int32_t regle;
    // Both buttons show or hide together. On opening they need the dual display and a qualifier,
    // and also either stored replacement amounts or the franc as working currency. Box 150 follows
    // the dual display alone.
    int boutons, case150;
  } cas[] = {
      {"no qualifier", 1, 1, "", 0, 0, 1},
      {"a qualifier, the euro working, no replacement", 1, 1, "DP", 0, 0, 1},
      {"a qualifier and replacement amounts", 1, 1, "DP", ACTE_REGLE_REMPLACEMENT, 1, 1},
      {"a qualifier, francs working", 1, 0, "DP", 0, 1, 1},
      {"no dual display", 0, 0, "DP", 0, 0, 0},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    Qctrl_SetDoubleAffichage(c.doubleAffichage);
    Zeruda_SetEuroMonnaieTravail(c.monnaieEuro);
    ASSERT_EQ(0, LoadActeParaByCode("SC12  "));
    NactePara *a = GetNactePara();
    // The field is five characters padded with blanks and has no terminator, so it is blanked
    // before the qualifier is copied in. The act is then written, because Ouvre loads it again
    // from the table.
    memset(a->codeMontant1, ' ', 5);
    memcpy(a->codeMontant1, c.qualif, strlen(c.qualif));
    a->regleMontants = c.regle;
    ASSERT_EQ(0, WriteActePara("SC12  ", 3));
    Ouvre(1, "SC12  ");
    for (int id : {IDC_TARIF_SUBSTITUTION, IDC_TARIF_CONVERTIR}) {
      EXPECT_EQ(c.boutons, GuiIsVisible(page_, id) && GuiIsEnabled(page_, id)) << id;
    }
    EXPECT_EQ(c.case150, GuiIsVisible(page_, IDC_TARIF_EUROS));
    EXPECT_FALSE(GuiIsEnabled(page_, IDC_TARIF_EUROS));
    // The companion amounts and their symbols have consecutive ids, so one range covers them; none
    // may show on opening, whatever the row.
    for (int id = IDC_TARIF_AUTRE1; id <= IDC_TARIF_SYMBOLE2; id++) EXPECT_FALSE(GuiIsVisible(page_, id)) << id;
  }
  /* A qualifier chosen: the buttons only while both first qualifiers are
   * blank, or the euro is the working currency. */
  Qctrl_SetDoubleAffichage(1);
  Zeruda_SetEuroMonnaieTravail(0);
  GuiSetText(page_, IDC_TARIF_QUALIF2, "");
  GuiSelect(page_, IDC_TARIF_QUALIF1, 5);   /* "G" */
  EXPECT_FALSE(GuiIsVisible(page_, IDC_TARIF_SUBSTITUTION));
  Zeruda_SetEuroMonnaieTravail(1);
  GuiSelect(page_, IDC_TARIF_QUALIF1, 5);
  EXPECT_TRUE(GuiIsVisible(page_, IDC_TARIF_SUBSTITUTION));
  Zeruda_SetEuroMonnaieTravail(0);
  GuiSetText(page_, IDC_TARIF_QUALIF1, "");
  // The edit notification is sent by hand after the text is emptied, so the page decides with both
  // qualifiers already blank.
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_TARIF_QUALIF1, CBN_EDITCHANGE), 0);
  EXPECT_TRUE(GuiIsVisible(page_, IDC_TARIF_SUBSTITUTION)) << "both blank";
}

/* The bottom-left corner of the frame, one pixel outside the combo, as the
 * page paints its background into a bitmap. */
COLORREF PixelCadre(HWND page, int combo)
{
  RECT c, r;
  GetClientRect(page, &c);
  GetChildRect(GetDlgItem(page, combo), page, &r);
  HDC ecran = GetDC(page);
  HDC dc = CreateCompatibleDC(ecran);
  // The bitmap is made from the screen's context, because one made from a fresh memory context
  // would be monochrome and lose the frame's colour. Painting into it also keeps windows lying
  // over the page out of the result.
  HBITMAP bmp = CreateCompatibleBitmap(ecran, c.right, c.bottom);
  HGDIOBJ ancien = SelectObject(dc, bmp);
  SendMessageA(page, WM_ERASEBKGND, (WPARAM)dc, 0);
  // The bottom of a rectangle is exclusive, so r.bottom is already the first row below the combo,
  // and left - 1 the first column beside it.
  const COLORREF p = GetPixel(dc, r.left - 1, r.bottom);
  // The old bitmap goes back in first, since a bitmap still selected into a context cannot be
  // deleted.
  SelectObject(dc, ancien);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(page, ecran);
  return p;
}

TEST_F(PageTarifTest, TheFrameMarksAMissingQualifierInSingleActUseAndPaneStates)
{
  // The missing-qualifier flag is set in all five rows; what differs is whether it is drawn. The
  // frame appears in single-act mode and in pane states 9 and 12, and not in 0 or 510.
  struct Cas {
    const char *nom;
    int32_t mode;
    int16_t etat;
    int cadre;
  } cas[] = {
      {"single-act call", FICHE_MODE_MODIFIER, 0, 1},
      {"pane modifying an act", 1, 9, 1},
      {"pane creating an act", 1, 12, 1},
      {"pane browsing", 1, 0, 0},
      {"pane composing a one-off act", 1, 510, 0},
  };
  const COLORREF couleur = ProgramColour(12);
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    // The link and the state are set before Ouvre, so the page sees the right pane state from its
    // first painting on.
    FicheActeSchemaLink l = {};
    l.modeEditionActe = EtatPane;
    etatPane = c.etat;
    SetFicheActeSchemaLink(&l);
    Ouvre(c.mode, "SC12  ");
    ShowWindow(host_, SW_SHOW);
    ClickOngletFicheActe(host_, IDC_ONGLET_TARIF);
    GuiSetText(page_, IDC_TARIF_CCAM, "HBLD038");
    GuiSetText(page_, IDC_TARIF_MONTANT1, "150");
    GuiSetText(page_, IDC_TARIF_QUALIF1, "");
    CalculMontantsPageCCAM(page_);
    ASSERT_EQ(1, Flag(0));
    EXPECT_EQ(c.cadre, PixelCadre(page_, IDC_TARIF_QUALIF1) == couleur);
    /* Choosing a qualifier clears the flag and the frame. */
    GuiSelect(page_, IDC_TARIF_QUALIF1, 0);
    EXPECT_EQ(0, Flag(0));
    EXPECT_NE(couleur, PixelCadre(page_, IDC_TARIF_QUALIF1));
  }
  EXPECT_EQ(0, GuiIsChecked(page_, IDC_TARIF_EUROS) - 1) << "the amounts of a CCAM base are euros";
}

/* ---- CCAM codes ---- */

TEST_F(PageTarifTest, VerifieCodeCCAMWithoutAPage)
{
  struct Cas {
    const char *code;
    int resultat;
    int32_t marque, honoraire;
    const char *codeActe;
  } cas[] = {
      {"HBLD038", 1, ACTE_MARQUE_CCAM, 12000, "HBLD038"},
      {"hbqk389", 1, ACTE_MARQUE_CCAM, 798, "HBQK389"},
      {"HBMD900", 0, ACTE_MARQUE_CCAM, 0, "HBMD900"},  /* a bis code: no type code without a page */
      {"ZZZZ999", 0, ACTE_MARQUE_CCAM, 0, "ZZZZ999"},
      {"", 0, 0x5A5A5A5A, 0x5A5A5A5A, ""},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.code);
    NactePara a;
    // The fill patterns show which bytes are written: for an empty code the mark and the fee must
    // still read 0x5A5A5A5A. The code area alone is zeroed, so that it compares as an empty
    // string, and the bis type starts at 3 to show that a failed check resets it.
    memset(&a, 0x5A, sizeof a);
    memset(a.codeCCAM, 0, sizeof a.codeCCAM);
    a.typeCCAMBis = 3;
    uint8_t info[FICHE_INFO_CCAM_LEN];
    memset(info, 0x77, sizeof info);
    EXPECT_EQ(c.resultat, VerifieCodeCCAM(NULL, c.code, NULL, 0, &a, info));
    EXPECT_EQ(c.marque, a.marqueCCAM);
    EXPECT_EQ(c.honoraire, a.honoraireCCAM);
    EXPECT_EQ(std::string(c.codeActe), std::string(a.codeCCAM));
    if (c.code[0]) {
      // 103 bytes from offset 77 end at 179. For a given code, found or not, this part of the act
      // is copied to the block; for an empty code the act is left alone and the block's part is
      // zeroed.
      EXPECT_EQ(0, memcmp(info + 77, (uint8_t *)&a + 77, 103)) << "the block mirrors the act's 77-179";
      if (!c.resultat) {
        EXPECT_EQ(0, a.typeCCAMBis);
      }
      EXPECT_EQ(0, a.codeCCAM[7]) << "the code area is zeroed past the code";
    } else {
      for (int i = 77; i < 180; i++) ASSERT_EQ(0, info[i]) << "cleared, byte " << i;
    }
    EXPECT_EQ(0x77, info[76]) << "bytes before 77 are not the block's";
  }
}

TEST_F(PageTarifTest, TheTypeCodeFieldAndTheBisType)
{
  Ouvre(1, "SC12  ");
  /* A 7-character code outside the reference takes its bis type (activity '1'). */
  GuiSetText(page_, IDC_TARIF_CCAM, "HBMD900");
  EXPECT_EQ("1ADA", GuiText(page_, IDC_TARIF_TYPE_CCAM));
  EXPECT_EQ(ACTE_MARQUE_CCAM, GetNactePara()->marqueCCAM);
  EXPECT_EQ(2, GetNactePara()->typeCCAMBis);
  GuiSetText(page_, IDC_TARIF_CCAM, "LBLD900");
  EXPECT_EQ("1IMP", GuiText(page_, IDC_TARIF_TYPE_CCAM));
  GuiSetText(page_, IDC_TARIF_CCAM, "ZZZZ999");
  EXPECT_EQ("", GuiText(page_, IDC_TARIF_TYPE_CCAM)) << "neither: emptied";
  GuiSetText(page_, IDC_TARIF_CCAM, "HBLD038");
  EXPECT_EQ("", GuiText(page_, IDC_TARIF_TYPE_CCAM));
  // The literal is split after \xe9 because a hex escape takes as many hex digits as follow, and
  // the next letter, e, is one.
  EXPECT_EQ(std::string("Pose d'une couronne dentaire dentopor") + "t\xe9" "e m\xe9tallique",
            GuiText(page_, IDC_TARIF_LIBELLE_CCAM));
  EXPECT_NE("", GuiText(page_, IDC_TARIF_CCAM_DATE1));

  /* Combo 138 follows the grouping of the CCAM data block ("ADI") or a Z key. */
  EXPECT_FALSE(GuiIsVisible(page_, IDC_TARIF_SOUS_TYPE));
  GuiSetText(page_, IDC_TARIF_CCAM, "HBQK389");
  // Four bytes are compared, so the terminator counts and a longer grouping that begins with ADI
  // would fail.
  EXPECT_EQ(0, memcmp(GetFicheActeEtat()->blocCCAM, "ADI", 4));
  EXPECT_TRUE(GuiIsVisible(page_, IDC_TARIF_SOUS_TYPE));
  GuiSetText(page_, IDC_TARIF_CCAM, "");
  EXPECT_FALSE(GuiIsVisible(page_, IDC_TARIF_SOUS_TYPE));
  GuiSetText(page_, IDC_TARIF_LETTRE, "Z");
  // Text set by a program leaves the edit control marked as unmodified. The mark is set by hand so
  // that the focus loss looks like the end of real typing.
  SendDlgItemMessageA(page_, IDC_TARIF_LETTRE, EM_SETMODIFY, TRUE, 0);
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_TARIF_LETTRE, EN_KILLFOCUS), 0);
  EXPECT_TRUE(GuiIsVisible(page_, IDC_TARIF_SOUS_TYPE));

  /* Only the seven type codes reach a CCAM detail. */
  struct Cas {
    const char *texte;
    char activite;
    const char *regroupement;
  } cas[] = {{"1ADC", '1', "ADC"}, {"2IMP", '2', "IMP"}, {"3ADC", '-', "---"}, {"1AD", '-', "---"},
             {"1ADCX", '-', "---"}, {"", '-', "---"}};
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.texte);
    soinW2 d;
    // The dashes show what ReadCodeTypeTranspo leaves alone. "1ADC" gives activity '1' and
    // grouping ADC; an unknown digit, a missing letter or one too many writes nothing.
    memset(&d, '-', sizeof d);
    SetDlgItemTextA(page_, IDC_TARIF_TYPE_CCAM, c.texte);
    ReadCodeTypeTranspo(page_, &d);
    EXPECT_EQ(c.activite, d.activite);
    EXPECT_EQ(std::string(c.regroupement), std::string(d.regroupement, 3));
    if (c.activite == '1') {
      EXPECT_EQ(0, d.regroupement2[0]);
    }
  }
}

TEST_F(PageTarifTest, TheBisTableAgreesWithTheBillingLibrary)
{
  for (const char *code : {"HBLB900", "HBMD900", "LBLD900"}) {
    // Activity digit, three letters and a terminator: HBMD900 gives "1ADA", passed on as '1' and
    // "ADA". Each type the page proposes must be one the billing library finds for that code.
    char type[5];
    ASSERT_EQ(1, TypeCCAMBisDuCode(code, type)) << code;
    CCAMBisRec bis;
    EXPECT_EQ(1, CCAMBis_GetCCAMBis(NULL, code, type[0], type + 1, &bis)) << code << " " << type;
  }
  // Filled beforehand, so the check below proves that a code without a bis type empties the
  // buffer.
  char type[5] = "x";
  EXPECT_EQ(0, TypeCCAMBisDuCode("HBLD038", type));
  EXPECT_EQ(0, type[0]);
}

/* ---- Transposition codes ---- */

TEST_F(PageTarifTest, TranspositionCodes)
{
  // The third letter is the kind picked in the first combo, and the leading argument is the
  // practice. FDS09 belongs to practice 2, so kind S lists the blank, FDS01 and FDS02.
  EcritTranspo(Transpo(1, "FDS01", 100, 0, 0, 0, 0));
  EcritTranspo(Transpo(1, "FDS02", 200, 0, 0, 0, 0));
  EcritTranspo(Transpo(1, "FDA01", 300, 0, 0, 0, 0));
  EcritTranspo(Transpo(2, "FDS09", 400, 0, 0, 0, 0));
  CodeTranspoRec fds02 = {}, fds09 = {};
  // The record numbers are read back from the table, because SelectionneCodeTranspo looks an entry
  // up by number and not by name.
  ASSERT_EQ(1, LitTranspo(1, "FDS02", &fds02));
  ASSERT_EQ(1, LitTranspo(2, "FDS09", &fds09));
  Ouvre(1, "SC12  ");

  GuiSelect(page_, IDC_TARIF_SORTE_TRANSPO, 1);   /* 'A' */
  EXPECT_EQ(2, GuiItemCount(page_, IDC_TARIF_TRANSPO)) << "the blank and FDA01";
  GuiSelect(page_, IDC_TARIF_SORTE_TRANSPO, 0);   /* 'S' */
  EXPECT_EQ(3, GuiItemCount(page_, IDC_TARIF_TRANSPO)) << "one practice's codes of one kind";
  // Written behind the page's back: choosing S again must not read the table again, so the count
  // stays at 3 and FDS03 does not appear.
  EcritTranspo(Transpo(1, "FDS03", 500, 0, 0, 0, 0));
  GuiSelect(page_, IDC_TARIF_SORTE_TRANSPO, 0);
  EXPECT_EQ(3, GuiItemCount(page_, IDC_TARIF_TRANSPO)) << "the same letter: not refilled";

  SelectionneCodeTranspo(page_, fds02.numero);
  EXPECT_EQ("FDS02", GuiText(page_, IDC_TARIF_TRANSPO));
  EXPECT_EQ(fds02.numero, Dadodor_NumeroCodeTranspo(GetDlgItem(page_, IDC_TARIF_TRANSPO), 1, kAujourdhui));
  SelectionneCodeTranspo(page_, fds09.numero);
  EXPECT_EQ(" ", GuiText(page_, IDC_TARIF_TRANSPO)) << "another practice's record: a blank";

  /* A CCAM 2015 transposition code hides the combo and its caption. */
  ASSERT_EQ(1, COdeTranspoExiste_CCAM2015("HBLD131"));
  GuiSetText(page_, IDC_TARIF_CCAM, "HBLD131");
  EXPECT_FALSE(GuiIsVisible(page_, IDC_TARIF_TRANSPO));
  EXPECT_FALSE(GuiIsVisible(page_, IDC_TARIF_CAPTION_TRANSPO));
  // The letter changes while the combo is hidden. When HBLD038 brings it back it must hold the
  // list for A, the blank and FDA01, and not the three entries of S.
  GuiSelect(page_, IDC_TARIF_SORTE_TRANSPO, 1);
  EXPECT_FALSE(GuiIsVisible(page_, IDC_TARIF_TRANSPO)) << "a new letter keeps it hidden";
  GuiSetText(page_, IDC_TARIF_CCAM, "HBLD038");
  EXPECT_TRUE(GuiIsVisible(page_, IDC_TARIF_TRANSPO));
  EXPECT_EQ(2, GuiItemCount(page_, IDC_TARIF_TRANSPO)) << "filled for combo 143's letter";
}

/* ---- The replacement amounts (800) ---- */

TEST_F(PageTarifTest, ReplacementAmountsAreWrittenIntoTheAct)
{
  NactePara *a = GetNactePara();
  ASSERT_EQ(0, LoadActeParaByCode("SC12  "));
  // The act is in francs, so the dialog has to convert it to euros for its main fields and show
  // the francs beside them. The third amount is zero and takes the first one's value on display.
  a->montant1 = 6560;   /* francs: 10.00 euros */
  a->montant2 = 0;
  a->montant3 = 0;
  a->montant4 = 3280;
  a->euro = 'N';
  a->regleMontants = 0;
  // RunModalDialog returns after the dialog closes, so what happens inside must be queued
  // beforehand.
  DialogScript_Begin();
  DialogScript_Expect(IDD_MONTANTS_SUBSTITUTION, [](HWND dlg) {
    EXPECT_EQ(ConvertitFrancsEnEuros(6560), GetDlgItemMontant(dlg, IDC_TARIF_MONTANT1));
    EXPECT_EQ(ConvertitFrancsEnEuros(6560), GetDlgItemMontant(dlg, IDC_TARIF_MONTANT3)) << "the third defaults to the first";
    EXPECT_EQ(ConvertitFrancsEnEuros(3280), GetDlgItemMontant(dlg, IDC_TARIF_MONTANT4));
    EXPECT_EQ("F", GuiText(dlg, IDC_TARIF_SYMBOLE1));
    GuiSetText(dlg, IDC_TARIF_MONTANT1, "12,34");
    GuiSetText(dlg, IDC_TARIF_MONTANT2, "5,6");
    GuiSetText(dlg, IDC_TARIF_MONTANT3, "0,01");
    GuiSetText(dlg, IDC_TARIF_MONTANT4, "999,99");
    EXPECT_EQ(ConvertitEurosEnFrancs(1234), GetDlgItemMontant(dlg, IDC_TARIF_AUTRE1)) << "refreshed by the change";
    EXPECT_EQ(ConvertitEurosEnFrancs(99999), GetDlgItemMontant(dlg, IDC_TARIF_AUTRE4));
    EXPECT_NE("", GuiSaveScreenshot(dlg, "montants-substitution"));
    EXPECT_EQ(1, GuiClick(dlg, IDC_SUBST_ENREGISTRER));
  }, 99);
  EXPECT_EQ(0, RunModalDialog(NULL, MontantsSubstitution_DlgProc, IDD_MONTANTS_SUBSTITUTION, NULL, 0))
      << "closes like Cancel";
  std::string problemes;
  EXPECT_TRUE(DialogScript_End(&problemes)) << problemes;
  // The five 32-bit values are stored low byte first: 0xD2, 0x04 is 0x04D2 = 1234 for "12,34", and
  // 0x30, 0x02 is 560 for "5,6". The amounts are kept in hundredths of a euro although the act
  // itself is in francs.
  const uint8_t attendu[20] = {0x22, 0x71, 0x0F, 0x00, 0xD2, 0x04, 0, 0, 0x30, 0x02, 0, 0,
                               0x01, 0,    0,    0,    0x9F, 0x86, 0x01, 0};
  EXPECT_EQ(0, memcmp((uint8_t *)a + 88, attendu, 20)) << "+88 1012002, +92 1234, +96 560, +100 1, +104 99999";
  /* Opened again, it shows the replacement amounts. */
  DialogScript_Begin();
  // The act is not loaded again in between, so this reads what the first dialog left in the shared
  // act.
  DialogScript_Expect(IDD_MONTANTS_SUBSTITUTION, [](HWND dlg) {
    EXPECT_EQ(560, GetDlgItemMontant(dlg, IDC_TARIF_MONTANT2));
  }, 0);
  RunModalDialog(NULL, MontantsSubstitution_DlgProc, IDD_MONTANTS_SUBSTITUTION, NULL, 0);
  EXPECT_TRUE(DialogScript_End(&problemes)) << problemes;
}

/* ---- The CCAM code picker ---- */

/* Drives the picker's own dialog from inside its modal loop. */
const char *rechercheChoix = "";
void CALLBACK PiloteChoix(HWND, UINT, UINT_PTR id, DWORD)
{
  HWND dlg = GuiFindWindow("#32770", "Choix d'un code CCAM", GetCurrentProcessId());
  // The timer may fire before the picker's window exists; it then does nothing and tries again at
  // the next tick.
  if (!dlg) return;
  // Stopped before the dialog is driven, so that messages handled meanwhile cannot start this a
  // second time. The id comes from the system, as the timer belongs to no window.
  KillTimer(NULL, id);
  SetDlgItemTextA(dlg, 101, rechercheChoix);
  GuiPressKey(GetDlgItem(dlg, 101), VK_RETURN);
  SendMessageA(dlg, WM_COMMAND, IDOK, 0);
}

TEST_F(PageTarifTest, ThePickerAbsentAndPresent)
{
  Ouvre(1, "SC12  ");
  SetModuleChoixCCAMPourTests("Absent32.dll");
  GuiSetText(page_, IDC_TARIF_CCAM, "");
  const size_t avant = QxMsgScript_Shown().size();
  SendMessageA(page_, WM_COMMAND, IDC_TARIF_CHOIX_CCAM, 0);
  EXPECT_EQ(avant, QxMsgScript_Shown().size()) << "nothing happens";
  EXPECT_EQ("", GuiText(page_, IDC_TARIF_CCAM));

  /* A typed code outside the reference is refused before the picker. */
  GuiSetText(page_, IDC_TARIF_CCAM, "ZZZZ999");
  QxMsgScript_Answer(IDOK);
  SendMessageA(page_, WM_COMMAND, IDC_TARIF_CHOIX_CCAM, 0);
  ASSERT_EQ(avant + 1, QxMsgScript_Shown().size());
  EXPECT_EQ("Ce code n'existe pas dans la table CCAM.", QxMsgScript_Shown().back().text);
  EXPECT_EQ("", GuiText(page_, IDC_TARIF_CCAM));

  SetModuleChoixCCAMPourTests(NULL);
  GuiSetText(page_, IDC_TARIF_MONTANT1, "99");
  rechercheChoix = "couronne m\xe9tallique";
  // Set before the button is pressed, because SendMessageA does not return until the picker
  // closes; the picker's own message loop delivers the timer.
  SetTimer(NULL, 0, 50, PiloteChoix);
  SendMessageA(page_, WM_COMMAND, IDC_TARIF_CHOIX_CCAM, 0);
  EXPECT_EQ("HBLD038", GuiText(page_, IDC_TARIF_CCAM)) << "the picked code";
  EXPECT_EQ(12000, Montant(IDC_TARIF_MONTANT1)) << "emptied, then recomputed";
  EXPECT_EQ(0, memcmp(GetFicheActeEtat()->infoCCAM + 140, "HBLD038", 8));
}

/* ---- A care line, the width guard ---- */

TEST_F(PageTarifTest, TheFieldsFromACareLine)
{
  EcritTranspo(Transpo(1, "FDC01", 100, 0, 0, 0, 0));
  CodeTranspoRec fdc = {};
  ASSERT_EQ(1, LitTranspo(1, "FDC01", &fdc));
  Ouvre(1, "SC12  ");
  uint8_t ligne[FICHE_LIGNE_LEN];
  // The line is built by raw offsets, with the second structure starting at 120. memcpy is used
  // for the numbers because offsets such as 69 are not aligned for a 32-bit write.
  memset(ligne, 0, sizeof ligne);
  // Both in hundredths: 150.00 for the amount and 12.00 for the coefficient.
  const int32_t date = kAujourdhui, montant = 15000, coef = 1200;
  const uint16_t flags = 0x4000;
  memcpy(ligne + 10, &date, 4);
  memcpy(ligne + 24, &montant, 4);
  memcpy(ligne + 64, "SC   ", 5);
  memcpy(ligne + 69, &coef, 4);
  memcpy(ligne + 73, "NON", 3);
  memcpy(ligne + 76, "DP   ", 5);
  ligne[82] = 'A';
  ligne[100] = 'C';
  ligne[103] = 'O';
  // The activity digit and the three letters of the grouping lie apart in the second structure;
  // the page joins them into "1ADC".
  ligne[120 + 181] = '1';
  memcpy(ligne + 120 + 230, "ADC", 3);
  memcpy(ligne + 190, &flags, 2);
  ligne[195] = 2;
  memcpy(ligne + 261, "HBLD038", 7);
  memcpy(ligne + 395, &fdc.numero, 2);
  ligne[36] = 0x40;
  EXPECT_EQ(1, AffichePageTarifLigne(page_, ligne));
  EXPECT_EQ("1ADC", GuiText(page_, IDC_TARIF_TYPE_CCAM));
  EXPECT_EQ(montant, Montant(IDC_TARIF_MONTANT1));
  EXPECT_EQ(montant, Montant(IDC_TARIF_MONTANT2));
  EXPECT_EQ(1, GuiIsChecked(page_, IDC_TARIF_EUROS));
  EXPECT_EQ("SC", GuiText(page_, IDC_TARIF_LETTRE));
  EXPECT_EQ(coef, ParseMontant2Dec(GuiText(page_, IDC_TARIF_COEF2).c_str()));
  EXPECT_EQ("DP", GuiText(page_, IDC_TARIF_QUALIF2));
  EXPECT_EQ(1, (int)SendDlgItemMessageA(page_, IDC_TARIF_IMPRESSION, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(1, (int)SendDlgItemMessageA(page_, IDC_TARIF_COLONNE, CB_GETCURSEL, 0, 0));
  // The kinds stand in the order S, A, C, so the C of FDC01 is index 2.
  EXPECT_EQ(2, (int)SendDlgItemMessageA(page_, IDC_TARIF_SORTE_TRANSPO, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("FDC01", GuiText(page_, IDC_TARIF_TRANSPO));
  EXPECT_EQ(1, (int)SendDlgItemMessageA(page_, IDC_TARIF_SOUS_TYPE, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(1, GuiIsChecked(page_, IDC_TARIF_COMPLEMENT));
  EXPECT_EQ("HBLD038", GuiText(page_, IDC_TARIF_CCAM));
  EXPECT_NE("", GuiText(page_, IDC_TARIF_LIBELLE_CCAM));
  // Showing a line must fill the fields without touching the loaded act, or saving the act
  // afterwards would store the line's code in it.
  EXPECT_EQ(0, memcmp(GetNactePara()->code, "SC12  ", 6)) << "the line's code leaves the act alone";
  EXPECT_EQ(0, GetNactePara()->marqueCCAM);
}

TEST_F(PageTarifTest, FormatMontantChampAround999999)
{
  Ouvre(1, "SC12  ");
  struct Cas {
    const char *tape, *attendu;
  } cas[] = {{"999999", "999999"}, {"1000000", "100000"}, {"9999999", "999999"}, {"12345678", "1234567"},
             {"12,50", "12,50"},   {"", ""}};
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.tape);
    GuiSetText(page_, IDC_TARIF_MONTANT1, c.tape);
    FormatMontantChamp(page_, IDC_TARIF_MONTANT1);
    EXPECT_EQ(c.attendu, GuiText(page_, IDC_TARIF_MONTANT1));
  }
  /* Typed into a coefficient, the guard runs at once. */
  GuiSetText(page_, IDC_TARIF_COEF1, "1234567");
  EXPECT_EQ("123456", GuiText(page_, IDC_TARIF_COEF1));
}

/* ---- End to end: dialogs 137 and 350 ---- */

class PageTarifBoutEnBoutTest : public PageTarifTest {};

TEST_F(PageTarifBoutEnBoutTest, AnNgapActAndACcamActMadeThroughTheParameterDialog)
{
  HWND parm = GuiOpenDialog(IDD_PARM_ACTE, ParmActeDlgProc);
  ASSERT_TRUE(parm != NULL);
  HWND familles = GetDlgItem(parm, IDC_ACTES_FAMILLES);
  // The new act is filed under the family selected here, which is why the expected record has
  // "01".
  SendMessageA(familles, LB_SETCURSEL, (WPARAM)FindListItemByNum(familles, 1, 0), 0);
  GuiPump(20);

  struct Acte {
    const char *code, *libelle, *capture;
    // saisie types into the fee page, and attendu then changes just the fields that differ from
    // the common expected record built below.
    std::function<void(HWND tarif)> saisie;
    std::function<void(NactePara &a)> attendu;
  } actes[] = {
      {"SC12B", "Soin 12", "page-tarif-ngap",
       [](HWND t) {
         GuiSetText(t, IDC_TARIF_LETTRE, "SC");
         SendDlgItemMessageA(t, IDC_TARIF_LETTRE, EM_SETMODIFY, TRUE, 0);
         GuiSetText(t, IDC_TARIF_COEF1, "12");
         SendDlgItemMessageA(t, IDC_TARIF_COEF1, EM_SETMODIFY, TRUE, 0);
         SendMessageA(t, WM_COMMAND, MAKEWPARAM(IDC_TARIF_COEF1, EN_KILLFOCUS), 0);
       },
       [](NactePara &a) {
         memcpy(a.lettreCle, "SC   ", 5);
         a.coef1 = 1200;
         a.montant1 = 2892;
         a.montant3 = 2892;
       }},
      {"CCM38", "Couronne", "page-tarif-ccam",
       [](HWND t) {
         GuiSetText(t, IDC_TARIF_CCAM, "HBLD038");
         GuiSetText(t, IDC_TARIF_MONTANT1, "250");
         GuiSelect(t, IDC_TARIF_QUALIF1, 0);   /* "DP" */
         SendDlgItemMessageA(t, IDC_TARIF_MONTANT1, EM_SETMODIFY, TRUE, 0);
         SendMessageA(t, WM_COMMAND, MAKEWPARAM(IDC_TARIF_MONTANT1, EN_KILLFOCUS), 0);
       },
       [](NactePara &a) {
         memcpy(a.codeMontant1, "DP   ", 5);
         // 250.00 is above the base of 120.00 and stays, since DP justifies it. The other three
         // were left empty and take their own bases, which differ by column.
         a.montant1 = 25000;
         a.montant2 = 12000;   /* zero: the base */
         a.montant3 = 26218;   /* the low-income ceiling of 2024 */
         a.montant4 = 26218;
         a.marqueCCAM = ACTE_MARQUE_CCAM;
         memcpy(a.codeCCAM, "HBLD038", 7);
         a.honoraireCCAM = 12000;
       }},
  };
  for (const Acte &acte : actes) {
    SCOPED_TRACE(acte.code);
    // The scripted step captures nothing and reaches the current row through this static pointer,
    // which must be set before the button opens the editor.
    static const Acte *courant;
    courant = &acte;
    DialogScript_Begin();
    DialogScript_Expect(IDD_FICHE_ACTE, [](HWND fiche) {
      GuiSetText(fiche, IDC_FICHE_CODE, courant->code);
      GuiSetText(fiche, IDC_FICHE_LIBELLE, courant->libelle);
      HWND t = GetPageFicheActe(fiche, IDC_ONGLET_TARIF);
      courant->saisie(t);
      GuiPump(20);
      EXPECT_NE("", GuiSaveScreenshot(fiche, courant->capture));
      EXPECT_EQ(1, GuiClick(fiche, IDC_FICHE_ENREGISTRER));
    }, 0);
    SendMessageA(parm, WM_COMMAND, MAKEWPARAM(IDC_PARM_NOUVEAU, BN_CLICKED), (LPARAM)GetDlgItem(parm, IDC_PARM_NOUVEAU));
    GuiPump(20);
    std::string problemes;
    EXPECT_TRUE(DialogScript_End(&problemes)) << problemes;

    NactePara attendu;
    InitNactePara(&attendu);
    char code[8];
    // Codes are stored as six characters padded with blanks: "SC12B" becomes "SC12B ". The same
    // padded text is the key for reading the act back.
    snprintf(code, sizeof code, "%-6.6s", acte.code);
    memcpy(attendu.code, code, 6);
    memcpy(attendu.famille, "01", 2);
    memcpy(attendu.libelle, acte.libelle, strlen(acte.libelle));
    memset(attendu.impression, 'N', 3);
    attendu.impression[0] = 'O';
    attendu.transpoKind = 'S';
    attendu.marqueMZ[0] = 'M';
    attendu.marqueMZ[1] = 'Z';
    attendu.euro = 'O';
    attendu.regleImpression = ACTE_REGLE_IMPRESSION;
    memset(attendu.texteImpression, 0, 24);
    // Ten bytes cover the first qualifier's five and the five that follow it. The row's own
    // changes come after this, or "DP" would be blanked again.
    memset(attendu.codeMontant1, ' ', 10);
    memset(attendu.depassementCmu1, ' ', 10);
    attendu.marqueEtendue = 267269;   /* the charges page read: no prosthesis element */
    attendu.stock = 'N';
    acte.attendu(attendu);
    // Read back from the table and not taken from memory, so the comparison covers the saving as
    // well. Comparing each byte also catches a write into a field that no expectation names, and
    // the message gives its offset.
    const NactePara lu = Stocke(code);
    for (size_t i = 0; i < sizeof lu; i++)
      EXPECT_EQ(((const uint8_t *)&attendu)[i], ((const uint8_t *)&lu)[i]) << "PARACT.DAT byte " << i;
  }
  GuiClose(parm);
}

}  // namespace
