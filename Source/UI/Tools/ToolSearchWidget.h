#pragma once
// The status bar's tool search: a line edit that lists, as the user types, the palette tools
// whose search name contains the text, and runs the chosen one as a palette click would.

#include "Mac/MacMFC/Dialog/VQQtFormWidget.h"

#include <QtCore/QModelIndex>
#include <QtCore/QString>

class QCompleter;
class QLineEdit;

namespace vq {

class CToolSearchModel;

class CToolSearchWidget : public VQQtFormWidget
{
    Q_OBJECT

public:
    explicit CToolSearchWidget(QWidget* pParent);
    ~CToolSearchWidget() override;

    // The first call makes the completer; later ones give it the new model.
    void SetModel(CToolSearchModel* pModel);
    void SetText(const QString& strText);
    QString GetText() const;
    void SelectAll();

    // Lists the entries matching the present text and makes the first the current one.
    void Complete();
    // Runs the command of the chosen entry.
    void Activate(const QModelIndex& index);

    QLineEdit* GetLineEdit() const { return m_pLineEdit; }
    QCompleter* GetCompleter() const { return m_pCompleter; }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    // The status bar's maker: a search field on the main frame's model.
    static QWidget* MakeForStatusBar(QWidget* pParent);

signals:
    void Activated();

private:
    QLineEdit* m_pLineEdit = nullptr;
    QCompleter* m_pCompleter = nullptr; // a child of the widget
};

} // namespace vq
