/* One image written as a DICOM file the user names: a copy of the record's
 * picture, the current patient's name, identifier, birth date and sex, the
 * record's date as the study's, and the modality of its kind. */
#include "C/imaging/store/RadioExport.h"

#include "C/imaging/store/DicomWriter.h"
#include "C/imaging/store/RadioLoad.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

// Exports one image record as a DICOM file, from the save dialog to the call that writes it.
// ExportRadioDicom makes a private copy of the picture, proposes a file name and passes the chosen
// path to SaveRadioDicom, which gathers the current patient's data through the small formatting
// helpers. The copy is freed at the end whether or not a file was written.
void JoinPatientNames(const CLIENTW *c, char *out)
{
  JoinNomPrenom(c->nom, (int)sizeof c->nom, c->prenom, (int)sizeof c->prenom, out);
}

// Decides from the second and third characters: "Mme", "Mlle" and "Mrs" give F, "Mr" and "M." give
// M, anything else O. "Mrs" has to be tested before the plain 'r' of "Mr".
const char *DicomSexOfCivility(const char civility[3])
{
  char second = civility[1], third = civility[2];
  if (second == 'M' || second == 'm' || second == 'L' || second == 'l' || second == 's' || (second == 'r' && third == 's'))
    return "F";
  if (second == 'r' || second == '.') return "M";
  return "O";
}

void DicomDateOf(const char *date, char out[9])
{
  out[0] = 0;
  if (!date) return;
  // Expects dd/mm/yyyy, so 05/03/2012 becomes 20120305; any other form leaves out empty. A short
  // string fails at its terminator, so nothing beyond it is read.
  for (int i = 0; i < 10; ++i)
    if (i == 2 || i == 5 ? date[i] != '/' : !isdigit((unsigned char)date[i])) return;
  snprintf(out, 9, "%.4s%.2s%.2s", date + 6, date + 3, date);
}

void DicomFileName(char *path, size_t size)
{
  size_t n = strlen(path);
  if (n >= 3 && toupper((unsigned char)path[n - 3]) == 'D' && toupper((unsigned char)path[n - 2]) == 'C' &&
      toupper((unsigned char)path[n - 1]) == 'M')
    return;
  // The dot is sought after the last separator, so a dot in a folder name is left alone;
  // scan.v2.bmp becomes scan.v2.dcm.
  char *name = path;
  for (char *p = path; *p; ++p)
    if (*p == '\\' || *p == '/') name = p + 1;
  if (char *dot = strrchr(name, '.')) *dot = 0;
  if (strlen(path) + 4 < size) strcat(path, ".dcm");
}

/* A fixed-width field without its blanks at both ends. */
static void TrimmedField(const char *field, size_t width, char *out, size_t size)
{
  size_t start = 0, end = width;
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == 0)) --end;
  // Ends the field at its first zero byte, ignoring whatever follows; lowering end also stops the
  // loop.
  for (size_t i = 0; i < end; ++i)
    if (!field[i]) end = i;
  while (start < end && field[start] == ' ') ++start;
  snprintf(out, size, "%.*s", (int)(end - start), field + start);
}

int SaveRadioDicom(const char *path, HDIB image, const char *recordDate, int isXray, int isPanoramic)
{
  if (!image || !path) return 0;
  char file[MAX_PATH];
  snprintf(file, sizeof file, "%s", path);
  DicomFileName(file, sizeof file);
  const CLIENTW *c = ClientCourant();
  char name[256], id[64], birth[16] = "", date[9];
  JoinPatientNames(c, name);
  TrimmedField(c->numSS, sizeof c->numSS, id, sizeof id);
  // A patient without a number is identified by the file number instead, as in "No ID - 1234".
  if (!id[0]) {
    char dossier[8];
    TrimmedField(c->dossier, sizeof c->dossier, dossier, sizeof dossier);
    snprintf(id, sizeof id, "No ID - %s", dossier);
  }
  if (c->dateNaissance) DicomDateOf(PackedDateText(c->dateNaissance), birth);
  DicomDateOf(recordDate, date);
  // Panoramic is tested first, so it takes precedence over the X-ray flag.
  const char *modality = isPanoramic ? "PX" : isXray ? "IO" : "XC";
  return DicomExportDib(file, image, name, id, birth, DicomSexOfCivility(c->civilite), modality, date, date, date, date);
}

/* The copy to write, so that the record's own pictures stay untouched. */
static HDIB DicomImageOf(RadioInfo *r, RadioHandles *h)
{
  if (r->kind == RADIO_KIND_COLOUR) {
    // The loaded picture is duplicated because the caller frees what it gets; without one, the
    // file is read into a new block.
    if (h->image) return (HDIB)CopyGlobalBlock(h->image);
    char path[MAX_PATH];
    BuildRecordPath(r, path);
    return (HDIB)Qxtiff_ReadImage(path);
  }
  return ImageToExport(r, h, 0, 1);
}

int ExportRadioDicom(HWND owner, RadioInfo *r, RadioHandles *h)
{
  if (!r || !h) return 0;
  HDIB copy = DicomImageOf(r, h);
  if (!copy) return 0;
  char path[256] = {};
  char letter = r->panoramic ? 'P' : r->jpeg ? 'C' : 'I';
  BuildExportFileName(path, r, ClientCourant(), 1, letter, 1);
  int written = 0;
  if (AskExportPath(owner, "DICOM Images(*.dcm)|*.dcm|", path, sizeof path, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, NULL)) {
    // Ten characters are copied and terminated here, so the record's date field needs no
    // terminator of its own.
    char date[11];
    memcpy(date, r->date, 10);
    date[10] = 0;
    written = SaveRadioDicom(path, copy, date, r->kind != RADIO_KIND_COLOUR, r->panoramic != 0);
  }
  GlobalFree(copy);
  return written;
}
