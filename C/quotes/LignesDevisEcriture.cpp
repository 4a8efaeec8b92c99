/* The quote-line writers and the amount slots of a line (see LignesDevis.h). */
#include "C/quotes/LignesDevis.h"

#include <string.h>

#include <memory>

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

/* The line, its detail and its text, inside the transaction; the line
 * number drawn there. -> 0 or the status (*e says why). */
int EcritPartiesNouvelleLigne(LigneDevis *l, DevisKey *key, int ordinalSuitNumero, HGLOBAL obs, EchecLigne *e)
{
  key->numLigne = ProchainNumLigneDevis(key, l->date, 0);
  DevisRec r;
  DevisDepuisLigne(l, key, &r);
  if (ordinalSuitNumero) r.soin.numSoin = key->numLigne;
  int st = BtrDevisOperation(B_INSERT, NULL, &r, NULL);
  if (st == B_DUPLICATE_KEY) {
    /* Another workstation's when the proposition now holds that number or
     * a later one; else the file is damaged. */
    e->Echoue(st);
    e->passager = ProchainNumLigneDevis(key, l->date, 0) > key->numLigne;
    if (!e->passager) LOG(ERROR) << "EcritLigneDevis : line number " << key->numLigne << " refused, not a race";
    return st;
  }
  if (st != B_OK) return e->Echoue(st);
  l->numLigne = key->numLigne;
  l->soin.numSoin = r.soin.numSoin;
  if (GetEtatDevis()->devis2) {
    st = EcritDevis2Ligne(l, key, MODE_LIGNE_NOUVELLE);
    if (st != B_OK) return e->Echoue(st);
  }
  if (obs) {
    st = EcritObsDevisStatut(key, obs, MODE_LIGNE_NOUVELLE);
    if (st != B_OK) return e->Echoue(st);
  }
  return B_OK;
}

/* One try of a new line in one transaction of the record library, the
 * files open before it begins. -> 0 written, else the status with nothing
 * of the line left (unless the try joined a transaction the caller began,
 * whose end or abort is the caller's: *jointe). */
int EssaieNouvelleLigne(LigneDevis *l, DevisKey *key, int ordinalSuitNumero, HGLOBAL obs, EchecLigne *e, int *jointe)
{
  int ost = B_OK;
  std::unique_ptr<BtrObsDevis> textes(obs ? OpenTable<BtrObsDevis>(&ost) : NULL);
  if (obs && !textes) return e->Echoue(ost ? ost : B_TABLE_NOT_OPEN);
  int refus;
  int st = EcritEnTransaction([&] { return EcritPartiesNouvelleLigne(l, key, ordinalSuitNumero, obs, e); }, jointe, &refus);
  if (refus) e->Echoue(st);
  return st;
}

/* A new line of the proposition written whole (line, detail, text) or not
 * at all; a try that another workstation refused is tried again for the
 * patience of a care-line write, then the user decides; a failure is
 * reported once, after the transaction. -> 1/0. */
int EcritNouvelleLigne(LigneDevis *l, const DevisKey *cle, HGLOBAL obs)
{
  const LigneDevis demande = *l;
  const int ordinalSuitNumero = demande.soin.numSoin == -1;
  DWORD debut = ClockTickCount();
  EchecLigne e;
  for (;;) {
    e = EchecLigne();
    *l = demande;
    DevisKey key = *cle;
    int jointe = 0;
    if (EssaieNouvelleLigne(l, &key, ordinalSuitNumero, obs, &e, &jointe) == B_OK) return 1;
    if (jointe || !e.passager) break;
    /* Nothing is held while the user answers. */
    if (!RessaieEcritureSoin(&debut, BtrIsLocked(e.statut))) break;
  }
  *l = demande;
  ErrBtrv(e.statut, DEVIS_FILE);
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
    DevisRec r;
    DevisKey k = key;
    int st = BtrDevisOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, NULL, &r, &k);
    if (st == B_OK) {
      DevisDepuisLigne(l, &key, &r);
      st = BtrDevisOperation(B_UPDATE, NULL, &r, &k);
    }
    if (st == B_OK) EcritDevis2Ligne(l, &key, mode);
    f.Ferme();
    if (st != B_OK) {
      ErrBtrv(st, DEVIS_FILE);
      return 0;
    }
    if (l->obs && withObs) EcritObsDevis(&key, l->obs, mode);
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

int EcritActeMultipleDansDevis(short numDevis, short numProposition, long date, short tooth1, short tooth2,
                               int computed)
{
  NactePara *courant = GetNactePara();
  if ((unsigned char)courant->code[0] != 7 || (unsigned char)courant->marqueMZ[0] <= ' ') return 0;
  const NactePara multiple = *courant;
  OuvertureDevis f;
  if (!f.ok) return 0;
  HCURSOR ancien = SetWaitCursor();
  int16_t cab = CabinetCourant();
  int32_t pat = NumPatientCourant();
  int ordinal = CompteLignesVisiblesProposition(numProposition);
  int ecrites = 0;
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
                   << ecrites << " line(s)";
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

    DevisKey prop = CleDevis(cab, pat, numDevis, numProposition, (int32_t)date, 0);
    DevisRec r;
    prop.numLigne = ProchainNumLigneDevis(&prop, (int32_t)date, 1);
    if ((l.soin2.flags & SOIN2_FLAG_CCAM) && l.soin2.bridge != 'O' && GetClasseCodeProthese(l.soin2.codeCCAM) != 0)
      memcpy((char *)&l.soin + 73, "NNNNR", 6);
    DevisDepuisLigne(&l, &prop, &r);
    int st = InsereLigneDevisNumerotee(&r, (int32_t)date, 1);
    if (st != B_OK) {
      if (obs) GlobalFree(obs);
      f.Ferme();
      SetCursor(ancien);
      ErrBtrv(st, DEVIS_FILE);
      *courant = multiple;
      return ecrites > 0;
    }
    l.numLigne = r.key.numLigne;
    Devis2Rec r2;
    Devis2DepuisLigne(&l, &r.key, &r2);
    r2.soin2.date = r.key.date;
    DevisKey k2 = r.key;
    BtrDevis2Operation(B_INSERT, &r2, &k2);
    if ((acte->flags239 & 0x02) && obs) EcritObsDevis(&r.key, obs, MODE_LIGNE_NOUVELLE);
    ecrites++;
    l.obs = obs;
    int q, t;
    if (GetDevisSchema() && PositionZoneDevis(tooth1, &q, &t)) {
      EtendLigneDevisSchema(&l, numProposition, (short)q, (short)t);
    } else if (obs) {
      GlobalFree(obs);
    }
  }
  f.Ferme();
  *courant = multiple;
  SetCursor(ancien);
  return ecrites > 0;
}
