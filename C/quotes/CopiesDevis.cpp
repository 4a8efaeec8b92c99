/* Copies of quote lines: a line's observation to another key, a
 * proposition into another proposition of its quote or into a new quote of
 * another patient, and a care-history line into a quote. Each copied line
 * (its DEVIS.DAT record, its DEVIS2.DAT record and its text) is written in
 * one transaction: a line is copied whole or not at all. */
#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "C/quotes/SaisieDevis.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/qxbtrcl/BtrCodes.h"

namespace {

int32_t Honoraires(const soinW &s)
{
  return s.colonne == 'A' ? s.montantA : s.colonne == 'C' ? s.montantC : s.montantS;
}

/* The copy of one line under `cible`: its record, its detail when the
 * source has one, its text; one transaction. -> 1, or 0 after the report. */
int CopieLigne(const DevisKey *source, DevisRec *r, const Devis2Rec *r2, const DevisKey *cible)
{
  HGLOBAL texte = LitObsDevis(source);
  const int st = EcritDevisEnTransaction(texte != NULL, [&](int *passager) {
    DevisRec copie = *r;
    copie.key = *cible;
    int s = BtrDevisOperation(B_INSERT, NULL, &copie, NULL);
    if (s == B_OK && r2 && GetEtatDevis()->devis2) {
      Devis2Rec d = *r2;
      d.key = *cible;
      DevisKey k = *cible;
      s = BtrDevis2Operation(B_INSERT, &d, &k);
      Devis2Rec lu;
      if (s == B_DUPLICATE_KEY && BtrDevis2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &lu, &k) == B_OK)
        s = BtrDevis2Operation(B_UPDATE, &d, &k);
    }
    if (s == B_OK && texte) s = EcritObsDevisStatut(cible, texte, MODE_LIGNE_NOUVELLE);
    *passager = BtrIsLocked(s);
    return s;
  });
  if (texte) GlobalFree(texte);
  if (st == B_OK) return 1;
  ErrBtrv(st, DEVIS_FILE);
  return 0;
}

/* Every record of (numDevis, proposition) of the current patient copied
 * under the keys `cle` gives (count 1, 2, ...); `prepare` adjusts each copy.
 * -> the total of the copied records (fees less deposits); *date the last
 * key date. */
template <class Cle, class Prepare>
int32_t CopieProposition(int16_t numDevis, int16_t proposition, const Cle &cle, const Prepare &prepare, int32_t *date)
{
  const int16_t cab = CabinetCourant();
  const int32_t pat = NumPatientCourant();
  int32_t total = 0;
  int compte = 0;
  DevisRec r;
  DevisKey k = CleDevis(cab, pat, numDevis, proposition, 0, 0);
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, proposition)) {
    const DevisKey source = r.key;
    DevisKey cible = cle(source, ++compte);
    if (r.soin.type == DEVIS_STATUT_VALIDE) r.soin.type = ' ';
    Devis2Rec r2;
    DevisKey k2 = source;
    const int detail = BtrDevis2Operation(B_GET_EQUAL, &r2, &k2) == B_OK;
    prepare(&r, detail ? &r2 : NULL, &cible);
    if (CopieLigne(&source, &r, detail ? &r2 : NULL, &cible)) {
      total += r.soin.type == DEVIS_STATUT_REPRISE ? -r.soin.montantS : Honoraires(r.soin);
      *date = source.date;
    }
    k = source;
    st = BtrDevisOperation(B_GET_GREATER, NULL, &r, &k);
  }
  return total;
}

}  // namespace

int CopieObsLigneDevis(const DevisKey *source, const DevisKey *cible)
{
  HGLOBAL texte = LitObsDevis(source);
  if (!texte) return 0;
  const int st = EcritObsDevisStatut(cible, texte, MODE_LIGNE_NOUVELLE);
  GlobalFree(texte);
  return st == B_OK;
}

int DupliqueProposition(int16_t numDevis, int16_t fromProposition, int16_t toProposition)
{
  HCURSOR ancien = SetWaitCursor();
  int32_t date = 0;
  const int32_t total = CopieProposition(
      numDevis, fromProposition,
      [&](const DevisKey &s, int n) {
        DevisKey c = s;
        c.proposition = (uint16_t)toProposition;
        c.numLigne = (uint16_t)n;
        return c;
      },
      [](DevisRec *, Devis2Rec *, const DevisKey *) {}, &date);
  if (total != 0)
    Dadodor_TotalPropositionDevis(numDevis, toProposition, total, date, 0, CabinetCourant(), NumPatientCourant());
  SetCursor(ancien);
  return 1;
}

int CopiePropositionAutrePatient(int16_t numDevis, int16_t proposition, int32_t patient, int16_t nouveauDevis)
{
  HCURSOR ancien = SetWaitCursor();
  const int32_t today = TodayPacked();
  int32_t date = 0;
  const int32_t total = CopieProposition(
      numDevis, proposition,
      [&](const DevisKey &s, int n) {
        DevisKey c = s;
        c.numPatient = patient;
        c.numDevis = (uint16_t)nouveauDevis;
        c.proposition = 1;
        c.numLigne = (uint16_t)n;
        c.date = (uint32_t)today;
        return c;
      },
      [&](DevisRec *r, Devis2Rec *r2, const DevisKey *) {
        r->soin.numPatient = patient;
        r->soin.date = today;
        if (r2) r2->soin2.date = today;
      },
      &date);
  if (total != 0) Dadodor_TotalPropositionDevis(nouveauDevis, 1, total, today, 0, CabinetCourant(), patient);
  SetCursor(ancien);
  return 1;
}

int AjoutLigneHistoDansDevis(void *soin, HGLOBAL obs, int16_t numDevis, int16_t numProposition, int16_t ordinal)
{
  const soinW *ligneSoin = (const soinW *)soin;
  if (!ligneSoin) return 0;
  const int32_t today = TodayPacked();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
  LigneDevis *l = h ? (LigneDevis *)GlobalLock(h) : NULL;
  if (!l) {
    if (h) GlobalFree(h);
    return 0;
  }
  l->soin = *ligneSoin;
  l->soin.cabinet = CabinetCourant();
  l->soin.date = l->date = today;
  ReadSoin2(ligneSoin->numSoin, ligneSoin->date, 0, &l->soin2);
  /* the tooth drawing of the care line, under its own date */
  if (!BtrSoin3::SmartGetSoin3(ligneSoin->date, ligneSoin->numSoin, &l->soin3)) memset(&l->soin3, 0, sizeof l->soin3);
  NactePara acte;
  memset(&acte, 0, sizeof acte);
  memcpy(acte.code, ligneSoin->codeActe, 6);
  acte.cabinet = ligneSoin->cabinet;
  FiguresCoutLigneDevis(l, &acte);
  ReadParamsDevis();
  l->soin2.prixUnitaire = 0;
  l->soin.octet99 = 0;
  l->rembSecu = l->rembMut = 0;
  HGLOBAL fusion = NULL;
  {
    ScopedActeCourant garde;
    char code[7];
    memcpy(code, ligneSoin->codeActe, 6);
    code[6] = 0;
    const NactePara *a = GetNactePara();
    if (LoadActeParaByCode(code) == 0 && (a->marqueEtendue == 1012004 || a->marqueEtendue == 267270)) {
      int32_t element;
      memcpy(&element, a->elementProthese, 4);
      SetMontantKind(&l->soin, element);
      l->soin.octets101[0] = (uint8_t)a->flag191;
      if (a->flag224 == 'O') fusion = AjouteMateriauxObs(obs, a->materiaux);
    }
  }
  l->soin.numSoin = ordinal;
  l->soin2.date = today;
  l->soin2.numSoin = ordinal;
  if ((l->soin2.flags & SOIN2_FLAG_CCAM) && (l->soin2.association < '1' || l->soin2.association > '5'))
    l->soin2.association = '4';
  HGLOBAL texte = fusion ? fusion : obs;
  /* the writer frees an empty text it is given: the caller's stays its own */
  if (texte) {
    const char *t = (const char *)GlobalLock(texte);
    const int vide = !t || !*t;
    GlobalUnlock(texte);
    if (vide) texte = NULL;
  }
  l->obs = texte;
  GlobalUnlock(h);
  const int ok = EcritLigneDevis(numDevis, numProposition, h, 0, MODE_LIGNE_NOUVELLE, texte != NULL);
  if (fusion) GlobalFree(fusion);
  GlobalFree(h);
  return ok;
}
