/* The complementary organisation typed on the form, checked at validation. */
#include "C/patientfile/FicheMutuelle.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/ImpModule.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FichePages.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/PatientFileIds.h"

namespace {

/* The label of an item, trimmed, at most `size` - 1 characters. */
void LibelleItem(const void *item, char *out, int size)
{
  out[0] = 0;
  ComboRefField f;
  if (!ComboRefGetField(item, 2, &f)) return;
  int n = f.length < size - 1 ? f.length : size - 1;
  memcpy(out, f.text, n);
  out[n] = 0;
  Qctrl_Trim(out);
}

void SansSelection(HWND combo) { SendMessageA(combo, CB_SETCURSEL, (WPARAM)-1, 0); }

/* The form that keeps the page as its complementary-insurance page. */
HWND Fiche(HWND page)
{
  for (HWND w = GetParent(page); w; w = GetParent(w))
    if (FichePage(w, IDC_FICHE_PAGE_AMC) == page) return w;
  return GetParent(page);
}

}  // namespace

int GetComboItemCode(HWND combo, int16_t *code, char *text, int size)
{
  if (code) *code = 0;
  if (text && size > 0) text[0] = 0;
  if (!combo) return 0;
  const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  const void *item = sel == CB_ERR ? NULL : ComboRefItemAt(combo, (int)sel);
  ComboRefField f;
  if (!item || !ComboRefGetField(item, 1, &f)) return 0;
  int16_t v = 0;
  if (f.length == 1) v = (uint8_t)f.text[0];
  else if (f.length >= 2) memcpy(&v, f.text, 2);
  if (code) *code = v;
  if (text && size > 0) LibelleItem(item, text, size);
  return v != 0;
}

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
  if (!combo) return 1;
  char text[64] = "";
  GetWindowTextA(combo, text, sizeof text);
  Qctrl_Trim(text);
  SetWindowTextA(combo, text);
  if (!text[0]) {
    SansSelection(combo);
    return 1;
  }
  /* The label given to an insurance read from the card: the user says whether
   * to choose the organisation now. */
  char carte[64] = "";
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
  if (!creation) return 0;
  ClickDlgButton(Fiche(page), IDC_FICHE_PAGE_AMC);
  if (AskQuestionId(GetAppHandles()->hMainWnd, IDS_MUTUELLE_INCONNUE, 0)) {
    const int32_t code = ImpModule137(page, text);
    if (code) {
      FillComboCtr124(combo);
      SetWindowTextA(combo, text);
      const int index = GetComboItemLabelIndex(combo, text);
      if (index >= 0) SendMessageA(combo, CB_SETCURSEL, index, 0);
      HWND contrats = GetDlgItem(page, IDC_AMC_CONTRAT);
      if (contrats) {
        FillComboImpModule131(contrats, code);
        SendMessageA(contrats, CB_SETCURSEL, 0, 0);
      }
      SetFocus(combo);
      return 0;
    }
  }
  SansSelection(combo);
  return 1;
}
