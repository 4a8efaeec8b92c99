/* The recomputation of a care line from the act editor's pages
 * (RecalculeLigneActe): its coding, teeth, majorations and modifiers read
 * on a working copy, then its fee under the CCAM or NGAP rules. The care-line
 * editor (dialog 361) and the tooth chart's pane use it. */
#include "C/acts/FicheActe.h"
#include "C/acts/PageDents.h"

#include <stdlib.h>
#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Montants.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/RecSoin.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

enum { LIGNE_DETAIL = 120 };

/* What the fee of a CCAM line depends on besides its code. */
struct EtatCCAM {
  uint16_t flags;
  char modificateurs[16];
  char association;
};
EtatCCAM Etat(const soinW2 *d)
{
  EtatCCAM e;
  e.flags = (uint16_t)(d->flags & (SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE));
  memcpy(e.modificateurs, d->modificateurs, 16);
  e.association = d->association;
  return e;
}
int MemeEtat(const EtatCCAM &a, const EtatCCAM &b)
{
  return a.flags == b.flags && a.association == b.association && !memcmp(a.modificateurs, b.modificateurs, 16);
}

/* The CCAM fee of the detail as it would be in state `e` (put back after). */
int32_t MontantCCAM(int16_t cabinet, soinW2 *d, const EtatCCAM &e, const ContexteBS &contexte)
{
  const EtatCCAM garde = Etat(d);
  d->flags = (uint16_t)((d->flags & ~(SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE)) | e.flags);
  memcpy(d->modificateurs, e.modificateurs, 16);
  d->association = e.association;
  const int32_t m = GetMontantActeCCAM(cabinet, d, 0, 0, contexte);
  d->flags = (uint16_t)((d->flags & ~(SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE)) | garde.flags);
  memcpy(d->modificateurs, garde.modificateurs, 16);
  d->association = garde.association;
  return m;
}

/* A trimmed text field, blank-padded to n characters (not terminated). */
void Fixe(HWND w, int id, char *out, int n)
{
  char t[32] = "";
  GetDlgItemTrimmed(w, id, t, n + 1);
  memset(out, ' ', (size_t)n);
  memcpy(out, t, strnlen(t, (size_t)n));
}

}  // namespace

int RecalculeLigneActe(HWND host, uint8_t *ligne, int ecrit)
{
  if (!ligne) return 0;
  uint8_t *copie = (uint8_t *)malloc(FICHE_LIGNE_LEN);
  if (!copie) return 0;
  memcpy(copie, ligne, FICHE_LIGNE_LEN);
  soinW *s = (soinW *)copie;
  soinW2 *d = (soinW2 *)(copie + LIGNE_DETAIL);
  const FicheActeSoinsLink *soins = GetFicheActeSoinsLink();
  const FicheActeSchemaLink *schema = GetFicheActeSchemaLink();
  HWND t = GetPageFicheActe(host, IDC_ONGLET_TARIF);

  /* 1. the NGAP key and the CCAM code */
  char cle[8] = "";
  if (t) GetDlgItemTrimmed(t, IDC_TARIF_LETTRE, cle, 6);
  const int cleValide = cle[0] && ReadCodeSS(cle);
  /* 2. the printing module's check of the key for the practice and date */
  if (cleValide) {
    char valide = 'N';
    ImpModule167(host, s->date, cle, s->cabinet, &valide);
  }
  memset(s->lettreCle, 0, sizeof s->lettreCle);
  memcpy(s->lettreCle, cle, strnlen(cle, 5));
  char code[16] = "";
  if (t) GetDlgItemTrimmed(t, IDC_TARIF_CCAM, code, 8);
  memset(d->codeCCAM, 0, sizeof d->codeCCAM);
  memcpy(d->codeCCAM, code, strnlen(code, 7));

  /* 3. a CCAM act when the reference knows the code, or a CCAM bis code */
  int ccam = code[0] && Dadodor_IsCodeCCAMALaDate(host, code, s->date);
  if (!ccam && code[0] && CCAMBis_IsCode(t, code, NULL)) ccam = 1;
  if (ccam) d->flags |= SOIN2_FLAG_CCAM;
  else d->flags &= (uint16_t)~SOIN2_FLAG_CCAM;

  /* 4. the euro state, the drawing style; the state the majorations and
   * the modifiers are compared with */
  s->euro = 'O';
  /* only where the host shows the style page, whose state it stores */
  if (schema->enregistreStyleDansActe && GetPageFicheActe(host, IDC_ONGLET_STYLE)) schema->enregistreStyleDansActe(copie);
  const EtatCCAM avant = Etat(d);

  /* 5. teeth, majorations, modifiers */
  int resultat = 0;
  HWND p = GetPageFicheActe(host, IDC_ONGLET_DENTS);
  if (p && !TestDentsActeCCAM(p, copie)) {
    free(copie);
    return IDC_DENTS_COCHE_800;
  }
  HWND maj = GetPageFicheActe(host, IDC_ONGLET_MAJORATIONS);
  if (maj && schema->valideCodeCCAMLigneActe) resultat = schema->valideCodeCCAMLigneActe(t, maj, copie);
  if ((p = GetPageFicheActe(host, IDC_ONGLET_MODIFICATEURS))) ReadPageModificateurs(p, copie);

  /* 6. the low-income cover's ceiling, or the NGAP transposition code */
  d->plafondCmu = MontantMaxCMU_CCAM2015(copie);
  if (!d->plafondCmu && !(d->flags & SOIN2_FLAG_CCAM) && t)
    d->transpoNgap = (uint16_t)Dadodor_NumeroCodeTranspo(GetDlgItem(t, IDC_TARIF_TRANSPO), s->cabinet, s->date);

  /* 7. the patient's rights and billing context */
  sclient patient;
  memset(&patient, 0, sizeof patient);
  if (soins->agregatPatientCourant) soins->agregatPatientCourant(&patient);
  const int c2s = soins->patientCourantC2S && soins->patientCourantC2S(s->date);
  const ContexteBS contexte = getContexteBS(patient, s->date, 0);

  /* 8. the adult's or the child's column */
  const int enfant = IsEnfantDentPermanente(s->zones[0]);
  int32_t montant = 0;
  if (t) {
    Fixe(t, enfant ? IDC_TARIF_QUALIF2 : IDC_TARIF_QUALIF1, s->depassement, 5);
    s->coef = GetDlgItemMontant(t, enfant ? IDC_TARIF_COEF2 : IDC_TARIF_COEF1);
    montant = GetDlgItemMontant(t, enfant ? IDC_TARIF_MONTANT2 : IDC_TARIF_MONTANT1);
  }

  /* 9. the CCAM fields of the line */
  if (t && code[0]) VerifieCodeCCAM(t, code, copie, 0, GetNactePara(), GetFicheActeEtat()->infoCCAM);

  /* 10. the base */
  int32_t base = 0;
  if (!(d->flags & SOIN2_FLAG_CCAM)) {
    if (cleValide && soins->calculBaseSecuActe) {
      int16_t fixe = 0;
      int32_t trouve = 0;
      base = soins->calculBaseSecuActe(s->lettreCle, s->coef, s->date, &fixe, &trouve);
      /* in euros when the key's value is, or when the date is in the euro period */
      int enEuros = 0;
      Dadodor_ValeurLettreCle(s->date, GetCodeSSRecord(), &enEuros);
      s->euro = enEuros || Zeruda_IsPeriodeEuro(s->date) ? 'O' : 'N';
    }
  } else if (code[0]) {
    base = MontantCCAM(s->cabinet, d, avant, contexte);
    if (base == 0) {
      if (soins->messageMontantCCAMNul) soins->messageMontantCCAMNul(host, code);
      base = d->baseCCAM;
    } else if (base < 0) {
      /* without the question the code is kept */
      if (schema->questionCodeSansMontant && schema->questionCodeSansMontant(host, code) != IDYES)
        resultat = IDC_TARIF_CCAM;
      base = d->baseCCAM;
    }
  } else if (cleValide) {
    if (soins->messageCodeActeInvalide) soins->messageCodeActeInvalide(host, s->lettreCle, s->date, !ecrit);
    d->flags &= (uint16_t)~SOIN2_FLAG_CCAM;
  }

  /* 11, 12. the ceiling of the low-income cover; an empty amount takes the base */
  if (c2s && d->plafondCmu > montant) montant = base = d->plafondCmu;
  if (montant < 1 && s->depassement[0] != 'G') montant = base;

  /* 13. night and Sunday majorations, and the modifiers of a CCAM act */
  if (!(d->flags & SOIN2_FLAG_CCAM) && cleValide && soins->calculMajorationsNuitDimanche) {
    int32_t nuit = 0, dimanche = 0;
    soins->calculMajorationsNuitDimanche(s->date, s->coef, s->lettreCle, &nuit, &dimanche);
    const int nuit0 = (avant.flags & SOIN2_FLAG_NUIT) != 0, dim0 = (avant.flags & SOIN2_FLAG_DIMANCHE) != 0;
    const int nuit1 = (d->flags & SOIN2_FLAG_NUIT) != 0, dim1 = (d->flags & SOIN2_FLAG_DIMANCHE) != 0;
    if (montant != base) {
      if (nuit0 && !nuit1) montant -= nuit;
      if (dim0 && !dim1) montant -= dimanche;
      if (nuit1 && !nuit0) montant += nuit;
      if (dim1 && !dim0) montant += dimanche;
    } else if (nuit1) {
      montant += nuit;
    } else if (dim1) {
      montant += dimanche;
    }
  } else if ((d->flags & SOIN2_FLAG_CCAM) && code[0] && !MemeEtat(avant, Etat(d))) {
    montant += MontantCCAM(s->cabinet, d, Etat(d), contexte) - MontantCCAM(s->cabinet, d, avant, contexte);
  }

  /* 14, 15. the amount shown and put in its category */
  if (t) {
    SetDlgItemMontant(t, IDC_TARIF_MONTANT1, montant);
    SetDlgItemMontant(t, IDC_TARIF_MONTANT2, montant);
  }
  s->montantS = s->montantA = s->montantC = 0;
  const int colonne = t ? GetDlgItemSel(t, IDC_TARIF_COLONNE) : 0;
  if (colonne == 2) {
    s->colonne = 'C';
    s->montantC = montant;
  } else if (colonne == 1) {
    s->colonne = 'A';
    s->montantA = montant;
  } else {
    s->colonne = 'S';
    s->montantS = montant;
  }

  /* 16. written back */
  if (ecrit) memcpy(ligne, copie, FICHE_LIGNE_LEN);
  free(copie);
  return resultat;
}
