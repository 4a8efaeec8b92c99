/* The imported-documents page: the kind and date filters, an import beside
 * taken names and its note, drops, the refusals, Enter in the from-date,
 * opening a Write document or any other file, the document menu. */
#include "tests/patientfile/FicheDocumentsFixture.h"

#include <algorithm>

namespace {

// Keeps two folders apart: folder_ holds the patient's documents, which the page lists, and src_
// the files waiting to be imported or dropped.
class FicheDocumentsListeTest : public FicheDocumentsTest {
protected:
  std::string folder_, src_;
  void SetUp() override
  {
    // The base SetUp has to run first, as it gives dir_ its value and sets the data folder before
    // the document folder is asked for.
    FicheDocumentsTest::SetUp();
    const int32_t n = 42;
    folder_ = Vizova_DocumentFolder(&n);
    src_ = dir_ + "source\\";
    CreateDirectoryA(src_.c_str(), NULL);
  }
  // The refresh command reads the folder again, so files written before this call are in the list.
  // Files written later appear only after another refill.
  HWND DocPage()
  {
    HWND page = ShowSub(IDC_DOCS_DOCUMENTS);
    SendMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
    GuiPump(20);
    return page;
  }
  std::vector<std::string> Items(HWND page)
  {
    std::vector<std::string> v;
    HWND list = GetDlgItem(page, IDC_SUB_LISTE);
    const int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      char t[400] = "";
      SendMessageA(list, LB_GETTEXT, i, (LPARAM)t);
      v.push_back(t);
    }
    return v;
  }
};

// The shell hooks are plain functions without a context argument, so what they record and what
// they answer is kept in globals. Each test clears or sets them itself.
std::vector<std::string> g_opened;
INT_PTR g_shellAnswer;
int g_startAnswer;
INT_PTR FakeShell(const char *verb, const char *file, const char *folder, int show)
{
  // One line per call, as verb|file|folder|show. A NULL verb is written "(default)", so the test
  // can tell it from a named verb.
  g_opened.push_back(std::string(verb ? verb : "(default)") + "|" + file + "|" + (folder ? folder : "") + "|" +
                     std::to_string(show));
  return g_shellAnswer;
}
int FakeStart(const char *line)
{
  g_opened.push_back(std::string("start|") + line);
  return g_startAnswer;
}

std::string g_courrier;
LRESULT CALLBACK CourrierProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
  // The path arrives as a pointer in lParam and is copied at once, because it belongs to the
  // sender.
  if (msg == 24319) g_courrier = (const char *)lp;
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

TEST(FicheDocumentKinds, DocumentPasseFiltres)
{
  const char *const files[] = {"a.pdf", "b.doc", "c.txt", "notes", "~$d.doc"};
  struct Case {
    int pdf, word, autres;
    // With no filter set everything is listed except the "~$" file, and all three together give
    // the same result. The Word filter also takes "notes", which has no extension, so the filter
    // for other kinds leaves only c.txt.
    const char *listed;   /* one letter per file: 1 listed */
  } const cases[] = {
      {0, 0, 0, "11110"}, {1, 0, 0, "10000"}, {0, 1, 0, "01010"}, {0, 0, 1, "00100"}, {1, 1, 1, "11110"},
  };
  for (const Case &c : cases)
    for (int i = 0; i < 5; i++)
      EXPECT_EQ(c.listed[i] == '1', DocumentPasseFiltres(files[i], c.pdf, c.word, c.autres) != 0)
          << files[i] << " with " << c.pdf << c.word << c.autres;
}

TEST_F(FicheDocumentsListeTest, DatesIncludeTheirBoundsAndTheTemporaryMarkIsCleared)
{
  WriteBytes(folder_ + "a.pdf", "%PDF");
  WriteBytes(folder_ + "b.doc", "doc");
  WriteBytes(folder_ + "c.txt", "txt");
  SetFileDate(folder_ + "a.pdf", 2024, 1, 10);
  SetFileDate(folder_ + "b.doc", 2024, 1, 11);
  SetFileDate(folder_ + "c.txt", 2024, 1, 12);
  SetFileAttributesA((folder_ + "c.txt").c_str(), FILE_ATTRIBUTE_TEMPORARY);
  // The list needs no form around it. It sorts as text, and the entries start with year, month and
  // day, so that order is also the order of the dates.
  HWND list = CreateWindowA("LISTBOX", "", WS_POPUP | LBS_SORT, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  // A bound of 0 is open, and both bounds belong to the range: 11/01 to 11/01 finds the one file
  // of that day. With parNom set the name comes first and the date is written day first.
  struct Case {
    int32_t du, au;
    int parNom, count;
    const char *first;
  } const cases[] = {{0, 0, 0, 3, " 2024/01/10 - a.pdf"},
                     {MakePackedDate(2024, 1, 11), MakePackedDate(2024, 1, 11), 0, 1, " 2024/01/11 - b.doc"},
                     {MakePackedDate(2024, 1, 10), MakePackedDate(2024, 1, 11), 1, 2, "a.pdf - 10/01/2024"},
                     {MakePackedDate(2024, 1, 13), 0, 0, 0, ""}};
  for (const Case &c : cases) {
    EXPECT_EQ(c.count, FillDocumentListFrom(list, folder_.c_str(), c.du, c.au, "", c.parNom, 0, 0, 0)) << c.first;
    char t[200] = "";
    SendMessageA(list, LB_GETTEXT, 0, (LPARAM)t);
    // An empty list has no entry 0 to read, so the text is compared only when something was found.
    if (c.count) {
      EXPECT_STREQ(c.first, t);
    }
  }
  // c.txt was given the temporary attribute above, and filling the list has removed it.
  EXPECT_EQ(0u, GetFileAttributesA((folder_ + "c.txt").c_str()) & FILE_ATTRIBUTE_TEMPORARY);
  // The text filter ignores case: "TXT" finds c.txt.
  EXPECT_EQ(1, FillDocumentListFrom(list, folder_.c_str(), 0, 0, "TXT", 0, 0, 0, 0)) << "the text filter";
  DestroyWindow(list);
}

TEST_F(FicheDocumentsListeTest, AnImportTakesTheNextFreeNameKeepsItsTimesAndIsNoted)
{
  WriteBytes(folder_ + "lettre.pdf", "un");
  WriteBytes(folder_ + "lettre_1.pdf", "deux");
  WriteBytes(src_ + "lettre.pdf", "trois");
  // A date well in the past makes the difference visible between times carried over from the
  // source and those of a file just created.
  SetFileDate(src_ + "lettre.pdf", 2023, 5, 17);
  HWND page = DocPage();
  char copie[MAX_PATH] = "";
  ASSERT_EQ(1, ImportDocumentFile(page, (src_ + "lettre.pdf").c_str(), copie));
  // lettre.pdf and lettre_1.pdf are taken, so the copy becomes lettre_2.pdf. The number goes
  // before the extension.
  EXPECT_EQ(folder_ + "lettre_2.pdf", copie);
  EXPECT_EQ("trois", ReadWholeFile(copie));
  EXPECT_EQ("un", ReadWholeFile(folder_ + "lettre.pdf")) << "never overwritten";
  WIN32_FILE_ATTRIBUTE_DATA a, b;
  GetFileAttributesExA((src_ + "lettre.pdf").c_str(), GetFileExInfoStandard, &a);
  GetFileAttributesExA(copie, GetFileExInfoStandard, &b);
  EXPECT_EQ(0, CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime));
  EXPECT_EQ(0, CompareFileTime(&a.ftCreationTime, &b.ftCreationTime));
  ASSERT_EQ(1u, NotesEcrites().size());
  EXPECT_EQ("Document import\xE9", NotesEcrites()[0].label);
  // The note names the copy as it was stored, not the source file, so it still leads to the right
  // document after a renaming.
  EXPECT_EQ("\r\n[DOC]lettre_2.pdf[FIN DOC]", NotesEcrites()[0].texte);
  // The note is dated today, although the file itself dates from 2023.
  EXPECT_EQ(kToday, NotesEcrites()[0].date);
  EXPECT_EQ(42, NotesEcrites()[0].patient);
}

TEST_F(FicheDocumentsListeTest, BeyondTheLastFreeNameTheImportIsRefused)
{
  WriteBytes(folder_ + "plein.txt", "0");
  // With the plain name and the suffixes 1 to 999 all taken, no name is left. ImportTargetName()
  // then answers an empty string, and the import shows a box that mentions _999.
  for (int i = 1; i <= 999; i++) WriteBytes(folder_ + "plein_" + std::to_string(i) + ".txt", "x");
  WriteBytes(src_ + "plein.txt", "nouveau");
  EXPECT_EQ("", ImportTargetName(folder_.c_str(), "plein.txt"));
  HWND page = DocPage();
  QxMsgScript_Answer(IDOK);
  // The last argument, which receives the path of the copy, may be NULL.
  EXPECT_EQ(0, ImportDocumentFile(page, (src_ + "plein.txt").c_str(), NULL));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("_999"));
  EXPECT_TRUE(NotesEcrites().empty());
  EXPECT_EQ("0", ReadWholeFile(folder_ + "plein.txt"));
  EXPECT_EQ("x", ReadWholeFile(folder_ + "plein_999.txt"));
}

TEST_F(FicheDocumentsListeTest, DroppedFilesAreImportedAnUncopyableOneIsToldAndNotNoted)
{
  WriteBytes(src_ + "radio.jpg", "jpg");
  WriteBytes(src_ + "courrier.odt", "odt");
  HWND page = DocPage();
  HWND list = GetDlgItem(page, IDC_SUB_LISTE);
  // The files are dropped on the list itself. Each one is imported in turn, with a note of its own
  // in the order of the drop.
  GuiDropFiles(list, {src_ + "radio.jpg", src_ + "courrier.odt"});
  EXPECT_EQ(2, GuiItemCount(page, IDC_SUB_LISTE));
  ASSERT_EQ(2u, NotesEcrites().size());
  EXPECT_EQ("\r\n[DOC]radio.jpg[FIN DOC]", NotesEcrites()[0].texte);
  EXPECT_EQ("\r\n[DOC]courrier.odt[FIN DOC]", NotesEcrites()[1].texte);

  QxMsgScript_Answer(IDOK);
  // This file was never created, so its copy must fail. The box names it, and the count of notes
  // stays at 2.
  GuiDropFiles(list, {src_ + "absent.pdf"});
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("absent.pdf"));
  EXPECT_EQ(2u, NotesEcrites().size()) << "no note for a file not copied";
}

TEST_F(FicheDocumentsListeTest, EnterInTheFromDateRefillsInsteadOfOpening)
{
  HWND page = DocPage();
  SetDocumentShellForTest(FakeShell, FakeStart);
  g_opened.clear();
  // Written after the page was filled, so it can be in the list only if Enter made the page read
  // the folder again.
  WriteBytes(folder_ + "nouveau.txt", "n");
  SetForegroundWindow(host_);
  // Enter reaches the page as IDOK wherever the cursor is. The focus tells the page what to do
  // with it, so it has to be in the date field before the command is sent.
  SetFocus(GetDlgItem(page, IDC_SUB_DU));
  ASSERT_EQ(GetDlgItem(page, IDC_SUB_DU), GetFocus()) << GetDlgCtrlID(GetFocus()) << " parent " << (GetParent(GetFocus()) == page);
  SendMessageA(page, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(1, GuiItemCount(page, IDC_SUB_LISTE));
  EXPECT_TRUE(g_opened.empty());
}

TEST_F(FicheDocumentsListeTest, AWriteDocumentGoesToTheLettersModuleOthersToTheShell)
{
  HWND page = DocPage();
  SetDocumentShellForTest(FakeShell, FakeStart);
  // The length is given explicitly because the content has zero bytes, at which a plain string
  // would stop.
  WriteBytes(folder_ + "lettre.wri", std::string("\x31\xBE\x00\x00", 4));
  WriteBytes(folder_ + "compte.pdf", "%PDF");
  WriteBytes(folder_ + "outil.exe", "MZ");
  /* the letters module's window */
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CourrierProc;
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "COURRIER";
  RegisterClassA(&wc);
  HWND courrier = CreateWindowA("COURRIER", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
  g_courrier.clear();
  g_opened.clear();
  EXPECT_EQ(1, IsWriteDocument((folder_ + "lettre.wri").c_str()));
  EXPECT_EQ(0, IsWriteDocument((folder_ + "compte.pdf").c_str()));
  OpenDocument(page, (folder_ + "lettre.wri").c_str());
  EXPECT_EQ(folder_ + "lettre.wri", g_courrier);
  EXPECT_TRUE(g_opened.empty());
  // The path has arrived in the letters window and the shell was not called, so the window can go
  // before the shell cases.
  DestroyWindow(courrier);

  // A shell answer above 32 means success, so 42 needs one call. An answer of 2 is a failure and
  // leads to a second try through explorer; when that answers 0 as well, a box is shown.
  struct Case {
    INT_PTR shell;
    int start;
    size_t calls;
    int box;
  } const cases[] = {{42, 1, 1, 0}, {2, 1, 2, 0}, {2, 0, 2, 1}};
  for (const Case &c : cases) {
    g_opened.clear();
    g_shellAnswer = c.shell;
    g_startAnswer = c.start;
    if (c.box) QxMsgScript_Answer(IDOK);
    // The list of boxes grows through the whole test, so each case compares with the count taken
    // just before it.
    const size_t shown = QxMsgScript_Shown().size();
    OpenDocument(page, (folder_ + "compte.pdf").c_str());
    ASSERT_EQ(c.calls, g_opened.size()) << c.shell << c.start;
    EXPECT_EQ("(default)|" + folder_ + "compte.pdf|" + folder_ + "|1", g_opened[0]) << "default verb, never runas";
    if (c.calls > 1) {
      // The path is put in quotes, as a document name may contain blanks.
      EXPECT_EQ("start|explorer \"" + folder_ + "compte.pdf\"", g_opened[1]);
    }
    EXPECT_EQ(shown + c.box, QxMsgScript_Shown().size());
  }
  // A position of 0 means the text starts this way; the error number behind it is left open. The
  // last box is the right one because the failing case comes last in the table.
  EXPECT_EQ(0u, QxMsgScript_Shown().back().text.find("Impossible d'ouvrir le fichier\r\n" + folder_ + "compte.pdf (Erreur n\xB0 "));
  EXPECT_EQ((UINT)(MB_OK | MB_ICONINFORMATION), QxMsgScript_Shown().back().flags);

  /* a program is not started */
  g_opened.clear();
  QxMsgScript_Answer(IDOK);
  OpenDocument(page, (folder_ + "outil.exe").c_str());
  // The fake shell records every attempt, even a failed one, so an empty list shows that none was
  // made.
  EXPECT_TRUE(g_opened.empty());
  EXPECT_EQ(0u, QxMsgScript_Shown().back().text.find("Ce fichier est un programme"));
}

TEST(FicheDocumentMenu, DocumentMenuCommands)
{
  // Commands 1, 130 and 102 are there for every document. A PDF adds 300, and 199 comes with a
  // Word file when the link is on or with a Write document even without it. The extension is
  // matched in any case, and the dot in "C:\\d.x\\notes" belongs to the folder.
  struct Case {
    const char *path;
    int wordLink, write;
    std::vector<int> ids;
  } const cases[] = {
      {"C:\\d\\a.pdf", 1, 0, {1, 130, 102, 300}},
      {"C:\\d\\a.DOCX", 1, 0, {1, 130, 102, 199}},
      {"C:\\d\\a.DOCX", 0, 0, {1, 130, 102}},
      {"C:\\d\\a.doc", 1, 0, {1, 130, 102, 199}},
      {"C:\\d\\lettre.wri", 0, 1, {1, 130, 102, 199}},
      {"C:\\d.x\\notes", 1, 0, {1, 130, 102}},
  };
  for (const Case &c : cases) {
    int ids[8];
    const int n = DocumentMenuCommands(c.path, c.wordLink, c.write, ids);
    EXPECT_EQ(c.ids, std::vector<int>(ids, ids + n)) << c.path << " " << c.wordLink;
  }
}

TEST_F(FicheDocumentsListeTest, DeleteAsksWithNoAsTheDefault)
{
  WriteBytes(folder_ + "a.pdf", "%PDF");
  WriteBytes(folder_ + "compte rendu.doc", "doc");
  // The list runs by date, so the older "compte rendu.doc" is entry 0 and a.pdf entry 1, the
  // reverse of their order by name.
  SetFileDate(folder_ + "a.pdf", 2024, 6, 3);
  SetFileDate(folder_ + "compte rendu.doc", 2024, 5, 28);
  HWND page = DocPage();
  SendDlgItemMessageA(page, IDC_SUB_LISTE, LB_SETCURSEL, 1, 0);
  GuiSaveScreenshot(host_, "fiche-documents-liste");
  // After No the file must still be there. The selection is kept too, so the second command below
  // acts on the same document without selecting it again.
  QxMsgScript_Answer(IDNO);
  SendMessageA(page, WM_COMMAND, IDC_SUB_SUPPRIMER, 0);
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder_ + "a.pdf").c_str()));
  EXPECT_EQ("Confirmez l'effacement du document\r\n" + folder_ + "a.pdf", QxMsgScript_Shown()[0].text);
  // MB_DEFBUTTON2 makes No the default, so pressing Enter by reflex deletes nothing.
  EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), QxMsgScript_Shown()[0].flags);
  QxMsgScript_Answer(IDYES);
  SendMessageA(page, WM_COMMAND, IDC_SUB_SUPPRIMER, 0);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder_ + "a.pdf").c_str()));
  EXPECT_EQ(1, GuiItemCount(page, IDC_SUB_LISTE));
}
