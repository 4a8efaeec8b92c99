/* Family and payer links: members attached to a payer slot by slot until its
 * lists are full, a member made its own payer again, the family lists of
 * CLIENTS2.DAT, a payer outside the file, the name-order searches, and, with
 * a second process, a refused lock and a payer change killed half-way.
 *
 * The second process is this test program again, started on the test
 * LiensChild.Run with its task in the environment. */
#include <stdlib.h>

#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "res/PatientsIds.h"
#include "tests/patients/PatientFixtures.h"

namespace {

// Attaches patients to payers, detaches them and searches for them, then reads the records back
// from the files to check both sides of each link. Most tests run in one process on the fixture's
// payer, patient 1. The last two start this program again with a task passed through the
// environment variable named here; LiensChild.Run carries it out and signals an event once it has
// reached the wanted state. Only then can the parent kill it, or try to take the lock it holds.
const char kChildVar[] = "TALVO_LIENS_CHILD";

int Contains(const int32_t *slots, int n, int32_t v)
{
  for (int i = 0; i < n; i++)
    if (slots[i] == v) return 1;
  return 0;
}

class LiensPayeur : public PatientFilesTest {
protected:
  // The payer as inserted, kept so that a later test can check that the stored record went back to
  // exactly this.
  CLIENTW payeur_;
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    payeur_ = MakeClient(1, "BERNARD", "Louis", "1");
    PUT(payeur_.adresse1, "4 quai Perrache");
    PUT(payeur_.telephone1, "0472000001");
    Insert(payeur_);
    InsertClients2(1);
  }
  // Reads from the file, not from the current-patient buffer, so it shows what was really written.
  // The record is zeroed first: after a failed read the test is marked failed and the comparisons
  // run on zeros, not on stray memory.
  CLIENTW Stored(int32_t n)
  {
    CLIENTW c;
    memset(&c, 0, sizeof c);
    EXPECT_TRUE(ReadStored(n, &c)) << n;
    return c;
  }
  tag_clie3Indx StoredEntry(int32_t n)
  {
    tag_clie3Indx e;
    memset(&e, 0, sizeof e);
    EXPECT_TRUE(ReadStoredEntry(n, &e)) << n;
    return e;
  }
  // Creates the empty marker file in the test directory and closes it at once; its presence is
  // what counts. The tests that expect a half-done change to be undone call it before the change
  // starts.
  void SetMarker()
  {
    HANDLE h = CreateFileA((dir_ + "Transaction.$$$").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    CloseHandle(h);
  }
};

}  // namespace

// The payer has 5 affiliate slots, 5 family slots and 10 link slots in its extension record, 20 in
// all. Members 2 to 21 fill them in that order, so member 22 is the twenty-first and finds no
// room.
TEST_F(LiensPayeur, MembersFillTheAffiliatesThenTheFamilyThenTheLinksAndTheTwentyFirstIsRefused)
{
  for (int32_t n = 2; n <= 22; n++) {
    CLIENTW m = MakeClient(n, "MEMBRE", ("m" + std::to_string(n)).c_str());
    PUT(m.adresse1, "1 rue Ailleurs");
    // Not zero, so that the 0 read back later shows that attaching a member clears the balance
    // date.
    m.dateSolde = 1240101;
    Insert(m);
  }
  for (int32_t n = 2; n <= 21; n++) {
    // The third argument keeps the member's own address. It is true for even numbers, so member 2
    // keeps "1 rue Ailleurs" and member 3 takes the payer's address.
    ASSERT_EQ(1, rend_nonpayeur(n, 1, n % 2 == 0, FALSE)) << n;
    EXPECT_EQ(n, NumPatientCourant()) << "the member stays current";
  }
  CLIENTW p = Stored(1);
  CLIENTW2 p2 = StoredC2(1);
  // First and last member of each table: 2 to 6 are affiliates, 7 to 11 family, 12 to 21 links. An
  // error of one slot at a boundary shows here.
  struct Case { int32_t member; const char *where; } cases[] = {
      {2, "affiliates"}, {6, "affiliates"}, {7, "family"}, {11, "family"}, {12, "links"}, {21, "links"}};
  for (const Case &c : cases) {
    const std::string where = Contains(p.affilies, 5, c.member) ? "affiliates"
                              : Contains(p.famille, 5, c.member) ? "family"
                              : Contains(p2.liens, 10, c.member) ? "links"
                                                                 : "nowhere";
    EXPECT_EQ(std::string(c.where), where) << "member " << c.member;
  }

  /* A member: the payer's identity, address unless kept, telephone, no balance date. */
  CLIENTW m = Stored(3);
  tag_clie3Indx me = StoredEntry(3), pe = StoredEntry(1);
  EXPECT_EQ(1, m.payeur);
  // The payer's block starting at its number is copied as a whole over the member's block starting
  // at payeur. Both blocks must therefore keep the same layout over PAYEUR_BLOC_SIZE bytes; the
  // index entry follows the same rule with its own size.
  EXPECT_TRUE(SameBytes(&p.numero, &m.payeur, PAYEUR_BLOC_SIZE));
  EXPECT_TRUE(SameBytes(&pe.numero, &me.payeur, INDEX_PAYEUR_SIZE));
  EXPECT_EQ(std::string("4 quai Perrache"), std::string(m.adresse1, 15)) << "address taken (not kept)";
  EXPECT_EQ(std::string("0472000001"), std::string(m.telephone1, 10));
  EXPECT_EQ(0, m.dateSolde);
  EXPECT_EQ(std::string("1 rue Ailleurs"), std::string(Stored(2).adresse1, 14)) << "address kept";

  /* The twenty-first: message 161, nothing written. */
  CLIENTW avant22 = Stored(22);
  // Taken before the call, this copy and the payer's records read above let the test check byte by
  // byte that the refusal wrote to neither side.
  BoxScript box({IDOK});
  EXPECT_EQ(0, rend_nonpayeur(22, 1, FALSE, FALSE));
  std::vector<QxMsgShown> shown = box.End();
  ASSERT_EQ(1u, shown.size());
  char text[256];
  ASSERT_LT(0, LoadStringA(LoadTestResources(), IDS_FAMILLE_PLEINE, text, sizeof text));
  EXPECT_EQ(std::string(text), shown[0].text);
  CLIENTW apres = Stored(1);
  EXPECT_TRUE(SameBytes(&p, &apres, CLIENTW_SIZE));
  CLIENTW2 apres2 = StoredC2(1);
  EXPECT_TRUE(SameBytes(&p2, &apres2, sizeof p2));
  CLIENTW m22 = Stored(22);
  EXPECT_TRUE(SameBytes(&avant22, &m22, CLIENTW_SIZE));
  EXPECT_EQ(22, NumPatientCourant());
}

TEST_F(LiensPayeur, RendPayeurFreesAMemberFromItsPayerAndEmptiesAPayersTables)
{
  for (int32_t n = 2; n <= 4; n++) Insert(MakeClient(n, "MEMBRE", "Eve"));
  InsertClients2(3);
  for (int32_t n = 2; n <= 4; n++) ASSERT_EQ(1, rend_nonpayeur(n, 1, TRUE, TRUE));

  /* A member becomes its own payer; its payer lists it no more. */
  ASSERT_EQ(1, rend_payeur(3));
  CLIENTW m = Stored(3), p = Stored(1);
  tag_clie3Indx me = StoredEntry(3);
  EXPECT_EQ(3, m.payeur);
  // Being its own payer means that the payer block repeats the patient's own identity, in the
  // record and in the index entry alike, and not just that payeur equals the patient's number.
  EXPECT_TRUE(SameBytes(&m.numero, &m.payeur, PAYEUR_BLOC_SIZE));
  EXPECT_TRUE(SameBytes(&me.numero, &me.payeur, INDEX_PAYEUR_SIZE));
  EXPECT_FALSE(Contains(p.affilies, 5, 3));
  EXPECT_TRUE(Contains(p.affilies, 5, 2));

  /* The payer itself: its tables emptied, its members' records untouched. */
  CLIENTW membre = Stored(2);
  ASSERT_EQ(1, rend_payeur(1));
  p = Stored(1);
  for (int32_t s : p.affilies) EXPECT_EQ(0, s);
  CLIENTW apres = Stored(2);
  EXPECT_TRUE(SameBytes(&membre, &apres, CLIENTW_SIZE));
  EXPECT_EQ(1, NumPatientCourant());
}

TEST_F(LiensPayeur, APayerOutsideTheFileIsStoredWithNumberZeroAndNeverOffered)
{
  Insert(MakeClient(2, "ARNAUD", "Jules"));
  Insert(MakeClient(3, "CARON", "Lea"));
  FamilleMembre identite;
  memset(&identite, ' ', sizeof identite);
  identite.numero = 77; /* not read */
  PUT(identite.civilite, "M");
  PUT(identite.nom, "EXTERIEUR");
  char part[INDEX_PAYEUR_SIZE];
  memset(part, ' ', sizeof part);
  // The payer part is a raw block laid out as in the index entry. Byte 34 is where the name goes,
  // and it is read back below as payeurNom.
  memcpy(part + 34, "EXTERIEUR", 9);
  ASSERT_EQ(1, rend_nonpayeur_horsfichier(2, &identite, part));
  CLIENTW m = Stored(2);
  tag_clie3Indx me = StoredEntry(2);
  EXPECT_EQ(0, m.payeur);
  EXPECT_EQ(std::string("EXTERIEUR"), std::string(m.payeurNom, 9));
  EXPECT_EQ(0, me.payeur);
  EXPECT_EQ(std::string("EXTERIEUR"), std::string(me.payeurNom, 9));

  /* The walk in name order offers the own payers only: BERNARD, CARON. */
  std::vector<int32_t> offered;
  // Passing 0 starts the walk at the near end, and a result of 0 ends it. The limit of 10 stops
  // the loop if the walk ever went round in circles. ARNAUD sorts first but has payer 0, not
  // itself, so it is skipped.
  for (int32_t n = GetPayeurSuivant(0); n && offered.size() < 10; n = GetPayeurSuivant(n)) offered.push_back(n);
  EXPECT_EQ((std::vector<int32_t>{1, 3}), offered);
  offered.clear();
  for (int32_t n = GetPayeurPrecedent(0); n && offered.size() < 10; n = GetPayeurPrecedent(n)) offered.push_back(n);
  EXPECT_EQ((std::vector<int32_t>{3, 1}), offered);
}

// Each kind of search accepts different patients: "libre" wants one who is neither a member nor a
// payer with members, "c2" an insured person with an extension record, "payeur" a patient who is
// its own payer.
TEST_F(LiensPayeur, SearchesSkipPatientsNotAcceptedAndLeaveTheCurrentPatient)
{
  Insert(MakeClient(2, "DUBOIS", "Marc"));
  Insert(MakeClient(3, "DUCHENE", "Anne"));
  Insert(MakeClient(4, "DURAND", "Paul"));
  Insert(MakeClient(5, "DUVAL", "Rose"));
  ASSERT_EQ(1, rend_nonpayeur(2, 1, TRUE, TRUE)); /* DUBOIS: a member */
  ASSERT_EQ(1, rend_nonpayeur(5, 4, TRUE, TRUE)); /* DURAND: a payer with a member */
  InsertClients2(3, "01");                        /* DUCHENE: not the insured person */
  InsertClients2(4);
  // The current patient is one that no search below returns, so a search that wrongly loaded its
  // result would show in the snapshots.
  ASSERT_EQ(5, LoadPatientCourant(5));
  PatientSnapshot avant;
  SavePatientSnapshot(&avant);

  // With "DU", the free search passes over DUBOIS, a member, and stops at DUCHENE (3). The "c2"
  // search also passes over DUCHENE, whose quality is "01", and stops at DURAND (4). Trailing
  // blanks and tabs do not count, and a blank name finds nothing in "c2". "A" gives BERNARD: the
  // payer search takes the first accepted name at or after the text, not only names that begin
  // with it.
  struct Case { const char *fn, *nom; int32_t expected; } cases[] = {
      {"libre", "DU", 3},  {"libre", "DUR", 0},     {"libre", "DX", 0}, {"libre", "DU  \t", 3},
      {"c2", "DU", 4},     {"c2", "", 0},           {"c2", "   ", 0},   {"payeur", "DUC", 3},
      {"payeur", "DUR", 4}, {"payeur", "DUVAL", 0}, {"payeur", "A", 1},
  };
  for (const Case &c : cases) {
    PatientSnapshot f;
    const std::string fn = c.fn;
    int32_t n = fn == "libre" ? FindPatientLibreByName(c.nom, &f)
                : fn == "c2"  ? FindPayeurClients2ByName(c.nom, &f)
                              : FindPayeurByName(c.nom, &f);
    EXPECT_EQ(c.expected, n) << c.fn << " '" << c.nom << "'";
    if (n) {
      EXPECT_EQ(n, f.client.numero);
      EXPECT_EQ(n, f.indx.numero) << "its index entry too";
    }
  }
  PatientSnapshot apres;
  SavePatientSnapshot(&apres);
  EXPECT_TRUE(SameBytes(&avant, &apres, sizeof avant)) << "the current patient is untouched";

  /* Without buffers of its own, the patient found becomes current. */
  EXPECT_EQ(4, GetPatientLibrePrecedent(0) ? GetPayeurClients2Suivant(3) : -1);
  EXPECT_EQ(4, NumPatientCourant());
  EXPECT_EQ(4, IndexCourant()->numero);
}

TEST_F(LiensPayeur, TheFamilyListsOfTheExtensionRecords)
{
  for (int32_t n = 2; n <= 4; n++) {
    Insert(MakeClient(n, "FAMILLE", "Ida"));
    InsertClients2(n);
  }
  /* 3 moves from payer 4 to payer 1. */
  ASSERT_EQ(1, RattachePatientAuPayeur(3, 4));
  ASSERT_EQ(1, RattachePatientAuPayeur(3, 1));
  EXPECT_EQ(1, StoredC2(3).famille[0]);
  // Slot 0 of a payer's list holds the payer itself and the members start at slot 1. This is why
  // the search in the former payer's list skips the first slot and covers the 19 others.
  EXPECT_EQ(1, StoredC2(1).famille[0]);
  EXPECT_EQ(3, StoredC2(1).famille[1]);
  EXPECT_FALSE(Contains(StoredC2(4).famille + 1, 19, 3)) << "the former payer drops it";

  /* (p, p): an empty list and the quality of the insured person. */
  {
    BtrClients2 t(NULL);
    ASSERT_EQ(B_OK, t.Open(0, 0));
  }
  // Patient 2 joins first, so that payer 4 has a list to empty when it is attached to itself.
  ASSERT_EQ(1, RattachePatientAuPayeur(2, 4));
  ASSERT_EQ(1, RattachePatientAuPayeur(4, 4));
  CLIENTW2 r = StoredC2(4);
  for (int32_t s : r.famille) EXPECT_EQ(0, s);
  EXPECT_EQ(std::string("00"), std::string(r.qualite, 2));

  /* The current patient's tests. */
  ASSERT_EQ(1, LoadPatientCourant(1));
  EXPECT_TRUE(HasMembreFamilleClients2());
  EXPECT_FALSE(IsFamilleClients2Pleine());
  EXPECT_TRUE(IsPayeurClients2Disponible());
  EXPECT_EQ(1, Clients2Courant()->numero) << "the buffer holds the current patient's record";
}

TEST_F(LiensPayeur, AFullFamilyListRefusesANewMemberAndWritesNothing)
{
  // The payer and the 19 numbers from 100 to 118 make 20 entries, the whole list. The test inserts
  // no patients for these numbers; only the slots being taken matters.
  std::vector<int32_t> pleine = {1};
  for (int32_t n = 100; n < 119; n++) pleine.push_back(n);
  BtrClients2 t(NULL);
  {
    /* payer 1's list: itself and 19 members */
    ASSERT_EQ(B_OK, t.Open(0, 0));
    ASSERT_TRUE(t.EnsureRecordCapacity(CLIENTW2_FIXED));
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    int32_t one = 1;
    memcpy(t.KeyBuf, &one, 4);
    // The read by number comes first because an update rewrites the record the table is positioned
    // on. The key buffer is zeroed before the number goes into its first 4 bytes, so no earlier
    // key remains behind it.
    ASSERT_EQ(B_OK, t.Index(B_GET_EQUAL, 0, 0));
    CLIENTW2 *r = (CLIENTW2 *)t.pRec;
    for (size_t i = 0; i < pleine.size(); i++) r->famille[i] = pleine[i];
    ASSERT_EQ(B_OK, t.Index(B_UPDATE, 0, 0));
  }
  Insert(MakeClient(2, "NOUVEAU", "Tom"));
  // The member starts with 9 in its own list, so a refusal that had already written the member's
  // side would be visible.
  InsertClients2(2, "00", {9});
  CLIENTW2 avant1 = StoredC2(1), avant2 = StoredC2(2);
  ASSERT_EQ(1, LoadPatientCourant(1));
  EXPECT_TRUE(IsFamilleClients2Pleine());
  EXPECT_FALSE(IsPayeurClients2Disponible());
  BoxScript box({IDOK});
  EXPECT_EQ(0, RattachePatientAuPayeur(2, 1));
  EXPECT_EQ(1u, box.End().size());
  CLIENTW2 apres1 = StoredC2(1), apres2 = StoredC2(2);
  EXPECT_TRUE(SameBytes(&avant1, &apres1, sizeof avant1));
  EXPECT_TRUE(SameBytes(&avant2, &apres2, sizeof avant2)) << "the member does not name the payer";
}

/* ---- two processes ---- */

namespace {

const char kEvents[] = "TalvoLiensTest";

// Parent and child must arrive at the same name, so it is built from the parent's process id,
// which the child receives with its task.
std::string EventName(DWORD parent, const char *what) { return EvenementDeuxPostes(kEvents, parent, what); }

HANDLE g_ready;
// Counts calls of the hook in the child process, where it starts at 0.
int g_ecritures;

/* The second patient's write of a payer change: the first one is written
 * inside the transaction, this one waits to be killed. */
void SecondPatientThenWait(void)
{
  if (++g_ecritures < 2) return;
  SetEvent(g_ready);
  Sleep(INFINITE);
}

}  // namespace

// An ordinary run of the whole program has no task in the environment, so this test is skipped. As
// the second process it opens events by name, which works only if they already exist: the parent
// has to create them before starting it.
TEST(LiensChild, Run)
{
  TacheSecondPoste t;
  if (!LitTacheSecondPoste(kChildVar, &t)) GTEST_SKIP() << "runs only as the second process of the two-process tests";
  const std::string &task = t.task;
  const DWORD parent = t.parent;
  g_ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName(parent, "ready").c_str());
  ASSERT_NE(nullptr, g_ready);
  if (task == "kill-change") {
    // The hook goes in before the change, so that the payer's write is counted as the first and
    // patient 2's as the second.
    GetPatientsState()->apresIndex = SecondPatientThenWait;
    rend_nonpayeur(2, 1, FALSE, FALSE); /* killed while writing patient 2 */
  } else if (task == "hold-lock") {
    ASSERT_EQ(2, LoadPatientCourant(2));
    ASSERT_EQ(1, OpenClientFile());
    ASSERT_EQ(1, LockClientRecord());
    // The release event is opened before the parent is told that the lock is held, so a failure to
    // open it ends the child without a false signal.
    HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, EventName(parent, "release").c_str());
    ASSERT_NE(nullptr, release);
    SetEvent(g_ready);
    // The wait is limited to 60 seconds, so the child gives up the lock and ends even if the
    // parent never signals.
    WaitForSingleObject(release, 60000);
    CloseClientFile();
  }
}

namespace {

// Adds member 2 to the payer of the base fixture and prepares a second process that works on the
// same files. The member is not yet attached when a test starts.
class LiensDeuxPostes : public LiensPayeur {
protected:
  SecondPoste poste_;
  CLIENTW membre_;
  void SetUp() override
  {
    LiensPayeur::SetUp();
    membre_ = MakeClient(2, "MEMBRE", "Zoe");
    Insert(membre_);
    InsertClients2(2);
    // The inserts are finished first; then this process drops its patient state and its file
    // library state before another process uses the files.
    ResetPatientsState();
    BtrLibReset();
    poste_.Ouvre(kEvents);
  }
  void TearDown() override
  {
    // The second process is dealt with first, before the base fixture takes its own state down.
    poste_.Ferme();
    LiensPayeur::TearDown();
  }
  void Start(const char *task) { poste_.Demarre("LiensChild.Run", kChildVar, task, dir_); }
};

}  // namespace

TEST_F(LiensDeuxPostes, APayerChangeKilledBetweenItsTwoPatientsLeavesBothAsBefore)
{
  SetMarker();
  // Index entries are captured as stored, before the child starts, because the fixture keeps
  // copies of the client records only.
  tag_clie3Indx payeurE = StoredEntry(1), membreE = StoredEntry(2);
  Start("kill-change");
  poste_.Tue();
  CLIENTW p = Stored(1), m = Stored(2);
  tag_clie3Indx pe = StoredEntry(1), me = StoredEntry(2);
  EXPECT_TRUE(SameBytes(&payeur_, &p, CLIENTW_SIZE)) << "the payer as before";
  EXPECT_TRUE(SameBytes(&membre_, &m, CLIENTW_SIZE)) << "the member as before";
  EXPECT_TRUE(SameBytes(&payeurE, &pe, CLIE3INDX_SIZE));
  EXPECT_TRUE(SameBytes(&membreE, &me, CLIE3INDX_SIZE));

  /* The same change run whole here is kept. */
  ASSERT_EQ(1, rend_nonpayeur(2, 1, FALSE, FALSE));
  EXPECT_EQ(1, Stored(2).payeur);
  EXPECT_TRUE(Contains(Stored(1).affilies, 5, 2));
}

TEST_F(LiensDeuxPostes, ALockRefusedChangesNothingAndAnswersZero)
{
  SetMarker();
  Start("hold-lock");
  BtrLibSetTimeouts(300, 50);
  CLIENTW avant = Stored(2);
  // The answer "no" to the retry question ends the attempt, so one box is expected and the call
  // returns 0.
  BoxScript box({IDNO});
  EXPECT_EQ(0, rend_payeur(2));
  EXPECT_EQ(1u, box.End().size()) << "the retry question";
  CLIENTW apres = Stored(2);
  EXPECT_TRUE(SameBytes(&avant, &apres, CLIENTW_SIZE));
  BoxScript box2({IDNO});
  // Here the payer's record is written before the member's lock is refused. The marker set at the
  // start puts both writes in one transaction, so the slot already taken by patient 2 disappears
  // again.
  EXPECT_EQ(0, rend_nonpayeur(2, 1, FALSE, FALSE));
  box2.End();
  CLIENTW p = Stored(1);
  EXPECT_FALSE(Contains(p.affilies, 5, 2)) << "the payer's write was undone with the member's refusal";
}
