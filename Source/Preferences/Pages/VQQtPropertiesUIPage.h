#pragma once
// The interface language, the playback console, the score window's view settings and the start.
// The language is no property: the dialog tells the page the chosen one when it opens and asks
// for it when it commits.

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class PropertiesUIPage;
}

namespace vq {

class CString;

class VQQtPropertiesUIPage : public QWidget
{
public:
    explicit VQQtPropertiesUIPage(QWidget* pParent = nullptr);
    ~VQQtPropertiesUIPage() override;

    // The language name chosen in the list.
    CString GetCurrentLanguage() const;
    // Chooses the entry with the name; a name the list does not hold changes nothing.
    void SetCurrentLanguge(const CString& strLanguage);

private:
    std::unique_ptr<Ui::PropertiesUIPage> m_pForm;
};

} // namespace vq
