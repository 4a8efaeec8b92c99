/* The reference item format and the functions that select, search and
 * compare reference items, and the fund and centre combos of the
 * compulsory-insurance page. */
#include "C/frame/ComboRef.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/Dialog.h"
#include "maker/ZERUDA32/ZERUDA32.h"

const char ComboRefNonRenseigne[] = "Non renseigné";

int ComboRefGetField(const void *item, int n, ComboRefField *out)
{
  out->text = "";
  out->length = 0;
  if (!item || item == (const void *)(INT_PTR)-1 || item == ComboRefNonRenseigne || n < 1) return 0;
  const unsigned char *p = (const unsigned char *)item;
  for (int i = 1;; i++) {
    const int length = p[0] > 127 ? 0 : p[0];
    if (i == n) {
      out->text = (const char *)p + 1;
      out->length = length;
      return 1;
    }
    p += 1 + length;
  }
}

const void *ComboRefItemAt(HWND combo, int index)
{
  const LRESULT data = SendMessageA(combo, CB_GETITEMDATA, (WPARAM)index, 0);
  if (data == CB_ERR || data == 0 || (const char *)data == ComboRefNonRenseigne) return NULL;
  return (const void *)data;
}

namespace {

ComboRefField Field(const void *item, int n)
{
  ComboRefField f;
  ComboRefGetField(item, n, &f);
  return f;
}

/* The given text (ended by its NUL, never read past it) equals the field's
 * `length` bytes; a field that goes on after the text's end with zeros only
 * counts as equal. */
int EqualOver(const char *given, const ComboRefField &f)
{
  for (int i = 0; i < f.length; i++) {
    if (!given[i]) {
      for (int j = i; j < f.length; j++)
        if (f.text[j]) return 0;
      return 1;
    }
    if (given[i] != f.text[i]) return 0;
  }
  return 1;
}

int IsBlank(const ComboRefField &f)
{
  for (int i = 0; i < f.length; i++)
    if (f.text[i] != ' ' && f.text[i] != 0) return 0;
  return 1;
}

int Count(HWND combo) { return (int)SendMessageA(combo, CB_GETCOUNT, 0, 0); }

/* Selects entry `index` (-1: none) with redraw off around it, after the
 * edit text is emptied and the selection cleared. */
void SelectEntry(HWND combo, int index)
{
  SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
  SetWindowTextA(combo, "");
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0);
  if (index >= 0) SendMessageA(combo, CB_SETCURSEL, (WPARAM)index, 0);
  SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(combo, NULL, TRUE);
}

/* The first entry whose code the given code matches, -1 for none. */
int FindCode(HWND combo, const char *code, const char *label)
{
  const int n = Count(combo);
  for (int i = 0; i < n; i++) {
    const void *item = ComboRefItemAt(combo, i);
    if (!item || !EqualOver(code, Field(item, 1))) continue;
    if (label) {
      const ComboRefField l = Field(item, 2);
      if (l.length > 0 && l.text[0] != ' ' && l.text[0] != 0 && !EqualOver(label, l)) continue;
    }
    return i;
  }
  return -1;
}

/* The walk of the searches by key: from the entry after the selected one to
 * the end, then from `restart` to the selected one (to the end when none is
 * selected). The first entry `match` accepts, -1 for none. */
template <typename Match>
int Walk(HWND combo, int restart, Match match)
{
  const int n = Count(combo);
  const int selected = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  for (int i = selected + 1; i < n; i++)
    if (match(i)) return i;
  const int end = selected >= 0 ? selected : n - 1;
  for (int i = restart; i <= end; i++)
    if (match(i)) return i;
  return -1;
}

int HasStrings(HWND combo)
{
  const LONG style = GetWindowLongA(combo, GWL_STYLE);
  return (style & CBS_HASSTRINGS) || !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE));
}

/* The text an entry offers to the incremental search, upper-cased. */
std::string SearchText(HWND combo, int index, int stored, size_t typedLength)
{
  std::string text;
  if (stored) {
    text = TexteEntreeCombo(combo, index);
  } else {
    const ComboRefField l = Field(ComboRefItemAt(combo, index), 2);
    text.assign(l.text, (size_t)l.length < typedLength ? (size_t)l.length : typedLength);
  }
  if (!text.empty()) CharUpperBuffA(&text[0], (DWORD)text.size());
  return text;
}

/* The selected entry's item, null when none is selected or it has no item. */
const void *SelectedItem(HWND combo)
{
  const int selected = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  return selected >= 0 ? ComboRefItemAt(combo, selected) : NULL;
}

/* The first `max` bytes of field n of the selected entry, terminated; 0 when none is selected. */
int SelectedField(HWND combo, int n, char *out, int max)
{
  out[0] = 0;
  const void *item = SelectedItem(combo);
  if (!item) return 0;
  const ComboRefField f = Field(item, n);
  const int length = f.length < max ? f.length : max;
  memcpy(out, f.text, (size_t)length);
  out[length] = 0;
  return 1;
}

/* Bytes compared unsigned over the shorter length. */
int CompareBytes(const char *a, int la, const char *b, int lb)
{
  const int r = memcmp(a, b, (size_t)(la < lb ? la : lb));
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int Compare(const COMPAREITEMSTRUCT *cis, int field)
{
  if (!cis || field < 1) return 0;
  ComboRefField second;
  if (!ComboRefGetField((const void *)cis->itemData2, field, &second)) return 0;
  const void *first = (const void *)cis->itemData1;
  if (cis->itemID1 == (UINT)-1 && cis->itemID2 != (UINT)-1) {
    /* A search string against an item. */
    if (!first || first == (const void *)(INT_PTR)-1) return 0;
    const char *s = (const char *)first;
    return CompareBytes(s, (int)strnlen(s, 255), second.text, second.length);
  }
  ComboRefField one;
  if (!ComboRefGetField(first, field, &one)) return 0;
  return CompareBytes(one.text, one.length, second.text, second.length);
}

/* The label of the selected fund of 117, "" when none or blank. */
std::string SelectedLabel(HWND combo)
{
  const void *item = SelectedItem(combo);
  const ComboRefField l = Field(item, 2);
  return item && !IsBlank(l) ? std::string(l.text, (size_t)l.length) : std::string();
}

}  // namespace

int ComboSelectByCode(HWND dialog, int item, const char *code, const char *label)
{
  if (!code) return 0;
  HWND combo = GetDlgItem(dialog, item);
  SelectEntry(combo, FindCode(combo, code, label));
  return 1;
}

int ComboSelectCodeOrFirst(HWND dialog, int item, const char *code)
{
  if (!code) return 0;
  HWND combo = GetDlgItem(dialog, item);
  const int found = FindCode(combo, code, NULL);
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)(found >= 0 ? found : 0), 0);
  return 1;
}

int ComboGetSelCode(HWND dialog, int item, char *out)
{
  const void *data = SelectedItem(GetDlgItem(dialog, item));
  if (!data || !out) return 0;
  const ComboRefField code = Field(data, 1);
  memcpy(out, code.text, (size_t)code.length);
  return 1;
}

int ComboGetSelCodeNum(HWND dialog, int item, char *out)
{
  if (!ComboGetSelCode(dialog, item, out)) return 0;
  const ComboRefField code = Field(SelectedItem(GetDlgItem(dialog, item)), 1);
  if (atol(std::string(code.text, (size_t)code.length).c_str()) <= 0) out[0] = 0;
  return 1;
}

int ComboIncrementalSearch(HWND dialog, int item, char *typed)
{
  if (!typed) return 0;
  CharUpperA(typed);
  HWND combo = GetDlgItem(dialog, item);
  const int stored = HasStrings(combo);
  const size_t n = strlen(typed);
  const int found = Walk(combo, 0, [&](int i) {
    if (!ComboRefItemAt(combo, i)) return false;
    return SearchText(combo, i, stored, n).compare(0, n, typed) == 0;
  });
  if (found >= 0) SelectEntry(combo, found);
  return 1;
}

int ComboSelectNextByFlag(HWND dialog, int item, char key)
{
  if (!key) return 0;
  HWND combo = GetDlgItem(dialog, item);
  const int found = Walk(combo, 6, [&](int i) {
    const ComboRefField flag = Field(ComboRefItemAt(combo, i), 3);
    return flag.length > 0 && flag.text[0] == key;
  });
  if (found >= 0) SelectEntry(combo, found);
  return 1;
}

int ComboCompareLibelle140(const COMPAREITEMSTRUCT *cis)
{
  return cis && cis->CtlID == IDC_ORGANISMES ? Compare(cis, 2) : 0;
}

int ComboCompareField(const COMPAREITEMSTRUCT *cis, int field) { return Compare(cis, field); }

int CopyComboLibellesDistincts(HWND dialog)
{
  HWND caisses = GetDlgItem(dialog, IDC_AMO_CAISSE);
  HWND centres = GetDlgItem(dialog, IDC_AMO_CENTRE);
  SendMessageA(centres, CB_RESETCONTENT, 0, 0);
  int labelled = 0;
  const int n = Count(caisses);
  for (int i = 0; i < n; i++) {
    const void *item = ComboRefItemAt(caisses, i);
    const ComboRefField l = Field(item, 2);
    if (!item || IsBlank(l)) continue;
    labelled++;
    const std::string label(l.text, (size_t)l.length);
    if (SendMessageA(centres, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)label.c_str()) == CB_ERR)
      SendMessageA(centres, CB_ADDSTRING, 0, (LPARAM)label.c_str());
  }
  return labelled;
}

void RefreshComboCaisses(HWND dialog)
{
  char regime[3], caisse[4], ancien[256];
  SelectedField(GetDlgItem(dialog, IDC_AMO_REGIME), 1, regime, 2);
  const int fund = SelectedField(GetDlgItem(dialog, IDC_AMO_CAISSE), 1, caisse, 3);
  GetDlgItemTextA(dialog, IDC_AMO_CENTRE, ancien, sizeof ancien);
  char centre[6];
  strncpy(centre, ancien, 5);
  centre[5] = 0;
  FillComboCbt25(GetDlgItem(dialog, IDC_AMO_CAISSE), regime, atoi(caisse));
  ComboSelectByCode(dialog, IDC_AMO_CAISSE, fund ? caisse : NULL, centre);
  CopyComboLibellesDistincts(dialog);
  HWND centres = GetDlgItem(dialog, IDC_AMO_CENTRE);
  const LRESULT again = SendMessageA(centres, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)ancien);
  if (again != CB_ERR) SendMessageA(centres, CB_SETCURSEL, (WPARAM)again, 0);
  Zeruda_SetItemTextCut(dialog, IDC_AMO_CENTRE, ancien, 5, 0);
}

void ComboCopyCentre(HWND dialog)
{
  char text[2];
  if (GetDlgItemTextA(dialog, IDC_AMO_CENTRE, text, sizeof text) > 0) return;
  const std::string label = SelectedLabel(GetDlgItem(dialog, IDC_AMO_CAISSE));
  if (label.empty()) return;
  HWND centres = GetDlgItem(dialog, IDC_AMO_CENTRE);
  const LRESULT index = SendMessageA(centres, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)label.c_str());
  if (index != CB_ERR) SendMessageA(centres, CB_SETCURSEL, (WPARAM)index, 0);
  SetWindowTextA(centres, label.c_str());
}
