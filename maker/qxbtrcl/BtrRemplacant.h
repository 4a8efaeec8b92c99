/* qxbtrcl: the substitute practitioners recorded for the practices (class
 * BtrRemplacant), listed by the practice sheet's substitute page.
 *
 * File REMPLACA.DAT of the data folder, created when missing, 188-byte
 * records (tagRemplacant):
 *   key 0  the record number (bytes 0..1, unsigned, unique) */
#ifndef MAKER_QXBTRCL_BTRREMPLACANT_H
#define MAKER_QXBTRCL_BTRREMPLACANT_H

#include <stddef.h>
#include <stdint.h>

#include "maker/qxbtrcl/BtrBase.h"

#pragma pack(push, 1)
struct tagRemplacant {
  uint16_t numero;               /*   0 key 0 */
  int16_t cabinet;               /*   2 */
  uint8_t r4[13];                /*   4 */
  char numeroTitulaire[8];       /*  17 billing number of the holding practitioner */
  char cleTitulaire;             /*  25 */
  int16_t situationTitulaire;    /*  26 index of the holder's card situation */
  uint8_t r28[58];               /*  28 */
  char masque;                   /*  86 'O': not to be listed */
  uint8_t r87;                   /*  87 */
  char numeroRemplacant[30];     /*  88 */
  char cleRemplacant;            /* 118 */
  uint8_t r119[69];              /* 119 */
};
#pragma pack(pop)

enum { REMPLACANT_LEN = 188 };
static_assert(sizeof(tagRemplacant) == REMPLACANT_LEN, "tagRemplacant is 188 bytes");
static_assert(offsetof(tagRemplacant, cabinet) == 2 && offsetof(tagRemplacant, numeroTitulaire) == 17 &&
                  offsetof(tagRemplacant, cleTitulaire) == 25 && offsetof(tagRemplacant, situationTitulaire) == 26 &&
                  offsetof(tagRemplacant, masque) == 86 && offsetof(tagRemplacant, numeroRemplacant) == 88 &&
                  offsetof(tagRemplacant, cleRemplacant) == 118,
              "tagRemplacant layout");

class BtrRemplacant : public BtrBase {
public:
  explicit BtrRemplacant(HWND owner);
  static const BtrFileSpec Spec;

  /* The class's own operations, after those of the base, in slot order:
   * each answers the status (666 when the table is not open). */
  virtual int Ajoute(const tagRemplacant *r);   /* 9: inserts */
  virtual int Modif(const tagRemplacant *r);    /* 10: rewrites the record of r's number */
  virtual int Delete(const tagRemplacant *r);   /* 11: deletes the record of r's number */
  virtual int Close();                          /* 12 */

private:
  /* Positions on the record of r's number, locked: the status. */
  int Positionne(const tagRemplacant *r);
};

#endif
