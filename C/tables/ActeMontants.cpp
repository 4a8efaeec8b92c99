/* Pricing facts of an act: its amounts as they apply, the one-time euro
 * conversion of an act, key-letter amounts, the act date and the child rule. */
#include "C/tables/ActeLookups.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Log.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/EuroConversion.h"
#include "maker/DADODOR/DADODOR.h"

static int32_t MontantActe(const NactePara *acte, int32_t montant, const char *code, int32_t remplacement,
                           int *converti)
{
  *converti = acte->euro == 'O';
  if ((code[0] == 'G' && montant == 0) || !ConversionEuroActive()) return montant;
  if (acte->regleMontants == ACTE_REGLE_REMPLACEMENT) {
    *converti = 1;
    return remplacement;
  }
  if (acte->euro == 'O') return montant;
  *converti = 1;
  return ConvertitFrancsEnEuros(montant);
}

int32_t GetMontant1ActePara(const NactePara *acte, int, int *converti)
{
  return MontantActe(acte, acte->montant1, acte->codeMontant1, acte->montantsRempl[0], converti);
}

int32_t GetMontant2ActePara(const NactePara *acte, int, int *converti)
{
  return MontantActe(acte, acte->montant2, acte->codeMontant2, acte->montantsRempl[1], converti);
}

int ConvertMontantsActePara(void)
{
  NactePara *a = GetNactePara();
  if (a->euro == 'O' || !ConversionEuroActive()) return 0;
  int32_t *montants[4] = {&a->montant1, &a->montant2, &a->montant3, &a->montant4};
  if (a->regleMontants == ACTE_REGLE_REMPLACEMENT) {
    for (int i = 0; i < 4; i++) {
      if (a->montantsRempl[i]) {
        *montants[i] = a->montantsRempl[i];
        a->montantsRempl[i] = 0;
      }
    }
  } else {
    for (int i = 0; i < 4; i++)
      if (*montants[i]) *montants[i] = ConvertitFrancsEnEuros(*montants[i]);
  }
  a->regleMontants = 0;
  a->euro = 'O';
  /* Written back under its own code: trailing zero bytes become blanks, a
   * leading blank stays (trimming it would rename the act). The act's own
   * complement is written with it, not whatever complement the caller holds. */
  char code[6];
  memcpy(code, a->code, 6);
  for (int i = 5; i >= 0 && (code[i] == 0 || code[i] == ' '); i--) code[i] = ' ';
  ActeParact2Rec complementAppelant = *GetActeParact2();
  ReadActeParact2(a->cabinet, a);
  int st = WriteActePara(code, 3);
  *GetActeParact2() = complementAppelant;
  LOG(INFO) << "ConvertMontantsActePara : act converted, status " << st;
  return st == 0;
}

int32_t CalculMontantCoefLettre(const CodeSecuRec *lettre, int32_t coef, PackedDate date, int *converti)
{
  int32_t valeur = Dadodor_ValeurLettreCle(date, lettre, converti);
  if (!ConversionEuroActive() || !converti || *converti)
    return (int32_t)(((int64_t)coef * valeur + 50) / 100);
  *converti = 1;
  return ProduitCoefValeurEnEuros(coef, valeur);
}

/* The date of a window's date field when the window is there and, with a
 * `controleActif`, that control is enabled; 0 otherwise. */
static PackedDate DateFenetre(HWND w, int controleActif, int champ)
{
  if (!w || !IsWindow(w)) return 0;
  if (controleActif) {
    HWND c = GetDlgItem(w, controleActif);
    if (!c || !IsWindowEnabled(c)) return 0;
  }
  return GetDlgItemDate(w, champ);
}

PackedDate GetDateActeCourant(void)
{
  AppHandlesT *h = GetAppHandles();
  PackedDate d = DateFenetre(h->hPanes[APP_PANE_SCHEMA], 100, 101);
  if (!d) d = DateFenetre(h->hPanes[APP_PANE_HISTO], 312, 312);
  /* The line being modified gives its date whether or not its field may be edited. */
  if (!d) d = DateFenetre(h->hPanes[APP_PANE_MODIF_SOIN], 0, 112);
  return d ? d : TodayPacked();
}

void SetDateNaissancePatientFn(DateNaissancePatientFn fn) { GetActeSoinState()->dateNaissancePatient = fn; }

static int DernierJourDuMois(int annee, int mois, int jour)
{
  static const int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int n = jours[(mois - 1) % 12];
  if (mois == 2 && annee % 4 == 0) n = 29;
  return jour == n;
}

int AgeEnAnnees(PackedDate naissance, PackedDate jour)
{
  if (!naissance) return 0;
  int ans = PackedDateYear(jour) - PackedDateYear(naissance);
  int mois = PackedDateMonth(jour) - PackedDateMonth(naissance);
  if (!(DernierJourDuMois(PackedDateYear(jour), PackedDateMonth(jour), PackedDateDay(jour)) ||
        PackedDateDay(jour) >= PackedDateDay(naissance)))
    mois--;
  if (mois < 0) ans--;
  return ans < 0 ? 0 : ans;
}

int IsEnfantDentPermanente(int dent)
{
  DateNaissancePatientFn fn = GetActeSoinState()->dateNaissancePatient;
  PackedDate naissance = fn ? fn() : 0;
  if (!naissance) return 0;
  int age = AgeEnAnnees(naissance, TodayPacked());
  return age >= 1 && age <= 12 && dent >= 11 && dent <= 49;
}

int32_t Datas55AtDateActe(const NactePara *acte, int valeur, PackedDate date, void *reserve)
{
  return Dadodor_Datas55(acte, valeur, date ? date : GetDateActeCourant(), reserve);
}

int32_t GetMontantCMU_PRMAtDateActe(const NactePara *acte, PackedDate date)
{
  return Dadodor_GetMontantCMU_PRM(acte, date ? date : GetDateActeCourant());
}
