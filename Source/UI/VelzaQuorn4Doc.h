#pragma once
// A score document. It is a properties owner of its own: its visible set holds the settings that
// belong to one score and travel in its file (text styles, systems, score symbols, page
// numbers, chord symbols, playback). Its sets are not stored; the pages it shares with the
// program preferences start from the values the user chose there.

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include <cstdint>

namespace vq {

class CVelzaQuorn4Doc : public CDocument, public IPropertiesOwner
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
};

} // namespace vq
