/* The practice's cost rates: the rate arithmetic, the readers of the stored
 * texts, dialog 266's computations, what it stores and the act's laboratory
 * prices, the practice password (asked once per practice until the act
 * dialogs forget it), and the charges page filled with and without the act's
 * complement. */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "C/acts/CabinetShellLink.h"
#include "C/acts/FicheActe.h"
#include "C/acts/ParmActe.h"
#include "C/acts/TauxCharge.h"
#include "C/frame/ConstW.h"
#include "C/frame/DialogScript.h"
#include "C/frame/FrameState.h"
#include "C/frame/Montants.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "tests/acts/FicheActeFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

/* The shell's password dialog: counts the questions, answers `g_reponse`. */
int g_questions;
int g_reponse;
std::string g_demande;
int FauxMotPasse(HWND, const char *stored)
{
  g_questions++;
  g_demande = stored;
  return g_reponse;
}

class TauxChargeTest : public FicheActeHoteTest {
protected:
  void SetUp() override
  {
    FicheActeHoteTest::SetUp();
    ResetMotPasseTauxCharges();
    g_questions = 0;
    g_reponse = 1;
    static const CabinetShellLink lien = {FauxMotPasse, NULL, NULL, NULL};
    SetCabinetShellLink(&lien);
    MotPasse("");
    GetNactePara()->euro = 'O';
  }
  void TearDown() override
  {
    if (dlg_) GuiClose(dlg_);
    SetCabinetShellLink(NULL);
    ResetMotPasseTauxCharges();
    MotPasse("");
    FicheActeHoteTest::TearDown();
  }
  /* The current practice's password as the practice file keeps it. */
  static void MotPasse(const char *clair)
  {
    char *p = GetFrameState()->cabinets.current.cabinet.password;
    memset(p, ' ', CONSTW_PASSWORD_LEN);
    memcpy(p, clair, strlen(clair));
    ConstW_Scramble(p, CONSTW_PASSWORD_LEN);
  }
  static void Ecrit(const char *section, const char *cle, const char *texte)
  {
    Zeruda_WritePracticeProfile(section, cle, texte, CabinetCourant());
  }
  static std::string Lu(const char *section, const char *cle)
  {
    char b[256] = "";
    Zeruda_ReadPracticeProfile(section, cle, "", b, sizeof b, CabinetCourant());
    return b;
  }
  HWND Ouvre266()
  {
    dlg_ = GuiOpenDialog(IDD_TAUX_CHARGE, TauxCharge_DlgProc);
    GuiPump(20);
    return dlg_;
  }
  /* The dialog run through ShowTauxCharge and closed at once. */
  int Montre(int fermeAvec = IDCANCEL)
  {
    DialogScript_Expect(IDD_TAUX_CHARGE, [fermeAvec](HWND d) { GuiClick(d, fermeAvec); }, 0);
    return ShowTauxCharge(NULL);
  }
  HWND dlg_ = NULL;
};

}  // namespace

TEST_F(TauxChargeTest, TauxDe)
{
  struct {
    int64_t n, d;
    int32_t taux;
  } cas[] = {
      {100000, 250000, 4000},     /* BR 1000.00 over AG 2500.00 */
      {2900, 10000, 2900},        /* 29.00 over 100.00: no float rounding down to 2899 */
      {-100000, 250000, -4000},   /* toward zero */
      {1, 3, 3333},
      {12345, 0, 0},
      {2000000000, 2000000000, 10000},   /* no overflow of the numerator x 10000 */
  };
  for (const auto &c : cas) EXPECT_EQ(c.taux, TauxDe(c.n, c.d)) << c.n << "/" << c.d;
}

TEST_F(TauxChargeTest, TheReadersRepairTheSeparator)
{
  struct {
    const char *stocke;
    int32_t montant;
    const char *montre;
  } cas[] = {
      {"12.50", 1250, "12,50"},   /* a point read under the French locale */
      {"12,50", 1250, "12,50"},
      {"1250", 125000, "1250"},   /* no separator: a whole amount */
      {"5", 500, "5"},            /* short texts stay as they are */
      {"12", 1200, "12"},
      {"", 0, ""},
  };
  HWND d = Ouvre266();
  for (const auto &c : cas) {
    SCOPED_TRACE(c.stocke);
    Ecrit("TauxChargeStructure", "TauxChargeResultat", c.stocke);
    Ecrit("TauxChargeStructureSEL", "TauxChargeSEL_Resultat", c.stocke);
    Ecrit("TauxChargeFabrication", "TauxChargeFabrication_Resultat", c.stocke);
    SetDlgItemTextA(d, IDC_TAUX_BR, "");
    EXPECT_EQ(c.montant, ReadTauxChargeStructure(NULL, "TauxChargeResultat", 0));
    EXPECT_EQ(c.montant, ReadTauxChargeStructureSEL(NULL, "TauxChargeSEL_Resultat", 0));
    EXPECT_EQ(c.montant, ReadTauxChargeFabrication(d, "TauxChargeFabrication_Resultat", IDC_TAUX_BR));
    EXPECT_EQ(c.montre, GuiText(d, IDC_TAUX_BR));
  }
  /* the method: empty or "0" the 2035 one */
  for (const char *v : {"", "0", "1"}) {
    Ecrit("TauxChargeStructureSEL", "TauxChargeSEL_ACTIF", v);
    const int sel = v[0] == '1';
    EXPECT_EQ(sel, ReadTauxChargeSELActif(d) != 0) << v;
    EXPECT_EQ(!sel, GuiIsChecked(d, IDC_TAUX_METHODE_2035)) << v;
    EXPECT_EQ(sel, GuiIsChecked(d, IDC_TAUX_METHODE_SEL)) << v;
  }
}

TEST_F(TauxChargeTest, TheDialogComputesAndStores)
{
  GetActeParact2()->labo = 2;
  for (int i = 0; i < 5; i++) GetActeParact2()->prixLabo[i] = 1000 * (i + 1);
  Ecrit("NomLaboratoires", "NomLabo3", "Labo Dupuis");
  HWND d = Ouvre266();
  ASSERT_TRUE(d != NULL);
  EXPECT_TRUE(GuiIsChecked(d, IDC_TAUX_METHODE_2035)) << "no method stored";
  EXPECT_TRUE(GuiIsChecked(d, IDC_TAUX_LABO_CHOISI1 + 2));
  EXPECT_EQ("30,00", GuiText(d, IDC_TAUX_PRIX_LABO1 + 2));
  EXPECT_EQ("Labo Dupuis", GuiText(d, IDC_TAUX_NOM_LABO1 + 2));

  GuiSetText(d, IDC_TAUX_BR, "1000,00");
  GuiSetText(d, IDC_TAUX_AG, "2500,00");
  EXPECT_EQ(4000, ParseMontant2Dec(GuiText(d, IDC_TAUX_RESULTAT_2035).c_str()));
  EXPECT_NE(std::string::npos, GuiText(d, IDC_TAUX_RESULTAT_2035).find("40,00"));
  GuiSetText(d, IDC_TAUX_BA, "100");
  EXPECT_EQ(3600, ParseMontant2Dec(GuiText(d, IDC_TAUX_RESULTAT_2035).c_str()));

  GuiSetText(d, IDC_TAUX_SEL_DP, "29,00");
  GuiSetText(d, IDC_TAUX_SEL_HT, "100,00");
  EXPECT_EQ(2900, ParseMontant2Dec(GuiText(d, IDC_TAUX_RESULTAT_SEL).c_str()));

  /* the fabrication rate over AG, then over HT once 281 is chosen; the
   * structure rates stay */
  GuiSetText(d, IDC_TAUX_FABRICATION1, "250");
  GuiSetText(d, IDC_TAUX_FABRICATION1 + 5, "250");
  EXPECT_EQ(2000, ParseMontant2Dec(GuiText(d, IDC_TAUX_RESULTAT_FABRICATION).c_str()));
  GuiSaveScreenshot(d, "taux-charge-266");
  SetDlgItemTextA(d, IDC_TAUX_RESULTAT_2035, "x");
  ASSERT_EQ(1, GuiClick(d, IDC_TAUX_METHODE_SEL));
  EXPECT_EQ(50000, ParseMontant2Dec(GuiText(d, IDC_TAUX_RESULTAT_FABRICATION).c_str()));
  EXPECT_EQ("x", GuiText(d, IDC_TAUX_RESULTAT_2035));
  GuiSetText(d, IDC_TAUX_SEL_HT, "0");
  GuiSetText(d, IDC_TAUX_FABRICATION1, "1");
  EXPECT_EQ(0, ParseMontant2Dec(GuiText(d, IDC_TAUX_RESULTAT_FABRICATION).c_str())) << "divisor 0";
  GuiSetText(d, IDC_TAUX_SEL_HT, "100,00");

  /* the laboratory chosen: its price becomes the charges unless they follow the rate */
  GuiSetText(d, IDC_TAUX_PRIX_LABO1 + 4, "75");
  ASSERT_EQ(1, GuiClick(d, IDC_TAUX_LABO_CHOISI1 + 4));
  ASSERT_EQ(1, GuiClick(d, IDC_TAUX_ENREGISTRER));
  dlg_ = NULL;
  EXPECT_EQ(4, GetActeParact2()->labo);
  EXPECT_EQ(7500, GetActeParact2()->prixLabo[4]);
  EXPECT_EQ(7500, GetActeParact2()->charges);
  EXPECT_EQ("1000,00", Lu("TauxChargeStructure", "TauxChargeBR"));
  EXPECT_EQ("0", Lu("TauxChargeStructure", "TauxChargeStructure2035_ACTIF"));
  EXPECT_EQ("1", Lu("TauxChargeStructureSEL", "TauxChargeSEL_ACTIF"));
  EXPECT_EQ(2900, ReadTauxChargeStructureSEL(NULL, "TauxChargeSEL_Resultat", 0));
  EXPECT_EQ("Labo Dupuis", Lu("NomLaboratoires", "NomLabo3"));

  /* reopened: what was stored; an index outside 0-4 checks no radio */
  GetActeParact2()->labo = 7;
  GetActeParact2()->suitTaux = 'O';
  GetActeParact2()->charges = 1234;
  d = Ouvre266();
  EXPECT_TRUE(GuiIsChecked(d, IDC_TAUX_METHODE_SEL));
  EXPECT_EQ("1000,00", GuiText(d, IDC_TAUX_BR));
  for (int i = 0; i < 5; i++) EXPECT_FALSE(GuiIsChecked(d, IDC_TAUX_LABO_CHOISI1 + i)) << i;
  ReadPrixLabos(d);
  EXPECT_EQ(7, GetActeParact2()->labo) << "unchanged without a radio";
  EXPECT_EQ(1234, GetActeParact2()->charges) << "charges following the rate";
}

TEST_F(TauxChargeTest, ThePasswordIsAskedOncePerPractice)
{
  /* none set: never asked */
  EXPECT_EQ(0, Montre());
  EXPECT_EQ(0, g_questions);
  ResetMotPasseTauxCharges();

  MotPasse("secret");
  g_reponse = 0;
  EXPECT_EQ(0, ShowTauxCharge(NULL)) << "refused: no dialog";
  EXPECT_EQ(1, g_questions);
  EXPECT_EQ("SECRET", g_demande) << "in clear, upper case, trimmed";
  g_reponse = 1;
  EXPECT_EQ(1, Montre(IDC_TAUX_ENREGISTRER));
  EXPECT_EQ(2, g_questions);
  EXPECT_EQ(0, Montre());
  EXPECT_EQ(2, g_questions) << "accepted: not asked again";

  /* another practice: asked again */
  GetFrameState()->cabinetCourant = 2;
  Montre();
  EXPECT_EQ(3, g_questions);
  GetFrameState()->cabinetCourant = 1;
  Montre();
  EXPECT_EQ(4, g_questions);

  /* the act editor opened for a new act forgets it; opened on an act, not */
  EcritActe("HBLD01", "01", "Acte");
  Ouvre(1, "HBLD01");
  GuiClose(host_);
  host_ = NULL;
  EXPECT_EQ(1, MotPasseTauxChargesAccepte());
  Ouvre(0);
  GuiClose(host_);
  host_ = NULL;
  EXPECT_EQ(0, MotPasseTauxChargesAccepte());
  Montre();
  EXPECT_EQ(5, g_questions);

  /* without the shell's link a set password refuses */
  ResetMotPasseTauxCharges();
  SetCabinetShellLink(NULL);
  EXPECT_EQ(0, ShowTauxCharge(NULL));
  EXPECT_EQ(5, g_questions);
}

TEST_F(TauxChargeTest, AfficheCoutsActe)
{
  NactePara *a = GetNactePara();
  EcritActe("CCM01 ", "01", "Couronne");
  ASSERT_EQ(0, LoadActeParaByCode("CCM01 "));
  ActeParact2Rec *c = GetActeParact2();
  memset(c, 0, sizeof *c);
  c->charges = 1500;
  c->sorte1 = 'E';
  c->flag157 = 'S';
  c->sorte2 = 'H';
  c->flag265 = 'O';
  ASSERT_EQ(1, WriteActeParact2(a->cabinet, a));
  Ouvre(1, "CCM01 ");
  ClickOngletFicheActe(host_, IDC_ONGLET_CHARGES);
  HWND p = GetPageFicheActe(host_, IDC_ONGLET_CHARGES);
  ASSERT_TRUE(p != NULL);

  memset(GetActeParact2(), 0, sizeof *GetActeParact2());
  EXPECT_EQ(1, AfficheCoutsActe(p));
  EXPECT_EQ(1500, GetDlgItemMontant(p, IDC_CHARGES_MONTANT));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_SORTE1_E));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_FLAG157_S));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_SORTE2_H));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_FLAG265));

  ASSERT_EQ(1, DeleteActeParact2(a->cabinet, a));
  EXPECT_EQ(1, AfficheCoutsActe(p));
  EXPECT_EQ("", GuiText(p, IDC_CHARGES_MONTANT));
  EXPECT_EQ("", GuiText(p, IDC_CHARGES_VENTILATION0));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_SORTE1_F));
  EXPECT_FALSE(GuiIsChecked(p, IDC_CHARGES_SORTE1_E));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_FLAG157_O));
  EXPECT_TRUE(GuiIsChecked(p, IDC_CHARGES_SORTE2_F));
  EXPECT_FALSE(GuiIsChecked(p, IDC_CHARGES_FLAG265));
  EXPECT_FALSE(GuiIsChecked(p, IDC_CHARGES_SUIT_TAUX));
}
