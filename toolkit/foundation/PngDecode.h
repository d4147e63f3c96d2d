#pragma once
/* PNG decoding through libpng, kept in C: libpng reports its errors by
   longjmp, which must only cross C frames. The caller supplies the bytes
   through a read function that never throws. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Fills pData with up to nLength bytes; returns how many it read. */
typedef size_t (*KTKPngReadFn)(void* pContext, unsigned char* pData, size_t nLength);

typedef struct KTKPngImage {
    unsigned char* pPixels; /* malloc block, rows top to bottom */
    unsigned int nWidth;
    unsigned int nHeight;
    size_t nRowBytes;
    int nChannels; /* 3 (RGB) or 4 (RGBA), 8 bits each */
} KTKPngImage;

/* Reads the signature and the image. 1 on success; 0 for data that is not
   a PNG, is damaged or ends early, with pImage->pPixels null. The caller
   frees the pixels with free(). */
int KTKPngDecode(KTKPngReadFn pfnRead, void* pContext, KTKPngImage* pImage);

#ifdef __cplusplus
}
#endif
