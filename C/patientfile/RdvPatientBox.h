/* The appointment list of the form's agenda page (combo 421), as the code
 * that asks whether the appointment selected there is still awaited sees it. */
#ifndef PATIENTFILE_RDVPATIENTBOX_H
#define PATIENTFILE_RDVPATIENTBOX_H

#include <windows.h>

class RdvPatientBox {
public:
  RdvPatientBox() : fenetre_(NULL) {}
  /* The window holding combo 421 (the agenda page). */
  void SetFenetre(HWND fenetre) { fenetre_ = fenetre; }
  /* True when the selected entry begins with "Atte" ("Attendu"); false
   * without a selection or a window. */
  bool IsRdvAttendu(void) const;

private:
  HWND fenetre_;
};

#endif
