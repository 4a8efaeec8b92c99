/* The current patient's name as dialogs show it: display names and the
 * caption format with the last and first names, from what the patient
 * records hand over (SetPatientNameLink). */
#include "C/frame/Dialog.h"

#include "maker/DEDOD32/DEDOD32.h"

#include <stdio.h>
#include <string.h>


void JoinNomPrenom(const char *nom, int nomWidth, const char *prenom, int prenomWidth, char *out)
{
  /* The patient-rights library's join (ordinal 1548). */
  Dedod_NomPrenom(nom, nomWidth, prenom, prenomWidth, out);
}

void FormatCaptionText(const char *format, const char *arg, char *out, int size)
{
  if (!out || size <= 0) return;
  int at = 0, used = 0;
  for (const char *f = format ? format : ""; *f && at < size - 1; f++) {
    if (f[0] == '%' && f[1] == '%') {
      out[at++] = '%';
      f++;
    } else if (f[0] == '%' && f[1] == 's' && !used) {
      for (const char *a = arg ? arg : ""; *a && at < size - 1; a++) out[at++] = *a;
      used = 1;
      f++;
    } else {
      out[at++] = *f;
    }
  }
  out[at] = 0;
}

namespace {
PatientNameLink g_source;
}  // namespace

void SetPatientNameLink(const PatientNameLink *source)
{
  if (source) g_source = *source;
  else g_source = PatientNameLink();
}

void GetNomPatientCourant(char *out)
{
  if (!out) return;
  out[0] = 0;
  if (g_source.displayName) g_source.displayName(0, out);
}

void GetNomPayeurCourant(char *out)
{
  if (!out) return;
  out[0] = 0;
  if (g_source.displayName) g_source.displayName(1, out);
}

void GetNomPrenomPatient(char *out)
{
  if (!out) return;
  out[0] = 0;
  PatientNameFields f = {};
  if (!g_source.currentNames || !g_source.currentNames(&f)) return;
  /* The long names of the index entry are trusted only when it belongs to the record. */
  if (f.recordAndIndexAgree && f.indexNom && f.indexPrenom)
    JoinNomPrenom(f.indexNom, PATIENT_INDEX_NAME_LEN, f.indexPrenom, PATIENT_INDEX_NAME_LEN, out);
  else
    JoinNomPrenom(f.recordNom, PATIENT_RECORD_NAME_LEN, f.recordPrenom, PATIENT_RECORD_NAME_LEN, out);
}

void SetCaptionNomPatient(HWND hwnd)
{
  char format[256], name[256], caption[256];
  GetWindowTextA(hwnd, format, sizeof format);
  GetNomPrenomPatient(name);
  FormatCaptionText(format, name, caption, sizeof caption);
  SetWindowTextA(hwnd, caption);
}

int SetCaptionTitreNomPatient(HWND hwnd, const char *titre)
{
  char noms[256], caption[400];
  GetNomPrenomPatient(noms);
  snprintf(caption, sizeof caption, "%s: %s", titre ? titre : "", noms);
  char avant[sizeof caption] = "";
  if (GetWindowTextA(hwnd, avant, sizeof avant) && strcmp(avant, caption) == 0) return TRUE;
  return SetWindowTextA(hwnd, caption);
}
