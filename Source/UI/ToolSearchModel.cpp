/*
 * Turns a fixed table of command numbers and untranslated names into a Qt item model that a
 * completer can search. The table is translated once into a shared list of rows. Each model then
 * walks that list and makes one item per row, with pictures from the theme, texts looked up by
 * command number, and the search name and command stored under the two custom roles. Where the
 * command has an action, the item is also connected to it, so that enabling or disabling the
 * action reaches the list. Translators have to be installed before the first use, because the rows
 * are not translated again.
 */
#include "UI/ToolSearchModel.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Widgets/QtUtils.h"
#include "UI/Themes/Theme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include <iterator>

namespace vq {

namespace {

// Plain constant data, so that kTable can be constexpr. Translating needs the running application
// and therefore waits until ToolSearchTable().
struct TableEntry
{
    // Ties the row to everything else: the icon, the texts and the action are all looked up by it.
    // It need not be unique: 16416 stands once as "palette accidental sharp" and once as "palette
    // note accidental sharp".
    int nCommand;
    // Source text for the translation. QT_TRANSLATE_NOOP only marks the literal for Qt's lupdate
    // tool and leaves it as it is, so this points to storage that lasts as long as the program.
    const char* pszKey;
};

// The palette tools the search offers, in the order of the list. Some tools are listed twice
// under different names (an accidental is found as an accidental and as a note's), and the
// bowing rows carry the names they always had, which lead to the opposite bow.
constexpr TableEntry kTable[] = {
    {16416, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental sharp")},
    {16417, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental sharp double")},
    {16418, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental flat")},
    {16419, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental flat double")},
    {16420, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental natural")},
    {16421, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental parethesis modifier")},
    {16436, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation legato")},
    {16548, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex gruppetto")},
    {16439, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation fermata")},
    {16434, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation staccato")},
    {16435, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation portato")},
    {16437, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation accent")},
    {16438, QT_TRANSLATE_NOOP("CToolSearchModel", "articulation accent invert")},
    {16440, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation trill")},
    {16441, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation mordent")},
    {16442, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation mordent invert")},
    {16443, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation tremolo1")},
    {16444, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation tremolo2")},
    {16445, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation tremolo3")},
    {16446, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation tremolo4")},
    {16564, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation alttremolo1")},
    {16565, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation alttremolo2")},
    {16566, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation alttremolo3")},
    {16567, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation alttremolo4")},
    {16556, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation arpeggio")},
    {16557, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation glissando")},
    {16456, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline simple")},
    {16457, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline double")},
    {16459, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat left")},
    {16460, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat right")},
    {16461, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat double")},
    {16458, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline ending")},
    {16468, QT_TRANSLATE_NOOP("CToolSearchModel", "palette repeat alt open")},
    {16469, QT_TRANSLATE_NOOP("CToolSearchModel", "palette repeat alt close")},
    {16473, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex rep measure")},
    {16465, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat da capo al segno")},
    {16463, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat da capo al fine")},
    {16470, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat ds al fine")},
    {16462, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat da capo al coda")},
    {16464, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat dal segno al coda")},
    {16559, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat dc")},
    {16560, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat ds")},
    {16467, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat segno")},
    {16466, QT_TRANSLATE_NOOP("CToolSearchModel", "palette barline repeat fine")},
    {16471, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex rep coda")},
    {16472, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rep to coda")},
    {16447, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef treble")},
    {16452, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef treble ottava alta")},
    {16453, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef treble ottava bassa")},
    {16448, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef bass")},
    {16454, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef bass ottava alta")},
    {16455, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef bass ottava bassa")},
    {16578, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef soprano")},
    {16449, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef mezzosoprano")},
    {16450, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef alto")},
    {16451, QT_TRANSLATE_NOOP("CToolSearchModel", "palette clef tenor")},
    {16504, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic harpins left")},
    {16505, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic harpins right")},
    {16506, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic cresc")},
    {16507, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic decresc")},
    {16555, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic ffff")},
    {16515, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic fff")},
    {16514, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic ff")},
    {16513, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic f")},
    {16512, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic mf")},
    {16558, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic fp")},
    {16511, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic mp")},
    {16510, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic p")},
    {16509, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic pp")},
    {16508, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic ppp")},
    {16554, QT_TRANSLATE_NOOP("CToolSearchModel", "palette dynamic pppp")},
    {16516, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex dyn sfp")},
    {16517, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex dyn sfz")},
    {16563, QT_TRANSLATE_NOOP("CToolSearchModel", "palette articulation expression")},
    {16534, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex pedal multi v")},
    {16535, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex pedal n")},
    {16532, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex pedal ped")},
    {16533, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex pedal aster")},
    {16549, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex bowing up")},
    {16550, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex bowing down")},
    {16482, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key")},
    {16483, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key sharp 1")},
    {16484, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key sharp 2")},
    {16485, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key sharp 3")},
    {16486, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key sharp 4")},
    {16487, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key sharp 5")},
    {16488, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key sharp 6")},
    {16489, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key sharp 7")},
    {16490, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key flat 1")},
    {16491, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key flat 2")},
    {16492, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key flat 3")},
    {16493, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key flat 4")},
    {16494, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key flat 5")},
    {16495, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key flat 6")},
    {16496, QT_TRANSLATE_NOOP("CToolSearchModel", "palette signature key flat 7")},
    {16400, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 2/1")},
    {16401, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/1")},
    {16402, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/2")},
    {16403, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/4")},
    {16404, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/8")},
    {16405, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/16")},
    {16406, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/32")},
    {16407, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/64")},
    {16408, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note 1/128")},
    {16409, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note cluster")},
    {16414, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note tie")},
    {16415, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note tie multi")},
    {16432, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note dot")},
    {16433, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note dot double")},
    {16574, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note grace acciaccatura")},
    {16575, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note grace appoggiatura")},
    {16416, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note accidental sharp")},
    {16417, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental sharp double")},
    {16418, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note accidental flat")},
    {16419, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental flat double")},
    {16420, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note accidental natural")},
    {16410, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note beam right")},
    {16412, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note beam left")},
    {16411, QT_TRANSLATE_NOOP("CToolSearchModel", "palette note beam middle")},
    {16421, QT_TRANSLATE_NOOP("CToolSearchModel", "palette accidental parethesis modifier")},
    {16546, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex ottava alto")},
    {16547, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex ottava basso")},
    {16422, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 2/1")},
    {16423, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/1")},
    {16424, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/2")},
    {16425, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/4")},
    {16426, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/8")},
    {16427, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/16")},
    {16428, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/32")},
    {16429, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/64")},
    {16430, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest 1/128")},
    {16431, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rest r/n")},
    {16528, QT_TRANSLATE_NOOP("CToolSearchModel", "ex tempo mark")},
    {16518, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo lento")},
    {16519, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo largo")},
    {16520, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo adagio")},
    {16521, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo andante")},
    {16522, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo allegro")},
    {16523, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo allegretto")},
    {16524, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo presto")},
    {16525, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo prestissimo")},
    {16562, QT_TRANSLATE_NOOP("CToolSearchModel", "palette tempo atempo")},
    {16527, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex tempo accel")},
    {16552, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex tempo decel")},
    {16526, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex tempo rit")},
    {16529, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex text")},
    {16530, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex lyric")},
    {16531, QT_TRANSLATE_NOOP("CToolSearchModel", "ex guitar chord")},
    {16577, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rehearsal text")},
    {16551, QT_TRANSLATE_NOOP("CToolSearchModel", "palette ex breath")},
    {16474, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature c")},
    {16475, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature c/x")},
    {16476, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature 2/2")},
    {16477, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature 2/4")},
    {16478, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature 3/4")},
    {16479, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature 4/4")},
    {16480, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature 3/8")},
    {16481, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature 6/8")},
    {16497, QT_TRANSLATE_NOOP("CToolSearchModel", "palette time signature custom")},
    {16498, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rhytmic group duplet 2/3")},
    {16499, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rhytmic group triplet 3/2")},
    {16500, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rhytmic group quartuplet 4/3")},
    {16501, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rhytmic group quintuplet 5/4")},
    {16502, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rhytmic group sextuplet 6/4")},
    {16561, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rhytmic group septuplet 7/4")},
    {16503, QT_TRANSLATE_NOOP("CToolSearchModel", "palette rhytmic group custom n/m")},
};

// An entry of the list; it follows its tool's action from the action's first change on.
class CToolSearchItem : public QStandardItem
{
public:
    // The connection starts out empty. The model's constructor fills it in afterwards, since the
    // handler needs the address of the finished item.
    CToolSearchItem(const QIcon& icon, const QString& strText) : QStandardItem(icon, strText) {}
    // The handler holds a bare pointer to this item while its receiver is the model, so Qt would
    // not drop the connection when just the item goes. Without this step, a row removed from a
    // living model would leave behind a handler that writes to a deleted item.
    ~CToolSearchItem() override
    {
        // False for an item whose command has no action, and also once Qt has ended the connection
        // because the action or the model is gone.
        if (m_actionConnection)
            QObject::disconnect(m_actionConnection);
    }
    // A copy would carry the same connection handle, and destroying the copy would cut the
    // original off from its action.
    CToolSearchItem(const CToolSearchItem&) = delete;
    CToolSearchItem& operator=(const CToolSearchItem&) = delete;

    // Set at most once, by the model's constructor. The item keeps no other link to its action.
    QMetaObject::Connection m_actionConnection;
};

// Fetches one palette picture in two steps: the theme maps command and state to a resource number,
// then the bitmap is loaded by that number. A failure at either step gives a null pixmap, which
// ToolIcon() tests for, so a tool without a picture still gets its row.
QPixmap IconPixmap(int nCommand, CTheme::ButtonState state)
{
    const CTheme* pTheme = CTheme::Get();
    // A missing theme counts as number 0 and so takes the same way out as a lookup that yields no
    // usable number.
    const int nResource =
        pTheme != nullptr ? pTheme->GetButtonIconId(nCommand, state, CTheme::ButtonType::Palette, true) : 0;
    // This test has to come before the cast to unsigned: -1 would turn into 4294967295 and be
    // taken for a resource number.
    if (nResource <= 0)
        return QPixmap();
    CBitmap bitmap;
    if (!bitmap.LoadBitmapA(static_cast<uint32_t>(nResource), CBitmap::Bitmap))
        return QPixmap();
    // Returned by value, so the caller has its own QPixmap before the local bitmap is destroyed.
    // Copies of a QPixmap share their pixel data, which keeps this cheap.
    return static_cast<QPixmap&>(bitmap);
}

// Builds the icon from up to two pictures, one per button state. Views ask for the Disabled
// picture when an item is not enabled, so setEnabled() on the item is enough to change what is
// drawn and nothing has to be loaded again.
QIcon ToolIcon(int nCommand)
{
    QIcon icon;
    const QPixmap normal = IconPixmap(nCommand, CTheme::ButtonState::Normal);
    const QPixmap disabled = IconPixmap(nCommand, CTheme::ButtonState::Disabled);
    // A missing picture is skipped. With neither picture the icon stays empty and the entry is
    // left with its text.
    if (!normal.isNull()) {
        // On and Off get the same picture, so the entry looks alike whichever of the two a view
        // asks for.
        icon.addPixmap(normal, QIcon::Normal, QIcon::On);
        icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    }
    // With only the normal picture present, Qt derives a greyed one itself when the disabled look
    // is asked for.
    if (!disabled.isNull()) {
        icon.addPixmap(disabled, QIcon::Disabled, QIcon::On);
        icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
    }
    return icon;
}

} // namespace

// Gives every model the same list, in the order of kTable and with one row per entry, duplicates
// included. The rows are const and live until the program ends, so a caller can hold the reference
// without copying.
const std::vector<CToolSearchModel::Row>& CToolSearchModel::ToolSearchTable()
{
    // A static local is initialised on the first call only, and C++ makes other threads wait until
    // that is done. Switching the interface language afterwards leaves the search names as they
    // are.
    static const std::vector<Row> s_table = [] {
        std::vector<Row> rows;
        // Room for the whole table up front, so adding rows never moves the strings already made.
        rows.reserve(std::size(kTable));
        // The context has to be the one given in kTable's macros, or no translation is found. A
        // key without a translation comes back unchanged, so "palette clef alto" is then itself
        // the search name.
        for (const TableEntry& entry : kTable)
            rows.push_back({entry.nCommand, QCoreApplication::translate("CToolSearchModel", entry.pszKey)});
        return rows;
    }();
    return s_table;
}

// Makes all rows at once and asks the theme for two pictures per row, so the whole cost falls on
// the moment a model is created.
CToolSearchModel::CToolSearchModel(QObject* pParent) : QStandardItemModel(pParent)
{
    setObjectName(QStringLiteral("CToolSearchModel"));
    // The manager must exist before a model is made, since each row asks it for an action.
    VQQtActionManager* pManager = VQQtActionManager::Get();
    for (const Row& row : ToolSearchTable()) {
        // The pair holds the tool tip first and the shown text second. Both go by the command
        // number, so two rows with the same command look alike in the list and differ at most in
        // their search name.
        const auto [strToolTip, strText] = LoadToolTips(static_cast<unsigned int>(row.nCommand));
        // Both strings are read as UTF-8. The item is a bare pointer until appendRow() hands it
        // over.
        auto* pItem = new CToolSearchItem(ToolIcon(row.nCommand), QString::fromUtf8(strText.GetString()));
        pItem->setToolTip(QString::fromUtf8(strToolTip.GetString()));
        // The item belongs to no model yet, so filling it in sends no change signals.
        pItem->setData(row.strSearchName, kSearchNameRole);
        // Stored as an unsigned number; the search widget reads it back with toInt(). For "palette
        // note 1/4" it is 16403.
        pItem->setData(static_cast<unsigned int>(row.nCommand), kCommandRole);
        // A command without an action still gets its row. Its item keeps the enabled state every
        // new QStandardItem has, and choosing it triggers nothing.
        if (VQQtAction* pAction = pManager->GetAction(static_cast<uint32_t>(row.nCommand))) {
            // changed() carries no value and is sent for other changes too, such as a new text, so
            // the handler reads isEnabled() afresh each time. Two rows of one command have a
            // connection each, and both entries change together. Naming the model as receiver ends
            // the connection with the model as well.
            pItem->m_actionConnection = QObject::connect(
                pAction, &QAction::changed, this, [pItem, pAction]() { pItem->setEnabled(pAction->isEnabled()); });
        }
        // From here on the model owns the item and deletes it with its row or with itself.
        appendRow(pItem);
    }
}

// Nothing is left to do by hand: the base class deletes the items, and each connection ends with
// its item or with the model as its receiver.
CToolSearchModel::~CToolSearchModel() = default;

} // namespace vq
