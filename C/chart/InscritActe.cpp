/* InscritActeSchema: the chosen act becomes a care line of the current
 * patient on the chart's selected tooth, its range or the teeth of a pick. */
#include "C/chart/InscritActe.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/care/DatesTraitement.h"
#include "C/care/FenetreHisto.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Majorations.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"

namespace {

/* What a write that failed answers: the whole-line insert has reported its
 * own status and left nothing of the line. */
const int16_t ECHEC_ECRITURE = (int16_t)B_IO_ERROR;

int16_t Destination(int mode) { return mode == SCHEMA_MODE_PLAN ? DEST_PLAN : DEST_REALISES; }

char TypeLigneMode(int mode)
{
  if (mode == SCHEMA_MODE_INITIAL) return SOIN_TYPE_INITIAL;
  if (mode == SCHEMA_MODE_PLAN) return SOIN_TYPE_PLAN;
  return SOIN_TYPE_REALISE;
}

void CopieDents(soinW *cible, const soinW &source)
{
  cible->masqueDents = source.masqueDents;
  cible->flags = source.flags;
  memcpy(cible->zones, source.zones, sizeof cible->zones);
}

/* The pane's typed observation (a block for the caller), null when empty. */
HGLOBAL ObservationSaisie(HWND pane)
{
  if (!pane || GetLongueurObsActe(pane) <= 0) return NULL;
  return GetObsActeTexte(pane, 0);
}

/* Steps of the entry that run before SOINS.DAT is opened: surcharges, the
 * second act, faces and duration. 0 to go on, else the answer. */
int16_t Questions(HWND chart, UINT message, int mode, int32_t *date, int *demi, int32_t *duree)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  NactePara *acte = GetNactePara();
  if (mode == SCHEMA_MODE_ACTES || mode == SCHEMA_MODE_PLAN) {
    ActiveVoletSaisieEtHistoDent(0);
    if (mode == SCHEMA_MODE_ACTES) {
      HWND pane = GetFenetreSaisieActe();
      HWND page = pane ? GetPageFicheActe(pane, IDC_ONGLET_MAJORATIONS) : NULL;
      const int16_t r = CompleteMajorationsActe(page, chart, chart ? GetDlgItem(chart, IDCANCEL) : NULL, date);
      if (r < 0) {
        ActiveVoletSaisieEtHistoDent(1);
        return r;
      }
    }
    HWND histo = FenetreHistorique();
    *demi = QuestionSecondActe(histo ? histo : chart, acte, Destination(mode), *date);
    ActiveVoletSaisieEtHistoDent(1);
  }
  if (!(acte->flagsDessin & SOIN_FLAG_SANS_DENT) && message == WM_LBUTTONUP) {
    const int regle = RegleFacesActe(acte->codeGraphique & 0xFF, e->PositionCourante.quadrant, e->PositionCourante.dent);
    if (regle == FACES_FIXES) {
      e->FacesActe = FACES_FIXES_VALEUR;
    } else if (regle == FACES_DEMANDEES) {
      uint16_t faces = e->FacesActe;
      if (!ChoixDessinActe(chart, &faces)) return INSCRIT_REFUSE;
      e->FacesActe = faces;
    }
  }
  if (acte->chrono == 'O' && mode == SCHEMA_MODE_ACTES && !ChronometreActe(chart, duree)) return INSCRIT_REFUSE;
  return 0;
}

/* Step 8: the work line's detail from the act, the modifiers chosen before
 * kept unless the teeth come from the tooth page. 1 for a CCAM bis code. */
int PrepareDetail(HWND chart, LigneHisto *ligne, int32_t date, int demi)
{
  const NactePara *acte = GetNactePara();
  const EtatSchemaDentaire *e = GetEtatSchema();
  soinW2 *d = &ligne->soin2;
  char modificateurs[sizeof d->modificateurs];
  memcpy(modificateurs, d->modificateurs, sizeof modificateurs);
  const char association = d->association;
  ligne->soin.numPatient = NumPatientCourant();
  OublieActePrecedent(d);
  d->date = date;
  d->colonneAC = OctetColonneAC(&ligne->soin);
  if (demi) d->flags |= SOIN2_FLAG_DEMI_TARIF;
  d->choixZ = acte->sousTypeZ;
  CCAM_ActP_to_CCAM_Soins2(d, acte);
  if (HWND pane = GetFenetreSaisieActe()) SavePageModificateurs(pane);
  int bis = 0;
  if (d->flags & SOIN2_FLAG_CCAM) {
    char code[8] = {0};
    memcpy(code, d->codeCCAM, 7);
    int32_t trouve = 0;
    CcamCodeExiste(chart, code, date, &trouve);
    if (!trouve) CCAMBis_IsCode(chart, code, &bis);
  }
  if (!e->DentsDepuisPage) {
    memcpy(d->modificateurs, modificateurs, sizeof modificateurs);
    if ((d->association == ' ' || d->association == 0) && association != ' ' && association != 0)
      d->association = association;
  }
  return bis;
}

/* Steps 14 to 19 on the priced line. */
void CompleteLigne(HWND chart, UINT message, int mode, LigneHisto *ligne, int32_t date, int demi, int32_t duree,
                   const LigneHisto *gabarit)
{
  const NactePara *acte = GetNactePara();
  const EtatSchemaDentaire *e = GetEtatSchema();
  soinW *w = GetSoinW();
  w->codeGraphique = acte->codeGraphique;
  w->couleur = acte->couleur;
  w->octet43 = (uint8_t)acte->octet76;
  w->styleDessin = message == WM_LBUTTONUP ? e->FacesActe : acte->styleDessin;
  w->flags = (uint8_t)(acte->flagsDessin & 0x7F);
  if ((acte->flagsDessin & SOIN_FLAG_SANS_DENT) && acte->zonesDefaut[0] && acte->zonesDefaut[1]) {
    w->zones[0] = (uint8_t)acte->zonesDefaut[0];
    w->zones[1] = (uint8_t)acte->zonesDefaut[1];
  }
  if (demi) DemiTarifLigne(w);
  AppliqueDureeLigne(w, duree);
  if (EstLigneRadio(w, &ligne->soin2))
    NumeroteLigneRadio(w, VerifieActeRadioHBQK(ligne->soin2), mode != SCHEMA_MODE_INITIAL);
  w->date = date;
  if (w->type == SOIN_TYPE_REALISE && SansMarqueImpression(w) && TotalLigne(w) == 0) w->type = SOIN_TYPE_REGLE_ZERO;
  w->marqueObs = 'N';
  if (e->DentsDepuisPage) {
    CopieDents(w, gabarit ? gabarit->soin : ligne->soin);
  } else {
    w->masqueDents = gabarit ? gabarit->soin.masqueDents : e->MasqueChoixMultiple;
  }
  if (mode == SCHEMA_MODE_ACTES) {
    ligne->soin = *w;
    Add_MajorationNuit(w, ligne);
  }
  if ((acte->styleMot & 1) && w->zones[0] != 1 && w->zones[0] != 2) {
    memset(w->zones, 0, sizeof w->zones);
    w->zones[0] = AskMaxillaire(chart, date) ? 1 : 2;
  }
}

/* Step 23's detail, completed before the whole-line insert. */
void CompleteDetail(HWND chart, LigneHisto *ligne, int32_t date, const LigneHisto *gabarit, LigneHisto *aCompleter)
{
  const NactePara *acte = GetNactePara();
  soinW2 *d = &ligne->soin2;
  CompleteTexteEtPlafondDetail(ligne, acte, date);
  d->masqueLactees = gabarit ? gabarit->soin2.masqueLactees : GetMasqueDentsLactees();
  if (aCompleter) aCompleter->soin2.masqueLactees = d->masqueLactees;
  ExamineExonerationTO(chart, &ligne->soin, d);
  d->octet74 = (uint8_t)(d->octet74 & ~0x40);
  if (IsPatientCourantSMG()) d->octet74 |= 0x40;
}

/* Step 25: the new line placed on the chart with its detail. */
void PlaceLigne(HWND schema, int mode, const LigneHisto *ligne, int avecDetail)
{
  int ouvert2 = 0;
  if (avecDetail && OpenBtrSoin2()) ouvert2 = 1;
  *GetSoinW() = ligne->soin;
  if (ouvert2 && GetSoinW2()) *GetSoinW2() = ligne->soin2;
  if (AjouteLigneSaisieSchema(schema, mode, ouvert2, 0) && schema) UpdateWindow(schema);
  if (ouvert2) CloseBtrSoin2();
}

}  // namespace

void ActiveVoletSaisieEtHistoDent(int active)
{
  HWND pane = GetFenetreSaisieActe();
  if (pane && IsWindowVisible(pane)) EnableWindow(pane, active ? TRUE : FALSE);
  if (HWND histo = GetFenetreHistoDent()) EnableWindow(histo, active ? TRUE : FALSE);
}

void RafraichitListesHistoSchema(HWND schema)
{
  const int mode = GetModeListeSchema(schema);
  if (mode == SCHEMA_MODE_ACTES || mode == SCHEMA_MODE_PLAN) RafraichitListeHistoCourante();
  if (mode == SCHEMA_MODE_INITIAL) return;
  if (HWND histo = FenetreHistorique()) RafraichitFenetreHisto(histo, mode == SCHEMA_MODE_PLAN);
}

int16_t InscritActeSchema(HWND schema, UINT message, int mode, LigneHisto *aCompleter, const LigneHisto *gabarit)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  NactePara *acte = GetNactePara();
  HWND chart = GetChartWindow();
  const int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;

  /* 1. refusals */
  if (!e->SaisieActeOuverte || e->CodeGraphiqueActe < 0) return INSCRIT_REFUSE;
  if (!PositionValide(q, t)) return INSCRIT_REFUSE;
  if ((acte->codeGraphique & 0xFF) == CODE_GRAPHIQUE_LACTEE && t >= 5) return INSCRIT_REFUSE;

  /* 2. date and the two tooth texts */
  int32_t date = DateOuAujourdhui(chart ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0);
  const int dent1 = NumDentPosition(q, t);
  const PositionSchema16 fin = e->PositionFinPlage;
  const int plage = PositionValide(fin.quadrant, fin.dent) && (fin.quadrant != q || fin.dent != t);
  const int dent2 = plage ? NumDentPosition(fin.quadrant, fin.dent) : 0;
  char texte1[3] = {0}, texte2[3] = {0};
  if (!(acte->flagsDessin & SOIN_FLAG_SANS_DENT)) {
    snprintf(texte1, sizeof texte1, "%2.2d", dent1);
    snprintf(texte2, sizeof texte2, "%2.2d", dent2);
  }

  /* 3-5. the questions before anything is written */
  int demi = 0;
  int32_t duree = 0;
  if (int16_t r = Questions(chart, message, mode, &date, &demi, &duree)) return r;

  /* 6. the observation typed in the pane */
  HGLOBAL obs = ObservationSaisie(GetFenetreSaisieActe());

  /* 7. the quote */
  if (mode == SCHEMA_MODE_DEVIS) {
    const int16_t r = InscritActeDevisSchema(chart, message, dent1, dent2, (acte->flags239 & 2) ? obs : NULL, gabarit);
    if (obs) GlobalFree(obs);
    return r;
  }

  LigneHisto *ligne = GetLigneHistoCourante();
  int bis = 0;
  if (mode != SCHEMA_MODE_INITIAL) bis = PrepareDetail(chart, ligne, date, demi);

  /* 9. SOINS.DAT and the line's start */
  int ouvert = 0;
  if (!OuvreSoinSiBesoin(1, &ouvert)) {
    if (obs) GlobalFree(obs);
    return INSCRIT_REFUSE;
  }
  HCURSOR curseur = SetWaitCursor();
  int16_t resultat = INSCRIT_REFUSE;
  HGLOBAL obsActe = NULL;
  soinW *w = GetSoinW();
  const soinW codageLigne = ligne->soin;
  memset(w, 0, sizeof *w);
  w->date = date;
  const int ccam = (ligne->soin2.flags & SOIN2_FLAG_CCAM) != 0;
  char codeCCAM[8] = {0};
  memcpy(codeCCAM, ligne->soin2.codeCCAM, 7);

  /* 10. the bridge mark */
  if (ccam) {
    const char m = MarqueBridgeLigne(chart, codeCCAM, date, mode == SCHEMA_MODE_PLAN);
    if (m) ligne->soin2.bridge = m;
  }

  /* 11-12. the teeth, then the price */
  {
    char z[4] = {texte1[0], texte1[1], texte2[0], texte2[1]};
    if (e->DentsDepuisPage) {
      const soinW &source = gabarit ? gabarit->soin : codageLigne;
      CopieDents(w, source);
      for (int i = 0; i < 4; i++) z[i] = (char)source.zones[i];
    }
    const int bridge = ligne->soin2.bridge == 'O';
    if (!ActP_to_histo(chart, acte, w, &ligne->soin2, z[0], z[1], z[2], z[3], (unsigned char)TypeLigneMode(mode),
                       bridge, 0))
      goto fin;
    ligne->soin2.colonneAC = OctetColonneAC(w);
    if (ProcessingQualificatifDepG(&ligne->soin2, w) != 0) goto fin;
  }
  /* 13. the bridge follow-up */
  if (Dadodor_TestSuiviBridge(chart, w))
    ligne->soin2.reponseBridge = AskQuestionId(chart, IDS_SUIVI_BRIDGE, 0) ? 'O' : 'N';

  /* 14-19 */
  CompleteLigne(chart, message, mode, ligne, date, demi, duree, gabarit);
  /* 20. what the caller's line receives */
  if (aCompleter) {
    aCompleter->soin.type = w->type;
    CopieDents(&aCompleter->soin, *w);
  }
  /* 21. the CCAM checks */
  if (ccam && !bis) {
    const int r = ControleCCAMSchema(chart, mode == SCHEMA_MODE_ACTES, w, &ligne->soin2);
    if (r) {
      RazChampsCCAMSoin2(&ligne->soin2, 1);
      resultat = (int16_t)r;
      goto fin;
    }
  }
  /* 22. a bridge code without its conditions is not refunded */
  if (ccam && ligne->soin2.bridge != 'O' && GetClasseCodeProthese(codeCCAM) != 0) {
    memcpy(w->depassement, "NR", 3);
    memset(w->impression, 'N', sizeof w->impression);
  }

  /* 23. the whole line: SOINS.DAT, its detail and its observation, or none */
  ligne->soin = *w;
  if (mode != SCHEMA_MODE_INITIAL) CompleteDetail(chart, ligne, date, gabarit, aCompleter);
  {
    HGLOBAL texte = NULL;
    if (acte->flags239 & 1) texte = obs ? obs : (obsActe = ObservationDeLActe(acte));
    if (!InsereLigneSoin(ligne, texte, 0)) {
      resultat = ECHEC_ECRITURE;
      goto fin;
    }
  }
  *w = ligne->soin;
  if (mode != SCHEMA_MODE_INITIAL) RapporteActe(ligne);
  if (mode == SCHEMA_MODE_ACTES) {
    ligne->soin2.stockGere = StockApi17(chart, w) ? 'O' : 'N';
    w->marqueObs = ObsSoinExists(w) ? 'O' : 'N';
    if (w->marqueObs == 'O') e->NoteDent[IndexModeSchema(mode)][q][t] = 1;
    ligne->soin.marqueObs = w->marqueObs;
  }
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  ouvert = 0;

  /* 25-26. the chart and the history; the rebuild resets the chart state,
   * and the act chosen in the pane stays chosen on the tooth just entered */
  PlaceLigne(schema, mode, ligne, mode != SCHEMA_MODE_INITIAL);
  RazChampsCCAMSoin2(&ligne->soin2, 1);
  {
    const NactePara garde = *acte;
    const int16_t code = e->CodeGraphiqueActe;
    RafraichitVuesHisto();
    *acte = garde;
    e->CodeGraphiqueActe = code;
    e->PositionCourante = PositionSchema32{q, t};
  }
  if (mode != SCHEMA_MODE_INITIAL) MajDatesTraitementPatient(mode == SCHEMA_MODE_PLAN, date);
  RafraichitListesHistoSchema(schema);
  resultat = INSCRIT_FAIT;
  LOG(INFO) << "InscritActeSchema : " << std::string(acte->code, 6) << " written, " << date << "/"
            << ligne->soin.numSoin;

fin:
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  if (curseur) SetCursor(curseur);
  if (obs) GlobalFree(obs);
  if (obsActe) GlobalFree(obsActe);
  return resultat;
}
