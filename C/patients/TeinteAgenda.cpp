/* The shade table and the practices' appointment days. */
#include "C/patients/TeinteAgenda.h"

// Describes the shade table and the nine agenda files to the Btrieve layer. The agendas share one
// key and differ only by file name, and each BtrAgenda object is bound at construction to the
// description SpecCabinet picks.
static const BtrKeySeg kTeinteNumero[] = {{0, 4, BK_INTEGER, 0}};
static const BtrKeySeg kTeinteTexte[] = {{TEINTE_TEXTE, TEINTE_TEXTE_LEN, BK_STRING, 0}};
static const BtrKeyDef kTeinteKeys[] = {{0, 1, kTeinteNumero}, {BKF_DUPLICATES | BKF_MODIFIABLE, 1, kTeinteTexte}};
const BtrFileSpec BtrTeinte::Spec = {"TEINTE.DAT", TEINTE_SIZE, 0, 1, 2, kTeinteKeys};

static const BtrKeySeg kAgendaJour[] = {{0, 2, BK_UNSIGNED, 0}};
static const BtrKeyDef kAgendaKeys[] = {{0, 1, kAgendaJour}};
#define AGENDA_SPEC(n) {"AGENDA" #n ".DAT", AGENDA_JOUR_TETE, 1, 0, 1, kAgendaKeys}
static const BtrFileSpec kAgendaSpecs[AGENDA_CABINETS] = {AGENDA_SPEC(1), AGENDA_SPEC(2), AGENDA_SPEC(3),
                                                          AGENDA_SPEC(4), AGENDA_SPEC(5), AGENDA_SPEC(6),
                                                          AGENDA_SPEC(7), AGENDA_SPEC(8), AGENDA_SPEC(9)};

const BtrFileSpec *BtrAgenda::SpecCabinet(int cabinet)
{
  // Practice 3 gives index 2, AGENDA3.DAT; 0 or 12 falls back to index 0, so the array is never
  // overrun.
  return &kAgendaSpecs[cabinet >= 1 && cabinet <= AGENDA_CABINETS ? cabinet - 1 : 0];
}

BtrAgenda::BtrAgenda(int cabinet, HWND owner) : BtrBase(owner, SpecCabinet(cabinet)) {}
