/* The writers of a patient's record and index entry together, under the
 * transaction rule (PatientTransaction.h). Each needs CLIENTS.DAT open
 * (OpenClientFile) and works on the current-patient buffers; each answers the
 * Btrieve status (0 done) and reports failures through ErrBtrv. */
#ifndef PATIENTS_CLIENTINDEXWRITERS_H
#define PATIENTS_CLIENTINDEXWRITERS_H

/* Writes the current index entry, then the current record (both locked before
 * by LockClientRecord), and re-reads both. An entry missing from the index is
 * added. A failed write aborts the transaction, so with the marker file both
 * files stay as they were. A failed begin writes nothing and answers its status.
 * An exception leaves as the text "Unexpected exception trying to update patient!". */
int UpdateClientAndIndex(void);

/* Inserts the current record (key 0) and adds the current entry (replacing an
 * entry of the same number), then re-reads both. When the entry cannot be
 * written the record is taken back (by the abort, or deleted without the
 * marker), so a record never stays without its entry. */
int InsertClientAndIndex(void);

/* Deletes the current patient's record (locked before by LockClientRecord) and
 * its index entry, then clears the current patient. Both go or neither: an
 * index that cannot be opened keeps both (the record unlocked); an entry
 * that cannot be deleted aborts the transaction, or without the marker file
 * puts the record back. */
int DeleteClientAndIndex(void);

#endif
