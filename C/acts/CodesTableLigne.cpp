/* The edit row of the code-table editors: its controls (children of list
 * 122), moving an entry into it and reading it back, its currencies, and the
 * row of a new fee version. */
#include "C/acts/CodesTableEditeur.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/frame/Montants.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/CodeTablesIds.h"

// Moves values between a list entry, a LigneCodes and the controls of the edit row. Going in,
// LitEntreeSelection copies the selected block, the table's versLigne converts it and AfficheLigne
// fills the fields; coming back, LitLigne parses them again. The columns of the table definition
// in the shared editor state drive both directions, so that definition must be set first: without
// it the loops do nothing. Currencies live in the boxes where they exist and in the editor state
// otherwise.
HWND ListeCodes(HWND dlg) { return GetDlgItem(dlg, IDC_CODES_LISTE); }

// Looks among the list's children first, then among the dialog's own controls, so callers need not
// know which window holds a field.
HWND ChampLigne(HWND dlg, int id)
{
  HWND list = ListeCodes(dlg);
  HWND c = list ? GetDlgItem(list, id) : NULL;
  return c ? c : GetDlgItem(dlg, id);
}

int ControlesLigne(HWND dlg, int *ids, int max)
{
  const CodesTableDef *def = GetCodesEditeurEtat()->def;
  int n = 0;
  for (int i = 0; def && i < def->nbColonnes && n < max; i++) {
    const ColonneCodes &c = def->colonnes[i];
    ids[n++] = c.id;
    // The room left is tested again here: an amount that takes the last slot is returned without
    // its box.
    if (c.genre == COL_MONTANT && n < max && ChampLigne(dlg, IDC_CODES_DEVISE1 + 2 * c.index))
      ids[n++] = IDC_CODES_DEVISE1 + 2 * c.index;
  }
  return n;
}

// `out` must hold 8 bytes. "AB" with a width of 4 gives "AB" and two blanks; a null text gives
// blanks only, so the result always has the full width that fixed-length code comparisons need.
void CodePadde(const char *texte, int largeur, char *out)
{
  char t[64];
  snprintf(t, sizeof t, "%s", texte ? texte : "");
  Qctrl_Trim(t);
  snprintf(out, 8, "%-*.*s", largeur, largeur, t);
}

char DeviseDefaut(void) { return Zeruda_EuroMonnaieTravail() ? 'O' : 'N'; }

char DeviseLigne(HWND dlg, int i)
{
  HWND box = ChampLigne(dlg, IDC_CODES_DEVISE1 + 2 * i);
  if (box) return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 'O' : 'N';
  return GetCodesEditeurEtat()->devises[i];
}

// The state is written even when a box exists; DeviseLigne reads it back only for amounts without
// one. The matching amount field is then told whether it holds euros.
void SetDeviseLigne(HWND dlg, int i, char devise)
{
  GetCodesEditeurEtat()->devises[i] = devise;
  HWND list = ListeCodes(dlg);
  if (GetDlgItem(list, IDC_CODES_DEVISE1 + 2 * i))
    CheckDlgButton(list, IDC_CODES_DEVISE1 + 2 * i, devise == 'O' ? BST_CHECKED : BST_UNCHECKED);
  const CodesTableDef *def = GetCodesEditeurEtat()->def;
  for (int c = 0; def && c < def->nbColonnes; c++)
    if (def->colonnes[c].genre == COL_MONTANT && def->colonnes[c].index == i)
      Qctrl_SetEuroField(list, def->colonnes[c].id, devise == 'O');
}

int JeuTarifs(HWND dlg) { return IsDlgButtonChecked(dlg, IDC_CODES_TARIF2) == BST_CHECKED ? 2 : 1; }

namespace {

void TexteChamp(HWND dlg, int id, char *out, int size)
{
  // Emptied first, so a field that does not exist reads as empty text.
  out[0] = 0;
  HWND c = ChampLigne(dlg, id);
  if (c) GetWindowTextA(c, out, size);
}

void SetTexteChamp(HWND dlg, int id, const char *texte)
{
  HWND c = ChampLigne(dlg, id);
  if (c) SetWindowTextA(c, texte);
}

}  // namespace

// Zeroed first, so amounts, dates and codes for which the table has no column come back as 0 or
// empty. Currencies are read for all the slots, with or without a column.
void LitLigne(HWND dlg, LigneCodes *out)
{
  memset(out, 0, sizeof *out);
  const CodesTableDef *def = GetCodesEditeurEtat()->def;
  for (int i = 0; i < CODES_MAX_MONTANTS; i++) out->devises[i] = DeviseLigne(dlg, i);
  for (int i = 0; def && i < def->nbColonnes; i++) {
    const ColonneCodes &c = def->colonnes[i];
    char t[64];
    TexteChamp(dlg, c.id, t, sizeof t);
    switch (c.genre) {
      case COL_CODE: CodePadde(t, def->codeLargeur, out->code); break;
      case COL_CCAM: CodePadde(t, 7, out->codeCCAM); break;
      case COL_MONTANT: out->montants[c.index] = ParseMontant(t); break;
      case COL_DATE: out->dates[c.index] = DateTextToPacked(t); break;
    }
  }
  if (def && def->commentaireMax) {
    // The size passed includes the terminator, hence the + 1; commentaireMax must therefore stay
    // within CODES_MAX_COMMENTAIRE.
    GetDlgItemTextA(dlg, IDC_CODES_COMMENTAIRE, out->commentaire, def->commentaireMax + 1);
  }
}

void AfficheLigne(HWND dlg, const LigneCodes *ligne)
{
  const CodesTableDef *def = GetCodesEditeurEtat()->def;
  for (int i = 0; def && i < def->nbColonnes; i++) {
    const ColonneCodes &c = def->colonnes[i];
    char t[64];
    switch (c.genre) {
      case COL_CODE: snprintf(t, sizeof t, "%-*.*s", def->codeLargeur, def->codeLargeur, ligne->code); break;
      case COL_CCAM: snprintf(t, sizeof t, "%-7.7s", ligne->codeCCAM); break;
      case COL_MONTANT: {
        char d = ligne->devises[c.index];
        snprintf(t, sizeof t, "%s", FormatMontant(ligne->montants[c.index], 9, def->deuxDecimales || d == 'O'));
        Qctrl_Trim(t);
        SetDeviseLigne(dlg, c.index, d);
        break;
      }
      case COL_DATE: {
        int32_t date = ligne->dates[c.index];
        // An empty date is written as zeros here, whereas the grid leaves its cell blank.
        snprintf(t, sizeof t, "%s", date ? PackedDateText(date) : "00/00/0000");
        break;
      }
      default: t[0] = 0;
    }
    SetTexteChamp(dlg, c.id, t);
  }
  if (def && def->commentaireMax) SetDlgItemTextA(dlg, IDC_CODES_COMMENTAIRE, ligne->commentaire);
}

// `rec` must have room for def->recLen bytes; callers check that against their own buffer first. A
// block smaller than that is refused rather than read past its end.
int LitEntreeSelection(HWND dlg, void *rec)
{
  const CodesTableDef *def = GetCodesEditeurEtat()->def;
  HWND list = ListeCodes(dlg);
  int sel = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (!def || sel < 0) return -1;
  HGLOBAL h = (HGLOBAL)SendMessageA(list, LB_GETITEMDATA, sel, 0);
  if (!h || h == (HGLOBAL)LB_ERR || GlobalSize(h) < def->recLen) return -1;
  ScopedGlobalLock p(h);
  if (!p.Get()) return -1;
  memcpy(rec, p.Get(), def->recLen);
  return sel;
}

// Returns 0 with the row left as it was when no entry can be read.
int AfficheSelectionCodes(HWND dlg)
{
  const CodesTableDef *def = GetCodesEditeurEtat()->def;
  unsigned char rec[1024];
  if (!def || def->recLen > sizeof rec || LitEntreeSelection(dlg, rec) < 0) return 0;
  LigneCodes l;
  def->versLigne(rec, JeuTarifs(dlg), &l);
  AfficheLigne(dlg, &l);
  return 1;
}

// Shifts the fees down one place to make room for a new one: amounts 10, 20, 30 become 20, 30, 0,
// each with its currency, and date 2 moves to date 1 while today becomes date 2. The copies must
// run in this order, since each one overwrites the source of the one before. Only the row changes;
// the list entry is untouched.
void PrepareNouveauTarifLigne(HWND dlg)
{
  const CodesTableDef *def = GetCodesEditeurEtat()->def;
  unsigned char rec[1024];
  if (!def || def->recLen > sizeof rec || LitEntreeSelection(dlg, rec) < 0) return;
  LigneCodes l;
  def->versLigne(rec, JeuTarifs(dlg), &l);
  l.montants[0] = l.montants[1];
  l.devises[0] = l.devises[1];
  l.dates[0] = l.dates[1];
  l.montants[1] = l.montants[2];
  l.devises[1] = l.devises[2];
  l.dates[1] = TodayPacked();
  l.montants[2] = 0;
  l.devises[2] = Qctrl_DoubleAffichage() && Zeruda_EuroMonnaieTravail() ? 'O' : 'N';
  AfficheLigne(dlg, &l);
  /* The new third fee is not typed yet: its field stays empty. */
  SetTexteChamp(dlg, IDC_CODES_MONTANT3, "");
  // The new fee belongs to the existing entry, so its code is locked. AfficheLigne does not enable
  // the field again.
  EnableWindow(ChampLigne(dlg, IDC_CODES_CODE), FALSE);
  SetFocus(ChampLigne(dlg, IDC_CODES_DATE2));
}
