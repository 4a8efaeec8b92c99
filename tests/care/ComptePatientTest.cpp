/* The patient's account: both balances over fixture SOINS.DAT lines (every
 * kind, both currencies, set-apart lines, the threshold, the tooth marker
 * line), the per-practice sums from the loaded lines, the balancing lines
 * and the accounting change log. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/care/CareServices.h"
#include "C/care/ComptePatient.h"
#include "C/care/HistoTotaux.h"
#include "C/care/LignesSoin.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Montants.h"
#include "C/patients/PatientCourant.h"
#include "res/CareIds.h"
#include "tests/care/ChartLineSetsFixture.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

const int32_t PATIENT = 5;

// Builds a care line of the test patient on a zeroed record. Amounts are in hundredths: 9950 is
// 99,50.
soinW Ligne(char type, char euro, int cabinet, int32_t s, int32_t a, int32_t c, uint8_t flags = 0)
{
  // The date only serves to order the lines: it grows by one at each call and is never set back,
  // so two lines built here never share a date.
  static int32_t date = 1240101;
  soinW l;
  memset(&l, 0, sizeof l);
  memcpy(l.codeActe, "SC12  ", 6);
  l.numPatient = PATIENT;
  l.date = ++date;   /* key 0 order: the order given */
  l.cabinet = (int16_t)cabinet;
  l.montantS = s;
  l.montantA = a;
  l.montantC = c;
  l.flags = flags;
  l.type = type;
  l.numSoin = 1;
  l.marqueObs = 'N';
  l.euro = euro;
  memset(l.libelle, ' ', sizeof l.libelle);
  return l;
}

// The amount fields of this line hold arbitrary bytes, no sums. 0x01020304 alone would add
// 16909060 to a balance, so counting the line by mistake cannot go unnoticed.
soinW Marqueur(void)
{
  soinW l = Ligne('D', 'O', 1, 0x01020304, 0x05060708, 0x090A0B0C);
  memcpy(l.codeActe, "D@n@t@", 6);
  return l;
}

/* Patient 5 over three practices: see the expected balances below. */
std::vector<soinW> LignesPatient(void)
{
  // A braced list is evaluated left to right, so the dates rise in the order written here.
  return {
      Ligne('D', 'O', 1, 10000, 0, 0),
      Ligne('E', 'N', 2, 5000, 0, 0),
      Ligne('P', 'O', 1, 9950, 0, 0),     /* leaves 0,50 owing: under the threshold */
      Ligne('*', 'O', 1, 7777, 0, 0),     /* plan, document, initial: never counted */
      Ligne('F', 'O', 1, 1234, 0, 0),
      Ligne('i', 'O', 1, 999, 0, 0),
      Ligne('D', 'O', 1, 0, 3000, 0, SOIN_FLAG_A_PART),
      Marqueur(),
      Ligne('T', 'O', 3, 0, 0, 2500),
      Ligne('D', 'O', 1, 0, 0, 7000, 0x80), /* a per-tooth copy only exists in the loaded sets */
  };
}

// The six results of a balance in the order of the out parameters: the three amounts S, A, C in
// the former currency, then the same three in euros. Grouping them lets one EXPECT_EQ compare and
// print them all.
struct Six {
  int32_t v[6];
  bool operator==(const Six &o) const { return memcmp(v, o.v, sizeof v) == 0; }
};
std::ostream &operator<<(std::ostream &os, const Six &s)
{
  for (int32_t x : s.v) os << x << " ";
  return os;
}

class ComptePatientTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetPatientsState();
    GetFrameState()->cabinets.nbCabinets = 3;
    // A tolerance of 1,00: the 50 left by 10000 - 9950 falls under it and is cleared.
    GetFrameState()->cabinets.balanceTolerance = 100;
    /* practice 3 linked to the current practice 1 and shared; 2 alone */
    ConstWRecord r[4];
    memset(r, 0, sizeof r);
    // Record 0 is the header with the number of practices; record n describes practice n.
    r[0].header.nbCabinets = 3;
    r[3].cabinet.lien = 1;
    r[3].bytes[459] = 'O';
    char path[MAX_PATH];
    ConstW_Path(path, sizeof path);
    // Creates the file empty, or empties it, and closes it at once, since the records are then
    // written through the path.
    CloseHandle(CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    for (int n = 0; n < 4; n++) ConstW_WriteAt(path, n, &r[n]);
    GetFrameState()->cabinets.current = r[1];
    ASSERT_EQ(1, OpenBtrSoin());
    // The per-tooth copies (0x80) are kept out of the file, as they belong to the loaded sets
    // alone.
    for (const soinW &l : LignesPatient())
      if (!(l.flags & 0x80)) Insere(l);
    // A large line of the next patient: a balance that read past its own patient would show 99999.
    soinW autre = Ligne('D', 'O', 1, 99999, 0, 0);
    autre.numPatient = PATIENT + 1;
    Insere(autre);
    BtrSoinOperation(B_CLOSE, 0);
  }
  void TearDown() override
  {
    LibereLignesSchema();
    ResetPatientsState();
    ResetClock();
    ActeTablesTest::TearDown();
  }
  // Writes through the shared care record, which it overwrites. The care table must be open.
  static void Insere(const soinW &l)
  {
    *GetSoinW() = l;
    ASSERT_EQ(0, InsertSoinCourant());
  }
  static Six Solde(int parCabinet)
  {
    // Starting from 77 makes a result that the calculation forgot to write visible.
    Six s = {{77, 77, 77, 77, 77, 77}};
    int32_t *v = s.v;
    int ok = parCabinet ? CalculSoldePatientCabinet(PATIENT, v, v + 1, v + 2, v + 3, v + 4, v + 5)
                        : CalculSoldePatient(PATIENT, v, v + 1, v + 2, v + 3, v + 4, v + 5);
    EXPECT_EQ(1, ok);
    return s;
  }
  /* The patient's 'S' lines in key order. */
  static std::vector<soinW> LignesSolde(void)
  {
    // The key starts with the patient number, and the rest is zero, so the first read lands on the
    // patient's first line. The walk then stops at the next patient or at the end of the file.
    std::vector<soinW> out;
    EXPECT_EQ(1, OpenBtrSoin());
    memset(GetSoinKey(), 0, 16);
    int32_t p = PATIENT;
    memcpy(GetSoinKey(), &p, 4);
    int st = BtrSoinOperation(B_GET_GE, 0);
    while (st == B_OK && GetSoinW()->numPatient == PATIENT) {
      if (GetSoinW()->type == 'S') out.push_back(*GetSoinW());
      st = BtrSoinOperation(B_GET_NEXT, 0);
    }
    BtrSoinOperation(B_CLOSE, 0);
    return out;
  }
  void PatientCourant(void)
  {
    CLIENTW c = MakeClient(PATIENT, "DURAND", "Marie");
    // The balance fields start at non-zero values, so that a test can see the balancing clear
    // them.
    c.dateSolde = 1240101;
    c.numeroPayeurPage = 3;
    c.soldes[0] = 1;
    c.soldes[1] = 2;
    c.soldes[2] = 3;
    c.enTraitement = 'O';
    *ClientCourant() = c;
    *IndexCourant() = MakeEntry(c);
    // The client must be in the file before LoadPatientCourant can find it by its number.
    ASSERT_EQ(1, OpenClientFile());
    ASSERT_EQ(0, InsertClientAndIndex());
    CloseClientFile();
    ASSERT_EQ(PATIENT, LoadPatientCourant(PATIENT));
  }
  // Reads the client back from the file, not from the current patient in memory, to check what was
  // really saved.
  static CLIENTW Stocke(void)
  {
    CLIENTW c;
    memset(&c, 0, sizeof c);
    BtrClient t(NULL);
    EXPECT_EQ(B_OK, t.Open(0, 0));
    t.EnsureRecordCapacity(CLIENTW_SIZE);
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    int32_t p = PATIENT;
    memcpy(t.KeyBuf, &p, 4);
    EXPECT_EQ(B_OK, t.Index(B_GET_EQUAL, 0, 0));
    memcpy(&c, t.pRec, sizeof c);
    return c;
  }
};

/* The test clock fixed at that local time. */
void Horloge(int an, int mois, int jour, int h, int mi, int se) { SetTestDate(an, mois, jour, h, mi, se); }

/* The loaded performed-care set: the fixture lines as the chart holds them. */
void PoseLignes(const std::vector<soinW> &lignes)
{
  std::vector<LigneHisto> v;
  for (const soinW &s : lignes) {
    LigneHisto l;
    memset(&l, 0, sizeof l);
    l.soin = s;
    // Plan and initial lines do not belong to the performed set. The per-tooth copies stay in, for
    // the sums to skip.
    if (s.type != '*' && s.type != 'i') v.push_back(l);
  }
  PoseLignesSchema(v);
}

}  // namespace

TEST_F(ComptePatientTest, PatientBalanceLeavesOutWhatNeverCountsAndSetApartLines)
{
  // A recognisable record, and below a key filled with 0x5A: the calculation uses both shared
  // buffers and must hand them back unchanged.
  const soinW garde = Ligne('D', 'N', 7, 1, 2, 3);
  *GetSoinW() = garde;
  memset(GetSoinKey(), 0x5A, BTR_KEYBUF_SIZE);
  /* former currency: the 'E' line; euros: the payment settles column 1
   * under the threshold, the 'T' line stays; the set-apart line and the
   * marker line are not counted */
  EXPECT_EQ((Six{{5000, 0, 0, 0, 0, 2500}}), Solde(0));
  EXPECT_EQ(0, memcmp(&garde, GetSoinW(), sizeof garde)) << "the shared line is restored";
  for (int i = 0; i < BTR_KEYBUF_SIZE; i++) ASSERT_EQ(0x5A, (unsigned char)GetSoinKey()[i]) << i;

  /* practices 1 and 3 (linked, shared) only */
  EXPECT_EQ((Six{{0, 0, 0, 0, 0, 2500}}), Solde(1));
}

TEST_F(ComptePatientTest, UnreadableCareFileLeavesTheOutsAlone)
{
  BtrLibReset();
  ResetActeSoinState();
  DeleteFileA((dir_ + "SOINS.DAT").c_str());
  FichierIllisible("SOINS.DAT");
  int32_t v[6] = {7, 7, 7, 7, 7, 7};
  EXPECT_EQ(0, CalculSoldePatient(PATIENT, v, v + 1, v + 2, v + 3, v + 4, v + 5));
  for (int32_t x : v) EXPECT_EQ(7, x);
}

TEST_F(ComptePatientTest, PerPracticeSumsCountSetApartLinesFromTheSetsOrTheFile)
{
  SoldeCabinet items[3];
  EXPECT_EQ(0, SommeSoldesParCabinet(items)) << "sets not loaded";
  // For each practice, the former currency then euros. Practice 1 keeps only the 3000 set apart,
  // its 50 owing being under the tolerance.
  const SoldeCabinet attendu[3] = {{{0, 0, 0}, {0, 3000, 0}}, {{5000, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 2500}}};

  ASSERT_EQ(1, OpenBtrSoin());
  // Unlike the patient balance, this sum is called with the care table already opened by the
  // caller.
  ASSERT_EQ(1, CalculSoldesParCabinet(PATIENT, items));
  BtrSoinOperation(B_CLOSE, 0);
  EXPECT_EQ(0, memcmp(attendu, items, sizeof items));

  /* from the loaded set, where the per-tooth copy is skipped */
  PoseLignes(LignesPatient());
  ASSERT_EQ(1, SommeSoldesParCabinet(items));
  EXPECT_EQ(0, memcmp(attendu, items, sizeof items));
}

TEST_F(ComptePatientTest, BalancingAnswerNoWritesNothing)
{
  PatientCourant();
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, SoldeComptePatient());
  EXPECT_TRUE(LignesSolde().empty());
  EXPECT_EQ('O', Stocke().enTraitement);
}

TEST_F(ComptePatientTest, BalancingWritesOneLinePerPracticeAndCurrency)
{
  // The balancing lines take the day's date, so the clock is fixed to make them predictable.
  Horloge(2024, 3, 15, 10, 0, 0);
  PatientCourant();
  PoseLignes(LignesPatient());
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, SoldeComptePatient());
  // Unlocks the chart state; while it stayed locked, the second balancing below would sum the old
  // loaded lines again.
  LibereLignesSchema();

  std::vector<soinW> s = LignesSolde();
  ASSERT_EQ(3u, s.size());
  // Taken from the running locale, so the expected labels hold under other regional settings.
  const char sep = GetLocaleMontant()->separator;
  const char dev = GetLocaleMontant()->currencySign;
  struct Attendu {
    int cabinet;
    char euro;
    int32_t m[3];
    std::string libelle;
  } attendus[3] = {
      {1, 'O', {0, 3000, 0}, std::string("Solde : 30") + sep + "00 \x80"},
      {2, 'N', {5000, 0, 0}, std::string("Solde : 50") + sep + "00 " + dev},
      {3, 'O', {0, 0, 2500}, std::string("Solde : 25") + sep + "00 \x80"},
  };
  const int32_t jour = MakePackedDate(2024, 3, 15);
  for (int i = 0; i < 3; i++) {
    // Whole records are compared, so a field not set here is expected to be zero.
    soinW e;
    memset(&e, 0, sizeof e);
    memset(e.codeActe, ' ', 6);
    memset(e.lettreCle, ' ', 5);
    e.numPatient = PATIENT;
    e.date = jour;
    e.cabinet = (int16_t)attendus[i].cabinet;
    e.montantS = attendus[i].m[0];
    e.montantA = attendus[i].m[1];
    e.montantC = attendus[i].m[2];
    e.octet43 = 'N';
    e.horsCcam = 'N';
    e.type = 'S';
    e.numSoin = i + 1;
    e.marqueObs = 'N';
    e.euro = attendus[i].euro;
    memset(e.libelle, ' ', 20);
    memcpy(e.libelle, attendus[i].libelle.data(), attendus[i].libelle.size());
    EXPECT_EQ(0, memcmp(&e, &s[i], sizeof e)) << "line " << i << ": " << std::string(s[i].libelle, 20);
  }
  CLIENTW c = Stocke();
  EXPECT_EQ(0, c.dateSolde);
  EXPECT_EQ(0, c.numeroPayeurPage);
  EXPECT_EQ(0, c.soldes[0] | c.soldes[1] | c.soldes[2]);
  EXPECT_EQ('N', c.enTraitement);

  /* The patient balance leaves set-apart lines out while the balancing
   * cleared them too: the 30,00 of the set-apart line now reads as a credit. */
  Six apres = Solde(0);
  // The other columns close: 5000 - 5000 in the former currency, 2500 - 2500 in euros.
  EXPECT_EQ((Six{{0, 0, 0, 0, -3000, 0}}), apres);

  /* A second balancing the same day follows the day's last number. */
  ASSERT_EQ(1, OpenBtrSoin());
  // Practice 2 was brought to zero, so only these 1200 remain to balance there. Numbers 1 to 3
  // being taken that day, the new line gets 4.
  Insere(Ligne('D', 'N', 2, 1200, 0, 0));
  QxMsgScript_Answer(IDYES);
  EXPECT_EQ(1, SoldeComptePatient());
  BtrSoinOperation(B_CLOSE, 0);
  s = LignesSolde();
  ASSERT_GE(s.size(), 4u);
  bool vu = false;
  for (const soinW &l : s)
    if (l.numSoin == 4) {
      vu = true;
      EXPECT_EQ(2, l.cabinet);
      EXPECT_EQ(1200, l.montantS);
    }
  EXPECT_TRUE(vu);
}

TEST(LibelleLigneSolde, CurrencyIsPlacedAndTheLabelCutAt20)
{
  // The amount replaces %s and, in the franc formats, the given sign replaces the question mark.
  // Text after the currency sign is dropped and blanks fill up to 20. With no sign in the format,
  // the cut falls at 20, even inside the amount.
  struct Cas {
    unsigned id;
    const char *format;
    int32_t montant;
    const char *attendu;
  } cas[] = {
      {IDS_SOLDE_FRANC_DU, "Solde : %s ?reste", 1250, "Solde : 12,50 $     "},
      {IDS_SOLDE_FRANC_AVOIR, "Avoir :%s ?", 1250, "Avoir :12,50 $      "},
      {IDS_SOLDE_EURO_DU, "Solde : %s \x80 plus", 1250, "Solde : 12,50 \x80     "},
      {IDS_SOLDE_EURO_AVOIR, "Avoir :%s \x80", 123456789, "Avoir :1234567,89 \x80 "},
      {IDS_SOLDE_EURO_AVOIR, "Un avoir de %s euros", 123456789, "Un avoir de 1234567,"},
  };
  const char sep = GetLocaleMontant()->separator;
  for (const Cas &c : cas) {
    std::string attendu = c.attendu;
    for (char &ch : attendu)
      if (ch == ',') ch = sep;
    // The label has no terminating zero, hence the explicit length when it is compared.
    char out[20];
    LibelleLigneSolde(out, c.id, c.format, '$', c.montant);
    EXPECT_EQ(attendu, std::string(out, 20)) << c.format;
  }
}

TEST_F(ComptePatientTest, LogEntryIsWrittenAtTheEndOfTheFile)
{
  *ClientCourant() = MakeClient(PATIENT, "DURAND", "Marie-Christine-Anne", "A12");
  // One-digit day, month, hour, minute and second, to check that each is padded with a zero.
  Horloge(2024, 3, 5, 9, 7, 3);
  EcritLogCompta("Suppression");
  EcritLogCompta("Seconde");
  HANDLE h = CreateFileA((dir_ + "qxlogcompta.log").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_EXISTING, 0, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  char buf[1024];
  DWORD n = 0;
  ReadFile(h, buf, sizeof buf, &n, NULL);
  CloseHandle(h);
  // An entry opens with a line break and ends without one, so the second follows the first
  // directly.
  const std::string entree = std::string("\r\n05/03/2024 09:07:03 : Suppression\r\n") +
                             "FICHE: 5; DOSSIER:    A12 NOM: DURAND              ; PRENOM: Marie-Christine-Anne";
  const std::string seconde = std::string("\r\n05/03/2024 09:07:03 : Seconde\r\n") +
                              "FICHE: 5; DOSSIER:    A12 NOM: DURAND              ; PRENOM: Marie-Christine-Anne";
  EXPECT_EQ(entree + seconde, std::string(buf, n));

  /* a log that cannot be opened: nothing happens */
  Vizova_SetDataDir((dir_ + "absent\\").c_str());
  EcritLogCompta("perdu");
}
