/* The radiograph act of an image (AjouteActeRadio) and its care line
 * (InsereActeRadioHisto). The radiograph number of the label is taken with
 * the practice's counter in one locked step (PrendNumerosRadio), so that two
 * workstations coding images at once never give one number twice. */
#include "C/care/ActeRadio.h"

#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/care/CareServices.h"
#include "C/care/InscriptionSoin.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"

#include <stdio.h>
#include <string.h>

enum {
  CONSTW_CODE_RADIO = 418,          /* standard radiograph code (6) */
  CONSTW_CODE_RADIO_REDUIT = 462,   /* reduced (panoramic) radiograph code (6) */
  CONSTW_CODE_RADIO_SECOND = 502,   /* second radiograph code (6) */
};


/* The act's own observation, the caller's text after one blank (a block
 * for the caller to free, null for none). */
static HGLOBAL ObservationRadio(const NactePara *acte, const char *texte)
{
  HGLOBAL obs = ObservationDeLActe(acte);
  if (!texte || !texte[0]) return obs;
  size_t avant = 0;
  if (obs) {
    const char *t = (const char *)GlobalLock(obs);
    avant = t ? strlen(t) : 0;
    GlobalUnlock(obs);
  }
  HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, avant + strlen(texte) + 2);
  if (bloc) {
    char *d = (char *)GlobalLock(bloc);
    if (obs && avant) {
      const char *t = (const char *)GlobalLock(obs);
      memcpy(d, t, avant);
      GlobalUnlock(obs);
      d[avant++] = ' ';
    }
    strcpy(d + avant, texte);
    GlobalUnlock(bloc);
  }
  if (obs) GlobalFree(obs);
  return bloc;
}

int32_t InsereActeRadioHisto(int16_t valeur, int zone1, int zone2, const char *texte)
{
  NactePara *acte = GetNactePara();
  LigneHisto *ligne = GetLigneHistoCourante();
  if (!ligne) return B_IO_ERROR;

  HWND chart = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  int32_t date = chart && IsWindow(chart) ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0;
  date = DateOuAujourdhui(date);

  const soinW codageLigne = ligne->soin;
  memset(&ligne->soin, 0, sizeof ligne->soin);
  ligne->soin.date = date;
  ligne->soin.numSoin = ProchainNumSoin(date);
  OublieActePrecedent(&ligne->soin2);
  CCAM_ActP_to_CCAM_Soins2(&ligne->soin2, acte);
  ligne->soin2.date = date;
  ligne->soin2.masqueLactees = GetMasqueDentsLactees();

  /* priced once, numbered, written whole; the caller refreshes the views
   * once SOINS.DAT is closed */
  InscriptionSoin r;
  r.acte = acte;
  r.date = date;
  r.type = (unsigned char)SOIN_TYPE_REALISE;
  r.dents[0] = zone1 ? (char)('0' + zone1) : ' ';
  r.dents[1] = zone2 ? (char)('0' + zone2) : ' ';
  r.dents[2] = r.dents[3] = ' ';
  r.regles = INSCRIPTION_IDENTITE | INSCRIPTION_RADIO | INSCRIPTION_FILMS | INSCRIPTION_DETAIL | INSCRIPTION_RAPPORT |
             INSCRIPTION_STOCK | INSCRIPTION_STOCK_MARQUE | INSCRIPTION_RAZ_CODAGE;
  r.numeroteRadio = 1;
  r.films = valeur;
  soinW sansMasque;
  memset(&sansMasque, 0, sizeof sansMasque);
  r.codage = &sansMasque;
  r.masqueSeul = 1;
  if (PrepareInscriptionSoin(r, ligne) != INSCRIPTION_PRETE) {
    ligne->soin = codageLigne;
    return B_IO_ERROR;
  }
  HGLOBAL obs = ObservationRadio(acte, texte);
  r.observation = obs;
  const int ok = EcritInscriptionSoin(r, ligne);
  if (obs) GlobalFree(obs);
  if (!ok) return B_IO_ERROR;
  /* the stock answer of the line as written (the detail's stock mark
   * outlives its CCAM fields), its date kept for the caller */
  const int stock = ligne->soin2.stockGere == 'O';
  ligne->soin.date = date;
  return (int32_t)((uint32_t)stock << 16);
}

int AjouteActeRadio(int16_t n, int reduit, const char *libelle, uint8_t choix)
{
  uint8_t cabinet[CONSTW_RECORD_SIZE] = {};
  ReadConstWInto(CabinetCourant(), cabinet);
  int offset = reduit ? CONSTW_CODE_RADIO_REDUIT : (choix == 2 ? CONSTW_CODE_RADIO_SECOND : CONSTW_CODE_RADIO);
  char brut[7] = {}, net[8] = {};
  memcpy(brut, cabinet + offset, 6);
  CopieChampTrim(brut, 6, net);
  if (!net[0] && (reduit || choix)) {
    MessageTexteId(NULL, IDS_CODES_RADIO_MANQUANTS, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  char code[8];
  snprintf(code, sizeof code, "%-6.6s", net);
  if (LoadActeParaByCode(code) != 0) return 0;

  /* the chart's tooth: quadrant 1..8 (deciduous 5..8), tooth 1..8, 0 for none */
  int32_t q = -1, t = -1;
  GetPositionCourante(&q, &t);
  if (q >= 4 && q <= 7) q -= 4;
  if (q >= 0 && q <= 3) {
    int decale = t >= 0 && t < 8 ? GetDecalageDentLactee(q, t) : -1;
    if (decale > 0) q += 4;
  }
  int quadrant = q >= 0 && q < 8 ? q + 1 : 0, dent = t >= 0 && t < 8 ? t + 1 : 0;

  int ouvert = 0;
  if (!OuvreSoinSiBesoin(1, &ouvert)) return -1;
  HCURSOR curseur = SetWaitCursor();
  int32_t reponse = InsereActeRadioHisto(n, quadrant, dent, libelle);
  int status = (int16_t)(reponse & 0xFFFF);
  const LigneHisto *ligne = GetLigneHistoCourante();
  const int32_t date = ligne ? ligne->soin.date : 0;
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  if (status != 0) {
    SetCursor(curseur);
    if (status != B_IO_ERROR) ErrBtrv(status, "%sSOINS.DAT");   /* the whole-line insert reported its own */
    return status;
  }
  RafraichitVuesHisto();
  FinAjoutActe(DEST_REALISES, date, (int16_t)(quadrant * 10 + dent));
  SetCursor(curseur);
  LOG(INFO) << "AjouteActeRadio : act " << code << " of image " << n << " added";
  return 1;
}
