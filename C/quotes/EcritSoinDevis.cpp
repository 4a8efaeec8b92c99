/* Writing the current parameterised act into a quote proposition
 * (WriteSoinDansDevis): the act is coded with the care history's rules,
 * completed with the quote's own figures and written as a new line, then
 * placed on the chart's quote. */
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoin.h"
#include "C/care/InscriptionSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLaterDevis.h"
#include "C/chart/ChartWindows.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "C/quotes/SaisieDevis.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/QuotesIds.h"

namespace {

/* 1 when a DEVIS.DAT line of the proposition has the status 'V'. */
int PropositionValideeDansFichiers(int16_t numDevis, int16_t numProposition)
{
  int dejaOuvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  int16_t cab = CabinetCourant();
  int32_t pat = NumPatientCourant();
  DevisKey k = CleDevis(cab, pat, numDevis, numProposition, 0, 0);
  DevisRec r;
  int valide = 0;
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, numProposition)) {
    if (r.soin.type == DEVIS_STATUT_VALIDE) {
      valide = 1;
      break;
    }
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  if (!dejaOuvert) CloseDevisFiles();
  return valide;
}

/* The window of the chart when it is open, for the questions of the rules. */
HWND FenetreSchema(void) { return GetChartWindow(); }

/* Message 313 over the chart, the quote-list window disabled meanwhile. */
void RefuseValidee(void)
{
  HWND liste = GetFenetreListeDevis();
  if (liste) EnableWindow(liste, FALSE);
  ShowMessageId(FenetreSchema(), IDS_DEVIS_PROPOSITION_VALIDEE);
  if (liste) EnableWindow(liste, TRUE);
}

/* Step 9: the bridge mark of a CCAM line by the prosthesis class of its code. */
void MarqueBridge(LigneDevis *l, bool depuisAssistant, const _acteAssistantPatient &a)
{
  if (!(l->soin2.flags & SOIN2_FLAG_CCAM)) return;
  if (depuisAssistant) {
    l->soin2.bridge = a.conditionBridge == 1 ? 'O' : 'N';
    return;
  }
  int classe = GetClasseCodeProthese(l->soin2.codeCCAM);
  if (classe < 1 || classe > 3) return;
  char m = 0;
  if (classe == 2 && GetIndicateurBridgeDevis(l->soin.date, &m) && (m == 'O' || m == 'N')) {
    l->soin2.bridge = m;
    return;
  }
  l->soin2.bridge = DemandeConditionsBridge(FenetreSchema()) ? 'O' : 'N';
}

/* Step 12: the drawing style and marks from the act. */
void StyleDepuisActe(soinW *s, soinW2 *s2, const NactePara *acte, int16_t parametre, int utiliseParametre)
{
  s->codeGraphique = acte->codeGraphique;
  s->couleur = acte->couleur;
  s->octet43 = (uint8_t)acte->octet76;
  s->styleDessin = utiliseParametre ? (uint16_t)parametre : acte->styleDessin;
  uint8_t f = (uint8_t)(s->flags | acte->flagsDessin);
  f = (uint8_t)((f & ~0x40) | (acte->flagsDessin & 0x40));
  s->flags = (uint8_t)(f & ~DEVIS_FLAG_CACHEE);
  s->duree = 0;
  s2->prixUnitaire = 0;
  s->marqueObs = (acte->flags239 & 0x01) ? 'O' : 'N';
}

/* Step 15: the CCAM library's tooth rules; 1 when the line may be written. */
int DentsCompatibles(const LigneDevis *l)
{
  int32_t minimum = 0, valeur = 0;
  int st = Qxbtt_NombreDentsCCAM(FenetreSchema(), l->soin2.codeCCAM, l->soin2.activite, l->soin2.phase, l->soin.date,
                                 &minimum, &valeur);
  if (st != 0) {
    /* The act would otherwise vanish without a word: say why it is not written. */
    LOG(WARNING) << "WriteSoinDansDevis : tooth count query failed, status " << st;
    ShowMessageId(FenetreSchema(), IDS_DEVIS_DENTS_CCAM_INCONNUES);
    return 0;
  }
  return DentsCCAMAcceptees(FenetreSchema(), &l->soin, &l->soin2, minimum);
}

/* Step 20: the tooth-drawing data of an assistant's line. */
void DonneesDessinAssistant(LigneDevis *l, const NactePara *acte, const _acteAssistantPatient &a)
{
  Soin3 s3;
  if (!Soin3Assistant(l->soin, l->soin2, acte, a, &s3)) return;
  LOG(INFO) << "Add Soin3 struct in DEVIS2.DAT";
  l->soin3 = s3;
}

/* Step 22: the coverage marks of a CCAM line. */
void MarquesCouverture(soinW *s, const soinW2 *s2, uint8_t couverture)
{
  if (!(s2->flags & SOIN2_FLAG_CCAM)) return;
  char *p = (char *)s;
  if (couverture == 4) {
    p[73] = 'N';
    p[74] = 'N';
    p[75] = 'N';
    p[76] = 'N';
    p[77] = 'R';
    p[78] = 0;
    return;
  }
  if ((p[76] == 'N' && p[77] == 'R') || (p[76] == 'N' && p[77] == 'P' && p[78] == 'C' && (couverture == 2 || couverture == 3))) {
    p[73] = 'O';
    p[74] = 'N';
    p[75] = 'N';
    memset(p + 76, 0, 5);
    p[76] = 'E';
    p[77] = 'D';
  }
}

/* A quote line on its way to the proposition. */
struct EcritureDevis {
  int16_t numDevis, numProposition;
  HGLOBAL bloc;
  LigneDevis *ligne;
  bool depuisAssistant;
  short quadrant, tooth;
  int resultat;   /* the quote-line writer's */
};

/* The quote's writer of the one road: the line and its detail as completed,
 * written as a new line of the proposition (its observation with it). */
int EcritLigneProposition(const InscriptionSoin &r, LigneHisto *h, HGLOBAL)
{
  EcritureDevis *e = (EcritureDevis *)r.contexte;
  LigneDevis &l = *e->ligne;
  l.soin = h->soin;
  l.soin2 = h->soin2;
  *(LigneDevis *)GlobalLock(e->bloc) = l;
  GlobalUnlock(e->bloc);
  LOG(INFO) << "WriteSoinDansDevis : Write line";
  e->resultat = EcritLigneDevis(e->numDevis, e->numProposition, e->bloc, 0, MODE_LIGNE_NOUVELLE, l.obs != NULL);
  l = *(LigneDevis *)GlobalLock(e->bloc);
  GlobalUnlock(e->bloc);
  return e->resultat != 0;
}

/* The quote's refresh: the written line placed on the chart's quote; its
 * observation then belongs to the chart, else it is freed. */
void PlaceLigneProposition(const InscriptionSoin &r, const LigneHisto &)
{
  EcritureDevis *e = (EcritureDevis *)r.contexte;
  LigneDevis &l = *e->ligne;
  if (GetDevisSchema() && (!e->depuisAssistant || FenetreSchema())) {
    EtendLigneDevisSchema(&l, e->numProposition, e->quadrant, e->tooth);
  } else if (l.obs) {
    GlobalFree(l.obs);
  }
  l.obs = NULL;
}

/* The quadrant and tooth index of a tooth, deciduous teeth on their
 * permanent position (-1 and -1 when it is none). */
void PositionDent(int dent, short *q, short *t)
{
  int qq, tt;
  if (PositionZoneDevis(dent, &qq, &tt)) {
    *q = (short)qq;
    *t = (short)tt;
  } else {
    *q = -1;
    *t = -1;
  }
}

}  // namespace

void FiguresCoutLigneDevis(LigneDevis *l, const NactePara *acte)
{
  if (!ReadActeParact2(CabinetCourant(), acte)) return;
  const ActeParact2Rec *c = GetActeParact2();
  sclient patient;
  Dedod_RemplitAgregat(NumPatientCourant(), &patient);
  const int32_t *v = c->ventilation; /* +16 .. +40 */
  if (Dedod_IsPatientCMUALaDate(patient, l->date)) {
    l->couts[1] = v[2];
    l->couts[2] = v[4];
  } else {
    l->couts[1] = v[1];
    l->couts[2] = v[3];
  }
  l->couts[0] = v[0];
  l->coutFab = c->charges;
  l->marqueCout = (uint8_t)c->flag265;
}

int IsPropositionDevisValidee(int16_t numDevis, int16_t numProposition)
{
  DevisSchema *s = GetDevisSchema();
  if (s && s->numDevis == numDevis) return GetPropositionValidee(numProposition);
  return PropositionValideeDansFichiers(numDevis, numProposition);
}

int WriteSoinDansDevis(int16_t numDevis, int16_t numProposition, int16_t dent, int16_t dent2, soinW *soin,
                       int16_t parametreDessin, int utiliseParametreDessin, unsigned long, HGLOBAL observation,
                       bool depuisAssistant, const _acteAssistantPatient &a)
{
  /* The observation belongs to the line from here on: every refusal frees it. */
  struct Obs {
    HGLOBAL h;
    ~Obs()
    {
      if (h) GlobalFree(h);
    }
  } obs = {observation};

  HWND owner = GetFenetreListeDevis();
  NactePara *acte = GetNactePara();
  const PackedDate aujourdhui = TodayPacked();
  char codeCCAM[8] = {0};
  memcpy(codeCCAM, acte->codeCCAM, 7);
  const int multiple = (unsigned char)acte->code[0] == 7;
  int ccam = acte->code[0] != ' ' && acte->code[0] != 0 && Dadodor_IsActeCCAMALaDate(owner, acte, aujourdhui);
  int bis = !ccam && CCAMBis_IsCode(owner, codeCCAM, NULL);

  if (!multiple) {
    char lettres[6] = {0};
    memcpy(lettres, acte->lettreCle, 5);
    int32_t trouve = 0;
    int connu;
    if (ccam) connu = (CcamCodeExiste(owner, codeCCAM, aujourdhui, &trouve) && trouve) || ReadCodeSS(lettres);
    else connu = bis || ReadCodeSS(lettres);
    if (!connu) {
      ShowMessageId(owner, IDS_DEVIS_CODE_INCONNU);
      return 0;
    }
  }

  if (numProposition < 1 || numProposition > NB_PROPOSITIONS) return 0;
  if (IsPropositionDevisValidee(numDevis, numProposition)) {
    RefuseValidee();
    return 0;
  }

  if (multiple) {
    LOG(INFO) << "WriteSoinDansDevis : ajoute_multi_ligne";
    int r = EcritActeMultipleDansDevis(numDevis, numProposition, a.date, dent, dent2, depuisAssistant);
    if (r && GetDevisSchema()) GetDevisSchema()->numDevis = numDevis;
    return r;
  }

  HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
  if (!bloc) return 0;
  LigneDevis l;
  memset(&l, 0, sizeof l);
  HWND histo = GetAppHandles()->hPanes[APP_PANE_HISTO];
  l.calcule = depuisAssistant && !(histo && IsWindowVisible(histo)) ? 'O' : 'N';

  /* 7. the care line, its dates and position */
  if (soin) l.soin = *soin;
  l.soin.date = aujourdhui;
  l.soin2.date = aujourdhui;
  l.date = a.date;
  short quadrant, tooth;
  PositionDent(dent, &quadrant, &tooth);

  /* 8. the CCAM detail */
  CCAM_ActP_to_CCAM_Soins2(&l.soin2, acte);
  if ((ccam || bis) && l.soin2.association == 0) l.soin2.association = '4';

  /* 9-11. bridge conditions, then the one road of a care line: priced
   * with the care history's rules, the assistant's fee */
  MarqueBridge(&l, depuisAssistant, a);
  InscriptionSoin r;
  r.fenetre = GetFocus();
  r.destination = DEST_DEVIS;
  r.acte = acte;
  r.date = aujourdhui;
  r.type = 68;
  ZonesActeDevis(l.soin.zones, r.dents);
  r.bridge = a.conditionBridge == 1;
  r.cmuParAppelant = a.codeSoin3 != 4 && IsPatientCourantC2S(GetSoinW()->date);
  r.regles = INSCRIPTION_HONORAIRE;
  r.honoraire = a.honoraire;
  {
    LigneHisto h;
    memset(&h, 0, sizeof h);
    h.soin = l.soin;
    h.soin2 = l.soin2;
    const char bridge = l.soin2.bridge;
    if (PrepareInscriptionSoin(r, &h) != INSCRIPTION_PRETE) {
      GlobalFree(bloc);
      return 0;
    }
    l.soin = h.soin;
    l.soin2 = h.soin2;
    /* The line's date is the caller's (the rules do not set it). */
    l.soin.date = aujourdhui;
    if (bridge) l.soin2.bridge = bridge;
  }

  /* 12. the act's drawing style */
  StyleDepuisActe(&l.soin, &l.soin2, acte, parametreDessin, utiliseParametreDessin);

  /* 13. tooth coding: no tooth, or a whole arch */
  if (acte->flagsDessin & 0x08) {
    l.soin.flags = (uint8_t)((l.soin.flags | 0x08) & ~(DEVIS_FLAG_PLAGE | DEVIS_FLAG_MASQUE));
    l.soin.masqueDents = 0;
  } else if ((Dadodor_IsActeCCAMALaDate(owner, acte, l.soin.date) || bis) && (acte->styleMot & 1)) {
    /* The arch: asked on the chart; the assistant gave it in the zone byte. */
    if (!depuisAssistant) l.soin.zones[0] = AskMaxillaire(FenetreSchema(), l.soin.date) ? 1 : 2;
    else if (soin) l.soin.zones[0] = soin->zones[0];
    l.soin.zones[1] = l.soin.zones[2] = l.soin.zones[3] = 0;
    l.soin.flags = (uint8_t)(l.soin.flags & ~(DEVIS_FLAG_PLAGE | DEVIS_FLAG_MASQUE));
    l.soin.masqueDents = 0;
  }

  /* 14. a tooth group is placed on its first tooth (wisdom teeth left out) */
  if (IsNumDentGroupe(l.soin.zones[0])) {
    int debut = 0, fin = 0;
    GetdntDebFinDansSextant(l.soin.zones[0], &debut, &fin);
    PositionDent(GetdntExcluantDentsDeSagesse(debut, &l.soin2), &quadrant, &tooth);
  }

  /* 15. the CCAM library's tooth rules */
  if ((l.soin2.flags & SOIN2_FLAG_CCAM) && !(l.soin.flags & 0x08) && !bis && !DentsCompatibles(&l)) {
    GlobalFree(bloc);
    return 0;
  }

  /* 16. element type, prosthesis mark */
  SetMontantKind(&l.soin, *(const int32_t *)acte->elementProthese);
  if (acte->flag191 == 'O') l.soin.octets101[0] = 'O';

  /* 17-18. cost figures, ordinal */
  FiguresCoutLigneDevis(&l, acte);
  l.soin.numSoin = GetDevisSchema() ? CompteLignesVisiblesProposition(numProposition) + 1 : -1;

  /* 19 and 16. the observation: the one given, else the act's own when it
   * asks for it; the materials text goes before it. */
  if (!obs.h && (acte->flags239 & 0x02)) obs.h = ReadObsActeP(CabinetCourant(), acte);
  if (acte->flag224 == 'O') {
    HGLOBAL avec = AjouteMateriauxObs(obs.h, acte->materiaux);
    if (avec) {
      if (obs.h) GlobalFree(obs.h);
      obs.h = avec;
    }
  }

  /* 20. tooth-drawing data of an assistant's line */
  if (depuisAssistant) DonneesDessinAssistant(&l, acte, a);

  /* 21. ceilings, TO exoneration, SMG */
  RecalculePlafondsLigneDevis(&l);
  if (IsPatientCourantSMG()) l.soin2.octet74 |= 0x40;

  /* 22. coverage marks */
  MarquesCouverture(&l.soin, &l.soin2, a.codeCouverture);

  /* 23-24. the line written as a new line of the proposition, then placed
   * on the chart's quote */
  l.obs = obs.h;
  obs.h = NULL;
  EcritureDevis e = {numDevis, numProposition, bloc, &l, depuisAssistant, quadrant, tooth, 0};
  r.regles = 0;
  r.ecriture = EcritLigneProposition;
  r.rafraichissement = PlaceLigneProposition;
  r.contexte = &e;
  LigneHisto h;
  memset(&h, 0, sizeof h);
  h.soin = l.soin;
  h.soin2 = l.soin2;
  h.soin3 = l.soin3;
  if (!EcritInscriptionSoin(r, &h) && l.obs) GlobalFree(l.obs);
  GlobalFree(bloc);

  /* 25. the chart's quote now shows this quote */
  if (GetDevisSchema()) GetDevisSchema()->numDevis = numDevis;
  return e.resultat;
}
