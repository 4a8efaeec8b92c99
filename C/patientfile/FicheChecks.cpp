/* Field checks of the patient form. */
#include "C/patientfile/FicheChecks.h"

#include <ctype.h>
#include <stdint.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/DrawTables.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/Clients2Records.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

void Applique(HWND dialog, int item, int colour)
{
  Qctrl_SetItemTextColour(dialog, item, ProgramColour(colour));
  Zeruda_RefreshItem(dialog, item);
}

}  // namespace

int IsCleNirValide(const char *text)
{
  if (!text) return 0;
  char buf[32];
  memset(buf, 0, sizeof buf);
  strncpy(buf, text, 15);
  char cle[2] = {buf[13], buf[14]};
  char numero[16];
  memcpy(numero, buf, 13);
  numero[13] = 0;
  int n = (int)strlen(numero);
  while (n > 0 && numero[n - 1] == ' ') numero[--n] = 0;
  char *start = numero;
  while (*start == ' ') start++;
  for (char *p = start; *p; p++) *p = (char)toupper((unsigned char)*p);
  char *corse = strstr(start, "2A");
  if (corse)
    memcpy(corse, "19", 2);
  else if ((corse = strstr(start, "2B")) != NULL)
    memcpy(corse, "18", 2);
  if (strlen(start) != 13) return 0;
  uint64_t v = 0;
  for (const char *p = start; *p; p++) {
    if (*p < '0' || *p > '9') return 0;
    v = v * 10 + (uint64_t)(*p - '0');
  }
  int k = 97 - (int)(v % 97);
  return cle[0] == '0' + k / 10 && cle[1] == '0' + k % 10;
}

int ColoreChampNir(HWND dialog, int item)
{
  char text[27] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  int colour = 0;
  if (strlen(text) == 21) {
    char compact[32];
    Qctrl_NumSSCompact(text, 21, compact, sizeof compact);
    if (strlen(compact) == 15 && !IsCleNirValide(compact)) colour = 12;
  }
  Applique(dialog, item, colour);
  return 1;
}

int ColoreChampTelephone(HWND dialog, int item)
{
  char text[30] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  char num[64];
  if (GetFicheState()->optionsFichePat & FICHE_OPT_CONVERSION)
    Qctrl_TelephoneStocke(text, num, sizeof num - 1);
  else
    strcpy(num, text);
  Dedod_NettoieTexte(num);
  int len = (int)strlen(num), colour = 0;
  if (len >= 1 && len <= 9) colour = 4;
  for (const char *p = num; *p; p++)
    if (!isdigit((unsigned char)*p) && *p != '.' && *p != ' ') colour = 4;
  Applique(dialog, item, colour);
  return 1;
}

const unsigned char *BlocPeriodes(const void *clientw2, size_t size, int *length)
{
  if (length) *length = 0;
  if (!clientw2 || size < CLIENTW2_HEADER_END) return NULL;
  const Clients2Pair &p = Clients2Head(clientw2)->pairs[C2_BLOC_DROITS];
  if (p.offset <= 0 || p.length < 1 || p.length > 1023) return NULL;
  if ((size_t)p.offset + (size_t)p.length > size) return NULL;
  if (length) *length = p.length;
  return (const unsigned char *)clientw2 + p.offset;
}

int IsDroitsAmoOuverts(const void *clientw2, size_t size)
{
  int length = 0;
  const unsigned char *bloc = BlocPeriodes(clientw2, size, &length);
  if (!bloc) return 0;
  if (!IsPatientAutreSitMigrant(clientw2) && !IsPatientFrancaisEtranger(clientw2)) return 1;
  /* The block, copied and terminated as every variable block is used. */
  unsigned char copie[1024];
  memset(copie, 0, sizeof copie);
  memcpy(copie, bloc, length);
  int16_t count;
  memcpy(&count, copie, 2);
  const PackedDate today = TodayPacked();
  for (int i = 0; i < count && i < 3; i++) {
    int32_t debut, fin;
    memcpy(&debut, copie + 6 + 8 * i, 4);
    memcpy(&fin, copie + 10 + 8 * i, 4);
    if (Qxtype_DateAvantOuEgale(debut, today) && (fin == 0 || Qxtype_DateApresOuEgale(fin, today))) return 1;
  }
  return 0;
}
