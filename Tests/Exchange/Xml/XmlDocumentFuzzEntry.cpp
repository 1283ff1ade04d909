/*
 * Parses arbitrary bytes into an XML document and checks that the outcome is consistent.
 * FuzzXmlDocument first weighs the parser's answer against its error and its root, then walks the
 * tree and has LinksAgree test the links of each element it meets. Both answer false at the first
 * disagreement.
 */
#include "Exchange/Xml/XmlDocumentFuzzEntry.h"

#include "Exchange/Xml/VQXmlDocument.h"

#include <vector>

namespace vq::test {

namespace {

bool LinksAgree(const CVQXmlElement& element)
{
    int32_t count = 0;
    const CVQXmlElement* pPrevious = nullptr;
    for (const CVQXmlElement* pChild = element.FirstChild(); pChild; pChild = pChild->NextSibling()) {
        // A ring of siblings cannot trap this loop: on coming back to an earlier child, the walk
        // finds a previous link that is not the child it has just left.
        if (pChild->Parent() != &element || pChild->PreviousSibling() != pPrevious)
            return false;
        pPrevious = pChild;
        ++count;
    }
    if (count != element.ChildCount() || element.LastChild() != pPrevious)
        return false;
    const CVQXmlAttribute* pPreviousAttribute = nullptr;
    for (const CVQXmlAttribute* pAttribute = element.FirstAttribute(); pAttribute; pAttribute = pAttribute->Next()) {
        if (pAttribute->Owner() != &element || pAttribute->Previous() != pPreviousAttribute)
            return false;
        pPreviousAttribute = pAttribute;
    }
    return element.LastAttribute() == pPreviousAttribute;
}

} // namespace

bool FuzzXmlDocument(const uint8_t* pData, size_t nSize)
{
    CVQXmlDocument document;
    if (!document.ParseBytes(pData, nSize))
        return document.GetError() != XmlParseError::None;
    const CVQXmlElement* pRoot = document.GetRoot();
    if (!pRoot || document.GetError() != XmlParseError::None || pRoot->Parent())
        return false;
    // Every element once, without recursion: the tree may be as deep as the reader allows.
    size_t visited = 0;
    std::vector<const CVQXmlElement*> pending{pRoot};
    while (!pending.empty()) {
        const CVQXmlElement* pElement = pending.back();
        pending.pop_back();
        ++visited;
        if (!LinksAgree(*pElement))
            return false;
        // The text is read as a caller reads it.
        static_cast<void>(pElement->Text());
        for (const CVQXmlElement* pChild = pElement->FirstChild(); pChild; pChild = pChild->NextSibling())
            pending.push_back(pChild);
    }
    // Catches elements that the document counted but that no child chain from the root reaches.
    return visited == document.GetElementCount();
}

} // namespace vq::test
