/* The record classes of the patient files, each declaring its file once:
 *   BtrClient     CLIENTS.DAT   the patient records (one shared object, ClientFile.h)
 *   BtrClie3Indx  CLIEINDX.DAT  the patient index (an object per operation sequence)
 *   BtrClients2   CLIENTS2.DAT  the CLIENTW2 extension records (variable length)
 *   BtrClie4      CLIENTS4.DAT  the CLIENTW4 extension blocks (variable length)
 * Every class creates its file when it is missing. */
#ifndef PATIENTS_PATIENTTABLES_H
#define PATIENTS_PATIENTTABLES_H

#include "C/tables/TableIo.h"
#include "C/patients/ClientRecords.h"

/* Key numbers of CLIENTS.DAT. */
enum { CLIENT_KEY_NUMERO = 0, CLIENT_KEY_NOM = 1, CLIENT_KEY_DOSSIER = 2 };

/* Key numbers of CLIEINDX.DAT. The name keys hold the first 66 characters of the
 * 80-character normalised texts (the size of the key buffer); searches compare
 * the whole 80 characters of the entries they walk. */
enum {
  INDX_KEY_NUMERO = 0, INDX_KEY_NOM = 1, INDX_KEY_PRENOM = 2, INDX_KEY_DOSSIER = 3,
  INDX_KEY_PAYEUR = 4, INDX_KEY_CARTE = 5, INDX_KEY_NUMSS = 6, INDX_KEY_TEL1 = 7,
  INDX_KEY_TEL2 = 8, INDX_KEY_TEL3 = 9
};

/* Offset of key 2's flag word in the statistics buffer (operation 15). */
enum { STAT_KEY2_FLAGS = 52 };

class BtrClient : public BtrBase { TALVO_TABLE_CLASS(BtrClient); };

class BtrClie3Indx : public BtrBase {
  TALVO_TABLE_CLASS(BtrClie3Indx);
  /* Inserts the entry (converted to the file's record). -> status */
  virtual int Ajoute(tag_clie3Indx &entry);
  /* Replaces the entry of the same patient number. -> status */
  virtual int Modif(tag_clie3Indx &entry);
  /* Deletes the entry of the same patient number. -> status */
  virtual int Supprime(tag_clie3Indx &entry);
  virtual int Reserve3();
  /* Reads the entry of a patient number (get equal, key 0), converted into *entry
   * on success. -> status */
  int LitParNumero(int32_t numero, tag_clie3Indx *entry, int operation = B_GET_EQUAL);
};

class BtrClients2 : public BtrBase { TALVO_TABLE_CLASS(BtrClients2); };

class BtrClie4 : public BtrBase {
  TALVO_TABLE_CLASS(BtrClie4);
  /* Inserts the block (length bytes). -> status */
  virtual int AjouteBloc(const void *block, uint16_t length);
  /* Reads the record of the patient number in the key buffer into pRec. -> status */
  virtual int LitNumero(int operation);
  /* Updates the current record from the block. -> status */
  virtual int ModifBloc(const void *block, uint16_t length);
  virtual int Reserve4();
  virtual int Reserve5();
};

#endif
