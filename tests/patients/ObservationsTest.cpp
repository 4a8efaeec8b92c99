/* The patients' observations: the OBSPAT.DAT record of a patient written and
 * read by the observations window, the appends of other subsystems, the
 * workstation's phrase file, and the window's commands. */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/patients/Observations.h"
#include "C/patients/PatientCourant.h"
#include "res/PatientFileIds.h"
#include "res/PatientsIds.h"
#include "tests/patients/PatientFixtures.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/TestSupport.h"

namespace {

// Exercises the observations window against real files in a fresh data folder, under a bare host
// window and with patient 42 as the current patient. Each window test types text or moves the
// caret, sends the window a command, then checks the files through objects of their own, so a
// value that only reached the screen fails. Record helpers share one layout: a 4-byte patient
// number, a 2-byte text length, the text and two zero bytes. Text therefore starts at offset 6 and
// a record is 8 bytes longer than its text. Message-box answers must be queued before the message
// that raises the box.
LRESULT CALLBACK HoteProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

/* The stored record of patient n, whole; empty when none. */
std::string Stocke(int32_t numero)
{
  // The capacity must be reserved before the read, as the buffer receives the whole
  // variable-length record; RecLen then gives its real size. A failed open gives the same empty
  // string as a missing record.
  BtrObserv t(NULL);
  if (t.Open(0, 0) != B_OK || !t.EnsureRecordCapacity(32767)) return "";
  memcpy(t.KeyBuf, &numero, 4);
  if (t.Index(B_GET_EQUAL, 0, 0) != B_OK) return "";
  return std::string((const char *)t.pRec, t.RecLen);
}

/* A record of patient n holding `text`, written directly. */
void Ecrit(int32_t numero, const std::string &text)
{
  BtrObserv t(NULL);
  ASSERT_EQ(B_OK, t.Open(0, 1));
  ASSERT_TRUE(t.EnsureRecordCapacity(text.size() + 8));
  char *r = (char *)t.pRec;
  memcpy(r, &numero, 4);
  // The length is kept in 16 bits and RecLen adds 8 to it, so the text must stay below 65528
  // bytes. "Texte du 7" has 10 characters, which makes a record of 18 bytes.
  const uint16_t n = (uint16_t)text.size();
  memcpy(r + 4, &n, 2);
  memcpy(r + 6, text.data(), n);
  r[6 + n] = r[7 + n] = 0;
  t.RecLen = (uint16_t)(n + 8);
  ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
}

std::string Fichier(const std::string &path)
{
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void EcritFichier(const std::string &path, const std::string &data)
{
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << data;
}

class ObservationsTest : public PatientDataTest {
protected:
  HWND main_ = NULL;

  void SetUp() override
  {
    PatientDataTest::SetUp();
    // The workstation number selects the phrase file: 1 gives PHRASE01.
    GetFrameState()->cabinets.poste = 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HoteProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "ObservTestMain";
    // The class stays registered for the whole process, so from the second test on this call
    // fails; the result is ignored because the first registration still serves.
    RegisterClassA(&wc);
    main_ = CreateWindowA("ObservTestMain", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, NULL, NULL,
                          wc.hInstance, NULL);
    GetAppHandles()->hMainWnd = main_;
    CLIENTW c = MakeClient(42, "DURAND", "Claire", "A042");
    InsertPatientFixture(c);
  }
  void TearDown() override
  {
    // The pane is closed while its host and the patient state still exist; the base TearDown
    // resets that state last.
    ShowObservWindow(FALSE);
    GuiPump();
    if (main_) DestroyWindow(main_);
    GetAppHandles()->hMainWnd = NULL;
    PatientDataTest::TearDown();
  }
  HWND Window(void) { return GetAppHandles()->hPanes[APP_PANE_OBSERV]; }
  HWND Open(void)
  {
    ShowObservWindow(TRUE);
    GuiPump();
    return Window();
  }
  void Type(const char *text)
  {
    HWND e = GetDlgItem(Window(), IDC_OBS_TEXTE);
    SetWindowTextA(e, text);
    // SetWindowTextA clears an edit control's modified flag, so it is set by hand to make the text
    // count as typed by the user.
    SendMessageA(e, EM_SETMODIFY, TRUE, 0);
  }
  // SendMessageA returns only once the command has been handled, so a test can read the files on
  // the next line.
  void Command(int id) { SendMessageA(Window(), WM_COMMAND, id, 0); }
};

}  // namespace

TEST_F(ObservationsTest, SavesInsertThenUpdateAndAnEmptiedTextStoresLengthZero)
{
  HWND w = Open();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ("", GuiText(w, IDC_OBS_TEXTE));
  EXPECT_FALSE(HasObservPatient());
  Type("Allergie\r\nprudence");
  Command(IDC_OBS_ENREGISTRE);
  const int32_t n42 = 42;
  // The explicit size keeps the embedded zero bytes. The text is 8 + 2 + 8 = 18 characters, hence
  // the length byte 0x12 and 2 + 18 + 2 = 22 bytes after the number.
  EXPECT_EQ(std::string((const char *)&n42, 4) + std::string("\x12\0Allergie\r\nprudence\0\0", 22), Stocke(42));
  EXPECT_TRUE(HasObservPatient());
  EXPECT_FALSE(SendDlgItemMessageA(w, IDC_OBS_TEXTE, EM_GETMODIFY, 0, 0));

  Type("Autre");
  Command(IDC_OBS_ENREGISTRE);
  EXPECT_EQ(std::string((const char *)&n42, 4) + std::string("\x05\0Autre\0\0", 9), Stocke(42));

  Type("");
  Command(IDC_OBS_ENREGISTRE);
  EXPECT_EQ(std::string((const char *)&n42, 4) + std::string("\0\0\0\0", 4), Stocke(42));
  // The record is still there with length zero, yet it counts as no observations.
  EXPECT_FALSE(HasObservPatient());

  /* No current patient: nothing is written under number 0. */
  ClientCourant()->numero = 0;
  Type("Orphelin");
  Command(IDC_OBS_ENREGISTRE);
  EXPECT_EQ("", Stocke(0));
  EXPECT_EQ(0, AppendObservPatient("x"));
  // Drops the modified mark, so that closing the window in TearDown finds no unsaved text to ask
  // about.
  SendDlgItemMessageA(w, IDC_OBS_TEXTE, EM_SETMODIFY, FALSE, 0);
}

TEST_F(ObservationsTest, ALongRecordIsReadWholeAndAnotherPatientsTextIsGiven)
{
  // 9003 characters, with a distinct ending that a truncated read would lose.
  std::string longue(9000, 'x');
  longue += "FIN";
  Ecrit(42, longue);
  Ecrit(7, "Texte du 7");
  HWND w = Open();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ(longue, GuiText(w, IDC_OBS_TEXTE));

  HGLOBAL h = GetObservTexte(7);
  ASSERT_TRUE(h != NULL);
  const char *p = (const char *)GlobalLock(h);
  // Skips the number and the length; the comparison relies on the zero bytes that end the record.
  // The caller unlocks and frees the block.
  EXPECT_STREQ("Texte du 7", p + 6);
  GlobalUnlock(h);
  GlobalFree(h);
  EXPECT_TRUE(GetObservTexte(8) == NULL);
}

TEST_F(ObservationsTest, AnAppendKeepsTheStoredTextAndWhatIsTypedInTheWindow)
{
  Ecrit(42, "Avant. ");
  EXPECT_EQ(1, AppendObservPatient("Devis 1."));
  EXPECT_EQ("Avant. Devis 1.", Stocke(42).substr(6, 15));

  HWND w = Open();
  ASSERT_TRUE(w != NULL);
  Type("Tapé non enregistré. ");
  // The typed text had replaced "Avant. Devis 1." in the window, so the append saves what the
  // window shows plus the addition, and the older stored text goes.
  EXPECT_EQ(1, AppendObservPatient("Devis 2."));
  EXPECT_EQ("Tapé non enregistré. Devis 2.", GuiText(w, IDC_OBS_TEXTE));
  const std::string s = Stocke(42);
  EXPECT_EQ("Tapé non enregistré. Devis 2.", std::string(s.data() + 6, s.size() - 8));
  EXPECT_FALSE(SendDlgItemMessageA(w, IDC_OBS_TEXTE, EM_GETMODIFY, 0, 0));
}

// Lines are trimmed, blank ones dropped, and a lone CR or LF ends a line just as the pair does. A
// last line without an ending still counts.
TEST_F(ObservationsTest, PhraseLines)
{
  struct Case {
    std::string data;
    std::vector<std::string> lines;
  } cases[] = {
      {"un\r\ndeux\r\n", {"un", "deux"}},
      {"un\r\ndernière sans fin", {"un", "dernière sans fin"}},
      {"  blancs  \r\n\r\n\n\rx\r", {"blancs", "x"}},
      {"", {}},
  };
  for (const Case &c : cases) EXPECT_EQ(c.lines, PhraseLines(c.data.data(), c.data.size())) << c.data;
}

TEST_F(ObservationsTest, ThePhraseFileOfTheWorkstationIsKeptAndRewrittenOnlyWhenChanged)
{
  GetFrameState()->cabinets.poste = 3;
  EXPECT_EQ(dir_ + "PHRASE03", PhraseFileName());
  const std::string fichier = "  Contrôle 6 mois \r\nDétartrage\r\nDernière";
  EcritFichier(dir_ + "PHRASE03", fichier);
  HWND w = Open();
  ASSERT_TRUE(w != NULL);
  EXPECT_EQ((std::vector<std::string>{"Contrôle 6 mois", "Détartrage", "Dernière"}),
            GuiComboItems(GetDlgItem(w, IDC_OBS_PHRASES)));
  ShowObservWindow(FALSE);
  EXPECT_EQ(fichier, Fichier(dir_ + "PHRASE03")) << "nothing changed, nothing written";

  w = Open();
  /* 201 takes the caret's line; a phrase already listed is only selected. */
  Type("Détartrage\r\nNouvelle phrase   ");
  HWND e = GetDlgItem(w, IDC_OBS_TEXTE);
  SendMessageA(e, EM_SETSEL, 2, 2);
  Command(IDC_OBS_AJOUTE_PHRASE);
  EXPECT_EQ(3, GuiItemCount(w, IDC_OBS_PHRASES));
  // The first line takes 10 characters and its line break 2, so position 14 falls in the second
  // line, whose trailing blanks are dropped when it is listed.
  SendMessageA(e, EM_SETSEL, 14, 14);
  Command(IDC_OBS_AJOUTE_PHRASE);
  EXPECT_EQ(4, GuiItemCount(w, IDC_OBS_PHRASES));
  EXPECT_EQ("Nouvelle phrase", GuiText(w, IDC_OBS_PHRASES));
  SendDlgItemMessageA(w, IDC_OBS_PHRASES, CB_SETCURSEL, 0, 0);
  Command(IDC_OBS_RETIRE_PHRASE);
  SendMessageA(e, EM_SETMODIFY, FALSE, 0);
  ShowObservWindow(FALSE);
  // Once changed, the file is written from the list: trimmed phrases, each with a line ending,
  // even the last, which had none before.
  EXPECT_EQ("Détartrage\r\nDernière\r\nNouvelle phrase\r\n", Fichier(dir_ + "PHRASE03"));
}

TEST_F(ObservationsTest, TheDateGoesAfterTheSelectionAndAPhraseReplacesIt)
{
  SetTestDate(2024, 3, 5, 9);
  EcritFichier(dir_ + "PHRASE01", "Phrase\r\n");
  HWND w = Open();
  HWND e = GetDlgItem(w, IDC_OBS_TEXTE);
  Type("abcdef");
  SendMessageA(e, EM_SETSEL, 1, 3);
  Command(IDC_OBS_INSERE_DATE);
  // The selection 1 to 3 is "bc"; the date goes in at position 3 and "bc" stays. The phrase below
  // instead replaces "abc".
  EXPECT_EQ("abc05/03/2024 : def", GuiText(w, IDC_OBS_TEXTE));
  SendMessageA(e, EM_SETSEL, 0, 3);
  Command(IDC_OBS_INSERE_PHRASE);
  EXPECT_EQ("Phrase05/03/2024 : def", GuiText(w, IDC_OBS_TEXTE));
  SendMessageA(e, EM_SETMODIFY, FALSE, 0);
  ResetClock();
}

// The box adds or removes one part of the state and keeps the other: '1' becomes '3' when checked
// and '3' goes back to '1'. With neither part left, a zero byte is stored, not the character '0'.
TEST_F(ObservationsTest, ThePatientAlertFromTheObservations)
{
  struct Case {
    char avant;
    int coche;
    char apres;
  } cases[] = {{0, 1, '2'}, {'1', 1, '3'}, {'3', 0, '1'}, {'2', 0, 0}};
  for (const Case &c : cases) {
    CLIENTW rec;
    ASSERT_TRUE(LitClientStocke(42, &rec));
    rec.etatAlerte = c.avant;
    memcpy(ClientCourant(), &rec, sizeof rec);
    ASSERT_EQ(1, OpenClientFile());
    ASSERT_TRUE(LockClientRecord());
    // Set again under the lock, so the update writes this state even if taking the lock read the
    // record afresh.
    ClientCourant()->etatAlerte = c.avant;
    ASSERT_EQ(0, UpdateClientRecord());
    CloseClientFile();
    HWND w = Open();
    EXPECT_EQ(c.avant == '2' || c.avant == '3', GuiIsChecked(w, IDC_OBS_ALERTE)) << (int)c.avant;
    CheckDlgButton(w, IDC_OBS_ALERTE, c.coche ? BST_CHECKED : BST_UNCHECKED);
    // CheckDlgButton changes the box without notifying its parent, so the click's command is sent
    // separately. The record changes at once, with no save command.
    Command(IDC_OBS_ALERTE);
    ASSERT_TRUE(LitClientStocke(42, &rec));
    EXPECT_EQ(c.apres, rec.etatAlerte) << (int)c.avant << " " << c.coche;
    ShowObservWindow(FALSE);
  }
}

TEST_F(ObservationsTest, TheCaretLineGoesToTheNoteLineWithTheMark)
{
  HWND w = Open();
  Type("première\r\nAllergie pénicilline   \r\ntroisième");
  // "première" and its line break take 10 characters, so position 12 is in the second line. Only
  // that line, 20 characters once trimmed, reaches the note.
  SendDlgItemMessageA(w, IDC_OBS_TEXTE, EM_SETSEL, 12, 12);
  Command(IDC_OBS_VERS_NOTE);
  CLIENTW rec;
  ASSERT_TRUE(LitClientStocke(42, &rec));
  EXPECT_EQ("Allergie pénicilline", std::string(rec.note, 20));
  EXPECT_EQ(' ', rec.note[20]);
  EXPECT_EQ('O', rec.marqueObserv);
  SendDlgItemMessageA(w, IDC_OBS_TEXTE, EM_SETMODIFY, FALSE, 0);
}

TEST_F(ObservationsTest, ClosingOrEndingTheSessionAsksAndYesSaves)
{
  struct Case {
    UINT msg;
    int answer;
    const char *stored;
  } cases[] = {
      {WM_CLOSE, IDYES, "Oui"},
      {WM_CLOSE, IDNO, ""},
      {WM_QUERYENDSESSION, IDYES, "Session"},
  };
  for (const Case &c : cases) {
    // Removes the record left by the previous case; otherwise the "Oui" saved first would still be
    // found after the answer No.
    DeleteObservPatient();
    HWND w = Open();
    ASSERT_TRUE(w != NULL);
    Type(c.msg == WM_QUERYENDSESSION ? "Session" : c.answer == IDYES ? "Oui" : "Non");
    QxMsgScript_Answer(c.answer);
    SendMessageA(w, c.msg, 0, 0);
    ASSERT_TRUE(GuiLastBox() != NULL);
    EXPECT_NE(std::string::npos, GuiLastBox()->text.find("enregistrer"));
    EXPECT_EQ("Observations", GuiLastBox()->title);
    const std::string s = Stocke(42);
    // A missing record and one of length zero both compare as empty here.
    EXPECT_EQ(c.stored, s.size() > 8 ? s.substr(6, s.size() - 8) : std::string()) << c.msg << " " << c.answer;
    if (c.msg == WM_CLOSE) {
      EXPECT_TRUE(Window() == NULL);
    }
    ShowObservWindow(FALSE);
  }
}
