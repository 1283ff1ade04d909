#pragma once
// What a score needs of the document that holds it: the document's property set, its id
// generator, its instrument list and whether it shows a view. The score document implements
// it; tests give a small document of their own.

namespace vq {

class CDC;
class CInstrumentList;
class IMidiDocument;
class CScoreIdGenerator;
class IPropertiesOwner;

class IScoreDocument
{
public:
    virtual ~IScoreDocument() = default;

    virtual IPropertiesOwner* GetDocProperties() = 0;
    virtual CScoreIdGenerator* GetIDGen() = 0;
    // Null when the document keeps no instruments.
    virtual CInstrumentList* GetInstrumentList() = 0;
    // A new, empty instrument list in place of the document's own, whose instruments go with
    // it; nothing for a document that keeps none.
    virtual void ReplaceInstrumentList() {}
    // Whether the document has a first view whose texts a load measures.
    virtual bool HasView() const = 0;
    // The device context of the first view's window, on which a load measures the texts; null
    // when there is none. Each one taken is handed back.
    virtual CDC* GetFirstViewDC() { return nullptr; }
    virtual void ReleaseFirstViewDC(CDC*) {}
    // The document's side that the MIDI mirror talks to; null when it keeps none.
    virtual IMidiDocument* GetMidiDocument() { return nullptr; }
};

} // namespace vq
