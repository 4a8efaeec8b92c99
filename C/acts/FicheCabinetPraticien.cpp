/* The practice sheet's practitioner data: page 310 (tab 110), the block's
 * current situation shown in the pages and read back from them, and the
 * practice record's billing identity. The reference combos of the page are
 * not built yet: the codes they stand for stay as the block holds them. */
#include "C/acts/FicheCabinet.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/CabinetShellLink.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

// Moves the practitioner data between the shared block, the current practice record and the
// controls of three pages. Display goes one way, from the block's current situation to the pages;
// reading goes back into the situation whose index the caller gives. Numbers have two stored
// forms, packed when PackIdentSS accepts the text and raw characters otherwise, so that what was
// typed survives even when it is not a valid number. An edit made by the user marks the shared
// state as modified, and for the identifying fields it also withdraws the card-read mark.
enum {
  PAGE_SKIN_STYLE = 103,
  IDENTITE_LEN = 30,          /* the billing identity: two halves of 15 */
  IDENTITE_MOITIE = 15,
  NUMERO_LEN = 10,            /* 8 digits and a 2-digit key */
  AGREMENT_LEN = 2 * APPROBATION_LEN
};

// The two halves lie apart in the practice record, at bytes 269 to 283 and 424 to 438, and must be
// joined in this order before unpacking.
const int kIdentiteOffsets[2] = {269, 424};

// Zero bytes and spaces both count as blank, and the scan does not stop at a zero, so a character
// after one still makes the field filled.
int Blanc(const char *t, size_t n)
{
  for (size_t i = 0; i < n; i++)
    if (t[i] && t[i] != ' ') return 0;
  return 1;
}

void Texte(HWND page, int control, char *out, int size)
{
  // Set first, so that a page not yet created reads as empty text.
  out[0] = 0;
  if (page) GetDlgItemTextA(page, control, out, size);
}

/* A number and its key (9 bytes) as typed: unpacked when it is one, else
 * the bytes as they stand. */
void NumeroAffiche(const char *numero8, char cle, char out[NUMERO_LEN + 1])
{
  out[0] = 0;
  // A key without a number is still shown; the field stays empty when both are missing.
  if (Blanc(numero8, 8) && !cle) return;
  char packed[9];
  memcpy(packed, numero8, 8);
  packed[8] = cle;
  if (UnpackIdentSS(packed, out) && TestIdentSSText(out)) return;
  // A missing key is printed as a space, which the trim then takes off: "1234567" with key 0 gives
  // "1234567".
  snprintf(out, NUMERO_LEN + 1, "%.8s%c", numero8, cle ? cle : ' ');
  Qctrl_Trim(out);
}

/* The reverse: 8 characters and a key from a typed number. */
void NumeroStocke(const char *texte, char *numero8, char *cle)
{
  char packed[9];
  if (PackIdentSS(texte, packed)) {
    memcpy(numero8, packed, 8);
    *cle = packed[8];
    return;
  }
  // Text that does not pack is kept raw: "ABCDEFGHI" stores ABCDEFGH with the key I, a tenth
  // character is dropped, and a shorter text leaves zeros behind it.
  memset(numero8, 0, 8);
  const size_t n = strlen(texte);
  memcpy(numero8, texte, n < 8 ? n : 8);
  *cle = n > 8 ? texte[8] : 0;
}

void MontreNombre(HWND page, int control, int32_t v)
{
  if (page) SetDlgItemInt(page, control, (UINT)v, TRUE);
}

void MontreDate(HWND page, int control, int32_t date)
{
  // Zero and negative dates mean no date and show as an empty field.
  if (page) SetDlgItemTextA(page, control, date > 0 ? PackedDateText(date) : "");
}

int32_t LitDate(HWND page, int control)
{
  char t[32];
  Texte(page, control, t, sizeof t);
  return LitDatePeriode(t);
}

/* The card-read state cleared by a change of a practitioner field, unless
 * the number is marked as not checked. */
void ChampModifie(HWND page)
{
  // Recorded before the test below, so the change counts even when the card-read mark is left
  // alone.
  GetFicheCabinetEtat()->modifie = 1;
  if (IsDlgItemChecked(page, IDC_FCPR_SANS_CONTROLE)) return;
  HWND dialog = GetParent(page);
  SetDlgItemCheck(dialog, IDC_FCAB_CARTE_LUE, 0);
  EnableDlgItem(dialog, IDC_FCAB_ENREGISTRER, 1);
}

void Commande(HWND page, int id, int notification)
{
  // Filling a field from code also raises EN_CHANGE. The focus test keeps such changes from
  // marking the sheet as modified while it is being displayed.
  if (notification != EN_CHANGE || GetFocus() != GetDlgItem(page, id)) return;
  switch (id) {
  case IDC_FCPR_NOM:
  case IDC_FCPR_PRENOM:
  case IDC_FCPR_FACTURATION:
  case IDC_FCPR_FACTURATION_SUITE:
  case IDC_FCPR_IDENT:
    ChampModifie(page);
    break;
  case IDC_FCPR_CODE_SITUATION:
  case IDC_FCPR_STRUCTURE_NOM:
  case IDC_FCPR_STRUCTURE_NUMERO:
  case IDC_FCPR_CARACTERE:
    GetFicheCabinetEtat()->modifie = 1;
    break;
  }
}

}  // namespace

// Two layouts share the 30 bytes: the 9 packed bytes, a bar and the rest, or the typed number, a
// bar and the rest. "ABC" with "12", when it does not pack, becomes "ABC|12" followed by zeros.
void PackIdentiteFacturation(const char *numero, const char *suite, char out[IDENTITE_LEN])
{
  memset(out, 0, IDENTITE_LEN);
  char texte[64];
  char packed[9];
  if (PackIdentSS(numero, packed)) {
    memcpy(out, packed, 9);
    const int n = snprintf(texte, sizeof texte, "|%.20s", suite);
    // The packed form leaves 21 bytes, just the bar and 20 characters.
    memcpy(out + 9, texte, (size_t)(n < IDENTITE_LEN - 9 ? n : IDENTITE_LEN - 9));
    return;
  }
  const int n = snprintf(texte, sizeof texte, "%.10s|%.20s", numero, suite);
  // Ten characters, a bar and twenty more make 31, so the longest text is cut at 30 bytes.
  memcpy(out, texte, (size_t)(n < IDENTITE_LEN ? n : IDENTITE_LEN));
}

void UnpackIdentiteFacturation(const char in[IDENTITE_LEN], char numero[NUMERO_LEN + 1], char suite[21])
{
  char t[IDENTITE_LEN + 1];
  memcpy(t, in, IDENTITE_LEN);
  t[IDENTITE_LEN] = 0;
  const char *apres = NULL;
  // A bar at byte 9 is not proof of the packed form, since a raw number of nine characters puts
  // one there too. The bytes must also unpack to a number that passes its check.
  if (in[9] == '|' && UnpackIdentSS(in, numero) && TestIdentSSText(numero)) {
    apres = t + 10;
  } else {
    char *barre = strchr(t, '|');
    if (barre) *barre = 0;
    snprintf(numero, NUMERO_LEN + 1, "%s", t);
    // Without a bar the whole text belongs to the number, cut to 10 characters, and the second
    // part is empty.
    apres = barre ? barre + 1 : "";
  }
  snprintf(suite, 21, "%s", apres);
}

// The empty number and the ten underscores go through the same packing as the input, so the
// comparison holds in whichever form they come out. Eight bytes are compared, which leaves the key
// out.
int IdentiteFacturationNulle(const char *numero, const char *suite)
{
  char saisi[IDENTITE_LEN], vide[IDENTITE_LEN], masque[IDENTITE_LEN];
  PackIdentiteFacturation(numero, suite, saisi);
  PackIdentiteFacturation("", "", vide);
  PackIdentiteFacturation("__________", "", masque);
  return !memcmp(saisi, vide, 8) || !memcmp(saisi, masque, 8);
}

void AffichePagePraticien(HWND page)
{
  if (!page) return;
  const uint8_t *r = (const uint8_t *)&GetFrameState()->cabinets.current;
  char identite[IDENTITE_LEN], numero[NUMERO_LEN + 1], suite[21];
  memcpy(identite, r + kIdentiteOffsets[0], IDENTITE_MOITIE);
  memcpy(identite + IDENTITE_MOITIE, r + kIdentiteOffsets[1], IDENTITE_MOITIE);
  UnpackIdentiteFacturation(identite, numero, suite);
  SetDlgItemTextA(page, IDC_FCPR_FACTURATION, numero);
  SetDlgItemTextA(page, IDC_FCPR_FACTURATION_SUITE, suite);
  // The identity number is not taken from the practice record; AfficheDonneesPraticien fills it
  // from the block.
  SetDlgItemTextA(page, IDC_FCPR_IDENT, "");
  SendDlgItemMessageA(page, IDC_FCPR_CODE_SITUATION, EM_LIMITTEXT, 3, 0);
}

// Shows the block's current situation. A page whose handle is null is skipped, and garderListe
// leaves the situation combo and its selection alone. The block is not just read: a default
// civilite and the value of marque750 may be written into it on the way.
void AfficheDonneesPraticien(HWND dialog, DonneesPraticien *b, int garderListe, int agrement)
{
  if (!b) return;
  HCURSOR avant = SetWaitCursor();
  HWND identite = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_IDENTITE);
  HWND praticien = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_PRATICIEN);
  HWND options = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_OPTIONS);
  const int i = SituationCourante(b);
  const SituationPraticien &s = b->situations[i];

  if (identite) SetDlgItemCheck(identite, IDC_FCID_MARQUE, b->marque1006 == 'O');
  if (!garderListe) {
    HWND combo = GetDlgItem(dialog, IDC_FCAB_SITUATION);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    const int n = NombreSituations(b->nbSituations);
    for (int k = 1; k <= n; k++) {
      char t[4];
      snprintf(t, sizeof t, "%d", k);
      SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)t);
    }
    // Entries are numbered from 1 but indexed from 0, so situation index 2 selects the entry "3".
    // With no situation the selection is cleared.
    SendMessageA(combo, CB_SETCURSEL, n ? i : -1, 0);
  }
  const int lue = b->lectureCarte == 'O';
  SetDlgItemCheck(dialog, IDC_FCAB_CARTE_LUE, lue);
  if (!lue) EnableDlgItem(dialog, IDC_FCAB_ENREGISTRER, 1);

  // Two bytes are written without a terminating zero, and into the block itself, so the default
  // stays there after the display.
  if (!b->civilite[0]) memcpy(b->civilite, "13", 2);
  if (praticien) {
    SetDlgItemChamp(praticien, IDC_FCPR_NOM, CHAMP_TEXTE, sizeof b->nom, b->nom);
    SetDlgItemChamp(praticien, IDC_FCPR_PRENOM, CHAMP_TEXTE, sizeof b->prenom, b->prenom);
  }
  MontreNombre(options, IDC_FCP_NOMBRE1, b->nombre742);
  MontreNombre(options, IDC_FCP_NOMBRE2, b->nombre746);
  if (identite) {
    SetDlgItemChamp(identite, IDC_FCID_TEXTE122, CHAMP_TEXTE, sizeof b->texte122, b->texte122);
    MontreDate(identite, IDC_FCID_DATE1, b->date1[i]);
    MontreDate(identite, IDC_FCID_DATE2, b->date2[i]);
  }

  // This mark holds only with a read card. LitDonneesPraticien applies the same rule when it reads
  // the box back.
  if (!lue) b->marque750 = 'N';
  EnableDlgItem(dialog, IDC_FCAB_MARQUE, lue);
  SetDlgItemCheck(dialog, IDC_FCAB_MARQUE, b->marque750 == 'O');

  if (options) {
    // With agrement the first two slots, adjacent in the array, are shown as a single text of 2 *
    // APPROBATION_LEN characters; otherwise the three slots have a control each.
    if (agrement) {
      if (!Blanc(s.approbation[0], AGREMENT_LEN))
        SetDlgItemChamp(options, IDC_FCP_RADIO1, CHAMP_TEXTE, AGREMENT_LEN, s.approbation[0]);
    } else {
      if (!Blanc(s.approbation[0], APPROBATION_LEN))
        SetDlgItemChamp(options, IDC_FCP_RADIO1, CHAMP_TEXTE, APPROBATION_LEN, s.approbation[0]);
      if (!Blanc(s.approbation[1], APPROBATION_LEN))
        SetDlgItemChamp(options, IDC_FCP_RADIO2, CHAMP_TEXTE, APPROBATION_LEN, s.approbation[1]);
      SetDlgItemChamp(options, IDC_FCP_APPROB3, CHAMP_TEXTE, APPROBATION_LEN, s.approbation[2]);
    }
  }

  if (praticien) {
    SetDlgItemCheck(praticien, IDC_FCPR_SANS_CONTROLE, (s.flags & SITUATION_SANS_CONTROLE) != 0);
    char numero[NUMERO_LEN + 1];
    NumeroAffiche(s.numeroFacturation, s.cleFacturation, numero);
    SetDlgItemTextA(praticien, IDC_FCPR_FACTURATION, numero);
    // Two bytes more than the stored number: one for the key, one for the final zero.
    char ident[sizeof b->numeroIdent + 2];
    memcpy(ident, b->numeroIdent, sizeof b->numeroIdent);
    ident[sizeof b->numeroIdent] = 0;
    if (strlen(ident) == 8) {
      NumeroAffiche(b->numeroIdent, b->cleIdent, ident);
    } else {
      // A number that is not 8 characters long gets its key right after its last character:
      // "12345" with key 6 shows "123456".
      const size_t n = strlen(ident);
      ident[n] = b->cleIdent;
      ident[n + 1] = 0;
    }
    SetDlgItemTextA(praticien, IDC_FCPR_IDENT, ident);
    char code[4];
    memcpy(code, b->codesSituation[i], 3);
    code[3] = 0;
    SetDlgItemTextA(praticien, IDC_FCPR_CODE_SITUATION, strcmp(code, "0") ? code : "");
    SetDlgItemChamp(praticien, IDC_FCPR_STRUCTURE_NOM, CHAMP_TEXTE, sizeof s.nomStructure, s.nomStructure);
    char structure[sizeof s.numeroStructure + 1];
    memcpy(structure, s.numeroStructure, sizeof s.numeroStructure);
    structure[sizeof s.numeroStructure] = 0;
    // Works on the copy, so the block keeps its own characters while the control receives tabs in
    // place of non-digits.
    for (char *c = structure; *c; c++)
      if (*c < '0' || *c > '9') *c = '\t';
    SetDlgItemChamp(praticien, IDC_FCPR_STRUCTURE_NUMERO, CHAMP_TEXTE, sizeof s.numeroStructure, structure);
    SetDlgItemChamp(praticien, IDC_FCPR_CARACTERE, CHAMP_TEXTE, 1, &s.caractere23);
  }
  SetCursor(avant);
}

// Reads the pages back into situation i of the block, an index out of range counting as 0. It
// returns 0 when another practice holds the same billing number; by then the names, dates,
// approvals and billing number are already in the block, while the fields after them have not been
// read.
int LitDonneesPraticien(HWND dialog, int i, DonneesPraticien *b)
{
  if (i < 0 || i >= SITUATIONS_MAX) i = 0;
  HWND identite = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_IDENTITE);
  HWND praticien = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_PRATICIEN);
  HWND options = FicheCabinetPage(dialog, IDC_FCAB_ONGLET_OPTIONS);
  SituationPraticien &s = b->situations[i];

  b->lectureCarte = IsDlgItemChecked(dialog, IDC_FCAB_CARTE_LUE) ? 'O' : 'N';
  if (praticien) {
    LitDlgItemChamp(praticien, IDC_FCPR_NOM, sizeof b->nom, b->nom);
    LitDlgItemChamp(praticien, IDC_FCPR_PRENOM, sizeof b->prenom, b->prenom);
  }
  if (identite) {
    LitDlgItemChamp(identite, IDC_FCID_TEXTE122, sizeof b->texte122, b->texte122);
    b->date1[i] = LitDate(identite, IDC_FCID_DATE1);
    b->date2[i] = LitDate(identite, IDC_FCID_DATE2);
    b->marque1006 = IsDlgItemChecked(identite, IDC_FCID_MARQUE) ? 'O' : 'N';
  }
  b->marque750 = b->lectureCarte == 'O' && IsDlgItemChecked(dialog, IDC_FCAB_MARQUE) ? 'O' : 'N';

  if (options) {
    if (IsDlgItemChecked(options, IDC_FCP_AGREMENT)) {
      LitDlgItemChamp(options, IDC_FCP_RADIO1, AGREMENT_LEN, s.approbation[0]);
    } else {
      LitDlgItemChamp(options, IDC_FCP_RADIO1, APPROBATION_LEN, s.approbation[0]);
      LitDlgItemChamp(options, IDC_FCP_RADIO2, APPROBATION_LEN, s.approbation[1]);
      LitDlgItemChamp(options, IDC_FCP_APPROB3, APPROBATION_LEN, s.approbation[2]);
    }
  }
  if (!praticien) return 1;

  char t[64];
  Texte(praticien, IDC_FCPR_FACTURATION, t, sizeof t);
  NumeroStocke(t, s.numeroFacturation, &s.cleFacturation);
  // The search is given the whole block, so the typed number has to be stored in it beforehand.
  if (const int autre = CabinetFindMemeNumero((const uint8_t *)b)) {
    const int courant = CabinetCourant();
    char cps1[8], cps2[8];
    Zeruda_ReadPracticeProfile("CModif", "CPS", "0", cps1, sizeof cps1, autre);
    Zeruda_ReadPracticeProfile("CModif", "CPS", "0", cps2, sizeof cps2, courant);
    // The duplicate is refused when the CPS setting of both practices begins with 0; otherwise
    // reading goes on.
    if (cps1[0] == '0' && cps2[0] == '0') {
      char format[256], texte[320];
      LoadResString(IDS_FCAB_NUMERO_DOUBLE, format, sizeof format);
      snprintf(texte, sizeof texte, format, courant, autre);
      MessageTexteAvecTitre(dialog, texte, MB_OK | MB_ICONSTOP);
      return 0;
    }
  }

  Texte(praticien, IDC_FCPR_IDENT, t, sizeof t);
  memset(b->numeroIdent, 0, sizeof b->numeroIdent);
  b->cleIdent = 0;
  char packed[9];
  if (PackIdentSS(t, packed)) {
    memcpy(b->numeroIdent, packed, 8);
    b->cleIdent = packed[8];
  } else if (const size_t n = strlen(t)) {
    // The last character typed is the key and those before it the number, the reverse of the
    // display: "123456" gives 12345 and key 6.
    memcpy(b->numeroIdent, t, n - 1 < sizeof b->numeroIdent ? n - 1 : sizeof b->numeroIdent);
    b->cleIdent = t[n - 1];
  }

  Texte(praticien, IDC_FCPR_CODE_SITUATION, t, sizeof t);
  memset(b->codesSituation[i], 0, 3);
  // The three bytes carry no terminator, and a typed "0" is stored as zeros, like an empty field.
  if (strcmp(t, "0")) memcpy(b->codesSituation[i], t, strnlen(t, 3));
  LitDlgItemChamp(praticien, IDC_FCPR_STRUCTURE_NOM, sizeof s.nomStructure, s.nomStructure);
  LitDlgItemChamp(praticien, IDC_FCPR_STRUCTURE_NUMERO, sizeof s.numeroStructure, s.numeroStructure);
  Texte(praticien, IDC_FCPR_CARACTERE, t, sizeof t);
  s.caractere23 = t[0];
  return 1;
}

int LitCartePraticien(HWND dialog, int a, int b)
{
  DonneesPraticien *bloc = BlocPraticienFiche();
  return bloc ? LitCartePraticienDans(dialog, bloc, a, b) : 0;
}

INT_PTR CALLBACK FicheCabinetPraticien_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
  // The field changes are noted first; the common handler then sees the same message, for the
  // Enter key.
  if (msg == WM_COMMAND) Commande(page, LOWORD(wp), HIWORD(wp));
  return FicheCabinetPageProc(page, msg, wp, PAGE_SKIN_STYLE);
}
