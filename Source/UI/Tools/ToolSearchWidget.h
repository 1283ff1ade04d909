#pragma once
// The status bar's tool search: a line edit that lists, as the user types, the palette tools
// whose search name contains the text, and runs the chosen one as a palette click would.

#include "Mac/MacMFC/Dialog/VQQtFormWidget.h"

#include <QtCore/QModelIndex>
#include <QtCore/QString>

#include <functional>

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
    // Where the model comes from when the list is first wanted (the field shown and completing),
    // for a widget that was given none; a maker that answers none leaves the field without a list.
    void SetModelMaker(std::function<CToolSearchModel*()> makeModel);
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
    std::function<CToolSearchModel*()> m_makeModel;
};

} // namespace vq
