/* The search of appointments outside the agenda on three practices and a
 * file of 200 patients, today the 15/06/2026 (a Monday). */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "C/frame/Clock.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "C/shell/JobsCsv.h"
#include "C/shell/MainServices.h"
#include "C/shell/RdvHorsAgenda.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrEngine.h"
#include "tests/shell/RdvHorsAgendaFixture.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"

namespace {

// Command lines received by the replaced explorer launcher, in call order. SetUp empties it, so an
// empty list at the end of a test means the result file was not opened.
std::vector<std::string> g_lignes;
// Error code that Explorer hands back. 0 stands for a start that worked; a test sets 2 and expects
// that same number in the message shown to the user.
DWORD g_erreur = 0;

// Takes the place of the real launch: it records the line and answers g_erreur, so no explorer
// window opens and a failed start can be played.
DWORD Explorer(const char *ligne)
{
  g_lignes.push_back(ligne);
  return g_erreur;
}

class RdvHorsAgendaTest : public ScriptedTest {
protected:
  std::string dir_;
  uint16_t t_ = 0;  /* today's day number */

  void SetUp() override
  {
    ScriptedTest::SetUp();
    /* A blank in the folder: the explorer must get the path whole. */
    dir_ = FreshDataDir("rdv hors agenda");
    Vizova_SetDataDir(dir_.c_str());
    ResetPatientsState();
    SetTestDate(2026, 6, 15, 10, 0, 0);
    // The packed date is the year less 1900, then month and day: 126, 06, 15 give 1260615. The
    // fixture's slots are offsets from this day number, so the clock and t_ must name the same
    // day.
    t_ = Dadodor_NumeroJour(1260615);
    // The search reads one agenda for each of these practices, so agendas 1 to 3 are written
    // below. A higher count without its agenda file ends the job.
    GetFrameState()->cabinets.nbCabinets = 3;
    g_lignes.clear();
    g_erreur = 0;
    SetOuvreExplorerForTest(Explorer);
    Zeruda_SetInterruptionForTest(-1);

    std::vector<CLIENTW> p;
    // Patient n sits at index n - 1 and starts without a slot; met then replaces a few of them
    // whole. The 200 here is the total that the end messages quote.
    for (int32_t n = 1; n <= 200; n++) p.push_back(PatientAvecCreneaux(n, "PATIENT", "Sans", {}));
    auto met = [&](int32_t n, const char *nom, const char *prenom, std::vector<CreneauFixture> c) {
      p[n - 1] = PatientAvecCreneaux(n, nom, prenom, c);
    };
    // Today's slot and one three days old: neither is expected in the list, which begins after the
    // current day.
    met(10, "AUJOURD", "Hui", {{t_, 0x0900, 1}, {(uint16_t)(t_ - 3), 0x0900, 1}});
    // The hour is packed in hexadecimal digits, so 0x0930 reads 09:30. Agenda 1 does hold entries
    // at this day and hour, but for patients 999 and 60, so patient 20 is listed.
    met(20, "AUTRE", "Patient", {{(uint16_t)(t_ + 5), 0x0930, 1}});
    // The slot names practice 1 while the matching entry is in agenda 3. It is not listed: an
    // entry in another practice's agenda is enough.
    met(30, "AILLEURS", "Trouvé", {{(uint16_t)(t_ + 6), 0x1015, 1}});
    met(40, "CODES", "Ignorés", {{(uint16_t)(t_ + 8), 0x0800, 0}, {(uint16_t)(t_ + 8), 0x0900, 4},
                                 {(uint16_t)(t_ + 8), 0x1000, -2}});
    // Stored out of order on purpose: the result must come out by date, then hour. Agenda 2 holds
    // this patient on the same day at 08:15, which does not cover the slot at 08:00.
    met(50, "ORDRE", "Trois", {{(uint16_t)(t_ + 9), 0x1000, 2}, {(uint16_t)(t_ + 7), 0x1400, 3},
                               {(uint16_t)(t_ + 7), 0x0800, 2}});
    met(60, "PRESENT", "Agenda", {{(uint16_t)(t_ + 5), 0x0930, 1}});
    ASSERT_EQ(1, EcritFichierPatients(p));
    // Two entries share the day and hour, and patient 60 comes second. A search that stopped at
    // the first entry of that hour would wrongly list patient 60.
    ASSERT_EQ(1, EcritAgendaCabinet(1, {{(uint16_t)(t_ + 5), 0x0930, 999}, {(uint16_t)(t_ + 5), 0x0930, 60}}));
    ASSERT_EQ(1, EcritAgendaCabinet(2, {{(uint16_t)(t_ + 7), 0x0815, 50}}));
    ASSERT_EQ(1, EcritAgendaCabinet(3, {{(uint16_t)(t_ + 6), 0x1015, 30}}));
  }
  void TearDown() override
  {
    // The launcher, the interruption and the clock are process-wide, so they are put back here,
    // also when an assertion ended the test early.
    SetOuvreExplorerForTest(NULL);
    Zeruda_SetInterruptionForTest(-1);
    ResetPatientsState();
    BtrLibReset();
    Vizova_SetDataDir(NULL);
    ResetClock();
    ScriptedTest::TearDown();
  }
  std::string Csv() const { return dir_ + "CSV\\RDV_HORS_AGENDA.CSV"; }
};

// The header and the four slots left once today's, past, agenda-held and unknown-practice slots
// are dropped. Day t_ + 5 is Saturday 20/06, t_ + 7 Monday 22/06 and t_ + 9 Wednesday 24/06.
const char kAttendu[] =
    "\"Cabinet\";\"Date\";\"Heure\";\"Dossier\";\"Patient\";\"Jour\"\r\n"
    "\"1\";\"20/06/2026\";\"09:30\";\"20\";\"AUTRE Patient\";\"Samedi\"\r\n"
    "\"2\";\"22/06/2026\";\"08:00\";\"50\";\"ORDRE Trois\";\"Lundi\"\r\n"
    "\"3\";\"22/06/2026\";\"14:00\";\"50\";\"ORDRE Trois\";\"Lundi\"\r\n"
    "\"2\";\"24/06/2026\";\"10:00\";\"50\";\"ORDRE Trois\";\"Mercredi\"\r\n";

TEST_F(RdvHorsAgendaTest, ListsTheFutureSlotsNoAgendaHolds)
{
  // Answers are queued before the call, in the order the boxes appear: yes to start, then OK on
  // the closing message.
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  RechercheRdvHorsAgenda(NULL);
  EXPECT_EQ(kAttendu, ReadWholeFile(Csv()));
  ASSERT_EQ(1u, g_lignes.size());
  // The quotes around the path matter because the data folder has blanks in its name.
  EXPECT_EQ("explorer \"" + Csv() + "\"", g_lignes[0]);
  const auto &b = QxMsgScript_Shown();
  ASSERT_EQ(2u, b.size());
  EXPECT_EQ("Recherche terminée :\r\n4 rendez-vous hors agenda ont été trouvés.\r\n200 patients ont été traités "
            "sur 200.\r\nLa liste des rendez-vous hors agenda est dans le fichier\r\n" + Csv() + ".",
            b[1].text);
  EXPECT_EQ((UINT)MB_ICONINFORMATION, b[1].flags & MB_ICONMASK);
}

TEST_F(RdvHorsAgendaTest, AnExistingFileIsKeptUnlessTheUserSaysYes)
{
  // The old file is planted before any search has run, so its folder has to be made first or fopen
  // would fail.
  CreateDirectoryA((dir_ + "CSV").c_str(), NULL);
  FILE *f = fopen(Csv().c_str(), "wb");
  fputs("ancien", f);
  fclose(f);
  QxMsgScript_Answer(IDYES);
  // The second box asks about the existing file. No leaves its content alone and cancels the
  // search; the run below answers yes and gets the full list.
  QxMsgScript_Answer(IDNO);
  QxMsgScript_Answer(IDOK);
  RechercheRdvHorsAgenda(NULL);
  EXPECT_EQ("ancien", ReadWholeFile(Csv()));
  EXPECT_EQ("La recherche des rendez-vous hors agenda est annulée.", QxMsgScript_Shown().back().text);
  EXPECT_TRUE(g_lignes.empty());

  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  RechercheRdvHorsAgenda(NULL);
  EXPECT_EQ(kAttendu, ReadWholeFile(Csv()));
}

TEST_F(RdvHorsAgendaTest, KeyPressAsksToStopAndTheEndTellsHowFar)
{
  /* The third patient's key press: stop. Nothing outside yet. */
  Zeruda_SetInterruptionForTest(2);
  QxMsgScript_Answer(IDYES);
  // This yes answers the question raised by the key press. Patients 1 to 3 have no slots, so the
  // count stops at 3 with nothing found and the explorer is not started.
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  RechercheRdvHorsAgenda(NULL);
  const auto &b = QxMsgScript_Shown();
  ASSERT_EQ(3u, b.size());
  EXPECT_EQ("Voulez-vous ARRETER la recherche des rendez-vous hors agenda ?\r\n3 patients ont été traités sur 200.",
            b[1].text);
  EXPECT_EQ("Recherche terminée :\r\nAucun rendez-vous hors agenda n'a été trouvé.\r\n3 patients ont été traités "
            "sur 200.",
            b[2].text);
  EXPECT_TRUE(g_lignes.empty());
}

TEST_F(RdvHorsAgendaTest, AnExplorerThatDoesNotStartIsTold)
{
  g_erreur = 2;
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  RechercheRdvHorsAgenda(NULL);
  EXPECT_EQ("Impossible d'ouvrir le fichier\r\n" + Csv() + "\n(Erreur n° 2).\r\nVous pouvez l'ouvrir par "
            "l'explorateur.",
            QxMsgScript_Shown().back().text);
}

TEST_F(RdvHorsAgendaTest, NoSearchWithoutYesAndAMissingAgendaEndsTheJob)
{
  QxMsgScript_Answer(IDNO);
  RechercheRdvHorsAgenda(NULL);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Csv().c_str()));

  // Agendas 1 to 3 are present, yet one missing agenda is enough to give no result: not even the
  // header line is read back.
  GetFrameState()->cabinets.nbCabinets = 4;  /* practice 4 has no agenda */
  QxMsgScript_Answer(IDYES);
  RechercheRdvHorsAgenda(NULL);
  EXPECT_EQ("", ReadWholeFile(Csv()));
  EXPECT_TRUE(g_lignes.empty());
}

TEST_F(RdvHorsAgendaTest, OneLineGivesTheSingularEnd)
{
  // Day number 0 is 01/01/1980, a Tuesday, and 0x2305 prints as 23:05, which ties the day count
  // and the hour packing to known values.
  EXPECT_EQ("\"7\";\"01/01/1980\";\"23:05\";\"123456\";\"A B\";\"Mardi\"\r\n",
            LigneRdvHorsAgenda(7, 0, 0x2305, 123456, "A", "B"));
  // Windows refuses to delete a file still held open without delete sharing, so the engine is
  // reset before the patient file is replaced.
  BtrLibReset();
  ASSERT_TRUE(DeleteFileA((dir_ + "CLIENTS.DAT").c_str()));
  // Tomorrow at 11:00 in practice 2, whose agenda holds just patient 50 on another day: exactly
  // one line results, which selects the singular wording.
  std::vector<CLIENTW> p = {PatientAvecCreneaux(5, "SEUL", "Un", {{(uint16_t)(t_ + 1), 0x1100, 2}})};
  ASSERT_EQ(1, EcritFichierPatients(p));
  QxMsgScript_Answer(IDYES);
  QxMsgScript_Answer(IDOK);
  RechercheRdvHorsAgenda(NULL);
  EXPECT_EQ("Recherche terminée :\r\nUn seul rendez-vous hors agenda a été trouvé.\r\n1 patients ont été traités "
            "sur 1.\r\nLe rendez-vous hors agenda est dans le fichier\r\n" + Csv() + ".",
            QxMsgScript_Shown().back().text);
}

}  // namespace

namespace {

// The progress window lives as long as its ProgressionJob object. The inner block ends that life,
// so the window must be gone right after it without an explicit close.
TEST(ProgressionJob, ShowsItsTextsOverTheOwnerAndGoesOnEveryPath)
{
  LoadTestResources();
  HWND owner = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, NULL, NULL, NULL, NULL);
  HWND w = NULL;
  {
    ProgressionJob p(owner, "Réparation des liens avec les payeurs", "Recherche des payeurs...");
    w = p.Window();
    ASSERT_TRUE(IsWindow(w));
    char t[128] = "";
    GetDlgItemTextA(w, 102, t, sizeof t);
    EXPECT_STREQ("Réparation des liens avec les payeurs", t);
    GetDlgItemTextA(w, 103, t, sizeof t);
    EXPECT_STREQ("Recherche des payeurs...", t);
    EXPECT_EQ(owner, GetWindow(w, GW_OWNER));
    // No message loop runs here, so the painting is forced before the screenshot is taken.
    UpdateWindow(w);
    EXPECT_NE("", GuiSaveScreenshot(w, "progression-job"));
  }
  EXPECT_FALSE(IsWindow(w));
  DestroyWindow(owner);
}

}  // namespace
