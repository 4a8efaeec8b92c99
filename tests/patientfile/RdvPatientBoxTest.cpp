/* Whether the appointment selected on the agenda page is awaited. */
#include <gtest/gtest.h>

#include "C/patientfile/RdvPatientBox.h"
#include "res/PatientFileIds.h"

// Checks that the box answers from the item selected in the page's combo, by taking a real combo
// through no window, no selection, an awaited appointment and a past one.
TEST(RdvPatientBoxTest, IsRdvAttendu)
{
  HWND page = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 200, NULL, NULL, NULL, NULL);
  HWND combo = CreateWindowA("COMBOBOX", "", CBS_DROPDOWNLIST | WS_CHILD, 0, 0, 200, 200, page,
                             (HMENU)IDC_CONTACT_RDV, NULL, NULL);
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "Attendu le 13/06/2024 à 10:00");
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "Passé le 10/06/2024");
  RdvPatientBox box;
  EXPECT_FALSE(box.IsRdvAttendu()) << "no window";
  // The box reaches the combo through its parent page, so the combo must be a child of that page
  // and carry the id IDC_CONTACT_RDV.
  box.SetFenetre(page);
  EXPECT_FALSE(box.IsRdvAttendu()) << "no selection: false, not the first item";
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  EXPECT_TRUE(box.IsRdvAttendu());
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  EXPECT_FALSE(box.IsRdvAttendu());
  // Destroying the page destroys its child combo too.
  DestroyWindow(page);
}
