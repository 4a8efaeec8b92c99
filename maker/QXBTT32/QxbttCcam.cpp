/* CCAM fees, the library's CCAM bis codes, the night and Sunday surcharges
 * and the radiograph check, over the reference tables. */
#include "maker/QXBTT32/QXBTT32.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "maker/refdata/RefData.h"

namespace {

/* Offsets of the 430-byte CCAM detail. */
enum { D_DATE = 0, D_FLAGS = 70, D_CODE = 141, D_ACTIVITE = 181, D_PHASE = 182, D_REGROUPEMENT = 230 };
enum { FLAG_NUIT = 0x0040, FLAG_DIMANCHE = 0x0080, FLAG_CCAM = 0x4000 };

/* The library's own bis codes (none of them published: these are the
 * stand-in's, unconfirmed by construction). */
const CCAMBisRec kBis[] = {
  {"HBLB900", '1', "ADC", 1140601, 0, 0, "Acte de chirurgie hors nomenclature"},
  {"HBMD900", '1', "ADA", 1140601, 0, 0, "Acte de soins hors nomenclature"},
  {"LBLD900", '1', "IMP", 1140601, 0, 0, "Acte d'implantologie hors nomenclature"},
};

int32_t Int32At(const void *rec, int offset)
{
  int32_t v;
  memcpy(&v, (const char *)rec + offset, 4);
  return v;
}

uint16_t FlagsOf(const void *detail)
{
  uint16_t v;
  memcpy(&v, (const char *)detail + D_FLAGS, 2);
  return v;
}

/* The detail's code as a 7-character text. */
void CodeOf(const void *detail, char out[8])
{
  memcpy(out, (const char *)detail + D_CODE, 7);
  out[7] = 0;
}

int SameCode(const char *a, const char *b)
{
  for (int i = 0; i < 7; i++)
    if (toupper((unsigned char)a[i]) != toupper((unsigned char)b[i])) return 0;
  return 1;
}

const CCAMBisRec *FindBis(const char *code, char activite, const char *regroupement)
{
  if (!code || strlen(code) < 7) return NULL;
  for (const CCAMBisRec &b : kBis) {
    if (!SameCode(b.code, code)) continue;
    if (activite && b.activite != activite) continue;
    if (regroupement && *regroupement && strncmp(b.regroupement, regroupement, 3) != 0) continue;
    return &b;
  }
  return NULL;
}

int MajorationCcam(const void *detail, uint16_t flag)
{
  if (!detail) return 0;
  uint16_t flags = FlagsOf(detail);
  if (!(flags & FLAG_CCAM) || !(flags & flag)) return 0;
  char code[8];
  CodeOf(detail, code);
  return Refdata_CcamExiste(code, Int32At(detail, D_DATE));
}

}  // namespace

int32_t GetMontantActeCCAM(int16_t practice, const void *detail, int32_t reserve1, int32_t reserve2,
                           ContexteBS contexte)
{
  (void)practice;
  (void)reserve1;
  (void)reserve2;
  (void)contexte;
  if (!detail) return -1;
  char code[8];
  CodeOf(detail, code);
  int32_t date = Int32At(detail, D_DATE);
  const char *d = (const char *)detail;
  char regroupement[4] = {0};
  memcpy(regroupement, d + D_REGROUPEMENT, 3);
  int32_t base = 0, tarif = 0;
  if (CCAMBis_GetBaseUnitaire(NULL, code, d[D_ACTIVITE], regroupement, date, &base, &tarif))
    return tarif > 1 ? tarif : QXBTT_MONTANT_BASE_DETAIL;
  if (!Refdata_CcamExiste(code, date)) return -1;
  RefValeur v = Refdata_CcamBase(code, date);
  if ((v.etat == REF_CONFIRME || v.etat == REF_NON_CONFIRME) && v.montant > 1) return v.montant;
  return QXBTT_MONTANT_BASE_DETAIL;
}

int CCAMBis_IsCode(HWND window, const char *code, int *flag)
{
  (void)window;
  int is = FindBis(code, 0, NULL) != NULL;
  if (flag) *flag = is;
  return is;
}

int CCAMBis_GetCCAMBis(HWND window, const char *code, char activite, const char *regroupement, CCAMBisRec *out)
{
  (void)window;
  const CCAMBisRec *b = FindBis(code, activite, regroupement);
  if (!b) return 0;
  if (out) *out = *b;
  return 1;
}

int CCAMBis_GetBaseUnitaire(HWND window, const char *code, char activite, const char *regroupement, int32_t date,
                            int32_t *base, int32_t *tarif)
{
  (void)window;
  const CCAMBisRec *b = FindBis(code, activite, regroupement);
  if (!b || date < b->dateDebut) return 0;
  if (base) *base = b->baseUnitaire;
  if (tarif) *tarif = b->tarif;
  return 1;
}

int ccam_IsMajorNuit(const void *detail) { return MajorationCcam(detail, FLAG_NUIT); }
int ccam_IsMajorDim(const void *detail) { return MajorationCcam(detail, FLAG_DIMANCHE); }

int Qxbtt_ControleRadio(const char *code, char activite, char phase, int32_t date, int32_t *nombre,
                        int32_t *secteurs)
{
  if (!code || strlen(code) < 7) return 0;
  if (toupper((unsigned char)code[0]) != 'H' && toupper((unsigned char)code[0]) != 'L') return 0;
  if (toupper((unsigned char)code[2]) != 'Q' || toupper((unsigned char)code[3]) != 'K') return 0;
  if (!Refdata_CcamExiste(code, date) || activite != '1' || (phase != '0' && phase != 0)) return 0;
  /* Sectors from the published label: "d'un secteur", "de 2 secteurs ...". */
  int32_t n = 0;
  const char *label = Refdata_CcamLibelle(code);
  const char *s = label ? strstr(label, "secteur") : NULL;
  if (s) {
    if (s - label >= 3 && !strncmp(s - 3, "un ", 3)) n = 1;
    else {
      const char *p = s - 1;
      while (p > label && *p == ' ') p--;
      while (p > label && isdigit((unsigned char)p[-1])) p--;
      n = atoi(p);
    }
  }
  if (nombre) *nombre = n == 14 ? 14 : 0;
  if (secteurs) *secteurs = n;
  return 1;
}

int Qxbtt_DonneesCCAM(HWND window, const char *code, char activite, int32_t date, void *bloc, int taille)
{
  (void)window;
  if (!bloc || taille < QXBTT_BLOC_CCAM_LIBELLE + 1) return 0;
  char *b = (char *)bloc;
  memset(b, 0, (size_t)taille);
  if (!code || !Refdata_CcamExiste(code, date)) return 0;
  char regroupement[4];
  int etat = Refdata_CcamRegroupement(code, regroupement);
  if (etat != REF_INCONNU) memcpy(b + QXBTT_BLOC_CCAM_REGROUPEMENT, regroupement, 4);
  b[QXBTT_BLOC_CCAM_ETAT_REGROUPEMENT] = (char)etat;
  b[QXBTT_BLOC_CCAM_ACTIVITE] = activite ? activite : '1';
  b[QXBTT_BLOC_CCAM_PHASE] = '0';
  RefValeur v = Refdata_CcamBase(code, date);
  memcpy(b + QXBTT_BLOC_CCAM_TARIF, &v.montant, 4);
  int32_t e = v.etat;
  memcpy(b + QXBTT_BLOC_CCAM_ETAT_TARIF, &e, 4);
  const char *libelle = Refdata_CcamLibelle(code);
  if (libelle) strncpy(b + QXBTT_BLOC_CCAM_LIBELLE, libelle, (size_t)(taille - QXBTT_BLOC_CCAM_LIBELLE - 1));
  return 1;
}

void Qxbtt_TextePanier(int32_t panier, char *texte21)
{
  static const char *const kTextes[] = {"", "100% sant\xe9", "Tarifs ma\xeetris\xe9s", "Tarifs libres",
                                        "Tarif opposable"};
  const char *t = panier >= 1 && panier <= 4 ? kTextes[panier] : "";
  strncpy(texte21, t, 20);
  texte21[20] = 0;
}
