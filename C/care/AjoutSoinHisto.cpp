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
#include "C/care/InscriptionSoin.h"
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
  // The casts to unsigned char below matter for accented letters: toupper is undefined for a
  // negative char.
  char texte[16] = {0};
  GetDlgItemTextA(window, id, texte, sizeof texte);
  out[0] = (char)toupper((unsigned char)texte[0]);
  out[1] = texte[0] ? (char)toupper((unsigned char)texte[1]) : 0;
  out[2] = 0;
}

/* A two-digit tooth number of a field, else 0. */
int NumeroDent(const char c[3])
{
  // "18" gives 18 if DecodeNumDent accepts it. One digit, a letter or an empty field gives 0,
  // which callers read as "not a tooth number". The quadrant, tooth and milk-tooth outputs serve
  // only that check and are dropped.
  if (!isdigit((unsigned char)c[0]) || !isdigit((unsigned char)c[1])) return 0;
  const int n = (c[0] - '0') * 10 + (c[1] - '0');
  int q, t, lactee;
  return DecodeNumDent(n, &q, &t, &lactee) ? n : 0;
}

// The tooth mask and zones are replaced in both modes. With ajouteFlags the source's flags are
// added to those of the target; without it they replace them.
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
  // A code given by the caller wins over the window; NULL or "" reads the field, of which at most
  // 6 characters are taken. The zeroed buffer keeps the 15-character copy terminated.
  if (code && code[0]) strncpy(texte, code, 15);
  else GetDlgItemTextA(window, IDC_HISTO_CODE, texte, 7);
  char net[16];
  CopieChampTrim(texte, 15, net);
  // "D12" becomes "D12" and three blanks; a longer code is cut at 6.
  snprintf(out, 7, "%-6.6s", net);
}

int EstProtheseCCAM(const NactePara *acte) { return GetClasseCodeProtheseActeP(*acte) != 0; }

}  // namespace

void RapporteActe(const LigneHisto *ligne)
{
  // A CCAM code fills seven bytes and the eighth stays zero as terminator. Lines without the CCAM
  // flag get their key from the key letters instead.
  char cle[8] = {0};
  if (ligne->soin2.flags & SOIN2_FLAG_CCAM) memcpy(cle, ligne->soin2.codeCCAM, 7);
  else Dedod_CodeActeNgap(ligne->soin.lettreCle, ligne->soin.lettreCle[4] /* byte 68 */, cle);
  Dadodor_RapportActe(ligne->soin.numSoin, cle, ligne->soin.date, ligne->soin.numPatient, CabinetCourant(), 0,
                      (int32_t)TotalLigne(&ligne->soin));
}

// Answers AJOUT_ACTE_FAIT when the line is written, 0 when the code loads no act, ECHEC_ECRITURE
// when the write fails and -1 when the entry is given up or refused. The function takes over obs
// and frees it on every way out, so the caller must not use it afterwards. The act comes from the
// shared current act, loaded here only when chargeParCode is set.
int AjouteActeHistorique(HWND window, int16_t destination, int chargeParCode, HGLOBAL obs, int dentsLigne, int32_t,
                         soinW *echo, const soinW *sourceDents, const char *code, int rafraichit)
{
  // These variables stand before the first goto because C++ forbids jumping over an
  // initialisation; the block of steps 8-19 has its own scope for the same reason.
  HCURSOR curseur = NULL;
  int ouvert = 0, resultat = -1;
  NactePara *acte = GetNactePara();
  LigneHisto *ligne = GetLigneHistoCourante();
  char dent1[3], dent2[3];
  int32_t date = 0, duree = 0;
  int demi = 0, n1 = 0, n2 = 0;
  int16_t numDent = 0;
  soinW codageLigne;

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
  // This copy must be taken before the line is zeroed in step 7. It gives the teeth back to the
  // new line, goes to the inscription as its coding, and restores the line when the act is
  // refused.
  codageLigne = ligne->soin;
  if (EstProtheseCCAM(acte)) {
    // A box that is hidden or disabled is not read, so a tick left in it does not mark the act.
    HWND boite = GetDlgItem(window, IDC_HISTO_BRIDGE);
    if (boite && IsWindowVisible(boite) && IsWindowEnabled(boite))
      ligne->soin2.bridge = IsDlgButtonChecked(window, IDC_HISTO_BRIDGE) == BST_CHECKED ? 'O' : 'N';
  }
  /* 4. date and tooth fields */
  date = DateOuAujourdhui(GetDlgItemDate(window, IDC_HISTO_DATE));
  LitDeuxCaracteres(window, IDC_HISTO_DENT1, dent1);
  LitDeuxCaracteres(window, IDC_HISTO_DENT2, dent2);
  // Worked out this early because the exits of step 5 also refresh the tooth list. Only the first
  // field counts; a letter there gives 0.
  numDent = (int16_t)NumeroDent(dent1);

  /* 5. surcharges, second act, stopwatch */
  if (destination != DEST_INITIAL) {
    // The date goes in by address, so this comes before the second-act question, which searches on
    // that date. Bit 0x8000 in the answer ends the entry and puts the focus back on the code. Plan
    // entries skip the call altogether.
    if (destination == DEST_REALISES && (CompleteMajorationsActe(0, window, window, &date) & 0x8000)) {
      FillHistoDentList(numDent);
      FocusDlgItem(window, IDC_HISTO_CODE);
      goto fin;
    }
    // The answer is only kept here; the half-price flag is set once the detail has been filled
    // from the act.
    demi = QuestionSecondActe(window, acte, destination, date);
    if (acte->chrono == 'O' && destination == DEST_REALISES && !ChronometreActe(window, &duree)) {
      FillHistoDentList(numDent);
      goto fin;
    }
  }

  /* 6. the detail */
  OublieActePrecedent(&ligne->soin2);
  // The date, the Z choice and the half-price flag are set after this call so that filling the
  // detail cannot overwrite them.
  CCAM_ActP_to_CCAM_Soins2(&ligne->soin2, acte);
  ligne->soin2.date = date;
  ligne->soin2.choixZ = acte->sousTypeZ;
  if (demi) ligne->soin2.flags |= SOIN2_FLAG_DEMI_TARIF;
  // With a teeth source the detail's own milk-tooth mask is kept; otherwise the current mask is
  // fetched.
  ligne->soin2.masqueLactees = sourceDents ? ligne->soin2.masqueLactees : GetMasqueDentsLactees();

  /* 7. care number; the line is made in the current line, whose coding
   * was kept above */
  if (!OuvreSoinSiBesoin(1, &ouvert)) goto fin;
  curseur = SetWaitCursor();
  // The whole line is zeroed so that nothing of the previous one survives; with dentsLigne the
  // mask, zones and flags then come back from codageLigne.
  memset(&ligne->soin, 0, sizeof ligne->soin);
  ligne->soin.date = date;
  ligne->soin.numSoin = ProchainNumSoin(date);
  if (dentsLigne) CopieCodage(&ligne->soin, codageLigne, 0);

  /* 8-19. priced once, the rules, written whole, the views */
  {
    n1 = NumeroDent(dent1);
    n2 = NumeroDent(dent2);
    // A typed "18" is passed as the bytes 18 and 0, while a typed "H" stays the letter 'H'
    // followed by 0. NumeroZoneLigne can read this binary form.
    const char zones[4] = {n1 ? (char)n1 : dent1[0], n1 ? (char)0 : dent1[1], n2 ? (char)n2 : dent2[0],
                           n2 ? (char)0 : dent2[1]};
    InscriptionSoin r;
    r.fenetre = window;
    r.destination = destination;
    r.acte = acte;
    r.date = date;
    r.type = (unsigned char)TypeLigneDestination(acte, destination);
    // With dentsLigne the teeth come from the zones just restored to the line, and the two window
    // fields are left out of this array.
    r.dents[0] = dentsLigne ? (char)ligne->soin.zones[0] : dent1[0];
    r.dents[1] = dentsLigne ? (char)ligne->soin.zones[1] : dent1[1];
    r.dents[2] = dentsLigne ? (char)ligne->soin.zones[2] : dent2[0];
    r.dents[3] = dentsLigne ? (char)ligne->soin.zones[3] : dent2[1];
    /* the mark read from box 411 is handed over: the pricing would otherwise reset it to 'N' */
    r.bridge = ligne->soin2.bridge == 'O';
    r.regles = INSCRIPTION_REGLES_SAISIE | INSCRIPTION_PROTHESE_NR | INSCRIPTION_RAZ_CODAGE;
    // Half price is passed on twice: as a flag in the detail and as a rule for the inscription.
    if (demi) r.regles |= INSCRIPTION_DEMI;
    r.duree = duree;
    r.numeroteRadio = destination == DEST_REALISES;
    // r only points to zones, so the preparation and the write must both stay inside this block.
    r.zonesSaisies = zones;
    // Both fields must hold valid tooth numbers: "18" and "24" give 1, "18" alone gives 0.
    r.dentsSaisies = n1 && n2;
    r.codage = dentsLigne ? &codageLigne : NULL;
    r.echo = echo;
    r.tracabilite = TRACABILITE_SELECTION;
    r.fenetreStock = window;
    r.observation = obs;
    r.rafraichitVues = r.finAjout = rafraichit;
    r.numDent = numDent;
    if (PrepareInscriptionSoin(r, ligne) != INSCRIPTION_PRETE) {
      ligne->soin = codageLigne; /* a refused act leaves the current line's coding */
      goto fin;
    }
    if (!EcritInscriptionSoin(r, ligne)) {
      resultat = ECHEC_ECRITURE;
      goto fin;
    }
  }
  resultat = AJOUT_ACTE_FAIT;

fin:
  // The jumps arrive here at different stages, so each resource is tested first. The care table is
  // closed only if this call opened it; one that was already open stays open.
  if (obs) GlobalFree(obs);
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  if (curseur) SetCursor(curseur);
  return resultat;
}

static SourceActesMajoration g_sourceMajorations = GetActesSelectionMajoration;

void SetSourceActesMajoration(SourceActesMajoration source)
{
  // NULL puts the default source back.
  g_sourceMajorations = source ? source : GetActesSelectionMajoration;
}

// The main act is taken by value: each round adds its line from the shared current act, and the
// copy keeps the main act's data the same for every entry.
void AjouteActesAssocies(HWND window, NactePara principal, const soinW *sourceDents, int16_t destination)
{
  int32_t n = 0;
  HGLOBAL bloc = NULL;
  if (!g_sourceMajorations(&n, &bloc) || n < 1 || !bloc) return;
  const uint8_t *entrees = (const uint8_t *)GlobalLock(bloc);
  if (!entrees) return;
  for (int32_t i = 0; i < n; i++) {
    // An entry is 28 bytes, 21 of CCAM code then 7 of act code, so the third one starts at byte
    // 56. Both buffers are longer than what is copied and stay terminated.
    const uint8_t *e = entrees + 28 * i;
    char codeCCAM[22] = {0}, codeActe[8] = {0};
    memcpy(codeCCAM, e, 21);
    memcpy(codeActe, e + 21, 7);
    // An entry that cannot be built is skipped and the loop goes on. The line is added with
    // chargeParCode 0, so the act just built is used rather than the window's code field.
    if (ConstruitActeAssocie(window, codeCCAM, codeActe, principal))
      AjouteActeHistorique(window, destination, 0, NULL, 1, 0, NULL, sourceDents, "", 1);
  }
  GlobalUnlock(bloc);
}
