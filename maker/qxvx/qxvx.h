/* qxvx: the maker's card-reading and claims component (stand-in).
 * Start-up checks its interface version and hands it every practice's
 * tariff contract; the practice switch sets its ACS mode and card reader. */
#ifndef MAKER_QXVX_H
#define MAKER_QXVX_H

#include <windows.h>
#include <stdint.h>

/* The interface version the stand-in implements. */
enum { QXVX_INTERFACE_VERSION = 14080 };

int Qxvx_GetInterfaceVersion(void);

/* The practitioner's tariff contract (0 none, 1 OPTAM, 2 OPTAM-CO) for the
 * practitioner `identifier` (8 characters). Answers 1. */
int ContratTarifaire_SetToVoxa(int contract, const char *identifier);
/* The contract last handed over for `identifier`, -1 when none (tests). */
int Qxvx_ContractOf(const char *identifier);

/* ACS modes: top-M or classic. */
void ACS_SetTopMToVoxa(void);
void ACS_SetClassiqueToVoxa(void);
/* 1 top-M, 2 classic, 0 never set (tests). */
int Qxvx_AcsMode(void);

/* PC/SC card readers. The stand-in works without PC/SC. */
int IsModePCSCEnabled(void);
int PCSC_SelectCPSCardReader(int practice);

/* Stop of the card session at the close of the main window. */
void vxArretSesam(int mode);

/* Test seam: the interface version answered (0 = the implemented one). */
void Qxvx_SetInterfaceVersionForTest(int version);
void Qxvx_ResetForTest(void);

/* The card component's program: its full path into out (size bytes);
 * answers 1, or 0 (out "") when the component's program is not installed. */
int GetVxExePath(char *out, int size);
/* The online rights query of `patient`, the result saved; 1 when it ran,
 * 0 without the online service (here). */
int AppelADRiManuelEtSauvegarde(HWND owner, int32_t patient, int flags);
/* Test seam: the path GetVxExePath answers (null: none again). */
void Qxvx_SetVxExePathForTest(const char *path);

/* Whether the complementary insurance of a rights aggregate (sclient, 3294
 * bytes) came from the online rights query (ADR). The stand-in answers 0
 * unless a test set it. */
int IsAMCFromADR(const void *aggregate);
void Qxvx_SetAmcFromAdrForTest(int value);

/* The online rights query of a rights aggregate (sclient, 3294 bytes) for
 * the manager's n-th request (n + 1 as the manager counts), flags 0: the
 * flag (nonzero when the query answered, the updated aggregate then in
 * `updated`). The stand-in answers 0 unless a test set an answer. */
enum { QXVX_AGGREGATE_SIZE = 3294 };
int AppelADRi(const void *aggregate, int n, int flags, void *updated);
/* Test seam: the flag AppelADRi answers and the aggregate it gives (null:
 * the query's input unchanged). */
void Qxvx_SetAdriAnswerForTest(int flag, const void *updated);
/* The n of the last AppelADRi call, -1 when none (tests). */
int Qxvx_LastAdriRequest(void);

/* The component's online rights mode (0 off), read before a quote's refund
 * computation and set to 0 for it, then restored. */
int ADRi_GetModeFromVoxa(void);
int ADRi_SetModeToVoxa(int mode);

/* vxIsModeTalvo: nonzero when the card module works in its own mode (the
 * management code of the rights page then gives the whole insurer key).
 * The stand-in answers 0 unless a test set it. */
int vxIsModeTalvo(void);
void Qxvx_SetModeTalvoForTest(int value);

/* The card component's version text, as the about box shows it
 * (QxvxVersion.cpp). Never null. */
const char *GetTalvoVoxaVersion(void);

#endif
