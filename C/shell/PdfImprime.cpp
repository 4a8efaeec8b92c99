/* A document printed through the maker's PDF printer: the PDF takes the
 * printer output's name with the extension ".pdf", the printer's settings
 * are put back, and the document goes to the .NET component. */
#include "C/shell/MainServices.h"

#include <string.h>

#include <string>

#include "C/frame/Log.h"
#include "C/frame/Scoped.h"
#include "CX/CompoV3NetManager.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

const char kPdfPrinterKey[] = "Software\\TalvoSoftwarePDFprinter";

/* Where the file name starts in `path`. */
size_t NameStart(const std::string &path)
{
  size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string ReadText(HKEY key, const char *name)
{
  char value[1025] = "";
  DWORD type = 0, size = 1024;
  if (RegQueryValueExA(key, name, NULL, &type, (BYTE *)value, &size) != ERROR_SUCCESS || type != REG_SZ) return "";
  value[size < 1024 ? size : 1024] = 0;
  return value;
}

DWORD ReadNumber(HKEY key, const char *name)
{
  DWORD value = 0, type = 0, size = sizeof value;
  if (RegQueryValueExA(key, name, NULL, &type, (BYTE *)&value, &size) != ERROR_SUCCESS || type != REG_DWORD) return 0;
  return value;
}

bool WriteNumber(HKEY key, const char *name, DWORD value)
{
  return RegSetValueExA(key, name, 0, REG_DWORD, (const BYTE *)&value, sizeof value) == ERROR_SUCCESS;
}

void WriteText(HKEY key, const char *name, const char *text)
{
  RegSetValueExA(key, name, 0, REG_SZ, (const BYTE *)text, (DWORD)strlen(text) + 1);
}

}  // namespace

void PdfNomsImprime(const char *path, std::string *pdf, std::string *renamed)
{
  std::string p = path ? path : "";
  size_t name = NameStart(p);
  size_t dot = p.find_last_of('.');
  /* Only a dot of the file name starts its extension, whatever its length. */
  *pdf = (dot == std::string::npos || dot < name ? p : p.substr(0, dot)) + ".pdf";
  *renamed = *pdf;
  size_t equal = renamed->find_last_of('=');
  if (equal != std::string::npos && equal >= name) (*renamed)[equal] = '_';
}

int TraitePdfImprime(const char *path)
{
  if (!path || !*path) return 0;
  std::string trace = std::string("##### ") + path + "\n";
  OutputDebugStringA(trace.c_str());
  LOG(INFO) << "TraitePdfImprime : " << path;

  std::string pdf, renamed;
  PdfNomsImprime(path, &pdf, &renamed);
  /* The printer's first output goes; a path that is already the PDF stays. */
  if (_stricmp(pdf.c_str(), path) != 0) DeleteFileA(path);
  if (renamed != pdf) {
    if (MoveFileA(pdf.c_str(), renamed.c_str())) pdf = renamed;
    else LOG(WARNING) << "TraitePdfImprime : " << pdf << " cannot be renamed, error " << GetLastError();
  }

  std::string module;
  DWORD prints = 1;
  ScopedRegKey key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPdfPrinterKey, 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, key.Out()) ==
      ERROR_SUCCESS) {
    std::string printer = ReadText(key.Get(), "DefaultPrinter");
    if (!printer.empty()) SetDefaultPrinterA(printer.c_str());
    module = ReadText(key.Get(), "ModuleTalvo");
    prints = ReadNumber(key.Get(), "NbImpression");
    if (!prints) prints = 1;
    const char *folder = Vizova_DocumentFolder(NULL);
    WriteNumber(key.Get(), "CourrierTalvo", 0);
    if (WriteNumber(key.Get(), "OutputMode", 5)) {
      WriteText(key.Get(), "OutputFile", "");
      WriteText(key.Get(), "OutputFolder", folder ? folder : "");
      WriteText(key.Get(), "DefaultPrinter", "");
    }
  }

  CCompoV3NetManager &net = CompoV3Net();
  if (net.IsCreated()) {
    char recipients[2048] = "";
    GetCorrespondantsTexte(recipients, sizeof recipients);
    if (module != "CONVERSION")
      net.SendPdfDocument(pdf.c_str(), recipients, "Document Pdf de mon cabinet dentaire", (int)prints,
                          module.c_str());
  }
  return 1;
}
