/* The patient file's print job: the default printer, the job block and its
 * live handles, the cancel window 8060, the abort procedure, page ends and
 * the end of the job. One job at a time, on the user-interface thread. */
#include "C/patientfile/Impression.h"
#include "C/patientfile/ImpressionInterne.h"

#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PrintIds.h"

#include <string.h>

namespace {

/* The running job: its block and the live handles its 4-byte fields stand for. */
struct EtatImpression {
  // The handle is kept beside the locked pointer because unlocking and freeing take the handle,
  // not the address.
  HGLOBAL bloc;
  TacheImpression *tache;
  HDC dc;
  HWND proprietaire;
  HWND annulation;
};
EtatImpression g_impression;

uint32_t Bas32(const void *handle) { return (uint32_t)(uintptr_t)handle; }

// Frees only the block and clears the state; the device context and the windows must be dealt with
// before the call, since their handles are lost here. Clearing tache is what lets OuvreImpression
// accept the next job. Without a block it only clears.
void LibereBloc(void)
{
  if (g_impression.bloc) {
    GlobalUnlock(g_impression.bloc);
    GlobalFree(g_impression.bloc);
  }
  g_impression = EtatImpression();
}

/* Copies field `index` (0-based, separated by commas) of text into out (256 bytes). */
void ChampVirgule(const char *text, int index, char *out)
{
  out[0] = 0;
  const char *p = text;
  for (int i = 0; i < index && p; i++) {
    p = strchr(p, ',');
    if (p) p++;
  }
  if (!p) return;
  // Fields 0 and 1 stop at the next comma; field 2 runs to the end of the text. With
  // "Laser,winspool,LPT1:" index 1 skips past the first comma and copies "winspool". A missing
  // field leaves out empty.
  const char *end = index < 2 ? strchr(p, ',') : NULL;
  size_t n = end ? (size_t)(end - p) : strlen(p);
  if (n >= IMPRIMANTE_CHAMP) n = IMPRIMANTE_CHAMP - 1;
  memcpy(out, p, n);
  out[n] = 0;
}

}  // namespace

void MessageImpression(HWND owner, UINT stringId, UINT icon)
{
  char text[512];
  if (LoadResString(stringId, text, sizeof text) <= 0) return;
  MessageTexte(owner, text, MB_OK | icon);
}

int ImprimanteParDefaut(char *triplet)
{
  if (!triplet) return 0;
  // Cleared first, so that every failure below leaves three empty texts.
  memset(triplet, 0, IMPRIMANTE_TRIPLET);
  char section[64], key[64], value[IMPRIMANTE_TRIPLET];
  if (LoadResString(IDS_IMPR_SECTION_DEFAUT, section, sizeof section) <= 0 ||
      LoadResString(IDS_IMPR_CLE_DEFAUT, key, sizeof key) <= 0)
    return 0;
  if (GetProfileStringA(section, key, "", value, sizeof value) == 0 || !value[0]) return 0;
  // Device, driver and port land at offsets 0, 256 and 512, the same layout as the first three
  // fields of TacheImpression. OuvreImpression relies on this when it passes tache->device as the
  // whole triple.
  for (int i = 0; i < 3; i++) ChampVirgule(value, i, triplet + i * IMPRIMANTE_CHAMP);
  return triplet[0] ? 1 : 0;
}

HDC CreateDCImprimanteParDefaut(void)
{
  char triplet[IMPRIMANTE_TRIPLET];
  if (!ImprimanteParDefaut(triplet)) return NULL;
  // CreateDC takes the driver before the device, while the triple stores the device first.
  return CreateDCA(triplet + IMPRIMANTE_CHAMP, triplet, triplet + 2 * IMPRIMANTE_CHAMP, NULL);
}

TacheImpression *TacheImpressionCourante(void) { return g_impression.tache; }
HDC ImpressionDC(void) { return g_impression.tache ? g_impression.dc : NULL; }

TacheImpression *OuvreImpression(HWND owner)
{
  if (g_impression.tache) {
    LOG(INFO) << "OuvreImpression : a job already runs";
    return NULL;
  }
  if (!Vizova_PrintingPossible()) return NULL;
  HGLOBAL bloc = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TacheImpression));
  TacheImpression *tache = bloc ? (TacheImpression *)GlobalLock(bloc) : NULL;
  if (!tache) {
    if (bloc) GlobalFree(bloc);
    MessageImpression(owner, IDS_IMPR_PAS_MEMOIRE, MB_ICONEXCLAMATION);
    if (owner) EndDialog(owner, 0);
    return NULL;
  }
  // From here the job counts as running: each failure below must go through LibereBloc or
  // FermeImpression, or later jobs would be refused.
  g_impression.bloc = bloc;
  g_impression.tache = tache;

  if (!ImprimanteParDefaut(tache->device)) {
    MessageImpression(owner, IDS_IMPR_PAS_IMPRIMANTE, MB_ICONSTOP);
    LibereBloc();
    return NULL;
  }
  HDC dc = CreateDCA(tache->driver, tache->device, tache->port, NULL);
  if (!dc) {
    MessageImpression(owner, IDS_IMPR_PAS_CONTEXTE, MB_ICONSTOP);
    LibereBloc();
    return NULL;
  }
  SetMapMode(dc, MM_TEXT);
  g_impression.dc = dc;
  // Only a 4-byte copy for the block; the GDI calls use g_impression.dc.
  tache->dc = Bas32(dc);

  g_impression.proprietaire = owner;
  tache->proprietaire = Bas32(owner);
  if (owner) EnableWindow(owner, FALSE);
  tache->annule = 0;
  // The abort procedure must be registered before StartDoc.
  SetAbortProc(dc, AbortImpression);
  g_impression.annulation = CreateModelessDialog(NULL, IDD_IMPR_ANNULATION, owner, AnnulationImpression_DlgProc);
  tache->fenetreAnnulation = Bas32(g_impression.annulation);

  DOCINFOA doc = {};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "Imp FSS";
  if (StartDocA(dc, &doc) <= 0) {
    /* The print-out would stop without a word: the user is told. */
    LOG(INFO) << "OuvreImpression : StartDoc refused on " << tache->device;
    // The job is closed before the message, so that the owner is enabled again when the message
    // box opens over it.
    FermeImpression();
    MessageImpression(owner, IDS_IMPR_DOCUMENT_REFUSE, MB_ICONSTOP);
    return NULL;
  }
  tache->largeurPage = (uint16_t)GetDeviceCaps(dc, HORZRES);
  tache->hauteurPage = (uint16_t)GetDeviceCaps(dc, VERTRES);
  return tache;
}

int FinPage(void)
{
  TacheImpression *tache = g_impression.tache;
  // No running job also answers "stop", which ends a caller's page loop.
  if (!tache) return 1;
  if (EndPage(g_impression.dc) <= 0) return 1;
  SetMapMode(g_impression.dc, MM_TEXT);
  return tache->annule;
}

void FermeImpression(void)
{
  TacheImpression *tache = g_impression.tache;
  if (!tache) return;
  if (tache->annule) {
    AbortDoc(g_impression.dc);
  } else {
    EndDoc(g_impression.dc);
    /* A cancel has done both already. */
    if (g_impression.proprietaire) EnableWindow(g_impression.proprietaire, TRUE);
    // The owner is enabled before this window goes, because Windows cannot activate a disabled
    // window and would turn to another one.
    if (g_impression.annulation) DestroyWindow(g_impression.annulation);
  }
  // The context goes before LibereBloc, which clears its handle.
  DeleteDC(g_impression.dc);
  LibereBloc();
}

// GDI calls this while it prints. Pumping the queue here is what lets the cancel window paint and
// react although the print-out occupies the thread. The loop ends when the queue is empty or as
// soon as a dispatched message sets annule; the FALSE answer then makes GDI stop the document.
BOOL CALLBACK AbortImpression(HDC, int)
{
  TacheImpression *tache = g_impression.tache;
  MSG msg;
  while ((!tache || !tache->annule) && PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    // The handle is read again on each turn, since a cancel sets it to null during the dispatch.
    if (g_impression.annulation && IsDialogMessageA(g_impression.annulation, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return tache && tache->annule ? FALSE : TRUE;
}

namespace {

void PeintAnnulation(HWND dlg)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dlg, &ps);
  RECT client;
  GetClientRect(dlg, &client);
  FillRect(dc, &client, ProgramBrush(18));
  char text[129] = "";
  LoadResString(IDS_IMPR_EN_COURS, text, sizeof text);
  RECT band = {client.left, client.top, client.right, client.top + 48};
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(192, 192, 192));
  SetBkMode(dc, OPAQUE);
  DrawTextA(dc, text, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The text is drawn a second time one pixel right and down, with a transparent background so
  // that the white first pass stays visible around it.
  OffsetRect(&band, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(128, 0, 0));
  DrawTextA(dc, text, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  EndPaint(dlg, &ps);
}

}  // namespace

INT_PTR CALLBACK AnnulationImpression_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  TacheImpression *tache = g_impression.tache;
  switch (msg) {
  case WM_INITDIALOG: {
    if (tache) {
      tache->fenetreOuverte = 0;
      tache->annule = 0;
      tache->compteur1 = tache->compteur2 = 0;
    }
    CentreFenetreEcran(dlg);
    char title[160] = "", caption[240];
    GetWindowTextA(dlg, title, sizeof title);
    // The title gives at most 159 characters, the blank 1 and the device 64: 224 and the
    // terminator fit in the 240 bytes.
    wsprintfA(caption, "%s %.64s", title, tache ? tache->device : "");
    SetWindowTextA(dlg, caption);
    return TRUE;
  }
  case WM_PAINT:
    PeintAnnulation(dlg);
    return TRUE;
  // Any command counts as a cancel, whatever its control. Setting annule makes the abort procedure
  // answer FALSE, FinPage answer nonzero and FermeImpression call AbortDoc.
  case WM_COMMAND:
    if (tache) tache->annule = 1;
    if (g_impression.proprietaire) EnableWindow(g_impression.proprietaire, TRUE);
    // Cleared before the window is destroyed, so that the abort procedure no longer passes it
    // messages.
    g_impression.annulation = NULL;
    if (tache) tache->fenetreAnnulation = 0;
    DestroyWindow(dlg);
    return TRUE;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}
