/*
 * Checks the values a new CScoreSetup starts with, the reset of its per-staff arrays, and the
 * shortening of a translated default title. The title is looked up through Qt while the object is
 * constructed, so the second test installs a translator first and constructs the setup afterwards.
 */
#include "Score/Setup/ScoreSetup.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

#include <cstring>

namespace vq {
namespace {

// Translates the string table's "Untitled" into a longer title.
class TitleTranslator : public QTranslator
{
public:
    // The title pointer is set before the object registers itself, because Qt may call translate()
    // from then on. A QCoreApplication has to exist by this point.
    explicit TitleTranslator(const char* pszTitle) : m_pszTitle(pszTitle) { QCoreApplication::installTranslator(this); }
    // Unregisters while the derived object is still whole, so that the next case starts without
    // this title.
    ~TitleTranslator() override { QCoreApplication::removeTranslator(this); }

    // The base class reports empty when no catalogue is loaded, and Qt then treats the
    // installation as failed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (std::strcmp(context, "QObject") == 0 && std::strcmp(sourceText, "Untitled") == 0)
            return QString::fromUtf8(m_pszTitle);
        // A null string sends Qt on to the next translator and finally to the source text, so
        // other strings keep their wording.
        return QString();
    }

private:
    // Not copied: the text must outlive the translator, as the string literals in the test do.
    const char* m_pszTitle;
};

TEST(ScoreSetup, StartsWithTheDialogDefaults)
{
    CScoreSetup setup;
    EXPECT_STREQ(setup.m_strTitle.GetString(), "Untitled");
    EXPECT_TRUE(setup.m_strComposer.IsEmpty());
    EXPECT_TRUE(setup.m_strPartName.IsEmpty());
    EXPECT_EQ(setup.m_nSystemType, 0);
    EXPECT_EQ(setup.m_bInsertClefs, 1);
    EXPECT_EQ(setup.m_bShowTitle, 1);
    EXPECT_EQ(setup.m_bShowComposer, 1);
    EXPECT_EQ(setup.m_nTempoNoteValue, 4);
    EXPECT_EQ(setup.m_nTempoDots, 0);
    EXPECT_EQ(setup.m_nTempo, 120);

    // Two entries are disturbed so that the loop can see the reset work. A reset clef is 1, not 0;
    // only the key signatures become 0.
    setup.m_clefs[63] = 2;
    setup.m_keySignatures[0] = -3;
    setup.ZeroClefsAndSignatures();
    for (int i = 0; i < CScoreSetup::kMaxStaves; ++i) {
        EXPECT_EQ(setup.m_clefs[i], 1) << "staff " << i;
        EXPECT_EQ(setup.m_keySignatures[i], 0) << "staff " << i;
    }

    CScoreSetup copy = setup;
    copy.m_strTitle = "Changed";
    EXPECT_STREQ(setup.m_strTitle.GetString(), "Untitled") << "copies do not share their titles";
}

TEST(ScoreSetup, CutsALongTranslatedTitleAtACharacter)
{
    struct Case
    {
        const char* pszTranslation;
        const char* pszTitle;
    };
    // The limit is 15 bytes, not characters. In the second row the umlauts start at bytes 11, 13
    // and 15, so the cut falls cleanly after the second one. The first literal is split because
    // "be" would otherwise be read as more digits of the hex escape.
    const Case cases[] = {
        // "ü" takes bytes 14 and 15: 15 bytes would end inside it.
        {"Neue Partitur \xc3\xbc"
         "ber",
         "Neue Partitur "},
        {"Ohne Titel \xc3\xa4\xc3\xb6\xc3\xbc", "Ohne Titel \xc3\xa4\xc3\xb6"},
        {"Exactly fifteen", "Exactly fifteen"},
        {"Sixteen letters!", "Sixteen letters"},
    };
    for (const Case& c : cases) {
        TitleTranslator translator(c.pszTranslation);
        EXPECT_STREQ(CScoreSetup().m_strTitle.GetString(), c.pszTitle) << c.pszTranslation;
    }
}

} // namespace
} // namespace vq
