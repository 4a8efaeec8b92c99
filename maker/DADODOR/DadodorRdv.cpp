/* The regulatory-data library's appointment texts: the text of a code, in a
 * block the caller gives back. */
#include <stdlib.h>
#include <string.h>

#include "maker/DADODOR/DADODOR.h"

// Supplies appointment texts and fills a list or combo with a patient's appointments. Slots are
// read from the raw patient record, sorted, and their day numbers turned into packed dates before
// formatting. The two text functions return malloc blocks, or NULL, which the caller must hand
// back to the matching release function.
char *Dadodor_TexteRdv(uint32_t code)
{
  static const char *const kTextes[] = {
      "Examen bucco-dentaire de prévention",
      "Examen bucco-dentaire de prévention de la femme enceinte et séance de conseils",
      "Urgence",
  };
  // Codes start at 1, so 0 and anything above 3 answer NULL.
  if (code < 1 || code > sizeof kTextes / sizeof kTextes[0]) return NULL;
  const char *t = kTextes[code - 1];
  char *r = (char *)malloc(strlen(t) + 1);
  if (r) strcpy(r, t);
  return r;
}

void Dadodor_LibereTexteRdv(char *texte) { free(texte); }

/* ---- The patient's appointments (ordinal 65) ---- */
#include <stdio.h>

#include <algorithm>
#include <vector>

// Takes off whole years, then whole months, from a day count where 0 is 01/01/1980: 366 uses up
// 1980 and gives 810101, 01/01/1981.
int32_t Dadodor_DateDuJour(uint16_t jour)
{
  int annee = 1980;
  int32_t reste = jour;
  for (;;) {
    // The leap test must stay the one Dadodor_NumeroJour uses, or the two conversions drift apart.
    const int longueur = annee % 4 == 0 ? 366 : 365;
    if (reste < longueur) break;
    reste -= longueur;
    annee++;
  }
  static const int kMois[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int mois = 0;
  for (; mois < 12; mois++) {
    const int n = kMois[mois] + (mois == 1 && annee % 4 == 0 ? 1 : 0);
    if (reste < n) break;
    reste -= n;
  }
  return ((annee - 1900) * 100 + mois + 1) * 100 + (int32_t)reste + 1;
}

namespace {
#pragma pack(push, 1)
struct Slots {   /* the slot arrays of the patient record, from its offset 74 */
  uint16_t jour[10];
  uint16_t heure[10];
  int8_t cabinet[10];
};
#pragma pack(pop)
// Sunday comes first; day 0 was a Tuesday, hence the + 2 when indexing.
const char *const kJours[7] = {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};
}  // namespace

int Dadodor_ListeRdvPatient(HWND box, int reserve, int32_t patient, const void *clientw)
{
  (void)reserve;
  (void)patient;
  if (!box || !clientw) return 0;
  char classe[16] = "";
  GetClassNameA(box, classe, sizeof classe);
  const bool combo = lstrcmpiA(classe, "ComboBox") == 0;
  const Slots *s = (const Slots *)((const char *)clientw + 74);
  std::vector<int> ordre;
  // A zero day marks an empty slot.
  for (int i = 0; i < 10; i++)
    if (s->jour[i]) ordre.push_back(i);
  // Slots with the same day and hour keep their record order.
  std::stable_sort(ordre.begin(), ordre.end(), [&](int a, int b) {
    return s->jour[a] != s->jour[b] ? s->jour[a] < s->jour[b] : s->heure[a] < s->heure[b];
  });
  for (int i : ordre) {
    const int32_t d = Dadodor_DateDuJour(s->jour[i]);
    // Each hexadecimal digit is one clock digit: 0x0930 shows as 09:30.
    const int h = s->heure[i];
    // The sign is only a flag: -2 shows as 2, with an 'M' in the list box form.
    const int cabinet = s->cabinet[i] < 0 ? -s->cabinet[i] : s->cabinet[i];
    char ligne[64];
    if (combo)
      snprintf(ligne, sizeof ligne, "le %02d/%02d/%04d %x%x:%x%x  %d", (int)(d % 100), (int)(d / 100 % 100),
               (int)(d / 10000 + 1900), h >> 12 & 15, h >> 8 & 15, h >> 4 & 15, h & 15, cabinet);
    else
      snprintf(ligne, sizeof ligne, "%-8.8s%02d/%02d/%04d%x%x:%x%x%d %c ", kJours[(s->jour[i] + 2) % 7],
               (int)(d % 100), (int)(d / 100 % 100), (int)(d / 10000 + 1900), h >> 12 & 15, h >> 8 & 15,
               h >> 4 & 15, h & 15, cabinet, s->cabinet[i] < 0 ? 'M' : ' ');
    SendMessageA(box, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, (LPARAM)ligne);
  }
  return (int)ordre.size();
}

char *Dadodor_TexteProchainRdv(const char *reference, int32_t patient, int mode)
{
  (void)patient;
  (void)mode;
  // Sixteen characters guarantee the date at 0-7 and the five time characters at 11-15.
  if (!reference || strlen(reference) < 16) return NULL;
  char t[64];
  snprintf(t, sizeof t, "%.2s/%.2s/%.4s à %.5s", reference + 6, reference + 4, reference, reference + 11);
  char *r = (char *)malloc(strlen(t) + 1);
  if (r) strcpy(r, t);
  return r;
}

void Dadodor_LibereTexteProchainRdv(char *texte) { free(texte); }
