#pragma once
// CArchive: the framework's binary serialisation over a CFile, in the
// framework's byte forms (all little-endian):
// - counts: 16 bits, or 0xFFFF then 32 bits (then 0xFFFFFFFF and 64 bits
//   for counts that do not fit in 32 bits);
// - strings: a length prefix (8 bits, else 0xFF + 16 bits, else 0xFF 0xFFFF
//   + 32 bits), preceded by 0xFF 0xFFFE for UTF-16 text; this program writes
//   UTF-16 and reads both widths (8-bit text as code page 936);
// - class records: 0xFFFF, the 16-bit schema, the 16-bit name length and the
//   name; a class already written is a 16-bit reference 0x8000 | index
//   (0x7FFF then 0x80000000 | index for large indexes); objects already
//   written are their 16-bit index (0x7FFF then 32 bits when large); 0 is a
//   null object. Classes and objects share one index sequence from 1.
// Errors throw CArchiveException (or the file's CFileException).

#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Object.h"
#include "framework/String.h"

#include <cstring>
#include <unordered_map>
#include <vector>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    // Closes (flushing a storing archive) unless bNoFlushOnDelete is set;
    // errors while doing so are dropped.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Returns the bytes read: fewer than asked at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    // Reads exactly nCount bytes or throws endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nMax);

    // Storing: writes the buffered bytes to the file. Loading: moves the
    // file back to the first byte not yet taken from the buffer.
    void Flush();
    // Flushes and lets go of the file (the file stays open).
    void Close();
    // Lets go of the file without writing buffered bytes.
    void Abort();

    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // A class record, or a reference to one written before. Classes with
    // schema 0xFFFF cannot be written (CNotSupportedException).
    void WriteClass(const CRuntimeClass* pClassRef);
    // Reads a class record or reference. The class must be registered
    // (badClass), match the stored schema unless it is versionable
    // (badSchema), and derive from pClassRefRequested when one is given
    // (badClass). The stored schema goes to *pSchema (or to the schema
    // GetObjectSchema returns). When pObTag is given, an object tag instead
    // of a class returns null with the tag in *pObTag (badIndex otherwise).
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
        DWORD* pObTag = nullptr);

    // An object: null, a reference to one written before, or its class
    // record followed by what its Serialize writes.
    void WriteObject(const CObject* pOb);
    // Reads what WriteObject wrote, creating new objects through their
    // registered classes; badClass when the object is not of the class.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // Enters an object the caller wrote or read by itself, so later
    // references to it resolve (store map when storing, load array when
    // loading).
    void MapObject(const CObject* pOb);

    // The schema stored for the object being loaded (by ReadObject or
    // ReadClass without pSchema); (UINT)-1 after the first call.
    UINT GetObjectSchema();

    CArchive& operator<<(BYTE by) { return Put(by); }
    CArchive& operator<<(char ch) { return Put(ch); }
    CArchive& operator<<(WORD w) { return Put(w); }
    CArchive& operator<<(short w) { return Put(w); }
    CArchive& operator<<(int i) { return Put(static_cast<LONG>(i)); }
    CArchive& operator<<(UINT u) { return Put(static_cast<LONG>(u)); }
    CArchive& operator<<(LONG l) { return Put(l); }
    CArchive& operator<<(DWORD dw) { return Put(dw); }
    CArchive& operator<<(LONGLONG l) { return Put(l); }
    CArchive& operator<<(ULONGLONG l) { return Put(l); }
    CArchive& operator<<(float f) { return Put(f); }
    CArchive& operator<<(double d) { return Put(d); }

    CArchive& operator>>(BYTE& by) { return Get(by); }
    CArchive& operator>>(char& ch) { return Get(ch); }
    CArchive& operator>>(WORD& w) { return Get(w); }
    CArchive& operator>>(short& w) { return Get(w); }
    CArchive& operator>>(int& i) { return GetAs<LONG>(i); }
    CArchive& operator>>(UINT& u) { return GetAs<LONG>(u); }
    CArchive& operator>>(LONG& l) { return Get(l); }
    CArchive& operator>>(DWORD& dw) { return Get(dw); }
    CArchive& operator>>(LONGLONG& l) { return Get(l); }
    CArchive& operator>>(ULONGLONG& l) { return Get(l); }
    CArchive& operator>>(float& f) { return Get(f); }
    CArchive& operator>>(double& d) { return Get(d); }

    friend CArchive& operator<<(CArchive& ar, const CObject* pOb)
    {
        ar.WriteObject(pOb);
        return ar;
    }
    friend CArchive& operator>>(CArchive& ar, CObject*& pOb)
    {
        pOb = ar.ReadObject(nullptr);
        return ar;
    }

    // Loading: makes at least nAdditionalBytesNeeded more bytes than the
    // buffer holds available between m_lpBufCur and m_lpBufMax, or throws
    // endOfFile. Lets a reader look at bytes before taking them.
    void FillBuffer(UINT nAdditionalBytesNeeded);

    // The buffer: storing, bytes not yet written lie between m_lpBufStart
    // and m_lpBufCur; loading, bytes not yet taken between m_lpBufCur and
    // m_lpBufMax.
    BYTE* m_lpBufStart;
    BYTE* m_lpBufMax;
    BYTE* m_lpBufCur;

    CString m_strFileName;

private:
    void CheckCount();
    void CheckStoring();
    void CheckLoading();

    template <typename T>
    CArchive& Put(T value)
    {
        CheckStoring();
        if (m_lpBufCur + sizeof(T) > m_lpBufMax)
            Flush();
        std::memcpy(m_lpBufCur, &value, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }

    template <typename T>
    CArchive& Get(T& value)
    {
        CheckLoading();
        if (m_lpBufCur + sizeof(T) > m_lpBufMax)
            FillBuffer(static_cast<UINT>(sizeof(T) - (m_lpBufMax - m_lpBufCur)));
        std::memcpy(&value, m_lpBufCur, sizeof(T));
        m_lpBufCur += sizeof(T);
        return *this;
    }

    template <typename Stored, typename T>
    CArchive& GetAs(T& value)
    {
        Stored stored;
        Get(stored);
        value = static_cast<T>(stored);
        return *this;
    }

    CFile* m_pFile;
    UINT m_nMode;
    UINT m_nBufSize;
    std::vector<BYTE> m_buffer;
    UINT m_nObjectSchema;
    DWORD m_nMapCount;
    bool m_bMapsStarted;
    std::unordered_map<const void*, DWORD> m_storeMap;
    // Loaded classes and objects by index; damaged tags must not mix them up.
    struct LoadEntry {
        void* pointer;
        bool isClass;
    };
    std::vector<LoadEntry> m_loadArray;
    std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
};

// The length prefix of a string (character count) and, on reading, the
// character size it announced (1 or 2 bytes).
void AfxWriteStringLength(CArchive& ar, UINT_PTR nLength, BOOL bUnicode);
UINT_PTR AfxReadStringLength(CArchive& ar, int& nCharSize);

CArchive& operator<<(CArchive& ar, const CString& str);
CArchive& operator>>(CArchive& ar, CString& str);
