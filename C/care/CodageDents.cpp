/* Tooth coding of care lines: sequences, ranks along the arch, zones and
 * masks, the text of a line, the dialog control, the absent-teeth filter. */
#include "C/care/CodageDents.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "C/care/CareServices.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/CareIds.h"

namespace {

/* The highest rank of the table (tooth 85) and the number of each rank. */
enum { RANG_MAX = 310 };

// Two-way map between sequence numbers and arch ranks. In both arrays -1 marks a gap: a number
// outside the coding, or a rank nobody holds.
struct TableRangs {
  int16_t rang[NB_RANGS_DENTS];
  int numero[RANG_MAX + 1];
};

// Builds the table on the first call and returns the same one afterwards. The fill with -1 has to
// come before RangsArcadeDents, which writes only the entries of valid numbers.
const TableRangs &Rangs(void)
{
  static TableRangs t;
  static int fait = 0;
  if (!fait) {
    for (int i = 0; i < NB_RANGS_DENTS; i++) t.rang[i] = -1;
    RangsArcadeDents(t.rang);
    for (int r = 0; r <= RANG_MAX; r++) t.numero[r] = -1;
    // The inverse needs distinct ranks; two numbers given the same rank would leave only the
    // higher one here.
    for (int n = 0; n < NB_RANGS_DENTS; n++)
      if (t.rang[n] >= 0) t.numero[t.rang[n]] = n;
    fait = 1;
  }
  return t;
}

// Refuses the holes in the numbering, such as 9, 19, 29, 50 or 56, but accepts the quadrant marks
// 10 to 40.
int IsNumeroSuite(int n)
{
  return (n >= 0 && n <= 8) || (n >= 10 && n <= 18) || (n >= 20 && n <= 28) || (n >= 30 && n <= 38) ||
         (n >= 40 && n <= 48) || (n >= 51 && n <= 55) || (n >= 61 && n <= 65) || (n >= 71 && n <= 75) ||
         (n >= 81 && n <= 85);
}

int IsMarqueQuadrant(int n) { return n == 10 || n == 20 || n == 30 || n == 40; }

/* A piece of digits (blanks around allowed) into *n; 0 when it is not one. */
int LitNombre(const char *debut, const char *fin, int *n)
{
  while (debut < fin && *debut == ' ') debut++;
  while (fin > debut && fin[-1] == ' ') fin--;
  // A blank piece or more than three characters is refused, which also keeps the value at 999 or
  // below.
  if (debut == fin || fin - debut > 3) return 0;
  int v = 0;
  for (const char *p = debut; p < fin; p++) {
    // The cast matters: isdigit is undefined for a negative char, which an accented letter can be.
    if (!isdigit((unsigned char)*p)) return 0;
    v = v * 10 + (*p - '0');
  }
  *n = v;
  return 1;
}

void Ajoute(ListeDents *l, int n)
{
  // A full list drops the number without telling the caller.
  if (l->nb < LISTE_DENTS_MAX) l->dents[l->nb++] = n;
}

/* A range a-b is read when both ends are of one arch side: sextants 3-5 or
 * 6-8, teeth of quadrants 1-2, 3-4, 5-6 or 7-8. A quadrant mark is no end:
 * the walk would go through the other marks before the teeth. */
int PlageLisible(int a, int b)
{
  // Expects a <= b, which AnalyseSuiteDents ensures by swapping first. Every pair accepted below
  // has a rank at both ends, so the walk can index the rank table without meeting -1.
  if (IsMarqueQuadrant(a) || IsMarqueQuadrant(b)) return 0;
  if (a >= 3 && b <= 5) return 1;
  if (a >= 6 && b <= 8) return 1;
  // 14-24 passes here; 18-48 fails every test because its ends lie on different arches.
  if (a >= 10 && b <= 28) return a != 19 && b != 19;
  if (a >= 30 && b <= 48) return a != 39 && b != 39;
  if (a >= 51 && b <= 65) return !(a >= 56 && a <= 60) && !(b >= 56 && b <= 60);
  if (a >= 71 && b <= 85) return !(a >= 76 && a <= 80) && !(b >= 76 && b <= 80);
  return 0;
}

HWND FenetreHisto(void) { return GetAppHandles()->hPanes[APP_PANE_HISTO]; }

void BoiteSuiteIllisible(void)
{
  char texte[256];
  LoadResString(IDS_SUITE_DENTS_ILLISIBLE, texte, sizeof texte);
  MessageTexte(FenetreHisto(), texte, MB_OK | MB_ICONSTOP);
}

/* Whether a coded zone covers tooth qp. */
int ZoneCouvre(const uint8_t zones[4], int q, int p)
{
  // Deciduous quadrants 5 to 8 lie over permanent quadrants 1 to 4, so tooth 54 is treated like
  // tooth 14: covered by zones 1, 10 and 3.
  int haut = q == 1 || q == 2 || q == 5 || q == 6;
  int qp = (q - 1) % 4 + 1; /* the permanent quadrant of the place */
  for (int i = 0; i < 4; i++) {
    int z = zones[i];
    if ((z == 1 && haut) || (z == 2 && !haut)) return 1;
    if (z == qp * 10) return 1;
    // From position 4 backwards a sextant belongs to one quadrant. Positions 1 to 3 share the
    // middle sextant of both quadrants, so only upper or lower counts there: tooth 13 is covered
    // by zone 4.
    if (p >= 4) {
      if ((z == 3 && qp == 1) || (z == 5 && qp == 2) || (z == 6 && qp == 3) || (z == 8 && qp == 4)) return 1;
    } else {
      if ((z == 4 && haut) || (z == 7 && !haut)) return 1;
    }
  }
  return 0;
}

int Contient(const ListeDents &l, int n)
{
  for (int i = 0; i < l.nb; i++)
    if (l.dents[i] == n) return 1;
  return 0;
}

}  // namespace

void RangsArcadeDents(int16_t rangs[NB_RANGS_DENTS])
{
  rangs[0] = 0;
  rangs[1] = 2;
  rangs[2] = 4;
  for (int n = 3; n <= 5; n++) rangs[n] = (int16_t)(n + 10);
  for (int n = 6; n <= 8; n++) rangs[n] = (int16_t)(n + 20);
  rangs[10] = 34;
  rangs[20] = 36;
  rangs[30] = 38;
  rangs[40] = 40;
  // Rank of position 1 in each quadrant. The bases go in adjacent pairs (58 and 59 for teeth 11
  // and 21), which lets a range cross the midline.
  static const int base[8] = {58, 59, 108, 109, 205, 206, 305, 306};
  for (int q = 1; q <= 8; q++) {
    int positions = q <= 4 ? 8 : 5;
    for (int p = 1; p <= positions; p++) {
      int descend = q % 2 == 1; /* quadrants 1, 3, 5, 7 run towards the middle */
      // Tooth 18 gets 58 - 7 = 51 and tooth 28 gets 59 + 7 = 66, so the upper arch fills ranks 51
      // to 66 without a hole.
      rangs[q * 10 + p] = (int16_t)(descend ? base[q - 1] - (p - 1) : base[q - 1] + (p - 1));
    }
  }
}

int RangArcadeDent(int numero)
{
  if (numero < 0 || numero >= NB_RANGS_DENTS) return -1;
  return Rangs().rang[numero];
}

// Cuts the text at each ";" and reads every piece as a number or, if it holds a dash, as a range.
// The result 1 does not promise a filled list: a text made only of unknown numbers also gives 1.
int AnalyseSuiteDents(const char *texte, ListeDents *liste, int report)
{
  if (!liste) return 0;
  liste->nb = 0;
  if (!texte || !texte[0]) return 0;
  const char *p = texte;
  while (*p) {
    const char *fin = strchr(p, ';');
    if (!fin) fin = p + strlen(p);
    const char *tiret = (const char *)memchr(p, '-', fin - p);
    if (!tiret) {
      int n;
      if (LitNombre(p, fin, &n) && IsNumeroSuite(n)) Ajoute(liste, n);
    } else {
      /* b: as many last characters of the piece as there are before the dash */
      int a, b;
      // For "14-24" two characters precede the dash, so b is the last two, "24". "11-13-16" thus
      // reads as 11-16, and "14-4" is unreadable because its right side is too short.
      size_t avant = tiret - p;
      int lu = avant > 0 && (size_t)(fin - tiret - 1) >= avant && LitNombre(p, tiret, &a) &&
               LitNombre(fin - avant, fin, &b);
      // Ordered by number here because PlageLisible compares numbers; the ranks need their own
      // swap below, since 11-14 has ranks 58 and 55.
      if (lu && a > b) std::swap(a, b);
      if (lu && PlageLisible(a, b)) {
        int r1 = RangArcadeDent(a), r2 = RangArcadeDent(b);
        if (r1 > r2) std::swap(r1, r2);
        // 14-24 walks ranks 55 to 62 and adds 14, 13, 12, 11, 21, 22, 23, 24.
        for (int r = r1; r <= r2; r++)
          if (Rangs().numero[r] >= 0) Ajoute(liste, Rangs().numero[r]);
      } else if (report) {
        LOG(INFO) << "AnalyseSuiteDents : suite illisible : " << texte;
        BoiteSuiteIllisible();
        return 0;
      }
    }
    p = *fin ? fin + 1 : fin;
  }
  return 1;
}

// CodeDentsDepuisTexte relies on this order: whole mouth, arches and sextants come before marks
// and teeth. Duplicates are kept.
int ListeDentsDepuisTexte(const char *texte, ListeDents *liste, int report)
{
  int ok = AnalyseSuiteDents(texte, liste, report);
  if (liste) std::sort(liste->dents, liste->dents + liste->nb);
  return ok;
}

// Checks the number, compares the tooth with the chart's deciduous state and derives the bit. With
// `ask` off nothing is shown or written, and a deciduous tooth is taken as deciduous.
int BitDent(int dent, int *lactee, int ask)
{
  int q = dent / 10, p = dent % 10;
  if (lactee) *lactee = 0;
  if (q < 1 || q > 8 || p < 1 || p > (q <= 4 ? 8 : 5)) return -1;
  char format[512], texte[600];
  if (q <= 4) {
    if (p <= 4 && GetDecalageDentLactee(q - 1, p - 1) && ask) {
      LoadResString(IDS_DENT_PERMANENTE_NON_LACTEALE, format, sizeof format);
      snprintf(texte, sizeof texte, format, dent);
      MessageTexte(FenetreHisto(), texte, MB_OK | MB_ICONEXCLAMATION);
    }
  } else {
    int l = 1;
    if (!GetDecalageDentLactee(q - 5, p - 1) && ask) {
      LoadResString(IDS_DENT_LACTEE_NON_PRECISEE, format, sizeof format);
      snprintf(texte, sizeof texte, format, dent);
      if (MessageTexte(FenetreHisto(), texte, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        SetDentLactee(q - 5, p - 1);
        EcritSoinInitialLactee(q - 5, p - 1);
      } else {
        l = 0;
      }
    }
    if (lactee) *lactee = l;
  }
  // Eight bits per permanent quadrant; a deciduous tooth shares the bit of the permanent one in
  // its place. 11 and 51 both give 0, 36 gives 2 * 8 + 5 = 21, 48 gives 31.
  return ((q - 1) % 4) * 8 + (p - 1);
}

// Fills up to four zones from the largest area to the smallest, then puts the teeth no zone covers
// into the mask. For "14-24;36", with no deciduous tooth involved, the first zone byte is 11, the
// mask 0x200F0F and the weight 9.
int CodeDentsDepuisTexte(const char *texte, uint8_t zones[4], uint32_t *masque, uint32_t *lactees,
                         uint8_t *kind, int *poids, int ask)
{
  int w = 0;
  if (poids) *poids = 0;
  if (!texte || !texte[0]) return 0;
  ListeDents l;
  ListeDentsDepuisTexte(texte, &l, ask);
  if (l.nb == 0) return 0;
  uint8_t z[4] = {0, 0, 0, 0};
  // Starts from the chart's deciduous mask, so those bits are present even for teeth the text does
  // not name.
  uint32_t m = 0, lact = GetMasqueDentsLactees();
  uint8_t k = 0;
  int i = 0, libre = 0;
  int hautCode = 0, basCode = 0;
  // 0 sorts first and overrides everything after it: no zone, no mask, weight 0.
  if (l.dents[0] == 0) {
    k = CODAGE_BOUCHE;
  } else {
    /* Arches. */
    if (l.dents[0] == 1 || l.dents[0] == 2) {
      z[libre++] = (uint8_t)l.dents[i++];
      if (z[0] == 1 && i < l.nb && l.dents[i] == 2) {
        z[libre++] = 2;
        i++;
        w = 32;
      } else {
        w = 16;
      }
      hautCode = z[0] == 1;
      basCode = z[0] == 2 || z[1] == 2;
    }
    /* Sextants: a whole side becomes its arch. */
    ListeDents sextants = {0, {0}};
    while (i < l.nb && l.dents[i] >= 3 && l.dents[i] <= 8) Ajoute(&sextants, l.dents[i++]);
    // Indexed by sextant number; marks those already coded, so a repeated sextant is neither
    // stored nor weighed twice.
    int pris[9] = {0};
    if (!hautCode && Contient(sextants, 3) && Contient(sextants, 4) && Contient(sextants, 5) && libre < 4) {
      z[libre++] = 1;
      w += 16;
      pris[3] = pris[4] = pris[5] = 1;
    }
    if (!basCode && Contient(sextants, 6) && Contient(sextants, 7) && Contient(sextants, 8) && libre < 4) {
      z[libre++] = 2;
      w += 16;
      pris[6] = pris[7] = pris[8] = 1;
    }
    for (int s = 0; s < sextants.nb; s++) {
      int n = sextants.dents[s];
      if (pris[n] || (n <= 5 && hautCode) || (n >= 6 && basCode)) continue;
      pris[n] = 1;
      if (libre >= 4) continue; /* no free zone: not coded */
      z[libre++] = (uint8_t)n;
      // Weights count permanent places: 6 for a middle sextant, 5 for a side one. Three sextants
      // of one side give 5 + 6 + 5 = 16, the weight of their arch.
      w += n == 4 || n == 7 ? 6 : 5;
    }
    /* Quadrant marks. */
    static const int marques[4] = {10, 20, 30, 40};
    for (int q = 0; q < 4; q++) {
      if (!Contient(l, marques[q]) || libre >= 4) continue;
      if ((q < 2 && hautCode) || (q >= 2 && basCode)) continue;
      z[libre++] = (uint8_t)marques[q];
      w += 8;
    }
    /* Teeth, one by one. */
    ListeDents dents = {0, {0}};
    for (int j = i; j < l.nb; j++)
      if (l.dents[j] > 10 && !IsMarqueQuadrant(l.dents[j])) Ajoute(&dents, l.dents[j]);
    // At 32 the zones already weigh as much as both arches, so no tooth is coded and the kind
    // stays 0.
    if (w < 32) {
      k = CODAGE_DENTS;
      // Without any zone, the first byte holds the lowest tooth number. ZoneCouvre matches no
      // tooth number, so that tooth still gets its mask bit below.
      if (z[0] == 0 && dents.nb > 0) z[0] = (uint8_t)dents.dents[0];
      for (int j = 0; j < dents.nb; j++) {
        int n = dents.dents[j];
        // Skipped before BitDent, so a tooth inside a coded zone raises no question and adds no
        // weight.
        if (ZoneCouvre(z, n / 10, n % 10)) continue;
        int lactee = 0;
        int bit = BitDent(n, &lactee, ask);
        if (bit < 0) continue;
        if (n > 50 && !lactee) {
          /* coded as the permanent tooth of that place */
          if (j == 0 && (z[0] == 0 || z[0] == n)) z[0] = (uint8_t)(n - 40);
          n -= 40;
        }
        w++;
        m |= 1u << bit;
        if (lactee) lact |= 1u << bit;
      }
    }
  }
  // Outputs are written only on success, apart from the weight, which is zeroed on entry. Each
  // pointer may be null.
  if (zones) memcpy(zones, z, 4);
  if (masque) *masque = m;
  if (lactees) *lactees = lact;
  if (kind) *kind = k;
  if (poids) *poids = w;
  return 1;
}

char *TexteDentsDepuisLigne(char *texte, LigneHisto ligne)
{
  if (!texte) return texte;
  texte[0] = 0;
  unsigned char copie[DEDOD_LIGNE_SOIN_SIZE];
  // Joins the two records into one run of bytes for Dedod_ListeDentsLigne; together they must fit
  // DEDOD_LIGNE_SOIN_SIZE.
  memcpy(copie, &ligne.soin, sizeof ligne.soin);
  memcpy(copie + sizeof ligne.soin, &ligne.soin2, sizeof ligne.soin2);
  int16_t liste[DEDOD_DENTS_MAX];
  Dedod_ListeDentsLigne(copie, liste);
  int nb = 0, dents[DEDOD_DENTS_MAX];
  // The list ends at the first value below 1, or when the array is full.
  while (nb < DEDOD_DENTS_MAX && liste[nb] >= 1) {
    dents[nb] = liste[nb];
    nb++;
  }
  // Arch order places neighbouring teeth side by side, so the loop below finds a run by looking
  // for ranks that rise by one.
  std::stable_sort(dents, dents + nb, [](int a, int b) { return RangArcadeDent(a) < RangArcadeDent(b); });
  size_t len = 0;
  const size_t taille = 160;
  for (int i = 0; i < nb; i++) {
    int c = dents[i], j = i;
    while (j + 1 < nb && RangArcadeDent(dents[j + 1]) == RangArcadeDent(dents[j]) + 1) j++;
    char piece[16];
    if (j == i) {
      snprintf(piece, sizeof piece, "%02d;", c);
    } else {
      int e = dents[j];
      // Within quadrants 1, 3, 5 and 7 numbers fall as ranks rise, so the ends are swapped: 18 to
      // 11 becomes "11-18;", while the pair 14, 13 becomes "13;14;".
      if (e < c && e / 10 == c / 10) {
        snprintf(piece, sizeof piece, e + 1 < c ? "%02d-%02d;" : "%02d;%02d;", e, c);
      } else if (c < e + 1 && c > 10) {
        snprintf(piece, sizeof piece, "%02d-%02d;", c, e);
      } else {
        snprintf(piece, sizeof piece, "%02d;%02d;", c, e);
      }
      i = j;
    }
    size_t n = strlen(piece);
    // Stops before a piece that would not fit, so no number is cut in half.
    if (len + n >= taille) break;
    memcpy(texte + len, piece, n + 1);
    len += n;
  }
  // Removes the last ";".
  if (len > 0) texte[--len] = 0;
  if (strcmp(texte, "-1") == 0) texte[0] = 0;
  return texte;
}

int ReadDentsFromDlgItem(HWND dialog, LigneHisto *ligne, uint8_t zones01[2], uint8_t zones23[2], int id,
                         const char *precedent)
{
  if (!ligne) return -1;
  char texte[TEXTE_DENTS_SAISIE_MAX + 1] = "";
  GetDlgItemTextA(dialog, id, texte, sizeof texte);
  if (!texte[0]) {
    ligne->soin.flags &= (uint8_t)~CODAGE_MASQUE;
    ligne->soin.masqueDents = 0;
    memset(ligne->soin.zones, 0, 4);
    if (zones01) memset(zones01, 0, 2);
    if (zones23) memset(zones23, 0, 2);
    return 0;
  }
  uint8_t zones[4];
  uint32_t masque, lactees;
  uint8_t kind;
  int poids;
  // Coding goes into locals first, which is what leaves the line untouched when the text is
  // refused.
  if (!CodeDentsDepuisTexte(texte, zones, &masque, &lactees, &kind, &poids, 1)) {
    SetDlgItemTextA(dialog, id, precedent ? precedent : "");
    return -1;
  }
  ligne->soin.masqueDents = masque;
  memcpy(ligne->soin.zones, zones, 4);
  if (zones01) memcpy(zones01, zones, 2);
  if (zones23) memcpy(zones23, zones + 2, 2);
  ligne->soin2.masqueLactees = lactees;
  // Replaces only the coding kind; the other flag bits keep their values.
  ligne->soin.flags = (uint8_t)((ligne->soin.flags & ~CODAGE_MASQUE) | kind);
  if (id == IDC_DENTS_SAISIE) {
    /* the zone numbers, as the line holds them */
    char zonesTexte[32] = "";
    size_t len = 0;
    for (int i = 0; i < 4; i++) {
      if (!zones[i]) continue;
      len += snprintf(zonesTexte + len, sizeof zonesTexte - len, len ? ";%02d" : "%02d", zones[i]);
    }
    SetDlgItemTextA(dialog, IDC_DENTS_ZONES, zonesTexte);
  }
  // A whole-mouth text also gives 0 here, so a caller separating it from an empty control has to
  // look at the coding kind.
  return poids;
}

int FiltreDentsPresentes(char *texte, char *copie, char *resultat, int longueur, int sansRemplacees)
{
  if (copie && longueur > 0) copie[0] = 0;
  if (resultat && longueur > 0) resultat[0] = 0;
  if (!texte || !texte[0] || longueur <= 0) return -1;
  if (strchr(texte, '-')) {
    ListeDents l;
    if (!AnalyseSuiteDents(texte, &l, 1)) return -1;
    // Every listed number has at most two digits, so 128 entries of three characters fit easily.
    char etendu[LISTE_DENTS_MAX * 4 + 1];
    size_t len = 0;
    for (int i = 0; i < l.nb; i++) len += snprintf(etendu + len, sizeof etendu - len, "%d;", l.dents[i]);
    // Checked before the copy, so a refused text keeps its ranges; equality is refused because the
    // terminator needs a byte.
    if (len >= (size_t)longueur) {
      LOG(INFO) << "FiltreDentsPresentes : suite trop longue : " << texte;
      return -1;
    }
    memcpy(texte, etendu, len + 1);
  }
  if (copie) {
    // strncpy writes no terminator when the text fills the buffer, hence the next line.
    strncpy(copie, texte, longueur - 1);
    copie[longueur - 1] = 0;
  }
  int reponse = 0;
  size_t lenResultat = 0;
  const char *p = texte;
  while (*p) {
    const char *fin = strchr(p, ';');
    if (!fin) fin = p + strlen(p);
    int n;
    // Only permanent teeth go on; deciduous teeth, arches, sextants and marks are passed over. The
    // chart calls take quadrant and position from 0, so 36 becomes 2 and 5.
    if (LitNombre(p, fin, &n) && n / 10 >= 1 && n / 10 <= 4 && n % 10 >= 1 && n % 10 <= 8) {
      int q = n / 10 - 1, t = n % 10 - 1;
      if (IsDentAbsente(q, t)) {
        if (sansRemplacees && IsDentRemplacee(q, t)) {
          reponse = 1;
        } else if (resultat && lenResultat + (fin - p) + 1 < (size_t)longueur) {
          lenResultat += snprintf(resultat + lenResultat, longueur - lenResultat, "%d;", n);
        }
      }
    }
    p = *fin ? fin + 1 : fin;
  }
  return reponse;
}
