/* The contract block of the complementary-insurance page, its combos' items,
 * and the organisation typed on the form, checked at validation. */
#include "C/patientfile/FicheMutuelle.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/ImpModule.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/Clie4File.h"
#include "C/patients/Mutuelle.h"
#include "C/patients/PatientsState.h"
#include "C/frame/Dates.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "C/frame/Dialog.h"
#include "res/PatientFileIds.h"

namespace {

// A label length byte of 31 is a mark, not a length: the label is then 30 characters and other
// data follows it.
enum { LIBELLE_ETENDU = 31, LIBELLE_ORGANISME = 30 };

/* The label of an item, trimmed, at most `size` - 1 characters (30 of an
 * extended organisation item). */
void LibelleItem(const void *item, char *out, int size)
{
  // Emptied before the lookup, so that an item without a label field gives an empty, terminated
  // text.
  out[0] = 0;
  ComboRefField f;
  if (!ComboRefGetField(item, 2, &f)) return;
  // For an extended item and a 64-byte buffer, 31 becomes 30 and the smaller of 30 and 63 is
  // copied. Copying 31 bytes would take in the first byte of the data behind the label.
  const int longueur = f.length == LIBELLE_ETENDU ? LIBELLE_ORGANISME : f.length;
  int n = longueur < size - 1 ? longueur : size - 1;
  memcpy(out, f.text, n);
  out[n] = 0;
  Qctrl_Trim(out);
}

// An index of -1 removes the selection and also empties the edit part of the combo, so a typed
// name goes with it.
void SansSelection(HWND combo) { SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0); }

/* The form that keeps the page as its complementary-insurance page. */
HWND Fiche(HWND page)
{
  // The page may sit several windows below its form, so each ancestor is asked in turn whether
  // this is the page it keeps. When none answers, the direct parent is used, which may be null.
  for (HWND w = GetParent(page); w; w = GetParent(w))
    if (FichePage(w, IDC_FICHE_PAGE_AMC) == page) return w;
  return GetParent(page);
}

}  // namespace

int GetComboItemCode(HWND combo, int16_t *code, char *text, int size)
{
  // Both outputs are set before the first early return, so a caller that ignores the result still
  // reads code 0 and an empty text.
  if (code) *code = 0;
  if (text && size > 0) text[0] = 0;
  if (!combo) return 0;
  const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  const void *item = sel == CB_ERR ? NULL : ComboRefItemAt(combo, (int)sel);
  if (!item) return 0;
  const int16_t v = CodeItemCombo(item);
  if (code) *code = v;
  if (text && size > 0) LibelleItem(item, text, size);
  // An item whose code is 0 gives 0 here although its label has been copied; ReadMutuelleBlock
  // uses the label and ignores the result.
  return v != 0;
}

// The comparison is exact, case included, and only the label is trimmed here: the caller passes a
// text already trimmed. Index 0 is a valid match, hence the tests against 0 or more in the
// callers.
int GetComboItemLabelIndex(HWND combo, const char *text)
{
  if (!combo || !text) return -1;
  const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) {
    const void *item = ComboRefItemAt(combo, i);
    if (!item) continue;
    char label[64];
    LibelleItem(item, label, sizeof label);
    if (strcmp(label, text) == 0) return i;
  }
  return -1;
}

int ValideOrganismeMutuelle(HWND page, BOOL creation)
{
  HWND combo = page ? GetDlgItem(page, IDC_ORGANISMES) : NULL;
  // A page without the combo has nothing to check and does not hold up the validation.
  if (!combo) return 1;
  char text[64] = "";
  GetWindowTextA(combo, text, sizeof text);
  Qctrl_Trim(text);
  // The trimmed text goes back on screen, so that what is shown is what is compared with the
  // labels below.
  SetWindowTextA(combo, text);
  if (!text[0]) {
    // A selection left behind a blank text would count as the organisation in ReadMutuelleBlock,
    // which falls back on the selected item's label.
    SansSelection(combo);
    return 1;
  }
  /* The label given to an insurance read from the card: the user says whether
   * to choose the organisation now. */
  char carte[64] = "";
  // Only 30 characters are compared because InitMutuelleBlock limits the combo's text to 30.
  if (LoadResString(IDS_MUTUELLE_CARTE, carte, sizeof carte) > 0 && strncmp(text, carte, 30) == 0) {
    ClickDlgButton(Fiche(page), IDC_FICHE_PAGE_AMC);
    if (MessageTexte(GetAppHandles()->hMainWnd, carte, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      SansSelection(combo);
      return 1;
    }
    SetFocus(combo);
    return 0;
  }
  if (GetComboItemLabelIndex(combo, text) >= 0) return 1;
  // Outside a creation an unknown name is refused without a question; only a creation goes on to
  // offer adding it.
  if (!creation) return 0;
  ClickDlgButton(Fiche(page), IDC_FICHE_PAGE_AMC);
  if (AskQuestionId(GetAppHandles()->hMainWnd, IDS_MUTUELLE_INCONNUE, 0)) {
    // A code of 0 means that no organisation was added; the path is then the same as for a
    // refusal, with the name cleared and 1 returned.
    const int32_t code = ImpModule137(page, text);
    if (code) {
      // The list is refilled before the search so that it can hold the new organisation, and the
      // name is put back since the refill may disturb the edit part.
      FillComboCtr124(combo);
      SetWindowTextA(combo, text);
      const int index = GetComboItemLabelIndex(combo, text);
      if (index >= 0) SendMessageA(combo, CB_SETCURSEL, index, 0);
      HWND contrats = GetDlgItem(page, IDC_AMC_CONTRAT);
      if (contrats) {
        // The contract combo must follow the new organisation: its contracts replace the list and
        // the first one is selected.
        FillComboImpModule131(contrats, code);
        SendMessageA(contrats, CB_SETCURSEL, 0, 0);
      }
      SetFocus(combo);
      // The validation stops even after a successful addition, leaving the user on the combo. The
      // next validation finds the name in the list and returns 1.
      return 0;
    }
  }
  SansSelection(combo);
  return 1;
}

/* ---- The items' codes ---- */

int16_t CodeItemCombo(const void *item)
{
  ComboRefField f;
  if (!item || !ComboRefGetField(item, 1, &f)) return 0;
  int16_t v = 0;
  // A single byte is read unsigned, so F0 gives 240 and not -16. Two bytes are copied in memory
  // order, so 2C 01 gives 300, and memcpy is used because the field may lie at an odd address. Any
  // other length leaves 0.
  if (f.length == 1) v = (uint8_t)f.text[0];
  else if (f.length == 2) memcpy(&v, f.text, 2);
  return v;
}

int GetComboItemOrganisme(HWND combo, OrganismeAMC *out)
{
  if (!out) return 0;
  // Zeroed first, so that without a selection, or for an item that is not extended, the remaining
  // fields read as 0.
  memset(out, 0, sizeof *out);
  const LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  const void *item = sel == CB_ERR ? NULL : ComboRefItemAt(combo, (int)sel);
  if (!item) return 0;
  out->code = CodeItemCombo(item);
  LibelleItem(item, out->libelle, sizeof out->libelle);
  ComboRefField f;
  if (ComboRefGetField(item, 2, &f) && f.length == LIBELLE_ETENDU) {
    out->etendu = 1;
    // The extension starts right after the 30 label characters: 176 bytes from offset 30, then the
    // int16 at offset 206.
    memcpy(out->suite, f.text + LIBELLE_ORGANISME, sizeof out->suite);
    memcpy(&out->mot, f.text + LIBELLE_ORGANISME + sizeof out->suite, 2);
  }
  return out->code != 0;
}

int SelectComboItemCode(HWND page, int item, int16_t code)
{
  HWND combo = page ? GetDlgItem(page, item) : NULL;
  if (!combo) return 0;
  // The old selection is dropped before the search, so a code that is not listed leaves nothing
  // selected rather than the previous item.
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0);
  // Items without a usable code also read as 0, so a search for 0 could select one of them.
  if (code == 0) return 0;
  const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++)
    if (CodeItemCombo(ComboRefItemAt(combo, i)) == code) {
      SendMessageA(combo, CB_SETCURSEL, i, 0);
      return 1;
    }
  return 0;
}

/* ---- The block ---- */

namespace {

/* A text of at most n characters of a record field, trimmed. */
void Champ(const char *field, int n, char *out)
{
  // The precision stops the read after n bytes, so a field filled to its end without a NUL is
  // handled; `out` needs n + 1 bytes.
  snprintf(out, (size_t)n + 1, "%.*s", n, field);
  Qctrl_Trim(out);
}

void TexteChamp(HWND page, int item, const char *field, int n)
{
  char t[64];
  Champ(field, n < 63 ? n : 63, t);
  SetDlgItemTextA(page, item, t);
}

/* The item's trimmed text into a NUL-padded field of n bytes. */
void LitTexte(HWND page, int item, char *field, int n)
{
  char t[64] = "";
  GetDlgItemTrimmed(page, item, t, sizeof t);
  // Cleared first so that no tail of a longer old value remains. A text of n characters or more
  // fills the field with no terminator, which is why Champ reads it back with a length.
  memset(field, 0, (size_t)n);
  memcpy(field, t, strnlen(t, (size_t)n));
}

int Nombre(HWND page, int item)
{
  char t[16] = "";
  GetDlgItemTextA(page, item, t, sizeof t);
  // A blank or non-numeric text gives 0.
  return atoi(t);
}

void SetNombre(HWND page, int item, int v)
{
  char t[16];
  snprintf(t, sizeof t, "%d", v);
  SetDlgItemTextA(page, item, t);
}

/* The contract items this page makes itself (outside editing), freed with the combo. */
void AjouteContratStocke(HWND combo, const MUTUELLE *m)
{
  char libelle[41];
  snprintf(libelle, sizeof libelle, "%.40s", m->libelleContrat);
  int n = (int)strlen(libelle);
  while (n > 0 && (unsigned char)libelle[n - 1] <= ' ') libelle[--n] = 0;
  // A record with neither label nor contract code would only add an empty line to the list.
  if (!n && !m->contrat) return;
  char item[48];
  // Same layout as the other reference items: code length 2, the int16 code, the label length,
  // then the label without a terminator. A label "ABC" makes 4 + 3 = 7 bytes; the longest makes
  // 44, within the 48 reserved.
  item[0] = 2;
  memcpy(item + 1, &m->contrat, 2);
  item[3] = (char)n;
  memcpy(item + 4, libelle, (size_t)n);
  FichePageAjouteItem(combo, item, 4 + n);
}

/* The rights aggregate of the current patient, loaded once for it. */
const sclient *AgregatCourant(void)
{
  FicheState *f = GetFicheState();
  int32_t numero;
  // The aggregate is kept in the form's state and carries its patient's number at offset 6 of its
  // client part. It is reloaded only when that number differs from the current patient's, so
  // repeated calls for one patient cost no new load.
  memcpy(&numero, f->agregat.client + 6, 4);
  if (numero != NumPatientCourant()) Dedod_RemplitAgregat(NumPatientCourant(), &f->agregat);
  return &f->agregat;
}

/* The card-data test: ordinal 1639 with ordinal 1760's answer today. */
int DonneesCarte(const sclient *a)
{
  return Dedod_IsDonneesAmcCarte(a, Dedod_IsPatientCMUALaDate(*a, TodayPacked()));
}

/* The boxes 125 and 124 from the aggregate's complementary flags, and item 106. */
void CasesAgregat(HWND page, const sclient *a)
{
  CheckDlgButton(page, IDC_AMC_CASE125, a->mutuelle[332] == 'O' ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, IDC_AMC_CASE124, a->mutuelle[331] == 'O' ? BST_CHECKED : BST_UNCHECKED);
  Dedod_AfficheDonneesAMC(a, 0, page, 106);
}

/* One of the aggregate's three complementary identifiers (organisation
 * number, cover text, card identifier) is present. */
int IdentifiantComplementaire(const sclient *a)
{
  // Only the first byte of each field is tested: one starting with a space or a NUL counts as
  // absent.
  return a->mutuelle[8] > ' ' || a->mutuelle[40] > ' ' || a->mutuelle[127] > ' ';
}

/* The organisation code of 140's selection, else the patient's. */
int16_t OrganismeSelectionne(HWND page)
{
  int16_t code = 0;
  // The patient's stored code serves when nothing is selected or the selected item has code 0.
  if (GetComboItemCode(GetDlgItem(page, IDC_ORGANISMES), &code, NULL, 0)) return code;
  return (int16_t)ClientCourant()->codeMutuelle;
}

}  // namespace

void InitMutuelleBlock(HWND page)
{
  if (!page) return;
  const struct {
    int item, limit;
  } limites[] = {{IDC_ORGANISMES, 30}, {IDC_AMC_CONTRAT_TEXTE, 10}, {IDC_AMC_CONTRAT1, 15},
                 {IDC_AMC_CONTRAT2, 19}, {IDC_AMC_NUMERO, 10}, {IDC_AMC_NUMERO2, 2}};
  for (const auto &l : limites)
    SendDlgItemMessageA(page, l.item, l.item == IDC_ORGANISMES ? CB_LIMITTEXT : EM_LIMITTEXT, l.limit, 0);
  for (int id : {IDC_AMC_CONTRAT_TEXTE, IDC_AMC_NUMERO, IDC_AMC_NUMERO2, 106}) SetDlgItemTextA(page, id, "");
  HWND combo = GetDlgItem(page, IDC_ORGANISMES);
  if (!combo) return;
  FillComboCtr124(combo);
  char libelle[31];
  Champ(ClientCourant()->libelleMutuelle, 30, libelle);
  // The text is set before the search because a failed CB_SELECTSTRING leaves the edit part alone:
  // an organisation missing from the list still shows its stored name.
  SetWindowTextA(combo, libelle);
  SendMessageA(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)libelle);
}

int FillMutuelleBlock(HWND page, int edition)
{
  if (!page) return 0;
  const CLIENTW *c = ClientCourant();
  HWND contrats = GetDlgItem(page, IDC_AMC_CONTRAT);
  if (contrats) SendMessageA(contrats, CB_RESETCONTENT, 0, 0);
  SetDlgItemTextA(page, IDC_AMC_CONTRAT_TEXTE, "");
  // In edition the list holds the organisation's contracts; otherwise it stays empty until the
  // stored record is read and its single contract is added below. Either way the list must be
  // filled before the contract is selected.
  if (edition && c->codeMutuelle && contrats) FillComboImpModule131(contrats, c->codeMutuelle);
  if (!AllocMutuelleBuffer()) return 0;
  int trouve = 0;
  if (c->numero && c->codeMutuelle) trouve = ReadMutuelleRecord(c->numero, (int16_t)c->codeMutuelle);
  else if (MutuelleCourante()) memset(MutuelleCourante(), 0, MUTUELLE_SIZE); /* never another patient's */
  const MUTUELLE *m = MutuelleCourante();
  if (!m) return 0;
  if (!edition && contrats && trouve) AjouteContratStocke(contrats, m);
  SelectComboItemCode(page, IDC_AMC_CONTRAT, m->contrat);
  TexteChamp(page, IDC_AMC_CONTRAT_TEXTE, m->texte121, 9);

  const sclient *a = AgregatCourant();
  // This box is set before the note is refreshed, since AfficheNoteMutuelle reads it from the
  // screen.
  CheckDlgButton(page, IDC_AMC_CASE109, DonneesCarte(a) ? BST_CHECKED : BST_UNCHECKED);
  AfficheNoteMutuelle(page);

  char numero[32] = "";
  int32_t valeur = 0;
  if (c->numero && c->codeMutuelle && trouve) {
    ImpModule149(page, c->cabinet, (int16_t)c->codeMutuelle, m->contrat, numero, &valeur);
    numero[sizeof numero - 1] = 0;
    SetDlgItemTextA(page, IDC_AMC_NUMERO, numero);
    SetNombre(page, IDC_AMC_NUMERO2, valeur);
  } else {
    SetDlgItemTextA(page, IDC_AMC_NUMERO, "");
  }
  CasesAgregat(page, a);
  return 1;
}

// Despite its name this fills the fields. When the record in memory matches both the selected
// organisation and contract, its values are shown; otherwise the defaults obtained from
// ImpModule184 are, so that one contract's numbers are not left under another.
int GetMutuelleFromDlg(HWND page)
{
  if (!page) return 1;
  const CLIENTW *c = ClientCourant();
  int16_t contrat = 0;
  GetComboItemCode(GetDlgItem(page, IDC_AMC_CONTRAT), &contrat, NULL, 0);
  const int16_t organisme = OrganismeSelectionne(page);
  char defaut[64] = "";
  int32_t second = 0, nombre = 0;
  // Without a patient number or an organisation the call is skipped and the defaults stay blank
  // and 0.
  if (c->numero && organisme) ImpModule184(page, c->cabinet, organisme, contrat, defaut, &second, &nombre);
  defaut[sizeof defaut - 1] = 0;
  const MUTUELLE *m = MutuelleCourante();
  if (m && m->organisme == organisme && m->contrat == contrat) {
    TexteChamp(page, IDC_AMC_NUMERO, m->numeroOrganisme, 16);
    SetNombre(page, IDC_AMC_NUMERO2, m->nombre108);
    TexteChamp(page, IDC_AMC_CONTRAT1, m->texteContrat, 16);
    TexteChamp(page, IDC_AMC_CONTRAT_TEXTE, m->texte121, 9);
    const CLIENTW4 *c4 = Clie4Courant();
    // The fourth client record in memory may belong to another patient, so its number is checked
    // before its text is shown.
    if (c4 && c4->numero == c->numero) TexteChamp(page, IDC_AMC_CONTRAT2, (const char *)c4 + 430, 19);
  } else {
    const char *texte136 = second ? (const char *)(INT_PTR)second : "";
    if (texte136[0]) Zeruda_EnableItem(page, IDC_AMC_NUMERO, 0);
    SetDlgItemTextA(page, IDC_AMC_NUMERO, defaut);
    SetNombre(page, IDC_AMC_NUMERO2, nombre);
    SetDlgItemTextA(page, IDC_AMC_CONTRAT1, texte136);
    SetDlgItemTextA(page, IDC_AMC_CONTRAT_TEXTE, "");
  }
  CasesAgregat(page, AgregatCourant());
  return 1;
}

int ReadMutuelleBlock(HWND page, int32_t numero, int16_t organisme)
{
  if (!page) return 0;
  HWND combo = GetDlgItem(page, IDC_ORGANISMES);
  char texte[64] = "";
  if (combo) GetWindowTextA(combo, texte, sizeof texte);
  Qctrl_Trim(texte);
  // The typed text comes first, the selected label second. The text only tells whether there is an
  // organisation; the code written is the `organisme` parameter.
  if (!texte[0] && combo) GetComboItemCode(combo, NULL, texte, sizeof texte);
  if (!texte[0] || texte[0] == ' ') {
    // A blank organisation removes the patient's records instead of writing one without an
    // organisation.
    DeleteMutuelleRecords(numero);
    if (combo) SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0);
    return 0;
  }
  if (!AllocMutuelleBuffer()) return 0;
  MUTUELLE *m = MutuelleCourante();
  char libelle[41] = "";
  int16_t contrat = 0;
  GetComboItemCode(GetDlgItem(page, IDC_AMC_CONTRAT), &contrat, libelle, sizeof libelle);
  m->contrat = contrat;
  memset(m->libelleContrat, 0, sizeof m->libelleContrat);
  memcpy(m->libelleContrat, libelle, strnlen(libelle, sizeof m->libelleContrat));
  // The buffer may still hold another patient or organisation, so this test must come before
  // `numero` and `organisme` are overwritten below. On a match the text is read from the screen;
  // otherwise it is cleared, unless imported rights have been flagged, in which case the buffer's
  // text is kept.
  if (m->organisme == organisme && m->numero == numero) {
    LitTexte(page, IDC_AMC_CONTRAT_TEXTE, m->texte121, 9);
  } else {
    if (!GetFicheState()->edition.droitsAmcImportes) memset(m->texte121, 0, 9);
  }
  LitTexte(page, IDC_AMC_NUMERO, m->numeroOrganisme, 16);
  LitTexte(page, IDC_AMC_CONTRAT1, m->texteContrat, 16);
  m->nombre108 = (int16_t)Nombre(page, IDC_AMC_NUMERO2);
  const sclient *a = AgregatCourant();
  // The tick alone is not enough: with all three identifiers of the aggregate blank, a checked box
  // is still stored as 'N'. The next box has no such condition.
  m->box124 = IsDlgButtonChecked(page, IDC_AMC_CASE124) && IdentifiantComplementaire(a) ? 'O' : 'N';
  m->box125 = IsDlgButtonChecked(page, IDC_AMC_CASE125) ? 'O' : 'N';
  m->numero = numero;
  m->organisme = organisme;
  m->box109 = IsDlgButtonChecked(page, IDC_AMC_CASE109) ? 'O' : 'N';
  memset(m->zone150, 0, sizeof m->zone150);
  // The number and contract text are passed on to ImpModule148 only once the record is written, so
  // a refused write leaves that side untouched.
  if (WriteMutuelleRecord(0)) {
    char numero103[32] = "";
    GetDlgItemTextA(page, IDC_AMC_NUMERO, numero103, sizeof numero103);
    ImpModule148(page, ClientCourant()->cabinet, organisme, m->contrat, numero103, m->texteContrat, m->nombre108);
    return 1;
  }
  return 0;
}

void AfficheNoteMutuelle(HWND page)
{
  if (!page) return;
  const int organisme = IsDlgButtonChecked(page, IDC_AMC_CASE_ORGANISME) == BST_CHECKED;
  const int carte = IsDlgButtonChecked(page, IDC_AMC_CASE109) == BST_CHECKED;
  ShowDlgItem(page, IDC_AMC_NOTE, organisme && !carte);
  HWND form = Fiche(page);
  if (form && form != page) ShowDlgItem(form, IDC_FICHE_ICONE_MUTUELLE, organisme && carte);
}

int IsMutuelleModifiee(HWND page)
{
  if (!page) return 0;
  const CLIENTW *c = ClientCourant();
  // The record is read only when no buffer exists yet; otherwise the comparison is made with the
  // one in memory.
  if (!MutuelleCourante()) ReadMutuelleRecord(c->numero, (int16_t)c->codeMutuelle);
  const MUTUELLE *m = MutuelleCourante();
  if (!m) return 0;
  char ecran[64], stocke[64] = "";
  int32_t valeur = 0;
  GetDlgItemTextA(page, IDC_AMC_NUMERO, ecran, sizeof ecran);
  Qctrl_Trim(ecran);
  // The number is compared with ImpModule149's answer because FillMutuelleBlock shows that value,
  // not the record's own field.
  ImpModule149(page, c->cabinet, m->organisme, m->contrat, stocke, &valeur);
  stocke[sizeof stocke - 1] = 0;
  Qctrl_Trim(stocke);
  if (strcmp(ecran, stocke) != 0) return 1;
  const struct {
    int item;
    const char *field;
    int n;
  } champs[] = {{IDC_AMC_CONTRAT_TEXTE, m->texte121, 9}, {IDC_AMC_CONTRAT1, m->texteContrat, 16}};
  // Both sides are trimmed, so padding is no change: "AB" on screen equals a stored "AB" followed
  // by spaces. The first difference ends the check.
  for (const auto &ch : champs) {
    GetDlgItemTextA(page, ch.item, ecran, sizeof ecran);
    Qctrl_Trim(ecran);
    Champ(ch.field, ch.n, stocke);
    if (strcmp(ecran, stocke) != 0) return 1;
  }
  const CLIENTW4 *c4 = Clie4Courant();
  // Without this patient's own fourth record there is nothing to compare the last text with, and
  // the block counts as unchanged.
  if (!c4 || c4->numero != c->numero) return 0;
  GetDlgItemTextA(page, IDC_AMC_CONTRAT2, ecran, sizeof ecran);
  Qctrl_Trim(ecran);
  Champ((const char *)c4 + 430, 20, stocke);
  return strcmp(ecran, stocke) != 0;
}
