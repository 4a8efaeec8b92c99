/* The one road of a new care line: priced once, the road's rules in one
 * order, written whole with its companions, the views refreshed once. */
#include "C/care/InscriptionSoin.h"

#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/care/CareServices.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "res/CareIds.h"

namespace {

// Copies three fields only, so the target keeps its own kind, amounts and act; the echo relies on
// this.
void CopieCodage(soinW *cible, const soinW &source)
{
  cible->masqueDents = source.masqueDents;
  cible->flags = source.flags;
  memcpy(cible->zones, source.zones, sizeof cible->zones);
}

void Depassement(soinW *w, const char *cause)
{
  // The field is padded with spaces, not zeros, so a shorter cause leaves nothing of a longer one
  // before it. The cause must fit the field.
  memset(w->depassement, ' ', sizeof w->depassement);
  memcpy(w->depassement, cause, strlen(cause));
}

int DepassementEst(const soinW *w, const char *cause)
{
  char c[6] = {0};
  memcpy(c, w->depassement, 5);
  // Trailing spaces and zeros are trimmed from the copy, so a stored "NR" followed by three spaces
  // equals "NR". Only the first five bytes take part.
  for (int i = 4; i >= 0 && (c[i] == ' ' || c[i] == 0); i--) c[i] = 0;
  return strcmp(c, cause) == 0;
}

void Impression(soinW *w, char a, char b, char c)
{
  w->impression[0] = a;
  w->impression[1] = b;
  w->impression[2] = c;
}

/* The films of a radiograph line, less the assistant's discount. */
int FilmsRadio(const InscriptionSoin &r, const soinW2 &detail)
{
  int n = VerifieActeRadioHBQK(detail);
  if (r.remiseRadio && n > 1) {
    // With the discount, 4 films count as 3 for HBQK191 and as 2 for HBQK443. A single film is
    // never reduced.
    if (!_strnicmp(detail.codeCCAM, "HBQK191", 7)) n -= 1;
    else if (!_strnicmp(detail.codeCCAM, "HBQK443", 7)) n -= 2;
  }
  return n;
}

/* The cause rules of a CCAM line by the coverage code of the road. */
void ReglesCouverture(soinW *w, const soinW2 &detail, uint8_t couverture)
{
  if (!(detail.flags & SOIN2_FLAG_CCAM)) return;
  if (couverture == 4) {
    Impression(w, 'N', 'N', 'N');
    // Code 4 overwrites any cause already on the line. The other codes only turn "NR" into "ED",
    // and "NPC" too under codes 2 and 3; any other cause stays.
    Depassement(w, "NR");
  } else if (DepassementEst(w, "NR") || (DepassementEst(w, "NPC") && (couverture == 2 || couverture == 3))) {
    Impression(w, 'O', 'N', 'N');
    Depassement(w, "ED");
  }
}

/* The detail of a line that has one: print text, ceilings, deciduous mask,
 * traceability, TO45, SMG. */
void CompleteDetail(const InscriptionSoin &r, uint32_t regles, LigneHisto *ligne)
{
  soinW2 *d = &ligne->soin2;
  if (regles & INSCRIPTION_DETAIL) {
    CompleteTexteEtPlafondDetail(ligne, r.acte, r.date);
    if (r.poseLactees) d->masqueLactees = r.masqueLactees;
    // The stock module is asked only when the road wants traceability. When it answers 0, the
    // numbers already in the detail are left as they are.
    if (r.tracabilite != TRACABILITE_AUCUNE && StockApi24(r.fenetreStock, r.acte)) {
      if (r.tracabilite == TRACABILITE_SELECTION) GetNumerosLignesSelectionnees(r.fenetreStock, d->tracabilite);
      else memset(d->tracabilite, 0, sizeof d->tracabilite);
    }
  }
  if (regles & INSCRIPTION_TO45) ExamineExonerationTO(r.fenetre, &ligne->soin, d);
  if (regles & INSCRIPTION_SMG) {
    // The bit is cleared first because the detail may still carry it from earlier use; 0x41
    // becomes 0x01 before the patient decides.
    d->octet74 = (uint8_t)(d->octet74 & ~0x40);
    if (IsPatientCourantSMG()) d->octet74 |= 0x40;
  }
}

/* The history's views after a line: rebuilt, then the tooth history, the
 * totals and the treatment dates when the road asks. */
void RafraichitVuesInscription(const InscriptionSoin &r, const LigneHisto &)
{
  // The rebuild comes first, so the end-of-entry work runs after the views hold the new line.
  if (r.rafraichitVues) RafraichitVuesHisto();
  if (r.finAjout) FinAjoutActe(r.destination, r.date, r.numDent);
}

}  // namespace

// Works in place on a priced line, and a refusal leaves the changes made so far. The typed zones,
// the coding, the echo and the road's check depend on no bit of regles, so a road that calls this
// twice with two groups of rules gets them both times.
int AppliqueReglesInscription(const InscriptionSoin &r, uint32_t regles, LigneHisto *ligne)
{
  soinW *w = &ligne->soin;
  soinW2 *d = &ligne->soin2;
  const NactePara *acte = r.acte;
  // Either sign is enough: an initial-state line skips CompleteDetail, so the detail, TO45 and SMG
  // bits have no effect on it.
  const int initial = r.destination == DEST_INITIAL || w->type == SOIN_TYPE_INITIAL;

  if (regles & INSCRIPTION_IDENTITE) {
    w->date = r.date;
    w->numPatient = NumPatientCourant();
    w->marqueObs = 'N';
    d->colonneAC = OctetColonneAC(w);
  }
  if ((regles & INSCRIPTION_HONORAIRE) && r.honoraire > 0) {
    // Only one column is replaced, the first holding at least 1. With C = 0, A = 50 and S = 30,
    // the fee goes to A and S keeps 30. A fee of 0 or less keeps the priced amounts.
    int32_t *m = w->montantC >= 1 ? &w->montantC : (w->montantA >= 1 ? &w->montantA : &w->montantS);
    if (*m != r.honoraire) LOG(INFO) << "InscriptionSoin : fee of the act " << *m << " != fee given " << r.honoraire;
    *m = r.honoraire;
  }
  if ((regles & INSCRIPTION_QUALIFICATIF) && ProcessingQualificatifDepG(d, w) != 0) return INSCRIPTION_REFUSEE;
  if ((regles & INSCRIPTION_SUIVI_BRIDGE) && Dadodor_TestSuiviBridge(r.fenetre, w))
    d->reponseBridge = AskQuestionId(r.fenetre, IDS_SUIVI_BRIDGE, 0) ? 'O' : 'N';
  if (regles & INSCRIPTION_GRAPHIQUE) {
    w->codeGraphique = acte->codeGraphique;
    w->couleur = acte->couleur;
    w->octet43 = (uint8_t)acte->octet76;
    // A faces value of 0 is a real choice; only a negative one falls back to the act's drawing
    // style.
    w->styleDessin = r.faces >= 0 ? (uint16_t)r.faces : acte->styleDessin;
    w->flags = (uint8_t)(acte->flagsDessin & 0x7F);
  }
  // Comes after the fee replacement, so the half rate applies to the road's fee when there is one.
  if (regles & INSCRIPTION_DEMI) {
    d->flags |= SOIN2_FLAG_DEMI_TARIF;
    DemiTarifLigne(w);
  }
  if (regles & INSCRIPTION_DUREE) AppliqueDureeLigne(w, r.duree);
  const int chr = memcmp(w->lettreCle, "CHR", 3) == 0;
  if ((regles & INSCRIPTION_RADIO) && !chr && EstLigneRadio(w, d)) NumeroteLigneRadio(w, FilmsRadio(r, *d), r.numeroteRadio);
  // Placed after the duration rule because the films, negated, share the duration field: 3 films
  // are stored as -3.
  if (regles & INSCRIPTION_FILMS) w->duree = -r.films;
  if (regles & INSCRIPTION_COUVERTURE) ReglesCouverture(w, *d, r.couverture);

  /* the teeth of the written line */
  if (r.zonesSaisies) {
    memcpy(w->zones, r.zonesSaisies, 4);
    // Must follow the graphic rule, which rewrites the whole flag byte. For example 0x11 becomes
    // 0x05.
    if (r.dentsSaisies) w->flags = (uint8_t)((w->flags | 0x04) & ~0x10);
    w->masqueDents = 0;
  }
  if ((regles & INSCRIPTION_ZONES_DEFAUT) && (acte->flagsDessin & SOIN_FLAG_SANS_DENT) && acte->zonesDefaut[0] &&
      acte->zonesDefaut[1]) {
    w->zones[0] = (uint8_t)acte->zonesDefaut[0];
    w->zones[1] = (uint8_t)acte->zonesDefaut[1];
  }
  // Last of the tooth sources, so the given coding wins over typed and default zones; with
  // masqueSeul those zones and the flag byte stay.
  if (r.codage) {
    if (r.masqueSeul) w->masqueDents = r.codage->masqueDents;
    else CopieCodage(w, *r.codage);
  }
  auto regleNul = [&]() {
    // All three conditions are needed: a zero line that carries a print mark keeps its kind.
    if ((regles & INSCRIPTION_REGLE_NUL) && w->type == SOIN_TYPE_REALISE && SansMarqueImpression(w) && TotalLigne(w) == 0) {
      w->type = SOIN_TYPE_REGLE_ZERO;
      LOG(INFO) << "InscriptionSoin : montant nul -> acte réglé";
    }
  };
  // The order matters for a zero line. Tested first, it becomes kind 'R' even if a surcharge
  // follows; tested after, a surcharge that gives it an amount keeps it performed. The test runs
  // once either way.
  const bool nulDAbord = (regles & INSCRIPTION_NUL_AVANT_NUIT) != 0;
  if (nulDAbord) regleNul();
  if ((regles & INSCRIPTION_NUIT) && r.destination == DEST_REALISES) Add_MajorationNuit(w, ligne);
  if (!nulDAbord) regleNul();
  // The arch is asked only when the first zone is not already 1 or 2. Yes gives 1, No gives 2, and
  // the other zones are cleared.
  if ((regles & INSCRIPTION_MAXILLAIRE) && (acte->styleMot & 1) && w->zones[0] != 1 && w->zones[0] != 2) {
    memset(w->zones, 0, sizeof w->zones);
    w->zones[0] = AskMaxillaire(r.fenetre, r.date) ? 1 : 2;
  }
  // Filled before the check, so the caller has the kind and teeth even when the line is then
  // refused.
  if (r.echo) {
    r.echo->type = w->type;
    CopieCodage(r.echo, *w);
  }
  if (r.controle) {
    // The refusal goes back unchanged through InscritSoin, so a check should not answer -1 or -2,
    // which already mean a refused pricing or question and a failed write.
    const int refus = r.controle(r, ligne);
    if (refus) return refus;
  }
  // Runs after the coverage rule so that its "NR" stands, even where that rule has just put "ED".
  if ((regles & INSCRIPTION_PROTHESE_NR) && (d->flags & SOIN2_FLAG_CCAM) && GetClasseCodeProtheseActeP(*acte) != 0 &&
      d->bridge != 'O') {
    Depassement(w, "NR");
    Impression(w, 'N', 'N', 'N');
  }
  if (!initial) CompleteDetail(r, regles, ligne);
  return INSCRIPTION_PRETE;
}

void CodeLigneSansPrix(const NactePara *acte, LigneHisto *ligne, const char dents[4], unsigned char type)
{
  ZonesDepuisDents(dents[0], dents[1], dents[2], dents[3], ligne->soin.zones);
  ligne->soin.type = (char)type;
  // A date already in the detail is kept; only a zero one takes the line's date.
  if (!ligne->soin2.date) ligne->soin2.date = ligne->soin.date;
  CCAM_ActP_to_CCAM_Soins2(&ligne->soin2, acte);
  soinW2 *d = &ligne->soin2;
  if (!(d->flags & SOIN2_FLAG_CCAM) || !d->codeCCAM[0]) return;
  // Any activity below '1', such as '0' or a space, becomes '1' before the age modifiers are
  // worked out.
  if (d->activite < '1') d->activite = '1';
  AjouteModificateursAge(&ligne->soin, d, ClientCourant()->dateNaissance, ligne->soin.date);
}

int PrepareInscriptionSoin(const InscriptionSoin &r, LigneHisto *ligne)
{
  soinW *w = &ligne->soin;
  // The pricing must come first, since the rules read and alter the amounts, cause and marks it
  // leaves on the line.
  if (!ActP_to_histo(r.fenetrePrix ? r.fenetrePrix : r.fenetre, r.acte, w, &ligne->soin2, r.dents[0], r.dents[1], r.dents[2], r.dents[3], r.type,
                     r.bridge, r.cmuParAppelant)) {
    LOG(INFO) << "InscriptionSoin : the pricing refused the act";
    return INSCRIPTION_REFUSEE;
  }
  return AppliqueReglesInscription(r, r.regles, ligne);
}

int EcritInscriptionSoin(const InscriptionSoin &r, LigneHisto *ligne)
{
  HGLOBAL obsActe = NULL;
  HGLOBAL obs = r.observation;
  // Two handles keep ownership clear: the act's observation is fetched here and freed below,
  // whether or not the write succeeded, while r.observation is never freed here.
  if (!obs && (r.regles & INSCRIPTION_OBS_ACTE)) obs = obsActe = ObservationDeLActe(r.acte);
  const int ecrit = r.ecriture ? r.ecriture(r, ligne, obs) : InsereLigneSoin(ligne, obs, 0);
  if (obsActe) GlobalFree(obsActe);
  if (!ecrit) {
    LOG(ERROR) << "InscriptionSoin : the line was not written";
    return 0;
  }
  const int initial = ligne->soin.type == SOIN_TYPE_INITIAL;
  if ((r.regles & INSCRIPTION_RAPPORT) && !initial) RapporteActe(ligne);
  if ((r.regles & INSCRIPTION_STOCK) && r.destination == DEST_REALISES) {
    LOG(INFO) << "InscriptionSoin : Gestion stock et stérilisation";
    // The stock module is told only once the line is written. Its answer goes into the detail
    // before the copy below, so the refresh sees it.
    const int stock = StockApi17(r.fenetreStock, &ligne->soin);
    if (r.regles & INSCRIPTION_STOCK_MARQUE) ligne->soin2.stockGere = stock ? 'O' : 'N';
  }
  /* the next act starts blank; the refresh is given the line as written */
  const LigneHisto ecrite = *ligne;
  // Clears the caller's line, not the copy, so after a successful write the caller must not read
  // the CCAM detail from ligne.
  RazChampsCCAMSoin2(&ligne->soin2, 1);
  if (r.regles & INSCRIPTION_RAZ_CODAGE) RazCodageDentsLigne(ligne);
  // A road's own refresh replaces the default one entirely; rafraichitVues and finAjout then count
  // only if that function reads them.
  if (r.rafraichissement) r.rafraichissement(r, ecrite);
  else RafraichitVuesInscription(r, ecrite);
  return 1;
}

int InscritSoin(const InscriptionSoin &r, LigneHisto *ligne)
{
  // The rules put their questions to the user here, before the write begins, and any refusal ends
  // the road with nothing written.
  const int p = PrepareInscriptionSoin(r, ligne);
  if (p != INSCRIPTION_PRETE) return p;
  if (!EcritInscriptionSoin(r, ligne)) return INSCRIPTION_ECHEC_ECRITURE;
  return INSCRIPTION_PRETE;
}
