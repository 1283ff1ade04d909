#pragma once
// A document's guitar-chord properties for the chord dialogs' tests, with long or short kind
// names and the diagram scale at 100 %.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"

namespace vq::test {

class ChordProperties : public IPropertiesOwner
{
public:
    explicit ChordProperties(bool bLong)
    {
        InitializeProperties(false);
        CreateItem_dword(CGuitarChordChunk::kPropNameColor, false, 0);
        CreateItem_int(CGuitarChordChunk::kPropDisplayMode, false, 0);
        CreateItem_bool(CGuitarChordChunk::kPropLongStyle, false, bLong);
        CreateItem_string(CGuitarChordChunk::kPropNameFace, false, CString("Times New Roman"), true);
        CreateItem_bool(CGuitarChordChunk::kPropNameItalic, false, false);
        CreateItem_bool(CGuitarChordChunk::kPropNameBold, false, false);
        CreateItem_int(CGuitarChordChunk::kPropNameSize, false, 100);
        CreateItem_int(CGuitarChordChunk::kPropDiagramScale, false, 100);
    }
};

} // namespace vq::test
