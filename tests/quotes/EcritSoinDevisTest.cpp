/* Writing the current act into a quote (WriteSoinDansDevis): a table of
 * acts from the chart and from the assistant, each checked against the
 * DEVIS.DAT and DEVIS2.DAT records byte for byte; the refusals; the multiple
 * act, written whole (a workstation ended between its components leaves
 * none); the tooth rules of the CCAM library. The tests' ActP_to_histo
 * (tests/chart/ActPHistoEnregistreur.cpp) stands in for the care rules: it
 * blanks the line and fills code, label, patient, practice and first tooth,
 * with marks of its own the writer must overwrite. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "C/care/AjoutSoin.h"
#include "C/frame/Clock.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Qschm.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/quotes/SaisieDevis.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/QuotesIds.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/chart/ActPHistoEnregistreur.h"
#include "tests/quotes/DevisFixture.h"
#include "tests/support/TestSupport.h"

namespace {

const int NUM_DEVIS = 5;

std::string ResText(UINT id)
{
  char t[512] = "";
  LoadResString(id, t, sizeof t);
  return t;
}

struct ActeEcrit {
  const char *code;      /* 6 characters at most */
  const char *ccam;      /* "" for an NGAP act */
  const char *lettres;   /* key letters, in the code table */
  uint8_t flagsDessin;
  uint16_t styleMot;     /* bit 0: a whole-arch act */
  char flag191;
};

/* The current act record as the chart leaves it before the writer. */
void PoseActe(const ActeEcrit &a)
{
  NactePara *n = GetNactePara();
  InitNactePara(n);
  memset(n->code, ' ', 6);
  memcpy(n->code, a.code, strlen(a.code));
  n->cabinet = 1;
  memset(n->libelle, ' ', 20);
  memcpy(n->libelle, "Libellé", 8);
  memset(n->lettreCle, ' ', 5);
  memcpy(n->lettreCle, a.lettres, strlen(a.lettres));
  if (a.ccam[0]) {
    n->marqueCCAM = ACTE_MARQUE_CCAM;
    memset(n->codeCCAM, 0, sizeof n->codeCCAM);
    memcpy(n->codeCCAM, a.ccam, strlen(a.ccam));
  }
  n->flagsDessin = a.flagsDessin;
  n->styleMot = a.styleMot;
  n->codeGraphique = 4;
  n->styleDessin = 0x21;
  n->couleur = RGB(40, 90, 200);
  n->octet76 = 'N';
  n->flag191 = a.flag191;
}

_acteAssistantPatient Assistant(int16_t condition, uint8_t couverture, int32_t honoraire)
{
  _acteAssistantPatient a{};
  a.conditionBridge = condition;
  a.codeSoin3 = 0xFF;
  a.codeCouverture = couverture;
  a.honoraire = honoraire;
  return a;
}

struct Cas {
  const char *nom;
  ActeEcrit acte;
  int dent;
  bool assistant;
  _acteAssistantPatient a;
  int schema;            /* -1 no chart state; else the lines already on the chart */
  int choixArcade;       /* the answer of the arch question (0: none asked) */
  int smg;
  /* expected */
  uint8_t zone0;
  uint8_t flags;
  uint32_t masque;
  int32_t ordinal;
  char bridge, association;
  const char *marques;   /* 8 bytes at +73: print marks and overrun cause; null: the recorder's */
  int32_t montantS;
  char calcule;
};

class EcritSoinDevisTest : public DevisTest {
protected:
  void SetUp() override
  {
    DevisTest::SetUp();
    LoadTestResources();
    SetTestDate(2024, 3, 15, 10, 0, 0);
    AppelsActPHisto().clear();
    Dedod_SetDroitsDevisPourTests(-1, -1);
    Qxbtt_SetControleDentsPourTests(0, 0, 1, 0);
    ASSERT_TRUE(InsereCodeSecu("SC", 250));
    ASSERT_TRUE(InsereCodeSecu("SPR", 1000));
  }
  void TearDown() override
  {
    Dedod_SetDroitsDevisPourTests(-1, -1);
    Qxbtt_SetControleDentsPourTests(0, 0, 1, 0);
    SetDrapeauxActPHisto(0xFF);
    ResetClock();
    DevisTest::TearDown();
  }
  /* The care line the chart hands over: the zone bytes of the tooth. */
  static soinW LigneChart(int dent)
  {
    soinW s;
    memset(&s, 0, sizeof s);
    s.zones[0] = (uint8_t)dent;
    return s;
  }
  static int Ecrit(int dent, bool assistant, const _acteAssistantPatient &a, HGLOBAL obs = NULL, int p = 1)
  {
    soinW s = LigneChart(dent);
    return WriteSoinDansDevis(NUM_DEVIS, (int16_t)p, (int16_t)dent, 0, &s, 0, 0, 0, obs, assistant, a);
  }
};

const char MARQUES_NR[8] = {'N', 'N', 'N', 'N', 'R', 0, 0, 0};
const char MARQUES_ED[8] = {'O', 'N', 'N', 'E', 'D', 0, 0, 0};

const Cas CAS[] = {
    /* name, act, tooth, assistant, act of the assistant, chart, arch, SMG:
     * zone, flags, mask, ordinal, bridge, association, marks, fee S, computed */
    {"ccam_chart", {"CO36", "HBLD036", "", 0, 0, 0}, 16, false, {}, 0, 0, 0,
     16, 0x3F, 0xFFFFFFFF, 1, 0, '4', nullptr, 0, 'N'},
    {"ngap_ordinal4", {"SC12", "", "SC", 0, 0, 'O'}, 26, false, {}, 3, 0, 0,
     26, 0x3F, 0xFFFFFFFF, 4, 0, 0, nullptr, 0, 'N'},
    {"ccam_bis_no_chart", {"CHIR", "HBLB900", "", 0, 0, 0}, 36, false, {}, -1, 0, 0,
     36, 0x3F, 0xFFFFFFFF, 1 /* -1: the line number */, 0, '4', nullptr, 0, 'N'},
    {"no_tooth", {"EXAM", "", "SC", 0x08, 0, 0}, 11, false, {}, 0, 0, 1,
     11, 0x2B, 0, 1, 0, 0, nullptr, 0, 'N'},
    {"whole_arch_asked", {"ARC", "HBLD036", "", 0, 1, 0}, 16, false, {}, 0, QXMSG_CHOIX_2, 0,
     2, 0x2B, 0, 1, 0, '4', nullptr, 0, 'N'},
    {"whole_arch_assistant", {"ARC", "HBLD036", "", 0, 1, 0}, 1, true, Assistant(0, 0, 0), 0, 0, 0,
     1, 0x2B, 0, 1, 'N', '4', nullptr, 0, 'O'},
    {"bridge1_chart", {"BR40", "HBLD040", "", 0, 0, 0}, 14, false, {}, 0, 0, 0,
     14, 0x3F, 0xFFFFFFFF, 1, 'N', '4', nullptr, 0, 'N'},
    {"bridge1_assistant_yes", {"BR40", "HBLD040", "", 0, 0, 0}, 14, true, Assistant(1, 0, 0), 0, 0, 0,
     14, 0x3F, 0xFFFFFFFF, 1, 'O', '4', nullptr, 0, 'O'},
    {"bridge2_chart", {"IN90", "HBMD490", "SPR", 0, 0, 0}, 46, false, {}, 0, 0, 0,
     46, 0x3F, 0xFFFFFFFF, 1, 'N', 0, nullptr, 0, 'N'},
    {"bridge3_assistant_no", {"IN81", "HBMD081", "SPR", 0, 0, 0}, 47, true, Assistant(0, 0, 0), 0, 0, 0,
     47, 0x3F, 0xFFFFFFFF, 1, 'N', 0, nullptr, 0, 'O'},
    {"coverage_4", {"CO36", "HBLD036", "", 0, 0, 0}, 16, true, Assistant(0, 4, 0), 0, 0, 0,
     16, 0x3F, 0xFFFFFFFF, 1, 'N', '4', MARQUES_NR, 0, 'O'},
    {"assistant_fee", {"SC12", "", "SC", 0, 0, 0}, 26, true, Assistant(0, 0, 3000), 0, 0, 0,
     26, 0x3F, 0xFFFFFFFF, 1, 0, 0, nullptr, 3000, 'O'},
};

/* The offsets where two records differ, with the expected and the stored
 * byte: empty when equal. */
std::string Ecarts(const std::string &attendu, const std::string &lu)
{
  std::string e;
  if (attendu.size() != lu.size()) return "sizes differ";
  for (size_t i = 0; i < lu.size(); i++) {
    if (attendu[i] == lu[i]) continue;
    char t[48];
    snprintf(t, sizeof t, "%u: %02X/%02X ", (unsigned)i, (unsigned char)attendu[i], (unsigned char)lu[i]);
    e += t;
  }
  return e;
}

/* What the writer must have stored for a case, from the recorder's line. */
void Attendus(const Cas &c, const DevisRec &lu, DevisRec *r, Devis2Rec *r2)
{
  memset(r, 0, sizeof *r);
  r->key = CleDevis(1, PATIENT, NUM_DEVIS, 1, 0, 1);
  soinW &s = r->soin;
  memset(s.codeActe, ' ', 6);
  memcpy(s.codeActe, c.acte.code, strlen(c.acte.code));
  s.numPatient = PATIENT;
  s.date = JOUR;
  s.cabinet = 1;
  s.zones[0] = c.zone0;
  memset(s.libelle, ' ', 20);
  memcpy(s.libelle, "Libellé", 8);
  s.flags = c.flags;
  s.masqueDents = c.masque;
  s.codeGraphique = 4;
  s.styleDessin = 0x21;
  s.couleur = RGB(40, 90, 200);
  s.octet43 = 'N';
  s.type = 'D';
  s.marqueObs = 'N';
  s.numSoin = c.ordinal;
  s.montantS = c.montantS;
  if (c.acte.flag191 == 'O') s.octets101[0] = 'O';
  if (c.marques) memcpy((char *)&s + 73, c.marques, 8);

  memset(r2, 0, sizeof *r2);
  r2->key = r->key;
  r2->calcule = c.calcule;
  soinW2 &d = r2->soin2;
  d.date = JOUR;
  if (c.acte.ccam[0]) {
    d.flags = SOIN2_FLAG_CCAM;
    memcpy(d.codeCCAM, c.acte.ccam, strlen(c.acte.ccam));
  }
  /* the grouping the care rules take from the tests' CCAM table */
  if (!strcmp(c.acte.ccam, "HBLD036")) memcpy(d.regroupement, "PFC", 3);
  if (!strcmp(c.acte.ccam, "HBLD040")) memcpy(d.regroupement, "PFM", 3);
  d.association = c.association;
  d.bridge = c.bridge;
  if (c.smg) d.octet74 = 0x40;
  LigneHisto h;
  memset(&h, 0, sizeof h);
  h.soin = s;
  h.soin2 = d;
  d.plafondCmu = MontantMaxCMU_CCAM2015(&h);
  /* an assistant's line keeps its tooth-drawing data when the drawing
   * library knows its CCAM code (HBLD036 and HBLD040 do, HBMD081 not) */
  if (c.assistant && c.acte.ccam[0] && QschmCodeCCAM(c.acte.ccam)) {
    r2->soin3.date = JOUR;
    r2->soin3.numSoin = c.ordinal;
    r2->soin3.codeDessin = c.a.codeSoin3;
  }
  (void)lu;
}

TEST_F(EcritSoinDevisTest, WritesEachActAsItsRecords)
{
  for (const Cas &c : CAS) {
    SCOPED_TRACE(c.nom);
    ResetEtatDevis();
    ResetEtatSchemaPourTests();
    Dedod_SetDroitsDevisPourTests(0, c.smg);
    if (c.schema >= 0) {
      ASSERT_EQ(1, AllocDevisSchema());
      GetDevisSchema()->numDevis = NUM_DEVIS;
      for (int i = 0; i < c.schema; i++) {
        LigneDevis l = Ligne(21 + i, 100);
        ASSERT_TRUE(AjouteLigneDevisSchema(&l, 1, (short)i, 1));
      }
    }
    if (c.choixArcade) QxMsgScript_Answer(c.choixArcade);
    /* the chart asks the bridge conditions of a bridge element: No */
    if (!c.assistant && c.bridge == 'N') QxMsgScript_Answer(IDNO);
    PoseActe(c.acte);
    ImpModuleBypass existe;
    ASSERT_EQ(1, Ecrit(c.dent, c.assistant, c.a));

    std::vector<std::string> devis = Records<BtrDevis>(), devis2 = Records<BtrDevis2>();
    ASSERT_EQ(1u, devis.size());
    ASSERT_EQ(1u, devis2.size());
    DevisRec r;
    Devis2Rec r2;
    Attendus(c, RecDevisBrut(devis[0]), &r, &r2);
    EXPECT_EQ("", Ecarts(std::string((const char *)&r, sizeof r), devis[0])) << "DEVIS.DAT";
    EXPECT_EQ("", Ecarts(std::string((const char *)&r2, sizeof r2), devis2[0])) << "DEVIS2.DAT";
    if (c.schema >= 0) {
      /* an assistant's line goes on the chart only when the chart is open */
      EXPECT_EQ(c.schema + (c.assistant ? 0 : 1), CompteLignesVisiblesProposition(1)) << "placed on the chart";
      EXPECT_EQ(NUM_DEVIS, GetDevisSchema()->numDevis);
    }
    EXPECT_TRUE(Records<BtrObsDevis>().empty());
    /* the next case starts on empty files */
    ASSERT_EQ(1, OpenDevisFiles());
    EffaceDevis(0);
    CloseDevisFiles();
  }
}

TEST_F(EcritSoinDevisTest, TheGivenObservationBecomesTheLines)
{
  PoseActe({"SC12", "", "SC", 0, 0, 0});
  HGLOBAL obs = Bloc("Prévoir une radio");
  ASSERT_EQ(1, Ecrit(26, false, _acteAssistantPatient{}, obs));
  std::vector<std::string> o = Records<BtrObsDevis>();
  ASSERT_EQ(1u, o.size());
  ObsDevisHeader h;
  memcpy(&h, o[0].data(), sizeof h);
  DevisRec premier = RecDevisBrut(Records<BtrDevis>()[0]);
  EXPECT_EQ(0, memcmp(&h.key, &premier.key, sizeof h.key));
  EXPECT_EQ(std::string("Prévoir une radio"), o[0].substr(OBSDEVIS_HEADER_LEN, h.longueur));
}

TEST_F(EcritSoinDevisTest, RefusalsWriteNothing)
{
  /* a code missing from the tables: message 22 */
  PoseActe({"ZZ99", "", "ZZZ", 0, 0, 0});
  QxMsgScript_Answer(IDOK);
  HGLOBAL obs = Bloc("libérée");
  EXPECT_EQ(0, Ecrit(26, false, _acteAssistantPatient{}, obs));
  ASSERT_FALSE(QxMsgScript_Shown().empty());
  EXPECT_EQ(ResText(IDS_DEVIS_CODE_INCONNU), QxMsgScript_Shown().back().text);

  /* a proposition outside 1..4 */
  PoseActe({"SC12", "", "SC", 0, 0, 0});
  EXPECT_EQ(0, Ecrit(26, false, _acteAssistantPatient{}, NULL, 5));

  /* validated, by the chart's state */
  ASSERT_EQ(1, AllocDevisSchema());
  GetDevisSchema()->numDevis = NUM_DEVIS;
  GetDevisSchema()->valide[0] = 1;
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, Ecrit(26, false, _acteAssistantPatient{}));
  EXPECT_EQ(ResText(IDS_DEVIS_PROPOSITION_VALIDEE), QxMsgScript_Shown().back().text);

  /* validated, the chart closed: the proposition's records say it */
  FreeDevisSchema();
  LigneDevis v = Ligne(11, 100);
  v.soin.type = DEVIS_STATUT_VALIDE;
  ASSERT_EQ(1, DevisTest::Ecrit(v, NUM_DEVIS, 2));
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, Ecrit(26, false, _acteAssistantPatient{}, NULL, 2));
  EXPECT_EQ(ResText(IDS_DEVIS_PROPOSITION_VALIDEE), QxMsgScript_Shown().back().text);
  EXPECT_EQ(1u, Records<BtrDevis>().size());
  EXPECT_TRUE(AppelsActPHisto().empty()) << "nothing was converted";
}

TEST_F(EcritSoinDevisTest, TheCcamLibrarysToothRules)
{
  ImpModuleBypass existe;
  SetDrapeauxActPHisto(0x01);
  /* the minimum-teeth query fails: the user is told, nothing is written */
  Qxbtt_SetControleDentsPourTests(3, 0, 1, 0);
  PoseActe({"BR40", "HBLD040", "", 0, 0, 0});
  /* each write of this bridge element first asks its conditions: No */
  QxMsgScript_Answer(IDNO);
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, Ecrit(14, false, _acteAssistantPatient{}));
  EXPECT_EQ(ResText(IDS_DEVIS_DENTS_CCAM_INCONNUES), QxMsgScript_Shown().back().text);
  /* incompatible teeth: forcing is asked, No abandons, Yes writes */
  Qxbtt_SetControleDentsPourTests(0, 2, 0, 0);
  QxMsgScript_Answer(IDNO);
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, Ecrit(14, false, _acteAssistantPatient{}));
  EXPECT_NE(std::string::npos, QxMsgScript_Shown().back().text.find("incompatibles avec l'acte CCAM"));
  EXPECT_EQ((UINT)(MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP), QxMsgScript_Shown().back().flags & 0xFFF);
  EXPECT_TRUE(Records<BtrDevis>().empty());
  QxMsgScript_Answer(IDNO);
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, Ecrit(14, false, _acteAssistantPatient{}));
  EXPECT_EQ(1u, Records<BtrDevis>().size());
}

/* The multiple act of SC12 and SP20 as the current act. */
void PoseMultipleCourant(void)
{
  NactePara *n = GetNactePara();
  InitNactePara(n);
  n->code[0] = 7;
  memcpy(n->code + 1, "MULT ", 5);
  n->cabinet = 1;
  memcpy((char *)n + 77, "SC12  SP20  ", 12);
}

/* The two component acts in the catalogue and the multiple act made of them
 * as the current act. */
void PoseActeMultiple(void)
{
  PoseActe({"SC12", "", "SC", 0, 0, 0});
  ASSERT_EQ(0, WriteActePara("SC12  ", 0));
  PoseActe({"SP20", "", "SPR", 0, 0, 0});
  ASSERT_EQ(0, WriteActePara("SP20  ", 0));
  PoseMultipleCourant();
}

const char ENV_MULTIPLE[] = "TALVO_DEVIS_MULTIPLE";

TEST_F(EcritSoinDevisTest, AMultipleActIsWrittenComponentByComponent)
{
  PoseActeMultiple();
  ASSERT_EQ(1, AllocDevisSchema());
  EXPECT_EQ(1, Ecrit(26, false, _acteAssistantPatient{}));
  std::vector<std::string> devis = Records<BtrDevis>();
  ASSERT_EQ(2u, devis.size());
  EXPECT_EQ(0, memcmp(RecDevisBrut(devis[0]).soin.codeActe, "SC12  ", 6));
  EXPECT_EQ(0, memcmp(RecDevisBrut(devis[1]).soin.codeActe, "SP20  ", 6));
  EXPECT_EQ(NUM_DEVIS, GetDevisSchema()->numDevis);
}

/* Another workstation writing the multiple act into the quotes of the
 * folder given, stopping inside the write once its first component's line
 * is written (AMultipleActEndedBetweenItsComponentsLeavesNoneOfThem). */
TEST_F(EcritSoinDevisTest, AnotherWorkstationStopsInsideAMultipleAct)
{
  char dir[MAX_PATH];
  if (!GetEnvironmentVariableA(ENV_MULTIPLE, dir, sizeof dir)) GTEST_SKIP() << "started by the test below";
  ResetActeSoinState();
  BtrLibReset();
  Vizova_SetDataDir(dir);
  static std::string arrete;
  arrete = std::string(dir) + "arrete";
  SetEtapeLigneDevisEcrite([](const DevisKey *) {
    CloseHandle(CreateFileA(arrete.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    for (;;) Sleep(1000);
  });
  PoseMultipleCourant();
  Ecrit(26, false, _acteAssistantPatient{});
  ADD_FAILURE() << "the multiple act went through the seam without stopping";
}

/* A workstation ended between the components of a multiple act leaves none
 * of them: the act goes in whole or not at all. */
TEST_F(EcritSoinDevisTest, AMultipleActEndedBetweenItsComponentsLeavesNoneOfThem)
{
  PoseActeMultiple();
  HANDLE poste = StartThisProgramOn("EcritSoinDevisTest.AnotherWorkstationStopsInsideAMultipleAct", ENV_MULTIPLE, dir_);
  ASSERT_TRUE(poste);
  ASSERT_TRUE(WaitForFile(dir_ + "arrete", 60000)) << "the workstation never reached the seam";
  EXPECT_TRUE(TerminateProcess(poste, 9));
  WaitForSingleObject(poste, 30000);
  CloseHandle(poste);
  EXPECT_TRUE(Records<BtrDevis>().empty()) << "no component's line";
  EXPECT_TRUE(Records<BtrDevis2>().empty()) << "no component's detail";
}

}  // namespace
