#include "Exchange/MusicXml/ZAZtoMusicXML.h"

#include "Exchange/ExchangeLogging.h"
#include "Exchange/Xml/XMLCreator.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/PageInfoManager.h"

#include <QtCore/QDate>

#include <algorithm>
#include <string>

namespace vq {

namespace {

constexpr char kDocumentType[] = "score-partwise PUBLIC \"-//Recordare//DTD MusicXML 1.1 Partwise//EN\" "
                                 "\"http://www.musicxml.org/dtds/partwise.dtd\"";
constexpr char kApplicationName[] = "VelzaQuorn Vantor";
// One tenth at the declared scaling (6 mm per 40 tenths) in 1/360 mm.
constexpr double kUnitsPerTenth = 54.0;
constexpr uint32_t kBraceBits = 0x300;
constexpr uint32_t kBraceMember = 0x100;
constexpr int kMidiMax = 127;

} // namespace

bool CZAZtoMusicXML::CMusicXMLPart::IsPercussion() const
{
    return !staves.empty() && staves.front()->IsPercussionStaff();
}

void CZAZtoMusicXML::CMusicXMLPart::GetAllMIDIPitches(uint8_t flags[128]) const
{
    for (const CStaff* pStaff : staves)
        pStaff->GetAllMIDIPitches(flags);
}

void CZAZtoMusicXML::CMusicXMLPart::CalculateVoicesExistance()
{
    voices.clear();
    for (int voice = 0; voice < 4 && !staves.empty(); ++voice) {
        if (staves.front()->ContainsVoice(voice))
            voices.push_back(voice);
    }
}

namespace {

// Instruments that the part list would write alike: a reader need not change between them.
bool SoundAlike(const CStaff& a, int nVoiceA, const CStaff& b, int nVoiceB)
{
    const CMidiInstrument* pA = a.GetInstrument(nVoiceA);
    const CMidiInstrument* pB = b.GetInstrument(nVoiceB);
    if (pA == pB)
        return true;
    return pA && pB && a.GetInstrumentName(nVoiceA) == b.GetInstrumentName(nVoiceB)
           && pA->GetChannel() == pB->GetChannel() && pA->GetBasicInstrument() == pB->GetBasicInstrument()
           && pA->GetVolume() == pB->GetVolume() && pA->GetPan() == pB->GetPan();
}

} // namespace

void CZAZtoMusicXML::CMusicXMLPart::CalculateInstruments()
{
    instruments.clear();
    instrumentIds.clear();
    for (size_t a = 0; a < staves.size(); ++a) {
        const CStaff* pStaff = staves[a];
        for (int voice = 0; voice < 4; ++voice) {
            if (!pStaff->ContainsVoice(voice) || !pStaff->GetInstrument(voice))
                continue;
            const auto same = std::find_if(instruments.begin(), instruments.end(), [&](const CInstrument& known) {
                return SoundAlike(*staves[static_cast<size_t>(known.staff)], known.voice, *pStaff, voice);
            });
            if (same != instruments.end()) {
                instrumentIds[{static_cast<int>(a), voice}] = same->id;
                continue;
            }
            CInstrument instrument;
            instrument.id.Format("%s-S%dV%d", static_cast<const char*>(id), static_cast<int>(a), voice);
            instrument.staff = static_cast<int>(a);
            instrument.voice = voice;
            instrument.pInstrument = pStaff->GetInstrument(voice);
            instrumentIds[{static_cast<int>(a), voice}] = instrument.id;
            instruments.push_back(instrument);
        }
    }
}

CString CZAZtoMusicXML::CMusicXMLPart::InstrumentIdOf(int nStaff, int nVoice) const
{
    const auto found = instrumentIds.find({nStaff, nVoice});
    return found == instrumentIds.end() ? CString() : found->second;
}

CZAZtoMusicXML::CZAZtoMusicXML(CScore* pScore, const CString& path) : m_pScore(pScore), m_strPath(path)
{
    // Every position, width and distance read later must be current.
    m_pScore->CreateAllChunkRectangles();
}

CZAZtoMusicXML::~CZAZtoMusicXML() = default;

void CZAZtoMusicXML::Write(CXMLCreator& xml, int nPart)
{
    m_pPart = m_pScore->GetParts()[static_cast<size_t>(nPart)];
    xml.Initialize(false);
    xml.AddDTD(kDocumentType);
    xml.StartElement("score-partwise", false, true);
    xml.AddAttribute("version", CString("2.0"));
    xml.FinishAttributeSection();
    AddMovementTitle(xml);
    AddIdentification(xml);
    AddDefaults(xml, m_pPart);
    m_nDivisions = 10 * m_pPart->CalculateOptimalDurationDivision();
    CreateXmlParts(m_pPart);
    for (CMusicXMLPart& part : m_parts)
        part.CalculateInstruments();
    AddPartList(xml);
    AddParts(xml);
    xml.FinishElement();
}

bool CZAZtoMusicXML::Export(CProgressInterface* pProgress, int nPart)
{
    if (nPart < 0 || static_cast<size_t>(nPart) >= m_pScore->GetParts().size()) {
        qCWarning(lcExchange) << "MusicXML export: no part" << nPart;
        return false;
    }
    if (pProgress)
        pProgress->BeginSubproces(1);
    CXMLCreator xml;
    Write(xml, nPart);
    const CString path = m_pScore->GetParts().size() >= 2 ? ConstructMuliPartFilePath(m_strPath, nPart) : m_strPath;
    const bool bWritten = xml.SaveToFile(path);
    if (pProgress) {
        pProgress->Step(1);
        pProgress->EndSubproces();
    }
    m_beamVoices.clear();
    return bWritten;
}

CString CZAZtoMusicXML::ConstructMuliPartFilePath(const CString& path, int nIndex)
{
    // Before the last dot of the file name, or at its end when it has none.
    const std::string text(static_cast<const char*>(path));
    const size_t slash = text.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = text.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = text.size();
    return CString(text.substr(0, dot) + "_part" + std::to_string(nIndex + 1) + text.substr(dot));
}

void CZAZtoMusicXML::CreateXmlParts(CPart* pPart)
{
    m_parts.clear();
    CSystemManager* pManager = pPart->GetSystemManager();
    bool bForceNew = true;
    for (int row = 0; pManager && row < pManager->GetNumOfStaffs(); ++row) {
        CStaff* pStaff = pManager->GetStaffRef(row);
        const bool bBraceMember = (pStaff->GetBracketing() & kBraceBits) == kBraceMember;
        if (pStaff->IsOssia()) {
            if (!bBraceMember)
                bForceNew = true;
            continue;
        }
        CreateXmlParts_AddStaff(bForceNew || !bBraceMember || m_parts.empty(), pStaff);
        bForceNew = false;
    }
}

void CZAZtoMusicXML::CreateXmlParts_AddStaff(bool bNewPart, CStaff* pStaff)
{
    if (bNewPart) {
        CMusicXMLPart part;
        part.id.Format("P%i", static_cast<int>(m_parts.size()) + 1);
        m_parts.push_back(part);
    }
    m_parts.back().staves.push_back(pStaff);
}

void CZAZtoMusicXML::AddMovementTitle(CXMLCreator& xml)
{
    xml.AddSimpleElement("movement-title", m_pScore->GetTitle());
}

void CZAZtoMusicXML::AddIdentification(CXMLCreator& xml)
{
    xml.StartElement("identification", false, false);
    AddComposer(xml);
    AddEncoding(xml);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddComposer(CXMLCreator& xml)
{
    xml.StartElement("creator", false, true);
    xml.AddAttribute("type", CString("composer"));
    xml.FinishAttributeSection();
    xml.AddText(m_pScore->GetComposer());
    xml.FinishElement();
}

void CZAZtoMusicXML::AddEncoding(CXMLCreator& xml)
{
    xml.StartElement("encoding", false, false);
    xml.AddSimpleElement("software", CString(kApplicationName));
    const QDate today = QDate::currentDate();
    CString date;
    date.Format("%04i-%02i-%02i", today.year(), today.month(), today.day());
    xml.AddSimpleElement("encoding-date", date);
    for (const char* pszAttribute : {"new-system", "new-page"}) {
        xml.StartElement("supports", true, true);
        xml.AddAttribute("attribute", CString(pszAttribute));
        xml.AddAttribute("element", CString("print"));
        xml.AddAttribute("type", CString("yes"));
        xml.AddAttribute("value", CString("yes"));
        xml.FinishAttributeSection();
    }
    xml.FinishElement();
}

void CZAZtoMusicXML::AddDefaults(CXMLCreator& xml, CPart* pPart)
{
    xml.StartElement("defaults", false, false);
    AddScaling(xml);
    AddDefaultPage(xml, pPart);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddScaling(CXMLCreator& xml)
{
    xml.StartElement("scaling", false, false);
    xml.AddSimpleElement("millimeters", 6.0);
    xml.AddSimpleElement("tenths", 40);
    xml.FinishElement();
}

void CZAZtoMusicXML::AddDefaultPage(CXMLCreator& xml, CPart* pPart)
{
    const CPageInfoManager& templates = pPart->GetPageTemplates();
    const int32_t mode = templates.GetMode();
    if (mode == 0)
        return;
    const auto margins = [&xml](const CPageInfo& info, const char* pszType) {
        xml.StartElement("page-margins", false, pszType != nullptr);
        if (pszType) {
            xml.AddAttribute("type", CString(pszType));
            xml.FinishAttributeSection();
        }
        xml.AddSimpleElement("left-margin", info.leftMargin / kUnitsPerTenth);
        xml.AddSimpleElement("right-margin", info.rightMargin / kUnitsPerTenth);
        xml.AddSimpleElement("top-margin", info.topMargin / kUnitsPerTenth);
        xml.AddSimpleElement("bottom-margin", info.bottomMargin / kUnitsPerTenth);
        xml.FinishElement();
    };
    CPageInfo size;
    xml.StartElement("page-layout", false, false);
    switch (mode) {
    case 1:
    case 2:
        size = templates.GetPageAtPosition(kPageCenter);
        break;
    case 3:
    case 4:
        size = templates.GetPageAtPosition(kPageLeft);
        break;
    case 5:
        size = templates.GetPageTemplate(0);
        break;
    default:
        size = CPageInfo();
        break;
    }
    xml.AddSimpleElement("page-height", size.height / kUnitsPerTenth);
    xml.AddSimpleElement("page-width", size.width / kUnitsPerTenth);
    if (mode == 1 || mode == 2 || mode == 5) {
        margins(size, "both");
    } else if (mode == 3 || mode == 4) {
        margins(templates.GetPageTemplate(2), "odd");
        margins(templates.GetPageTemplate(1), "even");
    }
    xml.FinishElement();
}

void CZAZtoMusicXML::AddPartList(CXMLCreator& xml)
{
    xml.StartElement("part-list", false, false);
    for (const CMusicXMLPart& part : m_parts) {
        xml.StartElement("score-part", false, true);
        xml.AddAttribute("id", part.id);
        xml.FinishAttributeSection();
        const CStaff* pFirst = part.staves.front();
        CString name = pFirst->GetName();
        // The template's abbreviation belongs to the template's name: a staff named otherwise
        // (an imported part, say) has none, and none is made up for it.
        CString abbreviation = pFirst->GetAbbreviation();
        if (abbreviation.IsEmpty() && pFirst->GetOwnName().IsEmpty())
            abbreviation = pFirst->GetNameAbbr();
        if (name == "PianoR" || name == "PianoL") {
            name = "Piano";
            abbreviation = "Pno";
        }
        xml.AddSimpleElement("part-name", name);
        if (!abbreviation.IsEmpty())
            xml.AddSimpleElement("part-abbreviation", abbreviation);
        if (part.IsPercussion())
            AddPercussionInstruments(xml, part);
        else
            AddInstruments(xml, part);
        xml.FinishElement();
    }
    xml.FinishElement();
}

void CZAZtoMusicXML::AddInstruments(CXMLCreator& xml, const CMusicXMLPart& part)
{
    for (const CMusicXMLPart::CInstrument& instrument : part.instruments) {
        xml.StartElement("score-instrument", false, true);
        xml.AddAttribute("id", instrument.id);
        xml.FinishAttributeSection();
        xml.AddSimpleElement("instrument-name",
                             part.staves[static_cast<size_t>(instrument.staff)]->GetInstrumentName(instrument.voice));
        xml.FinishElement();
    }
    std::vector<const CMusicXMLPart::CInstrument*> byId;
    for (const CMusicXMLPart::CInstrument& instrument : part.instruments)
        byId.push_back(&instrument);
    std::sort(byId.begin(), byId.end(), [](const auto* a, const auto* b) {
        return std::string(static_cast<const char*>(a->id)) < std::string(static_cast<const char*>(b->id));
    });
    for (const CMusicXMLPart::CInstrument* pEntry : byId) {
        const CMidiInstrument* pInstrument = pEntry->pInstrument;
        xml.StartElement("midi-instrument", false, true);
        xml.AddAttribute("id", pEntry->id);
        xml.FinishAttributeSection();
        // A damaged record's values are held to what MIDI carries: the channel plays in its low
        // four bits, programs, volumes and pans are 0 to 127.
        xml.AddSimpleElement("midi-channel", (pInstrument->GetChannel() & 0x0F) + 1);
        xml.AddSimpleElement("midi-program", std::clamp(pInstrument->GetBasicInstrument(), 0, kMidiMax) + 1);
        xml.AddSimpleElement("volume",
                             static_cast<int>(std::clamp(pInstrument->GetVolume(), 0, kMidiMax) * 100.0 / 127.0));
        xml.AddSimpleElement("pan",
                             static_cast<int>((std::clamp(pInstrument->GetPan(), 0, kMidiMax) - 63.5) * 90.0 / 63.5));
        xml.FinishElement();
    }
}

void CZAZtoMusicXML::AddPercussionInstruments(CXMLCreator& xml, const CMusicXMLPart& part)
{
    uint8_t flags[128] = {};
    part.GetAllMIDIPitches(flags);
    const auto idOf = [&part](int pitch) {
        CString id;
        id.Format("%s-M%i", static_cast<const char*>(part.id), pitch);
        return id;
    };
    for (int pitch = 0; pitch < 128; ++pitch) {
        if (!flags[pitch])
            continue;
        xml.StartElement("score-instrument", false, true);
        xml.AddAttribute("id", idOf(pitch));
        xml.FinishAttributeSection();
        CString name;
        name.Format("MIDI%i", pitch + 1);
        xml.AddSimpleElement("instrument-name", name);
        xml.FinishElement();
    }
    for (int pitch = 0; pitch < 128; ++pitch) {
        if (!flags[pitch])
            continue;
        xml.StartElement("midi-instrument", false, true);
        xml.AddAttribute("id", idOf(pitch));
        xml.FinishAttributeSection();
        xml.AddSimpleElement("midi-channel", 10);
        xml.AddSimpleElement("midi-program", 1);
        xml.AddSimpleElement("midi-unpitched", pitch + 1);
        xml.FinishElement();
    }
}

void CZAZtoMusicXML::AddParts(CXMLCreator& xml)
{
    for (CMusicXMLPart& part : m_parts)
        AddPart(xml, part);
}

} // namespace vq
