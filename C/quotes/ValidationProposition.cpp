/* Validating a proposition: its lines become treatment-plan care lines
 * dated today and the quote lines are marked validated; cancelling the
 * validation on the quote side. The care files are opened before any quote
 * line is marked, so that a validated proposition always has its plan
 * lines; each care line is written whole (line, detail, text) under a care
 * number drawn at its write, another workstation's line of the day taking
 * the next one. */
#include <string.h>

#include <vector>

#include "C/care/BtrSoin3.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/DatesTraitement.h"
#include "C/care/ReglesFacturation.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Qschm.h"
#include "C/patientfile/EffaceFiche.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/QuotesServices.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/QuotesIds.h"

namespace {

// Turns a proposition into care lines in two passes. The first walks the whole quote, marks the
// lines of the chosen proposition as validated and collects them in memory; the second writes the
// collected lines to the care files in ordinal order, once the quote files are closed. Between the
// two, the total goes to the payment side. The cancelling function walks one proposition and
// resets marks and dates in the quote, without touching care lines.
const char SOURCE[] = "DEVIS : int __cdecl ValideProposition(short,short,int) : ";

// The column letter tells which slot holds the fee; a letter other than A or C means the S slot.
// CaseHonoraires makes the same choice for writing, so the two must change together.
int32_t Honoraires(const soinW &s)
{
  return s.colonne == 'A' ? s.montantA : s.colonne == 'C' ? s.montantC : s.montantS;
}
int32_t *CaseHonoraires(soinW *s)
{
  return s->colonne == 'A' ? &s->montantA : s->colonne == 'C' ? &s->montantC : &s->montantS;
}

/* The collected lines: a movable block grown one line at a time, and the
 * written marks. */
struct Collecte {
  HGLOBAL bloc = NULL;
  int n = 0;
  // Returns the new line with the block still locked: the caller must unlock it before the next
  // call, which may move the block. On failure the lines already collected stay valid and n is
  // unchanged.
  LigneDevis *Ajoute()
  {
    HGLOBAL h = bloc ? GlobalReAlloc(bloc, (n + 1) * sizeof(LigneDevis), GMEM_MOVEABLE | GMEM_ZEROINIT)
                     : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
    if (!h) return NULL;
    bloc = h;
    LigneDevis *l = (LigneDevis *)GlobalLock(bloc);
    if (!l) return NULL;
    memset(&l[n], 0, sizeof *l);
    return &l[n++];
  }
  void Libere()
  {
    if (!bloc) return;
    LigneDevis *l = (LigneDevis *)GlobalLock(bloc);
    // The texts go first, since their handles are stored inside the block.
    for (int i = 0; l && i < n; i++)
      if (l[i].obs) GlobalFree(l[i].obs);
    GlobalUnlock(bloc);
    GlobalFree(bloc);
    bloc = NULL;
    n = 0;
  }
};

/* Step 6: one collected line as a plan line of today. 1 when written. */
int EcritLignePlan(LigneDevis &l, int32_t today)
{
  LigneHisto h;
  memset(&h, 0, sizeof h);
  h.soin = l.soin;
  int32_t fee = Honoraires(l.soin);
  // The fee was read from the collected line, so clearing the three slots of the copy loses
  // nothing and leaves just the column's slot filled. With a fee of 30000 and a deposit of 10000
  // the plan line gets 20000.
  h.soin.montantS = h.soin.montantA = h.soin.montantC = 0;
  const uint16_t f = l.soin2.flags;
  // Outside CCAM the night and Sunday supplements are taken off the fee: 5000 with a night
  // supplement of 1000 leaves 4000. They are computed from the date the quote line had before
  // validation.
  if ((f & (SOIN2_FLAG_NUIT | SOIN2_FLAG_DIMANCHE)) && !(f & SOIN2_FLAG_CCAM)) {
    char lettres[6];
    memcpy(lettres, l.soin.lettreCle, 5);
    lettres[5] = 0;
    int32_t nuit = 0, dimanche = 0;
    CalculMajorationsNuitDimanche(l.soin.date, l.soin.coef, lettres, &nuit, &dimanche);
    if (f & SOIN2_FLAG_NUIT) fee -= nuit;
    if (f & SOIN2_FLAG_DIMANCHE) fee -= dimanche;
  }
  if (Zeruda_ConversionEuro() && h.soin.euro != 'O') {
    *CaseHonoraires(&h.soin) = Zeruda_FrancsEnEuros(fee) - Zeruda_FrancsEnEuros(l.acompte);
    h.soin.euro = 'O';
  } else {
    *CaseHonoraires(&h.soin) = fee - l.acompte;
  }
  const char *texte = l.obs ? (const char *)GlobalLock(l.obs) : NULL;
  // The text is written when it is not empty and the line also carries the 'O' mark.
  const int avecTexte = texte && *texte && l.soin.marqueObs == 'O';
  if (texte) GlobalUnlock(l.obs);
  h.soin.numPatient = NumPatientCourant();
  h.soin.cabinet = CabinetCourant();
  h.soin.date = today;
  // The real number is drawn during the insert and read back from h for the Soin3 record below.
  h.soin.numSoin = -1;
  h.soin.type = '*';
  h.soin.duree = 0;
  h.soin.octet99 = 0;
  memset(h.soin.octets101, 0, sizeof h.soin.octets101);
  if (l.soin2.octet74 & 0x20) memcpy((char *)&h.soin + 73, "NNNNR   ", 8);
  // The whole detail is copied first and the plan's own values are then laid over it; the reverse
  // order would lose them.
  h.soin2 = l.soin2;
  h.soin2.date = today;
  h.soin2.colonneAC = h.soin.colonne == 'A' || h.soin.colonne == 'C';
  h.soin2.stockGere = 'N';
  h.soin2.dateLie = 0;
  if (!InsereLigneSoinParties(&h, avecTexte ? l.obs : NULL, LIGNE_DETAIL)) return 0;
  char code[8] = "";
  memcpy(code, l.soin2.codeCCAM, 7);
  // 255 is the value ValideProposition sets when the quote line has no detail record; such a line
  // gets a Soin3 record only if its code passes the first test.
  if (QschmCodeCCAM(code) || l.soin3.codeDessin != 255) {
    Soin3 s3 = l.soin3;
    s3.date = today;
    s3.numSoin = h.soin.numSoin;
    if (!BtrSoin3::SmartAdd(&s3)) LOG(ERROR) << SOURCE << "Error with Soin3 add";
    LOG(INFO) << SOURCE << "SOINS3.DAT : add record : Date = " << today << ", numSoin = " << h.soin.numSoin;
  }
  return 1;
}

}  // namespace

// Returns 0 only when the files do not open, before any line is touched. With keepOthers at zero,
// the lines of the quote's other propositions are deleted during the walk.
int ValideProposition(int16_t numDevis, int16_t numProposition, int keepOthers)
{
  const int32_t today = TodayPacked();
  if (!OpenDevisFiles()) {
    BtrSoinOperation(B_CLOSE, 0);
    return 0;
  }
  /* The care files first: without them no line is marked validated. */
  int soinOuvert = 0, soin2Ouvert = 0;
  // Each flag tells whether this call opened the file, so that a file already open for someone
  // else is not closed at the end.
  if (!OuvreSoinSiBesoin(1, &soinOuvert) || !OuvreSoin2SiBesoin(1, &soin2Ouvert)) {
    if (soinOuvert) BtrSoinOperation(B_CLOSE, 0);
    CloseDevisFiles();
    LOG(WARNING) << SOURCE << "the care files do not open, nothing validated";
    ShowMessageId(GetFocus(), IDS_DEVIS_VALIDATION_SANS_SOINS);
    return 0;
  }
  HCURSOR ancien = SetWaitCursor();
  const int16_t cab = CabinetCourant();
  const int32_t pat = NumPatientCourant();
  Collecte c;
  int32_t total = 0, derniereDate = 0;
  int incomplete = 0;
  DevisRec r;
  DevisKey k = CleDevis(cab, pat, numDevis, 0, 0, 0);
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, 0)) {
    const DevisKey cle = r.key;
    DevisKey kl = cle;
    // The line is read again under a lock, so that the update starts from its present content; a
    // line that can no longer be read is skipped.
    if (BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &kl) == B_OK) {
      if (r.key.proposition != numProposition) {
        if (!keepOthers) EffaceLigneDevisCle(&cle, 1);
        else BtrDevisOperation(B_UNLOCK, NULL, &r, &kl);
      } else if (r.soin.type == DEVIS_STATUT_REPRISE) {
        BtrDevisOperation(B_UNLOCK, NULL, &r, &kl);
        // Such a line is not collected; it lowers the total. A line of 50000 with one of these at
        // 20000 gives 30000.
        total -= r.soin.montantS;
        derniereDate = cle.date;
      } else {
        LigneDevis *l = c.Ajoute();
        if (!l) {
          BtrDevisOperation(B_UNLOCK, NULL, &r, &kl);
          LOG(ERROR) << SOURCE << "out of memory: the validation stops after " << c.n << " line(s)";
          // The line in hand is not yet marked, and the lines collected before it still get their
          // plan lines.
          incomplete = 1;
          break;
        }
        // Must come before r receives today's date and the new status: the collected line keeps
        // the quote's own date for the supplements.
        LigneDepuisDevis(&r, l);
        l->obs = LitObsDevis(&cle);
        if (l->obs) l->soin.marqueObs = 'O';
        Devis2Rec r2;
        DevisKey k2 = cle;
        if (BtrDevis2Operation(B_GET_EQUAL, &r2, &k2) == B_OK) LigneDepuisDevis2(&r2, l);
        else l->soin3.codeDessin = 255;
        GlobalUnlock(c.bloc);
        r.soin.date = today;
        r.soin.type = DEVIS_STATUT_VALIDE;
        kl = cle;
        const int su = BtrDevisOperation(B_UPDATE, NULL, &r, &kl);
        if (su != B_OK) LOG(WARNING) << SOURCE << "DEVIS.DAT : update " << su << " of line " << cle.numLigne;
        total += Honoraires(r.soin);
        derniereDate = cle.date;
      }
    }
    // The next read goes on from this line's own key, as the lock and update worked on other
    // buffers.
    k = cle;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  CloseDevisFiles();
  SetDateDevisPatient(today, 1);
  if (total != 0) Dadodor_TotalPropositionDevis(numDevis, numProposition, total, derniereDate, 2, cab, pat);

  /* Step 6: the lines by ascending ordinal, each under the next care number
   * of the day. */
  LigneDevis *lignes = c.bloc ? (LigneDevis *)GlobalLock(c.bloc) : NULL;
  if (lignes) {
    std::vector<int> ecrite(c.n, 0);
    for (int tour = 0; tour < c.n; tour++) {
      int choix = -1;
      // Picks the smallest ordinal not yet written: 3, 1, 2 are written as 1, 2, 3. The comparison
      // is unsigned, so -1 would come last, and equal ordinals keep the order of collection.
      for (int i = 0; i < c.n; i++)
        if (!ecrite[i] && (choix < 0 || (uint32_t)lignes[i].soin.numSoin < (uint32_t)lignes[choix].soin.numSoin))
          choix = i;
      ecrite[choix] = 1;
      if (!EcritLignePlan(lignes[choix], today))
        LOG(ERROR) << SOURCE << "SOINS.DAT : line " << lignes[choix].numLigne << " not written";
    }
    GlobalUnlock(c.bloc);
  }
  if (soinOuvert) BtrSoinOperation(B_CLOSE, 0);
  if (soin2Ouvert) CloseBtrSoin2();
  c.Libere();
  MajDatesTraitementPatient(1, -1);
  SetCursor(ancien);
  if (incomplete) ShowMessageId(GetFocus(), IDS_DEVIS_VALIDATION_INCOMPLETE);
  return 1;
}

int DevalideProposition(int16_t numDevis, int16_t numProposition)
{
  if (!OpenDevisFiles()) {
    BtrSoinOperation(B_CLOSE, 0);
    return 0;
  }
  HCURSOR ancien = SetWaitCursor();
  const int16_t cab = CabinetCourant();
  const int32_t pat = NumPatientCourant();
  DevisRec r;
  DevisKey k = CleDevis(cab, pat, numDevis, numProposition, 0, 0);
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, numProposition)) {
    const DevisKey cle = r.key;
    if (r.soin.type == DEVIS_STATUT_VALIDE || r.soin.type == DEVIS_STATUT_REPRISE) {
      DevisKey kl = cle;
      if (BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &kl) == B_OK) {
        if (r.soin.type == DEVIS_STATUT_VALIDE) r.soin.type = ' ';
        // Validation replaced this date with today's but left the key alone, so the key gives the
        // quote date back. A DEVIS_STATUT_REPRISE line keeps its type.
        r.soin.date = cle.date;
        kl = cle;
        const int su = BtrDevisOperation(B_UPDATE, NULL, &r, &kl);
        if (su != B_OK) ErrBtrv(su, DEVIS_FILE);
      }
    }
    k = cle;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  CloseDevisFiles();
  SetCursor(ancien);
  return 1;
}
