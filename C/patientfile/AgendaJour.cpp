/* The agenda day records: the two day buffers, the open agenda of each, the
 * day's settings and key. */
#include "C/patientfile/AgendaJour.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXTYPE32/QXTYPE32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {
// Agenda days are read from a practice's file into one of two locked memory buffers, and a day's
// opening state is worked out from the practice profile. OuvreAgendaJour must come before
// LitJourAgenda, and FermeAgendaJour drops both the table and the buffer, so a caller that still
// needs the day copies it first. The settings side turns a day offset into a day number, then into
// a text key that is looked up in the profile's lists. Its results go into the single shared
// g_etat, so a later call for another day replaces them.
struct Tampon {
  HGLOBAL bloc;
  AgendaJour *jour;  /* locked while allocated */
  BtrAgenda *table;
};
Tampon g_tampons[2];
AgendaJourEtat g_etat;

// A value other than AGENDA_TAMPON_BANDEAU selects the common buffer, so the index stays within
// the array.
Tampon &LeTampon(int tampon) { return g_tampons[tampon == AGENDA_TAMPON_BANDEAU ? 1 : 0]; }

enum { LISTE_MAX = 4096 };

int LitAgenda(const char *cle, char *buf, int size)
{
  buf[0] = 0;
  return Zeruda_ReadPracticeProfile("Agenda", cle, "", buf, size, Vizova_CurrentPractice());
}

/* The key in one of the lists "<base> <suffix>". */
int ListesContiennent(const char *base, const char *const *suffixes, int n, const char *cle)
{
  char nom[64], liste[LISTE_MAX];
  for (int i = 0; i < n; i++) {
    // Gives names such as "Ferie prec" or "Ouvre AM suiv2".
    snprintf(nom, sizeof nom, "%s %s", base, suffixes[i]);
    LitAgenda(nom, liste, sizeof liste);
    if (ListeContientCle(liste, cle)) return 1;
  }
  return 0;
}

int EstAlnum(char c) { return isalnum((unsigned char)c) != 0; }

/* A holiday range of `liste` holds the key: the list's year (the two
 * characters before its first '-') is the key's, and first < key < second
 * for one "first-second" of it. */
int PlageContientCle(const char *liste, const char *cle)
{
  const char *tiret = strchr(liste, '-');
  const size_t lc = strlen(cle);
  if (!tiret || tiret - liste < 2 || lc < 2 || memcmp(tiret - 2, cle + lc - 2, 2) != 0) return 0;
  // Day number and year are compared as one number, which works because both ends share the key's
  // year: in "4024-5024", key 4524 lies between 4024 and 5024. Both ends are excluded here;
  // LitParametresJour finds them with ListeContientCle, since '-' also ends a word.
  const long k = atol(cle);
  for (const char *p = tiret; p; p = strchr(p + 1, '-')) {
    const char *a = p;
    while (a > liste && EstAlnum(a[-1])) a--;
    const char *b = p + 1;
    while (EstAlnum(*b)) b++;
    // A dash with no letter or digit directly on one side is not a range.
    if (a == p || b == p + 1) continue;
    const long debut = atol(a), fin = atol(p + 1);
    if (debut < k && k < fin) return 1;
  }
  return 0;
}

/* Reads a weekday entry "open,close,open,close" (an F in a closing field
 * marks that half closed) into minutes; 1 when the four times are there. */
int LitHorairesSemaine(const char *texte, int horaires[4], int *matinFerme, int *apremFerme)
{
  char champs[4][32] = {};
  int n = 0;
  for (const char *p = texte; n < 4; n++) {
    const char *v = strchr(p, ',');
    const size_t len = v ? (size_t)(v - p) : strlen(p);
    snprintf(champs[n], sizeof champs[n], "%.*s", (int)(len < 31 ? len : 31), p);
    // The last field has no comma after it, so it is counted here before leaving; a text with only
    // three fields ends with n at 3 and is refused.
    if (!v) { n++; break; }
    p = v + 1;
  }
  if (n < 4) return 0;
  int m[4];
  for (int i = 0; i < 4; i++) {
    const uint16_t w = Zeruda_LitHeureTexte(champs[i]);
    if (w == 0xFFFF) return 0;
    m[i] = Zeruda_HeureEnMinutes(w);
  }
  // The caller's hours are written only once all four fields have been read, so a refused entry
  // leaves its defaults untouched.
  memcpy(horaires, m, sizeof m);
  *matinFerme = strchr(champs[1], 'F') || strchr(champs[1], 'f');
  *apremFerme = strchr(champs[3], 'F') || strchr(champs[3], 'f');
  /* A half whose opening and closing are equal has no closure to show. */
  if (m[0] == m[1]) *matinFerme = 0;
  if (m[2] == m[3]) *apremFerme = 0;
  return 1;
}

}  // namespace

AgendaJour *AlloueJourAgenda(int tampon)
{
  Tampon &t = LeTampon(tampon);
  // A buffer already allocated is returned as it is, with its contents; only a new one is
  // zero-filled.
  if (t.jour) return t.jour;
  t.bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(AgendaJour));
  if (!t.bloc) return NULL;
  t.jour = (AgendaJour *)GlobalLock(t.bloc);
  if (!t.jour) {
    // A block that can't be locked is freed at once, so bloc and jour are either both set or both
    // null.
    GlobalFree(t.bloc);
    t.bloc = NULL;
  }
  return t.jour;
}

void LibereJourAgenda(int tampon)
{
  Tampon &t = LeTampon(tampon);
  if (!t.bloc) return;
  GlobalUnlock(t.bloc);
  GlobalFree(t.bloc);
  t.bloc = NULL;
  t.jour = NULL;
}

AgendaJour *JourAgenda(int tampon) { return LeTampon(tampon).jour; }
BtrAgenda *TableAgendaJour(int tampon) { return LeTampon(tampon).table; }

int OuvreAgendaJour(int tampon, int cabinet)
{
  Tampon &t = LeTampon(tampon);
  if (!AlloueJourAgenda(tampon)) return 0;
  // Opening again on the same buffer replaces the previous table, while the memory block is kept.
  delete t.table;
  t.table = new BtrAgenda(cabinet, GetAppHandles()->hMainWnd);
  const int st = t.table->Open(0, 3);
  if (st == B_OK && t.table->EnsureRecordCapacity(AGENDA_JOUR_MAX)) return 1;
  // A missing file is an ordinary case, a practice without an agenda, and is not logged.
  if (st != B_OK && st != B_FILE_NOT_FOUND) LOG(INFO) << "OuvreAgendaJour : practice " << cabinet << " status " << st;
  FermeAgendaJour(tampon);
  return 0;
}

int LitJourAgenda(int tampon, uint16_t jour)
{
  Tampon &t = LeTampon(tampon);
  if (!t.jour || !t.table) return 0;
  memset(t.jour, 0, sizeof *t.jour);
  memset(t.table->KeyBuf, 0, sizeof t.table->KeyBuf);
  // The key is the two-byte day number at the start of a zeroed key buffer.
  memcpy(t.table->KeyBuf, &jour, 2);
  const int st = t.table->Index(B_GET_EQUAL, 0, 0);
  // A record too long for the buffer is still accepted, because its first part has been delivered.
  if (st != B_OK && st != B_DATA_BUFFER_TOO_SHORT) return 0;
  const size_t len = t.table->RecLen < sizeof *t.jour ? t.table->RecLen : sizeof *t.jour;
  memcpy(t.jour, t.table->pRec, len);
  // Counts only whole appointments after the header: room for two and a half gives 2. The stored
  // count is then held between 0 and this number, so readers looping on it stay inside the data
  // read.
  const int presents = len > AGENDA_JOUR_TETE ? (int)((len - AGENDA_JOUR_TETE) / AGENDA_RDV_SIZE) : 0;
  if (t.jour->nombre < 0) t.jour->nombre = 0;
  if (t.jour->nombre > AGENDA_RDV_MAX) t.jour->nombre = AGENDA_RDV_MAX;
  if (t.jour->nombre > presents) t.jour->nombre = (int16_t)presents;
  return 1;
}

void FermeAgendaJour(int tampon)
{
  Tampon &t = LeTampon(tampon);
  delete t.table;
  t.table = NULL;
  LibereJourAgenda(tampon);
}

AgendaJourEtat *GetAgendaJourEtat(void) { return &g_etat; }
void ResetAgendaJourEtat(void) { memset(&g_etat, 0, sizeof g_etat); }

uint16_t NumeroJourAgenda(int decalage, SYSTEMTIME *date)
{
  SYSTEMTIME now;
  ClockLocalTime(&now);
  // The clock is set to noon before whole days are added, which keeps the result away from a date
  // boundary.
  now.wHour = 12;
  now.wMinute = now.wSecond = now.wMilliseconds = 0;
  FILETIME ft;
  SystemTimeToFileTime(&now, &ft);
  ULARGE_INTEGER u;
  u.LowPart = ft.dwLowDateTime;
  u.HighPart = ft.dwHighDateTime;
  // One day is 864,000,000,000 units of 100 ns. A negative offset wraps in the unsigned addition
  // and so subtracts correctly.
  u.QuadPart += (ULONGLONG)((LONGLONG)decalage * 864000000000LL);
  ft.dwLowDateTime = u.LowPart;
  ft.dwHighDateTime = u.HighPart;
  SYSTEMTIME d;
  FileTimeToSystemTime(&ft, &d);
  if (date) *date = d;
  return Dadodor_NumeroJour(MakePackedDate(d.wYear, d.wMonth, d.wDay));
}

void CleJourAgenda(char *out, uint16_t jour)
{
  /* The day number back to its year: days since 01/01/1980. */
  int y = 1980;
  unsigned n = jour;
  for (;;) {
    // Day 0 is 1 January 1980. For 366, the leap year 1980 takes 366 days and leaves 0 in 1981, so
    // the key is "181".
    const unsigned len = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 366 : 365;
    if (n < len) break;
    n -= len;
    y++;
  }
  sprintf(out, "%u%02d", n + 1, y % 100);
}

int ListeContientCle(const char *liste, const char *cle)
{
  const size_t lc = strlen(cle);
  if (!liste || !lc) return 0;
  // The search resumes one character after a rejected hit. With key "4524" in "14524,4524", the
  // first hit follows a '1' and is skipped, and the second matches.
  for (const char *p = strstr(liste, cle); p; p = strstr(p + 1, cle)) {
    if (p > liste && EstAlnum(p[-1])) continue;
    if (EstAlnum(p[lc])) continue;
    return 1;
  }
  return 0;
}

int LitParametresJour(int decalage, int horaires[4])
{
  static const char *const kTrois[] = {"prec", "cour", "suiv"};
  static const char *const kCinq[] = {"prec", "cour", "suiv", "suiv2", "suiv3"};
  AgendaJourEtat *e = GetAgendaJourEtat();
  e->matinFerme = e->apremFerme = e->conge = e->ferie = 0;
  // Defaults when the weekday has no valid entry: 7:00 to 12:00 and 13:00 to 21:00.
  horaires[0] = 420;
  horaires[1] = 720;
  horaires[2] = 780;
  horaires[3] = 1260;

  SYSTEMTIME d;
  const uint16_t jour = NumeroJourAgenda(decalage, &d);
  char texte[16], libelle[160] = "", semaine[160];
  sprintf(texte, "%02d/%02d/%04d", d.wDay, d.wMonth, d.wYear);
  DateVersLibelleLong(texte, 2, libelle);
  // Only the first word of the long date is kept; it is the profile key of that weekday's hours.
  char *blanc = strchr(libelle, ' ');
  if (blanc) *blanc = 0;
  if (libelle[0] && LitAgenda(libelle, semaine, sizeof semaine) && semaine[0]) {
    int h[4], mf = 0, af = 0;
    if (LitHorairesSemaine(semaine, h, &mf, &af)) {
      memcpy(horaires, h, sizeof h);
      e->matinFerme = mf;
      e->apremFerme = af;
    }
  }

  char cle[16];
  CleJourAgenda(cle, jour);
  char nom[64], liste[LISTE_MAX];
  for (int i = 0; i < 3 && !e->conge; i++) {
    snprintf(nom, sizeof nom, "Conge %s", kTrois[i]);
    LitAgenda(nom, liste, sizeof liste);
    e->conge = ListeContientCle(liste, cle) || PlageContientCle(liste, cle);
  }
  // A holiday takes precedence: the public holiday lists are not consulted, and ferie stays 0.
  if (!e->conge) {
    e->ferie = ListesContiennent("Ferie", kTrois, 3, cle) ||
               Qxtype_EstJourFerie(MakePackedDate(d.wYear, d.wMonth, d.wDay));
    // A day in a "FerieO" list loses its public holiday mark.
    if (e->ferie && ListesContiennent("FerieO", kTrois, 3, cle)) e->ferie = 0;
  }
  // Exceptions by date override the weekly hours. A closed half is looked up in the "Ouvre" lists
  // and an open one in the "Ferme" lists, so a hit flips the state in both cases.
  if (e->matinFerme ? ListesContiennent("Ouvre AM", kCinq, 5, cle) : ListesContiennent("Ferme AM", kCinq, 5, cle))
    e->matinFerme = !e->matinFerme;
  if (e->apremFerme ? ListesContiennent("Ouvre PM", kCinq, 5, cle) : ListesContiennent("Ferme PM", kCinq, 5, cle))
    e->apremFerme = !e->apremFerme;

  char nb[16];
  LitAgenda("Nb fauteuil", nb, sizeof nb);
  return atoi(nb);
}

void LitApparenceAgenda(void)
{
  AgendaJourEtat *e = GetAgendaJourEtat();
  // The buffer is preset to "1" here and to "0" before the next read, so the red line starts as on
  // and RDVmidiPM as off.
  char v[64] = "1";
  ReadProfileString("Agenda", "LigneRouge", v, sizeof v);
  e->ligneRouge = v[0] == '1';
  strcpy(v, "0");
  ReadProfileString("Agenda", "RDVmidiPM", v, sizeof v);
  e->rdvMidiPM = v[0] == '1';
  char a[256] = "";
  ReadProfileString("Parm Semaine", "Apparence", a, sizeof a);
  const size_t la = strlen(a);
  // The option is the character at index 10, or the one after it when index 10 holds a comma. The
  // length tests keep a short or empty text from being read past its end and give 0.
  const char c = la > 10 && a[10] == ',' ? (la > 11 ? a[11] : 0) : (la > 10 ? a[10] : 0);
  e->apparence = c != 0 && c != '0';
}
