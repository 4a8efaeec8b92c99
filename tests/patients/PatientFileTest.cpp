/* The patient file and the current patient: creation, load, update and
 * deletion through the entry points, the shared object, patient and dossier
 * numbers, the name search. */
#include <set>

#include "C/patients/NumerosPatient.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIndex.h"
#include "tests/patients/PatientFixtures.h"

using PatientFile = PatientFilesTest;

TEST_F(PatientFile, CreateLoadUpdateDelete)
{
  CLIENTW a = Insert(1, "DUPONT", "jean");
  CLIENTW b = Insert(2, "MARTIN", "élodie");
  ResetPatientCourant();

  ASSERT_EQ(2, LoadPatientCourant(2));
  EXPECT_TRUE(SameBytes(&b, ClientCourant(), CLIENTW_SIZE));
  tag_clie3Indx eb = MakeEntry(b);
  EXPECT_TRUE(SameBytes(&eb, IndexCourant(), CLIE3INDX_SIZE));
  CLIENTW stored;
  ASSERT_TRUE(ReadStored(1, &stored));
  EXPECT_TRUE(SameBytes(&a, &stored, CLIENTW_SIZE));

  /* Update: lock, change, write both. */
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  PUT(ClientCourant()->ville, "Villeurbanne");
  PUT(IndexCourant()->adresse1, "3 PLACE BELLECOUR");
  CLIENTW wanted = *ClientCourant();
  tag_clie3Indx wantedEntry = *IndexCourant();
  ASSERT_EQ(0, UpdateClientAndIndex());
  CloseClientFile();
  ASSERT_TRUE(ReadStored(2, &stored));
  EXPECT_TRUE(SameBytes(&wanted, &stored, CLIENTW_SIZE));
  tag_clie3Indx storedEntry;
  ASSERT_TRUE(ReadStoredEntry(2, &storedEntry));
  EXPECT_TRUE(SameBytes(&wantedEntry, &storedEntry, CLIE3INDX_SIZE));
  EXPECT_TRUE(SameBytes(&wanted, ClientCourant(), CLIENTW_SIZE)); /* re-read into the buffers */

  /* UpdateClientRecord writes the record alone. */
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  ClientCourant()->soldes[1] = 777;
  wanted = *ClientCourant();
  EXPECT_EQ(0, UpdateClientRecord());
  CloseClientFile();
  ASSERT_TRUE(ReadStored(2, &stored));
  EXPECT_TRUE(SameBytes(&wanted, &stored, CLIENTW_SIZE));

  /* Delete: both go, the current patient is cleared. */
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  EXPECT_EQ(0, DeleteClientAndIndex());
  CloseClientFile();
  EXPECT_EQ(0, NumPatientCourant());
  EXPECT_FALSE(ReadStored(2, &stored));
  EXPECT_FALSE(ReadStoredEntry(2, &storedEntry));
  EXPECT_EQ(0, LoadPatientCourant(2));
  EXPECT_EQ(1, LoadPatientCourant(1));
}

TEST_F(PatientFile, NestedOpensShareOneFile)
{
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, OpenClientFile());
  BtrClient *shared = GetPatientsState()->clientFile;
  EXPECT_EQ(0xFFFF, CloseClientFile());
  EXPECT_EQ(shared, GetPatientsState()->clientFile);
  EXPECT_EQ(0, CloseClientFile());
  EXPECT_EQ(nullptr, GetPatientsState()->clientFile);
  EXPECT_EQ(0xFFFF, CloseClientFile()); /* nothing left to release */
  EXPECT_EQ(B_TABLE_NOT_OPEN, ClientBtrOperation(B_GET_FIRST, 0));
  /* The first open made the index too. */
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir_ + "CLIEINDX.DAT").c_str()));
}

TEST_F(PatientFile, LookingAPatientUpOnAnEmptyFolderCreatesNoFile)
{
  PUT(ClientCourant()->nom, "AVANT");
  EXPECT_EQ(0, LoadPatientCourant(12));
  EXPECT_EQ(0, FindClientByDossier("D12"));
  EXPECT_EQ(0, memcmp(ClientCourant()->nom, "AVANT", 5)) << "the current patient stays";
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((dir_ + "*.*").c_str(), &found);
  std::set<std::string> names;
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (found.cFileName[0] != '.') names.insert(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  EXPECT_TRUE(names.empty()) << "the data folder holds " << names.size() << " file(s), first "
                             << (names.empty() ? "" : *names.begin());
}

TEST_F(PatientFile, IndexThatCannotBeOpenedIsNeverTrusted)
{
  CLIENTW a = Insert(1, "DUPONT", "jean");
  ResetPatientsState();
  BtrLibReset();
  ASSERT_TRUE(DeleteFileA((dir_ + "CLIEINDX.DAT").c_str()));
  ASSERT_TRUE(CreateDirectoryA((dir_ + "CLIEINDX.DAT").c_str(), NULL)); /* no index can be made there */
  ASSERT_EQ(1, OpenClientFile());
  EXPECT_EQ(0xFFFF, IndexCourant()->appariement);
  CloseClientFile();
  EXPECT_EQ(0, LoadPatientCourant(1));
  RemoveDirectoryA((dir_ + "CLIEINDX.DAT").c_str());
  (void)a;
}

TEST_F(PatientFile, LoadRefusesARecordAndEntryThatDoNotPair)
{
  CLIENTW a = Insert(1, "DUPONT", "jean");
  CLIENTW b = MakeClient(2, "MARTIN", "paul");
  tag_clie3Indx wrong = MakeEntry(b);
  wrong.appariement ^= 0x5A5A; /* an entry left by another patient of that number */
  Insert(b, &wrong);
  CLIENTW c = MakeClient(3, "LEROY", "anne");
  Insert(c);
  {
    BtrClie3Indx ix(NULL); /* patient 3 loses its entry */
    ASSERT_EQ(0, ix.Open(0, 0));
    tag_clie3Indx e = MakeEntry(c);
    ASSERT_EQ(0, ix.Supprime(e));
  }

  ASSERT_EQ(1, LoadPatientCourant(1));
  for (int32_t n : {2, 3, 4}) {
    EXPECT_EQ(0, LoadPatientCourant(n)) << n;
    /* The buffers still hold patient 1, record and entry together. */
    EXPECT_TRUE(SameBytes(&a, ClientCourant(), CLIENTW_SIZE)) << n;
    tag_clie3Indx ea = MakeEntry(a);
    EXPECT_TRUE(SameBytes(&ea, IndexCourant(), CLIE3INDX_SIZE)) << n;
  }
  EXPECT_EQ(nullptr, GetPatientsState()->clientFile);
}

TEST_F(PatientFile, ResetAndIdentityClear)
{
  Insert(5, "DUPONT", "jean");
  ASSERT_EQ(5, LoadPatientCourant(5));
  GetPatientsState()->payeurFamille = 5;
  GetPatientsState()->finFamille = 1;
  ClearIdentitePatientCourant();
  CLIENTW zero;
  memset(&zero, 0, sizeof zero);
  EXPECT_TRUE(SameBytes(&zero, ClientCourant(), 53));
  EXPECT_EQ(1, ClientCourant()->cabinet);
  tag_clie3Indx zeroEntry;
  memset(&zeroEntry, 0, sizeof zeroEntry);
  EXPECT_TRUE(SameBytes(&zeroEntry, IndexCourant(), 200));
  EXPECT_EQ(5, IndexCourant()->payeur); /* the payer's part stays */
  ResetPatientCourant();
  EXPECT_TRUE(SameBytes(&zero, ClientCourant(), CLIENTW_SIZE));
  EXPECT_EQ(0, GetPatientsState()->payeurFamille);
  EXPECT_EQ(0, GetPatientsState()->finFamille);
}

TEST_F(PatientFile, NewPatientNumbers)
{
  int32_t next = -1;
  EXPECT_EQ(1, GetNouveauNumeroClient(&next)); /* empty file */
  EXPECT_EQ(-1, next);
  Insert(1, "DUPONT", "jean", "17");
  Insert(2, "MARTIN", "paul", "X7");
  ASSERT_EQ(1, LoadPatientCourant(1));
  CLIENTW before = *ClientCourant();
  EXPECT_EQ(3, GetNouveauNumeroClient(&next));
  EXPECT_EQ(-1, next); /* the last record's dossier "X7" is not numeric */
  EXPECT_TRUE(SameBytes(&before, ClientCourant(), CLIENTW_SIZE));
  Insert(999998, "ZOLA", "emile", "41");
  EXPECT_EQ(999999, GetNouveauNumeroClient(&next));
  EXPECT_EQ(42, next);
  Insert(999999, "ZORRO", "diego", "50");

  /* Past the end: from the library's last-record number upward, a number free
   * both as a patient and as a dossier text. */
  long last;
  {
    BtrClient t(NULL);
    ASSERT_EQ(0, t.Open(0, 0));
    last = t.BtrLastEnreg();
  }
  if (last < 1) last = 1;
  /* Make the first candidates unusable: one is a patient, one a dossier. */
  std::set<long> numbers = {1, 2, 999998, 999999}, dossiers = {17, 41, 50};
  Insert((int32_t)(last + 1), "ABEL", "rose", std::to_string(last).c_str());
  numbers.insert(last + 1);
  dossiers.insert(last);
  long expected = last;
  while (numbers.count(expected) || dossiers.count(expected)) expected++;
  ASSERT_EQ(1, LoadPatientCourant(1));
  EXPECT_EQ(expected, GetNouveauNumeroClient(NULL));
  EXPECT_TRUE(SameBytes(&before, ClientCourant(), CLIENTW_SIZE));
}

TEST_F(PatientFile, DossierNumbers)
{
  Insert(1, "DUPONT", "jean", "42");
  Insert(2, "MARTIN", "paul", "ABC");
  for (const char *typed : {"42", "  42", "    42", "42    "}) EXPECT_EQ(1, FindClientByDossier(typed)) << typed;
  EXPECT_EQ(2, FindClientByDossier("ABC"));
  EXPECT_EQ(0, FindClientByDossier("43"));
  EXPECT_EQ(0, NumPatientCourant());

  ASSERT_EQ(2, LoadPatientCourant(2));
  CLIENTW before = *ClientCourant();
  EXPECT_EQ(0, IsDossierLibre("42"));
  EXPECT_EQ(1, IsDossierLibre("43"));
  EXPECT_TRUE(SameBytes(&before, ClientCourant(), CLIENTW_SIZE));
  int unique = -1;
  EXPECT_EQ(1, IsDossierKeyUnique(&unique));
  EXPECT_EQ(1, unique);

  char d[8] = "77";
  EXPECT_EQ(1, AttribueNumeroDossier(d));
  EXPECT_STREQ("77", d); /* free: kept */
  strcpy(d, "42");
  EXPECT_EQ(1, AttribueNumeroDossier(d));
  EXPECT_STREQ("43", d); /* used: the next after the highest */
  d[0] = 0;
  EXPECT_EQ(1, AttribueNumeroDossier(d));
  EXPECT_STREQ("43", d);
  EXPECT_TRUE(SameBytes(&before, ClientCourant(), CLIENTW_SIZE));
}

/* A practice whose file allows several patients with the same dossier text. */
static const BtrKeySeg kNumero[] = {{6, 4, BK_UNSIGNED, 0}};
static const BtrKeySeg kNom[] = {{13, 20, BK_STRING, 0}, {33, 20, BK_STRING, 0}}; /* two segments here */
static const BtrKeySeg kDossier[] = {{0, 6, BK_STRING, 0}};
static const BtrKeyDef kDupKeys[] = {
    {0, 1, kNumero}, {BKF_DUPLICATES | BKF_MODIFIABLE, 2, kNom}, {BKF_DUPLICATES | BKF_MODIFIABLE, 1, kDossier}};
static const BtrFileSpec kDupSpec = {"CLIENTS.DAT", CLIENTW_SIZE, 0, 1, 3, kDupKeys};

TEST_F(PatientFile, BlankDossierFreeOnlyWithDuplicates)
{
  Insert(1, "DUPONT", "jean", "      ");
  EXPECT_EQ(0, IsDossierLibre(""));
  EXPECT_EQ(0, IsDossierLibre("   "));
  ResetPatientsState();
  BtrLibReset();

  dir_ = FreshDataDir("PatientFile-dup");
  Vizova_SetDataDir(dir_.c_str());
  {
    BtrBase t(NULL, &kDupSpec);
    ASSERT_EQ(0, t.Open(0, 0));
  }
  Insert(1, "DUPONT", "jean", "      ");
  int unique = -1;
  EXPECT_EQ(1, IsDossierKeyUnique(&unique));
  EXPECT_EQ(0, unique);
  EXPECT_EQ(1, IsDossierLibre(""));
  EXPECT_EQ(1, IsDossierLibre("1"));
}

TEST_F(PatientFile, NewRecordHasEmptySlots)
{
  CLIENTW c = MakeClient(9, "DUPONT", "jean");
  Insert(c);
  CLIENTW s;
  ASSERT_TRUE(ReadStored(9, &s));
  for (const CorrespSlot &k : s.corresp) EXPECT_EQ(0, k.numero);
  for (int32_t a : s.affilies) EXPECT_EQ(0, a);
  for (int32_t f : s.famille) EXPECT_EQ(0, f);
  for (uint16_t j : s.rdvJour) EXPECT_EQ(0, j);
}

TEST_F(PatientFile, NameSearch)
{
  Insert(1, "DUPONT", "Jean");
  Insert(2, "DUPONT", "Hélène");
  Insert(3, "DUPONT", "Jean-Pierre");
  Insert(4, "DUPONTEL", "Anne");
  /* A long name: its first 20 characters in the record, all of it in the entry. */
  CLIENTW longue = MakeClient(5, "LONGUENOMDEFAMILLEXXYZ", "Marc");
  tag_clie3Indx longueEntry = MakeEntry(longue);
  PUT(longueEntry.nom, "LONGUENOMDEFAMILLEXXYZ");
  Insert(longue, &longueEntry);
  /* A name stored as typed, in small letters and with an accent. */
  Insert(6, "Lefèvre", "Léa");
  /* A name with ligatures: its entry writes them "OE" and "AE". */
  Insert(7, "Lœuvre", "Anne");
  Insert(8, "Cæsar", "Paul");
  struct Case { const char *nom, *prenom; int32_t found; } cases[] = {
      {"dupont", "jean", 1},     /* the case of the name does not matter */
      {"Dupônt", "HELENE", 2},   /* nor its accents */
      {"LEFEVRE", "lea", 6},
      {"lefèvre", "", 6},
      {"DUPONT", "jean", 1},
      {"DUPONT", "HELENE", 2},
      {"DUPONT", "hélène", 2},
      {"DUPONT", "jean pierre", 3},
      {"DUPONT", "JEANPIERRE", 3},
      {"DUPONT", "", 2},  /* any first name: the first in name order (Hélène) */
      {"DUPONT", "paul", 0},
      {"DUPON", "", 0},   /* the name must be equal, not a prefix */
      {"  DUPONT ", "jean", 1},
      {"DUPONTEL", "anne", 4},
      {"LONGUENOMDEFAMILLEXXYZ", "marc", 5}, /* cut to 20 in CLIENTS.DAT */
      {"LOEUVRE", "anne", 7},    /* a ligature typed in its two letters */
      {"Lœuvre", "", 7},         /* or as it was typed */
      {"lœuvre", "ANNE", 7},
      {"CAESAR", "paul", 8},
      {"Cæsar", "", 8},
  };
  for (auto &c : cases) {
    ResetPatientCourant();
    EXPECT_EQ(c.found, FindClientByName(c.nom, c.prenom)) << c.nom << " / " << c.prenom;
    if (c.found) {
      EXPECT_EQ(c.found, NumPatientCourant());
      EXPECT_EQ(c.found, IndexCourant()->numero) << "the entry found goes with the record";
    }
  }
  /* An entry that does not pair with its record is not taken. */
  {
    BtrClie3Indx ix(NULL);
    ASSERT_EQ(0, ix.Open(0, 0));
    tag_clie3Indx e;
    ASSERT_EQ(0, ix.LitParNumero(2, &e));
    e.appariement ^= 1;
    ASSERT_EQ(0, ix.Modif(e));
  }
  EXPECT_EQ(2, FindClientByName("DUPONT", "helene"));
  EXPECT_EQ(0, IndexCourant()->numero);
}
