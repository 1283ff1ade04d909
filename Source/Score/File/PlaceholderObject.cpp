/*
 * Carries a record's bytes from a load to a save uninterpreted, along with the stream version they
 * came from, which the save compares with the version it writes.
 */
#include "Score/File/PlaceholderObject.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

namespace vq {

// An object that was never loaded counts as current and saves as a record without bytes.
CPlaceholderObject::CPlaceholderObject(uint32_t tag, uint32_t id)
    : CScoreObject(tag, id), m_nVersion(CZAZSaver::kVersion)
{}

void CPlaceholderObject::Load(CZAZLoader& loader)
{
    m_nVersion = loader.GetVersion();
    const size_t position = loader.GetPosition();
    const size_t end = loader.GetRecordEnd();
    // A position at or past the record's end gives no bytes; the unsigned subtraction would
    // otherwise wrap to a huge size.
    m_bytes.resize(end > position ? end - position : 0);
    if (!m_bytes.empty())
        loader.LoadBuffer(m_bytes.data(), m_bytes.size());
}

void CPlaceholderObject::Save(CZAZSaver& saver) const
{
    if (m_nVersion != CZAZSaver::kVersion)
        saver.SetError(CString(("record \"" + ZAZTagText(GetTag()) + "\" of version " + std::to_string(m_nVersion)
                                + " cannot be written as version " + std::to_string(CZAZSaver::kVersion))
                                   .c_str()));
    saver.StartObject(GetTag(), GetID());
    for (uint8_t byte : m_bytes)
        saver.AddNumber(byte);
    saver.FinishObject();
}

} // namespace vq
