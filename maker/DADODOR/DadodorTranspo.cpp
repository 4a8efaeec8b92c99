/* The act editor's reading of its transposition-code combo. */
#include "maker/DADODOR/DADODOR.h"

#include <string.h>

// Finds the code number stored as item data, from the selected item or else from the typed text,
// matched whole once trailing blanks are cut.
int Dadodor_NumeroCodeTranspo(HWND combo, int16_t, int32_t)
{
  if (!combo) return 0;
  int sel = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (sel < 0) {
    char texte[64] = "";
    GetWindowTextA(combo, texte, sizeof texte);
    int n = (int)strlen(texte);
    while (n > 0 && texte[n - 1] == ' ') texte[--n] = 0;
    if (!n) return 0;
    sel = (int)SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)texte);
    if (sel < 0) return 0;
  }
  LRESULT numero = SendMessageA(combo, CB_GETITEMDATA, (WPARAM)sel, 0);
  // Missing data or a number beyond 16 bits counts as no code.
  return numero == CB_ERR || numero < 0 || numero > 0xFFFF ? 0 : (int)numero;
}
