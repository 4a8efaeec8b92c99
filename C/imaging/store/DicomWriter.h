/* The DICOM writer: one 2D picture (an 8-bit grey or 24-bit colour HDIB)
 * written as a Part-10 file, Explicit VR Little Endian, as a Secondary
 * Capture image with the patient's and the study's texts, so that other
 * imaging software reads it.
 *
 * Texts are taken in the program's code page (1252) and written under the
 * character set "ISO_IR 100" (Latin-1): the few 1252 characters Latin-1 does
 * not have become their nearest Latin letters ("OE", "S", ...), the
 * typographic quotes and dashes their plain forms, anything else '?'.
 *
 * Results: 1 when the whole file was written; 0 otherwise, and then no file
 * is left behind. */
#ifndef IMAGING_STORE_DICOMWRITER_H
#define IMAGING_STORE_DICOMWRITER_H

#include "C/imaging/core/Dib.h"

#include <windows.h>
#include <stdint.h>
#include <stdio.h>

/* The texts handed to the writer, each cut to its length. Empty ones get:
 * name "Patient Test", ID "314159265", modality "XC" colour / "IO" grey, the
 * four study dates today's date (yyyymmdd); birth date and sex stay empty. */
struct DicomInfo {
  char patientName[257];
  char patientId[257];
  char birthDate[17];     /* yyyymmdd */
  char sex[3];
  char modality[4];
  char studyDate[17];
  char seriesDate[17];
  char acquisitionDate[17];
  char contentDate[17];
};

/* A growable byte buffer: one group's elements. */
struct DicomBuffer {
  uint8_t *bytes;
  size_t length;
  size_t capacity;
};

int DicomExportDib(const char *path, HDIB image, const char *patientName, const char *patientId, const char *birthDate,
                   const char *sex, const char *modality, const char *studyDate, const char *seriesDate,
                   const char *acquisitionDate, const char *contentDate);
/* 0 for a null image, one that cannot be locked, or no memory for the rows. */
int DicomWriteDib(const char *path, HDIB image, const DicomInfo *info);
/* `rows`: the pixel rows top first, width x samples bytes each, red-green-blue
 * for colour. Any depth but 8 and 24 bits: the box "Cannot operate on unknown
 * image types." and 0. */
int DicomWriteFile(const char *path, const BITMAPINFOHEADER *header, const uint8_t *rows, const DicomInfo *info);

/* The building blocks. 1 when done; 0 when no memory is left. The value is
 * padded to an even length (UI with NUL, OB/OW with zero, others blank). */
int DicomAppendBytes(DicomBuffer *buffer, const void *bytes, size_t count);
int DicomAppendElement(DicomBuffer *buffer, uint16_t group, uint16_t element, const char *vr, const void *value,
                       uint32_t length);
/* Writes the group's length element then its buffered elements; 1 when every
 * byte was written. The buffer is emptied either way. */
int DicomWriteGroup(FILE *file, uint16_t group, DicomBuffer *buffer);
void DicomFreeBuffer(DicomBuffer *buffer);

/* A text of the program turned into the file's character set, cut to
 * `size` - 1 bytes. */
void DicomLatin1Text(char *out, size_t size, const char *text);
/* A new UID "2.25." followed by the decimal of a new 128-bit UUID. */
void DicomNewUid(char *out, size_t size);
/* The decimal of a 128-bit number given most significant byte first. */
void DicomUidFromBytes(char *out, size_t size, const uint8_t bytes[16]);

/* Test seam: `write` replaces the file writes (as fwrite, answers the count
 * written) and `newUuid` the 16 bytes of each new UID; a null seam or null
 * member is the system's own. */
struct DicomWriterSeam {
  size_t (*write)(const void *bytes, size_t size, size_t count, FILE *file);
  void (*newUuid)(uint8_t bytes[16]);
};
void SetDicomWriterSeam(const DicomWriterSeam *seam);

#endif
