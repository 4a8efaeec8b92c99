/* QX_VaRoz_Temp.dll: the maker's image-enhancement library (stand-in),
 * loaded by the program at run time and bound by entry name. It works on
 * one picture at a time (8 or 24 bits, the program's packed-DIB rows):
 *   VaRoz_Initialize_Handle(HDIB)                -> nonzero: the picture is copied in
 *   VaRoz_Resample(width, height)                -> nonzero: area-averaging reduction
 *                                                   (nearest pixels for an enlargement)
 *   VaRoz_Enhancement(kind, class1, class2, level, float strength)
 *                                                -> nonzero: unsharp mask, radius 1 + level / 4
 *                                                   (level 1..16), amount = strength
 *   VaRoz_Contrast(kind, class1, class2, preset) -> nonzero: stretch clipping preset % (1..20)
 *                                                   of the histogram at each end
 *   VaRoz_Copy(rows, 1)                          -> nonzero: writes the working rows there
 *   VaRoz_Close()                                -> forgets the picture
 * All are __stdcall. The kind and class codes are accepted and not used. */
#ifndef MAKER_QX_VAROZ_TEMP_H
#define MAKER_QX_VAROZ_TEMP_H
#endif
