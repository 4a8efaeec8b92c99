/* The managed-service manager's callbacks, played as the manager plays
 * them (the network library's stand-in records what the sink hands back):
 * the event slots as a table of cases, the two fee callbacks on acts of a
 * fixture catalogue (the act and line being edited left as they were), the
 * repair program started or missing, and the status callback's count. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/Dates.h"
#include "C/frame/Profile.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/SavePatientCarte.h"
#include "C/patients/CartePatient.h"
#include "C/patients/LectureCarte.h"
#include "C/patients/PatientsState.h"
#include "C/shell/Commands.h"
#include "C/shell/SmartTalvo.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/XQED1_32/XQED1_32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxvx/qxvx.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/patients/CarteFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestSupport.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

// Addresses that would have been opened. An empty list shows that an address was refused.
std::vector<std::string> g_opened;
// Records the address and starts nothing. It answers 33 because ShellExecute reports success by
// values above 32.
INT_PTR RecordOpen(const char *address, int)
{
  g_opened.push_back(address);
  return 33;
}

// Patients whose caption was asked for, in order, which shows whether an event refreshed the
// window title.
std::vector<int32_t> g_captions;
int RecordCaption(int32_t patient, char *, int)
{
  g_captions.push_back(patient);
  return 0;
}

// Copies the recorded calls into a vector, so that a test can clear the recorder and still hold
// what it read before.
std::vector<QxnetCall> ManagerCalls(void)
{
  const QxnetCall *c = NULL;
  const int n = Qxnet_ManagerCalls(&c);
  return std::vector<QxnetCall>(c, c + n);
}

bool Contains(const std::vector<std::string> &lines, const std::string &text)
{
  for (const std::string &l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

LRESULT CALLBACK QuietProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// Creates a small hidden window. The result of RegisterClassA is not checked because the class may
// already be registered by an earlier call; for a child, the menu argument carries the control id.
HWND MakeWindow(const char *cls, HWND parent = NULL, int id = 0)
{
  WNDCLASSA wc = {};
  wc.lpfnWndProc = QuietProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = cls;
  RegisterClassA(&wc);
  return CreateWindowExA(0, cls, "", parent ? WS_CHILD : WS_POPUP, 0, 0, 20, 20, parent, (HMENU)(INT_PTR)id,
                         GetModuleHandleA(NULL), NULL);
}

// Connects the events to a real main window and puts the recorders and library switches, which are
// process-wide, into a known state before each test.
class SmartTalvoTest : public ActeTablesTest {
 protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetPatientsState();
    ResetFicheState();
    ResetTalvoStatusState();
    Qxnet_ClearManagerCalls();
    Qxnet_SetNotificationAnswer(false);
    Qxnet_SetNoManagerForTest(0);
    Qxvx_SetAdriAnswerForTest(0, NULL);
    Xqed_ClearDevisImprimes();
    g_opened.clear();
    g_captions.clear();
    // Web addresses go to the recorder, so no test starts a browser.
    SetWebAddressOpenerForTest(RecordOpen);
    main_ = MakeWindow("SmartTalvoMain");
    GetTalvoEvents().SetMainWindow(main_);
  }
  void TearDown() override
  {
    // The events lose their window before it is destroyed, so nothing can be posted to a dead
    // handle.
    GetTalvoEvents().SetMainWindow(NULL);
    DestroyWindow(main_);
    SetWebAddressOpenerForTest(NULL);
    Vizova_SetCaptionFormatter(NULL);
    Qxnet_SetNoManagerForTest(0);
    Qxvx_SetAdriAnswerForTest(0, NULL);
    ResetTalvoStatusState();
    ResetFicheState();
    ResetPatientsState();
    ActeTablesTest::TearDown();
  }
  /* The WM_COMMAND ids posted to the main window. */
  std::vector<WPARAM> Posted(void)
  {
    // Messages are removed as they are read, so a second call returns just what was posted since
    // the first.
    std::vector<WPARAM> ids;
    MSG msg;
    while (PeekMessageA(&msg, main_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(msg.wParam);
    return ids;
  }
  XTalvoService::ITalvoEvents &Events(void) { return GetTalvoEvents(); }
  HWND main_ = NULL;
};

// The event leaves the date in the profile and posts the agenda command for the main window to act
// on. If an agenda window exists, it does neither.
TEST_F(SmartTalvoTest, AgendaOpensAtTheDateOnlyWithoutAnAgendaWindow)
{
  const int32_t date = DateTextToPacked("09/03/2026");
  // An empty window of this class is enough to count as an open agenda.
  HWND agenda = MakeWindow("QXAGENDA");
  Events().OnOuvreAgenda(7, 1, 2, date);
  char text[64] = "none";
  EXPECT_EQ(0, ReadProfileString("Agenda", "JOUR_COURANT", text, sizeof text)) << "the agenda is open: nothing";
  EXPECT_TRUE(Posted().empty());
  DestroyWindow(agenda);

  Events().OnOuvreAgenda(7, 1, 2, date);
  ASSERT_EQ(1, ReadProfileString("Agenda", "JOUR_COURANT", text, sizeof text));
  // The packed date 1260309 is written as 20260309, followed by the event's first argument, 7, and
  // the hour 10:00.
  EXPECT_STREQ("20260309 7 10:00", text);
  EXPECT_EQ(std::vector<WPARAM>{IDC_MAIN_AGENDA}, Posted());
}

// The check event acts when its patient, the second argument, is the current one. The notice event
// instead makes its patient current, from 42 to 55, and asks for no caption.
TEST_F(SmartTalvoTest, PatientEventsFollowTheCurrentPatient)
{
  Vizova_SetCurrentPatient(NULL, 42);
  Vizova_SetCaptionFormatter(RecordCaption);
  Events().OnVerifiePatient(9, 43);
  EXPECT_TRUE(g_captions.empty()) << "another patient: nothing";
  Events().OnVerifiePatient(9, 42);
  EXPECT_EQ(std::vector<int32_t>{42}, g_captions) << "the current one: told again with the main window";
  g_captions.clear();
  Events().OnAvisPatient(55);
  EXPECT_STREQ("55", Vizova_CurrentPatientText());
  EXPECT_TRUE(g_captions.empty()) << "a notice has no window";
}

TEST_F(SmartTalvoTest, CardReadPatientIsSavedAndReported)
{
  PATDATA *data = new PATDATA;
  // Filling with 0xAB makes a write visible: the event must set the byte at PATDATA_OCTET_1948 to
  // 0 and leave the next one as it was.
  memset(data, 0xAB, sizeof *data);
  Events().OnSauvePatientCarte(data);
  EXPECT_EQ(0, data->octets[PATDATA_OCTET_1948]);
  EXPECT_EQ(0xAB, data->octets[PATDATA_OCTET_1948 + 1]);
  const std::vector<QxnetCall> calls = ManagerCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(62, calls[0].slot);
  EXPECT_EQ(0, calls[0].a) << "the save answered no number";
  // The flag is set even though no number came back: it tells that the save event ran, not that a
  // patient was created.
  EXPECT_EQ(1, GetPatientsState()->carteSauvee);

  Qxnet_ClearManagerCalls();
  GetPatientsState()->carteSauvee = 0;
  // Without a manager there is nobody to answer, but the save and its flag must go through all the
  // same.
  Qxnet_SetNoManagerForTest(1);
  Events().OnSauvePatientCarte(data);
  EXPECT_TRUE(ManagerCalls().empty());
  EXPECT_EQ(1, GetPatientsState()->carteSauvee);
  // The event does not take ownership of the data: the test passes the same block twice and frees
  // it itself.
  delete data;
}

/* The manager's card window saves the patient through event slot 10, as the
 * manager does while its window is up. */
PATDATA *g_carte;
void SauveDepuisFenetreCarte(const void *, const char *) { GetTalvoEvents().OnSauvePatientCarte(g_carte); }

// Follows the full path: the card is read, the manager's window opens, that window raises the save
// event, and the result becomes the current patient before ShowWindowLectureCV returns.
TEST_F(SmartTalvoTest, ACardReadThroughTheManagerCreatesTheCurrentPatient)
{
  g_carte = CarteNouveauPatient("DUPONT", "marie", "19850412");
  static uint8_t lue[16] = {1, 2, 3};
  Qxbtt_SetLectureCartePourTests(0, 1, lue, sizeof lue);
  Qxnet_SetCarteWindowForTest(SauveDepuisFenetreCarte, true, 0);
  EXPECT_TRUE(ShowWindowLectureCV(main_));
  // The save writes the new number back into the client record inside the card data, so it is read
  // after the window has closed.
  const int32_t n = ((const CLIENTW *)AgregatCarte(g_carte)->client)->numero;
  EXPECT_GT(n, 0);
  const std::vector<QxnetCall> calls = ManagerCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(62, calls[0].slot);
  EXPECT_EQ(1, calls[0].a) << "the save answered the new number";
  EXPECT_EQ(n, NumPatientCourant()) << "the new patient is the current one";
  EXPECT_EQ(n, IndexCourant()->numero);
  EXPECT_EQ(0, memcmp(ClientCourant()->nom, "DUPONT", 6));
  EXPECT_EQ(0, GetPatientsState()->carteSauvee) << "cleared at the end of the card window";
  // The reader and the window callback are put back before g_carte is freed, since the callback
  // would otherwise hand out a freed pointer.
  Qxbtt_SetLectureCartePourTests(2, 0, NULL, 0);
  Qxnet_SetCarteWindowForTest(NULL, false, 0);
  delete g_carte;
}

// Throws a plain text, not a std::exception, so a handler for std::exception alone would let it
// through.
int LanceTexte(int) { throw "panne d'index"; }

// An exception must not travel back into the manager's call. The sink has to stop it and still
// answer slot 62, with 0, so that the manager is not left waiting.
TEST_F(SmartTalvoTest, ASaveThatRaisesIsAnsweredAsNotSavedAndStopsAtTheSink)
{
  PATDATA *carte = CarteNouveauPatient("DURAND", "paul", "19700101");
  SetIndexCarteHook(LanceTexte);
  EXPECT_NO_THROW(Events().OnSauvePatientCarte(carte));
  SetIndexCarteHook(NULL);
  const std::vector<QxnetCall> calls = ManagerCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(62, calls[0].slot);
  EXPECT_EQ(0, calls[0].a) << "not saved";
  delete carte;
}

TEST_F(SmartTalvoTest, OnlineRightsGoBackUpdatedOrNull)
{
  std::vector<uint8_t> aggregate(QXVX_AGGREGATE_SIZE, 1), updated(QXVX_AGGREGATE_SIZE, 0);
  memcpy(updated.data(), "UPDATED", 7);
  // The event's number is sent on plus one: 4 becomes request 5. With no answer from the library
  // the manager gets a null pointer, not the old data.
  Events().OnDroitsEnLigne(aggregate.data(), 4);
  EXPECT_EQ(5, Qxvx_LastAdriRequest()) << "n + 1";
  std::vector<QxnetCall> calls = ManagerCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(60, calls[0].slot);
  EXPECT_EQ(0, calls[0].a) << "no answer: null";

  Qxnet_ClearManagerCalls();
  Qxvx_SetAdriAnswerForTest(1, updated.data());
  Events().OnDroitsEnLigne(aggregate.data(), 0);
  calls = ManagerCalls();
  ASSERT_EQ(1u, calls.size());
  EXPECT_NE(0, calls[0].a);
  // Compares the bytes recorded at the time of the call, not the pointer, which need not stay
  // valid after the event returns.
  EXPECT_EQ(0, memcmp(calls[0].copy, "UPDATED", 7));

  Qxnet_ClearManagerCalls();
  Qxnet_SetNoManagerForTest(1);
  Events().OnDroitsEnLigne(aggregate.data(), 0);
  EXPECT_TRUE(ManagerCalls().empty());
}

TEST_F(SmartTalvoTest, QuoteAnalysisOpensOnlyAWebAddressOfTheCurrentPatient)
{
  Vizova_SetCurrentPatient(NULL, 42);
  const long practice = Vizova_CurrentPractice();
  const char *web = "https://analyse.example.org/devis?id=3";
  // The first row meets every condition and the others break one: practice, patient, status 100,
  // the wish to open, or the kind of address. The last two show that a file address or a local
  // path is refused even when the rest fits.
  const struct {
    long practice, patient, status;
    const char *text;
    long ouvre;
    bool opened;
  } cases[] = {
      {practice, 42, 100, web, 1, true},
      {practice + 1, 42, 100, web, 1, false},          /* another practice */
      {practice, 43, 100, web, 1, false},              /* another patient */
      {practice, 42, 50, web, 1, false},               /* no result yet */
      {practice, 42, 100, web, 0, false},              /* not asked to open */
      {practice, 42, 100, "file:///C:/Windows/System32/calc.exe", 1, false},
      {practice, 42, 100, "C:\\Windows\\System32\\calc.exe", 1, false},
  };
  for (const auto &c : cases) {
    g_opened.clear();
    Events().OnAnalyseDevis(c.practice, c.patient, 0, c.status, c.text, c.ouvre);
    EXPECT_EQ(c.opened ? 1u : 0u, g_opened.size()) << c.text << " " << c.practice << " " << c.patient;
    // The size is checked again because EXPECT_EQ does not stop the test, and reading the first
    // element of an empty list would be undefined.
    if (c.opened && !g_opened.empty()) {
      EXPECT_EQ(web, g_opened[0]);
    }
  }
}

TEST_F(SmartTalvoTest, NotificationsGoToTheManagersSlotByTheirFlags)
{
  // The manager answers true, so a false result below means that no slot was called.
  Qxnet_SetNotificationAnswer(true);
  // All eight flag combinations. Slot 19 needs c and e and wins over d; otherwise d gives 31; e
  // alone gives 37; c alone or no flag calls nothing.
  const struct {
    bool c, d, e;
    int slot;   /* 0: none */
  } cases[] = {
      {true, false, true, 19}, {true, true, true, 19}, {false, true, true, 31}, {false, true, false, 31},
      {true, true, false, 31}, {false, false, true, 37}, {true, false, false, 0}, {false, false, false, 0},
  };
  for (const auto &k : cases) {
    Qxnet_ClearManagerCalls();
    EXPECT_EQ(k.slot != 0, Events().OnNotification(11, 22, k.c, k.d, k.e));
    const std::vector<QxnetCall> calls = ManagerCalls();
    if (!k.slot) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(k.slot, calls[0].slot);
    EXPECT_EQ(22, calls[0].a) << "b first";
    EXPECT_EQ(11, calls[0].b);
    EXPECT_EQ(7000, calls[0].c);
  }
  // These flags would choose slot 19, so the false result comes from the absent manager.
  Qxnet_SetNoManagerForTest(1);
  EXPECT_FALSE(Events().OnNotification(11, 22, true, true, true));
}

TEST_F(SmartTalvoTest, PrintedQuoteIsToldToTheQuoteLibrary)
{
  Events().OnDevisImprime(12);
  const int16_t *n = NULL;
  // The count is 1 because SetUp cleared the list of printed quotes.
  ASSERT_EQ(1, Xqed_DevisImprimes(&n));
  EXPECT_EQ(12, n[0]);
}

/* The fee callbacks: a catalogue of two acts of practice 1. */
class SmartTalvoFees : public SmartTalvoTest {
 protected:
  void SetUp() override
  {
    SmartTalvoTest::SetUp();
    ASSERT_EQ(1, InsereCodeSecu("TO", 215));
    Stocke(Acte("ABC", 'S', 4000));
    Stocke(Acte("SOIN1", 'C', 6000));
  }
  // Builds an act as the catalogue stores it: the code is padded with blanks and has no
  // terminator, so it must not be longer than the field. Both amounts are equal, so a test does
  // not depend on which one is read.
  static NactePara Acte(const char *code, char colonne, int32_t montant)
  {
    NactePara a;
    InitNactePara(&a);
    memset(a.code, ' ', sizeof a.code);
    memcpy(a.code, code, strlen(code));
    memcpy(a.libelle, "Acte d'essai", 12);
    a.colonne = colonne;
    a.montant1 = montant;
    a.montant2 = montant;
    a.euro = 'O';
    return a;
  }
  // The insert takes its data from the shared act record, so the act is copied there first.
  // Afterwards that record still holds the last stored act.
  static void Stocke(const NactePara &a)
  {
    ASSERT_EQ(1, OpenBtrActePara());
    *GetNactePara() = a;
    ASSERT_EQ(0, BtrActeParaOperation(B_INSERT, 0));
    BtrActeParaOperation(B_CLOSE, 0);
  }
};

TEST_F(SmartTalvoFees, BaseOfKeyLetters)
{
  // Starts at -1 so that a callee that writes nothing cannot pass for an answer. The raw slot
  // below must give the same value and report success as an HRESULT.
  int32_t base = -1;
  EXPECT_EQ(0, GetBaseSecuActeCCAM(L"TO", 1240601, &base));
  EXPECT_EQ(215, base) << "TO padded to 5 characters, coefficient 1";
  long viaSlot = -1;
  EXPECT_EQ(S_OK, Events().raw_OnGetBaseSecuActeCCAM(L"TO", 1240601, &viaSlot));
  EXPECT_EQ(215, viaSlot);
}

TEST_F(SmartTalvoFees, AmountOfAnActLeavesTheEditAsItWas)
{
  /* An act and a line being edited. */
  NactePara edite = Acte("EDIT", 'A', 1234);
  *GetNactePara() = edite;
  // A recognisable pattern fills the working line, so any field the lookup changed would show in
  // the byte comparison.
  memset(GetSoinW(), 0x5A, sizeof(soinW));
  const soinW ligneAvant = *GetSoinW();

  const struct {
    const wchar_t *code;
    int answer;
    int32_t montant;
  } cases[] = {
      {L"ABC", 0, 4000},    /* a 3-character code found padded */
      {L"SOIN1", 0, 6000},
      {L"ZZZ", 1, -7},      /* unknown: 1, the amount untouched */
  };
  for (const auto &c : cases) {
    // -7 is no amount in the catalogue; seeing it again after the unknown code ZZZ proves that the
    // output was left alone.
    int32_t montant = -7;
    EXPECT_EQ(c.answer, GetMontantActeTalvo(c.code, 1240601, L"11", &montant, 0));
    EXPECT_EQ(c.montant, montant);
    // Catalogue reads go through the same shared record as the act being edited, so the lookup has
    // to save it and put it back, also when the code is not found.
    EXPECT_EQ(0, memcmp(&edite, GetNactePara(), sizeof edite)) << "the edited act is back";
    EXPECT_EQ(0, memcmp(&ligneAvant, GetSoinW(), sizeof ligneAvant)) << "the working line untouched";
  }
  long viaSlot = -1;
  EXPECT_EQ(0, Events().raw_OnGetMontantActeTalvo(L"ABC", 1240601, L"", &viaSlot));
  EXPECT_EQ(4000, viaSlot);
}

/* The status callback drives a contact page of its own. */
TEST_F(SmartTalvoTest, StatusCallbackCountsRetriesThenSwitchesTheAgendaOff)
{
  HWND page = MakeWindow("SmartTalvoPage");
  HWND on = MakeWindow("STATIC", page, IDC_CONTACT_EN_LIGNE_ON);
  HWND off = MakeWindow("STATIC", page, IDC_CONTACT_EN_LIGNE_OFF);
  HWND wait = MakeWindow("STATIC", page, IDC_CONTACT_EN_LIGNE_ATTENTE);
  ShowWindow(on, SW_SHOW);
  ShowWindow(off, SW_SHOW);
  SetTalvoStatusPage(page);
  // Looks at the window's own style bit. IsWindowVisible would also require a visible parent, and
  // the page here is not shown.
  auto visible = [](HWND w) { return (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0; };

  // Status 1 means another try: the callback returns the running count and shows the waiting sign.
  // Three in a row are tolerated with the agenda still available; the fourth turns it off.
  for (int n = 1; n <= 3; n++) {
    EXPECT_EQ(n, TalvoStatusCallbackProc(1));
    EXPECT_FALSE(visible(on));
    EXPECT_FALSE(visible(off));
    EXPECT_TRUE(visible(wait));
    EXPECT_EQ(1, AgendaEnLigneDisponible());
  }
  TalvoStatusCallbackProc(1);
  EXPECT_EQ(0, AgendaEnLigneDisponible()) << "a fourth 1 switches the online agenda off";
  EXPECT_FALSE(visible(wait));

  SetAgendaEnLigneDisponible(1);
  TalvoStatusCallbackProc(2);
  EXPECT_FALSE(visible(wait));
  // The result is 1, not a higher number, because status 2 cleared the count in between.
  EXPECT_EQ(1, TalvoStatusCallbackProc(1)) << "2 starts the count again";
  EXPECT_EQ(1, AgendaEnLigneDisponible());

  ShowWindow(on, SW_SHOW);
  // Status 5 switches the agenda off at once, without waiting for repeated calls.
  TalvoStatusCallbackProc(5);
  EXPECT_FALSE(visible(on));
  EXPECT_EQ(0, AgendaEnLigneDisponible());
  DestroyWindow(page);
}

/* The repair program, started from the program folder. */
TEST(SmartTalvoRepair, RepairProgramStartedOrMissing)
{
  const std::string dir = FreshDataDir("ostara");
  const std::string machine = FreshDataDir("ostara-machine");
  // The program folder is read from this file in the machine folder, so the test decides where the
  // repair program is looked for.
  ASSERT_TRUE(WritePrivateProfileStringA("Installation", "ProgramDir", dir.c_str(), (machine + "Vizova.ini").c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Installation", "DataDir", dir.c_str(), (machine + "Vizova.ini").c_str()));
  VizovaSources sources = {NULL, machine.c_str()};
  Vizova_Reset(&sources);
  {
    LogCapture log;
    // The folder holds no program yet: the failure has to be logged and must not raise.
    GetTalvoEvents().OnBtrieveInitializeFailedOnThisMachine();
    EXPECT_TRUE(Contains(log.Lines(), "Impossible de démarrer TalvoOstara"));
  }
  // A small probe program takes the repair program's name; its trace is the file ran.txt in that
  // folder.
  ASSERT_TRUE(CopyFileA((BinDir() + "command_probe.exe").c_str(), (dir + "TalvoOstara.exe").c_str(), FALSE));
  {
    // A new capture starts here, so the lines of the failed start cannot satisfy this check.
    LogCapture log;
    GetTalvoEvents().OnBtrieveInitializeFailedOnThisMachine();
    EXPECT_TRUE(Contains(log.Lines(), "Lancement de TalvoOstara"));
  }
  bool ran = false;
  // The program runs on its own after the event returns, so its trace is polled up to 100 times,
  // 50 ms apart, about five seconds.
  for (int i = 0; i < 100 && !ran; i++) {
    ran = GetFileAttributesA((dir + "ran.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!ran) Sleep(50);
  }
  EXPECT_TRUE(ran) << "the program of the program folder ran";
  Vizova_Reset(NULL);
}

}  // namespace
