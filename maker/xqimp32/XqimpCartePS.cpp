/* The practitioner's card read of the printing module: the stand-in reads
 * the card a test scripted (see xqimp32.h). */
#include "maker/xqimp32/xqimp32.h"

#include <string.h>

namespace {

enum { CARTE_TAILLE = 2563, CARTE_NOMBRE = 753 };

}  // namespace

extern "C" {

int32_t WINAPI Xqimp_LitCartePS(HWND window, int32_t practice, void *block, int32_t *count, int32_t z1, int32_t z2,
                                int32_t a, int32_t b)
{
  (void)window;
  (void)practice;
  (void)z1;
  (void)z2;
  (void)a;
  (void)b;
  char chemin[MAX_PATH] = "";
  if (!block || !GetEnvironmentVariableA("TALVO_CARTE_PS", chemin, sizeof chemin) || !chemin[0]) return 1;
  HANDLE h = CreateFileA(chemin, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) return 1;
  DWORD lu = 0;
  char carte[CARTE_TAILLE + 1];
  const BOOL ok = ReadFile(h, carte, sizeof carte, &lu, NULL);
  CloseHandle(h);
  if (!ok || lu != CARTE_TAILLE) return 1;
  memcpy(block, carte, CARTE_TAILLE);
  int16_t n;
  memcpy(&n, carte + CARTE_NOMBRE, 2);
  if (count) *count = n;
  return 0;
}

}  // extern "C"
