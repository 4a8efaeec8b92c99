/* The search of appointments outside the agenda (maintenance menu): the
 * future appointment slots kept in each patient record that no practice's
 * agenda holds, listed in "RDV_HORS_AGENDA.CSV" of the CSV folder. */
#ifndef SHELL_RDVHORSAGENDA_H
#define SHELL_RDVHORSAGENDA_H

#include <windows.h>
#include <stdint.h>

#include <string>

class BtrClient;
class BtrAgenda;

/* The pass over the open patient file (key 0 order): for each patient the
 * slots dated after `aujourdhui` whose practice code is 1..`nbCabinets`,
 * sorted by date then time, looked up in the open agendas (`agendas[0]` is
 * practice 1's); a slot found in none gives a CSV line appended to `csv`.
 * `stop` (may be null) is asked after each patient with the counts and
 * answers true to end the pass. */
struct RdvHorsAgendaPasse {
  long lignes = 0;   /* lines written */
  long traites = 0;  /* patients read */
  bool ecrit = true; /* false when the file refused a line */
};
RdvHorsAgendaPasse ParcoursRdvHorsAgenda(BtrClient &clients, BtrAgenda *const *agendas, int nbCabinets,
                                         uint16_t aujourdhui, std::string *csv,
                                         bool (*stop)(void *context, long traites), void *context);

/* The CSV line of one appointment outside the agenda. */
std::string LigneRdvHorsAgenda(int cabinet, uint16_t jour, uint16_t heure, int32_t numero, const char *nom,
                               const char *prenom);

#endif
