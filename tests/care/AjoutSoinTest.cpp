/* Adding acts to the current patient, over fixture files: the history road
 * from the entry fields for each destination, the assistant road with teeth
 * and tooth data, a line that cannot be written whole (nothing left, the
 * retry adds one), the scaling limit, the six-month window, the bridge
 * tooth data and the widening of the treatment dates. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoin.h"
#include "C/care/BtrSoin3.h"
#include "C/care/CodageDents.h"
#include "C/care/DatesTraitement.h"
#include "C/care/FenetreHisto.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/ImpModule.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/FrameIds.h"
#include "res/CareIds.h"
#include "tests/care/ChartLineSetsFixture.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"

namespace {

const int32_t PATIENT = 77;
const int32_t JOUR = 1240601; /* 1 June 2024, the test clock's day */

void Texte(char *dst, size_t n, const char *src)
{
  memset(dst, ' ', n);
  memcpy(dst, src, strlen(src));
}

/* The catalogue act of the tests: NGAP "SC" 12, or a CCAM code. */
NactePara Acte(const char *code, const char *lettres, const char *ccam = "")
{
  NactePara a;
  InitNactePara(&a);
  Texte(a.code, 6, code);
  memcpy(a.famille, "12", 2);
  Texte(a.libelle, 20, "Soin d'essai");
  Texte(a.lettreCle, 5, lettres);
  a.coef1 = a.coef2 = 1200;
  memcpy(a.impression, "OON", 3);
  a.montant1 = a.montant2 = 2892;
  a.colonne = 'S';
  a.codeGraphique = 0x0203;
  a.euro = 'O';
  if (ccam[0]) {
    a.marqueCCAM = ACTE_MARQUE_CCAM;
    memcpy(a.codeCCAM, ccam, 7);
    a.montant1 = a.montant2 = 0;
  }
  return a;
}

/* The assistant's bridge of the tests: BRIDG1 on 14, 15, 16 in metal,
 * metal, ceramic, no drawing code, dated 0 (today). */
_acteAssistantPatient ActeBridge(uint8_t soin3)
{
  _acteAssistantPatient a = {};
  a.code = "BRIDG1";
  a.dents = "14;15;16";
  a.materiaux = "MMC";
  a.codeDessin = -1;
  a.codeSoin3 = soin3;
  return a;
}

/* The line and detail the pricing makes of the act at JOUR (the reference
 * the stored records are compared with). */
void Reference(const NactePara &a, char z1, char z2, char type, soinW *l, soinW2 *d, int bridge = 0, int cmu = 0)
{
  memset(l, 0, sizeof *l);
  memset(d, 0, sizeof *d);
  l->date = JOUR;
  d->date = JOUR;
  /* the pricing reads the shared act too, as every caller hands it */
  const NactePara garde = *GetNactePara();
  *GetNactePara() = a;
  ASSERT_EQ(1, ActP_to_histo(NULL, &a, l, d, z1, z2, 0, 0, (unsigned char)type, bridge, cmu));
  CCAM_ActP_to_CCAM_Soins2(d, &a);
  *GetNactePara() = garde;
}

class AjoutSoinTest : public ActeTablesTest {
 protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    SetTestDate(2024, 6, 1, 10, 0, 0);
    ResetPatientsState();
    ResetEtatSchemaPourTests();
    Dadodor_ViderJournal();
    ASSERT_EQ(1, InsereCodeSecu("SC", 241));
    ASSERT_EQ(1, InsereCodeSecu("Z", 133));
    /* practice 1 in CONST_W.DAT, radiograph counter 20 */
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(20, &GetFrameState()->cabinets.current));
    InsertPatientFixture(MakeClient(PATIENT, "DURAND", "Marie"));
    ASSERT_EQ(PATIENT, LoadPatientCourant(PATIENT));
    /* the care-history window itself, whose entry fields the history road reads */
    OuvreFermeFenetreHisto(1);
    dlg_ = GetAppHandles()->hPanes[APP_PANE_HISTO];
    ASSERT_TRUE(dlg_ != NULL);
    GuiSetText(dlg_, IDC_HISTO_DATE, "01/06/2024");
  }
  void TearDown() override
  {
    SetSourceActesMajoration(NULL);
    Dedod_SetDroitsPourTests(-1, -1);
    OuvreFermeFenetreHisto(0);
    GuiPump();
    LibereLignesSchema();
    ResetEtatSchemaPourTests();
    ResetPatientsState();
    ResetClock();
    ActeTablesTest::TearDown();
  }
  static void Catalogue(const NactePara &a)
  {
    *GetNactePara() = a;
    char code[7] = {0};
    memcpy(code, a.code, 6);
    if (LoadActeParaByCode(code) == 0) {
      *GetNactePara() = a;
      ASSERT_EQ(0, WriteActePara(code, 3));
    } else {
      *GetNactePara() = a;
      ASSERT_EQ(0, WriteActePara(code, 0));
    }
  }
  /* The assistant road as its callers take it: the act loaded by its code
   * (the full refresh of the views clears the shared act), then added. */
  static int AjouteAssistant(HWND w, int rafraichit, const _acteAssistantPatient &a)
  {
    char code[8];
    snprintf(code, sizeof code, "%-6.6s", a.code.c_str());
    LoadActeParaByCode(code);
    return AjoutSoinAuPatientCourant(w, rafraichit, a);
  }
  /* Every line of the day in SOINS.DAT, with its detail and observation. */
  static std::vector<LigneHisto> Lignes(std::vector<std::string> *obs = NULL)
  {
    std::vector<LigneHisto> out;
    EXPECT_EQ(1, OpenBtrSoin());
    for (int32_t n = 1; n < 20; n++) {
      LigneHisto l;
      HGLOBAL h = NULL;
      if (LitLigneSoin(JOUR, n, &l, &h) != 0) continue;
      out.push_back(l);
      if (obs) obs->push_back(h ? TexteDuBloc(h) : "");
      if (h) GlobalFree(h);
    }
    BtrSoinOperation(B_CLOSE, 0);
    CloseBtrSoin2();
    return out;
  }
  static CLIENTW Stocke(void)
  {
    ResetPatientsState();
    EXPECT_EQ(PATIENT, LoadPatientCourant(PATIENT));
    return *ClientCourant();
  }
  HWND dlg_ = NULL;
  ImpModuleBypass sansModule_; /* the key letters taken as valid, as the catalogue list does */
};

}  // namespace

/* The history road, for each destination and for an act of type 1. */
TEST_F(AjoutSoinTest, AjouteActeHistoriqueWritesTheLineOfEachDestination)
{
  struct Cas {
    int16_t destination;
    int typeActe;
    char type;
    bool detail;
  } cas[] = {{318, 3, 'D', true}, {320, 3, '*', true}, {319, 3, 'i', false}, {318, 1, 'i', false}};
  for (const Cas &c : cas) {
    SCOPED_TRACE(std::string(1, c.type) + " " + std::to_string(c.destination));
    NactePara a = Acte("SOIN01", "SC");
    a.codeGraphique = (uint16_t)(0x0200 | c.typeActe);
    Catalogue(a);
    GuiSetText(dlg_, IDC_HISTO_DENT1, "14");
    GuiSetText(dlg_, IDC_HISTO_DENT2, "");
    GuiSetText(dlg_, IDC_HISTO_CODE, "SOIN01");
    soinW echo;
    memset(&echo, 0, sizeof echo);
    Dadodor_ViderJournal();
    const size_t avant = Lignes().size();
    EXPECT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, c.destination, 1, BlocTexte("note du soin"), 0, 0, &echo,
                                                    NULL, "", 1));
    std::vector<std::string> obs;
    const std::vector<LigneHisto> l = Lignes(&obs);
    ASSERT_EQ(avant + 1, l.size());
    const LigneHisto &lu = l.back();

    soinW attendu;
    soinW2 detail;
    Reference(a, '1', '4', c.type, &attendu, &detail);
    attendu.numSoin = (int32_t)avant + 1;
    attendu.zones[0] = 14;
    attendu.zones[1] = 0;
    attendu.masqueDents = 0;
    attendu.marqueObs = 'O';
    EXPECT_TRUE(SameBytes(&attendu, &lu.soin, sizeof attendu));
    EXPECT_EQ("note du soin", obs.back());
    EXPECT_EQ(c.type, echo.type);
    EXPECT_EQ(14, echo.zones[0]);
    int rapports = 0;
    Dadodor_Journal(&rapports);
    if (c.detail) {
      detail.numSoin = attendu.numSoin;
      detail.choixZ = a.sousTypeZ;
      EXPECT_TRUE(SameBytes(&detail, &lu.soin2, sizeof detail));
      EXPECT_EQ(1, rapports) << "the regulatory library is told";
    } else {
      EXPECT_EQ(0, ReadSoin2(attendu.numSoin, JOUR, 1, NULL)) << "an initial-state line has no detail";
      EXPECT_EQ(0, rapports);
    }
    Soin3 s3;
    EXPECT_EQ(0, BtrSoin3::SmartGetSoin3(JOUR, attendu.numSoin, &s3));
  }
  const CLIENTW p = Stocke();
  EXPECT_EQ(JOUR, p.dateDebutTraitement);
  EXPECT_EQ(JOUR, p.dateFinTraitement);
  EXPECT_EQ('O', p.enTraitement);
  EXPECT_EQ('O', p.planTraitement) << "a plan line was added";
}

/* Fields 313 and 314 coded as two teeth, or kept as letters. */
TEST_F(AjoutSoinTest, ToothFieldsBecomeZones)
{
  struct Cas {
    const char *d1, *d2;
    uint8_t zones[4];
    bool deuxDents;
  } cas[] = {{"13", "14", {13, 0, 14, 0}, true}, {"ab", "14", {'A', 'B', 14, 0}, false}};
  Catalogue(Acte("SOIN01", "SC"));
  for (const Cas &c : cas) {
    GuiSetText(dlg_, IDC_HISTO_DENT1, c.d1);
    GuiSetText(dlg_, IDC_HISTO_DENT2, c.d2);
    GetLigneHistoCourante()->soin.flags = 0x10;
    EXPECT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "SOIN01", 0));
    const LigneHisto lu = Lignes().back();
    EXPECT_EQ(0, memcmp(c.zones, lu.soin.zones, 4)) << c.d1;
    if (c.deuxDents) {
      EXPECT_EQ(0x04, lu.soin.flags & 0x14) << "0x04 set, 0x10 cleared";
    }
    EXPECT_EQ('N', lu.soin.marqueObs);
  }
  EXPECT_EQ(0, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "NOPE", 0)) << "unknown code";
}

/* A detail that cannot be written leaves nothing; the retry adds one line. */
TEST_F(AjoutSoinTest, AFailedDetailLeavesNoLineAndTheRetryAddsOne)
{
  Catalogue(Acte("SOIN01", "SC"));
  GuiSetText(dlg_, IDC_HISTO_DENT1, "14");
  FichierIllisible("SOINS2.DAT");
  AttendErreur();
  const int r = AjouteActeHistorique(dlg_, 318, 1, BlocTexte("x"), 0, 0, NULL, NULL, "SOIN01", 1);
  EXPECT_NE(AJOUT_ACTE_FAIT, r);
  EXPECT_NE(0, r);
  EXPECT_NE(-1, r);
  EXPECT_TRUE(Lignes().empty());
  _acteAssistantPatient a = {};
  a.code = "SOIN01";
  a.dents = "14";
  a.codeDessin = -1;
  a.codeSoin3 = 0xFF;
  AttendErreur();
  EXPECT_EQ(-1, AjouteAssistant(dlg_, 1, a));
  EXPECT_TRUE(Lignes().empty());

  DeleteFileA((dir_ + "SOINS2.DAT").c_str());
  EXPECT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "SOIN01", 1));
  EXPECT_EQ(1u, Lignes().size());
  EXPECT_EQ(0, AjouteAssistant(dlg_, 1, a));
  EXPECT_EQ(2u, Lignes().size());
}

/* Two scalings in six months: the third is asked about, No writes nothing;
 * one the same day makes the second of the day. */
TEST_F(AjoutSoinTest, TheScalingLimit)
{
  Catalogue(Acte("DETAR1", "", "HBJD001"));
  _acteAssistantPatient a = {};
  a.code = "DETAR1";
  a.codeDessin = -1;
  a.codeSoin3 = 0xFF;
  a.date = 1240301;
  EXPECT_EQ(0, AjouteAssistant(NULL, 0, a));
  a.date = JOUR;
  EXPECT_EQ(0, AjouteAssistant(NULL, 0, a));
  std::vector<LigneHisto> l = Lignes();
  ASSERT_EQ(1u, l.size());
  EXPECT_EQ(0, l[0].soin2.association);
  const int32_t s = l[0].soin.montantS;

  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(-1, AjouteAssistant(NULL, 0, a));
  EXPECT_EQ(1u, Lignes().size()) << "answered No: nothing written";
  ASSERT_TRUE(GuiLastBox() != NULL);
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("Vous avez saisi 3 détartrages"));

  /* the six-month history and its counts */
  const std::vector<sSoin> h = GetSoinsHisto6MoisFromBtrieve(JOUR);
  EXPECT_EQ(2, CompteSoins6MoisCodeCCAM(h, "hbjd001"));
  EXPECT_EQ(1, CompteSoins6MoisCodeCCAMALaDate(h, "HBJD001", JOUR));
  EXPECT_EQ(1, CompteSoins6MoisALaDate(h, 1240301));
  EXPECT_EQ(0, CompteSoinsBridge6Mois(h, 0));
  EXPECT_EQ(0u, GetSoinsHisto6MoisFromBtrieve(1241202).size()) << "six calendar months later";
  EXPECT_EQ(1u, GetSoinsHisto6MoisFromBtrieve(1241130).size());

  /* the second of the day: association '2' and half the S amount */
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(0, AjouteAssistant(NULL, 0, a));
  l = Lignes();
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ('2', l[1].soin2.association);
  EXPECT_EQ(s / 2, l[1].soin.montantS);
}

TEST(FillSoin3WithBridgeInfo, StylesFromTheMaterials)
{
  struct Cas {
    const char *code, *dents, *materiaux;
    uint8_t attendu[3]; /* positions of 14, 15, 16 */
  } cas[] = {
      {"HBLD043", "14;15;16", "MMC", {4, 2, 3}},
      {"HBLD043", "14;15;16", "CCx", {3, 1, 1}},
      {"HBLD321", "14;15;16", "MCc", {3, 4, 2}},
      {"HBLD465", "14;15;16", "xMC", {1, 3, 4}},
      {"HBLD040", "14;15;16", "cCM", {2, 4, 3}},
      {"HBLD999", "14;15;16", "MCc", {9, 9, 9}},   /* another code of the table: unchanged */
      {"HBJD001", "14;15;16", "Mcx", {3, 1, 1}},   /* no style test: upper case 3, else 1 */
      {"HBLD043", "14;15;16", "MM", {9, 9, 9}},    /* fewer materials than teeth */
      {"HBLD043", "14;15;16", "", {9, 9, 9}},
  };
  for (const Cas &c : cas) {
    Soin3 s;
    memset(&s, 9, sizeof s);
    FillSoin3WithBridgeInfo(c.dents, c.materiaux, c.code, &s);
    EXPECT_EQ(0, memcmp(c.attendu, s.styles + 3, 3)) << c.code << " " << c.materiaux << ": " << (int)s.styles[3]
                                                    << " " << (int)s.styles[4] << " " << (int)s.styles[5];
    EXPECT_EQ(9, s.styles[2]) << "other positions untouched";
  }
}

TEST_F(AjoutSoinTest, MajDatesTraitementPatientWidensThePeriod)
{
  CLIENTW c = *ClientCourant();
  c.dateDebutTraitement = 1240301;
  c.dateFinTraitement = 1240401;
  c.enTraitement = 'N';
  c.planTraitement = 'N';
  ASSERT_EQ(1, OpenClientFile());
  *ClientCourant() = c;
  ASSERT_EQ(1, LockClientRecord());
  ClientCourant()->dateDebutTraitement = 1240301;
  ClientCourant()->dateFinTraitement = 1240401;
  ClientCourant()->enTraitement = 'N';
  ClientCourant()->planTraitement = 'N';
  ASSERT_EQ(0, UpdateClientRecord());
  CloseClientFile();

  EXPECT_EQ(1, MajDatesTraitementPatient(0, 1240201));
  CLIENTW p = Stocke();
  EXPECT_EQ(1240201, p.dateDebutTraitement) << "an earlier act moves the first date back";
  EXPECT_EQ(1240401, p.dateFinTraitement);
  EXPECT_EQ('O', p.enTraitement);
  EXPECT_EQ(1, MajDatesTraitementPatient(0, 0));
  p = Stocke();
  EXPECT_EQ(JOUR, p.dateFinTraitement) << "0 is today, after the last date";
  EXPECT_EQ('N', p.planTraitement);
  EXPECT_EQ(1, MajDatesTraitementPatient(1, -1));
  p = Stocke();
  EXPECT_EQ(1240201, p.dateDebutTraitement) << "-1 leaves the dates";
  EXPECT_EQ(JOUR, p.dateFinTraitement);
  EXPECT_EQ('O', p.planTraitement);

  /* the loaded performed-care lines give the period */
  LigneHisto a = LigneRegle(1240110, "SC", ""), b = LigneRegle(1240115, "SC", ""), f = LigneRegle(1231201, "", "");
  f.soin.type = 'F';
  PoseLignesSchema({a, b, f});
  int32_t d1, d2;
  ASSERT_EQ(1, GetDatesExtremesSoins(&d1, &d2));
  EXPECT_EQ(1240110, d1) << "a document line does not count";
  EXPECT_EQ(1240115, d2);
  EXPECT_EQ(1, MajDatesTraitementPatient(0, 1240112));
  p = Stocke();
  EXPECT_EQ(1240110, p.dateDebutTraitement);
  EXPECT_EQ(1240115, p.dateFinTraitement);
  LibereLignesSchema();
}

/* The entry rules on the history road: second act of the day, a timed CHR
 * act through the stopwatch, a zero amount, radiograph numbers, a CCAM
 * prosthesis without bridge mark. */
TEST_F(AjoutSoinTest, HistoryRoadEntryRules)
{
  ASSERT_EQ(1, InsereCodeSecu("K", 192));
  GuiSetText(dlg_, IDC_HISTO_DENT1, "14");
  auto ajoute = [&](const char *code, int16_t dest) {
    return AjouteActeHistorique(dlg_, dest, 1, NULL, 0, 0, NULL, NULL, code, 1);
  };

  /* second act of the day: Yes halves, as (x * 5 + 5) / 10 */
  Catalogue(Acte("CONS01", "K"));
  ASSERT_EQ(AJOUT_ACTE_FAIT, ajoute("CONS01", 318));
  QxMsgScript_Answer(IDYES);
  ASSERT_EQ(AJOUT_ACTE_FAIT, ajoute("CONS01", 318));
  std::vector<LigneHisto> l = Lignes();
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ((l[0].soin.coef * 5 + 5) / 10, l[1].soin.coef);
  EXPECT_EQ((l[0].soin.montantS * 5 + 5) / 10, l[1].soin.montantS);
  EXPECT_EQ(SOIN2_FLAG_DEMI_TARIF, l[1].soin2.flags & SOIN2_FLAG_DEMI_TARIF);
  EXPECT_EQ(0, l[0].soin2.flags & SOIN2_FLAG_DEMI_TARIF);

  /* a timed CHR act: 300 s set by hand, amount 6000 -> 30000, "(5mn)" */
  NactePara chr = Acte("CHRO01", "CHR");
  chr.chrono = 'O';
  chr.montant1 = chr.montant2 = 6000;
  Catalogue(chr);
  soinW ref;
  soinW2 refDetail;
  Reference(chr, '1', '4', 'D', &ref, &refDetail);
  ASSERT_EQ(6000, ref.montantS);
  /* the stopwatch takes the program's fonts, as every dialog */
  HFONT police = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  GetAppHandles()->hFonts[2] = police;
  DialogScript_Expect(IDD_CHRONOMETRE, [police](HWND d) {
    EXPECT_EQ((WPARAM)police, (WPARAM)SendDlgItemMessageA(d, IDC_CHRONO_REGLER, WM_GETFONT, 0, 0));
    GuiClick(d, IDC_CHRONO_REGLER);
    GuiSetText(d, IDC_CHRONO_SAISIE, "00:05");
    GuiClick(d, IDOK);
    GuiClick(d, IDOK);
  }, 0);
  ASSERT_EQ(AJOUT_ACTE_FAIT, ajoute("CHRO01", 318));
  GetAppHandles()->hFonts[2] = NULL;
  DeleteObject(police);
  l = Lignes();
  EXPECT_EQ(30000, l.back().soin.montantS);
  EXPECT_EQ(300, l.back().soin.duree);
  EXPECT_EQ(std::string("Soin d'essai   (5mn)"), std::string(l.back().soin.libelle, 20));
  /* Cancel writes nothing */
  DialogScript_Expect(IDD_CHRONOMETRE, [](HWND d) { GuiClick(d, IDCANCEL); }, 0);
  EXPECT_EQ(-1, ajoute("CHRO01", 318));
  EXPECT_EQ(l.size(), Lignes().size());

  /* a performed act of no amount and no print mark is settled */
  NactePara nul = Acte("NUL001", "");
  nul.montant1 = nul.montant2 = 0;
  nul.coef1 = nul.coef2 = 0;
  memcpy(nul.impression, "NNN", 3);
  Catalogue(nul);
  ASSERT_EQ(AJOUT_ACTE_FAIT, ajoute("NUL001", 318));
  EXPECT_EQ('R', Lignes().back().soin.type);

  /* radiographs: performed care takes the number, the plan shows the next */
  Catalogue(Acte("RADIO1", "Z"));
  ASSERT_EQ(AJOUT_ACTE_FAIT, ajoute("RADIO1", 318));
  EXPECT_EQ(std::string("Soin d'essai    [20]"), std::string(Lignes().back().soin.libelle, 20));
  ASSERT_EQ(AJOUT_ACTE_FAIT, ajoute("RADIO1", 320));
  EXPECT_EQ(std::string("Soin d'essai    [21]"), std::string(Lignes().back().soin.libelle, 20));
  ConstWRecord r;
  ReadConstWInto(1, &r);
  int32_t compteur;
  memcpy(&compteur, r.bytes + 264, 4);
  EXPECT_EQ(21, compteur) << "one number taken, none by the plan line";
}

/* Zones from the act or from the jaw question; the bridge mark box of a
 * CCAM prosthesis. */
TEST_F(AjoutSoinTest, DefaultZonesTheJawAndTheBridgeMark)
{
  GuiSetText(dlg_, IDC_HISTO_DENT1, "");
  NactePara defaut = Acte("ZONE01", "SC");
  defaut.flagsDessin = 0x08;
  defaut.zonesDefaut[0] = 3;
  defaut.zonesDefaut[1] = 4;
  Catalogue(defaut);
  ASSERT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "ZONE01", 0));
  EXPECT_EQ(3, Lignes().back().soin.zones[0]) << "the act's default zones, no question";
  EXPECT_EQ(4, Lignes().back().soin.zones[1]);

  NactePara machoire = Acte("JAW001", "SC");
  machoire.styleMot = 1;
  Catalogue(machoire);
  QxMsgScript_Answer(QXMSG_CHOIX_2);
  ASSERT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "JAW001", 0));
  EXPECT_EQ(2, Lignes().back().soin.zones[0]) << "lower arch";
  QxMsgScript_Answer(QXMSG_CHOIX_1);
  ASSERT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "JAW001", 0));
  EXPECT_EQ(1, Lignes().back().soin.zones[0]) << "upper arch";

  /* a CCAM prosthesis whose box is clear is not refunded */
  GuiSetText(dlg_, IDC_HISTO_DENT1, "14");
  Catalogue(Acte("BRIDG1", "", "HBLD043"));
  ASSERT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "BRIDG1", 0));
  LigneHisto lu = Lignes().back();
  EXPECT_EQ('N', lu.soin2.bridge);
  EXPECT_EQ(std::string("NR   "), std::string(lu.soin.depassement, 5));
  EXPECT_EQ(std::string("NNN"), std::string(lu.soin.impression, 3));
  CheckDlgButton(dlg_, IDC_HISTO_BRIDGE, BST_CHECKED);
  ASSERT_EQ(AJOUT_ACTE_FAIT, AjouteActeHistorique(dlg_, 318, 1, NULL, 0, 0, NULL, NULL, "BRIDG1", 0));
  lu = Lignes().back();
  EXPECT_EQ('O', lu.soin2.bridge);
  EXPECT_NE(std::string("NR   "), std::string(lu.soin.depassement, 5));
}

/* An act outside the catalogue ("OBS"): the shared act is blanked and takes
 * the assistant's code and label. */
TEST_F(AjoutSoinTest, AnActOutsideTheCatalogue)
{
  Motif(GetNactePara(), sizeof(NactePara), 6);
  _acteAssistantPatient a = {};
  a.code = "OBS";
  a.libelle = "Observation libre";
  a.codeDessin = -1;
  a.codeSoin3 = 0xFF;
  EXPECT_EQ(0, AjoutSoinAuPatientCourant(NULL, 0, a));
  const std::vector<LigneHisto> l = Lignes();
  ASSERT_EQ(1u, l.size());
  EXPECT_EQ(std::string("OBS   "), std::string(l[0].soin.codeActe, 6));
  EXPECT_EQ(std::string("Observation libre   "), std::string(l[0].soin.libelle, 20));
  EXPECT_EQ('R', l[0].soin.type) << "no amount, no print mark: settled";
}

/* The bridge follow-up question after a bridge line of the six months, and
 * the BDX act of the bridge's own day that is not asked about. */
TEST_F(AjoutSoinTest, BridgeFollowUpQuestion)
{
  _acteAssistantPatient a = {};
  a.codeDessin = -1;
  a.codeSoin3 = 0xFF;
  a.date = JOUR;
  Catalogue(Acte("BRID02", "BR2"));
  a.code = "BRID02";
  EXPECT_EQ(0, AjouteAssistant(NULL, 0, a)) << "no bridge yet: no question";

  Catalogue(Acte("SOIN01", "SC"));
  a.code = "SOIN01";
  a.date = JOUR + 1;
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, AjouteAssistant(NULL, 0, a));
  ASSERT_TRUE(GuiLastBox() != NULL);
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("suivi de ce bridge"));

  Catalogue(Acte("BDX001", "BDX"));
  a.code = "BDX001";
  a.date = JOUR;
  EXPECT_EQ(0, AjouteAssistant(NULL, 0, a)) << "BDX on the bridge's day: not asked";
  const std::vector<LigneHisto> l = Lignes();
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ(0, memcmp("BDX", l[1].soin.lettreCle, 3));
  EXPECT_EQ(0, l[1].soin2.reponseBridge);
  soinW2 d;
  ASSERT_EQ(1, ReadSoin2(1, JOUR + 1, 1, &d));
  EXPECT_EQ('N', d.reponseBridge);
  CloseBtrSoin2();
}

/* The assistant road at each view of the window: the plan line with its
 * detail and tooth data, the initial-state line without either; the list
 * of the view refilled. */
TEST_F(AjoutSoinTest, TheAssistantRoadWritesAtTheDestinationOfTheView)
{
  Catalogue(Acte("BRIDG1", "", "HBLD043"));
  struct Cas {
    int vue;
    char type;
    bool detail;
  } const cas[] = {{IDC_HISTO_VUE_PLAN, '*', true}, {IDC_HISTO_VUE_INITIAL, 'i', false}};
  int32_t numero = 0;
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.vue);
    ASSERT_EQ(1, GuiClick(dlg_, c.vue));
    ASSERT_EQ(c.vue, GetDestinationSaisieActe());
    EXPECT_EQ(0, AjouteAssistant(dlg_, 1, ActeBridge(7)));
    const std::vector<LigneHisto> l = Lignes();
    ASSERT_EQ((size_t)++numero, l.size());
    EXPECT_EQ(c.type, l.back().soin.type);
    EXPECT_EQ(c.detail ? 1 : 0, ReadSoin2(numero, JOUR, 1, NULL));
    CloseBtrSoin2();
    Soin3 s3;
    EXPECT_EQ(c.detail ? 1 : 0, BtrSoin3::SmartGetSoin3(JOUR, numero, &s3));
    EXPECT_EQ(1, GuiItemCount(dlg_, IDC_HISTO_LISTE)) << "the view's list refilled with its one line";
  }
  EXPECT_EQ('O', Stocke().planTraitement);
}

/* The low-income cover on the assistant road: the pricing's own rules stay
 * unless the assistant brings the fee, which then is the line's; an act
 * whose tooth-data byte is 4 keeps the rules, fee or not. */
TEST_F(AjoutSoinTest, LowIncomeRulesStayWithThePricingUnlessTheAssistantBringsTheFee)
{
  Dedod_SetDroitsPourTests(1, 0);
  NactePara ac = Acte("PROTH1", "", "HBLD634");
  ac.montant1 = ac.montant2 = 60000;
  ac.marqueEtendue = ACTE_CMU_DEPASSEMENT_1;
  memcpy(ac.depassementCmu1, "C1   ", 5);
  Catalogue(ac);
  soinW regles, sansRegles;
  soinW2 d;
  Reference(ac, 0, 0, 'D', &regles, &d, 0, 0);
  Reference(ac, 0, 0, 'D', &sansRegles, &d, 0, 1);
  ASSERT_NE(0, memcmp(regles.depassement, sansRegles.depassement, 5)) << "the fixture shows the rules";
  struct Cas {
    int32_t honoraire;
    uint8_t octet;
    const soinW *prix;   /* the pricing the line follows */
    int32_t montant;     /* 0: the pricing's */
  } const cas[] = {
      {0, 0xFF, &regles, 0},
      {50000, 0xFF, &sansRegles, 50000},
      {50000, 4, &regles, 50000},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(std::to_string(c.honoraire) + " " + std::to_string(c.octet));
    _acteAssistantPatient a = {};
    a.code = "PROTH1";
    a.dents = "14";
    a.codeDessin = -1;
    a.codeSoin3 = c.octet;
    a.honoraire = c.honoraire;
    ASSERT_EQ(0, AjouteAssistant(NULL, 0, a));
    const LigneHisto l = Lignes().back();
    EXPECT_EQ(c.montant ? c.montant : c.prix->montantS, l.soin.montantS);
    EXPECT_EQ(std::string(c.prix->depassement, 5), std::string(l.soin.depassement, 5));
  }
}

/* The expense qualifier G of a CCAM act with a refund base: "Annuler"
 * writes nothing on either road, the third choice writes the line with no
 * print mark. */
TEST_F(AjoutSoinTest, CancellingTheExpenseQualifierWritesNothing)
{
  NactePara ac = Acte("PROTG1", "", "HBLD038");
  memcpy(ac.codeMontant1, "G    ", 5);
  memcpy(ac.codeMontant2, "G    ", 5);
  Catalogue(ac);
  GuiSetText(dlg_, IDC_HISTO_DENT1, "14");
  _acteAssistantPatient a = {};
  a.code = "PROTG1";
  a.dents = "14";
  a.codeDessin = -1;
  a.codeSoin3 = 0xFF;
  struct Cas {
    bool histo;
    int choix, reponse;
    size_t lignes;
  } const cas[] = {
      {true, QXMSG_CHOIX_2, -1, 0},
      {false, QXMSG_CHOIX_2, -1, 0},
      {true, QXMSG_CHOIX_3, AJOUT_ACTE_FAIT, 1},
      {false, QXMSG_CHOIX_3, 0, 2},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(std::string(c.histo ? "history " : "assistant ") + std::to_string(c.choix));
    QxMsgScript_Answer(c.choix);
    const int r = c.histo ? AjouteActeHistorique(dlg_, 318, 1, BlocTexte("note"), 0, 0, NULL, NULL, "PROTG1", 1)
                          : AjouteAssistant(dlg_, 1, a);
    EXPECT_EQ(c.reponse, r);
    const std::vector<LigneHisto> l = Lignes();
    ASSERT_EQ(c.lignes, l.size());
    if (c.lignes) {
      EXPECT_EQ(std::string("NNN"), std::string(l.back().soin.impression, 3));
    }
    EXPECT_EQ(0, ReadSoin2((int32_t)c.lignes + 1, JOUR, 1, NULL)) << "no detail left behind";
    CloseBtrSoin2();
  }
}

namespace {

/* The surcharge pane's selection of the test: a code with an act of the
 * practice, one without (an unknown code is ConstruitActeAssocie's own
 * test: here the billing module is bypassed and knows every code). */
int SelectionMajorations(int32_t *n, HGLOBAL *bloc)
{
  static const char *const codes[][2] = {{"HBJD001", "DETAR "}, {"HBQK002", ""}};
  *n = 2;
  *bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 * 28);
  uint8_t *e = (uint8_t *)GlobalLock(*bloc);
  for (int i = 0; i < 2; i++) {
    memcpy(e + 28 * i, codes[i][0], strlen(codes[i][0]));
    memcpy(e + 28 * i + 21, codes[i][1], strlen(codes[i][1]));
  }
  GlobalUnlock(*bloc);
  return 1;
}

}  // namespace

/* The associated acts of a CCAM act: one line for each selected code, with
 * the main line's teeth; the practice's act when it has one, else an act
 * built from the main one; nothing selected adds nothing. */
TEST_F(AjoutSoinTest, AjouteActesAssociesAddsEachKnownSurcharge)
{
  NactePara maison = Acte("DETAR ", "", "HBJD001");
  Texte(maison.libelle, 20, "Detartrage maison");
  Catalogue(maison);
  NactePara principal = Acte("BRIDG1", "", "HBLD043");
  soinW dents;
  memset(&dents, 0, sizeof dents);
  dents.zones[0] = 36;
  dents.type = 'D';
  SetSourceActesMajoration(SelectionMajorations);
  AjouteActesAssocies(dlg_, principal, &dents, 318);
  const std::vector<LigneHisto> l = Lignes();
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ(std::string("Detartrage maison   "), std::string(l[0].soin.libelle, 20));
  EXPECT_EQ(0, memcmp("HBQK002", l[1].soin2.codeCCAM, 7));
  EXPECT_EQ(std::string("Associé à HBLD0 [20]"), std::string(l[1].soin.libelle, 20)) << "a radiograph: numbered";
  for (const LigneHisto &x : l) EXPECT_EQ(36, x.soin.zones[0]) << "the main line's teeth";
  EXPECT_EQ(2, GuiItemCount(dlg_, IDC_HISTO_LISTE));
  /* nothing selected: nothing added */
  SetSourceActesMajoration([](int32_t *n, HGLOBAL *b) {
    *n = 0;
    *b = NULL;
    return 0;
  });
  AjouteActesAssocies(dlg_, principal, &dents, 318);
  EXPECT_EQ(2u, Lignes().size());
}

namespace {

/* Every byte where two records differ, for the report of a comparison. */
std::string Ecarts(const void *a, const void *b, size_t n)
{
  const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
  std::string e;
  for (size_t i = 0; i < n; i++)
    if (x[i] != y[i]) e += " " + std::to_string(i) + ":" + std::to_string(x[i]) + "/" + std::to_string(y[i]);
  return e;
}

}  // namespace

/* A CCAM bridge through both roads, byte-exact: the line and its detail as
 * the pricing gives them, with the teeth coded (assistant, a date of 0 being
 * today) or typed in fields 313 and 314 (history), the bridge mark ticked in
 * 411, the date of 312, an observation; the tooth data of the assistant's
 * line; the treatment dates widened. */
TEST_F(AjoutSoinTest, ACcamBridgeThroughBothRoadsIsWrittenByteExact)
{
  NactePara ac = Acte("BRIDG1", "", "HBLD043");
  Catalogue(ac);

  /* the assistant road */
  _acteAssistantPatient a = ActeBridge(0xFF);
  a.conditionBridge = 1;
  ASSERT_EQ(0, AjouteAssistant(dlg_, 1, a));

  /* the history road */
  GuiSetText(dlg_, IDC_HISTO_DATE, "01/06/2024");
  GuiSetText(dlg_, IDC_HISTO_DENT1, "14");
  GuiSetText(dlg_, IDC_HISTO_DENT2, "16");
  GuiSetText(dlg_, IDC_HISTO_CODE, "BRIDG1");
  GuiSetText(dlg_, IDC_HISTO_DENTS, "14-16");
  ShowWindow(GetDlgItem(dlg_, IDC_HISTO_BRIDGE), SW_SHOW);
  CheckDlgButton(dlg_, IDC_HISTO_BRIDGE, BST_CHECKED);
  ASSERT_EQ(AJOUT_ACTE_FAIT,
            AjouteActeHistorique(dlg_, 318, 1, BlocTexte("pilier 14 et 16"), 0, 0, NULL, NULL, "", 1));

  std::vector<std::string> obs;
  const std::vector<LigneHisto> l = Lignes(&obs);
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ("", obs[0]);
  EXPECT_EQ("pilier 14 et 16", obs[1]);

  struct Attendu {
    soinW soin;
    soinW2 detail;
  } att[2];
  /* the assistant's: the coding of "14;15;16", its zone bytes read by the
   * pricing as it reads them (the mask keeps the teeth) */
  uint8_t zones[4] = {0};
  uint32_t masque = 0, lactees = 0;
  uint8_t kind = 0;
  int poids = 0;
  ASSERT_EQ(1, CodeDentsDepuisTexte("14;15;16", zones, &masque, &lactees, &kind, &poids, 0));
  Reference(ac, (char)zones[0], (char)zones[1], 'D', &att[0].soin, &att[0].detail, 1);
  att[0].soin.masqueDents = masque;
  att[0].soin.flags = (uint8_t)(kind | (att[0].soin.flags & 0x40));
  att[0].detail.masqueLactees = lactees;
  /* the history's: teeth 14 and 16 from the two fields */
  Reference(ac, '1', '4', 'D', &att[1].soin, &att[1].detail, 1);
  att[1].soin.zones[0] = 14;
  att[1].soin.zones[1] = 0;
  att[1].soin.zones[2] = 16;
  att[1].soin.zones[3] = 0;
  att[1].soin.masqueDents = 0;
  att[1].soin.flags = (uint8_t)((att[1].soin.flags | 0x04) & ~0x10);
  for (int i = 0; i < 2; i++) {
    Attendu &x = att[i];
    x.soin.numSoin = i + 1;
    x.soin.numPatient = PATIENT;
    x.soin.marqueObs = i ? 'O' : 'N';
    x.soin.styleDessin = i ? x.soin.styleDessin : 0xFFFF;   /* the assistant's "no drawing code" */
    x.detail.numSoin = i + 1;
    x.detail.date = JOUR;
    x.detail.colonneAC = x.soin.colonne == 'A' || x.soin.colonne == 'C';
    x.detail.choixZ = ac.sousTypeZ;
    x.detail.bridge = 'O';
    LigneHisto tmp;
    memset(&tmp, 0, sizeof tmp);
    tmp.soin = x.soin;
    tmp.soin2 = x.detail;
    x.detail.plafondCmu = MontantMaxCMU_CCAM2015(&tmp);
    SCOPED_TRACE(i ? "history road" : "assistant road");
    EXPECT_TRUE(SameBytes(&x.soin, &l[i].soin, sizeof x.soin)) << Ecarts(&x.soin, &l[i].soin, sizeof x.soin);
    EXPECT_TRUE(SameBytes(&x.detail, &l[i].soin2, sizeof x.detail))
        << Ecarts(&x.detail, &l[i].soin2, sizeof x.detail);
  }
  /* the tooth data of the assistant's line: the materials' styles at 14, 15, 16 */
  Soin3 s3;
  ASSERT_EQ(1, BtrSoin3::SmartGetSoin3(JOUR, 1, &s3));
  Soin3 s3Attendu;
  memset(&s3Attendu, 0, sizeof s3Attendu);
  s3Attendu.date = JOUR;
  s3Attendu.numSoin = 1;
  s3Attendu.codeDessin = 0xFF;
  s3Attendu.styles[3] = 4;   /* 14, 15, 16: metal, metal, ceramic */
  s3Attendu.styles[4] = 2;
  s3Attendu.styles[5] = 3;
  EXPECT_TRUE(SameBytes(&s3Attendu, &s3, sizeof s3)) << Ecarts(&s3Attendu, &s3, sizeof s3);
  EXPECT_EQ(2, GuiItemCount(dlg_, IDC_HISTO_LISTE)) << "the list refilled";
  EXPECT_EQ(JOUR, Stocke().dateDebutTraitement);
}

/* What the regulatory library is told of a written line: the CCAM code, or
 * for an NGAP line the code the rights library builds from its letters and
 * byte 68 (its own rule, or a scripted answer). */
TEST(RapporteActe, TheCodeOfEachKindOfLine)
{
  GetFrameState()->cabinetCourant = 1;
  struct Cas {
    const char *lettres;  /* 5 bytes from 64 */
    const char *ccam;     /* null: an NGAP line */
    const char *seam;     /* ordinal 981's scripted answer, null: its rule */
    const char *attendu;
  } cas[] = {
      {"SC\0\0" "2", NULL, NULL, "SC2"},
      {"ID \0 ", NULL, NULL, "ID"},
      {"SC\0\0" "2", NULL, "NGAP9", "NGAP9"},
      {"SC\0\0" "2", "HBQK389", "NGAP9", "HBQK389"},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.attendu);
    LigneHisto l;
    memset(&l, 0, sizeof l);
    memcpy(l.soin.lettreCle, c.lettres, 5);
    l.soin.numSoin = 7;
    l.soin.date = 1240315;
    l.soin.numPatient = 42;
    l.soin.montantS = 2000;
    l.soin.montantA = 300;
    if (c.ccam) {
      l.soin2.flags = SOIN2_FLAG_CCAM;
      memcpy(l.soin2.codeCCAM, c.ccam, 7);
    }
    Dedod_SetCodeActeNgapPourTests(c.seam);
    Dadodor_ViderJournal();
    RapporteActe(&l);
    int n = 0;
    const DadodorRapport *r = Dadodor_Journal(&n);
    ASSERT_EQ(1, n);
    EXPECT_STREQ(c.attendu, r[0].code);
    EXPECT_EQ(7, r[0].numSoin);
    EXPECT_EQ(1240315, r[0].date);
    EXPECT_EQ(42, r[0].patient);
    EXPECT_EQ(1, r[0].practice);
    EXPECT_EQ(2300, r[0].total);
  }
  Dedod_SetCodeActeNgapPourTests(NULL);
  Dadodor_ViderJournal();
}
