/* Whether the appointment selected on the agenda page is awaited. */
#include "C/patientfile/RdvPatientBox.h"

#include <string.h>

#include "res/PatientFileIds.h"

// Reads the selected line of the appointment list and compares its first four characters, "Atte",
// with case. No window, no selection, or a text under 4 or over 1024 characters gives false.
bool RdvPatientBox::IsRdvAttendu(void) const
{
  HWND combo = fenetre_ ? GetDlgItem(fenetre_, IDC_CONTACT_RDV) : NULL;
  if (!combo) return false;
  const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (sel < 0) return false;
  const LRESULT len = SendMessageA(combo, CB_GETLBTEXTLEN, sel, 0);
  if (len < 4 || len > 1024) return false;
  char texte[1026];
  SendMessageA(combo, CB_GETLBTEXT, sel, (LPARAM)texte);
  return strncmp(texte, "Attendu", 4) == 0;
}
