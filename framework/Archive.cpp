/*
 * Moves typed values, strings, classes and object graphs between memory and a CFile through one
 * buffer, in a single direction fixed at construction. Small values are copied at m_lpBufCur, and
 * Flush or FillBuffer makes room or brings in bytes when the buffer runs out. WriteObject puts a
 * class record or reference ahead of an object's own data, and ReadObject and ReadClass undo that.
 * Both directions number classes and objects in the order they are met, so reading must follow the
 * exact order of writing or later references resolve to the wrong entry. A storing archive needs
 * Flush or Close before its last bytes reach the file.
 */
#include "framework/Archive.h"

#include "framework/Encoding.h"

#include <algorithm>

namespace {

constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
// The limit keeps indexes clear of bit 31, which marks a class reference in the DWORD form.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

// Class names longer than this are taken for damaged data.
constexpr WORD kMaxClassNameLength = 63;

// Strings are read in chunks so that a damaged length cannot demand more
// memory than the data holds.
constexpr UINT kStringChunk = 0x10000;

// A reference to an object or class stored before: its map index in one
// WORD while it fits below the big-object tag, else that tag and a DWORD.
// Class references carry their flag in either form.
void WriteMapIndex(CArchive& ar, DWORD nIndex, WORD wFlag, DWORD dwBigFlag)
{
    // Index 5 becomes 0x0005 for an object and 0x8005 for a class. Index 0x7FFF no longer fits and
    // becomes the tag 0x7FFF followed by 0x00007FFF or 0x80007FFF. The largest short class
    // reference is therefore 0xFFFE, which cannot be confused with the new-class tag 0xFFFF.
    if (nIndex < wBigObjectTag) {
        ar << static_cast<WORD>(wFlag | nIndex);
    } else {
        ar << wBigObjectTag;
        ar << (dwBigFlag | nIndex);
    }
}

} // namespace

// The minimum of 128 bytes guarantees that a scalar fits once Put has flushed or Get has refilled,
// as neither checks the capacity again.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_lpBufStart(nullptr)
    , m_lpBufMax(nullptr)
    , m_lpBufCur(nullptr)
    , m_pFile(pFile)
    , m_nMode(nMode)
    , m_nBufSize(nBufSize < 128 ? 128u : static_cast<UINT>(nBufSize))
    , m_nObjectSchema(static_cast<UINT>(-1))
    , m_nMapCount(0)
    , m_bMapsStarted(false)
{
    if (!pFile)
        AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    m_buffer.resize(m_nBufSize);
    m_lpBufStart = m_buffer.data();
    // A loading archive starts with an empty window (m_lpBufMax at the start), so the first read
    // goes to the file. A storing one starts with the whole buffer as room.
    if (IsLoading()) {
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart;
    } else {
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart + m_nBufSize;
    }
}

// After Close or Abort m_pFile is null, so nothing is flushed twice. Exceptions must not leave a
// destructor, hence the catch; a caller that needs to know about a failed final write must call
// Close itself.
CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CArchive::CheckStoring()
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
}

void CArchive::CheckLoading()
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
}

// With 1 unread byte and a DWORD wanted, Get asks for 3 more, so needed is 4. The unread byte
// moves to the front, which invalidates pointers a caller kept into the buffer, and reading goes
// on until 4 bytes are present. A request larger than the whole buffer can never be met and is
// refused before anything moves.
void CArchive::FillBuffer(UINT nAdditionalBytesNeeded)
{
    CheckLoading();
    UINT unused = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    ULONGLONG needed = static_cast<ULONGLONG>(unused) + nAdditionalBytesNeeded;
    if (needed > m_nBufSize)
        AfxThrowInvalidArgException();
    if (m_lpBufCur > m_lpBufStart) {
        std::memmove(m_lpBufStart, m_lpBufCur, unused);
        m_lpBufCur = m_lpBufStart;
        m_lpBufMax = m_lpBufStart + unused;
    }
    while (static_cast<UINT>(m_lpBufMax - m_lpBufStart) < needed) {
        // Asks for as much as fits, not just the missing bytes, to save later file reads. The loop
        // is needed because one read may return less than required.
        UINT room = m_nBufSize - static_cast<UINT>(m_lpBufMax - m_lpBufStart);
        UINT read = m_pFile->Read(m_lpBufMax, room);
        if (read == 0)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
        m_lpBufMax += read;
    }
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    // Each pass either drains the buffer, reads straight into the caller's memory, or refills the
    // buffer. The direct read happens only when the buffer is empty, so bytes stay in file order.
    while (done < nMax) {
        UINT buffered = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
        if (buffered > 0) {
            UINT take = std::min(buffered, nMax - done);
            std::memcpy(out + done, m_lpBufCur, take);
            m_lpBufCur += take;
            done += take;
            continue;
        }
        UINT left = nMax - done;
        if (left >= m_nBufSize) {
            // Large reads bypass the buffer.
            UINT read = m_pFile->Read(out + done, left);
            if (read == 0)
                break;
            done += read;
            continue;
        }
        // The window is emptied before the file is read, so if that read throws, no stale bytes
        // look available.
        m_lpBufCur = m_lpBufMax = m_lpBufStart;
        UINT read = m_pFile->Read(m_lpBufStart, m_nBufSize);
        if (read == 0)
            break;
        m_lpBufMax += read;
    }
    return done;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    const BYTE* in = static_cast<const BYTE*>(lpBuf);
    UINT room = static_cast<UINT>(m_lpBufMax - m_lpBufCur);
    if (nMax <= room) {
        std::memcpy(m_lpBufCur, in, nMax);
        m_lpBufCur += nMax;
        return;
    }
    // Buffered bytes must reach the file before this block, or a large direct write would overtake
    // them. Afterwards the buffer is empty, so a block smaller than m_nBufSize is sure to fit.
    Flush();
    if (nMax >= m_nBufSize) {
        m_pFile->Write(in, nMax);
        return;
    }
    std::memcpy(m_lpBufCur, in, nMax);
    m_lpBufCur += nMax;
}

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    // The file position runs ahead of the reader by the unread bytes. With 4096 bytes buffered and
    // 100 taken, the file is moved back by 3996, and the emptied window makes the next read start
    // there.
    if (IsLoading()) {
        if (m_lpBufMax != m_lpBufCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_lpBufMax - m_lpBufCur), CFile::current);
        m_lpBufCur = m_lpBufMax;
    } else {
        if (m_lpBufCur != m_lpBufStart)
            m_pFile->Write(m_lpBufStart, static_cast<UINT>(m_lpBufCur - m_lpBufStart));
        m_lpBufCur = m_lpBufStart;
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    // Leaves the buffer looking empty in either direction, so no pending bytes remain. With the
    // file gone, later reads and writes throw from CheckLoading or CheckStoring.
    m_lpBufCur = IsLoading() ? m_lpBufMax : m_lpBufStart;
    m_pFile = nullptr;
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // The value 0xFFFF itself must take the longer form, because as a WORD it is the escape. So
    // 65534 is one WORD, while 65535 is 0xFFFF followed by the DWORD 0x0000FFFF.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF);
    *this << static_cast<ULONGLONG>(dwCount);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount;
    *this >> qwCount;
    return static_cast<DWORD_PTR>(qwCount);
}

void CArchive::CheckCount()
{
    if (m_nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

// Called with null it only sets up index 0, which is how the class and object methods make sure
// the maps exist before they use them. When loading, m_nMapCount stays equal to the size of
// m_loadArray, so an entry's position is its index.
void CArchive::MapObject(const CObject* pOb)
{
    if (!m_bMapsStarted) {
        // Index 0 stands for the null object in both directions.
        m_bMapsStarted = true;
        if (IsStoring())
            m_storeMap[nullptr] = wNullTag;
        else
            m_loadArray.assign(1, LoadEntry {nullptr, false});
        m_nMapCount = 1;
    }
    if (!pOb)
        return;
    CheckCount();
    if (IsStoring()) {
        m_storeMap[pOb] = m_nMapCount++;
    } else {
        m_loadArray.push_back(LoadEntry {const_cast<CObject*>(pOb), false});
        ++m_nMapCount;
    }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef)
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    MapObject(nullptr);

    auto known = m_storeMap.find(pClassRef);
    if (known != m_storeMap.end()) {
        WriteMapIndex(*this, known->second, wClassTag, dwBigClassTag);
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    // The class takes its index after its record and before the object that follows. For a first
    // object the class gets 1 and the object 2; a second object of that class is written as 0x8001
    // and gets 3. ReadClass and ReadObject add entries in the same order.
    CheckCount();
    m_storeMap[pClassRef] = m_nMapCount++;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    if (pClassRefRequested && pClassRefRequested->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    MapObject(nullptr);

    DWORD obTag;
    // Short tags are widened so that both forms share one layout, with the class flag in bit 31.
    // For example 0x8005 becomes 0x80000005 and 0x0005 stays 5. The new-class tag 0xFFFF also ends
    // up with the flag set, so it passes the object test below and is then recognised by wTag.
    WORD wTag;
    *this >> wTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        if (!pObTag)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        // A differing schema is accepted only for a versionable class. It is remembered because
        // later references to the class carry no schema; those without an entry fall back to the
        // class's current one.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
            m_schemaMap[pClassRef] = nSchema;
        }
        CheckCount();
        m_loadArray.push_back(LoadEntry {pClassRef, true});
        ++m_nMapCount;
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // Tags come from the file, so the range and the entry's kind are checked before the cast.
        // Index 0, the null object, is not a class and is rejected here too.
        if (nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].isClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].pointer);
        auto stored = m_schemaMap.find(pClassRef);
        nSchema = stored != m_schemaMap.end() ? stored->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);

    if (pSchema)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    MapObject(nullptr);
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    auto known = m_storeMap.find(pOb);
    if (known != m_storeMap.end()) {
        WriteMapIndex(*this, known->second, 0, 0);
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    // The object is entered before Serialize runs, so a cycle back to it is written as a reference
    // instead of recursing without end.
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    CheckLoading();
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (!pClassRef) {
        if (obTag >= m_loadArray.size())
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        // Damaged data may name a class where an object belongs.
        if (m_loadArray[obTag].isClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].pointer);
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (!pOb)
        AfxThrowMemoryException();
    CheckCount();
    // Entered before Serialize, like the storing side, so that references from its own contents
    // resolve. They then see an object that is only partly loaded.
    size_t index = m_loadArray.size();
    m_loadArray.push_back(LoadEntry {pOb, false});
    ++m_nMapCount;

    // Serialize may load nested objects that set their own schema, so the outer value is kept and
    // put back on both the normal and the failing path.
    UINT savedSchema = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The load is abandoned; the half-loaded object goes with it.
        m_loadArray[index].pointer = nullptr;
        m_nObjectSchema = savedSchema;
        delete pOb;
        throw;
    }
    m_nObjectSchema = savedSchema;
    return pOb;
}

// The value is handed out once and then reset, so a Serialize that needs it more than once must
// keep it.
UINT CArchive::GetObjectSchema()
{
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nameLength = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << nameLength;
    ar.Write(m_lpszClassName, nameLength);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD schema;
    WORD nameLength;
    ar >> schema >> nameLength;
    *pwSchemaNum = schema;
    char name[kMaxClassNameLength + 1];
    // The length is tested first so the read cannot overrun name, which has one spare byte for the
    // terminator. A null result here makes ReadClass throw badClass.
    if (nameLength > kMaxClassNameLength || ar.Read(name, nameLength) != nameLength)
        return nullptr;
    name[nameLength] = '\0';
    return FromName(name);
}

void AfxWriteStringLength(CArchive& ar, UINT_PTR nLength, BOOL bUnicode)
{
    if (bUnicode) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFE);
    }
    // Each limit leaves out the values used as escapes. Length 300 is 0xFF and the WORD 0x012C;
    // 0xFFFE would read as the UTF-16 mark, so it takes the DWORD form. A three-character UTF-16
    // string has the prefix 0xFF, 0xFFFE, 3.
    if (nLength < 255) {
        ar << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(nLength);
    } else if (nLength < 0xFFFFFFFF) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFF);
        ar << static_cast<DWORD>(nLength);
    } else {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFF);
        ar << static_cast<DWORD>(0xFFFFFFFF);
        ar << static_cast<ULONGLONG>(nLength);
    }
}

UINT_PTR AfxReadStringLength(CArchive& ar, int& nCharSize)
{
    nCharSize = 1;
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    ar >> wLength;
    if (wLength == 0xFFFE) {
        // UTF-16 text; its own length prefix follows.
        nCharSize = 2;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFE)
        return wLength;
    DWORD dwLength;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength;
    ar >> qwLength;
    return static_cast<UINT_PTR>(qwLength);
}

CArchive& operator<<(CArchive& ar, const CString& str)
{
    AfxWriteStringLength(ar, static_cast<UINT_PTR>(str.GetLength()), TRUE);
    ar.Write(str.GetString(), static_cast<UINT>(str.GetLength()) * sizeof(wchar_t));
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str)
{
    int charSize = 1;
    UINT_PTR length = AfxReadStringLength(ar, charSize);
    // CString takes its length as an int, so anything that would not fit with a terminator is
    // refused.
    if (length > 0x7FFFFFFE)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    if (charSize == 2) {
        std::wstring text;
        // A prefix claiming a million characters over a short file costs one chunk of 65536
        // characters before EnsureRead throws. str is assigned only after all the text has
        // arrived, so a failed read leaves it unchanged.
        while (text.size() < length) {
            size_t chunk = std::min<size_t>(kStringChunk, length - text.size());
            size_t old = text.size();
            text.resize(old + chunk);
            ar.EnsureRead(text.data() + old, static_cast<UINT>(chunk * sizeof(wchar_t)));
        }
        str = CString(text.data(), static_cast<int>(text.size()));
    } else {
        std::string bytes;
        while (bytes.size() < length) {
            size_t chunk = std::min<size_t>(kStringChunk, length - bytes.size());
            size_t old = bytes.size();
            bytes.resize(old + chunk);
            ar.EnsureRead(bytes.data() + old, static_cast<UINT>(chunk));
        }
        str = Encoding::FromCp936(bytes.data(), static_cast<int>(bytes.size()));
    }
    return ar;
}
