/* The maker's image viewer, started for the current patient (command 1518
 * and the tooth chart) with an XML exchange file naming the patient. */
#include "C/shell/MainServices.h"

#include <stdio.h>
#include <string.h>
#include <shellapi.h>

#include <string>

#include "C/frame/Clock.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/Scoped.h"
#include "C/frame/StartProcess.h"
#include "C/frame/TextFile.h"
#include "C/patients/PatientsState.h"
#include "C/shell/JobsCsv.h"
#include "C/shell/TalvoView.h"
#include "res/MainIds.h"

namespace {

const char kUninstall[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The comparison with INVALID_FILE_ATTRIBUTES is needed because that value has every bit set and
// would pass the directory test for a path that does not exist.
int Dossier(const char *p) { return GetFileAttributesA(p) != INVALID_FILE_ATTRIBUTES && (GetFileAttributesA(p) & FILE_ATTRIBUTE_DIRECTORY); }

// The two outside steps of LaunchTalvoView, held as pointers so that a test can replace them. They
// are never null, since SetTalvoViewLaunchForTest puts the real function back for a null argument;
// LaunchTalvoView therefore calls them unchecked.
struct Lancement {
  int (*lance)(const char *program, const char *parameters, const char *folder);
  int (*arrete)(void);
};

int LanceReel(const char *program, const char *parameters, const char *folder)
{
  // ShellExecuteA reports success by a value above 32; lower values are error codes.
  return (INT_PTR)ShellExecuteA(NULL, "open", program, parameters, folder, SW_HIDE) > 32;
}

// Ends the running viewers with their child processes and waits at most five seconds for taskkill.
// The answer 1 says only that taskkill was started, not that a viewer was found or ended.
int ArreteReel(void)
{
  HANDLE p = NULL;
  if (!StartProcess("taskkill /F /T /IM Talvoview.exe", NULL, SW_HIDE, &p)) return 0;
  WaitForSingleObject(p, 5000);
  CloseHandle(p);
  return 1;
}

Lancement g_lancement = {LanceReel, ArreteReel};

}  // namespace

std::string EchangeTalvoView(int32_t numero, const char *prenom, const char *nom)
{
  char n[16];
  snprintf(n, sizeof n, "%d", (int)numero);
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><didactic><patient numpac=\"") + n +
         "\"><data><firstname>" + EchappeXml(prenom) + "</firstname><lastname>" + EchappeXml(nom) +
         "</lastname></data></patient></didactic>";
}

// Works in one pass over the source, so the ampersand of an inserted entity is not escaped again.
// The unsigned cast keeps accented CP1252 letters: 0xE9 as a signed char is negative and would be
// dropped as a control character. Tabs stay, line breaks go. The text must not be null.
std::string EchappeXml(const char *texte)
{
  std::string out;
  for (const char *p = texte; *p; p++) {
    switch (*p) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&apos;"; break;
    default:
      /* Control characters have no place in an XML text. */
      if ((unsigned char)*p >= 0x20 || *p == '\t') out += *p;
    }
  }
  return out;
}

void SetTalvoViewLaunchForTest(int (*lance)(const char *, const char *, const char *), int (*arrete)(void))
{
  g_lancement.lance = lance ? lance : LanceReel;
  g_lancement.arrete = arrete ? arrete : ArreteReel;
}

// Tries the folder remembered in the profile first, provided it still exists, and otherwise
// searches the registry's uninstall entries. Answers 1 with the path in folder, or 0 with folder
// empty; a path too long for size is refused, not cut.
int FindTalvoViewFolder(char *folder, int size)
{
  if (!folder || size <= 0) return 0;
  folder[0] = 0;
  char lu[257] = "";
  ReadProfileString("TALVOVIEW", "InstallLocation", lu, sizeof lu);
  if (lu[0] && Dossier(lu) && (int)strlen(lu) < size) {
    strcpy(folder, lu);
    return 1;
  }
  ScopedRegKey racine;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstall, 0, KEY_READ, racine.Out()) != ERROR_SUCCESS) return 0;
  int trouve = 0;
  char nom[256];
  for (DWORD i = 0;; i++) {
    // RegEnumKeyExA overwrites this with the length of the name it returns, so it must be the full
    // buffer size again on each turn.
    DWORD longueur = sizeof nom;
    if (RegEnumKeyExA(racine.Get(), i, nom, &longueur, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) break;
    ScopedRegKey cle;
    if (RegOpenKeyExA(racine.Get(), nom, 0, KEY_READ, cle.Out()) != ERROR_SUCCESS) continue;
    char affiche[256] = "";
    // One byte is held back because a registry string may be stored without its terminator; the
    // zero-filled buffer then supplies it.
    DWORD type = 0, taille = sizeof affiche - 1;
    if (RegQueryValueExA(cle.Get(), "DisplayName", NULL, &type, (BYTE *)affiche, &taille) != ERROR_SUCCESS ||
        type != REG_SZ || strcmp(affiche, "TalvoView") != 0)
      continue;
    char lieu[MAX_PATH + 1] = "";
    // The DisplayName query left its own length here, so the size must be set again before the
    // next query.
    taille = sizeof lieu - 1;
    if (RegQueryValueExA(cle.Get(), "InstallLocation", NULL, &type, (BYTE *)lieu, &taille) == ERROR_SUCCESS &&
        type == REG_SZ && lieu[0] && (int)strlen(lieu) < size) {
      strcpy(folder, lieu);
      trouve = 1;
    }
    break;  /* the first viewer entry decides */
  }
  // Remembering the folder spares the next call the registry search for as long as the folder
  // exists.
  if (trouve) WriteProfileSetting("TALVOVIEW", "InstallLocation", folder);
  return trouve;
}

// Writes the current patient to a temporary exchange file, ends any running viewer, then starts a
// new one with that file as its parameter. Failures before the running viewer is ended show a box
// and return; a failed start is only logged.
void LaunchTalvoView(void)
{
  char dossier[257];
  if (!FindTalvoViewFolder(dossier, sizeof dossier)) {
    MessageTexteIdAvecTitre(NULL, IDS_TALVOVIEW_ABSENT, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string base = dossier;
  if (!base.empty() && base.back() != '\\') base += '\\';
  const std::string programme = base + "TalvoView.exe";

  char temp[MAX_PATH], echange[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  // With 0 as its number, GetTempFileNameA picks a unique name and creates the empty file, which
  // CREATE_ALWAYS then opens and overwrites.
  if (!GetTempFileNameA(temp, "TVX", 0, echange)) {
    MessageTexteIdAvecTitre(NULL, IDS_TALVOVIEW_CREATION, MB_OK | MB_ICONSTOP);
    return;
  }
  {
    // Share mode 0 keeps other processes out while the handle is open, so the enclosing block must
    // end before the viewer is started.
    ScopedHandle f(CreateFileA(echange, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL));
    if (!f.Valid()) {
      MessageTexteIdAvecTitre(NULL, IDS_TALVOVIEW_CREATION, MB_OK | MB_ICONSTOP);
      return;
    }
    const CLIENTW *c = ClientCourant();
    /* Written as UTF-8, as the file declares, the names escaped. */
    const std::string xml = EchangeTalvoView(c->numero, ChampTexte(c->prenom, sizeof c->prenom).c_str(),
                                             ChampTexte(c->nom, sizeof c->nom).c_str());
    if (!WriteTextToFileUtf8(f.Get(), xml.c_str())) {
      MessageTexteIdAvecTitre(NULL, IDS_TALVOVIEW_ECRITURE, MB_OK | MB_ICONSTOP);
      return;
    }
  }
  g_lancement.arrete();
  // Leaves the ended viewer a moment to disappear before the new one starts.
  ClockSleep(1000);
  /* The path quoted: the temporary folder may hold blanks. */
  const std::string parametres = std::string("/pm:\"") + echange + "\"";
  if (!g_lancement.lance(programme.c_str(), parametres.c_str(), dossier))
    LOG(WARNING) << "LaunchTalvoView : " << programme << " did not start";
}
