#pragma once
// A combo box drawn by its own style, which can leave the drop-down arrow out.

#include <QtWidgets/QComboBox>

namespace vq {

class VQQtStyledComboBox : public QComboBox
{
    Q_OBJECT

public:
    // Makes the style a styled combo box draws itself with. The interface layer, which knows
    // the theme the style takes its images from, installs it when it starts.
    using StyleFactory = QStyle* (*)();

    // Creates the installed style and owns it; with none installed the box keeps the
    // application style.
    explicit VQQtStyledComboBox(QWidget* parent = nullptr);

    static void SetStyleFactory(StyleFactory pFactory);

    void SetArrow(bool bArrow);
    bool HasArrow() const;
    // Lets the combo box's own painting show through the line edit of an editable one.
    void MakeLineEditTransparent();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    bool m_bArrow = true;
};

} // namespace vq
