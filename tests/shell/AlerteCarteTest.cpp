/* The patient's alert and the child's initial chart after a card read from
 * the main window, the card read itself seamed. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/PatientsState.h"
#include "C/shell/MainServices.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/ScriptedTest.h"

namespace {

// Checks what AlerteApresLectureCarte does once a card has been read, with the read replaced by a
// hook that counts its calls and returns a chosen result. The fixture fixes the date and fills the
// current patient; the tests then change that shared state, call the function and look at the
// message boxes shown, the chart and the edit flags. It returns 1 after a successful read, and 0
// when the read fails or another one is still running.
int g_lectures = 0;
bool g_reponse = true;
// Holds the result of the nested call; -1 means that call never took place.
int g_reentree = -1;

bool LectureOui(HWND)
{
  g_lectures++;
  return g_reponse;
}

// Calls the function under test from inside its own read, as a second command would. Without the
// guard this would recurse without end.
bool LectureReentrante(HWND)
{
  g_lectures++;
  g_reentree = AlerteApresLectureCarte();
  return true;
}

class AlerteCarteTest : public ScriptedTest {
protected:
  void SetUp() override
  {
    ScriptedTest::SetUp();
    Vizova_SetDataDir(FreshDataDir("alertecarte").c_str());
    ResetPatientsState();
    ResetFicheState();
    ResetEtatSchemaPourTests();
    // Ages are reckoned from this date, so the birth dates in the tables stay valid whatever day
    // the tests run.
    SetTestDate(2026, 6, 15, 10, 0, 0);
    g_lectures = 0;
    g_reponse = true;
    g_reentree = -1;
    SetLectureCarteForTest(LectureOui);
    WriteProfileSetting("Observations", "ObsAlerteFiche", "0");
    CLIENTW c = MakeClient(12, "Martin", "Léa");
    // Aged 36 on the test date, well outside the range that gets a child's chart, so the alert
    // cases leave the chart alone.
    c.dateNaissance = MakePackedDate(1990, 1, 1);
    *ClientCourant() = c;
    *IndexCourant() = MakeEntry(c);
  }
  void TearDown() override
  {
    SetLectureCarteForTest(NULL);
    ResetClock();
    ScriptedTest::TearDown();
  }
};

TEST_F(AlerteCarteTest, AlertShownByTheOptionOrTheStateWithANote)
{
  // The alert needs a note that is not blank, plus either option "1" or state '1' or '3'. State
  // '2' does not raise it, and a note of spaces counts as empty even with the option on.
  struct Cas {
    const char *option;
    char etat;
    const char *note;
    bool alerte;
  } cas[] = {
      {"1", 0, "Allergie pénicilline", true}, {"0", '1', "Allergie pénicilline", true},
      {"0", '3', "Allergie pénicilline", true}, {"0", '2', "Allergie pénicilline", false},
      {"0", 0, "Allergie pénicilline", false}, {"1", '1', "", false}, {"1", '3', "   ", false},
  };
  for (const Cas &k : cas) {
    SCOPED_TRACE(std::string(k.option) + " " + (k.etat ? k.etat : '0') + " '" + k.note + "'");
    WriteProfileSetting("Observations", "ObsAlerteFiche", k.option);
    ClientCourant()->etatAlerte = k.etat;
    PUT(ClientCourant()->note, k.note);
    // The list of shown boxes grows from case to case, so each case compares with the count before
    // its own call.
    const size_t avant = QxMsgScript_Shown().size();
    if (k.alerte) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(1, AlerteApresLectureCarte());
    ASSERT_EQ(avant + (k.alerte ? 1 : 0), QxMsgScript_Shown().size());
    if (k.alerte) {
      const QxMsgShown &b = QxMsgScript_Shown().back();
      // The name appears in capitals without accents, "Léa" becoming "LEA", while the note keeps
      // its accents and gains " !".
      EXPECT_EQ("M MARTIN LEA\nAllergie pénicilline !", b.text);
      EXPECT_EQ("Talvo : Alerte Patient", b.title);
      EXPECT_EQ((UINT)MB_ICONEXCLAMATION, b.flags & MB_ICONMASK);
    }
  }
}

TEST_F(AlerteCarteTest, ChildOfOneToTwelveGetsTheDeciduousChart)
{
  // Age counts completed years: born on 16/06/2013 the patient is still 12, born a day earlier
  // already 13 and too old. The last two rows are 8 years old but are ruled out by a tooth already
  // charted and by the mark 'O'.
  struct Cas {
    int annee, mois, jour;  /* birth date; today is 15/06/2026 */
    bool lactee;            /* a deciduous tooth already on the chart */
    char marque;            /* CLIENTW 1000 */
    bool enfant;
  } cas[] = {
      {2025, 7, 1, false, 0, false},   /* 0 years */
      {2025, 6, 15, false, 0, true},   /* 1 year today */
      {2013, 6, 16, false, 0, true},   /* 12 years */
      {2013, 6, 15, false, 0, false},  /* 13 years today */
      {2018, 3, 3, true, 0, false},
      {2018, 3, 3, false, 'O', false},
  };
  for (const Cas &k : cas) {
    SCOPED_TRACE(std::to_string(k.annee) + "-" + std::to_string(k.mois) + "-" + std::to_string(k.jour));
    ResetEtatSchemaPourTests();
    if (k.lactee) SetDentLactee(2, 3);
    ClientCourant()->dateNaissance = MakePackedDate(k.annee, k.mois, k.jour);
    ClientCourant()->schemaInitial = k.marque;
    // 7 is neither expected result, so it proves the flag is written in both cases, to 1 for a
    // child and to 0 otherwise.
    GetFicheState()->edition.enfantEnCreation = 7;
    GetFicheState()->edition.schemaInitialDemande = 1;
    EXPECT_EQ(1, AlerteApresLectureCarte());
    EXPECT_EQ(k.enfant ? 1 : 0, GetFicheState()->edition.enfantEnCreation);
    if (k.enfant) {
      EXPECT_EQ(0, GetFicheState()->edition.schemaInitialDemande);
      uint32_t attendu = 0;
      for (int q = 0; q < 4; q++)
        for (int t = 0; t < 5; t++) attendu |= 1u << (8 * q + t);
      // Five low bits in each of four bytes, 0x1F1F1F1F, make the 20 deciduous teeth.
      EXPECT_EQ(attendu, GetMasqueDentsLactees());
      for (int q = 0; q < 4; q++) {
        // Position 7 is marked absent in each quadrant and position 6 is not, which pins where the
        // absent teeth begin.
        EXPECT_EQ(1, IsDentAbsente(q, 7));
        EXPECT_EQ(0, IsDentAbsente(q, 6));
      }
    } else if (!k.lactee) {
      EXPECT_EQ(0u, GetMasqueDentsLactees());
    }
  }
  EXPECT_EQ(nullptr, ActiveDialog());
}

TEST_F(AlerteCarteTest, NothingAfterAFailedReadAndASecondReadMeanwhileIsRefused)
{
  g_reponse = false;
  // A six-year-old would get the chart after a good read, so the untouched 7 and the empty mask
  // show that the failure stopped everything.
  ClientCourant()->dateNaissance = MakePackedDate(2020, 1, 1);
  GetFicheState()->edition.enfantEnCreation = 7;
  EXPECT_EQ(0, AlerteApresLectureCarte());
  EXPECT_EQ(7, GetFicheState()->edition.enfantEnCreation);
  EXPECT_EQ(0u, GetMasqueDentsLactees());

  SetLectureCarteForTest(LectureReentrante);
  g_reponse = true;
  g_lectures = 0;
  EXPECT_EQ(1, AlerteApresLectureCarte());
  // Only the outer call reached the hook; the nested one returned 0 without reading.
  EXPECT_EQ(1, g_lectures);
  EXPECT_EQ(0, g_reentree);
  /* The guard is cleared at the end: the next command reads again. */
  SetLectureCarteForTest(LectureOui);
  EXPECT_EQ(1, AlerteApresLectureCarte());
  EXPECT_EQ(2, g_lectures);
}

}  // namespace
