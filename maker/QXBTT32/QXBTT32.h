/* QXBTT32: the maker's billing and CCAM library (stand-in): the parts that
 * start-up, the practice switch and shut-down call. */
#ifndef MAKER_QXBTT32_H
#define MAKER_QXBTT32_H

enum { QXBTT_INTERFACE_VERSION = 14080 };

int Qxbtt_GetInterfaceVersion(void);

/* The practitioner's tariff contract as the billing library knows it:
 * 0, 1 or 2 a known contract; any other value (here -1) unknown, the caller
 * then decides from the practice's own settings. */
int getContratTarifairePS(const char *identifier);

/* Shut-down entries, called in the order 27, 28, 25. */
void Qxbtt_Shutdown27(void);
void Qxbtt_Shutdown28(void);
void Qxbtt_Shutdown25(void);

/* Test seams. */
void Qxbtt_SetInterfaceVersionForTest(int version); /* 0 = the implemented one */
void Qxbtt_SetContractForTest(const char *identifier, int contract);
void Qxbtt_ResetForTest(void);

#endif
