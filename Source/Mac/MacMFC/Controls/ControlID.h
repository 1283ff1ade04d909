#pragma once
// The identity of a control widget: the numeric control id that dialog code addresses it by,
// and a four-character code that names its kind. It travels in the widget's "WPID" dynamic
// property, so it is a Qt meta type.

#include <QtCore/QMetaType>

#include <cstdint>

namespace vq {

// A four-character code with its first character in the most significant byte.
constexpr uint32_t MakeControlKind(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
           | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
           | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8)
           | static_cast<uint32_t>(static_cast<unsigned char>(code[3]));
}

struct ControlID
{
    int32_t id = 0;
    uint32_t kind = 0;

    friend bool operator==(const ControlID&, const ControlID&) = default;
};

// The control kinds.
constexpr uint32_t kControlKindEdit = MakeControlKind("Edit");        // QLineEdit
constexpr uint32_t kControlKindStatic = MakeControlKind("STTC");      // QLabel, QFrame, paint frame
constexpr uint32_t kControlKindStaticColor = MakeControlKind("StCr"); // colour swatch
constexpr uint32_t kControlKindEditCombo = MakeControlKind("ComE");   // editable combo box
constexpr uint32_t kControlKindCombo = MakeControlKind("Comb");       // QComboBox
constexpr uint32_t kControlKindCheckBox = MakeControlKind("CBox");    // QCheckBox
constexpr uint32_t kControlKindButton = MakeControlKind("Bton");      // QPushButton, QToolButton
constexpr uint32_t kControlKindSpin = MakeControlKind("Spin");        // QSpinBox
constexpr uint32_t kControlKindDoubleSpin = MakeControlKind("SpiD");  // QDoubleSpinBox
constexpr uint32_t kControlKindProgress = MakeControlKind("PrBr");    // QProgressBar
constexpr uint32_t kControlKindTabs = MakeControlKind("Tabs");        // QTabWidget
constexpr uint32_t kControlKindListBox = MakeControlKind("LBox");     // QListWidget
constexpr uint32_t kControlKindTree = MakeControlKind("TCtr");        // QTreeWidget
constexpr uint32_t kControlKindListCtrl = MakeControlKind("LCtr");    // QTableWidget
constexpr uint32_t kControlKindScrollBar = MakeControlKind("Scrl");   // QScrollBar
constexpr uint32_t kControlKindSlider = MakeControlKind("Slid");      // QSlider
constexpr uint32_t kControlKindRadioGroup = MakeControlKind("GBut");  // radio button of a group
constexpr uint32_t kControlKindRadio = MakeControlKind("RBut");       // QRadioButton
constexpr uint32_t kControlKindGroupBox = MakeControlKind("GBox");    // QGroupBox
constexpr uint32_t kControlKindWidget = MakeControlKind("Wdgt");      // any other widget
constexpr uint32_t kControlKindView = MakeControlKind("View");        // a view's widget; counts as a window

} // namespace vq

Q_DECLARE_METATYPE(vq::ControlID)
