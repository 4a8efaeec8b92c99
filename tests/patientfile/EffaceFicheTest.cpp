/* The deletion and the archiving of a patient file: the order of the
 * deletion's steps, each refusal and another workstation's lock changing
 * nothing, with and without the transaction marker; the appointments
 * removed by mode and practice with their log records; archiving, dialog
 * 199 bringing a patient back; the quote dates. */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patientfile/AgendaLog.h"
#include "C/patientfile/EffaceFiche.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsFrameLink.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/RdvPatient.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "maker/qxbtrcl/BtrStore.h"
#include "maker/qxnet/qxnet.h"
#include "res/PatientDeleteIds.h"
#include "res/PatientsIds.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/AgendaFixture.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

// Steps named by the probe and calls made through the modules link go into this one list, so their
// relative order can be checked.
std::vector<std::string> g_etapes;
// What the scripted modules answer: the balance, and 1 or 0 for the password. SetUp puts both
// back, and tests change them before the call.
int32_t g_solde = 0;
int g_motDePasse = 1;
std::vector<int> g_transactions;

void Sonde(const char *etape) { g_etapes.push_back(etape); }
// Fills all six results, so none is left undefined; the test's balance travels in the fourth
// alone.
int Solde(int32_t, int32_t *f1, int32_t *f2, int32_t *f3, int32_t *e1, int32_t *e2, int32_t *e3)
{
  *f1 = *f2 = *f3 = *e2 = *e3 = 0;
  *e1 = g_solde;
  return 1;
}
int MotDePasse(HWND, int) { return g_motDePasse; }
// The "lien" entries show that the module function itself was called, next to the probe's name for
// the step that calls it.
int Soins(void) { g_etapes.push_back("lien soins"); return 1; }
int Dessins(void) { g_etapes.push_back("lien dessins"); return 1; }
void Devis(void) { g_etapes.push_back("lien devis"); }
int Images(void) { g_etapes.push_back("lien images"); return 1; }
// Records the operation and reports success with 0, without starting a transaction.
int Transaction(int operation)
{
  g_transactions.push_back(operation);
  return 0;
}

// The table is static, so the pointer stays valid after the call. Functions not set here stay
// null, and a test that needs more of them works on a copy.
const FicheModulesLink *Liens()
{
  static FicheModulesLink l = {};
  l.calculSoldePatient = Solde;
  l.checkPraticienPassword = MotDePasse;
  l.effaceTouslesSoins = Soins;
  l.effaceDessinPatient = Dessins;
  l.effaceDevisPatient = Devis;
  l.deletePatientRadioFolders = Images;
  return &l;
}

// The environment variable that turns a run of this program into the second process, and the name
// of the events both sides use. Parent and child read the same two constants.
const char kChildVar[] = "TALVO_EFFACE_CHILD";
const char kEvents[] = "TalvoEffaceTest";

/* An appointment of chair 1 at `heure` o'clock for 30 minutes. */
AgendaRdv Rdv(int heure, int32_t patient) { return RdvDe(1, heure * 60, 30, patient, patient == 5 ? "MARTIN" : "AUTRE"); }
// A day with four fixed head values, which the log record test expects to find again in the record
// of a removal.
std::vector<char> Jour(uint16_t jour, const std::vector<AgendaRdv> &rdvs, int compte = -1)
{
  static const uint16_t kTete[4] = {11, 22, 33, 44};
  return JourDeRdvs(jour, rdvs, compte, kTete);
}
/* The patients of a stored day. */
std::vector<int32_t> Patients(int cabinet, uint16_t jour)
{
  std::vector<char> d = LitJour(cabinet, jour);
  std::vector<int32_t> r;
  // A record shorter than the head, or none at all, gives an empty list.
  if (d.size() < AGENDA_JOUR_TETE) return r;
  int16_t n;
  memcpy(&n, d.data() + AGENDA_NOMBRE, 2);
  // Stops at the stored count or at the end of the bytes, whichever comes first, so a count too
  // high for the record does not read past it.
  for (int i = 0; i < n && AGENDA_JOUR_TETE + AGENDA_RDV_SIZE * (i + 1) <= (int)d.size(); i++) {
    AgendaRdv a;
    memcpy(&a, d.data() + AGENDA_JOUR_TETE + AGENDA_RDV_SIZE * i, sizeof a);
    r.push_back(a.patient);
  }
  return r;
}
// Reads a practice's log from first to last by key 0. A log that cannot be opened gives an empty
// list, so a practice where nothing was logged counts 0.
std::vector<AgendaLogRecord> Journal(int cabinet)
{
  std::vector<AgendaLogRecord> r;
  BtrLogAgenda t(cabinet, NULL);
  if (t.Open(0, 0) != B_OK) return r;
  for (int st = t.Index(B_GET_FIRST, 0, 0); st == B_OK; st = t.Index(B_GET_NEXT, 0, 0)) {
    AgendaLogRecord l;
    memcpy(&l, t.pRec, sizeof l);
    r.push_back(l);
  }
  return r;
}

class EffaceFicheTest : public ScriptedTest {
protected:
  std::string dir_;
  void SetUp() override
  {
    ScriptedTest::SetUp();
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name form the folder name, so two tests do not work in the same data.
    Dossier((std::string(t->test_suite_name()) + "-" + t->name()).c_str());
    InstallPatientsInFrame();
    SetTestDate(2024, 6, 12, 10);
    SetFicheModulesLink(Liens());
    SetEffacementSonde(Sonde);
    SetPatientTransCall(Transaction);
    // Emptied after Dossier, so that what preparing the folder recorded is not taken for the work
    // of the code under test.
    g_etapes.clear();
    g_transactions.clear();
    g_solde = 0;
    g_motDePasse = 1;
    Qxnet_ViderNotificationsPatient();
  }
  void TearDown() override
  {
    SetFicheModulesLink(NULL);
    SetEffacementSonde(NULL);
    SetPatientTransCall(NULL);
    ResetPatientsState();
    BtrLibReset();
    ResetClock();
    Vizova_Reset(nullptr);
    Vizova_SetDataDir(NULL);
    ScriptedTest::TearDown();
  }
  /* A new data folder with two practices and patients 5 (the one deleted)
   * and 6, patient 5 current. */
  void Dossier(const char *nom)
  {
    // Patient state and open files belong to the previous folder, so both are dropped before the
    // library is pointed at the new one. Tests call Dossier again for each case that needs
    // untouched data.
    ResetPatientsState();
    BtrLibReset();
    dir_ = FreshDataDir(nom);
    Vizova_Reset(nullptr);
    Vizova_SetDataDir(dir_.c_str());
    Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un", "Cabinet deux"}).c_str());
    SetPatientTransCall(Transaction);  /* the patient state starts afresh */
    InsertPatientFixture(MakeClient(5, "MARTIN", "Paul", "5"));
    InsertPatientFixture(MakeClient(6, "DURAND", "Claire", "6"));
    ASSERT_EQ(5, LoadPatientCourant(5));
  }
  static bool Stocke(int32_t n)
  {
    // Reads the stored record and not the current patient in memory, so it shows what really
    // reached the file.
    CLIENTW c;
    return LitClientStocke(n, &c) != 0;
  }
  static bool DansIndex(int32_t n)
  {
    BtrClie3Indx t(NULL);
    tag_clie3Indx e;
    return t.Open(0, 0) == B_OK && t.LitParNumero(n, &e) == B_OK;
  }
  // True once the first deleting step has run. The steps before it are questions and the lock, so
  // false means that nothing had been deleted yet.
  static bool AEfface() { return std::find(g_etapes.begin(), g_etapes.end(), "DeleteObservPatient") != g_etapes.end(); }
};

}  // namespace

TEST_F(EffaceFicheTest, DeletesInOrderWithAndWithoutTheMarker)
{
  for (int marqueur = 0; marqueur < 2; marqueur++) {
    SCOPED_TRACE(marqueur ? "with Transaction.$$$" : "without the marker");
    Dossier(marqueur ? "efface-marqueur" : "efface-sans");
    if (marqueur) {
      // The marker lies in the data folder, so it is created after Dossier has made a new one.
      ASSERT_TRUE(Vizova_CreateTransactionMarker(dir_.c_str()));
    }
    g_etapes.clear();
    g_transactions.clear();
    Qxnet_ViderNotificationsPatient();
    // Answers are queued before the call, because the message boxes are opened and answered inside
    // it.
    QxMsgScript_Answer(IDYES);
    EXPECT_EQ(1, efface_fiche());
    // Questions come first, then the lock, then what hangs on the patient, and the client record
    // with its index entry last. A stop at a question or at the lock thus leaves the file whole.
    const std::vector<std::string> ordre = {
        "CalculSoldePatient", "CheckPraticienPassword", "Confirmation", "LockClientRecord", "DeleteObservPatient",
        "EffaceAttest", "DeleteMutuelleRecords", "EffaceTouslesSoins", "lien soins", "EffaceDessinPatient",
        "lien dessins", "EffaceDevisPatient", "lien devis", "DeletePatientRadioFolders", "lien images",
        "RattachePatientAuPayeur", "DeleteClients2Record", "DeleteClientAndIndex"};
    EXPECT_EQ(ordre, g_etapes);
    EXPECT_FALSE(Stocke(5));
    EXPECT_FALSE(DansIndex(5)) << "record and entry go together";
    EXPECT_TRUE(Stocke(6));
    EXPECT_EQ(0, NumPatientCourant());
    const QxnetNotification *n;
    ASSERT_EQ(1, Qxnet_NotificationsPatient(&n));
    EXPECT_EQ(8, n[0].slot);
    EXPECT_EQ(5, n[0].a);
    const std::vector<QxMsgShown> &boxes = QxMsgScript_Shown();
    ASSERT_FALSE(boxes.empty());
    // 0x134 is a Yes/No box (4) with the warning icon (0x30) and the second button as default
    // (0x100), so a bare Enter refuses. The mask leaves higher flag bits out of the comparison.
    EXPECT_EQ((UINT)0x134, boxes.back().flags & 0x1FF);
    if (marqueur) {
      EXPECT_NE(std::find(g_transactions.begin(), g_transactions.end(), (int)B_BEGIN_CONCURRENT_TRANS),
                g_transactions.end());
      ASSERT_FALSE(g_transactions.empty());
      // The last operation ends the transaction, so the deletion was committed and not aborted.
      EXPECT_EQ((int)B_END_TRANS, g_transactions.back());
    } else {
      EXPECT_TRUE(g_transactions.empty()) << "no transaction operation without the marker";
    }
  }
}

TEST_F(EffaceFicheTest, EachRefusalChangesNothing)
{
  // One way to be refused: the balance and password answers, the replies to the boxes in the order
  // they appear, and the number of an attached family member, or 0 for none.
  struct Cas {
    const char *nom;
    int32_t solde;
    int motDePasse;
    std::vector<int> reponses;
    int affilie;
  };
  // The replies follow how far the deletion gets. A balance of 150 stops at its own question, a
  // refused password shows no box to answer, and an attached member is found after the
  // confirmation, with a second box to close.
  const Cas kCas[] = {
      {"balance not confirmed", 150, 1, {IDNO}, 0},
      {"password refused", 0, 0, {}, 0},
      {"confirmation refused", 0, 1, {IDNO}, 0},
      {"a family member attached", 0, 1, {IDYES, IDOK}, 7},
  };
  for (const Cas &c : kCas) {
    SCOPED_TRACE(c.nom);
    if (c.affilie) {
      ClientCourant()->affilies[0] = c.affilie;
    }
    g_etapes.clear();
    g_solde = c.solde;
    g_motDePasse = c.motDePasse;
    for (int r : c.reponses) QxMsgScript_Answer(r);
    EXPECT_EQ(0, efface_fiche());
    EXPECT_FALSE(AEfface());
    EXPECT_TRUE(Stocke(5));
    EXPECT_TRUE(DansIndex(5));
    EXPECT_EQ(5, NumPatientCourant());
    // The member was put in the current patient in memory, which stays loaded for the next case,
    // so it is taken out again.
    ClientCourant()->affilies[0] = 0;
  }
  /* A balance of exactly 0 asks no question 210; one of 1 does. */
  char solde[512];
  LoadStringA(GetAppHandles()->hResInst, IDS_EFFACE_SOLDE, solde, sizeof solde);
  for (int32_t montant : {0, 1}) {
    g_solde = montant;
    // The list of boxes grows through the whole test, so those of this round start at the present
    // size.
    const size_t avant = QxMsgScript_Shown().size();
    if (montant) QxMsgScript_Answer(IDYES);
    QxMsgScript_Answer(IDNO);
    EXPECT_EQ(0, efface_fiche());
    const std::vector<QxMsgShown> &vus = QxMsgScript_Shown();
    // A balance of 1 shows its question and then the confirmation, two boxes; a balance of 0 goes
    // straight to the confirmation.
    ASSERT_EQ(avant + (montant ? 2 : 1), vus.size()) << montant;
    EXPECT_EQ(montant ? std::string(solde) : std::string(), montant ? vus[avant].text : std::string());
  }
}

// The other workstation of the lock tests, run in a process of its own. In a normal run the
// variable is not set and the test skips itself. The task chooses what is held: the index, or else
// the record of patient 5.
TEST(EffaceChild, Run)
{
  TacheSecondPoste t;
  if (!LitTacheSecondPoste(kChildVar, &t)) GTEST_SKIP() << "runs only as the second process of the lock tests";
  EvenementsEnfant ev;
  ASSERT_TRUE(ev.Ouvre(kEvents, t.parent));
  if (t.task == "index") {
    /* The index held open by this station alone. */
    BtrClie3Indx ix(NULL);
    ASSERT_EQ(0, ix.Open(0, BOM_EXCLUSIVE));
    ev.Pret();
    return;
  }
  ASSERT_EQ(5, LoadPatientCourant(5));
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  // Placed between the lock and the close, so the record is still locked when the parent is told
  // to go on.
  ev.Pret();
  CloseClientFile();
}

TEST_F(EffaceFicheTest, AnotherWorkstationsLockChangesNothing)
{
  SecondPoste poste;
  poste.Ouvre(kEvents);
  poste.Demarre("EffaceChild.Run", kChildVar, "hold", dir_);
  // Shorter waits, so that the refusal comes soon. They hold for the whole process, so the usual
  // values are put back at the end.
  BtrLibSetTimeouts(2000, 200);
  QxMsgScript_Answer(IDYES);  /* the confirmation */
  QxMsgScript_Answer(IDNO);   /* the record is locked: no retry */
  EXPECT_EQ(0, efface_fiche());
  // The confirmation was given, so it is the lock that stopped the deletion here.
  EXPECT_FALSE(AEfface()) << "nothing deleted before the lock";
  EXPECT_TRUE(Stocke(5));
  EXPECT_TRUE(DansIndex(5));
  QxMsgScript_Answer(IDNO);
  EXPECT_EQ(0, SetDateDevisPatient(1240701, 1)) << "a quote date on a locked record";
  poste.Ferme();
  BtrLibSetTimeouts(BTR_STORE_BUSY_MS, BTR_WAIT_LOCK_MS);
}

TEST_F(EffaceFicheTest, AnIndexThatCannotBeOpenedKeepsTheRecord)
{
  ASSERT_EQ(5, LoadPatientCourant(5));
  BtrLibReset();  /* nothing of this process holds the files; patient 5 stays current */
  SecondPoste poste;
  poste.Ouvre(kEvents);
  // The task "index" makes the child open the index exclusively, in place of locking the record.
  poste.Demarre("EffaceChild.Run", kChildVar, "index", dir_);
  BtrLibSetTimeouts(2000, 200);
  QxMsgScript_Answer(IDYES);  /* the confirmation */
  QxMsgScript_Answer(IDNO);   /* held elsewhere: no retry */
  EXPECT_EQ(0, efface_fiche());
  EXPECT_FALSE(AEfface());
  poste.Ferme();
  BtrLibSetTimeouts(BTR_STORE_BUSY_MS, BTR_WAIT_LOCK_MS);
  // Looked at after the child has gone: while it holds the index exclusively, DansIndex could not
  // open it and would answer false.
  EXPECT_TRUE(Stocke(5)) << "the record stays with its entry";
  EXPECT_TRUE(DansIndex(5));
}

TEST_F(EffaceFicheTest, EffaceRdvPatientByModeAndPractice)
{
  const uint16_t auj = Dadodor_NumeroJour(TodayPacked());
  // 160 appointments, all of patient 5, for a day 30 days back. The removals are expected to leave
  // this long day byte for byte as it was.
  std::vector<AgendaRdv> long_(160, Rdv(9, 5));
  // A choice with the patients expected on each day afterwards, the return value and the number of
  // log records in each practice.
  struct Cas {
    const char *nom;
    int choix;
    std::vector<std::string> listees;
    /* practice 1: yesterday, today, tomorrow; practice 2: yesterday, in 2 days */
    std::vector<int32_t> hier1, auj1, demain1, hier2, apres2;
    int retire, journal1, journal2;
  };
  // Patients in order of time. Patient 5 comes first on the days that begin as 5, 6, and second
  // tomorrow, which begins as 6, 5.
  const std::vector<int32_t> a56 = {5, 6}, a65 = {6, 5}, a6 = {6}, a5 = {5};
  // The return value is 1 even where three appointments go, so it is no count; the log has one
  // record for each. In the listed case 12/06 at 10:00 belongs to patient 6, so that line removes
  // nothing and today stays 5, 6.
  const Cas kCas[] = {
      {"past, this practice", EFFACE_RDV_PASSES, {}, a6, a56, a65, a56, a5, 1, 1, 0},
      {"past, every practice", EFFACE_RDV_PASSES | EFFACE_RDV_CABINETS, {}, a6, a56, a65, a6, a5, 1, 1, 1},
      {"all, this practice", EFFACE_RDV_TOUS, {}, a6, a6, a6, a56, a5, 1, 3, 0},
      {"future, listed", EFFACE_RDV_FUTURS,
       {"Le 13/06/2024 10:00  1 Contrôle", "Le 14/06/2024 09:00  2 Hors agenda", "Le 12/06/2024 10:00  1"},
       a56, a56, a6, a56, a5, 1, 1, 0},
  };
  for (const Cas &c : kCas) {
    SCOPED_TRACE(c.nom);
    // The distance from the start of the table is the case's index, giving folders "rdv-0" to
    // "rdv-3".
    Dossier((std::string("rdv-") + std::to_string(&c - kCas)).c_str());
    EcritJours(1, {Jour(auj - 1, {Rdv(9, 5), Rdv(10, 6)}), Jour(auj, {Rdv(9, 5), Rdv(10, 6)}),
                   Jour(auj + 1, {Rdv(9, 6), Rdv(10, 5)}), Jour(auj - 30, long_)});
    EcritJours(2, {Jour(auj - 1, {Rdv(9, 5), Rdv(10, 6)}), Jour(auj + 2, {Rdv(9, 5)})});
    CLIENTW *p = ClientCourant();
    p->rdvJour[0] = auj - 1; p->rdvCabinet[0] = 1;
    p->rdvJour[1] = auj + 1; p->rdvCabinet[1] = 1;
    p->rdvJour[2] = auj - 1; p->rdvCabinet[2] = 2;
    ASSERT_EQ(1, OpenClientFile());
    ASSERT_EQ(1, LockClientRecord());
    // Pointer and slots are set again after the lock, so that the update writes these values
    // whatever opening and locking did to the current record.
    p = ClientCourant();
    p->rdvJour[0] = auj - 1; p->rdvCabinet[0] = 1;
    p->rdvJour[1] = auj + 1; p->rdvCabinet[1] = 1;
    p->rdvJour[2] = auj - 1; p->rdvCabinet[2] = 2;
    ASSERT_EQ(0, UpdateClientRecord());
    CloseClientFile();
    const std::vector<char> longAvant = LitJour(1, auj - 30);

    EXPECT_EQ(c.retire, EffaceRdvPatientListe(5, c.choix, c.listees));
    EXPECT_EQ(c.hier1, Patients(1, auj - 1));
    EXPECT_EQ(c.auj1, Patients(1, auj));
    EXPECT_EQ(c.demain1, Patients(1, auj + 1));
    EXPECT_EQ(c.hier2, Patients(2, auj - 1));
    EXPECT_EQ(c.apres2, Patients(2, auj + 2)) << "\"Hors agenda\" is not looked for";
    EXPECT_EQ(longAvant, LitJour(1, auj - 30)) << "the long day stays as it is";
    EXPECT_EQ((size_t)c.journal1, Journal(1).size());
    EXPECT_EQ((size_t)c.journal2, Journal(2).size());

    CLIENTW s;
    ASSERT_TRUE(LitClientStocke(5, &s));
    const int mode = c.choix & EFFACE_RDV_MODE, tous = c.choix & EFFACE_RDV_CABINETS;
    // A slot is cleared when its appointment falls under the choice. "Past, this practice" empties
    // slot 0, keeps slot 1 for tomorrow and keeps slot 2, which needs the flag for every practice.
    EXPECT_EQ(mode != EFFACE_RDV_FUTURS ? 0 : auj - 1, s.rdvJour[0]) << "slot: yesterday, practice 1";
    EXPECT_EQ(mode != EFFACE_RDV_PASSES ? 0 : auj + 1, s.rdvJour[1]) << "slot: tomorrow, practice 1";
    EXPECT_EQ(mode != EFFACE_RDV_FUTURS && tous ? 0 : auj - 1, s.rdvJour[2]) << "slot: yesterday, practice 2";
  }
}

TEST_F(EffaceFicheTest, AgendaLogRecordBytes)
{
  const uint16_t auj = Dadodor_NumeroJour(TodayPacked());
  // The clock gives the time of the change: 10:07:09 is stored as the six characters "100709",
  // without a terminator.
  SetTestDate(2024, 6, 12, 10, 7, 9);
  AgendaRdv enleve = Rdv(9, 5);
  enleve.marqueurs = 0x0102;
  memcpy(enleve.libelle, "Contrôle", 8);
  EcritJours(1, {Jour(auj - 2, {Rdv(8, 6), enleve})});
  EXPECT_EQ(1, EffaceRdvPatientListe(5, EFFACE_RDV_PASSES, {}));
  std::vector<AgendaLogRecord> j = Journal(1);
  ASSERT_EQ(1u, j.size());
  // Starts as zeros, because the whole record is compared byte by byte and fields not set below
  // must be zero in the log too.
  AgendaLogRecord attendu = {};
  attendu.jourModif = auj;
  memcpy(attendu.heureModif, "100709", 6);
  // The day the appointment was on; jourModif above is the day it was removed.
  attendu.jour = (uint16_t)(auj - 2);
  attendu.tete[0] = 11; attendu.tete[1] = 22; attendu.tete[2] = 33; attendu.tete[3] = 44;
  attendu.genre = AGENDA_LOG_RDV_ENLEVE;
  attendu.avant = enleve;
  EXPECT_TRUE(SameBytes(&attendu, &j[0], sizeof attendu));
  EXPECT_EQ(std::vector<int32_t>{6}, Patients(1, auj - 2));
  // Two appointments were stored and one is left, so the record is the head plus a single
  // appointment.
  EXPECT_EQ((size_t)(AGENDA_JOUR_TETE + AGENDA_RDV_SIZE), LitJour(1, auj - 2).size()) << "written with its new length";
}

namespace {
UINT g_recu;
// Stands in for the agenda module's window and notes message 1331 alone; the rest goes to the
// default handling.
LRESULT CALLBACK AgendaProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
  if (m == 1331) g_recu = m;
  return DefWindowProcA(w, m, wp, lp);
}
}  // namespace

TEST_F(EffaceFicheTest, TheAgendaModuleIsToldToReload)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = AgendaProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "QXAGENDA";
  RegisterClassA(&wc);
  HWND w = CreateWindowA("QXAGENDA", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
  g_recu = 0;
  // No agenda day is written in this test, so the message is expected even when there is nothing
  // to remove.
  EffaceRdvPatientListe(5, EFFACE_RDV_TOUS, {});
  // Checked without pumping messages, so the message has to arrive during the call itself.
  EXPECT_EQ(1331u, g_recu);
  DestroyWindow(w);
}

TEST_F(EffaceFicheTest, ArchiveAsksByBalanceAndDialog199BringsBack)
{
  struct Cas {
    int32_t solde;
    UINT question;
  };
  // The balance picks the question: the plain one for 0, the one about the balance for 250. The
  // second takes the place of the first, so one answer is enough.
  const Cas kCas[] = {{0, IDS_ARCHIVE_CONFIRME}, {250, IDS_ARCHIVE_SOLDE}};
  for (const Cas &c : kCas) {
    Dossier(c.solde ? "archive-solde" : "archive");
    g_solde = c.solde;
    QxMsgScript_Answer(IDYES);
    EXPECT_EQ(1, ArchiveFiche());
    char texte[512];
    LoadStringA(GetAppHandles()->hResInst, c.question, texte, sizeof texte);
    ASSERT_FALSE(QxMsgScript_Shown().empty());
    EXPECT_EQ(std::string(texte), QxMsgScript_Shown().back().text) << "one question only";
    CLIENTW s;
    ASSERT_TRUE(LitClientStocke(5, &s));
    EXPECT_EQ('A', s.archive);
    EXPECT_EQ(0, NumPatientCourant());
  }
  /* Dialog 199 lists it; Désarchiver makes it current again. */
  ASSERT_EQ(6, LoadPatientCourant(6));
  // Starts at -1, a value no list count has here, so a dialog that never opened is not mistaken
  // for an empty list.
  int nombre = -1;
  std::string compte;
  DialogScript_Expect(IDD_ARCHIVES,
                      [&](HWND dlg) {
                        nombre = GuiItemCount(dlg, IDC_ARCHIVES_LISTE);
                        compte = GuiText(dlg, IDC_ARCHIVES_NOMBRE);
                        GuiSaveScreenshot(dlg, "archives-199");
                        GuiClick(dlg, IDOK);
                      },
                      0);
  EXPECT_EQ(5, DesarchiveFiche(NULL));
  // One entry: the last Dossier made a new folder, so the patient archived in the first round is
  // not in it.
  EXPECT_EQ(1, nombre);
  EXPECT_EQ("(1)", compte);
  EXPECT_EQ(5, NumPatientCourant());
  CLIENTW s;
  ASSERT_TRUE(LitClientStocke(5, &s));
  // The mark is gone from the stored record too, not just from the current patient.
  EXPECT_EQ(0, s.archive);

  /* Cancelled: the patient current before comes back. */
  ASSERT_EQ(6, LoadPatientCourant(6));
  DialogScript_Expect(IDD_ARCHIVES, [](HWND) {}, IDCANCEL);
  EXPECT_EQ(0, DesarchiveFiche(NULL));
  EXPECT_EQ(6, NumPatientCourant());
}

TEST_F(EffaceFicheTest, SetDateDevisPatientBothWays)
{
  // The second argument picks the field: 1 sets dateValidDevis and 0 sets dateImpDevis. Both are
  // read after the two calls, so setting one must not lose the other.
  EXPECT_EQ(1, SetDateDevisPatient(1240701, 1));
  EXPECT_EQ(1, SetDateDevisPatient(1240615, 0));
  CLIENTW s;
  ASSERT_TRUE(LitClientStocke(5, &s));
  EXPECT_EQ(1240701, s.dateValidDevis);
  EXPECT_EQ(1240615, s.dateImpDevis);
}

namespace {
// The scripted SMS module: its three answers, all yes at first, and the calls it received as text.
// A new value is assigned for each case, which also empties the list.
struct SmsFaux {
  int pret = 1, donnees = 1, actif = 1;
  std::vector<std::string> appels;
} g_sms;
}  // namespace

/* The reminders of each removed appointment are cancelled when the SMS
 * module is ready, has data for it (47) and is on for the practice (29 with
 * the day, time and chair); otherwise 29 is not called. The appointments go
 * either way. */
TEST_F(EffaceFicheTest, RemovedAppointmentsHaveTheirRemindersCancelled)
{
  const uint16_t auj = Dadodor_NumeroJour(TodayPacked());
  // A copy, so that the SMS functions do not stay in the static table the other tests share.
  FicheModulesLink l = *Liens();
  l.isSmsApiAvailable = [] { return g_sms.pret; };
  l.smsIsActifCabinet = [](int cab) {
    g_sms.appels.push_back("21 " + std::to_string(cab));
    return g_sms.actif;
  };
  // The text ends in " ?" when the work buffer is missing or the last argument is not 1, so a
  // wrong argument fails the comparison of the calls.
  l.smsApi47 = [](HWND, const void *a, void *travail, int32_t un) {
    RdvSmsQuery q;
    memcpy(&q, a, sizeof q);
    g_sms.appels.push_back("47 " + std::to_string(q.patient) + " " + std::to_string(q.cabinet) + " " +
                           std::to_string(q.jour) + " " + std::to_string(q.heure) + " " + std::to_string(q.fauteuil) +
                           (travail && un == 1 ? "" : " ?"));
    return g_sms.donnees;
  };
  // The first argument must be the day holding the appointment, so its day number is compared with
  // the one passed separately; a difference adds " ?".
  l.smsApi29 = [](void *jour, HWND, int cab, int32_t p, int32_t zero, int32_t j, int32_t h, int32_t f) {
    g_sms.appels.push_back("29 " + std::to_string(cab) + " " + std::to_string(p) + " " + std::to_string(zero) + " " +
                           std::to_string(j) + " " + std::to_string(h) + " " + std::to_string(f) +
                           (jour && ((AgendaJour *)jour)->jour == j ? "" : " ?"));
  };
  SetFicheModulesLink(&l);
  const std::string jour = std::to_string(auj - 1), h9 = std::to_string(Rdv(9, 5).heure),
                    h11 = std::to_string(Rdv(11, 5).heure);
  const std::string a9 = "47 5 1 " + jour + " " + h9 + " 1", a11 = "47 5 1 " + jour + " " + h11 + " 1";
  struct Cas {
    const char *nom;
    int pret, donnees, actif;
    std::vector<std::string> appels;
  } kCas[] = {
      {"module not ready", 0, 1, 1, {}},
      {"no reminder data", 1, 0, 1, {a9, a11}},
      {"off for the practice", 1, 1, 0, {a9, "21 1", a11, "21 1"}},
      {"cancelled", 1, 1, 1,
       {a9, "21 1", "29 1 5 0 " + jour + " " + h9 + " 1", a11, "21 1", "29 1 5 0 " + jour + " " + h11 + " 1"}},
  };
  for (const Cas &c : kCas) {
    SCOPED_TRACE(c.nom);
    Dossier((std::string("sms-") + std::to_string(&c - kCas)).c_str());
    EcritJours(1, {Jour(auj - 1, {Rdv(9, 5), Rdv(10, 6), Rdv(11, 5)})});
    g_sms = SmsFaux();
    g_sms.pret = c.pret;
    g_sms.donnees = c.donnees;
    g_sms.actif = c.actif;
    EXPECT_EQ(1, EffaceRdvPatientListe(5, EFFACE_RDV_PASSES, {}));
    EXPECT_EQ(c.appels, g_sms.appels);
    // The same in all four cases: both appointments of patient 5 are gone and the one of patient 6
    // stays.
    EXPECT_EQ(std::vector<int32_t>{6}, Patients(1, auj - 1));
  }
}
