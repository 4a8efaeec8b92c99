/* Labels with a radiograph number or a duration, the radiograph counter of
 * the practice file, and the associated CCAM act. */
#include "C/care/LibellesActe.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"

// Builds 20-byte, blank-padded care line labels that end in a number or a duration, gives out
// radiograph numbers, and fills the shared act for an associated CCAM code. The two formatters
// only prepare a suffix; one helper does the cutting and padding. The radiograph counter lives
// both in the practice file, shared by workstations, and in the current-practice buffer.
// Formatting touches only the buffer, while taking numbers advances the file under a lock and then
// brings the buffer into line.
enum { LIBELLE_LEN = 20 };

void LibelleAvecSuffixe(const char *libelle20, const char *suffixe, char out[21])
{
  char texte[LIBELLE_LEN + 1];
  memcpy(texte, libelle20, LIBELLE_LEN);
  texte[LIBELLE_LEN] = 0;
  size_t n = strlen(texte);
  while (n > 0 && texte[n - 1] == ' ') texte[--n] = 0;
  // The 1 is the blank before the suffix. For "[1234]", 6 characters, place is 13, and 13 + 1 + 6
  // fills the 20; a suffix of 19 characters or more leaves no room for text.
  const int place = LIBELLE_LEN - 1 - (int)strlen(suffixe);
  char tmp[64];
  if (place <= 0) snprintf(tmp, sizeof tmp, "%.20s", suffixe);
  else snprintf(tmp, sizeof tmp, "%-*.*s %s", place, place, texte, suffixe);
  memset(out, ' ', LIBELLE_LEN);
  memcpy(out, tmp, strnlen(tmp, LIBELLE_LEN));
  out[LIBELLE_LEN] = 0;
}

static int32_t CompteurBuffer(void)
{
  int32_t c;
  memcpy(&c, GetFrameState()->cabinets.current.bytes + CONSTW_COMPTEUR_RADIO, 4);
  return c;
}

static void SetCompteurBuffer(int32_t c)
{
  memcpy(GetFrameState()->cabinets.current.bytes + CONSTW_COMPTEUR_RADIO, &c, 4);
}

void FormatLibelleRadio(const soinW *ligne, char out[21], int n)
{
  int32_t numero = CompteurBuffer();
  // With the counter at 120 and n at 3, the label shows [122] and the buffer keeps 122; the file
  // is not touched.
  if (n > 0) {
    numero += n - 1;
    SetCompteurBuffer(numero);
  }
  char suffixe[16];
  snprintf(suffixe, sizeof suffixe, "[%d]", (int)numero);
  LibelleAvecSuffixe(ligne->libelle, suffixe, out);
}

void FormatLibelleDuree(const soinW *ligne, int32_t secondes, char out[21])
{
  char suffixe[24];
  snprintf(suffixe, sizeof suffixe, "(%ldmn)", (long)(secondes / 60));
  LibelleAvecSuffixe(ligne->libelle, suffixe, out);
}

int PrendNumerosRadio(int16_t cabinet, int n, int32_t *dernier)
{
  const int k = n > 1 ? n : 1;
  char path[MAX_PATH];
  if (cabinet < 1 || cabinet > CONSTW_MAX_CABINETS || !ConstW_Path(path, sizeof path)) {
    LOG(ERROR) << "PrendNumerosRadio : no practice file for practice " << cabinet;
    return 0;
  }
  HANDLE f = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) {
    LOG(ERROR) << "PrendNumerosRadio : " << path << " not opened, error " << GetLastError();
    return 0;
  }
  // Record 0 lies before the record of practice 1, so the practice number is used without
  // subtracting 1.
  const DWORD position = (DWORD)cabinet * CONSTW_RECORD_SIZE + CONSTW_COMPTEUR_RADIO;
  OVERLAPPED zone;
  memset(&zone, 0, sizeof zone);
  zone.Offset = position;
  int ok = 0;
  // Without LOCKFILE_FAIL_IMMEDIATELY this waits for whoever holds the four bytes. The read must
  // stay after the lock, or two workstations could start from the same counter.
  if (LockFileEx(f, LOCKFILE_EXCLUSIVE_LOCK, 0, 4, 0, &zone)) {
    int32_t c = 0;
    DWORD lu = 0, ecrit = 0;
    OVERLAPPED at;
    memset(&at, 0, sizeof at);
    at.Offset = position;
    if (ReadFile(f, &c, 4, &lu, &at) && lu == 4) {
      // A counter of 57 with k at 3 gives out 57, 58 and 59: 60 is written and *dernier receives
      // 59.
      const int32_t suivant = c + k;
      memset(&at, 0, sizeof at);
      at.Offset = position;
      if (WriteFile(f, &suivant, 4, &ecrit, &at) && ecrit == 4) {
        ok = 1;
        if (dernier) *dernier = suivant - 1;
        if (cabinet == CabinetCourant()) SetCompteurBuffer(suivant);
      }
    }
    if (!ok) LOG(ERROR) << "PrendNumerosRadio : counter of practice " << cabinet << " not advanced, error " << GetLastError();
    UnlockFileEx(f, 0, 4, 0, &zone);
  } else {
    LOG(ERROR) << "PrendNumerosRadio : counter of practice " << cabinet << " not locked, error " << GetLastError();
  }
  CloseHandle(f);
  return ok;
}

static void ActeVide(NactePara *acte)
{
  InitNactePara(acte);
  acte->famille[0] = acte->famille[1] = '0';
}

// `main` is passed by value, so its column and codes stay readable after the shared act is
// blanked, even if the caller passed that very act.
int ConstruitActeAssocie(HWND window, const char *codeCCAM, const char *codeActe, NactePara main)
{
  NactePara *acte = GetNactePara();
  ActeVide(acte);
  char code[8] = {0};
  if (codeCCAM) strncpy(code, codeCCAM, 7);
  int32_t connu = 0;
  const PackedDate today = TodayPacked();
  CcamCodeExiste(window, code, today, &connu);
  if (!code[0] || !connu) {
    LOG(INFO) << "ConstruitActeAssocie : code CCAM " << code << " inconnu";
    ActeVide(acte);
    return 0;
  }
  if (codeActe && codeActe[0] && LoadActeParaByCode(codeActe) == 0) return 1;

  // Blanked again so that nothing a failed load may have left in the shared act gets into the
  // built one.
  ActeVide(acte);
  acte->cabinet = CabinetCourant();
  acte->impression[0] = 'O';
  acte->marqueMZ[0] = 'M';
  acte->marqueMZ[1] = 'Z';
  acte->euro = 'O';
  acte->colonne = main.colonne;
  acte->transpoKind = main.transpoKind;
  acte->regleImpression = ACTE_REGLE_IMPRESSION;
  char libelle[LIBELLE_LEN + 1];
  snprintf(libelle, sizeof libelle, "Associé à %.10s", main.codeCCAM);
  memset(acte->libelle, ' ', sizeof acte->libelle);
  memcpy(acte->libelle, libelle, strlen(libelle));
  int32_t prix = 0, valeur = 0;
  CcamGetTarifPS(window, code, '1', 0, today, &prix, &valeur);
  acte->honoraireCCAM = prix;
  memset(acte->codeCCAM, 0, sizeof acte->codeCCAM);
  memcpy(acte->codeCCAM, code, strlen(code));
  acte->marqueCCAM = ACTE_MARQUE_CCAM;
  return 1;
}
