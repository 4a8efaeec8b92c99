/* Reading a health-insurance card from the main window: the card is read
 * through the billing library and handed to the managed-service manager,
 * whose card window lets the user pick the beneficiary; the manager saves
 * the patient later through the event sink (SavePatientCarte.h). */
#ifndef PATIENTS_LECTURECARTE_H
#define PATIENTS_LECTURECARTE_H

#include <windows.h>
#include <stdint.h>

enum { CARTE_LUE_SIZE = 62598, CARTE_TRAVAIL_SIZE = 1001568 };

/* Reads the card and shows the manager's card window: its answer; false when
 * the card cannot be read or there is no manager. The patient panes are
 * disabled for the whole call; the card-read block is freed and the
 * card-save flag cleared on every path. */
bool ShowWindowLectureCV(HWND window);

/* Reads the card into the card-read block: the read count, 0 on failure. */
int16_t LitCarteVitale(HWND window);

/* The card-read block (null outside a ShowWindowLectureCV) and its count. */
const void *CarteLue(void);
int16_t CarteLueCount(void);

#endif
