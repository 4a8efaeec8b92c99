/* The act editor's charges page 352 in host dialog 350: what it shows of
 * the act and its complement, the element and material selection, the
 * enabling rules, the laboratory price of check box 277, the breakdown
 * shown, the entry check of materials without a type, and a save that
 * writes back exactly what was stored. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/acts/FicheActe.h"
#include "C/acts/ParmActe.h"
#include "C/acts/PropThrp.h"
#include "C/frame/ConstW.h"
#include "C/frame/DialogScript.h"
#include "C/frame/FrameState.h"
#include "C/frame/Dialog.h"
#include "C/frame/Montants.h"
#include "C/frame/ResStrings.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "tests/acts/FicheActeFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

/* A label longer than the 128 bytes an entry was once read into. */
const std::string kLong(200, 'x');

// SetUp stores one act and its complement on disk; each test then opens the editor on them.
// GetNactePara and GetActeParact2 hand out shared records that loading and the page overwrite, so
// a test that needs earlier values must copy them by value first.
class PageChargesTest : public FicheActeHoteTest {
protected:
  void SetUp() override
  {
    FicheActeHoteTest::SetUp();
    // The act is stored below under family "02", so the new family has to receive number 2.
    ASSERT_EQ(2, AjouteFamille("Proth\xe8ses", 5, 2));
    NactePara *a = GetNactePara();
    InitNactePara(a);
    // The code fills six bytes, padded with a blank and without a closing zero.
    memcpy(a->code, "CCM01 ", 6);
    memcpy(a->famille, "02", 2);
    memcpy(a->libelle, "Couronne", 8);
    a->montant1 = 10000;
    a->euro = 'O';
    // The page shows the element, the materials and flag191 only with a suitable mark here; with
    // 267269 the first test sees none of them.
    a->marqueEtendue = 267270;
    memcpy(a->elementProthese, "CC", 2);
    a->materiaux[0] = 3;   /* in the list's order, as a save writes them */
    a->materiaux[1] = 12;
    a->flag191 = 'O';
    a->flag224 = 'N';
    // The two writers answer differently on success: 0 for the act, 1 for its complement.
    ASSERT_EQ(0, WriteActePara("CCM01 ", 2));
    ActeParact2Rec *c = GetActeParact2();
    // Zeroing the whole record gives the fields not set below a known value, which the byte by
    // byte comparison after a save depends on.
    memset(c, 0, sizeof *c);
    c->charges = 1500;
    c->sorte1 = 'E';
    memset(c->texte1, 'L', sizeof c->texte1);   /* all 80 characters, no zero */
    c->flag157 = 'S';
    c->sorte2 = 'H';
    memcpy(c->texte2, "Sous-traitant", 13);
    // The prices run from 1000 to 5000, so each index has its own: index 2, chosen below, gives
    // 3000.
    for (int i = 0; i < 5; i++) c->prixLabo[i] = 1000 * (i + 1);
    c->labo = 2;
    c->flag265 = 'N';
    ASSERT_EQ(1, WriteActeParact2(1, a));
    stocke_ = *c;
  }
  HWND Page() { return GetPageFicheActe(host_, IDC_ONGLET_CHARGES); }
  /* The lists as the prosthesis settings fill them, then the page again. */
  void Listes()
  {
    // Replaces the lists with known ones. The expected indices in the tests follow this order: CC
    // is entry 2, and materials 3, 7 and 12 are items 0, 1 and 2. The long labels check that the
    // key is still found in an entry of more than 200 characters.
    HWND p = Page();
    SendDlgItemMessageA(p, IDC_CHARGES_ELEMENT, CB_RESETCONTENT, 0, 0);
    for (const std::string &e : std::vector<std::string>{" - ", "BR - Bridge", "CC - Couronne c\xe9ramique " + kLong})
      SendDlgItemMessageA(p, IDC_CHARGES_ELEMENT, CB_ADDSTRING, 0, (LPARAM)e.c_str());
    SendDlgItemMessageA(p, IDC_CHARGES_MATERIAUX, LB_RESETCONTENT, 0, 0);
    for (const std::string &m : std::vector<std::string>{"3 - Zircone", "7 - Or", "12 - C\xe9ramique " + kLong})
      SendDlgItemMessageA(p, IDC_CHARGES_MATERIAUX, LB_ADDSTRING, 0, (LPARAM)m.c_str());
  }
  // The order matters: the page must exist before its lists can be replaced, and emptying them
  // loses the selection, so InitPageCharges comes last to select again from the records. The
  // complement is read anew so that the page starts from the stored values.
  void OuvreCouronne()
  {
    Ouvre(1, "CCM01 ");
    ClickOngletFicheActe(host_, IDC_ONGLET_CHARGES);
    ASSERT_EQ(1, ReadActeParact2(1, GetNactePara()));
    Listes();
    ASSERT_EQ(1, InitPageCharges(Page()));
  }
  std::vector<int> Materiaux()
  {
    std::vector<int> v;
    // LB_GETSEL answers a positive number for a selected item and -1 on error, so the test is for
    // more than 0, not for non-zero.
    for (int i = 0; i < GuiItemCount(Page(), IDC_CHARGES_MATERIAUX); i++)
      if (SendDlgItemMessageA(Page(), IDC_CHARGES_MATERIAUX, LB_GETSEL, (WPARAM)i, 0) > 0) v.push_back(i);
    return v;
  }
  ActeParact2Rec stocke_;
};

}  // namespace

TEST_F(PageChargesTest, ShowsTheActAndItsComplement)
{
  OuvreCouronne();
  HWND p = Page();
  EXPECT_EQ(2, GetDlgItemSel(p, IDC_CHARGES_ELEMENT)) << "the entry of key CC";
  EXPECT_EQ(std::vector<int>({0, 2}), Materiaux()) << "materials 3 and 12";
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_FLAG191));
  EXPECT_FALSE(GuiIsChecked(p, IDC_CHARGES_FLAG224));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_SORTE1_E));
  EXPECT_EQ(std::string(80, 'L'), GuiText(p, IDC_CHARGES_TEXTE1));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_FLAG157_S));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_SORTE2_H));
  EXPECT_TRUE(GuiIsEnabled(p, IDC_CHARGES_TEXTE2));
  EXPECT_EQ("Sous-traitant", GuiText(p, IDC_CHARGES_TEXTE2));
  // Amounts are in hundredths: 1500 is 15,00.
  EXPECT_EQ(1500, GetDlgItemMontant(p, IDC_CHARGES_MONTANT));
  EXPECT_TRUE(GuiIsEnabled(p, IDC_CHARGES_MONTANT)) << "277 unchecked";
  EXPECT_FALSE(GuiIsChecked(p, IDC_CHARGES_FLAG265));

  /* 279 by +265 */
  for (char v : {'O', '\0', 'N'}) {
    // Only 'N' unchecks the box; a zero, as in a record never filled in, counts as checked.
    GetActeParact2()->flag265 = v;
    InitPageCharges(p);
    EXPECT_EQ(v != 'N', GuiIsChecked(p, IDC_CHARGES_FLAG265)) << (int)v;
  }
  /* an act whose extended fields carry no element shows none */
  GetNactePara()->marqueEtendue = 267269;
  InitPageCharges(p);
  // Entry 0 is " - ", the choice for no element.
  EXPECT_EQ(0, GetDlgItemSel(p, IDC_CHARGES_ELEMENT));
  EXPECT_TRUE(Materiaux().empty());
  EXPECT_FALSE(GuiIsChecked(p, IDC_CHARGES_FLAG191));
}

TEST_F(PageChargesTest, SelectTypeElementEtMateriaux)
{
  OuvreCouronne();
  HWND p = Page();
  // The materials are a list of numbers ended by 0. Blanks after the element's key are ignored, an
  // empty key selects entry 0, and an unknown key leaves the combo without a selection (-1).
  struct Cas {
    const char *element;
    std::vector<uint8_t> materiaux;
    int sel;
    std::vector<int> choisis;
  } cas[] = {
      {"BR", {7, 0}, 1, {1}},
      {"CC     ", {3, 7, 12, 0}, 2, {0, 1, 2}},
      {"", {0}, 0, {}},
      {"ZZ", {99, 0}, -1, {}},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.element);
    // The cases share one page, so each call must also clear the choice before it: after the three
    // materials of CC, the empty list has to leave none selected.
    EXPECT_EQ(1, SelectTypeElementEtMateriaux(p, c.element, c.materiaux.data()));
    EXPECT_EQ(c.sel, GetDlgItemSel(p, IDC_CHARGES_ELEMENT));
    EXPECT_EQ(c.choisis, Materiaux());
  }
}

TEST_F(PageChargesTest, SubcontractingEnablesItsPlaceAndText)
{
  OuvreCouronne();
  HWND p = Page();
  // The stored act has subcontracting on with place H, so this click really changes the state.
  ASSERT_EQ(1, GuiClick(p, IDC_CHARGES_FLAG157_O));
  for (int id : {IDC_CHARGES_SORTE2_F, IDC_CHARGES_SORTE2_E, IDC_CHARGES_SORTE2_H, IDC_CHARGES_TEXTE2})
    EXPECT_FALSE(GuiIsEnabled(p, id)) << id;
  EXPECT_FALSE(GuiIsChecked(p, IDC_CHARGES_SORTE2_H)) << "the place is unchecked";
  ASSERT_EQ(1, GuiClick(p, IDC_CHARGES_FLAG157_S));
  for (int id : {IDC_CHARGES_SORTE2_F, IDC_CHARGES_SORTE2_E, IDC_CHARGES_SORTE2_H, IDC_CHARGES_TEXTE2})
    EXPECT_TRUE(GuiIsEnabled(p, id)) << id;
}

TEST_F(PageChargesTest, TheBreakdownFollowsTheFieldsAndCheckBox277)
{
  OuvreCouronne();
  HWND p = Page();
  /* the example: S 20 %, charges 15,00, A 100,00 */
  GuiSetText(p, IDC_CHARGES_TAUX_STRUCTURE, "20");
  // Setting the text is enough to recompute the breakdown; no button is pressed. The figures agree
  // with 1500 / (1 - 0,20) = 1875 for the first amounts and 10000 - 2000 - 1500 = 6500 for the
  // remainder.
  GuiSetText(p, IDC_CHARGES_MONTANT, "15");
  EXPECT_EQ(1875, GetDlgItemMontant(p, IDC_CHARGES_VENTILATION0));
  EXPECT_EQ(1875, GetDlgItemMontant(p, IDC_CHARGES_VENTILATION0 + 1));
  EXPECT_EQ(6500, GetDlgItemMontant(p, IDC_CHARGES_VENTILATION1));
  EXPECT_EQ(10000, GetDlgItemMontant(p, IDC_CHARGES_VENTILATION1 + 4));

  /* 277 checked: the charges from the fabrication rate, 208 not typed */
  GuiSetText(p, IDC_CHARGES_TAUX_FABRICATION, "30");
  ASSERT_EQ(1, GuiClick(p, IDC_CHARGES_SUIT_TAUX));
  EXPECT_FALSE(GuiIsEnabled(p, IDC_CHARGES_MONTANT));
  // 30 % of the act's 10000 is 3000. The next amount is 10000 less the 20 % for structure, 8000:
  // the 3000 are not taken off it.
  EXPECT_EQ(3000, GetDlgItemMontant(p, IDC_CHARGES_MONTANT));
  EXPECT_EQ(8000, GetDlgItemMontant(p, IDC_CHARGES_VENTILATION1));

  /* 277 unchecked: the chosen laboratory's price, only for an index 0-4 */
  struct {
    int8_t labo;
    int32_t charges;
  } cas[] = {{2, 3000}, {7, 1234}, {-1, 1234}, {4, 5000}};
  // Indices 2 and 4 take prixLabo, 3000 and 5000. Indices 7 and -1 lie outside the five prices, so
  // the record's 1234 must stay.
  for (const auto &c : cas) {
    SCOPED_TRACE((int)c.labo);
    GetActeParact2()->labo = c.labo;
    GetActeParact2()->charges = 1234;
    // The box must be checked before the click that unchecks it. It already is in the first round,
    // but every round ends with it unchecked.
    if (!GuiIsChecked(p, IDC_CHARGES_SUIT_TAUX)) GuiClick(p, IDC_CHARGES_SUIT_TAUX);
    // Set again because the click above can change the charges; the indices out of range must
    // start from 1234.
    GetActeParact2()->charges = 1234;
    ASSERT_EQ(1, GuiClick(p, IDC_CHARGES_SUIT_TAUX));
    EXPECT_TRUE(GuiIsEnabled(p, IDC_CHARGES_MONTANT));
    EXPECT_EQ(c.charges, GetDlgItemMontant(p, IDC_CHARGES_MONTANT));
    EXPECT_EQ(c.charges, GetActeParact2()->charges);
  }
}

TEST_F(PageChargesTest, MaterialsWithoutATypeAreRefused)
{
  OuvreCouronne();
  HWND p = Page();
  // CB_SETCURSEL sends the page no notification, so the check has to read the controls themselves.
  // Materials 3 and 12 stay selected.
  SendDlgItemMessageA(p, IDC_CHARGES_ELEMENT, CB_SETCURSEL, 0, 0);
  // The answer is queued before the call that shows the message, which would otherwise find none.
  QxMsgScript_Answer(IDOK);
  const size_t avant = QxMsgScript_Shown().size();
  // The check answers the control at fault, or 0 when the entry is accepted.
  EXPECT_EQ(IDC_CHARGES_ELEMENT, VerifieSaisieFicheActe(host_, 2, 2));
  ASSERT_EQ(avant + 1, QxMsgScript_Shown().size());
  EXPECT_EQ(ResText(IDS_FICHE_ELEMENT_REQUIS), QxMsgScript_Shown().back().text);
  /* Save on another tab: the charges page comes up with the focus on 192,
   * nothing written */
  ClickOngletFicheActe(host_, IDC_ONGLET_TARIF);
  // Changes the record in memory, so the 3 found after the reload can only come from the stored
  // act.
  GetNactePara()->materiaux[0] = 0;
  QxMsgScript_Answer(IDOK);
  ASSERT_EQ(1, GuiClick(host_, IDC_FICHE_ENREGISTRER));
  GuiPump(30);
  EXPECT_TRUE(IsWindowVisible(p));
  EXPECT_EQ(GetDlgItem(p, IDC_CHARGES_ELEMENT), GetFocus());
  ASSERT_EQ(0, LoadActeParaByCode("CCM01 "));
  EXPECT_EQ(3, GetNactePara()->materiaux[0]) << "the stored act untouched";
  // The empty string serves as a list holding just its closing 0: no materials.
  SelectTypeElementEtMateriaux(p, "BR", (const uint8_t *)"");
  EXPECT_EQ(0, VerifieSaisieFicheActe(host_, 2, 2)) << "a type without materials is accepted";
}

TEST_F(PageChargesTest, SaveWritesBackWhatWasStored)
{
  OuvreCouronne();
  // A copy, since the shared record changes during the save. Reading the complement again gives
  // the expected bytes as stored, free of what opening the page computed.
  NactePara avant = *GetNactePara();
  ASSERT_EQ(1, ReadActeParact2(1, &avant));
  ActeParact2Rec attendu = *GetActeParact2();
  ASSERT_EQ(1, InitPageCharges(Page()));
  GuiSaveScreenshot(host_, "page-charges-350");
  GuiSetText(Page(), IDC_CHARGES_MONTANT, "16");
  attendu.charges = 1600;   /* the one change typed */
  ASSERT_EQ(1, GuiClick(host_, IDC_FICHE_ENREGISTRER));
  GuiPump(30);

  NactePara lu = {};
  {
    // Loading overwrites the record the open editor uses, so that one is put aside and restored
    // afterwards.
    const NactePara garde = *GetNactePara();
    ASSERT_EQ(0, LoadActeParaByCode("CCM01 "));
    lu = *GetNactePara();
    *GetNactePara() = garde;
  }
  EXPECT_EQ(0, memcmp(avant.elementProthese, lu.elementProthese, sizeof lu.elementProthese));
  EXPECT_EQ(0, memcmp(avant.materiaux, lu.materiaux, sizeof lu.materiaux));
  EXPECT_EQ('O', lu.flag191);
  EXPECT_EQ('N', lu.flag224);
  EXPECT_EQ(267270, lu.marqueEtendue);

  ASSERT_EQ(1, ReadActeParact2(1, &lu));
  const ActeParact2Rec &c = *GetActeParact2();
  /* the breakdown and the rates are the page's computation; the rest as stored */
  memcpy(attendu.ventilation, c.ventilation, sizeof c.ventilation);
  attendu.tauxStructure = c.tauxStructure;
  attendu.tauxFabrication = c.tauxFabrication;
  // Comparing bytes instead of named fields also catches a change in a part of the record the page
  // does not show; the message gives the offset.
  for (size_t i = 0; i < sizeof c; i++)
    EXPECT_EQ(((const uint8_t *)&attendu)[i], ((const uint8_t *)&c)[i]) << "PARACT2.DAT byte " << i;
  EXPECT_EQ(0, memcmp(stocke_.texte1, c.texte1, 80)) << "all 80 characters of 213";
}

TEST_F(PageChargesTest, TheListsAndRatesComeFromThePracticeSettings)
{
  // Written as CP1252 bytes before the editor opens; the length leaves out the closing zero.
  static const char kListes[] = "[Type Element]\r\nBR=Bridge\r\nCC=Couronne\r\n[Materiau]\r\n3=Zircone\r\n7=Or\r\n12=C\xe9ramique\r\n";
  HANDLE h = CreateFileA(PropThrpFichier().c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD n = 0;
  WriteFile(h, kListes, sizeof kListes - 1, &n, NULL);
  CloseHandle(h);
  // This rate has a decimal point where the others have a comma; the page must still read it as
  // 2000.
  Zeruda_WritePracticeProfile("TauxChargeStructure", "TauxChargeResultat", "20.00", 1);
  Zeruda_WritePracticeProfile("TauxChargeStructureSEL", "TauxChargeSEL_Resultat", "25,00", 1);
  Zeruda_WritePracticeProfile("TauxChargeFabrication", "TauxChargeFabrication_Resultat", "30,00", 1);
  /* no practice password */
  char *mdp = GetFrameState()->cabinets.current.cabinet.password;
  memset(mdp, ' ', CONSTW_PASSWORD_LEN);
  ConstW_Scramble(mdp, CONSTW_PASSWORD_LEN);
  ResetMotPasseTauxCharges();

  // Opened without OuvreCouronne, whose own lists would replace those read from the settings file.
  Ouvre(1, "CCM01 ");
  ClickOngletFicheActe(host_, IDC_ONGLET_CHARGES);
  HWND p = Page();
  EXPECT_EQ(std::vector<std::string>({" - ", "BR - Bridge", "CC - Couronne"}),
            GuiComboItems(GetDlgItem(p, IDC_CHARGES_ELEMENT)));
  EXPECT_EQ(2, GetDlgItemSel(p, IDC_CHARGES_ELEMENT));
  EXPECT_EQ(std::vector<int>({0, 2}), Materiaux());
  EXPECT_EQ(2000, GetDlgItemMontant(p, IDC_CHARGES_TAUX_STRUCTURE)) << "the point repaired";
  EXPECT_EQ(3000, GetDlgItemMontant(p, IDC_CHARGES_TAUX_FABRICATION));
  // The company rate was stored from the start but has no effect until this switch is set and the
  // page filled again.
  Zeruda_WritePracticeProfile("TauxChargeStructureSEL", "TauxChargeSEL_ACTIF", "1", 1);
  InitPageCharges(p);
  EXPECT_EQ(2500, GetDlgItemMontant(p, IDC_CHARGES_TAUX_STRUCTURE)) << "the company method's rate";

  /* 195: the lists edited and saved, the page's lists filled again, its choice kept */
  DialogScript_Expect(IDD_PROP_THRP, [](HWND d) {
    GuiSetText(d, IDC_PROPTHRP_TYPE_CODE, "IN");
    GuiSetText(d, IDC_PROPTHRP_TYPE_LIBELLE, "Inlay");
    GuiClick(d, IDC_PROPTHRP_TYPE_AJOUTER);
    GuiClick(d, IDC_PROPTHRP_ENREGISTRER);
  }, 0);
  ASSERT_EQ(1, GuiClick(p, IDC_CHARGES_LISTES));
  // The blank entry, BR, CC and the new IN make four. CC is still entry 2, so the choice survived
  // the refilling.
  EXPECT_EQ(4, GuiItemCount(p, IDC_CHARGES_ELEMENT));
  EXPECT_EQ(2, GetDlgItemSel(p, IDC_CHARGES_ELEMENT));
  EXPECT_EQ(std::vector<int>({0, 2}), Materiaux());

  /* 11: the rates computed and stored, the page shows them */
  DialogScript_Expect(IDD_TAUX_CHARGE, [](HWND d) {
    GuiClick(d, IDC_TAUX_METHODE_2035);
    GuiSetText(d, IDC_TAUX_BR, "1000,00");
    GuiSetText(d, IDC_TAUX_AG, "2500,00");
    GuiSetText(d, IDC_TAUX_FABRICATION1, "500,00");
    GuiClick(d, IDC_TAUX_ENREGISTRER);
  }, 0);
  ASSERT_EQ(1, GuiClick(p, IDC_CHARGES_TAUX_CHARGE));
  EXPECT_EQ(4000, GetDlgItemMontant(p, IDC_CHARGES_TAUX_STRUCTURE));
  EXPECT_EQ(2000, GetDlgItemMontant(p, IDC_CHARGES_TAUX_FABRICATION));
  /* cancelled: nothing changes */
  DialogScript_Expect(IDD_TAUX_CHARGE, [](HWND d) { GuiSetText(d, IDC_TAUX_BR, "1"); }, 0);
  ASSERT_EQ(1, GuiClick(p, IDC_CHARGES_TAUX_CHARGE));
  EXPECT_EQ(4000, GetDlgItemMontant(p, IDC_CHARGES_TAUX_STRUCTURE));
}
