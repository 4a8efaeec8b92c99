/* Lookups over the reference tables made at build time. */
#include "maker/refdata/RefData.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "refdata_tables.inc"

namespace {

/* Columns of ccam_dental.tsv. */
enum {
  C_CODE = 0, C_LABEL = 1, C_REGROUPEMENT = 2, C_BASE_LAST = 5, C_BASE_FROM = 6, C_BASE_SEEN = 7,
  C_BASE_PRE2019 = 8, C_HLF_2019 = 15, C_PANIER = 20
};
/* The tariff steps and the column of each. */
const int32_t kEtapesBase[] = {REF_DEBUT_CCAM, 1190401, 1200101, 1210101, 1220101, 1230101, 1250101};
const int kNbEtapesBase = 7;
const int32_t kEtapesHlf[] = {1190401, 1200101, 1210101, 1220101, 1230101};
const int kNbEtapesHlf = 5;
const int32_t kFinHlf = 1250101;

/* Columns of ngap_dental.tsv, cmu_ceilings.tsv and ccam_modifiers.tsv. */
enum { N_CODE = 0, N_VALUE = 3, N_FROM = 6, N_TO = 7 };
enum { P_CODE = 0, P_FROM = 1, P_TO = 2, P_CEILING = 3 };
enum { M_LETTER = 0, M_MEANING = 1, M_APPLIES = 4, M_STATUS = 8 };

int SameCode(const char *a, const char *b, size_t n)
{
  for (size_t i = 0; i < n; i++) {
    if (toupper((unsigned char)a[i]) != toupper((unsigned char)b[i])) return 0;
    if (!a[i]) return 1;
  }
  return 1;
}

/* The step of `date` among `starts` (-1 before the first). */
int Etape(const int32_t *starts, int n, int32_t date)
{
  int e = -1;
  for (int i = 0; i < n; i++)
    if (date >= starts[i]) e = i;
  return e;
}

/* The first date a "seen in" text names: "2024-02-23", else a year "2014". */
int32_t DateVue(const char *text)
{
  for (const char *p = text; *p; p++) {
    if (!isdigit((unsigned char)p[0]) || (p > text && isdigit((unsigned char)p[-1]))) continue;
    int n = 0;
    while (isdigit((unsigned char)p[n])) n++;
    if (n != 4) continue;
    int year = atoi(p);
    if (year < 1990 || year > 2100) continue;
    if (p[4] == '-' && isdigit((unsigned char)p[5])) return Refdata_LitDate(p, NULL);
    return (year - 1900) * 10000 + 101;
  }
  return 0;
}

}  // namespace

RefValeur Refdata_LitMontant(const char *cell)
{
  RefValeur v = {0, REF_INCONNU};
  if (!cell) return v;
  while (*cell == ' ') cell++;
  if (!strncmp(cell, "n/a", 3)) {
    v.etat = REF_SANS_OBJET;
    return v;
  }
  if (!strncmp(cell, "none", 4)) {
    v.etat = REF_AUCUN;
    return v;
  }
  if (!isdigit((unsigned char)*cell)) return v;
  int64_t units = 0;
  const char *p = cell;
  while (isdigit((unsigned char)*p)) units = units * 10 + (*p++ - '0');
  int cents = 0, digits = 0;
  if (*p == '.') {
    p++;
    while (isdigit((unsigned char)*p)) {
      if (digits < 2) cents = cents * 10 + (*p - '0');
      digits++;
      p++;
    }
  }
  if (digits == 1) cents *= 10;
  v.montant = (int32_t)(units * 100 + cents);
  v.etat = *p == '?' ? REF_NON_CONFIRME : REF_CONFIRME;
  return v;
}

int32_t Refdata_LitDate(const char *cell, int *confirme)
{
  if (confirme) *confirme = 0;
  if (!cell || strlen(cell) < 10 || cell[4] != '-' || cell[7] != '-') return 0;
  int y = atoi(cell), m = atoi(cell + 5), d = atoi(cell + 8);
  if (y < 1900 || m < 1 || m > 12 || d < 1 || d > 31) return 0;
  if (confirme) *confirme = cell[10] != '?';
  return ((y - 1900) * 100 + m) * 100 + d;
}

int Refdata_CcamIndex(const char *code)
{
  if (!code || !*code) return -1;
  for (int i = 0; i < kCcam_rows; i++)
    if (strlen(code) >= 7 && SameCode(kCcam[i][C_CODE], code, 7) && (!code[7] || code[7] == ' ')) return i;
  return -1;
}

int Refdata_CcamExiste(const char *code, int32_t date)
{
  int row = Refdata_CcamIndex(code);
  int e = Etape(kEtapesBase, kNbEtapesBase, date);
  if (row < 0 || e < 0) return 0;
  return Refdata_LitMontant(kCcam[row][C_BASE_PRE2019 + e]).etat != REF_SANS_OBJET;
}

RefValeur Refdata_CcamBase(const char *code, int32_t date)
{
  RefValeur v = {0, REF_SANS_OBJET};
  int row = Refdata_CcamIndex(code);
  int e = Etape(kEtapesBase, kNbEtapesBase, date);
  if (row < 0 || e < 0) return v;
  v = Refdata_LitMontant(kCcam[row][C_BASE_PRE2019 + e]);
  if (v.etat == REF_NON_CONFIRME) {
    /* The latest value, seen in force on a known day, confirms the same
     * value from that day within its step. */
    RefValeur last = Refdata_LitMontant(kCcam[row][C_BASE_LAST]);
    int32_t seen = DateVue(kCcam[row][C_BASE_SEEN]);
    if (last.etat == REF_CONFIRME && last.montant == v.montant && seen && date >= seen &&
        Etape(kEtapesBase, kNbEtapesBase, seen) == e)
      v.etat = REF_CONFIRME;
  }
  return v;
}

int Refdata_CcamEtapeBase(const char *code, int32_t date, int32_t *debut, int32_t *fin)
{
  *debut = *fin = 0;
  if (!Refdata_CcamExiste(code, date)) return 0;
  int e = Etape(kEtapesBase, kNbEtapesBase, date);
  *debut = kEtapesBase[e];
  if (e + 1 < kNbEtapesBase) {
    /* The day before the next step, which always begins on the first of a month. */
    int32_t suivant = kEtapesBase[e + 1];
    int annee = suivant / 10000, mois = suivant / 100 % 100;
    static const int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (--mois == 0) {
      mois = 12;
      annee--;
    }
    int jour = jours[mois - 1] + (mois == 2 && (annee + 1900) % 4 == 0 ? 1 : 0);
    *fin = (annee * 100 + mois) * 100 + jour;
  }
  return 1;
}

int Refdata_CcamPanier(const char *code, int *etat)
{
  *etat = REF_INCONNU;
  int row = Refdata_CcamIndex(code);
  if (row < 0) return REF_PANIER_AUCUN;
  const char *cell = kCcam[row][C_PANIER];
  struct Sorte {
    const char *debut;
    int panier;
  } sortes[] = {{"100% sant", REF_PANIER_RAC0}, {"tarifs ma", REF_PANIER_MODERE}, {"libre", REF_PANIER_LIBRE},
                {"n/a (soins, tarif opposable)", REF_PANIER_OPPOSABLE}};
  for (const Sorte &s : sortes) {
    if (strncmp(cell, s.debut, strlen(s.debut)) != 0) continue;
    *etat = strchr(cell, '?') ? REF_NON_CONFIRME : REF_CONFIRME;
    return s.panier;
  }
  return REF_PANIER_AUCUN;
}

RefValeur Refdata_CcamHlf(const char *code, int32_t date)
{
  RefValeur v = {0, REF_SANS_OBJET};
  int row = Refdata_CcamIndex(code);
  int e = Etape(kEtapesHlf, kNbEtapesHlf, date);
  if (row < 0 || e < 0) return v;
  if (date >= kFinHlf) {
    v.etat = REF_INCONNU;
    return v;
  }
  return Refdata_LitMontant(kCcam[row][C_HLF_2019 + e]);
}

const char *Refdata_CcamLibelle(const char *code)
{
  int row = Refdata_CcamIndex(code);
  return row < 0 ? NULL : kCcam[row][C_LABEL];
}

int Refdata_CcamRegroupement(const char *code, char out[4])
{
  out[0] = 0;
  int row = Refdata_CcamIndex(code);
  if (row < 0) return REF_INCONNU;
  const char *cell = kCcam[row][C_REGROUPEMENT];
  size_t n = 0;
  while (n < 3 && isalpha((unsigned char)cell[n])) n++;
  if (n != 3) return REF_INCONNU;
  memcpy(out, cell, 3);
  out[3] = 0;
  return cell[3] == '?' ? REF_NON_CONFIRME : REF_CONFIRME;
}

RefValeur Refdata_LettreCle(const char *lettres, int32_t date)
{
  RefValeur none = {0, REF_INCONNU};
  if (!lettres) return none;
  char key[6] = {0};
  size_t n = 0;
  while (n < 5 && lettres[n] && lettres[n] != ' ') {
    key[n] = (char)toupper((unsigned char)lettres[n]);
    n++;
  }
  if (!n) return none;
  for (int i = 0; i < kNgap_rows; i++) {
    if (strcmp(kNgap[i][N_CODE], key) != 0) continue;
    int32_t from = Refdata_LitDate(kNgap[i][N_FROM], NULL), to = Refdata_LitDate(kNgap[i][N_TO], NULL);
    if (from && date < from) continue;
    if (to && date > to) continue;
    return Refdata_LitMontant(kNgap[i][N_VALUE]);
  }
  return none;
}

RefValeur Refdata_PlafondCmu(const char *code, int32_t date)
{
  RefValeur v = {0, REF_SANS_OBJET};
  if (!code) return v;
  for (int i = 0; i < kCeil_rows; i++) {
    if (!SameCode(kCeil[i][P_CODE], code, 7)) continue;
    int okFrom = 0, okTo = 0;
    int32_t from = Refdata_LitDate(kCeil[i][P_FROM], &okFrom), to = Refdata_LitDate(kCeil[i][P_TO], &okTo);
    if (date < from || date > to) continue;
    v = Refdata_LitMontant(kCeil[i][P_CEILING]);
    if (v.etat == REF_CONFIRME && !(okFrom && okTo)) v.etat = REF_NON_CONFIRME;
    return v;
  }
  return v;
}

RefValeur Refdata_CoefficientDom(const char *code)
{
  RefValeur v = {0, REF_SANS_OBJET};
  if (!code || strlen(code) < 7) return v;
  for (int i = 0; i < kMods_rows; i++) {
    if (strcmp(kMods[i][M_LETTER], "(DOM)") != 0) continue;
    /* "listed CCAM dental codes (e.g. 1.077 HBJD001, HBMD0xx, ...; 1.079 HBGDxxx, ...)":
     * each coefficient is followed by code patterns, 'x' any character. */
    const char *p = kMods[i][M_APPLIES];
    int32_t coef = 0;
    while (*p) {
      if (p[0] == '1' && p[1] == '.' && isdigit((unsigned char)p[2])) {
        coef = 1000 + atoi(p + 2);
        p += 5;
        continue;
      }
      if (coef && isupper((unsigned char)p[0]) && (p == kMods[i][M_APPLIES] || !isalnum((unsigned char)p[-1]))) {
        size_t n = 0;
        while (isalnum((unsigned char)p[n])) n++;
        if (n == 7) {
          int match = 1;
          for (int k = 0; k < 7 && match; k++)
            match = p[k] == 'x' || toupper((unsigned char)p[k]) == toupper((unsigned char)code[k]);
          if (match) {
            v.montant = coef;
            v.etat = REF_NON_CONFIRME;
            return v;
          }
        }
        p += n ? n : 1;
        continue;
      }
      p++;
    }
  }
  return v;
}

int Refdata_ModificateurEnfant(char *lettre)
{
  for (int i = 0; i < kMods_rows; i++) {
    const char *cell = kMods[i][M_LETTER];
    if (!strstr(kMods[i][1], "child")) continue;
    if (lettre) *lettre = isalpha((unsigned char)cell[0]) ? cell[0] : 0;
    return cell[1] == '?' || strstr(kMods[i][M_STATUS], "NOT FOUND") ? REF_NON_CONFIRME : REF_CONFIRME;
  }
  if (lettre) *lettre = 0;
  return REF_INCONNU;
}

int Refdata_Modificateur(int i, char *lettre, const char **libelle)
{
  for (int r = 0; r < kMods_rows; r++) {
    const char *cell = kMods[r][M_LETTER];
    if (!isupper((unsigned char)cell[0]) || (cell[1] && cell[1] != '?')) continue;
    if (i-- > 0) continue;
    if (lettre) *lettre = cell[0];
    if (libelle) *libelle = kMods[r][M_MEANING];
    return cell[1] == '?' ? REF_NON_CONFIRME : REF_CONFIRME;
  }
  return -1;
}

int Refdata_CcamLignes(void) { return kCcam_rows; }

const char *Refdata_CcamCellule(int row, int column)
{
  if (row < 0 || row >= kCcam_rows || column < 0 || column >= kCcam_cols) return NULL;
  return kCcam[row][column];
}
