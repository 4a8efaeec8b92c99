/* Patient search: the search dialog (template 107) and its two engines, the
 * ordered result list, the picking of another patient, and the homonym check
 * of a new patient (template 114).
 *
 * The dialog writes its criteria into the current-patient buffers, the
 * engines read each candidate into them and hand every patient that passes
 * to a sink: list 999 of the dialog, or a plain collector (tests, the
 * benchmark). The same engine code serves both. */
#ifndef PATIENTFILE_RECHERCHEPATIENT_H
#define PATIENTFILE_RECHERCHEPATIENT_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/Dates.h"
#include "C/patientfile/PatientListItem.h"

/* ---- Process-wide state (RecherchePatient.cpp) ---- */

/* Makes the current patient's windows follow it (the shell installs
 * ReloadPatientCourant at start-up; null: nothing follows). */
typedef void (*RechargePatientFn)(int flags);

struct RechercheState {
  int listeVisible;             /* RechercheListeVisible: dialog 107 shows its result list */
  int sansApercu;               /* RechercheSansApercu: selecting a row does not make it current */
  RechargePatientFn recharge;
};
RechercheState *GetRechercheState(void);
void ResetRechercheState(void);   /* the flags cleared; the installed function stays */
void SetRechargePatientFn(RechargePatientFn fn);

/* ---- Criteria (RechercheCriteres.cpp) ---- */

/* The texts of the criteria controls, each terminated. */
struct CriteresRecherche {
  char nom[80];         /* 100 */
  char prenom[80];      /* 109 */
  char dossier[7];      /* 101 */
  char champ458[32];    /* 115 */
  char telephone[32];   /* 116 */
  char ville[30];       /* 117 */
  char naissance[16];   /* 118 */
  char immat[27];       /* 130 */
  char texte[128];      /* 131 */
};

/* Where the index entry holds two criteria: the 32 bytes of key 6, and the
 * 128 bytes from the first address line on (criterion 131). */
enum { INDX_CHAMP458_AT = 458, INDX_CHAMP458_LEN = 32, INDX_CRITERE131_AT = 490, INDX_CRITERE131_LEN = 128 };
/* CLIENTW's 60 bytes at 536 hold criterion 130 (27 of them). */
enum { CLIENTW_CRITERE130_AT = 536, CLIENTW_CRITERE130_LEN = 27, CLIENTW_ZONE536_LEN = 60 };

/* The birth-date criterion: an empty text gives 0; dd/mm/yyyy as it stands;
 * dd/mm/yy in the century that puts the date on or before `today`. Answers
 * 1 with *out, 0 for a text that is no date (*out 0). */
int DateNaissanceCritere(const char *text, PackedDate today, PackedDate *out);
/* 1 when every criterion but the file number is empty (blanks count as empty). */
int CriteresVides(const CriteresRecherche *c);
/* Stores the criteria (all but the file number) into the current-patient
 * buffers where the engines read them; `naissance` is the converted date. */
void EcritCriteresRecherche(const CriteresRecherche *c, PackedDate naissance);

/* ---- Engines (RechercheMoteurs.cpp) ---- */

struct RechercheSink {
  void *ctx;
  /* The item passed every filter: 1 kept, 0 the search stops (memory, a full list). */
  int (*ajoute)(void *ctx, const PatientListItem *item);
  /* 1 when the search must stop now (a key press); null: never. */
  int (*arret)(void *ctx);
};

/* With CLIENTS.DAT open (OpenClientFile): the index engine over CLIEINDX.DAT
 * and the name engine over CLIENTS.DAT, from the criteria in the buffers.
 * They leave the last candidate in the buffers. Answer the number of items
 * handed to the sink; *dernierStatut (may be null) the last record status. */
int MoteurRechercheIndex(const RechercheSink *sink, int payeursSeuls, int *dernierStatut);
int MoteurRechercheNom(const RechercheSink *sink, int payeursSeuls, int *dernierStatut);

/* 1 when a key press waits for this thread (the key-down message is
 * removed); every other message is left to the message loop. */
int RechercheToucheAppuyee(void);
/* The same test in a loop over many candidates or items, where a call to the
 * system for each would cost more than the work: at the first call and then
 * every RECHERCHE_TOUCHE_PAS calls (*compte counts them, 0 at the start). */
enum { RECHERCHE_TOUCHE_PAS = 64 };
int RechercheToucheAppuyeeParPas(unsigned *compte);

/* Dialog 107's runs of the engines into its hidden list 999, then the order
 * into list 102 (more than one) or the one patient found made current.
 * CLIENTS.DAT must be open. Answer the number found. */
int RecherchePatientIndex(HWND dlg, int triNom, int payeursSeuls);
int RecherchePatientNom(HWND dlg, int triNom, int payeursSeuls);

/* ---- Order (RechercheTri.cpp) ---- */

/* Places the items of list 999 into list 102 of `dlg`, by name (the rights
 * library's sort names, lstrcmpA) or by file number (unsigned bytes). -1 when
 * every item was placed, else the number placed before a key press. */
int TriResultatsRecherche(HWND dlg, int triNom);
/* The sort text of an item by name (256 bytes). */
void CleTriNom(const PatientListItem *item, char *out);
/* <0, 0, >0 as a sorts before, with or after b. */
int CompareItemsRecherche(const PatientListItem *a, const char *cleA, const PatientListItem *b, const char *cleB,
                          int triNom);

/* ---- Dialogs (RecherchePatient.cpp, Homonymes.cpp) ---- */

/* The count shown in control 103: "%d", followed by "..." above 5000. */
void TexteNombreResultats(int count, char *out, int size);

INT_PTR CALLBACK RecherchePatientDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK HomonymesDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* Dialog 107 in picking mode, titled `caption` (a first byte below 33 is
 * skipped; the byte 1 lists payers only); the patient current before is
 * always current again afterwards. The number chosen, 0 when cancelled. */
int32_t SelectAutrePatient(HWND parent, const char *caption);

/* The homonym check of a new patient on form page `page` (name in control
 * 101, first name in 102): 2 when `skip` is set or nobody has that name and
 * first name; else dialog 114: 1 an existing patient was chosen (it is
 * current), 2 the user goes on with the new one or nobody was listed, 0
 * cancelled. *listeMontree (when given) is 1 when the user was shown a list
 * of homonyms, 0 otherwise (no dialog, or one that found nobody to list). */
int ChercheHomonymes(HWND page, int skip, int *listeMontree = NULL);
/* Fills dialog 114's list from the name and first name in the buffers
 * (CLIENTS.DAT open); the buffers are as before afterwards. The count. */
int RemplitListeHomonymes(HWND list);

#endif
