/* The quote-line writers and the amount slots of a line (see LignesDevis.h). */
#include "C/quotes/LignesDevis.h"

#include <string.h>

#include <vector>

#include "C/acts/PropThrp.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/LignesSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLaterDevis.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DevisTables.h"
#include "C/quotes/QuotesServices.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"

namespace {

/* Opens the quote files when they are closed; Ferme closes them again then. */
struct OuvertureDevis {
  int dejaOuvert, ok;
  OuvertureDevis() : dejaOuvert(GetEtatDevis()->devis != NULL), ok(OpenDevisFiles()) {}
  void Ferme()
  {
    if (ok && !dejaOuvert) CloseDevisFiles();
    ok = 0;
  }
  ~OuvertureDevis() { Ferme(); }
};

}  // namespace

int GetMontantKind(const soinW *ligne, int32_t *value)
{
  if (ligne->colonne == 'A' || ligne->colonne == 'C') *value = ligne->montantS;
  else if (ligne->colonne == 'S') *value = ligne->montantA;
  else return 0;
  return 1;
}

int SetMontantKind(soinW *ligne, int32_t value)
{
  if (ligne->colonne == 'A' || ligne->colonne == 'C') ligne->montantS = value;
  else if (ligne->colonne == 'S') ligne->montantA = value;
  else return 0;
  return 1;
}

HGLOBAL AjouteMateriauxObs(HGLOBAL obs, const uint8_t *materiaux)
{
  HGLOBAL m = BuildLibelleMateriaux(materiaux);
  if (!m) return NULL;
  const char *tm = (const char *)GlobalLock(m);
  const char *to = obs ? (const char *)GlobalLock(obs) : NULL;
  size_t nm = tm ? strlen(tm) : 0, no = to ? strlen(to) : 0;
  HGLOBAL h = nm ? GlobalAlloc(GMEM_MOVEABLE, nm + (to ? 2 + no : 0) + 1) : NULL;
  char *p = h ? (char *)GlobalLock(h) : NULL;
  if (p) {
    memcpy(p, tm, nm);
    size_t n = nm;
    if (to) {
      memcpy(p + n, "\r\n", 2);
      memcpy(p + n + 2, to, no);
      n += 2 + no;
    }
    p[n] = 0;
    GlobalUnlock(h);
  } else if (h) {
    GlobalFree(h);
    h = NULL;
  }
  if (to) GlobalUnlock(obs);
  if (tm) GlobalUnlock(m);
  GlobalFree(m);
  return h;
}

/* Writes the DEVIS2.DAT record of a line whose DEVIS.DAT record was written. */
static int EcritDevis2Ligne(const LigneDevis *l, const DevisKey *key, int mode)
{
  Devis2Rec r2, lu;
  Devis2DepuisLigne(l, key, &r2);
  DevisKey k = *key;
  int st;
  if (mode == MODE_LIGNE_MODIFIEE) {
    st = BtrDevis2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &lu, &k);
    if (st == B_OK) st = BtrDevis2Operation(B_UPDATE, &r2, &k);
    if (st == B_KEY_NOT_FOUND) st = BtrDevis2Operation(B_INSERT, &r2, &k);
  } else {
    st = BtrDevis2Operation(B_INSERT, &r2, &k);
    if (st == B_DUPLICATE_KEY && BtrDevis2Operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, &lu, &k) == B_OK)
      st = BtrDevis2Operation(B_UPDATE, &r2, &k);
  }
  if (st != B_OK) LOG(WARNING) << "EcritLigneDevis : DEVIS2.DAT status " << st << ", line " << key->numLigne;
  return st;
}

static EtapeLigneDevisFn g_ligneDevisEcrite = NULL;

void SetEtapeLigneDevisEcrite(EtapeLigneDevisFn fn) { g_ligneDevisEcrite = fn; }

namespace {

/* Why a try of a new line failed: the status, and whether another
 * workstation caused it (a lock, or the line number drawn taken). Whichever
 * file refused, the writer reports it as a DEVIS.DAT error. */
struct EchecLigne {
  int statut = B_OK;
  int passager = 0;
  int Echoue(int st)
  {
    statut = st;
    passager = BtrIsLocked(st);
    return st;
  }
};

/* Once the line's DEVIS.DAT record is written inside the transaction: its
 * detail (when DEVIS2.DAT is open) and its text (when given), in `mode`.
 * -> 0 or the status. */
int EcritDetailEtTexte(const LigneDevis *l, const DevisKey *key, int mode, HGLOBAL obs, EchecLigne *e)
{
  if (g_ligneDevisEcrite) g_ligneDevisEcrite(key);
  if (GetEtatDevis()->devis2) {
    const int st = EcritDevis2Ligne(l, key, mode);
    if (st != B_OK) return e->Echoue(st);
  }
  const int st = obs ? EcritObsDevisStatut(key, obs, mode) : B_OK;
  return st == B_OK ? B_OK : e->Echoue(st);
}

/* The line, its detail and its text, inside the transaction; the line
 * number drawn there (the last of the proposition on or before the line's
 * date + 1, of that date only when sameDate). -> 0 or the status (*e says
 * why). */
int EcritPartiesNouvelleLigne(LigneDevis *l, DevisKey *key, int ordinalSuitNumero, int sameDate, HGLOBAL obs,
                              EchecLigne *e)
{
  key->numLigne = ProchainNumLigneDevis(key, l->date, sameDate);
  DevisRec r;
  DevisDepuisLigne(l, key, &r);
  if (ordinalSuitNumero) r.soin.numSoin = key->numLigne;
  int st = BtrDevisOperation(B_INSERT, NULL, &r, NULL);
  if (st == B_DUPLICATE_KEY) {
    /* Another workstation's when the proposition now holds that number or
     * a later one; else the file is damaged. */
    e->Echoue(st);
    e->passager = ProchainNumLigneDevis(key, l->date, sameDate) > key->numLigne;
    if (!e->passager) LOG(ERROR) << "EcritLigneDevis : line number " << key->numLigne << " refused, not a race";
    return st;
  }
  if (st != B_OK) return e->Echoue(st);
  l->numLigne = key->numLigne;
  l->soin.numSoin = r.soin.numSoin;
  return EcritDetailEtTexte(l, key, MODE_LIGNE_NOUVELLE, obs, e);
}

/* The stored line rewritten with its detail and (with a text) its text,
 * inside the transaction. -> 0 or the status. */
int EcritPartiesLigneModifiee(const LigneDevis *l, const DevisKey *key, HGLOBAL obs, EchecLigne *e)
{
  DevisRec r;
  DevisKey k = *key;
  int st = BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &k);
  if (st != B_OK) return e->Echoue(st);
  DevisDepuisLigne(l, key, &r);
  st = BtrDevisOperation(B_UPDATE, NULL, &r, &k);
  if (st != B_OK) {
    BtrDevisOperation(B_UNLOCK, NULL, &r, &k);
    return e->Echoue(st);
  }
  return EcritDetailEtTexte(l, key, MODE_LIGNE_MODIFIEE, obs, e);
}

/* What ecrit() writes (a line, or every component of a multiple act) in one
 * transaction, tried again as EcritDevisEnTransaction says; ecrit() starts
 * each try from the caller's request. A failure leaves nothing of what
 * ecrit() wrote and is reported once, after the transaction, as a DEVIS.DAT
 * error. -> 1/0. */
template <class F> int EcritEnUneFois(int avecTextes, const F &ecrit)
{
  EchecLigne e;
  const int st = EcritDevisEnTransaction(avecTextes, [&](int *passager) {
    e = EchecLigne();
    const int s = ecrit(&e);
    *passager = e.passager;
    return s;
  });
  if (st == B_OK) return 1;
  ErrBtrv(st, DEVIS_FILE);
  return 0;
}

/* A new line of the proposition written whole (line, detail, text) or not
 * at all (EcritEnUneFois). -> 1/0, *l as asked on 0. */
int EcritNouvelleLigne(LigneDevis *l, const DevisKey *cle, HGLOBAL obs)
{
  const LigneDevis demande = *l;
  const int ordinalSuitNumero = demande.soin.numSoin == -1;
  if (EcritEnUneFois(obs != NULL, [&](EchecLigne *e) {
        *l = demande;
        DevisKey key = *cle;
        return EcritPartiesNouvelleLigne(l, &key, ordinalSuitNumero, 0, obs, e);
      }))
    return 1;
  *l = demande;
  return 0;
}

}  // namespace

int EcritLigneDevis(short numDevis, short numProposition, HGLOBAL lines, short index, short mode, int withObs)
{
  ScopedGlobalLock verrou(lines);
  LigneDevis *l = (LigneDevis *)verrou.Get();
  if (!l) return 0;
  l += index;
  OuvertureDevis f;
  if (!f.ok) return 0;
  l->soin.cabinet = CabinetCourant();
  l->soin.numPatient = NumPatientCourant();
  DevisKey key = CleDevis(l->soin.cabinet, l->soin.numPatient, numDevis, numProposition, l->date, l->numLigne);
  if (mode != MODE_LIGNE_MODIFIEE) {
    /* A new line: the line, its detail and its text in one transaction. */
    if (!EcritNouvelleLigne(l, &key, withObs ? l->obs : NULL)) return 0;
  } else {
    /* A stored line: the line, its detail and its text in one transaction. */
    HGLOBAL obs = withObs ? l->obs : NULL;
    if (!EcritEnUneFois(obs != NULL, [&](EchecLigne *e) { return EcritPartiesLigneModifiee(l, &key, obs, e); }))
      return 0;
  }
  f.Ferme();
  if (l->obs && withObs) {
    const char *t = (const char *)GlobalLock(l->obs);
    int vide = !t || !*t;
    if (t) GlobalUnlock(l->obs);
    if (vide) {
      GlobalFree(l->obs);
      l->obs = NULL;
    }
  }
  return 1;
}

void ZonesActeDevis(const uint8_t zones[4], char z[4])
{
  if (IsNumDentGroupe(zones[0])) {
    for (int i = 0; i < 4; i++) z[i] = (char)zones[i];
    return;
  }
  const int dents[2] = {zones[0], zones[2]};
  for (int i = 0; i < 2; i++) {
    z[2 * i] = dents[i] ? (char)('0' + dents[i] / 10 % 10) : ' ';
    z[2 * i + 1] = dents[i] ? (char)('0' + dents[i] % 10) : ' ';
  }
}

/* The bridge mark of a component, from its own act: class 2 takes the
 * proposition's common mark and asks without one, classes 1 and 3 ask. */
static char MarqueBridgeComposant(const NactePara *acte, int32_t date)
{
  int classe = GetClasseCodeProtheseActeP(*acte);
  if (classe < 1 || classe > 3) return 0;
  char m = 0;
  if (classe == 2 && GetIndicateurBridgeDevis(date, &m) && (m == 'O' || m == 'N')) return m;
  return DemandeConditionsBridge(GetChartWindow()) ? 'O' : 'N';
}

namespace {

/* A component of a multiple act, ready to be written: its line and the
 * text written with it (null for none). */
struct ComposantDevis {
  LigneDevis ligne;
  HGLOBAL texteEcrit;
};

/* Every component of the multiple act as a line of the proposition, before
 * anything is written (the questions of a component are asked here, with no
 * file held); a component that cannot be converted or is refused ends the
 * act there. Each line owns its observation (l.obs). */
std::vector<ComposantDevis> PrepareComposants(const NactePara &multiple, long date, short tooth1, short tooth2,
                                              int computed, short numProposition)
{
  std::vector<ComposantDevis> composants;
  int16_t cab = CabinetCourant();
  int32_t pat = NumPatientCourant();
  int ordinal = CompteLignesVisiblesProposition(numProposition);
  const char *codes = (const char *)&multiple + 77;
  for (int c = 0; c < 26; c++) {
    const char *code = codes + 6 * c;
    if ((unsigned char)code[0] <= ' ') break;
    char sixCar[7];
    memcpy(sixCar, code, 6);
    sixCar[6] = 0;
    if (LoadActeParaByCode(sixCar) != 0) {
      LOG(INFO) << "EcritActeMultipleDansDevis : component " << sixCar << " not in the catalogue, passed over";
      continue;
    }
    NactePara *acte = GetNactePara();
    HGLOBAL obs = ReadObsActeP(cab, acte);
    LigneDevis l;
    memset(&l, 0, sizeof l);
    int sansDent = (acte->flagsDessin & 0x08) != 0;
    l.soin.zones[0] = sansDent ? 0 : (uint8_t)tooth1;
    l.soin.zones[2] = sansDent || tooth2 == tooth1 ? 0 : (uint8_t)tooth2;
    l.soin.date = l.soin2.date = l.date = (int32_t)date;
    char bridge = MarqueBridgeComposant(acte, (int32_t)date);
    char z[4];
    ZonesActeDevis(l.soin.zones, z);
    if (!ActP_to_histo(GetFocus(), acte, &l.soin, &l.soin2, z[0], z[1], z[2], z[3], 68, bridge == 'O', 0)) {
      LOG(WARNING) << "EcritActeMultipleDansDevis : component " << sixCar << " cannot be converted, the act stops after "
                   << composants.size() << " line(s)";
      if (obs) GlobalFree(obs);
      break;
    }
    l.soin.date = l.soin2.date = (int32_t)date;
    /* The drawing flags are the act's, as for a single act; no tooth mask. */
    l.soin.flags = (uint8_t)(acte->flagsDessin & ~DEVIS_FLAG_CACHEE);
    l.soin.masqueDents = 0;
    if (bridge) l.soin2.bridge = bridge;
    int bis = 0;
    if (Dadodor_IsActeCCAMALaDate(NULL, acte, (int32_t)date)) {
      if (l.soin2.association < '1' || l.soin2.association > '5') l.soin2.association = '4';
    } else {
      bis = TestSiActIsCcam_Bis(NULL, *acte);
    }
    if ((l.soin2.flags & SOIN2_FLAG_CCAM) && !bis && bridge) {
      int32_t attendu = 0, valeur = 0;
      int refus = Qxbtt_NombreDentsCCAM(GetChartWindow(), l.soin2.codeCCAM, l.soin2.activite, l.soin2.phase,
                                        (int32_t)date, &attendu, &valeur) != 0;
      if (!refus) refus = !DentsCCAMAcceptees(GetChartWindow(), &l.soin, &l.soin2, attendu);
      if (refus) {
        if (obs) GlobalFree(obs);
        break;
      }
    }
    l.soin.duree = 0;
    l.soin2.prixUnitaire = 0;
    l.soin.euro = acte->euro;
    SetMontantKind(&l.soin, *(const int32_t *)((const char *)acte + 184));
    if (acte->flag191 == 'O') l.soin.octets101[0] = 'O';
    if (acte->flag224 == 'O') {
      HGLOBAL avec = AjouteMateriauxObs(obs, acte->materiaux);
      if (avec) {
        if (obs) GlobalFree(obs);
        obs = avec;
      }
    }
    l.soin.cabinet = cab;
    l.soin.numPatient = pat;
    l.soin.numSoin = ++ordinal;
    l.calcule = computed ? 'O' : 'N';
    if ((l.soin2.flags & SOIN2_FLAG_CCAM) && l.soin2.bridge != 'O' && GetClasseCodeProthese(l.soin2.codeCCAM) != 0)
      memcpy((char *)&l.soin + 73, "NNNNR", 6);
    l.obs = obs;
    composants.push_back({l, (acte->flags239 & 0x02) ? obs : NULL});
  }
  return composants;
}

}  // namespace

int EcritActeMultipleDansDevis(short numDevis, short numProposition, long date, short tooth1, short tooth2,
                               int computed)
{
  NactePara *courant = GetNactePara();
  if ((unsigned char)courant->code[0] != 7 || (unsigned char)courant->marqueMZ[0] <= ' ') return 0;
  const NactePara multiple = *courant;
  OuvertureDevis f;
  if (!f.ok) return 0;
  HCURSOR ancien = SetWaitCursor();
  std::vector<ComposantDevis> composants = PrepareComposants(multiple, date, tooth1, tooth2, computed, numProposition);
  *courant = multiple;

  /* Every component in one transaction: the act whole, or nothing of it. */
  const DevisKey prop = CleDevis(CabinetCourant(), NumPatientCourant(), numDevis, numProposition, (int32_t)date, 0);
  int avecTextes = 0;
  for (const ComposantDevis &c : composants) avecTextes |= c.texteEcrit != NULL;
  std::vector<ComposantDevis> ecrits;
  const int ok = !composants.empty() && EcritEnUneFois(avecTextes, [&](EchecLigne *e) {
    ecrits = composants;
    for (ComposantDevis &c : ecrits) {
      DevisKey key = prop;
      const int st = EcritPartiesNouvelleLigne(&c.ligne, &key, 0, 1, c.texteEcrit, e);
      if (st != B_OK) return st;
    }
    return (int)B_OK;
  });
  f.Ferme();
  for (ComposantDevis &c : ok ? ecrits : composants) {
    LigneDevis &l = c.ligne;
    int q, t;
    if (ok && GetDevisSchema() && PositionZoneDevis(tooth1, &q, &t)) {
      EtendLigneDevisSchema(&l, numProposition, (short)q, (short)t);
    } else if (l.obs) {
      GlobalFree(l.obs);
    }
  }
  SetCursor(ancien);
  return ok;
}
