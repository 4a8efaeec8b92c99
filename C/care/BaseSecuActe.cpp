/* The insurance (Sécu) base of a code or of an act. */
#include "C/care/ActeVersSoin.h"

#include <string.h>

#include "C/acts/CodesTypeTranspo.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

/* The CCAM price of a code at a date for the current practitioner, 0 when none. */
int32_t PrixCCAM(const char *code, int32_t date)
{
  // The price starts at 0 and the call's own answer is not looked at, so a lookup that fills
  // nothing reads as no price.
  int32_t prix = 0, valeur = 0;
  CcamGetTarifPS(NULL, code, '1', 0, date, &prix, &valeur);
  return prix;
}

}  // namespace

// The output needs n + 1 bytes. Fixed-length fields may lack a terminator, hence strnlen: five key
// letters go into a buffer of six.
void CopieChampTrim(const char *src, size_t n, char *out)
{
  size_t l = strnlen(src, n);
  memcpy(out, src, l);
  out[l] = 0;
  Qctrl_Trim(out);
}

// The trimmed length picks the road: up to 5 characters is looked up as key letters, more as a
// CCAM code. An empty or NULL code gives 0 in the result and in both outputs.
int32_t CalculBaseSecuActe(const char *code, int32_t coef, int32_t date, int16_t *fixe, int32_t *trouve)
{
  int16_t f = 0;
  int32_t t = 0, base = 0;
  char c[17] = "";
  if (code) CopieChampTrim(code, 16, c);
  if (c[0] && strlen(c) <= 5) {
    /* NGAP key letters */
    if (ReadCodeSS(c)) {
      char valide = 'N';
      ImpModule167(NULL, date, c, CabinetCourant(), &valide);
      t = 1;
      int euro = 0;
      int32_t valeur = Dadodor_ValeurLettreCle(date, GetCodeSSRecord(), &euro);
      if (!euro && Zeruda_IsPeriodeEuro(date)) {
        base = ProduitCoefValeurEnEuros(coef, valeur);
        f = 1;
      } else {
        // The coefficient counts in hundredths and the result is rounded: a value of 240 with
        // coefficient 1050 gives (252000 + 50) / 100 = 2520.
        base = (int32_t)(((int64_t)valeur * coef + 50) / 100);
      }
    }
  } else if (c[0]) {
    CcamCodeExiste(NULL, c, date, &t);
  }
  if (t && c[0]) {
    // A CCAM price, when there is one, replaces the base computed from key letters too; a price of
    // 0 leaves that base in place.
    int32_t prix = PrixCCAM(c, date);
    if (prix) {
      f = 1;
      base = prix;
    }
  }
  if (fixe) *fixe = f;
  if (trouve) *trouve = t;
  return base;
}

int32_t CalculBaseSecuActeP(const NactePara *acte, int, int16_t *fixe, int enfant)
{
  if (fixe) *fixe = 0;
  if (!acte) return 0;
  // The amount stored in the act is the first fallback; each later step replaces it only with
  // something it has found.
  int32_t base = enfant ? acte->montant2 : acte->montant1;
  PackedDate date = GetDateActeCourant();
  // Skips key letters that start with a blank, a zero or a control character; the cast keeps
  // accented letters from counting as negative.
  if ((unsigned char)acte->lettreCle[0] >= 33) {
    char lettres[6];
    CopieChampTrim(acte->lettreCle, sizeof acte->lettreCle, lettres);
    int32_t trouve = 0;
    int32_t b = CalculBaseSecuActe(lettres, enfant ? acte->coef2 : acte->coef1, date, fixe, &trouve);
    if (b) base = b;
  }
  char code[8] = "";
  memcpy(code, acte->codeCCAM, 7);
  if (acte->marqueCCAM == ACTE_MARQUE_CCAM) {
    int32_t connu = 0;
    CcamCodeExiste(NULL, code, date, &connu);
    if (connu) {
      int32_t prix = PrixCCAM(code, date);
      if (prix) {
        if (fixe) *fixe = 1;
        return prix;
      }
      // A known CCAM code without a price stops here with the base found so far; only an unknown
      // code goes on to the transposition table.
      return base;
    }
  }
  char type[16] = "";
  GetCodeTypeTranspo(acte->typeCCAMBis, type);
  // The type must have exactly four characters, since the first and the other three are passed as
  // separate keys.
  if (strlen(type) == 4) {
    CCAMBisRec bis;
    if (CCAMBis_GetCCAMBis(NULL, code, type[0], type + 1, &bis)) return bis.baseUnitaire;
  }
  return base;
}
