/* QXBTT32: the refund computation of a quote's lines and the CCAM tooth
 * tests of bridge elements (stand-in; see QXBTT32.h). */
#include <string.h>

#include "maker/QXBTT32/QXBTT32.h"
#include "maker/QXBTT32/QxbttState.h"

namespace {

int g_echec = 0;
int g_modeSecu = -1, g_modeMut = -1, g_count = -1;

enum { REC_LEN = 679, S2 = 104, FEE_KIND = 82, FLAGS2 = S2 + 70, BASE_CCAM = S2 + 243, BASE = S2 + 247,
       SECU = S2 + 259, MUT = S2 + 84 };

int32_t Lit32(const unsigned char *r, int at)
{
  int32_t v;
  memcpy(&v, r + at, 4);
  return v;
}
void Ecrit32(unsigned char *r, int at, int32_t v) { memcpy(r + at, &v, 4); }

int32_t Honoraire(const unsigned char *r)
{
  char kind = (char)r[FEE_KIND];
  return kind == 'A' ? Lit32(r, 24) : kind == 'C' ? Lit32(r, 28) : Lit32(r, 20);
}

}  // namespace

int CalculRemboursActes(HWND, int16_t, int32_t, int modeSecu, int modeMut, int count, void *records, int plafond,
                        int32_t *out1, int32_t *out2, int32_t *out3, int, int, int32_t *, int)
{
  g_modeSecu = modeSecu;
  g_modeMut = modeMut;
  g_count = count;
  if (g_echec) return g_echec;
  int32_t sBase = 0, sSecu = 0, sMut = 0;
  unsigned char *r = (unsigned char *)records;
  for (int i = 0; r && i < count; i++, r += REC_LEN) {
    int32_t fee = Honoraire(r);
    uint16_t flags;
    memcpy(&flags, r + FLAGS2, 2);
    int32_t base = (flags & 0x4000) && Lit32(r, BASE_CCAM) > 0 ? Lit32(r, BASE_CCAM) : fee;
    int32_t secu = modeSecu ? base * 70 / 100 : 0;
    int32_t mut = 0;
    switch (modeMut) {
      case 2: mut = base - secu; break;
      case 3: mut = fee - secu; break;
      case 4: mut = 2 * base - secu; break;
      case 5: mut = 3 * base - secu; break;
      default: mut = 0; break;
    }
    if (mut > fee - secu) mut = fee - secu;
    if (plafond && mut + secu > fee) mut = fee - secu;
    if (mut < 0) mut = 0;
    Ecrit32(r, BASE, base);
    Ecrit32(r, SECU, secu);
    Ecrit32(r, MUT, mut);
    sBase += base;
    sSecu += secu;
    sMut += mut;
  }
  if (out1) *out1 = sBase;
  if (out2) *out2 = sSecu;
  if (out3) *out3 = sMut;
  return 0;
}

void Qxbtt_SetEchecCalculRemboursPourTests(int status) { g_echec = status; }

void Qxbtt_DernierCalculRembours(int *modeSecu, int *modeMut, int *count)
{
  if (modeSecu) *modeSecu = g_modeSecu;
  if (modeMut) *modeMut = g_modeMut;
  if (count) *count = g_count;
}

int Qxbtt_NombreDentsCCAM(HWND, const char *, int, int, int32_t, int32_t *nombre, int32_t *valeur)
{
  const QxbttState &s = QxbttStateRef();
  if (nombre) *nombre = s.nombre138;
  if (valeur) *valeur = 0;
  return s.refus138;
}

int Qxbtt_DentsCompatiblesCCAM(HWND, const void *, int, int32_t *force)
{
  const QxbttState &s = QxbttStateRef();
  if (force) *force = s.force186;
  return s.compatibles186;
}
