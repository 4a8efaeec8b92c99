/* Resource ids of the test resources (tests.rc): templates, strings and
 * pictures that only the tests use. Built into qxres32t.dll, never into the
 * delivered qxres32.dll. Block 9900-9999. */
#ifndef RES_TESTIDS_H
#define RES_TESTIDS_H

/* Dialog 9900: a small form with one field of each kind. */
#define IDD_TEST_FORM 9900
#define IDC_TEST_NOM 101
#define IDC_TEST_PRENOM 102
#define IDC_TEST_ARCHIVE 103
#define IDC_TEST_CIVILITE 104
#define IDC_TEST_LISTE 105
#define IDC_TEST_LIBELLE 106
#define IDC_TEST_SAISIE 107

/* Dialog 9901: a sizeable window with a format caption. */
#define IDD_TEST_SIZEABLE 9901

/* Dialog 9902: an ActiveX control of the test class (its initialisation
 * data, resource type 240, holds the text "Bonjour"). */
#define IDD_TEST_AX 9902
#define IDC_TEST_AXCTL 110
#define TEST_AX_CLSID_TEXT "{1F0E6A55-2C4B-4E1A-9D77-0A4F5C6B7D81}"

/* Dialog 9903: the two tooth controls of a care-line editor (ids of the
 * tooth coding: 316 the tooth sequence, 313 its zones). */
#define IDD_TEST_DENTS 9903
#define IDC_TEST_DENTS_SAISIE 316
#define IDC_TEST_DENTS_ZONES 313

/* Dialog 9904: the shared layout of the act-list dialogs (ids of
 * res/ActsIds.h: 101 the families, 103 the acts, the column headers above
 * the act list, the view and sort boxes). */
#define IDD_TEST_ACTES 9904
#define IDC_TEST_ACTES_TRI_LIBELLE 544

/* Strings: accents and CP1252 signs, a text with a percent sign. */
#define IDS_TEST_QUESTION 9900
#define IDS_TEST_MESSAGE 9901
#define IDS_TEST_YESNOCANCEL 9902
#define IDS_TEST_TITRE 9903
#define IDS_TEST_MISSING 9999   /* never defined */

/* Control list and pictures. */
#define IDR_TEST_CONTROLS 9950
#define IDB_TEST_NORMAL 9960
#define IDB_TEST_PRESSED 9961
#define IDB_TEST_FOCUSED 9962
#define IDB_TEST_DISABLED 9963

/* A small image tools bar for the workspace's tests: its tone scroll bars,
 * texts, fit box, display buttons and background box (the tools bar's own
 * ids, ImagingIds.h). */
#define IDD_TEST_RADIO_TOOLS 9906

/* Layout templates: a window record alone, and two controls of the image
 * tools bar given shapes of 100 × 10 and 10 × 100 dialog units. */
#define IDR_TEST_LAYOUT_ONE 9970
#define IDR_TEST_LAYOUT_BARS 9971

/* Dialog 9907: the fields of a quote line-entry panel over a line list
 * (the proposition window's and the panel's own ids, QuotesIds.h). */
#define IDD_TEST_SAISIE_DEVIS 9907

#endif
