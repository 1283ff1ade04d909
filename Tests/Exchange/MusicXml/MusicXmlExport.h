#pragma once
// What the MusicXML export writes for a score, as text, with the encoding date masked so that
// a written file compares with a committed one on any day.

#include "Exchange/MusicXml/ZAZtoMusicXML.h"
#include "Exchange/Xml/XMLCreator.h"
#include "Score/Model/Score/Score.h"

#include <regex>
#include <string>

namespace vq::test {

inline std::string ExportedMusicXml(CScore& score, int nPart = 0)
{
    CZAZtoMusicXML exporter(&score, CString("unused.musicxml"));
    CXMLCreator xml;
    exporter.Write(xml, nPart);
    return std::string(xml.GetData(), static_cast<size_t>(xml.GetLength()));
}

inline std::string WithoutEncodingDate(const std::string& text)
{
    static const std::regex date("<encoding-date>[0-9-]*</encoding-date>");
    return std::regex_replace(text, date, "<encoding-date>DATE</encoding-date>");
}

} // namespace vq::test
