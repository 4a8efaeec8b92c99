/* What the documents' sub-pages hand to outside components: a document
 * converted to PDF by the PDF printer driver (or by the printing module for
 * a Write document), files mailed through the configuration library, a PDF
 * sent to the signing tablet through the .NET component. */
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FicheDocumentsLink.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "C/patients/PatientsServices.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

// The driver's printer name. ConvertToPdf makes it the default printer and also stores it, cut at
// the first comma, as parameter 984.
const char kPdfPrinter[] = "TalvoSoftwarePDFprinter";
const char kPdfKey[] = "Software\\TalvoSoftwarePDFprinter";
enum { kPauseMs = 1500, kPortSignature = 8765 };

/* The block of the printing module's entry 2 (a Write document to PDF). */
#pragma pack(push, 1)
struct PdfCourrierBloc {
  // The packing removes the two bytes of padding that would otherwise put the patient at offset 4.
  // The block is 2 + 4 + 260 = 266 bytes.
  int16_t praticien;   /* 0 */
  int32_t patient;     /* 2 */
  char chemin[260];    /* 6 */
};
#pragma pack(pop)
static_assert(sizeof(PdfCourrierBloc) == 266, "the Write document block is 266 bytes");
static_assert(offsetof(PdfCourrierBloc, patient) == 2 && offsetof(PdfCourrierBloc, chemin) == 6, "block offsets");

/* A text value written with its length without the terminating NUL. */
int WriteText(HKEY key, const char *name, const char *text)
{
  // Gives 1 on success, so that ConfigurePdfPrinter can chain the writes with &&.
  return RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)text, (DWORD)strlen(text)) == ERROR_SUCCESS;
}

/* The print spooler's default-printer entries, by ordinal. */
typedef BOOL(WINAPI *GetDefaultPrinterFn)(char *buffer, DWORD *size);
typedef BOOL(WINAPI *SetDefaultPrinterFn)(const char *name);

// Record fields are blank-padded and may fill their whole width without a NUL, hence strnlen
// before the trailing blanks are dropped.
std::string Trimmed(const char *field, size_t n)
{
  std::string s(field, strnlen(field, n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Owns one BSTR for the length of a scope, so that every exit from the caller frees it. Copying is
// deleted because two owners would free the same string twice.
class ScopedBstr {
public:
  explicit ScopedBstr(const std::string &text)
  {
    // The length is passed explicitly, so the NUL is not counted, and SysAllocStringLen adds its
    // own. An empty text gives n = 0: an empty BSTR, with the second conversion skipped.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), (int)text.size(), NULL, 0);
    b_ = SysAllocStringLen(NULL, (UINT)n);
    if (b_ && n) MultiByteToWideChar(CP_ACP, 0, text.c_str(), (int)text.size(), b_, n);
  }
  ~ScopedBstr() { SysFreeString(b_); }
  BSTR Get() const { return b_; }

private:
  BSTR b_;
  ScopedBstr(const ScopedBstr &) = delete;
  ScopedBstr &operator=(const ScopedBstr &) = delete;
};

// The resource text serves as the printf format and receives the HRESULT as an unsigned long, so
// its placeholder must keep that type.
void TellSignatureFailed(HWND page, HRESULT hr)
{
  char format[200] = "", text[300];
  LoadResString(IDS_SIGNATURE_ECHEC, format, sizeof format);
  snprintf(text, sizeof text, format, (unsigned long)hr);
  LOG(WARNING) << "SignOnTablet : " << text;
  MessageTexte(page, text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Replaces the extension, but only when the last dot comes after the last backslash:
// "C:\a.b\lettre" becomes "C:\a.b\lettre.pdf" and "C:\x\lettre.docx" becomes "C:\x\lettre.pdf".
std::string PdfOutputFile(const char *document)
{
  std::string d = document ? document : "";
  const size_t slash = d.find_last_of('\\'), dot = d.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) d.resize(dot);
  return d + ".pdf";
}

// Opens the driver's key without creating it, so a missing key counts as a failure. The writes
// stop at the first one that fails, and those already made remain.
int ConfigurePdfPrinter(const char *document, const char *previousDefault)
{
  ScopedRegKey key;
  int ok = RegOpenKeyExA(HKEY_CURRENT_USER, kPdfKey, 0, KEY_WRITE, key.Out()) == ERROR_SUCCESS;
  if (ok) {
    const DWORD mode = 2;
    ok = RegSetValueExA(key.Get(), "OutputMode", 0, REG_DWORD, (const BYTE *)&mode, sizeof mode) == ERROR_SUCCESS &&
         WriteText(key.Get(), "OutputFolder", "") && WriteText(key.Get(), "OutputFile", PdfOutputFile(document).c_str()) &&
         WriteText(key.Get(), "DefaultPrinter", previousDefault ? previousDefault : "");
  }
  if (!ok) MessageTexteId(NULL, IDS_PDF_PARAMETRAGE, MB_OK | MB_ICONSTOP);
  return ok;
}

// Gives 1 once the conversion has been started, not when the PDF is known to exist; 0 for a
// missing file, a refused setting or a type that neither path handles.
int ConvertToPdf(HWND page, const char *document)
{
  if (!document || !Vizova_FileExists(document)) return 0;
  std::string ext;
  if (const char *dot = strrchr(document, '.')) ext = dot;
  // Lowered so that ".DOCX" is accepted like ".docx".
  if (!ext.empty()) CharLowerBuffA(&ext[0], (DWORD)ext.size());
  if ((ext == ".doc" || ext == ".docx") && Vizova_WordLinkInstalled()) {
    HMODULE spooler = LoadLibraryA("winspool.drv");
    GetDefaultPrinterFn getDefault =
        spooler ? (GetDefaultPrinterFn)(void *)GetProcAddress(spooler, MAKEINTRESOURCEA(201)) : NULL;
    SetDefaultPrinterFn setDefault =
        spooler ? (SetDefaultPrinterFn)(void *)GetProcAddress(spooler, MAKEINTRESOURCEA(202)) : NULL;
    char previous[1024] = "";
    DWORD size = sizeof previous;
    // A failed call leaves no usable name, so the buffer is emptied and the driver receives an
    // empty DefaultPrinter.
    if (getDefault && !getDefault(previous, &size)) previous[0] = 0;
    /* Without its settings the driver would write to its previous output
     * file, perhaps another patient's document: the conversion stops. */
    if (!ConfigurePdfPrinter(document, previous)) {
      if (spooler) FreeLibrary(spooler);
      return 0;
    }
    // Comes after the settings are written, so that the previous default's name is already held in
    // the driver's key when the default changes.
    if (setDefault) setDefault(kPdfPrinter);
    if (spooler) FreeLibrary(spooler);
    std::string name = kPdfPrinter;
    name = name.substr(0, name.find(','));
    Vizova_SetParameter(984, name.c_str());
    DocumentShellOpen("print", document, NULL, SW_HIDE);
    // Nothing reports the end of the printing, so a fixed pause of 1500 ms precedes the refresh.
    // The refresh is posted and runs after this function has returned.
    ClockSleep(kPauseMs);
    PostMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
    return 1;
  }
  if (!IsWriteDocument(document)) return 0;
  PdfCourrierBloc bloc;
  memset(&bloc, 0, sizeof bloc);
  bloc.praticien = Vizova_CurrentPractice();
  bloc.patient = NumPatientCourant();
  snprintf(bloc.chemin, sizeof bloc.chemin, "%s", document);
  HCURSOR old = SetWaitCursor();
  // The module receives the address of a local block, valid only for the length of this call.
  const int done = CallImpModule(GetAppHandles()->hMainWnd, 2, -1, (INT_PTR)&bloc, 0, 0);
  SetCursor(old);
  if (!done) return 0;
  ClockSleep(kPauseMs);
  PostMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
  return 1;
}

// Gives the chosen command, 0 without a menu. The recipient buffer, when given, must hold 256
// characters; it stays empty unless a patient-or-later entry was chosen.
int ChooseMailRecipient(HWND owner, POINT screen, char *recipient, int ask)
{
  if (recipient) recipient[0] = 0;
  int recipients = 0;
  HMENU menu = NewMailMenu(&recipients);
  if (!menu) return 0;
  int chosen;
  // With nobody to choose from, a caller that sets ask gets the answer "no recipient" without a
  // menu being shown.
  if (!recipients && ask) chosen = IDM_MAIL_SANS_DESTINATAIRE;
  else chosen = TrackDocumentsMenu(menu, owner, screen);
  // The address is the menu item's own text, so it has to be read before DestroyMenu.
  if (chosen >= IDM_MAIL_PATIENT && recipient) GetMenuStringA(menu, chosen, recipient, 256, MF_BYCOMMAND);
  DestroyMenu(menu);
  return chosen;
}

int MailFile(HWND owner, const char *path, POINT screen)
{
  if (!path || !Vizova_FileExists(path) || !Vizova_MailAvailable()) return 0;
  char recipient[256] = "";
  const int chosen = ChooseMailRecipient(owner, screen, recipient, 1);
  // Any other command below IDM_MAIL_PATIENT, including the 0 of a missing menu, abandons the
  // mail.
  if (chosen != IDM_MAIL_SANS_DESTINATAIRE && chosen < IDM_MAIL_PATIENT) return 0;
  char text[512] = "";
  Vizova_PrepareMailText(path, text);
  const FicheImagingLink *link = GetFicheImagingLink();
  char copy[MAX_PATH] = "";
  // The file attached is this copy, not the original. Without a copy nothing is sent.
  if (!link || !link->copyWithPatientName || !link->copyWithPatientName(path, copy, 0) || !copy[0]) {
    LOG(WARNING) << "MailFile : no readable copy of " << path << ", nothing sent";
    return 0;
  }
  return Vizova_SendMail(GetAppHandles()->hMainWnd, 1, recipient, text, NULL, copy, copy, 1);
}

// Mails up to 256 selected images as one list of copies separated by ";". An image whose copy
// fails is left out, and 0 is returned when none remains.
int SendSelectedImages(HWND page, const char *recipient)
{
  const FicheImagingLink *link = GetFicheImagingLink();
  if (!link || !link->copyWithPatientName) return 0;
  std::string paths[256];
  LPARAM items[256];
  const int n = SelectedImageFiles(page, paths, items, 256);
  std::string list;
  for (int i = 0; i < n; i++) {
    char copy[MAX_PATH] = "";
    if (!link->copyWithPatientName(paths[i].c_str(), copy, items[i]) || !copy[0]) continue;
    if (!list.empty()) list += ";";
    list += copy;
  }
  if (list.empty()) return 0;
  char text[512] = "";
  Vizova_PrepareMailText(list.c_str(), text);
  return Vizova_SendFilesByMail(NULL, list.c_str(), recipient ? recipient : "", text, 1);
}

// Gives 1 when the component accepted the document. A failed HRESULT is shown to the user and
// gives 0; a missing file or component gives 0 silently.
int SignOnTablet(HWND page, const char *pdf)
{
  if (!pdf || !Vizova_FileExists(pdf)) return 0;
  SignatureTabletteFn fn = GetSignatureTabletteFn();
  ISignatureTablette *itf = fn ? fn() : NULL;
  if (!itf) return 0;
  int ok = 1;
  char adresse[32] = "";
  // The server is configured only when the profile read returns a length. Otherwise the document
  // goes out with the component's settings as they are.
  if (Zeruda_ReadProfile("TALVOTAB", "AdresseServeur", "localhost", adresse, sizeof adresse, 2) > 0) {
    ScopedBstr scheme("http"), address(adresse), product("tabloro");
    const HRESULT hr = itf->ConfigureServeur(scheme.Get(), address.Get(), kPortSignature, 0, product.Get());
    if (FAILED(hr)) {
      TellSignatureFailed(page, hr);
      ok = 0;
    }
  }
  if (ok) {
    const CLIENTW *c = ClientCourant();
    ScopedBstr nom(Trimmed(c->nom, sizeof c->nom)), prenom(Trimmed(c->prenom, sizeof c->prenom)),
        titre("Signature"), chemin(pdf), mode("TEST");
    HCURSOR old = SetWaitCursor();
    const HRESULT hr = itf->EnvoieDocument(nom.Get(), prenom.Get(), titre.Get(), chemin.Get(), mode.Get());
    SetCursor(old);
    if (FAILED(hr)) {
      TellSignatureFailed(page, hr);
      ok = 0;
    }
  }
  // Reached on success and on both failures, so the interface is released exactly once.
  itf->Release();
  if (!ok) return 0;
  ClockSleep(kPauseMs);
  PostMessageA(page, WM_COMMAND, IDM_DOCS_ACTUALISER, 0);
  return 1;
}
