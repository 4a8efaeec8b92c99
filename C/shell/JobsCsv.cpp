/* What the whole-file jobs of the maintenance menu share (JobsCsv.h). */
#include "C/shell/JobsCsv.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/StartProcess.h"
#include "C/shell/Commands.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"

namespace {

// Supplies the steps that a whole-file job goes through: naming and creating its CSV file, showing
// progress while the busy state is set, writing the lines and handing the finished file to the
// explorer. CreeCsvJob returns an open handle that the caller has to close, and EcritCsv writes to
// that handle. Every message text comes from the string table through TexteRes. The explorer start
// goes through the pointer g_ouvre, which OuvreDansExplorer calls and SetOuvreExplorerForTest
// replaces.
DWORD OuvreReel(const char *ligne)
{
  if (StartProcess(ligne, NULL)) return 0;
  DWORD e = GetLastError();
  // 0 means "started" to the callers, so a failed start that left no error code is turned into a
  // real one.
  return e ? e : ERROR_FILE_NOT_FOUND;
}

DWORD (*g_ouvre)(const char *) = OuvreReel;

}  // namespace

std::string TexteRes(UINT id, ...)
{
  char format[1024];
  if (!LoadResString(id, format, sizeof format)) return "";
  va_list ap;
  va_start(ap, id);
  char out[4096];
  // The text is cut at 4095 characters and stays terminated; the arguments must match the format
  // held in the resource.
  vsnprintf(out, sizeof out, format, ap);
  va_end(ap);
  return out;
}

std::string ChampTexte(const char *field, size_t width)
{
  // The field may fill its whole width without a NUL, so the width bounds the scan.
  size_t n = 0;
  while (n < width && field[n]) n++;
  size_t b = 0;
  while (b < n && (field[b] == ' ' || field[b] == '\t')) b++;
  while (n > b && (field[n - 1] == ' ' || field[n - 1] == '\t')) n--;
  return std::string(field + b, n - b);
}

std::string LigneCsv(const std::vector<std::string> &champs)
{
  std::string l;
  for (size_t i = 0; i < champs.size(); i++) {
    if (i) l += ';';
    l += '"';
    for (char c : champs[i]) {
      // A quote is written twice: a"b comes out as "a""b".
      if (c == '"') l += '"';
      l += c;
    }
    l += '"';
  }
  return l + "\r\n";
}

int CreeCsvJob(HWND owner, const char *nom, UINT annuleId, HANDLE *fichier, std::string *chemin)
{
  *fichier = INVALID_HANDLE_VALUE;
  const char *data = Vizova_DataDir();
  std::string dossier = std::string(data ? data : "") + "CSV";
  CreateDirectoryA(dossier.c_str(), NULL);
  *chemin = dossier + "\\" + nom;
  if (GetFileAttributesA(chemin->c_str()) != INVALID_FILE_ATTRIBUTES) {
    std::string q = TexteRes(IDS_JOB_FICHIER_PRESENT, chemin->c_str());
    if (MessageTexteAvecTitre(owner, q.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      MessageTexteIdAvecTitre(owner, annuleId, MB_OK | MB_ICONINFORMATION);
      return 0;
    }
    // The result is not tested here: if the file survives, CREATE_NEW fails below and the user
    // gets the error message.
    DeleteFileA(chemin->c_str());
  }
  *fichier = CreateFileA(chemin->c_str(), GENERIC_WRITE, FILE_SHARE_READ, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
  if (*fichier == INVALID_HANDLE_VALUE) {
    LOG(ERROR) << "CreeCsvJob : " << *chemin << " cannot be created, error " << GetLastError();
    MessageTexteAvecTitre(owner, TexteRes(IDS_JOB_FICHIER_IMPOSSIBLE, chemin->c_str()).c_str(),
                          MB_OK | MB_ICONSTOP);
    return 0;
  }
  return 1;
}

int EcritCsv(HANDLE fichier, const std::string &texte)
{
  DWORD ecrit = 0;
  // The count is compared too, because WriteFile can succeed with fewer bytes than asked.
  return WriteFile(fichier, texte.data(), (DWORD)texte.size(), &ecrit, NULL) && ecrit == texte.size();
}

ProgressionJob::ProgressionJob(HWND owner, const char *titre, const char *etat) : ouvert_(true)
{
  window_ = Dedod_OuvreProgression(owner);
  if (window_) {
    SetDlgItemTextA(window_, DEDOD_PROGRESSION_TITRE, titre);
    SetDlgItemTextA(window_, DEDOD_PROGRESSION_ETAT, etat);
    ShowWindow(GetDlgItem(window_, DEDOD_PROGRESSION_BARRE), SW_HIDE);
  }
  // Set even when the window could not be opened; Ferme clears it in both cases.
  Zeruda_SetOccupe(1);
}

ProgressionJob::~ProgressionJob() { Ferme(); }

void ProgressionJob::Ferme()
{
  // A job may call Ferme before its last message and the destructor calls it again; the flag keeps
  // the busy state from being cleared twice.
  if (!ouvert_) return;
  ouvert_ = false;
  Zeruda_SetOccupe(0);
  Dedod_FermeProgression(window_);
  window_ = NULL;
}

DWORD OuvreDansExplorer(const std::string &chemin)
{
  /* Quoted: a path with a blank would otherwise open something else. */
  char ligne[MAX_PATH + 32];
  if (!BuildQuotedCommandLine("explorer ", chemin.c_str(), ligne, sizeof ligne)) return ERROR_BAD_PATHNAME;
  return g_ouvre(ligne);
}

void SetOuvreExplorerForTest(DWORD (*ouvre)(const char *ligne)) { g_ouvre = ouvre ? ouvre : OuvreReel; }
