#pragma once
// The user's guitar-chord library: chord records with their fretboard diagrams, kept in
// "VelzaQuorn.GCL" in the user directory, with a built-in default in ":/chords.dat".

#include "Mac/MacMFC/Array.h"
#include "Mac/MacMFC/String.h"
#include "Score/Symbols/Guitar/GuitarChunkData.h"

namespace vq {

// The root rule of the label comparison on two root (or bass) bytes: naturals before sharps
// before flats, then by letter; the difference itself.
int CompareRoots(unsigned char a, unsigned char b);

class CGuchLibrary : public CArray<CGuitarChunkData, CGuitarChunkData>
{
public:
    // File layout.
    static constexpr char kMagic[4] = {'g', 'l', 'i', 'b'};
    static constexpr int kVersion = 3;
    static constexpr int kHeaderSize = 12;
    static constexpr int kRecordSize = 56;
    // Records of versions 0 to 2 carry 14 bytes of their own before the record.
    static constexpr int kOldRecordSize = 70;
    static constexpr int kOldRecordSkip = 14;
    // Messages.
    static constexpr unsigned int kIdsCantLoadResource = 160;
    static constexpr unsigned int kIdsNotChordLibrary = 161;

    CGuchLibrary() = default;
    ~CGuchLibrary() override = default;

    // Record access: each copies the whole record; -1 for an index outside the library.
    int GetAt(int nIndex, CGuitarChunkData* pChunk) const;
    int SetAt(int nIndex, const CGuitarChunkData* pChunk);
    int InsertAt(int nIndex, const CGuitarChunkData* pChunk);
    int Add(const CGuitarChunkData* pChunk);
    using CArray::Add;
    using CArray::GetAt;
    using CArray::InsertAt;
    using CArray::SetAt;

    // Comparisons in the form a standard comparison sort takes: -1, 0 or 1; a null record
    // sorts after a record.
    static int CompareLabels(const void* a, const void* b);
    static int CompareFretboards(const void* a, const void* b);
    static int CompareChords(const void* a, const void* b);
    static int CompareChordsPrim(const void* a, const void* b);

    void Sort();
    int FindChord(const CGuitarChunkData* pChunk) const;
    int FindLabel(const CGuitarChunkData* pChunk, int nStart) const;
    int CountFretboards(int& nIndex) const;
    int SetPrimaryFretboard(int nIndex);
    int ShiftTies(int nDirection);

    static int GenerateLibFileName(CString& strPath);
    static int GenerateDefaultLibFileName(CString& strPath);
    // The number of records read, or -1 when the file is missing or not a library.
    int Load(const char* pszPath);
    // 0 after writing; -1, with an older file left as it was, when the file cannot be written.
    int Save(const char* pszPath) const;
    int LoadDefaultLibrary();
    int LoadLibraryA();
};

} // namespace vq
