/* The agenda days: the day's settings and key, the strip's row layout, the
 * next and previous appointment of the day, and the strip itself under the
 * test display (two chairs, a holiday, a closed half; clicks and keys). */
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"
#include "tests/patientfile/AgendaFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"

namespace {

/* One appointment of a test day: chair, "hh:mm", minutes, patient, name, label. */
struct Rdv {
  int fauteuil;
  const char *heure;
  int duree;
  int32_t patient;
  const char *nom;
  const char *libelle = "";
  // When not 0, the label field is laid out as a code followed by the short text in court, instead
  // of plain text.
  uint32_t code = 0;
  const char *court = "";
  uint16_t marqueurs = 0;
  uint8_t flags = 0;
};

/* The day record of `rdvs` (its count `compte` when given). */
std::vector<char> Jour(uint16_t jour, const std::vector<Rdv> &rdvs, int compte = -1)
{
  std::vector<AgendaRdv> v;
  for (const Rdv &r : rdvs) {
    // The text time is turned into minutes because RdvDe takes minutes and packs them itself.
    AgendaRdv a = RdvDe(r.fauteuil, Zeruda_HeureEnMinutes(Zeruda_LitHeureTexte(r.heure)), r.duree, r.patient, r.nom,
                        "", r.libelle);
    // The coded layout: the code takes bytes 1 to 4 of the label and the blank-padded short text
    // starts at byte 5. Byte 0 keeps what libelle put there, which is zero for the coded entries
    // here, as they leave libelle empty.
    if (r.code) {
      memcpy(a.libelle + 1, &r.code, 4);
      memset(a.libelle + 5, ' ', AGENDA_LIBELLE_COURT);
      memcpy(a.libelle + 5, r.court, strlen(r.court));
    }
    a.marqueurs = r.marqueurs;
    a.flags = r.flags;
    v.push_back(a);
  }
  // A compte of -1 writes the real number of appointments; another value lets a record announce
  // more than it holds.
  return JourDeRdvs(jour, v, compte);
}

// Writes one setting into the "Agenda" section for practice 1, the practice whose days the tests
// store and read.
void Agenda(const char *cle, const char *valeur) { Zeruda_WritePracticeProfile("Agenda", cle, valeur, 1); }

class AgendaJourTest : public ::testing::Test {
protected:
  std::string dir_;
  void SetUp() override
  {
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the suite and the test, so no test sees the settings or agenda
    // files of another.
    dir_ = FreshDataDir((std::string(t->test_suite_name()) + "-" + t->name()).c_str());
    Vizova_Reset(nullptr);
    Vizova_SetDataDir(dir_.c_str());
    Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un", "Cabinet deux"}).c_str());
    LoadTestResources();
    ResetAgendaJourEtat();
    // The day's settings and the position in the appointment walk outlive a call, so both are
    // cleared here; a position left by an earlier test would change where the first request
    // starts.
    ResetRdvSuivantDuJour();
    Vizova_SetCurrentPatient(NULL, 0);
    SetTestDate(2024, 6, 12, 8);  /* a Wednesday */
  }
  void TearDown() override
  {
    ResetClock();
    BtrLibReset();
    Vizova_Reset(nullptr);
    Vizova_SetDataDir(NULL);
  }
  // Follows the test clock: after a new SetTestDate it gives another day.
  static uint16_t Aujourdhui() { return Dadodor_NumeroJour(TodayPacked()); }
};

uint16_t NumeroDu(int y, int m, int d) { return Dadodor_NumeroJour(MakePackedDate(y, m, d)); }

}  // namespace

TEST_F(AgendaJourTest, CleJourAgenda)
{
  // The key is the day of the year without padding, then the year in two digits: 14 February 2024
  // is day 45, hence "4524". The year does keep its zeros, so 1 March 2000, day 61, gives "6100",
  // and the leap year 2024 ends on 36624.
  const struct { int y, m, d; const char *cle; } kCas[] = {
      {2024, 2, 14, "4524"}, {2025, 1, 1, "125"}, {2024, 12, 31, "36624"}, {2023, 12, 31, "36523"}, {2000, 3, 1, "6100"}};
  for (const auto &c : kCas) {
    char cle[16];
    CleJourAgenda(cle, NumeroDu(c.y, c.m, c.d));
    EXPECT_STREQ(c.cle, cle) << c.d << "/" << c.m << "/" << c.y;
  }
}

TEST_F(AgendaJourTest, ListeContientCleTakesWholeWordsOnly)
{
  // A match counts only when no letter or digit touches it. Commas, semicolons, spaces and hyphens
  // all separate words, which is why the first day of a range such as "724-..." would be found as
  // a word too.
  const struct { const char *liste, *cle; int oui; } kCas[] = {
      {"4524", "4524", 1}, {"124,4524;9924", "4524", 1}, {"14524", "4524", 0}, {"45245", "4524", 0},
      {"a4524", "4524", 0}, {"x 4524-", "4524", 1}, {"", "4524", 0}, {"724 10024-12524", "724", 1}};
  for (const auto &c : kCas) EXPECT_EQ(c.oui, ListeContientCle(c.liste, c.cle)) << c.liste;
}

/* Each case: the date shown, the practice's settings, the hours and day
 * state LitParametresJour gives. 12/06/2024 is a Wednesday. */
TEST_F(AgendaJourTest, LitParametresJour)
{
  struct Cas {
    const char *nom;
    int y, m, d;
    std::vector<std::pair<const char *, const char *>> reglages;
    // Morning opening and closing, then afternoon opening and closing, in minutes of the day: 420
    // is 7:00 and 1260 is 21:00.
    int h[4];
    int matinFerme, apremFerme, conge, ferie, fauteuils;
  };
  // An F before a closing time closes that half but leaves its hours readable, unless the half
  // opens and closes at the same time. Date keys place 12 June 2024 at day 164, hence "16424", and
  // 14 July at day 196, hence "19624". The 2025 range case uses 20 April, day 110, which would lie
  // between 100 and 125 if the year were ignored.
  const Cas kCas[] = {
      {"defaults", 2024, 6, 12, {}, {420, 720, 780, 1260}, 0, 0, 0, 0, 0},
      {"weekday entry", 2024, 6, 12, {{"Mercredi", "8:00,12:30,14:00,19:15"}, {"Nb fauteuil", "2"}},
       {480, 750, 840, 1155}, 0, 0, 0, 0, 2},
      {"closed morning", 2024, 6, 12, {{"Mercredi", "8:00,F12:00,14:00,18:00"}}, {480, 720, 840, 1080}, 1, 0, 0, 0, 0},
      {"closed afternoon, lower-case", 2024, 6, 12, {{"Mercredi", "8:00,12:00,14:00,f18:00"}},
       {480, 720, 840, 1080}, 0, 1, 0, 0, 0},
      {"F dropped on equal times", 2024, 6, 12, {{"Mercredi", "8:00,F8:00,14:00,F14:00"}},
       {480, 480, 840, 840}, 0, 0, 0, 0, 0},
      {"another weekday's entry", 2024, 6, 12, {{"Jeudi", "9:00,F12:00,14:00,18:00"}}, {420, 720, 780, 1260}, 0, 0, 0, 0, 0},
      /* 10024-12524: days 100 to 125 of 2024 (9 April to 4 May). */
      {"range: first day as a word", 2024, 4, 9, {{"Conge cour", "10024-12524"}}, {420, 720, 780, 1260}, 0, 0, 1, 0, 0},
      {"range: a day inside", 2024, 4, 20, {{"Conge suiv", "10024-12524"}}, {420, 720, 780, 1260}, 0, 0, 1, 0, 0},
      {"range: day 7 is not in it", 2024, 1, 7, {{"Conge cour", "10024-12524"}}, {420, 720, 780, 1260}, 0, 0, 0, 0, 0},
      {"range of another year", 2025, 4, 20, {{"Conge cour", "10024-12524"}}, {420, 720, 780, 1260}, 0, 0, 0, 0, 0},
      {"holiday word in prec", 2024, 6, 12, {{"Conge prec", "1, 16424 ,200"}}, {420, 720, 780, 1260}, 0, 0, 1, 0, 0},
      {"public holiday list", 2024, 6, 12, {{"Ferie suiv", "16424"}}, {420, 720, 780, 1260}, 0, 0, 0, 1, 0},
      {"a holiday hides the public one", 2024, 6, 12, {{"Conge cour", "16424"}, {"Ferie cour", "16424"}},
       {420, 720, 780, 1260}, 0, 0, 1, 0, 0},
      {"14 July by the date library", 2024, 7, 14, {}, {420, 720, 780, 1260}, 0, 0, 0, 1, 0},
      {"Easter Monday by the date library", 2024, 4, 1, {}, {420, 720, 780, 1260}, 0, 0, 0, 1, 0},
      {"FerieO: worked", 2024, 7, 14, {{"FerieO cour", "19624"}}, {420, 720, 780, 1260}, 0, 0, 0, 0, 0},
      {"Ouvre AM opens a closed morning", 2024, 6, 12,
       {{"Mercredi", "8:00,F12:00,14:00,18:00"}, {"Ouvre AM suiv3", "16424"}}, {480, 720, 840, 1080}, 0, 0, 0, 0, 0},
      {"Ferme PM closes an open afternoon", 2024, 6, 12, {{"Ferme PM suiv2", "16424"}}, {420, 720, 780, 1260}, 0, 1, 0, 0, 0},
      {"Ferme AM of an open morning, not another day", 2024, 6, 12, {{"Ferme AM cour", "16524"}},
       {420, 720, 780, 1260}, 0, 0, 0, 0, 0},
  };
  for (const Cas &c : kCas) {
    SCOPED_TRACE(c.nom);
    // A new folder for each case, so that a setting written for one case cannot reach the next.
    const std::string dossier = FreshDataDir((std::string("parametres-") + c.nom).c_str());
    Vizova_SetDataDir(dossier.c_str());
    Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dossier, {"Cabinet un"}).c_str());
    for (const auto &r : c.reglages) Agenda(r.first, r.second);
    // The day under test is set through the clock, since LitParametresJour is given 0, meaning
    // today.
    SetTestDate(c.y, c.m, c.d, 8);
    // Starts at -1 so that an hour the call fails to write shows up in the comparison.
    int h[4] = {-1, -1, -1, -1};
    // The return value is the number of chairs, 0 when the practice has no such setting; the
    // closed halves and holidays are left in the shared day state.
    EXPECT_EQ(c.fauteuils, LitParametresJour(0, h));
    EXPECT_EQ(std::vector<int>(c.h, c.h + 4), std::vector<int>(h, h + 4));
    const AgendaJourEtat *e = GetAgendaJourEtat();
    EXPECT_EQ(c.matinFerme, e->matinFerme);
    EXPECT_EQ(c.apremFerme, e->apremFerme);
    EXPECT_EQ(c.conge, e->conge);
    EXPECT_EQ(c.ferie, e->ferie);
  }
}

TEST_F(AgendaJourTest, LitParametresJourOfAnotherDay)
{
  Agenda("Conge cour", "16524");  /* 13/06/2024 */
  int h[4];
  // The first argument is an offset in days from today. The setting names 13 June, so the same
  // data gives no holiday for 0 and a holiday for 1.
  LitParametresJour(0, h);
  EXPECT_EQ(0, GetAgendaJourEtat()->conge);
  LitParametresJour(1, h);
  EXPECT_EQ(1, GetAgendaJourEtat()->conge) << "the day after today";
}

namespace {
// Lays the stored form of a day over a zeroed AgendaJour, so the layout code reads the same bytes
// as from a file. The list must be short enough for its record to fit in that structure. The day
// number 1 is arbitrary, as only the appointments matter to these tests.
AgendaJour JourEnMemoire(const std::vector<Rdv> &rdvs)
{
  AgendaJour j = {};
  std::vector<char> r = Jour(1, rdvs);
  memcpy(&j, r.data(), r.size());
  return j;
}

AgendaGeometrie Geometrie(int fauteuil = 1, int midi = 0)
{
  // Hours of 8:00 to 12:00 and 13:00 to 19:00, on a strip 600 pixels high with a row height h of
  // 12.
  AgendaGeometrie g = {fauteuil, {480, 720, 780, 1140}, midi, 600, 12};
  return g;
}

/* The rows of a half as "start-end:appointment" texts. */
std::string Lignes(const AgendaDemiJour &d)
{
  std::string s;
  // A half of n rows has n + 1 boundaries in t, so each row ends where the next begins. The number
  // after the colon is the appointment's index in the day record, or -1 for free time.
  for (int k = 0; k < d.n; k++) {
    char t[40];
    sprintf(t, "%s%d-%d:%d", k ? " " : "", d.t[k], d.t[k + 1], d.rdv[k]);
    s += t;
  }
  return s;
}
}  // namespace

TEST_F(AgendaJourTest, CalculeLignesAgendaFreeRowsAndChairs)
{
  const AgendaJour j = JourEnMemoire({{1, "8:30", 30, 5, "A"}, {1, "10:00", 45, 6, "B"}, {1, "14:00", 60, 7, "C"},
                                      {2, "9:00", 30, 8, "D"}});
  AgendaLignes l;
  AgendaGeometrie g = Geometrie();
  CalculeLignesAgenda(&j, &g, &l);
  EXPECT_EQ("480-510:-1 510-540:0 540-600:-1 600-645:1 645-720:-1", Lignes(l.matin));
  EXPECT_EQ("780-840:-1 840-900:2 900-1140:-1", Lignes(l.aprem));
  g.fauteuil = 2;
  CalculeLignesAgenda(&j, &g, &l);
  // The index stays 3: rows refer to the position in the whole day, not to a position among the
  // chair's own appointments.
  EXPECT_EQ("480-540:-1 540-570:3 570-720:-1", Lignes(l.matin)) << "chair 2's only";
  EXPECT_EQ("780-1140:-1", Lignes(l.aprem));
  // Without a day record each half becomes a single free row.
  CalculeLignesAgenda(NULL, &g, &l);
  EXPECT_EQ("480-720:-1", Lignes(l.matin)) << "an empty day";
}

TEST_F(AgendaJourTest, CalculeLignesAgendaMiddayAndEdges)
{
  /* The morning closes at 12:00, the afternoon opens at 13:00. */
  const AgendaJour midi = JourEnMemoire({{1, "11:00", 30, 5, "A"}, {1, "12:30", 30, 6, "B"}, {1, "15:00", 30, 7, "C"}});
  AgendaLignes l;
  AgendaGeometrie g = Geometrie(1, 0);
  CalculeLignesAgenda(&midi, &g, &l);
  // The 12:30 appointment stretches the morning past its 12:00 closing, up to 780, and the free
  // row before it runs on to 750.
  EXPECT_EQ("480-660:-1 660-690:0 690-750:-1 750-780:1", Lignes(l.matin)) << "RDVmidiPM 0: it stays in the morning";
  EXPECT_EQ("780-900:-1 900-930:2 930-1140:-1", Lignes(l.aprem));
  // Now the same appointment opens the afternoon half an hour early, at 750, and the morning ends
  // at its normal 720.
  g.rdvMidiPM = 1;
  CalculeLignesAgenda(&midi, &g, &l);
  EXPECT_EQ("480-660:-1 660-690:0 690-720:-1", Lignes(l.matin));
  EXPECT_EQ("750-780:1 780-900:-1 900-930:2 930-1140:-1", Lignes(l.aprem)) << "RDVmidiPM 1: the afternoon at 12:30";

  /* Before both openings: the morning starts with it; one running past the
   * afternoon opening gives the afternoon its remainder. */
  const AgendaJour bords = JourEnMemoire({{1, "7:00", 30, 5, "A"}, {1, "12:00", 90, 6, "B"}});
  // The geometry is reused from the cases above, so the midday setting must be put back.
  g.rdvMidiPM = 0;
  CalculeLignesAgenda(&bords, &g, &l);
  // The 7:00 appointment moves the start from 480 to 420. The one at 12:00 lasts 90 minutes and
  // ends at 810, beyond the 780 opening, so it appears whole here and again in the afternoon for
  // its last 30 minutes.
  EXPECT_EQ("420-450:0 450-720:-1 720-810:1", Lignes(l.matin));
  EXPECT_EQ("780-810:1 810-1140:-1", Lignes(l.aprem));
}

TEST_F(AgendaJourTest, CalculeLignesAgendaGivesEveryAppointmentTheLeastHeight)
{
  /* 5-minute appointments in a ten-hour morning: each at least about h + 2 pixels. */
  std::vector<Rdv> rdvs;
  // The appointments keep pointers to these texts, so the array must live until the day record has
  // been built.
  char heures[12][8];
  for (int i = 0; i < 12; i++) {
    // Four appointments an hour: i = 5 gives 9:15.
    sprintf(heures[i], "%d:%02d", 8 + i / 4, i % 4 * 15);
    rdvs.push_back({1, heures[i], 5, 10 + i, "X"});
  }
  const AgendaJour j = JourEnMemoire(rdvs);
  AgendaGeometrie g = Geometrie();
  // Stretches the morning to 8:00 to 18:00, 600 minutes on about 576 usable pixels. In plain
  // proportion five minutes would get less than 5 pixels, well below h, so the layout has to take
  // height from the free rows.
  g.horaires[1] = 1080;
  g.horaires[2] = 1100;
  AgendaLignes l;
  CalculeLignesAgenda(&j, &g, &l);
  const AgendaDemiJour &m = l.matin;
  ASSERT_GT(m.n, 12);
  // The rows start one h below the top and end one h above the bottom.
  EXPECT_EQ(g.h, m.y[0]);
  EXPECT_NEAR(g.hauteur - g.h, m.y[m.n], 1) << "the rows share the usable height";
  for (int k = 0; k < m.n; k++) {
    EXPECT_LE(m.y[k], m.y[k + 1]);
    if (m.rdv[k] >= 0) {
      EXPECT_GE(m.y[k + 1] - m.y[k], g.h) << "row " << k;
    }
  }
}

namespace {
/* The day of the walk: chair 1 at 9:00 (patient 5), 9:30 (none, a coded
 * label), 10:00 (6); chair 2 at 9:15 (7). */
std::vector<Rdv> JourMarche()
{
  // Listed by chair and not by time: the 9:15 entry comes last, so the walk cannot simply follow
  // the record's order.
  return {{1, "9:00", 30, 5, "MARTIN", "Détartrage"}, {1, "9:30", 15, 0, "SANS", "", 2, ""},
          {1, "10:00", 20, 6, "DURAND", "", 9, "  Court  "}, {2, "9:15", 45, 7, "PETIT", "", 3, "x"}};
}

struct Sortie {
  int32_t patient;
  uint16_t heure;
  std::string nom, libelle;
};

// Makes one request and gathers its results. The hour is passed in as the caller's present
// position and comes back as the time of the appointment found, so a test feeds s.heure into the
// next call to walk on. Leaving marqueurs NULL asks for the walking behaviour.
Sortie Demande(BOOL next, uint16_t heure, uint16_t *marqueurs = NULL)
{
  char nom[AGENDA_NOM_LEN], prenom[AGENDA_NOM_LEN], libelle[AGENDA_LIBELLE_LEN + 1] = "";
  // The name comes back blank-padded with no terminator. Filling it with '?' makes an unwritten
  // name visible, and the trailing blanks are stripped below.
  memset(nom, '?', sizeof nom);
  uint8_t flags = 0;
  uint16_t duree = 0;
  Sortie s;
  s.patient = GetRdvSuivantDuJour(next, TodayPacked(), &heure, nom, prenom, libelle, marqueurs, &flags, &duree);
  s.heure = heure;
  s.nom = std::string(nom, AGENDA_NOM_LEN);
  while (!s.nom.empty() && s.nom.back() == ' ') s.nom.pop_back();
  s.libelle = libelle;
  return s;
}
}  // namespace

TEST_F(AgendaJourTest, GetRdvSuivantDuJourWalksTheDay)
{
  // Times are packed with one hexadecimal digit for each decimal digit, so 0x0915 is 9:15.
  EcritJours(1, {Jour(Aujourdhui(), JourMarche())});
  /* From 8:00: 9:00, 9:15, 9:30, 10:00 in time order, whatever the chair. */
  Sortie s = Demande(TRUE, 0x0805);
  EXPECT_EQ(5, s.patient);
  EXPECT_EQ(0x0900, s.heure);
  EXPECT_EQ("MARTIN", s.nom);
  EXPECT_EQ("Détartrage", s.libelle);
  // The walk goes on only if the hour given is that of the kept position and the current patient
  // is the one found there. The test therefore selects each patient before asking for the next, as
  // a user opening the file would.
  Vizova_SetCurrentPatient(NULL, 5);
  s = Demande(TRUE, s.heure);
  EXPECT_EQ(7, s.patient) << "the position is kept: the next one";
  EXPECT_EQ(0x0915, s.heure);
  EXPECT_EQ("Urgence", s.libelle) << "a code's short text";
  Vizova_SetCurrentPatient(NULL, 7);
  s = Demande(TRUE, s.heure);
  EXPECT_EQ(0, s.patient) << "an appointment without patient";
  EXPECT_EQ("Examen bucco-dentaire de prévention d...", s.libelle) << "a long text cut at 37 + ...";
  // The current patient is still 7, but the 9:30 entry has no patient to compare with, so the
  // matching hour is enough.
  s = Demande(TRUE, s.heure);
  EXPECT_EQ(6, s.patient) << "a position without patient walks on";
  EXPECT_EQ("Court", s.libelle) << "a code without text: the trimmed short label";
  EXPECT_EQ(0x1000, s.heure);

  /* Previous from the last: back one at a time. */
  Vizova_SetCurrentPatient(NULL, 6);
  s = Demande(FALSE, s.heure);
  EXPECT_EQ(0, s.patient);
  EXPECT_EQ(0x0930, s.heure);
  s = Demande(FALSE, s.heure);
  EXPECT_EQ(7, s.patient);

  /* A time that is no longer the position's: from now again. */
  s = Demande(TRUE, 0x0700);
  EXPECT_EQ(5, s.patient);
  /* The position's patient is not the current one: from now again. */
  Vizova_SetCurrentPatient(NULL, 99);
  s = Demande(TRUE, s.heure);
  EXPECT_EQ(5, s.patient);
}

TEST_F(AgendaJourTest, GetRdvSuivantDuJourEndsAndMarkerCallers)
{
  EcritJours(1, {Jour(Aujourdhui(), JourMarche())});
  // A search without a usable position starts from the clock, so moving it to 11:00 puts the whole
  // day in the past.
  SetTestDate(2024, 6, 12, 11);
  Sortie s = Demande(TRUE, 0x1100);
  EXPECT_EQ(-1, s.patient) << "nothing after 11:00";
  EXPECT_EQ(0, s.heure) << "the time cleared";
  s = Demande(FALSE, 0x1100);
  EXPECT_EQ(6, s.patient) << "the last before now";
  SetTestDate(2024, 6, 12, 8);
  // An earlier search found patient 6, but the current patient and the hour given do not match
  // that position, so this one starts from 8:00 and finds nothing before it.
  s = Demande(FALSE, 0x0800);
  EXPECT_EQ(-1, s.patient) << "nothing before 8:00";
  EXPECT_EQ(0, s.heure);

  /* The marker word's caller: always from now, the position left alone. */
  s = Demande(TRUE, 0x0800);
  EXPECT_EQ(5, s.patient);
  Vizova_SetCurrentPatient(NULL, 5);
  // All bits set beforehand, so the 0 checked below must have been written by the call.
  uint16_t marqueurs = 0xFFFF;
  // Hour and current patient both match the kept position, which would normally lead on to 9:15;
  // passing a marker pointer makes the search start from the clock instead.
  Sortie m = Demande(TRUE, s.heure, &marqueurs);
  EXPECT_EQ(5, m.patient) << "not walked on";
  EXPECT_EQ(0, marqueurs);
  // Still continues from 9:00 to 9:15, which shows that the marker request did not touch the
  // position.
  s = Demande(TRUE, s.heure);
  EXPECT_EQ(7, s.patient) << "the walk goes on from its own position";
}

TEST_F(AgendaJourTest, GetRdvSuivantDuJourDaysItCannotUse)
{
  EXPECT_EQ(-1, Demande(TRUE, 0x0800).patient) << "no agenda file";
  std::vector<Rdv> deuxCents;
  // Rdv stores only the pointers, so these texts must outlive the loop that writes them.
  static char heures[200][8];
  for (int i = 0; i < 200; i++) {
    // One appointment a minute from 8:00: index 149, the 150th, falls at 10:29 and index 150 at
    // 10:30.
    sprintf(heures[i], "%d:%02d", 8 + i / 60, i % 60);
    deuxCents.push_back({1, heures[i], 1, 1000 + i, "N"});
  }
  // Three consecutive days: an empty one, one with 200 appointments, and one whose count says 300
  // although a single appointment is stored.
  EcritJours(1, {Jour(Aujourdhui(), {}), Jour(Aujourdhui() + 1, deuxCents),
                 Jour(Aujourdhui() + 2, {{1, "9:00", 5, 5, "A"}}, 300)});
  EXPECT_EQ(-1, Demande(TRUE, 0x0800).patient) << "a day without appointments";
  // The search takes the first appointment strictly later than the clock, so 10:28 leads to the
  // one at 10:29, the last that is read.
  SetTestDate(2024, 6, 13, 10, 28);
  Sortie s = Demande(TRUE, 0x1028);
  EXPECT_EQ(1000 + 149, s.patient) << "200 appointments: the first 150 read";
  // A minute later the next would be index 150 at 10:30, beyond the limit, so the day counts as
  // finished.
  SetTestDate(2024, 6, 13, 10, 29);
  EXPECT_EQ(-1, Demande(TRUE, 0x1029).patient) << "none read past the 150th";
  // The 9:00 appointment does exist in this record, but a count above the limit makes the whole
  // day be refused rather than cut short.
  SetTestDate(2024, 6, 14, 8);
  EXPECT_EQ(-1, Demande(TRUE, 0x0800).patient) << "more than 299 announced";
}
