/* Next and previous patient in name, dossier and family order, and the family list. */
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientNavigation.h"
#include "tests/patients/PatientFixtures.h"

/* In name order: 1 ABEL, 2 BRUN (payer of 4 and 5), 3 CARON (archived),
 * 4 DUBOIS, 5 DURAND, 6 FAURE. In dossier order: 6, 2, 3, 1, 4, 5. */
class Navigation : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    Insert(1, "ABEL", "rose", "30");
    CLIENTW brun = MakeClient(2, "BRUN", "marc", "10");
    brun.affilies[0] = 4;
    brun.affilies[1] = 123456; /* beyond the family range */
    brun.famille[0] = 5;
    brun.famille[1] = 4;       /* named twice */
    Insert(brun);
    CLIENTW caron = MakeClient(3, "CARON", "luc", "20");
    caron.archive = 'A';
    Insert(caron);
    CLIENTW dubois = MakeClient(4, "DUBOIS", "lea", "40");
    dubois.payeur = 2;
    Insert(dubois);
    CLIENTW durand = MakeClient(5, "DURAND", "tom", "50");
    durand.payeur = 2;
    Insert(durand);
    Insert(6, "FAURE", "eve", "5");
    ResetPatientCourant();
  }
  /* The patients reached by repeated steps, the answers alongside. */
  std::vector<int32_t> Walk(int next, int steps, std::vector<int> *answers = NULL)
  {
    std::vector<int32_t> seen;
    for (int i = 0; i < steps; i++) {
      int r = next ? PatientSuivant() : PatientPrecedent();
      if (answers) answers->push_back(r);
      seen.push_back(NumPatientCourant());
      EXPECT_EQ(NumPatientCourant(), IndexCourant()->numero) << "the entry follows the record";
    }
    return seen;
  }
};

TEST_F(Navigation, NameOrder)
{
  std::vector<int> answers;
  EXPECT_EQ((std::vector<int32_t>{1, 2, 4, 5, 6, 6}), Walk(1, 6, &answers));
  EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 1, 0}), answers); /* the last stays current */
  EXPECT_EQ((std::vector<int32_t>{5, 4, 2, 1, 1}), Walk(0, 5));
  ResetPatientCourant();
  EXPECT_EQ((std::vector<int32_t>{6, 5}), Walk(0, 2)); /* from no patient: the last */
}

TEST_F(Navigation, DossierOrder)
{
  SetOrdreNavigation(ORDRE_DOSSIER);
  EXPECT_EQ((std::vector<int32_t>{6, 2, 1, 4, 5, 5}), Walk(1, 6));
  EXPECT_EQ((std::vector<int32_t>{4, 1, 2, 6, 6}), Walk(0, 5));
}

TEST_F(Navigation, FamilyPayerFollowsTheStep)
{
  Walk(1, 2); /* 1, then 2 */
  EXPECT_EQ(2, GetPatientsState()->payeurFamille);
  Walk(1, 1); /* 4: no family of its own */
  EXPECT_EQ(0, GetPatientsState()->payeurFamille);
}

TEST_F(Navigation, FamilyOrder)
{
  SetOrdreNavigation(ORDRE_FAMILLE);
  ASSERT_EQ(1, LoadPatientCourant(1));
  /* 1 has no family: the step goes on to the next payer, whose walk begins. */
  EXPECT_EQ(0, PatientSuivant());
  EXPECT_EQ(2, NumPatientCourant());
  EXPECT_EQ(2, GetPatientsState()->payeurFamille);
  PatientSuivant();
  EXPECT_EQ(4, NumPatientCourant());
  PatientSuivant();
  EXPECT_EQ(5, NumPatientCourant()); /* the last member: the walk ends */
  EXPECT_EQ(1, GetPatientsState()->finFamille);
  PatientSuivant();
  int32_t after = NumPatientCourant();
  EXPECT_TRUE(after != 2 && after != 4 && after != 5) << after;
  EXPECT_EQ(after, IndexCourant()->numero);

  /* Backwards from the payer: the last member, the one before, the payer, then out. */
  ASSERT_EQ(2, LoadPatientCourant(2));
  ASSERT_EQ(2, GetPayeurIfFamille());
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; i++) {
    PatientPrecedent();
    seen.push_back(NumPatientCourant());
  }
  EXPECT_EQ((std::vector<int32_t>{5, 4, 2, 1}), seen);

  /* No current patient: the general walk runs. */
  ResetPatientCourant();
  EXPECT_EQ(1, PatientSuivant());
  EXPECT_EQ(1, NumPatientCourant());
}

TEST_F(Navigation, FamilyList)
{
  ASSERT_EQ(2, LoadPatientCourant(2));
  int32_t liste[FAMILLE_MAX];
  ASSERT_EQ(3, ListeFamillePatient(liste));
  EXPECT_EQ(2, liste[0]);
  EXPECT_EQ(4, liste[1]);
  EXPECT_EQ(5, liste[2]);
  EXPECT_TRUE(HasAyantsDroit());
  ASSERT_EQ(1, LoadPatientCourant(1));
  EXPECT_FALSE(HasAyantsDroit());
  EXPECT_EQ(0, GetPayeurIfFamille());

  /* The members with their entries; an archived member is left out. */
  ASSERT_EQ(5, LoadPatientCourant(5));
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  ClientCourant()->archive = 'A';
  ASSERT_EQ(0, UpdateClientAndIndex());
  CloseClientFile();
  ASSERT_EQ(4, LoadPatientCourant(4));
  CLIENTW before = *ClientCourant();
  FamilleMembre m[FAMILLE_MAX];
  tag_clie3Indx e[FAMILLE_MAX];
  ASSERT_EQ(2, GetFamilleClients(m, e));
  EXPECT_EQ(2, m[0].numero);
  EXPECT_EQ(std::string("BRUN"), std::string(m[0].nom, 4));
  EXPECT_EQ(2, e[0].numero);
  EXPECT_EQ(4, m[1].numero);
  EXPECT_EQ(4, e[1].numero);
  EXPECT_TRUE(SameBytes(&before, ClientCourant(), CLIENTW_SIZE)); /* reloaded */
}
