/* The patient's appointment slots: the cleaning rule and the slot a new
 * appointment takes. */
#include <gtest/gtest.h>

#include "C/frame/FrameState.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/RdvPatient.h"
#include "tests/patients/PatientFixtures.h"

namespace {

// A fixed day number keeps the cases independent of the clock; the largest day built from it,
// 16000 + 3651 = 19651, still fits in 16 bits.
const uint16_t kAujourdhui = 16000;

// Only slot 0 is filled. The others stay zero, and a zero day means a free slot, so the result of
// the cleaning depends on slot 0 alone.
CLIENTW UnSlot(uint16_t jour, uint16_t heure, int8_t code)
{
  CLIENTW c;
  memset(&c, 0, sizeof c);
  c.rdvJour[0] = jour;
  c.rdvHeure[0] = heure;
  c.rdvCabinet[0] = code;
  return c;
}

TEST(RdvPatient, NettoieSlotsParRegle)
{
  // With three practices the codes kept are 1 to 3 and -3 to -1; a negative code is a missed
  // appointment in the practice of its absolute value.
  const int n = 3;
  struct Cas {
    // The time is held as hexadecimal digits read as decimal: 0x0930 is 09:30. Each digit must
    // therefore be checked, since 0x123A is a possible value but not a time.
    uint16_t jour, heure;
    int8_t code;
    bool garde;
  } kCases[] = {
      {kAujourdhui + 1, 0x0930, 0, false},      /* practice code 0 */
      {kAujourdhui + 1, 0x0930, n + 1, false},  /* above the number of practices */
      {kAujourdhui + 1, 0x0930, -(n + 1), false},
      {kAujourdhui + 1, 0x0930, -n, true},      /* missed, in practice n */
      {kAujourdhui + 1, 0x0930, n, true},
      {kAujourdhui + 1, 0x2460, 1, false},      /* 24:60 */
      {kAujourdhui + 1, 0x2500, 1, false},      /* 25:00 */
      {kAujourdhui + 1, 0x1260, 1, false},      /* 12:60 */
      {kAujourdhui + 1, 0x123A, 1, false},      /* a minute digit above 9 */
      {kAujourdhui + 1, 0x2359, 1, true},
      {kAujourdhui + 3650, 0x0800, 1, true},
      {kAujourdhui + 3651, 0x0800, 1, false},
      {kAujourdhui - 400, 0x0800, 1, true},     /* past appointments stay */
  };
  for (const Cas &k : kCases) {
    CLIENTW c = UnSlot(k.jour, k.heure, k.code);
    // The expected result is 1 when the slot was cleared and 0 when it was kept.
    EXPECT_EQ(k.garde ? 0 : 1, NettoieRdvPatient(&c, kAujourdhui, n)) << k.jour << " " << k.heure << " " << (int)k.code;
    // A refused slot loses its day, time and code together; a kept one must come through with all
    // three unchanged, the sign of the code included.
    EXPECT_EQ(k.garde ? k.jour : 0, c.rdvJour[0]);
    EXPECT_EQ(k.garde ? k.heure : 0, c.rdvHeure[0]);
    EXPECT_EQ(k.garde ? k.code : 0, c.rdvCabinet[0]);
  }
}

class VerifieRdvTest : public PatientFilesTest {};

/* The cleaning of the current patient changes the record in memory only. */
TEST_F(VerifieRdvTest, FichierInchange)
{
  // Two practices make code 3 in the third slot invalid, while code 2 in the second slot is the
  // highest one allowed.
  GetFrameState()->cabinets.nbCabinets = 2;
  CLIENTW c = MakeClient(7, "DURAND", "Paul");
  // VerifieRdvPatient takes no date, so the slots are set relative to the real current day instead
  // of the fixed one used above.
  const uint16_t jour = JourAujourdhui();
  // One day past the limit of 3650 days, so this slot must go although its time and practice are
  // valid.
  c.rdvJour[0] = jour + 3651, c.rdvHeure[0] = 0x0900, c.rdvCabinet[0] = 1;
  c.rdvJour[1] = jour + 10, c.rdvHeure[1] = 0x1000, c.rdvCabinet[1] = 2;
  c.rdvJour[2] = jour + 10, c.rdvHeure[2] = 0x1000, c.rdvCabinet[2] = 3;
  Insert(c);
  ASSERT_EQ(7, LoadPatientCourant(7));
  // Slots 0 and 2 are both cleared, yet 1 is expected: the result says that something changed, it
  // does not count the slots.
  EXPECT_EQ(1, VerifieRdvPatient());
  EXPECT_EQ(0, ClientCourant()->rdvJour[0]);
  EXPECT_EQ(jour + 10, ClientCourant()->rdvJour[1]);
  EXPECT_EQ(0, ClientCourant()->rdvCabinet[2]);
  CLIENTW stocke;
  ASSERT_EQ(1, ReadStored(7, &stocke));
  // c still holds the slots as inserted, the two bad ones included, so equal bytes prove that the
  // cleaning was not written to the file.
  EXPECT_TRUE(SameBytes(&c, &stocke, sizeof c));
}

TEST(RdvPatient, ChoisitSlot)
{
  const uint16_t t = kAujourdhui;
  // Returns a record with no free slot: slot i is on day base + i at 10:00 in practice 1, so the
  // days rise with the index.
  auto plein = [&](uint16_t base) {
    CLIENTW c;
    memset(&c, 0, sizeof c);
    for (int i = 0; i < RDV_SLOTS; i++) c.rdvJour[i] = base + i, c.rdvHeure[i] = 0x1000, c.rdvCabinet[i] = 1;
    return c;
  };
  struct Cas {
    const char *quoi;
    // The lambdas below capture nothing, which lets them convert to this plain function pointer;
    // that is why the day is passed in as an argument.
    void (*prepare)(CLIENTW *c, uint16_t t);
    uint16_t jour, heure;
    // Index of the slot to overwrite, or -1 when the appointment cannot be placed.
    int attendu;
  } kCases[] = {
      {"free slot", [](CLIENTW *c, uint16_t) { c->rdvJour[4] = 0; }, t + 100, 0x0900, 4},
      {"oldest past", [](CLIENTW *c, uint16_t t) { c->rdvJour[6] = t - 5, c->rdvJour[2] = t - 9; }, t + 100, 0x0900, 2},
      {"today before 06:00",
       [](CLIENTW *c, uint16_t t) {
         // Slots 3 and 5 are both today before 06:00, and the earlier one, 05:00 in slot 5, is
         // taken. Slot 7 at 07:00 must not be chosen.
         c->rdvJour[3] = t, c->rdvHeure[3] = 0x0545;
         c->rdvJour[5] = t, c->rdvHeure[5] = 0x0500;
         c->rdvJour[7] = t, c->rdvHeure[7] = 0x0700;
       },
       t + 100, 0x0900, 5},
      {"latest after the new day", [](CLIENTW *, uint16_t) {}, t + 1, 0x0900, 9},
      {"same day later",
       [](CLIENTW *c, uint16_t t) {
         // Every appointment is on the day of the new one, which is at 11:00. Slots 1 (14:00) and
         // 8 (15:00) are later than it, and the latest, slot 8, gives way; those left at 10:00 do
         // not count.
         for (int i = 0; i < RDV_SLOTS; i++) c->rdvJour[i] = t + 20;
         c->rdvHeure[8] = 0x1500;
         c->rdvHeure[1] = 0x1400;
       },
       t + 20, 0x1100, 8},
      {"nothing to take (8769)", [](CLIENTW *, uint16_t) {}, t + 50, 0x0900, -1},
      {"ties: lowest",
       [](CLIENTW *c, uint16_t t) {
         // All ten are equal and later than the new day t + 2, so only the index can decide.
         for (int i = 0; i < RDV_SLOTS; i++) c->rdvJour[i] = t + 30;
       },
       t + 2, 0x0900, 0},
  };
  for (const Cas &k : kCases) {
    // Each case starts from a fresh full record covering t + 1 to t + 10. A new appointment on t +
    // 50 is after them all and finds no slot, while one on t + 1 at 09:00 takes slot 9, the
    // furthest away.
    CLIENTW c = plein(t + 1);
    k.prepare(&c, t);
    EXPECT_EQ(k.attendu, ChoisitSlotRdv(&c, k.jour, k.heure, t)) << k.quoi;
  }
}

}  // namespace

/* ---- The dialogs 8130 and 8140 ---- */
#include "C/frame/Dates.h"
#include "C/frame/DialogScript.h"
#include "maker/DADODOR/DADODOR.h"
#include "C/patients/PatientsServices.h"
#include "maker/qxbtrcl/BtrStore.h"
#include "res/PatientsIds.h"
#include "tests/patientfile/AgendaFixture.h"
#include "tests/support/GuiHarness.h"

namespace {

TEST(RdvPatient, VerifieSaisie)
{
  // Today is 10/03/2025 for every case. That same day is accepted, the day before is past, and the
  // last date allowed is 01/01/2029.
  const uint16_t t = Dadodor_NumeroJour(MakePackedDate(2025, 3, 10));
  struct Cas {
    const char *date, *heure;
    // Identifier of the message to show, or 0 when the entry is accepted.
    UINT attendu;
  } kCases[] = {
      {"32/01/2025", "10:00", IDS_RDV_DATE_INVALIDE},
      {"", "10:00", IDS_RDV_DATE_INVALIDE},
      {"09/03/2025", "10:00", IDS_RDV_DATE_PASSEE},
      {"02/01/2029", "10:00", IDS_RDV_DATE_LOINTAINE},
      {"01/01/2029", "10:00", 0},
      {"10/03/2025", "", IDS_RDV_HEURE_INVALIDE},
      {"10/03/2025", "25:00", IDS_RDV_HEURE_INVALIDE},
      {"10/03/2025", "08:15", 0},
  };
  for (const Cas &k : kCases) {
    uint16_t jour = 0, heure = 0;
    EXPECT_EQ(k.attendu, VerifieSaisieRdv(k.date, k.heure, t, 2025, &jour, &heure)) << k.date << " " << k.heure;
  }
}

/* The fake SMS module and care history of the dialogs. */
struct FauxModules {
  // What the fake modules answer; the defaults are a module present and active. choix317 is the
  // value that the care history call hands back through its pointer.
  int present = 1, actif = 1, api34 = 1, choix317 = 0;
  // Log of the calls received, in order. Each text starts with "38", "25" or "histo", and the
  // tests search by that prefix.
  std::vector<std::string> appels;
} faux;
// The callbacks reach faux as a global because they must be plain function pointers, without
// captures. Their order has to follow the fields of RdvPatientLink.
const RdvPatientLink kFaux = {
    [] { return faux.present; },
    [](int) { return faux.actif; },
    [](int) { return faux.api34; },
    [](HWND, const void *q, int flag) {
      faux.appels.push_back("38 " + std::to_string(flag));
      return flag == 0 && ((const RdvSmsQuery *)q)->heure == 0x1030 ? 1 : 0;
    },
    [](HWND, int c, int32_t p, const void *, int32_t, int32_t h, int32_t, int32_t) {
      // The time is logged in decimal: 14:45 is 0x1445, so practice 2 and patient 7 give "25 2 7
      // 5189".
      faux.appels.push_back("25 " + std::to_string(c) + " " + std::to_string(p) + " " + std::to_string(h));
    },
    [](uint16_t, char m, int *c317) {
      faux.appels.push_back(std::string("histo ") + (m ? "M" : "-"));
      *c317 = faux.choix317;
      return 1;
    },
};

class RdvDialogTest : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    QxMsgScript_Begin();
    DialogScript_Begin();
    // faux outlives each test, so its answers and its log are put back here before the link is
    // installed.
    faux = FauxModules();
    SetRdvPatientLink(&kFaux);
    GetFrameState()->cabinets.nbCabinets = 3;
    // Differs from practice 3, which holds the appointment of MoreauDans3Jours, so a mix-up of the
    // two practices shows in the results.
    GetFrameState()->cabinetCourant = 2;
    aujourdhui_ = JourAujourdhui();
  }
  void TearDown() override
  {
    // Only a dialog kept in dlg_ is closed here; a test that opens one in a local variable must
    // close it itself. This comes before the link is removed, while the dialog can still call it.
    if (dlg_) GuiClose(dlg_);
    std::string problems;
    EXPECT_TRUE(QxMsgScript_End(&problems)) << problems;
    EXPECT_TRUE(DialogScript_End(&problems)) << problems;
    SetRdvPatientLink(NULL);
    PatientFilesTest::TearDown();
  }
  // Returns void because ASSERT_EQ needs it. A failed assertion leaves this helper only, and the
  // calling test goes on.
  void Patient(const CLIENTW &c)
  {
    Insert(c);
    ASSERT_EQ(c.numero, LoadPatientCourant(c.numero));
  }
  /* Patient 7, current, with an appointment in three days at 10:30 in
   * practice 3; its agenda entry (chair 1, 30 minutes) returned. */
  AgendaRdv MoreauDans3Jours(void)
  {
    CLIENTW c = MakeClient(7, "MOREAU", "Lea");
    c.rdvJour[0] = (uint16_t)(aujourdhui_ + 3), c.rdvHeure[0] = 0x1030, c.rdvCabinet[0] = 3;
    Patient(c);
    // The agenda counts minutes from midnight, so 10:30 is 630 here, while the patient's slot
    // holds it as 0x1030. Both must describe the same appointment.
    return RdvDe(1, 10 * 60 + 30, 30, 7, "MOREAU", "Lea");
  }
  static std::string DateDans(int jours)
  {
    return PackedDateText(Dadodor_DateDuJour((uint16_t)(JourAujourdhui() + jours)));
  }
  uint16_t aujourdhui_ = 0;
  HWND dlg_ = NULL;
};

TEST_F(RdvDialogTest, RappelSmsSelonLaFicheEtLeCabinet)
{
  struct Cas {
    int present, actif;
    uint8_t telephone, etat;
    int visible;
  } kCases[] = {
      {1, 1, 1, 1, 1}, {1, 1, 3, 2, 1}, {1, 1, 0, 1, 0}, {1, 1, 4, 1, 0},
      {1, 1, 2, 3, 0}, {1, 0, 1, 1, 0}, {0, 1, 1, 1, 0},
  };
  // Each case inserts its own patient, so the number must change from one to the next.
  int n = 10;
  for (const Cas &k : kCases) {
    faux.present = k.present, faux.actif = k.actif;
    CLIENTW c = MakeClient(n, "MOREAU", "Lea");
    c.smsTelephone = k.telephone, c.smsEtat = k.etat;
    Patient(c);
    HWND d = GuiOpenDialog(IDD_SAISIE_RDV_PATIENT, SaisieRdvPatient_DlgProc);
    EXPECT_EQ(k.visible, GuiIsVisible(d, IDC_RDV_SMS)) << n;
    EXPECT_EQ(k.visible, GuiIsChecked(d, IDC_RDV_SMS)) << "SmsApi34 answers 1";
    EXPECT_EQ(std::string(PackedDateText(TodayPacked())), GuiText(d, IDC_RDV_DATE));
    if (n == 10) GuiSaveScreenshot(d, "rdv-8140");
    GuiClose(d);
    n++;
  }
}

TEST_F(RdvDialogTest, EnregistreDansUnSlotEtRappelSeulementSiStocke)
{
  CLIENTW c = MakeClient(7, "MOREAU", "Lea");
  c.smsTelephone = 1, c.smsEtat = 1;
  // Fills every slot with days to come, then frees slot 4, which leaves it as the only place for
  // the new appointment.
  for (int i = 0; i < RDV_SLOTS; i++) c.rdvJour[i] = aujourdhui_ + 1 + i, c.rdvHeure[i] = 0x0900, c.rdvCabinet[i] = 1;
  c.rdvJour[4] = 0, c.rdvHeure[4] = 0, c.rdvCabinet[4] = 0;
  Patient(c);
  dlg_ = GuiOpenDialog(IDD_SAISIE_RDV_PATIENT, SaisieRdvPatient_DlgProc);
  GuiSetText(dlg_, IDC_RDV_DATE, "");
  // The answer is queued before the click because the box opens and is answered while the click is
  // being handled.
  QxMsgScript_Answer(IDOK);
  GuiClick(dlg_, IDC_RDV_ENREGISTRE);
  ASSERT_NE(nullptr, GuiLastBox());
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("date du rendez-vous n'est pas valide"));
  EXPECT_TRUE(IsWindowVisible(dlg_)) << "a refused entry keeps the dialog";

  GuiSetText(dlg_, IDC_RDV_DATE, DateDans(20).c_str());
  GuiSetText(dlg_, IDC_RDV_HEURE, "14:45");
  GuiClick(dlg_, IDC_RDV_ENREGISTRE);
  CLIENTW s;
  ASSERT_EQ(1, ReadStored(7, &s));
  EXPECT_EQ(aujourdhui_ + 20, s.rdvJour[4]);
  EXPECT_EQ(0x1445, s.rdvHeure[4]);
  EXPECT_EQ(2, s.rdvCabinet[4]) << "the current practice";
  ASSERT_EQ(1u, faux.appels.size());
  EXPECT_EQ("25 2 7 " + std::to_string(0x1445), faux.appels[0]);
  GuiClose(dlg_);

  /* Ten appointments to come, all before the new one: 8769, nothing stored, no reminder. */
  faux.appels.clear();
  // The slots now hold the next ten days, except slot 4 on day 20. Day 30 is after all of them, so
  // nothing may be replaced.
  dlg_ = GuiOpenDialog(IDD_SAISIE_RDV_PATIENT, SaisieRdvPatient_DlgProc);
  GuiSetText(dlg_, IDC_RDV_DATE, DateDans(30).c_str());
  GuiSetText(dlg_, IDC_RDV_HEURE, "10:00");
  QxMsgScript_Answer(IDOK);
  GuiClick(dlg_, IDC_RDV_ENREGISTRE);
  ASSERT_NE(nullptr, GuiLastBox());
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("dix rendez-vous"));
  EXPECT_TRUE(faux.appels.empty());
  CLIENTW apres;
  ASSERT_EQ(1, ReadStored(7, &apres));
  EXPECT_TRUE(SameBytes(&s, &apres, sizeof s));
  EXPECT_FALSE(IsWindowVisible(dlg_)) << "after 8769 the dialog ends";
}

TEST_F(RdvDialogTest, ManqueInverseLeCabinetEtMarqueLAgenda)
{
  const uint16_t jour = aujourdhui_ + 3;
  AgendaRdv a = MoreauDans3Jours();
  struct Cas {
    uint8_t avant;
    int choix317;
    int8_t code;
    uint8_t apres;
  } kCases[] = {
      {AGENDA_RDV_ARRIVE, 0, -3, AGENDA_RDV_BARRE},                           /* marked: bit 4 cleared */
      {AGENDA_RDV_BARRE, 0, 3, 0},                                            /* unmarked */
      {AGENDA_RDV_ARRIVE, 1, -3, AGENDA_RDV_BARRE | AGENDA_RDV_BARRE2},       /* choice 317 */
      {AGENDA_RDV_BARRE | AGENDA_RDV_BARRE2, 0, 3, 0},                        /* unmarked: bit 8 too */
  };
  bool premier = true;
  // The patient's record is not reset between cases: each click reverses the sign left by the one
  // before, giving -3, 3, -3, 3. The order of the cases therefore matters; only the agenda is
  // rebuilt each time.
  for (const Cas &k : kCases) {
    a.flags = k.avant;
    BtrLibReset();
    DeleteFileA((dir_ + "AGENDA3.DAT").c_str());
    EcritJours(3, {JourDeRdvs(jour, {a})});
    faux.choix317 = k.choix317;
    faux.appels.clear();
    HWND d = GuiOpenDialog(IDD_LISTE_RDV_PATIENT, ListeRdvPatient_DlgProc);
    ASSERT_EQ(1, GuiItemCount(d, IDC_RDV_LISTE));
    if (premier) GuiSaveScreenshot(d, "rdv-8130");
    premier = false;
    QxMsgScript_Answer(IDYES);
    GuiClick(d, IDC_RDV_BASCULE);
    CLIENTW s;
    ASSERT_EQ(1, ReadStored(7, &s));
    EXPECT_EQ(k.code, s.rdvCabinet[0]);
    std::string histo;
    for (const std::string &a : faux.appels)
      if (a.compare(0, 5, "histo") == 0) histo = a;
    // Marking the appointment missed passes a zero character to the history, and unmarking passes
    // a non-zero one.
    EXPECT_EQ(std::string(k.code < 0 ? "histo -" : "histo M"), histo);
    // Reads the day back from the agenda of practice 3, the one in the slot, although the current
    // practice is 2.
    BtrAgenda t(3, NULL);
    ASSERT_EQ(0, t.Open(0, 0));
    ASSERT_TRUE(t.EnsureRecordCapacity(AGENDA_JOUR_MAX));
    // The key starts with the two-byte day number; the rest is zeroed so that no stray bytes take
    // part in the search.
    memset(t.KeyBuf, 0, sizeof t.KeyBuf);
    memcpy(t.KeyBuf, &jour, 2);
    ASSERT_EQ(0, t.Index(B_GET_EQUAL, 0, 0));
    EXPECT_EQ(k.apres, ((AgendaJour *)t.pRec)->rdv[0].flags) << (int)k.avant;
    GuiClose(d);
  }
}

TEST_F(RdvDialogTest, UnSeulCabinetSansColonne)
{
  GetFrameState()->cabinets.nbCabinets = 1;
  GetFrameState()->cabinetCourant = 1;
  CLIENTW c = MakeClient(7, "MOREAU", "Lea");
  c.rdvJour[0] = aujourdhui_ + 3, c.rdvHeure[0] = 0x1030, c.rdvCabinet[0] = 1;
  // A past, missed appointment in practice 1: the list must show it along with the one to come.
  c.rdvJour[1] = aujourdhui_ - 3, c.rdvHeure[1] = 0x0900, c.rdvCabinet[1] = -1;
  Patient(c);
  dlg_ = GuiOpenDialog(IDD_LISTE_RDV_PATIENT, ListeRdvPatient_DlgProc);
  // The header must not exist at all with a single practice; a hidden control would still be
  // found.
  EXPECT_EQ(nullptr, GetDlgItem(dlg_, IDC_RDV_ENTETE_CABINET));
  ASSERT_EQ(2, GuiItemCount(dlg_, IDC_RDV_LISTE));
  EXPECT_EQ(1, (int)SendDlgItemMessageA(dlg_, IDC_RDV_LISTE, LB_GETCURSEL, 0, 0)) << "the last line selected";
  GuiSaveScreenshot(dlg_, "rdv-8130-un-cabinet");
}

}  // namespace

namespace {
// Both processes use these two names, the first to pass the task to the child and the second for
// the events they share.
const char kRdvChildVar[] = "TALVO_RDV_CHILD";
const char kRdvEvents[] = "TalvoRdvTest";
}  // namespace

/* The other workstation: holds patient 7's record until told to let go. */
TEST(RdvChild, Run)
{
  TacheSecondPoste t;
  // In an ordinary run the variable holds no task and the test is skipped, so it never locks a
  // record by itself.
  if (!LitTacheSecondPoste(kRdvChildVar, &t)) GTEST_SKIP() << "runs only as the other workstation of the lock test";
  EvenementsEnfant ev;
  ASSERT_TRUE(ev.Ouvre(kRdvEvents, t.parent));
  ASSERT_EQ(7, LoadPatientCourant(7));
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, LockClientRecord());
  // Signalled only after the lock is taken; otherwise the other process could click before the
  // record is held.
  ev.Pret();
  CloseClientFile();
}

TEST_F(RdvDialogTest, UnVerrouAilleursLaisseLesSlotsEtLeDit)
{
  const uint16_t jour = aujourdhui_ + 3;
  AgendaRdv a = MoreauDans3Jours();
  a.flags = AGENDA_RDV_ARRIVE;
  EcritJours(3, {JourDeRdvs(jour, {a})});
  CLIENTW avant;
  ASSERT_EQ(1, ReadStored(7, &avant));

  SecondPoste poste;
  // The events are opened before the child starts, since the child opens them by the same name.
  poste.Ouvre(kRdvEvents);
  poste.Demarre("RdvChild.Run", kRdvChildVar, "hold", dir_);
  // Short waits make the held record show up quickly; the usual values are put back at the end of
  // the test.
  BtrLibSetTimeouts(2000, 200);

  /* 8130: marked missed while the record is held elsewhere. */
  HWND d = GuiOpenDialog(IDD_LISTE_RDV_PATIENT, ListeRdvPatient_DlgProc);
  // The answers are used in the order they are queued: first the confirmation, then the question
  // about retrying.
  QxMsgScript_Answer(IDYES); /* mark it missed */
  QxMsgScript_Answer(IDNO);  /* held elsewhere: no retry */
  GuiClick(d, IDC_RDV_BASCULE);
  CLIENTW s;
  ASSERT_EQ(1, ReadStored(7, &s));
  EXPECT_TRUE(SameBytes(&avant, &s, sizeof s)) << "the slots as they were";
  GuiClose(d);

  /* 8140: a new appointment, not stored, said so, the dialog kept, no reminder. */
  faux.appels.clear();
  dlg_ = GuiOpenDialog(IDD_SAISIE_RDV_PATIENT, SaisieRdvPatient_DlgProc);
  GuiSetText(dlg_, IDC_RDV_DATE, DateDans(20).c_str());
  GuiSetText(dlg_, IDC_RDV_HEURE, "14:45");
  QxMsgScript_Answer(IDNO); /* held elsewhere: no retry */
  QxMsgScript_Answer(IDOK);
  GuiClick(dlg_, IDC_RDV_ENREGISTRE);
  ASSERT_NE(nullptr, GuiLastBox());
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("le rendez-vous n'est pas enregistr"));
  // Unlike the case with no slot to take, a locked record keeps the dialog open, so the entry is
  // not lost.
  EXPECT_TRUE(IsWindowVisible(dlg_));
  ASSERT_EQ(1, ReadStored(7, &s));
  EXPECT_TRUE(SameBytes(&avant, &s, sizeof s));
  // Other calls may have been logged; only those starting with "25 ", the reminder, are forbidden
  // when nothing was stored.
  for (const std::string &appel : faux.appels) EXPECT_NE(0, appel.compare(0, 3, "25 ")) << appel;

  poste.Ferme();
  BtrLibSetTimeouts(BTR_STORE_BUSY_MS, BTR_WAIT_LOCK_MS);
}
