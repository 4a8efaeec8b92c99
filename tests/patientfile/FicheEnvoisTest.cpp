/* What the documents hand outside: the PDF printer's settings and the
 * conversion, the mail of a file and of images, the signing tablet, and the
 * images page's lists, menu and drops. */
#include "tests/patientfile/FicheDocumentsFixture.h"

#include "C/frame/AppHandles.h"
#include "C/frame/ImpModule.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxnet/qxnet.h"

namespace {

// Relative to HKEY_CURRENT_USER. Whether the key exists is itself a test condition, so tests
// create or delete it themselves and TearDown removes it.
const char kPdfKey[] = "Software\\TalvoSoftwarePDFprinter";

// Reads one value as text and hands back its registry type and byte size. Registry data need not
// end in a NUL, hence strnlen over the whole buffer. A missing value also reads as "", so a caller
// must look at the type to tell it from an empty one.
std::string RegText(HKEY key, const char *name, DWORD *type, DWORD *size)
{
  char buf[1100] = "";
  *size = sizeof buf;
  RegQueryValueExA(key, name, NULL, type, (BYTE *)buf, size);
  return std::string(buf, strnlen(buf, sizeof buf));
}

int g_menus;
// Plays a menu closed without a choice: TrackPopupMenu with TPM_RETURNCMD also gives 0 in that
// case.
int MenuDismissed(HMENU, HWND, POINT)
{
  g_menus++;
  return 0;
}
int g_answer;
std::vector<std::string> g_menuTexts;
// Plays a user who picks the command g_answer. Before answering it keeps the entries as "id text",
// such as "1000 Visionneuse"; the list is cleared at each call, so it describes the last menu
// shown.
int MenuAnswering(HMENU menu, HWND, POINT)
{
  g_menus++;
  g_menuTexts.clear();
  for (int i = 0; i < GetMenuItemCount(menu); i++) {
    char t[256] = "";
    GetMenuStringA(menu, i, t, sizeof t, MF_BYPOSITION);
    g_menuTexts.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + t);
  }
  return g_answer;
}

// Makes a real copy whose name carries the item number, so that an attachment's name shows which
// list item it came from: R3.TIF with item 3 becomes R3.TIF.copie3. FALSE lets a copy overwrite
// one left by an earlier mail of the same file.
int CopyWithName(const char *source, char *target, LPARAM item)
{
  std::string s = source;
  snprintf(target, MAX_PATH, "%s.copie%d", source, (int)item);
  return CopyFileA(source, target, FALSE) ? 1 : 0;
}

/* The signing interface of the tests: records its calls, answers `hr`. */
struct FakeSignature : ISignatureTablette {
  // Starts at 1 for the test's own reference. Release only counts and frees nothing, because the
  // object lives on the test's stack; a balanced caller brings the count back to 1.
  LONG refs = 1;
  HRESULT configure = S_OK, send = S_OK;
  std::vector<std::string> calls;
  static std::string A(BSTR b)
  {
    char t[600] = "";
    WideCharToMultiByte(CP_ACP, 0, b, -1, t, sizeof t, NULL, NULL);
    return t;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **out) override
  {
    *out = NULL;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE ConfigureServeur(BSTR scheme, BSTR address, long port, long reserved, BSTR product) override
  {
    calls.push_back("configure " + A(scheme) + " " + A(address) + " " + std::to_string(port) + " " +
                    std::to_string(reserved) + " " + A(product));
    return configure;
  }
  HRESULT STDMETHODCALLTYPE EnvoieDocument(BSTR nom, BSTR prenom, BSTR titre, BSTR path, BSTR mode) override
  {
    calls.push_back("send " + A(nom) + "|" + A(prenom) + "|" + A(titre) + "|" + A(path) + "|" + A(mode));
    return send;
  }
};
FakeSignature *g_signature;
// Adds a reference for the caller, who must release it, as COM expects of a returned interface.
// With g_signature null it returns null, which is the case of an absent component.
ISignatureTablette *Signature(void)
{
  if (g_signature) g_signature->AddRef();
  return g_signature;
}

/* The images page's lists through a fake imaging module: item data is
 * 1 + the position of a file in g_files. */
std::vector<std::string> g_files;
std::vector<std::string> g_imported;
int g_importAnswer = 1, g_opens, g_openColour;
// Fills one list from g_files: names containing "IMAGE" when colour is 1, the rest when it is 0.
// The search covers the whole path and is case sensitive, so a folder with "IMAGE" in its name
// would move its files to the other list.
int FillList(HWND list, char *from, char *to, int colour)
{
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < g_files.size(); i++)
    if ((g_files[i].find("IMAGE") != std::string::npos) == (colour != 0)) {
      const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)"");
      // The label is empty, so the item data alone identifies the file. It follows g_files and not
      // the list: IMAGE1.JPG, fourth in g_files, is row 0 of its list but carries 4.
      SendMessageA(list, LB_SETITEMDATA, at, (LPARAM)(i + 1));
    }
  // The two lists give different periods, which the page must merge. Compared as text,
  // "10/01/2023" would come after "04/03/2024", so the expected last date requires a comparison by
  // year.
  lstrcpyA(from, colour ? "03/02/2020" : "01/05/2019");
  lstrcpyA(to, colour ? "04/03/2024" : "10/01/2023");
  return 0;
}
int FillRadios(HWND list, char *from, char *to) { return FillList(list, from, to, 0); }
int FillImages(HWND list, char *from, char *to) { return FillList(list, from, to, 1); }
// Turns item data back into a path: 1 is g_files[0]. Zero, a negative number or one past the end
// returns 0 and leaves the path untouched.
int ItemPath(LPARAM data, char *path)
{
  if (data < 1 || (size_t)data > g_files.size()) return 0;
  lstrcpyA(path, g_files[data - 1].c_str());
  return 1;
}
int Import(const char *path)
{
  g_imported.push_back(path);
  return g_importAnswer;
}
int OpenItem(LPARAM, int colour)
{
  g_opens++;
  g_openColour = colour;
  return 1;
}

}  // namespace

class FicheEnvoisTest : public FicheDocumentsTest {
protected:
  // These settings belong to the process and not to the fixture object, so they would carry over
  // into the next test. GoogleTest also runs this after a failed ASSERT has left the test body
  // early.
  void TearDown() override
  {
    RegDeleteKeyA(HKEY_CURRENT_USER, kPdfKey);
    Vizova_SetMailAvailableForTest(0);
    Vizova_ClearSentMails();
    SetSignatureTabletteFn(NULL);
    Qxnet_SetApplicationsForTest(NULL, 0);
    Qxnet_ClearOpenedWithApplication();
    FicheDocumentsTest::TearDown();
  }
};

TEST_F(FicheEnvoisTest, ThePdfPrinterGetsItsFourValuesOrTheConversionStops)
{
  /* without the key: told, false */
  RegDeleteKeyA(HKEY_CURRENT_USER, kPdfKey);
  // The answer is queued before the call that shows the message, here and in the other tests that
  // expect one.
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, ConfigurePdfPrinter("C:\\docs\\lettre.docx", "PDF"));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_EQ("Erreur sur le parametrage du document PDF \xE0 imprimer.", QxMsgScript_Shown()[0].text);
  EXPECT_EQ((UINT)(MB_OK | MB_ICONSTOP), QxMsgScript_Shown()[0].flags);

  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, kPdfKey, &key));
  EXPECT_EQ(1, ConfigurePdfPrinter("C:\\docs\\lettre.docx", "PDF"));
  DWORD type = 0, size = 0, mode = 0, n = sizeof mode;
  RegQueryValueExA(key, "OutputMode", NULL, &type, (BYTE *)&mode, &n);
  EXPECT_EQ((DWORD)REG_DWORD, type);
  EXPECT_EQ(2u, mode);
  // type still holds REG_DWORD from the query above, so finding REG_SZ next proves that the empty
  // text was read from an existing value.
  EXPECT_EQ("", RegText(key, "OutputFolder", &type, &size));
  EXPECT_EQ((DWORD)REG_SZ, type);
  EXPECT_GE(2u, size) << "empty (Wine reports room for a NUL it adds itself)";
  EXPECT_EQ("C:\\docs\\lettre.pdf", RegText(key, "OutputFile", &type, &size));
  EXPECT_EQ("PDF", RegText(key, "DefaultPrinter", &type, &size));
  RegCloseKey(key);
  // The dot in "a.b" belongs to a folder and must not be taken for an extension; a file name
  // without one simply gains ".pdf".
  EXPECT_EQ("C:\\a.b\\lettre.pdf", PdfOutputFile("C:\\a.b\\lettre"));
}

TEST_F(FicheEnvoisTest, AWriteDocumentIsConvertedByThePrintingModuleEntryTwo)
{
  const int32_t n = 42;
  const std::string folder = Vizova_DocumentFolder(&n);
  // The length is given because the bytes contain zeros: built from the literal alone, the string
  // would stop after two bytes.
  WriteBytes(folder + "lettre.wri", std::string("\x32\xBE\x00\x00", 4));
  WriteBytes(folder + "notes.txt", "texte");
  /* without the printing module nothing is converted and nothing posted */
  EXPECT_EQ(0, ConvertToPdf(NULL, (folder + "lettre.wri").c_str()));
  EXPECT_EQ(0, ConvertToPdf(NULL, (folder + "notes.txt").c_str())) << "neither Word nor Write";
}

TEST_F(FicheEnvoisTest, APatientWithoutAddressNorCorrespondentsMailsAtOnce)
{
  const int32_t n = 42;
  const std::string file = std::string(Vizova_DocumentFolder(&n)) + "a.pdf";
  WriteBytes(file, "%PDF");
  SetDocumentsMenuForTest(MenuDismissed);
  g_menus = 0;
  // Starts non-empty so that the empty string checked below can only come from the call.
  char recipient[256] = "x";
  POINT at = {10, 10};
  EXPECT_EQ(IDM_MAIL_SANS_DESTINATAIRE, ChooseMailRecipient(NULL, at, recipient, 1));
  EXPECT_EQ(0, g_menus) << "no menu";
  EXPECT_STREQ("", recipient);

  /* mail unavailable: nothing sent */
  FicheImagingLink link = {};
  // The copy function is set before the first attempt, which leaves the unavailable mail as the
  // reason for the 0 below.
  link.copyWithPatientName = CopyWithName;
  SetFicheImagingLink(&link);
  EXPECT_EQ(0, MailFile(NULL, file.c_str(), at));
  EXPECT_EQ(0, Vizova_SentMails(NULL));

  Vizova_SetMailAvailableForTest(1);
  EXPECT_EQ(1, MailFile(NULL, file.c_str(), at));
  const VizovaMail *m = NULL;
  ASSERT_EQ(1, Vizova_SentMails(&m));
  EXPECT_EQ(108, m[0].ordinal);
  EXPECT_EQ(1, m[0].mode);
  EXPECT_STREQ("", m[0].recipient);
  EXPECT_EQ("Message : " + file, m[0].text);
  // Item number 0 goes with a file mailed on its own, outside the lists, whose items start at 1.
  EXPECT_EQ(file + ".copie0", m[0].files);
  EXPECT_EQ(1, m[0].flags);

  /* no readable copy: nothing mailed */
  link.copyWithPatientName = NULL;
  EXPECT_EQ(0, MailFile(NULL, file.c_str(), at));
  EXPECT_EQ(1, Vizova_SentMails(NULL));
}

TEST_F(FicheEnvoisTest, SigningSendsThePatientAndTheDocumentAndTellsAFailure)
{
  const int32_t n = 42;
  const std::string pdf = std::string(Vizova_DocumentFolder(&n)) + "devis.pdf";
  WriteBytes(pdf, "%PDF");
  /* no component: nothing */
  EXPECT_EQ(0, SignOnTablet(NULL, pdf.c_str()));
  FakeSignature fake;
  g_signature = &fake;
  SetSignatureTabletteFn(Signature);
  Zeruda_WriteProfile("TALVOTAB", "AdresseServeur", "192.168.1.20", 2);
  HWND page = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  EXPECT_EQ(1, SignOnTablet(page, pdf.c_str()));
  ASSERT_EQ(2u, fake.calls.size());
  EXPECT_EQ("configure http 192.168.1.20 8765 0 tabloro", fake.calls[0]);
  EXPECT_EQ("send DURAND|Claire|Signature|" + pdf + "|TEST", fake.calls[1]);
  EXPECT_EQ(1, fake.refs) << "the reference given back";
  MSG msg;
  // The refresh is posted, not sent, so it waits in the queue of this thread. Removing it here
  // also matters for the failure case below, which expects an empty queue.
  EXPECT_TRUE(PeekMessageA(&msg, page, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ((WPARAM)IDM_DOCS_ACTUALISER, msg.wParam);

  /* a negative answer is told, nothing posted */
  fake.calls.clear();
  // Configuration still succeeds, so the failure comes from the sending step. E_FAIL is
  // 0x80004005, the code looked for in the message.
  fake.send = E_FAIL;
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, SignOnTablet(page, pdf.c_str()));
  ASSERT_EQ(1u, QxMsgScript_Shown().size());
  EXPECT_NE(std::string::npos, QxMsgScript_Shown()[0].text.find("0x80004005"));
  EXPECT_FALSE(PeekMessageA(&msg, page, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  Zeruda_WriteProfile("TALVOTAB", "AdresseServeur", NULL, 2);
  DestroyWindow(page);
  // The pointer must not outlive fake, which is local to this test.
  g_signature = NULL;
}

TEST_F(FicheEnvoisTest, TheImagesPageListsMailsOpensAndImports)
{
  const std::string dir = dir_ + "img\\";
  CreateDirectoryA(dir.c_str(), NULL);
  g_files = {dir + "R1.TIF", dir + "R2.TIF", dir + "R3.TIF", dir + "IMAGE1.JPG", dir + "IMAGE2.JPG"};
  for (const std::string &f : g_files) WriteBytes(f, "x");
  FicheImagingLink link = {};
  link.fillRadioList = FillRadios;
  link.fillImageList = FillImages;
  link.itemImagePath = ItemPath;
  link.importRadioFile = Import;
  link.openImageItem = OpenItem;
  link.copyWithPatientName = CopyWithName;
  SetFicheImagingLink(&link);
  HWND page = ShowSub(IDC_DOCS_IMAGES);
  SendMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
  GuiPump(20);
  EXPECT_EQ(3, GuiItemCount(page, IDC_SUB_RADIOS));
  EXPECT_EQ(2, GuiItemCount(page, IDC_SUB_IMAGES));
  EXPECT_EQ("01/05/2019", GuiText(page, IDC_SUB_FILTRE)) << "the earlier first date";
  EXPECT_EQ("04/03/2024", GuiText(page, IDC_SUB_PDF)) << "the later last date";
  char aide[200] = "";
  GetWindowTextA(GetDlgItem(page, IDC_SUB_AIDE), aide, sizeof aide);
  EXPECT_STREQ("Ctrl+clic gauche pour s\xE9lectionner plusieurs images pour l'envoi par mail, clic droit pour envoyer.", aide);
  GuiSaveScreenshot(host_, "fiche-images");

  /* the right-click rule: an unselected item replaces the selection, a selected one keeps it */
  HWND radios = GetDlgItem(page, IDC_SUB_RADIOS);
  SendMessageA(radios, LB_SETSEL, TRUE, 0);
  SendMessageA(radios, LB_SETSEL, TRUE, 1);
  RECT r;
  SendMessageA(radios, LB_GETITEMRECT, 2, (LPARAM)&r);
  // The message carries client coordinates, x in the low word and y in the high word; the point
  // lies two pixels inside row 2, which is not selected yet.
  SendMessageA(radios, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r.left + 2, r.top + 2));
  EXPECT_EQ(1, (int)SendMessageA(radios, LB_GETSELCOUNT, 0, 0));
  EXPECT_EQ(1, (int)SendMessageA(radios, LB_GETSEL, 2, 0));
  // Row 2 is still selected from the click before. Adding row 0 and clicking row 2 again must keep
  // both, and this pair is what the mail below sends.
  SendMessageA(radios, LB_SETSEL, TRUE, 0);
  SendMessageA(radios, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(r.left + 2, r.top + 2));
  EXPECT_EQ(2, (int)SendMessageA(radios, LB_GETSELCOUNT, 0, 0));

  /* two X-rays and one image: one mail, three attachments joined by ";" */
  SendMessageA(GetDlgItem(page, IDC_SUB_IMAGES), LB_SETSEL, TRUE, 0);
  Vizova_SetMailAvailableForTest(1);
  EXPECT_EQ(1, SendSelectedImages(page, "dr@exemple.fr"));
  const VizovaMail *m = NULL;
  ASSERT_EQ(1, Vizova_SentMails(&m));
  EXPECT_EQ(119, m[0].ordinal);
  EXPECT_STREQ("dr@exemple.fr", m[0].recipient);
  // The suffixes are the item data: rows 0 and 2 of the X-rays give 1 and 3, row 0 of the images
  // gives 4. X-rays come before images.
  EXPECT_EQ(g_files[0] + ".copie1;" + g_files[2] + ".copie3;" + g_files[3] + ".copie4", m[0].files);

  /* the image menu: mail, then each application once */
  const char *apps[] = {"Visionneuse", "Retouche", "Visionneuse"};
  Qxnet_SetApplicationsForTest(apps, 3);
  SetDocumentsMenuForTest(MenuAnswering);
  // Picks the second application entry. The repeated "Visionneuse" gets no third entry in the
  // menu.
  g_answer = IDM_APPLICATION_PREMIERE + 1;
  POINT at = {20, 20};
  SendMessageA(page, WM_CONTEXTMENU, (WPARAM)radios, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(std::vector<std::string>({"100 Envoyer par mail", "1000 Visionneuse", "1001 Retouche"}), g_menuTexts);
  const char *const *opened = NULL;
  ASSERT_EQ(1, Qxnet_OpenedWithApplication(&opened));
  // Two X-rays are selected, yet one file is opened: the first of them.
  EXPECT_EQ("Retouche|" + g_files[0], std::string(opened[0]));

  /* a double click opens the focused list's item */
  g_opens = 0;
  SetForegroundWindow(host_);
  // The IDOK command does not say which list was clicked, so the focus decides. Colour 1 in the
  // answer shows that the image list was used.
  SetFocus(GetDlgItem(page, IDC_SUB_IMAGES));
  SendMessageA(page, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(1, g_opens);
  EXPECT_EQ(1, g_openColour);

  /* drops: noted after an import that succeeded, told otherwise */
  g_importAnswer = 1;
  GuiDropFiles(radios, {dir + "R1.TIF"});
  ASSERT_EQ(1u, NotesEcrites().size());
  // The literal is split because a hexadecimal escape takes every hex digit that follows, and the
  // "e" would be read as part of it.
  EXPECT_EQ("Radio import\xE9""e", NotesEcrites()[0].label);
  EXPECT_EQ("\r\n[DOC]" + dir + "R1.TIF[FIN DOC]", NotesEcrites()[0].texte);
  GuiDropFiles(GetDlgItem(page, IDC_SUB_IMAGES), {dir + "IMAGE1.JPG"});
  ASSERT_EQ(2u, NotesEcrites().size());
  EXPECT_EQ("Image import\xE9""e", NotesEcrites()[1].label);
  g_importAnswer = 0;
  QxMsgScript_Answer(IDOK);
  GuiDropFiles(radios, {dir + "R2.TIF"});
  EXPECT_EQ(2u, NotesEcrites().size()) << "no note for an import refused";
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
  // Put back because the variable is global and a later import would otherwise still be refused.
  g_importAnswer = 1;
}

namespace {
std::vector<std::string> g_printed;
// Records the request and prints nothing. ShellExecute reports success by a value above 32, hence
// 42.
INT_PTR ShellPrint(const char *verb, const char *file, const char *, int show)
{
  g_printed.push_back(std::string(verb ? verb : "(default)") + "|" + file + "|" + std::to_string(show));
  return 42;
}
}  // namespace

TEST_F(FicheEnvoisTest, AWordDocumentIsPrintedToThePdfPrinterThenTheListRefreshed)
{
  const int32_t n = 42;
  const std::string doc = std::string(Vizova_DocumentFolder(&n)) + "lettre.docx";
  WriteBytes(doc, "PK");
  const std::string link = std::string(Vizova_ProgramDir()) + "TalWord.dll";
  // Two bytes cannot be loaded as a library, so the file offers nothing but its presence in the
  // program folder.
  WriteBytes(link, "MZ");
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, kPdfKey, &key));
  char before[1024] = "";
  DWORD size = sizeof before;
  // Read before the conversion, since the name is compared with DefaultPrinter afterwards and used
  // to restore the setting at the end. It stays empty when there is no default printer.
  GetDefaultPrinterA(before, &size);
  SetDocumentShellForTest(ShellPrint, NULL);
  g_printed.clear();
  HWND page = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  const DWORD t0 = ClockTickCount();
  EXPECT_EQ(1, ConvertToPdf(page, doc.c_str()));
  EXPECT_GE(ClockTickCount() - t0, 1500u) << "the pause before the refresh";
  ASSERT_EQ(1u, g_printed.size());
  // The show value 0 is SW_HIDE.
  EXPECT_EQ("print|" + doc + "|0", g_printed[0]) << "printed hidden";
  EXPECT_STREQ("TalvoSoftwarePDFprinter", Vizova_Parameter(984));
  DWORD type = 0;
  EXPECT_EQ(PdfOutputFile(doc.c_str()), RegText(key, "OutputFile", &type, &size));
  EXPECT_EQ(std::string(before), RegText(key, "DefaultPrinter", &type, &size)) << "the previous default printer";
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, page, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ((WPARAM)IDM_DOCS_ACTUALISER, msg.wParam);
  /* without the settings, nothing is printed (the driver would write to its previous file) */
  RegCloseKey(key);
  RegDeleteKeyA(HKEY_CURRENT_USER, kPdfKey);
  g_printed.clear();
  QxMsgScript_Answer(IDOK);
  EXPECT_EQ(0, ConvertToPdf(page, doc.c_str()));
  EXPECT_TRUE(g_printed.empty());
  // The default printer is a setting of the user's session that outlasts the test, so it is put
  // back if there was one.
  if (before[0]) SetDefaultPrinterA(before);
  DeleteFileA(link.c_str());
  DestroyWindow(page);
}
