#pragma once
// A MIDI document read from the bytes of a Standard MIDI File as a file opens into, through a
// file in a folder of its own that goes with the object.

#include "MIDI/File/MidiFileReader.h"
#include "Support/FileMidiDocument.h"
#include "Support/SmfBuilder.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace vq::test {

class SmfDocument
{
public:
    explicit SmfDocument(const Bytes& bytes, bool bWithHistory = false) : m_document(bWithHistory)
    {
        if (!m_dir.isValid())
            return;
        const QString strPath = m_dir.filePath(QStringLiteral("file.mid"));
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        CMidiFileReader reader(CString(strPath.toUtf8().constData()));
        m_bRead = reader.ReadFromDisk(&m_document.Midi());
    }
    SmfDocument(const SmfDocument&) = delete;
    SmfDocument& operator=(const SmfDocument&) = delete;

    bool IsRead() const { return m_bRead; }
    CMidi& Midi() { return m_document.Midi(); }

private:
    QTemporaryDir m_dir;
    FileMidiDocument m_document;
    bool m_bRead = false;
};

} // namespace vq::test
