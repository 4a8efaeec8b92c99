/* Care-line records: care numbers (the last line of the date, the duplicate
 * retry, two workstations at once), the CCAM detail writes, the clean-ups,
 * and a whole line with its detail, observation and tooth data. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "C/care/BtrSoin3.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestSupport.h"

namespace {

const int32_t JOUR = 1240315;   /* 15/03/2024 */
const int32_t VEILLE = 1240314;

soinW Ligne(int32_t patient, int32_t date, int32_t num, const char *libelle)
{
  soinW s;
  memset(&s, 0, sizeof s);
  memcpy(s.codeActe, "SC12  ", 6);
  s.numPatient = patient;
  s.date = date;
  s.cabinet = 1;
  s.montantS = 2880;
  s.type = SOIN_TYPE_REALISE;
  s.numSoin = num;
  s.marqueObs = 'N';
  s.euro = 'O';
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, libelle, strnlen(libelle, sizeof s.libelle));
  return s;
}

/* Inserts a line straight through the working record. */
int Insere(const soinW &s)
{
  *GetSoinW() = s;
  return InsertSoinCourant();
}

/* (care number, label) of every line of `date`, in key order. */
std::vector<std::pair<int32_t, std::string>> LignesDuJour(int32_t date)
{
  std::vector<std::pair<int32_t, std::string>> out;
  SetSoinKey1(date, 0);
  int st = BtrSoinOperation(B_GET_GE, 1);
  while (st == B_OK && GetSoinW()->date == date) {
    out.push_back({GetSoinW()->numSoin, std::string(GetSoinW()->libelle, 20)});
    st = BtrSoinOperation(B_GET_NEXT, 1);
  }
  return out;
}

LigneHisto LigneComplete(const char *libelle)
{
  LigneHisto l;
  memset(&l, 0, sizeof l);
  l.soin = Ligne(77, JOUR, 0, libelle);
  Motif(&l.soin2, sizeof l.soin2, 5);
  memcpy(l.soin2.codeCCAM, "HBJD001\0\0\0\0\0\0\0\0\0", 16);
  Motif(&l.soin3, sizeof l.soin3, 9);
  return l;
}

/* A whole line of JOUR stored through the service with its observation
 * `note` and its tooth data; -> the line as stored. */
LigneHisto LigneStockee(const char *libelle, const char *note)
{
  LigneHisto l = LigneComplete(libelle);
  HGLOBAL obs = BlocTexte(note);
  EXPECT_EQ(1, InsereLigneSoin(&l, obs, 1));
  GlobalFree(obs);
  return l;
}

}  // namespace

class LignesSoinTest : public SoinsOuvertsTest {};

TEST_F(LignesSoinTest, NumbersFollowTheLastLineOfTheirDate)
{
  EXPECT_EQ(1, ProchainNumSoin(JOUR)) << "a date without lines";
  ASSERT_EQ(0, Insere(Ligne(1, VEILLE, 1, "veille 1")));
  ASSERT_EQ(0, Insere(Ligne(1, VEILLE, 2, "veille 2")));
  /* Lines of an earlier date do not count for a new date. */
  EXPECT_EQ(1, ProchainNumSoin(JOUR));
  ASSERT_EQ(0, Insere(Ligne(1, JOUR, 0, "zero devient un")));
  EXPECT_EQ(1, GetSoinW()->numSoin);
  ASSERT_EQ(0, Insere(Ligne(2, JOUR, 7, "sept")));
  EXPECT_EQ(8, ProchainNumSoin(JOUR));
  EXPECT_EQ(3, ProchainNumSoin(VEILLE));

  /* The working line is kept by the look-up. */
  *GetSoinW() = Ligne(5, 1200101, 42, "garde");
  ProchainNumSoin(JOUR);
  EXPECT_EQ(42, GetSoinW()->numSoin);
  EXPECT_EQ(1200101, GetSoinW()->date);
}

TEST_F(LignesSoinTest, ATakenNumberIsReplacedByTheNextFreeOne)
{
  ASSERT_EQ(0, Insere(Ligne(1, JOUR, 1, "premier")));
  ASSERT_EQ(0, Insere(Ligne(1, JOUR, 2, "second")));
  ASSERT_EQ(0, Insere(Ligne(1, JOUR + 1, 1, "lendemain")));

  soinW s = Ligne(3, JOUR, 1, "collision");
  s.octet99 = 9;
  s.octets101[0] = s.octets101[1] = 9;
  EXPECT_EQ(0, Insere(s));
  EXPECT_EQ(3, GetSoinW()->numSoin);

  std::vector<std::pair<int32_t, std::string>> jour = LignesDuJour(JOUR);
  ASSERT_EQ(3u, jour.size());
  EXPECT_EQ(1, jour[0].first);
  EXPECT_EQ("premier             ", jour[0].second) << "the stored line is never overwritten";
  EXPECT_EQ(3, jour[2].first);
  EXPECT_EQ("collision           ", jour[2].second);
  /* The bytes cleared on insert. */
  SetSoinKey1(JOUR, 3);
  ASSERT_EQ(0, BtrSoinOperation(B_GET_EQUAL, 1));
  EXPECT_EQ(0, GetSoinW()->octet99);
  EXPECT_EQ(0, GetSoinW()->octets101[0] | GetSoinW()->octets101[1]);
}

TEST_F(LignesSoinTest, InsertWithoutOpenTableAnswers666)
{
  BtrSoinOperation(B_CLOSE, 0);
  EXPECT_EQ(B_TABLE_NOT_OPEN, Insere(Ligne(1, JOUR, 1, "x")));
  EXPECT_EQ(0, ProchainNumSoin(JOUR));
}

TEST_F(LignesSoinTest, DetailIsInsertedThenUpdatedUnderItsKey)
{
  soinW2 d;
  Motif(&d, sizeof d, 3);
  d.date = JOUR;
  d.numSoin = 4;
  ASSERT_EQ(1, WriteSoin2(&d, 1));
  EXPECT_EQ(nullptr, GetSoinW2()) << "opened and closed by the write";
  d.prixUnitaire = 123456;
  ASSERT_EQ(1, WriteSoin2(&d, 1));
  soinW2 lu;
  ASSERT_EQ(1, ReadSoin2(4, JOUR, 1, &lu));
  EXPECT_EQ(0, memcmp(&d, &lu, sizeof d));

  /* Without `open` and with nobody holding the table, nothing is written. */
  AttendErreur();
  EXPECT_EQ(0, WriteSoin2(&d, 0));

  /* RemplaceSoin2 rewrites the target's record with the source's bytes. */
  soinW2 source = d;
  source.prixUnitaire = 7;
  soinW2 cible = d;
  ASSERT_EQ(1, RemplaceSoin2(&cible, &source));
  EXPECT_EQ(0, memcmp(&cible, &source, sizeof d));
  ASSERT_EQ(1, ReadSoin2(4, JOUR, 1, &lu));
  EXPECT_EQ(7, lu.prixUnitaire);
}

TEST_F(LignesSoinTest, UnlinkClearsBothDetails)
{
  soinW2 a, b;
  memset(&a, 0, sizeof a);
  memset(&b, 0, sizeof b);
  a.date = JOUR;
  a.numSoin = 1;
  a.dateLie = JOUR;
  a.numSoinLie = 2;
  b.date = JOUR;
  b.numSoin = 2;
  b.dateLie = JOUR;
  b.numSoinLie = 1;
  ASSERT_EQ(1, WriteSoin2(&a, 1));
  ASSERT_EQ(1, WriteSoin2(&b, 1));
  soinW l = Ligne(1, JOUR, 1, "lie");
  EXPECT_EQ(1, DelieSoin2(&l));
  soinW2 lu;
  ASSERT_EQ(1, ReadSoin2(1, JOUR, 1, &lu));
  EXPECT_EQ(0, lu.dateLie);
  EXPECT_EQ(0, lu.numSoinLie);
  ASSERT_EQ(1, ReadSoin2(2, JOUR, 1, &lu));
  EXPECT_EQ(0, lu.dateLie);
  EXPECT_EQ(0, lu.numSoinLie);
  EXPECT_EQ(0, DelieSoin2(&l)) << "nothing linked any more";
}

TEST(LignesSoinRaz, CcamFieldsAreClearedPartlyOrWhole)
{
  soinW2 d;
  Motif(&d, sizeof d, 11);
  d.flags = 0xFFFF;
  soinW2 garde = d;
  RazChampsCCAMSoin2(&d, 0);
  EXPECT_EQ(0xFFFF & ~0x4000, d.flags);
  EXPECT_EQ(0, d.codeCCAM[0] | d.codeCCAM[15]);
  EXPECT_EQ(0, d.prixUnitaire);
  EXPECT_EQ(0, d.baseCCAM);
  EXPECT_EQ(0, d.raz65);
  EXPECT_EQ(0, d.regroupement[0] | d.regroupement2[1]);
  /* Kept without `tout`: link, activity, modifiers, bridge mark, key. */
  EXPECT_EQ(garde.dateLie, d.dateLie);
  EXPECT_EQ(garde.activite, d.activite);
  EXPECT_EQ(0, memcmp(garde.modificateurs, d.modificateurs, 16));
  EXPECT_EQ(garde.bridge, d.bridge);
  EXPECT_EQ(garde.association, d.association);
  EXPECT_EQ(garde.transpoNgap, d.transpoNgap);
  EXPECT_EQ(garde.date, d.date);

  RazChampsCCAMSoin2(&d, 1);
  EXPECT_EQ(0xFFFF & ~(0x4000 | 0x0002 | 0x0020 | 0x0040 | 0x0080 | 0x1000 | 0x8000), d.flags);
  EXPECT_EQ(0, d.dateLie);
  EXPECT_EQ(0, d.activite | d.phase | d.raz183 | d.bridge);
  EXPECT_EQ(0, d.modificateurs[0] | d.modificateurs[15]);
  EXPECT_EQ(garde.numSoinLie, d.numSoinLie);
  EXPECT_EQ(garde.transpoNgap, d.transpoNgap);
}

TEST(LignesSoinRaz, ToothCodingAndOtherPracticesLines)
{
  LigneHisto l;
  Motif(&l, sizeof l, 2);
  LigneHisto garde = l;
  EXPECT_EQ(&l, RazCodageDentsLigne(&l));
  EXPECT_EQ(0u, l.soin.masqueDents);
  EXPECT_EQ(0, l.soin.flags);
  EXPECT_EQ(0, l.soin.zones[0] | l.soin.zones[1] | l.soin.zones[2] | l.soin.zones[3]);
  EXPECT_EQ(0, memcmp(l.soin.libelle, garde.soin.libelle, 20));

  GetFrameState()->cabinetCourant = 2;
  LigneHisto lignes[5];
  const int16_t cabinets[5] = {1, 2, 3, 2, 1};
  for (int i = 0; i < 5; i++) {
    memset(&lignes[i], 0, sizeof lignes[i]);
    lignes[i].soin.cabinet = cabinets[i];
    lignes[i].soin.numSoin = i;
  }
  EXPECT_EQ(lignes, GardeLignesCabinetCourant(lignes, lignes)) << "an empty range";
  EXPECT_EQ(lignes, GardeLignesCabinetCourant(lignes, lignes + 1)) << "only another practice";
  LigneHisto *fin = GardeLignesCabinetCourant(lignes, lignes + 5);
  ASSERT_EQ(lignes + 2, fin);
  EXPECT_EQ(1, lignes[0].soin.numSoin);
  EXPECT_EQ(3, lignes[1].soin.numSoin);
  GetFrameState()->cabinetCourant = 1;
}

/* ---- a whole line ---- */

TEST_F(LignesSoinTest, WholeLineIsWrittenAndReadBack)
{
  ASSERT_EQ(0, Insere(Ligne(1, JOUR, 1, "deja la")));
  LigneHisto l = LigneStockee("complete", "Sensibilité au froid");
  EXPECT_EQ(2, l.soin.numSoin);
  EXPECT_EQ('O', l.soin.marqueObs);
  EXPECT_EQ(JOUR, l.soin2.date);
  EXPECT_EQ(2, l.soin2.numSoin);
  EXPECT_EQ(2, l.soin3.numSoin);

  LigneHisto lu;
  HGLOBAL texte = NULL;
  ASSERT_EQ(0, LitLigneSoin(JOUR, 2, &lu, &texte));
  EXPECT_EQ(0, memcmp(&l.soin, &lu.soin, sizeof l.soin));
  EXPECT_EQ(0, memcmp(&l.soin2, &lu.soin2, sizeof l.soin2));
  EXPECT_EQ(0, memcmp(&l.soin3, &lu.soin3, sizeof l.soin3));
  EXPECT_EQ("Sensibilité au froid", TexteDuBloc(texte));
  GlobalFree(texte);

  /* Rewritten: the line and its companions change, the observation stays. */
  lu.soin.montantS = 1;
  lu.soin2.prixUnitaire = 2;
  lu.soin3.styles[5] = 3;
  lu.soin.marqueObs = 'N';
  ASSERT_EQ(1, RecritLigneSoin(&lu, 1));
  LigneHisto relu;
  ASSERT_EQ(0, LitLigneSoin(JOUR, 2, &relu, &texte));
  EXPECT_EQ(1, relu.soin.montantS);
  EXPECT_EQ('O', relu.soin.marqueObs);
  EXPECT_EQ(2, relu.soin2.prixUnitaire);
  EXPECT_EQ(3, relu.soin3.styles[5]);
  EXPECT_EQ("Sensibilité au froid", TexteDuBloc(texte));
  GlobalFree(texte);

  EXPECT_EQ(1, SupprimeLigneSoin(JOUR, 2));
  EXPECT_EQ(B_KEY_NOT_FOUND, LitLigneSoin(JOUR, 2, &relu, NULL));
  EXPECT_EQ(0, ReadSoin2(2, JOUR, 1, NULL));
  EXPECT_EQ(0, ObsSoinExists(&l.soin));
  Soin3 s3;
  EXPECT_EQ(0, BtrSoin3::SmartGetSoin3(JOUR, 2, &s3));
  EXPECT_EQ(0, SupprimeLigneSoin(JOUR, 2)) << "already gone";
}

/* A line moved to another date: it takes the next number there, its
 * detail and tooth data as given, its observation with it; nothing stays
 * under the old key. */
TEST_F(LignesSoinTest, AMovedLineTakesTheNextNumberOfItsNewDateWithItsCompanions)
{
  ASSERT_EQ(0, Insere(Ligne(1, VEILLE, 1, "deja la veille")));
  LigneHisto l = LigneStockee("deplacee", "Sensibilité au froid");
  const int32_t ancien = l.soin.numSoin;
  l.soin.date = VEILLE;
  l.soin2.prixUnitaire = 7;
  l.soin3.styles[2] = 9;
  ASSERT_EQ(1, DeplaceLigneSoin(&l, JOUR, ancien, 1));
  EXPECT_EQ(VEILLE, l.soin.date);
  EXPECT_EQ(2, l.soin.numSoin) << "after the line already there that day";

  LigneHisto lu;
  HGLOBAL texte = NULL;
  ASSERT_EQ(0, LitLigneSoin(VEILLE, 2, &lu, &texte));
  EXPECT_EQ('O', lu.soin.marqueObs);
  EXPECT_EQ(0, memcmp(l.soin.libelle, lu.soin.libelle, sizeof l.soin.libelle));
  EXPECT_EQ(7, lu.soin2.prixUnitaire);
  EXPECT_EQ(VEILLE, lu.soin2.date);
  EXPECT_EQ(9, lu.soin3.styles[2]);
  EXPECT_EQ("Sensibilité au froid", TexteDuBloc(texte));
  GlobalFree(texte);
  EXPECT_EQ(B_KEY_NOT_FOUND, LitLigneSoin(JOUR, ancien, &lu, NULL));
  EXPECT_EQ(0, ReadSoin2(ancien, JOUR, 1, NULL));
  soinW cle = Ligne(1, JOUR, ancien, "");
  EXPECT_EQ(0, ObsSoinExists(&cle));
  Soin3 s3;
  EXPECT_EQ(0, BtrSoin3::SmartGetSoin3(JOUR, ancien, &s3));
}

/* A move refused once the stored line is gone from its key (the number of
 * the new date refused, and no other workstation took it) leaves the line
 * and its companions where they were. */
TEST_F(LignesSoinTest, AMoveRefusedInTheMiddleLeavesTheLineWhereItWas)
{
  LigneHisto l = LigneStockee("reste", "note");
  LigneHisto avant;
  ASSERT_EQ(0, LitLigneSoin(JOUR, l.soin.numSoin, &avant, NULL));
  /* The day before reads as without lines (its number -1, the highest of
   * key 1), yet holds number 1: the number drawn there is refused. */
  ASSERT_EQ(0, Insere(Ligne(1, VEILLE, -1, "fin de cle")));
  ASSERT_EQ(0, Insere(Ligne(1, VEILLE, 1, "un")));
  LigneHisto m = l;
  m.soin.date = VEILLE;
  AttendErreur();
  EXPECT_EQ(0, DeplaceLigneSoin(&m, JOUR, l.soin.numSoin, 1));
  LigneHisto lu;
  HGLOBAL texte = NULL;
  ASSERT_EQ(0, LitLigneSoin(JOUR, l.soin.numSoin, &lu, &texte));
  EXPECT_EQ(0, memcmp(&avant.soin, &lu.soin, sizeof lu.soin));
  EXPECT_EQ(0, memcmp(&avant.soin2, &lu.soin2, sizeof lu.soin2));
  EXPECT_EQ(0, memcmp(&avant.soin3, &lu.soin3, sizeof lu.soin3));
  EXPECT_EQ("note", TexteDuBloc(texte));
  GlobalFree(texte);
}

TEST_F(LignesSoinTest, InitialStateLineHasNoDetail)
{
  LigneHisto l = LigneComplete("initial");
  l.soin.type = SOIN_TYPE_INITIAL;
  ASSERT_EQ(1, InsereLigneSoin(&l, NULL, 0));
  EXPECT_EQ('N', l.soin.marqueObs);
  EXPECT_EQ(0, ReadSoin2(l.soin.numSoin, JOUR, 1, NULL));
  LigneHisto lu;
  ASSERT_EQ(0, LitLigneSoin(JOUR, l.soin.numSoin, &lu, NULL));
  /* Without a detail, the detail's key comes from the line. */
  EXPECT_EQ(JOUR, lu.soin2.date);
  EXPECT_EQ(l.soin.numSoin, lu.soin2.numSoin);
  EXPECT_EQ(0, lu.soin2.prixUnitaire);
}

/* A companion record that cannot be written leaves no part of the line. */
class LigneSoinEchecTest : public LignesSoinTest, public testing::WithParamInterface<const char *> {};

TEST_P(LigneSoinEchecTest, FailedCompanionLeavesNoHalfLine)
{
  const char *fichier = GetParam();
  FichierIllisible(fichier);
  LigneHisto l = LigneComplete("echec");
  HGLOBAL obs = BlocTexte("note");
  AttendErreur();
  EXPECT_EQ(0, InsereLigneSoin(&l, obs, 1));
  GlobalFree(obs);
  EXPECT_TRUE(LignesDuJour(JOUR).empty()) << fichier;
  EXPECT_EQ(0, ReadSoin2(1, JOUR, 1, NULL));
  EXPECT_EQ(0, ObsSoinExists(&l.soin));
  Soin3 s3;
  EXPECT_EQ(0, BtrSoin3::SmartGetSoin3(JOUR, 1, &s3));
}

INSTANTIATE_TEST_SUITE_P(Companions, LigneSoinEchecTest, testing::Values("SOINS2.DAT", "OBSSOINS.DAT", "SOINS3.DAT"));

TEST_F(LignesSoinTest, FailedRewritePutsTheLineBack)
{
  LigneHisto l = LigneComplete("avant");
  ASSERT_EQ(1, InsereLigneSoin(&l, NULL, 0));
  FichierIllisible("SOINS3.DAT");
  LigneHisto m = l;
  memcpy(m.soin.libelle, "apres", 5);
  m.soin2.prixUnitaire = 99;
  AttendErreur();
  EXPECT_EQ(0, RecritLigneSoin(&m, 1));
  LigneHisto lu;
  ASSERT_EQ(0, LitLigneSoin(JOUR, l.soin.numSoin, &lu, NULL));
  EXPECT_EQ(0, memcmp(&l.soin, &lu.soin, sizeof l.soin));
  EXPECT_EQ(0, memcmp(&l.soin2, &lu.soin2, sizeof l.soin2));
}

/* ---- two workstations ---- */

namespace {

const char ENV_ENFANT[] = "TALVO_SOINS_ENFANT";
const int LIGNES_PAR_POSTE = 40;

/* This test program again, running only the test `role` (SoinsDeuxPostes.*)
 * on the data folder `dir` as workstation `poste`. */
HANDLE LancePoste(const std::string &dir, int poste, const char *role = "Poste")
{
  return StartThisProgramOn((std::string("SoinsDeuxPostes.") + role).c_str(), ENV_ENFANT,
                            std::to_string(poste) + "|" + dir);
}

}  // namespace

static void CreeFichier(const std::string &path)
{
  CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
}

static void AttendFichier(const std::string &path)
{
  DWORD debut = GetTickCount();
  while (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount() - debut < 60000) Sleep(5);
}

/* Another workstation holds SOINS.DAT for itself until the file "libre" appears. */
TEST(SoinsDeuxPostes, Exclusif)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(ENV_ENFANT, valeur, sizeof valeur)) GTEST_SKIP() << "started by LockedCareFile";
  std::string dir = strchr(valeur, '|') + 1;
  Vizova_SetDataDir(dir.c_str());
  BtrSoin t(NULL);
  ASSERT_EQ(0, t.Open(0, BOM_EXCLUSIVE));
  CreeFichier(dir + "pris");
  AttendFichier(dir + "libre");
}

TEST_F(ActeTablesTest, LockedCareFileIsTriedFiveTimesThenAgainLater)
{
  HANDLE autre = LancePoste(dir_, 1, "Exclusif");
  ASSERT_TRUE(autre);
  AttendFichier(dir_ + "pris");
  GetActeSoinState()->attenteVerrouMs = 1;
  EXPECT_EQ(0, OpenBtrSoin());
  EXPECT_EQ(B_TABLE_NOT_OPEN, BtrSoinOperation(B_GET_FIRST, 0));
  CreeFichier(dir_ + "libre");
  EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(autre, 60000));
  CloseHandle(autre);
  EXPECT_EQ(1, OpenBtrSoin()) << "the next call tries again";
  BtrSoinOperation(B_CLOSE, 0);
}

/* One workstation: started by the test below, inserts its lines as soon as
 * the start file appears. Nothing to do in an ordinary run. */
TEST(SoinsDeuxPostes, Poste)
{
  char valeur[MAX_PATH + 32];
  if (!GetEnvironmentVariableA(ENV_ENFANT, valeur, sizeof valeur)) GTEST_SKIP() << "started by Concurrents";
  int poste = atoi(valeur);
  std::string dir = strchr(valeur, '|') + 1;
  Vizova_SetDataDir(dir.c_str());
  GetFrameState()->cabinetCourant = 1;
  GetActeSoinState()->attenteVerrouMs = 20;
  AttendFichier(dir + "go");
  ASSERT_EQ(1, OpenBtrSoin());
  for (int i = 0; i < LIGNES_PAR_POSTE; i++) {
    char libelle[21];
    snprintf(libelle, sizeof libelle, "poste %d ligne %02d", poste, i);
    LigneHisto l = LigneComplete(libelle);
    EXPECT_EQ(1, InsereLigneSoin(&l, NULL, 0)) << libelle;
  }
  BtrSoinOperation(B_CLOSE, 0);
  CloseBtrSoin2();
}

TEST_F(LignesSoinTest, TwoWorkstationsNeverShareACareNumber)
{
  BtrSoinOperation(B_CLOSE, 0);
  ASSERT_EQ(1, OpenBtrSoin()); /* the file exists before the workstations start */
  HANDLE postes[2] = {LancePoste(dir_, 1), LancePoste(dir_, 2)};
  ASSERT_TRUE(postes[0] && postes[1]);
  Sleep(300);
  CreeFichier(dir_ + "go");
  for (HANDLE p : postes) {
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(p, 120000));
    DWORD code = 1;
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(0u, code) << "a workstation failed an insert";
    CloseHandle(p);
  }
  std::vector<std::pair<int32_t, std::string>> jour = LignesDuJour(JOUR);
  ASSERT_EQ((size_t)(2 * LIGNES_PAR_POSTE), jour.size()) << "no line lost";
  std::set<int32_t> numeros;
  std::set<std::string> libelles;
  for (auto &l : jour) {
    numeros.insert(l.first);
    libelles.insert(l.second);
    EXPECT_EQ(1, ReadSoin2(l.first, JOUR, 1, NULL)) << "detail of line " << l.first;
  }
  EXPECT_EQ(jour.size(), numeros.size());
  EXPECT_EQ(jour.size(), libelles.size());
}
