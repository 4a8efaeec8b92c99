/* The day's next or previous appointment for the main window: the day read
 * into the shared buffer, its appointments in order of start time, and the
 * position of the last one returned, so that a run of calls walks the day. */
#include <algorithm>
#include <stdlib.h>
#include <string.h>

#include "C/frame/Clock.h"
#include "C/patientfile/AgendaJour.h"
#include "C/patientfile/PatientFileServices.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {
enum { RDV_JOUR_LISIBLE_MAX = 299 };

struct RdvDuJour {
  AgendaRdv rdv[AGENDA_RDV_MAX];
  int nombre;
  int position;  /* the last appointment returned */
};
RdvDuJour g_rdv = {{}, 0, -1};

int Minutes(uint16_t heure) { return Zeruda_HeureEnMinutes(heure); }

int MaintenantMinutes(uint16_t *mot)
{
  SYSTEMTIME now;
  ClockLocalTime(&now);
  const int m = now.wHour * 60 + now.wMinute;
  *mot = Zeruda_MinutesEnHeure(m);
  return m;
}

/* The appointments of day `jour` of the current practice into g_rdv; 0 when
 * the day cannot be read, is empty or announces more than can be read. */
int ChargeRdvDuJour(uint16_t jour)
{
  if (!OuvreAgendaJour(AGENDA_TAMPON_COMMUN, Vizova_CurrentPractice())) return 0;
  int ok = LitJourAgenda(AGENDA_TAMPON_COMMUN, jour);
  if (ok) {
    int16_t annonce;
    memcpy(&annonce, (const char *)TableAgendaJour(AGENDA_TAMPON_COMMUN)->pRec + AGENDA_NOMBRE, 2);
    const AgendaJour *j = JourAgenda(AGENDA_TAMPON_COMMUN);
    ok = annonce > 0 && annonce <= RDV_JOUR_LISIBLE_MAX && j->nombre > 0;
    if (ok) {
      g_rdv.nombre = j->nombre;
      memcpy(g_rdv.rdv, j->rdv, sizeof(AgendaRdv) * g_rdv.nombre);
      std::stable_sort(g_rdv.rdv, g_rdv.rdv + g_rdv.nombre,
                       [](const AgendaRdv &a, const AgendaRdv &b) { return Minutes(a.heure) < Minutes(b.heure); });
    }
  }
  FermeAgendaJour(AGENDA_TAMPON_COMMUN);
  return ok;
}

/* The label shown for an appointment (at most 40 characters). */
void LibelleRdv(const AgendaRdv &r, char *out)
{
  uint32_t code;
  memcpy(&code, r.libelle + 1, 4);
  if (r.libelle[0] || !code) {
    memcpy(out, r.libelle, AGENDA_LIBELLE_LEN);
    out[AGENDA_LIBELLE_LEN] = 0;
    return;
  }
  char *texte = Dadodor_TexteRdv(code);
  if (texte) {
    if (strlen(texte) >= AGENDA_LIBELLE_LEN) {
      memcpy(out, texte, 37);
      strcpy(out + 37, "...");
    } else {
      strcpy(out, texte);
    }
    Dadodor_LibereTexteRdv(texte);
    return;
  }
  memcpy(out, r.libelle + 5, AGENDA_LIBELLE_COURT);
  out[AGENDA_LIBELLE_COURT] = 0;
  Qctrl_Trim(out);
}

int DuPatientCourant(const AgendaRdv &r)
{
  return r.patient == 0 || r.patient == atol(Vizova_CurrentPatientText());
}
}  // namespace

void ResetRdvSuivantDuJour(void)
{
  memset(&g_rdv, 0, sizeof g_rdv);
  g_rdv.position = -1;
}

int32_t GetRdvSuivantDuJour(BOOL next, int32_t date, uint16_t *time, char *outNom, char *outPrenom,
                            char *outLibelle, uint16_t *outMarqueurs, uint8_t *outFlags, uint16_t *outDuree)
{
  if (!ChargeRdvDuJour(Dadodor_NumeroJour(date))) return -1;
  const int n = g_rdv.nombre;
  const int suivre = outMarqueurs == NULL;  /* the marker word's caller leaves the walk alone */
  const int pos = g_rdv.position;
  const uint16_t donnee = time ? *time : 0;
  int trouve = -1;
  if (next) {
    if (suivre && pos >= 0 && pos < n - 1 && DuPatientCourant(g_rdv.rdv[pos]) && g_rdv.rdv[pos].heure == donnee) {
      trouve = pos + 1;
    } else {
      uint16_t mot;
      const int now = MaintenantMinutes(&mot);
      if (time) *time = mot;
      trouve = n;
      for (int i = 0; i < n; i++)
        if (Minutes(g_rdv.rdv[i].heure) > now) { trouve = i; break; }
    }
  } else {
    if (suivre && pos > 0 && pos < n && DuPatientCourant(g_rdv.rdv[pos]) && g_rdv.rdv[pos].heure == donnee) {
      trouve = pos - 1;
    } else {
      uint16_t mot;
      const int now = MaintenantMinutes(&mot);
      if (time) *time = mot;
      trouve = -1;
      for (int i = n - 1; i >= 0; i--)
        if (Minutes(g_rdv.rdv[i].heure) < now) { trouve = i; break; }
    }
  }
  if (suivre) g_rdv.position = trouve;
  if (trouve < 0 || trouve >= n) {
    if (time) *time = 0;
    return -1;
  }
  const AgendaRdv &r = g_rdv.rdv[trouve];
  if (time) *time = r.heure;
  if (outDuree) *outDuree = r.duree;
  if (outMarqueurs) *outMarqueurs = r.marqueurs;
  if (outFlags) *outFlags = r.flags;
  if (outNom) memcpy(outNom, r.nom, AGENDA_NOM_LEN);
  if (outPrenom) memcpy(outPrenom, r.prenom, AGENDA_NOM_LEN);
  if (outLibelle) LibelleRdv(r, outLibelle);
  return r.patient;
}
