/* QXTIFF32: the maker's image-file library (stand-in): TIFF and JPEG files
 * with an embedded image record. Start-up only calls its set-up entry. */
#ifndef MAKER_QXTIFF32_H
#define MAKER_QXTIFF32_H

/* ordinal 202: prepares the library's JPEG support; answers 1. */
int Qxtiff_InitJpeg(void);

#endif
