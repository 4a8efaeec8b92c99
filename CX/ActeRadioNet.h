/* The acts the .NET component's radio assistant answers: its radio-act
 * object (a dispatch interface read through five properties), the packed
 * record the program keeps of each, and the one reader of an element that
 * the component client and the radio assistant's event sink share. */
#ifndef CX_ACTERADIONET_H
#define CX_ACTERADIONET_H

#include <windows.h>
#include <oaidl.h>
#include <stddef.h>
#include <stdint.h>

/* {385F539E-E446-4A08-BF67-31F2F5009BA2} */
static const IID IID_IActeRadioNet = {0x385F539E, 0xE446, 0x4A08, {0xBF, 0x67, 0x31, 0xF2, 0xF5, 0x00, 0x9B, 0xA2}};

/* The radio-act object: after the seven standard methods, each property's
 * read is followed by its write; the program only reads (7, 9, 11, 13, 15). */
struct IActeRadioNet : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_CodeCCAM(BSTR *code) = 0;          /* 7 */
  virtual HRESULT STDMETHODCALLTYPE put_CodeCCAM(BSTR code) = 0;           /* 8 */
  virtual HRESULT STDMETHODCALLTYPE get_Dents(BSTR *dents) = 0;            /* 9 */
  virtual HRESULT STDMETHODCALLTYPE put_Dents(BSTR dents) = 0;             /* 10 */
  virtual HRESULT STDMETHODCALLTYPE get_NonRembourse(VARIANT_BOOL *nr) = 0; /* 11 */
  virtual HRESULT STDMETHODCALLTYPE put_NonRembourse(VARIANT_BOOL nr) = 0; /* 12 */
  virtual HRESULT STDMETHODCALLTYPE get_Valeur1(LONG *value) = 0;          /* 13 */
  virtual HRESULT STDMETHODCALLTYPE put_Valeur1(LONG value) = 0;           /* 14 */
  virtual HRESULT STDMETHODCALLTYPE get_Valeur2(LONG *value) = 0;          /* 15 */
};

#pragma pack(push, 1)
/* One act: 17 bytes in the 32-bit program (25 in the 64-bit build). The
 * texts are owned by the record (freed by FreeActesRadioBlock). */
struct ActeRadio {
  char *codeCCAM;        /* the CCAM code */
  char *dents;           /* the teeth, numbers separated by ';' */
  int8_t nonRembourse;   /* 1 when the component's boolean is true: the NR variant */
  int32_t valeur1;
  int32_t valeur2;
};
#pragma pack(pop)
static_assert(sizeof(ActeRadio) == 2 * sizeof(void *) + 9, "ActeRadio: 17 bytes in 32-bit, 25 in 64-bit");
static_assert(offsetof(ActeRadio, dents) == sizeof(void *), "ActeRadio.dents");
static_assert(offsetof(ActeRadio, nonRembourse) == 2 * sizeof(void *), "ActeRadio.nonRembourse");
static_assert(offsetof(ActeRadio, valeur1) == 2 * sizeof(void *) + 1, "ActeRadio.valeur1");
static_assert(offsetof(ActeRadio, valeur2) == 2 * sizeof(void *) + 5, "ActeRadio.valeur2");

/* Reads an element of the component's answer: 1 with the record filled when
 * it offers the radio-act interface, else 0 (the record untouched). The
 * element is not released. */
int ReadActeRadioElement(IUnknown *element, ActeRadio *out);

/* An array of `count` zeroed records with the count word (32 bits) stored
 * just before the first: one block of count x sizeof(ActeRadio) + 4 bytes.
 * Null when it cannot be allocated. */
ActeRadio *AllocActesRadioBlock(int count);
/* Frees the texts of every record the block holds and the block; sets the
 * pointer to null. Nothing for a null pointer or array. */
void FreeActesRadioBlock(ActeRadio **array);

#endif
