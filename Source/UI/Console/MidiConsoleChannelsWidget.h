#pragma once
// The channel strip table of the playback console: twelve column titles over a vertically
// scrolling grid with one row per channel strip. The table knows nothing of MIDI: each strip
// inserts its own row and places its widgets into the row's cells; the table keeps the titles
// as wide as their columns and paints the rows in alternating colours.

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class QGridLayout;
class QLabel;
class QToolButton;

namespace Ui {
class VQQtMidiConsoleChannelsWidget;
}

namespace vq {

// The scroll area's contents: asks for no height while the table has no rows.
class VQQtMidiConsoleChannelsScrollAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VQQtMidiConsoleChannelsScrollAreaWidget(QWidget* parent = nullptr);

    void SetRowCount(int* pRowCount) { m_pRowCount = pRowCount; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int* m_pRowCount = nullptr;
    QColor m_evenColor;
    QColor m_oddColor;
};

class VQQtMidiConsoleChannelsWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 12;
    static constexpr int kLockColumn = 5;
    static constexpr int kRowHeight = 37;
    // Theme keys of the header buttons' images.
    static constexpr int kPortButtonKey = 647970;
    static constexpr int kLockButtonKey = 647988;

    explicit VQQtMidiConsoleChannelsWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~VQQtMidiConsoleChannelsWidget() override;

    // Nothing for a row below 0 or past the row count; the rows from it on move one down.
    void InsertRow(int nRow);
    // Nothing outside the rows or beyond column 11.
    void SetWidget(QWidget* pWidget, int nRow, int nColumn, Qt::Alignment alignment);
    // Deletes every strip widget; the row count becomes 0.
    void Clear();
    void AdjustHeaderWidths();
    void SetMinimumColumnWidths(bool bWithLock);
    void UpdateGeometry();

    QToolButton* GetLockBtn() const;
    QToolButton* GetPortBtn() const;
    QLabel* GetLabelMute() const;
    QLabel* GetLabelChannel() const;
    int GetRowCount() const { return m_nRowCount; }
    // The grid the strips' widgets sit in and the header cell above a column.
    QGridLayout* GetGrid() const;
    QWidget* GetHeaderCell(int nColumn) const;
    QWidget* GetContents() const;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    std::unique_ptr<Ui::VQQtMidiConsoleChannelsWidget> m_pForm;
    int m_nRowCount = 0;
};

} // namespace vq
