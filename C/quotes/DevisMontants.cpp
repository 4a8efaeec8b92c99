/* The refund computation of a proposition and the display of its amounts
 * (see DevisMontants.h). */
#include "C/quotes/DevisMontants.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxvx/qxvx.h"
#include "res/QuotesIds.h"

namespace {

// Computes the refunds of a proposition's lines in memory, optionally rewrites their records, and
// shows the totals in the window. Lines locked from the list box are copied into a working array
// for the billing library, and its results go back into the same lines before the totals are
// taken. The shared quote state records whether the proposition is saved and which fixed refunds
// still hold. Writing needs the quote files open, which the window's entry point sees to.
enum { MUTUELLE_SOIN2 = 84, FLAG_1000 = 0x1000, FLAG_0020 = 0x0020 };

// Deposit lines and lines flagged out of the computation keep their amounts and are not rewritten.
int LigneComptee(const LigneDevis *l)
{
  return !(l->soin.flags & DEVIS_FLAG_HORS_CALCUL) && l->soin.type != DEVIS_STATUT_REPRISE;
}

/* The slot of the element type (GetMontantKind's): left out of the
 * computation and put back afterwards. Other kinds keep every amount. */
int32_t *SlotGarde(soinW *s)
{
  if (s->colonne == 'A' || s->colonne == 'C') return &s->montantS;
  if (s->colonne == 'S') return &s->montantA;
  return NULL;
}

int32_t Lit32(const void *p, int at)
{
  int32_t v;
  // memcpy reads the four bytes whatever the alignment or declared type at that offset.
  memcpy(&v, (const char *)p + at, 4);
  return v;
}

/* Rewrites the computed line in DEVIS.DAT and DEVIS2.DAT: the status of
 * the DEVIS.DAT lock or update. */
int EcritLigneCalculee(const LigneDevis *l, int numDevis, int proposition)
{
  DevisKey k = CleLigneDevis(l, numDevis, proposition);
  DevisRec r;
  // The locked read fills r with the stored record, so the fields not replaced below survive the
  // update.
  int st = BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &k);
  if (st != B_OK) return st;
  r.soin = l->soin;
  r.rembSecu = l->rembSecu;
  r.rembMut = l->rembMut;
  st = BtrDevisOperation(B_UPDATE, NULL, &r, &k);
  if (st != B_OK) return st;
  Devis2Rec r2;
  DevisKey k2 = k;
  if (BtrDevis2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &r2, &k2) == B_OK) {
    // Devis2DepuisLigne fills the record from the line in memory, so the stored document number
    // and drawing are set aside first and put back after it.
    const int32_t doc = r2.numDocument;
    const Soin3 dessin = r2.soin3;
    Devis2DepuisLigne(l, &k, &r2);
    r2.numDocument = doc;
    r2.soin3 = dessin;
    r2.calcule = 'O';
    BtrDevis2Operation(B_UPDATE, &r2, &k2);
  }
  return B_OK;
}

}  // namespace

// Answers 1 once the computation is accepted, even if some line could not be written; that case
// shows in the saved mark and the error message. Without write the lines in memory are still
// updated, but *total stays 0.
int CalculeLignesProposition(HWND fenetre, LigneDevis **lignes, int n, int numDevis, int proposition, int write,
                             int32_t *total)
{
  EtatDevis *e = GetEtatDevis();
  if (total) *total = 0;
  std::vector<LigneDevis *> retenues;
  for (int i = 0; i < n; i++)
    if (LigneComptee(lignes[i])) retenues.push_back(lignes[i]);
  int nb = (int)retenues.size();
  if (nb == 0) return 0;
  // A movable block is used because the pathway check takes a handle; the array is unlocked for
  // that call and its address taken again afterwards.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)nb * sizeof(SoinCalcul));
  SoinCalcul *a = h ? (SoinCalcul *)GlobalLock(h) : NULL;
  if (!a) {
    if (h) GlobalFree(h);
    return 0;
  }
  std::vector<int32_t> gardes(nb, 0);
  int fixes = 0;
  for (int i = 0; i < nb; i++) {
    LigneDevis *l = retenues[i];
    a[i].soin = l->soin;
    a[i].soin2 = l->soin2;
    a[i].soin3 = l->soin3;
    a[i].fixeSecu = l->fixeSecu;
    a[i].fixeMut = l->fixeMut;
    a[i].acompte = l->acompte;
    a[i].numPanneau = l->numPanneau;
    // Example: a line of column 'A' with montantS 5000 goes to the computation with 0 there, and
    // the 5000 waits in gardes[i] until the results are copied back.
    if (int32_t *slot = SlotGarde(&a[i].soin)) {
      gardes[i] = *slot;
      *slot = 0;
    }
    if (l->fixeSecu > 0 || l->fixeMut > 0) fixes = 1;
  }
  // One answer covers the whole proposition. The fixed refunds are cleared in the lines as well as
  // in the array, so the comparison after the computation finds none left.
  if (fixes && AskQuestionId(fenetre, IDS_DEVIS_REMBOURSEMENTS_FIXES, 0))
    for (int i = 0; i < nb; i++) {
      retenues[i]->fixeSecu = retenues[i]->fixeMut = 0;
      a[i].fixeSecu = a[i].fixeMut = 0;
    }
  GlobalUnlock(h);
  int incompatible = IsAnyActePDSIncompatible(h, nb, true);
  a = (SoinCalcul *)GlobalLock(h);
  if (incompatible || !a) {
    if (a) GlobalUnlock(h);
    GlobalFree(h);
    return 0;
  }

  int modeAdr = ADRi_GetModeFromVoxa();
  if (modeAdr) ADRi_SetModeToVoxa(0);
  /* The computation sees one date and bit 12 where bit 5 is clear. */
  std::vector<SoinCalcul> copie(a, a + nb);
  int change = 0;
  for (int i = 0; i < nb; i++) {
    if (copie[i].soin.date != a[0].soin.date) change = 1;
    copie[i].soin.date = a[0].soin.date;
    // With both bits clear, flags 0x0004 go in as 0x1004; the merge after the computation brings
    // back 0 for these two bits and keeps what the library did to the others.
    if (!(copie[i].soin2.flags & FLAG_0020) && !(copie[i].soin2.flags & FLAG_1000)) {
      copie[i].soin2.flags |= FLAG_1000;
      change = 1;
    }
  }
  SoinCalcul *calcul = change ? copie.data() : a;
  int modeSecu, modeMut;
  ModesRemboursement(&e->params, &modeSecu, &modeMut);
  int32_t o1 = 0, o2 = 0, o3 = 0, entreeSortie = 1;
  int st = CalculRemboursActes(fenetre, CabinetCourant(), NumPatientCourant(), modeSecu, modeMut, nb, calcul,
                               e->params.plafondTotal, &o1, &o2, &o3, 1, 1, &entreeSortie, 0);
  // Restored before the status is tested, so a refused computation leaves the mode as it was too.
  if (modeAdr) ADRi_SetModeToVoxa(modeAdr);
  if (st != 0) {
    LOG(WARNING) << "CalculMontantsProposition : refund computation refused, status " << st;
    GlobalUnlock(h);
    GlobalFree(h);
    return 0;
  }
  if (change)
    for (int i = 0; i < nb; i++) {
      copie[i].soin.date = a[i].soin.date;
      copie[i].soin2.flags = (uint16_t)((copie[i].soin2.flags & ~(FLAG_1000 | FLAG_0020)) |
                                        (a[i].soin2.flags & (FLAG_1000 | FLAG_0020)));
      a[i] = copie[i];
    }

  int32_t somme = 0, derniereDate = 0, refus = B_OK;
  for (int i = 0; i < nb; i++) {
    LigneDevis *l = retenues[i];
    if (int32_t *slot = SlotGarde(&a[i].soin)) *slot = gardes[i];
    l->soin = a[i].soin;
    l->soin2 = a[i].soin2;
    // The first CCAM amount is the refund base, and it is stored both as the line's duree and as
    // its unit price.
    int32_t base = l->soin2.montantsCCAM[0];
    l->soin.duree = base;
    l->soin2.prixUnitaire = base;
    l->rembSecu = l->soin2.montantsCCAM[3];
    l->rembMut = Lit32(&l->soin2, MUTUELLE_SOIN2);
    if (l->rembMut < 0) l->rembMut = 0;
    // A fixed refund the computation did not reproduce no longer holds, so the panel's value is
    // dropped.
    if (l->fixeSecu && l->rembSecu != l->fixeSecu) e->fixeSecuPanneau = 0;
    if (l->fixeMut && l->rembMut != l->fixeMut) e->fixeMutPanneau = 0;
    if (!write) continue;
    int w = EcritLigneCalculee(l, numDevis, proposition);
    if (w != B_OK) {
      /* Not written: the proposition is not saved, and the user is told. */
      LOG(ERROR) << "CalculMontantsProposition : line " << l->numLigne << " not written back, status " << w;
      // Only the first refusal is kept: the other lines are still tried, and the user gets one
      // message after the loop, once the block is released.
      if (refus == B_OK) refus = w;
      e->sauve = 0;
      continue;
    }
    l->calcule = 'O';
    somme += HonoraireLigne(&l->soin);
    derniereDate = l->date;
  }
  GlobalUnlock(h);
  GlobalFree(h);
  if (refus != B_OK) ErrBtrv(refus, DEVIS_FILE);
  if (write && somme)
    Dadodor_TotalPropositionDevis(numDevis, proposition, somme, derniereDate, 0, CabinetCourant(), NumPatientCourant());
  if (total) *total = somme;
  return 1;
}

namespace {

/* The lines a list's items designate, locked until the holder ends. */
struct LignesListe {
  std::vector<LigneDevis *> lignes;
  std::vector<HGLOBAL> blocs;
  explicit LignesListe(HWND liste)
  {
    LRESULT n = liste ? SendMessageA(liste, LB_GETCOUNT, 0, 0) : 0;
    for (LRESULT i = 0; i < n; i++) {
      const LigneDevisRef *r = (const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0);
      // Items without a usable block are skipped, so a position in lignes may differ from the
      // item's position in the list.
      if (!r || (LRESULT)r == LB_ERR || !r->bloc) continue;
      LigneDevis *l = (LigneDevis *)GlobalLock(r->bloc);
      if (!l) continue;
      // One entry per successful lock: several items may share a block, and Windows counts its
      // locks, so the destructor must unlock it as many times.
      blocs.push_back(r->bloc);
      lignes.push_back(l + r->index);
    }
  }
  ~LignesListe()
  {
    for (HGLOBAL b : blocs) GlobalUnlock(b);
  }
};

void Montre(HWND w, int id, int32_t montant)
{
  char t[32];
  snprintf(t, sizeof t, "%s ", FormatMontant(montant, 12, 1));
  SetDlgItemTextA(w, id, t);
}

}  // namespace

// With a list given, the answer is the proposition; otherwise it is the result of the last control
// text set.
int CalculMontantsProposition(HWND fenetre, int compute, int write, HWND liste, int proposition)
{
  EtatDevis *e = GetEtatDevis();
  int donnee = liste != NULL;
  if (!liste) {
    liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
    proposition = (int)(INT_PTR)GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_PROPOSITION));
  }
  int numDevis = fenetre ? (int)(INT_PTR)GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_NUMERO)) : 0;
  if (!numDevis) numDevis = GetNumDevisCourant();
  LignesListe ll(liste);
  int n = (int)ll.lignes.size();
  if (compute && n > 0) {
    // Files that were already open stay open for the caller; only those opened here are closed.
    int ouvert = e->devis != NULL;
    if (write) {
      OpenDevisFiles();
      // Set before the computation, because a line that cannot be written resets it to 0.
      e->sauve = 1;
      e->fixeSecuPanneau = e->fixeMutPanneau = 0;
    } else {
      e->sauve = 0;
    }
    CalculeLignesProposition(fenetre, ll.lignes.data(), n, numDevis, proposition, write, NULL);
    if (write && !ouvert) CloseDevisFiles();
    if (liste) InvalidateRect(liste, NULL, TRUE);
  }
  // The lines may lie in separate blocks while the totals need one contiguous array; copying after
  // the computation makes them use the new refunds.
  std::vector<LigneDevis> copie;
  for (LigneDevis *l : ll.lignes) copie.push_back(*l);
  int enEuros = fenetre && IsDlgButtonChecked(fenetre, IDC_DEVIS_EURO) == BST_CHECKED;
  TotauxProposition t;
  CalculeTotauxProposition(copie.data(), (int)copie.size(), e->params.plafondTotal, enEuros, &t);
  // Propositions count from 1 and the arrays from 0: proposition 2 uses index 1.
  if (proposition >= 1 && proposition <= NB_PROPOSITIONS) {
    e->totalAcompte[proposition - 1] = t.aAcomptes;
    e->acompteEuro[proposition - 1] = enEuros;
  }
  if (write && numDevis) AcompteProposition(numDevis, proposition, t.aAcomptes, 1, enEuros);
  if (donnee) return proposition;
  Montre(fenetre, IDC_DEVIS_ACOMPTES, t.aAcomptes);
  Montre(fenetre, IDC_DEVIS_HONORAIRES, t.aHonoraires);
  Montre(fenetre, IDC_DEVIS_BASES, t.aBases);
  Montre(fenetre, IDC_DEVIS_REMB_SECU, t.aSecu);
  Montre(fenetre, IDC_DEVIS_REMB_MUT, t.aMut);
  Montre(fenetre, IDC_DEVIS_RESTES, t.aRestes);
  Montre(fenetre, IDC_DEVIS_HONORAIRES_NETS, t.aNets);
  char autre[40] = "";
  // The net amount in the currency not shown: francs when the window is in euros, else euros, \x80
  // being the euro sign in the Windows-1252 code page.
  if (t.aNetsAutre) snprintf(autre, sizeof autre, "%s %s", FormatMontant(t.aNetsAutre, 12, 1), enEuros ? "F" : "\x80");
  int r = SetDlgItemTextA(fenetre, IDC_DEVIS_AUTRE_DEVISE, autre);
  // Control numbers run downwards from the first, so code 2 goes to the first number minus 2.
  // Controls past the last code get an empty text, which clears what an earlier display left.
  for (int i = 0; i < IDC_DEVIS_NB_CODES; i++) {
    char texte[40] = "";
    if (i < t.nbCodes) {
      const CodeResume &c = t.codes[i];
      if (c.ccam) snprintf(texte, sizeof texte, " %s:%d", c.code, (int)c.valeur);
      else snprintf(texte, sizeof texte, " %s:%s", c.code, FormatMontantLargeur(c.valeur, 7));
    }
    r = SetDlgItemTextA(fenetre, IDC_DEVIS_CODES_PREMIER - i, texte);
  }
  return r;
}
