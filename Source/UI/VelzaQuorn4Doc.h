#pragma once
// A score document. It is a properties owner of its own: its visible set holds the settings that
// belong to one score and travel in its file (text styles, systems, score symbols, page
// numbers, chord symbols, playback). Its sets are not stored; the pages it shares with the
// program preferences start from the values the user chose there.

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/ScoreDocument.h"
#include "Score/Operations/OperationDocument.h"

#include <cstdint>
#include <memory>

namespace vq {

class CPart;
class CScore;
class CScoreOperator;
class CUndoManager;

class CVelzaQuorn4Doc : public CDocument, public IPropertiesOwner, public IScoreDocument, public IOperationDocument
{
    DECLARE_DYNCREATE(CVelzaQuorn4Doc)

public:
    // "Document Preferences".
    static constexpr unsigned int kIdsCaption = 54016;
    // The button of the text-symbol page that opens the text-styles editor.
    static constexpr uint32_t kTextStylesItem = 8292;
    static constexpr uint32_t kCmdTextStyles = 33212;
    // Hidden: the measure-number appearance that the show-measure-numbers command restores.
    static constexpr uint32_t kMeasureNumbersRestoreItem = 8299;

    CVelzaQuorn4Doc();
    ~CVelzaQuorn4Doc() override;

    using IPropertiesOwner::InitializeHiddenProperties;
    using IPropertiesOwner::InitializeProperties;

    // Replace the visible (or hidden) set by the document's declarations.
    void InitializeProperties();
    void InitializeHiddenProperties();

    // The declarations themselves, on any owner.
    static void DeclareProperties(IPropertiesOwner& owner);
    static void DeclareHiddenProperties(IPropertiesOwner& owner);

    // The score, its operator and the state the views read. Opening and saving fill these.
    CScore* GetScore() const { return m_pScore.get(); }
    CScoreOperator* GetOperator() const { return m_pOperator.get(); }
    // Takes the score over; it belongs to this document.
    void SetScore(std::unique_ptr<CScore> pScore);
    bool IsReady() const { return m_bReady; }
    // A long operation is running: the views show that they wait.
    bool IsDuringOperation() const { return m_bDuringOperation; }
    void SetDuringOperation(bool bDuring) { m_bDuringOperation = bDuring; }
    // Fills this new document with a copy of one part of another document's score (all
    // parts without one); false when the source has no score or the copy fails.
    bool Clone(CVelzaQuorn4Doc* pSource, CPart* pPart);

    // IScoreDocument.
    IPropertiesOwner* GetDocProperties() override { return this; }
    CScoreIdGenerator* GetIDGen() override { return &m_idGenerator; }
    CInstrumentList* GetInstrumentList() override { return nullptr; }
    bool HasView() const override;

    // IOperationDocument.
    IScoreLookup* GetOperationScore() override;
    IMidiLookup* GetOperationMidi() override { return nullptr; }
    void SetModified(bool bModified) override { SetModifiedFlag(bModified); }

private:
    CScoreIdGenerator m_idGenerator;
    std::unique_ptr<CUndoManager> m_pUndoManager;
    std::unique_ptr<CScoreOperator> m_pOperator;
    std::unique_ptr<CScore> m_pScore;
    bool m_bReady = false;
    bool m_bDuringOperation = false;
};

} // namespace vq
