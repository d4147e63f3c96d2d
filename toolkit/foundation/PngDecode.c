/*
 * Turns a PNG byte stream into one malloc block of 8-bit RGB or RGBA rows. KTKPngDecode checks the
 * signature, builds the libpng structures and calls ReadImage through ReadGuarded; libpng pulls
 * its bytes back through ReadData. An error while reading jumps to ReadGuarded, which returns 0,
 * and KTKPngDecode then does the freeing in one place.
 */
#include "toolkit/foundation/PngDecode.h"

#include <png.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

typedef struct PngSource {
    KTKPngReadFn pfnRead;
    void* pContext;
} PngSource;

static void PNGCBAPI ReadData(png_structp png, png_bytep pData, size_t nLength)
{
    PngSource* pSource = (PngSource*)png_get_io_ptr(png);
    /* libpng has no return value to test here, so a short read has to end in png_error, which does
       not return. */
    if (pSource->pfnRead(pSource->pContext, pData, nLength) != nLength)
        png_error(png, "unexpected end of data");
}

/* Errors go back to the set-up frame without libpng's console message. */
static void PNGCBAPI OnError(png_structp png, png_const_charp pszMessage)
{
    (void)pszMessage;
    png_longjmp(png, 1);
}

static void PNGCBAPI OnWarning(png_structp png, png_const_charp pszMessage)
{
    (void)png;
    (void)pszMessage;
}

/* Everything after the set-up: transformations in the order that decides
   the output, then the rows. Allocations go into *pImage and *pppRows so
   that the caller can free them after a longjmp. */
static int ReadImage(png_structp png, png_infop info, KTKPngImage* pImage, png_bytepp* pppRows)
{
    png_uint_32 nWidth = 0, nHeight = 0;
    int nBitDepth = 0, nColorType = 0;
    png_color_16p pBackground = NULL;
    double fGamma = 0.0;
    size_t nRowBytes, nSize;
    png_uint_32 nRow;

    /* KTKPngDecode has already consumed the eight signature bytes, so libpng must start at the
       first chunk. */
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_get_IHDR(png, info, &nWidth, &nHeight, &nBitDepth, &nColorType, NULL, NULL, NULL);

    if (nBitDepth == 16)
        png_set_strip_16(png);
    if (nColorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (nBitDepth < 8 && nColorType == PNG_COLOR_TYPE_GRAY)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    /* Together with the expansions above this leaves three or four channels, which the check below
       relies on. */
    if (nColorType == PNG_COLOR_TYPE_GRAY || nColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    /* Blending onto the file's background removes the alpha channel, so such an image comes out as
       RGB. */
    if (png_get_bKGD(png, info, &pBackground))
        png_set_background(png, pBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    if (png_get_gAMA(png, info, &fGamma))
        png_set_gamma(png, 2.2, fGamma);

    /* From here the getters describe the transformed rows, not those in the file. */
    png_read_update_info(png, info);
    nWidth = png_get_image_width(png, info);
    nHeight = png_get_image_height(png, info);
    nRowBytes = png_get_rowbytes(png, info);
    pImage->nChannels = png_get_channels(png, info);
    if (nWidth == 0 || nHeight == 0 || (pImage->nChannels != 3 && pImage->nChannels != 4))
        png_error(png, "unsupported image");
    /* nHeight is known to be nonzero here, and dividing first keeps the product below from
       wrapping. An RGBA image of 100 by 50 pixels needs 400 * 50 = 20000 bytes. */
    if (nRowBytes > SIZE_MAX / nHeight)
        png_error(png, "image too large");
    nSize = nRowBytes * nHeight;

    pImage->pPixels = (unsigned char*)malloc(nSize);
    *pppRows = (png_bytepp)malloc(sizeof(png_bytep) * nHeight);
    if (!pImage->pPixels || !*pppRows)
        png_error(png, "out of memory");
    for (nRow = 0; nRow < nHeight; ++nRow)
        (*pppRows)[nRow] = pImage->pPixels + nRow * nRowBytes;
    png_read_image(png, *pppRows);
    /* Reading on to the end chunk makes a stream that stops right after the pixels fail as well. */
    png_read_end(png, NULL);

    pImage->nWidth = nWidth;
    pImage->nHeight = nHeight;
    pImage->nRowBytes = nRowBytes;
    return 1;
}

/* The longjmp target: only this frame and libpng's lie between setjmp and
   the error, and nothing here needs cleaning up but what *pImage and
   *pppRows hold. */
static int ReadGuarded(png_structp png, png_infop info, KTKPngImage* pImage, png_bytepp* pppRows)
{
    /* The pointers set after this point live outside this frame, so they keep their values across
       the jump. */
    if (setjmp(png_jmpbuf(png)))
        return 0;
    return ReadImage(png, info, pImage, pppRows);
}

int KTKPngDecode(KTKPngReadFn pfnRead, void* pContext, KTKPngImage* pImage)
{
    unsigned char signature[8];
    PngSource source;
    png_structp png;
    png_infop info;
    png_bytepp ppRows = NULL;
    int bResult;

    /* Zeroed first, so that an early return or a free on failure meets a null pointer. */
    memset(pImage, 0, sizeof(*pImage));
    if (pfnRead(pContext, signature, sizeof(signature)) != sizeof(signature)
        || png_sig_cmp(signature, 0, sizeof(signature)) != 0)
        return 0;

    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, OnError, OnWarning);
    if (!png)
        return 0;
    info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, NULL, NULL);
        return 0;
    }
    source.pfnRead = pfnRead;
    source.pContext = pContext;
    png_set_read_fn(png, &source, ReadData);

    bResult = ReadGuarded(png, info, pImage, &ppRows);

    free(ppRows);
    png_destroy_read_struct(&png, &info, NULL);
    if (!bResult) {
        free(pImage->pPixels);
        memset(pImage, 0, sizeof(*pImage));
    }
    return bResult;
}
