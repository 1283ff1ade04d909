/*
 * Opens a form inside a document window and checks its links to the document, the template and the
 * frame's scroll bar. RecordingFormView notes the direction of each data exchange, which shows
 * that opening fills the controls once and saves nothing.
 */
#include "Mac/MacMFC/View/FormView.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"

#include "Support/FrameFixture.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kFormTemplate = 4242;

// A form that notes each data exchange and its direction.
class RecordingFormView : public CFormView
{
    // The child frame is given only the runtime class and makes the view from it, so this macro
    // and IMPLEMENT_DYNCREATE below are both needed.
    DECLARE_DYNCREATE(RecordingFormView)

public:
    RecordingFormView() : CFormView(kFormTemplate) {}
    void DoDataExchange(CDataExchange* pDX) override { m_exchanges.push_back(pDX->m_bSave); }

    std::vector<bool> m_exchanges;
};

IMPLEMENT_DYNCREATE(RecordingFormView, CFormView)

TEST(FormView, FormInADocumentWindowLoadsItsControlsOnInitialUpdate)
{
    ScopedEnvironment quiet("VQ_NOT_IMPLEMENTED", "ignore");
    FrameTestDocument document;
    MdiFixture mdi;
    TestChildFrame* pChild = mdi.AddChild(&document, RUNTIME_CLASS(RecordingFormView));
    ASSERT_NE(pChild, nullptr);
    auto* pForm = dynamic_cast<RecordingFormView*>(pChild->MacGetClientView());
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(pForm->GetDocument(), &document);
    // A numeric template id travels as a pointer with that number as its value, so it may be
    // compared but not read as text.
    EXPECT_EQ(pForm->MacGetTemplateName(), reinterpret_cast<const char*>(static_cast<uintptr_t>(kFormTemplate)));
    EXPECT_EQ(pForm->m_exchanges, std::vector<bool>{false}) << "controls are loaded, not saved";
    EXPECT_EQ(pForm->GetScrollBarCtrl(1), pChild->MacGetScroll(true));
}

} // namespace
} // namespace vq::test
