/* Ids of the patient form (template IDD_FICHE_PATIENT, subsystem 3) and of
 * the day-agenda strip that the frame reaches from outside: the main window
 * and the practice switch. */
#ifndef RES_PATIENTFILEIDS_H
#define RES_PATIENTFILEIDS_H

/* Controls of the patient form. */
#define IDC_FICHE_CABINET 103       /* practice number (one digit) */
#define IDC_FICHE_PAGE_CONTACT 106  /* tab button of the contact page; the form keeps the
                                       page's window as its property of this number */
#define IDC_FICHE_PHOTO 1046        /* the photo frame: a right click there is the form's */

/* Check boxes of the contact page: SMS to telephone 1, 2, 3. */
#define IDC_CONTACT_SMS_TEL1 310
#define IDC_CONTACT_SMS_TEL2 311
#define IDC_CONTACT_SMS_TEL3 312

/* Commands of the day-agenda strip (class "fagjour"). */
#define IDM_AGENDA_JOUR_ACTUALISER 1201   /* shows today's day again */

#endif
