/* Copying one practice's act catalogue (the donor's) into another's (the
 * receiver's): the insurance codes (CODESECU.DAT), the transposition codes
 * (CODESFD.DAT), the families (FAMACTES.DAT) and the acts (PARACT.DAT with
 * their observations and complements). Each function opens the tables it
 * needs and closes them at its end, under a wait cursor; a table that does
 * not open answers 0 and writes nothing. A key press stops a walk (the
 * interruption test); what was written stays. Failed operations are
 * reported with ErrBtrv. Dialog 136 (CopieActesCabinetDlgProc, ParmActe.h)
 * runs them. */
#ifndef ACTS_COPIEACTES_H
#define ACTS_COPIEACTES_H

/* 1 when the practice has no act (or PARACT.DAT does not open: 0). */
int CabinetSansActes(int cabinet);

/* The donor's codes the receiver lacks are inserted; one it has is
 * replaced when `ecrase` is set, else left. -> the records written. A
 * replaced transposition code keeps the receiver's record number. */
int CopieCodesSecu(int donneur, int receveur, int ecrase);
int CopieCodesTranspo(int donneur, int receveur, int ecrase);

/* The donor's acts the receiver lacks, inserted into a new family of the
 * receiver, "ACTES CABINET <donor>", with their observation and, with
 * `complements`, their complement; with `complements` the donor's five
 * laboratory names are written once. The family is deleted again when no
 * act was inserted. -> the acts inserted; -1 when the family could not be
 * created (told to the user, nothing copied). */
int CopieActesManquants(int donneur, int receveur, int complements);

/* Every record of the receiver's table deleted, then the donor's copied.
 * -> the records inserted. RemplaceActes copies an act only when the
 * receiver has its family (copy the families first). */
int RemplaceCodesSecu(int donneur, int receveur);
int RemplaceCodesTranspo(int donneur, int receveur);
int RemplaceFamilles(int donneur, int receveur);
int RemplaceActes(int donneur, int receveur, int complements);

#endif
