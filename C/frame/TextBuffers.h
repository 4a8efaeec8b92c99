/* Per-thread buffers of the text-formatting functions: each thread owns one
 * block in which every function has its own buffer. A returned text stays
 * valid until the same function runs again on the same thread. */
#ifndef FRAME_TEXTBUFFERS_H
#define FRAME_TEXTBUFFERS_H

struct TextBuffers {
  char packedDate[16];     /* PackedDateText */
  char entier[21];         /* FormatEntierLargeur */
  char montantDevise[16];  /* FormatMontantDevise */
  char montant2Dec[16];    /* FormatMontant2Dec */
  char montantLargeur[30]; /* FormatMontantLargeur */
};

/* This thread's block (allocated with the thread, gone with it). */
TextBuffers *ThreadTextBuffers(void);

#endif
