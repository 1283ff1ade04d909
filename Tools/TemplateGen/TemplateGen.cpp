// Writes the new-score template scores through the score library itself, one for each entry
// of the built-in template list but the last (the custom type, which has no file):
//   vq_template_gen <output folder>
// gives <output folder>/templates/<file> for every entry and <output folder>/templates.qrc.
//
// Each score is built as the new-score dialog sets up the chosen type on Letter paper and as a
// custom score builds its one part; tablature staves get six strings in the clef's tuning.
// The file written is the one that a load and a save of the built score give, so loading a
// template and saving it gives its bytes back.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Model/MidiDocument.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vq;

namespace {

constexpr int kLetterPaper = 0;
constexpr int kTabulatureClef = 11;
constexpr int kGuitarStrings = 6;

// The document a template is built and saved in. Its property sets are empty: a template
// carries no document settings, the new score takes the document's own.
class CTemplateDocument : public IScoreDocument, public IPropertiesOwner, public IMidiDocument
{
public:
    CTemplateDocument()
    {
        InitializeProperties(false);
        InitializeHiddenProperties(false);
    }
    IPropertiesOwner* GetDocProperties() override { return this; }
    CScoreIdGenerator* GetIDGen() override { return &m_generator; }
    CInstrumentList* GetInstrumentList() override { return &m_instruments; }
    bool HasView() const override { return false; }

    // What the instrument list asks of its document; a template has no MIDI mirror.
    CScoreIdGenerator* GetInstrumentCounter() override { return &m_instrumentCounter; }
    CScoreOperator* GetOperator() override { return nullptr; }
    CMidi* GetMidi() override { return nullptr; }
    void UpdateMidiViews(uint32_t, CObject*) override {}
    void UpdateAllViews(uint32_t, CObject*) override {}
    bool HasScore() const override { return true; }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return 0; }

private:
    CScoreIdGenerator m_generator;
    CScoreIdGenerator m_instrumentCounter;
    CInstrumentList m_instruments{this};
};

bool Fail(const char* what, const char* name)
{
    std::fprintf(stderr, "vq_template_gen: %s: %s\n", what, name);
    return false;
}

// What the new-score dialog takes over from a chosen template: staves, systems, measures, the
// first staff's distance as staff spacing, the last one's as system spacing (never below the
// staff spacing), the first staff's line spacing, and every staff's clef and key.
CScoreSetup SetupFromTemplate(const CSystemSetup& system, int nType)
{
    CScoreSetup setup;
    setup.m_nSystemType = nType;
    setup.m_nStavesPerSystem = system.m_nStaves;
    setup.m_nNumberOfSystems = system.m_nSystems;
    setup.m_nMeasuresInSystem = system.m_nMeasures;
    const int nLast = system.m_nStaves > 0 ? system.m_nStaves - 1 : 0;
    setup.m_nLineSpacing = system.m_staves[0].m_nLineSpacing;
    setup.m_nStaffSpacing = system.m_staves[0].m_nDistance;
    setup.m_nSystemSpacing = std::max<int32_t>(system.m_staves[nLast].m_nDistance, setup.m_nStaffSpacing);
    setup.ZeroClefsAndSignatures();
    for (int k = 0; k < system.m_nStaves && k < CScoreSetup::kMaxStaves; ++k) {
        setup.m_clefs[k] = system.m_staves[k].m_nClef;
        setup.m_keySignatures[k] = system.m_staves[k].m_nKeySignature;
    }
    return setup;
}

std::vector<uint8_t> Save(CScore& score)
{
    CZAZSaver saver(CString(""));
    score.Save(saver, false);
    return saver.IsValid() ? saver.CopyBuffer() : std::vector<uint8_t>();
}

// The bytes a load of the stream and a save give; empty when it does not load.
std::vector<uint8_t> Reload(const std::vector<uint8_t>& bytes)
{
    CZAZSaver stream(CString(""));
    for (uint8_t byte : bytes)
        stream.AddNumber(byte);
    CZAZLoader loader(stream, nullptr);
    CTemplateDocument document;
    CScore score;
    if (!score.CreateScore(&document, loader))
        return {};
    return Save(score);
}

// The score of template nType as the dialog and the custom road build it.
std::vector<uint8_t> Build(const CNewScoreTemplates& templates, int nType)
{
    CSystemSetup system;
    system.LoadTemplate(templates, nType, kLetterPaper);
    const CScoreSetup setup = SetupFromTemplate(system, nType);
    CPageInfo info;
    info.paper = kLetterPaper;
    CPageInfoManager pages;
    pages.SetPaper(kLetterPaper, 0);

    CTemplateDocument document;
    CScore score;
    score.CreateScoreEmpty(&document);
    CScoreOperator op(nullptr, nullptr, document.GetIDGen());
    op.BeginOperation(0);
    score.InsertPart(0, &op, info, setup, system, pages);
    if (score.GetParts().size() != 1) {
        op.FinishOperation();
        return {};
    }
    CSystemManager* pManager = score.GetParts()[0]->GetSystemManager();
    for (int k = 0; k < pManager->GetNumOfStaffs() && k < system.m_nStaves; ++k) {
        if (system.m_staves[k].m_nClef == kTabulatureClef)
            pManager->GetStaffRef(k)->MakeTabulature(&op, kGuitarStrings, nullptr, false, nullptr);
    }
    op.FinishOperation();
    score.RenumberParts();
    score.RearrangePages(nullptr);
    return Save(score);
}

// Built, saved, loaded and saved again; a second round must give the same bytes, so that a
// template that is opened and saved stays as it is.
std::vector<uint8_t> BuildTemplate(const CNewScoreTemplates& templates, int nType)
{
    const std::vector<uint8_t> once = Reload(Build(templates, nType));
    if (once.empty() || Reload(once) != once)
        return {};
    return once;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vq_template_gen <output folder>\n");
        return 2;
    }
    // No settings of the person building: the voice texts and page names come out the same
    // on every machine.
    QTemporaryDir config;
    if (!config.isValid())
        return Fail("cannot make a temporary folder", "XDG_CONFIG_HOME"), 1;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    CProgressInterface::sWorkSyncAndDontShowProgress = true;

    const QString out = QString::fromUtf8(argv[1]);
    QDir(out + "/templates").removeRecursively();
    if (!QDir().mkpath(out + "/templates"))
        return Fail("cannot make the folder", argv[1]), 1;

    const CNewScoreTemplates templates;
    if (templates.GetCount() < 2)
        return Fail("the built-in template list is missing", CNewScoreTemplates::kResourcePath), 1;
    QString qrc = "<RCC>\n  <qresource prefix=\"/templates\">\n";
    // The last entry is the custom type, built from the set-up alone.
    for (int nType = 0; nType < templates.GetCount() - 1; ++nType) {
        const CNewScoreTemplates::TemplateInfo& entry = templates.GetTemplate(nType);
        const std::vector<uint8_t> bytes = BuildTemplate(templates, nType);
        if (bytes.empty())
            return Fail("cannot build", entry.m_strId.GetString()), 1;
        const QString name = QString::fromUtf8(entry.m_strFile.GetString());
        if (name.isEmpty() || name.contains('/') || name.startsWith('.'))
            return Fail("not a file name", entry.m_strFile.GetString()), 1;
        QSaveFile file(out + "/templates/" + name);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
                   != static_cast<qint64>(bytes.size())
            || !file.commit())
            return Fail("cannot write", entry.m_strFile.GetString()), 1;
        qrc += "    <file alias=\"" + name.toHtmlEscaped() + "\">templates/" + name.toHtmlEscaped() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    QSaveFile qrcFile(out + "/templates.qrc");
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0 || !qrcFile.commit())
        return Fail("cannot write", "templates.qrc"), 1;
    std::printf("%d new-score templates\n", templates.GetCount() - 1);
    return 0;
}
