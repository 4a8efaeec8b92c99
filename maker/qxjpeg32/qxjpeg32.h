/* qxjpeg32.dll: the maker's JPEG library (stand-in), loaded at run time.
 *   ordinal 103  Qxjpeg_Capabilities() -> nonzero
 * The program's start-up check only needs the library to load and export
 * entry 103 (the entry of the JPEG library the image-file library expects). */
#ifndef MAKER_QXJPEG32_H
#define MAKER_QXJPEG32_H

enum { QXJPEG_ORD_REQUIRED = 103 };

#endif
