#pragma once
// The dictionary of performance terms the expression dialog offers: each term with its language
// (0 Italian, 1 German, 2 French, 3 English) and its meaning, in the order of its file. The file
// is Latin-1 text, one term a line as "term|meaning", grouped under the headers "@Italian",
// "@German", "@French" and "@English".

#include "Mac/MacMFC/String.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <list>

namespace vq {

class CComboBox;

// How a load ended. A file that ends at a line too long to read keeps the terms before it.
enum class ExpressionListLoad
{
    kLoaded,
    kNotFound,
    kTooLarge,
    kLineTooLong,
};

class CExpressionList
{
public:
    static constexpr int kItalian = 0;
    static constexpr int kGerman = 1;
    static constexpr int kFrench = 2;
    static constexpr int kEnglish = 3;
    // A line holds at most this many characters; a longer one ends the reading.
    static constexpr int kMaxLineLength = 1023;
    // The built-in dictionary is under 10 KB; a file past this is not read at all.
    static constexpr qint64 kMaxFileSize = 1 << 20;

    struct Entry
    {
        int32_t nLanguage = kItalian;
        CString strExpression;
        CString strDescription;
    };

    // Appends the terms of the file (a path beginning with ":" names a resource). A missing or
    // empty file adds nothing.
    ExpressionListLoad Load(const char* pszPath);
    // Appends the terms of a file's bytes.
    ExpressionListLoad LoadBytes(const QByteArray& bytes);

    // Empties the combo box and lists the terms of the language in file order.
    void FillForLanguage(CComboBox& comboBox, int nLanguage) const;
    // The meaning, or the language, of the first term of any language equal to the text
    // regardless of case; "" and Italian when there is none.
    CString FindDescription(const char* pszText) const;
    int FindLanguage(const char* pszText) const;

    const std::list<Entry>& GetEntries() const { return m_entries; }

private:
    const Entry* Find(const char* pszText) const;

    std::list<Entry> m_entries;
};

} // namespace vq
