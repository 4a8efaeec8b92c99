/* The shared CLIENTS.DAT object: a reference-counted open, the operations on the
 * current-patient buffers and the update of the current record. */
#ifndef PATIENTS_CLIENTFILE_H
#define PATIENTS_CLIENTFILE_H

#include <stdint.h>

/* 1 when CLIENTS.DAT is open (already, or opened now); each 1 must be matched
 * by one CloseClientFile. An open refused as locked is tried 5 times, 2000 ms
 * apart. The first open also makes sure the index file exists. */
int OpenClientFile(void);
/* The same open; a failure leaves the open's status in *status. */
int OpenClientFileStatus(int *status);
/* Releases one reference. At the last one the file is closed and the close
 * status answered; 0xFFFF while other users remain. */
int CloseClientFile(void);
/* One operation on the shared object with the current-patient buffers:
 *   1 closes the file (the reference count is not touched);
 *   2, 3 write the current record (1010 bytes) under that key;
 *   22 leaves the 4 position bytes at record offset 13;
 *   23 reads the record at the position held at record offset 13;
 *   27 unlocks; 28 goes to the raw call with the shared position block;
 *   any other operation is a keyed read: on status 0 the record and key come back
 *   into the buffers.
 * -> Btrieve status, 666 when the file is not open. */
int ClientBtrOperation(int operation, int keyNumber);
/* Writes the current record (update, key 0), unlocks, and re-reads it by number.
 * Failures are reported for "%sCLIENTS.DAT". -> the status of the re-read, or of
 * the failed write. */
int UpdateClientRecord(void);

/* Makes `keyNumber` the path of the following next and previous operations,
 * staying on the current record (get position, then get direct). -> status */
int ClientSetPath(int keyNumber);
/* The number in the first four bytes of the key buffer. */
void SetClientKeyNumero(int32_t numero);

#endif
