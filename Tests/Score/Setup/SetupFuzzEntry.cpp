/*
 * Feeds one byte array to the drum-pattern reader and then to the chord-library reader, and checks
 * what each accepts. Refused input is a pass; accepted input is written, read again and written
 * again, and the two writes must match. The original input is not compared with them, since a
 * reader may accept bytes that a writer would lay out differently.
 */
#include "Score/Setup/SetupFuzzEntry.h"

#include "Score/Setup/DrumData.h"
#include "Score/Setup/GuchLibrary.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace vq::test {

namespace {

bool PatternReadsBackStable(const QByteArray& input)
{
    CDrumData pattern;
    if (!pattern.FromBytes(input, true))
        return true;
    // An accepted pattern needs at least one beat and one measure, and no more events than the
    // bytes after the header can hold: room for 5 records must not yield 6 events.
    if (pattern.m_nBeats == 0 || pattern.m_nMeasures == 0
        || qsizetype(pattern.GetEvents().size()) * CDrumEvent::kRecordSize > input.size() - CDrumData::kHeaderSize)
        return false;
    // The results are dropped; the calls are here to run the arithmetic on whatever values the
    // events carry.
    for (int measure = 0; measure < 3; ++measure) {
        pattern.InitScan(measure);
        while (const CDrumEvent* e = pattern.GetNext()) {
            e->GetTimeFromMeasureBegin(1920, 3);
            e->CalculateDuration(1920, 3);
        }
    }
    const QByteArray first = pattern.ToBytes();
    CDrumData again;
    return again.FromBytes(first, true) && again.ToBytes() == first;
}

QByteArray ReadAll(const QString& path)
{
    // A file that does not open gives the same empty array as an empty file, so the comparison
    // below relies on both saves having reported success.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool LibraryReadsBackStable(const QByteArray& input)
{
    // The library reads files only; one folder serves every input.
    static QTemporaryDir dir;
    const QString in = dir.filePath("in.GCL"), out = dir.filePath("out.GCL"), out2 = dir.filePath("out2.GCL");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        return false;
    // Closing flushes what QFile still buffers; without it Load could open a shorter file.
    file.close();

    CGuchLibrary lib;
    // A negative count means refused, and the library must then be empty. Zero is a valid count
    // and goes on through the round trip.
    const int nCount = lib.Load(in.toUtf8().constData());
    if (nCount < 0)
        return lib.GetSize() == 0;
    if (nCount != lib.GetSize() || lib.Save(out.toUtf8().constData()) != 0)
        return false;
    CGuchLibrary again;
    if (again.Load(out.toUtf8().constData()) != nCount || again.Save(out2.toUtf8().constData()) != 0)
        return false;
    if (ReadAll(out) != ReadAll(out2))
        return false;
    // Comparisons and grouping on whatever the fields hold.
    again.Sort();
    for (int i = 0; i < again.GetSize(); ++i) {
        if (i > 0 && CGuchLibrary::CompareChordsPrim(&again[i - 1], &again[i]) > 0)
            return false;
        // A copy goes in, so the loop counter stays as it is whatever the call does to its
        // argument; the copy is checked after the call.
        int index = i;
        if (again.CountFretboards(index) < 1 || index < 0)
            return false;
    }
    return true;
}

} // namespace

bool FuzzSetupFiles(const uint8_t* pData, size_t nSize)
{
    // The explicit size keeps zero bytes inside the input.
    const QByteArray input(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    return PatternReadsBackStable(input) && LibraryReadsBackStable(input);
}

} // namespace vq::test
