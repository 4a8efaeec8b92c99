/* The assistant road: an act chosen in a coding assistant or the quote path
 * becomes a care line of the current patient (prepare_soin_histo, then the
 * six-month rules, the whole-line insert and the tooth data). Beside it the
 * six-month history the rules read and the tooth data of bridges. */
#include "C/care/AjoutSoin.h"

#include <stdio.h>
#include <string.h>

#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/care/BtrSoin3.h"
#include "C/care/CareServices.h"
#include "C/care/CodageDents.h"
#include "C/care/InscriptionSoin.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartServices.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "res/ActsIds.h"
#include "res/CareIds.h"
#include "maker/qxbtrcl/BtrCodes.h"

static const char SOINS_FILE[] = "%sSOINS.DAT";
static const char HBJD001[] = "HBJD001";

/* ---- Six-month history ---- */

std::vector<sSoin> GetSoinsHisto6MoisFromBtrieve(int32_t date)
{
  std::vector<sSoin> soins;
  date = DateOuAujourdhui(date);
  ScopedSoinW garde;
  int ouvert2 = 0, ouvert = 0;
  if (!OuvreSoin2SiBesoin(1, &ouvert2)) return soins;
  if (OuvreSoinSiBesoin(1, &ouvert)) {
    const int32_t patient = NumPatientCourant();
    char *cle = GetSoinKey();
    memset(cle, 0, 8);
    memcpy(cle, &patient, 4);
    int st = BtrSoinOperation(B_GET_GE, 0);
    while (st == B_OK && GetSoinW()->numPatient == patient) {
      const soinW s = *GetSoinW();
      const char k = s.type;
      const int garder = s.codeActe[0] != ' ' && s.codeActe[0] != 0 && k != SOIN_TYPE_PLAN && k != 'A' &&
                         k != 'P' && k != 'S' && k != SOIN_TYPE_INITIAL && DateDansLesSixMois(date, s.date);
      sSoin l;
      if (garder && ReadSoin2(s.numSoin, s.date, 0, &l.soin2)) {
        l.soin = s;
        memset(l.zero534, 0, sizeof l.zero534);
        soins.push_back(l);
      }
      st = BtrSoinOperation(B_GET_NEXT, 0);
    }
    if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  }
  if (ouvert2) CloseBtrSoin2();
  LOG(INFO) << "GetSoinsHisto6MoisFromBtrieve : nb actes = " << soins.size();
  return soins;
}

static int ALettresBridge(const soinW &s)
{
  char l[6] = {0};
  memcpy(l, s.lettreCle, 5);
  return strstr(l, "BR2") || strstr(l, "BR4") || strstr(l, "BRP") || strstr(l, "BDC");
}

static int ACodeCCAM(const sSoin &s, const char *code) { return _strnicmp(s.soin2.codeCCAM, code, 7) == 0; }

int CompteSoinsBridge6Mois(const std::vector<sSoin> &soins, int32_t date)
{
  int n = 0;
  for (const sSoin &s : soins)
    if (ALettresBridge(s.soin) && (!date || s.soin.date == date)) n++;
  return n;
}

int CompteSoins6MoisALaDate(const std::vector<sSoin> &soins, int32_t date)
{
  int n = 0;
  for (const sSoin &s : soins)
    if (s.soin.date == date) n++;
  return n;
}

int CompteSoins6MoisCodeCCAM(const std::vector<sSoin> &soins, const char *code)
{
  int n = 0;
  for (const sSoin &s : soins)
    if (ACodeCCAM(s, code)) n++;
  return n;
}

int CompteSoins6MoisCodeCCAMALaDate(const std::vector<sSoin> &soins, const char *code, int32_t date)
{
  int n = 0;
  for (const sSoin &s : soins)
    if (s.soin.date == date && ACodeCCAM(s, code)) n++;
  return n;
}

/* ---- Tooth data of bridges ---- */

static uint8_t StyleMateriau(const char *code, int i, char m)
{
  if (!_stricmp(code, "HBLD043")) {
    if ((i == 0 || i == 2) && m == 'M') return 4;
    if ((i == 0 || i == 2) && m == 'C') return 3;
    if (i == 1 && m == 'M') return 2;
    return 1;
  }
  if (m == 'M') return 3;
  if (m == 'C') return 4;
  if (m == 'c') return 2;
  return 1;
}

void FillSoin3WithBridgeInfo(const char *dents, const char *materiaux, const char *codeCCAM, Soin3 *soin3)
{
  const char *code = codeCCAM ? codeCCAM : "";
  LOG(INFO) << "Fill Soin3 info with : acte CCAM = " << code << ", dents = " << (dents ? dents : "")
            << ", matériaux = " << (materiaux ? materiaux : "");
  if (!materiaux || !materiaux[0] || !dents) return;
  ListeDents liste;
  AnalyseSuiteDents(dents, &liste, 1);
  const int m = (int)strlen(materiaux);
  if (liste.nb > m) {
    LOG(INFO) << "FillSoin3WithBridgeInfo : listDentsActe (" << liste.nb << ") > materiauParDent (" << m << ")";
    return;
  }
  const int style = QschmCcamElement(code);
  const int table = !_stricmp(code, "HBLD043") || !_stricmp(code, "HBLD321") || !_stricmp(code, "HBLD465") ||
                    !_stricmp(code, "HBLD040");
  for (int i = 0; i < liste.nb; i++) {
    int q, t, lactee = 0;
    /* deciduous numbers take the place of their permanent tooth */
    if (!DecodeNumDent(liste.dents[i], &q, &t, &lactee)) continue;
    const char c = materiaux[i];
    uint8_t &octet = soin3->styles[q * 8 + t];
    if (!style) octet = (c >= 'A' && c <= 'Z') ? 3 : 1;
    else if (table) octet = StyleMateriau(code, i, c);
  }
}

/* ---- prepare_soin_histo ---- */

/* Drawing code of the act (step 11). 0 when the drawing choice is cancelled. */
static int CodeDessinActe(HWND window, NactePara *acte, const _acteAssistantPatient &a, int poids, uint32_t masque)
{
  if (poids != 1) {
    acte->styleDessin = (uint16_t)a.codeDessin;
    return 1;
  }
  int q = -1, t = -1;
  for (int b = 0; b < 32; b++)
    if (masque & (1u << b)) {
      q = b / 8;
      t = b % 8;
      break;
    }
  if (q >= 0 && !(acte->flagsDessin & 0x08)) SetPositionCourante(q, t);
  if (a.codeDessin != -1) {
    acte->styleDessin = (uint16_t)a.codeDessin;
    return 1;
  }
  HWND schema = GetAppHandles()->hPanes[APP_PANE_SCHEMA];
  if (!schema || !IsWindowVisible(schema) || q < 0) return 1;
  const int type = acte->codeGraphique & 0xFF;
  const int facettes = type == 4 || type == 6 || type == 14 || type == 16 || type == 19;
  const int position = t + 1;
  if (facettes && position >= 1 && position <= 5 && !(q < 2 && position == 4)) {
    acte->styleDessin = 1920;
    return 1;
  }
  if (facettes || type == 7 || type == 8 || type == 9 || type == 20) {
    LOG(INFO) << "prepare_soin_histo : Choix dessin sur dents (facettes, etc.)";
    uint16_t code = acte->styleDessin;
    if (!ChoixDessinActe(window, &code)) return 0;
    acte->styleDessin = code;
  }
  return 1;
}

/* What the assistant's road hands the one road of a care line: the pricing
 * owned by the care-history window, the questions by the caller's window,
 * the destination of entered acts; the rules of prepare_soin_histo, those
 * after the six-month rules and the write are chosen by the callers. */
static InscriptionSoin InscriptionAssistant(HWND window, int16_t destination, const NactePara *acte, int32_t date,
                                            const _acteAssistantPatient &a)
{
  InscriptionSoin r;
  r.fenetre = window;
  r.fenetrePrix = FenetreHistorique();
  r.destination = destination;
  r.acte = acte;
  r.date = date;
  r.type = (unsigned char)TypeLigneDestination(acte, destination);
  r.bridge = a.conditionBridge == 1;
  r.honoraire = a.honoraire;
  r.couverture = a.codeCouverture;
  r.numeroteRadio = destination == DEST_REALISES;
  r.remiseRadio = a.valeur1 != 0;
  r.tracabilite = TRACABILITE_ZERO;
  r.fenetreStock = FenetreHistorique();
  return r;
}

bool prepare_soin_histo(HWND window, unsigned short destination, LigneHisto *ligne, const _acteAssistantPatient &a)
{
  NactePara *acte = GetNactePara();
  const int32_t date = DateOuAujourdhui(a.date);
  const soinW avant = ligne->soin;

  OublieActePrecedent(&ligne->soin2);
  /* 1. tooth coding */
  uint8_t zones[4] = {0};
  uint32_t masque = 0, lactees = GetMasqueDentsLactees();
  uint8_t kind = 0;
  int poids = 0;
  if (CodeDentsDepuisTexte(a.dents.c_str(), zones, &masque, &lactees, &kind, &poids, 1)) {
    ligne->soin.masqueDents = masque;
    ligne->soin.flags = kind;
    memcpy(ligne->soin.zones, zones, 4);
    ligne->soin2.masqueLactees = lactees;
  }

  /* 2-3. care number; the line is made in the line given, with its coding */
  int ouvert = 0;
  if (!OuvreSoinSiBesoin(0, &ouvert)) {
    LOG(ERROR) << "AjoutSoinAuPatientCourant : Error with open 2 SOINS.DAT";
    ErrBtrv(B_FILE_NOT_OPEN, SOINS_FILE);
    return false;
  }
  const int32_t num = ProchainNumSoin(date);
  if (num == 0) {
    LOG(ERROR) << "prepare_soin_histo : Error with Btrieve";
    ErrBtrv(B_IO_ERROR, SOINS_FILE);
    return false;
  }
  const soinW codage = ligne->soin;
  memset(&ligne->soin, 0, sizeof ligne->soin);
  ligne->soin.date = date;
  ligne->soin.numSoin = num;
  ligne->soin2.date = date;
  ligne->soin2.numSoin = num;
  ligne->soin.masqueDents = codage.masqueDents;
  ligne->soin.flags = codage.flags;
  memcpy(ligne->soin.zones, codage.zones, 4);

  /* 4. an act outside the catalogue */
  char special[8] = {0};
  LoadResString(IDS_CODE_ACTE_HORS_CATALOGUE, special, sizeof special);
  if (special[0] && !_stricmp(a.code.c_str(), special)) {
    InitNactePara(acte);
    memset(acte->code, ' ', sizeof acte->code);
    memcpy(acte->code, a.code.data(), a.code.size() < 6 ? a.code.size() : 6);
    memset(acte->libelle, ' ', sizeof acte->libelle);
    memcpy(acte->libelle, a.libelle.data(), a.libelle.size() < 20 ? a.libelle.size() : 20);
  }

  /* 11-12. the drawing code (the pricing copies the act's), the second act
   * of the day and the stopwatch: asked before the pricing, as on the
   * other roads */
  if (!CodeDessinActe(window, acte, a, poids, masque)) {
    ligne->soin = avant;
    return false;
  }
  int demi = 0;
  int32_t duree = 0;
  if (destination != DEST_INITIAL) {
    demi = QuestionSecondActe(window, acte, (int16_t)destination, date);
    if (acte->chrono == 'O' && destination == DEST_REALISES && !ChronometreActe(window, &duree)) {
      FillHistoDentList(NumeroZoneLigne(ligne->soin.zones));
      ligne->soin = avant;
      return false;
    }
  }

  /* 5-10, 12-18. low-income rules (they stay with the pricing unless the
   * assistant brings the fee: the low-income patient's fee is then the
   * assistant's), priced once, the assistant's fee, half rate, duration,
   * cause rules, surcharges, print text, ceilings, TO45 */
  InscriptionSoin r = InscriptionAssistant(window, (int16_t)destination, acte, date, a);
  r.cmuParAppelant = a.honoraire > 0 && a.codeSoin3 != 4 && IsPatientCourantC2S(date);
  r.duree = duree;
  r.regles = INSCRIPTION_IDENTITE | INSCRIPTION_HONORAIRE | INSCRIPTION_DUREE | INSCRIPTION_COUVERTURE |
             INSCRIPTION_NUIT | INSCRIPTION_DETAIL | INSCRIPTION_TO45;
  if (demi) r.regles |= INSCRIPTION_DEMI;
  LOG(INFO) << "prepare_soin_histo : destination "
            << (destination == DEST_PLAN ? "plan traitement" : destination == DEST_INITIAL ? "initial" : "actuel");
  if (PrepareInscriptionSoin(r, ligne) != INSCRIPTION_PRETE) {
    LOG(ERROR) << "prepare_soin_histo : Error with ActP_to_histo";
    ligne->soin = avant;
    return false;
  }
  return true;
}

/* ---- AjoutSoinAuPatientCourant ---- */

int Soin3Assistant(const soinW &soin, const soinW2 &soin2, const NactePara *acte, const _acteAssistantPatient &a, Soin3 *out)
{
  char code[8] = {0};
  memcpy(code, soin2.codeCCAM, 7);
  if (!QschmCodeCCAM(code) && a.codeSoin3 == 0xFF) return 0;
  memset(out, 0, sizeof *out);
  out->date = soin.date;
  out->numSoin = soin.numSoin;
  ReadActeParact2(CabinetCourant(), acte); /* zero without a complement */
  out->valeurActe2 = GetActeParact2()->valeurSoin3;
  out->codeDessin = a.codeSoin3;
  FillSoin3WithBridgeInfo(a.dents.c_str(), a.materiaux.c_str(), code, out);
  return 1;
}

/* The assistant's writer: the line whole, with its tooth data when it has a
 * graphic code or an assistant's code, in the same transaction. */
static int EcritLigneAssistant(const InscriptionSoin &r, LigneHisto *ligne, HGLOBAL obs)
{
  const _acteAssistantPatient &a = *(const _acteAssistantPatient *)r.contexte;
  const int avecSoin3 = r.destination != DEST_INITIAL && Soin3Assistant(ligne->soin, ligne->soin2, r.acte, a, &ligne->soin3);
  if (!InsereLigneSoin(ligne, obs, avecSoin3)) {
    LOG(ERROR) << "AjoutSoinAuPatientCourant : Error with insert in SOINS.DAT";
    return 0;
  }
  if (avecSoin3)
    LOG(INFO) << "SOINS3.DAT : add record : Date = " << ligne->soin3.date << ", numSoin = " << ligne->soin3.numSoin
              << ", dents concernées = " << a.dents;
  return 1;
}

int AjoutSoinAuPatientCourant(HWND window, int rafraichit, const _acteAssistantPatient &a)
{
  LOG(INFO) << "  ---   ";
  LOG(INFO) << "AjoutSoinAuPatientCourant : Add soin " << a.code << " on dents " << a.dents;
  LigneHisto *ligne = GetLigneHistoCourante();
  if (!ligne) {
    LOG(ERROR) << "AjoutSoinAuPatientCourant : lps NULL";
    return -1;
  }
  if (a.code.empty()) return -1;
  HCURSOR curseur = SetWaitCursor();
  const int16_t destination = GetDestinationSaisieActe();
  const soinW avant = ligne->soin;
  int ouvert = 0;
  int resultat = -1;
  const NactePara *acte = GetNactePara();
  const int32_t date = DateOuAujourdhui(a.date);
  std::vector<sSoin> histo;
  int n;
  soinW *w = &ligne->soin;
  InscriptionSoin r = InscriptionAssistant(window, destination, acte, date, a);
  if (!OuvreSoinSiBesoin(1, &ouvert)) {
    LOG(ERROR) << "AjoutSoinAuPatientCourant : Error with open SOINS.DAT";
    ErrBtrv(B_FILE_NOT_OPEN, SOINS_FILE);
    goto fin;
  }
  if (!prepare_soin_histo(window, (unsigned short)destination, ligne, a)) {
    LOG(ERROR) << "AjoutSoinAuPatientCourant : Error in preparation soin";
    goto fin;
  }

  /* six-month rules */
  histo = GetSoinsHisto6MoisFromBtrieve(date);
  if (CompteSoinsBridge6Mois(histo, 0) > 0) {
    char l[6] = {0};
    memcpy(l, w->lettreCle, 5);
    if (!(strstr(l, "BDX") && CompteSoinsBridge6Mois(histo, date) > 0))
      ligne->soin2.reponseBridge = AskQuestionId(window, IDS_SUIVI_BRIDGE, 0) ? 'O' : 'N';
  }
  /* the scaling limit applies to every scaling entered as performed care */
  if (destination == DEST_REALISES && !_strnicmp(ligne->soin2.codeCCAM, HBJD001, 7)) {
    n = CompteSoins6MoisCodeCCAM(histo, HBJD001);
    if (n > 1 && !DemandeDetartrageSupplementaire(window, n + 1)) goto refus;
    if (CompteSoins6MoisCodeCCAMALaDate(histo, HBJD001, date) == 1) {
      ligne->soin2.association = '2';
      w->montantS /= 2;
      LOG(INFO) << "AjoutSoinAuPatientCourant : 2nd detartrage du jour : code association = 2";
    }
  }
  /* the expense qualifier, a line of no amount settled, the radiograph
   * label; then the line, its detail and observation as one, its tooth
   * data, the stock; the views */
  if (AppliqueReglesInscription(r, INSCRIPTION_QUALIFICATIF | INSCRIPTION_REGLE_NUL | INSCRIPTION_RADIO, ligne) !=
      INSCRIPTION_PRETE)
    goto refus;
  r.regles = INSCRIPTION_OBS_ACTE | INSCRIPTION_STOCK | INSCRIPTION_RAZ_CODAGE;
  r.ecriture = EcritLigneAssistant;
  r.contexte = const_cast<_acteAssistantPatient *>(&a);
  r.rafraichitVues = 1;
  r.finAjout = rafraichit;
  r.numDent = NumeroZoneLigne(ligne->soin.zones);
  if (!EcritInscriptionSoin(r, ligne)) goto fin;
  resultat = 0;
  goto fin;

refus:
  ligne->soin = avant;
fin:
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  SetCursor(curseur);
  return resultat;
}
