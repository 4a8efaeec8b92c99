/* The process-wide state of the patient form, in one place: its options
 * (OptionsFichePat, OptionNumSS, the balance and next-appointment options),
 * the address as it was before an edit (AdresseAvantModif), the frame flags
 * of the contact page, the web-link value kept for the save, the rights
 * aggregate the fill refreshes, and the link to the shell.
 * ResetFicheState() returns everything to the start (tests). */
#ifndef PATIENTFILE_FICHESTATE_H
#define PATIENTFILE_FICHESTATE_H

#include <windows.h>
#include <stdint.h>

#include "C/patientfile/PatientFileServices.h"
#include "maker/DEDOD32/DEDOD32.h"

enum {
  FICHE_OPT_ADRESSE = 1,      /* the fill shows the address fields */
  FICHE_OPT_TELEPHONE = 2,    /* the telephone fields */
  FICHE_OPT_COMBO112 = 4,     /* the field of the contact page's combo 112 */
  FICHE_OPT_CONVERSION = 8,   /* telephones through the controls library's conversion */
  FICHE_OPT_DEFAUT = 15,
  ADRESSE_AVANT_MODIF_SIZE = 202
};

#pragma pack(push, 1)
/* The address as the form showed it before an edit (202 bytes). */
struct AdresseAvantModif {
  char ligne1[80];     /*   0 */
  char ligne2[80];     /*  80 */
  char codePostal[10]; /* 160 */
  uint8_t zone170[2];
  char ville[30];      /* 172 */
};
#pragma pack(pop)
static_assert(sizeof(AdresseAvantModif) == ADRESSE_AVANT_MODIF_SIZE, "AdresseAvantModif is 202 bytes");


/* The edit state of the form (its commands 200, 201, 401, 402). */
struct FicheEditState {
  int32_t numPatientSauve;       /* NumPatientSauve: current when editing began, shown after a cancel */
  int32_t numeroNouveauPatient;  /* NumeroNouveauPatient: the number reserved for a creation */
  int enfantEnCreation;          /* EnfantEnCreation: a creation under 13 */
  int schemaInitialDemande;      /* SchemaInitialDemande */
  int homonymesVerifies;         /* HomonymesVerifies */
  int droitsAmcModifies;         /* DroitsAmcModifies */
  int droitsModifies;            /* FicheDroitsModifies: identity or compulsory rights changed this edit */
  int droitsAmcImportes;         /* the complementary rights were just fetched: a contract change keeps them */
  uint8_t *copieDroits;          /* the 768-byte rights working copy (CLIENTW2 fixed part), null when none */
  char marqueSchemaInitial;      /* MarqueSchemaInitial */
  int ecritureEnCours;           /* the form writes a field back: its notifications are its own */
  int dossierUnique;             /* -1 not asked yet this edit, else IsDossierKeyUnique's answer */
  CLIENTW lu;                    /* the record as stored when a modification began */
};

struct FicheState {
  FicheEditState edition;
  uint16_t optionsFichePat;   /* OptionsFichePat: FICHE_OPT_* bits */
  int optionNumSS;            /* 1: registration numbers shown through the controls library */
  int afficheSoldePatient;    /* "Options"/"Solde Patient" */
  int afficheSoldeFamille;    /* "Options"/"Solde Famille" */
  char afficheProchainRdv[4]; /* "Options"/"ObsProchainRDV", "1" or "0" */
  AdresseAvantModif adresseAvantModif;
  int sansTelephone;          /* no telephone at all: item 111 framed in red */
  int sansRdv;                /* a current patient without appointment: item 421 framed */
  uint8_t lienWeb;            /* CLIENTW 985 as the last fill found it */
  sclient agregat;            /* the rights aggregate of the current patient */
  uint8_t agendaEnLigne;      /* the online-agenda availability flag: set at start, cleared by
                                 the managed services' status callback */
  uint8_t boutonsEnLigne;     /* the online-agenda buttons were set for a patient */
  HWND schemaPopup;           /* the initial-chart popup, null while closed */
  const FicheShellLink *shell;
};

FicheState *GetFicheState(void);
void ResetFicheState(void);
/* The rights working copy: allocated (zeroed) on first use, null when the
 * memory cannot be had; freed when editing ends. */
uint8_t *CopieDroitsFiche(void);
void FreeCopieDroitsFiche(void);
/* FicheDroitsModifies read and cleared (the rights writer takes it). */
int TakeFicheDroitsModifies(void);

/* The online-agenda availability flag (1 on, 0 off). */
void SetAgendaEnLigneDisponible(int on);
int AgendaEnLigneDisponible(void);

/* Reads OptionsFichePat ("Options"/"FichePat": characters 0, 2, 4 and 6 each
 * clear bit 1, 2, 4 and 8 when they are '0'; 15 without the key) and
 * OptionNumSS (1 when "Options"/"NumSS" is 0 or absent). */
void LoadFicheOptions(void);
uint16_t OptionsFichePatFromText(const char *text);


#endif
