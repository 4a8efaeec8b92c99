/* The starter act catalogue: a new data folder (its practice file made by
 * the configuration library, as for Talvo.exe) gets the families and acts,
 * read back through the program's own lookups with their fees of the day;
 * a folder that holds data is left byte for byte (a second run among them);
 * an act of the catalogue becomes a priced care line on the care road. */
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>

#include "C/care/ActeVersSoin.h"
#include "C/frame/Clock.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"
#include "tools/starter/CatalogueDepart.h"

namespace {

/* The day of the tests: the 2025 tariff step is in force. */
const PackedDate kJour = 1261217;

/* Every file of a folder, by name, with its bytes. */
std::map<std::string, std::string> Contenu(const std::string &dir)
{
  std::map<std::string, std::string> out;
  WIN32_FIND_DATAA f;
  HANDLE h = FindFirstFileA((dir + "*").c_str(), &f);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out[f.cFileName] = ReadWholeFile(dir + f.cFileName);
  } while (FindNextFileA(h, &f));
  FindClose(h);
  return out;
}

void EcritFichier(const std::string &path, const std::string &bytes)
{
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD n = 0;
  WriteFile(h, bytes.data(), (DWORD)bytes.size(), &n, NULL);
  CloseHandle(h);
}

std::string Texte(const char *field, size_t n) { return std::string(field, strnlen(field, n)); }

class CatalogueDepartTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    inst_.reset(new TestInstallation(std::string("depart-") + info->name()));
    data_ = inst_->Folder("data");
    inst_->Setting("DataDir", data_);
    NouveauProcessus();
    GetFrameState()->cabinetCourant = 1;
    ResetPatientsState();
    SetTestDate(2026, 12, 17, 10, 0, 0);
  }
  void TearDown() override
  {
    ResetClock();
    ResetPatientsState();
    ResetActeSoinState();
    BtrLibReset();
    inst_.reset();
    ScriptedTest::TearDown();
  }
  /* What a new process of the program starts from: no table open, nothing
   * known of the data folder. */
  void NouveauProcessus(void)
  {
    ResetActeSoinState();
    GetActeSoinState()->attenteVerrouMs = 0;
    BtrLibReset();
    VizovaSources sources = {nullptr, inst_->Machine().c_str()};
    Vizova_Reset(&sources);
  }

  std::unique_ptr<TestInstallation> inst_;
  std::string data_;
};

TEST_F(CatalogueDepartTest, ANewFolderGetsItsPracticeFileFamiliesAndActs)
{
  int actes = 0, familles = 0;
  ASSERT_EQ(CATALOGUE_ECRIT, PoseCatalogueDepart(kJour, &actes, &familles));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((data_ + "CONST_W.DAT").c_str()));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((data_ + VIZOVA_TRANSACTION_MARKER).c_str()));
  EXPECT_EQ(1, Vizova_PracticeCount());
  EXPECT_EQ((int)kNbActesDepart, actes) << "every act of the catalogue has a fee on the day";
  EXPECT_EQ((int)kNbFamillesDepart, familles);

  /* Each act as the program loads it: its practice, label, family (a
   * family of the table, by its name), coding and drawing. */
  for (size_t i = 0; i < kNbActesDepart; i++) {
    const ActeDepart &d = kActesDepart[i];
    ASSERT_EQ(0, LoadActeParaByCode(d.code)) << d.code;
    const NactePara *a = GetNactePara();
    EXPECT_EQ(1, a->cabinet) << d.code;
    EXPECT_EQ(std::string(d.libelle), Texte(a->libelle, 20).substr(0, strlen(d.libelle))) << d.code;
    char famille[22] = {(char)((a->famille[0] - '0') * 10 + (a->famille[1] - '0'))};
    ASSERT_EQ(1, ReadFamActe(famille)) << d.code;
    EXPECT_EQ(std::string(kFamillesDepart[d.famille].nom), Texte(famille, 20).substr(0, strlen(kFamillesDepart[d.famille].nom)))
        << d.code;
    EXPECT_GT(a->montant1, 0) << d.code;
    EXPECT_EQ(a->montant1, a->montant2) << d.code;
    EXPECT_EQ('O', a->euro) << d.code;
    EXPECT_EQ('S', a->colonne) << d.code;
    if (d.ccam[0]) {
      EXPECT_EQ(ACTE_MARQUE_CCAM, a->marqueCCAM) << d.code;
      EXPECT_EQ(std::string(d.ccam), Texte(a->codeCCAM, 16)) << d.code;
      EXPECT_EQ(a->montant1, a->honoraireCCAM) << d.code;
    } else {
      EXPECT_EQ(std::string(d.lettres), Texte(a->lettreCle, 5).substr(0, strlen(d.lettres))) << d.code;
      EXPECT_EQ(d.coef, a->coef1) << d.code;
    }
    EXPECT_EQ(d.graphique, a->codeGraphique) << d.code;
    EXPECT_EQ(d.sansDent ? 0 : 1, a->nbDents) << d.code;
  }

  /* The fees of the day, from the reference tables. */
  const struct {
    const char *code;
    int32_t montant;
  } tarifs[] = {
      {"C", 2300},       /* NGAP C x 1 */
      {"BDC", 4000},     /* the prevention exam from 2025 */
      {"REST2", 5200},   /* HBMD049, 2025 step */
      {"CCM", 12000},    /* HBLD634 */
      {"DETART", 2892},  /* HBJD001: none recorded for 2025, the 2023 step's */
      {"EXTR", 3344},    /* HBGD036: none since 2019, the first step's */
  };
  for (const auto &t : tarifs) {
    ASSERT_EQ(0, LoadActeParaByCode(t.code)) << t.code;
    EXPECT_EQ(t.montant, GetNactePara()->montant1) << t.code;
  }
  /* The NGAP key letters with their values of the day, for the insurance base. */
  ASSERT_EQ(1, ReadCodeSS("C"));
  EXPECT_EQ(2300, GetCodeSSRecord()->montant[0]);
  ASSERT_EQ(1, ReadCodeSS("BDC"));
  EXPECT_EQ(4000, GetCodeSSRecord()->montant[0]);
}

TEST_F(CatalogueDepartTest, TheFeesAreThoseOfTheDaysStepOrTheLatestBefore)
{
  const struct {
    const char *code;
    PackedDate jour;
    int32_t tarif;
  } ccam[] = {
      {"HBMD049", kJour, 5200},    {"HBMD049", 1240601, 5000}, /* the 2023 step */
      {"HBJD001", kJour, 2892},    {"HBQK002", kJour, 2000},   /* back to the 2023 step */
      {"HBGD036", kJour, 3344},                                /* back to the first step */
      {"HBMD053", 1200601, 0},                                 /* nothing recorded up to then */
      {"HBLD634", 1160101, 0},                                 /* no such code before 2019 */
      {"HBMD049", 1100101, 0},                                 /* before CCAM */
      {"XXXX999", kJour, 0},
  };
  for (const auto &c : ccam) EXPECT_EQ(c.tarif, TarifDepartCcam(c.code, c.jour)) << c.code << " " << c.jour;
  EXPECT_EQ(2300, ValeurDepartLettres("C", kJour));
  EXPECT_EQ(3000, ValeurDepartLettres("BDC", 1240601));
  EXPECT_EQ(4000, ValeurDepartLettres("BDC", kJour));
  EXPECT_EQ(0, ValeurDepartLettres("SC", kJour)) << "ended in 2014";
}

TEST_F(CatalogueDepartTest, AFolderThatHoldsDataIsLeftByteForByte)
{
  /* A folder seeded once, run again as a new process. */
  ASSERT_EQ(CATALOGUE_ECRIT, PoseCatalogueDepart(kJour, NULL, NULL));
  NouveauProcessus();
  const std::map<std::string, std::string> avant = Contenu(data_);
  ASSERT_TRUE(avant.count("PARACT.DAT") && avant.count("FAMACTES.DAT") && avant.count("CODESECU.DAT"));
  EXPECT_EQ(CATALOGUE_LAISSE, PoseCatalogueDepart(kJour, NULL, NULL));
  NouveauProcessus();
  EXPECT_TRUE(avant == Contenu(data_)) << "the second run changed the folder";

  /* A practice's folder without a catalogue: its practice file and a
   * patient file (any data file counts). */
  const std::string autre = inst_->Folder("autre");
  TestInstallation::WritePracticeFile(autre, {"Dupont", "Martin"});
  EcritFichier(autre + "CLIENTS.DAT", "des patients");
  inst_->Setting("DataDir", autre);
  NouveauProcessus();
  const std::map<std::string, std::string> cabinet = Contenu(autre);
  EXPECT_EQ(CATALOGUE_LAISSE, PoseCatalogueDepart(kJour, NULL, NULL));
  NouveauProcessus();
  EXPECT_TRUE(cabinet == Contenu(autre)) << "a folder with data was written to";
}

TEST_F(CatalogueDepartTest, WithTheFileOfPracticesOnlyEveryPracticeGetsIt)
{
  TestInstallation::WritePracticeFile(data_, {"Dupont", "Martin"});
  int actes = 0;
  ASSERT_EQ(CATALOGUE_ECRIT, PoseCatalogueDepart(kJour, &actes, NULL));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((data_ + VIZOVA_TRANSACTION_MARKER).c_str()))
      << "a practice set up here writes its patients in transactions";
  EXPECT_EQ(1, GetFrameState()->cabinetCourant) << "the current practice put back";
  GetFrameState()->cabinetCourant = 2;
  ASSERT_EQ(0, LoadActeParaByCode("REST2"));
  EXPECT_EQ(2, GetNactePara()->cabinet);
  EXPECT_EQ(5200, GetNactePara()->montant1);
  ViderCacheCodeSS();
  EXPECT_EQ(1, ReadCodeSS("C"));
}

TEST_F(CatalogueDepartTest, ActsOfTheCatalogueArePricedOnTheCareRoad)
{
  ASSERT_EQ(CATALOGUE_ECRIT, PoseCatalogueDepart(kJour, NULL, NULL));
  ClientCourant()->numero = 12;
  ClientCourant()->dateNaissance = 800115; /* an adult */
  const struct {
    const char *code;
    char z1, z2;
    int32_t montant;
    int ccam;
  } cas[] = {
      {"REST2", '3', '6', 5200, 1},
      {"C", 0, 0, 2300, 0},
      {"DETART", 0, 0, 2892, 1},
  };
  for (const auto &c : cas) {
    ASSERT_EQ(0, LoadActeParaByCode(c.code)) << c.code;
    soinW ligne;
    memset(&ligne, 0, sizeof ligne);
    ligne.date = kJour;
    soinW2 detail;
    memset(&detail, 0, sizeof detail);
    detail.date = kJour;
    ASSERT_EQ(1, ActP_to_histo(NULL, GetNactePara(), &ligne, &detail, c.z1, c.z2, 0, 0, 'D', 0, 0)) << c.code;
    EXPECT_EQ(c.montant, ligne.montantS) << c.code;
    EXPECT_EQ(0, ligne.montantA + ligne.montantC) << c.code;
    EXPECT_EQ(12, ligne.numPatient) << c.code;
    EXPECT_EQ(GetNactePara()->famille[1] - '0', ligne.famille) << c.code;
    EXPECT_EQ(c.ccam ? 'N' : 'O', ligne.horsCcam) << c.code;
    if (c.z1) {
      EXPECT_EQ(36, ligne.zones[0]) << c.code;
    }
  }
}

}  // namespace
