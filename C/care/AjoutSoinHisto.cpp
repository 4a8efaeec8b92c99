/* The history road: the act typed in the care-history window's entry
 * fields (date 312, teeth 313 and 314, code 315, bridge mark 411) becomes a
 * care line of the current patient; and the surcharge acts chosen with it. */
#include "C/care/AjoutSoin.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/care/CareServices.h"
#include "C/care/LibellesActe.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "res/CareIds.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/qxbtrcl/BtrCodes.h"

namespace {

/* The answer of a line that could not be written: the whole-line insert
 * reports its own status and leaves nothing. */
const int ECHEC_ECRITURE = B_IO_ERROR;

/* Two characters of a field, upper-cased, zero when missing. */
void LitDeuxCaracteres(HWND window, int id, char out[3])
{
  char texte[16] = {0};
  GetDlgItemTextA(window, id, texte, sizeof texte);
  out[0] = (char)toupper((unsigned char)texte[0]);
  out[1] = texte[0] ? (char)toupper((unsigned char)texte[1]) : 0;
  out[2] = 0;
}

/* A two-digit tooth number of a field, else 0. */
int NumeroDent(const char c[3])
{
  if (!isdigit((unsigned char)c[0]) || !isdigit((unsigned char)c[1])) return 0;
  const int n = (c[0] - '0') * 10 + (c[1] - '0');
  int q, t, lactee;
  return DecodeNumDent(n, &q, &t, &lactee) ? n : 0;
}

void CopieCodage(soinW *cible, const soinW &source, int ajouteFlags)
{
  cible->masqueDents = source.masqueDents;
  cible->flags = ajouteFlags ? (uint8_t)(cible->flags | source.flags) : source.flags;
  memcpy(cible->zones, source.zones, sizeof cible->zones);
}

/* The field's code trimmed and blank-padded to 6. */
void CodeSaisi(HWND window, const char *code, char out[7])
{
  char texte[16] = {0};
  if (code && code[0]) strncpy(texte, code, 15);
  else GetDlgItemTextA(window, IDC_HISTO_CODE, texte, 7);
  char net[16];
  CopieChampTrim(texte, 15, net);
  snprintf(out, 7, "%-6.6s", net);
}

int EstProtheseCCAM(const NactePara *acte) { return GetClasseCodeProtheseActeP(*acte) != 0; }

}  // namespace

void RapporteActe(const LigneHisto *ligne)
{
  char cle[8] = {0};
  if (ligne->soin2.flags & SOIN2_FLAG_CCAM) memcpy(cle, ligne->soin2.codeCCAM, 7);
  else Dedod_CodeActeNgap(ligne->soin.lettreCle, ligne->soin.lettreCle[4] /* byte 68 */, cle);
  Dadodor_RapportActe(ligne->soin.numSoin, cle, ligne->soin.date, ligne->soin.numPatient, CabinetCourant(), 0,
                      (int32_t)TotalLigne(&ligne->soin));
}

int AjouteActeHistorique(HWND window, int16_t destination, int chargeParCode, HGLOBAL obs, int dentsLigne, int32_t,
                         soinW *echo, const soinW *sourceDents, const char *code, int rafraichit)
{
  HGLOBAL obsActe = NULL;
  HCURSOR curseur = NULL;
  int ouvert = 0, resultat = -1;
  NactePara *acte = GetNactePara();
  LigneHisto *ligne = GetLigneHistoCourante();
  soinW *w = GetSoinW();
  char dent1[3], dent2[3];
  int32_t date = 0, duree = 0;
  int demi = 0, n1 = 0, n2 = 0;
  int16_t numDent = 0;
  char type;
  soinW codageLigne;
  int avecDetail = 0;

  /* 1. the act */
  if (chargeParCode) {
    char c[7];
    CodeSaisi(window, code, c);
    if (LoadActeParaByCode(c) != 0) {
      resultat = 0;
      goto fin;
    }
  }
  if (!ligne) goto fin;
  /* 2-3. the teeth source; the bridge mark box */
  if (sourceDents) {
    ligne->soin.type = sourceDents->type;
    CopieCodage(&ligne->soin, *sourceDents, 1);
  }
  codageLigne = ligne->soin;
  if (EstProtheseCCAM(acte)) {
    HWND boite = GetDlgItem(window, IDC_HISTO_BRIDGE);
    if (boite && IsWindowVisible(boite) && IsWindowEnabled(boite))
      ligne->soin2.bridge = IsDlgButtonChecked(window, IDC_HISTO_BRIDGE) == BST_CHECKED ? 'O' : 'N';
  }
  /* 4. date and tooth fields */
  date = DateOuAujourdhui(GetDlgItemDate(window, IDC_HISTO_DATE));
  LitDeuxCaracteres(window, IDC_HISTO_DENT1, dent1);
  LitDeuxCaracteres(window, IDC_HISTO_DENT2, dent2);
  numDent = (int16_t)NumeroDent(dent1);

  /* 5. surcharges, second act, stopwatch */
  if (destination != DEST_INITIAL) {
    if (destination == DEST_REALISES && (CompleteMajorationsActe(0, window, window, &date) & 0x8000)) {
      FillHistoDentList(numDent);
      FocusDlgItem(window, IDC_HISTO_CODE);
      goto fin;
    }
    demi = QuestionSecondActe(window, acte, destination, date);
    if (acte->chrono == 'O' && destination == DEST_REALISES && !ChronometreActe(window, &duree)) {
      FillHistoDentList(numDent);
      goto fin;
    }
  }

  /* 6. the detail */
  OublieActePrecedent(&ligne->soin2);
  CCAM_ActP_to_CCAM_Soins2(&ligne->soin2, acte);
  ligne->soin2.date = date;
  ligne->soin2.choixZ = acte->sousTypeZ;
  if (demi) ligne->soin2.flags |= SOIN2_FLAG_DEMI_TARIF;
  ligne->soin2.masqueLactees = sourceDents ? ligne->soin2.masqueLactees : GetMasqueDentsLactees();

  /* 7. care number */
  if (!OuvreSoinSiBesoin(1, &ouvert)) goto fin;
  curseur = SetWaitCursor();
  memset(w, 0, sizeof *w);
  w->date = date;
  w->numSoin = ProchainNumSoin(date);

  /* 8. the line */
  if (dentsLigne) CopieCodage(w, codageLigne, 0);
  type = TypeLigneDestination(acte, destination);
  {
    const char z1 = dentsLigne ? (char)w->zones[0] : dent1[0], z2 = dentsLigne ? (char)w->zones[1] : dent1[1];
    const char z3 = dentsLigne ? (char)w->zones[2] : dent2[0], z4 = dentsLigne ? (char)w->zones[3] : dent2[1];
    /* the mark read from box 411 is handed over: the pricing would otherwise reset it to 'N' */
    const int bridge = ligne->soin2.bridge == 'O';
    if (!ActP_to_histo(window, acte, w, &ligne->soin2, z1, z2, z3, z4, (unsigned char)type, bridge, 0)) goto fin;
  }
  w->numPatient = NumPatientCourant();
  ligne->soin2.colonneAC = OctetColonneAC(w);
  /* 9. the expense qualifier */
  if (ProcessingQualificatifDepG(&ligne->soin2, w) == -1) goto fin;

  /* 10. bridge follow-up, half price, duration, radiograph number */
  if (Dadodor_TestSuiviBridge(window, w))
    ligne->soin2.reponseBridge = AskQuestionId(window, IDS_SUIVI_BRIDGE, 0) ? 'O' : 'N';
  if (demi) DemiTarifLigne(w);
  AppliqueDureeLigne(w, duree);
  if (memcmp(w->lettreCle, "CHR", 3) != 0 && EstLigneRadio(w, &ligne->soin2))
    NumeroteLigneRadio(w, VerifieActeRadioHBQK(ligne->soin2), destination == DEST_REALISES);

  /* 11. zones of the tooth fields */
  w->marqueObs = 'N';
  n1 = NumeroDent(dent1);
  n2 = NumeroDent(dent2);
  w->zones[0] = n1 ? (uint8_t)n1 : (uint8_t)dent1[0];
  w->zones[1] = n1 ? 0 : (uint8_t)dent1[1];
  w->zones[2] = n2 ? (uint8_t)n2 : (uint8_t)dent2[0];
  w->zones[3] = n2 ? 0 : (uint8_t)dent2[1];
  if (n1 && n2) w->flags = (uint8_t)((w->flags | 0x04) & ~0x10);
  w->masqueDents = 0;

  /* 12. night surcharge; a performed line of no amount is settled */
  ligne->soin = *w;
  if (destination == DEST_REALISES) Add_MajorationNuit(w, ligne);
  if (w->type == SOIN_TYPE_REALISE && SansMarqueImpression(w) && TotalLigne(w) == 0) w->type = SOIN_TYPE_REGLE_ZERO;

  /* 13. default zones, the current line's coding, the jaw */
  if ((acte->flagsDessin & 0x08) && acte->zonesDefaut[0] && acte->zonesDefaut[1]) {
    w->zones[0] = (uint8_t)acte->zonesDefaut[0];
    w->zones[1] = (uint8_t)acte->zonesDefaut[1];
  }
  if (dentsLigne) CopieCodage(w, codageLigne, 0);
  if ((acte->styleMot & 1) && w->zones[0] != 1 && w->zones[0] != 2) {
    memset(w->zones, 0, sizeof w->zones);
    w->zones[0] = AskMaxillaire(window, date) ? 1 : 2;
  }
  /* 14. echo */
  if (echo) {
    echo->type = w->type;
    CopieCodage(echo, *w, 0);
  }
  /* 15. a CCAM prosthesis without bridge mark is not refunded */
  if ((ligne->soin2.flags & SOIN2_FLAG_CCAM) && EstProtheseCCAM(acte) && ligne->soin2.bridge != 'O') {
    memset(w->depassement, ' ', sizeof w->depassement);
    memcpy(w->depassement, "NR", 2);
    memset(w->impression, 'N', sizeof w->impression);
  }

  /* 17 (the detail completed before the write, so that line, detail and
   * observation go in as one) */
  ligne->soin = *w;
  avecDetail = w->type != SOIN_TYPE_INITIAL; /* an initial-state line has no detail */
  if (avecDetail) {
    CompleteTexteEtPlafondDetail(ligne, acte, date);
    if (StockApi24(window, acte)) GetNumerosLignesSelectionnees(window, ligne->soin2.tracabilite);
    ExamineExonerationTO(window, w, &ligne->soin2);
    ligne->soin = *w;
  }
  /* 16. the whole line */
  obsActe = obs ? NULL : ObservationDeLActe(acte);
  if (!InsereLigneSoin(ligne, obs ? obs : obsActe, 0)) {
    resultat = ECHEC_ECRITURE;
    goto fin;
  }
  if (avecDetail) RapporteActe(ligne);
  /* 18. stock and sterilisation */
  if (destination == DEST_REALISES) ligne->soin2.stockGere = StockApi17(window, &ligne->soin) ? 'O' : 'N';
  RazChampsCCAMSoin2(&ligne->soin2, 1);
  RazCodageDentsLigne(ligne);
  /* 19. refresh */
  if (rafraichit) {
    RafraichitVuesHisto();
    FinAjoutActe(destination, date, numDent);
  }
  resultat = AJOUT_ACTE_FAIT;

fin:
  if (obs) GlobalFree(obs);
  if (obsActe) GlobalFree(obsActe);
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  if (curseur) SetCursor(curseur);
  return resultat;
}

static SourceActesMajoration g_sourceMajorations = GetActesSelectionMajoration;

void SetSourceActesMajoration(SourceActesMajoration source)
{
  g_sourceMajorations = source ? source : GetActesSelectionMajoration;
}

void AjouteActesAssocies(HWND window, NactePara principal, const soinW *sourceDents, int16_t destination)
{
  int32_t n = 0;
  HGLOBAL bloc = NULL;
  if (!g_sourceMajorations(&n, &bloc) || n < 1 || !bloc) return;
  const uint8_t *entrees = (const uint8_t *)GlobalLock(bloc);
  if (!entrees) return;
  for (int32_t i = 0; i < n; i++) {
    const uint8_t *e = entrees + 28 * i;
    char codeCCAM[22] = {0}, codeActe[8] = {0};
    memcpy(codeCCAM, e, 21);
    memcpy(codeActe, e + 21, 7);
    if (ConstruitActeAssocie(window, codeCCAM, codeActe, principal))
      AjouteActeHistorique(window, destination, 0, NULL, 1, 0, NULL, sourceDents, "", 1);
  }
  GlobalUnlock(bloc);
}
