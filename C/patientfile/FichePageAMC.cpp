/* The complementary-insurance page of the patient form (template 205): its
 * procedure and commands, the contract change, the organisation check box
 * 123, and the fetch and delete of the complementary rights through the
 * billing library. */
#include "C/patientfile/FichePageAssurance.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheDroits.h"
#include "C/patientfile/FicheEdition.h"
#include "C/patientfile/FicheFill.h"
#include "C/patientfile/FicheMutuelle.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/Clie4File.h"
#include "C/patients/Clients2File.h"
#include "C/patients/Clients2Records.h"
#include "C/patients/Mutuelle.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/PatientFileIds.h"

namespace {

/* The parts of the rights aggregate (sclient) the page copies. */
enum {
  // Byte offsets into the aggregate, used through Agr(). The local aggregate of DroitsAmcEchange
  // and the form's own share this layout, so one offset and size pair copies a part from either to
  // the other. The parts must stay contiguous where the code counts on it: the attestation at 2959
  // with its 309 bytes ends at 3268, where the 4-byte value begins.
  AGR_CLIENT = 0, AGR_CLIENTW2 = 1010, AGR_MUTUELLE = 1724, AGR_PERIODES = 2130, AGR_CLIE4 = 2249,
  AGR_ATTESTATION = 2959, AGR_ATTESTATION_SIZE = 309, AGR_VALEUR = 3268,
  BIT_FORM = 0x08,             /* CLIENTW2 byte 703: the form changed the complementary rights */
  // Unlike the AGR_ values, this is an offset from the start of the CLIENTW4 record itself, so it
  // must not be passed to Agr().
  CLIE4_CONTRAT2 = 430
};

// Climbs the parent chain until an ancestor names this very window as its complementary page, so
// the page may sit under intermediate windows. When no ancestor does, the direct parent is
// returned.
HWND Fiche(HWND page)
{
  for (HWND w = GetParent(page); w; w = GetParent(w))
    if (FichePage(w, IDC_FICHE_PAGE_AMC) == page) return w;
  return GetParent(page);
}

uint8_t *Agr(sclient *a, int at) { return (uint8_t *)a + at; }

// Zeroes only the first 4 of the attestation's 309 bytes; the others keep their old content.
void EffaceAttestation(void) { memset(Agr(&GetFicheState()->agregat, AGR_ATTESTATION), 0, 4); }

// A box in the indeterminate state counts as not ticked.
int Coche(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
void SetCoche(HWND page, int id, int on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }

int TexteOrganisme(HWND page, char *out, int size)
{
  // Emptied first, so the result below tests a defined string even if nothing is written to the
  // buffer.
  out[0] = 0;
  GetDlgItemTrimmed(page, IDC_ORGANISMES, out, size);
  return out[0] != 0;
}

/* The validate button of the form is enabled (and visible). */
int ValidationPossible(HWND page)
{
  // IsWindowVisible also looks at the ancestors, so a hidden form answers 0 even when the button
  // itself is shown and enabled.
  HWND b = GetDlgItem(Fiche(page), IDM_FICHE_VALIDER);
  return b && IsWindowEnabled(b) && IsWindowVisible(b);
}

/* The card-data test: ordinal 1639 with ordinal 1760's answer today. */
int DonneesCarte(const sclient *a) { return Dedod_IsDonneesAmcCarte(a, Dedod_IsPatientCMUALaDate(*a, TodayPacked())); }

/* The rights block (pair 7) of the CLIENTW2 buffer, null when none. */
uint8_t *PeriodesClients2(void)
{
  CLIENTW2 *c2 = Clients2Courant();
  if (!c2) return NULL;
  // The position comes from the record's own table, so it is checked before use: the block must be
  // long enough, start after the header and end within the buffer's size.
  const Clients2Pair &p = Clients2Head(c2)->pairs[C2_BLOC_DROITS];
  if (p.length < DROITS_BLOC_SIZE || p.offset < CLIENTW2_HEADER_END ||
      (size_t)p.offset + DROITS_BLOC_SIZE > Clients2Taille())
    return NULL;
  // The result points into the CLIENTW2 buffer and is not a copy: writing through it changes the
  // record, and it must not be kept once the buffer is replaced.
  return (uint8_t *)c2 + p.offset;
}

// The order matters: period i, counted from 0, has its two dates in entries 2*i and 2*i+1, so
// period 1 uses IDC_ALD_PERIODE9 and IDC_ALD_PERIODE10.
const int kDates[6] = {IDC_ALD_PERIODE7, IDC_ALD_PERIODE8, IDC_ALD_PERIODE9,
                       IDC_ALD_PERIODE10, IDC_ALD_PERIODE11, IDC_ALD_PERIODE12};

/* The ALD page's dates 607 to 612 emptied. */
void VideDatesAld(HWND form)
{
  HWND ald = FichePage(form, IDC_FICHE_PAGE_ALD);
  if (ald)
    for (int id : kDates) SetDlgItemTextA(ald, id, "");
}

/* The contract code of 120's selected item (item 0 when none): a type byte 1
 * and a 1-byte code, or 2 and an int16; 0 otherwise. */
int16_t CodeContrat(HWND page)
{
  HWND combo = GetDlgItem(page, IDC_AMC_CONTRAT);
  LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (sel == CB_ERR) sel = 0;
  return CodeItemCombo(ComboRefItemAt(combo, (int)sel));
}

// Brings the MUTUELLE record in line with the organisation and contract chosen on the page. Step 2
// runs for a patient who already has a number: a real change drops the rights held for the old
// contract, then the record is rewritten from the controls. Step 3 runs in the modes other than 0
// and ticks the organisation and payment boxes for certain numbers.
void ChangeContrat(HWND page)
{
  FicheState *f = GetFicheState();
  FicheEditState *e = &f->edition;
  CLIENTW *c = ClientCourant();
  char organisme[64];
  const int avecTexte = TexteOrganisme(page, organisme, sizeof organisme);
  /* 1. */
  if (ValidationPossible(page) && avecTexte) GetMutuelleFromDlg(page);
  // Both codes stay 0 when the organisation text is empty or no item gives a code. Such a choice
  // still counts as a change if the record holds other values.
  int16_t code = 0, contrat = 0;
  if (avecTexte && GetComboItemCode(GetDlgItem(page, IDC_ORGANISMES), &code, NULL, 0)) contrat = CodeContrat(page);
  /* 2. */
  if (c->numero) {
    const MUTUELLE *m = MutuelleCourante();
    // Rights just fetched by DroitsAmcEchange are spared once: its droitsAmcImportes flag blocks
    // this cleanup, and it is cleared below, so the next contract change is compared normally.
    if (m && m->numero && (m->organisme != code || m->contrat != contrat) && !e->droitsAmcImportes) {
      e->droitsAmcModifies = 1;
      EffaceAttestation();
      SetCoche(page, IDC_AMC_CASE_ORGANISME, 0);
      // From here m points to a released buffer and must not be read. The code below asks for the
      // buffer again instead.
      FreeMutuelleBuffer();
      // The CLIENTW4 buffer may be absent or hold another patient, and is reloaded in both cases
      // so that the erasure below touches this patient's record only.
      if (!Clie4Courant() || Clie4Courant()->numero != c->numero) LoadClie4Record(c->numero);
      if (Clie4Courant() && Clie4Taille() >= C4_CONTRAT_END) {
        memset((uint8_t *)Clie4Courant() + C4_CONTRAT, 0, 260);
        memset((uint8_t *)Clie4Courant() + C4_PERIODE1, 0, 29);
      }
      VideDatesAld(Fiche(page));
      // Cleared in place, since the pointer leads into the CLIENTW2 buffer. Without a valid block
      // there is nothing to empty.
      if (uint8_t *p = PeriodesClients2()) {
        DroitsBloc *b = (DroitsBloc *)p;
        b->nombrePeriodes = 0;
        memset(b->periodes, 0, sizeof b->periodes);
      }
      if (CLIENTW2 *c2 = Clients2Courant()) {
        c2->bitsDroits |= BIT_FORM;
        // The same change is noted in two places with different bits: 0x08 in the record, and 0x08
        // >> 2 = 0x02 in the patient's change marks.
        if (MarquesChangement *mq = MarquesPatient(c->numero, 1)) mq->bits |= BIT_FORM >> 2;
      }
    }
    e->droitsAmcImportes = 0;
    if (AllocMutuelleBuffer()) {
      MUTUELLE *n = MutuelleCourante();
      // A patient number of 0 marks a buffer with no record in it, which is blanked whole.
      // Otherwise the fields not set below keep their values.
      if (!n->numero) memset(n, 0, sizeof *n);
      n->numero = c->numero;
      n->organisme = code;
      n->contrat = contrat;
      char t[32];
      GetDlgItemTrimmed(page, IDC_AMC_NUMERO, t, sizeof t);
      // The field has a fixed width: it is zero-filled, then receives at most its own size. A text
      // that fills it has no final zero, so readers must bound their reads. The contract text
      // below follows the same rule.
      memset(n->numeroOrganisme, 0, sizeof n->numeroOrganisme);
      memcpy(n->numeroOrganisme, t, strnlen(t, sizeof n->numeroOrganisme));
      GetDlgItemTrimmed(page, IDC_AMC_CONTRAT1, t, sizeof t);
      memset(n->texteContrat, 0, sizeof n->texteContrat);
      memcpy(n->texteContrat, t, strnlen(t, sizeof n->texteContrat));
      GetDlgItemTrimmed(page, IDC_AMC_NUMERO2, t, sizeof t);
      n->nombre108 = (int16_t)atoi(t);
    }
  }
  /* 3. */
  if (GetModeFiche() != 0) {
    char numero[32];
    GetDlgItemTrimmed(page, IDC_AMC_NUMERO, numero, sizeof numero);
    char n108[8];
    GetDlgItemTrimmed(page, IDC_AMC_NUMERO2, n108, sizeof n108);
    const MUTUELLE *m = MutuelleCourante();
    // Either of the two numbers, or 89 in the second field, is enough, but a loaded record whose
    // box109 is not 'N' and a clear box 117 are needed too. With "99999997" and those conditions
    // met, the organisation box and both payment boxes get ticked. CheckDlgButton sends no click,
    // so the handlers of these boxes do not run.
    if ((!strcmp(numero, "99999997") || !strcmp(numero, "88888888") || atoi(n108) == 89) && m && m->numero &&
        m->box109 != 'N' && !Coche(page, IDC_AMC_CASE117)) {
      SetCoche(page, IDC_AMC_CASE_ORGANISME, 1);
      SetCoche(page, IDC_AMC_PAIEMENT1, 1);
      SetCoche(page, IDC_AMC_PAIEMENT2, 1);
    }
  }
}

/* The organisation item of the text selected, or no selection when empty. */
void SelectionneTexte(HWND page)
{
  HWND combo = GetDlgItem(page, IDC_ORGANISMES);
  char texte[64];
  TexteOrganisme(page, texte, sizeof texte);
  if (!texte[0]) {
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0);
    return;
  }
  const int i = GetComboItemLabelIndex(combo, texte);
  // Acts only when the matching item is not already selected. CB_SETCURSEL replaces the edit field
  // with the item's text, so the user's own text is written back afterwards.
  if (i >= 0 && SendMessageA(combo, CB_GETCURSEL, 0, 0) != i) {
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)i, 0);
    SetWindowTextA(combo, texte);
  }
}

// A pick from the list refills the contracts for that organisation and marks the rights as
// modified. Typing marks them too, whereas taking the focus merely realigns the selected item with
// the text.
void ChoixOrganisme(HWND page, int code)
{
  FicheEditState *e = &GetFicheState()->edition;
  HWND combo = GetDlgItem(page, IDC_ORGANISMES);
  if (code == CBN_SELCHANGE) {
    int16_t org = 0;
    char nom[64] = "";
    // While the form cannot be validated, a pick has no effect on the contracts or on the rights.
    if (!ValidationPossible(page) || !GetComboItemCode(combo, &org, nom, sizeof nom)) return;
    // CBN_SELCHANGE arrives before the combo updates its edit field, so the name is written here
    // for code that reads the text.
    SetWindowTextA(combo, nom);
    HWND contrats = GetDlgItem(page, IDC_AMC_CONTRAT);
    FillComboImpModule131(contrats, org);
    // Selecting by message raises no CBN_SELCHANGE, so ChangeContrat does not run and the MUTUELLE
    // record is left alone until the user picks a contract.
    SendMessageA(contrats, CB_SETCURSEL, 0, 0);
    SetCoche(page, IDC_AMC_CASE109, 0);
    e->droitsAmcModifies = 1;
    EffaceAttestation();
    AfficheNoteMutuelle(page);
  } else if (code == CBN_EDITCHANGE || code == CBN_SETFOCUS) {
    if (code == CBN_EDITCHANGE) {
      e->droitsAmcModifies = 1;
      EffaceAttestation();
    }
    SelectionneTexte(page);
  }
}

}  // namespace

// With box 123 clear, the number and organisation controls take the text, the contract goes to
// code 0, and 0 is returned. With it ticked, both payment boxes are set, the record restarts from
// the number alone, and ImpModule152 is asked to complete it; the organisation and contract lists
// then follow its answer. The result is 1 even when that lookup gives nothing.
int AppliqueCaseOrganismeAMC(HWND page, const char *texte)
{
  if (!page) return 0;
  HWND combo = GetDlgItem(page, IDC_ORGANISMES);
  if (!Coche(page, IDC_AMC_CASE_ORGANISME)) {
    SetDlgItemTextA(page, IDC_AMC_NUMERO, texte ? texte : "");
    SetWindowTextA(combo, texte ? texte : "");
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0);
    SelectComboItemCode(page, IDC_AMC_CONTRAT, 0);
    SetDlgItemTextA(page, IDC_AMC_NUMERO2, "0");
    return 0;
  }
  sclient *a = &GetFicheState()->agregat;
  SetCoche(page, IDC_AMC_PAIEMENT1, 1);
  SetCoche(page, IDC_AMC_PAIEMENT2, 1);
  if (DonneesCarte(a) && Coche(page, IDC_AMC_PAIEMENT2)) {
    // Byte 331 of the mutuelle part and box 124 say the same thing and must be changed together,
    // as the payment box's command and the end of DroitsAmcEchange also do.
    a->mutuelle[331] = 'O';
    SetCoche(page, IDC_AMC_CASE124, 1);
  }
  const CLIENTW *c = ClientCourant();
  ReadMutuelleRecord(c->numero, (int16_t)c->codeMutuelle);
  if (!AllocMutuelleBuffer()) return 1;
  MUTUELLE *m = MutuelleCourante();
  memset(m, 0, sizeof *m);
  // At most 8 characters are taken, which "99999997" fills exactly. No terminator is copied.
  memcpy(m->numeroOrganisme, texte ? texte : "", strnlen(texte ? texte : "", 8));
  SetDlgItemTextA(page, IDC_AMC_NUMERO, texte ? texte : "");
  if (ImpModule152(page, (int16_t)GetFrameState()->cabinetCourant, m)) {
    char nom[31];
    // The name is saved before the record's copy is erased just below, and the precision stops the
    // read after 30 characters, which fits the 31-byte buffer with its final zero.
    snprintf(nom, sizeof nom, "%.30s", m->nomOrganisme);
    Qctrl_Trim(nom);
    memset(m->nomOrganisme, 0, 64);
    // The list is rebuilt before the search, because an index found in the old list could point to
    // another item.
    FillComboCtr124(combo);
    const int i = GetComboItemLabelIndex(combo, nom);
    SendMessageA(combo, CB_SETCURSEL, (WPARAM)i, 0);
    int16_t code = 0;
    if (GetComboItemCode(combo, &code, NULL, 0)) {
      SetWindowTextA(combo, nom);
      FillComboImpModule131(GetDlgItem(page, IDC_AMC_CONTRAT), code);
      SelectComboItemCode(page, IDC_AMC_CONTRAT, m->contrat);
    }
  }
  return 1;
}

// Lets a letter typed in the organisation list run the incremental search. By the rules of
// WM_VKEYTOITEM, -2 tells the list that the selection has been dealt with and -1 asks for its
// default action. The answer comes from comparing the selection before and after, so a search that
// ends on the same item returns -1.
int PageAMC_VKeyToItem(HWND page, int key, HWND list)
{
  if (key < 'A' || key > 'Z' || !list || GetDlgCtrlID(list) != IDC_ORGANISMES) return -1;
  char typed[2] = {(char)key, 0};
  const LRESULT avant = SendMessageA(list, CB_GETCURSEL, 0, 0);
  ComboIncrementalSearch(page, IDC_ORGANISMES, typed);
  return SendMessageA(list, CB_GETCURSEL, 0, 0) != avant ? -2 : -1;
}

// Gathers the form and the loaded records into a local aggregate, passes it to the library, and on
// an answer of 1 spreads the result to the patient, the record buffers, the controls and last the
// form's aggregate. Until that answer, the gathered values stay in copies.
int DroitsAmcEchange(HWND page, int supprimer)
{
  CLIENTW *c = ClientCourant();
  // Mode 0 needs a patient who already has a number; the other modes go on with number 0.
  if (!page || (GetModeFiche() == 0 && !c->numero)) return 0;
  FicheState *f = GetFicheState();
  FicheEditState *e = &f->edition;
  HWND form = Fiche(page);
  HWND amo = FichePage(form, IDC_FICHE_PAGE_DROITS);
  // Being static, it still holds the previous call's bytes and must be cleared on entry. There is
  // a single copy, so two calls must not overlap.
  static sclient local;
  memset(&local, 0, sizeof local);

  /* 1. The CLIENTW2 and CLIENTW4 buffers exist. */
  if (!Clients2Courant() && OpenClients2File()) CloseClients2File();
  if (!Clie4Courant() && OpenClie4File()) CloseClie4File();

  /* 2. The form gathered as its mode says, the current patient kept as it
   * was until the library answers. */
  PatientSnapshot avant;
  // CollectFicheFields writes into the current patient, so the order is fixed: save, collect, copy
  // to the local aggregate, restore. Without the restore, a refused request would leave the form's
  // entries in the current patient.
  SavePatientSnapshot(&avant);
  CollectFicheFields(form, GetModeFiche() != 2);
  memcpy(Agr(&local, AGR_CLIENT), ClientCourant(), SCLIENT_CLIENTW_SIZE);
  RestorePatientSnapshot(&avant);

  /* 3-6. The panes, the work-accident block, the mutuelle record, the periods. */
  CLIENTW2 *c2 = Clients2Courant();
  // Remembered so that the box can be put back as it was, whatever the two pane readers below do
  // to it.
  const int case117 = Coche(page, IDC_AMC_CASE117);
  if (c2) {
    // The panes are read into a copy, and the copy is taken only if both readers succeed, so a
    // half-read state does not reach the aggregate.
    uint8_t copie[CLIENTW2_FIXED];
    memcpy(copie, c2, sizeof copie);
    if (ReadPaneDroitsAMO(amo, copie) && ReadPaneSituationAMO(page, copie))
      memcpy(Agr(&local, AGR_CLIENTW2), copie, sizeof copie);
  }
  SetCoche(page, IDC_AMC_CASE117, case117);
  CLIENTW4 *c4 = Clie4Courant();
  // The work-accident block starts 6 bytes into CLIENTW4, so the buffer must hold those 6 bytes as
  // well as the block.
  if (c4 && Clie4Taille() >= 6 + CLIENTW4_TRAVAIL) {
    uint8_t travail[CLIENTW4_TRAVAIL];
    memcpy(travail, (uint8_t *)c4 + 6, sizeof travail);
    if (LitBlocAT(form, travail)) memcpy(Agr(&local, AGR_CLIE4), travail, sizeof travail);
  }
  if (!MutuelleCourante()) ReadMutuelleRecord(c->numero, (int16_t)c->codeMutuelle);
  if (MutuelleCourante()) memcpy(Agr(&local, AGR_MUTUELLE), MutuelleCourante(), MUTUELLE_SIZE);
  if (const uint8_t *p = PeriodesClients2()) memcpy(Agr(&local, AGR_PERIODES), p, DROITS_BLOC_SIZE);
  /* 7. The previous fetch's result. */
  if (e->droitsAmcModifies) {
    const struct {
      int at, size;
    } parts[] = {{AGR_MUTUELLE, MUTUELLE_SIZE}, {AGR_ATTESTATION, AGR_ATTESTATION_SIZE},
                 {AGR_PERIODES, DROITS_BLOC_SIZE}, {AGR_CLIE4, CLIENTW4_TRAVAIL}};
    for (const auto &p : parts) memcpy(Agr(&local, p.at), Agr(&f->agregat, p.at), (size_t)p.size);
  }
  /* 8. */
  uint8_t *travail = CopieDroitsFiche();
  if (travail && c2) memcpy(travail, c2, CLIENTW2_FIXED);

  /* 9. */
  const int cabinet = GetFrameState()->cabinetCourant;
  const int consultation = GetModeFiche() == 0;
  const int r = supprimer ? DelDatasAMC(page, cabinet, TodayPacked(), &local, 0, consultation)
                          : GetDatasAMC(page, cabinet, TodayPacked(), &local, 0, consultation);
  // Any answer but 1 ends here, before the result is copied to the records or the controls.
  // PageAMC_Command then skips the note's refresh as well.
  if (r != 1) return 0;

  /* 10. The result taken. */
  e->droitsAmcImportes = 1;
  HWND combo = GetDlgItem(page, IDC_ORGANISMES);
  FillComboCtr124(combo);
  memcpy(c, Agr(&local, AGR_CLIENT), SCLIENT_CLIENTW_SIZE);
  if (c2) memcpy(c2, Agr(&local, AGR_CLIENTW2), CLIENTW2_FIXED);
  if (travail) memcpy(travail, Agr(&local, AGR_CLIENTW2), CLIENTW2_FIXED);
  if (c4 && Clie4Taille() >= 6 + CLIENTW4_TRAVAIL) memcpy((uint8_t *)c4 + 6, Agr(&local, AGR_CLIE4), CLIENTW4_TRAVAIL);
  if (AllocMutuelleBuffer()) memcpy(MutuelleCourante(), Agr(&local, AGR_MUTUELLE), MUTUELLE_SIZE);
  // Read from the local aggregate rather than the buffer, so it stays usable even if the buffer
  // could not be allocated.
  const MUTUELLE *m = (const MUTUELLE *)Agr(&local, AGR_MUTUELLE);
  if ((uint16_t)m->organisme != c->codeMutuelle) {
    // The old code is kept because the name lookup below takes it along with the new one, which
    // has already replaced it in the patient.
    const int16_t ancien = (int16_t)c->codeMutuelle;
    c->codeMutuelle = (uint16_t)m->organisme;
    memset(c->libelleMutuelle, 0, sizeof c->libelleMutuelle + 14);
    char nom[31] = "";
    Dedod_NomOrganismeComplementaire(ancien, form, m->organisme, nom);
    memcpy(c->libelleMutuelle, nom, strnlen(nom, sizeof c->libelleMutuelle));
  }
  HWND ald = FichePage(form, IDC_FICHE_PAGE_ALD);
  const DroitsBloc *periodes = (const DroitsBloc *)Agr(&local, AGR_PERIODES);
  // The block is located again rather than through an earlier pointer, because its position is
  // worked out from the CLIENTW2 buffer, which was just rewritten.
  if (uint8_t *p = PeriodesClients2()) memcpy(p, periodes, DROITS_BLOC_SIZE);
  VideDatesAld(form);
  if (ald)
    for (int i = 0; i < periodes->nombrePeriodes && i < 3; i++) {
      // Each period is 8 bytes, two packed dates, and three at most are shown. Period 1 is read at
      // byte 8 and goes to entries 2 and 3 of kDates. A date of 0 leaves its field empty, as
      // VideDatesAld has just cleared them all.
      int32_t d[2];
      memcpy(d, periodes->periodes + 8 * i, 8);
      for (int k = 0; k < 2; k++)
        if (d[k]) SetDlgItemTextA(ald, kDates[2 * i + k], PackedDateText(d[k]));
    }
  SetCoche(page, IDC_AMC_CASE_ORGANISME, c->boxMutuelle == 'O');
  if (c4) {
    char t[20];
    snprintf(t, sizeof t, "%.19s", (const char *)c4 + CLIE4_CONTRAT2);
    Qctrl_Trim(t);
    SetDlgItemTextA(page, IDC_AMC_CONTRAT2, t);
  }
  int16_t situation = 0;
  if (c2) memcpy(&situation, (const uint8_t *)c2 + 637, 2);
  // Above 1, the value decides each payment box: 2 ticks the first, 3 both, 4 the second, and a
  // higher one neither. For 1 or less, or without a CLIENTW2 record, both boxes follow
  // droitsMutuelle.
  if (c2 && situation > 1) {
    SetCoche(page, IDC_AMC_PAIEMENT1, situation == 2 || situation == 3);
    SetCoche(page, IDC_AMC_PAIEMENT2, situation == 3 || situation == 4);
  } else {
    SetCoche(page, IDC_AMC_PAIEMENT1, c->droitsMutuelle == 'O');
    SetCoche(page, IDC_AMC_PAIEMENT2, c->droitsMutuelle == 'O');
  }
  SetCoche(page, IDC_AMC_CASE117, c2 && c2->droitsCarte1 == 'O');
  SetAmcModifFlag();
  char libelle[31];
  snprintf(libelle, sizeof libelle, "%.30s", c->libelleMutuelle);
  Qctrl_Trim(libelle);
  SetWindowTextA(combo, libelle);
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)GetComboItemLabelIndex(combo, libelle), 0);
  int16_t code = 0;
  if (GetComboItemCode(combo, &code, NULL, 0)) {
    FillComboImpModule131(GetDlgItem(page, IDC_AMC_CONTRAT), code);
    SelectComboItemCode(page, IDC_AMC_CONTRAT, m->contrat);
  }
  char t[32];
  snprintf(t, sizeof t, "%.16s", m->texteContrat);
  Qctrl_Trim(t);
  SetDlgItemTextA(page, IDC_AMC_CONTRAT1, t);
  snprintf(t, sizeof t, "%.9s", m->texte121);
  Qctrl_Trim(t);
  SetDlgItemTextA(page, IDC_AMC_CONTRAT_TEXTE, t);

  e->droitsAmcModifies = 1;
  const char marque73 = (char)Agr(&local, AGR_MUTUELLE)[73];
  // The aggregate is first refilled from the patient's number, then the parts just received are
  // laid over it. In the reverse order the refill could overwrite the result.
  Dedod_RemplitAgregat(c->numero, &f->agregat);
  const struct {
    int at, size;
  } parts[] = {{AGR_CLIENT, SCLIENT_CLIENTW_SIZE}, {AGR_CLIENTW2, CLIENTW2_FIXED}, {AGR_MUTUELLE, MUTUELLE_SIZE},
               {AGR_CLIE4, CLIENTW4_TRAVAIL}, {AGR_ATTESTATION, AGR_ATTESTATION_SIZE},
               {AGR_PERIODES, DROITS_BLOC_SIZE}, {AGR_VALEUR, 4}};
  for (const auto &p : parts) memcpy(Agr(&f->agregat, p.at), Agr(&local, p.at), (size_t)p.size);
  // Has to wait for the copy above, since the card test reads the form's aggregate.
  SetCoche(page, IDC_AMC_CASE109, DonneesCarte(&f->agregat));
  AfficheNoteMutuelle(page);
  SetCoche(page, IDC_AMC_CASE125, f->agregat.mutuelle[332] == 'O');
  char organisme[64];
  // With an organisation shown, byte 331 follows byte 73 of the result: '2' gives 'O', '3' gives
  // 'N'. The extra test on the mark is needed because strchr also finds the string's final zero,
  // so an empty mark would otherwise give 'O'. Without an organisation the byte stays as received.
  if (TexteOrganisme(page, organisme, sizeof organisme))
    f->agregat.mutuelle[331] = strchr("0124", marque73) && marque73 ? 'O' : 'N';
  SetCoche(page, IDC_AMC_CASE124, f->agregat.mutuelle[331] == 'O');
  Dedod_AfficheDonneesAMC(&f->agregat, 0, page, 106);
  char numero[32] = "";
  int32_t valeur = 0;
  // Without a patient number or an organisation the lookup is skipped, and the fields show an
  // empty number and 0.
  if (c->numero && m->organisme) {
    ImpModule149(page, c->cabinet, m->organisme, m->contrat, numero, &valeur);
    numero[sizeof numero - 1] = 0;
  }
  SetDlgItemTextA(page, IDC_AMC_NUMERO, numero);
  snprintf(t, sizeof t, "%d", (int)valeur);
  SetDlgItemTextA(page, IDC_AMC_NUMERO2, t);
  return 1;
}

// Commands that may alter what the mutuelle note shows set a flag, and the note is refreshed once
// at the end.
INT_PTR PageAMC_Command(HWND page, UINT msg, WPARAM wp, HWND control)
{
  (void)msg, (void)control;
  const int id = LOWORD(wp), code = HIWORD(wp);
  FicheEditState *e = &GetFicheState()->edition;
  int note = 0;
  switch (id) {
  case IDOK:
    PostNextDlgCtl(page, 0);
    break;
  case IDC_AMC_NUMERO:
  case IDC_AMC_CONTRAT_TEXTE:
  case IDC_AMC_CONTRAT1:
  case IDC_AMC_CONTRAT2:
    if (code == EN_CHANGE && !e->ecritureEnCours) SetAmcModifFlag();
    break;
  case IDC_AMC_NUMERO2:
    if (code == EN_CHANGE && !e->ecritureEnCours) {
      char t[8] = "";
      GetDlgItemTextA(page, id, t, sizeof t);
      const int v = atoi(t);
      // Values up to 89, and 99, are accepted; 90 or 120 is replaced by 0.
      if (v > 89 && v != 99) {
        // SetDlgItemText sends EN_CHANGE back into this procedure before it returns. The flag
        // makes that inner call do nothing.
        e->ecritureEnCours = 1;
        SetDlgItemTextA(page, id, "0");
        e->ecritureEnCours = 0;
      }
    }
    break;
  case IDC_AMC_CASE117:
    // Boxes 117 and 123 exclude each other. Unticking by code sends no click, so one is sent by
    // hand: the handler of 123 then finds its box clear and empties the organisation fields.
    if (Coche(page, IDC_AMC_CASE_ORGANISME)) SetCoche(page, IDC_AMC_CASE_ORGANISME, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_AMC_CASE_ORGANISME, BN_CLICKED), 0);
    break;
  case IDC_AMC_PAIEMENT2: {
    char organisme[64];
    sclient *a = &GetFicheState()->agregat;
    if (Coche(page, id) && TexteOrganisme(page, organisme, sizeof organisme) && DonneesCarte(a)) {
      a->mutuelle[331] = 'O';
      SetCoche(page, IDC_AMC_CASE124, 1);
    }
    break;
  }
  case IDC_AMC_CONTRAT:
    if (code == CBN_SELCHANGE) {
      ChangeContrat(page);
      note = 1;
    }
    break;
  case IDC_AMC_LIRE_DROITS:
  case IDC_AMC_EFFACER_DROITS:
    note = DroitsAmcEchange(page, id == IDC_AMC_EFFACER_DROITS);
    break;
  case IDC_AMC_CASE_ORGANISME: {
    const int coche = Coche(page, id);
    if (coche) SetCoche(page, IDC_AMC_CASE117, 0);
    AppliqueCaseOrganismeAMC(page, coche ? "99999997" : "");
    note = 1;
    break;
  }
  case IDC_ORGANISMES:
    ChoixOrganisme(page, code);
    break;
  case IDC_AMC_CASE109:
    note = 1;
    break;
  default:
    break;
  }
  if (note) AfficheNoteMutuelle(page);
  return 1;
}

INT_PTR CALLBACK PageAMC_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    /* Template 205 holds no ActiveX control: no container to switch on. */
    FichePageInit(page);
    InitMutuelleBlock(page);
    return TRUE;
  }
  case WM_SIZE:
    if (wp == SIZE_MINIMIZED) return 0;
    ResizeDlgLayout(page);
    ResizeDonneesAMC(wp, lp);
    SetComboItemHeight(page, IDC_ORGANISMES);
    SetComboItemHeight(page, IDC_AMC_CONTRAT);
    return 0;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *dis = (const DRAWITEMSTRUCT *)lp;
    if (dis->CtlID != IDC_ORGANISMES && dis->CtlID != IDC_AMC_CONTRAT) return FALSE;
    DrawComboRefItem(dis, 0, 0);
    return TRUE;
  }
  case WM_DELETEITEM:
    FichePageItemLibere((void *)((const DELETEITEMSTRUCT *)lp)->itemData);
    return TRUE;
  case WM_COMPAREITEM:
    // WM_COMPAREITEM and WM_VKEYTOITEM are among the messages whose result a dialog procedure
    // returns directly, so these values reach the control as they are.
    return ComboCompareLibelle140((const COMPAREITEMSTRUCT *)lp);
  case WM_VKEYTOITEM:
    return PageAMC_VKeyToItem(page, LOWORD(wp), (HWND)lp);
  case WM_COMMAND:
    return PageAMC_Command(page, msg, wp, (HWND)lp);
  case WM_DESTROY:
    // Breaks instead of returning, so that FichePageMessage sees the destruction too.
    FermeDonneesAMC();
    break;
  default:
    break;
  }
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, 6, 1, &handled);
  return handled ? r : FALSE;
}
