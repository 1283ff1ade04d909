#pragma once
// The small frameless window that tells the user what the program is starting up.

#include <QtWidgets/QDialog>

namespace vq {

class CString;
class VQQtUI;

class VQQtSplashDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VQQtSplashDialog(QWidget* pParent = nullptr);
    ~VQQtSplashDialog() override;

    void SetMessage(const CString& strMessage);

private:
    VQQtUI* m_pUi;
};

} // namespace vq
