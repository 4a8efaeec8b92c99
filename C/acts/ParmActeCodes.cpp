/* The code-table editors that the act-parameter dialog opens: the
 * insurance codes (command 113, dialog 128) and the transposition codes
 * (command 313: dialog 229 when the program folder holds the marker file
 * "talvo.codetr.new", else dialog 228), and the managed-service manager's
 * window (command 314). */
#include "C/acts/ParmActe.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/CodesTables.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qxnet/qxnet.h"
#include "res/ActsIds.h"
#include "res/CodeTablesIds.h"

namespace {

const char MARQUE_CODES_TRANSPO[] = "talvo.codetr.new";

}  // namespace

void CheminMarqueCodesTranspo(char *out, int size)
{
  const char *dossier = Vizova_ProgramDir();
  if (!dossier) dossier = "";
  const size_t n = strlen(dossier);
  const char *sep = n && dossier[n - 1] != '\\' && dossier[n - 1] != '/' ? "\\" : "";
  snprintf(out, (size_t)size, "%s%s%s", dossier, sep, MARQUE_CODES_TRANSPO);
}

INT_PTR OuvreEditeurCodesActes(HWND parent, int commande)
{
  if (commande != IDC_PARM_CODES_TRANSPO) return ShowCodesSecu(parent, IDD_CODES_SECU, NULL);
  char chemin[MAX_PATH];
  CheminMarqueCodesTranspo(chemin, sizeof chemin);
  if (GetFileAttributesA(chemin) != INVALID_FILE_ATTRIBUTES)
    return ModalAxDialog(ResInstance(), IDD_CODES_TRANSPO_CCAM, parent, CodesTranspoCCAM_DlgProc, 0);
  return ModalAxDialog(ResInstance(), IDD_CODES_TRANSPO, parent, CodesTranspo_DlgProc, 0);
}

HWND OuvreFenetreGestionnaire(HWND parent)
{
  TalvoManager *manager = GetTalvoManager();
  return manager ? manager->OpenServicesWindow(parent, Vizova_CurrentUser()) : NULL;
}
