/* Entering an act on the real chart window: the road from a press and
 * release on tooth 16 to the care files, the chart's list and the patient's
 * treatment dates; then the rules of the entry, each with its answers
 * scripted (screenshots chart-entry-before, chart-entry-after). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "C/care/ReglesFacturation.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/CareIds.h"
#include "res/FrameIds.h"
#include "tests/chart/InscritActeFixture.h"

namespace {

/* The line the chart writes for act `code` of the pane's catalogue on
 * tooth 16, as the tests' pricing rules make it (code, label, patient,
 * practice, first zone) and the chart completes it (date, act's graphic
 * fields, faces, kind, care number, observation mark). */
soinW LigneAttendue(const char *code, const char *libelle, int32_t numSoin, uint16_t faces, char marqueObs)
{
  soinW s;
  memset(&s, 0, sizeof s);
  memcpy(s.codeActe, code, 6);
  s.numPatient = PATIENT;
  s.date = JOUR;
  s.cabinet = 1;
  s.zones[0] = 16;
  s.montantS = 2000;
  s.codeGraphique = 4;
  s.styleDessin = faces;
  s.couleur = RGB(40, 90, 200);
  s.octet43 = 'N';
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, libelle, strlen(libelle));
  memcpy(s.lettreCle, "SC", 2);
  s.type = 'D';
  s.numSoin = numSoin;
  s.marqueObs = marqueObs;
  return s;
}

}  // namespace

TEST_F(InscritActeTest, APressAndReleaseOnTooth16WritesTheLineWholeAndRebuildsTheChart)
{
  HWND pane = Ouvre();
  ASSERT_TRUE(pane != NULL);
  PrixActPHistoTests().montantS = 2000;
  memcpy(PrixActPHistoTests().lettres, "SC", 2);
  Choisit("SC12  ");
  const POINT p = PointDent(0, 5);
  ASSERT_GE(p.x, 0);
  EXPECT_NE("", GuiSaveScreenshot(chart_, "chart-entry-before"));

  /* graphic code 4 on a back tooth: the face picker asks, OK keeps the act's faces */
  DialogScript_Expect(IDD_CLICK_DENT, [](HWND d) {
    EXPECT_TRUE(GetDlgItem(d, IDC_CLICK_DENT_DESSIN) != NULL) << "the picker under its text";
    GuiClick(d, IDOK);
  }, 0);
  ASSERT_EQ(1, GuiPressRelease(schema_, p.x, p.y));
  GuiPump(50);

  std::vector<soinW> lignes = LignesStockees();
  ASSERT_EQ(1u, lignes.size()) << "an empty SOINS.DAT takes the first act";
  soinW attendu = LigneAttendue("SC12  ", "Soin conservateur", lignes[0].numSoin, 0x21, 'N');
  EXPECT_LE(0, lignes[0].numSoin);
  EXPECT_EQ("", Differences(&attendu, &lignes[0], sizeof attendu));
  std::vector<AppelActPHisto> &appels = AppelsActPHisto();
  ASSERT_FALSE(appels.empty());
  EXPECT_EQ("16", appels.back().dent1);
  EXPECT_EQ("00", appels.back().dent2);
  EXPECT_EQ('D', appels.back().type);

  /* the detail: its key, and what the entry gives an NGAP line */
  soinW2 lu;
  ASSERT_EQ(1, ReadSoin2(lignes[0].numSoin, JOUR, 1, &lu));
  EXPECT_EQ(JOUR, lu.date);
  EXPECT_EQ(lignes[0].numSoin, lu.numSoin);
  EXPECT_EQ(0, lu.flags & SOIN2_FLAG_CCAM);

  /* on the chart: the line in list 130 of tooth 16, the dates widened */
  const std::vector<LigneHisto> liste = Liste(SCHEMA_MODE_ACTES, 0, 5);
  ASSERT_EQ(1u, liste.size());
  soinW dansListe = lignes[0];
  memset(dansListe.lettreCle + 2, ' ', 3); /* the rebuild pads the key letters with blanks */
  EXPECT_EQ("", Differences(&dansListe, &liste[0].soin, sizeof(soinW)));
  const CLIENTW c = PatientStocke();
  EXPECT_EQ(JOUR, c.dateDebutTraitement);
  EXPECT_EQ(JOUR, c.dateFinTraitement);

  /* the CCAM act on the same tooth: a second line, coded in CCAM */
  Choisit("R1FACE");
  DialogScript_Expect(IDD_CLICK_DENT, [](HWND d) { GuiClick(d, IDOK); }, 0);
  ASSERT_EQ(1, GuiPressRelease(schema_, p.x, p.y));
  GuiPump(50);
  lignes = LignesStockees();
  ASSERT_EQ(2u, lignes.size());
  attendu = LigneAttendue("R1FACE", "Resto une face", lignes[1].numSoin, 0x21, 'N');
  attendu.octet43 = 'O';
  EXPECT_EQ("", Differences(&attendu, &lignes[1], sizeof attendu));
  EXPECT_NE(lignes[0].numSoin, lignes[1].numSoin);
  ASSERT_EQ(1, ReadSoin2(lignes[1].numSoin, JOUR, 1, &lu));
  EXPECT_EQ(SOIN2_FLAG_CCAM, lu.flags & SOIN2_FLAG_CCAM);
  EXPECT_EQ(std::string("HBMD049"), std::string(lu.codeCCAM, 7));
  EXPECT_EQ(2u, Liste(SCHEMA_MODE_ACTES, 0, 5).size());
  EXPECT_NE("", GuiSaveScreenshot(chart_, "chart-entry-after"));
}

TEST_F(InscritActeTest, RefusalsWriteNothing)
{
  ASSERT_TRUE(Ouvre() != NULL);
  Choisit("SC12  ");
  EtatSchemaDentaire *e = GetEtatSchema();
  struct Cas {
    const char *quoi;
    int saisie, code, graphique, q, t;
  } cas[] = {
      {"entry closed", 0, 4, 4, 0, 5},    {"no act chosen", 1, -1, 4, 0, 5},
      {"deciduous act on index 5", 1, 4, 1, 0, 5}, {"deciduous act on index 7", 1, 4, 1, 2, 7},
      {"no quadrant", 1, 4, 4, -1, 5},    {"no tooth", 1, 4, 4, 0, -1},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.quoi);
    e->SaisieActeOuverte = c.saisie;
    e->CodeGraphiqueActe = (int16_t)c.code;
    GetNactePara()->codeGraphique = (uint16_t)c.graphique;
    Selectionne(c.q, c.t);
    EXPECT_EQ(INSCRIT_REFUSE, InscritActeSchema(schema_, WM_LBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  }
  EXPECT_TRUE(LignesStockees().empty());
}

TEST_F(InscritActeTest, FacesByGraphicCodeToothAndButton)
{
  const struct {
    int graphique, q, t, attendu;
  } regles[] = {
      {4, 0, 0, FACES_FIXES},     {4, 0, 3, FACES_DEMANDEES}, {4, 1, 3, FACES_DEMANDEES}, {4, 2, 3, FACES_FIXES},
      {4, 3, 3, FACES_FIXES},     {16, 3, 4, FACES_FIXES},    {19, 2, 5, FACES_DEMANDEES}, {6, 1, 7, FACES_DEMANDEES},
      {7, 0, 0, FACES_DEMANDEES}, {20, 2, 2, FACES_DEMANDEES}, {5, 0, 5, FACES_SANS},     {0, 0, 0, FACES_SANS},
  };
  for (const auto &r : regles)
    EXPECT_EQ(r.attendu, RegleFacesActe(r.graphique, r.q, r.t)) << r.graphique << " on " << r.q << r.t;

  ASSERT_TRUE(Ouvre() != NULL);
  PrixActPHistoTests().montantS = 2000;
  Choisit("SC12  ");
  /* index 3 of quadrant 2: 1920 without a question; a right release keeps the act's faces */
  Selectionne(2, 3);
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_LBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  Selectionne(0, 3);
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  /* index 3 of quadrant 0 asks; cancelling writes nothing */
  DialogScript_Expect(IDD_CLICK_DENT, [](HWND d) { GuiClick(d, IDCANCEL); }, 0);
  EXPECT_EQ(INSCRIT_REFUSE, InscritActeSchema(schema_, WM_LBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  const std::vector<soinW> l = LignesStockees();
  ASSERT_EQ(2u, l.size());
  EXPECT_EQ(FACES_FIXES_VALEUR, l[0].styleDessin);
  EXPECT_EQ(0x21, l[1].styleDessin) << "the act's default faces";
}

TEST_F(InscritActeTest, AmountsKindAndLabelOfTheLine)
{
  ASSERT_TRUE(Ouvre() != NULL);
  Choisit("SC12  ");
  Selectionne(0, 0);
  /* nothing to pay and no print mark: kind 'R' */
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  EXPECT_EQ('R', LignesStockees().back().type);
  /* a timed CHR act: 300 s at 6000 the hour-sixtieth gives 30000 and "(5mn)" */
  PrixActPHistoTests().montantS = 6000;
  memcpy(PrixActPHistoTests().lettres, "CHR", 3);
  GetNactePara()->chrono = 'O';
  DialogScript_Expect(IDD_CHRONOMETRE, [](HWND d) {
    GuiClick(d, IDC_CHRONO_REGLER);
    GuiSetText(d, IDC_CHRONO_SAISIE, "00:05");
    GuiClick(d, IDOK);
    GuiClick(d, IDOK);
  }, 0);
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  soinW s = LignesStockees().back();
  EXPECT_EQ(30000, s.montantS);
  EXPECT_EQ(300, s.duree);
  EXPECT_EQ('D', s.type);
  /* a cancelled stopwatch writes nothing */
  DialogScript_Expect(IDD_CHRONOMETRE, [](HWND d) { GuiClick(d, IDCANCEL); }, 0);
  EXPECT_EQ(INSCRIT_REFUSE, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  EXPECT_EQ(2u, LignesStockees().size());
}

TEST_F(InscritActeTest, ASecondKActOfTheDayAtHalfRate)
{
  soinW k = Ligne(JOUR, 1, {16});
  memcpy(k.lettreCle, "K\0\0\0\0", 5);
  Stocke(k);
  ASSERT_TRUE(Ouvre() != NULL);
  Choisit("SC12  ");
  memcpy(GetNactePara()->lettreCle, "K  ", 3);
  PrixActPHistoTests().montantS = 2501;
  PrixActPHistoTests().coef = 2501;
  Selectionne(0, 0);
  QxMsgScript_Answer(IDYES);
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  soinW s = LignesStockees().back();
  EXPECT_EQ(1251, s.montantS);
  EXPECT_EQ(1251, s.coef);
  soinW2 d;
  ASSERT_EQ(1, ReadSoin2(s.numSoin, JOUR, 1, &d));
  EXPECT_EQ(SOIN2_FLAG_DEMI_TARIF, d.flags & SOIN2_FLAG_DEMI_TARIF);
  /* No keeps the whole amount */
  QxMsgScript_Answer(IDNO);
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  EXPECT_EQ(2501, LignesStockees().back().montantS);
}

TEST_F(InscritActeTest, TheArchIsAskedWhenTheActWantsIt)
{
  ASSERT_TRUE(Ouvre() != NULL);
  PrixActPHistoTests().montantS = 100;
  Choisit("SC12  ");
  GetNactePara()->styleMot |= 1;
  Selectionne(0, 0);
  for (int haut : {1, 0}) {
    QxMsgScript_Answer(haut ? QXMSG_CHOIX_1 : QXMSG_CHOIX_2);
    ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
    const soinW s = LignesStockees().back();
    EXPECT_EQ(haut ? 1 : 2, s.zones[0]);
    EXPECT_EQ(0, s.zones[1] | s.zones[2] | s.zones[3]);
  }
}

TEST_F(InscritActeTest, DetailOfTheLineFeeSetAndSMG)
{
  ASSERT_TRUE(Ouvre() != NULL);
  PrixActPHistoTests().montantS = 100;
  Choisit("SC12  ");
  NactePara *a = GetNactePara();
  a->regleImpression = ACTE_REGLE_IMPRESSION;
  memcpy(a->texteImpression, "TEXTE NORMAL", 12);
  memcpy(a->texteImpressionCmu, "TEXTE C2S   ", 12);
  Dedod_SetPatientSMGPourTests(1);
  Selectionne(0, 0);
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  soinW2 d;
  ASSERT_EQ(1, ReadSoin2(LignesStockees().back().numSoin, JOUR, 1, &d));
  EXPECT_EQ(std::string("TEXTE NORMAL"), std::string(d.texteImpression, 12)) << "the first set without the right";
  EXPECT_EQ(0x40, d.octet74 & 0x40) << "an SMG patient";
}

/* ---- The CCAM checks ---- */

class InscritActeCCAMTest : public InscritActeTest {
protected:
  /* Stored scaling lines of the last months, then the chart and the CCAM act. */
  void Prepare(int detartrages)
  {
    for (int i = 0; i < detartrages; i++) {
      soinW s = Ligne(1240101 + i, 1, {16});
      memcpy(s.codeActe, "DETAR ", 6);
      Stocke(s);
      soinW2 d;
      memset(&d, 0, sizeof d);
      d.date = s.date;
      d.numSoin = 1;
      d.flags = SOIN2_FLAG_CCAM;
      memcpy(d.codeCCAM, "HBJD001", 7);
      ASSERT_EQ(1, WriteSoin2(&d, 1));
    }
    ASSERT_TRUE(Ouvre() != NULL);
    PrixActPHistoTests().montantS = 2000;
    Choisit("R1FACE");
    Selectionne(0, 5);
  }
  static void CodeCCAM(const char *code)
  {
    memset(GetNactePara()->codeCCAM, 0, sizeof GetNactePara()->codeCCAM);
    memcpy(GetNactePara()->codeCCAM, code, 7);
  }
  int16_t Entre(void) { return InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL); }
};

TEST_F(InscritActeCCAMTest, OneScalingInSixMonthsWritesWithoutAQuestion)
{
  Prepare(1);
  CodeCCAM("HBJD001");
  EXPECT_EQ(INSCRIT_FAIT, Entre());
}

TEST_F(InscritActeCCAMTest, TwoScalingsAskWithThreeAndNoRefuses)
{
  Prepare(2);
  CodeCCAM("hbjd001");
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(INSCRIT_DETARTRAGE, Entre());
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("saisi 3 d")) << GuiLastBox()->text;
  EXPECT_EQ(2u, LignesStockees().size());
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(INSCRIT_FAIT, Entre());
}

TEST_F(InscritActeCCAMTest, TeethThatDoNotFitAreAskedOnlyWithAnExpectedCount)
{
  Prepare(0);
  /* the billing library's tooth check refuses: its value is the answer */
  Qxbtt_SetControleDentsPourTests(7, 0, 1, 0);
  EXPECT_EQ(7, Entre());
  LigneHisto *travail = GetLigneHistoCourante();
  EXPECT_EQ(0, travail->soin2.codeCCAM[0]) << "the CCAM fields of the work line cleared";
  /* the line check says no, with one tooth expected: No refuses */
  Qxbtt_SetControleDentsPourTests(0, 1, 0, 0);
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(INSCRIT_REFUSE, Entre());
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("incompatibles avec l'acte CCAM"));
  EXPECT_EQ(0, GetLigneHistoCourante()->soin2.codeCCAM[0]);
  /* Yes forces it */
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(INSCRIT_FAIT, Entre());
  /* a count left at -1 never asks */
  Qxbtt_SetControleDentsPourTests(0, -1, 0, 0);
  EXPECT_EQ(INSCRIT_FAIT, Entre());
  EXPECT_EQ(2u, LignesStockees().size());
}

TEST_F(InscritActeCCAMTest, BridgeClassesAskOrFollowTheDay)
{
  Prepare(0);
  /* class 1: asked; No leaves the line not refunded */
  CodeCCAM("HBLD040");
  QxMsgScript_Answer(IDNO);
  ASSERT_EQ(INSCRIT_FAIT, Entre());
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("remboursable sous conditions"));
  soinW s = LignesStockees().back();
  EXPECT_EQ(std::string("NR\0", 3), std::string(s.depassement, 3));
  EXPECT_EQ(std::string("NNN"), std::string(s.impression, 3));
  soinW2 d;
  ASSERT_EQ(1, ReadSoin2(s.numSoin, JOUR, 1, &d));
  EXPECT_EQ('N', d.bridge);
  /* class 1 again, Yes: refunded */
  QxMsgScript_Answer(IDYES);
  ASSERT_EQ(INSCRIT_FAIT, Entre());
  s = LignesStockees().back();
  ASSERT_EQ(1, ReadSoin2(s.numSoin, JOUR, 1, &d));
  EXPECT_EQ('O', d.bridge);
  EXPECT_NE('N', s.impression[0]);
  /* a code of no class: never asked */
  CodeCCAM("HBMD049");
  EXPECT_EQ(INSCRIT_FAIT, Entre());
}

TEST_F(InscritActeTest, ARadiographTakesOneNumberAndAdvancesTheCounterOnce)
{
  ASSERT_TRUE(Ouvre() != NULL);
  PrixActPHistoTests().montantS = 100;
  memcpy(PrixActPHistoTests().lettres, "Z", 1);
  Choisit("SC12  ");
  Selectionne(0, 0);
  ASSERT_EQ(INSCRIT_FAIT, InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL));
  EXPECT_EQ(21, LitCompteurRadio()) << "number 20 taken, the counter on the next";
  const soinW s = LignesStockees().back();
  EXPECT_EQ(std::string("Soin conservate [20]"), std::string(s.libelle, 20));
}

TEST_F(InscritActeTest, ALineWhoseDetailCannotBeWrittenLeavesNothing)
{
  ASSERT_TRUE(Ouvre() != NULL);
  PrixActPHistoTests().montantS = 100;
  Choisit("SC12  ");
  Selectionne(0, 0);
  FichierIllisible("SOINS2.DAT");
  QxMsgScript_Answer(IDOK);
  const int16_t r = InscritActeSchema(schema_, WM_RBUTTONUP, SCHEMA_MODE_ACTES, NULL, NULL);
  EXPECT_NE(INSCRIT_FAIT, r);
  EXPECT_NE(INSCRIT_REFUSE, r);
  EXPECT_TRUE(LignesStockees().empty());
}
