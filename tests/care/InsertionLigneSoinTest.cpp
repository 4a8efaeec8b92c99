/* A new care line written whole, with several workstations on one patient:
 * four processes writing 200 lines each for the same patient and date at
 * once, and a workstation ended in the middle of a line (of a new one, and
 * of a rewrite, a move and a removal of a stored one); then the failures
 * of one workstation (a number refused that no one took, a file that cannot
 * be written), each reported once with nothing of the line left. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <set>
#include <string>

#include "C/care/BtrSoin3.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/frame/Clock.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestSupport.h"

namespace {

const int32_t JOUR = 1240315; /* 15/03/2024 */
const int32_t PATIENT = 77;
const int LIGNES_PAR_POSTE = 200;
const int LIGNE_OU_MEURT = 10; /* the line in whose middle the ended workstation stops */
const char ENV_POSTE[] = "TALVO_LIGNES_POSTE";

/* Line i of workstation `poste`: its label names both; every third line has
 * an observation, every other one its tooth data. */
LigneHisto LignePoste(int poste, int i)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  soinW &s = l.soin;
  memcpy(s.codeActe, "SC12  ", 6);
  s.numPatient = PATIENT, s.date = JOUR, s.cabinet = 1;
  s.montantS = 2880, s.type = SOIN_TYPE_REALISE, s.euro = 'O';
  char libelle[21];
  snprintf(libelle, sizeof libelle, "poste %d ligne %03d", poste, i);
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, libelle, strlen(libelle));
  Motif(&l.soin2, sizeof l.soin2, (unsigned)(poste * 1000 + i));
  l.soin2.prixUnitaire = poste * 1000 + i; /* tells whose detail it is */
  Motif(&l.soin3, sizeof l.soin3, (unsigned)i);
  return l;
}

std::string Libelle(const soinW &s) { return std::string(s.libelle, 20); }

/* Every line of JOUR by care number, and what pairs with it. */
struct Releve {
  std::map<int32_t, std::string> lignes;      /* care number -> label */
  std::map<int32_t, int32_t> details;         /* care number -> the detail's owner mark */
  std::set<int32_t> observations, soins3;
};

Releve Releve_(void)
{
  Releve r;
  SetSoinKey1(JOUR, 0);
  int st = BtrSoinOperation(B_GET_GE, 1);
  while (st == B_OK && GetSoinW()->date == JOUR) {
    r.lignes[GetSoinW()->numSoin] = Libelle(*GetSoinW());
    if (ObsSoinExists(GetSoinW())) r.observations.insert(GetSoinW()->numSoin);
    Soin3 s3;
    if (BtrSoin3::SmartGetSoin3(JOUR, GetSoinW()->numSoin, &s3)) r.soins3.insert(GetSoinW()->numSoin);
    st = BtrSoinOperation(B_GET_NEXT, 1);
  }
  OpenBtrSoin2();
  st = BtrSoin2Operation(B_GET_GE, JOUR, 0);
  while (st == B_OK && GetSoinW2()->date == JOUR) {
    r.details[GetSoinW2()->numSoin] = GetSoinW2()->prixUnitaire;
    st = BtrSoin2Operation(B_GET_NEXT, JOUR, 0);
  }
  CloseBtrSoin2();
  return r;
}

/* Every line has its detail (its own: the label and the detail name the
 * same workstation and line) and every detail its line; observations and
 * tooth data only where the line asked for them. */
void AttendLignesEntieres(const Releve &r)
{
  for (auto &l : r.lignes) {
    auto d = r.details.find(l.first);
    ASSERT_TRUE(d != r.details.end()) << "line without detail: " << l.second;
    int poste = 0, i = 0;
    ASSERT_EQ(2, sscanf(l.second.c_str(), "poste %d ligne %d", &poste, &i)) << l.second;
    EXPECT_EQ(poste * 1000 + i, d->second) << l.second;
    EXPECT_EQ(i % 3 == 0, r.observations.count(l.first) == 1) << l.second;
    EXPECT_EQ(i % 2 == 0, r.soins3.count(l.first) == 1) << l.second;
  }
  for (auto &d : r.details) EXPECT_TRUE(r.lignes.count(d.first)) << "detail without line: " << d.first;
  for (int32_t n : r.observations) EXPECT_TRUE(r.lignes.count(n)) << "observation without line: " << n;
}

/* The seam of the workstation that is ended: at the line LIGNE_OU_MEURT,
 * once it is written and before its detail, it says so and waits. */
std::string g_dossierPoste;
int g_lignesVues = 0;
void ArreteIci(const soinW *)
{
  CloseHandle(CreateFileA((g_dossierPoste + "arrete").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  for (;;) Sleep(1000);
}
void AttendLaFin(const soinW *l)
{
  if (++g_lignesVues >= LIGNE_OU_MEURT + 1) ArreteIci(l);
}

/* The stored line `num` of JOUR as the workstation asks it changed: every
 * part of it different, and for a move the next day. */
LigneHisto LigneChangee(int32_t num)
{
  LigneHisto l;
  EXPECT_EQ(B_OK, LitLigneSoin(JOUR, num, &l, NULL));
  l.soin.montantS += 1;
  l.soin2.prixUnitaire += 1;
  l.soin3.styles[0] ^= 0x55;
  return l;
}

HANDLE LancePoste(const std::string &dir, int poste, const char *mode)
{
  return StartThisProgramOn("LignesSoinPostes.Poste", ENV_POSTE, std::to_string(poste) + "|" + mode + "|" + dir);
}

}  // namespace

/* One workstation: writes its lines through InsereLigneSoin once the file
 * "go" appears; mode "meurt" stops in the middle of one (see AttendLaFin).
 * Nothing to do in an ordinary run. */
TEST(LignesSoinPostes, Poste)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(ENV_POSTE, valeur, sizeof valeur)) GTEST_SKIP() << "started by the tests below";
  const int poste = atoi(valeur);
  const char *mode = strchr(valeur, '|') + 1;
  g_dossierPoste = strchr(mode, '|') + 1;
  Vizova_SetDataDir(g_dossierPoste.c_str());
  LoadTestResources();
  GetFrameState()->cabinetCourant = 1;
  if (!strncmp(mode, "exclusif", 8)) {
    /* Holds SOINS3.DAT for itself until the file "libre" appears. */
    BtrSoin3 t(NULL);
    ASSERT_EQ(0, t.Open(0, BOM_EXCLUSIVE));
    CloseHandle(CreateFileA((g_dossierPoste + "pris").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    ASSERT_TRUE(WaitForFile(g_dossierPoste + "libre"));
    return;
  }
  if (!strncmp(mode, "recrit", 6) || !strncmp(mode, "deplace", 7) || !strncmp(mode, "supprime", 8)) {
    /* Stops inside the write of stored line `poste` of JOUR, between the
     * line and its companions. */
    SetEtapeLigneSoinEcrite(ArreteIci);
    ASSERT_EQ(1, OpenBtrSoin());
    LigneHisto l = LigneChangee(poste);
    if (mode[0] == 'r') RecritLigneSoin(&l, 1);
    if (mode[0] == 'd') {
      l.soin.date = JOUR + 1;
      DeplaceLigneSoin(&l, JOUR, poste, 1);
    }
    if (mode[0] == 's') SupprimeLigneSoin(JOUR, poste);
    ADD_FAILURE() << mode << " went through the seam without stopping";
    return;
  }
  if (!strncmp(mode, "meurt", 5)) SetEtapeLigneSoinEcrite(AttendLaFin);
  QxMsgScript_Begin();
  ASSERT_TRUE(WaitForFile(g_dossierPoste + "go"));
  ASSERT_EQ(1, OpenBtrSoin());
  int ecrites = 0;
  for (int i = 0; i < LIGNES_PAR_POSTE; i++) {
    LigneHisto l = LignePoste(poste, i);
    HGLOBAL obs = i % 3 == 0 ? BlocTexte("note du poste") : NULL;
    ecrites += InsereLigneSoin(&l, obs, i % 2 == 0);
    if (obs) GlobalFree(obs);
  }
  BtrSoinOperation(B_CLOSE, 0);
  std::string problemes;
  EXPECT_TRUE(QxMsgScript_End(&problemes)) << problemes;
  EXPECT_EQ(LIGNES_PAR_POSTE, ecrites);
}

class InsertionLigneSoinTest : public SoinsOuvertsTest {
protected:
  /* The files made before the workstations start, and let go. */
  void PrepareFichiers()
  {
    LigneHisto l = LignePoste(9, 0);
    HGLOBAL obs = BlocTexte("x");
    ASSERT_EQ(1, InsereLigneSoin(&l, obs, 1));
    GlobalFree(obs);
    ASSERT_EQ(1, SupprimeLigneSoin(JOUR, l.soin.numSoin));
    BtrSoinOperation(B_CLOSE, 0);
    CloseBtrSoin2();
  }
  static void Attend(HANDLE poste)
  {
    EXPECT_EQ(0u, AwaitThisProgram(poste, 180000)) << "a workstation did not write all its lines, or met a box";
  }
};

TEST_F(InsertionLigneSoinTest, FourWorkstationsOnePatientOneDateLoseNoLine)
{
  PrepareFichiers();
  HANDLE postes[4];
  for (int p = 0; p < 4; p++) ASSERT_TRUE(postes[p] = LancePoste(dir_, p + 1, "ecrit"));
  CloseHandle(CreateFileA((dir_ + "go").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  for (HANDLE p : postes) Attend(p);

  ASSERT_EQ(1, OpenBtrSoin());
  const Releve r = Releve_();
  EXPECT_EQ((size_t)(4 * LIGNES_PAR_POSTE), r.lignes.size()) << "no line lost";
  std::set<std::string> libelles;
  for (auto &l : r.lignes) libelles.insert(l.second);
  EXPECT_EQ(r.lignes.size(), libelles.size()) << "each line once";
  EXPECT_EQ(r.lignes.size(), r.details.size());
  AttendLignesEntieres(r);
}

TEST_F(InsertionLigneSoinTest, AWorkstationEndedInTheMiddleOfALineLeavesNothingOfIt)
{
  PrepareFichiers();
  HANDLE postes[3];
  for (int p = 0; p < 3; p++) ASSERT_TRUE(postes[p] = LancePoste(dir_, p + 1, "ecrit"));
  HANDLE meurt = LancePoste(dir_, 4, "meurt");
  ASSERT_TRUE(meurt);
  CloseHandle(CreateFileA((dir_ + "go").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  ASSERT_TRUE(WaitForFile(dir_ + "arrete", 120000)) << "the workstation never reached its line";
  /* Ended while its line is written and its detail is not. */
  EXPECT_TRUE(TerminateProcess(meurt, 9));
  WaitForSingleObject(meurt, 30000);
  CloseHandle(meurt);
  for (HANDLE p : postes) Attend(p);

  ASSERT_EQ(1, OpenBtrSoin());
  const Releve r = Releve_();
  int duMort = 0;
  for (auto &l : r.lignes) duMort += l.second.compare(0, 7, "poste 4") == 0;
  EXPECT_EQ(LIGNE_OU_MEURT, duMort) << "the lines before it whole, nothing of the one it was writing";
  EXPECT_EQ((size_t)(3 * LIGNES_PAR_POSTE + LIGNE_OU_MEURT), r.lignes.size());
  AttendLignesEntieres(r);
}

/* A workstation ended inside a rewrite, a move to another key or a removal,
 * once the line itself is written and before its companions: the line is
 * found as it was stored, whole, and nothing of it under the new key. */
TEST_F(InsertionLigneSoinTest, AWorkstationEndedInsideARewriteMoveOrRemovalLeavesTheStoredLineWhole)
{
  PrepareFichiers();
  ASSERT_EQ(1, OpenBtrSoin());
  for (const char *mode : {"recrit", "deplace", "supprime"}) {
    SCOPED_TRACE(mode);
    LigneHisto l = LignePoste(5, 0); /* with an observation and tooth data */
    HGLOBAL obs = BlocTexte("note stockée");
    ASSERT_EQ(1, InsereLigneSoin(&l, obs, 1));
    GlobalFree(obs);
    LigneHisto avant;
    ASSERT_EQ(B_OK, LitLigneSoin(JOUR, l.soin.numSoin, &avant, NULL));
    BtrSoinOperation(B_CLOSE, 0);

    DeleteFileA((dir_ + "arrete").c_str());
    HANDLE poste = LancePoste(dir_, l.soin.numSoin, mode);
    ASSERT_TRUE(poste);
    ASSERT_TRUE(WaitForFile(dir_ + "arrete", 60000)) << "the workstation never reached the seam";
    EXPECT_TRUE(TerminateProcess(poste, 9));
    WaitForSingleObject(poste, 30000);
    CloseHandle(poste);

    ASSERT_EQ(1, OpenBtrSoin());
    LigneHisto apres;
    HGLOBAL texte = NULL;
    ASSERT_EQ(B_OK, LitLigneSoin(JOUR, l.soin.numSoin, &apres, &texte)) << "the line is still there";
    EXPECT_EQ(0, memcmp(&avant.soin, &apres.soin, sizeof avant.soin)) << "the line as stored";
    EXPECT_EQ(0, memcmp(&avant.soin2, &apres.soin2, sizeof avant.soin2)) << "its detail as stored";
    EXPECT_EQ(0, memcmp(&avant.soin3, &apres.soin3, sizeof avant.soin3)) << "its tooth data as stored";
    EXPECT_EQ("note stockée", TexteDuBloc(texte));
    if (texte) GlobalFree(texte);
    LigneHisto ailleurs;
    EXPECT_EQ(B_KEY_NOT_FOUND, LitLigneSoin(JOUR + 1, 1, &ailleurs, NULL)) << "nothing under the new key";
    AttendLignesEntieres(Releve_());
  }
}

/* A number refused that no other workstation took (a damaged file) is no
 * race: reported at once, not drawn again. */
TEST_F(InsertionLigneSoinTest, ADuplicateThatIsNoRaceIsReported)
{
  /* Line 1 is stored, but the date's last line reads as none: a number
   * of -1, the highest on key 1, makes the draw give 1 again. */
  LigneHisto l = LignePoste(1, 0);
  *GetSoinW() = l.soin;
  GetSoinW()->numSoin = -1;
  ASSERT_EQ(B_OK, BtrSoinOperation(B_INSERT, 0));
  GetSoinW()->numSoin = 1;
  ASSERT_EQ(B_OK, BtrSoinOperation(B_INSERT, 0));
  const DWORD avant = GetTickCount();
  AttendErreur();
  EXPECT_EQ(0, InsereLigneSoin(&l, NULL, 0));
  EXPECT_LT(GetTickCount() - avant, (DWORD)ECRITURE_SOIN_PATIENCE_MS) << "not tried again";
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("poste 1 ligne 000")) << "what was not written";
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("n° 5")) << QxMsgScript_Shown()[0].text;
  EXPECT_EQ(0, ReadSoin2(1, JOUR, 1, NULL)) << "no detail left";
}

/* A file another workstation keeps past the patience: the user is asked
 * whether to go on; No leaves nothing of the line and says once what was not
 * written. */
TEST_F(InsertionLigneSoinTest, AFileHeldPastThePatienceAsksTheUser)
{
  PrepareFichiers();
  ASSERT_EQ(1, OpenBtrSoin());
  HANDLE autre = LancePoste(dir_, 1, "exclusif");
  ASSERT_TRUE(autre);
  ASSERT_TRUE(WaitForFile(dir_ + "pris"));
  SetTestDate(2024, 3, 15, 10, 0, 0); /* the pauses move the clock on: no real wait */
  LigneHisto l = LignePoste(1, 0);
  QxMsgScript_Answer(IDNO);
  AttendErreur();
  EXPECT_EQ(0, InsereLigneSoin(&l, NULL, 1));
  ResetClock();
  const std::vector<QxMsgShown> &vues = QxMsgScript_Shown();
  ASSERT_EQ(2u, vues.size());
  EXPECT_NE(std::string::npos, vues[0].text.find("un autre poste")) << vues[0].text;
  EXPECT_NE(std::string::npos, vues[1].text.find("poste 1 ligne 000")) << vues[1].text;
  EXPECT_NE(std::string::npos, vues[1].text.find("SOINS3.DAT")) << vues[1].text;
  EXPECT_TRUE(Releve_().lignes.empty()) << "nothing of the line";

  /* The file freed, the same line goes in whole. */
  CloseHandle(CreateFileA((dir_ + "libre").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  EXPECT_EQ(0u, AwaitThisProgram(autre, 60000));
  ASSERT_EQ(1, InsereLigneSoin(&l, NULL, 1));
  const Releve r = Releve_();
  EXPECT_EQ(1u, r.lignes.size());
  EXPECT_EQ(1u, r.soins3.size());
}
