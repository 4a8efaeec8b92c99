/* Ids of the patient form (template IDD_FICHE_PATIENT, subsystem 3) and of
 * the day-agenda strip that the frame reaches from outside: the main window
 * and the practice switch. */
#ifndef RES_PATIENTFILEIDS_H
#define RES_PATIENTFILEIDS_H

/* Controls of the patient form. */
#define IDC_FICHE_CABINET 103       /* practice number (one digit) */
#define IDC_FICHE_PAGE_CONTACT 106  /* tab button of the contact page; the form keeps the
                                       page's window as its property of this number */
#define IDC_FICHE_PAGE_DROITS 108   /* the compulsory-insurance rights page: the form keeps
                                       the page's window as its property of this number */
#define IDC_FICHE_PHOTO 1046        /* the photo frame: a right click there is the form's */

/* Reference combos of the insurance pages. */
#define IDC_AMO_REGIME 116          /* scheme */
#define IDC_AMO_CAISSE 117          /* fund of the scheme */
#define IDC_AMO_CENTRE 102          /* centre of the fund */
#define IDC_DROITS_CODES 122        /* rights codes, first item "Non renseigné" */
#define IDC_ORGANISMES 140          /* organisations, sorted on their labels */

/* Commands the main window sends the patient form. */
#define IDM_FICHE_MODIFICATION 200  /* edit the current patient */
#define IDM_FICHE_CREATION 201      /* a new patient */

/* Check boxes of the contact page: SMS to telephone 1, 2, 3. */
#define IDC_CONTACT_SMS_TEL1 310
#define IDC_CONTACT_SMS_TEL2 311
#define IDC_CONTACT_SMS_TEL3 312

/* Commands of the day-agenda strip (class "fagjour"). */
#define IDM_AGENDA_JOUR_ACTUALISER 1201   /* shows today's day again */

/* The contact page's button that sends IDM_PRESCRIPTIONS to the main window;
 * usable only with a current patient. */
#define IDC_CONTACT_PRESCRIPTIONS 354

#endif
